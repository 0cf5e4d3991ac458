#pragma once
#include <functional>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// A shape made of closed paths in local units. Each path may be concave; it is split into
// convex pieces (see ConvexDecomposition) and the collider is the union of all paths.
// Paths do not cut holes into each other.
//
// Paths can come from a sprite's outline (SpriteOutline::Trace) or from code. For shapes
// that follow changing data, such as the erase kit's mask collider, SetRebuild installs
// a function that sets the paths: after MarkDirty it runs once, just before the next
// query or physics step that needs this collider, so that many edits in a frame cost one
// rebuild and edits nobody asks about cost none.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(m_paths.size()); }
    // Added paths are empty; surplus paths are dropped.
    void SetPathCount(int count);
    // Empty for an index out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Grows the path count when index is past the end; a negative index is logged and
    // ignored.
    void SetPath(int index, std::vector<Vector2> points);
    const std::vector<std::vector<Vector2>>& paths() const { return m_paths; }
    void SetPaths(std::vector<std::vector<Vector2>> paths);
    // Path 0.
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    // The convex pieces of all paths, in local units before the offset.
    const std::vector<std::vector<Vector2>>& convexPieces();

    void SetRebuild(std::function<void()> rebuild);
    void MarkDirty();

    static void Describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void PrepareShape() override;
    void BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) override;

private:
    void PathsChanged();
    std::vector<std::vector<Vector2>> m_paths;
    std::vector<std::vector<Vector2>> m_pieces;
    bool m_piecesStale = false;
    std::function<void()> m_rebuild;
    bool m_rebuildDue = false;
};

} // namespace eng
