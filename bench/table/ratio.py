#!/usr/bin/env python3
"""Runs bench_table and prints how the record readers compare with plain 1 MiB block reads.

usage: ratio.py path/to/bench_table
"""
import json
import subprocess
import sys

done = subprocess.run([sys.argv[1], "--benchmark_format=json"], capture_output=True, text=True, check=True)
times = {b["name"]: b["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
         for b in json.loads(done.stdout)["benchmarks"]}
limit = times["BM_ReadFileIn1MiBBlocks"]
print("open table:            %8.3f ms" % (times["BM_OpenTable"] * 1e3))
print("1 MiB blocks (limit):  %8.1f ms" % (limit * 1e3))
for name in ("BM_ReadAllRecords_ReadRecord", "BM_ReadAllRecords_RecordScanner"):
    print("%-22s %8.1f ms  = %.1f x the limit" % (name.split("_")[-1] + ":", times[name] * 1e3, times[name] / limit))
