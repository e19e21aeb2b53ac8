#!/usr/bin/env python3
"""Writes the crate screen's prefab (content/prefabs/ui/RandomCratePanel.json) and the crate and
key art (content/sprites/ui/crate*.json, key.json): nine crates in a grid, the keys, and the
more-keys, skip and close controls. Change the layout or the prizes here and run it again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from skin_panels import (GREEN, GREY, ROOT, PANEL, button, full, image, node, rect,  # noqa: E402
                         text, write, panel_shell)

NAME = "RandomCratePanel"
BOX = NAME + "/Box/"
DARK = "#2D3142"
CRATES, COLUMNS, CELL = 9, 3, 250
# Eight small prizes and the best one last.
PRIZES = [50, 100, 150, 200, 250, 300, 400, 500, 1000]

SPRITES = {
    "crate": {"shape": "roundedRectangle", "size": [1.0, 0.8], "cornerRadius": 0.08,
              "fill": "#A8642E", "gradient": {"to": "#D08A48", "angle": 90},
              "outline": {"color": "#4A260C", "width": 0.05}},
    "crate_band": {"shape": "roundedRectangle", "size": [1.0, 0.14], "cornerRadius": 0.03,
                   "fill": "#6E3A14", "outline": {"color": "#4A260C", "width": 0.03}},
    "crate_lock": {"shape": "roundedRectangle", "size": [0.5, 0.42], "cornerRadius": 0.08,
                   "fill": "#F2C230", "gradient": {"to": "#FFE07A", "angle": 90},
                   "outline": {"color": "#7A5A08", "width": 0.05}},
    "key": {"shape": "roundedRectangle", "size": [0.9, 0.36], "cornerRadius": 0.16,
            "fill": "#F2C230", "gradient": {"to": "#FFE07A", "angle": 90},
            "outline": {"color": "#7A5A08", "width": 0.05}},
}


def art(name, pos, size, sprite, color="#FFFFFF"):
    return node(name, [rect(pos, size), image(sprite, color, sliced=False, raycast=False)])


def crate(i):
    name = "Crate%d" % i
    col, row = i % COLUMNS, i // COLUMNS
    pos = ((col - 1) * (CELL + 20), 330 - row * (CELL + 20))
    path = BOX + "Grid/" + name
    body = [art("Body", (0, 0), (220, 176), "sprites/ui/crate"),
            art("Band", (0, 30), (220, 30), "sprites/ui/crate_band")]
    return node(name, [
        rect(pos, (CELL, CELL)), image(color="#00000000"),
        {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": path + ":RandomCrateButton"}, "method": "SelectBox"}]}},
        {"type": "RandomCrateButton", "fields": {
            "iconImg": {"ref": path + "/IconRoot/Icon"},
            "descriptionText": {"ref": path + "/Description"},
            "lockObj": {"ref": path + "/Lock"},
            "openObj": {"ref": path + "/Open"},
            "iconTransform": {"ref": path + "/IconRoot"}}},
    ], [
        node("Open", [rect((0, 0), (CELL, CELL))], body, scale=0.46479),
        node("Lock", [rect((0, 0), (CELL, CELL))],
             [art("Body", (0, 0), (220, 176), "sprites/ui/crate", "#8A8A8A"),
              art("Band", (0, 30), (220, 30), "sprites/ui/crate_band", "#8A8A8A"),
              art("Padlock", (0, -10), (90, 76), "sprites/ui/crate_lock")], active=False),
        node("IconRoot", [rect((0, 20), (CELL, CELL))],
             [node("Icon", [rect((0, 0), (120, 120)), image("sprites/ui/coin", sliced=False,
                                                          raycast=False)], active=False)],
             scale=0.0001),
        node("Description", [rect((0, -95), (CELL, 60)), text("0", 44, DARK)], active=False),
    ])


def panel():
    PANEL[0] = NAME
    keys = [art("Key%d" % i, (-120 + 120 * i, 0), (100, 40), "sprites/ui/key")
            for i in range(3)]
    prizes = [{"type": "Cash", "id": p, "icon": "sprites/ui/coin"} for p in PRIZES]
    refs = {
        "prizeInfos": prizes,
        "buttons": [{"ref": BOX + "Grid/Crate%d:RandomCrateButton" % i} for i in range(CRATES)],
        "keys": [{"ref": BOX + "Keys/Key%d" % i} for i in range(3)],
        "keyObj": {"ref": BOX + "Keys"},
        "openMoreBtn": {"ref": BOX + "OpenMore"},
        "skipObj": {"ref": BOX + "Skip"},
        "closeObj": {"ref": BOX + "Continue"},
        "totalKeyText": {"ref": BOX + "Keys/Count"},
        "bestPrizeText": {"ref": BOX + "Best/Amount"},
        "openSFXs": ["sounds/sfx.json#coin1", "sounds/sfx.json#coin2", "sounds/sfx.json#coin3"],
        "keySFX": "sounds/sfx.json#switchpad",
    }
    children = [
        node("Title", [rect((0, 700), (800, 120)), text("LUCKY CRATES", 64, DARK)]),
        node("Best", [rect((0, 600), (800, 80))], [
            node("Label", [rect((-120, 0), (400, 80)), text("Best prize:", 44, DARK)]),
            node("Amount", [rect((170, 0), (300, 80)), text("1000<sprite=0>", 48, "#C9781A")])]),
        node("Grid", [rect((0, 0), (3 * CELL + 40, 3 * CELL + 40))],
             [crate(i) for i in range(CRATES)]),
        node("Keys", [rect((0, -450), (600, 90))], keys + [
            node("Count", [rect((250, 0), (100, 80)), text("3", 48, DARK)])]),
        button("OpenMore", (0, -460), (600, 140), GREEN, "SelectMore", "3 MORE KEYS (AD)",
               active=False),
        button("Skip", (0, -620), (360, 100), GREY, "Close", "No, thanks", 38, active=False),
        button("Continue", (0, -540), (520, 140), GREEN, "Close", "CONTINUE", active=False),
    ]
    return panel_shell(NAME, refs, (940, 1560), children)


if __name__ == "__main__":
    write(os.path.join(ROOT, "prefabs", "ui", NAME + ".json"), panel())
    for name, sprite in SPRITES.items():
        write(os.path.join(ROOT, "sprites", "ui", name + ".json"), sprite)
