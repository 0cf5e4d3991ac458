#include "game/levels/Level_WriteNum.h"

#include <string>

#include "game/core/LevelHost.h"

void Level_WriteNum::Submit() {
    eng::Vector3 at = RightPos ? RightPos->position() : transform()->position();
    if (NumText && NumText->text() == std::to_string(Target)) {
        ShowRightTip(at);
        if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
    } else {
        ShowWrongTip(at);
    }
}
