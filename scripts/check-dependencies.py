#!/usr/bin/env python3
"""Checks the include graph between the top-level folders.

Each quoted #include is resolved to the folder that holds the header (a header of the including file's own
folder wins; a name that no folder holds, a system header, is ignored). It fails, printing why, when the
folders depend on each other in a cycle, or when a folder that ships in a program depends on the tests or
their support (tests/, testing/, tools/). Prints the folder graph either way.

Usage: check-dependencies.py [repository root]
"""
import collections
import os
import re
import sys

SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.c', '.rc')
SKIPPED = {'build', '.git'}
# Folders that only tests, benchmarks and demonstrations build on.
NOT_SHIPPED = {'tests', 'testing', 'tools'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED)
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def top_folder(path):
    parts = path.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def folder_graph(root):
    files = list(source_files(root))
    # An include names a header by its path below some include directory: match it by its ending.
    headers_by_name = collections.defaultdict(set)
    for path in files:
        headers_by_name[os.path.basename(path)].add(path)
    graph = collections.defaultdict(set)
    for path in files:
        own = top_folder(path)
        if own is None:
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for included in INCLUDE.findall(text):
            candidates = {h for h in headers_by_name.get(os.path.basename(included), ())
                          if h.replace(os.sep, '/').endswith(included)}
            folders = {top_folder(h) for h in candidates} - {None}
            if own in folders or not folders:
                continue
            if len(folders) > 1:
                sys.exit(f'{path}: "{included}" is a header of several folders: {", ".join(sorted(folders))}')
            graph[own] |= folders
    return graph


def find_cycle(graph):
    """One cycle of folders as a list (first == last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for successor in sorted(graph.get(node, ())):
            if state.get(successor) == 'open':
                return stack[stack.index(successor):] + [successor]
            if successor not in state:
                cycle = visit(successor)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = 'closed'
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    graph = folder_graph(root)
    for folder in sorted(graph):
        print(f'{folder} -> {" ".join(sorted(graph[folder]))}')
    faults = []
    cycle = find_cycle(graph)
    if cycle:
        faults.append('the folders depend on each other in a cycle: ' + ' -> '.join(cycle))
    for folder in sorted(set(graph) - NOT_SHIPPED):
        for wrong in sorted(graph[folder] & NOT_SHIPPED):
            faults.append(f'{folder}/ ships in a program but depends on {wrong}/')
    for fault in faults:
        print('dependency fault:', fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
