/*
 * Carries a crowd from spawn to tally. Init empties the pool and lays out a new grid, StartDrop
 * launches it, and FixedUpdate then takes one input per physics step until the crowd rests or time
 * runs out and EndDrop closes the drop. Inputs are read from the player and recorded, or taken
 * from a recording whose fingerprints are checked on the way. The children of CrowdParent are the
 * live crowd, and their order decides grid places and indices. Scoring draws from the shared
 * Random generator, so the order of its calls is part of what a replay must repeat.
 */
#include "game/crowd/PlayerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/crowd/CameraController.h"
#include "game/core/CurrentGame.h"
#include "game/crowd/FinishLineController.h"
#include "game/crowd/InjuryRoller.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/mountain/MountainGenerator.h"

namespace ts {

namespace {
constexpr float kNudgeLimit = 5.f;
constexpr float kMemberSpacing = 0.75f;
constexpr int kRowLength = 10;

PlayerCrowdMemberController* MemberOf(Transform* t) {
    return t ? t->gameObject().Get<PlayerCrowdMemberController>() : nullptr;
}
}  // namespace

GameManager* PlayerController::Game() const { return CurrentGame(); }

float PlayerController::MaxRadius() const { return MountainGenerator::Current().MaxRadius; }

// ---------------------------------------------------------------------------------------------------
// Building the crowd

void PlayerController::Init() {
    CleanupProper();
    if (FinishLineController* line = FinishLine.Get()) line->Rearm();
    // Has to run before the spawn: it sets spawnPos_, and also averagePos_, around which Flatten
    // lays the grid.
    ResetPlayer();
    AddCrowdMembers(Game() ? Game()->StartBods() : 1, spawnPos_);
    // Counts after the spawn, so the total holds the members really made, and clears the
    // countUpdate_ flag that AddCrowdMembers has just raised.
    CountCrowd();
    UpdateAll();
}

void PlayerController::CleanupProper() {
    // The pool holds plain pointers to the members destroyed below; an entry left behind would let
    // Alloc hand out a dead member.
    objects_.clear();
    if (GameObject* parent = CrowdParent.Get()) {
        // A reference to the live child list, not a copy: the loop ends because each detached
        // child leaves it.
        auto& kids = parent->transform().children();
        while (!kids.empty()) {
            GameObject& child = kids.back()->gameObject();
            // Detached at once so the crowd reads as empty before destruction completes.
            child.transform().SetParent(nullptr);
            scene().Destroy(child);
        }
    }
    if (GameObject* parked = CrowdDisabledParent.Get()) {
        auto& kids = parked->transform().children();
        while (!kids.empty()) {
            GameObject& child = kids.back()->gameObject();
            child.transform().SetParent(nullptr);
            scene().Destroy(child);
        }
    }
}

void PlayerController::ResetPlayer() {
    waitingForGameOver_ = false;
    // The z follows the current mountain: a MaxRadius of 164.5 puts the crew at z = 160.
    spawnPos_ = {0, 28.185f, MaxRadius() - 4.5f};
    // FixedUpdate does not ask whether the crowd is at rest until this second has run down, so
    // members that have not picked up speed yet do not end the drop at once.
    GameOverCheckTimer = 1.f;
    totalBods_ = 0;
    totalCrowdMembers_ = 0;
    highestPos_ = averagePos_ = spawnPos_;
    blockLeft_ = blockRight_ = false;
    dropTime_ = 0;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetPlayerVolume(0);
}

// The wind blows while the mountain is in view, at the volume of the mountain shown.
void PlayerController::OnEnable() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->PlayAudio(eAudio::Wind, 1.f, true);
    audio->ChangeAudioVolume(eAudio::Wind, AudioManager::WindVolume(GameManager::Progress().CurrentMountain));
}

void PlayerController::OnDisable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAudio(eAudio::Wind);
}

void PlayerController::AddCrowdMembers(int count) { AddCrowdMembers(count, highestPos_); }

void PlayerController::AddCrowdMembers(int count, Vec3 position) {
    if (count < 0 || count > MAX_BODS) {
        Log::Warn("PlayerController: crowd of {} asked for, using {}", count, std::clamp(count, 0, MAX_BODS));
        count = std::clamp(count, 0, MAX_BODS);
    }
    SpawnMembers(count, position);
    countUpdate_ = true;
}

void PlayerController::SpawnMembers(int count, Vec3 p) {
    for (int i = 0; i < count; ++i) {
        PlayerCrowdMemberController* m = Alloc();
        // A failed Alloc ends the whole batch, since its causes, such as a missing parent or
        // template, would fail the next member as well.
        if (!m) break;
        m->SetNameTag(GameManager::Progress().CharNames[static_cast<size_t>(i)]);
        m->SetColour(GameManager::Progress().CharColours[static_cast<size_t>(i)]);
        // Only a passing place, far off to the side: Flatten below moves each child to the grid
        // around averagePos_, so p does not decide where the members end up standing.
        m->transform().SetPositionAndRotation({p.x - 10000.f + 0.5f * i, p.y, p.z}, Quat::Euler(0, 180, 0));
        m->SetCount(1);
    }
    NeedsFlatten = true;
    Flatten();
}

// Half the row's width is 0.375 * (n - 1), which centres a full row on x. With c = 23, n is 10 and
// x runs from -3.375 to +3.375 around the centre; child 12 is third in the second row, at x -
// 1.875 and z + 0.75. A short last row starts at the same left edge. An empty crowd returns the
// centre, which also avoids dividing by zero.
Vec3 PlayerController::GridPosition(Vec3 centre, int k, int c) {
    int n = std::min(c, kRowLength);
    if (n <= 0) return centre;
    return {centre.x - 0.375f * (n - 1) + kMemberSpacing * (k % n), centre.y, centre.z + kMemberSpacing * (k / n)};
}

// Lays out the whole crowd again, not just the new members, because the row length depends on the
// total. Without the NeedsFlatten flag set it does nothing.
void PlayerController::Flatten() {
    if (!NeedsFlatten) return;
    NeedsFlatten = false;
    GameObject* parent = CrowdParent.Get();
    if (!parent) return;
    const auto& kids = parent->transform().children();
    int c = static_cast<int>(kids.size());
    for (int k = 0; k < c; ++k) {
        Vec3 at = GridPosition(averagePos_, k, c);
        kids[static_cast<size_t>(k)]->SetPosition(at);
        // CalculateFallHeight measures from this place, so it must be the grid place and not the
        // passing one from the spawn.
        if (auto* m = MemberOf(kids[static_cast<size_t>(k)])) m->SetStartPos(at);
    }
}

void PlayerController::CountCrowd() {
    totalCrowdMembers_ = MemberCount();
    countUpdate_ = false;
}

int PlayerController::MemberCount() const {
    GameObject* parent = CrowdParent.Get();
    return parent ? parent->transform().childCount() : 0;
}

void PlayerController::UpdateAll() {
    GameObject* parent = CrowdParent.Get();
    if (!parent) return;
    const auto& kids = parent->transform().children();
    // Index i is the place among the children, not the pool slot, so names and colours follow the
    // order of the crowd. Children past MAX_BODS keep what they have.
    for (size_t i = 0; i < kids.size() && i < static_cast<size_t>(MAX_BODS); ++i) {
        PlayerCrowdMemberController* m = MemberOf(kids[i]);
        if (!m) continue;
        m->SetNameTag(GameManager::Progress().CharNames[i]);
        m->SetColour(Color::FromRgb(static_cast<uint32_t>(GameManager::Progress().CharColours[i])));
    }
}

// ---------------------------------------------------------------------------------------------------
// The pool

PlayerCrowdMemberController* PlayerController::Alloc() {
    GameObject* parent = CrowdParent.Get();
    if (!parent) {
        Log::Error("PlayerController: no crowd parent to spawn members under");
        return nullptr;
    }
    // A parked member is reused whatever the current skin is; the skin only matters when a new one
    // is built. CleanupProper empties the pool, so the crowd of each Init is built afresh.
    for (PooledObject& o : objects_) {
        if (o.InUse) continue;
        o.Member->transform().SetParent(&parent->transform());
        o.Member->gameObject().SetActive(true);
        o.InUse = true;
        o.Member->Restart();
        return o.Member;
    }
    int skin = Game() ? Game()->CurrentSkin() : 0;
    // Checked before the skin, because falling back to template 0 needs at least one template.
    if (CharacterTemplates.empty()) {
        Log::Error("PlayerController: no member templates");
        return nullptr;
    }
    if (skin < 0 || skin >= static_cast<int>(CharacterTemplates.size())) {
        Log::Warn("PlayerController: no member template for skin {}, using the first", skin);
        skin = 0;
    }
    GameObject& made = CharacterTemplates[static_cast<size_t>(skin)](scene(), *parent);
    auto* m = made.Get<PlayerCrowdMemberController>();
    if (!m) {
        Log::Error("PlayerController: member template for skin {} made no crowd member", skin);
        scene().Destroy(made);
        return nullptr;
    }
    m->SetParent(this);
    objects_.push_back({m, true});
    return m;
}

// Parks the member instead of destroying it: the pool entry stays for Alloc to take again, and the
// move away from CrowdParent takes it out of MemberCount. It changes that child list, so do not
// call it while walking the list. A member the pool does not know is left untouched.
void PlayerController::Free(PlayerCrowdMemberController& member, bool hide) {
    for (PooledObject& o : objects_) {
        if (o.Member != &member) continue;
        if (GameObject* parked = CrowdDisabledParent.Get()) member.transform().SetParent(&parked->transform());
        if (hide) member.gameObject().SetActive(false);
        o.InUse = false;
    }
}

// ---------------------------------------------------------------------------------------------------
// The drop

void PlayerController::StartDrop(Vec3 velocity) {
    LastDropTimedOut = false;
    dropTime_ = 0;
    dropSteps_ = 0;
    // The first FixedUpdate after the launch is step 0, so reading the recorded inputs starts from
    // the beginning again as well.
    playbackCursor_ = 0;
    divergedAt_ = -1;
    // A switch asked for before the launch does not carry over into step 0.
    switchRequested_ = false;
    // Nothing of the last drop's sounds decides this one's draws of the generator.
    BreakSoundDelay = 0;
    // Must come before the members launch, so the recording holds the generator and the member
    // timers as they stood at that moment. A played-back drop skips it and leaves the last
    // recorded drop in recording_.
    if (!playback_) BeginRecording(velocity);
    // The physics world forgets the drops before: this one depends on its launch alone.
    PhysicsWorld::Of(scene()).RequestFreshStart();
    if (GameObject* parent = CrowdParent.Get())
        for (Transform* t : parent->transform().children())
            if (auto* m = MemberOf(t)) m->StartDrop(velocity);
    if (CameraController* cam = Camera.Get()) cam->Pause(1.f);
}

GameObject* PlayerController::GetPerson(int index) const {
    GameObject* parent = CrowdParent.Get();
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

GameObject* PlayerController::GetFastestMovingPerson() const {
    GameObject* parent = CrowdParent.Get();
    if (!parent) return nullptr;
    GameObject* best = nullptr;
    // Starts below zero so that a child standing still, or one without a body, can still be chosen
    // at speed 0. Null therefore means there are no children, and the first of equals wins.
    float bestSpeed2 = -1.f;
    for (Transform* t : parent->transform().children()) {
        PlayerCrowdMemberController* m = MemberOf(t);
        Rigidbody* body = m ? m->PhysicsBody() : nullptr;
        float s2 = body ? body->velocity().SqrLength() : 0.f;
        if (s2 > bestSpeed2) {
            bestSpeed2 = s2;
            best = &t->gameObject();
        }
    }
    return best;
}

bool PlayerController::CrowdAtRest() const {
    GameObject* parent = CrowdParent.Get();
    if (!parent) return true;
    for (Transform* t : parent->transform().children()) {
        PlayerCrowdMemberController* m = MemberOf(t);
        if (m && !m->HasStopped()) return false;
    }
    return true;
}

void PlayerController::BeginRecording(Vec3 velocity) {
    recording_ = DropRecording{};
    recording_.build = DropRecording::CurrentBuild();
    // Injury rolls and break sounds draw from this generator, and the enhancement levels in the
    // progress stored below set thresholds and counts, so the same fall needs both to give the
    // same tally.
    recording_.random = Random::GetState();
    recording_.launchVelocity = velocity;
    recording_.progress = GameManager::Progress();
    recording_.skin = Game() ? Game()->CurrentSkin() : 0;
    CameraController* cam = Camera.Get();
    // A nudge pushes the member the camera follows, so a replay has to begin with the same one in
    // focus.
    recording_.cameraFocus = cam ? cam->FocusIndex : 0;
    if (GameObject* parent = CrowdParent.Get())
        for (Transform* t : parent->transform().children())
            if (auto* m = MemberOf(t)) recording_.members.push_back({m->FaceChangeTimer, m->AnimChangeTimer});
}

void PlayerController::PlayBack(const DropRecording* recording) {
    playback_ = recording;
    playbackCursor_ = 0;
    divergedAt_ = -1;
}

DropInput PlayerController::NextInput() {
    if (playback_) {
        // A switch the player asks for during playback is dropped; the recorded input alone
        // decides.
        switchRequested_ = false;
        return playback_->InputAt(dropSteps_, playbackCursor_);
    }
    Vec2 nudge = ReadNudge();
    DropInput in;
    in.step = dropSteps_;
    // Clamped before it is recorded, so the stored value is the one applied: a drag that asks for
    // -8 is stored and pushed as -5.
    in.nudge = {Clamp(nudge.x, -kNudgeLimit, kNudgeLimit), Clamp(nudge.y, -kNudgeLimit, kNudgeLimit)};
    // Read after ReadNudge, which runs SwitchFocusPressed, so a request raised there still counts
    // for this step.
    in.switchMember = switchRequested_;
    switchRequested_ = false;
    recording_.Record(in);
    return in;
}

bool PlayerController::Checkpoint() {
    // Once diverged, this stays false until the next StartDrop or PlayBack. FixedUpdate then
    // returns early, so neither the step count nor the clocks advance and EndDrop is not reached.
    if (divergedAt_ >= 0) return false;
    if (dropSteps_ % DropRecording::kCheckpointSteps != 0) return true;
    uint64_t print = DropRecording::Fingerprint(*this);
    // Step 0 is a checkpoint too and fills entry 0, step kCheckpointSteps fills entry 1, and so
    // on, so the quotient is the index into the list.
    size_t k = static_cast<size_t>(dropSteps_ / DropRecording::kCheckpointSteps);
    if (!playback_) {
        recording_.checkpoints.push_back(print);
        return true;
    }
    // A missing entry counts as a mismatch, so a replay that falls for longer than its recording
    // is caught at the first checkpoint past the end.
    if (k < playback_->checkpoints.size() && playback_->checkpoints[k] == print) return true;
    divergedAt_ = dropSteps_;
    Log::Warn("Replay: the crowd no longer matches its recording at step {}; replay stopped", dropSteps_);
    return false;
}

void PlayerController::FixedUpdate() {
    GameManager* game = Game();
    if (!game || game->IsGameOver()) return;
    // Taken before this step's input is applied, in recording and replay alike, so both
    // fingerprints describe the same moment.
    if (!Checkpoint()) return;
    DropInput in = NextInput();
    if (in.switchMember)
        if (CameraController* cam = Camera.Get()) cam->SwitchFocus();
    if (in.nudge.x != 0 || in.nudge.y != 0) ApplyNudge(in.nudge.x, in.nudge.y);
    // Raised after the input was stamped with the old number and before the drop can end, so the
    // outcome's step count includes this step.
    ++dropSteps_;

    float dt = Time::fixedDeltaTime;
    dropTime_ += dt;
    GameOverCheckTimer -= dt;
    // The timer is not wound up again here, so once the first second is over the crowd is checked
    // on each step. This comes before the time limit, so a crowd that rests on the very last step
    // is not counted as timed out.
    if (GameOverCheckTimer <= 0 && CrowdAtRest()) {
        EndDrop();
        return;
    }
    if (dropTime_ > kMaxDropSeconds) {
        ++TimedOutDrops;
        LastDropTimedOut = true;
        Log::Warn("PlayerController: drop still moving after {} s of game time, ended anyway", kMaxDropSeconds);
        LogStillMoving();
        EndDrop();
        return;
    }
    // Runs on physics time, not on frames: whether a break sound is due decides whether the
    // generator is drawn from, and that must fall out the same at any replay speed.
    BreakSoundDelay -= dt;
}

void PlayerController::LogStillMoving() const {
    GameObject* parent = CrowdParent.Get();
    if (!parent) return;
    int moving = 0, index = 0;
    std::string first;
    for (Transform* t : parent->transform().children()) {
        PlayerCrowdMemberController* m = MemberOf(t);
        ++index;
        if (!m || m->HasStopped()) continue;
        // Counting goes on past three, but only the first three are described: with five still
        // moving the log says 5 and lists 3.
        if (++moving > 3) continue;
        Vec3 p = m->PhysicsBody() ? m->PhysicsBody()->position() : t->position();
        // The index was already raised above, so one less gives the place from zero that GetPerson
        // takes.
        first += fmt::format("; member {} at ({:.1f}, {:.1f}, {:.1f}), {:.2f} m/s", index - 1, p.x, p.y, p.z, m->Speed());
    }
    Log::Warn("PlayerController: {} of {} members still moving{}", moving, index, first);
}

void PlayerController::EndDrop() {
    // Finish places are set before GameOver, so a fall height asked for from there on measures to
    // where the members lie now.
    if (GameObject* parent = CrowdParent.Get())
        for (Transform* t : parent->transform().children())
            if (auto* m = MemberOf(t)) m->SetFinishPos(t->position());
    if (CameraController* cam = Camera.Get()) cam->Restart();
    GameManager* game = Game();
    if (!game) return;
    game->GameOver(false);
    // A replay leaves recording_ as it is, so the recorded drop keeps its own outcome.
    if (playback_) return;
    // Read after GameOver, so the outcome holds the counters as that call leaves them. The
    // complete flag is set only here, and a drop broken off earlier stays incomplete.
    recording_.outcome = DropOutcome::Of(*game, dropSteps_);
    recording_.complete = true;
}

Vec2 PlayerController::ReadNudge() {
    // While a focus ring shows on the HUD the arrows move it; the letters still nudge.
    bool arrows = !UISystem::Of(scene()).selected();
    bool left = (arrows && Input::GetKey(Key::Left)) || Input::GetKey(Key::A);
    bool right = (arrows && Input::GetKey(Key::Right)) || Input::GetKey(Key::D);
    bool up = (arrows && Input::GetKey(Key::Up)) || Input::GetKey(Key::W);
    bool down = (arrows && Input::GetKey(Key::Down)) || Input::GetKey(Key::S);
    bool shoulder = Input::GetPadButtonDown(PadButton::LeftShoulder) || Input::GetPadButtonDown(PadButton::RightShoulder);
    if ((Input::GetKeyDown(Key::Space) || shoulder) && SwitchFocusPressed) SwitchFocusPressed();

    Vec2 pointer = Input::PointerPosition();
    bool held = Input::PointerHeld();
    float mx = 0, my = 0;
    if (held) {
        // The drag since the last reading, a fifth of it per axis: moving from x = 300 to 320
        // gives -4. The sign is turned so that dragging right agrees with the right key, which
        // gives -1.
        mx = -(pointer.x - PrevMousePos.x) / 5.f;
        my = (pointer.y - PrevMousePos.y) / 5.f;
    }
    // Stored even when nothing is held, so a new press measures from the pointer's latest place
    // and not from the end of the last drag.
    PrevMousePos = {pointer.x, pointer.y, 0};
    PrevMouseDown = held;

    // Keys win over the pointer on their own axis, and left and up win when opposite keys are held
    // together.
    float dx = left ? 1.f : (right ? -1.f : mx);
    float dy = up ? -1.f : (down ? 1.f : my);
    // A pad's stick leans as far as a key presses at full tilt, and less in between.
    Vec2 stick = Input::padStick();
    // The stick takes an axis only when no key works it and the pointer is not held.
    if (!left && !right && !held) dx = -stick.x;
    if (!up && !down && !held) dy = -stick.y;
    return {dx, dy};
}

void PlayerController::ApplyNudge(float dx, float dy) {
    CameraController* cam = Camera.Get();
    GameObject* target = cam ? cam->Target.Get() : nullptr;
    if (!target) return;
    MountainGenerator* mountain = Mountain.Get();
    float floor = mountain ? mountain->GetMaxY() : 0.f;
    // At or below the mountain's GetMaxY the input is ignored, though it has already been
    // recorded; a replay meets the same check.
    if (target->transform().position().y <= floor) return;
    cam->TargetChangeTimer = 2.f;
    auto* m = target->Get<PlayerCrowdMemberController>();
    // A member is pushed through its PhysicsBody, and a target that is no member through its own
    // Rigidbody. The push has no y part, so it cannot lift.
    if (Rigidbody* body = m ? m->PhysicsBody() : target->Get<Rigidbody>())
        body->AddForce({dx, 0, dy}, ForceMode::Impulse);
}

// ---------------------------------------------------------------------------------------------------
// Scoring

void PlayerController::DoDamage(ColliderPart part, float damage, const Collision& collision) {
    GameManager* game = Game();
    if (!game) return;
    // The point is taken with front(), which must not be called on an empty list.
    if (collision.contacts.empty()) {
        Log::Warn("PlayerController: scoring contact without a contact point, ignored");
        return;
    }
    Vec3 p = collision.contacts.front().point;
    // Keep this ahead of the injury roll: it may draw from the generator, and swapping the two
    // would give recorded drops other injuries.
    PlayBreakSounds(p);
    BloodSplash(p);
    InjuryRoller::Roll(*game, part, damage);
}

void PlayerController::PlayBreakSounds(Vec3 p) {
    CameraController* cam = Camera.Get();
    GameObject* target = cam ? cam->Target.Get() : nullptr;
    // Only knocks less than 5 units from the followed member are heard, and none while the delay
    // set by the last one still runs.
    if (!target || Distance(target->transform().position(), p) >= 5.f || BreakSoundDelay > 0) return;
    auto sound = static_cast<eAudio>(BreakSounds[static_cast<size_t>(Random::Range(0, 11))] + 2);
    BreakSoundDelay = 0.2f;
    // Both draws are made before asking for the AudioManager, so a run without sound uses up the
    // same numbers as one with it.
    auto injury = static_cast<eAudio>(static_cast<int>(eAudio::Injury1) + Random::Range(0, 5));
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(sound, 1.f, 0.5f, false);
        audio->PlayAudio(injury, 1.f, 1.f, false);
    }
}

void PlayerController::BloodSplash(Vec3 p) {
    if (GameManager::Progress().ExplosionDelay > 0) return;
    // Set even when no SpawnBlood is wired. The delay lives in the shared Progress, and splashes
    // are skipped while it is above zero.
    GameManager::Progress().ExplosionDelay = 0.1f;
    if (SpawnBlood) SpawnBlood(p);
}

void PlayerController::HitFinishLine() {
    // Summed afresh from each member's Count(), so a second call does not add to the first.
    totalBods_ = 0;
    if (GameObject* parent = CrowdParent.Get())
        for (Transform* t : parent->transform().children())
            if (auto* m = MemberOf(t)) totalBods_ += m->Count();
    // Only raises a flag: the drop goes on until FixedUpdate finds the crowd at rest or out of
    // time.
    waitingForGameOver_ = true;
}

void PlayerController::DestroyCrowdMember(GameObject& member) {
    // Looks upwards from the given object, so a part below the member in the hierarchy can be
    // passed as well.
    auto* m = member.GetInParent<PlayerCrowdMemberController>();
    // A countdown already running is not restarted, so repeated contacts cannot put the removal
    // off.
    if (m && m->RemoveTime() <= 0) m->SetRemoveTime(0.1f);
}

// Adds up the straight-line distance from start to finish of each member, sideways travel
// included, and drops the fraction only from the sum: 120.6 and 80.7 give 201, not 200. The finish
// places come from EndDrop, so the result describes a drop only after it has ended.
int32_t PlayerController::CalculateFallHeight() const {
    GameObject* parent = CrowdParent.Get();
    if (!parent) return 0;
    float total = 0;
    for (Transform* t : parent->transform().children())
        if (auto* m = MemberOf(t)) total += Distance(m->StartPos(), m->FinishPos());
    return static_cast<int32_t>(total);
}

}  // namespace ts
