#!/usr/bin/env python3
"""Writes gwLikeVectors.txt: LIKE results computed by SQLite with
case_sensitive_like on, for generated patterns and texts (ASCII and Cyrillic).
Each line: 1 or 0, a tab, the text, a tab, the pattern (UTF-8).
Run from this folder: python3 gwLikeVectors.py"""
import random
import sqlite3

TEXT_CHARS = ["a", "b", "A", "Я", "ж", "я"]
PATTERN_CHARS = TEXT_CHARS + ["%", "%", "_"]

HANDMADE = [
    ("", "%"), ("", "%a"), ("a", "a%"), ("ab", "a%b"), ("axxb", "a%b"), ("a", "a%b"),
    ("a", "a%%"), ("ab", "a%%"), ("x", "_"), ("", "_"), ("xy", "_"), ("ABC", "abc"),
    ("Я", "_"), ("жЯ", "__"), ("жЯ", "_"), ("приветмир", "прив%мир"),
    ("приветмир", "%ет%"), ("приветмир", "%е_м%"), ("aaaaaaaaab", "%a%a%a%b"),
    ("aaaaaaaaaa", "%a%a%a%b"), ("abc", "%%%"), ("abc", "a_c"), ("aЯc", "a_c"),
]


def main():
    rng = random.Random(20261212)
    pairs = list(HANDMADE)
    for _ in range(3000):
        text = "".join(rng.choice(TEXT_CHARS) for _ in range(rng.randint(0, 7)))
        if rng.random() < 0.5 and text:
            # Patterns derived from the text match more often.
            chars = list(text)
            for i in range(len(chars)):
                r = rng.random()
                if r < 0.2:
                    chars[i] = "_"
                elif r < 0.35:
                    chars[i] = "%"
            if rng.random() < 0.3:
                chars.insert(rng.randint(0, len(chars)), "%")
            pattern = "".join(chars)
        else:
            pattern = "".join(rng.choice(PATTERN_CHARS) for _ in range(rng.randint(0, 6)))
        pairs.append((text, pattern))
    db = sqlite3.connect(":memory:")
    db.execute("PRAGMA case_sensitive_like=ON")
    with open("gwLikeVectors.txt", "w", encoding="utf-8", newline="\n") as out:
        for text, pattern in pairs:
            (result,) = db.execute("SELECT ? LIKE ?", (text, pattern)).fetchone()
            out.write(f"{result}\t{text}\t{pattern}\n")


if __name__ == "__main__":
    main()
