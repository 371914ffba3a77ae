#!/usr/bin/env python3
"""Splits heaptrack's peak into the game's own heap and everything else.

Usage: heap_split.py PROGRAM PEAK_STACKS

PEAK_STACKS is heaptrack_print's flame-graph file with the peak cost type:
one line per call stack, root first, frames joined by ';', then the bytes
that stack held at the peak. An allocation counts as the game's own when the
nearest frame above the C and C++ runtime's allocators is a function of
PROGRAM (our code, the standard library templates it instantiates and the
sound library compiled into it); otherwise it belongs to the GL driver, X,
GLFW or another system library.
"""
import re
import subprocess
import sys
from collections import Counter

RUNTIME = re.compile(r" \([\w.-]+\.[chS]\)$|^(malloc|calloc|realloc|free|strdup|strndup|"
                     r"posix_memalign|aligned_alloc|memalign|valloc)$|^operator new")


def normalise(name):
    name = re.sub(r" \[clone [^\]]*\]", "", name.strip())
    previous = None
    while previous != name:     # template arguments, innermost first, as heaptrack shortens them
        previous = name
        name = re.sub(r"<[^<>]*>", "\0", name)
    return name.replace("\0", "<>")


def program_functions(program):
    out = subprocess.run(["nm", "-C", "--defined-only", program], capture_output=True, text=True,
                         check=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tTwW":
            names.add(normalise(parts[2]))
    return names


def owner(frames, ours):
    for frame in reversed(frames):
        if not frame or RUNTIME.search(frame):
            continue
        return normalise(frame) if normalise(frame) in ours else None
    return None


def megabytes(n):
    return f"{n / 1e6:.2f} MB"


def main():
    program, stacks = sys.argv[1], sys.argv[2]
    ours = program_functions(program)
    own, other = Counter(), 0
    for line in open(stacks, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if not line:
            continue
        stack, _, cost = line.rpartition(" ")
        frames = stack.rstrip(";").split(";")
        who = owner(frames, ours)
        if who:
            own[who] += int(cost)
        else:
            other += int(cost)
    total = sum(own.values()) + other
    print(f"memory/peak          {megabytes(total)} in all at the peak")
    print(f"memory/own           {megabytes(sum(own.values()))} of it the game's own (goal: under 8 MB)")
    print(f"memory/driver        {megabytes(other)} GL driver, X, GLFW and other system libraries")
    for name, cost in own.most_common(5):
        print(f"    {megabytes(cost):>9}  {name[:100]}")


if __name__ == "__main__":
    main()
