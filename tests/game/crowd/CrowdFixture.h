#pragma once
// A drop-view scene for the crowd tests: the game root, a crowd with the real rag-doll template, the drop
// camera, and helpers for floors, launches and running game time.
#include <memory>

#include "content/CrewMemberTemplate.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameFixture.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CollideController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/mountain/MountainGenerator.h"

namespace ts::test {

class CrowdFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Input::Reset();
        savedRadius = MountainGenerator::Current().MaxRadius;
        MountainGenerator::Current().MaxRadius = 10.f;
        game = &MakeGame();
        for (int i = 0; i < GameManager::kMaxBods; ++i) {
            GameManager::Progress().CharNames[static_cast<size_t>(i)] = "Member" + std::to_string(i);
            GameManager::Progress().CharColours[static_cast<size_t>(i)] = 0x102030 + i;
        }
        GameObject& crowdObject = scene->Create("Crowd");
        crowdParent = &scene->Create("CrowdParent");
        disabledParent = &scene->Create("CrowdDisabledParent");
        crowd = &crowdObject.Add<PlayerController>();
        crowd->CrowdParent.Reset(crowdParent);
        crowd->CrowdDisabledParent.Reset(disabledParent);
        crowd->CharacterTemplates.push_back(
            [](Scene& s, GameObject& parent) -> GameObject& { return CreateCrewMember(s, parent, 0); });
        GameObject& camObject = scene->Create("Camera");
        camera = &camObject.Add<CameraController>();
        camera->Crowd.Reset(crowd);
        crowd->Camera.Reset(camera);
    }
    void TearDown() override {
        MountainGenerator::Current().MaxRadius = savedRadius;
        Input::Reset();
        GameFixture::TearDown();
    }

    // Spawns a crowd of n on the platform (as building a level does).
    void Spawn(int n) {
        game->SetStartBods(n);
        crowd->Init();
    }
    // The drop starts: the round flow's state, then the crowd's launch.
    void Launch(Vec3 velocity = {0, 0, 0}) {
        game->StartDrop(velocity);
        crowd->StartDrop(velocity);
    }
    PlayerCrowdMemberController& Member(int i) {
        return *crowd->GetPerson(i)->Get<PlayerCrowdMemberController>();
    }
    GameObject& FloorBox(Vec3 center, Vec3 size, const char* tag = "Floor") {
        GameObject& g = scene->Create("FloorBox");
        g.SetTag(tag);
        g.transform().SetPosition(center);
        g.Add<BoxCollider>(size);
        return g;
    }
    void Run(float seconds) {
        int steps = static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) scene->Frame(Time::fixedDeltaTime);
    }
    // Runs until the drop is over or the time is up; the game seconds it took.
    float RunUntilOver(float maxSeconds) {
        float t = 0;
        while (!game->IsGameOver() && t < maxSeconds) {
            scene->Frame(Time::fixedDeltaTime);
            t += Time::fixedDeltaTime;
        }
        return t;
    }
    // A contact as the physics layer reports it: other object, impact speed, one point.
    static Collision Contact(GameObject& other, float speed, Vec3 point = {}) {
        Collision c;
        c.gameObject = &other;
        c.collider = other.Get<Collider>();
        c.rigidbody = other.Get<Rigidbody>();
        c.relativeVelocity = {0, speed, 0};
        c.contacts.push_back({point, {0, 1, 0}, nullptr, c.collider, 0});
        return c;
    }
    int Injuries() const {
        return game->Cuts + game->Bruises + game->TornLigaments + game->BrokenBones + game->Concussions +
               game->BrainDamage;
    }

    GameManager* game = nullptr;
    PlayerController* crowd = nullptr;
    CameraController* camera = nullptr;
    GameObject* crowdParent = nullptr;
    GameObject* disabledParent = nullptr;
    float savedRadius = 0;
};

}  // namespace ts::test
