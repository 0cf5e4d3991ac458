#pragma once
#include <string>
#include <string_view>

// Lower-casing of typed UTF-8 text by the rules of a language, so that answers compare
// without regard to letter case. Covers the cased scripts a player types in: Latin with
// its extensions, Greek (a capital sigma at the end of a word becomes the final form),
// Cyrillic, Armenian, Georgian, Glagolitic, Coptic and full-width Latin. Language rules:
// Turkish and Azerbaijani dotless and dotted i (I -> ı, İ -> i), Lithuanian keeps the dot
// of i under an accent. The language is a name ("Turkish") or a code ("tr", "tr-TR"), as
// LocalizationManager::CurrentLanguage() gives it. Everything else (digits, CJK, emoji)
// and malformed bytes are kept as they are.
namespace TextCase {

std::string ToLower(std::string_view utf8, std::string_view language);

} // namespace TextCase
