#!/usr/bin/env python3
"""Figures of a rendered sound, to check music and effects without hearing them.

usage: analyse_sound.py FILE.wav [--beats N]

Prints the length, peak, RMS, DC offset, clipped samples, the jump across the loop seam, the
onsets found (with the tempo they imply) and the strongest pitch of each tenth of a second.
"""
import array
import math
import sys
import wave


def read(path):
    with wave.open(path) as w:
        assert w.getsampwidth() == 2, "16-bit WAV expected"
        data = array.array("h", w.readframes(w.getnframes()))
        ch = w.getnchannels()
        return [data[i] / 32768.0 for i in range(0, len(data), ch)], w.getframerate()


def pitch(frame, rate):
    """Strongest period by autocorrelation, as a note name."""
    best, best_lag = 0.0, 0
    for lag in range(int(rate / 1200), int(rate / 60)):
        c = sum(frame[i] * frame[i + lag] for i in range(0, len(frame) - lag, 2))
        if c > best:
            best, best_lag = c, lag
    if best_lag == 0:
        return "-"
    hz = rate / best_lag
    midi = round(69 + 12 * math.log2(hz / 440))
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return "%s%d" % (names[midi % 12], midi // 12 - 1)


def main():
    s, rate = read(sys.argv[1])
    n = len(s)
    peak = max(abs(v) for v in s)
    rms = math.sqrt(sum(v * v for v in s) / n)
    dc = sum(s) / n
    clipped = sum(1 for v in s if abs(v) >= 0.999)
    print("length %.3f s at %d Hz, peak %.3f, rms %.4f (%.1f dBFS), dc %.5f, clipped %d"
          % (n / rate, rate, peak, rms, 20 * math.log10(max(rms, 1e-9)), dc, clipped))
    print("loop seam: last %.4f, first %.4f" % (s[-1], s[0]))
    hop = rate // 100
    energy = [sum(v * v for v in s[i:i + hop]) for i in range(0, n - hop, hop)]
    onsets = [i for i in range(1, len(energy) - 1)
              if energy[i] > 2.0 * energy[i - 1] + 1e-6 and energy[i] >= energy[i + 1]]
    if len(onsets) > 2:
        gaps = sorted(b - a for a, b in zip(onsets, onsets[1:]))
        median = gaps[len(gaps) // 2] / 100.0
        print("onsets %d, median gap %.3f s (%.0f per minute)" % (len(onsets), median, 60 / median if median else 0))
    win = rate // 10
    notes = [pitch(s[i:i + 2048], rate) for i in range(0, min(n, rate * 8) - 2048, win)]
    print("pitches (each 0.1 s, first 8 s):", " ".join(notes))


main()
