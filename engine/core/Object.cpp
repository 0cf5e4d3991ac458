/*
 * Gives each object an id and a shared slot at construction and withdraws both at destruction, so
 * id lookups and handles stop finding it.
 */
#include "engine/core/Object.h"

#include <unordered_map>

#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

// Built on first use, so objects constructed during static initialisation find it ready.
std::unordered_map<uint64_t, Object*>& Live() {
    static std::unordered_map<uint64_t, Object*> live;
    return live;
}

uint64_t g_nextId = 1;

} // namespace

Object::Object() : m_id(g_nextId++), m_slot(std::make_shared<ObjectSlot>()) {
    m_slot->object = this;
    Live()[m_id] = this;
}

Object::~Object() {
    m_slot->object = nullptr;
    Live().erase(m_id);
}

const TypeInfo* Object::Type() const { return TypeRegistry::Of(*this); }

Object* Object::FindById(uint64_t id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

} // namespace eng
