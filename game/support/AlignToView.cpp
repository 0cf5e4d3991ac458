#include "game/support/AlignToView.h"

#include "engine/core/Transform.h"

void AlignToView::LateUpdate() {
    // Remembered once found; until a camera exists there is nothing to follow.
    if (!AlignToCamera) AlignToCamera = eng::Camera::main();
    if (eng::Camera* camera = AlignToCamera.Get()) transform()->SetRotation(camera->transform()->rotation());
}
