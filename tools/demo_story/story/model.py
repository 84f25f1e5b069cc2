"""The story as data, and its conversion into the engine's tables."""
import re

PLACEHOLDER = re.compile(r"\{(ev|res|ans):([a-z0-9_]+)(?:\*(\d+))?(?:\+(\d+))?\}")
# Pools an event can belong to (its EventType); 0 is the story itself.
STORY, RANDOM, BATTLE, ROAD_MARSH, ROAD_HEIGHTS, CHAIN = 0, 2, 3, 4, 5, 9


def typographic(text):
    """English as it is printed: curly quotes and apostrophes, as the Russian and German texts
    have their own. The story is written with straight ones, which are easier to type."""
    text = re.sub(r"(?<=\w)'(?=\w)", "\u2019", text)  # it's, Orrin's
    text = re.sub(r"(?<=s)'(?=[\s.,;:!?]|$)", "\u2019", text)  # the keepers' song
    out, opening = [], True
    for i, c in enumerate(text):
        if c == '"':
            before = text[i - 1] if i else " "
            opening = before in " \t$(\u2014" or i == 0
            out.append("\u201c" if opening else "\u201d")
        elif c == "'":
            before = text[i - 1] if i else " "
            out.append("\u2018" if before in " \t$(\"\u201c" or i == 0 else "\u2019")
        else:
            out.append(c)
    return "".join(out)


class Result:
    def __init__(self, next_event, text=None, stats="", cond="", name=None):
        self.next, self.text, self.stats, self.cond, self.name = next_event, text, stats, cond, name
        self.num = 0


class Answer:
    def __init__(self, image, text, results, cond="", mirror=False, name=None, stats="", late=False):
        self.image, self.text, self.results = image, text, results
        self.cond, self.mirror, self.name, self.stats = cond, mirror, name, stats
        # A late answer is numbered after every other, with its results, so that adding it keeps
        # the numbers of the answers and results already shipped (saves record results by number).
        self.late = late
        self.num = 0


class Event:
    def __init__(self, name, loc, hero, text, answers, type, stats, cond, effects_fx, anim):
        self.name, self.loc, self.hero, self.text, self.answers = name, loc, hero, text, answers
        self.type, self.stats, self.cond, self.fx, self.anim = type, stats, cond, effects_fx, anim
        self.num = 0


def A(image, text, results, **kw):
    return Answer(image, text, results if isinstance(results, list) else [results], **kw)


def R(next_event, text=None, **kw):
    return Result(next_event, text, **kw)


class Story:
    # `languages`: the order of the languages inside each text tuple; `columns`: the order of
    # the localization table's language columns. The demo writes English, Russian and German.
    def __init__(self, languages=("en_US", "ru_RU", "de_DE"), columns=("ru_RU", "en_US", "de_DE")):
        self.languages, self.columns = tuple(languages), tuple(columns)
        self.events = []
        self.texts = {}  # key -> (en, ru, de), in insertion order
        self.tables_extra = {}  # table file -> rows
        self._by_name = {}

    # -- authoring ---------------------------------------------------------------------------
    def event(self, name, loc, hero, text, answers, type=STORY, stats="", cond="", fx="", anim=0):
        if name in self._by_name:
            raise ValueError(f"event {name} defined twice")
        e = Event(name, loc, hero, text, answers, type, stats, cond, fx, anim)
        self.events.append(e)
        self._by_name[name] = e
        return e

    def text(self, key, t):
        if key in self.texts:
            raise ValueError(f"text {key} defined twice")
        self.texts[key] = t

    def rows(self, table, rows):
        self.tables_extra.setdefault(table, []).extend(rows)

    # -- numbering ---------------------------------------------------------------------------
    def number(self):
        self._answer_num = self._result_num = 0
        self._answers, self._results = {}, {}
        late = []
        for i, e in enumerate(self.events, start=1):
            e.num = i
            for a in e.answers:
                if a.late:
                    late.append(a)
                else:
                    self._number_answer(a)
        for a in late:
            self._number_answer(a)

    def _number_answer(self, a):
        self._answer_num += 1
        a.num = self._answer_num
        if a.name:
            self._answers[a.name] = a
        for r in a.results:
            self._result_num += 1
            r.num = self._result_num
            if r.name:
                self._results[r.name] = r

    def resolve(self, cell):
        def sub(m):
            kind, name, mul, add = m.group(1), m.group(2), m.group(3), m.group(4)
            table = {"ev": self._by_name, "res": self._results, "ans": self._answers}[kind]
            if name not in table:
                raise ValueError(f"unknown {kind} '{name}' in '{cell}'")
            n = table[name].num * (int(mul) if mul else 1) + (int(add) if add else 0)
            return str(n)
        return PLACEHOLDER.sub(sub, cell or "")

    def next_num(self, nxt):
        if not nxt:
            return 0
        if nxt not in self._by_name:
            raise ValueError(f"unknown next event '{nxt}'")
        return self._by_name[nxt].num

    def answer_count(self):
        return sum(len(e.answers) for e in self.events)

    def result_count(self):
        return sum(len(a.results) for e in self.events for a in e.answers)

    # -- checks ------------------------------------------------------------------------------
    def validate(self):
        problems = []
        for e in self.events:
            if not e.answers:
                problems.append(f"event {e.name} has no answer")
            if e.text is None and e.type == STORY:
                if len(e.answers) != 1:
                    problems.append(f"big-card event {e.name} must have exactly one answer")
                for a in e.answers:
                    for r in a.results:
                        if "14" in [s.split(";")[0] for s in r.stats.split("$") if s]:
                            problems.append(f"big-card event {e.name} cannot send the hero to the map")
            unconditional = [a for a in e.answers if not a.cond]
            if len(unconditional) > 3:
                problems.append(f"event {e.name} always deals more than three cards")
            for a in e.answers:
                if not a.results:
                    problems.append(f"answer of {e.name} has no result")
                try:
                    self.resolve(a.cond), self.resolve(a.stats)
                    for r in a.results:
                        self.resolve(r.cond), self.resolve(r.stats), self.next_num(r.next)
                except ValueError as err:
                    problems.append(f"event {e.name}: {err}")
            try:
                self.resolve(e.stats), self.resolve(e.cond)
            except ValueError as err:
                problems.append(f"event {e.name}: {err}")
        problems += self.unreachable()
        for key, t in self.texts.items():
            if len(t) != len(self.languages) or any(not s or not s.strip() for s in t):
                problems.append(f"text {key} is not written in all {len(self.languages)} languages")
            elif any("\t" in s or "\n" in s for s in t):
                problems.append(f"text {key} holds a tab or a line feed (use $ for a line break)")
        return problems

    def unreachable(self):
        """Events that no path start, pool, jump or result leads to."""
        by_num = {e.num: e for e in self.events}
        todo = [e.num for e in self.events if e.type not in (STORY, CHAIN)]
        cells = [self.resolve(str(r[3])) for r in self.tables_extra.get("paths.tsv", [])]
        todo += [int(self.resolve(str(r[1]))) for r in self.tables_extra.get("paths.tsv", [])]
        for e in self.events:
            cells += [self.resolve(e.stats)] + [self.resolve(r.stats) for a in e.answers for r in a.results]
        for cell in cells:
            for step in filter(None, cell.split("$")):
                op, _, arg = step.partition(";")
                if op == "47":
                    todo.append(int(arg) // 1000)
                elif op == "50":
                    todo.append(int(arg) // 10000)
        seen = set()
        while todo:
            n = todo.pop()
            if n in seen or n not in by_num:
                continue
            seen.add(n)
            todo += [self.next_num(r.next) for a in by_num[n].answers for r in a.results]
        return [f"event {e.name} cannot be reached" for e in self.events if e.num not in seen]

    # -- output ------------------------------------------------------------------------------
    def story_texts(self):
        out = {}
        for e in self.events:
            if e.text is not None:
                out[f"EVENT_{e.num}"] = e.text
            for a in e.answers:
                if a.text is not None:
                    out[f"EVENT_{e.num}_ANSWER_{a.num}"] = a.text
                for r in a.results:
                    if r.text is not None:
                        out[f"EVENT_{e.num}_RESULT_{r.num}"] = r.text
        return out

    def tables(self):
        ev, an, rs = [], [], []
        for e in self.events:
            fx = "$".join(str(x) for x in e.fx) if isinstance(e.fx, (list, tuple)) else e.fx
            ev.append([e.num, e.loc, fx, e.anim, e.hero, e.type, self.resolve(e.cond), self.resolve(e.stats)])
            for a in e.answers:
                an.append([e.num, a.num, a.image, 1 if a.mirror else 0, self.resolve(a.cond), self.resolve(a.stats)])
                for r in a.results:
                    rs.append([e.num, a.num, r.num, self.next_num(r.next), self.resolve(r.cond), self.resolve(r.stats)])
        loc = [["LocalizeString", *self.columns]]
        order = [self.languages.index(c) for c in self.columns]
        texts = dict(self.story_texts())
        for k, t in self.texts.items():
            if k in texts:
                raise ValueError(f"text {k} clashes with a story text")
            texts[k] = t
        for k, t in texts.items():
            loc.append([k, *(typographic(t[i]) if self.languages[i] == "en_US" else t[i] for i in order)])
        self._all_texts = texts
        out = {"events.tsv": ev, "answers.tsv": an, "results.tsv": rs, "localization.tsv": loc}
        for table, rows in self.tables_extra.items():
            out[table] = [[self.resolve(str(c)) for c in row] for row in rows]
        return out

    def opcode_uses(self):
        uses = {}

        def add(cell, kind, where):
            for group in self.resolve(cell).split("$"):
                for step in group.split("#"):
                    if not step:
                        continue
                    op = int(step.split(";")[0])
                    uses.setdefault(op, []).append((kind, where))

        for e in self.events:
            add(e.cond, "condition", f"event {e.name}")
            add(e.stats, "effect", f"event {e.name}")
            for a in e.answers:
                add(a.cond, "condition", f"{e.name}/answer")
                add(a.stats, "effect", f"{e.name}/answer")
                for r in a.results:
                    add(r.cond, "condition", f"{e.name}/result")
                    add(r.stats, "effect", f"{e.name}/result")
        for table, rows in self.tables_extra.items():
            if table == "paths.tsv":
                for row in rows:
                    add(str(row[2]), "condition", f"path {row[0]}")
                    add(str(row[3]), "effect", f"path {row[0]}")
            if table == "game_final_info.tsv":
                for row in rows:
                    add(str(row[2]), "condition", f"epilogue page {row[0]}")
        return uses
