// The page's haptics and sound for the game.

var HHPageLibrary = {
  // Offers `text` as a file to download, named `name`.
  hhweb_offer_download: function (name, text) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([UTF8ToString(text)], { type: 'text/plain' }));
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
  },

  // The R key ends a recording.
  hhweb_recording_key: function () {
    window.addEventListener('keydown', function (e) {
      if (e.key === 'r' || e.key === 'R') Module['_hhweb_recording_finish']();
    });
  },

  // One pulse of `millis`, or two with a short gap; nothing where the browser cannot vibrate.
  hhweb_vibrate: function (millis, twice) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    try {
      navigator.vibrate(twice ? [millis, 60, millis] : millis);
    } catch (e) {}
  },

  $HHAudio: { ctx: null, node: null, rate: 48000, paused: false, buffer: 0, frames: 2048 },

  // Opens Web Audio at the first tap or key (browsers allow sound only after a gesture); from
  // then on the node pulls the mixer's samples.
  hhweb_audio_attach__deps: ['$HHAudio'],
  hhweb_audio_attach: function (rate) {
    HHAudio.rate = rate;
    var start = function () {
      window.removeEventListener('pointerdown', start, true);
      window.removeEventListener('touchstart', start, true);
      window.removeEventListener('keydown', start, true);
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx || HHAudio.ctx) return;
      try {
        HHAudio.ctx = new Ctx({ sampleRate: rate });
      } catch (e) {
        HHAudio.ctx = new Ctx();
      }
      var frames = HHAudio.frames;
      HHAudio.buffer = _malloc(frames * 2 * 4);
      HHAudio.node = HHAudio.ctx.createScriptProcessor(frames, 0, 2);
      HHAudio.node.onaudioprocess = function (e) {
        var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        var n = left.length;
        Module['_hhweb_audio_mix'](HHAudio.buffer, n);
        var at = HHAudio.buffer >> 2;
        for (var i = 0; i < n; ++i) {
          left[i] = HEAPF32[at + 2 * i];
          right[i] = HEAPF32[at + 2 * i + 1];
        }
      };
      HHAudio.node.connect(HHAudio.ctx.destination);
      if (HHAudio.paused) HHAudio.ctx.suspend();
      else HHAudio.ctx.resume();
      out('sound on');
    };
    window.addEventListener('pointerdown', start, true);
    window.addEventListener('touchstart', start, true);
    window.addEventListener('keydown', start, true);
  },
  hhweb_audio_attach__sig: 'vi',

  hhweb_audio_pause__deps: ['$HHAudio'],
  hhweb_audio_pause: function (paused) {
    HHAudio.paused = !!paused;
    if (!HHAudio.ctx) return;
    if (paused) HHAudio.ctx.suspend();
    else HHAudio.ctx.resume();
  },
};

mergeInto(LibraryManager.library, HHPageLibrary);
