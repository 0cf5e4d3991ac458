#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

// A rope, chain or cable drawn by a line between two objects of a picture, kept on them
// after every move of the frame (a dragged anchor, a pulled plug). The middle hangs Sag
// units below the straight line, less as the rope is pulled taut (Length: its length at
// rest). The line's authored width is in the picture's units, so it thins with the level
// when the level is fitted to a smaller window.
class Rope : public eng::Behaviour {
public:
    eng::Ref<eng::LineRenderer> Line;
    eng::Ref<eng::Transform> From;
    eng::Ref<eng::Transform> To;
    float Sag = 0;
    float Length = 0;
    int Segments = 12;

    void Start() override;
    void LateUpdate() override;

    static void Describe(eng::TypeBuilder<Rope>& t) {
        t.Base<eng::Behaviour>()
            .Field("Line", &Rope::Line)
            .Field("From", &Rope::From)
            .Field("To", &Rope::To)
            .Field("Sag", &Rope::Sag)
            .Field("Length", &Rope::Length)
            .Field("Segments", &Rope::Segments);
    }

private:
    float m_startWidth = 0;
    float m_endWidth = 0;
};
