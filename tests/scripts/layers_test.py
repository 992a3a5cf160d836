#!/usr/bin/env python3
"""scripts/layers.py on small source trees: it passes a ladder and names every way to break one."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "layers.py")


def check(files):
    """Runs the script on a src/ of {path: text}; gives its status and its fault report."""
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
        return run.returncode, run.stdout, run.stderr


class Layers(unittest.TestCase):
    def test_a_ladder_passes_and_is_drawn_with_its_counts(self):
        code, out, err = check({
            "main.cpp": '#include "run/rooms.h"\n#include "platform/game.h"\n',
            "run/rooms.h": '#include "shared/hud.h"\n#include "shared/hud.h"\n',
            "run/rooms.cpp": '#include "rooms.h"\n',  # beside itself: no edge
            "shared/hud.h": '#include "platform/game.h"\n#include <string>\n',
            "platform/game.h": '#include "baked_fonts.h"\n',  # made at build time
            "platform/sdl/window.cpp": "#include <SDL.h>\n",
        })
        self.assertEqual((code, err), (0, ""))
        self.assertIn("run           -> shared 2", out)
        self.assertIn("src/          -> run 1, platform 1", out)

    def test_each_fault_is_named(self):
        # table: the tree, then what the report must name
        cases = [
            ({"menus/a.cpp": '#include "run/b.h"\n', "run/b.h": ""},
             ["menus includes run, which stands above it", "menus/a.cpp includes run/b.h"]),
            ({"meta/a.cpp": '#include "records/b.h"\n', "records/b.h": ""},
             ["meta includes records, which stands beside it"]),
            ({"platform/a.h": '#include "state/b.h"\n', "state/b.h": '#include "platform/a.h"\n'},
             ["reach each other through includes: platform, state"]),
            # a longer way round: each include alone could be allowed, the three together not
            ({"farm/a.h": '#include "items/b.h"\n', "items/b.h": '#include "menus/c.h"\n',
              "menus/c.h": '#include "farm/a.h"\n'},
             ["reach each other through includes: farm, items, menus"]),
            ({"gizmos/a.h": "", "run/b.cpp": '#include "gizmos/a.h"\n'},
             ["gizmos is on no step of the ladder"]),
            ({"run/a.cpp": "#include <SDL_mixer.h>\n", "platform/b.cpp": '#include "SDL.h"\n'},
             ["run/a.cpp includes the SDL header SDL_mixer.h",
              "platform/b.cpp includes the SDL header SDL.h"]),
        ]
        for files, faults in cases:
            with self.subTest(files=sorted(files)):
                code, _, err = check(files)
                self.assertEqual(code, 1)
                for fault in faults:
                    self.assertIn(fault, err)


if __name__ == "__main__":
    unittest.main()
