/*
 * Binds an item's SetSucc by name to the level's onSucc event, then checks that a win puts the
 * solved sprite on the renderer and that SetDefault puts the first one back.
 */
#include "game/mechanics/ItemState.h"

#include "game/core/Level.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

class ItemStateTest : public tap_test::TapWorld {};

TEST_F(ItemStateTest, BoundToALevelsWinItShowsTheSolvedLookAndCanGoBack) {
    auto* level = Make("Level")->AddComponent<Level>();
    host->level = level->gameObject();
    eng::GameObject* door = Make("Door", level->transform());
    auto* state = door->AddComponent<ItemState>();
    state->spriteRenderer = door->AddComponent<eng::SpriteRenderer>();
    state->Default = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 0));
    state->Succ = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
    state->spriteRenderer->SetSprite(state->Default);
    // As a scene binds it: by method name on the level's onSucc.
    level->onSucc.AddBinding({eng::Ref<eng::Object>(state), "SetSucc", std::nullopt});

    // No frame runs before the check, so the event has to reach the item within Succ() itself.
    level->Succ();
    EXPECT_EQ(state->spriteRenderer->sprite(), state->Succ);
    state->SetDefault();
    EXPECT_EQ(state->spriteRenderer->sprite(), state->Default);
}

} // namespace
