#include "content/HeadlessPlay.h"

#include "content/GameBuilder.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/crowd/SwipeController.h"
#include "game/ui/UIController.h"

namespace ts {

int StartAndLaunch(Scene& scene, GameScene& game) {
    game.hud.ui->StartLevelPressed();
    return Launch(scene, game);
}

int Launch(Scene& scene, GameScene& game) {
    int steps = 0;
    while (game.drop.swipe->Timer > 0) steps += App::HeadlessFrame(scene);
    Input::SetMousePosition({Platform::screenWidth() / 2.f, Platform::screenHeight() / 2.f});
    Input::SetMouseButton(0, true);
    steps += App::HeadlessFrame(scene);
    Input::SetMouseButton(0, false);
    return steps + App::HeadlessFrame(scene);
}

int PlayUntilDropEnds(Scene& scene, GameScene& game) {
    int steps = 0;
    for (int frames = 0; frames < kMaxFramesPerDrop && !game.gameManager->IsGameOver(); ++frames)
        steps += App::HeadlessFrame(scene);
    return steps;
}

}  // namespace ts
