#!/usr/bin/python3
"""CPU time a terminal program uses while it sits idle in an 80x25 tmux terminal (goal: under 0.05 s in 10 s).

Usage: measure_idle_cpu.py [--seconds N] program [arguments...]
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from tmux_driver import TmuxSession  # noqa: E402


def cpu_seconds(pid):
    """User and system time, in clock ticks (10 ms): fine enough for a 50 ms goal."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def program_of(shell):
    """The pane runs a shell that runs the program: its only child."""
    with open(f"/proc/{shell}/task/{shell}/children") as children:
        found = children.read().split()
    return int(found[0]) if found else shell


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=1.0, help="time given to start and draw first")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = " ".join(options.command)
    with TmuxSession(command, cwd=os.getcwd()) as session:
        time.sleep(options.settle)
        shell = int(session._tmux("display-message", "-p", "-t", session.name, "#{pane_pid}").strip())
        pid = program_of(shell)
        before = cpu_seconds(pid)
        time.sleep(options.seconds)
        used = cpu_seconds(pid) - before
        with open(f"/proc/{pid}/comm") as comm:
            name = comm.read().strip()
    print(f"{name}: idle CPU time over {options.seconds:g} s: {used:.2f} s ({'within' if used < 0.05 else 'over'} the 0.05 s goal)")


if __name__ == "__main__":
    main()
