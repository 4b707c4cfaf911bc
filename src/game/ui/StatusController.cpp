/*
 * Turns summed injury counts into lines of text that climb the screen. Update lets Emit run
 * whenever the timer passes the interval; Emit borrows a pooled line for each count above zero,
 * fills it and hangs it under the last one, and UpdateStatuses then moves the lines and frees
 * those that have climbed out. statuses_ owns the in-use flags of the pool, while onScreen_ holds
 * the visible order, oldest first, so a line has to be entered in and taken out of both.
 */
#include "game/ui/StatusController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/StatusTextController.h"

namespace ts {

namespace {
// A line without a RectTransform measures zero by zero, sits at the origin and ignores moves, so
// callers need no check of their own.
Vec2 Size(StatusTextController& line) {
    RectTransform* rt = line.Rect();
    if (!rt) return {};
    Rect r = rt->rect();
    return {r.width, r.height};
}
Vec2 Anchored(StatusTextController& line) {
    RectTransform* rt = line.Rect();
    return rt ? rt->anchoredPosition() : Vec2{};
}
void SetAnchored(StatusTextController& line, Vec2 p) {
    if (RectTransform* rt = line.Rect()) rt->SetAnchoredPosition(p);
}
}  // namespace

void StatusController::Update() {
    UpdateTimer += Time::deltaTime;
    if (UpdateTimer > kEmitInterval) {
        // Subtracting the interval instead of zeroing the timer keeps the overshoot: 2.01 s leaves
        // 0.01 s, so the rhythm does not slip by a fraction of a frame each time.
        UpdateTimer -= kEmitInterval;
        Emit();
    }
    UpdateStatuses(Time::deltaTime);
}

void StatusController::Emit() {
    using Setter = void (StatusTextController::*)(int);
    // The order here is the order on screen: a kind listed earlier gets its line above the later
    // ones.
    const std::pair<int*, Setter> kinds[] = {
        {&Cuts, &StatusTextController::SetCuts},
        {&Bruises, &StatusTextController::SetBruises},
        {&TornLigaments, &StatusTextController::SetLigaments},
        {&BrokenBones, &StatusTextController::SetBones},
        {&Concussions, &StatusTextController::SetConcussions},
        {&BrainDamage, &StatusTextController::SetBrainDamage},
    };
    for (auto& [pending, set] : kinds) {
        if (*pending < 1) continue;
        if (StatusTextController* line = AllocStatus()) {
            (line->*set)(*pending);
            AddStatus(*line);
        }
    }
    // Sums are cleared even when no line could be had, so such a report is dropped and not tried
    // again two seconds later.
    for (auto& kind : kinds) *kind.first = 0;
}

// Takes the first free pooled line and builds a new one only when none is free. The line comes
// back active and marked in use but not yet on screen; AddStatus has to place it. Entries whose
// line was destroyed are skipped.
StatusTextController* StatusController::AllocStatus() {
    GameObject* parent = StatusTextParent.Get();
    for (PooledObject& entry : statuses_) {
        StatusTextController* line = entry.Member.Get();
        if (entry.InUse || !line) continue;
        line->transform().SetParent(parent ? &parent->transform() : nullptr, false);
        line->gameObject().SetActive(true);
        entry.InUse = true;
        return line;
    }
    if (!StatusTextTemplate) {
        Log::Warn("StatusController: no line template, injury line not shown");
        return nullptr;
    }
    GameObject& made = StatusTextTemplate(scene(), parent);
    auto* line = made.Get<StatusTextController>();
    if (!line) {
        Log::Error("StatusController: the line template has no StatusTextController");
        made.SetActive(false);
        scene().Destroy(made);
        return nullptr;
    }
    made.transform().SetLocalScale({1, 1, 1});
    statuses_.push_back({Weak<StatusTextController>(line), true});
    return line;
}

// Frees the pool entry only. The caller must also drop the line from onScreen_, or a reused line
// would be listed there twice.
void StatusController::FreeStatus(StatusTextController& member) {
    for (PooledObject& entry : statuses_) {
        if (entry.Member.Get() != &member) continue;
        member.transform().SetPosition({0, 1000, 0});
        member.gameObject().SetActive(false);
        entry.InUse = false;
    }
}

// Places the line one height below the newest one, or just under the origin in an empty feed. With
// lines of 200 by 40 the first goes to (-100, -20) and the second to (-100, -60).
void StatusController::SetupStatus(StatusTextController& status) {
    Vec2 size = Size(status);
    float y = -size.y / 2;
    std::vector<StatusTextController*> lines = Statuses();
    if (!lines.empty()) y = Anchored(*lines.back()).y - size.y;
    SetAnchored(status, {-size.x / 2, y});
}

void StatusController::AddStatus(StatusTextController& status) {
    // Placing comes before the push: afterwards the line would be the last in onScreen_ and would
    // be measured against itself.
    SetupStatus(status);
    onScreen_.push_back(Weak<StatusTextController>(&status));
}

void StatusController::UpdateStatuses(float dt) {
    // A line destroyed with its scene is simply no longer on screen.
    std::erase_if(onScreen_, [](const Weak<StatusTextController>& w) { return !w; });
    if (onScreen_.empty()) return;
    StatusTextController& newest = *onScreen_.back();
    // The whole feed rests once the newest line has climbed fully past zero. At height 40 that is
    // y = 20, and the next line then starts at 20 - 40 = -20, where a first line would.
    if (Anchored(newest).y - Size(newest).y / 2 >= 0) return;

    std::vector<size_t> leaving;
    for (size_t i = 0; i < onScreen_.size(); ++i) {
        StatusTextController& line = *onScreen_[i];
        Vec2 p = Anchored(line);
        p.y += dt * kScrollSpeed;
        if (p.y > kDriftHeight) {
            // The drift grows with height: at y = 510 b is 1 and the line moves sideways as fast
            // as it climbs, at 600 b is 10.
            float b = (p.y - kDriftHeight) / 10.f;
            p.x += dt * kScrollSpeed * b;
        }
        SetAnchored(line, p);
        if (p.y > kRemoveHeight) leaving.push_back(i);
    }
    // Erased from the back so that the smaller indices still to come stay valid.
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        FreeStatus(*onScreen_[*it]);
        onScreen_.erase(onScreen_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

void StatusController::Cleanup() {
    Cuts = Bruises = TornLigaments = BrokenBones = Concussions = BrainDamage = 0;
    UpdateTimer = 0;
    for (PooledObject& entry : statuses_) {
        entry.InUse = false;
        if (StatusTextController* line = entry.Member.Get()) line->gameObject().SetActive(false);
    }
    onScreen_.clear();
}

std::vector<StatusTextController*> StatusController::Statuses() const {
    std::vector<StatusTextController*> out;
    for (const auto& w : onScreen_)
        if (StatusTextController* line = w.Get()) out.push_back(line);
    return out;
}

}  // namespace ts
