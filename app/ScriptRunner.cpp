#include "app/ScriptRunner.h"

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

struct Shape {
    const char* verb;
    int minArgs, maxArgs;  // -1: free text after the verb
};

const Shape kShapes[] = {
    {"wait", 1, 1},       {"frames", 1, 1}, {"press", 2, 2},          {"move", 2, 3},  {"release", 0, 0},
    {"tap", 2, 2},        {"tap-object", 1, 1}, {"tap-sprite", 1, 1}, {"tap-ui", 1, 1},     {"drag-object", 3, 4},
    {"pinch", 3, 4},      {"two", 4, 4},    {"key", 1, 1},            {"type", -1, -1}, {"solve", 0, 0},
    {"shot", 1, 1},       {"expect", -1, -1},   {"play", 1, 1},
};

bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str();
}

// What a number argument may be. Every one must be finite and within its range: a wait of
// "inf" would never end and "frames 1e10" does not fit a frame count.
enum class Kind { Text, Coordinate, Seconds, Frames, Factor, Level };

struct Range {
    const char* what;
    double min, max;
    bool whole;
};

Range RangeOf(Kind kind) {
    switch (kind) {
    case Kind::Coordinate: return {"a coordinate from -10000 to 10000", -10000, 10000, false};
    case Kind::Seconds: return {"a number of seconds from 0 to 86400", 0, 86400, false};
    case Kind::Frames: return {"a whole number of frames from 0 to 10000000", 0, 10000000, true};
    case Kind::Factor: return {"a factor from 0.01 to 100", 0.01, 100, false};
    case Kind::Level: return {"a level number from 1 to 1000000", 1, 1000000, true};
    case Kind::Text: break;
    }
    return {"text", 0, 0, false};
}

// The kinds of a verb's arguments, in order; verbs not listed take text.
const std::vector<Kind>* ArgumentKinds(const std::string& verb) {
    using K = Kind;
    static const std::map<std::string, std::vector<Kind>> kinds = {
        {"wait", {K::Seconds}},
        {"frames", {K::Frames}},
        {"press", {K::Coordinate, K::Coordinate}},
        {"move", {K::Coordinate, K::Coordinate, K::Seconds}},
        {"tap", {K::Coordinate, K::Coordinate}},
        {"drag-object", {K::Text, K::Coordinate, K::Coordinate, K::Seconds}},
        {"pinch", {K::Coordinate, K::Coordinate, K::Factor, K::Seconds}},
        {"two", {K::Coordinate, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"play", {K::Level}},
    };
    auto it = kinds.find(verb);
    return it == kinds.end() ? nullptr : &it->second;
}

// Empty when text is a number of the kind, else what is wrong with it.
std::string CheckNumber(const std::string& text, Kind kind) {
    const Range range = RangeOf(kind);
    const std::string expected = "'" + text + "' is not " + range.what;
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return expected;
    if (range.whole && text.find_first_not_of("0123456789") != std::string::npos) return expected;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < range.min || v > range.max) return expected;
    return {};
}

constexpr std::size_t kMaxScriptBytes = 1 << 20;

float Arg(const ScriptRunner::Command& c, size_t i, float fallback) {
    float v = fallback;
    if (i < c.args.size()) ToFloat(c.args[i], v);
    return v;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

bool ScriptRunner::Parse(const std::string& file, const std::string& text, std::vector<Command>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (size_t hash = line.find('#'); hash != std::string::npos && line.rfind("type", 0) != 0) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;
        Command c;
        c.file = file;
        c.line = lineNo;
        std::istringstream words(line);
        words >> c.verb;
        c.rest = Trim(line.substr(c.verb.size()));
        std::string w;
        while (words >> w) c.args.push_back(w);
        const Shape* shape = nullptr;
        for (auto& s : kShapes)
            if (c.verb == s.verb) shape = &s;
        auto where = file + ":" + std::to_string(lineNo) + ": ";
        if (!shape) return error = where + "unknown command '" + c.verb + "'", false;
        if (shape->minArgs >= 0 && (static_cast<int>(c.args.size()) < shape->minArgs || static_cast<int>(c.args.size()) > shape->maxArgs))
            return error = where + "'" + c.verb + "' takes " + std::to_string(shape->minArgs) +
                           (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : std::string()) + " arguments",
                   false;
        if ((c.verb == "type" || c.verb == "expect") && c.rest.empty()) return error = where + "'" + c.verb + "' needs text", false;
        if (const std::vector<Kind>* kinds = ArgumentKinds(c.verb))
            for (size_t i = 0; i < c.args.size() && i < kinds->size(); ++i) {
                if ((*kinds)[i] == Kind::Text) continue;
                if (std::string wrong = CheckNumber(c.args[i], (*kinds)[i]); !wrong.empty()) return error = where + wrong, false;
            }
        if (c.verb == "key" && !eng::ParseKey(c.args[0])) return error = where + "unknown key '" + c.args[0] + "'", false;
        out.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::Load(const std::string& file, std::vector<Command>& out, std::string& error) {
    std::optional<std::string> text = eng::ReadTextFile(file, kMaxScriptBytes, error);
    if (!text) return error = "cannot read script " + file + ": " + error, false;
    return Parse(file, *text, out, error);
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, ScriptEnvironment env)
    : m_commands(commands.begin(), commands.end()), m_env(std::move(env)) {}

eng::Vector2 ScriptRunner::Screen(float x, float y) const {
    eng::Vector3 world = m_env.levelToWorld ? m_env.levelToWorld({x, y, 0}) : eng::Vector3(x, y, 0);
    return WorldScreen(world);
}

eng::Vector2 ScriptRunner::WorldScreen(eng::Vector3 world) {
    eng::Vector3 s = eng::Input::WorldToScreen(world);
    return {s.x, s.y};
}

void ScriptRunner::HoldFrames(int n) {
    m_steps.push_back([n]() mutable { return n-- <= 0; });
}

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

// Moves the pointer (no fingers) or touches (fingers with a spread around the path's point)
// from one place to another over some seconds, one step a frame.
void ScriptRunner::Glide(eng::Vector2 from, eng::Vector2 to, float seconds, std::vector<int> fingers, eng::Vector2 spread) {
    auto start = std::make_shared<double>(-1);
    m_steps.push_back([=, this] {
        double now = m_env.realTime ? m_env.realTime() : 0;
        if (*start < 0) *start = now;
        float t = seconds <= 0 ? 1.0f : static_cast<float>((now - *start) / seconds);
        if (t > 1) t = 1;
        eng::Vector2 p = eng::Vector2::Lerp(from, to, t);
        if (fingers.empty()) {
            m_pointer = p;
            eng::Input::InjectPointerMove(p);
        } else {
            for (size_t i = 0; i < fingers.size(); ++i) {
                eng::Vector2 off = spread * (i == 0 ? -1.0f : 1.0f);
                eng::Input::InjectTouch(fingers[i], eng::TouchPhase::Moved, p + off);
            }
        }
        return t >= 1;
    });
}

void ScriptRunner::Fail(const Command& c, const std::string& found) {
    ++m_failures;
    std::fprintf(stderr, "expect failed at %s:%d: %s %s\n  found: %s\n", c.file.c_str(), c.line, c.verb.c_str(), c.rest.c_str(),
                 found.c_str());
}

bool ScriptRunner::Start(const Command& c) {
    const std::string& v = c.verb;
    if (v == "wait") {
        double until = (m_env.realTime ? m_env.realTime() : 0) + Arg(c, 0, 0);
        m_waitUntil = until;
        m_steps.push_back([this, until] {
            bool over = (m_env.realTime ? m_env.realTime() : until) >= until - 1e-6;
            if (over) m_waitUntil.reset();
            return over;
        });
    } else if (v == "frames") {
        HoldFrames(static_cast<int>(Arg(c, 0, 1)));
    } else if (v == "press") {
        m_pointer = Screen(Arg(c, 0, 0), Arg(c, 1, 0));
        eng::Input::InjectPointerDown(m_pointer);
    } else if (v == "move") {
        Glide(m_pointer, Screen(Arg(c, 0, 0), Arg(c, 1, 0)), Arg(c, 2, 0), {}, {});
    } else if (v == "release") {
        eng::Input::InjectPointerUp(m_pointer);
    } else if (v == "tap") {
        Tap(Screen(Arg(c, 0, 0), Arg(c, 1, 0)));
    } else if (v == "tap-object" || v == "drag-object") {
        auto centre = m_env.objectCenter ? m_env.objectCenter(c.args[0]) : std::nullopt;
        if (!centre) {
            Fail(c, "no object '" + c.args[0] + "'");
            return true;
        }
        eng::Vector2 from = WorldScreen(*centre);
        if (v == "tap-object") {
            Tap(from);
        } else {
            eng::Vector2 to = Screen(Arg(c, 1, 0), Arg(c, 2, 0));
            m_steps.push_back([this, from] {
                m_pointer = from;
                eng::Input::InjectPointerDown(from);
                return true;
            });
            HoldFrames(1);
            Glide(from, to, Arg(c, 3, 0.5f), {}, {});
            HoldFrames(1);
            m_steps.push_back([this] {
                eng::Input::InjectPointerUp(m_pointer);
                return true;
            });
            HoldFrames(1);
        }
    } else if (v == "tap-sprite") {
        auto centre = m_env.spriteCenter ? m_env.spriteCenter(c.args[0]) : std::nullopt;
        if (!centre) Fail(c, m_env.spriteCenter ? "no object showing '" + c.args[0] + "'" : "not available");
        else Tap(WorldScreen(*centre));
    } else if (v == "tap-ui") {
        auto centre = m_env.uiCenter ? m_env.uiCenter(c.args[0]) : std::nullopt;
        if (!centre) Fail(c, m_env.uiCenter ? "no active interface element '" + c.args[0] + "'" : "not available");
        else Tap(*centre);
    } else if (v == "pinch") {
        eng::Vector2 centre = Screen(Arg(c, 0, 0), Arg(c, 1, 0));
        float factor = Arg(c, 2, 1);
        // Two fingers one world unit either side of the point, spreading by the factor.
        eng::Vector2 unit = Screen(Arg(c, 0, 0) + 1, Arg(c, 1, 0)) - centre;
        m_steps.push_back([=] {
            eng::Input::InjectTouch(0, eng::TouchPhase::Began, centre - unit);
            eng::Input::InjectTouch(1, eng::TouchPhase::Began, centre + unit);
            return true;
        });
        HoldFrames(1);
        auto start = std::make_shared<double>(-1);
        float seconds = Arg(c, 3, 0.5f);
        m_steps.push_back([=, this] {
            double now = m_env.realTime ? m_env.realTime() : 0;
            if (*start < 0) *start = now;
            float t = seconds <= 0 ? 1.0f : std::min(1.0f, static_cast<float>((now - *start) / seconds));
            eng::Vector2 off = unit * (1 + (factor - 1) * t);
            eng::Input::InjectTouch(0, eng::TouchPhase::Moved, centre - off);
            eng::Input::InjectTouch(1, eng::TouchPhase::Moved, centre + off);
            return t >= 1;
        });
        HoldFrames(1);
        m_steps.push_back([=] {
            eng::Vector2 off = unit * factor;
            eng::Input::InjectTouch(0, eng::TouchPhase::Ended, centre - off);
            eng::Input::InjectTouch(1, eng::TouchPhase::Ended, centre + off);
            return true;
        });
        HoldFrames(1);
    } else if (v == "two") {
        eng::Vector2 a = Screen(Arg(c, 0, 0), Arg(c, 1, 0)), b = Screen(Arg(c, 2, 0), Arg(c, 3, 0));
        m_steps.push_back([=] {
            eng::Input::InjectTouch(0, eng::TouchPhase::Began, a);
            eng::Input::InjectTouch(1, eng::TouchPhase::Began, b);
            return true;
        });
        HoldFrames(3);
        m_steps.push_back([=] {
            eng::Input::InjectTouch(0, eng::TouchPhase::Ended, a);
            eng::Input::InjectTouch(1, eng::TouchPhase::Ended, b);
            return true;
        });
        HoldFrames(1);
    } else if (v == "key") {
        eng::Key k = *eng::ParseKey(c.args[0]);
        eng::Input::InjectKey(k, true);
        HoldFrames(1);
        m_steps.push_back([k] {
            eng::Input::InjectKey(k, false);
            return true;
        });
        HoldFrames(1);
    } else if (v == "type") {
        eng::Input::InjectText(c.rest);
        HoldFrames(1);
        m_steps.push_back([] {
            eng::Input::InjectKey(eng::Key::Return, true);
            return true;
        });
        HoldFrames(1);
        m_steps.push_back([] {
            eng::Input::InjectKey(eng::Key::Return, false);
            return true;
        });
        HoldFrames(1);
    } else if (v == "play") {
        if (!m_env.playLevel) Fail(c, "not available");
        else if (!m_env.playLevel(static_cast<int>(Arg(c, 0, 1)))) Fail(c, "no game flow in this scene");
    } else if (v == "solve") {
        auto file = m_env.solution ? m_env.solution() : std::nullopt;
        if (!file) {
            Fail(c, m_env.solution ? "the current level has no solution script" : "not available");
            return true;
        }
        std::vector<Command> nested;
        std::string error;
        if (!Load(*file, nested, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            m_scriptError = true;
            m_commands.clear();
            return false;
        }
        m_commands.insert(m_commands.begin(), nested.begin(), nested.end());
    } else if (v == "shot") {
        if (!m_env.screenshot || !m_env.screenshot(c.args[0])) Fail(c, m_env.screenshot ? "the screenshot was not written" : "not available");
    } else if (v == "expect") {
        std::string kind = c.args[0];
        std::string args = Trim(c.rest.substr(kind.size()));
        auto it = m_env.expectations.find(kind);
        if (it == m_env.expectations.end()) {
            Fail(c, "'expect " + kind + "' is not available");
        } else if (auto found = it->second(args)) {
            Fail(c, *found);
        }
    }
    return true;
}

double ScriptRunner::SecondsOfWaitLeft() const {
    // A wait is the only step of its command, and a command starts once the steps before it are done.
    if (!m_waitUntil || m_steps.size() != 1 || !m_env.realTime) return 0;
    return std::max(*m_waitUntil - m_env.realTime(), 0.0);
}

bool ScriptRunner::BeforeFrame() {
    for (;;) {
        if (!m_steps.empty()) {
            if (m_steps.front()()) {
                m_steps.pop_front();
                continue;
            }
            m_waiting = true;
            return true;
        }
        m_waiting = false;
        if (m_commands.empty()) return false;
        Command c = std::move(m_commands.front());
        m_commands.pop_front();
        if (!Start(c)) return false;
    }
}
