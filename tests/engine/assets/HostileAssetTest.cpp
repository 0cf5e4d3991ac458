#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/JsonText.h"
#include "engine/reflect/LoadError.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace eng::test {
namespace {

using HostileAssetTest = AssetWorld;

// Numbers a file can hold but nothing in the game can use: each is refused with the file,
// the object and the field in the message, before it reaches physics or layout.
TEST_F(HostileAssetTest, NumbersThatAreNotFiniteOrOutOfRangeAreRefusedNamingTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "Rock", "position": [1e39, 0]})", "field 'position'"},
        {R"({"name": "Rock", "position": [0, -1e400]})", "number overflow"},
        {R"({"name": "Rock", "scale": 1e30})", "field 'scale'"},
        {R"({"name": "Rock", "rotation": 1e300})", "field 'rotation'"},
        {R"({"name": "Rock", "components": [{"type": "Probe", "Speed": 3e38}]})", "field 'Probe.Speed'"},
        {R"({"name": "Rock", "components": [{"type": "Probe", "Count": 99999999999}]})", "field 'Probe.Count'"},
        {R"({"name": "Rock", "components": [{"type": "Probe", "Count": 18446744073709551615}]})", "field 'Probe.Count'"},
        {R"({"name": "Rock", "_id": "seven"})", "object id"},
    };
    int i = 0;
    for (auto [text, field] : cases) {
        const std::string path = "prefabs/Rock" + std::to_string(i++);
        Write(path + ".json", text);
        try {
            Instantiate(*Resources::LoadPrefab(path));
            ADD_FAILURE() << text << " was read";
        } catch (const LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(field), std::string::npos) << message;
        }
    }
    Write("prefabs/Fine.json", R"({"name": "Fine", "position": [9999999, -2.5], "components": [{"type": "Probe", "Speed": -1e7}]})");
    GameObject* fine = Instantiate(*Resources::LoadPrefab("prefabs/Fine"));
    EXPECT_FLOAT_EQ(fine->GetComponent<Probe>()->Speed, -1e7f) << "large but sane numbers still read";
}

// A file nested deeper than any authored one is refused while it is parsed: copying or
// printing such a tree would recurse once per level and overflow the stack.
TEST_F(HostileAssetTest, NestingDeeperThanTheLimitIsRefusedNamingTheFile) {
    std::string deep = "{\"name\": \"Deep\", \"children\": ";
    for (int i = 0; i < 100000; ++i) deep += "[";
    for (int i = 0; i < 100000; ++i) deep += "]";
    deep += "}";
    Write("prefabs/Deep.json", deep);
    try {
        Resources::LoadPrefab("prefabs/Deep");
        ADD_FAILURE() << "a file nested 100000 deep was read";
    } catch (const LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("prefabs/Deep.json"), std::string::npos) << message;
        EXPECT_NE(message.find("nested deeper than 64 levels (at \"children\")"), std::string::npos) << message;
    }

    std::string limit;
    for (int i = 0; i < kMaxJsonDepth; ++i) limit += "[";
    for (int i = 0; i < kMaxJsonDepth; ++i) limit += "]";
    EXPECT_NO_THROW(ParseJson(limit, "limit")) << "the limit itself is allowed";
    EXPECT_THROW(ParseJson("[" + limit + "]", "limit"), LoadError);
}

} // namespace
} // namespace eng::test
