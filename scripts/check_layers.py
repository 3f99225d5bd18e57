#!/usr/bin/env python3
"""Fails when a file includes from a layer above its own.

The layers, lowest first: engine, framework, game. Each one may include itself and the layers below. The same holds
for the tests: tests/engine and tests/support/engine are the engine's, tests/framework and tests/support/framework the
framework's, everything else under tests/ (the game's runtime in tests/support, the game's and end-to-end tests) and
bench/, tools/ and src/main.cpp sit on top. The build enforces the same through each library's include root; this
check also sees relative includes and names the offending line.

    scripts/check_layers.py [ROOT]      exit 0 when every include points down or sideways, 1 otherwise
"""
import os
import re
import sys

LAYERS = ["engine", "framework", "game"]
TOP = len(LAYERS)  # main.cpp, tools, benchmarks, the game's tests
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of(rel):
    """The layer of a path relative to the root, or None when it belongs to none (system, third-party)."""
    parts = rel.replace(os.sep, "/").split("/")
    if parts[0] == "src" and len(parts) > 1:
        if parts[1] in LAYERS:
            return LAYERS.index(parts[1])
        return TOP
    if parts[0] == "tests" and len(parts) > 1:
        if parts[1] == "support":
            if len(parts) > 2 and parts[2] in LAYERS[:-1] and len(parts) > 3:
                return LAYERS.index(parts[2])
            return TOP
        if parts[1] in LAYERS[:-1]:
            return LAYERS.index(parts[1])
        return TOP
    if parts[0] in ("bench", "tools"):
        return TOP
    return None


def resolve(root, including, text):
    """The root-relative path an include line names, trying what the build's include paths would."""
    here = os.path.dirname(including)
    candidates = [os.path.normpath(os.path.join(here, text))]
    first = text.split("/")[0]
    if first in LAYERS:
        candidates.append(os.path.join("src", text))
    candidates.append(os.path.normpath(text))
    for c in candidates:
        if os.path.exists(os.path.join(root, c)):
            return c
    # A missing file still counts by its name, so a typo cannot hide an upward include.
    if first in LAYERS:
        return os.path.join("src", text)
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    checked = 0
    for top in ("src", "tests", "bench", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                own = layer_of(rel)
                if own is None:
                    continue
                checked += 1
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    target = resolve(root, rel, match.group(1))
                    if target is None:
                        continue
                    theirs = layer_of(target)
                    if theirs is not None and theirs > own:
                        line = text.count("\n", 0, match.start()) + 1
                        faults.append(f'{rel}:{line}: includes "{match.group(1)}" from a layer above its own')
    for f in faults:
        print(f)
    if faults:
        print(f"layers: {len(faults)} upward include(s)")
        return 1
    print(f"layers: {checked} files, every include points down or sideways")
    return 0


if __name__ == "__main__":
    sys.exit(main())
