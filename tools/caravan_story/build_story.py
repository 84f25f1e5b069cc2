#!/usr/bin/env python3
"""Builds the caravan pack's tables (games/caravan/tables/*.tsv) from the story in story/*.py.

The story is written as the demo's is, with events named rather than numbered, and goes through
the demo's story model (tools/demo_story/story/model.py): the same numbering, name resolution and
checks, in two languages, English and Russian.

    python3 tools/caravan_story/build_story.py
"""
import argparse
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")


def load_model():
    # The demo's model lives in a package also called "story"; load it under its own name so the
    # two story packages do not meet.
    found = importlib.util.spec_from_file_location("story.model", os.path.join(ROOT, "tools", "demo_story", "story", "model.py"))
    model = importlib.util.module_from_spec(found)
    sys.modules["story.model"] = model
    found.loader.exec_module(model)
    return model


sys.path.insert(0, HERE)
import story  # noqa: E402

model = load_model()
from story import chapters, interface, world  # noqa: E402

LANGUAGES = ("en_US", "ru_RU")  # order inside a text tuple
COLUMNS = ("en_US", "ru_RU")  # order of the localization table's columns


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "games", "caravan", "tables"))
    args = ap.parse_args()

    s = model.Story(languages=LANGUAGES, columns=COLUMNS)
    chapters.write(s)
    world.write(s)
    interface.write(s, interface.demo_table_path(HERE))
    s.number()

    problems = s.validate()
    if problems:
        for p in problems:
            print("story:", p, file=sys.stderr)
        sys.exit(1)

    os.makedirs(args.out, exist_ok=True)
    for name, rows in s.tables().items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="") as f:
            for row in rows:
                f.write("\t".join(str(c) for c in row) + "\r\n")
    print(f"{len(s.events)} events, {s.answer_count()} answers, {s.result_count()} results, "
          f"{len(s.texts)} texts in {len(LANGUAGES)} languages")


if __name__ == "__main__":
    main()
