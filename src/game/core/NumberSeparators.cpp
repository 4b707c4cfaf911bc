/*
 * Picks the group and decimal separators for a language code by scanning a small table whose rows
 * point at three shared constants. ForLanguage compares the part before any region suffix and
 * falls back to kEnglish, which is why "en" has no row. The returned references point at constants
 * that last for the whole program.
 */
#include "game/core/NumberSeparators.h"

#include <array>

namespace ts {

namespace {

// U+00A0 rather than the narrow U+202F some locales prefer: it is in Latin-1, so every font we ship draws it.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

const NumberSeparators kEnglish{",", "."};
const NumberSeparators kDotGroups{".", ","};
const NumberSeparators kSpaceGroups{kNoBreakSpace, ","};

struct LanguageRow {
    std::string_view code;
    const NumberSeparators* separators;
};

const std::array<LanguageRow, 16> kLanguages{{
    {"de", &kDotGroups},   {"es", &kDotGroups},   {"it", &kDotGroups},   {"nl", &kDotGroups},
    {"pt", &kDotGroups},   {"da", &kDotGroups},   {"id", &kDotGroups},   {"tr", &kDotGroups},
    {"fr", &kSpaceGroups}, {"ru", &kSpaceGroups}, {"pl", &kSpaceGroups}, {"cs", &kSpaceGroups},
    {"sv", &kSpaceGroups}, {"fi", &kSpaceGroups}, {"nb", &kSpaceGroups}, {"uk", &kSpaceGroups},
}};

// Cuts the language at its first separator, lowers ASCII capitals and compares: "de_AT" becomes
// "de" and matches, "deu" fails on length. Row codes must therefore be lowercase.
bool SameCode(std::string_view code, std::string_view language) {
    size_t end = language.find_first_of("-_.@");
    std::string_view head = language.substr(0, end);
    if (head.size() != code.size()) return false;
    for (size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != code[i]) return false;
    }
    return true;
}

}  // namespace

const NumberSeparators& NumberSeparators::English() { return kEnglish; }

const NumberSeparators& NumberSeparators::ForLanguage(std::string_view language) {
    for (const LanguageRow& row : kLanguages)
        if (SameCode(row.code, language)) return *row.separators;
    return kEnglish;
}

}  // namespace ts
