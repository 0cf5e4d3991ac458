#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class RectTransform;

// A scroll view: the content rectangle moves inside the viewport (the view's own
// rectangle when none is set) as the finger drags it, keeps moving with the speed of the
// drag after the release (inertia, slowing by decelerationRate per second) and is held
// within its ends: Elastic lets it be pulled past an end and springs back over about
// `elasticity` seconds, Clamped stops it at the end. The viewport clips what is drawn and
// pressed (a RectMask2D is added to it when it has none). Motion runs in real time after
// Update (LateUpdate).
//
// A drag that starts on a button inside the content is taken over once the finger moved
// 10 reference pixels: the button is released without a click (see PointerHandler).
class ScrollRect : public Behaviour, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void Describe(TypeBuilder<ScrollRect>& t);

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* rt) { m_content = rt; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt);
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    // The share of speed left after one second of coasting.
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }

    // Reference pixels per second of the content's motion.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    // 0 with the content's bottom at the viewport's bottom, 1 with its top at the top.
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);

    // Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    bool TakesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 LocalPoint(Vector2 screen) const;
    // The content's pivot in the viewport's space.
    Vector2 ContentPosition() const;
    // Moves the content's pivot there, along the scrolling axes only.
    void SetContentPosition(Vector2 position);
    // Moves the content by a step in the viewport's space, on both axes.
    void MoveContent(Vector2 delta);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Rect m_viewBounds;
    Rect m_contentBounds;
    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    bool m_hasPrevious = false;
};

} // namespace eng
