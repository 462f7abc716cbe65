// Sound synthesis: small chiptune instruments (pulse, triangle, noise) with envelopes and pitch
// sweeps make the effects; the music is a seeded little tune per track with its own key, mode,
// tempo, chord progression, melody, bass and drums, laid out so that it loops.
#include "Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "Figures.h"
#include "Rng.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRate = 44100;

enum class Wave { Square, Pulse25, Pulse12, Triangle, Saw, Sine, Noise };

// Equal temperament with note 69 at 440 Hz: 12 notes more double the frequency, so 81 gives 880
// Hz. Fractions are allowed and serve for slight detuning.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A mono buffer that voices are added into; writes past the end wrap around when `loop` is
// set, so that the tails of the last notes sound at the start of the next pass.
struct Track {
    std::vector<float> s;
    bool loop = false;
    explicit Track(float seconds, bool looping = false) : s(size_t(seconds * kRate), 0.0f), loop(looping) {}
    // Voices may be longer than the buffer. A one-shot loses what lies past its end, while a loop
    // carries it round to the start, several times if need be.
    void add(long i, float v) {
        if (i < 0) return;
        if (size_t(i) >= s.size()) {
            if (!loop) return;
            i %= long(s.size());
        }
        s[size_t(i)] += v;
    }
};

struct Voice {
    Wave wave = Wave::Square;
    float f0 = 440, f1 = 440;     // start and end frequency (exponential glide)
    float amp = 0.3f;
    // The decay begins when the attack ends, and it approaches the sustain level rather than
    // silence when sustain is above zero.
    float attack = 0.005f, decay = 0.2f;  // attack time; decay: time to fall to ~5%
    float sustain = 0.0f;         // level held (fraction of amp) until the release
    float hold = 0.0f;            // time held at the sustain level
    float release = 0.05f;
    float vibrato = 0.0f;         // semitones
    float lowpass = 1.0f;         // one-pole coefficient for noise, 1 = open
};

// The lowest bit is forced on because a xorshift generator that starts at zero would return zero
// for ever.
uint32_t noiseState(uint64_t seed) { return uint32_t(seed | 1); }

// One xorshift step on 32 bits, scaled from the unsigned range to about -1 to 1. The caller keeps
// the state, so a voice's noise is repeatable.
float noiseSample(uint32_t& st) {
    st ^= st << 13;
    st ^= st >> 17;
    st ^= st << 5;
    return float(st) / 2147483648.0f - 1.0f;
}

// Adds one voice to the track, sample by sample: pitch, envelope, then waveform. The voice sounds
// for dur plus its release, so it overlaps whatever starts right at start + dur. Times are in
// seconds. f0 must not be zero, since the glide is computed as a ratio to it.
void play(Track& t, float start, float dur, const Voice& v, uint64_t seed = 1) {
    long i0 = long(start * kRate);
    float total = dur + v.release;
    long n = long(total * kRate);
    float phase = 0.0f, lp = 0.0f;
    // The start position is mixed into the seed, so that hits with the same seed at different
    // times do not repeat the same noise.
    uint32_t ns = noiseState(seed + uint64_t(i0) * 2654435761u);
    float ratio = v.f1 / v.f0;
    for (long k = 0; k < n; ++k) {
        float time = float(k) / kRate;
        // Glide position, which stops at 1 when dur is over, so the release stays on f1. Because
        // the glide is a power of the ratio, a sweep from 200 to 800 Hz passes 400 Hz halfway, an
        // even slide to the ear.
        float u = std::min(1.0f, time / std::max(dur, 1e-4f));
        float f = v.f0 * std::pow(ratio, u);
        // Vibrato swings the pitch 5.5 times a second by up to the given number of semitones each
        // way.
        if (v.vibrato > 0) f *= std::pow(2.0f, v.vibrato * std::sin(2 * kPi * 5.5f * time) / 12.0f);
        // Envelope: attack, decay towards the sustain level, release after dur.
        float env;
        if (time < v.attack) env = time / v.attack;
        else {
            // exp(-3) is about 0.05, which is where the 5% of the decay time comes from. With
            // sustain 0.5 the level at that moment is 0.5 + 0.5 * 0.05 = 0.525.
            float d = std::exp(-3.0f * (time - v.attack) / std::max(v.decay, 1e-3f));
            env = v.sustain + (1.0f - v.sustain) * d;
        }
        // The release scales the level that the decay has reached, in a straight line to zero, so
        // there is no jump at dur.
        if (time > dur) env *= std::max(0.0f, 1.0f - (time - dur) / std::max(v.release, 1e-3f));
        // Phase counts cycles and is summed from the current frequency. Computing it as time * f
        // would make the wave jump while the pitch glides. Keeping the fraction alone preserves
        // float precision on long notes.
        phase += f / kRate;
        phase -= std::floor(phase);
        float x;
        switch (v.wave) {
            case Wave::Square: x = phase < 0.5f ? 1.0f : -1.0f; break;
            case Wave::Pulse25: x = phase < 0.25f ? 1.0f : -1.0f; break;
            case Wave::Pulse12: x = phase < 0.125f ? 1.0f : -1.0f; break;
            // Runs from 1 at phase 0 down to -1 at phase 0.5 and back up.
            case Wave::Triangle: x = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
            case Wave::Saw: x = 2.0f * phase - 1.0f; break;
            case Wave::Sine: x = std::sin(2 * kPi * phase); break;
            default: {
                float r = noiseSample(ns);
                // One-pole low-pass: the output moves by this fraction towards the new random
                // value. At 1 the noise passes unchanged; at 0.08 it follows slowly and becomes a
                // dull rumble, also quieter than its amp suggests.
                lp += v.lowpass * (r - lp);
                x = lp;
            }
        }
        t.add(i0 + k, x * env * v.amp);
    }
}

// A steady note given by number, not in hertz. With the default sustain of zero it dies away like
// a plucked sound; a higher sustain keeps it sounding until dur ends.
Voice tone(Wave w, float note, float amp, float decay, float sustain = 0.0f) {
    Voice v;
    v.wave = w;
    v.f0 = v.f1 = midiHz(note);
    v.amp = amp;
    v.decay = decay;
    v.sustain = sustain;
    return v;
}

// A gliding voice with its ends in hertz; callers that think in notes convert them with midiHz
// first.
Voice sweep(Wave w, float f0, float f1, float amp, float decay) {
    Voice v;
    v.wave = w;
    v.f0 = f0;
    v.f1 = f1;
    v.amp = amp;
    v.decay = decay;
    return v;
}

Voice noise(float amp, float decay, float lowpass) {
    Voice v;
    v.wave = Wave::Noise;
    v.amp = amp;
    v.decay = decay;
    v.lowpass = lowpass;
    return v;
}

// Scales so that the loudest sample reaches the peak. Near-silent input is left alone, since
// dividing by its maximum would blow up rounding noise or divide by zero.
void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float x : s) m = std::max(m, std::fabs(x));
    if (m < 1e-6f) return;
    float g = peak / m;
    for (float& x : s) x *= g;
}

// Gentle saturation, then a short fade at both ends of a one-shot so it starts and stops clean.
void finishEffect(std::vector<float>& s) {
    // tanh bends peaks over smoothly where several voices add up to more than 1, instead of
    // clipping them hard.
    for (float& x : s) x = std::tanh(x * 1.2f);
    normalise(s, 0.8f);
    // Drop the silent tail, keeping 40 ms after the last audible sample.
    size_t last = 0;
    // Levels were normalised just before, so this threshold is 1% of the peak whatever the
    // effect's original loudness.
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 0.008f) last = i;
    // The result keeps at least a tenth of a second, 4410 samples, but never grows beyond the
    // buffer, which would append silence.
    s.resize(std::min(s.size(), std::max<size_t>(last + kRate / 25, kRate / 10)));
    // At most 220 samples, about 5 ms, and no more than a quarter of a very short sound. The final
    // sample is multiplied by zero, so playback ends without a click.
    size_t fade = std::min<size_t>(s.size() / 4, 220);
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
}

// ---- Effects ------------------------------------------------------------------------------

Pcm effect(const SoundEntry& entry) {
    // Seeded from the path, so an effect keeps its random details from run to run, whatever else
    // is generated.
    Rng r(entry.path);
    // Variants 0 to 6 give -3 to 3 semitones and then repeat, so variant 3 is unshifted. The
    // weapon sounds add p to note numbers and multiply frequencies by k, which is the same shift
    // expressed as a factor; the named scene effects ignore both.
    float p = float(entry.variant % 7) - 3.0f;  // pitch offset in semitones
    float k = std::pow(2.0f, p / 12.0f);
    uint64_t seed = hashName(entry.path);
    float len = 0.5f;
    switch (entry.kind) {
        case SoundKind::Chime: case SoundKind::SchoolChime: len = 6.0f; break;
        case SoundKind::Broadcast: len = 2.6f; break;
        case SoundKind::Cicada: len = 3.2f; break;
        case SoundKind::BossFall: len = 1.6f; break;
        case SoundKind::GachaRoll: len = 2.0f; break;
        case SoundKind::GachaResult: len = 1.8f; break;
        case SoundKind::Revive: len = 1.8f; break;
        case SoundKind::Skill: len = 0.9f; break;
        case SoundKind::Question: case SoundKind::Incorrect: len = 0.9f; break;
        case SoundKind::Explosion: case SoundKind::Roar: case SoundKind::Holy: len = 0.9f; break;
        case SoundKind::Click: len = 0.12f; break;
        default: len = 0.55f;
    }
    // The buffer does not loop, so len is a hard limit on the voices below. It may be generous,
    // because finishEffect cuts the silent tail.
    Track t(len);
    switch (entry.kind) {
        case SoundKind::Click:
            play(t, 0, 0.02f, sweep(Wave::Square, 1800, 900, 0.4f, 0.03f));
            play(t, 0.015f, 0.03f, sweep(Wave::Triangle, 1200, 1400, 0.3f, 0.04f));
            break;
        case SoundKind::Chime:
        case SoundKind::SchoolChime: {
            // The four-phrase school bell, soft bell partials.
            const float notes[16] = {64, 60, 62, 55, 55, 62, 64, 60, 64, 62, 60, 55, 55, 62, 64, 60};
            for (int i = 0; i < 16; ++i) {
                // Each phrase of four notes is followed by an extra 0.1 s of rest. The last note
                // starts at 15 * 0.36 + 0.3 = 5.7 s, which is why this case needs the 6 s buffer.
                float at = i * 0.36f + (i / 4) * 0.1f;
                play(t, at, 0.3f, tone(Wave::Sine, notes[i] + 12, 0.35f, 1.4f));
                // The tenth of a semitone keeps this partial from being an exact multiple of the
                // others, which gives a slight metallic shimmer.
                play(t, at, 0.3f, tone(Wave::Sine, notes[i] + 24 + 0.1f, 0.1f, 0.6f));
                play(t, at, 0.3f, tone(Wave::Triangle, notes[i], 0.12f, 1.0f));
            }
            break;
        }
        case SoundKind::Broadcast: {
            const float notes[4] = {65, 69, 72, 77};
            for (int i = 0; i < 4; ++i) {
                play(t, i * 0.32f, 0.3f, tone(Wave::Sine, notes[i], 0.4f, 1.2f));
                play(t, i * 0.32f, 0.3f, tone(Wave::Triangle, notes[i] + 12, 0.1f, 0.5f));
            }
            break;
        }
        case SoundKind::Question:
            play(t, 0, 0.12f, tone(Wave::Square, 72, 0.3f, 0.3f, 0.6f));
            play(t, 0.16f, 0.3f, sweep(Wave::Square, midiHz(76), midiHz(84), 0.3f, 0.5f));
            break;
        case SoundKind::Incorrect:
            play(t, 0, 0.25f, tone(Wave::Saw, 50, 0.35f, 0.4f, 0.7f));
            // Played 0.4 semitones above the previous voice, about 147 against 150 Hz, so the two
            // beat roughly three times a second and sound sour.
            play(t, 0, 0.25f, tone(Wave::Saw, 50.4f, 0.3f, 0.4f, 0.7f));
            play(t, 0.3f, 0.4f, sweep(Wave::Saw, midiHz(47), midiHz(43), 0.35f, 0.6f));
            break;
        case SoundKind::Cicada: {
            // A cicada's call: buzzing bursts, rising then falling.
            for (int i = 0; i < 14; ++i) {
                float at = i * 0.21f;
                float f = 3800 + 600 * std::sin(i * 0.6f);
                Voice v = sweep(Wave::Pulse12, f, f * 1.15f, 0.25f, 0.12f);
                v.vibrato = 2.0f;
                play(t, at, 0.12f, v, seed + i);
                play(t, at, 0.12f, noise(0.12f, 0.1f, 0.9f), seed + i);
            }
            break;
        }
        case SoundKind::Coin:
            play(t, 0, 0.07f, tone(Wave::Square, 83, 0.3f, 0.2f, 0.5f));
            play(t, 0.07f, 0.3f, tone(Wave::Square, 88, 0.3f, 0.3f));
            break;
        case SoundKind::BossFall:
            play(t, 0, 1.2f, sweep(Wave::Triangle, 160, 30, 0.6f, 1.0f));
            play(t, 0, 1.3f, noise(0.5f, 0.9f, 0.08f), seed);
            play(t, 0.05f, 0.6f, noise(0.3f, 0.4f, 0.4f), seed + 1);
            for (int i = 0; i < 3; ++i) play(t, 0.3f + i * 0.18f, 0.1f, tone(Wave::Square, 60 - i * 5, 0.15f, 0.2f));
            break;
        case SoundKind::BossTap:
            play(t, 0, 0.08f, sweep(Wave::Square, 600, 200, 0.4f, 0.1f));
            play(t, 0, 0.1f, noise(0.4f, 0.12f, 0.5f), seed);
            break;
        case SoundKind::Skill:
            play(t, 0, 0.5f, sweep(Wave::Pulse25, 300, 1500, 0.3f, 0.8f));
            for (int i = 0; i < 5; ++i) play(t, 0.1f + i * 0.08f, 0.1f, tone(Wave::Square, 72 + i * 4, 0.15f, 0.3f));
            break;
        case SoundKind::GachaRoll:
            for (int i = 0; i < 24; ++i) {
                // The gaps shrink along the curve, from about 0.12 s between the first two ticks
                // to about 0.02 s between the last two, so the roll speeds up and ends just before
                // 1.8 s.
                float at = 1.8f * (1.0f - std::pow(1.0f - i / 24.0f, 1.6f));
                // Climbs in steps of five semitones and wraps inside two octaves, so the fifth
                // step lands on 25 % 24 = 1 and the pattern shifts with each round.
                play(t, at, 0.05f, tone(Wave::Square, 64 + (i * 5) % 24, 0.25f, 0.08f));
            }
            break;
        case SoundKind::GachaResult: {
            const float notes[6] = {72, 76, 79, 84, 79, 84};
            for (int i = 0; i < 6; ++i) {
                // Four quick notes 0.1 s apart, then two slower ones at 0.45 and 0.6 s. The sixth
                // is held for 0.8 s as the final note.
                float at = i < 4 ? i * 0.1f : 0.45f + (i - 4) * 0.15f;
                play(t, at, i == 5 ? 0.8f : 0.09f, tone(Wave::Pulse25, notes[i], 0.3f, 0.5f, 0.5f));
                play(t, at, i == 5 ? 0.8f : 0.09f, tone(Wave::Triangle, notes[i] - 12, 0.2f, 0.5f, 0.5f));
            }
            break;
        }
        // Alternating notes rise by 7 semitones and fall back by 1 (60, 67, 66, 73, 72), which
        // makes a climbing zigzag over the slow sweep.
        case SoundKind::Revive:
            for (int i = 0; i < 12; ++i)
                play(t, i * 0.1f, 0.3f, tone(Wave::Triangle, 60 + i * 3 + (i % 2) * 4, 0.25f, 0.5f));
            play(t, 0, 1.4f, sweep(Wave::Sine, 200, 800, 0.2f, 1.5f));
            break;
        // ---- Attacks: a body (tone) and a texture (noise) per weapon ----
        case SoundKind::Slash:
            play(t, 0, 0.15f, noise(0.6f, 0.12f, 0.6f), seed);
            play(t, 0, 0.12f, sweep(Wave::Saw, 1400 * k, 500 * k, 0.2f, 0.1f));
            play(t, 0.05f, 0.15f, sweep(Wave::Square, 300 * k, 120 * k, 0.2f, 0.15f));
            break;
        case SoundKind::Blunt:
            play(t, 0, 0.25f, sweep(Wave::Triangle, 220 * k, 50 * k, 0.7f, 0.2f));
            play(t, 0, 0.12f, noise(0.5f, 0.1f, 0.25f), seed);
            break;
        case SoundKind::Punch:
            play(t, 0, 0.12f, sweep(Wave::Square, 180 * k, 60 * k, 0.4f, 0.1f));
            play(t, 0, 0.08f, noise(0.6f, 0.07f, 0.35f), seed);
            break;
        case SoundKind::Magic:
            for (int i = 0; i < 5; ++i) play(t, i * 0.05f, 0.08f, tone(Wave::Square, 76 + p + i * 5, 0.2f, 0.15f));
            play(t, 0, 0.35f, sweep(Wave::Sine, 800 * k, 2400 * k, 0.2f, 0.4f));
            break;
        case SoundKind::Zap: {
            Voice v = sweep(Wave::Pulse12, 2000 * k, 300 * k, 0.4f, 0.25f);
            v.vibrato = 3.0f;
            play(t, 0, 0.3f, v);
            play(t, 0, 0.25f, noise(0.25f, 0.2f, 0.9f), seed);
            break;
        }
        case SoundKind::Arrow:
            play(t, 0, 0.18f, noise(0.35f, 0.2f, 0.8f), seed);
            play(t, 0, 0.15f, sweep(Wave::Sine, 1800 * k, 900 * k, 0.2f, 0.15f));
            // The first two voices are the flight; this one and the noise after it are the impact,
            // 0.2 s later.
            play(t, 0.2f, 0.06f, sweep(Wave::Square, 400 * k, 150 * k, 0.35f, 0.08f));
            play(t, 0.2f, 0.06f, noise(0.4f, 0.06f, 0.4f), seed + 1);
            break;
        case SoundKind::Fire:
            play(t, 0, 0.45f, noise(0.6f, 0.4f, 0.2f), seed);
            // The crackles fall at random moments drawn from the path's generator. Adding another
            // draw before this loop would move them all.
            for (int i = 0; i < 8; ++i) play(t, r.range(0.0f, 0.4f), 0.02f, noise(0.4f, 0.02f, 0.9f), seed + i);
            play(t, 0, 0.3f, sweep(Wave::Triangle, 300 * k, 90 * k, 0.3f, 0.3f));
            break;
        case SoundKind::Water:
            for (int i = 0; i < 6; ++i) {
                float f = r.range(500.0f, 1200.0f) * k;
                play(t, i * 0.06f, 0.06f, sweep(Wave::Sine, f, f * 1.8f, 0.3f, 0.08f));
            }
            play(t, 0, 0.3f, noise(0.2f, 0.3f, 0.15f), seed);
            break;
        case SoundKind::Wind:
            play(t, 0, 0.45f, noise(0.5f, 0.5f, 0.12f), seed);
            play(t, 0, 0.45f, sweep(Wave::Sine, 400 * k, 900 * k, 0.12f, 0.5f));
            break;
        case SoundKind::Bell:
            play(t, 0, 0.4f, tone(Wave::Sine, 84 + p, 0.4f, 0.5f));
            play(t, 0, 0.4f, tone(Wave::Sine, 84 + p + 15.2f, 0.15f, 0.3f));
            play(t, 0, 0.4f, tone(Wave::Triangle, 72 + p, 0.2f, 0.4f));
            break;
        case SoundKind::Pop:
            play(t, 0, 0.05f, noise(0.8f, 0.05f, 0.7f), seed);
            play(t, 0, 0.12f, sweep(Wave::Square, 900 * k, 100 * k, 0.35f, 0.1f));
            play(t, 0.02f, 0.3f, noise(0.2f, 0.3f, 0.08f), seed + 1);
            break;
        case SoundKind::Holy:
            for (int i = 0; i < 4; ++i) play(t, i * 0.03f, 0.5f, tone(Wave::Triangle, 72 + p + (i % 3) * 4 + (i / 3) * 12, 0.2f, 0.7f));
            play(t, 0, 0.6f, noise(0.1f, 0.6f, 0.95f), seed);
            break;
        case SoundKind::Dark:
            play(t, 0, 0.45f, sweep(Wave::Saw, 220 * k, 70 * k, 0.35f, 0.5f));
            // Slightly higher than the voice above, by 3 Hz at the start and 1 Hz at the end
            // before the pitch factor, so the beating slows as the pitch sinks.
            play(t, 0, 0.45f, sweep(Wave::Saw, 223 * k, 71 * k, 0.3f, 0.5f));
            play(t, 0, 0.3f, noise(0.3f, 0.3f, 0.15f), seed);
            break;
        case SoundKind::Roar: {
            Voice v = sweep(Wave::Saw, 140 * k, 90 * k, 0.4f, 0.7f);
            v.vibrato = 1.5f;
            play(t, 0, 0.6f, v);
            play(t, 0, 0.6f, noise(0.4f, 0.6f, 0.2f), seed);
            break;
        }
        case SoundKind::Heal:
            for (int i = 0; i < 6; ++i) play(t, i * 0.06f, 0.1f, tone(Wave::Triangle, 79 + p + i * 2, 0.25f, 0.3f));
            break;
        case SoundKind::Explosion:
            play(t, 0, 0.7f, noise(0.8f, 0.6f, 0.15f), seed);
            play(t, 0, 0.5f, sweep(Wave::Triangle, 150 * k, 35 * k, 0.6f, 0.5f));
            break;
        case SoundKind::Pluck:
            for (int i = 0; i < 3; ++i) {
                Voice v = tone(Wave::Saw, 64 + p + i * 4, 0.3f, 0.25f);
                play(t, i * 0.07f, 0.15f, v);
            }
            break;
        default: break;
    }
    finishEffect(t.s);
    return Pcm{kRate, std::move(t.s)};
}

// ---- Music --------------------------------------------------------------------------------

struct Style {
    // Tempo bounds in beats per minute, both inclusive. The upper one also decides the melody's
    // rhythm in makeMotif.
    int tempoLo, tempoHi;
    bool minor;
    bool drums;
    int bars;
    Wave lead;
};

// Composes a track and mixes it straight into a looping buffer. Tempo, chord progressions and
// motifs come from one generator, so the order of these draws is part of the result: a draw added
// or moved early on changes the rest of the tune.
Pcm music(const SoundEntry& entry) {
    Rng r(entry.path);
    // Variant: 0..11 stage tracks, then the other scenes.
    static const Style kStyles[] = {
        {118, 150, false, true, 8, Wave::Pulse25},  // 0 battle, bright
        {108, 138, true, true, 8, Wave::Square},    // 1 battle, minor
        {84, 100, false, false, 8, Wave::Triangle}, // 2 story / calm
        {70, 84, false, false, 8, Wave::Triangle},  // 3 ending
        {96, 112, false, true, 8, Wave::Pulse12},   // 4 walk
        {60, 70, false, false, 4, Wave::Sine},      // 5 ambient (opening)
    };
    int styleIndex;
    // Stage variants 0, 4, 6 and 10 get style 0 and the other eight style 1. From 12 on the array
    // picks the style, so 14 becomes the ambient one; anything above 17 falls back to the calm
    // style.
    if (entry.variant < 12) styleIndex = entry.variant % 3 == 2 ? 1 : (entry.variant % 2 == 0 ? 0 : 1);
    else styleIndex = entry.variant - 12 < 6 ? std::array<int, 6>{0, 2, 5, 3, 4, 1}[size_t(entry.variant - 12)] : 2;
    const Style& st = kStyles[styleIndex];
    int tempo = r.range(st.tempoLo, st.tempoHi);
    // Gives a root note from 55 to 64. It is taken from the hash and not from r, so it uses up no
    // draw.
    int root = 55 + int((hashName(entry.path) >> 8) % 10);
    // Stage variants 8 to 11 are minor whatever their style says. This matters for variant 10,
    // whose style is the bright one.
    bool minor = st.minor || (entry.variant < 12 && entry.variant >= 8);
    const int majorScale[7] = {0, 2, 4, 5, 7, 9, 11};
    const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = minor ? minorScale : majorScale;
    auto degree = [&](int d) {  // scale degree (any integer) -> semitones from the root
        // Rounds down for negative degrees too, where plain division would round towards zero.
        // Degree -1 gives octave -1 and index 6, in major 11 - 12 = -1, the semitone below the
        // root; -7 gives exactly -12.
        int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
        int i = d - oct * 7;
        return scale[i] + 12 * oct;
    };
    // Chord roots as scale degrees counted from 0, one per bar. The same row works in major and
    // minor, because degree() applies the scale.
    static const int kProgs[][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 4, 5, 3}, {5, 3, 0, 4},
                                    {0, 6, 5, 4}, {0, 3, 5, 4}, {0, 2, 3, 4}, {0, 5, 1, 4}};
    // Two independent draws, which may pick the same row. Bars 0 to 3 use the first progression
    // and bars 4 to 7 the second; a four-bar style never reaches the second.
    const int* prog = kProgs[r.range(0, 7)];
    const int* prog2 = kProgs[r.range(0, 7)];
    float beat = 60.0f / tempo;
    int bars = st.bars;
    float total = bars * 4 * beat;
    // The length is a whole number of bars, so the beat carries on evenly when the loop restarts,
    // and notes that ring past the end wrap to the start.
    Track t(total, true);
    uint64_t seed = hashName(entry.path);

    // Two melodic motifs of two bars each: the first half of the pass plays A, the second B
    // (a little higher), each repeated over the chords.
    struct Note { int step; int len; int deg; };
    // A random walk over 32 sixteenth steps, two bars. It stores scale degrees, not pitches, so
    // the same motif can later be moved along with the chords.
    auto makeMotif = [&](int startDeg) {
        std::vector<Note> motif;
        int pos = 0, deg = startDeg;
        while (pos < 32) {
            // Styles with an upper tempo above 110 mix lengths of 2, 1 and 4 sixteenths at 50, 25
            // and 25%; slower ones use 4 or 2 at 60 and 40%. The next line shortens the last note
            // so that the motif ends exactly at step 32.
            int len = st.tempoHi > 110 ? (r.chance(0.5f) ? 2 : (r.chance(0.5f) ? 1 : 4)) : (r.chance(0.6f) ? 4 : 2);
            len = std::min(len, 32 - pos);
            // About one note in eight is left out as a rest, yet the walk goes on, so the melody
            // may resume on another degree.
            if (!r.chance(0.12f)) motif.push_back(Note{pos, len, deg});
            deg += r.range(-2, 2);
            // Keeps the melody between just below the root and a little over an octave above it.
            deg = std::clamp(deg, -1, 9);
            pos += len;
        }
        return motif;
    };
    const std::vector<Note> motifA = makeMotif(r.range(2, 4));
    const std::vector<Note> motifB = makeMotif(r.range(4, 6));
    // Triangle and sine have weak or no overtones and sound softer than pulses of equal amplitude,
    // so they get nearly twice the level.
    float leadAmp = st.lead == Wave::Triangle || st.lead == Wave::Sine ? 0.30f : 0.16f;
    for (int bar = 0; bar < bars; bar += 2) {
        int chordBase = (bar / 4) % 2 == 0 ? prog[0] : prog2[0];
        // A four-bar style plays motif A throughout; with eight bars B takes over from bar 4.
        const std::vector<Note>& motif = bars >= 8 && bar >= bars / 2 ? motifB : motifA;
        for (const Note& n : motif) {
            int b = bar + n.step / 16;
            int chord = ((b / 4) % 2 == 0 ? prog : prog2)[b % 4];
            // In the second pair of each four bars the motif moves by the distance between the
            // current chord and the first one. With chords 0, 5, 3, 4 it is raised by 3 degrees in
            // bar 2 and by 4 in bar 3.
            int d = n.deg + (bar % 4 == 2 ? chord - chordBase : 0);
            // Land on a chord tone on strong beats.
            if (n.step % 8 == 0) {
                // Distance above the chord root, folded into 0 to 6 even when d lies below the
                // chord. 0, 2 and 4 are root, third and fifth. The others move one degree: 1, 3
                // and 5 down, 6 up to the next root. With chord 3 and d = 2, rel is 6 and d
                // becomes 3.
                int rel = ((d - chord) % 7 + 7) % 7;
                if (rel != 0 && rel != 2 && rel != 4) d += (rel == 1 || rel == 3 || rel == 5) ? -1 : 1;
            }
            // Covers the second half of the last bar. It comes after the chord-tone step so that
            // nothing moves these notes again; degree 7 is the root an octave up.
            if (bar == bars - 2 && n.step >= 24) d = 7;  // end the pass on the root
            float at = (bar * 16 + n.step) * beat / 4;
            // The decay outlasts the note by half while the sounding part stops at 90%, so
            // repeated notes stay separate without fading early.
            Voice v = tone(st.lead, float(root + 12 + degree(d)), leadAmp, n.len * beat / 4 * 1.5f, 0.5f);
            v.vibrato = n.len >= 4 ? 0.15f : 0.0f;
            v.release = 0.04f;
            play(t, at, n.len * beat / 4 * 0.9f, v);
        }
    }
    // Harmony: bass on the root, an arpeggio or a soft pad.
    for (int b = 0; b < bars; ++b) {
        int chord = ((b / 4) % 2 == 0 ? prog : prog2)[b % 4];
        float barStart = b * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            // With drums the bass alternates between the chord's root and the fifth, four degrees
            // higher; without them it stays on the root.
            int d = chord + (q % 2 == 1 && st.drums ? 4 : 0);
            Voice bass = tone(Wave::Triangle, float(root - 12 + degree(d)), 0.35f, beat * 1.2f, 0.5f);
            play(t, barStart + q * beat, beat * 0.85f, bass);
        }
        if (st.drums || styleIndex == 4) {
            for (int e = 0; e < 8; ++e) {
                int tone3[3] = {chord, chord + 2, chord + 4};
                // Eighth notes run up the triad twice, and the last two of the bar repeat its root
                // and third an octave higher, leading into the next bar.
                int d = tone3[e % 3] + (e >= 6 ? 7 : 0);
                play(t, barStart + e * beat / 2, beat / 2 * 0.7f,
                     tone(Wave::Pulse12, float(root + degree(d)), 0.07f, beat * 0.5f));
            }
        } else {
            for (int i = 0; i < 3; ++i) {
                Voice pad = tone(Wave::Sine, float(root + degree(chord + 2 * i)), 0.12f, beat * 4, 0.7f);
                pad.attack = beat * 0.5f;
                // The pad lasts 3.6 beats plus this one-beat release, so it overlaps the next bar
                // by 0.6 beats and the chords melt into each other. In the last bar the overlap
                // wraps to the loop's start.
                pad.release = beat;
                play(t, barStart, beat * 3.6f, pad);
            }
        }
        if (st.drums) {
            for (int s16 = 0; s16 < 16; ++s16) {
                float at = barStart + s16 * beat / 4;
                // The low drum falls on beats 1 and 3, with an extra hit at step 10 in odd bars so
                // that the pattern spans two bars.
                if (s16 % 8 == 0 || (s16 == 10 && b % 2 == 1))
                    play(t, at, 0.12f, sweep(Wave::Sine, 150, 40, 0.55f, 0.12f));
                // Noise hits on beats 2 and 4. The quieter, shorter ticks below mark the eighths;
                // their seed offset of 100 keeps the two from drawing identical noise when they
                // start together.
                if (s16 % 8 == 4) play(t, at, 0.1f, noise(0.28f, 0.12f, 0.5f), seed + s16);
                if (s16 % 2 == 0) play(t, at, 0.02f, noise(0.08f, 0.03f, 0.95f), seed + 100 + s16);
            }
        }
    }
    // A soft echo of a dotted eighth, computed round the loop so that the seam carries it too.
    {
        // Delay in samples; at 120 beats per minute it is 0.375 s, or 16537 samples.
        size_t n = t.s.size(), d = size_t(beat * 0.75f * kRate);
        std::vector<float> dry = t.s, wet(n, 0.0f);
        // In the first pass the opening samples look back at an end that is still empty. The
        // second pass computes them again with the real tail in place, so echoes from the end
        // reach the start. Values are overwritten, not added, so the echo is not doubled.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) wet[i] = dry[i] + 0.3f * wet[(i + n - d % n) % n] * (styleIndex == 5 ? 1.5f : 1.0f);
        for (size_t i = 0; i < n; ++i) t.s[i] = 0.75f * dry[i] + 0.25f * wet[i];
    }
    for (float& x : t.s) x = std::tanh(x * 1.1f);
    // No trimming or fading here, unlike finishEffect: either would break the seam or the loop's
    // exact length.
    normalise(t.s, 0.7f);
    return Pcm{kRate, std::move(t.s)};
}

// n varies the sound between characters with the same weapon: for some weapons odd and even values
// choose different kinds. Weapons without a case get the roar.
SoundKind weaponSound(Weapon w, int n) {
    switch (w) {
        case Weapon::Sword: return n % 2 ? SoundKind::Slash : SoundKind::Slash;
        case Weapon::Staff: return n % 2 ? SoundKind::Fire : SoundKind::Magic;
        case Weapon::Bow: return SoundKind::Arrow;
        case Weapon::Axe: return SoundKind::Slash;
        case Weapon::Spear: return SoundKind::Slash;
        case Weapon::Hammer: return SoundKind::Blunt;
        case Weapon::Book: return n % 2 ? SoundKind::Holy : SoundKind::Magic;
        case Weapon::Wand: return n % 2 ? SoundKind::Water : SoundKind::Zap;
        case Weapon::Dagger: return SoundKind::Slash;
        case Weapon::Fist: return SoundKind::Punch;
        case Weapon::Shield: return SoundKind::Blunt;
        case Weapon::Scythe: return SoundKind::Dark;
        case Weapon::Orb: return SoundKind::Holy;
        case Weapon::Gun: return n % 2 ? SoundKind::Explosion : SoundKind::Pop;
        case Weapon::Lute: return SoundKind::Pluck;
        case Weapon::Flag: return SoundKind::Wind;
        case Weapon::Fan: return SoundKind::Wind;
        case Weapon::Bell: return SoundKind::Bell;
        default: return SoundKind::Roar;
    }
}

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid and the order is
// the same for the configuration and for generating files.
const std::vector<SoundEntry>& soundCatalogue() {
    static const std::vector<SoundEntry> list = [] {
        std::vector<SoundEntry> v;
        const char* stage[12] = {"MNF-116-25", "NSF-410-11", "NSF-362-15", "MNF-067-17",
                                 "NSR-471-08", "NSR-458-03", "NSF-410-13", "NSF-328-10",
                                 "NSC-SC-5708", "NSR-467-21", "MNF-068-08", "NSF-162-24"};
        for (int i = 0; i < 12; ++i)
            v.push_back({std::string("sounds/BGM/") + stage[i] + ".mp3", true, SoundKind::Music, i});
        // Gacha page, story, first opening, ending, tower-map walk, the revival.
        const char* other[6] = {"NSF-190-17", "NSR-473-24", "NSC-SC-9806", "NSF-434-06", "SUB-MIX1-957", "NSF-380-10"};
        for (int i = 0; i < 6; ++i)
            v.push_back({std::string("sounds/BGM/") + other[i] + ".mp3", true, SoundKind::Music, 12 + i});
        // The opening starts these two as music.
        v.push_back({"sounds/SFX/school-chime1.mp3", true, SoundKind::SchoolChime, 0});
        v.push_back({"sounds/SFX/NSC-SC-0010.mp3", true, SoundKind::Music, 14});

        auto sfx = [&](const char* path, SoundKind k, int variant = 0) { v.push_back({path, false, k, variant}); };
        sfx("sounds/SFX/NSE-S321-0607.mp3", SoundKind::Click);
        sfx("sounds/SFX/NSE-S321-1013.mp3", SoundKind::BossFall);
        sfx("sounds/SFX/SUB-MIX1-649.mp3", SoundKind::BossTap);
        sfx("sounds/SFX/NSE-S421-106.mp3", SoundKind::Skill);
        sfx("sounds/SFX/NSE-S431-025.mp3", SoundKind::GachaRoll);
        sfx("sounds/SFX/SUB-MIX1-430.mp3", SoundKind::GachaResult);
        sfx("sounds/SFX/NSE-S371-026.mp3", SoundKind::Revive);
        sfx("sounds/SFX/broadcasting-start1.mp3", SoundKind::Broadcast);
        sfx("sounds/SFX/question1.mp3", SoundKind::Question);
        sfx("sounds/SFX/incorrect1.mp3", SoundKind::Incorrect);
        sfx("sounds/SFX/tsukutsukuboushi-cry1.mp3", SoundKind::Cicada);
        sfx("sounds/SFX/chara/NSE-S121-0649.mp3", SoundKind::Slash, 3);
        sfx("sounds/SFX/chara/NSE-661-073.mp3", SoundKind::Dark, 1);
        sfx("sounds/SFX/chara/NSE-S101-0108.mp3", SoundKind::Magic, 5);
        // Party attacks: the sound of the kind's weapon; kinds that share a file share a sound.
        const char* party[40] = {
            "NSE-S321-0123", "NSE-S421-096", "NSE-S081-0809", "NSE-S172-43",  "NSE-S321-0901",
            "NSE-S411-218",  "NSE-S121-0210", "NSE-S321-0607", "MN-S052-5701", "NSE-S441-060",
            "NSE-S391-036",  "NSE-S302-33",  "NSE-S121-0718", "NSE-S101-0539", "NSE-S331-068",
            "NSE-S421-058",  "NSE-S421-069", "NSE-S161-36",   "NSE-S081-0809", "NSE-S302-99",
            "MN-S052-5701",  "NSE-S421-088", "NSE-S421-058",  "NSE-S071-0102", "NSE-S171-15",
            "NSC-SC-6087",   "NSC-SC-0846",  "NSE-S421-085",  "NSE-S331-068",  "NSE-S421-069",
            "NSC-SC-9636",   "NSE-S421-058", "NSE-S071-0240", "NSC-SC-6086",   "MN-S052-6400",
            "NSE-S292-23",   "NSE-S081-1605", "NSE-S282-17",  "S101-0505",     "NSE-S371-019"};
        std::map<std::string, bool> seen;
        for (int kind = 0; kind < 40; ++kind) {
            std::string path = std::string("sounds/SFX/chara/") + party[kind] + ".mp3";
            // The first kind that names a file decides its weapon sound and pitch. The third and
            // nineteenth entries share a path, so the nineteenth adds nothing. The comparison uses
            // the full path, so a file of the same name outside chara counts as different.
            if (seen[path]) continue;
            seen[path] = true;
            // partyModel numbers its kinds from 1 while this loop counts from 0. The zero-based
            // number also serves as the variant and so sets the pitch.
            v.push_back({path, false, weaponSound(partyModel(kind + 1).weapon, kind), kind});
        }
        return v;
    }();
    return list;
}

// Name and file are both the path, so the game can look a sound up by its path. Paths are inserted
// without escaping and must not contain quotes or backslashes.
std::string soundConfigJson() {
    std::string bgm, sfx;
    for (const SoundEntry& s : soundCatalogue()) {
        std::string& out = s.music ? bgm : sfx;
        // The comma goes before an entry unless its list is still empty, so neither list ends with
        // one, which JSON forbids.
        if (!out.empty()) out += ",\n";
        out += "    {\"name\": \"" + s.path + "\", \"file\": \"" + s.path + "\"}";
    }
    return "{\n  \"BGM\": [\n" + bgm + "\n  ],\n  \"SFX\": [\n" + sfx + "\n  ]\n}\n";
}

Pcm synthesize(const SoundEntry& entry) {
    return entry.kind == SoundKind::Music ? music(entry) : effect(entry);
}

// Encodes mono samples at a constant bit rate. An empty result means empty input or a failed
// encoder, so callers have to check for it. Parameters must be set before lame_init_params, which
// fixes them.
std::vector<uint8_t> encodeMp3(const Pcm& pcm, int kbps) {
    std::vector<uint8_t> out;
    if (pcm.samples.empty()) return out;
    lame_global_flags* gf = lame_init();
    if (!gf) return out;
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, pcm.rate);
    lame_set_out_samplerate(gf, pcm.rate);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 5);
    // The Info tag in the first frame records the encoder delay and padding, so that decoders
    // that honour it (mpg123 does) play the loops without a gap.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    const int chunk = 8192;
    // The worst case that LAME documents for one call: 1.25 times the samples plus 7200 bytes,
    // here 17440.
    std::vector<unsigned char> buf(size_t(1.25 * chunk + 7200));
    for (size_t i = 0; i < pcm.samples.size(); i += chunk) {
        int n = int(std::min<size_t>(chunk, pcm.samples.size() - i));
        // The same samples are passed for left and right, as the encoder is set to mono. This call
        // expects floats between -1 and 1, which the normalising step has ensured.
        int got = lame_encode_buffer_ieee_float(gf, pcm.samples.data() + i, pcm.samples.data() + i, n,
                                                buf.data(), int(buf.size()));
        if (got < 0) {
            lame_close(gf);
            return {};
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    // LAME holds back samples until it has full frames, so without the flush the end of the sound
    // would be missing.
    int got = lame_encode_flush(gf, buf.data(), int(buf.size()));
    if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
    // The tag's final contents are known only after the flush. The encoder reserved the first
    // frame for it, so it is copied over the start of the output, not inserted, and this must
    // happen before lame_close.
    size_t tag = lame_get_lametag_frame(gf, buf.data(), buf.size());
    if (tag > 0 && tag <= out.size()) std::copy(buf.begin(), buf.begin() + long(tag), out.begin());
    lame_close(gf);
    return out;
}

}  // namespace assetgen
