#pragma once
// A small synthesiser for the game's sounds: oscillators with pitch sweeps, coloured noise, envelopes,
// resonant filters and layering. Every sound is made from fixed numbers and a fixed seed, so it comes out
// the same on every run; nothing here touches the game's random generator.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts {

class Synth {
public:
    static constexpr int kRate = 44100;
    using Wave = std::vector<float>;
    enum class Shape { Sine, Triangle, Saw, Square };
    enum class Colour { White, Pink, Brown };
    struct Formant {
        float hz, q, gain;
    };

    explicit Synth(uint32_t seed) : state_(seed ? seed : 0x6D2B79F5u) {}

    static size_t Samples(float seconds);
    static Wave Silence(float seconds) { return Wave(Samples(seconds), 0.f); }

    // A tone gliding exponentially from f0 to f1 Hz over its length, with an optional vibrato (depth in
    // semitones). Saw and square are band-limited, so high sweeps do not alias.
    static Wave Tone(Shape shape, float seconds, float f0, float f1, float vibratoHz = 0, float vibratoDepth = 0);
    // A bell-like tone: a sine with inharmonic partials that die away faster than the fundamental.
    static Wave Bell(float seconds, float hz);
    Wave Noise(float seconds, Colour colour);
    // Short random clicks scattered over the sound: the grain of a crunch.
    Wave Crackle(float seconds, float perSecond);

    // Linear attack, a hold at full level, then an exponential fall to -60 dB over decay seconds.
    static void Envelope(Wave& w, float attack, float hold, float decay);
    // A rise to full level and back down with the given shares of the length (a whoosh).
    static void Swell(Wave& w, float peakAt, float sharpness);
    static void Tremolo(Wave& w, float hz, float depth);
    static void Gain(Wave& w, float g);

    // Resonant filters whose cutoff glides exponentially from c0 to c1 Hz over the sound.
    static void LowPass(Wave& w, float c0, float c1, float q = 0.707f);
    static void HighPass(Wave& w, float c0, float c1, float q = 0.707f);
    static void BandPass(Wave& w, float c0, float c1, float q);
    // A voice: the source through three parallel resonances (the vowel), summed.
    static Wave Vowel(const Wave& source, const std::array<Formant, 3>& formants);

    // Adds layer into w, starting at seconds; w grows when the layer runs past its end.
    static void Mix(Wave& w, const Wave& layer, float gain, float at = 0);
    // The last touches of every sound: no DC offset, the loudest sample at peak and, unless it loops, no
    // click at either end.
    static void Finish(Wave& w, float peak, bool looped = false);
    // For a seamless loop: crossfades the last `seconds` into the start and drops them, so the end runs
    // into the beginning without a jump.
    static void MakeLoop(Wave& w, float seconds);

    float Uniform();  // in [-1, 1]

private:
    uint32_t state_;
};

}  // namespace ts
