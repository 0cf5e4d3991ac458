/*
 * Runs the win in order: mark, onSucc listeners, then the report.
 */
#include "game/levels/WinAtOnce.h"

#include "game/core/LevelHost.h"

void WinAtOnce(Level& level, eng::Vector3 rightMarkAt) {
    level.ShowRightTip(rightMarkAt);
    level.onSucc.Invoke();
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
