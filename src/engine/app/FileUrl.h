#pragma once
// file:// addresses for the desktop's opener (SDL_OpenURL): an absolute path with every byte that is not
// plainly safe in a URL written as %XX, so spaces, '#', '?' and non-ASCII names survive the trip.
#include <string>

namespace ts {

std::string FileUrl(const std::string& absolutePath);

}  // namespace ts
