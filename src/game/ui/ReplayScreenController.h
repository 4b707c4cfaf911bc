#pragma once
// The replay screen over the drop view: the replay's speed, pause and camera buttons, its title, and
// the notice when it ends or has to stop. Opened from the round-over screen; closing it goes back there.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/core/Math.h"

namespace ts {

class Button;
class DropReplay;
class GameObject;
class Image;
class Label;
class RectTransform;

class ReplayScreenController : public Behaviour {
public:
    // Set by the content.
    Weak<DropReplay> Replay;
    Weak<Label> Title;
    Weak<Label> Hint;
    Weak<GameObject> NoticePanel;
    Weak<Label> NoticeText;
    Weak<Label> PauseCaption;
    Weak<Label> CameraCaption;
    Weak<GameObject> AgainButton;
    // The clip's button, and where it stands beside AGAIN once the replay has ended (it keeps its
    // place while the replay plays).
    Weak<RectTransform> SaveClipButton;
    Vec2 SaveClipPlace, SaveClipPlaceBesideAgain;
    std::array<Weak<Image>, 3> SpeedFills;  // a quarter, half and full speed

    // Over the round-over screen: hides it and replays the last drop.
    void Open();
    // Ends the replay and shows the round-over screen again, as it was.
    void Close();
    void SpeedPressed(int which);
    void PausePressed();
    void CameraPressed();
    void AgainPressed();
    // The replay's clock again after the settings dialog stopped it, when a replay is on.
    void ResumeTime();
    // The labels and buttons after a change of the replay.
    void Refresh();

    static const char* SpeedName(float speed);
};

}  // namespace ts
