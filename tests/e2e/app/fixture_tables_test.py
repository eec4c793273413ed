"""The tabulo binary opens every fixture table, sound, damaged or malformed, and keeps running."""

import os
import shutil
import sys
import tempfile

from tmux_driver import TmuxSession

TABULO = os.environ["TABULO"]
FIXTURES = sys.argv[1]


def tables():
    for folder in ("", "damaged", "malformed"):
        path = os.path.join(FIXTURES, folder)
        for name in sorted(os.listdir(path)):
            if name.lower().endswith(".dbf"):
                yield folder, os.path.join(path, name)


def try_table(folder, table):
    work = tempfile.mkdtemp(prefix="tabulo-e2e-")
    shutil.copy(table, work)
    memo = table[:-4] + ".dbt"
    if os.path.exists(memo):
        shutil.copy(memo, work)
    with TmuxSession(TABULO, work) as session:
        session.wait_for("Record_Ops")
        session.keys("M-d")
        session.wait_for("Open a .DBF File")
        session.keys("o")
        session.wait_for("Dbf Selector")
        session.keys("Enter")
        if folder == "malformed":
            session.wait_for("Error reading .DBF file")
            session.keys("Enter")
        elif os.path.basename(table) == "no_memo_file.dbf":
            session.wait_for("not Found")
            session.keys("Enter")
        else:
            session.wait_for("DataBase Window")
            # Walk to the end and back, answering any message on the way.
            for key in ("S-F3", "F2", "S-F2", "F3"):
                session.keys(key)
                if "Deleted Record Requested" in session.text() or "out of Range" in session.text():
                    session.keys("Enter")
        session.keys("Escape", "M-x")
        code = session.exit_code()
        if code != 0:
            raise AssertionError(f"{table}: the program ended with code {code}:\n{session.text()}")
    shutil.rmtree(work)


def main():
    for folder, table in tables():
        try_table(folder, table)
    print("every fixture table opened without harm")


if __name__ == "__main__":
    main()
