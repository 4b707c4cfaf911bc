#pragma once
// Driving a built game without a player: the start button, the launch tap, the drop to its end.
namespace ts {

class Scene;
struct GameScene;

// Longer than the crowd's own time limit, so that limit, not this one, ends a drop that never settles.
constexpr int kMaxFramesPerDrop = 60 * 60 * 4;

// Closes the advert card when one is up, as a player taps its close button.
void CloseAdvert(GameScene& game);
// Presses start, waits on the platform until the launch tap is armed and taps the screen centre, as a
// finger would. Returns the physics steps run.
int StartAndLaunch(Scene& scene, GameScene& game);
// Frames until the drop ends or kMaxFramesPerDrop have run. Returns the physics steps run.
int PlayUntilDropEnds(Scene& scene, GameScene& game);

}  // namespace ts
