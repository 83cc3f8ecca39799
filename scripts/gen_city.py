#!/usr/bin/env python3
"""Writes assets/levels/city/map.json: the city's road grid, junction signals,
building blocks, sidewalks, trees and spawner places. A development tool; the
build reads only the JSON. Run it again after changing the layout rules."""
import json
import os
import random

random.seed(7)
LINES = [-400, -200, 0, 200, 400]
ROAD_WIDTH = 12.0
SIDEWALK = 4.0
PARKS = {(1, 2), (2, 1)}  # grid cells kept as parks (x index, z index)

roads, junctions, blocks, walkable, trees, spawners, stops = [], [], [], [], [], [], []

def rid(kind, a, b):
    return f"{kind}{a}_{b}"

for zi, z in enumerate(LINES):
    for xi in range(len(LINES) - 1):
        roads.append({"id": rid("h", zi, xi), "points": [[LINES[xi], z], [LINES[xi + 1], z]],
                      "width": ROAD_WIDTH})
for xi, x in enumerate(LINES):
    for zi in range(len(LINES) - 1):
        roads.append({"id": rid("v", xi, zi), "points": [[x, LINES[zi]], [x, LINES[zi + 1]]],
                      "width": ROAD_WIDTH})

for zi, z in enumerate(LINES):
    for xi, x in enumerate(LINES):
        horiz = [rid("h", zi, k) for k in (xi - 1, xi) if 0 <= k < len(LINES) - 1]
        vert = [rid("v", xi, k) for k in (zi - 1, zi) if 0 <= k < len(LINES) - 1]
        j = {"id": f"j{xi}_{zi}", "position": [x, z]}
        if len(horiz) + len(vert) >= 3:
            j["phases"] = [horiz, vert]
            j["phaseSeconds"] = 14
        junctions.append(j)

half = ROAD_WIDTH / 2
for r in roads:
    (x0, z0), (x1, z1) = r["points"]
    length = abs(x1 - x0) + abs(z1 - z0) - ROAD_WIDTH
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    for side in (-1, 1):
        off = side * (half + SIDEWALK / 2)
        if z0 == z1:
            walkable.append({"centre": [cx, cz + off], "size": [length, SIDEWALK]})
        else:
            walkable.append({"centre": [cx + off, cz], "size": [SIDEWALK, length]})

for xi in range(len(LINES) - 1):
    for zi in range(len(LINES) - 1):
        x0, x1 = LINES[xi] + half + SIDEWALK, LINES[xi + 1] - half - SIDEWALK
        z0, z1 = LINES[zi] + half + SIDEWALK, LINES[zi + 1] - half - SIDEWALK
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        if (xi, zi) in PARKS:
            walkable.append({"centre": [cx, cz], "size": [x1 - x0, z1 - z0]})
            for _ in range(40):
                trees.append([round(random.uniform(x0 + 6, x1 - 6), 1), round(random.uniform(z0 + 6, z1 - 6), 1)])
            continue
        # Four buildings a block, set back from the sidewalk, with a gap between.
        gap, setback = 14.0, 4.0
        w = (x1 - x0 - 2 * setback - gap) / 2
        d = (z1 - z0 - 2 * setback - gap) / 2
        for bx in (0, 1):
            for bz in (0, 1):
                px = x0 + setback + w / 2 + bx * (w + gap)
                pz = z0 + setback + d / 2 + bz * (d + gap)
                blocks.append({"centre": [round(px, 1), round(pz, 1)],
                               "size": [round(w * random.uniform(0.7, 1.0), 1), round(d * random.uniform(0.7, 1.0), 1)],
                               "height": random.choice([12, 18, 24, 30, 42, 60])})
        # Street trees along the block edge.
        for k in range(6):
            t = x0 + 10 + k * (x1 - x0 - 20) / 5
            trees.append([round(t, 1), round(z0 - SIDEWALK / 2, 1)])

# Traffic enters at the middle of some roads, in the right-hand lane.
for r in roads[::3]:
    (x0, z0), (x1, z1) = r["points"]
    heading = 90 if z0 == z1 else 0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    spawners.append({"position": [cx + (0 if z0 == z1 else 3), cz + (-3 if z0 == z1 else 0)], "heading": heading})

for x, z, h in ((-200, -250, 0), (200, 150, 0), (100, 200, 90), (-300, -200, 90)):
    stops.append({"position": [x, z], "heading": h})

out = {
    "name": "City",
    "extent": [1000, 1000],
    "roads": roads,
    "junctions": junctions,
    "blocks": blocks,
    "walkable": walkable,
    "trees": trees,
    "trafficSpawners": spawners,
    "busStops": stops,
    "fuelStations": [{"position": [-400, 100], "heading": 0}, {"position": [200, 300], "heading": 180}],
}
path = os.path.join(os.path.dirname(__file__), "..", "assets", "levels", "city", "map.json")
with open(path, "w") as f:
    json.dump(out, f, indent=1)
print("wrote", os.path.normpath(path))
