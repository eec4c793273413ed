"""A new table's first record typed straight in, as a person meets it: no Home, no Ctrl+Y, a 2024 date."""

import datetime
import os

import dbfread

from tmux_driver import TmuxSession, expect, fill_new_record, fresh_copy_of, make_table

TABULO = os.environ["TABULO"]
EXAMPLES = os.environ["TABULO_EXAMPLES"]


def check_people(folder, session):
    records = list(dbfread.DBF(os.path.join(folder, "PEOPLE.DBF"), encoding="cp437"))
    expect(len(records) == 1, f"one record, read {records}", session)
    values = {name.strip(): value for name, value in records[0].items()}
    expect(values == {"NAME": "Smith", "AMT": 12.5, "WHEN": datetime.date(2024, 3, 15)},
           f"dbfread reads {values}", session)


def main():
    folder = fresh_copy_of(EXAMPLES)
    with TmuxSession(TABULO, folder) as session:
        make_table(session, "PEOPLE", [["name", "c", "20", ""], ["amt", "n", "8", "2"], ["when", "d", "", ""]])
        fill_new_record(session, "PEOPLE.DBF", ["Smith", "12.50", "03-15-24"])
        check_people(folder, session)
        session.keys("M-x")
        expect(session.exit_code() == 0, "Tabulo ends normally", session)
    print("first contact: ok")


main()
