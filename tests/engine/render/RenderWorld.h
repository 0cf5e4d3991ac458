/*
 * Gives render tests a ready headless world, short builders for cameras and sprites, and a
 * temporary asset folder. The fixture sets up rendering in its constructor, so derived fixtures
 * can create objects in theirs. The asset folder is separate: it redirects the global resource
 * root while it lives and puts the old one back.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A headless world with the render module registered and a 720 x 1280 software screen.
class RenderWorld : public TestWorld {
protected:
    RenderWorld() {
        RegisterRenderTypes();
        RenderSystem::Get().UseHeadless(720, 1280);
    }

    Camera* MakeCamera(Vector3 position = {0, 0, -10}, Color background = Color::Black(), const char* name = "Camera") {
        GameObject* go = Make(name);
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor(background);
        return cam;
    }

    SpriteRenderer* MakeSprite(const char* name, Vector3 position, std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
        GameObject* go = Make(name);
        go->transform()->SetPosition(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(std::move(sprite));
        sr->SetColor(color);
        return sr;
    }

    // Loads are cached, so callers share one sprite; clone it before editing pixels.
    static std::shared_ptr<Sprite> Shape(const char* name) { return Resources::Load<Sprite>(std::string("shape:") + name); }
};

// A fresh directory for one test, removed afterwards; Resources reads from it while alive.
class TempAssets {
public:
    TempAssets() {
        // mkdtemp overwrites the six X characters in place, hence the writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bt-render-XXXXXX").string();
        // Throwing here leaves the resource root unchanged, as the destructor does not run for a
        // half-built object.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        m_oldRoot = Resources::Root();
        Resources::SetRoot(m_path.string());
    }
    ~TempAssets() {
        Resources::SetRoot(m_oldRoot);
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the directory and reset the root a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        // Opening a stream does not create folders, so names like pics/bad.png need this first.
        std::filesystem::create_directories((m_path / name).parent_path());
        std::ofstream(File(name), std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_path;
    std::string m_oldRoot;
};

} // namespace eng::test
