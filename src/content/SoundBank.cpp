/*
 * Synthesises the game's sounds from recipes that layer tones, noise and crackle, shape them with
 * filters and envelopes, and end in Finish, which centres the wave and scales it to a chosen peak.
 * Make picks the recipe for an eAudio value, Build wraps its wave in a named AudioClip, and All
 * builds the full set once and keeps it. Random parts draw from a Synth whose seed is fixed per
 * sound, so a sound comes out the same each time. Adding or reordering draws changes whatever is
 * drawn after them.
 */
#include "content/SoundBank.h"

#include <chrono>
#include <filesystem>

#include "content/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace ts {

namespace {

using Wave = Synth::Wave;
using Shape = Synth::Shape;
using Colour = Synth::Colour;

// ---- Pops ----
Wave Pop(uint32_t seed, float from, float to, float length) {
    Synth s(seed);
    Wave w = Synth::Tone(Shape::Sine, length, from, to);
    Synth::Envelope(w, 0.001f, 0.004f, length * 0.8f);
    Wave tick = s.Noise(0.01f, Colour::White);
    Synth::HighPass(tick, 3000, 3000);
    Synth::Envelope(tick, 0.0005f, 0, 0.006f);
    Synth::Mix(w, tick, 0.35f);
    Synth::Finish(w, 0.8f);
    return w;
}

// ---- Bone cracks and snaps: sharp bright transients over a dull thud ----
Wave Thud(float length, float from, float to) {
    Wave w = Synth::Tone(Shape::Sine, length, from, to);
    Synth::Envelope(w, 0.002f, 0.01f, length * 0.7f);
    return w;
}

// Takes the caller's generator so that successive cracks get different noise. The band slides down
// to 60% of its start, from 3000 to 1800 Hz for example, which dulls the crack as it dies.
Wave Crack(Synth& s, float length, float hz, float q) {
    Wave w = s.Noise(length, Colour::White);
    Synth::BandPass(w, hz, hz * 0.6f, q);
    Synth::Envelope(w, 0.0005f, 0.002f, length);
    return w;
}

Wave Bones(uint32_t seed, int cracks, float spread, float crunch, float thudHz, float length) {
    Synth s(seed);
    Wave w = Synth::Silence(length);
    for (int i = 0; i < cracks; ++i) {
        // Spaces the cracks evenly over spread, then delays each by a random 0 to 8 ms. Three
        // cracks over 45 ms start at 0, 22.5 and 45 ms plus that delay; the max avoids dividing by
        // zero for a single crack.
        float at = spread * float(i) / float(std::max(cracks - 1, 1)) + 0.004f * (s.Uniform() + 1.f);
        float hz = 2600.f + 900.f * s.Uniform();
        // Each crack is 0.15 quieter than the one before: 1, 0.85, 0.7. An eighth would get a gain
        // of -0.05 and be mixed in inverted.
        Synth::Mix(w, Crack(s, 0.035f, hz, 1.6f), 1.f - 0.15f * float(i), at);
    }
    Wave grit = s.Crackle(length * 0.6f, 420.f);
    Synth::BandPass(grit, 1800, 900, 0.9f);
    Synth::Envelope(grit, 0.001f, 0.02f, length * 0.5f);
    Synth::Mix(w, grit, crunch);
    Synth::Mix(w, Thud(length * 0.5f, thudHz, thudHz * 0.45f), 0.6f);
    Synth::Finish(w, 0.9f);
    return w;
}

Wave BigBreak() {
    Synth s(0xB16B0E5u);
    // Bones returns a finished wave with its peak at 0.9, so the gains of the layers added here
    // are relative to that. The sum may pass 1 until the second Finish scales it to 0.92.
    Wave w = Bones(0xB16B0E5u, 5, 0.07f, 0.9f, 130.f, 0.55f);
    // The snap that gives: one loud dry crack, then a deep body thump under it all.
    Synth::Mix(w, Crack(s, 0.05f, 3200.f, 0.9f), 0.9f, 0.085f);
    Synth::Mix(w, Thud(0.35f, 95.f, 38.f), 0.8f);
    Synth::Finish(w, 0.92f);
    return w;
}

Wave Snap() {
    Synth s(0x5AA9u);
    Wave w = Synth::Silence(0.32f);
    Wave click = s.Noise(0.02f, Colour::White);
    Synth::HighPass(click, 2500, 2500);
    Synth::Envelope(click, 0.0003f, 0.001f, 0.012f);
    Synth::Mix(w, click, 1.f);
    // A short resonant ping: the bright "tock" of a snapped stick.
    Wave ping = Synth::Tone(Shape::Sine, 0.08f, 1900.f, 1500.f);
    Synth::Envelope(ping, 0.0005f, 0, 0.05f);
    Synth::Mix(w, ping, 0.45f);
    Wave tail = s.Crackle(0.2f, 300.f);
    Synth::BandPass(tail, 1500, 800, 1.0f);
    Synth::Envelope(tail, 0.002f, 0.01f, 0.15f);
    Synth::Mix(w, tail, 0.6f, 0.012f);
    Synth::Mix(w, Thud(0.16f, 150.f, 70.f), 0.5f);
    Synth::Finish(w, 0.9f);
    return w;
}

// ---- Wet splats: a falling dull smack with bubbly blips ----
Wave Splat(uint32_t seed, float length, float bright, float blips) {
    Synth s(seed);
    Wave w = s.Noise(length, Colour::White);
    Synth::LowPass(w, bright, 260.f, 1.2f);
    Synth::Envelope(w, 0.002f, 0.01f, length * 0.75f);
    int n = static_cast<int>(blips);
    for (int i = 0; i < n; ++i) {
        // Uniform gives -1 to 1, so a blip starts between 10 ms and 10 ms plus half the length: 10
        // to 170 ms for a 0.32 s splat.
        float at = 0.01f + (length * 0.5f) * (s.Uniform() + 1.f) * 0.5f;
        float hz = 320.f + 220.f * s.Uniform();
        Wave b = Synth::Tone(Shape::Sine, 0.03f, hz, hz * 1.8f);
        Synth::Envelope(b, 0.002f, 0.004f, 0.02f);
        Synth::Mix(w, b, 0.25f, at);
    }
    Synth::Mix(w, Thud(length * 0.5f, 110.f, 45.f), 0.7f);
    Synth::Finish(w, 0.88f);
    return w;
}

// ---- Voices: a glottal buzz through the formants of a vowel ----
Wave Voiced(float length, float f0, float f1, float vibHz, float vibDepth, const std::array<Synth::Formant, 3>& v,
            Synth& s, float breath) {
    // Breath noise joins the saw before the filters, so both pass through the same formants and
    // sound like one throat. The result has no envelope or set level yet; the callers add them.
    Wave buzz = Synth::Tone(Shape::Saw, length, f0, f1, vibHz, vibDepth);
    Wave air = s.Noise(length, Colour::White);
    Synth::Mix(buzz, air, breath);
    Synth::LowPass(buzz, 4200, 4200);
    return Synth::Vowel(buzz, v);
}

Wave Weeee() {
    Synth s(0x3EEEEu);
    // "ee": a low first formant and a high second one; the pitch rises the whole way down the ramp.
    Wave w = Voiced(1.35f, 260.f, 620.f, 5.5f, 0.35f, {{{300, 6, 1.f}, {2300, 9, 0.55f}, {3000, 10, 0.3f}}}, s, 0.05f);
    // Decay starts at 1.02 s (attack plus hold) and has 0.33 s of the 1.35 left, so the voice is
    // down by nearly 57 dB when the wave ends.
    Synth::Envelope(w, 0.07f, 0.95f, 0.35f);
    Synth::Finish(w, 0.85f);
    return w;
}

Wave Push() {
    Synth s(0x9054u);
    Wave w = s.Noise(0.38f, Colour::Pink);
    Synth::BandPass(w, 350, 1700, 1.4f);
    Synth::Swell(w, 0.35f, 1.5f);
    // A short effort "hup" under the whoosh.
    Wave hup = Voiced(0.14f, 150.f, 120.f, 0, 0, {{{600, 5, 1.f}, {1100, 7, 0.5f}, {2500, 8, 0.2f}}}, s, 0.15f);
    Synth::Envelope(hup, 0.01f, 0.03f, 0.1f);
    Synth::Mix(w, hup, 0.5f);
    Synth::Finish(w, 0.8f);
    return w;
}

// One injury voice: the pitch slides from f0 to f1 over length seconds, and breath is the gain of
// the noise. kGrunts fills the fields by position, so their order must match the table.
struct Grunt {
    uint32_t seed;
    float length, f0, f1;
    std::array<Synth::Formant, 3> vowel;
    float breath;
};

// Five people hurting: different pitches, vowels and lengths.
constexpr std::array<Grunt, 5> kGrunts{{
    {0x1A1u, 0.32f, 125.f, 95.f, {{{640, 5, 1.f}, {1190, 7, 0.5f}, {2400, 9, 0.2f}}}, 0.12f},   // "uh"
    {0x1A2u, 0.42f, 165.f, 120.f, {{{500, 5, 1.f}, {850, 6, 0.6f}, {2500, 9, 0.15f}}}, 0.10f},  // "oh"
    {0x1A3u, 0.28f, 98.f, 80.f, {{{750, 5, 1.f}, {1100, 6, 0.55f}, {2450, 9, 0.2f}}}, 0.18f},   // "ah", low
    {0x1A4u, 0.36f, 210.f, 170.f, {{{530, 5, 1.f}, {1850, 8, 0.5f}, {2500, 9, 0.25f}}}, 0.08f}, // "eh", high
    {0x1A5u, 0.25f, 140.f, 110.f, {{{400, 5, 1.f}, {800, 6, 0.55f}, {2300, 8, 0.15f}}}, 0.30f}, // "oof"
}};

Wave Injury(const Grunt& g) {
    Synth s(g.seed);
    Wave w = Voiced(g.length, g.f0, g.f1, 7.f, 0.25f, g.vowel, s, g.breath);
    Synth::Envelope(w, 0.015f, g.length * 0.2f, g.length * 0.7f);
    Synth::Finish(w, 0.85f);
    return w;
}

// ---- Buttons ----
Wave Click(float first, float second, float length) {
    Wave w = Synth::Tone(Shape::Sine, length, first, first);
    Synth::Envelope(w, 0.0005f, 0.002f, length * 0.6f);
    // A second of 0 means a single click. Otherwise the second tone starts at 80% of the first,
    // and Mix lengthens the wave to fit: for Click1, 18 ms becomes 32.4 ms.
    if (second > 0) {
        Wave b = Synth::Tone(Shape::Sine, length, second, second);
        Synth::Envelope(b, 0.0005f, 0.002f, length * 0.6f);
        Synth::Mix(w, b, 0.8f, length * 0.8f);
    }
    Synth::Finish(w, 0.6f);
    return w;
}

// ---- Stings and chimes ----
Wave Lose() {
    Wave w;
    // Down a minor third at a time, the last note held with a sad wobble.
    constexpr std::array<std::array<float, 3>, 4> kNotes{{{392.f, 0.f, 0.22f}, {329.6f, 0.24f, 0.22f},
                                                         {277.2f, 0.48f, 0.22f}, {233.1f, 0.72f, 0.8f}}};
    for (const auto& [hz, at, length] : kNotes) {
        // Only the held last note is longer than 0.5 s, so it alone sinks by 3%, from 233.1 to
        // about 226 Hz, and gets a vibrato of 0.3 semitones.
        Wave n = Synth::Tone(Shape::Square, length, hz, hz * (length > 0.5f ? 0.97f : 1.f), 5.f,
                             length > 0.5f ? 0.3f : 0.f);
        Synth::LowPass(n, 1800, 900);
        Synth::Envelope(n, 0.01f, length * 0.5f, length * 0.6f);
        Synth::Mix(w, n, 0.8f, at);
    }
    // Square notes are dense: a lower peak keeps the sting as loud as the rest.
    Synth::Finish(w, 0.45f);
    return w;
}

Wave CollectBonus() {
    Wave w;
    constexpr std::array<float, 4> kArpeggio{1046.5f, 1318.5f, 1568.f, 2093.f};
    for (size_t i = 0; i < kArpeggio.size(); ++i)
        Synth::Mix(w, Synth::Bell(0.6f, kArpeggio[i]), 0.7f, 0.06f * float(i));
    Synth::Finish(w, 0.85f);
    return w;
}

// ---- Loops ----
Wave Crowd() {
    Synth s(0xC40Du);
    constexpr float kLength = 2.6f, kFade = 0.3f;
    // Six people talking at once, none of them clearly: syllables of many voices, heard through two
    // blurred vowels, over a soft bed of breath.
    constexpr std::array<std::array<Synth::Formant, 3>, 2> kVowels{{{{{620, 3, 1}, {1150, 4, 0.5f}, {2400, 5, 0.2f}}},
                                                                    {{{420, 3, 1}, {1900, 4, 0.4f}, {2600, 5, 0.2f}}}}};
    // Rendered kFade longer than the loop, because MakeLoop blends the last 0.3 s into the first
    // 0.3 s and then drops it, leaving 2.6 s.
    Wave w = s.Noise(kLength + kFade, Colour::Pink);
    Synth::LowPass(w, 900, 900);
    Synth::Gain(w, 0.15f);
    for (size_t group = 0; group < kVowels.size(); ++group) {
        Wave voices;
        for (int v = 0; v < 3; ++v) {
            float at = 0.1f * (s.Uniform() + 1.f);
            while (at < kLength + kFade) {
                float syllable = 0.12f + 0.1f * (s.Uniform() + 1.f);
                float f0 = 110.f + 70.f * (s.Uniform() + 1.f);
                Wave syl = Synth::Tone(Shape::Saw, syllable, f0, f0 * (0.9f + 0.1f * s.Uniform()));
                Synth::Swell(syl, 0.3f, 1.f);
                Synth::Mix(voices, syl, 0.25f + 0.1f * s.Uniform(), at);
                at += syllable + 0.06f * (s.Uniform() + 1.f);
            }
        }
        // The last syllables can run past the end. Cutting voices to the size of w keeps Mix from
        // lengthening w, which would change the loop's length.
        voices.resize(w.size());
        Synth::Mix(w, Synth::Vowel(voices, kVowels[group]), 1.f);
    }
    Synth::LowPass(w, 2200, 2200);
    Synth::MakeLoop(w, kFade);
    // The looped flag skips the fades at both ends, which would otherwise be heard as a dip at
    // every repeat.
    Synth::Finish(w, 0.6f, true);
    return w;
}

Wave Wind() {
    Synth s(0x517Du);
    constexpr float kLength = 5.f, kFade = 0.8f;
    Wave w = s.Noise(kLength + kFade, Colour::Pink);
    // A howl that wanders up and down, and gusts that come and go.
    Synth::BandPass(w, 420, 900, 2.2f);
    Wave body = s.Noise(kLength + kFade, Colour::Brown);
    Synth::LowPass(body, 300, 300);
    Synth::Mix(w, body, 0.8f);
    Synth::Tremolo(w, 0.37f, 0.45f);
    Synth::Tremolo(w, 0.13f, 0.3f);
    // The crossfade also smooths what doesn't match at the seam: the band has climbed to 900 Hz
    // and must return to 420, and the tremolos make 1.85 and 0.65 turns in 5 s, not whole ones.
    Synth::MakeLoop(w, kFade);
    Synth::Finish(w, 0.7f, true);
    return w;
}

Wave Make(eAudio which) {
    switch (which) {
        case eAudio::Pop1: return Pop(0x9091u, 900.f, 320.f, 0.07f);
        case eAudio::Pop2: return Pop(0x9092u, 1400.f, 520.f, 0.06f);
        case eAudio::BigBreak: return BigBreak();
        case eAudio::Bones1: return Bones(0xB0E51u, 3, 0.045f, 0.7f, 160.f, 0.3f);
        case eAudio::Bones2: return Snap();
        case eAudio::Splat1: return Splat(0x5B1u, 0.32f, 3200.f, 3);
        case eAudio::Splat2: return Splat(0x5B2u, 0.26f, 2400.f, 5);
        case eAudio::Splat3: return Splat(0x5B3u, 0.4f, 4200.f, 2);
        case eAudio::Weeee: return Weeee();
        case eAudio::Push: return Push();
        case eAudio::Injury1: case eAudio::Injury2: case eAudio::Injury3: case eAudio::Injury4: case eAudio::Injury5:
            // The offset from Injury1 is the row in kGrunts, so Injury3 uses row 2. This needs the
            // five Injury values to stay consecutive and in order.
            return Injury(kGrunts[static_cast<size_t>(which) - static_cast<size_t>(eAudio::Injury1)]);
        case eAudio::Click1: return Click(1750.f, 2350.f, 0.018f);
        case eAudio::Click2: return Click(1150.f, 0.f, 0.03f);
        case eAudio::Lose: return Lose();
        case eAudio::CollectBonus: return CollectBonus();
        case eAudio::Crowd: return Crowd();
        case eAudio::Wind: return Wind();
    }
    return {};
}

}  // namespace

const std::array<const char*, kAudioCount>& SoundBank::Names() {
    // Indexed by eAudio value, so the order must match the enum. Too many names fail to compile,
    // but too few leave null pointers at the end; a new sound needs its name here and a case in
    // Make.
    static constexpr std::array<const char*, kAudioCount> kNames{
        "Pop1",    "Pop2",    "BigBreak", "Bones1",  "Bones2", "Splat1", "Splat2",       "Splat3", "Weeee", "Push", "Injury1",
        "Injury2", "Injury3", "Injury4",  "Injury5", "Click1", "Click2", "Lose", "CollectBonus", "Crowd",  "Wind"};
    return kNames;
}

std::shared_ptr<const AudioClip> SoundBank::Build(eAudio which) {
    return std::make_shared<const AudioClip>(Names()[static_cast<size_t>(which)], Synth::kRate, Make(which));
}

SoundBank::Clips SoundBank::Build() {
    Clips clips;
    clips.reserve(kAudioCount);
    for (int i = 0; i < kAudioCount; ++i) clips.push_back(Build(static_cast<eAudio>(i)));
    return clips;
}

const SoundBank::Clips& SoundBank::All() {
    // A local static is initialised once, and threads that arrive during the first call wait for
    // it. buildMs_ is set inside that initialisation, so it reads 0 until All has run.
    static const Clips clips = [] {
        auto start = std::chrono::steady_clock::now();
        Clips c = Build();
        buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Log::Info("sound: {} clips synthesised in {:.1f} ms", c.size(), buildMs_);
        return c;
    }();
    return clips;
}

bool SoundBank::WriteAll(const std::string& folder, std::vector<std::string>* written) {
    std::error_code ec;
    // With an error code a failure here doesn't throw, and ec isn't read: the result depends on
    // the writes alone. One failed clip doesn't stop the others, and written, which is appended to
    // and not cleared, receives only the paths that succeeded.
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (const auto& clip : All()) {
        std::string path = (std::filesystem::path(folder) / (clip->name() + ".wav")).string();
        if (!WavFile::Write(path, *clip)) {
            ok = false;
            continue;
        }
        if (written) written->push_back(path);
    }
    return ok;
}

}  // namespace ts
