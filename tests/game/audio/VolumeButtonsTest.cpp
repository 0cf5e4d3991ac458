/*
 * Feeds volume key reports to VolumeButtons, either directly as text or through the phone bridge,
 * and checks the events that come out and the label that follows them. A report is parsed into an
 * event kind, and listeners receive that kind with the reporting component; VolumeText is handed
 * both to refresh its text. Registration with the phone waits for the first frame, so tests that
 * raise keys run one frame before and one after.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "game/audio/VolumeButtons.h"
#include "game/audio/VolumeText.h"
#include "tests/game/audio/SettingsWorld.h"

namespace settings_test {
namespace {

class VolumeButtonsTest : public SettingsWorld {
protected:
    VolumeButtons* MakeKeys(const char* name = "VolumeKeys") {
        auto* keys = Make(name)->AddComponent<VolumeButtons>();
        // Added before the first frame, so nothing reported from Start on is missed. The sender is
        // kept to check that the event names the component it came from.
        keys->OnVolumeButtonEvent.AddListener([this](VolumeButtonsEventType e, eng::Ref<VolumeButtons> from) {
            heard.push_back(e);
            sender = from;
        });
        Frames(1);
        return keys;
    }

    std::vector<VolumeButtonsEventType> heard;
    eng::Ref<VolumeButtons> sender;
};

TEST_F(VolumeButtonsTest, ReportsAreParsedIntoKinds) {
    VolumeButtons* keys = MakeKeys();
    struct Row {
        const char* value;
        std::optional<VolumeButtonsEventType> kind;  // none: dropped
    };
    // The whole text has to be the number. std::stoi would read 1.0, a leading space and 1x as 1,
    // so a parser built on it needs further checks to pass these rows.
    const Row rows[] = {
        {"1", VolumeButtonsEventType::VolumeUp},
        {"-1", VolumeButtonsEventType::VolumeDown},
        {"0", VolumeButtonsEventType::VolumeMute},
        {"", std::nullopt},
        {"up", std::nullopt},
        {"1.0", std::nullopt},
        {" 1", std::nullopt},
        {"1x", std::nullopt},
    };
    for (const Row& row : rows) {
        // Cleared so that a row cannot pass or fail on what the row before it left.
        heard.clear();
        sender = nullptr;
        log.Clear();
        keys->OnVolumeButtonMessage(row.value);
        if (row.kind) {
            EXPECT_EQ(heard, std::vector<VolumeButtonsEventType>{*row.kind}) << row.value;
            EXPECT_EQ(sender.Get(), keys) << row.value;
        } else {
            EXPECT_TRUE(heard.empty()) << row.value;
            EXPECT_EQ(log.Count("is no decimal integer"), 1) << row.value;
        }
    }
}

TEST_F(VolumeButtonsTest, AReportNobodyListensToIsLogged) {
    auto* keys = Make("Keys")->AddComponent<VolumeButtons>();
    keys->OnVolumeButtonMessage("1");
    EXPECT_EQ(log.Count("No event subscribed!"), 1);
}

TEST_F(VolumeButtonsTest, ThePhonesKeysReachTheObjectFromStartUntilItIsDisabled) {
    auto* keys = Make("VolumeKeys")->AddComponent<VolumeButtons>();
    keys->OnVolumeButtonEvent.AddListener([this](VolumeButtonsEventType e, eng::Ref<VolumeButtons>) { heard.push_back(e); });
    EXPECT_TRUE(Phone().VolumeListeners().empty()) << "registration waits for Start";
    Frames(1);
    EXPECT_EQ(Phone().VolumeListeners(), std::vector<std::string>{"VolumeKeys"});

    Phone().RaiseVolumeKey(eng::VolumeKey::Up);
    Phone().RaiseVolumeKey(eng::VolumeKey::Down);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<VolumeButtonsEventType>{VolumeButtonsEventType::VolumeUp, VolumeButtonsEventType::VolumeDown}));

    // Takes effect at once in both directions; no frame runs before the listener list is read.
    keys->SetEnabled(false);
    EXPECT_TRUE(Phone().VolumeListeners().empty());
    keys->SetEnabled(true);
    EXPECT_EQ(Phone().VolumeListeners(), std::vector<std::string>{"VolumeKeys"}) << "enabled again, it listens again";
}

TEST_F(VolumeButtonsTest, TheSystemVolumeComesFromThePhone) {
    VolumeButtons* keys = MakeKeys();
    Phone().SetSystemVolumeLevel(0.25f);
    EXPECT_FLOAT_EQ(keys->SystemVolumeLevel(), 0.25f);
}

TEST_F(VolumeButtonsTest, TheVolumeLabelShowsTwoDecimals) {
    struct Row {
        float volume;
        const char* text;
    };
    // 1/15 is 0.0667, which rounds up to 0.07 where cutting off would give 0.06.
    const Row rows[] = {{0.5f, "0.50"}, {0.47f, "0.47"}, {0, "0.00"}, {1, "1.00"}, {1.0f / 15, "0.07"}};
    for (const Row& row : rows) EXPECT_EQ(VolumeText::Format(row.volume), row.text) << row.volume;
}

TEST_F(VolumeButtonsTest, TheVolumeLabelReadsItsNeighbourAtStartAndTheReporterOnEachKey) {
    Phone().SetSystemVolumeLevel(0.5f);
    eng::GameObject* go = Make("Volume");
    go->AddComponent<eng::RectTransform>();
    auto* label = go->AddComponent<eng::Text>();
    auto* keys = go->AddComponent<VolumeButtons>();
    // volumeLevel is left unset here, so the text that changes is one the component finds on its
    // own object.
    auto* volumeText = go->AddComponent<VolumeText>();
    keys->OnVolumeButtonEvent.AddListener(
        [volumeText](VolumeButtonsEventType e, eng::Ref<VolumeButtons> from) { volumeText->OnVolumeUpdated(e, from); });
    Frames(1);
    EXPECT_EQ(label->text(), "0.50");
    EXPECT_TRUE(log.Contains("Volume updated 0.50 of 1.0"));

    Phone().RaiseVolumeKey(eng::VolumeKey::Mute);
    Frames(1);
    EXPECT_EQ(label->text(), "0.00");
    EXPECT_TRUE(log.Contains("Volume updated 0.00 of 1.0"));
}

TEST_F(VolumeButtonsTest, ALabelBoundInAPrefabFollowsTheKeys) {
    eng::Prefab prefab(nlohmann::json::parse(R"({"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "text": "?"},
        {"type": "VolumeButtons", "OnVolumeButtonEvent": [{"target": {"ref": "/"}, "method": "OnVolumeUpdated"}]},
        {"type": "VolumeText", "volumeLevel": {"ref": "/:Text"}}]})"));
    eng::GameObject* go = eng::Instantiate(prefab);
    // Set after the prefab is instantiated and before the first frame, so 0.40 shows that the
    // volume is read at start and not on creation.
    Phone().SetSystemVolumeLevel(0.4f);
    Frames(1);
    EXPECT_EQ(go->GetComponent<eng::Text>()->text(), "0.40");
    Phone().RaiseVolumeKey(eng::VolumeKey::Up);
    Frames(1);
    // The size of one key step is left to the phone bridge, so the text is compared with its new
    // level; the check after it rules out a key that changed nothing.
    EXPECT_EQ(go->GetComponent<eng::Text>()->text(), VolumeText::Format(Phone().SystemVolumeLevel()));
    EXPECT_NE(go->GetComponent<eng::Text>()->text(), "0.40");
}

} // namespace
} // namespace settings_test
