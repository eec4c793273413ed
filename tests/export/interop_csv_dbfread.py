#!/usr/bin/python3
"""Interop: a table written by python3-dbf is exported delimited; Python's csv module parses the export
and every value must equal the field text python3-dbfread reads, after the export's trimming, delimiter
and date rules; the memo list must hold dbfread's memo texts in order."""

import csv
import datetime
import os
import subprocess
import sys
import tempfile

import dbf
import dbfread

DELIMITER = ";"


def exported_value(raw, field_type, memo_numbers):
    """What the export writes for a field whose stored bytes are raw."""
    value = raw[:80].decode("cp437").strip(" ")
    value = value.replace(DELIMITER, " ", 1)
    if field_type == "D" and value[:1].isdigit():
        value = value[4:6] + "-" + value[6:8] + "-" + value[2:4]
    if field_type == "M":
        block = int(value) if value.isdigit() else 0
        value = f"Memo {next(memo_numbers)}" if block > 0 else ""
    return value


def make_table(path):
    table = dbf.Table(path, "NAME C(30); QTY N(5,0); PRICE N(9,2); BORN D; ACTIVE L; NOTES M", dbf_type="db3", codepage="cp437")
    table.open(dbf.READ_WRITE)
    rows = [
        ("Smith; John Jr", 42, 12.5, datetime.date(1999, 12, 31), True, "First line\r\nsecond line"),
        ("  leading blanks", -7, -0.25, None, False, ""),
        ("deleted one", 1, 1.0, datetime.date(2000, 1, 1), True, "never listed"),
        ("Müller", 0, 0, datetime.date(2024, 2, 29), None, "short"),
        ("", None, None, None, None, "x" * 700),
    ]
    for row in rows:
        table.append(row)
    dbf.delete(table[2])
    table.close()


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        table_path = os.path.join(folder, "PEOPLE.DBF")
        make_table(table_path)
        subprocess.run([tool, table_path, "D", DELIMITER, "Y"], check=True)
        export_path = [name for name in os.listdir(folder) if name.upper() == "PEOPLE.XDF"][0]
        memo_path = [name for name in os.listdir(folder) if name.upper() == "PEOPLE.XMF"][0]
        with open(os.path.join(folder, export_path), "rb") as export_file:
            data = export_file.read()
        with open(os.path.join(folder, memo_path), "rb") as memo_file:
            memo_list = memo_file.read()

        for name, text in (("export", data), ("memo list", memo_list)):
            assert text.count(b"\n") == text.count(b"\r\n"), f"{name}: a line does not end in CR LF"
            assert text.endswith(b"\r\n") and b"\x1a" not in text, f"{name}: bad end of file"

        lines = data.decode("cp437").split("\r\n")[:-1]
        assert lines[:4] == ["", "", f" List of {table_path} Records", ""], lines[:4]
        rows = list(csv.reader(lines[6:], delimiter=DELIMITER, quoting=csv.QUOTE_NONE))

        raw_table = dbfread.DBF(table_path, raw=True)
        fields = [(field.name, field.type) for field in raw_table.fields]
        heading = "".join(field.name[:max(field.length, 4)] + DELIMITER for field in raw_table.fields)
        assert lines[4] == heading, lines[4]
        memo_numbers = iter(range(1, 1000))
        expected_rows = [[exported_value(record[name], kind, memo_numbers) for name, kind in fields] + [""]
                         for record in raw_table]
        assert len(rows) == len(expected_rows) == 4, (rows, expected_rows)
        for row, expected in zip(rows, expected_rows):
            assert row == expected, f"\n  export:  {row}\n  dbfread: {expected}"

        references = [record["NOTES"].strip() for record in raw_table]
        texts = [record["NOTES"] for record, reference in zip(dbfread.DBF(table_path, encoding="cp437"), references)
                 if reference.isdigit() and int(reference) > 0]
        expected_list = f"\r\n\r\n List of {table_path} Memos\r\n\r\n"
        for number, text in enumerate(texts, 1):
            expected_list += f"      ************** Memo Number {number} ***************\r\n{text}\r\n\r\n"
        assert memo_list.decode("cp437") == expected_list, memo_list
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
