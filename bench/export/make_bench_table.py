#!/usr/bin/python3
"""Writes a dBIII+ table of N records (1 in 20 deleted, about 120 bytes each) for the export benchmark.

    make_bench_table.py TABLE N [memos]

With "memos" every record also gets a memo of 100 to 2,000 characters in TABLE's .DBT, stored one after
another as other writers store them."""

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


MEMO_FIELD = ("NOTES", "M", 10, 0)
MEMO_BLOCK = 512


def header(record_count, fields, version):
    record_length = 1 + sum(length for _, _, length, _ in fields)
    header_length = 32 * len(fields) + 33
    head = struct.pack("<BBBBIHH20x", version, 126, 12, 20, record_count, header_length, record_length)
    for name, kind, length, decimals in fields:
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


def memo_texts(rng):
    """A pool of memo texts of lines of words, 100 to 2,000 characters, each with its blocks."""
    pool = []
    for _ in range(997):
        length = rng.randrange(100, 2001)
        text = ""
        while len(text) < length:
            line = " ".join(rng.choice(WORDS) for _ in range(rng.randrange(3, 12)))
            text += line + "\r\n"
        text = text[:length].encode("ascii")
        blocks = text + b"\x1a\x1a"
        blocks += bytes(-len(blocks) % MEMO_BLOCK)
        pool.append(blocks)
    return pool


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    with_memos = len(sys.argv) > 3 and sys.argv[3] == "memos"
    rng = random.Random(20261220)
    pool = memo_texts(rng) if with_memos else []
    memo_file = open(path[: path.rfind(".")] + ".DBT", "wb") if with_memos else None
    next_block = 1
    if memo_file:
        memo_file.write(bytes(MEMO_BLOCK))
    fields = FIELDS + [MEMO_FIELD] if with_memos else FIELDS
    with open(path, "wb") as table:
        table.write(header(count, fields, 0x83 if with_memos else 0x03))
        chunk, memos = [], []
        for number in range(1, count + 1):
            line = record(rng, number)
            if memo_file:
                blocks = pool[rng.randrange(len(pool))]
                memos.append(blocks)
                line += str(next_block).rjust(10).encode("ascii")
                next_block += len(blocks) // MEMO_BLOCK
            chunk.append(line)
            if len(chunk) == 10000:
                table.write(b"".join(chunk))
                chunk.clear()
                if memo_file:
                    memo_file.write(b"".join(memos))
                    memos.clear()
        table.write(b"".join(chunk))
    if memo_file:
        memo_file.write(b"".join(memos))
        memo_file.seek(0)
        memo_file.write(struct.pack("<I", next_block))
        memo_file.close()


if __name__ == "__main__":
    main()
