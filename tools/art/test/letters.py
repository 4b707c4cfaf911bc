# One block letter "L", 1 tall, made by the models' own text helper and facing +z, for the test that
# modelled writing reads the right way round in the game (the signs, the pads' values, the finish line).
# blender -b --factory-startup -P tools/art/test/letters.py -- OUT.glb
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import art  # noqa: E402

out = os.path.abspath(sys.argv[sys.argv.index("--") + 1])
art.reset()
art.text("L", 1.0, (0, 0.5, 0), "white", depth=0.05)
art.export(out)
