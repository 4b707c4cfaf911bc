/*
 * Plain value types without shared state, whose arithmetic operators return new values. Quat
 * carries the rotations: AngleAxis builds one from an axis, Euler chains three of those, and
 * multiplication either joins two rotations or turns a vector. LookRotation, EulerAngles, Slerp
 * and Angle are defined in the source file and build on these operations.
 */
#pragma once
// Small vector, rotation and colour types shared by every layer. World "up" is +y; angles are degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ts {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares exactly, so two calculations of the same point may differ in the last bit and count
    // as unequal.
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // Too short a vector has no usable direction and gives zero, which LookRotation tests for.
        // {3, 0, 4} has length 5 and becomes {0.6, 0, 0.8}.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: Cross(Up(), Forward()) is Right(), and swapped it is
// -Right(). LookRotation depends on this.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped: Lerp(2, 6, 1.5) gives 8, beyond the end.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Expects lo <= hi. NaN fails both comparisons and comes back as NaN.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

// Unit quaternion. Euler angles are applied about z, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.Normalized();
        // A quaternion holds half the angle: 90 degrees about +y gives y and w of about 0.707
        // each.
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quat Euler(Vec3 deg) {
        // The rightmost factor acts first. EulerAngles() inverts exactly this product, so the two
        // must change together.
        return AngleAxis(deg.y, {0, 1, 0}) * AngleAxis(deg.x, {1, 0, 0}) * AngleAxis(deg.z, {0, 0, 1});
    }
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Rotation whose forward (+z) looks along dir with the given up.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // a * b turns by b first and then by a, so swapping the factors generally gives another
    // rotation.
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        // For a unit quaternion this equals q * v * inverse of q, with less work. For 90 degrees
        // about +y and v = {0, 0, 1}, t is about {1.414, 0, 0}; t * w adds {1, 0, 0}, Cross(u, t)
        // adds {0, 0, -1}, and the result is {1, 0, 0}.
        Vec3 t = Cross(u, v) * 2.f;
        return v + t * w + Cross(u, t);
    }
    // Flipping the axis undoes the rotation only at unit length, so normalise a quaternion that
    // has drifted first.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Angles in degrees (each 0 to 360) that Euler() turns back into this rotation.
    Vec3 EulerAngles() const;
    // q and -q turn things alike but compare unequal here; Angle() treats them as the same.
    constexpr bool operator==(const Quat&) const = default;
};
Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // 0xRRGGBB with full alpha.
    static constexpr Color FromRgb(uint32_t rgb) {
        // 0xFF8000 gives r = 1, g = 128 / 255, about 0.502, and b = 0. Bits above the lowest 24
        // are ignored.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1.f};
    }
    constexpr bool operator==(const Color&) const = default;
};
// Alpha is blended too, and t is not clamped here either.
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace ts
