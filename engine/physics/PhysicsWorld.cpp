/*
 * Mirrors the scene's colliders and rigidbodies into a Box2D world, steps it from a frame hook and
 * answers overlap, distance and ray queries. Adding a component mostly marks state dirty; Sync
 * later compares transforms with the Box2D bodies and rebuilds only those fixtures whose shape
 * relative to their body changed. Queries sync first, so they see moves made since the last step.
 * When a body can move, Step syncs, simulates and writes awake bodies back to their transforms.
 * Candidate lists share the m_found buffer, so a result must be used or copied before the next
 * query refills it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureGeometry.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

constexpr float MaxSubstep = 1.0f / 60.0f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// How far a body may differ from its transform before the transform counts as moved
// by code (float round trips through the hierarchy stay well below it).
constexpr float PoseTolerance = 1e-5f;
constexpr float MinRadius = 1e-6f;
constexpr float DefaultFriction = 0.4f;

// Direction of the local x axis in the world, in radians: the body angle of a transform.
float AxisAngle(const Affine2& m) { return (m.a == 0 && m.b == 0) ? 0.0f : std::atan2(m.b, m.a); }

Affine2 PoseOf(const b2Transform& xf) { return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y}; }

// The tolerance grows with the values, as float error does: about 0.00001 near zero, but about
// 0.01 for coordinates around 1000.
bool Near(float x, float y) { return std::fabs(x - y) <= PoseTolerance * (1.0f + std::max(std::fabs(x), std::fabs(y))); }

bool Near(const Affine2& x, const Affine2& y) {
    return Near(x.a, y.a) && Near(x.b, y.b) && Near(x.c, y.c) && Near(x.d, y.d) && Near(x.tx, y.tx) && Near(x.ty, y.ty);
}

// Gives the shortest equivalent turn, within half a circle either way: 3.5 becomes about -2.78.
float WrapRadians(float a) { return std::remainder(a, 2.0f * Mathf::PI); }

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

std::pair<uint64_t, uint64_t> PairKey(const Collider2D& a, const Collider2D& b) {
    // Puts the smaller id first, so ids (7, 3) and (3, 7) share the key {3, 7} and a pair is found
    // whichever way round it is asked for.
    return std::minmax(a.InstanceId(), b.InstanceId());
}

b2AABB Union(const b2AABB& x, const b2AABB& y) {
    b2AABB u;
    u.lowerBound = b2Min(x.lowerBound, y.lowerBound);
    u.upperBound = b2Max(x.upperBound, y.upperBound);
    return u;
}

class FixtureCollector : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<Collider2D*>& out) : m_out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_out.push_back(ColliderOf(fixture));
        // True keeps the query going. A collider made of several fixtures is reported once for
        // each one found; Candidates removes the repeats.
        return true;
    }

private:
    std::vector<Collider2D*>& m_out;
};

class NearestHit : public b2RayCastCallback {
public:
    explicit NearestHit(const ContactFilter2D& filter) : m_filter(filter) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        // Returning -1 tells Box2D to go on as if this fixture were not there, so a filtered
        // collider does not block the ray.
        if (!m_filter.Accepts(*c)) return -1;
        // Box2D does not report hits in order of distance, so the smallest fraction is kept.
        // Returning the fraction then clips the ray there, which spares the search anything
        // farther away.
        if (!hit.collider || fraction < hit.fraction) {
            hit.collider = c;
            hit.point = {point.x, point.y};
            hit.normal = {normal.x, normal.y};
            hit.fraction = fraction;
        }
        return fraction;
    }
    RaycastHit2D hit;

private:
    const ContactFilter2D& m_filter;
};

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine), m_world(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Makes Box2D ask ShouldCollide below about each new pair, which is how ignored pairs take
    // effect.
    m_world->SetContactFilter(this);
    m_world->SetAllowSleeping(true);
    m_hook = engine.AddHook(FrameHook::Physics, [this] { Step(m_engine.time().deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook's lambda captures this, so it has to go before the world does.
    m_engine.RemoveHook(m_hook);
    // Components normally leave before their engine's systems go; any still here must
    // not reach into the freed world later.
    for (Collider2D* c : m_colliders) {
        c->m_world = nullptr;
        c->m_ownBody = nullptr;
        c->m_attached = nullptr;
        c->m_fixtures.clear();
    }
    for (Rigidbody2D* rb : m_bodies) {
        rb->m_world = nullptr;
        rb->m_body = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Get().GetSystem<PhysicsWorld>(); }

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    m_world->SetGravity({gravity.x, gravity.y});
    // A sleeping body is not simulated and would hang where it is under the new gravity.
    for (Rigidbody2D* rb : m_bodies) rb->m_body->SetAwake(true);
}

// --- joining and leaving ---

void PhysicsWorld::Add(Collider2D* c) {
    if (std::find(m_colliders.begin(), m_colliders.end(), c) != m_colliders.end()) return;
    m_colliders.push_back(c);
    c->m_world = this;
    // No fixture is made here. The two flags make the next Sync find the collider's body and build
    // its shape.
    c->m_shapeDirty = true;
    m_dirty = true;
}

void PhysicsWorld::Remove(Collider2D* c) {
    auto it = std::find(m_colliders.begin(), m_colliders.end(), c);
    if (it == m_colliders.end()) return;
    DropFixtures(*c);
    DropOwnBody(*c);
    // Must follow DropFixtures, because the mass distribution is derived from the fixtures still
    // on the body.
    if (c->m_attached) ApplyMass(*c->m_attached);
    c->m_attached = nullptr;
    c->m_world = nullptr;
    m_colliders.erase(it);
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    if (std::find(m_bodies.begin(), m_bodies.end(), rb) != m_bodies.end()) return;
    Affine2 m = rb->transform()->LocalToWorld();
    b2BodyDef def;
    def.type = ToBox2D(rb->m_bodyType);
    def.position = {m.tx, m.ty};
    def.angle = AxisAngle(m);
    def.linearVelocity = {rb->m_velocity.x, rb->m_velocity.y};
    // The component keeps degrees per second while Box2D works in radians.
    def.angularVelocity = rb->m_angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = rb->m_drag;
    def.angularDamping = rb->m_angularDrag;
    def.gravityScale = rb->m_gravityScale;
    def.fixedRotation = rb->m_freezeRotation;
    rb->m_body = m_world->CreateBody(&def);
    rb->m_world = this;
    m_bodies.push_back(rb);
    // The body has no fixtures yet, so this sets a bare point mass; BuildFixtures applies the mass
    // again once colliders attach. The dirty flag makes Sync look for those colliders.
    ApplyMass(*rb);
    m_dirty = true;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    auto it = std::find(m_bodies.begin(), m_bodies.end(), rb);
    if (it == m_bodies.end()) return;
    // Saved while the Box2D body still exists, so that a later Add can start its new body with the
    // same motion.
    rb->m_velocity = rb->velocity();
    rb->m_angularVelocity = rb->angularVelocity();
    // Its colliders fall back to bodies of their own at the next sync.
    for (Collider2D* c : m_colliders) {
        if (c->m_attached != rb) continue;
        // Has to happen before DestroyBody, which frees the body's fixtures and would leave the
        // colliders holding dangling pointers.
        DropFixtures(*c);
        c->m_attached = nullptr;
        c->m_shapeDirty = true;
    }
    m_world->DestroyBody(rb->m_body);
    rb->m_body = nullptr;
    rb->m_world = nullptr;
    m_bodies.erase(it);
    m_dirty = true;
}

void PhysicsWorld::DropFixtures(Collider2D& c) {
    // All fixtures of a collider sit on one body, so the first one is enough to find it.
    // Neighbours are woken before the fixtures go because the contacts that lead to them are
    // destroyed along with the fixtures.
    if (!c.m_fixtures.empty()) WakeTouching(c.m_fixtures.front()->GetBody());
    for (b2Fixture* f : c.m_fixtures) f->GetBody()->DestroyFixture(f);
    c.m_fixtures.clear();
}

void PhysicsWorld::DropOwnBody(Collider2D& c) {
    // Callers drop the collider's fixtures first, since destroying the body would free them while
    // m_fixtures still points at them.
    if (!c.m_ownBody) return;
    WakeTouching(c.m_ownBody);
    m_world->DestroyBody(c.m_ownBody);
    c.m_ownBody = nullptr;
}

// Box2D leaves a resting body asleep when the ground under it moves or goes away.
void PhysicsWorld::WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// --- keeping Box2D in line with the scene ---

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) const {
    for (Transform* t = c.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        // The nearest rigidbody wins, starting with the collider's own object. One without a Box2D
        // body is passed over and the climb goes on to the parents.
        if (rb && rb->m_body) return rb;
    }
    return nullptr;
}

void PhysicsWorld::Sync() {
    // Preparing a shape can run code that queries the world again; the flag turns that nested Sync
    // into a no-op instead of a recursion. The Reset guard clears it however the function is left.
    if (m_syncing) return;
    uint64_t changes = Transform::ChangeCount();
    if (!m_dirty && changes == m_seenChanges) return;
    m_syncing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_syncing};

    // Lazy rebuilds run game code, which may enable or disable colliders: walk handles.
    m_prepare.clear();
    for (Collider2D* c : m_colliders)
        if (c->m_shapeDirty) m_prepare.emplace_back(c);
    // An earlier PrepareShape in this loop may have destroyed a collider or taken it out of the
    // world, so each handle is checked again just before use.
    for (auto& ref : m_prepare)
        if (Collider2D* c = ref.Get(); c && c->m_world == this) c->PrepareShape();
    m_prepare.clear();

    // Bodies go first because SyncCollider places attached shapes relative to the body's
    // transform, which must already be up to date.
    for (Rigidbody2D* rb : m_bodies) SyncBody(*rb);
    for (Collider2D* c : m_colliders) SyncCollider(*c);
    m_seenChanges = Transform::ChangeCount();
    m_dirty = false;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    Affine2 m = rb.transform()->LocalToWorld();
    b2Vec2 pos(m.tx, m.ty);
    b2Body* body = rb.m_body;
    // With the body at 6.2 rad and the transform at 0.1, the difference of -6.1 wraps to about
    // 0.18, so the body goes on to about 6.38 instead of spinning back almost a full circle.
    float turn = WrapRadians(AxisAngle(m) - body->GetAngle());
    if (b2Distance(pos, body->GetPosition()) <= PoseTolerance && std::fabs(turn) <= PoseTolerance) return;
    // Keeps Box2D's running angle continuous rather than snapping it into (-pi, pi].
    body->SetTransform(pos, body->GetAngle() + turn);
    body->SetAwake(true);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Rigidbody2D* rb = FindBody(c);
    // The governing rigidbody has changed, for instance through reparenting. The old body's mass
    // is worked out again without these fixtures, and a static body of the collider's own is
    // dropped once a rigidbody takes over.
    if (rb != c.m_attached) {
        Rigidbody2D* old = c.m_attached;
        DropFixtures(c);
        if (old) ApplyMass(*old);
        if (rb) DropOwnBody(c);
        c.m_attached = rb;
        c.m_shapeDirty = true;
    }
    Affine2 l2w = c.transform()->LocalToWorld();
    b2Body* body;
    Affine2 toBody;
    if (rb) {
        body = rb->m_body;
        // Maps collider space to body space. When object and body move together this stays the
        // same within tolerance, so the fixtures are kept.
        toBody = PoseOf(body->GetTransform()).Inverse() * l2w;
    } else {
        float angle = AxisAngle(l2w);
        b2Vec2 pos(l2w.tx, l2w.ty);
        if (!c.m_ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pos;
            def.angle = angle;
            c.m_ownBody = m_world->CreateBody(&def);
        } else if (!(c.m_ownBody->GetPosition() == pos) || c.m_ownBody->GetAngle() != angle) {
            WakeTouching(c.m_ownBody);
            c.m_ownBody->SetTransform(pos, angle);
        }
        body = c.m_ownBody;
        // The body carries position and rotation; scale and skew stay in the shape.
        float cs = std::cos(angle), sn = std::sin(angle);
        // Applies the inverse rotation to the linear part. An object scaled by 2 and turned by 90
        // degrees has axes (0, 2) and (-2, 0), which become (2, 0) and (0, 2): the turn is gone
        // and only the scale is left. The offset is zero because the body sits at the object's
        // origin.
        toBody = {cs * l2w.a + sn * l2w.b, -sn * l2w.a + cs * l2w.b, cs * l2w.c + sn * l2w.d, -sn * l2w.c + cs * l2w.d, 0, 0};
    }
    // Moving or turning a collider on its own body ends here, without a rebuild; a change of scale
    // or skew goes on.
    if (!c.m_shapeDirty && Near(toBody, c.m_toBody)) return;
    c.m_toBody = toBody;
    BuildFixtures(c, body);
}

void PhysicsWorld::BuildFixtures(Collider2D& c, b2Body* body) {
    DropFixtures(c);
    c.m_shapeDirty = false;
    m_pieces.clear();
    c.BuildPieces(c.m_toBody, m_pieces);
    b2FixtureDef def;
    // Any positive density would do: it only shares mass out by area, and ApplyMass then scales
    // the total to the body's mass.
    def.density = 1;
    def.friction = DefaultFriction;
    def.isSensor = c.m_isTrigger;
    // ColliderOf reads this pointer back in the query and contact callbacks, so fixtures must be
    // dropped before their collider dies.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (auto& piece : m_pieces) {
        if (piece.points.empty()) {
            // Written as a negated comparison so that a NaN radius is refused as well.
            if (!(piece.radius > MinRadius) || !std::isfinite(piece.radius)) continue;
            b2CircleShape circle;
            circle.m_p = {piece.center.x, piece.center.y};
            circle.m_radius = piece.radius;
            def.shape = &circle;
            // CreateFixture copies the shape, so a local one is enough.
            c.m_fixtures.push_back(body->CreateFixture(&def));
        } else {
            b2PolygonShape polygon;
            // A refused piece is left out and the rest are still built. A collider may end up with
            // no fixtures at all, and the queries then treat it as absent.
            if (!FixtureGeometry::MakePolygon(piece.points, polygon)) continue;
            def.shape = &polygon;
            c.m_fixtures.push_back(body->CreateFixture(&def));
        }
    }
    if (c.m_attached) ApplyMass(*c.m_attached);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.m_body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the fixtures' area; the game sets it per body instead, so
    // the derived mass and inertia are scaled to the body's mass.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (body->GetFixtureList() && md.mass > 0) {
        // Mass and inertia are scaled by the same factor, which keeps the shape's mass
        // distribution and centre. A 2 by 1 box at density 1 weighs 2; with m_mass = 6, k is 3 and
        // the inertia triples.
        float k = rb.m_mass / md.mass;
        md.mass = rb.m_mass;
        md.I *= k;
    } else {
        md.mass = rb.m_mass;
        md.center = b2Vec2_zero;
        // With no inertia Box2D gives the body no response to torque, so a body without fixtures
        // moves but is not turned by forces.
        md.I = 0;
    }
    body->SetMassData(&md);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
    rb.m_body->SetType(ToBox2D(rb.m_bodyType));
    // SetType makes Box2D derive the mass from the fixtures again, so the component's mass has to
    // be put back afterwards.
    ApplyMass(rb);
    rb.m_body->SetAwake(true);
}

// --- stepping ---

void PhysicsWorld::Step(float dt) {
    // Zero, negative and NaN times all leave the world untouched.
    if (!(dt > 0)) return;
    bool anyMoving = std::any_of(m_bodies.begin(), m_bodies.end(),
                                 [](Rigidbody2D* rb) { return rb->m_bodyType != RigidbodyType2D::Static; });
    if (!anyMoving) {
        // Nothing to simulate, but Box2D still has to take in fixtures made since the last
        // step: a zero step does that. Skipping it lets its list of moved fixtures grow with
        // every collider rebuild, and each later removal scans that list.
        // (No Sync here: mask colliders rebuild only when a query needs them.)
        m_world->Step(0.0f, 0, 0);
        return;
    }
    Sync();
    // Splits a long frame into equal substeps of about 1/60 s at most: 0.05 s gives ceil(2.999) =
    // 3. The small subtraction keeps a frame of 1/60 s that rounds slightly high from costing two
    // steps.
    int steps = std::max(1, static_cast<int>(std::ceil(dt / MaxSubstep - 1e-3f)));
    float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        for (Rigidbody2D* rb : m_bodies) {
            b2Body* body = rb->m_body;
            if (body->GetType() != b2_dynamicBody) continue;
            float m = body->GetMass();
            // Box2D clears forces after each step, so they are applied again in every substep and
            // act over the whole frame. Multiplying by the mass makes m_acceleration independent
            // of how heavy the body is.
            b2Vec2 f(m * rb->m_acceleration.x + rb->m_pendingForce.x, m * rb->m_acceleration.y + rb->m_pendingForce.y);
            // Applying a force wakes the body, so a zero force is skipped to let resting bodies
            // sleep.
            if (f.x != 0 || f.y != 0) body->ApplyForceToCenter(f, true);
        }
        m_world->Step(h, VelocityIterations, PositionIterations);
    }
    for (Rigidbody2D* rb : m_bodies) {
        rb->m_pendingForce = {};
        WriteBack(*rb);
    }
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
    b2Body* body = rb.m_body;
    // Static and sleeping bodies were not moved by the step, so their transforms have nothing to
    // take over.
    if (body->GetType() == b2_staticBody || !body->IsAwake()) return;
    Transform* t = rb.transform();
    b2Vec2 p = body->GetPosition();
    Vector3 cur = t->position();
    // Writes only real differences and keeps the transform's own z, which Box2D knows nothing
    // about.
    if (cur.x != p.x || cur.y != p.y) t->SetPosition({p.x, p.y, cur.z});
    if (!rb.m_freezeRotation) {
        float deg = body->GetAngle() * Mathf::Rad2Deg;
        // Compared modulo a full turn, because Box2D's angle keeps counting: 370 degrees matches a
        // rotation of 10 and causes no write.
        if (std::fabs(std::remainder(t->rotation() - deg, 360.0f)) > 1e-4f) t->SetRotation(deg);
    }
}

// --- ignored pairs ---

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca && cb && IsIgnored(*ca, *cb)) return false;
    // Pairs that are not ignored still go through Box2D's own category, mask and group rules.
    return b2ContactFilter::ShouldCollide(a, b);
}

void PhysicsWorld::SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (&a == &b) return;
    auto key = PairKey(a, b);
    // True only if the set really changed, so repeating a call does not refilter the fixtures.
    bool changed = ignore ? m_ignored.insert(key).second : m_ignored.erase(key) > 0;
    if (!changed) return;
    // Box2D filters a pair when it first meets; existing contacts are looked at again.
    for (b2Fixture* f : a.m_fixtures) f->Refilter();
    for (b2Fixture* f : b.m_fixtures) f->Refilter();
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return !m_ignored.empty() && m_ignored.count(PairKey(a, b)) > 0;
}

void PhysicsWorld::Forget(const Collider2D& c) {
    uint64_t id = c.InstanceId();
    // Removes pairs with the collider on either side, as its id may be the smaller or the larger
    // half of a key.
    std::erase_if(m_ignored, [id](const auto& key) { return key.first == id || key.second == id; });
}

// --- queries ---

void PhysicsWorld::Candidates(const b2AABB& box) {
    m_found.clear();
    FixtureCollector collect(m_found);
    // Box2D tests its enlarged tree boxes, so this finds more than really overlaps; callers must
    // follow with an exact test.
    m_world->QueryAABB(&collect, box);
    std::sort(m_found.begin(), m_found.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->InstanceId() < y->InstanceId(); });
    // unique removes only adjacent repeats, so it relies on the sort by id just before it.
    m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
}

bool PhysicsWorld::AnyOverlap(const Collider2D& a, const Collider2D& b) const {
    for (const b2Fixture* fa : a.m_fixtures)
        for (const b2Fixture* fb : b.m_fixtures)
            if (FixtureGeometry::Distance(*fa->GetShape(), fa->GetBody()->GetTransform(), *fb->GetShape(),
                                          fb->GetBody()->GetTransform()) <= FixtureGeometry::TouchDistance)
                return true;
    return false;
}

bool PhysicsWorld::OverlapPoint(const Collider2D& c, Vector2 point) {
    Sync();
    b2Vec2 p(point.x, point.y);
    return std::any_of(c.m_fixtures.begin(), c.m_fixtures.end(), [&](const b2Fixture* f) { return f->TestPoint(p); });
}

ColliderDistance2D PhysicsWorld::Distance(const Collider2D& a, const Collider2D& b) {
    Sync();
    ColliderDistance2D result;
    if (a.m_fixtures.empty() || b.m_fixtures.empty()) return result;
    float best = std::numeric_limits<float>::infinity();
    b2Vec2 bestA(0, 0), bestB(0, 0);
    for (const b2Fixture* fa : a.m_fixtures)
        for (const b2Fixture* fb : b.m_fixtures) {
            b2Vec2 pa, pb;
            float d = FixtureGeometry::Distance(*fa->GetShape(), fa->GetBody()->GetTransform(), *fb->GetShape(),
                                                fb->GetBody()->GetTransform(), &pa, &pb);
            if (d < best) {
                best = d;
                bestA = pa;
                bestB = pb;
            }
        }
    result.isValid = true;
    result.isOverlapped = best <= FixtureGeometry::TouchDistance;
    result.distance = result.isOverlapped ? 0.0f : best;
    result.pointA = {bestA.x, bestA.y};
    result.pointB = {bestB.x, bestB.y};
    // Overlapping shapes have no gap to give a direction, so the normal keeps its default.
    // Otherwise it points from a towards b.
    if (!result.isOverlapped) result.normal = (result.pointB - result.pointA).Normalized();
    return result;
}

void PhysicsWorld::CollectOverlapping(const Collider2D& c, const ContactFilter2D& filter) {
    Sync();
    m_found.clear();
    if (c.m_fixtures.empty()) return;
    // Starts from the first fixture's box, so an empty default box cannot pull the union towards
    // the origin.
    b2AABB box = FixtureGeometry::Bounds(*c.m_fixtures[0]->GetShape(), c.m_fixtures[0]->GetBody()->GetTransform());
    for (const b2Fixture* f : c.m_fixtures) box = Union(box, FixtureGeometry::Bounds(*f->GetShape(), f->GetBody()->GetTransform()));
    Candidates(box);
    std::erase_if(m_found, [&](Collider2D* other) {
        if (other == &c || !filter.Accepts(*other)) return true;
        // Colliders carried by the same rigidbody form one compound object and do not count as
        // overlapping each other.
        if (c.m_attached && other->m_attached == c.m_attached) return true;
        return IsIgnored(c, *other) || !AnyOverlap(c, *other);
    });
}

void PhysicsWorld::Overlapping(const Collider2D& c, const ContactFilter2D& filter, std::vector<Collider2D*>& out) {
    CollectOverlapping(c, filter);
    // Appends to the caller's list, whereas CollidersAt and CollidersInCircle clear theirs first.
    out.insert(out.end(), m_found.begin(), m_found.end());
}

int PhysicsWorld::Overlapping(const Collider2D& c, const ContactFilter2D& filter, std::span<Collider2D*> out) {
    CollectOverlapping(c, filter);
    // Results beyond the span's size are dropped, and the return value counts those written, not
    // those found.
    size_t n = std::min(out.size(), m_found.size());
    std::copy_n(m_found.begin(), n, out.begin());
    return static_cast<int>(n);
}

void PhysicsWorld::SortNearestFirst(std::vector<Collider2D*>& list) {
    // m_found is in creation order already; a stable sort by z keeps it among equals.
    m_ranked.clear();
    for (Collider2D* c : list) m_ranked.emplace_back(c->transform()->position().z, c);
    std::stable_sort(m_ranked.begin(), m_ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    list.clear();
    for (auto& [z, c] : m_ranked) list.push_back(c);
}

void PhysicsWorld::CollidersAt(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& out) {
    Sync();
    b2AABB box;
    box.lowerBound = box.upperBound = {point.x, point.y};
    Candidates(box);
    b2Vec2 p(point.x, point.y);
    out.clear();
    for (Collider2D* c : m_found)
        if (filter.Accepts(*c) && std::any_of(c->m_fixtures.begin(), c->m_fixtures.end(), [&](const b2Fixture* f) { return f->TestPoint(p); }))
            out.push_back(c);
    SortNearestFirst(out);
}

void PhysicsWorld::CollidersInCircle(Vector2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& out) {
    Sync();
    out.clear();
    // Refuses negative, NaN and infinite radii; a radius of zero still works as a point.
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    Candidates(FixtureGeometry::Bounds(circle, identity));
    for (Collider2D* c : m_found) {
        if (!filter.Accepts(*c)) continue;
        bool touches = std::any_of(c->m_fixtures.begin(), c->m_fixtures.end(), [&](const b2Fixture* f) {
            return FixtureGeometry::Distance(circle, identity, *f->GetShape(), f->GetBody()->GetTransform()) <=
                   FixtureGeometry::TouchDistance;
        });
        if (touches) out.push_back(c);
    }
    SortNearestFirst(out);
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter) {
    Sync();
    float len = direction.Length();
    // Box2D wants a segment of some length; "infinitely far" is capped well past any scene.
    constexpr float MaxRay = 1e5f;
    if (!(len > 0) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
    // The cap also turns the default infinite distance into a finite end point.
    float reach = std::min(distance, MaxRay);
    Vector2 end = origin + direction / len * reach;
    NearestHit nearest(filter);
    m_world->RayCast(&nearest, {origin.x, origin.y}, {end.x, end.y});
    RaycastHit2D hit = nearest.hit;
    // The fraction is relative to the capped segment, not to the distance asked for: a quarter of
    // a reach of 20 is 5.
    if (hit) hit.distance = hit.fraction * reach;
    return hit;
}

Rect PhysicsWorld::Bounds(const Collider2D& c) {
    Sync();
    if (c.m_fixtures.empty()) return {};
    b2AABB box = FixtureGeometry::Bounds(*c.m_fixtures[0]->GetShape(), c.m_fixtures[0]->GetBody()->GetTransform());
    for (const b2Fixture* f : c.m_fixtures) box = Union(box, FixtureGeometry::Bounds(*f->GetShape(), f->GetBody()->GetTransform()));
    return Rect::MinMax(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

} // namespace eng
