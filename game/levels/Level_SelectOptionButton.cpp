#include "game/levels/Level_SelectOptionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/OptionButton.h"

void Level_SelectOptionButton::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming()) return;
    if (!t) {
        // A press event bound without an object (a click source at the root) judges nothing.
        eng::Log::Error("Level '", name(), "' was told of a press on no object");
        return;
    }
    bool right = t == Target;
    // The button's own reset, ResetBgTime after the press, reads it to stay lit or not.
    if (auto* option = t->gameObject()->GetComponent<OptionButton>()) option->IsRight = right;
    if (!right) {
        ShowWrongTip(t->position());
        return;
    }
    ShowRightTip(t->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
