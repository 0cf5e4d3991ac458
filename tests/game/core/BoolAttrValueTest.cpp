/*
 * Checks how a bool setting maps to the integer kept in the store. Init reads any non-zero integer
 * as true, writes the result back as 1 or 0 and notifies once, while a key that was never written
 * takes the default.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/core/BoolAttrValue.h"
#include "tests/game/core/MemorySettingsScope.h"

namespace {

// One starting state and its result; an empty stored means the key was never written.
struct BoolCase {
    std::optional<int> stored;
    bool defaultValue;
    bool loaded;
    int storedAfterInit;
};

class BoolAttrValueInit : public ::testing::TestWithParam<BoolCase> {
protected:
    MemorySettingsScope m_settings;
};

TEST_P(BoolAttrValueInit, ReadsAnyNonZeroIntegerAsTrueAndStoresOneOrZero) {
    const BoolCase& c = GetParam();
    if (c.stored) m_settings.Store().SetInt("SoundEnable", *c.stored);

    BoolAttrValue value("SoundEnable", c.defaultValue);
    std::vector<bool> seen;
    // Added before Init so that the notification sent by the load itself is caught.
    value.AddListener([&](bool v) { seen.push_back(v); });
    value.Init();

    EXPECT_EQ(value.Value(), c.loaded);
    EXPECT_EQ(m_settings.Store().GetInt("SoundEnable", -1), c.storedAfterInit);
    EXPECT_EQ(seen, std::vector<bool>{c.loaded});
}

// A stored 5 or -1 loads as true and is rewritten as 1, and a stored 0 wins over a default of
// true.
INSTANTIATE_TEST_SUITE_P(Stored, BoolAttrValueInit,
                         ::testing::Values(BoolCase{std::nullopt, true, true, 1}, BoolCase{std::nullopt, false, false, 0},
                                           BoolCase{5, false, true, 1}, BoolCase{-1, false, true, 1},
                                           BoolCase{1, false, true, 1}, BoolCase{0, true, false, 0}));

TEST(BoolAttrValueTest, WritingFalseStoresZero) {
    MemorySettingsScope settings;
    settings.Store().SetInt("VibratorEnable", 5);
    BoolAttrValue value("VibratorEnable", true);
    value.Init();
    value.SetValue(false);
    EXPECT_FALSE(value.Value());
    EXPECT_EQ(settings.Store().GetInt("VibratorEnable", -1), 0);
}

} // namespace
