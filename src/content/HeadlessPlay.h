#pragma once
// Driving a built game without a player: the start, the start button, the launch tap, the drop to its end.
#include <cstdint>

namespace ts {

class Scene;
struct GameScene;
enum class PadButton;

// Longer than the crowd's own time limit, so that limit, not this one, ends a drop that never settles.
constexpr int kMaxFramesPerDrop = 60 * 60 * 4;

// The game of a run without a player (autoplay, simulate, clip): headless, the random sequence from seed,
// built into scene, and its first frame run, which loads the save.
GameScene StartHeadless(Scene& scene, uint32_t seed);
// Closes the advert card when one is up, as a player taps its close button.
void CloseAdvert(GameScene& game);
// Presses start and waits on the platform until the launch tap is armed (closing any advert). Returns
// the physics steps run.
int StartRound(Scene& scene, GameScene& game);
// With the crew on its platform: waits until the launch tap is armed (closing any advert).
int WaitForLaunch(Scene& scene, GameScene& game);
// Taps the screen centre, as a finger would, to launch the waiting crew. Returns the physics steps run.
int Launch(Scene& scene);
// Presses a game controller's button and lets it go, a frame each, as a thumb would. Returns the physics steps run.
int PressPadButton(Scene& scene, PadButton button);
// Both of the above.
int StartAndLaunch(Scene& scene, GameScene& game);
// The crew waiting on its platform: waits until the launch tap is armed and taps the screen centre, again
// when something on the screen took the tap. Returns the physics steps run.
int Launch(Scene& scene, GameScene& game);
// Frames until the drop ends or kMaxFramesPerDrop have run. Returns the physics steps run.
int PlayUntilDropEnds(Scene& scene, GameScene& game);

}  // namespace ts
