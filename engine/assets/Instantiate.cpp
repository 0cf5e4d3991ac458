/*
 * Turns a prefab, a live tree or a scene description into active objects. All three go through an
 * ObjectReader in the same order: build, Finish to settle the references, then activate. If
 * building or Finish throws, the reader abandons what it made and the exception goes on to the
 * caller.
 */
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
    // The reader's name is what its errors show: the file if known, else the path.
    ObjectReader reader(prefab.file().empty() ? prefab.path() : prefab.file());
    return BuildAndActivate(reader, prefab.root(), parent);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    ObjectWriter writer(original, ObjectWriter::Mode::Copy);
    Json copy = writer.Write();
    ObjectReader reader("copy of '" + original->name() + "'");
    // The copy's JSON names assets by their index in the writer's stash, so the reader needs that
    // stash before it builds.
    reader.SetStash(writer.stash());
    return BuildAndActivate(reader, copy, parent);
}

void InstallSceneLoader(Engine& engine, SceneMaker maker) {
    auto file = [](const std::string& name) { return Resources::Resolve("scenes/" + name, {".json"}); };
    // For a scene without a file, the maker runs in this check and again in the loader below.
    engine.SetSceneLoader(
        [file, maker](const std::string& name) { return !file(name).empty() || (maker && maker(name)); },
        [file, maker](const std::string& name, Scene&) {
            std::string path = file(name);
            std::shared_ptr<const Json> json;
            if (!path.empty()) json = Resources::LoadJson("scenes/" + name);
            else if (auto made = maker ? maker(name) : std::nullopt) json = std::make_shared<const Json>(std::move(*made));
            if (!json) return false;
            ObjectReader reader(path.empty() ? "scene " + name : path);
            std::vector<GameObject*> roots;
            try {
                roots = reader.BuildRoots(*json);
                reader.Finish();
            } catch (...) {
                reader.Abandon();
                throw;
            }
            // Activation waits until all roots are built and linked, so Awake in one root can
            // already use references into another.
            for (auto* r : roots) ConstructionScope::Activate(r);
            return true;
        });
}

} // namespace eng
