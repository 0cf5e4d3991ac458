#pragma once
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/IntAttrValue.h"
#include "game/core/User.h"

// The player's coin counter, wherever the interface places it (the shop's header, the
// success screen). It follows the profile's Coins from the moment it is created.
class CoinUI : public eng::Behaviour {
public:
    eng::Ref<eng::Animation> Icon;
    eng::Ref<eng::Animation> Num;
    eng::Ref<eng::Text> CoinNum;

    void Awake() override;
    void OnDestroy() override;

    // Also bindable, for the interface's own animations.
    void PlayIconAnim();
    void PlayNumAnim();
    void StopIconAnim();
    void StopNumAnim();

    // The label's width for a number written with `characters` characters, in layout units.
    static float LabelWidth(int characters);

    static void Describe(eng::TypeBuilder<CoinUI>& t);

private:
    void Show(int coins);
    static void Stop(eng::Animation* player);

    // The profile the listener was added to: tests replace the profile between runs.
    std::weak_ptr<User> m_user;
    IntAttrValue::ListenerId m_coinsListener = 0;
};
