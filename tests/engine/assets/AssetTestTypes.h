/*
 * Provides a component that exposes fields, references, an event and a method to the asset loader,
 * and a fixture that points Resources at a temporary folder. Tests write JSON there, load it and
 * read the outcome from the component.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetField.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A component with one field of each kind the scene files use.
class Probe : public Behaviour {
public:
    int Count = 0;
    float Speed = 1;
    std::string Label;
    Ref<Transform> Target;
    Ref<Probe> Other;
    std::shared_ptr<Prefab> Spawn;
    Event<int> OnHit;
    std::vector<int> received;
    // Records whether Target was already resolved when Awake ran; checking it later could not tell
    // the order.
    bool targetSetAtAwake = false;

    void Awake() override { targetSetAtAwake = static_cast<bool>(Target); }
    void Hit(int v) { received.push_back(v); }

    // Names here are the keys used in the JSON; received and targetSetAtAwake are left out, so
    // files cannot set them and copies start without them.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Base<Behaviour>()
            .Field("Count", &Probe::Count)
            .Field("Speed", &Probe::Speed)
            .Field("Label", &Probe::Label)
            .Field("Target", &Probe::Target)
            .Field("Other", &Probe::Other)
            .Field("Spawn", &Probe::Spawn)
            .Field("OnHit", &Probe::OnHit)
            .Method("Hit", &Probe::Hit);
    }
};

// Each test writes its own files into a fresh assets folder.
class AssetWorld : public TestWorld {
protected:
    AssetWorld() {
        TypeRegistry::Register<Probe>("Probe");
        root = std::filesystem::temp_directory_path() /
               ("bt-assets-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id and test name may have left.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Resources::SetRoot(root.string());
    }
    ~AssetWorld() override {
        // The static root must not keep naming a deleted folder.
        Resources::SetRoot("assets");
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        auto p = root / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::filesystem::path root;
};

} // namespace eng::test
