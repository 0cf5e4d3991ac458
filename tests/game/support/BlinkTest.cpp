/*
 * Follows the colour of an image while Blink flashes it. Build makes an icon that listens for
 * VolumeUp only, the tests send events through DoBlink, and Wait advances time in fine steps
 * between colour checks. The number of live routines shows whether a flash is running, has ended
 * or overlaps another.
 */
#include "game/support/Blink.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

// Fine steps, so the 0.05 s steps of a flash land close to where they are due.
constexpr float Step = 1.0f / 600.0f;

class BlinkTest : public eng::test::TestWorld {
protected:
    BlinkTest() { Build(); }
    void Build() {
        auto* go = Make("VolumeIcon");
        image = go->AddComponent<eng::Image>();
        // Half grey and half transparent, so it can be mistaken for neither the white nor the
        // clear of a flash.
        image->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
        blink = go->AddComponent<Blink>();
        blink->InterestingEvent = VolumeButtonsEventType::VolumeUp;
        Frames(1);
    }
    void Wait(float seconds) { Seconds(seconds, Step); }
    static int Routines() { return eng::Engine::Get().routines().Count(); }

    eng::Image* image;
    Blink* blink;
};

TEST_F(BlinkTest, OtherKindsOfEventAreIgnored) {
    eng::LogCapture log;
    for (auto e : {VolumeButtonsEventType::VolumeDown, VolumeButtonsEventType::VolumeMute, static_cast<VolumeButtonsEventType>(7)})
        blink->DoBlink(e, nullptr);
    EXPECT_EQ(image->color(), (eng::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Routines(), 0);
    EXPECT_FALSE(log.Contains("DoBlink"));
}

TEST_F(BlinkTest, FlashesTwiceWhiteAndTransparentInFiftyMillisecondSteps) {
    eng::LogCapture log;
    blink->DoBlink(VolumeButtonsEventType::VolumeUp, nullptr);
    EXPECT_TRUE(log.Contains("DoBlink for VolumeUp event"));
    // Waits add up to 0.025, 0.075, 0.125 and 0.175 s, the middle of each step, so a change that
    // lands a frame early or late does not matter.
    const std::pair<float, eng::Color> expected[] = {
        {0.025f, eng::Color::White()}, {0.05f, eng::Color::Clear()}, {0.05f, eng::Color::White()}, {0.05f, eng::Color::Clear()}};
    for (auto [after, color] : expected) {
        Wait(after);
        EXPECT_EQ(image->color(), color) << after;
    }
    // Runs on to 0.275 s to show that no third flash follows and the image stays clear, without
    // returning to its first colour.
    Wait(0.1f);
    EXPECT_EQ(image->color(), eng::Color::Clear());
    EXPECT_EQ(Routines(), 0);
}

TEST_F(BlinkTest, ASecondEventSoonAfterStartsAnOverlappingFlash) {
    struct Row {
        bool second;
        eng::Color at200ms;
    };
    for (Row row : {Row{false, eng::Color::Clear()}, Row{true, eng::Color::White()}}) {
        // Each row needs a new world, and Build must follow at once because the image and blink
        // pointers belong to the old one.
        Restart();
        Build();
        blink->DoBlink(VolumeButtonsEventType::VolumeUp, nullptr);
        Wait(0.075f);
        EXPECT_EQ(image->color(), eng::Color::Clear()) << row.second;
        if (row.second) {
            blink->DoBlink(VolumeButtonsEventType::VolumeUp, nullptr);
            EXPECT_EQ(image->color(), eng::Color::White());
            // The second event neither replaces the first flash nor is dropped; both routines
            // write to the same image.
            EXPECT_EQ(Routines(), 2);
        }
        // A lone flash is over at 0.15 s; the second one shows white again from about 0.175 s.
        Wait(0.125f);
        // Sampled at 0.2 s. The second flash began at 0.075 s, so its second white spans 0.175 to
        // 0.225 s.
        EXPECT_EQ(image->color(), row.at200ms) << row.second;
        Wait(0.1f);
        EXPECT_EQ(image->color(), eng::Color::Clear()) << row.second;
        EXPECT_EQ(Routines(), 0) << row.second;
    }
}

TEST_F(BlinkTest, WithoutAnImageItOnlyWarns) {
    // The listened-for event is the one sent, so the call passes the event filter and gets as far
    // as looking for an image.
    auto* bare = Make("Bare")->AddComponent<Blink>();
    bare->InterestingEvent = VolumeButtonsEventType::VolumeDown;
    eng::LogCapture log;
    bare->DoBlink(VolumeButtonsEventType::VolumeDown, nullptr);
    EXPECT_TRUE(log.Contains("no image"));
    EXPECT_EQ(Routines(), 0);
}

} // namespace
