#pragma once
#include <string>

namespace eng {

// Base of everything Resources loads: sprites, clips, prefabs, tables. The path is the
// one it was loaded by, so a scene can be written back out with the same reference.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_path;
};

} // namespace eng
