/*
 * Loads the skin catalogue and answers questions about it. Init reads the whole JSON table through
 * ReadTable, which converts each element with ReadRecord, then lays the stored unlocks over the
 * records. After that SkinList is the shared state: the lookups hand out pointers into it, and
 * UnlockSkin keeps its flags in step with the stored list. Init has to run before the other
 * methods, because until then the list is empty.
 */
#include "game/skins/SkinManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/support/RandomTools.h"

namespace {

constexpr const char* kSkinTable = "Table/skin.0.json";

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes outside ASCII can give.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> AsInt(const nlohmann::json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Unsigned values are tested first because is_number_integer is true for them too. Read as
    // int64, 18446744073709551615 would wrap to -1 and pass the range check below. A value such as
    // 3.0 is a float to the parser and gives no result.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) return std::nullopt;
    return static_cast<int>(v);
}

// Fills one record from one table element; an empty result means success, otherwise it says
// what is wrong with the element.
std::string ReadRecord(const nlohmann::json& element, CarSkinInfo& info) {
    if (!element.is_object()) return "is not an object";
    // Keys match in any letter case. An unknown key is skipped and an absent one leaves the field
    // at its default, so only a wrong value type or range fails the element.
    for (const auto& item : element.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        auto wrong = [&key](const char* kind) { return "has a " + key + " that is not " + kind; };
        if (SameKey(key, "SkinId")) {
            std::optional<int> id = AsInt(value);
            if (!id) return wrong("a 32-bit integer");
            info.SkinId = *id;
        } else if (SameKey(key, "Prefab") || SameKey(key, "Path") || SameKey(key, "Icon")) {
            if (!value.is_string()) return wrong("a string");
            std::string& field = SameKey(key, "Prefab") ? info.Prefab : SameKey(key, "Path") ? info.Path : info.Icon;
            field = value.get<std::string>();
        } else if (SameKey(key, "Invaild") || SameKey(key, "IsUnlock")) {
            if (!value.is_boolean()) return wrong("a boolean");
            (SameKey(key, "Invaild") ? info.Invaild : info.IsUnlock) = value.get<bool>();
        }
    }
    return {};
}

// The table's records in table order, or nothing (with the reason logged) when the table is
// missing or not in the expected form. A partly read table would shift the shop's pages and
// could unlock the wrong skin at index 0, so any fault rejects the whole table.
std::optional<std::vector<CarSkinInfo>> ReadTable() {
    std::optional<std::string> text = eng::Resources::LoadText(kSkinTable, {});
    if (!text) {
        eng::Log::Error("Skin table ", kSkinTable, " is missing: the skin catalogue is empty");
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> parsed = eng::TryParseJson(*text, kSkinTable, error);
    if (!parsed) {
        eng::Log::Error("Skin table ", error, ": the skin catalogue is empty");
        return std::nullopt;
    }
    const nlohmann::json& table = *parsed;
    if (!table.is_array()) {
        eng::Log::Error("Skin table ", kSkinTable, " is not a JSON array: the skin catalogue is empty");
        return std::nullopt;
    }
    // Records are gathered locally and returned only after the last element passes, so the caller
    // never sees a partial list.
    std::vector<CarSkinInfo> records;
    records.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        CarSkinInfo info;
        if (std::string fault = ReadRecord(table[i], info); !fault.empty()) {
            eng::Log::Error("Skin table ", kSkinTable, ": element ", i, " ", fault, ": the skin catalogue is empty");
            return std::nullopt;
        }
        records.push_back(std::move(info));
    }
    return records;
}

} // namespace

void SkinManager::Init() {
    CurrentParking.Init();
    // A failed read becomes an empty catalogue, and start-up goes on without skins.
    SkinList = ReadTable().value_or(std::vector<CarSkinInfo>{});
    UnlockedSkin.Init();
    const IntListAttrValue::List& unlocked = UnlockedSkin.Value();
    for (std::size_t i = 0; i < SkinList.size(); ++i) {
        CarSkinInfo& info = SkinList[i];
        info.Init();
        // The flag is only ever raised here, so a record the table itself marks as unlocked stays
        // so without a stored entry. The first record is open to every player.
        if (i == 0 || std::find(unlocked.begin(), unlocked.end(), info.SkinId) != unlocked.end()) info.IsUnlock = true;
    }
    CurrentSkinId.Init();
    // A stored 0 or negative id becomes 1; larger ids pass unchanged, whether or not the catalogue
    // has them.
    CurrentSkinId.SetValue(std::max(CurrentSkinId.Value(), 1));
}

void SkinManager::UnlockSkin(int skinId) {
    // The id is stored even when no record carries it. The flag on the record makes the unlock
    // visible at once, without another Init.
    UnlockedSkin.Add(skinId);
    if (CarSkinInfo* info = GetSkinInfo(skinId)) info->IsUnlock = true;
}

// Returns the first match if ids repeat, and null for an unknown id. The pointer is into SkinList,
// so it lasts only until that vector is refilled.
CarSkinInfo* SkinManager::GetSkinInfo(int id) {
    auto it = std::find_if(SkinList.begin(), SkinList.end(), [id](const CarSkinInfo& info) { return info.SkinId == id; });
    return it == SkinList.end() ? nullptr : &*it;
}

bool SkinManager::HasVideoRewardSkin() const {
    return std::any_of(SkinList.begin(), SkinList.end(), [](const CarSkinInfo& info) { return !info.IsUnlock; });
}

CarSkinInfo* SkinManager::GetRandVideoRewardSkin() {
    // With four records of which the first and third are unlocked, the pick is between the second
    // and the fourth.
    std::vector<CarSkinInfo*> locked;
    for (CarSkinInfo& info : SkinList)
        if (!info.IsUnlock) locked.push_back(&info);
    return RandomTools::PickRandomOne(locked);
}
