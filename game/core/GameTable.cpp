/*
 * Turns the level table's JSON file into rows and maps a level number onto a row. The names given
 * in Describe are the keys a row is read by, so they must match the file, not just the C++ fields.
 * The loader has to be registered before the table is first loaded.
 */
#include "game/core/GameTable.h"

#include "engine/assets/Resources.h"
#include "engine/reflect/LoadError.h"

namespace GameTable {

void LevelData::Describe(eng::TypeBuilder<LevelData>& t) {
    t.Field("LevelID", &LevelData::LevelID)
        .Field("Name", &LevelData::Name)
        .Field("Folder", &LevelData::Folder)
        .Field("TitleZh", &LevelData::TitleZh)
        .Field("Title", &LevelData::Title)
        .Field("TitleRu", &LevelData::TitleRu)
        .Field("HintTip1Zh", &LevelData::HintTip1Zh)
        .Field("HintTip1", &LevelData::HintTip1)
        .Field("HintTip1Ru", &LevelData::HintTip1Ru)
        .Field("HintTip2Zh", &LevelData::HintTip2Zh)
        .Field("HintTip2", &LevelData::HintTip2)
        .Field("HintTip2Ru", &LevelData::HintTip2Ru)
        .Field("HintCount", &LevelData::HintCount)
        .Field("PassText", &LevelData::PassText)
        .Field("PassTextZh", &LevelData::PassTextZh)
        .Field("PassTextRu", &LevelData::PassTextRu);
}

// The count must not be zero. C++ keeps the sign of the dividend, so level 0 of 110 gives -1,
// which the second line turns into row 109.
int RowIndex(int levelNumber, int levelCount) {
    int r = (levelNumber - 1) % levelCount;
    return r < 0 ? r + levelCount : r;
}

namespace {
class TableContext : public eng::ReadContext {
public:
    // There is no return value here: the function relies on Fail not coming back.
    eng::Object* ResolveRef(const eng::Json&) override { Fail("the level table holds no references"); }
};
} // namespace

void RegisterLevelTableLoader() {
    // A second call ends here, so neither the row type nor the loader is registered twice.
    if (eng::Resources::HasLoader(typeid(LevelTable_LevelDatas))) return;
    eng::TypeRegistry::Register<LevelData>("GameTable.LevelData");
    eng::Resources::RegisterLoader<LevelTable_LevelDatas>({".json"}, [](const std::string& file, const std::string& path) {
        auto json = eng::Resources::LoadJson(path);
        auto table = std::make_shared<LevelTable_LevelDatas>();
        TableContext ctx;
        ctx.file = file;
        ctx.field = "LevelDatas";
        // The shape is tested before the key is indexed below, so a file without the list is
        // reported with the expected form.
        if (!json->is_object() || !json->contains("LevelDatas")) ctx.Fail("the level table is {\"LevelDatas\": [...]}");
        eng::FieldTraits<std::vector<LevelData>>::Read(table->LevelDatas, (*json)["LevelDatas"], ctx);
        return table;
    });
}

} // namespace GameTable
