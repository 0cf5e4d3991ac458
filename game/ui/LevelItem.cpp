/*
 * Shows one level's state and passes its click on. Reset stores the level, compares it with the
 * next one to play, and turns on exactly one of the four status objects, as far as they are
 * assigned. OnClick only forwards the stored level, and MainScreen decides what happens.
 */
#include "game/ui/LevelItem.h"

#include <string>

#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/User.h"
#include "game/ui/MainScreen.h"

namespace {

void SetShown(const eng::Ref<eng::GameObject>& obj, bool on) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(on);
}

} // namespace

void LevelItem::Describe(eng::TypeBuilder<LevelItem>& t) {
    t.Base<eng::Behaviour>()
        .Field("LevelText", &LevelItem::LevelText)
        .Field("LevelTextColorUnlock", &LevelItem::LevelTextColorUnlock)
        .Field("LevelTextColorLock", &LevelItem::LevelTextColorLock)
        .Field("UnlockStatus", &LevelItem::UnlockStatus)
        .Field("NewStatus", &LevelItem::NewStatus)
        .Field("LockStatus", &LevelItem::LockStatus)
        .Field("SoonStatus", &LevelItem::SoonStatus)
        .Method("Reset", &LevelItem::Reset)
        .Method("OnClick", &LevelItem::OnClick);
}

void LevelItem::Reset(int lv) {
    m_level = lv;
    GamePlay* game = GamePlay::Instance.Get();
    // MainScreen::OnClickLevel works out the same value; the two must agree, or a cell's look and
    // its answer to a tap would differ.
    int next = game ? game->NextToPlay() : GGame::Game::User()->LevelPassedMax.Value() + 1;
    bool soon = game && !game->CanMake(lv);
    if (eng::Text* text = LevelText.Get()) {
        text->SetText(std::to_string(lv));
        text->SetColor(lv > next || soon ? LevelTextColorLock : LevelTextColorUnlock);
    }
    SetShown(UnlockStatus, false);
    SetShown(NewStatus, false);
    SetShown(LockStatus, false);
    SetShown(SoonStatus, false);
    // Soon is tested first, so it wins over the other looks. With next at 5, level 4 shows
    // UnlockStatus, 5 NewStatus and 6 LockStatus.
    if (soon) SetShown(SoonStatus, true);
    else if (lv < next) SetShown(UnlockStatus, true);
    else if (lv == next) SetShown(NewStatus, true);
    else SetShown(LockStatus, true);
}

void LevelItem::OnClick() {
    if (MainScreen* home = GetComponentInParent<MainScreen>()) home->OnClickLevel(m_level);
}
