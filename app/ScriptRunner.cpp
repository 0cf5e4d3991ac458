/*
 * Reads QA scripts into commands and plays them against the running game by injecting input. Parse
 * checks each line against the verb table, so the Start methods can index and convert arguments
 * without checking them again. BeforeFrame takes one command at a time; its Start method acts at
 * once or queues steps in m_steps, and the next command begins when that queue is empty. A step
 * that returns false lets a frame pass and is called again before the next one. A failed
 * expectation or missing target is counted and the script goes on, while a solution script that
 * cannot be loaded ends it.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/TextFile.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace {

// The whole text must be a number. Note that out is written even on failure, so a caller's default
// does not survive a failed conversion.
bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str();
}

using Kind = ScriptRunner::ArgKind;

// The limits of a number argument. The text in what completes the message "'5x' is not ...", so it
// must state the same limits as min and max.
struct Range {
    const char* what;
    double min, max;
    bool whole;
};

// Every number argument must be finite and within its range: a wait of "inf" would never
// end and "frames 1e10" does not fit a frame count.
Range RangeOf(Kind kind) {
    switch (kind) {
    case Kind::Coordinate: return {"a coordinate from -10000 to 10000", -10000, 10000, false};
    case Kind::Seconds: return {"a number of seconds from 0 to 86400", 0, 86400, false};
    case Kind::Frames: return {"a whole number of frames from 0 to 10000000", 0, 10000000, true};
    case Kind::Factor: return {"a factor from 0.01 to 100", 0.01, 100, false};
    case Kind::Level: return {"a level number from 1 to 1000000", 1, 1000000, true};
    case Kind::Word:
    case Kind::Key:
    case Kind::Text: break;
    }
    // Reached for the kinds that are not numbers; callers ask IsNumber first, so this range is a
    // placeholder.
    return {"text", 0, 0, false};
}

bool IsNumber(Kind kind) { return kind != Kind::Word && kind != Kind::Key && kind != Kind::Text; }

// Empty when text is a number of the kind, else what is wrong with it.
std::string CheckNumber(const std::string& text, Kind kind) {
    const Range range = RangeOf(kind);
    const std::string expected = "'" + text + "' is not " + range.what;
    // The character check comes first because strtod would also accept "inf", "nan", hexadecimal
    // and leading spaces.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return expected;
    // Whole numbers are digits only: "1e3" is refused as a frame count although it equals 1000.
    if (range.whole && text.find_first_not_of("0123456789") != std::string::npos) return expected;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < range.min || v > range.max) return expected;
    return {};
}

// Edits (insertions, deletions, substitutions) between two short words.
size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the edit distance table is kept: before round i, row[j] is the distance from the
    // first i - 1 letters of a to the first j of b. For "tpa" and "tap" the last row is 3 2 1 2,
    // so the distance is 2.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before it is overwritten, as it is the diagonal
            // neighbour of the next column.
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The size limit passed to the file reader, one mebibyte, for main and solution scripts alike.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// The fallback serves an optional argument that was left out. A float is exact for whole numbers
// up to 16777216, so the largest frame count (10000000) and level (1000000) come through
// unchanged.
float Number(const ScriptRunner::Command& c, size_t i, float fallback) {
    float v = fallback;
    if (i < c.args.size()) ToFloat(c.args[i], v);
    return v;
}

std::string Trim(const std::string& s) {
    // The carriage return is cut from the end so that commands in a file with CRLF line endings
    // read the same as with plain newlines.
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

const std::vector<ScriptRunner::Verb>& ScriptRunner::Verbs() {
    using R = ScriptRunner;
    // The order of a verb's arguments is the index its Start method reads, so the two must change
    // together. Optional arguments come last because arguments are matched by position, and a Text
    // argument must be last because Parse looks for it there. The table is built once and lives
    // until exit, which keeps the pointers from FindVerb valid.
    static const std::vector<Verb> verbs = {
        {"wait", {{"S", Kind::Seconds}}, "let S seconds of real time pass", &R::StartWait},
        {"frames", {{"N", Kind::Frames}}, "let N frames pass", &R::StartFrames},
        {"press", {{"X", Kind::Coordinate}, {"Y", Kind::Coordinate}}, "put the finger down at X Y", &R::StartPress},
        {"move", {{"X", Kind::Coordinate}, {"Y", Kind::Coordinate}, {"S", Kind::Seconds, true}},
         "glide the finger (down or not) to X Y over S seconds (at once)", &R::StartMove},
        {"release", {}, "lift the finger", &R::StartRelease},
        {"tap", {{"X", Kind::Coordinate}, {"Y", Kind::Coordinate}}, "tap at X Y", &R::StartTap},
        {"tap-object", {{"PATH", Kind::Word}}, "tap the centre of the level's object PATH (from the level root)",
         &R::StartTapObject},
        {"drag-object",
         {{"PATH", Kind::Word}, {"X", Kind::Coordinate}, {"Y", Kind::Coordinate}, {"S", Kind::Seconds, true}},
         "drag the level's object PATH to X Y over S seconds (0.5)", &R::StartDragObject},
        {"tap-sprite", {{"PICTURE", Kind::Word}}, "tap the level's first object showing PICTURE (an asset path)",
         &R::StartTapSprite},
        {"tap-ui", {{"PATH", Kind::Word}}, "tap the active interface element whose path ends with PATH",
         &R::StartTapUi},
        {"pinch", {{"X", Kind::Coordinate}, {"Y", Kind::Coordinate}, {"F", Kind::Factor}, {"S", Kind::Seconds, true}},
         "two fingers a unit either side of X Y spread by the factor F over S seconds (0.5)", &R::StartPinch},
        {"two", {{"X1", Kind::Coordinate}, {"Y1", Kind::Coordinate}, {"X2", Kind::Coordinate}, {"Y2", Kind::Coordinate}},
         "two fingers tap at once", &R::StartTwo},
        {"key", {{"KEY", Kind::Key}}, "press and release a key (back, up, volume-up, volume-down, return, ...)",
         &R::StartKey},
        {"type", {{"TEXT", Kind::Text}}, "type TEXT (the rest of the line, # included) and press return",
         &R::StartType},
        {"play", {{"N", Kind::Level}}, "start level N as the level list would", &R::StartPlay},
        {"solve", {}, "play the current level's solution script", &R::StartSolve},
        {"shot", {{"FILE.png", Kind::Word}}, "save a screenshot", &R::StartShot},
        {"expect", {{"KIND ARGS", Kind::Text}},
         "check the game: log TEXT, screen NAME, no-screen NAME, level N, state S, setting KEY VALUE, "
         "event ID, layout, wrong-mark; a failed one makes the run exit with 1",
         &R::StartExpect},
    };
    return verbs;
}

const ScriptRunner::Verb* ScriptRunner::FindVerb(const std::string& name) {
    for (const Verb& v : Verbs())
        if (name == v.name) return &v;
    return nullptr;
}

std::vector<std::string> ScriptRunner::CloseVerbs(const std::string& name) {
    std::vector<std::string> close;
    for (const Verb& v : Verbs()) {
        const std::string verb = v.name;
        // A shared beginning counts in either direction, which catches cut-off names that are too
        // many edits away. "tap-obj" is three edits from "tap-object" but is its prefix, and it
        // begins with "tap", so both are suggested.
        bool prefix = !name.empty() && (verb.rfind(name, 0) == 0 || name.rfind(verb, 0) == 0);
        if (prefix || EditDistance(name, verb) <= 2) close.push_back(verb);
    }
    return close;
}

std::string ScriptRunner::Help() {
    std::string out = "Script commands, one a line (# starts a comment; points are in level units):\n";
    for (const Verb& v : Verbs()) {
        std::string usage = std::string("  ") + v.name;
        for (const Arg& a : v.args) usage += a.optional ? std::string(" [") + a.name + "]" : std::string(" ") + a.name;
        // Short usages are padded so the descriptions line up at column 34; longer ones get two
        // spaces instead.
        if (usage.size() < 34) usage.resize(34, ' ');
        else usage += "  ";
        out += usage + v.help + "\n";
    }
    return out;
}

// Appends to out as it goes and stops at the first bad line, so after a failure out still holds
// the commands read before it.
bool ScriptRunner::Parse(const std::string& file, const std::string& text, std::vector<Command>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A line that begins with "type" keeps its #, since there it is part of the text to be
        // typed.
        if (size_t hash = line.find('#'); hash != std::string::npos && line.rfind("type", 0) != 0) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;
        Command c;
        c.file = file;
        c.line = lineNo;
        std::istringstream words(line);
        words >> c.verb;
        // The line is already trimmed, so the verb starts at 0 and the rest follows it directly.
        // Inner spaces survive in rest, while args holds the same text split into words.
        c.rest = Trim(line.substr(c.verb.size()));
        std::string w;
        while (words >> w) c.args.push_back(w);
        auto where = file + ":" + std::to_string(lineNo) + ": ";
        const Verb* verb = FindVerb(c.verb);
        if (!verb) {
            error = where + "unknown command '" + c.verb + "'";
            std::vector<std::string> close = CloseVerbs(c.verb);
            for (size_t i = 0; i < close.size(); ++i) error += (i == 0 ? " (did you mean " : ", ") + close[i];
            if (!close.empty()) error += "?)";
            return false;
        }
        if (!verb->args.empty() && verb->args.back().kind == Kind::Text) {
            // Text that is not empty has at least one word, and StartExpect relies on that when it
            // reads args[0].
            if (c.rest.empty()) return error = where + "'" + c.verb + "' needs text", false;
        } else {
            // Arguments without the optional mark set the minimum and the table's length the
            // maximum; "move" with one argument gives "takes 2 to 3 arguments".
            size_t required = 0;
            for (const Arg& a : verb->args) required += a.optional ? 0 : 1;
            if (c.args.size() < required || c.args.size() > verb->args.size())
                return error = where + "'" + c.verb + "' takes " + std::to_string(required) +
                               (verb->args.size() != required ? " to " + std::to_string(verb->args.size()) : std::string()) +
                               " arguments",
                       false;
            for (size_t i = 0; i < c.args.size(); ++i) {
                Kind kind = verb->args[i].kind;
                if (kind == Kind::Key && !eng::ParseKey(c.args[i])) return error = where + "unknown key '" + c.args[i] + "'", false;
                if (!IsNumber(kind)) continue;
                if (std::string wrong = CheckNumber(c.args[i], kind); !wrong.empty()) return error = where + wrong, false;
            }
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::Load(const std::string& file, std::vector<Command>& out, std::string& error) {
    std::optional<std::string> text = eng::ReadTextFile(file, kMaxScriptBytes, error);
    // The right side is built before the assignment, so the reader's own reason ends up inside the
    // new message.
    if (!text) return error = "cannot read script " + file + ": " + error, false;
    return Parse(file, *text, out, error);
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, ScriptEnvironment env)
    : m_commands(commands.begin(), commands.end()), m_env(std::move(env)) {}

// Converts with the level as it is fitted at the moment of the call. Without the hook the script's
// point is used as a world point.
eng::Vector2 ScriptRunner::Screen(float x, float y) const {
    eng::Vector3 world = m_env.levelToWorld ? m_env.levelToWorld({x, y, 0}) : eng::Vector3(x, y, 0);
    return WorldScreen(world);
}

eng::Vector2 ScriptRunner::WorldScreen(eng::Vector3 world) {
    eng::Vector3 s = eng::Input::WorldToScreen(world);
    return {s.x, s.y};
}

void ScriptRunner::HoldFrames(int n) {
    // The counter lives in the step and drops by one at each call. With n = 1 the first call
    // returns false and one frame passes, then the second returns true; with 0 no frame passes.
    m_steps.push_back([n]() mutable { return n-- <= 0; });
}

// Puts the finger down before one frame and lifts it before the next, so the game gets a frame
// with the finger down. The closing hold gives the release its own frame before another command
// starts.
void ScriptRunner::Tap(eng::Vector2 screen) {
    m_steps.push_back([this, screen] {
        m_pointer = screen;
        eng::Input::InjectPointerDown(screen);
        return true;
    });
    HoldFrames(1);
    m_steps.push_back([screen] {
        eng::Input::InjectPointerUp(screen);
        return true;
    });
    HoldFrames(1);
}

// Moves the pointer (no fingers) or touches (fingers either side of the path's point, their
// spread going from one offset to another) from one place to another over some seconds, one
// step a frame.
void ScriptRunner::Glide(eng::Vector2 from, eng::Vector2 to, float seconds, std::vector<int> fingers, eng::Vector2 spreadFrom,
                         eng::Vector2 spreadTo) {
    // The clock starts when the step first runs, not when it is queued, so holds ahead of it take
    // nothing from the glide. The value is shared because the step's own captures are constant; -1
    // means not started.
    auto start = std::make_shared<double>(-1);
    m_steps.push_back([=, this] {
        double now = m_env.realTime ? m_env.realTime() : 0;
        if (*start < 0) *start = now;
        // With seconds = 0.5, a frame 0.1 s after the start gives t = 0.2. Zero seconds gives 1 at
        // once, so the move is a single jump.
        float t = seconds <= 0 ? 1.0f : static_cast<float>((now - *start) / seconds);
        if (t > 1) t = 1;
        eng::Vector2 p = eng::Vector2::Lerp(from, to, t);
        if (fingers.empty()) {
            m_pointer = p;
            eng::Input::InjectPointerMove(p);
        } else {
            eng::Vector2 spread = eng::Vector2::Lerp(spreadFrom, spreadTo, t);
            // The first finger sits at minus the spread and the others at plus, so the path
            // describes two fingers with their middle at p.
            for (size_t i = 0; i < fingers.size(); ++i)
                eng::Input::InjectTouch(fingers[i], eng::TouchPhase::Moved, p + spread * (i == 0 ? -1.0f : 1.0f));
        }
        return t >= 1;
    });
}

// Counts the failure and reports it on stderr with the script's file and line. It does not stop
// the script.
void ScriptRunner::Fail(const Command& c, const std::string& found) {
    ++m_failures;
    std::fprintf(stderr, "expect failed at %s:%d: %s %s\n  found: %s\n", c.file.c_str(), c.line, c.verb.c_str(), c.rest.c_str(),
                 found.c_str());
}

bool ScriptRunner::Start(const Command& c) {
    const Verb* verb = FindVerb(c.verb);
    return verb ? (this->*verb->start)(c) : true;
}

bool ScriptRunner::StartWait(const Command& c) {
    // The end is fixed when the command starts, so slow frames do not lengthen the wait beyond the
    // frame in which it runs out.
    double until = (m_env.realTime ? m_env.realTime() : 0) + Number(c, 0, 0);
    m_waitUntil = until;
    m_steps.push_back([this, until] {
        // Without a clock the comparison is until against itself, which ends the wait at once. The
        // small tolerance avoids one more frame over a rounding difference.
        bool over = (m_env.realTime ? m_env.realTime() : until) >= until - 1e-6;
        if (over) m_waitUntil.reset();
        return over;
    });
    return true;
}

bool ScriptRunner::StartFrames(const Command& c) {
    HoldFrames(static_cast<int>(Number(c, 0, 1)));
    return true;
}

bool ScriptRunner::StartPress(const Command& c) {
    m_pointer = Screen(Number(c, 0, 0), Number(c, 1, 0));
    // Injected directly with no hold, so the next command starts before the same frame. A script
    // that wants the finger held down follows this with "frames", "wait" or a timed "move".
    eng::Input::InjectPointerDown(m_pointer);
    return true;
}

bool ScriptRunner::StartMove(const Command& c) {
    // Starts from m_pointer, the place where the last press, tap, move or drag left the pointer.
    Glide(m_pointer, Screen(Number(c, 0, 0), Number(c, 1, 0)), Number(c, 2, 0));
    return true;
}

bool ScriptRunner::StartRelease(const Command&) {
    eng::Input::InjectPointerUp(m_pointer);
    return true;
}

bool ScriptRunner::StartTap(const Command& c) {
    Tap(Screen(Number(c, 0, 0), Number(c, 1, 0)));
    return true;
}

std::optional<eng::Vector2> ScriptRunner::ObjectOnScreen(const Command& c) {
    // The position is read once, when the command starts; an object that moves later is not
    // followed. A missing hook is reported like a missing object.
    auto centre = m_env.objectCenter ? m_env.objectCenter(c.args[0]) : std::nullopt;
    if (!centre) {
        Fail(c, "no object '" + c.args[0] + "'");
        return std::nullopt;
    }
    return WorldScreen(*centre);
}

bool ScriptRunner::StartTapObject(const Command& c) {
    // A missing object has already been counted as a failure, and returning true lets the script
    // carry on.
    if (auto at = ObjectOnScreen(c)) Tap(*at);
    return true;
}

bool ScriptRunner::StartDragObject(const Command& c) {
    auto from = ObjectOnScreen(c);
    if (!from) return true;
    eng::Vector2 to = Screen(Number(c, 1, 0), Number(c, 2, 0));
    // The steps run as press, one frame, glide, one frame, release, one frame. The hold before the
    // release lets the game handle the pointer at its final place while it is still down.
    m_steps.push_back([this, from = *from] {
        m_pointer = from;
        eng::Input::InjectPointerDown(from);
        return true;
    });
    HoldFrames(1);
    Glide(*from, to, Number(c, 3, 0.5f));
    HoldFrames(1);
    m_steps.push_back([this] {
        // Reads m_pointer when the step runs, by which time the glide has set it to the end of the
        // path.
        eng::Input::InjectPointerUp(m_pointer);
        return true;
    });
    HoldFrames(1);
    return true;
}

bool ScriptRunner::StartTapSprite(const Command& c) {
    auto centre = m_env.spriteCenter ? m_env.spriteCenter(c.args[0]) : std::nullopt;
    if (!centre) Fail(c, m_env.spriteCenter ? "no object showing '" + c.args[0] + "'" : "not available");
    else Tap(WorldScreen(*centre));
    return true;
}

bool ScriptRunner::StartTapUi(const Command& c) {
    auto centre = m_env.uiCenter ? m_env.uiCenter(c.args[0]) : std::nullopt;
    if (!centre) Fail(c, m_env.uiCenter ? "no active interface element '" + c.args[0] + "'" : "not available");
    else Tap(*centre);
    // Always true: a tap that finds nothing is a counted failure, not the end of the run.
    return true;
}

void ScriptRunner::Touches(eng::TouchPhase phase, std::vector<eng::Vector2> points) {
    m_steps.push_back([phase, points] {
        // A point's index is its finger number, so the Began and Ended lists of one gesture must
        // give the fingers in the same order.
        for (size_t i = 0; i < points.size(); ++i) eng::Input::InjectTouch(static_cast<int>(i), phase, points[i]);
        return true;
    });
    HoldFrames(1);
}

bool ScriptRunner::StartPinch(const Command& c) {
    eng::Vector2 centre = Screen(Number(c, 0, 0), Number(c, 1, 0));
    float factor = Number(c, 2, 1);
    // Two fingers one level unit either side of the point, spreading by the factor.
    eng::Vector2 unit = Screen(Number(c, 0, 0) + 1, Number(c, 1, 0)) - centre;
    Touches(eng::TouchPhase::Began, {centre - unit, centre + unit});
    // The fingers' middle stays put while their spread grows from one unit to the factor.
    Glide(centre, centre, Number(c, 3, 0.5f), {0, 1}, unit, unit * factor);
    HoldFrames(1);
    // Ends exactly where the glide left the fingers. With a unit of 40 pixels and a factor of 2
    // they start 40 either side of the centre and lift at 80. Fingers 0 and 1 keep the minus and
    // plus sides throughout.
    Touches(eng::TouchPhase::Ended, {centre - unit * factor, centre + unit * factor});
    return true;
}

bool ScriptRunner::StartTwo(const Command& c) {
    eng::Vector2 a = Screen(Number(c, 0, 0), Number(c, 1, 0)), b = Screen(Number(c, 2, 0), Number(c, 3, 0));
    Touches(eng::TouchPhase::Began, {a, b});
    // Together with the hold inside Touches, the fingers stay down for three frames.
    HoldFrames(2);
    Touches(eng::TouchPhase::Ended, {a, b});
    return true;
}

// Key down and key up fall before different frames, in the same pattern as Tap.
void ScriptRunner::PressKey(eng::Key k) {
    m_steps.push_back([k] {
        eng::Input::InjectKey(k, true);
        return true;
    });
    HoldFrames(1);
    m_steps.push_back([k] {
        eng::Input::InjectKey(k, false);
        return true;
    });
    HoldFrames(1);
}

bool ScriptRunner::StartKey(const Command& c) {
    // Parse has refused names that ParseKey does not know, so the optional holds a key here.
    PressKey(*eng::ParseKey(c.args[0]));
    return true;
}

bool ScriptRunner::StartType(const Command& c) {
    eng::Input::InjectText(c.rest);
    // Gives the text a frame of its own before the return key goes down.
    HoldFrames(1);
    PressKey(eng::Key::Return);
    return true;
}

bool ScriptRunner::StartPlay(const Command& c) {
    // The level is started directly, with no steps queued, so the next command may run before the
    // same frame.
    if (!m_env.playLevel) Fail(c, "not available");
    else if (!m_env.playLevel(static_cast<int>(Number(c, 0, 1)))) Fail(c, "no game flow in this scene");
    return true;
}

bool ScriptRunner::StartSolve(const Command& c) {
    auto file = m_env.solution ? m_env.solution() : std::nullopt;
    if (!file) {
        Fail(c, m_env.solution ? "the current level has no solution script" : "not available");
        return true;
    }
    std::vector<Command> nested;
    std::string error;
    if (!Load(*file, nested, error)) {
        // An unreadable or malformed solution is a script error, kept apart from failed
        // expectations. Dropping the remaining commands and returning false makes BeforeFrame
        // report the end.
        std::fprintf(stderr, "%s\n", error.c_str());
        m_scriptError = true;
        m_commands.clear();
        return false;
    }
    // The solution goes ahead of the commands still waiting, in its own order, so the line after
    // "solve" runs once the solution has been played.
    m_commands.insert(m_commands.begin(), nested.begin(), nested.end());
    return true;
}

bool ScriptRunner::StartShot(const Command& c) {
    if (!m_env.screenshot || !m_env.screenshot(c.args[0])) Fail(c, m_env.screenshot ? "the screenshot was not written" : "not available");
    return true;
}

bool ScriptRunner::StartExpect(const Command& c) {
    std::string kind = c.args[0];
    // The kind is the first word of rest, so cutting its length leaves the check's own arguments:
    // "no-screen Shop" gives the kind "no-screen" and the argument "Shop".
    std::string args = Trim(c.rest.substr(kind.size()));
    auto it = m_env.expectations.find(kind);
    if (it == m_env.expectations.end()) {
        std::string known;
        for (const auto& [name, check] : m_env.expectations) known += (known.empty() ? "" : ", ") + name;
        Fail(c, "'expect " + kind + "' is not available" + (known.empty() ? std::string() : " (there are: " + known + ")"));
    } else if (auto found = it->second(args)) {
        Fail(c, *found);
    }
    return true;
}

double ScriptRunner::SecondsOfWaitLeft() const {
    // A wait is the only step of its command, and a command starts once the steps before it are done.
    if (!m_waitUntil || m_steps.size() != 1 || !m_env.realTime) return 0;
    // Never negative, even when the wait is over but its step has not yet run again.
    return std::max(*m_waitUntil - m_env.realTime(), 0.0);
}

// Runs everything due before the coming frame: finished steps are dropped and further commands
// started until a step asks for a frame. Several instant commands can therefore fall before one
// frame, and an "expect" sees the game after the steps of the command above it are done.
bool ScriptRunner::BeforeFrame() {
    for (;;) {
        if (!m_steps.empty()) {
            if (m_steps.front()()) {
                m_steps.pop_front();
                continue;
            }
            // Keeps finished() false while the last command still has steps to run, since
            // m_commands is already empty by then.
            m_waiting = true;
            return true;
        }
        m_waiting = false;
        if (m_commands.empty()) return false;
        // The command is moved out and popped before it starts because StartSolve inserts into
        // m_commands or clears it, which would otherwise disturb the command being run.
        Command c = std::move(m_commands.front());
        m_commands.pop_front();
        if (!Start(c)) return false;
    }
}
