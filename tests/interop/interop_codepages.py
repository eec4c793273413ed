"""Tables in other code pages: python3-dbf's are shown in their page here, and text typed here in a
declared page reads back as the same text in python3-dbfread and python3-dbf."""
import json
import os
import subprocess
import sys
import tempfile

import dbf
import dbfread

from interop_common import expect_equal

WRITTEN_THERE = [  # python3-dbf codec, the page we must find, the text
    ("cp1252", "1252", "Müller Straße €"),
    ("cp850", "850", "Ærøskøbing"),
    ("cp866", "866", "Москва"),
    ("cp437", "437", "café ½ ñ"),
    ("cp852", "852", "Dvořák"),
]

TYPED_HERE = [  # the page, the codec other software reads its declaration as, the text
    ("1252", None, "Müller €"),
    ("850", None, "Ærøskøbing"),
    ("866", None, "Москва"),
    ("437", None, "café"),
    ("852", None, "Dvořák"),
    ("1251", None, "Жуков"),
    ("UTF-8", "utf-8", "ASCII only, for now"),  # UTF-8 tables are typed in ASCII
    ("ISO-8859-2", "iso-8859-2", "Łódź"),
]


def shown(tool, path):
    done = subprocess.run([tool, "shown", path], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr:
        raise AssertionError("engine could not show %s: %s" % (path, done.stderr))
    return json.loads(done.stdout)


def cpg_encoding(path):
    """The page a .cpg beside the table names, the way a reader that honours it takes it."""
    cpg = os.path.splitext(path)[0] + ".cpg"
    return open(cpg).read().strip() if os.path.exists(cpg) else None


def main(tool):
    with tempfile.TemporaryDirectory() as folder:
        for codec, page, text in WRITTEN_THERE:
            path = os.path.join(folder, "there_%s.dbf" % codec)
            table = dbf.Table(path, "name C(20)", dbf_type="db3", codepage=codec)
            table.open(dbf.READ_WRITE)
            table.append((text,))
            table.close()
            seen = shown(tool, path)
            expect_equal(seen["page"], page, "page of a python3-dbf table in " + codec)
            expect_equal(seen["values"][0].rstrip(), text, "python3-dbf text in " + codec)

        for page, codec, text in TYPED_HERE:
            path = os.path.join(folder, "here_%s.dbf" % page)
            done = subprocess.run([tool, "typed", path, page, text], capture_output=True, text=True)
            if done.returncode != 0 or done.stderr:
                raise AssertionError("engine could not type %r in %s: %s" % (text, page, done.stderr))
            expect_equal(cpg_encoding(path), None if codec is None else page, ".cpg of a new %s table" % page)
            read = list(dbfread.DBF(path, encoding=codec))  # None: the header's language driver decides
            expect_equal(list(read[0].values())[0].rstrip(), text, "dbfread of text typed in " + page)
            if codec is None:
                table = dbf.Table(path)
                table.open(dbf.READ_ONLY)
                expect_equal(table[0][0].rstrip(), text, "python3-dbf of text typed in " + page)
                table.close()
            expect_equal(shown(tool, path)["values"][0].rstrip(), text, "our reading of text typed in " + page)
    print("tables in other code pages read and written correctly")


if __name__ == "__main__":
    main(sys.argv[1])
