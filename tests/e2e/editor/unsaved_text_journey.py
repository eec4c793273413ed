"""Text windows that never lose text: the edits that crashed on a file of mixed line ends, saved and
compared byte for byte, and the question on closing a modified window (Cancel, No, Yes) and on leaving
the program, with a new file made by its first save."""

import os
import sys

from tmux_driver import TmuxSession, fresh_copy_of

MIXED = b"A\rB\nC\r\n"  # a lone CR, a lone LF, a CR LF: as in logs with progress lines


def read(path):
    with open(path, "rb") as f:
        return f.read()


def load(t, work, name):
    t.keys("M-t")
    t.keys("l")
    t.wait_for("Open file")
    t.type(name)
    t.keys("Enter")
    t.wait_for(os.path.join(work, name))


def main():
    work = fresh_copy_of(os.environ["TABULO_EXAMPLES"])
    for name in ("mixed.txt", "log.txt"):
        with open(os.path.join(work, name), "wb") as f:
            f.write(MIXED)
    with TmuxSession(os.environ["TABULO"], work) as t:
        t.wait_for("F2 NextRec")

        # Down, Del, Ctrl+Y once crashed here; the deletion joins the lone CR and LF into one line end.
        load(t, work, "mixed.txt")
        t.keys("Down", "DC", "C-y")
        t.wait_for(" 2:1 ")
        t.keys("F9")  # Save Text asks for the name, offering the window's own
        t.wait_for("Save file as")
        t.keys("Enter")
        t.wait_gone("Save file as")
        t.wait_gone("\u263c")  # the modified mark goes with the save

        # Down, Right, Backspace, Ctrl+K H: the same state reached from the other side.
        load(t, work, "log.txt")
        t.keys("Down", "Right", "BSpace", "C-k", "h")
        t.type("x")
        t.wait_for(" 2:2 ")

        # Closing it asks; Cancel keeps the window, No closes it without saving.
        t.keys("F10")
        t.wait_for("Save changes to")
        t.keys("Escape")
        t.wait_gone("Save changes to")
        t.wait_for(os.path.join(work, "log.txt"))
        t.keys("F10")
        t.wait_for("Save changes to")
        t.keys("n")
        t.wait_gone(os.path.join(work, "log.txt"))

        # Yes saves the window it closes.
        t.wait_for(os.path.join(work, "mixed.txt"))
        t.type("z")
        t.keys("F10")
        t.wait_for("Save changes to")
        t.keys("y")
        t.wait_gone(os.path.join(work, "mixed.txt"))

        # A name that does not exist yet opens an empty window; leaving the program asks about it.
        load(t, work, "new.txt")
        t.type("hello")
        t.keys("Enter")
        t.keys("M-x")
        t.wait_for("Save changes to")
        t.keys("y")
        code = t.exit_code()

    assert code == 0, f"exit code {code}"
    assert read(os.path.join(work, "mixed.txt")) == b"A\r\nz", read(os.path.join(work, "mixed.txt"))
    assert read(os.path.join(work, "mixed.bak")) == b"A\r\n", "the backup holds the version saved before"
    assert read(os.path.join(work, "log.txt")) == MIXED, "No leaves the file as it was"
    assert not os.path.exists(os.path.join(work, "log.bak")), "nothing was saved, so nothing was backed up"
    assert read(os.path.join(work, "new.txt")) == b"hello\n", "a new file ends its lines the Linux way"
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
