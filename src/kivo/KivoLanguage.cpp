/*
 * Reduces a locale name to one of the supported language codes, with English as the answer for the
 * rest.
 */
#include "kivo/KivoLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ts {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative char values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// A locale names Chinese apart from its simplified or traditional forms only when it gives no region or script.
bool IsPlainChinese(const std::string& rest) { return rest.empty(); }

}  // namespace

std::string KivoLanguage::CodeForLocale(const std::string& locale) {
    // "sv_SE.UTF-8" becomes "sv_se.utf-8", loses its encoding to give "sv_se", and splits into
    // "sv" and "se".
    std::string s = Lower(locale);
    size_t cut = s.find_first_of(".@");
    s = s.substr(0, cut);
    size_t sep = s.find_first_of("_-");
    std::string language = s.substr(0, sep);
    std::string rest = sep == std::string::npos ? "" : s.substr(sep + 1);
    static const char* kCodes[] = {"ar", "fr", "de", "it", "ja", "pl", "pt", "ru", "es", "sv", "vi"};
    for (const char* code : kCodes)
        if (language == code) return code;
    if (language == "zh" && IsPlainChinese(rest)) return "zh";
    return "en";
}

std::string KivoLanguage::SystemLocale() {
    // The first non-empty variable wins, in the order of precedence POSIX gives them; the fallback
    // "C" maps to "en".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "C";
}

}  // namespace ts
