#pragma once
#include <functional>
#include <string>

namespace ts {

class Animator;
class GameObject;

// Formatting of amounts, counts and play times, and searching a scene hierarchy.
class Utils {
public:
    // Every amount shown: up to two decimals below 100, whole numbers with group separators below a million,
    // and from a million up a short number and the English name of its power of a thousand ("1.5 million").
    static std::string NumberToString(double number, bool round);
    // The number with at most one decimal ("#,0.#").
    static std::string RoundNumber(double number);
    // A whole share as the game's texts write one: "42%", no space before the sign.
    static std::string Percent(int percent);
    // 1st, 2nd, 3rd, 4th, 11th, 21st...; negative numbers always get "th".
    static std::string AddOrdinalSuffice(int number);
    // "01:02:05", or "01 HRS 02 MIN 05 SEC" with postfix.
    static std::string TimeToHMSString(double seconds, bool postfix);
    // Minutes and seconds within the hour: "02:05", or "02 MIN 05 SEC" with postfix.
    static std::string TimeToMSString(double seconds, bool postfix);
    // The first object named `name` at or below parent, depth first, inactive objects included.
    static GameObject* FindChildRecursive(GameObject& parent, const std::string& name);
    // Every boolean parameter off: the game's models have at most one on at a time.
    static void SwitchOffAllAnimationStates(Animator* animator);
    // Runs action once, time seconds of scaled game time from now, owned by the root object.
    // Returns false (and runs nothing) when there is no root object.
    static bool RunafterTime(float time, std::function<void()> action);
};

}  // namespace ts
