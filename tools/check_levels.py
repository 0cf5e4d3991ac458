#!/usr/bin/env python3
"""Checks the level table against the level texts and the level folders.

A level is one folder, assets/levels/<Name>/, holding its prefab <Name>.json, its pictures
and animations, its solution.txt and its wrong.txt. Lists the rows whose level folder does
not exist yet (not an error: those levels are still to be authored) and reports errors in
the table, the translation table and the folders: a missing solution or wrong try, a
picture or animation the prefab names that is not there, a folder no row names. Exits with
1 when there is an error, 0 otherwise.

Usage: tools/check_levels.py [--assets DIR]
"""

import argparse
import json
import os
import sys

LEVEL_COUNT = 110
TABLE = os.path.join("Table", "LevelTable_LevelDatas_a.json")
TEXTS = os.path.join("Table", "LevelTexts.csv")
LANGUAGES = ("English", "Chinese", "Russian")


def strip_json_comments(text):
    """Removes // and /* */ comments outside strings, as the game's JSON reader allows them."""
    out = []
    i, n = 0, len(text)
    in_string = False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def parse_delimited(text, sep):
    """Splits delimited text into records of fields exactly as the game's importer does:
    a quote opens a quoted field only at the field's start, "" inside one is a quote,
    line breaks inside one are kept, and lines with nothing on them are skipped."""
    rows, row, field = [], [], []
    quoted = any_content = False
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if quoted:
            if c == '"' and i + 1 < n and text[i + 1] == '"':
                field.append('"')
                i += 1
            elif c == '"':
                quoted = False
            else:
                field.append(c)
        elif c == '"' and not field:
            quoted = any_content = True
        elif c == sep:
            row.append("".join(field))
            field = []
            any_content = True
        elif c in "\r\n":
            if c == "\r" and i + 1 < n and text[i + 1] == "\n":
                i += 1
            if any_content or field:
                row.append("".join(field))
                rows.append(row)
            row, field = [], []
            any_content = False
        else:
            field.append(c)
            any_content = True
        i += 1
    if any_content or field:
        row.append("".join(field))
        rows.append(row)
    return rows


def text_key(level_id, what):
    return "Level_%03d_%s" % (level_id, what)


class Report:
    def __init__(self):
        self.errors = 0

    def error(self, message):
        self.errors += 1
        print("error: " + message)


def load_table(path, report):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.loads(strip_json_comments(f.read()))
    except (OSError, ValueError) as e:
        report.error("cannot read the level table %s: %s" % (path, e))
        return None
    rows = data.get("LevelDatas") if isinstance(data, dict) else None
    if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
        report.error('the level table %s is not {"LevelDatas": [{...}, ...]}' % path)
        return None
    return rows


def load_texts(path, report):
    """The translation table as {key: {language: text}}."""
    try:
        with open(path, encoding="utf-8-sig", newline="") as f:
            records = parse_delimited(f.read(), ";")
    except (OSError, UnicodeDecodeError) as e:
        report.error("cannot read the level texts %s: %s" % (path, e))
        return None
    if not records or records[0][0].strip().lower() != "key":
        report.error("the level texts %s have no header Key;English;Chinese;Russian" % path)
        return None
    header = [h.strip() for h in records[0]]
    columns = {}
    for language in LANGUAGES:
        if language not in header:
            report.error("the level texts %s have no %s column" % (path, language))
        else:
            columns[language] = header.index(language)
    texts = {}
    # Records, not lines: a quoted field may hold a line break.
    for number, record in enumerate(records[1:], start=2):
        key = record[0].strip()
        if len(record) != len(header):
            report.error("level texts record %d (%s): %d fields, the header has %d"
                         % (number, key or "no key", len(record), len(header)))
        if not key:
            continue
        if key in texts:
            report.error("level texts record %d: duplicate key %s" % (number, key))
            continue
        texts[key] = {lang: record[col] for lang, col in columns.items() if col < len(record)}
    return texts


def has_text(texts, key, language):
    return bool(texts.get(key, {}).get(language, "").strip())


ASSET_SUFFIXES = (".svg", ".png", ".jpg", ".wav", ".ogg")


def asset_strings(node):
    """Every string value in a JSON tree."""
    if isinstance(node, str):
        yield node
    elif isinstance(node, list):
        for item in node:
            yield from asset_strings(item)
    elif isinstance(node, dict):
        for value in node.values():
            yield from asset_strings(value)


def check_folder(assets, folder, name, number, report):
    """The files of one authored level and the pictures, animations and prefabs it names."""
    where = "row %d (%s)" % (number, name)
    for script in ("solution.txt", "wrong.txt"):
        path = os.path.join(assets, folder, script)
        if not os.path.isfile(path) or not open(path, encoding="utf-8").read().strip():
            report.error("%s: no %s in %s" % (where, script, folder))
    try:
        with open(os.path.join(assets, folder, name + ".json"), encoding="utf-8") as f:
            prefab = json.loads(strip_json_comments(f.read()))
    except (OSError, ValueError) as e:
        report.error("%s: the prefab cannot be read: %s" % (where, e))
        return
    if not isinstance(prefab, dict) or prefab.get("name") != name:
        report.error("%s: the prefab's root object must be named %s" % (where, name))
    seen = set()
    pending = [prefab]
    while pending:
        node = pending.pop()
        for value in asset_strings(node):
            if value in seen or ":" in value or "/" not in value or value.startswith("/"):
                continue
            seen.add(value)
            candidates = [value] if value.endswith(ASSET_SUFFIXES + (".json",)) else [value + ".json", value]
            found = next((c for c in candidates if os.path.isfile(os.path.join(assets, c))), None)
            if found is None:
                if value.startswith("levels/") or value.endswith(ASSET_SUFFIXES):
                    report.error("%s: names %s, which is not in the assets" % (where, value))
                continue
            if value.startswith("levels/") and not value.startswith(folder + "/"):
                report.error("%s: uses %s from another level's folder" % (where, value))
            if found.endswith(".json") and found.startswith(folder + "/"):
                try:
                    with open(os.path.join(assets, found), encoding="utf-8") as f:
                        pending.append(json.loads(strip_json_comments(f.read())))
                except (OSError, ValueError) as e:
                    report.error("%s: %s cannot be read: %s" % (where, found, e))


def check(assets):
    report = Report()
    root = os.path.dirname(os.path.abspath(assets))
    table = load_table(os.path.join(assets, TABLE), report)
    texts = load_texts(os.path.join(assets, TEXTS), report)
    if table is None:
        return report.errors

    if len(table) != LEVEL_COUNT:
        report.error("the level table has %d rows, the game plays %d" % (len(table), LEVEL_COUNT))

    missing = authored = 0
    for number, row in enumerate(table, start=1):
        level_id = row.get("LevelID")
        if level_id != number:
            report.error("row %d: LevelID is %r, expected %d" % (number, level_id, number))
        hint_count = row.get("HintCount")
        if hint_count not in (1, 2):
            report.error("row %d: HintCount is %r, a level offers 1 or 2 hints" % (number, hint_count))
        folder, name = row.get("Folder"), row.get("Name")
        prefab = None
        if not isinstance(folder, str) or not isinstance(name, str) or not folder or not name:
            report.error("row %d: Folder and Name must name the level prefab" % number)
        else:
            prefab = os.path.join(assets, folder, name + ".json")
            if folder != "levels/" + name:
                report.error("row %d: Folder is %r; a level's folder is levels/%s" % (number, folder, name))
            if os.path.isfile(prefab):
                authored += 1
                check_folder(assets, folder, name, number, report)
            else:
                missing += 1
                print("row %d: not made yet: %s" % (number, os.path.relpath(prefab, root)))
                prefab = None

        if texts is None or not isinstance(level_id, int):
            continue
        if not has_text(texts, text_key(level_id, "Title"), "English"):
            report.error("row %d: no English text for %s" % (number, text_key(level_id, "Title")))
        if prefab:
            wanted = ["Title", "HintTip1"] + (["HintTip2"] if hint_count == 2 else []) + ["PassText"]
            for what in wanted:
                key = text_key(level_id, what)
                absent = [lang for lang in LANGUAGES if not has_text(texts, key, lang)]
                if absent:
                    report.error("row %d (authored): %s has no %s text" % (number, key, ", ".join(absent)))

    named = {row.get("Folder") for row in table}
    levels = os.path.join(assets, "levels")
    for entry in sorted(os.listdir(levels)) if os.path.isdir(levels) else []:
        if os.path.isdir(os.path.join(levels, entry)) and "levels/" + entry not in named:
            report.error("the folder levels/%s is in no row of the level table" % entry)

    print("%d rows: %d levels authored, %d not made yet, %d errors" % (len(table), authored, missing, report.errors))
    return report.errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Check the level table, the level texts and the level prefabs.")
    parser.add_argument("--assets", default=os.path.join(here, os.pardir, "assets"), help="the game's assets folder")
    args = parser.parse_args()
    return 1 if check(os.path.normpath(args.assets)) else 0


if __name__ == "__main__":
    sys.exit(main())
