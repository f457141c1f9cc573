#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a command RUNS times as a whole process (its output to /dev/null) and
# prints the median wall and CPU time (user + system, all threads) in ms,
# with the 10th and 90th percentile in brackets:
#
#   bench/tools/time_runs.py RUNS COMMAND [ARG...]
#   bench/tools/time_runs.py 30 build-bench/cli/sendora-cli convert /tmp/list10000.conf /tmp/out.conf
#
# The peak resident set size is /usr/bin/time -f %M's business (the child
# started here shares this program's memory until it executes).
import os
import statistics
import sys
import time

runs = int(sys.argv[1])
command = sys.argv[2:]
walls, cpus = [], []
for _ in range(runs):
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    walls.append((time.perf_counter() - start) * 1000)
    if status != 0:
        sys.exit(f"{command[0]} failed (wait status {status})")
    cpus.append((usage.ru_utime + usage.ru_stime) * 1000)


def figure(values):
    ordered = sorted(values)
    return f"{statistics.median(values):.1f} [{ordered[len(values) // 10]:.1f}-{ordered[len(values) * 9 // 10]:.1f}]"


print(f"wall {figure(walls)} ms | cpu {figure(cpus)} ms")
