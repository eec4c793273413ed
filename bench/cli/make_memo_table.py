#!/usr/bin/python3
"""Writes a dBIII+ table of N records, each with a memo of 200 to 2,000 bytes (1 in 20 records
deleted), and its memo file, for the benchmarks of the commands that walk memos."""

import random
import struct
import sys


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(20261220)
    fields = [("NAME", b"C", 20), ("NOTES", b"M", 10)]
    record_length = 1 + sum(length for _, _, length in fields)
    head = struct.pack("<BBBBIHH20x", 0x83, 126, 12, 20, count, 32 * len(fields) + 33, record_length)
    for name, kind, length in fields:
        head += struct.pack("<11sc4xBB14x", name.encode(), kind, length, 0)
    memo_path = path[:-1] + ("T" if path.endswith("F") else "t")
    block = 1
    with open(path, "wb") as table, open(memo_path, "wb") as memos:
        table.write(head + b"\r")
        memos.write(b"\0" * 512)
        records, texts = [], []
        for number in range(1, count + 1):
            text = (b"memo %d " % number) * rng.randrange(25, 250)
            body = text + b"\x1a\x1a"
            body += b"\0" * (-len(body) % 512)
            flag = b"*" if number % 20 == 7 else b" "
            records.append(flag + (b"record %d" % number).ljust(20) + b"%10d" % block)
            texts.append(body)
            block += len(body) // 512
            if len(records) == 10000:
                table.write(b"".join(records))
                memos.write(b"".join(texts))
                records.clear()
                texts.clear()
        table.write(b"".join(records))
        memos.write(b"".join(texts))
        memos.seek(0)
        memos.write(struct.pack("<I", block))


if __name__ == "__main__":
    main()
