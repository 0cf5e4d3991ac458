/*
 * Calls reflected methods by name and checks which ones ran, with what arguments and in what
 * order. Receiver's methods append a line to one shared list, prefixed with the component's tag,
 * and the tests compare that list with the expected lines. TypeRegistry::CallMethod is tested on
 * single components, where bad arguments throw, and SendMessage on a whole object, where failures
 * are logged instead. The list outlives a test, so it is cleared by the fixture and between table
 * rows.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

// One list for all receivers, so it also records the order of calls across components.
Calls& Received() {
    static Calls received;
    return received;
}

class Receiver : public Behaviour {
public:
    // Tells receivers apart in the shared list; tests change it when more than one is present.
    std::string tag = "R";
    void Add(int v) { Note("Add " + std::to_string(v)); }
    // std::to_string gives six decimals, so 2 becomes "2.000000" and the first three characters
    // "2.0". This suits only values from 0 up to below 10.
    void Scale(float f) { Note("Scale " + std::to_string(f).substr(0, 3)); }
    void Flag(bool b) { Note(std::string("Flag ") + (b ? "on" : "off")); }
    void Aim(Ref<Transform> t) { Note("Aim " + (t ? t->name() : std::string("none"))); }
    void Take(Receiver* r) { Note("Take " + (r ? r->tag : std::string("none"))); }
    void Two(int v, const std::string& s) { Note("Two " + std::to_string(v) + " " + s); }
    // Appends to the list directly because a const method cannot call the non-const Note.
    void Peek() const { Received().push_back(tag + ".Peek"); }
    // Throws before noting anything, so a call to it leaves the list unchanged.
    void Boom() { throw std::runtime_error("exploded"); }

    static void Describe(TypeBuilder<Receiver>& t) {
        t.Base<Behaviour>()
            .Method("Add", &Receiver::Add)
            .Method("Scale", &Receiver::Scale)
            .Method("Flag", &Receiver::Flag)
            .Method("Aim", &Receiver::Aim)
            .Method("Take", &Receiver::Take)
            .Method("Two", &Receiver::Two)
            .Method("Peek", &Receiver::Peek)
            .Method("Boom", &Receiver::Boom);
    }

private:
    void Note(const std::string& s) { Received().push_back(tag + "." + s); }
};

// Declares one method of the same name as Receiver's and inherits the rest.
class LoudReceiver : public Receiver {
public:
    // Hides Receiver's Add and does not override it, as that one is not virtual. A call by name
    // reaches this version only through the entry in Describe below.
    void Add(int v) { Received().push_back(tag + ".LoudAdd " + std::to_string(v)); }
    static void Describe(TypeBuilder<LoudReceiver>& t) { t.Base<Receiver>().Method("Add", &LoudReceiver::Add); }
};

// Has no method the tests call, so CallMethod returns false for it and SendMessage passes it over
// without logging.
class Mute : public Behaviour {};

class MethodCallTest : public TestWorld {
protected:
    MethodCallTest() {
        // The list is static and would otherwise still hold the lines of an earlier test.
        Received().clear();
        TypeRegistry::Register<Receiver>("Receiver");
        TypeRegistry::Register<LoudReceiver>("LoudReceiver");
        TypeRegistry::Register<Mute>("Mute");
        go = Make("Obj");
        r = go->AddComponent<Receiver>();
    }
    GameObject* go;
    Receiver* r;
};

TEST_F(MethodCallTest, CallByNameConvertsArguments) {
    struct Row {
        const char* method;
        std::vector<Variant> args;
        const char* heard;
    };
    // Sits on a separate object, so a reference argument cannot be mistaken for the receiver being
    // called.
    Receiver* other = Make("Other")->AddComponent<Receiver>();
    other->tag = "O";
    // Arguments convert more freely than JSON fields do: 2.9 is cut to 2 and true becomes 1. A
    // reference is turned into the kind the parameter wants on the same object, so other's
    // transform reaches Take as the Receiver tagged O. Surplus arguments, like the 99 for Two, are
    // ignored.
    const std::vector<Row> rows{
        {"Add", {3}, "R.Add 3"},
        {"Add", {2.9f}, "R.Add 2"},
        {"Add", {true}, "R.Add 1"},
        {"Scale", {2}, "R.Scale 2.0"},
        {"Flag", {0}, "R.Flag off"},
        {"Aim", {Ref<Object>(other->gameObject())}, "R.Aim Other"},
        {"Aim", {Ref<Object>(other)}, "R.Aim Other"},
        {"Aim", {Variant()}, "R.Aim none"},
        {"Take", {Ref<Object>(other->transform())}, "R.Take O"},
        {"Two", {5, std::string("x"), 99}, "R.Two 5 x"},
        {"Peek", {}, "R.Peek"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.method);
        Received().clear();
        EXPECT_TRUE(TypeRegistry::CallMethod(*r, row.method, row.args));
        EXPECT_EQ(Received(), (Calls{row.heard}));
    }
}

TEST_F(MethodCallTest, CallByNameRefusesWhatDoesNotFit) {
    struct Row {
        const char* method;
        std::vector<Variant> args;
        const char* error;
    };
    // Arguments are counted from 1, and a missing one is reported like one that does not convert.
    const std::vector<Row> rows{
        {"Add", {}, "argument 1 of Add does not convert (missing)"},
        {"Add", {std::string("x")}, "argument 1 of Add does not convert (\"x\")"},
        {"Two", {1}, "argument 2 of Two does not convert (missing)"},
        {"Take", {Ref<Object>(Make("NoReceiver"))}, "argument 1 of Take does not convert (object 'NoReceiver')"},
        {"Scale", {Vector2(1, 2)}, "argument 1 of Scale does not convert"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.method);
        Received().clear();
        try {
            TypeRegistry::CallMethod(*r, row.method, row.args);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(row.error), std::string::npos) << e.what();
        }
        // Two was given a valid first argument, yet nothing may have run: all arguments must
        // convert before the method is entered.
        EXPECT_TRUE(Received().empty());
    }
    // An unknown name is not an error here; it returns false, while a known method with bad
    // arguments throws.
    EXPECT_FALSE(TypeRegistry::CallMethod(*r, "Nope", {}));
    EXPECT_FALSE(TypeRegistry::CallMethod(*go->AddComponent<Mute>(), "Add", std::vector<Variant>{1}));
}

TEST_F(MethodCallTest, DerivedTypeFindsItsOwnMethodsFirstThenTheBases) {
    auto* loud = Make("Loud")->AddComponent<LoudReceiver>();
    loud->tag = "L";
    std::vector<Variant> one{4};
    EXPECT_TRUE(TypeRegistry::CallMethod(*loud, "Add", one));
    EXPECT_TRUE(TypeRegistry::CallMethod(*loud, "Scale", one));
    // The list is not cleared between the two calls, so this checks their order too. The integer 4
    // reaches Scale as 4.0, and Receiver's own Add does not run as well.
    EXPECT_EQ(Received(), (Calls{"L.LoudAdd 4", "L.Scale 4.0"}));
}

TEST_F(MethodCallTest, SendMessageReachesEveryComponentWithTheMethod) {
    LogCapture log;
    // The order of adding fixes the expected order R, L, S. With r from the fixture, three
    // components have the methods and Mute has none.
    go->AddComponent<Mute>();
    go->AddComponent<LoudReceiver>()->tag = "L";
    go->AddComponent<Receiver>()->tag = "S";

    struct Row {
        const char* method;
        Variant arg;
        // True if some component has the method, even when every call to it fails.
        bool any;
        Calls heard;
        int errors;
    };
    // Boom and the unconvertible "six" log one line per receiver, hence 3: a failure in one
    // component does not stop the others. Nope logs a single line for the whole object.
    const std::vector<Row> rows{
        {"Add", 6, true, {"R.Add 6", "L.LoudAdd 6", "S.Add 6"}, 0},
        {"Peek", {}, true, {"R.Peek", "L.Peek", "S.Peek"}, 0},
        {"Boom", {}, true, {}, 3},
        {"Add", std::string("six"), true, {}, 3},
        {"Nope", {}, false, {}, 1},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.method);
        Received().clear();
        log.Clear();
        EXPECT_EQ(go->SendMessage(row.method, row.arg), row.any);
        EXPECT_EQ(Received(), row.heard);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), row.errors);
    }
    // Relies on Nope being the last row, since the log is cleared at the start of each one.
    EXPECT_TRUE(log.Contains("SendMessage Nope has no receiver on 'Obj'"));
    log.Clear();
    go->SendMessage("Boom");
    // The text names the component's actual type, which tells the three receivers on one object
    // apart.
    EXPECT_TRUE(log.Contains("Boom on 'Obj' (LoudReceiver): exploded"));
}

} // namespace
} // namespace eng::test
