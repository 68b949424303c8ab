#!/usr/bin/env python3
"""Prints tab-row vectors: visible tab lengths broken into rows of a row
length with an interval between tabs, each run of rows balanced by the sum of
2 ** (free length) over its rows, compared exactly with Python integers.

Each line:  W G N L1 .. LN : R1 .. RN : D
W the row length, G the interval, L the tab lengths, R the row of each tab,
D 1 when the same algorithm with the weights in double precision gives other
rows (free lengths from 1024 up overflow a double), else 0.

The rules: a tab shorter than the row joins the current row unless it passes
the row's end; a tab at least as long gets a row of its own, and each run of
shorter tabs that spans rows is balanced: a complex pass (pull tabs down into
each row from the one before, from the last row up), else a simple pass
moving one tab into a row from the next, else from the previous; a move is
kept when the row's weight falls and it still fits, a row gives only a tab it
has; the passes repeat while the total falls."""
import random
from fractions import Fraction


def used(row, lengths, g):
    first, last = row
    return sum(lengths[first:last + 1]) + g * (last - first)


def balance(rows, lengths, w, g, weight):
    def free(row):
        return w - used(row, lengths, g)

    def total(rs):
        return sum(weight(free(r)) for r in rs)

    def try_move(rs, r, d):
        donor = r + d
        if donor < 0 or donor >= len(rs):
            return False
        if rs[donor][0] > rs[donor][1]:
            return False
        t = [list(x) for x in rs]
        if d < 0:
            t[r][0] -= 1
            t[donor][1] -= 1
        else:
            t[r][1] += 1
            t[donor][0] += 1
        if not (weight(free(t[r])) < weight(free(rs[r]))) or used(t[r], lengths, g) > w:
            return False
        rs[:] = t
        return True

    def complex_pass(rs):
        x = total(rs)
        copy = [list(r) for r in rs]
        r = len(rs) - 1
        while r >= 0:
            before = total(copy)
            if try_move(copy, r, -1) and not (before < total(copy)):
                continue
            if total(copy) < x:
                rs[:] = copy
                return True
            r -= 1
        return False

    def simple_pass(rs, d):
        c = total(rs)
        for r in range(len(rs)):
            copy = [list(x) for x in rs]
            try_move(copy, r, d)
            if total(copy) < c:
                rs[:] = copy
                return True
        return False

    while complex_pass(rows) or simple_pass(rows, 1) or simple_pass(rows, -1):
        pass


def break_rows(lengths, w, g, weight):
    n = len(lengths)
    rows = [0] * n
    row = used_len = run_start = 0

    def balance_run(first, last):
        rs = []
        for i in range(first, last + 1):
            if rs and rows[i] == rows[i - 1]:
                rs[-1][1] = i
            else:
                rs.append([i, i])
        if len(rs) < 2:
            return
        first_row = rows[first]
        balance(rs, lengths, w, g, weight)
        for k, (a, b) in enumerate(rs):
            for i in range(a, b + 1):
                rows[i] = first_row + k

    for i, length in enumerate(lengths):
        if length < w:
            if w < used_len + length:
                row += 1
                used_len = length + g
            else:
                used_len += length + g
            rows[i] = row
            continue
        if used_len != 0:
            row += 1
            used_len = 0
        if run_start < i and rows[run_start] != rows[i - 1]:
            balance_run(run_start, i - 1)
        rows[i] = row
        if i != n - 1:
            row += 1
        run_start = i + 1
    if run_start < n - 1 and rows[run_start] != rows[n - 1]:
        balance_run(run_start, n - 1)
    return rows


def exact(e):
    return 2 ** e if e >= 0 else Fraction(1, 2 ** -e)


def double(e):
    try:
        return 2.0 ** e
    except OverflowError:
        return float("inf")


def main():
    rng = random.Random(46102)
    cases = [(130, 0, [100, 20, 20, 20]), (160, 0, [50] * 5), (100, 0, [30, 150, 40, 40, 40]),
             (2000, 0, [300] * 9 + [50]), (4000, 3, [700, 900, 40, 1200, 800, 600, 500])]
    for _ in range(600):
        w = rng.choice([rng.randint(60, 400), rng.randint(400, 1500), rng.randint(1500, 4000)])
        g = rng.choice([0, 0, 1, 3, 10])
        n = rng.randint(1, 40)
        top = rng.choice([w // 3, w // 2, w, w + 50])
        lengths = [rng.randint(1, max(1, top)) for _ in range(n)]
        cases.append((w, g, lengths))
    for w, g, lengths in cases:
        rows = break_rows(lengths, w, g, exact)
        differs = int(break_rows(lengths, w, g, double) != rows)
        print("%d %d %d %s : %s : %d" % (w, g, len(lengths), " ".join(map(str, lengths)),
                                         " ".join(map(str, rows)), differs))


if __name__ == "__main__":
    main()
