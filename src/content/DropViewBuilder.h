#pragma once
// The mountain world as an editor would have laid it out: the tunnel, the landing field at its foot with
// the finish line and side walls, the kill floor, the start platform, the power-ups, the light, and the
// parents the crew and the effects live under.
#include <vector>

namespace ts {

class GameObject;
class Scene;
class MountainGenerator;
class PlayerController;
class CameraController;
class SwipeController;
class OrbitCameraController;

struct DropView {
    GameObject* root = nullptr;
    GameObject* tunnel = nullptr;
    MountainGenerator* generator = nullptr;
    GameObject* base = nullptr;        // the landing ground at the foot of the track
    GameObject* boundary = nullptr;    // the kill floor
    GameObject* startPlatform = nullptr;
    GameObject* finishLine = nullptr;
    GameObject* crowd = nullptr;       // active crew members
    GameObject* crowdParked = nullptr; // released members
    GameObject* effects = nullptr;     // pooled effects in the world
    GameObject* cameraRig = nullptr;
    OrbitCameraController* orbitCamera = nullptr;  // the replay's free camera, off until asked for
    std::vector<GameObject*> powerups;
    PlayerController* crowdController = nullptr;
    CameraController* camera = nullptr;
    SwipeController* swipe = nullptr;
};

DropView BuildDropView(Scene& scene);

}  // namespace ts
