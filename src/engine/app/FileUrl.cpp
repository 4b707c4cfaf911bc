#include "engine/app/FileUrl.h"

#include <cstdio>

namespace ts {

std::string FileUrl(const std::string& absolutePath) {
    std::string url = "file://";
    if (absolutePath.empty() || absolutePath[0] != '/') url += '/';
    // Unsigned, so a byte such as 0xC3 prints as %C3 and not as a negative int.
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            url += hex;
        }
    }
    return url;
}

}  // namespace ts
