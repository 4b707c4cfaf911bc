#pragma once
// Pictures of a game controller's buttons for the prompts shown while the player plays with a pad: the face
// buttons as coloured discs with their letter, the shoulder buttons as a pill. Drawn with vector shapes in a
// dark rim, so they read on the sky, the snow and every panel alike.
namespace ts {

class PadGlyphs {
public:
    static constexpr const char* kA = "pad_a";
    static constexpr const char* kB = "pad_b";
    static constexpr const char* kShoulder = "pad_rb";
    static constexpr float kShoulderAspect = 1.7f;  // width over height
    static constexpr float kSide = 64;              // beside a button, in layout units

    // Registers every glyph above, and kA as the badge of the focus ring.
    static void RegisterAll();
};

}  // namespace ts
