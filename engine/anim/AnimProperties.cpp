/*
 * Keeps one process-wide table from a component type and property name to the functions that drive
 * it.
 */
#include "engine/anim/AnimProperties.h"

#include <map>

namespace eng {
namespace {
std::map<std::pair<std::string, std::string>, AnimProperties::Entry>& Table() {
    static std::map<std::pair<std::string, std::string>, AnimProperties::Entry> table;
    return table;
}
} // namespace

void AnimProperties::Register(const std::string& componentType, const std::string& property, Entry entry) {
    // Registering the same pair again replaces the earlier entry.
    Table()[{componentType, property}] = std::move(entry);
}

// Null means not registered; a found pointer stays valid while other entries are added, since map
// nodes do not move.
const AnimProperties::Entry* AnimProperties::Find(const std::string& componentType, const std::string& property) {
    auto it = Table().find({componentType, property});
    return it == Table().end() ? nullptr : &it->second;
}

} // namespace eng
