#include "content/HeadlessPlay.h"

#include "content/GameBuilder.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/crowd/SwipeController.h"
#include "game/ui/UIController.h"
#include "kivo/SponsorAdCard.h"

namespace ts {

GameScene StartHeadless(Scene& scene, uint32_t seed) {
    Platform::SetHeadless(true);
    Random::InitState(seed);
    GameScene game = BuildGame(scene);
    App::HeadlessFrame(scene);
    return game;
}

void CloseAdvert(GameScene& game) {
    SponsorAdCard* card = game.hud.sponsor.card;
    if (card && card->Showing() && game.hud.sponsor.close) game.hud.sponsor.close->onClick.Invoke();
}

int StartRound(Scene& scene, GameScene& game) {
    CloseAdvert(game);
    game.hud.ui->StartLevelPressed();
    return WaitForLaunch(scene, game);
}

int WaitForLaunch(Scene& scene, GameScene& game) {
    int steps = 0;
    // The jump may bring an advert up; a player closes it, and the game clock runs again.
    while (game.drop.swipe->Timer > 0) {
        CloseAdvert(game);
        steps += App::HeadlessFrame(scene);
    }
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

int PressPadButton(Scene& scene, PadButton button) {
    Input::SetPadButton(button, true);
    int steps = App::HeadlessFrame(scene);
    Input::SetPadButton(button, false);
    return steps + App::HeadlessFrame(scene);
}

int Launch(Scene& scene, GameScene& game) {
    int steps = WaitForLaunch(scene, game);
    // A notice over the platform (a member lost on the last drop) takes the first tap, as it would a
    // player's; the player taps again.
    for (int tries = 0; tries < 3 && game.gameManager->IsWaiting(); ++tries) steps += Launch(scene);
    return steps;
}

int PlayUntilDropEnds(Scene& scene, GameScene& game) {
    int steps = 0;
    for (int frames = 0; frames < kMaxFramesPerDrop && !game.gameManager->IsGameOver(); ++frames)
        steps += App::HeadlessFrame(scene);
    return steps;
}

}  // namespace ts
