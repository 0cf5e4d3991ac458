#pragma once

namespace eng {

// Names of Ease and LoopType values for authored fields ("OutQuad", "Yoyo").
void RegisterTweenTypes();

} // namespace eng
