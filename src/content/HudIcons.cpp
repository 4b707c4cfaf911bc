/*
 * Draws the HUD's pictures as vector shapes through ImGui draw lists, so they stay sharp at
 * whatever size they are shown. RegisterAll ties each sprite key to a painter, and it has to run
 * before a painter can be found by its key. A painter gets a rect and a tint, cuts the rect to a
 * centred square and places its shapes in fractions of that square, with 0, 0 at the top left.
 * Colours are multiplied by the tint on the way. The painters keep no state of their own, but the
 * order of calls inside one matters, since later shapes cover earlier ones.
 */
#include "content/HudIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "content/HudStyle.h"
#include "engine/ui/UIIcons.h"

namespace ts {

namespace {

constexpr float kPi = 3.14159265f;

// The palette colour as ImGui wants it, tinted by the image's colour.
ImU32 C(Color base, Color tint) {
    // Each channel is multiplied, alpha included, so a white opaque tint changes nothing and a
    // tint alpha of 0.5 turns a base alpha of 0.6 into 0.3.
    return UIIcons::ToU32({base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
}

// The largest square centred in the rect: icons keep their shape whatever rect they are given.
IconRect Square(const IconRect& r) {
    // A rect of 100 by 60 gives a square of 60 with 20 left free on the left and on the right.
    float side = std::min(r.width(), r.height());
    ImVec2 c = r.center();
    return {{c.x - side * 0.5f, c.y - side * 0.5f}, {c.x + side * 0.5f, c.y + side * 0.5f}};
}

// Angles are in radians. Because y runs down the screen, they grow clockwise: 0 is right, half of
// pi is down and minus half of pi is up.
ImVec2 Polar(ImVec2 c, float radius, float angle) { return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)}; }

// A five-pointed star as a fan of triangles (ImGui fills only convex shapes in one go).
void Star(ImDrawList* l, ImVec2 c, float outer, ImU32 col) {
    ImVec2 pts[10];
    // Even points are the tips and odd ones the notches at 0.45 of the radius. The first points
    // straight up and each next one is 36 degrees further clockwise.
    for (int i = 0; i < 10; ++i) pts[i] = Polar(c, i % 2 ? outer * 0.45f : outer, -kPi / 2 + i * kPi / 5);
    // The remainder joins point 9 back to point 0; without it the last triangle would read past
    // the array.
    for (int i = 0; i < 10; ++i) l->AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col);
}

// An arc with an arrow head at its end, for the cycle arrows.
void ArrowArc(ImDrawList* l, ImVec2 c, float radius, float from, float to, float thick, ImU32 col) {
    l->PathArcTo(c, radius, from, to, 20);
    l->PathStroke(col, ImDrawFlags_None, thick);
    ImVec2 tip = Polar(c, radius, to);
    // An arc may also run backwards, with its end angle smaller than its start, and then the arrow
    // head has to be turned round.
    float dir = to > from ? 1.f : -1.f;
    // The direction of travel at the tip. For a clockwise arc that ends at angle 0, the tip is at
    // the far right and the tangent is 0, 1, which points down the screen.
    ImVec2 tangent{-std::sin(to) * dir, std::cos(to) * dir};
    ImVec2 normal{std::cos(to), std::sin(to)};
    // The head reaches 1.6 line widths ahead of the arc's end and as far to either side, so its
    // base is 3.2 line widths across.
    float h = thick * 1.6f;
    l->AddTriangleFilled({tip.x + tangent.x * h, tip.y + tangent.y * h}, {tip.x + normal.x * h, tip.y + normal.y * h},
                         {tip.x - normal.x * h, tip.y - normal.y * h}, col);
}

// A dollar sign: an S of two half rings crossed by a bar.
void Dollar(ImDrawList* l, ImVec2 c, float h, ImU32 col) {
    // The ring centres lie one radius above and below c, so the two rings meet in the middle of
    // the sign. Together they are 0.88 of h tall, and the bar of full height sticks out at both
    // ends.
    float r = h * 0.22f, t = std::max(1.f, h * 0.11f);
    // The upper ring runs backwards from -18 to -261 degrees: over the top, down the left side and
    // almost to the bottom, which leaves its right side open. The lower one runs forwards from its
    // top, round the right side, to 162 degrees and leaves its left open. That makes the S.
    l->PathArcTo({c.x, c.y - r}, r, -kPi * 0.1f, -kPi * 0.1f - kPi * 1.35f, 14);
    l->PathStroke(col, ImDrawFlags_None, t);
    l->PathArcTo({c.x, c.y + r}, r, -kPi * 0.5f, kPi * 0.5f + kPi * 0.4f, 14);
    l->PathStroke(col, ImDrawFlags_None, t);
    l->AddLine({c.x, c.y - h * 0.5f}, {c.x, c.y + h * 0.5f}, col, t * 0.8f);
}

void Cash(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImVec2 c = r.center();
    float s = r.width();
    // The dark disc sits 0.04 lower than the bright one drawn over it, so only a thin rim shows
    // below, like the coin's edge. It just touches the bottom of the square, as 0.04 and 0.46 make
    // 0.5.
    l->AddCircleFilled({c.x, c.y + s * 0.04f}, s * 0.46f, C(HudStyle::kCashDark, tint), 40);
    l->AddCircleFilled(c, s * 0.46f, C(HudStyle::kCash, tint), 40);
    l->AddCircle(c, s * 0.36f, C(HudStyle::kCashDark, tint), 40, std::max(1.f, s * 0.04f));
    Dollar(l, c, s * 0.5f, C(HudStyle::kCashDark, tint));
}

void Gem(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImVec2 a = r.At(0.08f, 0.36f), b = r.At(0.28f, 0.12f), cc = r.At(0.72f, 0.12f), d = r.At(0.92f, 0.36f);
    ImVec2 tip = r.At(0.5f, 0.92f);
    ImVec2 crown[4] = {a, b, cc, d};
    l->AddConvexPolyFilled(crown, 4, C(HudStyle::kGem, tint));
    // The lower part shares the line at 0.36 with the crown above, so the two meet without a gap.
    l->AddTriangleFilled(a, d, tip, C(HudStyle::kGemDark, tint));
    // Facets: a lighter wedge down the middle catches the light.
    l->AddTriangleFilled(r.At(0.36f, 0.36f), r.At(0.64f, 0.36f), tip, C(HudStyle::kGem, tint));
    l->AddTriangleFilled(b, r.At(0.5f, 0.12f), r.At(0.36f, 0.36f), C({0.8f, 0.97f, 1.f, 1.f}, tint));
    ImVec2 outline[5] = {a, b, cc, d, tip};
    // The outline comes last so that it covers the joins between the facets.
    l->AddPolyline(outline, 5, C(HudStyle::kGemDark, tint), ImDrawFlags_Closed, std::max(1.f, r.width() * 0.03f));
}

void Gear(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImVec2 c = r.center();
    float s = r.width();
    ImU32 col = C(HudStyle::kMetal, tint);
    // Eight teeth 45 degrees apart, each narrowing outwards from 0.16 radians either side to about
    // 0.1. They start at 0.30 of the size, inside the body's 0.34, so the disc drawn next hides
    // their inner ends.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4, w = 0.16f;
        ImVec2 q[4] = {Polar(c, s * 0.30f, a - w), Polar(c, s * 0.47f, a - w * 0.6f), Polar(c, s * 0.47f, a + w * 0.6f),
                       Polar(c, s * 0.30f, a + w)};
        l->AddConvexPolyFilled(q, 4, col);
    }
    l->AddCircleFilled(c, s * 0.34f, col, 32);
    // The hole is a disc in the panel's colour and not a real opening, so it looks like a hole
    // only on a background of that colour.
    l->AddCircleFilled(c, s * 0.14f, C(HudStyle::kPanel, tint), 24);
}

// Expects a rect that is already square. The shape ends at 0.52, which leaves the right side free
// for the waves or the cross that its callers add.
void Speaker(ImDrawList* l, const IconRect& r, ImU32 col) {
    ImVec2 body[4] = {r.At(0.10f, 0.36f), r.At(0.28f, 0.36f), r.At(0.28f, 0.64f), r.At(0.10f, 0.64f)};
    l->AddConvexPolyFilled(body, 4, col);
    // The cone starts at 0.26 while the body ends at 0.28; the small overlap keeps a seam from
    // showing between them.
    ImVec2 cone[4] = {r.At(0.26f, 0.36f), r.At(0.52f, 0.14f), r.At(0.52f, 0.86f), r.At(0.26f, 0.64f)};
    l->AddConvexPolyFilled(cone, 4, col);
}

void SoundOn(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImU32 col = C(HudStyle::kText, tint);
    Speaker(l, r, col);
    float t = std::max(1.f, r.width() * 0.07f);
    // Two waves around the middle of the cone's mouth, each 54 degrees up and down from straight
    // right. The outer one reaches 0.82 of the width, still inside the square.
    for (float radius : {0.16f, 0.30f}) {
        l->PathArcTo(r.At(0.52f, 0.5f), r.width() * radius, -kPi * 0.3f, kPi * 0.3f, 12);
        l->PathStroke(col, ImDrawFlags_None, t);
    }
}

void SoundOff(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    Speaker(l, r, C(HudStyle::kText, tint));
    ImU32 cross = C(HudStyle::kBlood, tint);
    float t = std::max(1.f, r.width() * 0.08f);
    // The cross stays between 0.62 and 0.90, to the right of the cone's end at 0.52.
    l->AddLine(r.At(0.62f, 0.34f), r.At(0.90f, 0.66f), cross, t);
    l->AddLine(r.At(0.90f, 0.34f), r.At(0.62f, 0.66f), cross, t);
}

// The round part is sized by the width alone, so a rect taller than it is wide only moves the tip
// further from it. Cut uses this for its narrow drip.
void Drop(ImDrawList* l, const IconRect& r, ImU32 body, ImU32 shine) {
    float s = r.width();
    ImVec2 c = r.At(0.5f, 0.62f);
    l->AddCircleFilled(c, s * 0.28f, body, 32);
    // The two lower corners lie on the circle about 31 degrees above its left and right ends,
    // mirror images of each other, so the point runs into the round part on both sides.
    l->AddTriangleFilled(r.At(0.5f, 0.06f), Polar(c, s * 0.28f, kPi * 1.17f), Polar(c, s * 0.28f, -kPi * 0.17f), body);
    l->AddCircleFilled(r.At(0.40f, 0.62f), s * 0.07f, shine, 12);
}

void Blood(ImDrawList* l, const IconRect& rect, Color tint) {
    Drop(l, Square(rect), C(HudStyle::kBlood, tint), C({1, 0.6f, 0.6f, 0.9f}, tint));
}

void Cut(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    // A blade across the icon, and the gash it left dripping below it.
    ImVec2 blade[4] = {r.At(0.16f, 0.62f), r.At(0.78f, 0.08f), r.At(0.86f, 0.16f), r.At(0.30f, 0.70f)};
    l->AddConvexPolyFilled(blade, 4, C(HudStyle::kMetal, tint));
    l->AddLine(r.At(0.22f, 0.74f), r.At(0.08f, 0.88f), C(HudStyle::kPrimaryEdge, tint), r.width() * 0.12f);
    float t = std::max(1.f, r.width() * 0.09f);
    l->AddLine(r.At(0.42f, 0.80f), r.At(0.90f, 0.42f), C(HudStyle::kBlood, tint), t);
    // The drip's tip lands at about 0.74, 0.66, just below the gash, which passes 0.55 at the same
    // x.
    IconRect drip{r.At(0.62f, 0.64f), r.At(0.86f, 0.96f)};
    // The shine gets the body's colour, which hides it: no highlight is wanted on so small a drop.
    Drop(l, drip, C(HudStyle::kBlood, tint), C(HudStyle::kBlood, tint));
}

void Bruise(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    ImU32 outer = C(HudStyle::kBruise, tint);
    // Each entry is x, y and radius in fractions of the square. The discs overlap and share one
    // colour, so they merge into a single uneven patch, and the smaller discs drawn after them
    // give it a darker middle.
    const float blobs[][3] = {{0.40f, 0.42f, 0.24f}, {0.60f, 0.40f, 0.22f}, {0.56f, 0.62f, 0.24f}, {0.38f, 0.60f, 0.20f}};
    for (const auto& b : blobs) l->AddCircleFilled(r.At(b[0], b[1]), s * b[2], outer, 24);
    l->AddCircleFilled(r.At(0.5f, 0.5f), s * 0.18f, C({0.32f, 0.14f, 0.50f, 1}, tint), 24);
    l->AddCircleFilled(r.At(0.52f, 0.48f), s * 0.08f, C({0.78f, 0.62f, 0.22f, 1}, tint), 16);
}

void TornLigament(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImU32 band = C({0.92f, 0.42f, 0.46f, 1}, tint);
    ImU32 fibre = C(HudStyle::kBloodDark, tint);
    float t = std::max(1.f, r.width() * 0.03f);
    // Two ends of a band pulled apart, their fibres frayed where it gave.
    for (int side = 0; side < 2; ++side) {
        // The left half covers 0.06 to 0.42 and the right one 0.58 to 0.94. The sign turns the
        // fibres of each half towards the gap.
        float x0 = side ? 0.58f : 0.06f, x1 = side ? 0.94f : 0.42f, sign = side ? -1.f : 1.f;
        ImVec2 q[4] = {r.At(x0, 0.36f), r.At(x1, 0.36f), r.At(x1, 0.64f), r.At(x0, 0.64f)};
        l->AddConvexPolyFilled(q, 4, band);
        // The torn edge is the one facing the gap: 0.42 for the left half and 0.58 for the right
        // one.
        float edge = side ? x0 : x1;
        for (int i = 0; i < 4; ++i) {
            float y = 0.38f + i * 0.08f;
            // The fibres are 0.06 and 0.10 long by turns, which makes the edge look frayed instead
            // of cut.
            l->AddLine(r.At(edge, y), r.At(edge + sign * (0.06f + 0.04f * (i % 2)), y + 0.03f), band, r.width() * 0.05f);
        }
        l->AddLine(r.At(x0 + 0.04f, 0.45f), r.At(x1 - 0.04f, 0.45f), fibre, t);
        l->AddLine(r.At(x0 + 0.04f, 0.55f), r.At(x1 - 0.04f, 0.55f), fibre, t);
    }
}

// Puts one disc at c plus the offset and one at c minus it, so turning the offset's sign round
// gives the same picture.
void BoneEnd(ImDrawList* l, ImVec2 c, ImVec2 across, float radius, ImU32 col) {
    l->AddCircleFilled({c.x + across.x, c.y + across.y}, radius, col, 20);
    l->AddCircleFilled({c.x - across.x, c.y - across.y}, radius, col, 20);
}

void BrokenBone(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    ImU32 bone = C(HudStyle::kBone, tint);
    ImU32 edge = C({0.55f, 0.50f, 0.42f, 1}, tint);
    // A diagonal bone snapped in the middle, its halves knocked apart.
    ImVec2 across{s * 0.07f, -s * 0.07f};
    float thick = s * 0.16f;
    // The halves stop at 0.44, 0.56 and start again at 0.56, 0.44, which leaves the break in the
    // middle of the square.
    l->AddLine(r.At(0.16f, 0.84f), r.At(0.44f, 0.56f), bone, thick);
    l->AddLine(r.At(0.56f, 0.44f), r.At(0.84f, 0.16f), bone, thick);
    BoneEnd(l, r.At(0.16f, 0.84f), {across.y * -1.f, across.x * -1.f}, s * 0.11f, bone);
    BoneEnd(l, r.At(0.84f, 0.16f), {across.y * -1.f, across.x * -1.f}, s * 0.11f, bone);
    ImVec2 crackA[4] = {r.At(0.36f, 0.52f), r.At(0.44f, 0.56f), r.At(0.42f, 0.62f), r.At(0.50f, 0.64f)};
    ImVec2 crackB[4] = {r.At(0.50f, 0.36f), r.At(0.58f, 0.38f), r.At(0.56f, 0.44f), r.At(0.64f, 0.48f)};
    // The crack lines are left open and come after the bone, so they lie on top of it.
    l->AddPolyline(crackA, 4, edge, ImDrawFlags_None, std::max(1.f, s * 0.03f));
    l->AddPolyline(crackB, 4, edge, ImDrawFlags_None, std::max(1.f, s * 0.03f));
}

void Concussion(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    // A head with stars circling it.
    l->AddCircleFilled(r.At(0.5f, 0.62f), s * 0.28f, C(HudStyle::kSkin, tint), 32);
    l->AddCircleFilled(r.At(0.40f, 0.60f), s * 0.035f, C(HudStyle::kTextDark, tint), 10);
    l->AddCircleFilled(r.At(0.60f, 0.60f), s * 0.035f, C(HudStyle::kTextDark, tint), 10);
    // Angles from 27 to 153 degrees are the lower part of a circle here, as y runs down. The
    // stars' path therefore hangs in front of the head, and it has to be drawn after it.
    l->PathArcTo(r.At(0.5f, 0.22f), s * 0.36f, kPi * 0.15f, kPi * 0.85f, 16);
    l->PathStroke(C(HudStyle::kStar, tint), ImDrawFlags_None, std::max(1.f, s * 0.025f));
    Star(l, r.At(0.16f, 0.26f), s * 0.13f, C(HudStyle::kStar, tint));
    Star(l, r.At(0.50f, 0.14f), s * 0.13f, C(HudStyle::kStar, tint));
    Star(l, r.At(0.84f, 0.26f), s * 0.13f, C(HudStyle::kStar, tint));
}

void BrainDamage(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    ImU32 brain = C(HudStyle::kBrain, tint);
    ImU32 fold = C({0.78f, 0.36f, 0.48f, 1}, tint);
    // Each entry is x, y and radius. Neighbouring lobes overlap, so together they form one bumpy
    // outline.
    const float lobes[][3] = {{0.32f, 0.40f, 0.20f}, {0.52f, 0.32f, 0.22f}, {0.70f, 0.42f, 0.20f},
                              {0.30f, 0.60f, 0.18f}, {0.52f, 0.62f, 0.22f}, {0.72f, 0.60f, 0.18f}};
    for (const auto& b : lobes) l->AddCircleFilled(r.At(b[0], b[1]), s * b[2], brain, 24);
    float t = std::max(1.f, s * 0.03f);
    // From pi to two pi is the upper half of a circle, so this fold arches up; the next one, from
    // 0 to pi, sags down.
    l->PathArcTo(r.At(0.36f, 0.48f), s * 0.10f, kPi, kPi * 2, 8);
    l->PathStroke(fold, ImDrawFlags_None, t);
    l->PathArcTo(r.At(0.66f, 0.52f), s * 0.10f, 0, kPi, 8);
    l->PathStroke(fold, ImDrawFlags_None, t);
    // The crack that makes it damage.
    ImVec2 crack[5] = {r.At(0.50f, 0.12f), r.At(0.44f, 0.34f), r.At(0.56f, 0.50f), r.At(0.46f, 0.68f), r.At(0.54f, 0.86f)};
    l->AddPolyline(crack, 5, C(HudStyle::kTextDark, tint), ImDrawFlags_None, std::max(1.f, s * 0.05f));
}

void Switch(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    ImU32 col = C(HudStyle::kText, tint);
    float t = std::max(1.f, s * 0.09f);
    // The second arc is the first turned by half a circle. Each covers 144 degrees, and the 36
    // degrees left between them give the arrow heads room.
    ArrowArc(l, r.center(), s * 0.32f, kPi * 1.05f, kPi * 1.85f, t, col);
    ArrowArc(l, r.center(), s * 0.32f, kPi * 0.05f, kPi * 0.85f, t, col);
}

void Play(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    l->AddTriangleFilled(r.At(0.26f, 0.14f), r.At(0.86f, 0.5f), r.At(0.26f, 0.86f), C(HudStyle::kText, tint));
}

void Close(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImU32 col = C(HudStyle::kText, tint);
    float t = std::max(1.f, r.width() * 0.14f);
    l->AddLine(r.At(0.22f, 0.22f), r.At(0.78f, 0.78f), col, t);
    l->AddLine(r.At(0.78f, 0.22f), r.At(0.22f, 0.78f), col, t);
}

void Tap(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    ImU32 skin = C(HudStyle::kText, tint);
    // Ripples where the finger touches, then the hand pointing at them.
    l->AddCircle(r.At(0.40f, 0.16f), s * 0.12f, C({1, 1, 1, 0.7f}, tint), 24, std::max(1.f, s * 0.03f));
    l->AddCircle(r.At(0.40f, 0.16f), s * 0.20f, C({1, 1, 1, 0.35f}, tint), 24, std::max(1.f, s * 0.03f));
    // The hand is made of rounded rects: the pointing finger, the palm, two folded fingers and the
    // thumb. They overlap and share one colour, so no joins show.
    l->AddRectFilled(r.At(0.33f, 0.14f), r.At(0.47f, 0.62f), skin, s * 0.07f);
    l->AddRectFilled(r.At(0.30f, 0.48f), r.At(0.80f, 0.92f), skin, s * 0.12f);
    l->AddRectFilled(r.At(0.47f, 0.40f), r.At(0.60f, 0.60f), skin, s * 0.06f);
    l->AddRectFilled(r.At(0.60f, 0.44f), r.At(0.73f, 0.62f), skin, s * 0.06f);
    l->AddRectFilled(r.At(0.18f, 0.52f), r.At(0.32f, 0.76f), skin, s * 0.06f);
}

void Advert(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    // A screen with a play mark: watch something, get something.
    l->AddRectFilled(r.At(0.08f, 0.20f), r.At(0.92f, 0.80f), C(HudStyle::kText, tint), s * 0.10f);
    l->AddTriangleFilled(r.At(0.40f, 0.34f), r.At(0.66f, 0.50f), r.At(0.40f, 0.66f), C(HudStyle::kAdvertEdge, tint));
}

void StarIcon(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    // The centre is a little below the middle because a star reaches less far down than up. With a
    // radius of 0.48 the top tip is at 0.06 and the lower tips are at about 0.93, so the margins
    // come out nearly even.
    Star(l, r.At(0.5f, 0.54f), r.width() * 0.48f, C(HudStyle::kStar, tint));
}

// A fat arrow; down is true for one pointing down the screen.
void FatArrow(ImDrawList* l, const IconRect& rect, bool down, ImU32 col) {
    IconRect r = Square(rect);
    // The arrow is described pointing down, and y is mirrored for the other direction: the tip at
    // 0.94 moves to 0.06.
    auto at = [&](float fx, float fy) { return r.At(fx, down ? fy : 1 - fy); };
    ImVec2 shaft[4] = {at(0.36f, 0.06f), at(0.64f, 0.06f), at(0.64f, 0.52f), at(0.36f, 0.52f)};
    l->AddConvexPolyFilled(shaft, 4, col);
    // The head starts at 0.48, slightly inside the shaft that ends at 0.52, so the two join
    // without a gap.
    l->AddTriangleFilled(at(0.12f, 0.48f), at(0.88f, 0.48f), at(0.5f, 0.94f), col);
}

void ArrowDown(ImDrawList* l, const IconRect& rect, Color tint) { FatArrow(l, rect, true, C(HudStyle::kPrimary, tint)); }

void ArrowUp(ImDrawList* l, const IconRect& rect, Color tint) { FatArrow(l, rect, false, C(HudStyle::kMoneyGreen, tint)); }

// Head and shoulders of a person.
void Bust(ImDrawList* l, const IconRect& r, ImU32 col) {
    float s = r.width();
    l->AddCircleFilled(r.At(0.42f, 0.30f), s * 0.17f, col, 28);
    l->PathArcTo(r.At(0.42f, 0.92f), s * 0.32f, kPi, kPi * 2, 24);
    // Filling the half circle closes it with a straight line, which gives the shoulders a flat
    // lower edge.
    l->PathFillConvex(col);
}

void Hire(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    Bust(l, r, C(HudStyle::kText, tint));
    // The plus of a new hand.
    float t = r.width() * 0.09f;
    ImU32 plus = C(HudStyle::kCash, tint);
    l->AddLine(r.At(0.80f, 0.30f), r.At(0.80f, 0.62f), plus, t);
    l->AddLine(r.At(0.64f, 0.46f), r.At(0.96f, 0.46f), plus, t);
}

void Stats(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    // Each entry is a bar's left side and top. The bars are 0.20 wide and all end at 0.84, so a
    // smaller top value means a taller bar: 0.26, 0.48 and 0.70 high.
    const float bars[][2] = {{0.14f, 0.58f}, {0.40f, 0.36f}, {0.66f, 0.14f}};
    for (const auto& b : bars)
        l->AddRectFilled(r.At(b[0], b[1]), r.At(b[0] + 0.20f, 0.84f), C(HudStyle::kGem, tint), r.width() * 0.03f);
    l->AddLine(r.At(0.08f, 0.88f), r.At(0.92f, 0.88f), C(HudStyle::kText, tint), std::max(1.f, r.width() * 0.06f));
}

// Both half and thick are measured from the centre, so a thick of 0.17 gives bars 0.34 wide.
void CrossBar(ImDrawList* l, const IconRect& r, float half, float thick, ImU32 col) {
    l->AddRectFilled(r.At(0.5f - thick, 0.5f - half), r.At(0.5f + thick, 0.5f + half), col, r.width() * 0.03f);
    l->AddRectFilled(r.At(0.5f - half, 0.5f - thick), r.At(0.5f + half, 0.5f + thick), col, r.width() * 0.03f);
}

void Hospital(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    // A red cross edged in white reads on dark and light alike.
    CrossBar(l, r, 0.42f, 0.17f, C(HudStyle::kText, tint));
    // The smaller cross goes on top of the larger one, which leaves an edge of 0.07 at the ends of
    // the arms and 0.06 along their sides.
    CrossBar(l, r, 0.35f, 0.11f, C(HudStyle::kBlood, tint));
}

void Trophy(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    ImU32 gold = C(HudStyle::kStar, tint), dark = C(HudStyle::kCashDark, tint);
    float t = std::max(1.f, s * 0.06f);
    // The handles: a C on either side of the cup.
    l->PathArcTo(r.At(0.24f, 0.30f), s * 0.12f, kPi * 0.5f, kPi * 1.5f, 12);
    l->PathStroke(dark, ImDrawFlags_None, t);
    l->PathArcTo(r.At(0.76f, 0.30f), s * 0.12f, -kPi * 0.5f, kPi * 0.5f, 12);
    l->PathStroke(dark, ImDrawFlags_None, t);
    l->AddRectFilled(r.At(0.24f, 0.14f), r.At(0.76f, 0.30f), gold);
    // The bowl is a half circle of radius 0.26 around the middle, exactly as wide as the rect
    // above it, which runs from 0.24 to 0.76. It reaches down to 0.56, a little past the top of
    // the stem.
    l->PathArcTo(r.At(0.5f, 0.30f), s * 0.26f, 0, kPi, 20);
    l->PathFillConvex(gold);
    l->AddRectFilled(r.At(0.45f, 0.54f), r.At(0.55f, 0.74f), dark);
    l->AddRectFilled(r.At(0.28f, 0.74f), r.At(0.72f, 0.88f), gold, s * 0.03f);
}

void Bolt(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImU32 col = C(HudStyle::kCash, tint);
    // A zigzag isn't convex, so it is built from two triangles. The second is the first turned by
    // half a circle around the centre of the square, and they overlap in the middle.
    l->AddTriangleFilled(r.At(0.60f, 0.04f), r.At(0.22f, 0.56f), r.At(0.54f, 0.56f), col);
    l->AddTriangleFilled(r.At(0.46f, 0.44f), r.At(0.78f, 0.44f), r.At(0.40f, 0.96f), col);
}

void Shirt(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImU32 col = C(HudStyle::kBruise, tint);
    l->AddRectFilled(r.At(0.28f, 0.22f), r.At(0.72f, 0.88f), col, r.width() * 0.04f);
    ImVec2 left[4] = {r.At(0.06f, 0.38f), r.At(0.30f, 0.14f), r.At(0.36f, 0.26f), r.At(0.18f, 0.52f)};
    // The mirror image of the left sleeve: each x is 1 minus its partner's. A change to one sleeve
    // has to be made to the other too.
    ImVec2 right[4] = {r.At(0.70f, 0.14f), r.At(0.94f, 0.38f), r.At(0.82f, 0.52f), r.At(0.64f, 0.26f)};
    l->AddConvexPolyFilled(left, 4, col);
    l->AddConvexPolyFilled(right, 4, col);
    // The neckline is a disc in the panel's colour laid over the shirt, so it has to come last and
    // suits a background of that colour.
    l->AddCircleFilled(r.At(0.5f, 0.16f), r.width() * 0.10f, C(HudStyle::kPanel, tint), 16);
}

void Mountain(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    ImU32 rock = C(HudStyle::kMetal, tint), far = C(HudStyle::kTextDim, tint), snow = C(HudStyle::kText, tint);
    // The far peak goes first so that the near one partly hides it. Both stand on the same line at
    // 0.84.
    l->AddTriangleFilled(r.At(0.66f, 0.30f), r.At(0.96f, 0.84f), r.At(0.36f, 0.84f), far);
    l->AddTriangleFilled(r.At(0.40f, 0.14f), r.At(0.76f, 0.84f), r.At(0.04f, 0.84f), rock);
    // The snow shares the near peak's tip, and its lower corners lie on the slopes: at a height of
    // 0.34 those are at about 0.30 and 0.50.
    l->AddTriangleFilled(r.At(0.40f, 0.14f), r.At(0.50f, 0.34f), r.At(0.30f, 0.34f), snow);
}

void JoystickBase(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    l->AddCircleFilled(r.center(), s * 0.48f, C({0, 0, 0, 0.6f}, tint), 48);
    // The ring's outer side is at about 0.475 of the size, just inside the disc's 0.48, so the
    // dark disc still frames it.
    l->AddCircle(r.center(), s * 0.46f, C({1, 1, 1, 1}, tint), 48, std::max(1.f, s * 0.03f));
}

void JoystickKnob(ImDrawList* l, const IconRect& rect, Color tint) {
    IconRect r = Square(rect);
    float s = r.width();
    l->AddCircleFilled(r.center(), s * 0.48f, C({1, 1, 1, 1}, tint), 40);
    // The highlight is half as opaque again as the knob, so it stands out on a see-through one: a
    // tint alpha of 0.5 gives 0.75. The cap at 1 matters from an alpha of about 0.67 upwards. Only
    // the tint's alpha is used, so the spot stays white when the knob is coloured.
    l->AddCircleFilled(r.At(0.40f, 0.38f), s * 0.14f, C({1, 1, 1, 1}, {1, 1, 1, std::min(1.f, tint.a * 1.5f)}), 20);
}

}  // namespace

// A painter can be reached by its sprite key only through its line here, so a new icon needs a
// key, a painter with the same three parameters and an entry in this list. Helpers such as Star,
// Speaker and Drop take other parameters and are called by the painters instead.
void HudIcons::RegisterAll() {
    UIIcons::Register(kCash, &Cash);
    UIIcons::Register(kGem, &Gem);
    UIIcons::Register(kSettings, &Gear);
    UIIcons::Register(kSoundOn, &SoundOn);
    UIIcons::Register(kSoundOff, &SoundOff);
    UIIcons::Register(kBlood, &Blood);
    UIIcons::Register(kCut, &Cut);
    UIIcons::Register(kBruise, &Bruise);
    UIIcons::Register(kTornLigament, &TornLigament);
    UIIcons::Register(kBrokenBone, &BrokenBone);
    UIIcons::Register(kConcussion, &Concussion);
    UIIcons::Register(kBrainDamage, &BrainDamage);
    UIIcons::Register(kSwitch, &Switch);
    UIIcons::Register(kPlay, &Play);
    UIIcons::Register(kClose, &Close);
    UIIcons::Register(kTap, &Tap);
    UIIcons::Register(kAdvert, &Advert);
    UIIcons::Register(kStar, &StarIcon);
    UIIcons::Register(kArrowDown, &ArrowDown);
    UIIcons::Register(kArrowUp, &ArrowUp);
    UIIcons::Register(kHire, &Hire);
    UIIcons::Register(kStats, &Stats);
    UIIcons::Register(kHospital, &Hospital);
    UIIcons::Register(kTrophy, &Trophy);
    UIIcons::Register(kBolt, &Bolt);
    UIIcons::Register(kShirt, &Shirt);
    UIIcons::Register(kMountain, &Mountain);
    UIIcons::Register(kJoystickBase, &JoystickBase);
    UIIcons::Register(kJoystickKnob, &JoystickKnob);
}

}  // namespace ts
