/*
 * Parses the description of one synthesised tone and renders it by adding samples to a caller's
 * buffer. For each sample the pitch drives a phase between 0 and 1, the phase gives a wave value,
 * the optional filters shape it, and the envelope and tremolo set its level. The phase, filter and
 * envelope state lives for a single Render call, so one recipe can sound many times.
 */
#include "platform/audio/ToneRecipe.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hh {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMiddleC = 261.6256f;

// Smooths the corner of a saw or square edge, so that high notes do not alias into a buzz.
double PolyBlep(double t, double dt) {
    // `t` is the phase since the edge and `dt` the phase step of one sample, so just the samples
    // next to an edge change. After the edge the result runs from -1 to 0, before it from 0 to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

constexpr int kSineSize = 4096;

// One entry more than the size, so that the interpolation can read i + 1 at the last index. The
// table is built on the first call and shared from then on.
const std::array<float, kSineSize + 1>& SineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// sin(2 pi x) for x >= 0 from a table: the synthesiser renders millions of samples at load.
inline float Sine(const std::array<float, kSineSize + 1>& table, double x) {
    // Casting to an integer drops the whole turns, which equals floor only because x is not
    // negative. For x = 1.25, p is 0.25 * 4096 = 1024, a quarter of the way through, where the
    // sine is 1.
    double p = (x - static_cast<double>(static_cast<int64_t>(x))) * kSineSize;
    auto i = static_cast<size_t>(p);
    auto f = static_cast<float>(p - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// The envelope, one sample at a time: linear attack, exponential decay towards the sustain level
// (about 1% of the way left after `decay`, as struck things ring), squared fade after the gate.
class EnvelopeWalk {
public:
    // m_fall is the factor per sample that leaves exp(-4.6), about 0.01, after `decay` seconds.
    // The recipe is held by reference and must outlive the walk.
    EnvelopeWalk(const ToneRecipe& r, float hold, int rate)
        : m_r(r), m_attackFrames(r.attack * static_cast<float>(rate)),
          m_holdFrames(hold * static_cast<float>(rate)),
          m_releaseFrames(r.release * static_cast<float>(rate)),
          m_fall(r.decay > 0 ? std::exp(-4.6f / (r.decay * static_cast<float>(rate))) : 0.0f) {}

    // Moves on by one frame, so it must be called once per sample. The release starts from the
    // last level reached, even if the key was let go during the attack; halfway through it k is
    // 0.5 and a quarter of that level is left.
    float Next() {
        float i = m_frame++;
        if (i < m_holdFrames) {
            m_gated = Gated(i);
            return m_gated;
        }
        if (m_releaseFrames <= 0)
            return 0.0f;
        float k = 1.0f - (i - m_holdFrames) / m_releaseFrames;
        return k <= 0 ? 0.0f : m_gated * k * k;
    }
    // Nothing more will sound: a decayed tone with no sustain, or past its release.
    bool Done() const {
        float i = m_frame;
        if (i >= m_holdFrames + m_releaseFrames)
            return true;
        // The attack has to be over first: it begins at level 0, which would otherwise look like a
        // tone that has died away.
        return m_r.sustain <= 0 && i > m_attackFrames && m_gated < 1e-5f;
    }

private:
    float Gated(float i) {
        if (i < m_attackFrames) {
            m_fallen = 1;
            return i / m_attackFrames;
        }
        if (m_r.decay <= 0)
            return m_r.sustain;
        // With a sustain of 0.4 and half the way still to fall, the level is 0.4 + 0.6 * 0.5 =
        // 0.7.
        float v = m_r.sustain + (1.0f - m_r.sustain) * m_fallen;
        m_fallen *= m_fall;
        return v;
    }

    const ToneRecipe& m_r;
    float m_attackFrames, m_holdFrames, m_releaseFrames, m_fall;
    float m_frame = 0;
    float m_fallen = 1; // share of the way from 1 to the sustain level still to fall
    float m_gated = 0;  // the level while the gate is open, which the release fades from
};

} // namespace

std::optional<ToneRecipe> ToneRecipe::Parse(const Json& j, const std::string& at, bool isEffect,
                                            SynthReader& r) {
    if (!r.IsObject(j, at, "a tone: {\"wave\": \"sine\", ...}"))
        return std::nullopt;
    // As in Score::Parse, a rise in the count is what makes the recipe fail, so several faults in
    // a tone are reported together.
    int before = r.failures();
    std::vector<std::string> known = {"wave",    "freq",     "ratio",   "freqEnd",  "glide",
                                      "duty",    "partials", "volume",  "envelope", "vibrato",
                                      "tremolo", "lowpass",  "highpass"};
    // An effect's layers carry their own time. In a score the notes supply it, so there these two
    // keys are reported as unknown.
    if (isEffect) {
        known.push_back("start");
        known.push_back("seconds");
    }
    r.OnlyKeys(j, at, known);
    ToneRecipe t;
    static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                         {"square", Wave::Square},
                                                         {"saw", Wave::Saw},
                                                         {"triangle", Wave::Triangle},
                                                         {"noise", Wave::Noise}};
    const Json* wave = j.contains("wave") ? &j["wave"] : nullptr;
    bool found = false;
    for (const auto& [name, w] : waves)
        if (wave && wave->is_string() && wave->get<std::string>() == name) {
            t.wave = w;
            found = true;
        }
    if (!found)
        r.Fail(at + "/wave", "expected \"sine\", \"square\", \"saw\", \"triangle\" or \"noise\"");

    const float kMaxHz = 20000;
    if (j.contains("freq")) {
        float f = 440;
        r.Number(j, "freq", at, 1, kMaxHz, f);
        // Set even when the number was refused, so that "freqEnd" below is still checked in the
        // right unit; the recipe is dropped at the end in that case.
        t.freq = f;
        if (j.contains("ratio"))
            r.Fail(at + "/ratio",
                   "give either a fixed \"freq\" or a \"ratio\" of the note's pitch, not both");
    }
    r.Number(j, "ratio", at, 0.01f, 64, t.ratio);
    if (j.contains("freqEnd")) {
        float f = 1;
        // The unit follows "freq": Hz beside a fixed frequency, otherwise a multiple of the note's
        // pitch.
        r.Number(j, "freqEnd", at, t.freq ? 1 : 0.01f, t.freq ? kMaxHz : 64, f);
        t.freqEnd = f;
    }
    r.Number(j, "glide", at, 0, 60, t.glide);
    r.Number(j, "duty", at, 0.05f, 0.95f, t.duty);
    r.Number(j, "volume", at, 0, 4, t.volume);
    r.Number(j, "lowpass", at, 20, kMaxHz, t.lowpass);
    r.Number(j, "highpass", at, 20, kMaxHz, t.highpass);
    if (isEffect) {
        r.Number(j, "start", at, 0, 60, t.start);
        if (!j.contains("seconds"))
            r.Fail(at + "/seconds", "a tone needs its length in seconds");
        t.seconds = 0.1f;
        r.Number(j, "seconds", at, 0.001f, 600, t.seconds);
    }
    if (j.contains("partials")) {
        const Json& p = j["partials"];
        std::string pp = at + "/partials";
        if (!p.is_array() || p.empty() || p.size() > 16) {
            r.Fail(pp, "expected 1 to 16 [frequency multiple, level] pairs");
        } else {
            for (size_t i = 0; i < p.size(); ++i) {
                const Json& e = p[i];
                // Shape and types are tested before the values are read, as the conversion needs a
                // number.
                if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number() ||
                    e[0].get<float>() <= 0 || e[0].get<float>() > 64 || e[1].get<float>() < 0 ||
                    e[1].get<float>() > 4)
                    r.Fail(pp + "/" + std::to_string(i),
                           "expected [frequency multiple 0..64, level 0..4], like [2.76, 0.4]");
                else
                    t.partials.emplace_back(e[0].get<float>(), e[1].get<float>());
            }
            if (t.wave != Wave::Sine)
                r.Fail(pp, "partials are sine tones: give \"wave\": \"sine\"");
        }
    }
    if (j.contains("envelope")) {
        const Json& e = j["envelope"];
        std::string ep = at + "/envelope";
        if (r.IsObject(e, ep, "{\"attack\": s, \"decay\": s, \"sustain\": 0..1, \"release\": s}")) {
            r.OnlyKeys(e, ep, {"attack", "decay", "sustain", "release"});
            r.Number(e, "attack", ep, 0, 60, t.attack);
            r.Number(e, "decay", ep, 0, 60, t.decay);
            r.Number(e, "sustain", ep, 0, 1, t.sustain);
            r.Number(e, "release", ep, 0, 60, t.release);
        }
    }
    // Vibrato and tremolo have the same two fields and differ in the depth's range: semitones up
    // to 24 for one, a share of the level up to 1 for the other.
    auto wobble = [&](const char* key, float maxDepth, float& rate, float& depth) {
        if (!j.contains(key))
            return;
        std::string wp = at + "/" + key;
        if (r.IsObject(j[key], wp, "{\"rate\": Hz, \"depth\": ...}")) {
            r.OnlyKeys(j[key], wp, {"rate", "depth"});
            r.Number(j[key], "rate", wp, 0, 200, rate);
            r.Number(j[key], "depth", wp, 0, maxDepth, depth);
        }
    };
    wobble("vibrato", 24, t.vibratoRate, t.vibratoDepth);
    wobble("tremolo", 1, t.tremoloRate, t.tremoloDepth);
    if (r.failures() != before)
        return std::nullopt;
    return t;
}

// Adds to what `out` already holds, which is how chords, layers and wrapped tails mix. `at` is the
// first frame, and `hold` is how many seconds the gate stays open.
void ToneRecipe::Render(float noteHz, float hold, float gain, int rate, std::vector<float>& out, size_t at,
                        bool wrap, uint32_t seed) const {
    if (out.empty() || rate <= 0)
        return;
    const float length = Length(hold);
    const auto frames = static_cast<size_t>(std::ceil(length * static_cast<float>(rate)));
    // The start and end pitches. A fixed `freq` ignores the note. Otherwise `ratio` scales the
    // start alone, while `freqEnd` multiplies the note itself: for a note of 440 Hz and a freqEnd
    // of 0.5 the slide ends at 220 Hz whatever the ratio.
    const double f0 = freq ? *freq : static_cast<double>(noteHz > 0 ? noteHz : kMiddleC) * ratio;
    const double f1 =
        freqEnd ? (freq ? *freqEnd : static_cast<double>(noteHz > 0 ? noteHz : kMiddleC) * *freqEnd) : f0;
    const double nyquist = rate / 2.0;
    const double inv = 1.0 / rate;
    // The share of the remaining distance that a one-pole filter covers per sample. A 1000 Hz
    // cutoff at 44100 samples per second gives about 0.133.
    const float lpA = lowpass > 0 ? 1.0f - std::exp(static_cast<float>(-kTwoPi * lowpass * inv)) : 1.0f;
    const float hpA = highpass > 0 ? 1.0f - std::exp(static_cast<float>(-kTwoPi * highpass * inv)) : 0.0f;
    // Each partial needs a phase of its own: a multiple such as 2.76 is not at a whole turn when
    // the main phase wraps, and deriving it from there would click.
    std::vector<double> phases(std::max<size_t>(1, partials.size()), 0.0);
    double phase = 0;
    float lp1 = 0, lp2 = 0, hp = 0;
    uint32_t noise = seed * 2654435761u + 0x9e3779b9u;
    const float level = volume * gain;
    // Without a glide time the slide is spread over the whole tone.
    const double slide = glide > 0 ? glide : length;
    EnvelopeWalk envelope(*this, hold, rate);
    const std::array<float, kSineSize + 1>& sine = SineTable();
    double f = f0;
    for (size_t i = 0; i < frames && !envelope.Done(); ++i) {
        const double t = static_cast<double>(i) * inv;
        // Pitch changes slowly next to the wave: every 16 samples is smooth enough.
        if ((i & 15) == 0) {
            f = f0;
            // Slides by equal ratios and not equal steps, as pitch is heard: from 880 to 220 Hz
            // the halfway point is 440. The clamp holds the end pitch once the glide is over.
            if (f1 != f0 && slide > 0)
                f = f0 * std::pow(f1 / f0, std::min(1.0, t / slide));
            // The depth is in semitones, so a depth of 12 swings the pitch an octave each way.
            if (vibratoDepth > 0)
                f *= std::exp2(vibratoDepth * Sine(sine, vibratoRate * t) / 12.0);
        }
        // Capped at half a turn so that the two smoothing ranges in PolyBlep cannot overlap.
        const double dt = std::min(0.5, f * inv);
        float s = 0;
        switch (wave) {
        case Wave::Sine:
            if (partials.empty()) {
                s = Sine(sine, phase);
            } else {
                for (size_t k = 0; k < partials.size(); ++k) {
                    double pf = f * partials[k].first;
                    // A partial at or above half the sample rate would alias to a false pitch, so
                    // it is muted. Its phase still advances, so it comes back in step if the pitch
                    // falls.
                    if (pf < nyquist)
                        s += partials[k].second * Sine(sine, phases[k]);
                    phases[k] += pf * inv;
                    // The whole part is removed with floor because a high multiple can pass more
                    // than one turn in a sample.
                    if (phases[k] >= 1.0)
                        phases[k] -= std::floor(phases[k]);
                }
            }
            break;
        case Wave::Square: {
            // The phase measured from the falling edge, so the same smoothing serves both edges:
            // with a duty of 0.25, phase 0.25 becomes 1.0 and wraps to 0.
            double shifted = phase + 1.0 - duty;
            if (shifted >= 1.0)
                shifted -= 1.0;
            // Less the pulse's mean, which a duty other than a half would leave as a DC offset.
            s = static_cast<float>((phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt) -
                                   (2.0 * duty - 1.0));
            break;
        }
        case Wave::Saw:
            s = static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, dt));
            break;
        case Wave::Triangle:
            // Runs from -1 at phase 0 up to 1 at 0.5 and back. It has no jump, so it needs no
            // PolyBlep.
            s = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
            break;
        case Wave::Noise:
            // The unsigned overflow is part of the generator. The upper 24 bits, divided by 2^23
            // and less 1, give values from -1 to just under 1.
            noise = noise * 1664525u + 1013904223u;
            s = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
            break;
        }
        phase += f * inv;
        if (phase >= 1.0) // less than half a turn a sample
            phase -= 1.0;
        if (lowpass > 0) {
            // Two equal one-pole stages in a row, for a steeper cut than one would give.
            lp1 += lpA * (s - lp1);
            lp2 += lpA * (lp1 - lp2);
            s = lp2;
        }
        if (highpass > 0) {
            // `hp` follows the slow part of the signal; taking it away leaves the high part.
            hp += hpA * (s - hp);
            s -= hp;
        }
        float amp = envelope.Next() * level;
        // Tremolo only lowers the level: with a depth of 0.4 the factor moves between 0.6 and 1.
        if (tremoloDepth > 0)
            amp *= 1.0f - tremoloDepth * (0.5f + 0.5f * Sine(sine, tremoloRate * t));
        size_t o = at + i;
        // In a buffer of 1000 frames, a tone at 990 writes its sample 25 to frame 15 when
        // wrapping; without wrapping the rest of the tone is cut off. The remainder also handles
        // tails longer than the whole loop.
        if (o >= out.size()) {
            if (!wrap)
                break;
            o %= out.size();
        }
        out[o] += s * amp;
    }
}

} // namespace hh
