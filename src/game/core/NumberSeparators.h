#pragma once
#include <string_view>

namespace ts {

// The group and decimal separators a language writes numbers with.
struct NumberSeparators {
    std::string_view group;
    std::string_view decimal;

    // Takes an ISO code ("de", also "de-DE", "de_AT" or "DE"); any language we do not know writes like English.
    static const NumberSeparators& ForLanguage(std::string_view language);
    static const NumberSeparators& English();
};

}  // namespace ts
