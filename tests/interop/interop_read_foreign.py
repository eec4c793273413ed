"""Tables and memos written by python3-dbf and by shapelib's tools open and read correctly here."""
import datetime
import os
import subprocess
import sys
import tempfile

import dbf

from interop_common import expect_equal, expect_same_reading


def cp437(text):
    """The text as the engine's 8-bit CP437 bytes, each shown as the Latin-1 character of its value."""
    return text.encode("cp437").decode("latin-1")


def python_dbf_table(folder):
    path = os.path.join(folder, "people.dbf")
    table = dbf.Table(path, "name C(10); age N(3,0); price N(8,2); born D; ok L; note M", dbf_type="db3", codepage="cp437")
    table.open(dbf.READ_WRITE)
    table.append(("Alice", 34, 12.5, datetime.date(1990, 1, 15), True, "memo one\r\nline two"))
    table.append(("Bob", 7, 0.25, None, False, ""))
    table.append(("Carol", 101, 1234.0, datetime.date(1923, 7, 4), None, "x" * 1500))
    table.append(("D\xe9sir\xe9e", 0, -3.75, datetime.date(2000, 2, 29), True, "caf\xe9 \u2502" * 40))
    dbf.delete(table[1])
    table.close()
    return path


def shapelib_table(folder):
    path = os.path.join(folder, "parts.dbf")
    subprocess.run(["dbfcreate", path, "-s", "NAME", "12", "-n", "QTY", "5", "0", "-n", "AMT", "9", "3"],
                   check=True)
    for row in (["Widget", "12", "3.125"], ["Gadget", "-4", "0.5"], ["", "0", "0"]):
        subprocess.run(["dbfadd", path] + row, check=True)
    return path


def main(tool):
    with tempfile.TemporaryDirectory() as folder:
        ours, theirs = expect_same_reading(tool, python_dbf_table(folder))
        expect_equal(ours["version"], 0x83, "python-dbf table version")
        expect_equal([r["deleted"] for r in ours["records"]], [False, True, False, False], "deletion flags")
        expect_equal(ours["records"][0]["values"][5], "memo one\r\nline two", "short memo")
        expect_equal(ours["records"][2]["values"][5], "x" * 1500, "memo over three blocks")
        expect_equal(ours["records"][1]["values"][5], "", "empty memo in a partial last block")
        expect_equal(ours["records"][3]["values"][0], cp437("D\xe9sir\xe9e   "), "CP437 name")
        expect_equal(ours["records"][3]["values"][5], cp437("caf\xe9 \u2502" * 40), "CP437 memo")

        ours, _ = expect_same_reading(tool, shapelib_table(folder))
        expect_equal([[name.rstrip("\0")] + rest for name, *rest in ours["fields"]], [["NAME", "C", 12, 0], ["QTY", "N", 5, 0], ["AMT", "N", 9, 3]],
                     "shapelib fields")
        expect_equal(len(ours["records"]), 3, "shapelib record count")
        expect_equal(ours["records"][0]["values"], ["Widget      ", "   12", "    3.125"], "shapelib values")
    print("foreign tables read correctly")


if __name__ == "__main__":
    main(sys.argv[1])
