#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace eng {

// A prefab file: one object tree as JSON, built anew by every Instantiate.
class Prefab : public Asset {
public:
    explicit Prefab(nlohmann::json root) : m_root(std::move(root)) {}
    const nlohmann::json& root() const { return m_root; }
    // The file it was read from, for error messages.
    const std::string& file() const { return m_file; }
    void SetFile(std::string file) { m_file = std::move(file); }

private:
    std::string m_file;
    nlohmann::json m_root;
};

} // namespace eng
