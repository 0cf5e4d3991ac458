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

    // Draws with the millisecond part of the local clock as the seed.
    void Init(const std::string& name);
    // The same draw with a given millisecond (0..999) as the seed, so a start can be replayed.
    // The engine's shared generator is reseeded with it and continues from there.
    void Init(const std::string& name, int millisecond);

    bool A() const;
    bool B() const;

    // The millisecond part (0..999) of the current local time.
    static int CurrentMillisecond();

private:
    std::unique_ptr<IntAttrValue> m_value;
};
