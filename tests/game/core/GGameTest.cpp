#include "game/core/GGame.h"

#include <gtest/gtest.h>

#include "game/events/EventManager.h"

namespace {

struct Counted {
    static int made;
    int id = ++made;
};
int Counted::made = 0;

TEST(GGameTest, SingletonCreateReplacesAndDestroyOnlyEmptiesTheSlot) {
    using S = GGame::Singleton<Counted>;
    EXPECT_EQ(S::Instance(), nullptr);
    S::Create();
    Counted* first = S::Instance();
    ASSERT_NE(first, nullptr);
    auto held = S::Shared();
    S::Create();
    EXPECT_NE(S::Instance(), first);
    EXPECT_EQ(held->id, first->id);  // whoever held the old one still has it
    S::Destroy();
    EXPECT_EQ(S::Instance(), nullptr);
}

TEST(GGameTest, ServicesAreMadeOnFirstRequestAndKept) {
    GGame::Game::ResetForTests();
    EventManager* bus = GGame::Game::EventManager();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(GGame::Game::EventManager(), bus);
    // The bus was started by its creation: the game's event classes are in it.
    EXPECT_EQ(bus->allEvents().count("Rate"), 1u);
    // Forgetting the holder's slot leaves the locator's cache alone.
    GGame::Singleton<EventManager>::Destroy();
    EXPECT_EQ(GGame::Game::EventManager(), bus);
}

TEST(GGameTest, AllModulesAreInitedOnlyWhenBothFlagsAre) {
    GGame::Game::ResetForTests();
    EXPECT_FALSE(GGame::Game::IsAllModuleInited());
    GGame::Game::IsAnalysisInited = true;
    EXPECT_FALSE(GGame::Game::IsAllModuleInited());
    GGame::Game::IsAdsInited = true;
    EXPECT_TRUE(GGame::Game::IsAllModuleInited());
    GGame::Game::ResetForTests();
}

} // namespace
