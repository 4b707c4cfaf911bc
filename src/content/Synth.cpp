#include "content/Synth.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;
// Filter coefficients follow a gliding cutoff in steps this long; finer steps are inaudible.
constexpr size_t kCoefficientStep = 32;
constexpr float kInvRate = 1.f / Synth::kRate;


// sin(2π·phase) for phase in [0, 1), within a thousandth: a parabola and one refinement, no libm call.
float FastSine(float phase) {
    float x = phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;  // triangle in [-1, 1]
    x = x * 0.5f + 0.5f;                                                // [0, 1] over half a turn
    float y = (phase < 0.5f ? 1.f : -1.f) * 4.f * x * (1.f - x);
    return 0.225f * (y * std::abs(y) - y) + y;
}

// A rise from 0 to 1 shaped like a quarter sine, without the sine.
float Ease(float d) { return d * d * (3.f - 2.f * d); }

// The correction that takes the step out of a naive saw or square where it jumps (poly-BLEP).
float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    float Run(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

enum class Kind { Low, High, Band };

void Design(Biquad& f, Kind kind, float hz, float q) {
    hz = std::clamp(hz, 10.f, Synth::kRate * 0.45f);
    float w0 = kTwoPi * hz / Synth::kRate;
    float c = std::cos(w0), alpha = std::sin(w0) / (2.f * q);
    float a0 = 1.f + alpha;
    switch (kind) {
        case Kind::Low: f.b0 = f.b2 = (1.f - c) / 2.f / a0; f.b1 = (1.f - c) / a0; break;
        case Kind::High: f.b0 = f.b2 = (1.f + c) / 2.f / a0; f.b1 = -(1.f + c) / a0; break;
        case Kind::Band: f.b0 = alpha / a0; f.b1 = 0; f.b2 = -alpha / a0; break;
    }
    f.a1 = -2.f * c / a0;
    f.a2 = (1.f - alpha) / a0;
}

void Filter(Synth::Wave& w, Kind kind, float c0, float c1, float q) {
    Biquad f;
    Design(f, kind, c0, q);
    const size_t n = w.size();
    // The cutoff moves by one factor per step of kCoefficientStep samples; a fixed one is designed once.
    const bool glides = c0 != c1 && n > kCoefficientStep;
    const double factor = glides ? std::pow(double(c1) / double(c0), double(kCoefficientStep) / double(n - 1)) : 1.0;
    double cutoff = c0;
    for (size_t i = 0; i < n; ++i) {
        if (glides && i % kCoefficientStep == 0 && i > 0) {
            cutoff *= factor;
            Design(f, kind, static_cast<float>(cutoff), q);
        }
        w[i] = f.Run(w[i]);
    }
}

}  // namespace

size_t Synth::Samples(float seconds) { return static_cast<size_t>(std::max(0.f, seconds) * kRate + 0.5f); }

float Synth::Uniform() {
    // xorshift32: small, fast, and ours alone.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.f / 16777215.f) - 1.f;
}

Synth::Wave Synth::Tone(Shape shape, float seconds, float f0, float f1, float vibratoHz, float vibratoDepth) {
    Wave w(Samples(seconds));
    const size_t n = w.size();
    // The glide as one factor per sample; double, so sixty thousand steps land on f1.
    const double step = n > 1 ? std::pow(double(f1) / double(f0), 1.0 / double(n - 1)) : 1.0;
    double glide = f0;
    float vibrato = 1.f, phase = 0;
    for (size_t i = 0; i < n; ++i, glide *= step) {
        if (vibratoHz > 0 && i % kCoefficientStep == 0)
            vibrato = std::exp2(vibratoDepth / 12.f * std::sin(kTwoPi * vibratoHz * float(i) * kInvRate));
        float dt = std::min(static_cast<float>(glide) * vibrato * kInvRate, 0.5f);
        float v = 0;
        switch (shape) {
            case Shape::Sine: v = FastSine(phase); break;
            case Shape::Triangle: v = 1.f - 4.f * std::abs(phase - 0.5f); break;
            case Shape::Saw: v = 2.f * phase - 1.f - Blep(phase, dt); break;
            case Shape::Square: {
                float half = phase < 0.5f ? phase + 0.5f : phase - 0.5f;
                v = (phase < 0.5f ? 1.f : -1.f) + Blep(phase, dt) - Blep(half, dt);
                break;
            }
        }
        w[i] = v;
        phase += dt;
        if (phase >= 1.f) phase -= 1.f;
    }
    return w;
}

Synth::Wave Synth::Bell(float seconds, float hz) {
    // Ratios of a struck bar: the partials above the first are not harmonics, which is what rings.
    static constexpr std::array<std::array<float, 3>, 4> kPartials{{
        {1.f, 1.f, 1.f}, {2.76f, 0.45f, 2.5f}, {5.40f, 0.25f, 5.f}, {8.93f, 0.12f, 9.f}}};
    Wave w(Samples(seconds), 0.f);
    for (const auto& [ratio, level, speed] : kPartials) {
        Wave p = Tone(Shape::Sine, seconds, hz * ratio, hz * ratio);
        Envelope(p, 0.002f, 0, seconds / speed);
        Mix(w, p, level);
    }
    return w;
}

Synth::Wave Synth::Noise(float seconds, Colour colour) {
    Wave w(Samples(seconds));
    float b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (float& s : w) {
        float white = Uniform();
        switch (colour) {
            case Colour::White: s = white; break;
            case Colour::Pink:
                // Three poles spread over the band: close enough to -3 dB per octave for a wind.
                b0 = 0.99765f * b0 + white * 0.0990460f;
                b1 = 0.96300f * b1 + white * 0.2965164f;
                b2 = 0.57000f * b2 + white * 1.0526913f;
                s = (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
                break;
            case Colour::Brown:
                brown = 0.995f * brown + white * 0.06f;
                s = brown * 2.f;
                break;
        }
    }
    return w;
}

Synth::Wave Synth::Crackle(float seconds, float perSecond) {
    Wave w(Samples(seconds), 0.f);
    const float chance = perSecond / kRate;
    for (size_t i = 0; i + 8 < w.size(); ++i) {
        if ((Uniform() + 1.f) * 0.5f >= chance) continue;
        float level = 0.4f + 0.6f * (Uniform() + 1.f) * 0.5f;
        float sign = Uniform() < 0 ? -1.f : 1.f;
        // A click a few samples wide, ringing off at once.
        for (size_t k = 0; k < 8; ++k) w[i + k] += sign * level * std::exp(-float(k) * 0.7f) * (k % 2 ? -0.6f : 1.f);
    }
    return w;
}

void Synth::Envelope(Wave& w, float attack, float hold, float decay) {
    const size_t a = Samples(attack), h = Samples(hold);
    const float attackStep = a > 0 ? 1.f / float(a) : 0.f;
    // -60 dB after decay seconds, as one factor per sample.
    const float fall = decay > 0 ? std::exp(std::log(0.001f) / (decay * kRate)) : 0.f;
    float g = 1.f;
    for (size_t i = 0; i < w.size(); ++i) {
        if (i < a) {
            w[i] *= float(i) * attackStep;
        } else if (i >= a + h) {
            g *= fall;
            w[i] *= g;
        }
    }
}

void Synth::Swell(Wave& w, float peakAt, float sharpness) {
    const size_t n = w.size();
    const float perSample = n > 1 ? 1.f / float(n - 1) : 0.f;
    const float rise = 1.f / peakAt, fall = 1.f / (1.f - peakAt);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) * perSample;
        float d = t < peakAt ? t * rise : (1.f - t) * fall;
        float g = Ease(std::clamp(d, 0.f, 1.f));
        w[i] *= sharpness == 1.f ? g : std::pow(g, sharpness);
    }
}

void Synth::Tremolo(Wave& w, float hz, float depth) {
    // A phasor turned by a fixed angle each sample: the sine of the wobble without a sine per sample.
    const float c = std::cos(kTwoPi * hz / kRate), sn = std::sin(kTwoPi * hz / kRate);
    float x = 1.f, y = 0.f;
    for (size_t i = 0; i < w.size(); ++i) {
        w[i] *= 1.f - depth * 0.5f * (1.f + y);
        float nx = x * c - y * sn;
        y = x * sn + y * c;
        x = nx;
        if (i % 4096 == 0) {
            float r = 1.f / std::sqrt(x * x + y * y);  // keep it on the circle
            x *= r;
            y *= r;
        }
    }
}

void Synth::Gain(Wave& w, float g) {
    for (float& s : w) s *= g;
}

void Synth::LowPass(Wave& w, float c0, float c1, float q) { Filter(w, Kind::Low, c0, c1, q); }
void Synth::HighPass(Wave& w, float c0, float c1, float q) { Filter(w, Kind::High, c0, c1, q); }
void Synth::BandPass(Wave& w, float c0, float c1, float q) { Filter(w, Kind::Band, c0, c1, q); }

Synth::Wave Synth::Vowel(const Wave& source, const std::array<Formant, 3>& formants) {
    Wave out(source.size(), 0.f);
    for (const Formant& f : formants) {
        Wave band = source;
        BandPass(band, f.hz, f.hz, f.q);
        Mix(out, band, f.gain);
    }
    return out;
}

void Synth::Mix(Wave& w, const Wave& layer, float gain, float at) {
    size_t start = Samples(at);
    if (w.size() < start + layer.size()) w.resize(start + layer.size(), 0.f);
    for (size_t i = 0; i < layer.size(); ++i) w[start + i] += gain * layer[i];
}

namespace {
void RemoveDc(Synth::Wave& w) {
    double mean = 0;
    for (float s : w) mean += s;
    mean /= double(w.size());
    for (float& s : w) s -= static_cast<float>(mean);
}
}  // namespace

void Synth::Finish(Wave& w, float peak, bool looped) {
    if (w.empty()) return;
    RemoveDc(w);
    // Two milliseconds in and five out: a sound that starts or stops mid-swing would click.
    const size_t in = looped ? 0 : std::min(w.size() / 2, Samples(0.002f));
    const size_t out = looped ? 0 : std::min(w.size() / 2, Samples(0.005f));
    for (size_t i = 0; i < in; ++i) w[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) w[w.size() - 1 - i] *= float(i) / float(out);
    // The fades moved the mean a little; what is left at the ends is far below hearing.
    if (!looped) RemoveDc(w);
    float loudest = 0;
    for (float s : w) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) Gain(w, peak / loudest);
}

void Synth::MakeLoop(Wave& w, float seconds) {
    const size_t f = std::min(Samples(seconds), w.size() / 2);
    if (f == 0) return;
    const size_t body = w.size() - f;
    for (size_t i = 0; i < f; ++i) {
        // Equal power: the two halves are unrelated noise, so their levels add as squares.
        float t = (float(i) + 0.5f) / float(f);
        w[i] = w[i] * std::sin(0.5f * kPi * t) + w[body + i] * std::cos(0.5f * kPi * t);
    }
    w.resize(body);
}

}  // namespace ts
