#!/usr/bin/env python3
"""Replays tests/scripts/bundle.txt against a local picture server.

Makes a pack from the demo whose card pictures are only in a bundle (the demo's Card_* pictures
moved out of its sprites into the bundle, and the settings of tests/fixtures/packs/bundle/
overlay.json), builds the bundle with quillmark-bundle, serves it from tests/bundle_server.py on
127.0.0.1 (its /pause route: half the file, a pause, the rest), and plays the script headless
with its cache in a temporary folder. Fails when the game fails, or when the run leaves anything
but the one bundle in its cache folder.

Usage: bundle_replay.py --quillmark BIN --bundler BIN --script FILE --screenshots DIR
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quillmark", required=True)
    ap.add_argument("--bundler", required=True)
    ap.add_argument("--script", required=True)
    ap.add_argument("--screenshots", required=True)
    args = ap.parse_args()

    with tempfile.TemporaryDirectory(prefix="qm-bundle-") as tmp:
        pack = os.path.join(tmp, "pack")
        shutil.copytree(os.path.join(ROOT, "games", "demo"), pack)
        pictures = os.path.join(tmp, "pictures")
        os.mkdir(pictures)
        sprites = os.path.join(pack, "sprites")
        for name in sorted(os.listdir(sprites)):
            if name.startswith("Card_"):
                shutil.move(os.path.join(sprites, name), os.path.join(pictures, name))
        bundle = os.path.join(tmp, "pictures.zip")
        out = subprocess.run([args.bundler, bundle, pictures], check=True, capture_output=True, text=True).stdout
        digest = out.split()[0]

        server = subprocess.Popen([sys.executable, os.path.join(HERE, "bundle_server.py"), "--file", bundle,
                                   "--lifetime", "600"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            port = int(server.stdout.readline())
            with open(os.path.join(ROOT, "tests", "fixtures", "packs", "bundle", "overlay.json")) as f:
                overlay = json.load(f)
            with open(os.path.join(pack, "game.json")) as f:
                settings = json.load(f)
            for section, values in overlay.items():
                settings.setdefault(section, {}).update(values)
            settings["LoadingAssetBundlePanelScript"]["BundleURL"] = "http://127.0.0.1:%d/pause" % port
            settings["LoadingAssetBundlePanelScript"]["BundleSha256"] = digest
            with open(os.path.join(pack, "game.json"), "w") as f:
                json.dump(settings, f, indent=2)

            cache = os.path.join(tmp, "cache")
            env = dict(os.environ, XDG_CACHE_HOME=cache, XDG_DATA_HOME=os.path.join(tmp, "data"),
                       no_proxy="127.0.0.1", SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            os.makedirs(args.screenshots, exist_ok=True)
            run = subprocess.run([args.quillmark, "--headless", "--seed", "1", "--script", args.script,
                                  "--screenshots", args.screenshots, pack], env=env)
            if run.returncode != 0:
                return run.returncode
            folder = os.path.join(cache, "quillmark", "bundle-fixture")
            left = sorted(os.listdir(folder))
            if len(left) != 1 or not left[0].endswith("-v1.zip"):
                print("the cache folder holds %s, not the one bundle" % left, file=sys.stderr)
                return 1
            return 0
        finally:
            server.stdin.close()
            server.wait(timeout=30)


if __name__ == "__main__":
    sys.exit(main())
