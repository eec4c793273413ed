"""Tables written here (new headers at three levels, appended and saved records, memos in both
forms, a memo file created on the first write) read back correctly with python3-dbfread and shapelib."""
import datetime
import os
import subprocess
import sys
import tempfile

from interop_common import dbfread_table, expect_equal, expect_same_reading, memo_text

PLAIN_FIELDS = [["NAME", "C", 12, 0], ["QTY", "N", 5, 0], ["PRICE", "N", 9, 2], ["BORN", "D", 8, 0],
                ["OK", "L", 1, 0]]


def check_plain(tool, path, version):
    ours, theirs = expect_same_reading(tool, path)
    expect_equal(theirs["version"], version, path + " version")
    expect_equal(theirs["fields"], PLAIN_FIELDS, path + " fields")
    expect_equal(theirs["parsed_live"], [
        {"NAME": "Alice", "QTY": 34, "PRICE": 12.5, "BORN": datetime.date(1990, 1, 15), "OK": True},
        {"NAME": "Carol", "QTY": 101, "PRICE": 1234.0, "BORN": None, "OK": None},
    ], path + " live records")
    expect_equal(theirs["parsed_deleted"], [
        {"NAME": "Bobby", "QTY": 7, "PRICE": 0.25, "BORN": datetime.date(2017, 3, 1), "OK": False},
    ], path + " deleted record saved in place")
    with open(path, "rb") as table:
        data = table.read()
    header_length = data[8] | data[9] << 8
    expect_equal(len(data), header_length + 3 * 36, path + " ends at its last record, no 1Ah")
    dump = subprocess.run(["dbfdump", path], capture_output=True, text=True, check=True).stdout
    for name in ("Alice", "Bobby", "Carol"):
        expect_equal(name in dump, True, "dbfdump shows %s in %s" % (name, path))


def check_memo(tool, path, version, memo_path, reference):
    ours, theirs = expect_same_reading(tool, path)
    expect_equal(theirs["version"], version, path + " version marks the memo file")
    expect_equal([memo_text(r["NOTE"]) for r in theirs["parsed_live"]], ["rewritten", "x" * 700, "y" * 600],
                 path + " memo texts")
    with open(path, "rb") as table:
        data = table.read()
    header_length = data[8] | data[9] << 8
    first_reference = data[header_length + 1 + 8:header_length + 1 + 18].decode("ascii")
    expect_equal(first_reference, reference, path + " reference form of the rewritten memo")
    with open(memo_path, "rb") as memo:
        memo_data = memo.read()
    next_free = int.from_bytes(memo_data[0:4], "little")
    expect_equal(len(memo_data), next_free * 512, memo_path + " ends at NextFreeBlock")
    block = int(first_reference)
    if version == 0x8B:
        head = memo_data[block * 512:block * 512 + 8]
        expect_equal(head[:4], b"\xff\xff\x08\x00", memo_path + " dBIV block mark")
        expect_equal(int.from_bytes(head[4:8], "little"), len("rewritten") + 8, memo_path + " dBIV length")
    else:
        expect_equal(memo_data[block * 512:block * 512 + 11], b"rewritten\x1a\x1a", memo_path + " dBIII block")


def main(tool):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([tool, "make", folder], check=True)
        check_plain(tool, os.path.join(folder, "level0.dbf"), 0x03)
        check_plain(tool, os.path.join(folder, "level1.dbf"), 0x03)
        check_plain(tool, os.path.join(folder, "level2.dbf"), 0x43)
        expect_equal(dbfread_table(os.path.join(folder, "level0.dbf"))["fields"], PLAIN_FIELDS, "level 0")
        with open(os.path.join(folder, "level0.dbf"), "rb") as level0:
            head = level0.read(200)
        expect_equal(head[8] | head[9] << 8, 32 * 5 + 34, "level 0 header length")
        expect_equal(head[32 * 6:32 * 6 + 2], b"\r\0", "level 0 terminator")
        check_memo(tool, os.path.join(folder, "memo3.dbf"), 0x83, os.path.join(folder, "memo3.dbt"),
                   "         1")
        check_memo(tool, os.path.join(folder, "memo4.dbf"), 0x8B, os.path.join(folder, "memo4.dbt"),
                   "0000000001")
    print("tables written here read back correctly")


if __name__ == "__main__":
    main(sys.argv[1])
