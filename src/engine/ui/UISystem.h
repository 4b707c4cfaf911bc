#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Weak.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIDrawItem.h"

namespace ts {

class Scene;
class GameObject;
class Canvas;
class Graphic;
class Selectable;
class InputField;
struct RectSpace;

// Runs the UI of a scene: hit-testing, pointer presses and clicks, keyboard focus, the focus that keys and
// pads move between buttons, and the draw list.
//
// The pointer is read from Input in LateFrame, after every Update of the frame and before Input::EndFrame,
// so a press in frame N is handled in frame N, once, on the main thread; click handlers run after the
// frame's behaviours. Behaviours that react to taps themselves ask IsPointerOverUI() during their Update,
// which hit-tests the current layout, so a tap on a button is known to be the UI's in that same frame.
//
// What is on top: canvases by sortOrder (higher on top; equal orders keep creation order), then within a
// canvas later in hierarchy order. A nested canvas covers the screen with its own scale and draws in its
// outer canvas's order. The top-most raycast target under the pointer takes the hit; the nearest enabled
// selectable on its object or above it receives the press. A raycast target with no selectable blocks
// what lies beneath; graphics with raycastTarget off let hits through.
//
// Keys and pads: Tab (Shift+Tab back) or a pad's D-pad shows a focus ring on a button and moves it; the arrow
// keys move it too once it shows; Enter or the pad's A presses it. The first of these presses only shows
// where the ring is. The buttons it visits are the ones a finger could press now, so a dialog's buttons
// only while the dialog is open on top. A mouse or finger press hides the ring again.
class UISystem : public SceneSystem {
public:
    static UISystem& Of(Scene& scene);

    void Register(Canvas& canvas);

    // The raycast targets under a screen position, top-most first.
    std::vector<Graphic*> Raycast(Vec2 screenPos);
    // The selectable a press at this position would reach (interactable or not), or null.
    Selectable* SelectableAt(Vec2 screenPos);
    bool IsOverUI(Vec2 screenPos);
    // Whether the primary pointer is over a raycast target now.
    bool IsPointerOverUI();

    // A finger going down at a position: presses the interactable selectable there, if any, and takes focus
    // away from a text field elsewhere. Returns what was pressed.
    Selectable* PressAt(Vec2 screenPos);
    // The finger lifting: clicks the pressed selectable if released over it; elsewhere cancels.
    // Returns whether a click happened.
    bool ReleaseAt(Vec2 screenPos);
    bool ClickAt(Vec2 screenPos) { return PressAt(screenPos) && ReleaseAt(screenPos); }
    Selectable* pressed() const { return pressed_.Get(); }
    // Lets go of the pressed selectable without a click: a press that turned into a drag of a list.
    void CancelPress();

    InputField* focused() const { return focused_.Get(); }
    // Moves keyboard focus; the field losing it ends its edit.
    void SetFocus(InputField* field);
    // Typed text for the focused field; the window layer feeds its text input events here.
    void ApplyTextInput(const std::string& utf8);

    // ---- The focus keys and pads move ----
    struct NavTarget {
        Selectable* selectable;
        Rect rect;  // screen pixels
    };
    // What a finger could press now, each with its screen rect: interactable, and not under anything drawn
    // over it. Rows of a list scrolled out of its window count: choosing one scrolls it in.
    std::vector<NavTarget> NavigationTargets();
    Selectable* selected() const { return selected_.Get(); }
    // Chooses what the focus ring sits on (null hides it); a list it sits in scrolls to show it.
    void Select(Selectable* s);
    // The focus one step in a direction (screen, y up) or on in reading order; without a focus, onto the
    // first choice of the screen. Returns what is chosen after.
    Selectable* MoveSelection(Vec2 dir);
    Selectable* SelectNext(bool backwards);
    // Presses the chosen selectable as a click would; false when nothing is chosen.
    bool SubmitSelected();
    // The chosen selectable's screen rect (empty without one), where the ring is drawn.
    Rect SelectionRect() const;

    // What to draw, in draw order.
    std::vector<UIDrawItem> CollectDrawList();

    void LateFrame() override;

private:
    struct Element {
        Graphic* graphic;
        Rect rect;
        float scale;
        int sortOrder;
        bool clipped;
        Rect clip;  // screen pixels; only parts inside it show and take hits
    };
    struct WalkResult {
        std::vector<Element> graphics;
        std::vector<Selectable*> selectables;
    };

    WalkResult Walk(bool withSelectables);
    void WalkObject(GameObject& object, const RectSpace& parent, int sortOrder, bool withSelectables,
                    const Rect* clip, WalkResult& out);
    std::vector<Canvas*> RootCanvasesInOrder();
    void UpdateHover(Vec2 screenPos);
    void FeedKeys();
    void FeedNavigation();
    // The ring's button went away or got covered: it moves to the first choice of what is there now.
    void KeepSelectionValid();
    Selectable* FirstChoice(const std::vector<NavTarget>& targets);
    static bool Reachable(const WalkResult& all, Selectable& s, const Rect& screenRect);

    std::vector<Weak<Canvas>> canvases_;
    Weak<Selectable> pressed_;
    Weak<Selectable> hovered_;
    Weak<InputField> focused_;
    Weak<Selectable> selected_;
    bool followingInputPointer_ = false;
};

}  // namespace ts
