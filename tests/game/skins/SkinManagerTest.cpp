/*
 * Checks how the skin manager builds its catalogue from a table and the stored settings, and how
 * unlocks, lookups and reward picks then behave. The table and any stored values have to be in
 * place before StartSkins, which reads both. A skin can be owned in three ways: as the first
 * record, through the table's IsUnlock flag, or through the stored list of ids. UnlockedSkin holds
 * only that last kind, so the tests look at the record flags and the stored list separately.
 */
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/support/RandomTools.h"
#include "tests/game/skins/SkinsWorld.h"

namespace skins_test {
namespace {

using List = IntListAttrValue::List;

// Five skins; the third is unlocked by the table itself, the fourth has no IsUnlock key.
constexpr const char* kFiveSkins = R"([
    {"SkinId": 1, "Prefab": "Car01", "Icon": "Car01", "IsUnlock": false},
    {"SkinId": 2, "Prefab": "Car02", "Icon": "Car02", "IsUnlock": false},
    {"SkinId": 3, "Prefab": "Car03", "Icon": "Car03", "IsUnlock": true},
    {"SkinId": 4, "Prefab": "Car04", "Icon": "Car04"},
    {"SkinId": 5, "Prefab": "Car05", "Icon": "Car05", "IsUnlock": false}
])";

class SkinManagerTest : public SkinsWorld {
protected:
    // Reads the flags of the records in table order, so the expected lists follow the table and
    // not the order of unlocking.
    std::vector<int> UnlockedIds() {
        std::vector<int> ids;
        for (const CarSkinInfo& info : Skins().SkinList)
            if (info.IsUnlock) ids.push_back(info.SkinId);
        return ids;
    }
};

TEST_F(SkinManagerTest, AFreshInstallOwnsOnlyTheStarterSkinAndStoresItsState) {
    UseTable(kFiveSkins);
    SkinManager& skins = StartSkins();
    ASSERT_EQ(skins.SkinList.size(), 5u);
    EXPECT_EQ(UnlockedIds(), (std::vector<int>{1, 3})) << "index 0 always, 3 because the table says so";
    EXPECT_FALSE(skins.SkinList[3].IsUnlock) << "a record without an IsUnlock key starts locked";
    EXPECT_EQ(skins.CurrentSkinId.Value(), 1);
    // Skins 1 and 3 are owned, yet the list is empty: neither the starter's place nor the table's
    // flag is copied into the stored unlocks.
    EXPECT_TRUE(skins.UnlockedSkin.Value().empty());
    EXPECT_EQ(skins.CurrentParking.Value(), 0);
    // The fallback differs from every valid result, so getting 1 back proves that the key was
    // really written.
    EXPECT_EQ(Store().GetInt("CurrentSkinId", -99), 1);
    EXPECT_EQ(Store().GetString("UnlockedSkin", "<none>"), "") << "the starter skin is owned without being stored";
    EXPECT_TRUE(Store().HasKey("CurrentParking"));
    ASSERT_TRUE(skins.GetCurrSkinInfo());
    EXPECT_EQ(skins.GetCurrSkinInfo()->Prefab, "Car01");
}

TEST_F(SkinManagerTest, TheStoredCurrentSkinIsAtLeastOneAndIsNotCheckedAgainstTheTable) {
    UseTable(kFiveSkins);
    struct Row {
        int stored;
        int current;
        bool hasRecord;
    };
    // Values below 1 are raised to 1 and stored that way, while 99 is kept although no record has
    // it. GetCurrSkinInfo can therefore return null, and its callers must allow for that.
    for (Row row : {Row{0, 1, true}, Row{-4, 1, true}, Row{1, 1, true}, Row{4, 4, true}, Row{99, 99, false}}) {
        Store().SetInt("CurrentSkinId", row.stored);
        SkinManager& skins = StartSkins();
        EXPECT_EQ(skins.CurrentSkinId.Value(), row.current) << row.stored;
        EXPECT_EQ(Store().GetInt("CurrentSkinId", -99), row.current) << "written back for " << row.stored;
        CarSkinInfo* current = skins.GetCurrSkinInfo();
        EXPECT_EQ(current != nullptr, row.hasRecord) << row.stored;
        if (current) {
            EXPECT_EQ(current->SkinId, row.current);
        }
    }
}

TEST_F(SkinManagerTest, StoredUnlocksUnlockTheirRecordsAndUnknownIdsAreKept) {
    UseTable(kFiveSkins);
    // One known id given twice and one that the table lacks: the record of skin 5 is unlocked, and
    // the list is kept as it stands, duplicate and 99 included.
    Store().SetString("UnlockedSkin", "5|99|5");
    Store().SetInt("CurrentParking", 3);
    SkinManager& skins = StartSkins();
    EXPECT_EQ(UnlockedIds(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(skins.UnlockedSkin.Value(), (List{5, 99, 5}));
    EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "5|99|5");
    EXPECT_EQ(skins.CurrentParking.Value(), 3);
}

TEST_F(SkinManagerTest, UnlockingStoresEveryCallAndLeavesTheCurrentSkin) {
    UseTable(kFiveSkins);
    SkinManager& skins = StartSkins();
    skins.UnlockSkin(4);
    // The second call changes no flag but still adds an entry, so the length of the stored list is
    // not the number of owned skins.
    skins.UnlockSkin(4);
    EXPECT_EQ(skins.UnlockedSkin.Value(), (List{4, 4}));
    EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "4|4");
    EXPECT_TRUE(skins.GetSkinInfo(4)->IsUnlock);
    EXPECT_EQ(skins.CurrentSkinId.Value(), 1);

    // An id without a record is stored like the others, while the owned records stay the same.
    skins.UnlockSkin(42);
    EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "4|4|42");
    EXPECT_EQ(UnlockedIds(), (std::vector<int>{1, 3, 4}));

    // What was unlocked survives a restart; Init rebuilds rather than appends.
    GGame::Game::ResetForTests();
    // The new manager reads \"4|4|42\" back from the store: skin 4 is owned again, and 42 still
    // matches nothing.
    EXPECT_EQ(StartSkins().SkinList.size(), 5u);
    EXPECT_EQ(UnlockedIds(), (std::vector<int>{1, 3, 4}));
    // A second Init on the same manager has to leave five records, not ten.
    Skins().Init();
    EXPECT_EQ(Skins().SkinList.size(), 5u);
}

TEST_F(SkinManagerTest, LookupFindsTheFirstRecordOfAnId) {
    UseTable(R"([{"SkinId": 7, "Prefab": "first"}, {"SkinId": 8}, {"SkinId": 7, "Prefab": "second"}])");
    SkinManager& skins = StartSkins();
    ASSERT_TRUE(skins.GetSkinInfo(7));
    EXPECT_EQ(skins.GetSkinInfo(7)->Prefab, "first");
    // The lookup returns the address of the record in SkinList, so a change made through it is a
    // change to the catalogue, and the pointer must not be kept once the list is rebuilt.
    EXPECT_EQ(skins.GetSkinInfo(7), &skins.SkinList[0]);
    EXPECT_FALSE(skins.GetSkinInfo(9));
    skins.UnlockSkin(7);
    EXPECT_TRUE(skins.SkinList[0].IsUnlock);
    EXPECT_FALSE(skins.SkinList[2].IsUnlock) << "only the first record of the id is unlocked";
}

TEST_F(SkinManagerTest, RewardPicksComeOnlyFromLockedRecordsAndEachOfThemComesUp) {
    UseTable(kFiveSkins);
    SkinManager& skins = StartSkins();
    // A fixed seed makes the counts below the same on every run.
    RandomTools::Seed(7);
    std::map<int, int> picked;
    // Each round draws once for the video and once for the chest into the same counts, so 300
    // rounds make 600 picks.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(skins.HasVideoRewardSkin());
        CarSkinInfo* video = skins.GetRandVideoRewardSkin();
        CarSkinInfo* chest = skins.GetRandChestRewardSkin();
        ASSERT_TRUE(video && chest);
        ++picked[video->SkinId];
        ++picked[chest->SkinId];
    }
    // The size is checked before the counts are read, because reading a missing id with [] would
    // add it to the map.
    EXPECT_EQ(picked.size(), 3u) << "skins 2, 4 and 5 are the locked ones";
    for (int id : {2, 4, 5}) EXPECT_GT(picked[id], 120) << id << " should come up about 200 times of 600";

    skins.UnlockSkin(2);
    skins.UnlockSkin(5);
    // Skin 4 is now the only locked one, so every draw must return it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(skins.GetRandVideoRewardSkin()->SkinId, 4);

    skins.UnlockSkin(4);
    EXPECT_FALSE(skins.HasVideoRewardSkin());
    EXPECT_FALSE(skins.HasChestRewardSkin());
    // The log is emptied first so that any line found afterwards comes from the failed pick.
    log.Clear();
    EXPECT_FALSE(skins.GetRandVideoRewardSkin()) << "a pick with nothing locked is a caller error, not a crash";
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(SkinManagerTest, TableKeysMatchWithoutRegardToCaseAndOthersAreIgnored) {
    // The keys differ in case from the usual spelling, some are unknown, and the last record has
    // none at all; none of this makes the table unreadable.
    UseTable(R"(// a comment line is allowed
    [
        {"skinid": 1, "PREFAB": "Car01", "icon": "Car01", "pAtH": "cars/one", "INVAILD": true, "colour": "red"},
        {"SkinID": 2, "isunlock": true, "Name": "Taxi"},
        {}
    ])");
    SkinManager& skins = StartSkins();
    ASSERT_EQ(skins.SkinList.size(), 3u);
    const CarSkinInfo& first = skins.SkinList[0];
    EXPECT_EQ(first.SkinId, 1);
    EXPECT_EQ(first.Prefab, "Car01");
    EXPECT_EQ(first.Icon, "Car01");
    EXPECT_EQ(first.Path, "cars/one");
    EXPECT_TRUE(first.Invaild);
    const CarSkinInfo& second = skins.SkinList[1];
    EXPECT_EQ(second.SkinId, 2);
    // This record is not the first, so it is owned through its flag alone.
    EXPECT_TRUE(second.IsUnlock);
    EXPECT_EQ(second.Prefab, "");
    EXPECT_FALSE(second.Invaild);
    const CarSkinInfo& empty = skins.SkinList[2];
    // An empty object still becomes a record, with id 0, empty names and no unlock.
    EXPECT_EQ(empty.SkinId, 0);
    EXPECT_EQ(empty.Icon, "");
    EXPECT_FALSE(empty.IsUnlock);
}

TEST_F(SkinManagerTest, AMissingOrMalformedTableLeavesAnEmptyCatalogueAndTheStoredStateAlone) {
    struct Row {
        const char* what;
        std::optional<std::string> table;
    };
    // One bad value rejects the whole table: in the fourth row the valid first record is dropped
    // along with the bad element. The id 4294967296 is 2 to the power of 32, one more than 32 bits
    // can hold.
    const Row rows[] = {
        {"no file", std::nullopt},
        {"not JSON", R"([{"SkinId": 1,)"},
        {"an object", R"({"SkinId": 1})"},
        {"an element that is no object", R"([{"SkinId": 1}, 2])"},
        {"an id that is text", R"([{"SkinId": "1"}])"},
        {"an id out of range", R"([{"SkinId": 4294967296}])"},
        {"a fractional id", R"([{"SkinId": 1.5}])"},
        {"a flag that is a number", R"([{"SkinId": 1, "IsUnlock": 1}])"},
        {"a name that is a number", R"([{"SkinId": 1, "Icon": 3}])"},
    };
    for (const Row& row : rows) {
        GGame::Game::ResetForTests();
        // The stored values are written anew for each row, since the row before ended by adding 3
        // to the list.
        Store().SetString("UnlockedSkin", "4|2");
        Store().SetInt("CurrentSkinId", 4);
        UseTable(row.table);
        // Cleared after the table is set and just before the start, so that the single expected
        // line comes from StartSkins.
        log.Clear();
        SkinManager& skins = StartSkins();
        EXPECT_TRUE(skins.SkinList.empty()) << row.what;
        EXPECT_EQ(log.Count("Table/skin.0.json"), 1) << row.what << ": one line naming the table";
        EXPECT_FALSE(skins.HasVideoRewardSkin()) << row.what;
        EXPECT_FALSE(skins.GetCurrSkinInfo()) << row.what;
        // The stored choice survives a table that cannot be read, so it applies again once a good
        // table is loaded.
        EXPECT_EQ(skins.CurrentSkinId.Value(), 4) << row.what;
        EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "4|2") << row.what;
        skins.UnlockSkin(3);
        // UnlockSkin adds to the stored list even when the catalogue is empty and there is no
        // record to mark.
        EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "4|2|3") << row.what << ": unlocking still works";
    }
}

TEST_F(SkinManagerTest, PicturesOfARecordLoadFromTheirFoldersOrAreNone) {
    // The records here are filled in by hand, so only the picture and model folders matter and no
    // manager is started.
    UseRealAssets();
    CarSkinInfo info;
    info.Prefab = "Car03";
    info.Icon = "Car03";
    ASSERT_TRUE(info.GetIconprite());
    EXPECT_EQ(info.GetIconprite()->path(), "CarSkinIcon/Car03");
    ASSERT_TRUE(info.GetPrefab());
    EXPECT_EQ(info.GetPrefab()->path(), "cars/Car03");

    CarSkinInfo missing;
    missing.Prefab = "NoSuchCar";
    // This name climbs out of the icon folder to the skin table, and it must give no picture.
    missing.Icon = "../Table/skin.0";
    EXPECT_FALSE(missing.GetIconprite());
    EXPECT_FALSE(missing.GetPrefab());
    EXPECT_FALSE(CarSkinInfo{}.GetIconprite()) << "a record without an icon name";
}

} // namespace
} // namespace skins_test
