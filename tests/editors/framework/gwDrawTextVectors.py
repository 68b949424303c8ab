#!/usr/bin/env python3
"""Writes gwDrawTextVectors.txt: word-wrapped rows computed by Python's
textwrap for random single-spaced words and row widths (in characters of a
monospaced face). Each line: the width, a tab, the text, a tab, the rows
joined by '|'.
Run from this folder: python3 gwDrawTextVectors.py"""
import random
import textwrap

LETTERS = "abcdefghijklmnopqrstuvwxyz"


def main():
    rng = random.Random(20261212)
    lines = []
    for _ in range(400):
        words = ["".join(rng.choice(LETTERS) for _ in range(rng.randint(1, 12)))
                 for _ in range(rng.randint(1, 14))]
        text = " ".join(words)
        width = rng.randint(1, 30)
        rows = textwrap.wrap(text, width=width, break_long_words=False,
                             break_on_hyphens=False)
        lines.append(f"{width}\t{text}\t{'|'.join(rows)}")
    with open("gwDrawTextVectors.txt", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
