"""A text file loaded through the file dialog: selected lines stored into fields (Alt+2, and a click in the
database window) and saved with the record, find and replace through the menus, and save-as."""

import os
import struct
import sys

from tmux_driver import TmuxSession, fresh_copy_of


def field_values(table_path, record_number):
    """The stripped field texts of one record of a dBASE table, read straight from its bytes."""
    with open(table_path, "rb") as table:
        data = table.read()
    header_length, record_length = struct.unpack_from("<HH", data, 8)
    fields, offset = [], 32
    while data[offset] != 0x0D:
        fields.append(data[offset + 16])
        offset += 32
    start = header_length + (record_number - 1) * record_length + 1
    values = []
    for length in fields:
        values.append(data[start:start + length].decode("cp437").rstrip())
        start += length
    return values


def main():
    work = fresh_copy_of(os.environ["TABULO_EXAMPLES"])
    note = os.path.join(work, "note.txt")
    with open(note, "wb") as text:
        text.write(b"Jones\nSecond line here\nthird\n")
    with TmuxSession(os.environ["TABULO"], work) as t:
        t.wait_for("F2 NextRec")
        t.keys("M-d")
        t.keys("o")
        t.wait_for("Dbf Selector")
        t.keys("Enter")  # contacts.dbf, the first table
        t.wait_for("-Lovelace")

        t.keys("M-t")
        t.keys("l")
        t.wait_for("Open file")
        t.type("note.txt")
        t.keys("Enter")
        t.wait_for(note)
        t.wait_for("Second line here")

        # Shift+Down selects the first line with its line end; Alt+2 stores it into field 2.
        t.keys("S-Down")
        t.keys("M-2")
        t.wait_for("Field contains data, replace it ??")
        t.keys("y")
        t.wait_for("-Jones")
        t.keys("F6")
        t.wait_gone("-Lovelace")

        # A click on field 3 in the database window's digit strip stores the selected second line there.
        t.keys("S-End")
        t.click(30, 19)
        t.wait_for("Field contains data, replace it ??")
        t.keys("y")
        t.wait_for("-Second line here")
        t.keys("F6")
        t.keys("C-PPage")

        # Find through the menu: the match is selected with the cursor at its end (line 2, column 12).
        t.keys("M-t")
        t.keys("f")
        t.wait_for("Text to find")
        t.type("line")
        t.keys("Enter")
        t.wait_for(" 2:12 ")

        # Replace through the menu, answering the question with Yes.
        t.keys("M-t")
        t.keys("r")
        t.wait_for("New text")
        t.type("third")
        t.keys("Tab")
        t.type("fourth")
        t.keys("Enter")
        t.wait_for("Replace this occurence?")
        t.keys("y")
        t.wait_for("fourth")

        # F9 saves under a new name; the title follows it.
        saved = os.path.join(work, "saved.txt")
        t.keys("F9")
        t.wait_for("Save file as")
        t.type(saved)  # the name line starts with the whole name selected: typing replaces it
        t.keys("Enter")
        t.wait_for(saved)

        t.keys("M-x")
        code = t.exit_code()

    assert code == 0, f"exit code {code}"
    values = field_values(os.path.join(work, "contacts.dbf"), 1)
    assert values[1] == "Jones", f"field 2 holds {values[1]!r}"
    assert values[2] == "Second line here", f"field 3 holds {values[2]!r}"
    with open(saved, "rb") as text:
        assert text.read() == b"Jones\nSecond line here\nfourth\n", "saved text"
    with open(note, "rb") as text:
        assert text.read() == b"Jones\nSecond line here\nthird\n", "the loaded file is untouched"
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
