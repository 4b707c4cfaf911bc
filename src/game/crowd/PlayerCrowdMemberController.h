#pragma once
// One rag doll of the crew: its colour and blood, face and idle animations while it stands, the launch,
// the check that pulls it back into the tube when physics lets it slip out, and its own removal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class Animator;
class Material;
class Mesh;
class MountainGenerator;
class Track;
class PlayerController;
class Rigidbody;
class SkinnedMeshRenderer;
class TextLabel3D;
class Transform;

class PlayerCrowdMemberController : public Behaviour {
public:
    // Below this speed a member counts as stopped.
    static constexpr float kStoppedSpeed = 1.f;
    // Farther than this many tunnel radii from the track's axis, a member has left the tube.
    static constexpr float kEscapeRadii = 1.33f;

    // Set by the template.
    std::vector<std::shared_ptr<Material>> Materials;  // faces to pick from
    Weak<GameObject> FaceMesh;                         // object with the face's MeshRenderer
    Weak<GameObject> NameTag;                          // object with a TextLabel3D; optional

    int32_t Count() const { return count_; }
    void SetCount(int32_t c) { count_ = c; }
    float RemoveTime() const { return removeTime_; }
    void SetRemoveTime(float t) { removeTime_ = t; }
    Vec3 StartPos() const { return startPos_; }
    void SetStartPos(Vec3 p) { startPos_ = p; }
    Vec3 FinishPos() const { return finishPos_; }
    void SetFinishPos(Vec3 p) { finishPos_ = p; }
    PlayerController* Parent() const;
    void SetParent(PlayerController* p);
    Rigidbody* PhysicsBody() const { return physicsBody_; }
    Animator* AnimationController();
    SkinnedMeshRenderer* BodyRenderer();

    Color Colour{1, 1, 1, 1};
    bool SetupAlready = false;
    std::shared_ptr<ts::Mesh> Mesh;
    std::vector<Color> Colours;
    // The body model's own colours (skin, hair, shoes) per vertex, and which vertices are clothes that
    // take the member's colour. Empty: every vertex is painted with the member's colour.
    std::vector<Color> BodyColours;
    std::vector<uint8_t> ClothesVertices;
    float FaceChangeTimer = 2.f;
    float AnimChangeTimer = 2.f;

    void Setup();
    void Restart();
    void SetNameTag(const std::string& name);
    const std::string& NameTagText() const;
    void SetColour(int32_t rgb);
    void SetColour(Color color);
    void ResetColours();
    // What ResetColours paints vertex i: the member's colour, on a modelled body only its clothes.
    Color PaintedColour(size_t vertex) const;
    float Speed() const;
    bool HasStopped() const;
    void StartDrop(Vec3 velocity);
    void PlayRandomAnim();
    // A stretch of count vertices darkened by a knock. The stretch is drawn from the shared generator whether
    // blood shows or not: a look setting must not change what the generator gives the rest of the drop, or a
    // replay watched with the other setting would no longer be the drop it shows.
    void AddBlood(int count, bool shown = true);
    // Puts the member back on the track when it is farther from the axis than the escape distance; true if
    // moved.
    bool EscapeCheck(const Track& track);
    // Moves the whole rag doll so that its root lands on p, every part at rest.
    void TeleportTo(Vec3 p);
    const std::vector<Rigidbody*>& Parts();

    static constexpr const char* kAnimTriggers[4] = {"Idle", "Wave", "Cheer1", "Cheer2"};

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    struct RestPose {
        Transform* bone;
        Vec3 position;
        Quat rotation;
    };
    void CollectParts();
    void RestoreRestPose();
    void ChangeFace();
    void ApplyColours();
    // Only colours first .. first + count changed since the last apply.
    void ApplyColours(size_t first, size_t count);
    void Release();
    bool DropRunning() const;

    int32_t count_ = 1;
    float removeTime_ = 0;
    Vec3 startPos_{};
    Vec3 finishPos_{};
    Weak<PlayerController> parent_;
    Rigidbody* physicsBody_ = nullptr;
    Animator* animationController_ = nullptr;
    SkinnedMeshRenderer* bodyRenderer_ = nullptr;
    std::vector<Rigidbody*> parts_;
    std::vector<RestPose> rest_;
    int axisPiece_ = -1;  // the piece of the track's axis nearest at the last escape check
};

}  // namespace ts
