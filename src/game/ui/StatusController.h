#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/Saturating.h"

namespace ts {

class GameObject;
class StatusTextController;

// The injury feed. Reports are only summed as they come (many per physics step in a busy drop); every two
// seconds the sums become at most six lines, one per injury kind, that scroll up, drift aside near the
// top and vanish. Lines are pooled and reused, never destroyed.
class StatusController : public Behaviour {
public:
    static constexpr float kEmitInterval = 2.f;
    static constexpr float kScrollSpeed = 256.f;
    static constexpr float kDriftHeight = 500.f;
    static constexpr float kRemoveHeight = 750.f;

    struct PooledObject {
        Weak<StatusTextController> Member;
        bool InUse = true;
    };

    ObjectTemplate StatusTextTemplate;  // must carry a StatusTextController
    Weak<GameObject> StatusTextParent;

    int Cuts = 0, Bruises = 0, TornLigaments = 0, BrokenBones = 0, Concussions = 0, BrainDamage = 0;
    float UpdateTimer = 0;

    void AddCuts(int count) { SaturatingAdd(Cuts, count); }
    void AddBruises(int count) { SaturatingAdd(Bruises, count); }
    void AddTornLigaments(int count) { SaturatingAdd(TornLigaments, count); }
    void AddBrokenBones(int count) { SaturatingAdd(BrokenBones, count); }
    void AddConcussions(int count) { SaturatingAdd(Concussions, count); }
    void AddBrainDamage(int count) { SaturatingAdd(BrainDamage, count); }

    // Empties the feed at once: nothing pending, no line on screen, every pooled line free.
    void Cleanup();
    void Init() { Cleanup(); }

    StatusTextController* AllocStatus();
    void FreeStatus(StatusTextController& member);
    void SetupStatus(StatusTextController& status);
    void AddStatus(StatusTextController& status);
    void UpdateStatuses(float dt);

    // The lines on screen, oldest first.
    std::vector<StatusTextController*> Statuses() const;
    const std::vector<PooledObject>& Pool() const { return statuses_; }

protected:
    void Update() override;

private:
    void Emit();

    std::vector<PooledObject> statuses_;
    std::vector<Weak<StatusTextController>> onScreen_;
};

}  // namespace ts
