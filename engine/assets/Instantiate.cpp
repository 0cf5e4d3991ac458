#include "engine/assets/Instantiate.h"

#include "engine/assets/ObjectReader.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {

GameObject* BuildAndActivate(ObjectReader& reader, const Json& desc, Transform* parent) {
    GameObject* root = nullptr;
    try {
        root = reader.Build(desc, parent);
        reader.Finish();
    } catch (...) {
        reader.Abandon();
        throw;
    }
    ConstructionScope::Activate(root);
    return root;
}

} // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    ObjectReader reader(prefab.file().empty() ? prefab.path() : prefab.file());
    return BuildAndActivate(reader, prefab.root(), parent);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    ObjectWriter writer(original, ObjectWriter::Mode::Copy);
    Json copy = writer.Write();
    ObjectReader reader("copy of '" + original->name() + "'");
    reader.SetStash(writer.stash());
    return BuildAndActivate(reader, copy, parent);
}

void InstallSceneLoader(Engine& engine) {
    engine.SetSceneLoader(
        [](const std::string& name) { return !Resources::Resolve("scenes/" + name, {".json"}).empty(); },
        [](const std::string& name, Scene&) {
            std::string path = "scenes/" + name;
            auto json = Resources::LoadJson(path);
            ObjectReader reader(Resources::Resolve(path, {".json"}));
            std::vector<GameObject*> roots;
            try {
                roots = reader.BuildRoots(*json);
                reader.Finish();
            } catch (...) {
                reader.Abandon();
                throw;
            }
            for (auto* r : roots) ConstructionScope::Activate(r);
            return true;
        });
}

} // namespace eng
