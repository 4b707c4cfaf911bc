/*
 * Lets the player step through the crew and edit each member's colour and name in the saved
 * progress. SelectedPlayer is the shared state: the methods that use it first clamp it to the
 * current crew, so a stale index cannot reach the colour and name arrays. ColorPicker turns a
 * press or drag on the palette into a colour and passes it to UpdateColour, which stores it for
 * the selected member and tints the preview.
 */
#include "game/ui/SkinsMenuController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"

namespace ts {

std::string SkinsMenuController::CleanName(const std::string& typed) {
    std::string clean = Utf8::Sanitize(typed);
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so this removes control
    // characters without splitting a letter. It runs before the trimming, so blanks that stood
    // behind a control character are trimmed too.
    std::erase_if(clean, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    size_t begin = clean.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    clean = clean.substr(begin, clean.find_last_not_of(' ') - begin + 1);
    // Cut last, so leading blanks do not use up any of the 20 characters.
    return std::string(Utf8::Prefix(clean, kMaxNameLength));
}

int SkinsMenuController::CrewSize() const {
    GameManager* gm = CurrentGame();
    // At least 1 even without a game, because the callers clamp to CrewSize() - 1 and std::clamp
    // needs an upper bound no lower than 0.
    return gm ? std::clamp(gm->StartBods(), 1, GameManager::kMaxBods) : 1;
}

void SkinsMenuController::PrevPlayerPressed() {
    // Clamped before the step, so a stale index starts from the last member: with a crew of 5,
    // index 7 becomes 4 and then 3. From 0 the step gives -1, which wraps to 4.
    SelectedPlayer = std::clamp(SelectedPlayer, 0, CrewSize() - 1) - 1;
    if (SelectedPlayer < 0) SelectedPlayer = CrewSize() - 1;
    UpdateVisual();
    AudioManager::PlayClick(eAudio::Click1);
}

void SkinsMenuController::NextPlayerPressed() {
    SelectedPlayer = std::clamp(SelectedPlayer, 0, CrewSize() - 1) + 1;
    if (SelectedPlayer >= CrewSize()) SelectedPlayer -= CrewSize();
    UpdateVisual();
    AudioManager::PlayClick(eAudio::Click1);
}

void SkinsMenuController::UpdateVisual() {
    // The crew may have lost members since the menu was last open.
    SelectedPlayer = std::clamp(SelectedPlayer, 0, CrewSize() - 1);
    size_t i = static_cast<size_t>(SelectedPlayer);
    if (Image* p = Player.Get()) p->SetColor(Color::FromRgb(static_cast<uint32_t>(GameManager::Progress().CharColours[i])));
    // Set without notifying, so that showing a member does not count as an edit of the name.
    if (InputField* f = Name.Get()) f->SetTextWithoutNotify(GameManager::Progress().CharNames[i]);
    if (Label* l = MemberText.Get())
        l->SetText("Member " + std::to_string(SelectedPlayer + 1) + " of " + std::to_string(CrewSize()));
}

void SkinsMenuController::UpdateColour(int rgb) {
    rgb &= 0xFFFFFF;
    SelectedPlayer = std::clamp(SelectedPlayer, 0, CrewSize() - 1);
    GameManager::Progress().CharColours[static_cast<size_t>(SelectedPlayer)] = rgb;
    if (Image* p = Player.Get()) p->SetColor(Color::FromRgb(static_cast<uint32_t>(rgb)));
}

void SkinsMenuController::UpdateName() {
    InputField* f = Name.Get();
    if (!f) return;
    SelectedPlayer = std::clamp(SelectedPlayer, 0, CrewSize() - 1);
    std::string& stored = GameManager::Progress().CharNames[static_cast<size_t>(SelectedPlayer)];
    std::string name = CleanName(f->text());
    // An empty name would read as "no crew saved" at the next start and rename everyone: keep the old one.
    if (!name.empty()) stored = name;
    // Written back in either case, so the field shows the cleaned name or, after an empty entry,
    // the old one.
    f->SetTextWithoutNotify(stored);
}

// ---- Palette ----

int ColorPicker::ToRgb(Color c) {
    // Clamping keeps each channel inside its own byte of the packed number. The cast drops the
    // fraction: red 1, green 0.5 and blue 0 become 255, 127 and 0, which is 0xFF7F00.
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255); };
    return channel(c.r) * 65536 + channel(c.g) * 256 + channel(c.b);
}

bool ColorPicker::PickAt(Vec2 screenPos) {
    Image* image = picture.Get();
    if (!image || !palette || palette->width() <= 0 || palette->height() <= 0) return false;
    RectTransform* rt = image->gameObject().Get<RectTransform>();
    if (!rt) return false;
    Rect r = rt->GetScreenRect();
    if (!r.Contains(screenPos) || r.width <= 0 || r.height <= 0) return false;
    // The position as a fraction of the picture, scaled to palette pixels: 50 into a width of 200
    // on a palette 64 wide is pixel 16. The far edge would give 64, so the clamp brings it back to
    // 63.
    int x = std::clamp(static_cast<int>((screenPos.x - r.x) / r.width * palette->width()), 0, palette->width() - 1);
    // Picture rows run from the top down; the screen's y runs up.
    int y = std::clamp(static_cast<int>((r.yMax() - screenPos.y) / r.height * palette->height()), 0,
                       palette->height() - 1);
    Color c = palette->bitmap().GetPixel(x, y);
    // With the tolerance at 10 a pixel needs an alpha of at least 245/255. Nothing has been stored
    // up to here, so a refused pick leaves the last colour and the marker alone.
    if (c.a < (255.f - static_cast<float>(alphaTolerancy)) / 255.f) return false;
    pickedColor = c;
    if (GameObject* marker = pickerObj.Get())
        if (RectTransform* m = marker->Get<RectTransform>())
            m->SetAnchoredPosition({(screenPos.x - r.x) / r.width * rt->rect().width,
                                    (screenPos.y - r.y) / r.height * rt->rect().height});
    int rgb = ToRgb(c);
    if (GameManager* gm = CurrentGame()) gm->SetCurrentSkinColour1(rgb);
    if (SkinsMenuController* m = menu.Get()) m->UpdateColour(rgb);
    return true;
}

void ColorPicker::Update() {
    Vec2 pointer = Input::PointerPosition();
    // A press counts only where the palette is what the pointer sees: not under a dialog opened over it.
    if (Input::PointerDown()) {
        std::vector<Graphic*> hits = UISystem::Of(scene()).Raycast(pointer);
        // Decided only at the moment of the press. A drag that began elsewhere picks nothing when
        // it crosses the palette, while one that began here goes on picking until release, with
        // PickAt ignoring positions off the picture.
        tracking_ = !hits.empty() && hits.front() == picture.Get();
    }
    // A quick tap goes down and up within one frame: it picks once all the same.
    if (tracking_) PickAt(pointer);
    if (!Input::PointerHeld()) tracking_ = false;
}

}  // namespace ts
