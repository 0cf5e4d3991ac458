#pragma once
#include <string>
#include <string_view>

// Lower-casing of typed UTF-8 text by the rules of a language, so that answers compare
// without regard to letter case. Every cased script is covered (Latin, Greek, Cyrillic,
// Armenian, Georgian, Cherokee and the rest of Unicode's lower-case mappings, Vithkuqi
// aside), with the context rule that a capital sigma ending a word takes the final form.
// Language rules: Turkish and Azerbaijani dotless and dotted i (I -> ı, İ -> i), Lithuanian
// keeps the dot of i under an accent. The language is a name ("Turkish") or a code ("tr",
// "tr-TR"), as LocalizationManager::CurrentLanguage() gives it. Uncased text (digits, CJK,
// emoji) and malformed bytes are kept as they are.
namespace TextCase {

std::string ToLower(std::string_view utf8, std::string_view language);

} // namespace TextCase
