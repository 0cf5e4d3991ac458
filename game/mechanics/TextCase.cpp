/*
 * Turns UTF-8 text into lower case, with special rules for some languages. ToLower picks the rules
 * from the language, decodes the whole text into code points so that a letter's neighbours can be
 * read, then walks them once and encodes the result. Letters whose small form depends on language
 * or position are caught first; the rest go through a binary search of the range table. No state
 * is kept between calls.
 */
#include "game/mechanics/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace TextCase {
namespace {

// Capitals first..last map to c + delta; with stride 2 only every other one, from first
// (the rest are the small letters of the pairs).
struct CaseRange {
    // Both ends are inclusive. Ranges must stay sorted and must not overlap, because the lookup
    // examines a single candidate range.
    char32_t first, last;
    // Signed, since some small letters lie below their capital: U+0178 maps to U+00FF, a delta of
    // -121.
    int32_t delta;
    // Used as a divisor in the lookup, so it must not be 0.
    uint8_t stride;
};

// Unicode's simple lower-case mappings, sorted by their first capital.
constexpr CaseRange kLower[] = {
    {0x0041, 0x005A, 32, 1},
    {0x00C0, 0x00D6, 32, 1},
    {0x00D8, 0x00DE, 32, 1},
    {0x0100, 0x012E, 1, 2},
    {0x0132, 0x0136, 1, 2},
    {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, 0x00FF - 0x0178, 1},
    {0x0179, 0x017D, 1, 2},
    {0x0181, 0x0181, 0x0253 - 0x0181, 1},
    {0x0182, 0x0184, 1, 2},
    {0x0186, 0x0186, 0x0254 - 0x0186, 1},
    {0x0187, 0x0187, 1, 1},
    {0x0189, 0x018A, 0x0256 - 0x0189, 1},
    {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 0x01DD - 0x018E, 1},
    {0x018F, 0x018F, 0x0259 - 0x018F, 1},
    {0x0190, 0x0190, 0x025B - 0x0190, 1},
    {0x0191, 0x0191, 1, 1},
    {0x0193, 0x0193, 0x0260 - 0x0193, 1},
    {0x0194, 0x0194, 0x0263 - 0x0194, 1},
    {0x0196, 0x0196, 0x0269 - 0x0196, 1},
    {0x0197, 0x0197, 0x0268 - 0x0197, 1},
    {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 0x026F - 0x019C, 1},
    {0x019D, 0x019D, 0x0272 - 0x019D, 1},
    {0x019F, 0x019F, 0x0275 - 0x019F, 1},
    {0x01A0, 0x01A4, 1, 2},
    {0x01A6, 0x01A6, 0x0280 - 0x01A6, 1},
    {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 0x0283 - 0x01A9, 1},
    {0x01AC, 0x01AC, 1, 1},
    {0x01AE, 0x01AE, 0x0288 - 0x01AE, 1},
    {0x01AF, 0x01AF, 1, 1},
    {0x01B1, 0x01B2, 0x028A - 0x01B1, 1},
    {0x01B3, 0x01B5, 1, 2},
    {0x01B7, 0x01B7, 0x0292 - 0x01B7, 1},
    {0x01B8, 0x01B8, 1, 1},
    {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 2, 1},
    {0x01C5, 0x01C5, 1, 1},
    {0x01C7, 0x01C7, 2, 1},
    {0x01C8, 0x01C8, 1, 1},
    {0x01CA, 0x01CA, 2, 1},
    {0x01CB, 0x01DB, 1, 2},
    {0x01DE, 0x01EE, 1, 2},
    {0x01F1, 0x01F1, 2, 1},
    {0x01F2, 0x01F4, 1, 2},
    {0x01F6, 0x01F6, 0x0195 - 0x01F6, 1},
    {0x01F7, 0x01F7, 0x01BF - 0x01F7, 1},
    {0x01F8, 0x021E, 1, 2},
    {0x0220, 0x0220, 0x019E - 0x0220, 1},
    {0x0222, 0x0232, 1, 2},
    {0x023A, 0x023A, 0x2C65 - 0x023A, 1},
    {0x023B, 0x023B, 1, 1},
    {0x023D, 0x023D, 0x019A - 0x023D, 1},
    {0x023E, 0x023E, 0x2C66 - 0x023E, 1},
    {0x0241, 0x0241, 1, 1},
    {0x0243, 0x0243, 0x0180 - 0x0243, 1},
    {0x0244, 0x0244, 0x0289 - 0x0244, 1},
    {0x0245, 0x0245, 0x028C - 0x0245, 1},
    {0x0246, 0x024E, 1, 2},
    {0x0370, 0x0372, 1, 2},
    {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 0x03F3 - 0x037F, 1},
    {0x0386, 0x0386, 0x03AC - 0x0386, 1},
    {0x0388, 0x038A, 0x03AD - 0x0388, 1},
    {0x038C, 0x038C, 0x03CC - 0x038C, 1},
    {0x038E, 0x038F, 0x03CD - 0x038E, 1},
    {0x0391, 0x03A1, 32, 1},
    {0x03A3, 0x03AB, 32, 1},
    {0x03CF, 0x03CF, 0x03D7 - 0x03CF, 1},
    {0x03D8, 0x03EE, 1, 2},
    {0x03F4, 0x03F4, 0x03B8 - 0x03F4, 1},
    {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, 0x03F2 - 0x03F9, 1},
    {0x03FA, 0x03FA, 1, 1},
    {0x03FD, 0x03FF, 0x037B - 0x03FD, 1},
    {0x0400, 0x040F, 80, 1},
    {0x0410, 0x042F, 32, 1},
    {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2},
    {0x04C0, 0x04C0, 0x04CF - 0x04C0, 1},
    {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x052E, 1, 2},
    {0x0531, 0x0556, 48, 1},
    {0x10A0, 0x10C5, 0x2D00 - 0x10A0, 1},
    {0x10C7, 0x10C7, 0x2D27 - 0x10C7, 1},
    {0x10CD, 0x10CD, 0x2D2D - 0x10CD, 1},
    {0x13A0, 0x13EF, 0xAB70 - 0x13A0, 1},
    {0x13F0, 0x13F5, 8, 1},
    {0x1C90, 0x1CBA, 0x10D0 - 0x1C90, 1},
    {0x1CBD, 0x1CBF, 0x10FD - 0x1CBD, 1},
    {0x1E00, 0x1E94, 1, 2},
    {0x1E9E, 0x1E9E, 0x00DF - 0x1E9E, 1},
    {0x1EA0, 0x1EFE, 1, 2},
    {0x1F08, 0x1F0F, -8, 1},
    {0x1F18, 0x1F1D, -8, 1},
    {0x1F28, 0x1F2F, -8, 1},
    {0x1F38, 0x1F3F, -8, 1},
    {0x1F48, 0x1F4D, -8, 1},
    {0x1F59, 0x1F5F, -8, 2},
    {0x1F68, 0x1F6F, -8, 1},
    {0x1F88, 0x1F8F, -8, 1},
    {0x1F98, 0x1F9F, -8, 1},
    {0x1FA8, 0x1FAF, -8, 1},
    {0x1FB8, 0x1FB9, -8, 1},
    {0x1FBA, 0x1FBB, 0x1F70 - 0x1FBA, 1},
    {0x1FBC, 0x1FBC, 0x1FB3 - 0x1FBC, 1},
    {0x1FC8, 0x1FCB, 0x1F72 - 0x1FC8, 1},
    {0x1FCC, 0x1FCC, 0x1FC3 - 0x1FCC, 1},
    {0x1FD8, 0x1FD9, -8, 1},
    {0x1FDA, 0x1FDB, 0x1F76 - 0x1FDA, 1},
    {0x1FE8, 0x1FE9, -8, 1},
    {0x1FEA, 0x1FEB, 0x1F7A - 0x1FEA, 1},
    {0x1FEC, 0x1FEC, 0x1FE5 - 0x1FEC, 1},
    {0x1FF8, 0x1FF9, 0x1F78 - 0x1FF8, 1},
    {0x1FFA, 0x1FFB, 0x1F7C - 0x1FFA, 1},
    {0x1FFC, 0x1FFC, 0x1FF3 - 0x1FFC, 1},
    {0x2126, 0x2126, 0x03C9 - 0x2126, 1},
    {0x212A, 0x212A, 0x006B - 0x212A, 1},
    {0x212B, 0x212B, 0x00E5 - 0x212B, 1},
    {0x2132, 0x2132, 0x214E - 0x2132, 1},
    {0x2160, 0x216F, 16, 1},
    {0x2183, 0x2183, 1, 1},
    {0x24B6, 0x24CF, 26, 1},
    {0x2C00, 0x2C2F, 48, 1},
    {0x2C60, 0x2C60, 1, 1},
    {0x2C62, 0x2C62, 0x026B - 0x2C62, 1},
    {0x2C63, 0x2C63, 0x1D7D - 0x2C63, 1},
    {0x2C64, 0x2C64, 0x027D - 0x2C64, 1},
    {0x2C67, 0x2C6B, 1, 2},
    {0x2C6D, 0x2C6D, 0x0251 - 0x2C6D, 1},
    {0x2C6E, 0x2C6E, 0x0271 - 0x2C6E, 1},
    {0x2C6F, 0x2C6F, 0x0250 - 0x2C6F, 1},
    {0x2C70, 0x2C70, 0x0252 - 0x2C70, 1},
    {0x2C72, 0x2C72, 1, 1},
    {0x2C75, 0x2C75, 1, 1},
    {0x2C7E, 0x2C7F, 0x023F - 0x2C7E, 1},
    {0x2C80, 0x2CE2, 1, 2},
    {0x2CEB, 0x2CED, 1, 2},
    {0x2CF2, 0x2CF2, 1, 1},
    {0xA640, 0xA66C, 1, 2},
    {0xA680, 0xA69A, 1, 2},
    {0xA722, 0xA72E, 1, 2},
    {0xA732, 0xA76E, 1, 2},
    {0xA779, 0xA77B, 1, 2},
    {0xA77D, 0xA77D, 0x1D79 - 0xA77D, 1},
    {0xA77E, 0xA786, 1, 2},
    {0xA78B, 0xA78B, 1, 1},
    {0xA78D, 0xA78D, 0x0265 - 0xA78D, 1},
    {0xA790, 0xA792, 1, 2},
    {0xA796, 0xA7A8, 1, 2},
    {0xA7AA, 0xA7AA, 0x0266 - 0xA7AA, 1},
    {0xA7AB, 0xA7AB, 0x025C - 0xA7AB, 1},
    {0xA7AC, 0xA7AC, 0x0261 - 0xA7AC, 1},
    {0xA7AD, 0xA7AD, 0x026C - 0xA7AD, 1},
    {0xA7AE, 0xA7AE, 0x026A - 0xA7AE, 1},
    {0xA7B0, 0xA7B0, 0x029E - 0xA7B0, 1},
    {0xA7B1, 0xA7B1, 0x0287 - 0xA7B1, 1},
    {0xA7B2, 0xA7B2, 0x029D - 0xA7B2, 1},
    {0xA7B3, 0xA7B3, 0xAB53 - 0xA7B3, 1},
    {0xA7B4, 0xA7C2, 1, 2},
    {0xA7C4, 0xA7C4, 0xA794 - 0xA7C4, 1},
    {0xA7C5, 0xA7C5, 0x0282 - 0xA7C5, 1},
    {0xA7C6, 0xA7C6, 0x1D8E - 0xA7C6, 1},
    {0xA7C7, 0xA7C9, 1, 2},
    {0xA7D0, 0xA7D0, 1, 1},
    {0xA7D6, 0xA7D8, 1, 2},
    {0xA7F5, 0xA7F5, 1, 1},
    {0xFF21, 0xFF3A, 32, 1},
    {0x10400, 0x10427, 40, 1},
    {0x104B0, 0x104D3, 40, 1},
    {0x10C80, 0x10CB2, 64, 1},
    {0x118A0, 0x118BF, 32, 1},
    {0x16E40, 0x16E5F, 32, 1},
    {0x1E900, 0x1E921, 34, 1},
};

// Malformed bytes travel through as code points above Unicode's range, to be written
// back as the byte they were.
constexpr char32_t kRawByte = 0x110000;

constexpr char32_t kCombiningDotAbove = 0x0307;
// Left out of kLower, since its small form depends on the language and can take two code points;
// ToLower handles it before the table is asked.
constexpr char32_t kCapitalDottedI = 0x0130;
constexpr char32_t kSmallDotlessI = 0x0131;
// The table does map this letter, but to the ordinary small sigma, so ToLower must test for it
// before falling back to the table.
constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;

// The two special sets change how i, j and their accented forms are lowered; every other letter is
// treated alike under all three.
enum class Rules { Default, Turkic, Lithuanian };

// Reads the part before the first hyphen or underscore, so "tr-TR" and "TR_tr" both give "tr", and
// accepts English language names as well. The part must match in full; an empty or unlisted
// language gets the default rules.
Rules RulesFor(std::string_view language) {
    std::string code;
    for (char c : language) {
        if (c == '-' || c == '_') break;
        // Folded by hand for ASCII letters, so the result does not hang on the C locale.
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    if (code == "tr" || code == "turkish" || code == "az" || code == "azerbaijani" || code == "azeri") return Rules::Turkic;
    if (code == "lt" || code == "lithuanian") return Rules::Lithuanian;
    return Rules::Default;
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length of the sequence. A stray continuation byte
        // (0x80 to 0xBF) or a byte from 0xF8 up gives 0, which marks it as malformed.
        size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        // Checked before the loop below, so a sequence cut off by the end of the text is not read
        // past it.
        bool ok = n > 0 && i + n <= s.size();
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. For C3 89
        // this gives 3, then 3 * 64 + 9 = 0xC9.
        char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; ok && k < n; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            // One byte is given up and reading resumes at the next, so a good character after a
            // broken one is not lost. A text ending in E2 82 yields two raw entries, one for each
            // byte.
            out.push_back(kRawByte + b);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

void Encode(char32_t cp, std::string& out) {
    // Raw bytes are tested first because their numbers would otherwise fall into the four-byte
    // branch. The entry 0x1100E2 gives back the single byte E2.
    if (cp >= kRawByte) {
        out += static_cast<char>(cp - kRawByte);
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Four bits go in the lead byte and six in each of the other two: U+2C65 becomes E2 B1 A5.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Gives the small form of one code point, or the code point itself when it has none. Raw byte
// entries lie above the last range and so come back unchanged.
char32_t SimpleLower(char32_t c) {
    // Finds the first range that starts after c, so the one before it is the sole range that can
    // hold c.
    auto it = std::upper_bound(std::begin(kLower), std::end(kLower), c,
                               [](char32_t v, const CaseRange& r) { return v < r.first; });
    // Anything below 'A' has no range before it, and stepping back from the first entry would
    // leave the table.
    if (it == std::begin(kLower)) return c;
    const CaseRange& r = *std::prev(it);
    // Rejects gaps between ranges and, with stride 2, the small letters inside one: U+0102 is an
    // even step from U+0100 and maps to U+0103, while U+0101 is an odd step and stays.
    if (c > r.last || (c - r.first) % r.stride != 0) return c;
    return static_cast<char32_t>(static_cast<int32_t>(c) + r.delta);
}

// Small letters of the cased scripts (close enough for the sigma rule's "a letter of a word").
bool IsSmallLetter(char32_t c) {
    // Several ranges take in whole blocks, capitals included. That suits IsCased, the one caller,
    // which wants capitals and small letters alike.
    return (c >= 'a' && c <= 'z') || c == 0xB5 || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x0100 && c <= 0x02AF) ||
           (c >= 0x0371 && c <= 0x03FF && c != 0x0374 && c != 0x0375 && c != 0x037E && c != 0x0384 && c != 0x0385 &&
            c != 0x0387) ||
           (c >= 0x0430 && c <= 0x052F && (c < 0x0482 || c > 0x0489)) || (c >= 0x0561 && c <= 0x0587) ||
           (c >= 0x10D0 && c <= 0x10FF) || (c >= 0x1D00 && c <= 0x1DBF) || (c >= 0x1E00 && c <= 0x1FFF) ||
           (c >= 0x2C30 && c <= 0x2D2F) || (c >= 0xA640 && c <= 0xA7FF) || (c >= 0xFF41 && c <= 0xFF5A);
}

bool IsCased(char32_t c) { return SimpleLower(c) != c || c == kCapitalDottedI || IsSmallLetter(c); }

// Marks and punctuation a word may carry between its letters (the apostrophe of "don't").
bool IsCaseIgnorable(char32_t c) {
    // These are skipped when looking for a neighbouring letter, so they neither end a word nor
    // count as part of the evidence. A space is not among them and does end the search.
    return c == '\'' || c == '.' || c == ':' || c == '^' || c == '`' || c == 0xA8 || c == 0xAD || c == 0xAF || c == 0xB4 ||
           c == 0xB7 || c == 0xB8 || c == 0x2018 || c == 0x2019 || c == 0x2027 || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x0483 && c <= 0x0489) || (c >= 0x200B && c <= 0x200F);
}

// A capital sigma that ends a word: a cased letter before it and none after it.
bool EndsWord(const std::vector<char32_t>& s, size_t i) {
    // Walks back to the nearest character that is not ignorable. The index is lowered after the
    // test against 0, so the unsigned value cannot wrap.
    size_t j = i;
    bool before = false;
    while (j > 0) {
        char32_t c = s[--j];
        if (IsCaseIgnorable(c)) continue;
        before = IsCased(c);
        break;
    }
    // A sigma with no letter before it keeps the ordinary form, so a lone capital sigma becomes
    // U+03C3.
    if (!before) return false;
    for (size_t k = i + 1; k < s.size(); ++k) {
        if (IsCaseIgnorable(s[k])) continue;
        // The first character that counts decides: a letter means the word goes on, while a space,
        // a digit or a raw byte means it has ended.
        return !IsCased(s[k]);
    }
    // Nothing but ignorable characters, or nothing at all, follows up to the end of the text.
    return true;
}

// Accents that sit above a letter, after which Lithuanian keeps the dot of i.
bool IsAccentAbove(char32_t c) {
    return (c >= 0x0300 && c <= 0x0314) || (c >= 0x033D && c <= 0x0344) || c == 0x0346 || (c >= 0x034A && c <= 0x034C) ||
           (c >= 0x0350 && c <= 0x0352) || c == 0x0357 || c == 0x035B || (c >= 0x0363 && c <= 0x036F);
}

} // namespace

// Lowers the text under the rules of the given language. The result can be longer than the input:
// under the default rules U+0130 takes two bytes and becomes i plus a combining dot, three bytes.
// The reserved size is therefore a starting guess and not a limit.
std::string ToLower(std::string_view utf8, std::string_view language) {
    Rules rules = RulesFor(language);
    // The neighbour tests below read this list and not the output, so they see the letters in
    // their original case.
    std::vector<char32_t> s = Decode(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Zero stands for the end of the text; it matches neither the combining dot nor an accent,
        // so the last letter needs no test of its own.
        char32_t next = i + 1 < s.size() ? s[i + 1] : 0;
        if (c == kCapitalDottedI) {
            Encode('i', out);
            // The dot is kept as a separate mark so that the letter stays distinct from a plain i;
            // in the Turkic rules the plain i already is its small form.
            if (rules != Rules::Turkic) Encode(kCombiningDotAbove, out);
        } else if (c == 'I' && rules == Rules::Turkic) {
            // I with a combining dot above is the dotted i written in two parts.
            if (next == kCombiningDotAbove) {
                Encode('i', out);
                // Steps over the combining dot, which the dotted i has absorbed; left in, it would
                // be written a second time.
                ++i;
            } else {
                Encode(kSmallDotlessI, out);
            }
        } else if (c == kCapitalSigma) {
            // In a word such as ΣΑΣ the first sigma becomes the ordinary small one and the last
            // the final form.
            Encode(EndsWord(s, i) ? kFinalSigma : kSmallSigma, out);
        } else if (rules == Rules::Lithuanian && (c == 0xCC || c == 0xCD || c == 0x0128)) {
            // The accented capital is taken apart so the dot can go between letter and accent:
            // U+00CC becomes i, U+0307, U+0300.
            Encode('i', out);
            Encode(kCombiningDotAbove, out);
            Encode(c == 0xCC ? 0x0300 : c == 0xCD ? 0x0301 : 0x0303, out);
        } else if (rules == Rules::Lithuanian && (c == 'I' || c == 'J' || c == 0x012E) && IsAccentAbove(next)) {
            Encode(SimpleLower(c), out);
            // Adds just the dot; the accent itself is written by the next round of the loop, which
            // keeps the order letter, dot, accent.
            Encode(kCombiningDotAbove, out);
        } else {
            Encode(SimpleLower(c), out);
        }
    }
    return out;
}

} // namespace TextCase
