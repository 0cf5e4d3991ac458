// The JSON asset reader: text parsed as a file of the game, then read as a prefab or scene
// (every component type of the game known) and as the level table. Any text is read or
// refused with a load error; nothing else may be thrown.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ObjectReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/reflect/FieldTraits.h"
#include "fuzz/FuzzTarget.h"
#include "game/core/GameTable.h"

namespace {

class TableContext : public eng::ReadContext {
public:
    eng::Object* ResolveRef(const eng::Json&) override { Fail("the level table holds no references"); }
};

} // namespace

BT_FUZZ_TARGET(asset) {
    fuzz::EnsureGameWorld();
    eng::Engine& engine = eng::Engine::Get();
    // Every input names assets of its own ("emoji:" and any text is a picture); the game's
    // cache keeps what authored content names, a bounded set, but would keep every input's.
    // Emptied now and then rather than each time, which would reload every nested prefab.
    static int inputs = 0;
    if (++inputs % 1000 == 0) eng::Resources::ClearCache();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<eng::Json> json = eng::TryParseJson(text, "fuzz.json", error);
    if (!json) return 0;

    try {
        TableContext ctx;
        ctx.file = "fuzz.json";
        std::vector<GameTable::LevelData> rows;
        if (json->is_object() && json->contains("LevelDatas"))
            eng::FieldTraits<std::vector<GameTable::LevelData>>::Read(rows, (*json)["LevelDatas"], ctx);
    } catch (const eng::LoadError&) {
    }

    eng::ObjectReader reader("fuzz.json");
    std::vector<eng::GameObject*> roots;
    try {
        if (json->is_object() && json->contains("objects")) roots = reader.BuildRoots(*json);
        else roots = {reader.Build(*json, nullptr)};
        reader.Finish();
    } catch (const eng::LoadError&) {
        reader.Abandon();
        return 0;
    }
    for (eng::GameObject* root : roots)
        if (root) engine.DestroyImmediate(root);
    return 0;
}
