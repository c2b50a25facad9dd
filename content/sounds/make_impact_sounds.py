#!/usr/bin/env python3
"""Writes the car's damage sounds, synthesised (16-bit mono, 22050 Hz):

- impact-light.wav   0.3 s: a dull tap, a short knock of the body panels (peak 0.45 of full scale).
- impact-medium.wav  0.6 s: a thump with a crunch of panel noise (peak 0.7).
- impact-heavy.wav   1.2 s: a deep crash: a falling low thud, crunching noise and ringing sheet
                      metal, hard soft-clipped so that its first quarter second is dense and loud
                      (peak 0.95, RMS about 0.66 over the first 0.25 s, so it stands well out of
                      the engine; the player ducks what else plays on the car under it).
- glass-break.wav    1.0 s: a burst of shattering glass: a sharp noise crack, then a shower of
                      short high tinkles of falling shards (peak 0.9).

Every clip starts at once (a 2 ms fade in; the heavy crash's 20 ms, time for the player to duck
what else plays on the car) and fades out to silence at its end. The noise comes from a seeded
generator, so the files are the same on every run.

Usage: make_impact_sounds.py [OUT_DIR]   (default: beside this script)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
FADE_IN = int(0.002 * RATE)


def envelope(i, frames, decay):
    """Exponential decay of time constant `decay` seconds, a 2 ms fade in and a fade out over the
    clip's last fifth."""
    t = i / RATE
    tail = min(1.0, (frames - 1 - i) / (0.2 * frames))
    return min(1.0, i / FADE_IN) * math.exp(-t / decay) * max(0.0, tail)


def lowpass(samples, cutoff):
    """One-pole low-pass filter."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def saturate(samples, drive):
    """Soft clipping (tanh) of the samples scaled to a peak of 1: the louder parts are pressed
    together, so the clip stays dense over its first moments instead of one short spike."""
    top = max(abs(x) for x in samples)
    return [math.tanh(drive * x / top) for x in samples]


def attack(samples, seconds):
    """A linear fade in over `seconds` (after soft clipping, which would press a fade in before it
    flat)."""
    frames = max(1, int(seconds * RATE))
    return [x * min(1.0, i / frames) for i, x in enumerate(samples)]


def normalise(samples, peak):
    top = max(abs(x) for x in samples)
    return [x * peak / top for x in samples]


def impact(seconds, thud_from, thud_to, thud_decay, crunch, crunch_cutoff, crunch_decay, rings, seed):
    """A thud whose pitch falls from `thud_from` to `thud_to` Hz, low-passed noise of relative
    level `crunch`, and `rings` decaying partials of (frequency, level, decay)."""
    rng = random.Random(seed)
    frames = int(seconds * RATE)
    noise = lowpass([rng.uniform(-1.0, 1.0) for _ in range(frames)], crunch_cutoff)
    noise = normalise(noise, 1.0)
    out = []
    phase = 0.0
    for i in range(frames):
        t = i / RATE
        freq = thud_to + (thud_from - thud_to) * math.exp(-t / 0.05)
        phase += 2.0 * math.pi * freq / RATE
        value = math.sin(phase) * envelope(i, frames, thud_decay)
        value += crunch * noise[i] * envelope(i, frames, crunch_decay)
        for f, level, decay in rings:
            value += level * math.sin(2.0 * math.pi * f * t) * envelope(i, frames, decay)
        out.append(value)
    return out


def glass(seconds, seed):
    rng = random.Random(seed)
    frames = int(seconds * RATE)
    crack = highpass([rng.uniform(-1.0, 1.0) for _ in range(frames)], 2500.0)
    out = [0.8 * crack[i] * envelope(i, frames, 0.04) for i in range(frames)]
    # Shards: short high partials, most of them early.
    for _ in range(70):
        start = int(RATE * seconds * 0.75 * rng.random() ** 2)
        freq = rng.uniform(2500.0, 9000.0)
        level = rng.uniform(0.15, 0.45)
        decay = rng.uniform(0.01, 0.05)
        length = min(frames - start, int(decay * 6 * RATE))
        for k in range(length):
            out[start + k] += level * math.sin(2.0 * math.pi * freq * k / RATE) * math.exp(-k / RATE / decay) \
                * min(1.0, k / 20)
    return [x * envelope(i, frames, 10.0) for i, x in enumerate(out)]


def write(path, samples):
    data = bytearray()
    for x in samples:
        data += struct.pack("<h", int(round(max(-1.0, min(1.0, x)) * 32767)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(data))
    print(f"{path}: {len(samples) / RATE:.2f} s")


def main(out_dir):
    clips = {
        "impact-light.wav": (impact(0.3, 260.0, 170.0, 0.04, 0.5, 1800.0, 0.025, [(640.0, 0.2, 0.03)], 1), 0.45),
        "impact-medium.wav": (impact(0.6, 160.0, 80.0, 0.09, 0.8, 2500.0, 0.06,
                                     [(410.0, 0.25, 0.08), (930.0, 0.15, 0.05)], 2), 0.7),
        "impact-heavy.wav": (attack(saturate(impact(1.2, 120.0, 45.0, 0.22, 1.0, 3000.0, 0.15,
                                                    [(310.0, 0.3, 0.25), (720.0, 0.25, 0.18), (1460.0, 0.15, 0.12)],
                                                    3),
                                             5.0), 0.02), 0.95),
        "glass-break.wav": (glass(1.0, 4), 0.9),
    }
    for name, (samples, peak) in clips.items():
        write(os.path.join(out_dir, name), normalise(samples, peak))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
