/*
 * Lets a sprite be rubbed away by stamps and keeps the drawn copy and the collider in line with
 * what is left. The public calls that need the picture run Sync first, which finds the renderer
 * and collider and adopts a sprite the renderer was given since. A stamp, Clear or Restore then
 * edits m_mask and ends in MaskChanged, which raises the version, passes the alpha to the shown
 * copy and marks the collider dirty. The collider calls RebuildCollider back later, through the
 * callback set in Sync.
 */
#include "engine/erase/DestructibleSprite.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/erase/MaskBoxes.h"
#include "engine/erase/MaskStamp.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// The enabled destructible sprites of one engine; it goes with its engine, so a test's
// fresh engine starts with none.
class EraseRegistry {
public:
    explicit EraseRegistry(Engine&) {}
    std::vector<DestructibleSprite*> sprites;
};

// Null when no engine exists, as can happen when a component is destroyed late, so callers test
// the result.
EraseRegistry* FindRegistry() { return Engine::Exists() ? Engine::Get().FindSystem<EraseRegistry>() : nullptr; }

// Exact equality will do: both sides come from PixelToLocal, and the same inputs give the same
// floats.
bool Same(const Affine2& m, const Affine2& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

} // namespace

// The copy a renderer shows, which remembers the picture it was made from.
class DestructibleSprite::MaskedSprite : public Sprite {
public:
    using Sprite::Sprite;
    std::shared_ptr<Sprite> original;
};

void DestructibleSprite::Describe(TypeBuilder<DestructibleSprite>& t) {
    t.Base<Behaviour>()
        .Property<int>("colliderCellSize", &DestructibleSprite::colliderCellSize, &DestructibleSprite::SetColliderCellSize)
        .Method("Clear", &DestructibleSprite::Clear)
        .Method("Restore", &DestructibleSprite::Restore);
}

DestructibleSprite::~DestructibleSprite() {
    // The registry holds raw pointers, so one left behind would dangle; erasing one that OnDisable
    // already took out does nothing.
    if (EraseRegistry* reg = FindRegistry()) std::erase(reg->sprites, this);
}

// Returns a copy, so a caller may enable or disable covers while looping over it. The pointers do
// not own the covers.
std::vector<DestructibleSprite*> DestructibleSprite::All() {
    EraseRegistry* reg = FindRegistry();
    return reg ? reg->sprites : std::vector<DestructibleSprite*>{};
}

// Quietly: code that builds a cover may add the renderer right after this component.
void DestructibleSprite::Awake() { Sync(false); }

void DestructibleSprite::OnEnable() {
    auto& reg = Engine::Get().GetSystem<EraseRegistry>();
    if (std::find(reg.sprites.begin(), reg.sprites.end(), this) == reg.sprites.end()) reg.sprites.push_back(this);
}

void DestructibleSprite::OnDisable() {
    if (EraseRegistry* reg = FindRegistry()) std::erase(reg->sprites, this);
}

// Sync goes first because it may replace the mask that PixelToLocal measures by. A move of the
// object's own transform is not compared, as PixelToLocal leaves it out.
void DestructibleSprite::LateUpdate() {
    // A picture swapped by level code, or a renderer resized or flipped since the
    // collider was built, shows up here once a frame, before anything is drawn.
    if (Sync() && m_collider && !Same(PixelToLocal(), m_builtPixelToLocal)) m_collider->MarkDirty();
}

void DestructibleSprite::OnDestroy() {
    // Gives the picture back only while the renderer still shows this component's copy; a sprite
    // set by other code stays.
    if (SpriteRenderer* r = m_renderer.Get(); r && m_shown && r->sprite() == m_shown) r->SetSprite(m_source);
    if (PolygonCollider2D* c = m_collider.Get()) c->SetRebuild(nullptr);
}

void DestructibleSprite::SetColliderCellSize(int pixels) {
    if (pixels < 1) {
        Log::Warning("DestructibleSprite '", name(), "': collider cell size must be at least 1 pixel, not ", pixels,
                     "; 1 is used");
        pixels = 1;
    }
    if (pixels == m_cellSize) return;
    m_cellSize = pixels;
    // Before Sync has found the collider there is nothing to mark; its first rebuild reads
    // m_cellSize anyway.
    if (PolygonCollider2D* c = m_collider.Get()) c->MarkDirty();
}

bool DestructibleSprite::Sync(bool complain) {
    if (!m_renderer) {
        m_renderer = GetComponent<SpriteRenderer>();
        if (!m_renderer) {
            if (complain && !m_warnedNoRenderer)
                Log::Error("DestructibleSprite '", name(), "': no SpriteRenderer on the object; nothing to erase");
            // Only a complaining call sets the flag, so the quiet one in Awake does not use up the
            // single log message.
            m_warnedNoRenderer = m_warnedNoRenderer || complain;
            return false;
        }
    }
    if (!m_collider) {
        if (auto* c = GetComponent<PolygonCollider2D>()) {
            m_collider = c;
            Ref<DestructibleSprite> self(this);
            // Through a handle: the collider may outlive this component.
            c->SetRebuild([self] {
                if (DestructibleSprite* s = self.Get()) s->RebuildCollider();
            });
        }
    }
    const std::shared_ptr<Sprite>& drawn = m_renderer->sprite();
    if (!drawn) {
        if (m_shown) Adopt(nullptr);
        return false;
    }
    // Compares pointers, so a new sprite is noticed but edited pixels of the same source are not;
    // Restore finds those by version.
    if (drawn != m_shown) Adopt(drawn);
    return true;
}

void DestructibleSprite::Adopt(const std::shared_ptr<Sprite>& sprite) {
    m_state = MaskState::Whole;
    m_source = sprite;
    m_shown = nullptr;
    if (sprite) {
        // The shown copy of another cover (a copied object hands its sprite over by
        // pointer) carries on as it was rubbed, over the same picture.
        if (auto masked = std::dynamic_pointer_cast<MaskedSprite>(sprite)) {
            m_source = masked->original;
            // Rubbed even if the other cover was whole, since Whole could make Restore return
            // early and leave rubbed pixels in place.
            m_state = MaskState::Rubbed;
        }
        // Pixels come from the sprite handed over, not from m_source, so that a masked copy keeps
        // its rubbed alpha.
        auto px = sprite->pixels();
        m_shown = std::make_shared<MaskedSprite>(sprite->width(), sprite->height(), std::vector<uint8_t>(px.begin(), px.end()),
                                                 sprite->pixelsPerUnit(), sprite->pivot());
        m_shown->original = m_source;
        // Scenes written out name the picture itself, and so start whole.
        m_shown->SetPath(m_source->path());
        m_sourceVersion = m_source->version();
        // sprite may refer to the renderer's own pointer, which this call replaces, so it is not
        // used after this.
        m_renderer->SetSprite(m_shown);
        m_mask.Assign(*m_shown);
    } else {
        m_mask = AlphaMask();
    }
    // An empty rectangle means the shown copy already holds the mask's alpha: no rows are copied,
    // but version, texture and collider are still marked.
    MaskChanged({});
}

const AlphaMask& DestructibleSprite::mask() {
    Sync();
    return m_mask;
}

int DestructibleSprite::SolidPixelCount() {
    Sync();
    return m_mask.SolidCount();
}

void DestructibleSprite::Clear() {
    // An already empty mask returns early, so repeated calls do not raise the version or cause a
    // collider rebuild.
    if (!Sync() || m_state == MaskState::Empty) return;
    m_mask.Fill(0);
    m_state = MaskState::Empty;
    MaskChanged(m_mask.bounds());
}

void DestructibleSprite::Restore() {
    if (!Sync()) return;
    // A whole mask still has work to do if the source's pixels changed since they were last taken.
    if (m_state == MaskState::Whole && m_source->version() == m_sourceVersion) return;
    m_mask.Assign(*m_source);
    m_sourceVersion = m_source->version();
    m_state = MaskState::Whole;
    // The source's colours may have changed with its alpha; the shown copy takes all of it.
    auto from = m_source->pixels();
    // The shown copy must have the mask's size, because MaskChanged finds its pixels by the mask's
    // width; a source of another size therefore replaces the pixel buffer.
    if (m_shown->width() == m_source->width() && m_shown->height() == m_source->height())
        std::copy(from.begin(), from.end(), m_shown->pixels().begin());
    else
        m_shown->SetPixels(m_source->width(), m_source->height(), std::vector<uint8_t>(from.begin(), from.end()));
    MaskChanged({});
}

void DestructibleSprite::StampBrush(Vector2 world, const Brush& brush) { Stamp(world, world, brush); }

void DestructibleSprite::StampCircle(Vector2 world, float radius, float hardness) {
    Brush brush;
    brush.size = radius * 2;
    brush.hardness = hardness;
    Stamp(world, world, brush);
}

void DestructibleSprite::StampSegment(Vector2 worldA, Vector2 worldB, const Brush& brush) { Stamp(worldA, worldB, brush); }

void DestructibleSprite::Stamp(Vector2 from, Vector2 to, const Brush& brush) {
    if (!isActiveAndEnabled() || !Sync()) return;
    PixelRect changed = MaskStamp::Apply(m_mask, PixelToWorld(), from, to, brush);
    // A stamp that changed no pixel leaves the state, version and collider as they were.
    if (changed.empty()) return;
    m_state = MaskState::Rubbed;
    MaskChanged(changed);
}

// Takes a half-open rectangle inside the mask. The mask's solid count is not dropped here; whoever
// wrote through Row must have called AlphaMask::MarkChanged.
void DestructibleSprite::MaskChanged(const PixelRect& rect) {
    ++m_version;
    if (m_shown && !rect.empty()) {
        auto px = m_shown->pixels();
        int w = m_mask.width();
        for (int y = rect.yMin; y < rect.yMax; ++y) {
            const uint8_t* row = m_mask.Row(y);
            // Points at the alpha byte of the row's first pixel. In a mask 100 wide, pixel (3, 2)
            // is byte 2 * 100 * 4 + 3 + 3 * 4 = 815.
            uint8_t* out = px.data() + (static_cast<size_t>(y) * w) * 4 + 3;
            for (int x = rect.xMin; x < rect.xMax; ++x) out[static_cast<size_t>(x) * 4] = row[x];
        }
    }
    if (m_shown) m_shown->MarkPixelsChanged();
    if (PolygonCollider2D* c = m_collider.Get()) c->MarkDirty();
}

Affine2 DestructibleSprite::PixelToLocal() const {
    const SpriteRenderer* r = m_renderer.Get();
    // An empty mask has no width or height to divide by, so the default Affine2 is returned.
    if (!r || m_mask.empty()) return {};
    auto c = r->LocalCorners();
    auto w = static_cast<float>(m_mask.width()), h = static_cast<float>(m_mask.height());
    // The steps for one pixel along each drawn edge: an edge 2 units long over 200 pixels gives
    // 0.01. Flips, pivot and drawn size are already in the corners.
    Vector2 right = (c[1] - c[0]) / w, up = (c[3] - c[0]) / h;
    return {right.x, right.y, up.x, up.y, c[0].x, c[0].y};
}

Affine2 DestructibleSprite::PixelToWorld() {
    Sync();
    // Pixels go to the object's local space first and from there to the world, so the order of the
    // product matters.
    return transform()->LocalToWorld() * PixelToLocal();
}

Vector2 DestructibleSprite::WorldToPixel(Vector2 world) { return PixelToWorld().Inverse().Apply(world); }

void DestructibleSprite::RebuildCollider() {
    PolygonCollider2D* c = m_collider.Get();
    if (!c) return;
    ++m_rebuilds;
    // Kept so that LateUpdate can tell when the drawn placement no longer matches these paths.
    m_builtPixelToLocal = PixelToLocal();
    // Paths are drawn at the collider's offset; taking it off keeps them on the pixels.
    Vector2 off = c->offset();
    std::vector<std::vector<Vector2>> paths;
    for (const PixelRect& r : MaskBoxes::Build(m_mask, m_cellSize)) {
        auto at = [&](int x, int y) {
            return m_builtPixelToLocal.Apply({static_cast<float>(x), static_cast<float>(y)}) - off;
        };
        // The maxima are outer edges, so a rectangle from 0 to 8 covers pixels 0 to 7 and needs no
        // extra 1.
        paths.push_back({at(r.xMin, r.yMin), at(r.xMax, r.yMin), at(r.xMax, r.yMax), at(r.xMin, r.yMax)});
    }
    // Replaces all earlier paths; if no rectangles were built, the list is empty.
    c->SetPaths(std::move(paths));
}

} // namespace eng
