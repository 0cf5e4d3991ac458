/*
 * Fires events and checks who hears them, in what order and with which arguments. Listeners come
 * from two sides: bindings read from scene JSON, which name a target and a method, and callbacks
 * added in code. EventProbe is both the source of the events and the usual target, and its methods
 * write a line into the shared Heard list that the tests compare. Wrong bindings must fail while
 * the JSON is read, before any event fires.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/TreeReadContext.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

// One list serves every probe and every test in the process, so the fixture clears it at the
// start, and tests that fire more than once clear it in between.
Calls& Heard() {
    static Calls heard;
    return heard;
}

enum class Mood { Calm, Angry };

std::string Str(Vector2 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }

class EventProbe : public Behaviour {
public:
    Event<int> OnHit;
    Event<> OnTap;
    Event<std::string, int> OnPair;

    void Hit(int v) { Heard().push_back(name() + ".Hit " + std::to_string(v)); }
    void Tap() { Heard().push_back(name() + ".Tap"); }
    void Named(const std::string& s) { Heard().push_back(name() + ".Named " + s); }
    void Pair(std::string s, int v) { Heard().push_back(name() + ".Pair " + s + " " + std::to_string(v)); }
    void Pick(Ref<Transform> t) { Heard().push_back(name() + ".Pick " + (t ? t->name() : "none")); }
    void Feel(Mood m) { Heard().push_back(name() + ".Feel " + std::to_string(static_cast<int>(m))); }
    // to_string writes six decimals, so 2 becomes 2.000000 and the first four characters give
    // 2.00.
    void Scale(float f) { Heard().push_back(name() + ".Scale " + std::to_string(f).substr(0, 4)); }
    void Move(Vector2 v) { Heard().push_back(name() + ".Move " + Str(v)); }
    void Boom(int) { throw std::runtime_error("boom"); }

    // The strings are the names used in the JSON. A method has to be listed here before a binding
    // can find it on the probe.
    static void Describe(TypeBuilder<EventProbe>& t) {
        t.Base<Behaviour>()
            .Field("OnHit", &EventProbe::OnHit)
            .Field("OnTap", &EventProbe::OnTap)
            .Field("OnPair", &EventProbe::OnPair)
            .Method("Hit", &EventProbe::Hit)
            .Method("Tap", &EventProbe::Tap)
            .Method("Named", &EventProbe::Named)
            .Method("Pair", &EventProbe::Pair)
            .Method("Pick", &EventProbe::Pick)
            .Method("Feel", &EventProbe::Feel)
            .Method("Scale", &EventProbe::Scale)
            .Method("Move", &EventProbe::Move)
            .Method("Boom", &EventProbe::Boom);
    }
};

class EventTest : public TestWorld {
protected:
    // Root and A carry a probe, while B is a bare object, which lets the tests bind to a target
    // that has no probe methods. The type and the names of Mood are registered before anything is
    // created or read.
    EventTest() {
        Heard().clear();
        EnumTable<Mood>::Set({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        TypeRegistry::Register<EventProbe>("EventProbe");
        root = Make("Root");
        source = root->AddComponent<EventProbe>();
        a = Make("A", root->transform())->AddComponent<EventProbe>();
        b = Make("B", root->transform());
    }
    // References are looked up from root, so "/" is Root itself and "A" its child. The path given
    // here is the one that load errors quote.
    void Read(const std::string& json) {
        TreeReadContext ctx(root, "scenes/Events.json");
        ctx.ReadInto(*source, Json::parse(json));
    }
    GameObject *root, *b;
    EventProbe *source, *a;
};

TEST_F(EventTest, SceneBindingsRunFirstInOrderThenCodeListeners) {
    // The second binding passes its own 42 instead of the event's value, and the last one drops
    // the value because Tap takes none. SetActive belongs to the object itself, not to the probe,
    // and leaves no line in Heard, so B's state is checked instead.
    Read(R"({"OnHit": [
        {"target": {"ref": "A"}, "method": "Hit"},
        {"target": {"ref": "/"}, "method": "Hit", "arg": 42},
        {"target": {"ref": "B"}, "method": "SetActive", "arg": false},
        {"target": {"ref": "A:EventProbe"}, "method": "Tap"}
    ]})");
    int first = source->OnHit.AddListener([](int v) { Heard().push_back("code " + std::to_string(v)); });
    source->OnHit.AddListener([](int v) { Heard().push_back("code2 " + std::to_string(v)); });
    // Added after the code listeners, yet a binding still runs before them.
    source->OnHit.AddBinding({Ref<Object>(a), "Hit", Variant(7)});

    source->OnHit.Invoke(5);
    EXPECT_EQ(Heard(), (Calls{"A.Hit 5", "Root.Hit 42", "A.Tap", "A.Hit 7", "code 5", "code2 5"}));
    EXPECT_FALSE(b->activeSelf());

    Heard().clear();
    source->OnHit.RemoveListener(first);
    // Removing the same id twice is deliberate: the second call must have no effect and must not
    // take out code2.
    source->OnHit.RemoveListener(first);
    source->OnHit.Invoke(1);
    EXPECT_EQ(Heard(), (Calls{"A.Hit 1", "Root.Hit 42", "A.Tap", "A.Hit 7", "code2 1"}));
    // The count covers code listeners; the four bindings are still there but not included.
    EXPECT_EQ(source->OnHit.listenerCount(), 1);

    Heard().clear();
    source->OnHit.RemoveAllListeners();
    source->OnHit.Invoke(2);
    EXPECT_EQ(Heard(), (Calls{"A.Hit 2", "Root.Hit 42", "A.Tap", "A.Hit 7"})) << "bindings stay, as authored";
}

TEST_F(EventTest, FixedArgumentIsReadAsTheMethodsParameterType) {
    struct Row {
        const char* method;
        const char* arg;
        const char* heard;
    };
    const std::vector<Row> rows{
        {"Named", R"("hi")", "A.Named hi"},     {"Pick", R"({"ref": "B"})", "A.Pick B"},
        {"Pick", "null", "A.Pick none"},        {"Feel", R"("Angry")", "A.Feel 1"},
        {"Scale", "2", "A.Scale 2.00"},         {"Move", "[3, 4]", "A.Move 3,4"},
        {"Hit", "-1", "A.Hit -1"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.method + std::string(" ") + row.arg);
        Heard().clear();
        // The argument goes in as raw JSON, so each row decides its type. Reading again replaces
        // the bindings of the row before; if they piled up, the second row would hear two calls.
        Read(std::string(R"({"OnTap": [{"target": {"ref": "A"}, "method": ")") + row.method + R"(", "arg": )" + row.arg +
             "}]}");
        source->OnTap.Invoke();
        EXPECT_EQ(Heard(), (Calls{row.heard}));
    }
}

TEST_F(EventTest, EventArgumentsReachBoundMethodsThatTakeThem) {
    // The event passes a string and an int. Pair takes both, Named takes the leading string alone,
    // and Tap takes neither.
    Read(R"({"OnPair": [{"target": {"ref": "A"}, "method": "Pair"}, {"target": {"ref": "A"}, "method": "Named"},
                        {"target": {"ref": "A"}, "method": "Tap"}]})");
    source->OnPair.Invoke("x", 3);
    EXPECT_EQ(Heard(), (Calls{"A.Pair x 3", "A.Named x", "A.Tap"}));
}

TEST_F(EventTest, FaultyListenerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Read(R"({"OnHit": [{"target": {"ref": "A"}, "method": "Boom"}, {"target": {"ref": "A"}, "method": "Hit"}]})");
    source->OnHit.AddListener([](int) { throw std::runtime_error("listener failed"); });
    source->OnHit.AddListener([](int v) { Heard().push_back("code " + std::to_string(v)); });
    // Each failure is caught on its own, for bindings and code listeners alike, so the listener
    // after it still hears 9. The log names method, object and type for a binding, but has just a
    // general label for a callback.
    source->OnHit.Invoke(9);
    EXPECT_EQ(Heard(), (Calls{"A.Hit 9", "code 9"}));
    EXPECT_TRUE(log.Contains("Boom on 'A' (EventProbe): boom"));
    EXPECT_TRUE(log.Contains("Event listener: listener failed"));
}

TEST_F(EventTest, ListenersMayChangeTheEventWhileItRuns) {
    Event<int> e;
    int self = 0;
    // The id is known only after AddListener returns, so self is captured by reference and read
    // when the event fires. The listener added during the first Invoke is not called until the
    // second, which gives "once 1" and then "late 2".
    self = e.AddListener([&](int v) {
        Heard().push_back("once " + std::to_string(v));
        e.RemoveListener(self);
        e.AddListener([](int w) { Heard().push_back("late " + std::to_string(w)); });
    });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(Heard(), (Calls{"once 1", "late 2"}));
}

TEST_F(EventTest, BindingToADestroyedTargetIsSkipped) {
    Read(R"({"OnHit": [{"target": {"ref": "A"}, "method": "Hit"}, {"target": {"ref": "/"}, "method": "Hit"}]})");
    Destroy(a->gameObject());
    Frames(1);
    // The binding to A still exists but its target is gone, so it is passed over without stopping
    // the one to Root.
    source->OnHit.Invoke(4);
    EXPECT_EQ(Heard(), (Calls{"Root.Hit 4"}));
}

TEST_F(EventTest, WrongBindingIsALoadErrorNamingTheEventField) {
    struct Row {
        const char* json;
        const char* message;
    };
    // The rows go from the shape of the JSON through the target and the method to argument counts
    // and types. Nothing is invoked, so each mistake has to be found while reading. Hit fails on
    // OnTap because that event has no value to pass, and Tap fails with an "arg" because it has no
    // parameter to take it.
    const std::vector<Row> rows{
        {R"({"OnHit": {"target": {"ref": "A"}}})", "expected a list of listeners"},
        {R"({"OnHit": [{"method": "Hit"}]})", "a listener needs \"target\" and \"method\""},
        {R"({"OnHit": [{"target": {"ref": "A"}, "method": 3}]})", "a listener needs \"target\" and \"method\""},
        {R"({"OnHit": [{"target": {"ref": "Missing"}, "method": "Hit"}]})", "reference 'Missing': no such object"},
        {R"({"OnHit": [{"target": null, "method": "Hit"}]})", "listener target null is empty"},
        {R"({"OnHit": [{"target": {"ref": "A"}, "method": "Nope"}]})", "no bindable method 'Nope' on 'A'"},
        {R"({"OnHit": [{"target": {"ref": "B"}, "method": "Hit"}]})", "no bindable method 'Hit' on 'B'"},
        {R"({"OnTap": [{"target": {"ref": "A"}, "method": "Hit"}]})",
         "method 'Hit' takes 1 arguments, the event passes 0"},
        {R"({"OnHit": [{"target": {"ref": "A"}, "method": "Tap", "arg": 1}]})",
         "method 'Tap' takes 0 arguments, a fixed argument needs 1"},
        {R"({"OnHit": [{"target": {"ref": "A"}, "method": "Hit", "arg": "x"}]})", "expected an integer"},
        {R"({"OnHit": [{"target": {"ref": "A"}, "method": "Feel", "arg": "Sad"}]})", "unknown value 'Sad'"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.json);
        try {
            Read(row.json);
            // Reached when Read returns normally, which would mean that the wrong binding was
            // accepted.
            ADD_FAILURE() << "no LoadError";
        } catch (const LoadError& e) {
            std::string what = e.what();
            // Each row has a single key, OnHit or OnTap, so the first key is the field that the
            // message must name.
            std::string field = Json::parse(row.json).begin().key();
            EXPECT_NE(what.find("scenes/Events.json: object 'Root', field 'EventProbe." + field + "'"), std::string::npos)
                << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << what;
        }
    }
}

} // namespace
} // namespace eng::test
