#pragma once
// The replay screen's SAVE CLIP: the replay starts again from the launch at full speed and the clip saver
// records it, leaving the replay's own buttons out of the pictures.
namespace ts {

class Scene;
struct GameScene;

void BuildReplayClip(Scene& scene, GameScene& game);

}  // namespace ts
