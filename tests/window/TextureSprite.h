#pragma once
// Kept apart from the UI test: the texture headers' pixel Image and the UI's Image component share
// a name, so no file can see both.
#include <string>

namespace ts::testing {

// Registers a 2×1 texture sprite, red on the left and blue on the right, drawn with sharp texels.
void RegisterRedBlueSprite(const std::string& name);

}  // namespace ts::testing
