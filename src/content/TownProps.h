#pragma once
// The pieces the town is built from: models with coloured stand-ins where a model file is missing, solid
// blocks, labels on the ground and signs, and the town's trees, fences and benches.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace ts {

class GameObject;
class Material;
class Scene;

namespace TownProps {

// The walkable floor's layer: tap-to-move rays look for it.
constexpr int kGroundLayer = 3;

// The town's ground: grass, the roads and paths, the kerbs along them.
constexpr Color kGrass = Color::FromRgb(0x7CC36A);
constexpr Color kRoad = Color::FromRgb(0xB9BEC4);
constexpr Color kKerb = Color::FromRgb(0xE6E6E6);

std::shared_ptr<Material> Paint(const std::string& name, Color c);
// A block with its base centre at local position base: drawn, and solid when collide is set.
GameObject& Block(Scene& scene, GameObject& parent, const std::string& name, Vec3 base, Vec3 size, Color color,
                  bool collide);
// An unseen solid box with its base centre at local position base: the walker goes round it.
GameObject& Solid(Scene& scene, GameObject& parent, const std::string& name, Vec3 base, Vec3 size);
// The solid boxes a model's script marks (nodes named "Solid.<part>", each an unrotated box whose scale
// is its half size), for the model standing at local position base; returns how many.
int ModelSolids(Scene& scene, GameObject& parent, const std::string& model, Vec3 base);
// The named model with its base at local position base; where the model file is missing, a block of
// standInSize in the stand-in colour takes its place.
GameObject& Model(Scene& scene, GameObject& parent, const std::string& model, Vec3 base, Vec3 standInSize,
                  Color standIn);
// Text standing at a point of the world, readable on any ground; a longer text than maxWidth (world units,
// if set) is drawn smaller to fit.
void Label(GameObject& object, const std::string& text, Vec3 offset, float worldHeight, Color color,
           float maxWidth = 0);
// A floor on the ground layer whose top is at y = 0; drawn unless a model shows it.
GameObject& Floor(Scene& scene, GameObject& parent, const std::string& name, Vec3 centre, Vec2 size, Color color,
                  bool drawn = true);

GameObject& Tree(Scene& scene, GameObject& parent, Vec3 base, float height, bool solid);
// A fence from a to b (on the ground), solid.
void Fence(Scene& scene, GameObject& parent, Vec3 a, Vec3 b);
GameObject& Bench(Scene& scene, GameObject& parent, Vec3 base, float yaw);
GameObject& Lamp(Scene& scene, GameObject& parent, Vec3 base);
// A person standing at base: the avatar's and the townspeople's stand-in when their model is missing.
GameObject& Person(Scene& scene, GameObject& parent, const std::string& model, Vec3 base, Color clothes);
// A HUD icon on a dark disc ringed in the ring colour, lying on the ground (or a plate) at local position at,
// size across; readable on any floor.
GameObject& GroundBadge(Scene& scene, GameObject& parent, const std::string& icon, Vec3 at, float size, Color ring);
// The tutorial's floating arrow over a goal, hidden until the tutorial points at it.
GameObject& GoalArrow(Scene& scene, GameObject& parent, Vec3 at);

}  // namespace TownProps
}  // namespace ts
