#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

// A dialog that shows the game state: it rebuilds its labels whenever it is shown and after every
// purchase anywhere (an advert's grant can arrive after its dialog was closed).
class DialogController : public Behaviour {
public:
    virtual void UpdateUI() = 0;
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override { UpdateUI(); }
    void OnDestroy() override;

private:
    static inline std::vector<Weak<DialogController>> open_;
};

}  // namespace ts
