/*
 * Drag reports gather time, and the time picks the state, which in turn sets Santa's picture and
 * collider. The first counted report also sets m_chase, after which Update moves him towards the
 * bag frame by frame, independently of the reports. Reaching Time2 sets m_succ, which ends both
 * the gathering and the chase before Success reports the win.
 */
#include "game/levels/Level_SantaChase.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SpriteOutline.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/SuccessPictures.h"

namespace {
// Less than this between two reports (level units) is a bag held still.
constexpr float kStill = 1e-4f;
} // namespace

// Needs both santa and Bag, which the callers test. Depth is dropped so that distances are flat.
eng::Vector3 Level_SantaChase::BagInSantaSpace() const {
    eng::Vector3 p = Bag->position();
    if (eng::Transform* parent = santa->transform()->parent()) p = parent->InverseTransformPoint(p);
    return {p.x, p.y, 0};
}

void Level_SantaChase::Start() {
    if (santa && Bag) {
        eng::Vector3 s = santa->transform()->localPosition();
        // Santa keeps his starting distance from the bag: starting at (3, 1) with the bag at (1,
        // 0) gives (2, 1), so a bag at (4, 0) calls him to (6, 1).
        m_offset = eng::Vector3(s.x, s.y, 0) - BagInSantaSpace();
        m_lastBagPos = BagInSantaSpace();
    }
    if (Collider2D && Bag)
        if (auto* bagCollider = Bag->gameObject()->GetComponent<eng::Collider2D>())
            eng::Physics2D::IgnoreCollision(Collider2D.Get(), bagCollider);
    // His starting picture can be tapped too.
    RebuildCollider();
}

void Level_SantaChase::SetState(int s) {
    // OnDrag asks for the same state again and again; returning here avoids tracing the outline on
    // each report.
    if (s == m_state) return;
    m_state = s;
    if (s < 1 || s > 4) return;
    if (santa && s < static_cast<int>(santaStates.size()) && santaStates[s]) santa->SetSprite(santaStates[s]);
    if (s == 1) {
        if (Bag) Bag->gameObject()->SetActive(true);
        if (startBag) startBag->SetActive(false);
    }
    RebuildCollider();
}

void Level_SantaChase::RebuildCollider() {
    if (!Collider2D || !santa || !santa->sprite()) return;
    m_physicsShape = eng::SpriteOutline::Trace(*santa->sprite());
    Collider2D->SetPathCount(0);
    Collider2D->SetPathCount(static_cast<int>(m_physicsShape.size()));
    for (size_t i = 0; i < m_physicsShape.size(); ++i) Collider2D->SetPath(static_cast<int>(i), m_physicsShape[i]);
}

void Level_SantaChase::OnClickStartBag() {
    if (IsGaming() && m_state == 0) SetState(1);
}

void Level_SantaChase::OnDrag() {
    if (!Bag || !santa) return;
    eng::Vector3 bagPos = BagInSantaSpace();
    bool moved = (bagPos - m_lastBagPos).Length() > kStill;
    m_lastBagPos = bagPos;
    // A finger that holds the bag still sends no report of its own.
    if (!moved) return;
    float previous = m_lastDrag;
    // The clock restarts on each moving report, even one that earns nothing. With DragCheck 0.1, a
    // report 0.02 s after the last adds 0.02, while one 0.4 s later adds nothing but lets the next
    // one count.
    m_lastDrag = eng::Time::time();
    if (m_state < 1 || !IsGaming() || m_succ) return;
    float elapsed = m_lastDrag - previous;
    if (!(elapsed < DragCheck)) return;
    m_chase = true;
    m_time += elapsed;
    // With Time1 3 and Time2 5, a total of 2.9 gives state 2, 3.0 gives state 3 and 5.0 wins.
    if (m_time < Time1) {
        SetState(2);
    } else if (m_time < Time2) {
        SetState(3);
    } else {
        SetState(4);
        m_succ = true;
        StartRoutine(Success(), "Success");
    }
}

void Level_SantaChase::Update() {
    if (!m_chase || m_succ || !IsGaming() || !santa || !Bag) return;
    eng::Transform* t = santa->transform();
    eng::Vector3 bag = BagInSantaSpace();
    eng::Vector3 here = t->localPosition();
    eng::Vector3 goal = bag + m_offset;
    goal.z = here.z;
    eng::Vector3 step = goal - here;
    float reach = ChaseSpeed * eng::Time::deltaTime();
    float length = step.Length();
    // At speed 1.5 a frame of 0.02 s reaches 0.03, so a step of 0.3 is cut to a tenth. Within
    // reach he lands on the goal itself, which prevents overshooting and a division by zero
    // length.
    t->SetLocalPosition(length <= reach ? goal : here + step * (reach / length));
    // The pictures look left: mirrored when the bag is on his right.
    eng::Vector3 scale = t->localScale();
    float facing = bag.x < t->localPosition().x ? 1.0f : -1.0f;
    // The sign is put on the absolute width; multiplying the current scale instead would flip him
    // every frame while the bag is on his right.
    t->SetLocalScale({std::abs(scale.x) * facing, std::abs(scale.y), std::abs(scale.z)});
}

void Level_SantaChase::OnClickSanta() {
    if (IsGaming() && !m_succ) ShowWrongTip();
}

eng::Routine Level_SantaChase::Success() {
    ShowSuccessPictures();
    co_await eng::WaitSeconds(0.3f);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
