/*
 * Checks the two ways a player can act on the door level: dropping things on the house and typing
 * a word. The fixture builds the scene, wires the onDrop of both draggables to OnDrop and runs one
 * frame, so the level has already sent the police away when a test begins. Tests then drag or call
 * OnInputFinish, let time pass with Seconds, and read the police position, the marks and the win
 * count.
 */
#include "game/levels/Level_OpenDoor.h"

#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/levels/ReactionLevelWorld.h"

namespace {

using eng::Vector3;

// A house (a 3 x 3 box at the origin), a crowbar that sets off the alarm and a flower that
// does not, both at the bottom, and the police standing at (2, 2) until the level sends
// them 6 units to the right. The level is scaled by 2, as a layout might.
class Level_OpenDoorTest : public reaction_test::ReactionLevelWorld {
protected:
    Level_OpenDoorTest() {
        level = Make("Level")->AddComponent<Level_OpenDoor>();
        host->level = level->gameObject();
        // Scaled before the children are made, because the crowbar and the flower are placed in
        // world units. Scaling afterwards would carry the crowbar from (-2, -3) to (-4, -6), away
        // from where the tests press.
        level->transform()->SetLocalScale({2, 2, 1});
        eng::GameObject* house = MakeBox("House", {0, 0}, level->transform(), {1.5f, 1.5f});
        level->House = house->GetComponent<eng::Collider2D>();
        level->HouseSpriteRenderer = house->AddComponent<eng::SpriteRenderer>();
        level->HouseOpen = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
        crowbar = MakeDraggable("Crowbar", {-2, -3}, level->transform(), {0.25f, 0.25f});
        flower = MakeDraggable("Flower", {2, -3}, level->transform(), {0.25f, 0.25f});
        for (DragMove* d : {crowbar, flower}) {
            // Both glide home after a drop, so a later Drag can pick them up again at their
            // starting points.
            d->MoveBack = true;
            d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        }
        level->AlarmItems = {crowbar->transform()};
        level->Police = Make("Police", level->transform())->transform();
        level->Police->SetLocalPosition({1, 1, 0});
        // Counted in level units: the police stand at x = 2 in the world, and 3 units under a
        // scale of 2 put them at 2 + 3 * 2 = 8.
        level->PoliceOffset = {3, 0, 0};
        level->Broke = Make("Broke", level->transform());
        level->Broke->SetActive(false);
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 4, 0});
        Frames(1);
    }
    // The language sources and the current language are static, so they would leak into the tests
    // that run next.
    ~Level_OpenDoorTest() override {
        eng::LocalizationManager::ClearSources();
        eng::LocalizationManager::SetCurrentLanguage("English");
    }

    size_t WrongCount() { return Wrongs(level->gameObject()).size(); }
    Vector3 PoliceAt() { return level->Police->position(); }
    bool Opened() { return level->HouseSpriteRenderer->sprite() == level->HouseOpen; }

    Level_OpenDoor* level;
    DragMove* crowbar;
    DragMove* flower;
};

TEST_F(Level_OpenDoorTest, BreakingInCallsThePoliceForHalfASecondAndTheMarkComesAtThreeTenths) {
    EXPECT_EQ(PoliceAt(), Vector3(8, 2, 0)) << "out of view: 3 level units to the right";
    Drag({-2, -3}, {0.5f, 0}, 0.1f);
    EXPECT_TRUE(level->isBroke());
    EXPECT_TRUE(level->Broke->activeSelf());
    EXPECT_EQ(WrongCount(), 0u);
    Seconds(0.32f);
    EXPECT_EQ(PoliceAt(), Vector3(2, 2, 0)) << "in view after their 0.3 s glide";
    ASSERT_EQ(WrongCount(), 1u);
    EXPECT_EQ(Wrongs(level->gameObject())[0]->transform()->position(), level->RightPos->position());

    // About 0.37 s after the break-in the flower lands on the house, which earns a mark at any
    // other time. A count that stays at 1 shows that the drop was ignored.
    Drag({2, -3}, {0, 0}, 0.05f);
    EXPECT_EQ(WrongCount(), 1u) << "drops wait while the alarm rings";
    Seconds(0.2f);
    EXPECT_FALSE(level->Broke->activeSelf()) << "gone after 0.5 s";
    // The alarm ends at 0.5 s and the glide away takes about 0.3 s more; some 0.92 s have passed
    // by the end of this wait.
    Seconds(0.35f);
    EXPECT_EQ(PoliceAt(), Vector3(8, 2, 0)) << "and the police leave";
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_OpenDoorTest, AnythingElseOnTheHouseEarnsTheMarkAtOnceAndNothingBesideItCounts) {
    // The top edge of the house is at y = 1.5, so both drops at y = 3 miss it, the crowbar's
    // included.
    Drag({2, -3}, {-2, 3}, 0.1f);
    Drag({-2, -3}, {-2, 3}, 0.1f);
    EXPECT_EQ(WrongCount(), 0u);
    EXPECT_FALSE(level->isBroke());
    // Waits for the flower to glide back to (2, -3), where the next drag takes hold of it.
    Seconds(0.4f);
    Drag({2, -3}, {0, 0}, 0.1f);
    EXPECT_EQ(WrongCount(), 1u);
    EXPECT_FALSE(level->isBroke()) << "a flower sets off nothing";
}

TEST_F(Level_OpenDoorTest, TheMagicWordOpensTheDoorInAnyCaseAndAnotherWordIsWrong) {
    level->OnInputFinish("  ");
    EXPECT_EQ(WrongCount(), 0u) << "an empty field is no answer";
    level->OnInputFinish("please");
    EXPECT_EQ(WrongCount(), 1u);
    EXPECT_FALSE(level->IsSucc());
    // Spaces around the word and the case of its letters must not matter.
    level->OnInputFinish(" oPEN ");
    EXPECT_TRUE(Opened());
    EXPECT_TRUE(level->IsSucc());
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    level->OnInputFinish("nope");
    EXPECT_EQ(WrongCount(), 1u) << "nothing once won";
}

TEST_F(Level_OpenDoorTest, EachLanguageHasItsOwnMagicWordsAndOpenWorksEverywhere) {
    auto source = std::make_shared<eng::LanguageSource>();
    source->AddLanguage("English", "en");
    source->AddLanguage("Chinese", "zh");
    source->AddLanguage("Russian", "ru");
    // The number is the language's place in the order of the AddLanguage calls. A bar separates
    // the accepted answers; a comma could not, as one Russian answer contains one.
    source->Set("Door_Words", 0, "Open|Open sesame");
    source->Set("Door_Words", 1, "芝麻开门|开门");
    source->Set("Door_Words", 2, "Откройся|Сим-сим, откройся");
    eng::LocalizationManager::AddSource(source);
    level->TargetTextTerm = "Door_Words";
    struct Row {
        const char* language;
        const char* typed;
        bool right;
    };
    const Row rows[] = {
        {"English", "open sesame", true}, {"English", "sesame", false},   {"Chinese", "开门", true},
        {"Chinese", "open", true},        {"Chinese", "芝麻", false},     {"Russian", "ОТКРОЙСЯ", true},
        {"Russian", "сим-сим, откройся", true}, {"Russian", "откройся сим-сим", false}, {"Russian", "Open", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " " + r.typed);
        eng::LocalizationManager::SetCurrentLanguage(r.language);
        // Asking IsMagicWord directly keeps the rows independent, since OnInputFinish ignores
        // answers after a win. The language changes under a living level, so the words have to be
        // looked up at each question.
        EXPECT_EQ(level->IsMagicWord(r.typed), r.right);
    }
}

} // namespace
