/*
 * Pins down how an attribute value calls its listeners: in what order, and what happens when one
 * of them adds, removes or changes something during the call. The listeners append a label and the
 * value they got to m_calls, so one list shows both order and content. No test calls Init, since
 * an int value stores and announces changes without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/IntAttrValue.h"
#include "tests/game/core/MemorySettingsScope.h"

namespace {

// Listener bookkeeping is shared by every kind; the int kind stands in for all.
class AttrValueListenersTest : public ::testing::Test {
protected:
    // Makes a listener that logs its name and the new value, so "a" called with 1 adds "a1".
    IntAttrValue::Listener Record(const std::string& name) {
        return [this, name](int v) { m_calls.push_back(name + std::to_string(v)); };
    }

    MemorySettingsScope m_settings;
    IntAttrValue m_value{"Coins", 0};
    std::vector<std::string> m_calls;
};

TEST_F(AttrValueListenersTest, RunInTheOrderTheyWereAdded) {
    m_value.AddListener(Record("a"));
    m_value.AddListener(Record("b"));
    m_value.AddListener(Record("c"));
    m_value.SetValue(1);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(AttrValueListenersTest, RemovedListenerIsNotCalledAndUnknownIdsAreIgnored) {
    const auto a = m_value.AddListener(Record("a"));
    m_value.AddListener(Record("b"));
    m_value.RemoveListener(a);
    m_value.RemoveListener(a);
    m_value.RemoveListener(12345);
    m_value.SetValue(1);
    EXPECT_EQ(m_calls, std::vector<std::string>{"b1"});
}

TEST_F(AttrValueListenersTest, ListenerMayRemoveItselfOrALaterOneWhileRunning) {
    IntAttrValue::ListenerId self = 0, later = 0;
    // The ids are captured by reference because they are assigned only after this lambda exists; a
    // copy would stay 0.
    self = m_value.AddListener([&](int v) {
        m_calls.push_back("self" + std::to_string(v));
        m_value.RemoveListener(self);
        m_value.RemoveListener(later);
    });
    m_value.AddListener(Record("b"));
    later = m_value.AddListener(Record("later"));
    m_value.SetValue(1);
    m_value.SetValue(2);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"self1", "b1", "b2"}));
}

TEST_F(AttrValueListenersTest, ListenerAddedWhileNotifyingRunsFromTheNextChange) {
    bool added = false;
    m_value.AddListener([&](int) {
        if (added) return;
        added = true;
        m_value.AddListener(Record("new"));
    });
    m_value.SetValue(1);
    // The first change adds the listener but must not call it in the same round; the flag keeps
    // the second change from adding another.
    EXPECT_TRUE(m_calls.empty());
    m_value.SetValue(2);
    EXPECT_EQ(m_calls, std::vector<std::string>{"new2"});
}

// The nested change is stored and announced before the outer call returns, and no
// listener is left holding the overwritten value as its latest news.
TEST_F(AttrValueListenersTest, ListenerMayChangeTheValueAgain) {
    m_value.AddListener([&](int v) {
        m_calls.push_back("clamp" + std::to_string(v));
        if (v > 10) m_value.SetValue(10);
    });
    m_value.AddListener(Record("shown"));
    m_value.SetValue(15);
    EXPECT_EQ(m_value.Value(), 10);
    EXPECT_EQ(m_settings.Store().GetInt("Coins", -1), 10);
    // Setting 15 calls clamp, whose nested SetValue(10) runs a full round (clamp10, shown10). The
    // outer round then goes on to "shown" with the current 10, not 15.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"clamp15", "clamp10", "shown10", "shown10"}));
}

} // namespace
