/*
 * Turns a JSON score into one mono buffer of samples. Parse checks the whole description and
 * reports problems through the SynthReader, placing each note by its beat from the start of its
 * track; Render then converts beats to frames, lets the instrument's tones add themselves to a
 * shared buffer, and scales the result to the score's volume. Render relies on what Parse has
 * established: tracks name existing instruments, and in a loop their lengths divide the loop's.
 */
#include "platform/audio/Score.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hh {

namespace {

// Stream formatting keeps messages short: 3.5 prints as "3.5", where std::to_string would give
// "3.500000".
std::string Beats(double b) {
    std::ostringstream s;
    s << b;
    return s.str();
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The number must use up the whole text, so "2x" is refused, and so are "inf" and "nan", which
    // strtof itself accepts.
    return end && *end == '\0' && std::isfinite(out);
}

// One NOTE[:BEATS][@VELOCITY] token; the message says what is wrong.
bool ParseToken(const std::string& token, Score::Note& note, bool& rest, std::string& why) {
    std::string pitch = token, beats, velocity;
    if (size_t a = pitch.find('@'); a != std::string::npos) {
        velocity = pitch.substr(a + 1);
        pitch.resize(a);
    }
    if (size_t c = pitch.find(':'); c != std::string::npos) {
        beats = pitch.substr(c + 1);
        pitch.resize(c);
    }
    if (!beats.empty() && (!ParseFloat(beats, note.beats) || note.beats <= 0 || note.beats > 64)) {
        why = "\"" + token + "\": the beats after ':' must be a number above 0";
        return false;
    }
    if (!velocity.empty() &&
        (!ParseFloat(velocity, note.velocity) || note.velocity < 0 || note.velocity > 1)) {
        why = "\"" + token + "\": the velocity after '@' must be a number from 0 to 1";
        return false;
    }
    // Both "r" and "x" return with no frequencies; the `rest` flag is what tells silence from the
    // instrument's own pitch.
    rest = pitch == "r";
    if (rest || pitch == "x")
        return true;
    std::stringstream parts(pitch);
    std::string one;
    while (std::getline(parts, one, '+')) {
        std::optional<float> hz = NoteHz(one);
        if (!hz) {
            why = "\"" + token + "\": \"" + one + "\" is not a note (expected a pitch like C4, F#3 or Bb5, " +
                  "x for the instrument's own pitch, or r for a rest)";
            return false;
        }
        note.hz.push_back(*hz);
    }
    // Reached when the pitch part is empty, as in ":2", where the loop above finds nothing to
    // read.
    if (note.hz.empty()) {
        why = "\"" + token + "\": no note";
        return false;
    }
    return true;
}

} // namespace

std::optional<float> NoteHz(const std::string& name) {
    // Semitones above C within the octave, indexed by letter from A, because octave numbers change
    // at C and not at A.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one digit from 0 to 8 must remain after the letter and the optional accidental.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return std::nullopt;
    // MIDI numbering, where C4 is 60. A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; twelve steps
    // up double the frequency. An accidental may cross the octave: Cb4 gives 59, the same as B3.
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Carries on after a bad field where it can, so that one load reports as many problems as
// possible; the score is returned only if none were added.
std::optional<Score> Score::Parse(const Json& j, const std::string& at, SynthReader& r) {
    if (!r.IsObject(j, at, "a score: {\"tempo\": 108, \"instruments\": {...}, \"tracks\": [...]}"))
        return std::nullopt;
    // The reader may already hold failures from elsewhere, so success is judged by whether the
    // count has grown.
    int before = r.failures();
    r.OnlyKeys(j, at, {"tempo", "beatsPerBar", "loop", "volume", "rate", "instruments", "tracks"});
    Score s;
    r.Number(j, "tempo", at, 20, 400, s.m_tempo);
    float perBar = 4;
    r.Number(j, "beatsPerBar", at, 1, 16, perBar);
    s.m_beatsPerBar = static_cast<int>(perBar);
    // Number reads floats, so a whole value is recognised by surviving the cast: 3.5 becomes 3 and
    // is refused.
    if (static_cast<float>(s.m_beatsPerBar) != perBar)
        r.Fail(at + "/beatsPerBar", "expected a whole number of beats");
    r.Number(j, "volume", at, 0.01f, 1, s.m_volume);
    float rate = 44100;
    r.Number(j, "rate", at, 8000, 48000, rate);
    s.m_rate = static_cast<int>(rate);
    if (static_cast<float>(s.m_rate) != rate)
        r.Fail(at + "/rate", "expected a whole number of samples per second");
    if (j.contains("loop")) {
        if (j["loop"].is_boolean())
            s.m_loop = j["loop"].get<bool>();
        else
            r.Fail(at + "/loop", "expected true or false");
    }

    const std::string ip = at + "/instruments";
    if (!j.contains("instruments") || !j["instruments"].is_object() || j["instruments"].empty()) {
        r.Fail(ip, "expected an object of instruments by name, each a list of tones");
    } else {
        for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
            std::string p = ip + "/" + it.key();
            const Json& tones = it.value();
            if (!tones.is_array() || tones.empty()) {
                r.Fail(p, "expected a list of one or more tones");
                continue;
            }
            // The entry is made before its tones are read, so a track that uses an instrument with
            // a bad tone is not also told that the instrument does not exist.
            std::vector<ToneRecipe>& list = s.m_instruments[it.key()];
            for (size_t i = 0; i < tones.size(); ++i)
                if (std::optional<ToneRecipe> t =
                        ToneRecipe::Parse(tones[i], p + "/" + std::to_string(i), false, r))
                    list.push_back(*t);
        }
    }

    const std::string tp = at + "/tracks";
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty()) {
        r.Fail(tp, "expected a list of one or more tracks");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& [name, tones] : s.m_instruments)
        names.push_back(name);
    for (size_t ti = 0; ti < j["tracks"].size(); ++ti) {
        const Json& tj = j["tracks"][ti];
        std::string p = tp + "/" + std::to_string(ti);
        if (!r.IsObject(tj, p, "a track: {\"instrument\": \"lead\", \"bars\": [...]}"))
            continue;
        r.OnlyKeys(tj, p, {"instrument", "volume", "gate", "bars"});
        Track track;
        if (!tj.contains("instrument") || !tj["instrument"].is_string())
            r.Fail(p + "/instrument", "expected the name of an instrument");
        else if (track.instrument = tj["instrument"].get<std::string>();
                 !s.m_instruments.count(track.instrument))
            r.Fail(p + "/instrument",
                   "no instrument \"" + track.instrument + "\"" + DidYouMean(track.instrument, names));
        r.Number(tj, "volume", p, 0, 4, track.volume);
        r.Number(tj, "gate", p, 0.05f, 1, track.gate);
        if (!tj.contains("bars") || !tj["bars"].is_array() || tj["bars"].empty()) {
            r.Fail(p + "/bars", "expected a list of bars, each a string of notes");
            continue;
        }
        for (size_t bi = 0; bi < tj["bars"].size(); ++bi) {
            std::string bp = p + "/bars/" + std::to_string(bi);
            const Json& bar = tj["bars"][bi];
            if (!bar.is_string()) {
                r.Fail(bp, "expected a string of notes like \"C4:0.5 E4:0.5 G4 r:2\"");
                continue;
            }
            std::stringstream tokens(bar.get<std::string>());
            std::string token;
            double barBeats = 0;
            bool ok = true;
            while (ok && tokens >> token) {
                Note n;
                bool rest = false;
                std::string why;
                if (!ParseToken(token, n, rest, why)) {
                    r.Fail(bp, why);
                    ok = false;
                    break;
                }
                // track.beats is where this bar starts and barBeats the time used within it. In
                // the third bar of four beats, "C4:0.5 E4:0.5 G4 r:2" puts notes at 8, 8.5 and 9.
                // A rest moves the time on but is not stored.
                n.beat = track.beats + barBeats;
                barBeats += n.beats;
                if (!rest)
                    track.notes.push_back(n);
            }
            // Skipped after a bad token, when the sum is incomplete. The tolerance lets rounded
            // fractions such as three notes of 0.33333 fill a beat.
            if (ok && std::fabs(barBeats - s.m_beatsPerBar) > 1e-4)
                r.Fail(bp, "the bar lasts " + Beats(barBeats) + " beats; a bar has " +
                               std::to_string(s.m_beatsPerBar));
            // Advances by the nominal bar and not by the sum, so small rounding in one bar does
            // not shift the following ones.
            track.beats += s.m_beatsPerBar;
        }
        s.m_beats = std::max(s.m_beats, track.beats);
        s.m_tracks.push_back(std::move(track));
    }
    if (s.m_loop)
        for (size_t ti = 0; ti < s.m_tracks.size(); ++ti) {
            // In a loop of 16 beats a track of 8 plays twice; one of 12 would need 1.33 repeats
            // and is refused.
            double repeats = s.m_beats / s.m_tracks[ti].beats;
            if (std::fabs(repeats - std::round(repeats)) > 1e-6)
                r.Fail(tp + "/" + std::to_string(ti) + "/bars",
                       "the track lasts " + Beats(s.m_tracks[ti].beats) +
                           " beats, which does not divide the " + "loop's " + Beats(s.m_beats) +
                           ": it cannot repeat to fill it");
        }
    if (r.failures() != before)
        return std::nullopt;
    return s;
}

// Two passes: the first finds the buffer's length, the second mixes the notes into it, with the
// level corrected at the end. The same score gives the same samples each time.
std::vector<float> Score::Render() const {
    const int rate = m_rate;
    const double beatSeconds = 60.0 / m_tempo;
    const double loopSeconds = m_beats * beatSeconds;
    // A loop keeps exactly its length in beats, since its tails wrap round to the start. Otherwise
    // the buffer grows to the latest end of a tone, which need not belong to the last note.
    double end = loopSeconds;
    if (!m_loop)
        for (const Track& t : m_tracks)
            for (const Note& n : t.notes)
                for (const ToneRecipe& tone : m_instruments.at(t.instrument))
                    end = std::max(end, n.beat * beatSeconds +
                                            tone.Length(static_cast<float>(n.beats * beatSeconds * t.gate)));
    std::vector<float> out(static_cast<size_t>(std::ceil(end * rate)), 0.0f);
    // Raised for each tone rendered, so noise tones differ from hit to hit yet come out the same
    // on the next render.
    uint32_t seed = 1;
    for (const Track& t : m_tracks) {
        const std::vector<ToneRecipe>& tones = m_instruments.at(t.instrument);
        const int repeats = m_loop ? static_cast<int>(std::lround(m_beats / t.beats)) : 1;
        for (int k = 0; k < repeats; ++k)
            for (const Note& n : t.notes) {
                const double at = (n.beat + k * t.beats) * beatSeconds;
                // Computed from the absolute time of the note and not by adding durations, so
                // rounding to frames does not pile up. At tempo 108 and rate 22050 a beat is 12250
                // frames, and beat 2.5 starts at frame 30625.
                const auto frame = static_cast<size_t>(std::lround(at * rate));
                // One beat at tempo 120 with a gate of 0.9 is held for 0.5 * 0.9 = 0.45 s.
                const auto hold = static_cast<float>(n.beats * beatSeconds * t.gate);
                const float gain = t.volume * n.velocity;
                for (const ToneRecipe& tone : tones) {
                    // A pitch of 0 tells the tone to use its own fixed frequency, or middle C when
                    // it has none.
                    if (n.hz.empty())
                        tone.Render(0, hold, gain, rate, out, frame, m_loop, ++seed);
                    for (float hz : n.hz)
                        tone.Render(hz, hold, gain, rate, out, frame, m_loop, ++seed);
                }
            }
    }
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    // Overlapping notes may add up to well over 1. A peak of 2.5 with a volume of 0.3 scales the
    // samples by 0.12; a silent mix is left alone, which avoids dividing by zero.
    if (peak > 0)
        for (float& v : out)
            v *= m_volume / peak;
    return out;
}

} // namespace hh
