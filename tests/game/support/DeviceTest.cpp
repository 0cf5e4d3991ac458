/*
 * Checks how DeviceUtil and CUtils classify the device from the model name and screen size held by
 * eng::DeviceInfo. That state is static, so a test that calls Set changes what later code in the
 * process reads. The fixture therefore puts the desktop values back after each test, and the first
 * test relies on those same values.
 */
#include "game/support/CUtils.h"
#include "game/support/DeviceUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/DeviceInfo.h"

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { eng::DeviceInfo::Set("desktop", 720, 1280); }
};

TEST_F(DeviceTest, DefaultsToThePortraitDesktopWindow) {
    EXPECT_EQ(eng::DeviceInfo::Model(), "desktop");
    EXPECT_EQ(eng::DeviceInfo::ScreenWidth(), 720);
    EXPECT_EQ(eng::DeviceInfo::ScreenHeight(), 1280);
    EXPECT_FALSE(DeviceUtil::IsIphoneXDevice());
    EXPECT_FALSE(CUtils::IsIpad());
}

TEST_F(DeviceTest, IsIphoneXDevice) {
    struct Case {
        const char* model;
        int width, height;
        bool expected;
    };
    // Either the name or the size can give true: iPhone10,3 passes at 1080x1920, while a desktop
    // needs a matching size, in either orientation. At 828x1792 the name decides, true for
    // iPhone11,8 and false for iPhone12,1. Names are matched with case and leading space intact.
    const Case cases[] = {
        {"iPhone10,3", 1080, 1920, true},
        {"iPhone11,8", 828, 1792, true},
        {"iphone10,3", 1080, 1920, false},
        {" iPhone10,3", 1080, 1920, false},
        {"iPhone12,1", 828, 1792, false},
        {"iPhone1", 320, 480, false},
        {"desktop", 1125, 2436, true},
        {"desktop", 2436, 1125, true},
        {"desktop", 720, 1560, true},
        {"desktop", 1560, 720, true},
        {"desktop", 1125, 1125, false},
        {"SM-G960F", 1080, 2220, false},
    };
    for (const auto& c : cases) {
        eng::DeviceInfo::Set(c.model, c.width, c.height);
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.expected) << c.model << " " << c.width << "x" << c.height;
    }
}

TEST_F(DeviceTest, IsIpad) {
    struct Case {
        const char* model;
        bool expected;
    };
    // Leading whitespace and letter case are ignored, but the name must then start with "ipad", so
    // "my iPad" fails.
    const Case cases[] = {
        {"iPad8,1", true},   {" iPad8,1", true}, {"\tIPAD mini\n", true}, {"ipad", true},
        {"iPhone10,3", false}, {"iPa", false},   {"", false},              {"   ", false},
        {"my iPad", false},
    };
    for (const auto& c : cases) {
        eng::DeviceInfo::Set(c.model, 1536, 2048);
        EXPECT_EQ(CUtils::IsIpad(), c.expected) << '"' << c.model << '"';
    }
}

} // namespace
