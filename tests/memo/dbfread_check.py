"""Reads what the record and memo dialogs wrote with python3-dbfread, in dBIII+ and dBIV form."""

import datetime
import os
import subprocess
import sys
import tempfile

import dbfread

WRITER = sys.argv[1]
MEMO = "First line\r\nSecond line \u00e9t\u00e9"


def check(level, version, reference):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([WRITER, folder, level], check=True, timeout=60)
        table = os.path.join(folder, "PEOPLE.DBF")
        with open(table, "rb") as raw:
            assert raw.read(1)[0] == version, f"version byte of level {level}"
        # The system pads field names with blanks, which dbfread keeps.
        records = [{name.strip(): value for name, value in record.items()}
                   for record in dbfread.DBF(table, encoding="cp437", char_decode_errors="strict")]
        assert len(records) == 2, records
        first = records[0]
        assert first["NAME"] == "Jones", first
        assert first["BORN"] == datetime.date(1993, 3, 15), first
        assert first["AMOUNT"] == 12.5, first
        assert first["MARRIED"] is True, first
        # dbfread reads a dBIV memo's stored length as the text's and so takes the end marks with it.
        assert first["NOTES"].rstrip("\x1a\x00") == MEMO, repr(first["NOTES"])
        raw_notes = list(dbfread.DBF(table, raw=True))[0]["NOTES     "]
        assert raw_notes == reference, raw_notes
        second = records[1]
        assert second["NAME"] == "" and second["BORN"] is None and second["NOTES"] is None, second


check("3", 0x83, b"         1")
check("4", 0x8B, b"0000000001")
print("dbfread reads both forms")
