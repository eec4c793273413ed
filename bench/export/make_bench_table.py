#!/usr/bin/python3
"""Writes a dBIII+ table of N records (1 in 20 deleted, about 120 bytes each) for the export benchmark."""

import random
import struct
import sys

FIELDS = [  # name, type, length, decimals
    ("NAME", "C", 30, 0), ("CITY", "C", 20, 0), ("AMOUNT", "N", 10, 2), ("QTY", "N", 6, 0),
    ("BORN", "D", 8, 0), ("ACTIVE", "L", 1, 0), ("NOTE", "C", 40, 0), ("CODE", "C", 4, 0),
]
WORDS = ["Smith", "Jones", "Garcia", "Miller", "Davis", "Martinez", "Lopez", "Wilson", "Anderson",
         "Thomas", "Taylor", "Moore", "Jackson", "Martin", "Lee", "Perez", "Thompson", "White"]
CITIES = ["Springfield", "Riverside", "Franklin", "Greenville", "Bristol", "Clinton", "Fairview",
          "Salem", "Madison", "Georgetown", "Arlington", "Ashland"]


def header(record_count):
    record_length = 1 + sum(length for _, _, length, _ in FIELDS)
    header_length = 32 * len(FIELDS) + 33
    head = struct.pack("<BBBBIHH20x", 0x03, 126, 12, 20, record_count, header_length, record_length)
    for name, kind, length, decimals in FIELDS:
        head += struct.pack("<11sc4xBB14x", name.encode(), kind.encode(), length, decimals)
    return head + b"\r"


def record(rng, number):
    flag = "*" if number % 20 == 7 else " "
    name = f"{rng.choice(WORDS)}, {rng.choice(WORDS)}"
    amount = f"{rng.randrange(0, 10_000_000) / 100:.2f}"
    born = f"{rng.randrange(1920, 2024):04d}{rng.randrange(1, 13):02d}{rng.randrange(1, 29):02d}"
    if number % 50 == 0:
        born = " " * 8
    note = " ".join(rng.choice(WORDS) for _ in range(rng.randrange(0, 5)))
    text = (flag + name.ljust(30)[:30] + rng.choice(CITIES).ljust(20) + amount.rjust(10)
            + str(rng.randrange(0, 100000)).rjust(6) + born + rng.choice("TFYN?")
            + note.ljust(40)[:40] + f"{number % 10000:04d}")
    return text.encode("ascii")


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(20261220)
    with open(path, "wb") as table:
        table.write(header(count))
        chunk = []
        for number in range(1, count + 1):
            chunk.append(record(rng, number))
            if len(chunk) == 10000:
                table.write(b"".join(chunk))
                chunk.clear()
        table.write(b"".join(chunk))


if __name__ == "__main__":
    main()
