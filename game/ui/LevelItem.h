#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

// One cell of the home screen's level list: the level number and one of four looks, passed,
// next to play, locked, or coming soon for a row whose level cannot be made yet. Rows that
// cannot be made lock nothing after them: the next to play is the first row after the best
// level passed that can be made. The cell's button
// is bound to OnClick.
class LevelItem : public eng::Behaviour {
public:
    eng::Ref<eng::Text> LevelText;
    eng::Color LevelTextColorUnlock = eng::Color::White();
    eng::Color LevelTextColorLock = eng::Color::White();
    eng::Ref<eng::GameObject> UnlockStatus;
    eng::Ref<eng::GameObject> NewStatus;
    eng::Ref<eng::GameObject> LockStatus;
    eng::Ref<eng::GameObject> SoonStatus;

    // Shows level lv; called by the home screen each time the list is refreshed.
    void Reset(int lv);
    // Hands the cell's level to the home screen above it.
    void OnClick();
    int level() const { return m_level; }

    static void Describe(eng::TypeBuilder<LevelItem>& t);

private:
    int m_level = 0;
};
