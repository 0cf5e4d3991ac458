#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/SerializeContext.h"

namespace eng {

class GameObject;

// Writes a live object tree in the form ObjectReader reads. For files, references inside
// the tree become paths from its root and those outside are dropped with a warning; for
// copies, every object carries its instance id and references are ids.
class ObjectWriter : public WriteContext {
public:
    enum class Mode { File, Copy };
    ObjectWriter(GameObject* root, Mode mode) : m_root(root), m_mode(mode) {}

    Json Write();
    Json WriteRef(const Object* target) override;
    Json WriteAsset(const std::shared_ptr<Asset>& asset) override;
    // Assets handed over by pointer, for the reader of the copy.
    const std::vector<std::shared_ptr<Asset>>& stash() const { return m_stash; }

private:
    Json WriteObject(GameObject* go);
    GameObject* m_root;
    Mode m_mode;
    std::vector<std::shared_ptr<Asset>> m_stash;
};

} // namespace eng
