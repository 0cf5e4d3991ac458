#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A result widget: the level just played and the next one, and a progress bar. Screen
// assets bind RefreshResultUI; no code of the game calls it.
class ProgressUI : public eng::Behaviour {
public:
    eng::Ref<eng::Text> CurrLevelNum1;
    eng::Ref<eng::Text> CurrLevelNum2;
    eng::Ref<eng::Text> NextLevelNum1;
    eng::Ref<eng::Text> NextLevelNum2;
    eng::Ref<eng::Text> CompletedText;
    eng::Ref<eng::Text> CleardText;
    eng::Ref<eng::Image> ProgressBar;
    // The fill amounts of an empty (x) and a full (y) bar.
    eng::Vector2 ProgressBarRange{0, 1};

    void SetLevel(int lv);
    void SetProgresss(float p);
    void RefreshResultUI(bool succ);

    static void Describe(eng::TypeBuilder<ProgressUI>& t);
};
