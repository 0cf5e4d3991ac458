/*
 * Builds the error location for reading, queues reference fixups with the location they came from,
 * and replays them in order once the reader asks for it.
 */
#include "engine/reflect/SerializeContext.h"

#include "engine/assets/Asset.h"

namespace eng {

std::string ReadContext::Where() const {
    std::string w = file.empty() ? "<memory>" : file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void ReadContext::Fail(const std::string& message) const { throw LoadError(Where() + ": " + message); }

Json WriteContext::WriteAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset || asset->path().empty()) return nullptr;
    return asset->path();
}

void ReadContext::Defer(std::function<void(ReadContext&)> fn) {
    m_fixups.push_back({objectPath, field, std::move(fn)});
}

void ReadContext::RunFixups() {
    // Fixups may queue more (a listener's argument that is itself a reference).
    for (size_t i = 0; i < m_fixups.size(); ++i) {
        // Moved out before it runs, because a fixup that queues another may reallocate m_fixups
        // and leave a reference into it dangling. The loop uses an index and rereads size() for
        // the same reason.
        auto fix = std::move(m_fixups[i]);
        objectPath = fix.objectPath;
        field = fix.field;
        fix.fn(*this);
    }
    m_fixups.clear();
    // Cleared so that a later error does not name the last fixup's object and field.
    objectPath.clear();
    field.clear();
}

} // namespace eng
