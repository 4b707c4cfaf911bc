#pragma once
// Builds the game's scene as an editor would have laid it out: the root object, the HUD, the drop view
// and the town.
#include "content/DropViewBuilder.h"
#include "content/HudBuilder.h"
#include "content/TownViewBuilder.h"

namespace ts {

class Scene;
class GameManager;
class AudioManager;
class Kivo;
class DropReplay;

// The store pages the game links to: its own (the review prompt's "rate") and the maker's other game.
inline constexpr const char* kReviewAddress = "https://tumblestack.example/store/tumblestack-mogul";
inline constexpr const char* kOtherGameAddress = "https://tumblestack.example/store";

struct GameScene {
    GameManager* gameManager = nullptr;
    AudioManager* audio = nullptr;
    Kivo* kivo = nullptr;
    DropReplay* replay = nullptr;  // the replay of the last drop, on the root
    DropView drop;
    TownView town;
    Hud hud;
};

GameScene BuildGame(Scene& scene);

}  // namespace ts
