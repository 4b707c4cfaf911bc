#pragma once
// Builds the HUD as an editor would have laid it out: the scene object named "UI" with its canvas, the
// HUD and the injury feed, and the screen elements they drive. Elements are anchored to the screen's
// edges and centre, so one layout serves portrait and landscape screens.
namespace ts {

class Button;
class Canvas;
class GameObject;
class Scene;
class StatusController;
class UIController;

struct Hud {
    GameObject* root = nullptr;  // named "UI"
    Canvas* canvas = nullptr;
    UIController* ui = nullptr;
    StatusController* status = nullptr;
    GameObject* roundOver = nullptr;
    Button* nextButton = nullptr;
    Button* switchButton = nullptr;
    GameObject* feed = nullptr;  // the container of the injury lines
};

Hud BuildHud(Scene& scene);

// One line of the injury feed: the template the feed makes its lines from.
GameObject& MakeStatusLine(Scene& scene, GameObject* parent);

}  // namespace ts
