#!/usr/bin/env python3
"""Writes the whole art kit: every SVG under resources/Art and every skeleton under resources/Skeletons.

Run from anywhere:  python3 resources/Art/generate.py            rewrite the kit
                    python3 resources/Art/generate.py --check    exit 1 when the files differ from the generator
The output is deterministic; change a palette or a shape in artgen/ and run it again."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the resources folder free of caches
sys.path.insert(0, HERE)

from artgen import build  # noqa: E402

if __name__ == "__main__":
    sys.exit(build.main(os.path.dirname(HERE), sys.argv[1:]))
