/*
 * Shows the coin count in a label and keeps it current through a listener on the User's Coins.
 * Awake draws the present value and subscribes; OnDestroy must unsubscribe, because the listener
 * captures this. The icon and number animations run apart from that, played or stopped on request.
 */
#include "game/skins/CoinUI.h"

#include <algorithm>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/core/GGame.h"
#include "game/core/User.h"
#include "game/support/EngineExtension.h"

void CoinUI::Describe(eng::TypeBuilder<CoinUI>& t) {
    t.Base<eng::Behaviour>()
        .Field("Icon", &CoinUI::Icon)
        .Field("Num", &CoinUI::Num)
        .Field("CoinNum", &CoinUI::CoinNum)
        .Method("PlayIconAnim", &CoinUI::PlayIconAnim)
        .Method("PlayNumAnim", &CoinUI::PlayNumAnim)
        .Method("StopIconAnim", &CoinUI::StopIconAnim)
        .Method("StopNumAnim", &CoinUI::StopNumAnim);
}

void CoinUI::Awake() {
    IntAttrValue& coins = GGame::Game::User()->Coins;
    m_user = GGame::Singleton<User>::Shared();
    Show(coins.Value());
    m_coinsListener = coins.AddListener([this](int value) { Show(value); });
    StopIconAnim();
}

void CoinUI::OnDestroy() {
    // Removes the listener from the User it was added to, not from the one Game holds now; if that
    // User is gone there is nothing to remove.
    if (std::shared_ptr<User> user = m_user.lock()) user->Coins.RemoveListener(m_coinsListener);
    m_coinsListener = 0;
}

// Each character after the first adds 20 units, so 5 characters give 240. The max keeps 0
// characters at 160 instead of 140.
float CoinUI::LabelWidth(int characters) { return std::max(160.0f, 160.0f + 20.0f * static_cast<float>(characters - 1)); }

void CoinUI::Show(int coins) {
    eng::Text* label = CoinNum.Get();
    if (!label) return;
    std::string text = std::to_string(coins);
    label->SetText(text);
    if (eng::RectTransform* rect = label->rectTransform())
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, LabelWidth(static_cast<int>(text.size())));
}

void CoinUI::PlayIconAnim() { EngineExtension::PlayFromStart(Icon.Get()); }

void CoinUI::PlayNumAnim() { EngineExtension::PlayFromStart(Num.Get()); }

void CoinUI::StopIconAnim() { Stop(Icon.Get()); }

void CoinUI::StopNumAnim() { Stop(Num.Get()); }

void CoinUI::Stop(eng::Animation* player) {
    if (!player) return;
    // Rewinds to time 0 between two stops, so the player ends up stopped whatever the rewind did
    // to it.
    player->Stop();
    EngineExtension::MoveToNormalizedTime(player, 0);
    player->SetEnabled(false);
    player->Stop();
}
