#!/usr/bin/env python3
"""Prints the colour vectors of the tab painters' colour routines, computed
with Python's colorsys (hue in degrees, saturation and brightness in per cent):
  rgb R G B H S V          RGB to HSB
  hsb H S V R G B          HSB to RGB, each channel rounded (halves to even)
  light R G B P R2 G2 B2   brightness times (100 + P) / 100, at most 100
Values whose rounding lies within 1e-6 of a half are left out, so a different
but correct order of floating-point steps cannot flip them."""
import colorsys
import random


def to_rgb(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h / 360.0, s / 100.0, v / 100.0)
    scaled = [c * 255 for c in (r, g, b)]
    if any(abs(c - int(c) - 0.5) < 1e-6 for c in scaled):
        return None
    return [round(c) for c in scaled]


def to_hsb(r, g, b):
    h, s, v = colorsys.rgb_to_hsv(r / 255.0, g / 255.0, b / 255.0)
    return h * 360, s * 100, v * 100


def main():
    rng = random.Random(46110)
    colours = [(0, 0, 0), (255, 255, 255), (212, 208, 200), (128, 128, 128), (255, 0, 0),
               (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255),
               (10, 36, 106), (236, 235, 236), (1, 2, 3)]
    colours += [tuple(rng.randrange(256) for _ in range(3)) for _ in range(400)]
    for r, g, b in colours:
        h, s, v = to_hsb(r, g, b)
        print("rgb %d %d %d %.12f %.12f %.12f" % (r, g, b, h, s, v))
    for _ in range(400):
        h, s, v = rng.uniform(0, 360), rng.uniform(0, 100), rng.uniform(0, 100)
        rgb = to_rgb(h, s, v)
        if rgb is not None:
            print("hsb %.12f %.12f %.12f %d %d %d" % (h, s, v, *rgb))
    for r, g, b in colours:
        for p in (13, 20, 85, -30):
            h, s, v = to_hsb(r, g, b)
            rgb = to_rgb(h, s, min(100.0, v * (100 + p) / 100)) if v else [0, 0, 0]
            if rgb is not None:
                print("light %d %d %d %d %d %d %d" % (r, g, b, p, *rgb))


if __name__ == "__main__":
    main()
