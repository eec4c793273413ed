"""Shared pieces of the interop tests: the engine's reading of a table, and dbfread's."""
import json
import subprocess

import dbfread


def engine_dump(tool, path):
    """The table as the engine reads it: fields, and records with raw values and memo texts."""
    done = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("engine could not open %s: %s" % (path, done.stderr))
    if done.stderr:
        raise AssertionError("engine reported while reading %s: %s" % (path, done.stderr))
    return json.loads(done.stdout)


def memo_text(value):
    """dbfread's memo text up to the 1Ah terminator: for dBIV memos it reads as many bytes as the
    block's length word gives, which counts the 8-byte block header, so the terminator and a few
    zeros come along."""
    return (value or "").split("\x1a", 1)[0]


def shown_names(record):
    return {name.split("\0")[0].replace(" ", ""): value for name, value in record.items()}


def dbfread_table(path):
    """dbfread's reading: fields, live records, deleted records; raw values, memo fields as text."""
    raw = dbfread.DBF(path, raw=True, load=True, encoding="latin-1")
    parsed = dbfread.DBF(path, load=True, encoding="latin-1")

    def values(raw_records, parsed_records):
        rows = []
        for raw_record, parsed_record in zip(raw_records, parsed_records):
            row = []
            for field in raw.fields:
                if field.type == "M":
                    row.append(memo_text(parsed_record[field.name]))
                else:
                    row.append(raw_record[field.name].decode("latin-1"))
            rows.append(row)
        return rows

    # Names as shown: up to the first 00h, blanks dropped (the engine's display names drop them too).
    fields = [[f.name.split("\0")[0].replace(" ", ""), f.type, f.length, f.decimal_count] for f in raw.fields]
    return {
        "version": raw.header.dbversion,
        "fields": fields,
        "live": values(raw.records, parsed.records),
        "deleted": values(raw.deleted, parsed.deleted),
        "parsed_live": [shown_names(r) for r in parsed.records],  # memo values as dbfread gives them
        "parsed_deleted": [shown_names(r) for r in parsed.deleted],
    }


def split_by_flag(dump):
    live = [r["values"] for r in dump["records"] if not r["deleted"]]
    deleted = [r["values"] for r in dump["records"] if r["deleted"]]
    return live, deleted


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_equal(actual, expected, what):
    check(actual == expected, "%s:\n  got      %r\n  expected %r" % (what, actual, expected))


def expect_same_reading(tool, path):
    """The engine and dbfread read the same names, types, lengths, decimals, values, flags, memos."""
    ours = engine_dump(tool, path)
    theirs = dbfread_table(path)
    shown = [[name.split("\0")[0]] + rest for name, *rest in ours["fields"]]
    expect_equal(shown, theirs["fields"], path + " fields")
    live, deleted = split_by_flag(ours)
    expect_equal(live, theirs["live"], path + " live records")
    expect_equal(deleted, theirs["deleted"], path + " deleted records")
    return ours, theirs
