#include "game/mechanics/SuccessPictures.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/mechanics/ItemState.h"

void ShowSuccessPictures() {
    eng::Engine& engine = eng::Engine::Get();
    for (eng::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        // Copied: a picture change must not disturb the walk over the roots.
        std::vector<eng::GameObject*> roots = scene->roots();
        for (eng::GameObject* root : roots)
            for (ItemState* item : root->GetComponentsInChildren<ItemState>()) item->SetSucc();
    }
}
