#include "game/behaviours/FloaterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel3D.h"

namespace ts {

void FloaterController::Show(const std::string& text) {
    if (TextLabel3D* label = Text.Get()) label->text = text;
    Timer = 0;
    Scale = 0;
    gameObject().SetActive(true);
    transform().SetLocalScale({0, 0, 0});
}

void FloaterController::Update() {
    const float dt = Time::deltaTime;
    Timer += dt;
    Scale += 5.f * dt;
    if (Timer > 1.f) gameObject().SetActive(false);
    if (Scale > 1.f) Scale = 1.f;
    transform().Translate({0, 4.f * dt, 0});
    transform().SetLocalScale({Scale, Scale, Scale});
}

}  // namespace ts
