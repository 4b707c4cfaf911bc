/*
 * Walks the canvases' object trees to find what is on screen, and bases drawing, hit-testing and
 * navigation on that same walk, so they agree on rects, order and clipping. LateFrame runs the
 * input side in a fixed order: press and release, hover, text keys, then the focus ring. The
 * pressed, focused, hovered and selected elements are held through references that are asked for
 * their object at each use. Matching flags on the selectables are changed along with them, so
 * these must be set through the methods here.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FetchAhead.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UINavigator.h"

namespace ts {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

UISystem& UISystem::Of(Scene& scene) {
    if (UISystem* s = scene.GetSystem<UISystem>()) return *s;
    return scene.AddSystem<UISystem>();
}

void UISystem::Register(Canvas& canvas) {
    // Canvases that are gone are dropped on each registration, so the list does not grow as
    // screens come and go.
    std::erase_if(canvases_, [](const Weak<Canvas>& w) { return !w; });
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> UISystem::RootCanvasesInOrder() {
    std::vector<Canvas*> roots;
    for (const Weak<Canvas>& w : canvases_)
        if (Canvas* c = w.Get(); c && c->isActiveAndEnabled() && !c->gameObject().destroyed() && c->isRootCanvas())
            roots.push_back(c);
    // Lower orders come first and are drawn underneath. The stable sort leaves canvases of equal
    // order in the order they registered.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return roots;
}

// The result is a snapshot in draw order holding plain pointers, so it is made afresh for each use
// and not kept.
UISystem::WalkResult UISystem::Walk(bool withSelectables) {
    WalkResult out;
    for (Canvas* c : RootCanvasesInOrder())
        WalkObject(c->gameObject(), c->Space(), c->sortOrder(), withSelectables, nullptr, out);
    return out;
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    // Rects that do not meet give a zero size, not a negative one: 0 to 10 against 20 to 30 starts
    // at 20 with width 0.
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

// Adds an object's own graphics before its children's, so children draw over their parent and
// later siblings over earlier ones. The clip is the window of the masks above, or null when there
// is none. An inactive object ends the walk for its whole subtree.
void UISystem::WalkObject(GameObject& object, const RectSpace& parent, int sortOrder, bool withSelectables,
                          const Rect* clip, WalkResult& out) {
    if (!object.activeSelf() || object.destroyed()) return;
    // The rest of the frame pushes the UI out of the cache: the components and the children are asked for
    // all at once, so the waits overlap instead of coming one after the other.
    for (const auto& comp : object.components()) FetchAhead::Line(comp.get());
    for (Transform* child : object.transform().children()) FetchAhead::Whole(&child->gameObject());
    // One look at each component: this walk runs several times a frame over every visible element.
    Canvas* canvas = nullptr;
    RectTransform* layout = nullptr;
    bool masks = false;
    // Marks where this object's graphics begin. Their rect and scale are unknown until all
    // components have been seen, as the layout may come after the graphic, so they are filled in
    // below from this index.
    size_t firstGraphic = out.graphics.size();
    for (const auto& comp : object.components()) {
        Component* c = comp.get();
        if (c->destroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            // The clip is the one handed down, so a mask on this same object does not cut the
            // object's own graphics.
            if (g->enabled()) out.graphics.push_back({g, {}, 0, sortOrder, clip != nullptr, clip ? *clip : Rect{}});
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (withSelectables && s->enabled()) out.selectables.push_back(s);
        } else if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            if (!layout) layout = rt;
        } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
            if (!canvas) canvas = cv;
        } else if (dynamic_cast<RectMask*>(c)) {
            masks = true;
        }
    }
    // A disabled nested canvas hides its whole subtree: the graphics just added are taken back and
    // the children are not visited.
    if (canvas && !canvas->enabled()) {
        out.graphics.resize(firstGraphic);
        return;
    }
    // An object's own canvas sets its space; otherwise its layout is resolved in the parent's
    // space, and an object with neither passes the parent's on unchanged.
    RectSpace space = canvas ? canvas->Space() : layout ? layout->SpaceIn(parent) : parent;
    Rect rect = space.ScreenRect();
    // A mirrored element has a negative scale, but font sizes and widths need its magnitude.
    float scale = std::abs(space.scale.y);
    for (size_t i = firstGraphic; i < out.graphics.size(); ++i) {
        out.graphics[i].rect = rect;
        out.graphics[i].scale = scale;
    }
    Rect inner;
    // Nested masks only ever narrow the window. The pointer to the local rect is good for the
    // recursion below, and each element stores a copy.
    if (masks) {
        inner = clip ? Intersect(*clip, rect) : rect;
        clip = &inner;
    }
    for (Transform* child : object.transform().children())
        WalkObject(child->gameObject(), space, sortOrder, withSelectables, clip, out);
}

// Goes through the draw order backwards, so the first hit is the top-most. A point outside an
// element's mask misses it even when it lies within its rect.
std::vector<Graphic*> UISystem::Raycast(Vec2 pos) {
    std::vector<Graphic*> hits;
    WalkResult all = Walk(false);
    for (auto it = all.graphics.rbegin(); it != all.graphics.rend(); ++it)
        if (it->graphic->raycastTarget() && it->rect.Contains(pos) && (!it->clipped || it->clip.Contains(pos)))
            hits.push_back(it->graphic);
    return hits;
}

Selectable* UISystem::SelectableAt(Vec2 pos) {
    std::vector<Graphic*> hits = Raycast(pos);
    if (hits.empty()) return nullptr;
    // Only the top-most hit counts, so a plain panel over a button blocks it. Climbing the parents
    // lets a press on a button's caption find the button.
    for (Transform* t = &hits.front()->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetAll<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool UISystem::IsOverUI(Vec2 pos) { return !Raycast(pos).empty(); }

bool UISystem::IsPointerOverUI() { return IsOverUI(Input::PointerPosition()); }

// Begins a press and returns what was pressed, or null. An unfinished earlier press is dropped
// without a click.
Selectable* UISystem::PressAt(Vec2 pos) {
    if (Selectable* old = pressed_.Get()) old->pointerDown_ = false;
    pressed_.Reset();
    Selectable* target = SelectableAt(pos);
    // Done before the check below, so pressing empty space or a disabled button also ends typing,
    // while pressing the field itself keeps its focus.
    if (InputField* f = focused(); f && f != target) SetFocus(nullptr);
    if (!target || !target->IsInteractable()) return nullptr;
    target->pointerDown_ = true;
    pressed_.Reset(target);
    // Called last, so the handler already finds the element marked as pressed.
    target->OnPointerDown();
    return target;
}

void UISystem::CancelPress() {
    if (Selectable* p = pressed_.Get()) p->pointerDown_ = false;
    pressed_.Reset();
}

bool UISystem::ReleaseAt(Vec2 pos) {
    Selectable* p = pressed_.Get();
    // Cleared before the click handler runs, so a press begun inside the handler is not wiped out
    // afterwards.
    pressed_.Reset();
    if (!p) return false;
    p->pointerDown_ = false;
    // A click needs the release to land on the same selectable as the press; sliding off it first
    // cancels the click.
    if (!p->IsInteractable() || SelectableAt(pos) != p) return false;
    p->OnPointerClick();
    return true;
}

void UISystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // The new field is stored before the old one is told, so a FocusLost handler that asks for the
    // focus gets the new answer.
    focused_.Reset(field);
    if (old) old->FocusLost();
}

void UISystem::ApplyTextInput(const std::string& utf8) {
    if (InputField* f = focused()) f->ApplyTextInput(utf8);
}

void UISystem::UpdateHover(Vec2 pos) {
    // Fingers do not hover; only a mouse highlights what it is over.
    Selectable* now = Input::touchCount() == 0 ? SelectableAt(pos) : nullptr;
    Selectable* old = hovered_.Get();
    // The flags change only when the hovered element does. An old element that has been destroyed
    // reads as null here and is not touched.
    if (now == old) return;
    if (old) old->hovered_ = false;
    if (now) now->hovered_ = true;
    hovered_.Reset(now);
}

void UISystem::FeedKeys() {
    InputField* f = focused();
    if (f && !f->IsInteractable()) {
        SetFocus(nullptr);
        return;
    }
    if (f && Input::GetKeyDown(Key::Backspace)) f->ApplyKey(Key::Backspace);
    // Asked for again because handling Backspace may have moved or dropped the focus.
    if ((f = focused()) && Input::GetKeyDown(Key::Enter)) f->ApplyKey(Key::Enter);
}

void UISystem::LateFrame() {
    Vec2 pos = Input::PointerPosition();
    if (Input::PointerDown()) {
        Select(nullptr);  // the pointer is back in charge
        PressAt(pos);
        // Remembers that this press came from the input pointer, so a press made by calling
        // PressAt directly is not released here.
        followingInputPointer_ = true;
    }
    // Checked in the same frame as the press too, so a tap that went down and up between two frames clicks.
    if (followingInputPointer_ && !Input::PointerHeld()) {
        ReleaseAt(pos);
        followingInputPointer_ = false;
    }
    // Comes after the clicks, so a panel they opened or closed is already taken into account.
    UpdateHover(pos);
    FeedKeys();
    FeedNavigation();
}

namespace {
Vec2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

bool Under(const Graphic& g, const GameObject& root) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Where a selectable is on the screen: its own layout, or else its target graphic's.
Rect ScreenRectOf(Selectable& s) {
    // With neither layout the rect is empty, and Reachable turns down empty rects.
    if (RectTransform* rt = s.gameObject().Get<RectTransform>()) return rt->GetScreenRect();
    if (Graphic* g = s.targetGraphic())
        if (RectTransform* rt = g->gameObject().Get<RectTransform>()) return rt->GetScreenRect();
    return {};
}
}  // namespace

// Tells whether a press at the centre of the rect would land on this selectable. That keeps the
// ring off buttons behind a dialog, even if their edges stick out from under it.
bool UISystem::Reachable(const WalkResult& all, Selectable& s, const Rect& r) {
    if (!s.IsInteractable() || r.width <= 0 || r.height <= 0) return false;
    Vec2 c = Centre(r);
    // The top-most graphic at its centre decides: one of its own, or something covering it. A row
    // clipped out of its list's window covers nothing there, but the row itself still counts.
    for (auto it = all.graphics.rbegin(); it != all.graphics.rend(); ++it) {
        if (!it->graphic->raycastTarget() || !it->rect.Contains(c)) continue;
        if (Under(*it->graphic, s.gameObject())) {
            // The nearest active selectable above the graphic owns it, so a small button at the
            // centre of a larger one makes the larger one unreachable.
            for (Transform* t = &it->graphic->transform(); t; t = t->parent())
                for (Selectable* other : t->gameObject().GetAll<Selectable>())
                    if (other->isActiveAndEnabled()) return other == &s;
            return false;
        }
        if (it->clipped && !it->clip.Contains(c)) continue;
        return false;
    }
    // With no raycast target at its centre the element could not be pressed there, so the ring
    // does not go there either.
    return false;
}

std::vector<UISystem::NavTarget> UISystem::NavigationTargets() {
    WalkResult all = Walk(true);
    std::vector<NavTarget> out;
    for (Selectable* s : all.selectables)
        if (Rect r = ScreenRectOf(*s); Reachable(all, *s, r)) out.push_back({s, r});
    return out;
}

// Moves the ring, or hides it when given null. The old element's flag is cleared first, so
// selecting the same one again leaves it set.
void UISystem::Select(Selectable* s) {
    Selectable* old = selected_.Get();
    if (old) old->selected_ = false;
    selected_.Reset(s);
    if (!s) return;
    s->selected_ = true;
    for (Transform* t = s->transform().parent(); t; t = t->parent())
        if (ScrollRect* list = t->gameObject().Get<ScrollRect>(); list && list->isActiveAndEnabled()) {
            // Scrolls the new choice into view, and only in the nearest active list, as the loop
            // stops there.
            list->Reveal(ScreenRectOf(*s));
            break;
        }
}

Rect UISystem::SelectionRect() const {
    Selectable* s = selected_.Get();
    return s ? ScreenRectOf(*s) : Rect{};
}

Selectable* UISystem::FirstChoice(const std::vector<NavTarget>& targets) {
    if (targets.empty()) return nullptr;
    // An element marked to be focused first wins outright; if several are, the earliest in draw
    // order does.
    for (const NavTarget& t : targets)
        if (t.selectable->focusFirst()) return t.selectable;
    // Otherwise the one nearest the middle of the screen: a dialog's content rather than its close button.
    Vec2 mid{0, 0};
    // Only the first root canvas, the one with the lowest order, is used for the middle; without
    // any it stays at the origin.
    for (Canvas* c : RootCanvasesInOrder()) {
        Rect screen = c->Space().ScreenRect();
        mid = Centre(screen);
        break;
    }
    const NavTarget* best = &targets.front();
    float bestD = 1e30f;
    for (const NavTarget& t : targets) {
        Vec2 c = Centre(t.rect);
        // Squared distances rank the same as real ones and need no root. On a tie the earlier
        // target stays.
        float d = (c.x - mid.x) * (c.x - mid.x) + (c.y - mid.y) * (c.y - mid.y);
        if (d < bestD) {
            bestD = d;
            best = &t;
        }
    }
    return best->selectable;
}

namespace {
// Gives -1 for null too, so callers treat a missing ring and one on an unreachable element alike.
int IndexOf(const std::vector<UISystem::NavTarget>& targets, const Selectable* s) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].selectable == s) return static_cast<int>(i);
    return -1;
}
// Keeps the targets' order, so an index the navigator returns can be used on the targets directly.
std::vector<Rect> RectsOf(const std::vector<UISystem::NavTarget>& targets) {
    std::vector<Rect> rects;
    for (const auto& t : targets) rects.push_back(t.rect);
    return rects;
}
}  // namespace

Selectable* UISystem::MoveSelection(Vec2 dir) {
    std::vector<NavTarget> targets = NavigationTargets();
    int at = IndexOf(targets, selected());
    // With no usable starting point the ring is placed rather than moved and the direction is
    // ignored. When there are no targets the selection is cleared.
    if (at < 0) {
        Select(FirstChoice(targets));
        return selected();
    }
    int next = UINavigator::Step(RectsOf(targets), at, dir);
    if (next >= 0) Select(targets[static_cast<size_t>(next)].selectable);
    return selected();
}

Selectable* UISystem::SelectNext(bool backwards) {
    std::vector<NavTarget> targets = NavigationTargets();
    int at = IndexOf(targets, selected());
    if (at < 0) {
        Select(FirstChoice(targets));
        return selected();
    }
    int next = UINavigator::Next(RectsOf(targets), at, backwards);
    // With a single target this selects the same one again, as the order wraps round.
    if (next >= 0) Select(targets[static_cast<size_t>(next)].selectable);
    return selected();
}

bool UISystem::SubmitSelected() {
    Selectable* s = selected();
    if (!s || !s->IsInteractable()) return false;
    s->OnSubmit();
    return true;
}

void UISystem::KeepSelectionValid() {
    Selectable* s = selected();
    if (!s) return;
    // Every frame while the ring shows: only its own button is looked at unless it needs a new one.
    WalkResult all = Walk(false);
    if (s->isActiveAndEnabled() && Reachable(all, *s, ScreenRectOf(*s))) return;
    // The full search runs only once the element is hidden, covered or disabled; finding nothing
    // hides the ring.
    Select(FirstChoice(NavigationTargets()));
}

// Picks at most one action a frame: Tab goes before a direction, and a direction before submit. Of
// several directions pressed in the same frame the last one tested wins, so down beats left and
// the arrows beat the pad.
void UISystem::FeedNavigation() {
    // A text field being typed in keeps its keys.
    bool typing = focused() != nullptr;
    bool shown = selected() != nullptr;
    Vec2 dir{};
    if (Input::GetPadButtonDown(PadButton::DpadLeft)) dir = {-1, 0};
    if (Input::GetPadButtonDown(PadButton::DpadRight)) dir = {1, 0};
    if (Input::GetPadButtonDown(PadButton::DpadUp)) dir = {0, 1};
    if (Input::GetPadButtonDown(PadButton::DpadDown)) dir = {0, -1};
    // The arrows move the ring only once it shows: before that they are the game's (the drop's nudges).
    if (!typing && shown) {
        if (Input::GetKeyDown(Key::Left)) dir = {-1, 0};
        if (Input::GetKeyDown(Key::Right)) dir = {1, 0};
        if (Input::GetKeyDown(Key::Up)) dir = {0, 1};
        if (Input::GetKeyDown(Key::Down)) dir = {0, -1};
    }
    bool tab = !typing && Input::GetKeyDown(Key::Tab);
    bool submit = Input::GetPadButtonDown(PadButton::A) || (!typing && Input::GetKeyDown(Key::Enter));
    // Repairs the ring before acting, so a move starts from an element that can be reached and a
    // submit cannot press a covered one.
    if (shown) KeepSelectionValid();
    if (tab) {
        SelectNext(Input::GetKey(Key::Shift));
    } else if (dir.x != 0 || dir.y != 0) {
        MoveSelection(dir);
    } else if (submit) {
        // The first press shows where the ring is; the next one presses.
        if (selected()) SubmitSelected();
        else MoveSelection({0, 0});
    }
}

// Makes two passes over one walk: the selectables first, to learn which graphics they tint or use
// as tick marks, then the graphics in draw order, looking themselves up in those tables.
std::vector<UIDrawItem> UISystem::CollectDrawList() {
    WalkResult all = Walk(true);
    std::unordered_map<const Graphic*, Color> tints;
    std::unordered_set<const Graphic*> checkMarks;
    for (Selectable* s : all.selectables) {
        // If two selectables share a target graphic, the later one's tint replaces the earlier
        // one's.
        if (Graphic* g = s->targetGraphic()) tints[g] = s->Tint();
        if (auto* t = dynamic_cast<Toggle*>(s); t && t->graphic()) checkMarks.insert(t->graphic());
    }
    std::vector<UIDrawItem> items;
    items.reserve(all.graphics.size());
    for (const Element& e : all.graphics) {
        UIDrawItem item;
        item.graphic = e.graphic;
        item.label = dynamic_cast<const Label*>(e.graphic);
        item.image = dynamic_cast<const Image*>(e.graphic);
        // A graphic that is neither a label nor an image also gets this kind, with a null image,
        // so users must check the pointer as well.
        item.kind = item.label ? UIDrawItem::Kind::Label : UIDrawItem::Kind::Image;
        item.rect = e.rect;
        if (auto it = tints.find(e.graphic); it != tints.end()) item.tint = it->second;
        // The tint scales each channel, so a graphic of alpha 0.8 under a tint of alpha 0.5 is
        // drawn at 0.4. The tint is also kept apart, for colours that are not the graphic's own,
        // such as outlines and text runs.
        item.color = Multiply(e.graphic->color(), item.tint);
        item.scale = e.scale;
        item.sortOrder = e.sortOrder;
        item.checkMark = checkMarks.contains(e.graphic);
        item.clipped = e.clipped;
        item.clip = e.clip;
        // Wholly outside its list's window: nothing of it would show.
        if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0 || e.rect.yMin() >= e.clip.yMax() ||
                          e.rect.yMax() <= e.clip.yMin() || e.rect.xMin() >= e.clip.xMax() ||
                          e.rect.xMax() <= e.clip.xMin()))
            continue;
        items.push_back(item);
    }
    return items;
}

}  // namespace ts
