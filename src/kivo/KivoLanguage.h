#pragma once
// The device's system language as the two-letter code the services use.
#include <string>

namespace ts {

class KivoLanguage {
public:
    // From a locale name such as "sv_SE.UTF-8", "zh_TW" or "de". Languages the game has no code for, and
    // the separate simplified and traditional Chinese settings, are "en".
    static std::string CodeForLocale(const std::string& locale);
    // The locale of the environment (LC_ALL, LC_MESSAGES, LANG).
    static std::string SystemLocale();
};

}  // namespace ts
