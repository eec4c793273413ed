"""A new table's first record typed straight in, as a person meets it: no Home, no Ctrl+Y, a 2024 date;
the table named café, which the file system and the screen both get as café."""

import datetime
import os

import dbfread

from tmux_driver import TmuxSession, expect, fill_new_record, fresh_copy_of, make_table

TABULO = os.environ["TABULO"]
EXAMPLES = os.environ["TABULO_EXAMPLES"]


def check_people(folder, session):
    expect("café.DBF".encode() in os.listdir(folder.encode()), f"the name is UTF-8: {os.listdir(folder.encode())}",
           session)
    records = list(dbfread.DBF(os.path.join(folder, "café.DBF"), encoding="cp437"))
    expect(len(records) == 1, f"one record, read {records}", session)
    values = {name.strip(): value for name, value in records[0].items()}
    expect(values == {"NAME": "Smith", "AMT": 12.5, "WHEN": datetime.date(2024, 3, 15)},
           f"dbfread reads {values}", session)


def main():
    folder = fresh_copy_of(EXAMPLES)
    with TmuxSession(TABULO, folder) as session:
        make_table(session, "café", [["name", "c", "20", ""], ["amt", "n", "8", "2"], ["when", "d", "", ""]])
        fill_new_record(session, "café.DBF", ["Smith", "12.50", "03-15-24"])
        check_people(folder, session)
        session.keys("M-x")
        expect(session.exit_code() == 0, "Tabulo ends normally", session)
    print("first contact: ok")


main()
