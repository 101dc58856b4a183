#pragma once

namespace hh {

class AudioMixer;

// The mixer's output through Web Audio. Browsers start sound only after a gesture, so the
// page's script opens the audio context at the first tap or key and from then on pulls mixed
// samples from the mixer; until then the game plays silent but keeps time.
class WebAudio {
public:
    // `mixer` must outlive the page (it does: the game runs until the page closes).
    static void Attach(AudioMixer& mixer);
    // Stops and resumes the output with the game clock.
    static void SetPaused(bool paused);
};

} // namespace hh
