#pragma once

// The levels whose answer is a word or a place turn every ItemState of the running scenes
// on active objects, the persistent scene's included, to its solved picture at once.
void ShowSuccessPictures();
