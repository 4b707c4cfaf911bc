/*
 * Turns amounts, counts and play times into display text, and adds small helpers for scene
 * objects, delayed actions and animators. Amounts go through DecimalFormat with the separators of
 * the device language, which are looked up at every call; large ones are first divided by the
 * bound of their row in kPowerNames. Both clock functions pass their input through WholeSeconds,
 * so their divisions work on a non-negative int.
 */
#include "game/core/Utils.h"

#include <array>
#include <climits>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/CurrentGame.h"
#include "game/core/DecimalFormat.h"
#include "game/core/NumberSeparators.h"

namespace ts {

namespace {

struct PowerName {
    double from;  // also the divisor; the row ends where the next one begins
    const char* suffix;
};

// The literals are the doubles nearest to the powers of ten, which is what the bounds have to be.
constexpr std::array<PowerName, 39> kPowerNames{{
    {1e6, " million"},
    {1e9, " billion"},
    {1e12, " trillion"},
    {1e15, " quadrillion"},
    {1e18, " quintillion"},
    {1e21, " sextillion"},
    {1e24, " septillion"},
    {1e27, " octillion"},
    {1e30, " nonillion"},
    {1e33, " decillion"},
    {1e36, " undecillion"},
    {1e39, " duodecillion"},
    {1e42, " tredecillion"},
    {1e45, " quattuordecillion"},
    {1e48, " quindecillion"},
    {1e51, " sexdecillion"},
    {1e54, " septendecillion"},
    {1e57, " octodecillion"},
    {1e60, " novemdecillion"},
    {1e63, " vigintillion"},
    {1e66, " unvigintillion"},
    {1e69, " duovigintillion"},
    {1e72, " tresvigintillion"},
    {1e75, " quattuorvigintillion"},
    {1e78, " quinquavigintillion"},
    {1e81, " sesvigintillion"},
    {1e84, " septemvigintillion"},
    {1e87, " octovigintillion"},
    {1e90, " novemvigintillion"},
    {1e93, " rrigintillion"},
    {1e96, " untrigintillion"},
    {1e99, " duotrigintillion"},
    {1e102, " trestrigintillion"},
    {1e105, " Quattuortrigintillion"},
    {1e108, " Sestrigintillion"},
    {1e111, " Septentrigintillion"},
    {1e114, " Octotrigintillion"},
    {1e117, " Noventrigintillion"},
    {1e120, " Quadragintillion"},
}};

// number >= the first row's bound.
const PowerName& PowerNameFor(double number) {
    // Climbs while the next bound is still reached: 2.5e9 passes 1e9 but not 1e12 and stops at "
    // billion". Above 1e120 there is no further row, so the last one serves however large the
    // number gets.
    size_t row = 0;
    while (row + 1 < kPowerNames.size() && number >= kPowerNames[row + 1].from) ++row;
    return kPowerNames[row];
}

// Halves go to the even neighbour, whatever the floating-point rounding mode is.
double RoundHalfToEven(double x) {
    double below = std::floor(x);
    double rest = x - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    // An exact half: 2.5 has below 2, which is even, and gives 2; 3.5 has below 3 and gives 4.
    // Since floor goes downwards, -2.5 has below -3 and gives -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Play times come from saves and timers; NaN, negative or absurd values must still give a clock, not garbage.
int WholeSeconds(double seconds) {
    // Negated on purpose: NaN fails every comparison, so it ends up here along with zero and
    // negatives.
    if (!(seconds > 0)) return 0;
    // Must come before the cast, because converting a double outside the range of int is
    // undefined.
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(seconds);
}

std::string TwoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

const NumberSeparators& DeviceSeparators() { return NumberSeparators::ForLanguage(Platform::language()); }

}  // namespace

std::string Utils::NumberToString(double number, bool round) {
    // Comes first because NaN and infinity have no sensible place in the comparisons and divisions
    // below.
    if (!std::isfinite(number)) return DecimalFormat::NonFiniteText(number);
    if (number == 0) return "0";
    const NumberSeparators& separators = DeviceSeparators();
    // Negative numbers also pass the "below 100" test, so without round they get two decimals
    // whatever their size; with round they are printed as whole numbers. Neither way do they get a
    // power name.
    if (number < 100 && !round) return DecimalFormat::Format(number, 2, separators);
    if (number >= kPowerNames.front().from) {
        const PowerName& row = PowerNameFor(number);
        // 1,500,000 is divided by 1e6 to 1.5 and gets " million". At most three decimals are asked
        // for.
        return DecimalFormat::Format(number / row.from, 3, separators) + row.suffix;
    }
    // The tie is settled before formatting, so 1234.5 becomes 1234 and 1235.5 becomes 1236.
    return DecimalFormat::Format(RoundHalfToEven(number), 0, separators);
}

std::string Utils::RoundNumber(double number) { return DecimalFormat::Format(number, 1, DeviceSeparators()); }

std::string Utils::Percent(int percent) { return std::to_string(percent) + "%"; }

std::string Utils::AddOrdinalSuffice(int number) {
    const char* suffix = "th";
    // The last two digits decide first: 112 leaves 12 and keeps "th", while 122 leaves 22 and goes
    // on to its last digit, 2, for "nd". Remainders of negative numbers are negative or zero and
    // match no case.
    int lastTwo = number % 100;
    if (lastTwo != 11 && lastTwo != 12 && lastTwo != 13) {
        switch (number % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(number) + suffix;
}

std::string Utils::TimeToHMSString(double seconds, bool postfix) {
    int s = WholeSeconds(seconds);
    // 3725 seconds give h = 1, then 125 left over gives m = 2, and c = 5.
    int h = s / 3600, m = s % 3600 / 60, c = s % 60;
    // 35999 is 9:59:59, the last time with a one-digit hour. Hours are not capped and may take
    // three digits or more.
    std::string out = s <= 35999 ? "0" : "";
    out += std::to_string(h);
    out += postfix ? " HRS " : ":";
    out += TwoDigits(m);
    out += postfix ? " MIN " : ":";
    out += TwoDigits(c);
    if (postfix) out += " SEC";
    return out;
}

std::string Utils::TimeToMSString(double seconds, bool postfix) {
    // Whole hours are dropped: 3725 leaves 125, shown as "02:05".
    int a = WholeSeconds(seconds) % 3600;
    std::string out = TwoDigits(a / 60);
    out += postfix ? " MIN " : ":";
    out += TwoDigits(a % 60);
    if (postfix) out += " SEC";
    return out;
}

GameObject* Utils::FindChildRecursive(GameObject& parent, const std::string& name) {
    // A destroyed object closes its whole branch: neither it nor its children are searched.
    if (parent.destroyed()) return nullptr;
    if (parent.name() == name) return &parent;
    for (Transform* child : parent.transform().children())
        if (GameObject* found = FindChildRecursive(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace ts

namespace ts {

bool Utils::RunafterTime(float time, std::function<void()> action) {
    GameObject* root = CurrentRoot();
    if (!root) {
        Log::Warn("RunafterTime: no root object to run the action on");
        return false;
    }
    root->scene().sequences().Start(*root).Wait(time).Do(std::move(action));
    return true;
}

void Utils::SwitchOffAllAnimationStates(Animator* animator) {
    if (animator) animator->ResetBools();
}

}  // namespace ts
