// The game state: injury bookings, cash, the crew's first names and colours, the debug summary.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "game/core/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/CurrentGame.h"
#include "game/flow/Archon.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/ui/StatusController.h"
#include "game/ui/UIController.h"

namespace ts {

// The array must follow the order of eBone, as kBoneNames must. The reference lets callers add to
// the counter in place; the index is not checked, so b has to be below kBoneCount.
int& GameManager::RoundBone(eBone b) {
    int* bones[kBoneCount] = {&Head, &Neck, &Back, &Ribs, &LeftHip, &LeftLeg, &LeftFoot, &LeftShoulder,
                              &LeftArm, &LeftHand, &RightHip, &RightLeg, &RightFoot, &RightShoulder, &RightArm,
                              &RightHand};
    return *bones[static_cast<int>(b)];
}

// The setting lives twice, in the progress that is saved and in the static flag on Archon;
// LoadGame comes through here so that both agree after loading.
void GameManager::SetTapToMove(bool on) {
    progress_.TapToMove = on;
    Archon::TapToMove = on;
}

void GameManager::SetUiScale(int percent) {
    progress_.UiScale = std::clamp(percent, Progress::kMinUiScale, Progress::kMaxUiScale);
}

void GameManager::SetAudioOn(bool on) {
    progress_.AudioOn = on;
    // Sound off only silences the listener; the audio manager's own switch is left as it is.
    AudioListener::SetVolume(on ? 1.f : 0.f);
    // A game started with sound off has the audio manager's own switch off too; turning sound on must be
    // heard at once, not after a restart.
    if (AudioManager* audio = on ? AudioManager::Instance() : nullptr; audio && !audio->AudioOn())
        audio->SetAudioOn(true);
}

void GameManager::ResetRoundCounters() {
    Cuts = Bruises = TornLigaments = BrokenBones = Concussions = BrainDamage = 0;
    for (int b = 0; b < kBoneCount; ++b) RoundBone(static_cast<eBone>(b)) = 0;
    FallHeight = Damage = 0;
}

// An injury goes to the round counter and to the feed at once; the lifetime total grows in
// AddLifetimeTotals when the drop ends. The body part plays no role here, unlike in
// AddBrokenBones.
void GameManager::AddCuts(ColliderPart, int count) {
    SaturatingAdd(Cuts, count);
    if (auto* feed = CurrentFeed()) feed->AddCuts(count);
}
void GameManager::AddBruises(ColliderPart, int count) {
    SaturatingAdd(Bruises, count);
    if (auto* feed = CurrentFeed()) feed->AddBruises(count);
}
void GameManager::AddTornLigaments(ColliderPart, int count) {
    SaturatingAdd(TornLigaments, count);
    if (auto* feed = CurrentFeed()) feed->AddTornLigaments(count);
}
void GameManager::AddConcussions(int count) {
    SaturatingAdd(Concussions, count);
    if (auto* feed = CurrentFeed()) feed->AddConcussions(count);
}
void GameManager::AddBrainDamage(int count) {
    SaturatingAdd(BrainDamage, count);
    if (auto* feed = CurrentFeed()) feed->AddBrainDamage(count);
}

// One roll picks one bone for the whole count, so 3 fractures in a call land on the same bone. A
// part that is not a body part raises BrokenBones alone, so the bone counters may add up to less.
void GameManager::AddBrokenBones(ColliderPart part, int count) {
    SaturatingAdd(BrokenBones, count);
    if (IsBodyPart(part)) {
        // The lifetime per-bone totals grow when the drop ends, by the round counter; counting the booking
        // here as well would count every fracture twice.
        SaturatingAdd(RoundBone(BoneForPart(part, Random::Range(0, 100))), count);
    }
    if (auto* feed = CurrentFeed()) feed->AddBrokenBones(count);
}

// Positive amounts are income, negative ones spending: -120 on a balance of 500 leaves 380 and
// adds 120 to TotalSpentCoins. The balance is not checked here, so buyers compare the price first.
// An undefined amount becomes 0, since one NaN would spread to the later sums.
void GameManager::AddCoins(double coins, bool save) {
    if (std::isnan(coins)) {
        Log::Error("AddCoins: an undefined amount is ignored");
        coins = 0;
    }
    progress_.Coins = FiniteAmount(progress_.Coins + coins);
    if (coins > 0)
        progress_.TotalCoins = FiniteAmount(progress_.TotalCoins + coins);
    else
        progress_.TotalSpentCoins = FiniteAmount(progress_.TotalSpentCoins - coins);
    if (save) SaveGame();
    if (auto* hud = CurrentHud()) hud->UpdateCoins();
}

void GameManager::AddGems(int gems) {
    gems_ += gems;
    SaveGame();
    if (auto* hud = CurrentHud()) hud->UpdateGems();
}

// LoadGame calls this when LoadCrew returns false. Colours are packed as red, green, blue: 1, 2, 3
// become 65536 + 512 + 3 = 66051. The first five colours and two names are fixed; without a
// RandomName hook index 2 is called Member 3.
void GameManager::SetupChars() {
    static constexpr int kFixed[5] = {0x9696FF, 0x78FF78, 0xFF9696, 0xC8C832, 0x32C8C8};
    for (int i = 0; i < 5; ++i) progress_.CharColours[static_cast<size_t>(i)] = kFixed[i];
    progress_.CharNames[0] = "Jack";
    progress_.CharNames[1] = "Jill";
    for (int i = 5; i < kMaxBods; ++i) {
        int r = Random::Range(0, 255);
        int g = Random::Range(0, 255);
        int b = Random::Range(0, 255);
        progress_.CharColours[static_cast<size_t>(i)] = r * 65536 + g * 256 + b;
    }
    for (int i = 2; i < kMaxBods; ++i)
        progress_.CharNames[static_cast<size_t>(i)] = RandomName ? RandomName() : "Member " + std::to_string(i + 1);
}

void GameManager::PrintStats() const {
    const std::pair<const char*, int> injuries[] = {{"Cuts", Cuts},         {"Bruises", Bruises},
                                                   {"TornLigaments", TornLigaments}, {"BrokenBones", BrokenBones},
                                                   {"Concussions", Concussions},     {"BrainDamage", BrainDamage}};
    for (auto& [label, value] : injuries) Log::Info("{} = {}", label, value);
    // RoundBone has no const form; the cast is used only to read the counters.
    auto* self = const_cast<GameManager*>(this);
    for (int b = 0; b < kBoneCount; ++b)
        Log::Info("{} = {}", kBoneNames[static_cast<size_t>(b)], self->RoundBone(static_cast<eBone>(b)));
    Log::Info("FallHeight = {}", FallHeight);
    Log::Info("Damage = {}", Damage);
}

}  // namespace ts
