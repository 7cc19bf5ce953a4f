#!/usr/bin/env python3
"""Lists the include circles among the modules of the source folders given (game by default).

A module is a header with the source file of the same name (Card.h with Card.cpp), keyed by its
top two folders and its name (game/play/Card). Module A depends on module B when A's header or
source includes B's header (a quoted include, looked up beside the including file first, then
by its path below an include folder). Every group of modules that reach one another through
their includes is printed with the include lines that join them; "no include circles" when
there is none. Run it from the top of the tree: python3 tools/include_circles.py game engine
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def module_of(path):
    parts = path.split(os.sep)
    return "/".join(parts[:2]) + "/" + os.path.splitext(parts[-1])[0]


def read_graph(roots):
    files = []
    for root in roots:
        for folder, _, names in os.walk(root):
            files += [os.path.join(folder, n) for n in names if n.endswith((".h", ".cpp"))]
    known = set(files)
    headers = defaultdict(list)
    for path in files:
        if path.endswith(".h"):
            headers[os.path.basename(path)].append(path)
    edges = defaultdict(lambda: defaultdict(list))
    for path in sorted(files):
        source = module_of(path)
        with open(path, encoding="utf-8", errors="replace") as text:
            for line in text:
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(1)
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                targets = [beside] if beside in known else [
                    h for h in headers.get(os.path.basename(name), []) if h.endswith("/" + name)]
                for target in targets:
                    if module_of(target) != source:
                        edges[source][module_of(target)].append(f"{path}: {name}")
    return {module_of(p) for p in files}, edges


def circles(nodes, edges):
    """The strongly connected groups of two or more modules (Tarjan's algorithm)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in edges[node]:
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(groups)


def main():
    nodes, edges = read_graph(sys.argv[1:] or ["game"])
    groups = circles(nodes, edges)
    if not groups:
        print("no include circles")
    for group in groups:
        print("circle:", ", ".join(group))
        members = set(group)
        for source in group:
            for target in sorted(edges[source]):
                if target in members:
                    print(f"  {source} -> {target}   ({'; '.join(edges[source][target])})")


if __name__ == "__main__":
    main()
