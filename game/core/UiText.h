#pragma once
#include <string>

// Texts the interface builds at run time ("LEVEL 7"): a term of the translation table in the
// current language (English when the language has none, `fallback` when neither has), with
// "{0}" replaced by a number.
namespace UiText {

std::string Format(const std::string& term, const std::string& fallback, long long number);

} // namespace UiText
