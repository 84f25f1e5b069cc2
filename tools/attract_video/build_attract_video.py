#!/usr/bin/env python3
"""Makes the demo's attract video from the game's own scenes: plays a walk through the opening
headless, saving a screenshot every few frames, and encodes the pictures with the ffmpeg command
into games/demo/video/: attract.webm in English, which a language without its own plays, and
attract_<language>.webm for the others (VP9, no sound: it plays over the menu's
music).

    python3 tools/attract_video/build_attract_video.py [path of the quillmark binary]

The output is committed; run this after a change to what the scenes look like, and review it.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FPS = 15
FRAMES_PER_SHOT = 60 // FPS
SIZE = "960:540"

# What the video shows: (input step or None, seconds of play filmed after it).
SCENES = [
    (None, 2.5),                       # the main menu
    ("click-node PlayButton", 4.0),    # the fade into the lamplighter's house and the dealt cards
    ("click-node CardButton2", 3.0),   # a card turns over
    ("click-node NextEventBtn", 3.5),  # the tale of the Grey Tide, page by page
    ("click-node NextBtn", 3.0),
    ("click-node NextBtn", 3.0),
]


def script():
    lines = ["frames 5"]
    shot = 0
    for step, seconds in SCENES:
        if step:
            lines.append(step)
        for _ in range(round(seconds * FPS)):
            lines.append(f"frames {FRAMES_PER_SHOT - 1}")
            lines.append(f"screenshot shot_{shot:04d}")
            shot += 1
    return "\n".join(lines) + "\n"


LANGUAGES = ["en_US", "ru_RU", "de_DE"]


def main():
    quillmark = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "app", "quillmark")
    for lang in LANGUAGES:
        name = "attract.webm" if lang == "en_US" else f"attract_{lang}.webm"
        record(quillmark, lang, os.path.join(ROOT, "games", "demo", "video", name))


def record(quillmark, lang, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "attract.txt")
        with open(path, "w") as f:
            f.write(script())
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run([quillmark, "--headless", "--seed", "1", "--lang", lang, "--script", path, "--screenshots", tmp,
                        os.path.join(ROOT, "games", "demo")], check=True, env=env, stdout=subprocess.DEVNULL, stderr=None)
        subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-framerate", str(FPS), "-i", os.path.join(tmp, "shot_%04d.png"),
                        "-vf", f"scale={SIZE}:flags=lanczos", "-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "40", "-row-mt", "1",
                        "-deadline", "good", "-cpu-used", "2", "-pix_fmt", "yuv420p", "-an", "-g", str(FPS * 4), out],
                       check=True)
    print(f"{out}: {os.path.getsize(out) // 1024} KB")


if __name__ == "__main__":
    main()
