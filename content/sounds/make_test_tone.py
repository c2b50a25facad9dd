#!/usr/bin/env python3
"""Writes test-tone.wav: 0.25 s of a 440 Hz sine at half scale, 16-bit mono, 22050 Hz, with 5 ms
fades at both ends. The frontend's sound tests play it through the loopback device."""
import math
import struct
import sys
import wave

RATE = 22050
SECONDS = 0.25
FREQUENCY = 440.0
FADE = int(0.005 * RATE)


def main(path: str) -> None:
    frames = int(RATE * SECONDS)
    data = bytearray()
    for i in range(frames):
        gain = min(1.0, i / FADE, (frames - 1 - i) / FADE)
        value = 0.5 * gain * math.sin(2.0 * math.pi * FREQUENCY * i / RATE)
        data += struct.pack("<h", int(round(value * 32767)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(data))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "test-tone.wav")
