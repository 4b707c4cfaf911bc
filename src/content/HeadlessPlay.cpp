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

int StartRound(Scene& scene, GameScene& game) {
    int steps = 0;
    game.hud.ui->StartLevelPressed();
    while (game.drop.swipe->Timer > 0) steps += App::HeadlessFrame(scene);
    return steps;
}

int StartAndLaunch(Scene& scene, GameScene& game) { return StartRound(scene, game) + Launch(scene); }

int Launch(Scene& scene) {
    int steps = 0;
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
