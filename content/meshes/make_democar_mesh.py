#!/usr/bin/env python3
"""Writes the demo car's body mesh (democar.obj) from the size of its truss.

The mesh is a simple sedan inside the lattice's box: a lower body over the whole length, a cabin
with sloped windscreen and rear window, and four wheels. The windscreen, the rear window and the
cabin's sides are the windows: the second material ("glass", sub-mesh 1) after the paint. Every side is cut into cells of at most
CELL metres so that the skinning (four nearest nodes per vertex) shows the dents; sides keep their
own vertices so that the recalculated normals stay flat. Triangles wind so that
cross(b - a, c - a) points out of the body, like the truss faces.

Usage: make_democar_mesh.py TRUSS.json OUT.obj
"""

import json
import math
import sys

from obj_builder import ObjBuilder


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        nodes = json.load(f)["nodePosition"]
    lo = [min(p[i] for p in nodes) for i in range(3)]
    hi = [max(p[i] for p in nodes) for i in range(3)]
    length, height, width = hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]
    x0, x1 = lo[0], hi[0]  # the front (low x, the "BodyFront" node set) to the back
    y0 = lo[1]
    z0, z1 = lo[2], hi[2]

    obj = ObjBuilder("demo car body, made by content/meshes/make_democar_mesh.py from the truss size",
                     cells_by_longer_edge=False)
    sill = y0 + 0.12 * height
    belt = y0 + 0.58 * height
    roof = y0 + 0.98 * height
    # Lower body: a box with a slightly raked nose and tail.
    obj.prism([[x0, sill + 0.1 * height], [x0 + 0.04 * length, sill], [x1 - 0.04 * length, sill],
               [x1, sill + 0.1 * height], [x1, belt], [x0, belt]], z0, z1)
    # Cabin: windscreen from 30 % of the length, roof from 42 % to 75 %, rear window to 88 %.
    inset = 0.06 * width
    obj.prism([[x0 + 0.30 * length, belt], [x0 + 0.88 * length, belt], [x0 + 0.75 * length, roof],
               [x0 + 0.42 * length, roof]], z0 + inset, z1 - inset,
              edge_materials=["paint", "glass", "paint", "glass"], cap_material="glass")
    # Wheels: octagonal discs under the body at 20 % and 80 % of the length.
    radius = 0.24 * height
    tyre = 0.14 * width
    for fx in (0.2, 0.8):
        cx, cy = x0 + fx * length, y0 + radius
        ring = [[cx + radius * math.cos(2 * math.pi * k / 8), cy + radius * math.sin(2 * math.pi * k / 8)]
                for k in range(8)]
        obj.prism(ring, z0, z0 + tyre)
        obj.prism(ring, z1 - tyre, z1)
    obj.write(sys.argv[2])


if __name__ == "__main__":
    main()
