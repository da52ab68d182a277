#!/usr/bin/env python3
"""Checks the include graph between the folders.

The nodes are the top-level folders and the programs in programs/ (programs/quenrick-cli beside device), and
the win32/ and linux/ folders of each of them as nodes of their own (device/win32 beside device). Each quoted
#include is resolved to the node that holds the header (a header of the including file's own node wins; a name
that no node holds, a system header, is ignored; a name that several nodes hold is a fault, as the include
would not say which). It fails, printing why, when the nodes depend on each other in a cycle, when a node that
ships in a program depends on the tests or their support (tests/, testing/, tools/), or when a portable node
(one in PORTABLE: a library or the command line, without its platform folders) includes a Windows header or
depends on a node that does not build without Windows. It fails too when a library depends on a program (a
node in programs/). Prints the graph either way.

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
# Folders whose code is plain C++ that builds natively too; what needs a platform lives in their
# platform folders.
PORTABLE = {'unicode', 'device', 'programs/quenrick-cli', 'calibration', 'check', 'info', 'texts',
            'touchtest'}
# The folder of the programs, each a node of its own as a top-level folder is.
PROGRAMS = 'programs'
PLATFORM_FOLDERS = {'win32', 'linux'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.MULTILINE)
# Headers of the Windows SDK, and those of its libraries the programs use.
WINDOWS_HEADERS = {
    'windows.h', 'windowsx.h', 'winbase.h', 'winuser.h', 'wingdi.h', 'winerror.h', 'winternl.h', 'winnt.h',
    'commctrl.h', 'commdlg.h', 'objidl.h', 'gdiplus.h', 'setupapi.h', 'hidsdi.h', 'hidpi.h', 'hidusage.h',
    'hidclass.h', 'shellapi.h', 'shlobj.h', 'cfgmgr32.h', 'devguid.h', 'initguid.h', 'dbt.h', 'tchar.h',
    'process.h', 'io.h',
}


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED)
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def node_of(path):
    """The node a file belongs to: its top-level folder or program, or that one's platform folder."""
    parts = path.split(os.sep)
    depth = 2 if parts[0] == PROGRAMS else 1
    if len(parts) <= depth:
        return None
    if len(parts) > depth + 1 and parts[depth] in PLATFORM_FOLDERS:
        return '/'.join(parts[:depth + 1])
    return '/'.join(parts[:depth])


def folder_graph(root):
    """The graph of nodes, and for each node the Windows headers its files include."""
    files = list(source_files(root))
    # An include names a header by its path below some include directory: match it by its ending.
    headers_by_name = collections.defaultdict(set)
    for path in files:
        headers_by_name[os.path.basename(path)].add(path)
    graph = collections.defaultdict(set)
    windows_uses = collections.defaultdict(set)
    for path in files:
        own = node_of(path)
        if own is None:
            continue
        graph[own]  # every node is in the graph, with or without successors
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for included in SYSTEM_INCLUDE.findall(text):
            if included.lower() in WINDOWS_HEADERS:
                windows_uses[own].add(f'{path}: <{included}>')
        for included in INCLUDE.findall(text):
            candidates = {h for h in headers_by_name.get(os.path.basename(included), ())
                          if h.replace(os.sep, '/').endswith(included)}
            nodes = {node_of(h) for h in candidates} - {None}
            if own in nodes or not nodes:
                continue
            if len(nodes) > 1:
                sys.exit(f'{path}: "{included}" is a header of several folders: {", ".join(sorted(nodes))}')
            graph[own] |= nodes
    return graph, windows_uses


def reaches_windows(graph, windows_uses):
    """The nodes that include a Windows header themselves or depend on a node that does."""
    reaching = {node for node in graph if windows_uses.get(node)}
    changed = True
    while changed:
        changed = False
        for node, successors in graph.items():
            if node not in reaching and successors & reaching:
                reaching.add(node)
                changed = True
    return reaching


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
    graph, windows_uses = folder_graph(root)
    for folder in sorted(graph):
        if graph[folder]:
            print(f'{folder} -> {" ".join(sorted(graph[folder]))}')
    faults = []
    cycle = find_cycle(graph)
    if cycle:
        faults.append('the folders depend on each other in a cycle: ' + ' -> '.join(cycle))
    shipped = {node for node in graph if node.split('/')[0] not in NOT_SHIPPED}
    for folder in sorted(shipped):
        for wrong in sorted(node for node in graph[folder] if node not in shipped):
            faults.append(f'{folder}/ ships in a program but depends on {wrong}/')
    for folder in sorted(node for node in shipped if node.split('/')[0] != PROGRAMS):
        for wrong in sorted(node for node in graph[folder] if node.split('/')[0] == PROGRAMS):
            faults.append(f'{folder}/ is a library but depends on a program: {wrong}/')
    windows = reaches_windows(graph, windows_uses)
    for folder in sorted(PORTABLE & set(graph)):
        for use in sorted(windows_uses.get(folder, ())):
            faults.append(f'{folder}/ is portable but includes a Windows header: {use}')
        for wrong in sorted(graph[folder] & windows):
            faults.append(f'{folder}/ is portable but depends on {wrong}/, which needs Windows')
    for fault in faults:
        print('dependency fault:', fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
