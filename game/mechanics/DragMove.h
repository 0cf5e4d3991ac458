#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandler.h"

// Makes an object with a collider follow the finger and reports the press, the drag and
// the release as events that level scenes bind; the levels judge what a drop means. The
// pointer routing calls it when a press lands on the object's collider, every frame while
// that press is held, and at the release.
//
// The object keeps its offset to the finger, moves by the finger's displacement times
// DragMoveSpeed along the allowed axes, and its position (the pivot) stays within the
// bounds, which Start narrows to the game camera's view unless CanOutScreen is set.
class DragMove : public eng::Behaviour, public eng::PointerHandler {
public:
    bool CanOutScreen = false;
    bool moveX = true;
    bool moveY = true;
    float minX = -5;
    float maxX = 5;
    float minY = -15;
    float maxY = 15;
    // Off freezes the object and stops the drop event; press, tap and release still come.
    bool EnableDrag = true;
    float DragMoveSpeed = 1;
    // Read when the glide back is due, 0.03 s after a release, so a drop handler that
    // clears it keeps the object where it was dropped.
    bool MoveBack = false;
    float MoveBackTime = 0.2f;
    eng::Event<eng::Ref<eng::Transform>> onClick;
    eng::Event<eng::Ref<eng::Transform>> onPress;
    eng::Event<eng::Ref<eng::Transform>> onRelease;
    eng::Event<eng::Vector2> onDrag;
    eng::Event<eng::Ref<eng::Transform>> onDragEnd;
    eng::Event<eng::Ref<eng::Transform>> onDrop;

    // Moved by the current press (more than 0.01 units from where it was pressed).
    bool draged() const { return m_draged; }
    bool mouseMoved() const { return m_mouseMoved; }
    // Where the object stood in its parent when the level started: the glide back's goal,
    // kept in the parent's frame so that an object on a panned picture, or on a level
    // fitted again to the window, glides back to its place in the picture.
    eng::Vector3 initPos() const { return m_initPos; }

    void Start() override;
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;

    static void Describe(eng::TypeBuilder<DragMove>& t) {
        t.Base<eng::Behaviour>()
            .Field("CanOutScreen", &DragMove::CanOutScreen)
            .Field("moveX", &DragMove::moveX)
            .Field("moveY", &DragMove::moveY)
            .Field("minX", &DragMove::minX)
            .Field("maxX", &DragMove::maxX)
            .Field("minY", &DragMove::minY)
            .Field("maxY", &DragMove::maxY)
            .Field("EnableDrag", &DragMove::EnableDrag)
            .Field("DragMoveSpeed", &DragMove::DragMoveSpeed)
            .Field("MoveBack", &DragMove::MoveBack)
            .Field("MoveBackTime", &DragMove::MoveBackTime)
            .Field("onClick", &DragMove::onClick)
            .Field("onPress", &DragMove::onPress)
            .Field("onRelease", &DragMove::onRelease)
            .Field("onDrag", &DragMove::onDrag)
            .Field("onDragEnd", &DragMove::onDragEnd)
            .Field("onDrop", &DragMove::onDrop);
    }

private:
    void NarrowBoundsToCamera();
    eng::Routine GlideBackLater();

    eng::Vector3 m_startPos;
    eng::Vector3 m_startMousePos;
    bool m_draged = false;
    eng::Vector3 m_initPos;
    bool m_mouseMoved = false;
    eng::TweenHandle m_glide;
};
