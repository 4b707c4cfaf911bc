#pragma once
// A texture sprite for the UI drawing tests.
#include <string>

namespace ts::testing {

// Registers a 2×1 texture sprite, red on the left and blue on the right, drawn with sharp texels.
void RegisterRedBlueSprite(const std::string& name);

}  // namespace ts::testing
