#!/usr/bin/env python3
"""Synthesises the app's interface sounds (resources/SFX) and menu music (resources/Audio/BGM).

Every sound is made here from sine tones and envelopes, so the app ships only sounds of its own.
Run it again after changing a recipe; it rewrites the files (WAV for the short sounds, OGG through
ffmpeg for the music to keep the repository small).
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def tone(freq_from, freq_to, seconds, volume=0.6, shape="sine", attack=0.005, release=0.05):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "soft-square":
            s = math.tanh(3 * math.sin(phase))
        else:  # triangle
            s = 2 / math.pi * math.asin(math.sin(phase))
        env = min(1.0, i / max(1, attack * RATE), (n - i) / max(1, release * RATE))
        out.append(s * env * volume)
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def chord(freqs, seconds, volume=0.3, shape="sine"):
    return mix(*[tone(f, f, seconds, volume, shape, 0.01, seconds * 0.6) for f in freqs])


def write_wav(path, samples, rate=RATE):
    """Mono 16-bit WAV of samples in -1..1 (also used by tools/badgegen)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def write_ogg(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, samples)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", "2", path],
                       check=True)


NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "A4": 440.0, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99, "A3": 220.0, "G3": 196.0, "F3": 174.61}


def melody(notes, beat, volume=0.35, shape="triangle"):
    out = []
    for name, beats in notes:
        if name == "-":
            out += silence(beat * beats)
        else:
            out += tone(NOTE[name], NOTE[name], beat * beats, volume, shape, 0.01, beat * beats * 0.5)
    return out


SFX = {
    "Tap": lambda: tone(880, 1320, 0.08, 0.5),
    "Tap2": lambda: tone(660, 990, 0.09, 0.5, "triangle"),
    "Close": lambda: tone(700, 350, 0.15, 0.5),
    "Trash": lambda: tone(400, 120, 0.3, 0.5, "soft-square"),
    "Favorite": lambda: tone(660, 660, 0.08) + tone(990, 990, 0.12),
    "Search": lambda: tone(500, 1500, 0.25, 0.4),
    "Rocketspace": lambda: tone(200, 2000, 0.8, 0.4, "soft-square", 0.05, 0.3),
    "Arrow": lambda: tone(1000, 800, 0.07, 0.4, "triangle"),
    "ColorPencil": lambda: tone(1200, 1250, 0.2, 0.25, "soft-square"),
    "Eraser": lambda: tone(300, 260, 0.25, 0.3, "soft-square"),
    "Refresh": lambda: tone(400, 800, 0.12) + tone(800, 400, 0.12),
    "Share": lambda: tone(523, 523, 0.1) + tone(784, 784, 0.15),
    "PuzzleApplied": lambda: tone(600, 600, 0.05, 0.5) + tone(900, 900, 0.1, 0.5),
    "Celebration": lambda: (tone(523, 523, 0.12) + tone(659, 659, 0.12) + tone(784, 784, 0.12)
                            + chord([523, 659, 784, 1047], 0.6)),
}

TUNE_A = [("C4", 1), ("E4", 1), ("G4", 1), ("E4", 1), ("F4", 1), ("A4", 1), ("G4", 2),
          ("E4", 1), ("D4", 1), ("C4", 1), ("D4", 1), ("E4", 2), ("-", 2)]
TUNE_B = [("G4", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("C5", 2), ("B4", 1), ("A4", 1),
          ("G4", 2), ("E4", 1), ("D4", 1), ("C4", 4)]
BASS_A = [("C4", 4), ("F3", 4), ("G3", 4), ("C4", 4)]


def music(tune, bass, repeats, beat):
    lead = melody(tune * repeats, beat)
    low = melody(bass * repeats, beat, 0.2, "sine")
    return mix(lead, low)


# The home background's category sounds, played when the list scrolls into stories, songs or games.
HOME = {
    "Stories": lambda: tone(523, 523, 0.12, 0.4, "triangle") + tone(392, 392, 0.12, 0.4, "triangle")
                       + tone(523, 659, 0.25, 0.4, "triangle"),
    "Songs": lambda: tone(659, 659, 0.1) + tone(784, 784, 0.1) + tone(988, 988, 0.1) + tone(1319, 1319, 0.2),
    "Games": lambda: tone(300, 600, 0.12, 0.4, "soft-square") + tone(600, 900, 0.18, 0.4, "soft-square"),
}

BGM = {
    "MenuMusic1": lambda: music(TUNE_A, BASS_A, 4, 0.3),
    "MenuMusic2": lambda: music(TUNE_B, BASS_A, 4, 0.28),
}


def main():
    for name, make in SFX.items():
        write_wav(os.path.join(ROOT, "SFX", name + ".wav"), make())
    for name, make in HOME.items():
        write_wav(os.path.join(ROOT, "Home", "Sounds", name + ".wav"), make())
    for name, make in BGM.items():
        write_ogg(os.path.join(ROOT, "Audio", "BGM", name + ".ogg"), make())
    return 0


if __name__ == "__main__":
    sys.exit(main())
