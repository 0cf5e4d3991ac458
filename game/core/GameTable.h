#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameTable {

// One row of the level table, copied (not shared) when a level starts. The text fields
// travel with the row, but what the player reads comes from the translation table by keys
// built from LevelID.
struct LevelData {
    int LevelID = 0;
    std::string Name;
    std::string Folder;
    std::string TitleZh, Title, TitleRu;
    std::string HintTip1Zh, HintTip1, HintTip1Ru;
    std::string HintTip2Zh, HintTip2, HintTip2Ru;
    int HintCount = 0;
    std::string PassText, PassTextZh, PassTextRu;

    // Resource path of the level object: Folder + "/" + Name.
    std::string ResourcePath() const { return Folder + "/" + Name; }

    static void Describe(eng::TypeBuilder<LevelData>& t);
};

// The level table asset, "Table/LevelTable_LevelDatas_a": rows in level order.
class LevelTable_LevelDatas : public eng::Asset {
public:
    std::vector<LevelData> LevelDatas;
    static void Describe(eng::TypeBuilder<LevelTable_LevelDatas>& t) { t.Field("LevelDatas", &LevelTable_LevelDatas::LevelDatas); }
};

// The row index of a level number: level 1 is row 0, level 110 row 109, level 111 row 0.
int RowIndex(int levelNumber, int levelCount);

// Registers the table's loader (JSON: {"LevelDatas": [{"LevelID": 1, ...}, ...]}).
void RegisterLevelTableLoader();

} // namespace GameTable
