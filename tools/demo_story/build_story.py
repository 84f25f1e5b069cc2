#!/usr/bin/env python3
"""Builds the demo pack's tables (games/demo/tables/*.tsv) from the story written in story/*.py.

The story is authored as data: events refer to each other by name, not by number, so an author
can insert an event anywhere without renumbering the rest. This script gives every event, answer
and result its number, resolves the names used inside condition and effect cells, checks what a
table cannot check by itself (every event has an answer, every answer a result, no event deals
more than three cards at once, every text exists in every language) and writes the tables with
CR LF rows, as the engine reads them.

    python3 tools/demo_story/build_story.py            # writes games/demo/tables
    python3 tools/demo_story/build_story.py --coverage # also prints where each opcode is used

Inside a cell, {ev:NAME} is the number of event NAME, {res:NAME} of result NAME and {ans:NAME} of
answer NAME; {ev:NAME*1000+8} packs the number as opcodes 47 and 50 expect.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from story.model import Story  # noqa: E402
from story import chapter1, chapter2, interludes, pools, world, interface  # noqa: E402

LANGS = ["ru_RU", "en_US", "de_DE"]  # column order of the localization table
EN, RU, DE = 0, 1, 2  # order inside a text tuple: English, Russian, German

CONDITION_OPS = {3, 4, 7, 8, 15, 16, 18, 22, 23, 30, 41, 42, 51, 58, 59, 60, 62, 63, 65}
EFFECT_OPS = set(range(1, 67)) - CONDITION_OPS


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "games", "demo", "tables"))
    ap.add_argument("--coverage", action="store_true")
    args = ap.parse_args()

    story = Story()
    for module in (chapter1, chapter2, interludes, pools):
        module.write(story)
    world.write(story)
    interface.write(story)
    story.number()

    problems = story.validate()
    if problems:
        for p in problems:
            print("story:", p, file=sys.stderr)
        sys.exit(1)

    tables = story.tables()
    os.makedirs(args.out, exist_ok=True)
    for name, rows in tables.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="") as f:
            for row in rows:
                f.write("\t".join(str(c) for c in row) + "\r\n")

    uses = story.opcode_uses()
    missing_c = sorted(CONDITION_OPS - {op for op, w in uses.items() if any(k == "condition" for k, _ in w)})
    missing_e = sorted(EFFECT_OPS - {op for op, w in uses.items() if any(k == "effect" for k, _ in w)})
    print(f"{len(story.events)} events, {story.answer_count()} answers, {story.result_count()} results, "
          f"{len(story.texts)} texts in {len(LANGS)} languages")
    if missing_c or missing_e:
        print("conditions never used:", missing_c, " effects never used:", missing_e, file=sys.stderr)
        sys.exit(1)
    if args.coverage:
        for op in sorted(uses):
            where = ", ".join(sorted({w for _, w in uses[op]})[:6])
            print(f"{op:3d}: {where}")


if __name__ == "__main__":
    main()
