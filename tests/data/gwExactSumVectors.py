#!/usr/bin/env python3
"""Writes gwExactSumVectors.txt: lists of doubles and their correctly rounded
sum as Python's math.fsum gives it (exact, then rounded once to the nearest
double, ties to even).

Each case is one line: the expected sum, then the values, all as hexadecimal
floats (float.hex), separated by single blanks. The lists mix magnitudes
from subnormals to 2^900, signs, exact cancellations and ties.
Run from this folder: python3 gwExactSumVectors.py"""
import math
import random


def random_double(rng):
    kind = rng.random()
    if kind < 0.1:
        return rng.choice([-1, 1]) * rng.randint(1, 2**52 - 1) * 2.0**-1074  # subnormal
    if kind < 0.2:
        return rng.choice([-1, 1]) * math.ldexp(1.0 + rng.random(), rng.randint(-1070, 900))
    if kind < 0.6:
        return rng.choice([-1, 1]) * rng.randint(0, 10**6) / rng.choice([1, 3, 7, 10, 1000])
    return rng.choice([-1, 1]) * math.ldexp(rng.random(), rng.randint(-60, 60))


def cases(rng):
    yield [0.1] * 10
    yield [1.0, 2.0**-53, 2.0**-53]          # a tie broken by the later half
    yield [1.0, 2.0**-53]                    # a tie: stays at the even 1.0
    yield [1.0 + 2.0**-52, 2.0**-53]         # a tie: goes to the even neighbour
    yield [2.0**900, 1.0, -(2.0**900)]       # cancellation leaves the small term
    yield [1e300, -1e300, 5e-324]
    yield [-5e-324, -5e-324]
    yield [3.0, -3.0]
    yield [2.0**1023, 2.0**1022, -(2.0**1023)]
    for length in [2, 3, 5, 10, 50, 200, 1000]:
        for _ in range(6):
            yield [random_double(rng) for _ in range(length)]
    for _ in range(10):                      # near-cancelling pairs
        values = [random_double(rng) for _ in range(40)]
        values += [-v for v in values[:39]]
        rng.shuffle(values)
        yield values


def main():
    rng = random.Random(20261212)
    with open("gwExactSumVectors.txt", "w") as out:
        for values in cases(rng):
            out.write(" ".join([math.fsum(values).hex()] + [v.hex() for v in values]) + "\n")


if __name__ == "__main__":
    main()
