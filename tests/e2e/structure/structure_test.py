"""Make a table through the dialogs, add and fill a record, read it with dbfread, copy its header."""

import os
import struct

import dbfread

from tmux_driver import TmuxSession, expect, fill_new_record, fresh_copy_of, make_table

TABULO = os.environ["TABULO"]
EXAMPLES = os.environ["TABULO_EXAMPLES"]


def menu_item(session, letter):
    session.wait_for("Record_Ops")
    session.keys("M-d")
    session.wait_for("Make a .DBF File")
    session.keys(letter)


def make_sales(session):
    make_table(session, "SALES", [["name", "c", "20", ""], ["amount", "n", "8", "2"], ["paid", "l", "", ""]])
    screen = session.wait_for("NO RECS")
    expect("NAME" in screen and "AMOUNT" in screen, "names are upper-cased as they are typed", session)


def check_sales(folder, session):
    table = dbfread.DBF(os.path.join(folder, "SALES.DBF"), load=True)
    fields = [(f.name.rstrip(" "), f.type, f.length, f.decimal_count) for f in table.fields]
    expect(fields == [("NAME", "C", 20, 0), ("AMOUNT", "N", 8, 2), ("PAID", "L", 1, 0)],
           f"dbfread reads the fields {fields}", session)
    records = [tuple(r.values()) for r in table.records]
    expect(records == [("Ada Lovelace", 12.5, True)], f"dbfread reads the records {records}", session)


def copy_header(session):
    menu_item(session, "c")
    session.wait_for("Dbf Selector")
    session.wait_for("SALES.DBF")
    session.keys("Home", "Enter")  # upper-case names sort before the lower-case sample tables
    session.wait_for("Name of new File")
    session.type("COPY")
    session.keys("BTab", "Down", "Enter")  # dB4
    session.wait_for("COPY.DBF (dBIV Compatible File)  DataBase Window")
    session.wait_for("NO RECS")


def check_copy(folder, sales_before, session):
    with open(os.path.join(folder, "COPY.DBF"), "rb") as copied:
        data = copied.read()
    with open(os.path.join(folder, "SALES.DBF"), "rb") as sales:
        sales_now = sales.read()
    expect(sales_now == sales_before, "the source table is not touched", session)
    version, count, header_length, record_length = data[0], *struct.unpack("<IHH", data[4:12])
    expect(len(data) == 32 + 3 * 32 + 1, f"the copy holds {len(data)} bytes", session)
    expect((version, count, header_length, record_length) == (0x43, 0, 129, 30),
           f"the copy's header reads {(version, count, header_length, record_length)}", session)
    expect(data[32:128] == sales_before[32:128] and data[128:] == b"\r", "descriptors copied byte for byte", session)
    fields = [(f.name.rstrip(" "), f.type, f.length, f.decimal_count)
              for f in dbfread.DBF(os.path.join(folder, "COPY.DBF")).fields]
    expect(fields == [("NAME", "C", 20, 0), ("AMOUNT", "N", 8, 2), ("PAID", "L", 1, 0)],
           f"dbfread reads the copy's fields {fields}", session)


def refuse_table_with_records(session):
    menu_item(session, "e")
    session.wait_for("Dbf Selector")
    session.wait_for("orders.dbf")
    session.keys("End", "Enter")  # the last name of the list
    session.wait_for("DataBase contains data, Edit is not")  # the box wraps the rest
    session.keys("Enter")
    session.wait_for("orders.dbf (dBIII Compatible File)  DataBase Window")


def main():
    folder = fresh_copy_of(EXAMPLES)
    with TmuxSession(TABULO, folder) as session:
        make_sales(session)
        fill_new_record(session, "SALES.DBF", ["Ada Lovelace", "   12.50", "T"])
        check_sales(folder, session)
        with open(os.path.join(folder, "SALES.DBF"), "rb") as sales:
            sales_before = sales.read()
        copy_header(session)
        check_copy(folder, sales_before, session)
        refuse_table_with_records(session)
        session.keys("M-x")
        expect(session.exit_code() == 0, "Tabulo ends normally", session)
    print("structure end-to-end: ok")


if __name__ == "__main__":
    main()
