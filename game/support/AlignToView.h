#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Keeps its object turned the way the camera is turned, so it stays upright on screen
// while the camera rolls (a camera shake).
class AlignToView : public eng::Behaviour {
public:
    // The main camera when not set.
    eng::Ref<eng::Camera> AlignToCamera;

    // After Update and the routines, so a camera turned this frame is followed this frame.
    void LateUpdate() override;

    static void Describe(eng::TypeBuilder<AlignToView>& t) { t.Base<eng::Behaviour>().Field("AlignToCamera", &AlignToView::AlignToCamera); }
};
