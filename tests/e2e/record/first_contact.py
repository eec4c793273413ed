"""A new table's first record typed straight in, as a person meets it: no Home, no Ctrl+Y, a 2024 date."""

import datetime
import os

import dbfread

from tmux_driver import TmuxSession, fresh_copy_of

TABULO = os.environ["TABULO"]
EXAMPLES = os.environ["TABULO_EXAMPLES"]


def expect(condition, message, session):
    if not condition:
        raise AssertionError(f"{message}; the screen was:\n{session.text()}")


def make_people(session):
    session.wait_for("Record_Ops")
    session.keys("M-d")
    session.wait_for("Make a .DBF File")
    session.keys("m")
    session.wait_for("Name of new File")
    session.type("PEOPLE")
    session.keys("Enter")
    session.wait_for("PEOPLE.DBF Fields")
    session.keys("M-a", "M-a", "M-a")
    for row in (["name", "c", "20", ""], ["amt", "n", "8", "2"], ["when", "d", "", ""]):
        for column in row:
            if column:
                session.type(column)
            session.keys("Tab")
    session.wait_for("WHEN")
    session.keys("M-s")
    session.wait_for("PEOPLE.DBF (dBIII+ Compatible File)  DataBase Window")


def type_first_record(session):
    session.keys("F5")
    session.wait_for(" Record:1 ")
    session.keys("F4")
    session.wait_for("PEOPLE.DBF Record 1 Edit/View")
    session.type("Smith")
    session.wait_for("Smith")
    session.keys("Tab")
    session.type("12.50")
    session.keys("Tab")
    session.type("03-15-24")
    session.wait_for("03-15-24")
    session.keys("Enter")  # Save Rec
    session.wait_gone("Edit/View")
    session.wait_for("Smith")


def check_people(folder, session):
    records = list(dbfread.DBF(os.path.join(folder, "PEOPLE.DBF"), encoding="cp437"))
    expect(len(records) == 1, f"one record, read {records}", session)
    values = {name.strip(): value for name, value in records[0].items()}
    expect(values == {"NAME": "Smith", "AMT": 12.5, "WHEN": datetime.date(2024, 3, 15)},
           f"dbfread reads {values}", session)


def main():
    folder = fresh_copy_of(EXAMPLES)
    with TmuxSession(TABULO, folder) as session:
        make_people(session)
        type_first_record(session)
        check_people(folder, session)
        session.keys("M-x")
        expect(session.exit_code() == 0, "Tabulo ends normally", session)
    print("first contact: ok")


main()
