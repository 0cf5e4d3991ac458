#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

// The small "no video available" popup the hint and result screens show when no rewarded video
// is ready. It sits on the bubble's own object and hides itself ShowDura seconds after the last
// Show; the screens also hide it when they open.
class NoAdBubble : public eng::Behaviour {
public:
    float ShowDura = 1.5f;

    void Show();
    void Hide();

    static void Describe(eng::TypeBuilder<NoAdBubble>& t) {
        t.Base<eng::Behaviour>()
            .Field("ShowDura", &NoAdBubble::ShowDura)
            .Method("Show", &NoAdBubble::Show)
            .Method("Hide", &NoAdBubble::Hide);
    }
};
