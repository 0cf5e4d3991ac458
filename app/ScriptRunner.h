#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

// What the script runner asks of the running game. Each hook may be empty until the part
// of the game that answers it exists; a line that needs a missing hook fails as "not
// available".
struct ScriptEnvironment {
    // The world centre of an object of the current level (by path from its root).
    std::function<std::optional<eng::Vector3>(const std::string& path)> objectCenter;
    // The world centre of the first active object of the current level whose sprite is the
    // picture at this asset path: for levels that pick their answer at random.
    std::function<std::optional<eng::Vector3>(const std::string& sprite)> spriteCenter;
    // The screen centre of the first active interface element whose path ends with `path`.
    std::function<std::optional<eng::Vector2>(const std::string& path)> uiCenter;
    std::function<bool(const std::string& file)> screenshot;
    // Starts level N as the level list would (false when there is no game flow).
    std::function<bool(int level)> playLevel;
    // The current level's solution script, as a file path.
    std::function<std::optional<std::string>()> solution;
    // "expect KIND ARGS": returns nothing when the expectation holds, else what was found.
    using Expectation = std::function<std::optional<std::string>(const std::string& args)>;
    std::map<std::string, Expectation> expectations;
    // A point of the current level as authored to the world: levels are fitted to the
    // window, and scripts speak the level's own units so that one script plays at every
    // window size. Empty (or no level) means script points are world points.
    std::function<eng::Vector3(eng::Vector3 levelPoint)> levelToWorld;
    // Real seconds the game has run, for waits that must pass while the game is paused.
    std::function<double()> realTime;
};

// Plays a QA script one frame at a time: before each frame it injects the input the
// script asks for and checks expectations. Coordinates are units of the current level as
// authored (world units of the game camera when no level is up or the level is not fitted).
class ScriptRunner {
public:
    struct Command {
        std::string file;
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string rest;  // the line after the verb, for free text
    };

    // What a command's argument is: numbers are checked for their range when a script is read.
    enum class ArgKind { Coordinate, Seconds, Frames, Factor, Level, Word, Key, Text };
    struct Arg {
        const char* name;
        ArgKind kind;
        bool optional = false;
    };
    // One command of the language: the parser, its messages and the help all read this table.
    struct Verb {
        const char* name;
        std::vector<Arg> args;  // a Text argument is the rest of the line
        const char* help;
        bool (ScriptRunner::*start)(const Command&);
    };
    static const std::vector<Verb>& Verbs();
    static const Verb* FindVerb(const std::string& name);
    // Verbs a mistyped one was probably meant to be.
    static std::vector<std::string> CloseVerbs(const std::string& name);
    // Every command with its arguments and what it does, a line each.
    static std::string Help();

    // Returns false with a message ("file:line: what") for a malformed script.
    static bool Parse(const std::string& file, const std::string& text, std::vector<Command>& out, std::string& error);
    static bool Load(const std::string& file, std::vector<Command>& out, std::string& error);

    ScriptRunner(std::vector<Command> commands, ScriptEnvironment env);

    // Runs before a frame; returns false once the script has ended.
    bool BeforeFrame();
    bool finished() const { return m_commands.empty() && !m_waiting; }
    // Real seconds left of a "wait" the script is in; 0 when the script acts in the next frame.
    double SecondsOfWaitLeft() const;
    int failures() const { return m_failures; }
    // A malformed nested script (solve) ends the run with status 2.
    bool scriptError() const { return m_scriptError; }

private:
    bool Start(const Command& c);
    void Fail(const Command& c, const std::string& found);
    // A script point (level units) on the screen.
    eng::Vector2 Screen(float x, float y) const;
    static eng::Vector2 WorldScreen(eng::Vector3 world);
    void Tap(eng::Vector2 screen);
    void Glide(eng::Vector2 from, eng::Vector2 to, float seconds, std::vector<int> fingers = {}, eng::Vector2 spreadFrom = {},
               eng::Vector2 spreadTo = {});
    void Touches(eng::TouchPhase phase, std::vector<eng::Vector2> points);
    void PressKey(eng::Key key);
    void HoldFrames(int n);
    std::optional<eng::Vector2> ObjectOnScreen(const Command& c);

    // One per verb: adds the command's steps; false ends the run.
    bool StartWait(const Command& c);
    bool StartFrames(const Command& c);
    bool StartPress(const Command& c);
    bool StartMove(const Command& c);
    bool StartRelease(const Command& c);
    bool StartTap(const Command& c);
    bool StartTapObject(const Command& c);
    bool StartDragObject(const Command& c);
    bool StartTapSprite(const Command& c);
    bool StartTapUi(const Command& c);
    bool StartPinch(const Command& c);
    bool StartTwo(const Command& c);
    bool StartKey(const Command& c);
    bool StartType(const Command& c);
    bool StartPlay(const Command& c);
    bool StartSolve(const Command& c);
    bool StartShot(const Command& c);
    bool StartExpect(const Command& c);

    std::deque<Command> m_commands;
    ScriptEnvironment m_env;
    // Work spread over frames: each entry runs once a frame until it returns true.
    std::deque<std::function<bool()>> m_steps;
    bool m_waiting = false;
    std::optional<double> m_waitUntil;
    eng::Vector2 m_pointer;
    int m_failures = 0;
    bool m_scriptError = false;
};
