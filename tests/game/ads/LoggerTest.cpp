#include "game/ads/Logger.h"

#include "engine/assets/Resources.h"

#include "engine/services/PhoneBridgeStandIn.h"
#include "game/ads/ToastMessage.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

class LoggerTest : public AdsWorld {
protected:
    LoggerTest() {
        // The sink captures this, so the destructor has to remove it; left in place, a later log
        // line would write into a destroyed fixture.
        sink = eng::Log::AddSink([this](eng::LogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    ~LoggerTest() override { eng::Log::RemoveSink(sink); }

    void WriteAllThree() {
        Logger::Log("plain ", 1);
        Logger::LogWarning("warned ", 2);
        Logger::LogError("failed ", 3);
    }
    // The cast is to a reference, so a bridge of another kind throws std::bad_cast instead of
    // giving an empty list.
    std::vector<std::string> Toasts() { return dynamic_cast<eng::PhoneBridgeStandIn&>(eng::PhoneBridge::Current()).Toasts(); }

    int sink = 0;
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
};

TEST_F(LoggerTest, TheAdLogIsSilentUntilSwitchedOn) {
    WriteAllThree();
    Frames(1);
    for (auto& [level, line] : lines) EXPECT_EQ(line.find("[ads]"), std::string::npos) << line;
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(LoggerTest, SwitchedOnEveryLevelWritesAPrefixedLineAtTheNormalLevel) {
    Logger::Enable = true;
    WriteAllThree();
    using L = eng::LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{{L::Info, "[ads]plain 1"}, {L::Info, "[ads]warned 2"}, {L::Info, "[ads]failed 3"}}));
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(LoggerTest, DebugShowsEachMessageAsAToast) {
    Logger::DEBUG = true;
    WriteAllThree();
    Frames(1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"plain 1", "warned 2", "failed 3"}));
    EXPECT_TRUE(log.Contains("plain 1: Running on UI thread"));
    EXPECT_FALSE(log.Contains("[ads]")) << "the prefixed line needs Enable";
}

TEST_F(LoggerTest, TheAdSettingsCanSwitchTheLogOn) {
    struct Row {
        const char* settings;
        bool before;
        bool after;
        bool complaint;
    };
    // A missing key keeps the old value, which is why that row starts at true; a value of the
    // wrong type keeps it too but logs a complaint. A top-level array changes nothing and draws no
    // complaint.
    for (Row row : {Row{R"({"log": true})", false, true, false}, Row{R"({"log": false})", true, false, false},
                    Row{R"({"first": {}})", true, true, false}, Row{R"({"log": "yes"})", false, false, true},
                    Row{"[1]", false, false, false}}) {
        log.Clear();
        Logger::Enable = row.before;
        Logger::LoadSwitches(nlohmann::json::parse(row.settings));
        EXPECT_EQ(Logger::Enable, row.after) << row.settings;
        EXPECT_EQ(log.Contains("must be true or false"), row.complaint) << row.settings;
    }
}

TEST_F(LoggerTest, TheGamesAdSettingsDecideWhetherTheLogIsOn) {
    auto settings = eng::Resources::LoadJson("config/ads");
    ASSERT_TRUE(settings->contains("log"));
    bool shipped = (*settings)["log"].get<bool>();
    // Starting from both values shows that the result comes from the settings, not from what
    // Enable held before.
    for (bool before : {false, true}) {
        Logger::Enable = before;
        Logger::LoadSwitches();
        EXPECT_EQ(Logger::Enable, shipped);
    }
}

TEST_F(LoggerTest, ToastsGoThroughThePhone) {
    ToastMessage::Instance().Init();
    ToastMessage::Instance().showToastOnUiThread("hello");
    Frames(1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(log.Contains("hello: Running on UI thread"));
}

} // namespace
} // namespace ads_test
