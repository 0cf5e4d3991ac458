#pragma once
#include <memory>
#include <string>

#include "game/core/IntAttrValue.h"

// Puts the installation once and for all into group A or group B. The group is drawn at every
// start but only the first draw of an installation is stored; from then on the stored value wins.
// A stored 0 is group A, any other value group B. Before Init the installation counts as group A.
class ABTest {
public:
    ABTest();
    ~ABTest();
    ABTest(const ABTest&) = delete;
    ABTest& operator=(const ABTest&) = delete;

    // Draws the group from the millisecond part of the local clock.
    void Init(const std::string& name);
    // The same draw from a given millisecond (0..999), so a start can be replayed. The
    // engine's shared generator starts again from that number and goes on from there.
    void Init(const std::string& name, int millisecond);

    bool A() const;
    bool B() const;

    // The millisecond part (0..999) of the current local time.
    static int CurrentMillisecond();

private:
    std::unique_ptr<IntAttrValue> m_value;
};
