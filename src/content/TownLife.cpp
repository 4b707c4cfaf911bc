/*
 * Fills the town with a fenced paddock of wandering animals, three walkers on repeating paths, a
 * seated neighbour and five cash triggers. The objects hang below the town object, so the
 * positions here are local to it, or to the paddock for what stands inside. The avatar is handed
 * only to the paddock's visibility controller. BuildCashPickups is a separate call because its
 * caller gets the controllers back.
 */
#include "content/TownLife.h"

#include <string>

#include "content/TownProps.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelCache.h"
#include "game/town/ChickController.h"
#include "game/town/GoatController.h"
#include "game/town/HorseController.h"
#include "game/town/PathFollower.h"
#include "game/town/PickupController.h"
#include "game/town/SetAnimController.h"
#include "game/town/VisibilityController.h"

namespace ts {

namespace {

using namespace TownProps;

// The paddock south-east of the plaza.
constexpr Vec3 kPaddock{20, 0, -18};
// Half the width along x and half the depth along z, which Vec2 holds in y. Around kPaddock that
// gives x from 11 to 29 and z from -24 to -12 in the town.
constexpr Vec2 kPaddockHalf{9, 6};

template <typename T>
T& Animal(Scene& scene, GameObject& parent, const std::string& model, Vec3 at, Vec3 size, Color color) {
    GameObject& g = TownProps::Model(scene, parent, model, at, size, color);
    auto& a = g.Add<T>();
    return a;
}

void BuildPaddock(Scene& scene, GameObject& town, GameObject& avatar) {
    GameObject& paddock = scene.Create("Paddock", &town);
    paddock.transform().SetLocalPosition(kPaddock);
    const Vec2 h = kPaddockHalf;
    // Corners are local to the paddock. The sides come out 18 and 12 long, both multiples of the
    // 2-unit post spacing in Fence, so posts land exactly on the corners.
    Fence(scene, paddock, {-h.x, 0, -h.y}, {h.x, 0, -h.y});
    Fence(scene, paddock, {-h.x, 0, h.y}, {h.x, 0, h.y});
    Fence(scene, paddock, {-h.x, 0, -h.y}, {-h.x, 0, h.y});
    Fence(scene, paddock, {h.x, 0, -h.y}, {h.x, 0, h.y});
    Block(scene, paddock, "Hay", {6, 0, 3.5f}, {1.4f, 0.9f, 1.0f}, Color::FromRgb(0xE8C766), true);
    Block(scene, paddock, "Trough", {-6, 0, -4}, {2.f, 0.5f, 0.7f}, Color::FromRgb(0x8A5A3B), true);

    // The animals are only moved and drawn while the paddock can be on screen.
    GameObject& herd = scene.Create("Herd", &paddock);
    // The remainder of i staggers the chicks in two rows: x runs -5, -3.6, -2.2, -0.8 while z
    // alternates between 1.5 and 0.7.
    for (int i = 0; i < 4; ++i) {
        auto& chick = Animal<ChickController>(scene, herd, "chick", {-5.f + 1.4f * i, 0, 1.5f - 0.8f * (i % 2)},
                                              {0.25f, 0.3f, 0.3f}, Color::FromRgb(0xF7E26B));
        chick.WanderWidth = 1.2f;
        chick.WanderHeight = 1.2f;
        chick.WanderTopSpeed = 0.5f;
    }
    for (float x : {-1.5f, 2.f}) {
        auto& goat = Animal<GoatController>(scene, herd, "goat", {x, 0, -2}, {0.4f, 0.9f, 1.0f},
                                            Color::FromRgb(0xE6E1D6));
        goat.WanderWidth = 2.5f;
        goat.WanderHeight = 2.f;
    }
    auto& horse = Animal<HorseController>(scene, herd, "horse", {5, 0, -1}, {0.7f, 1.7f, 2.0f},
                                          Color::FromRgb(0x8A5A3B));
    horse.WanderWidth = 2.f;
    horse.WanderHeight = 2.f;

    // The controller sits on the paddock and its subject is the herd below it, so the fences, hay
    // and trough are not part of what it governs.
    auto& seen = paddock.Add<VisibilityController>();
    seen.Subject.Reset(&herd);
    seen.Player.Reset(&avatar);
    seen.BoundSize = {h.x, 1, h.y};
    seen.VisibleAreaLPortrait = {-9, 9, -20, 6};
    seen.VisibleAreaLandscape = {-16, 16, -14, 5};
}

// A townsperson who walks a loop of the street, waving at the turn.
void Walker(Scene& scene, GameObject& town, Vec3 start, Color clothes, std::vector<PathNode> path, float speed) {
    GameObject& person = Person(scene, town, "townsperson", start, clothes);
    auto& follower = town.scene().Create("PathFollower", &town).Add<PathFollower>();
    follower.Repeat = true;
    follower.TurnSpeed = 4;
    follower.CatchupSpeed = 0.2f;
    follower.Path = std::move(path);
    follower.SetTarget(&person);
    follower.Play(speed);
}

void BuildTownspeople(Scene& scene, GameObject& town) {
    // The first and last nodes share a position in all three walks, so a repeat starts where the
    // previous round ended. Neighbouring nodes with one position make a pause, as at 20.5 before
    // the walk back.
    Walker(scene, town, {-28, 0, 4}, Color::FromRgb(0x3E7CB1),
           {{"w", 0, {0, 0, 0}}, {"", 14, {20, 0, 0}}, {"wv", 16, {20.5f, 0, 0}}, {"w", 18, {20.5f, 0, 1.8f}},
            {"", 32, {0.5f, 0, 1.8f}}, {"w", 34, {0, 0, 0}}},
           1.f);
    Walker(scene, town, {12, 0, 5.5f}, Color::FromRgb(0x4E9F6E),
           {{"w", 0, {0, 0, 0}}, {"", 10, {14, 0, 0}}, {"s", 11, {14, 0, 0}}, {"w", 14, {14, 0, 0}},
            {"", 24, {0, 0, 0}}, {"s", 25, {0, 0, 0}}, {"w", 27, {0, 0, 0}}},
           1.f);
    Walker(scene, town, {-2, 0, -24}, Color::FromRgb(0xD9534F),
           {{"r", 0, {0, 0, 0}}, {"", 5, {0, 0, 14}}, {"wv", 6, {0, 0, 14}}, {"r", 8, {0, 0, 14}}, {"", 13, {0, 0, 0}}},
           1.f);

    // A neighbour on the plaza's bench.
    GameObject& sitter = Person(scene, town, "townsperson", {4.5f, 0.05f, -5.1f}, Color::FromRgb(0x9B6BD6));
    sitter.transform().SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));
    sitter.Add<SetAnimController>().AnimationName = "sit";
}

}  // namespace

void BuildTownLife(Scene& scene, GameObject& town, GameObject& avatar) {
    BuildPaddock(scene, town, avatar);
    BuildTownspeople(scene, town);
}

// The pointers are in the order of spots and own nothing: the components belong to the objects
// created under the town.
std::vector<PickupController*> BuildCashPickups(Scene& scene, GameObject& town) {
    std::vector<PickupController*> out;
    const Vec3 spots[] = {{-7, 0, -8}, {9, 0, -11}, {-18, 0, -16}, {26, 0, 1}, {-26, 0, 20}};
    for (Vec3 at : spots) {
        GameObject& g = scene.Create("CashPickup", &town);
        g.SetTag("bonus");
        // The object is lifted by half the trigger's height, so the 1.6 high box reaches from the
        // ground to 1.6. Change both together, and the model's offset with them.
        g.transform().SetLocalPosition(at + Vec3{0, 0.8f, 0});
        g.Add<BoxCollider>(Vec3{1.f, 1.6f, 1.f}).SetTrigger(true);
        TownProps::Model(scene, g, "cash_pickup", {0, -0.2f, 0}, {0.7f, 0.7f, 0.18f}, Color::FromRgb(0xF5C542));
        out.push_back(&g.Add<PickupController>());
    }
    return out;
}

}  // namespace ts
