#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AttrValueBase.h"

// A list of integers kept in the stored settings as one string under Name(): the elements
// in decimal joined by "|" ("3|17|2"; the empty list is ""). Every changing operation
// rewrites the whole string and then notifies.
//
// Until Init() (or SetValue) there is no list: Value() is empty, and the changing
// operations and Refresh() log and do nothing, because saving then would overwrite the
// stored list with one that was never loaded.
class IntListAttrValue : public AttrValueBase<const std::vector<std::int32_t>&> {
public:
    using List = std::vector<std::int32_t>;

    // defaultValue is in the stored format.
    IntListAttrValue(std::string name, std::string defaultValue);

    const std::string& Default() const { return m_default; }
    // The live list, not a copy. The reference stays valid as long as this value and always
    // shows the current list: Init reloads it in place. Changes made through it reach the
    // store at the next Save() or changing operation.
    List& Value() { return m_list; }
    const List& Value() const { return m_list; }
    // Replaces the list and notifies; the store catches up at the next Save().
    void SetValue(List list);

    // Reloads from the store (Default() when the key is missing): pieces that are empty or
    // blank are dropped, a piece that is not a 32-bit decimal integer becomes 0. Then saves,
    // so the store holds the list in its exact format.
    void Init();
    void Refresh();

    void Add(std::int32_t v);
    // Does nothing at all, not even a save, when v is already in the list.
    void AddUnique(std::int32_t v);
    void Clear();
    // Removes the first element equal to v; saves whether or not there was one.
    void Remove(std::int32_t v);
    // Keeps the first occurrence of each value, in list order.
    void RemoveDuplicate();
    void Save();

    // The stored format both ways: Parse reads any text as Init does, Format writes a list.
    static List Parse(std::string_view text);
    static std::string Format(const List& list);

private:
    bool CheckLoaded(const char* operation) const;

    std::string m_default;
    List m_list;
    bool m_hasList = false;
};
