/*
 * Fills a result widget from the state of GamePlay. RefreshResultUI reads the level and progress,
 * passes them through SetLevel and SetProgresss, then shows one of two messages and hides the
 * other. Show and Write skip references that are not assigned, so a screen may use only some of
 * the texts.
 */
#include "game/ui/ProgressUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "game/core/GamePlay.h"
#include "game/core/UiText.h"

namespace {

void Show(const eng::Ref<eng::Text>& text, bool on) {
    if (eng::Text* t = text.Get()) t->gameObject()->SetActive(on);
}

void Write(const eng::Ref<eng::Text>& text, const std::string& s) {
    if (eng::Text* t = text.Get()) t->SetText(s);
}

} // namespace

void ProgressUI::Describe(eng::TypeBuilder<ProgressUI>& t) {
    t.Base<eng::Behaviour>()
        .Field("CurrLevelNum1", &ProgressUI::CurrLevelNum1)
        .Field("CurrLevelNum2", &ProgressUI::CurrLevelNum2)
        .Field("NextLevelNum1", &ProgressUI::NextLevelNum1)
        .Field("NextLevelNum2", &ProgressUI::NextLevelNum2)
        .Field("CompletedText", &ProgressUI::CompletedText)
        .Field("CleardText", &ProgressUI::CleardText)
        .Field("ProgressBar", &ProgressUI::ProgressBar)
        .Field("ProgressBarRange", &ProgressUI::ProgressBarRange)
        .Method("SetLevel", &ProgressUI::SetLevel)
        .Method("SetProgresss", &ProgressUI::SetProgresss)
        .Method("RefreshResultUI", &ProgressUI::RefreshResultUI);
}

void ProgressUI::SetLevel(int lv) {
    // The next number is simply lv + 1, without a check that such a level exists.
    std::string current = std::to_string(lv), next = std::to_string(lv + 1);
    Write(CurrLevelNum1, current);
    Write(CurrLevelNum2, current);
    Write(NextLevelNum1, next);
    Write(NextLevelNum2, next);
}

void ProgressUI::SetProgresss(float p) {
    // The clamp keeps the fill within the range: with a range of 0.2 to 0.8, 0.5 gives 0.5 and 1.3
    // gives 0.8.
    if (eng::Image* bar = ProgressBar.Get())
        bar->SetFillAmount(eng::Mathf::Lerp(ProgressBarRange.x, ProgressBarRange.y, eng::Mathf::Clamp01(p)));
}

void ProgressUI::RefreshResultUI(bool succ) {
    GamePlay* game = GamePlay::Instance.Get();
    // Without a GamePlay the widget shows level 1 with an empty bar.
    int level = game ? game->CurrentLevel() : 1;
    float progress = game ? game->Progress() : 0;
    SetLevel(level);
    SetProgresss(progress);
    if (succ) {
        Show(CleardText, true);
        Write(CleardText, UiText::Format("Screens/LevelCleared", "Level {0} cleared!", level));
        Show(CompletedText, false);
    } else {
        Show(CleardText, false);
        Show(CompletedText, true);
        // The cast cuts off the fraction, so 0.996 reads 99% and not 100%.
        Write(CompletedText, UiText::Format("Screens/Completed", "{0}% completed", static_cast<int>(progress * 100)));
    }
}
