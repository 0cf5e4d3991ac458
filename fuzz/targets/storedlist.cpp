// The stored list format ("3|17|2"): any stored text loads, and what is saved back loads as
// the same list and saves as the same text.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/core/IntListAttrValue.h"

BT_FUZZ_TARGET(storedlist) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const IntListAttrValue::List list = IntListAttrValue::Parse(text);
    const std::string saved = IntListAttrValue::Format(list);
    if (IntListAttrValue::Parse(saved) != list) fuzz::Fail("'" + saved + "' does not load as the list it was saved from");
    if (IntListAttrValue::Format(IntListAttrValue::Parse(saved)) != saved) fuzz::Fail("'" + saved + "' does not save alike");
    return 0;
}
