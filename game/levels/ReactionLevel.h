#pragma once
#include "game/core/Level.h"

// Base of the levels whose picture plays a little scene when something is dropped into it
// (a shot, the police arriving, a happy drunkard) before the wrong mark: the mark then
// shows at RightPos, at once or through the timed call "OnFail".
class ReactionLevel : public Level {
public:
    // The wrong mark at RightPos (at the level's root when it has none).
    void OnFail();

    static void Describe(eng::TypeBuilder<ReactionLevel>& t) { t.Base<Level>().Method("OnFail", &ReactionLevel::OnFail); }
};
