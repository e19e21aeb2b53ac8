#!/usr/bin/env python3
"""Writes content/skeletons/spider.json and bat.json: flat vector creatures drawn in code so
that a change to a leg or a wing is a one-line diff. Run from the repository root."""
import json

INK = "#1b1320"


def rot(t, a, curve=None):
    k = {"time": t, "angle": a}
    if curve:
        k["curve"] = curve
    return k


def tr(t, x, y, curve=None):
    k = {"time": t, "x": x, "y": y}
    if curve:
        k["curve"] = curve
    return k


def spider():
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "head", "parent": "body", "y": -14}]
    slots = []
    skin = {}
    legs = []
    # Four legs a side, fanning from the body's edge; drawn behind the body.
    for side, sx in (("L", -1), ("R", 1)):
        for i, (y, angle) in enumerate(((6, 35), (2, 10), (-3, -15), (-8, -40))):
            name = f"leg{side}{i + 1}"
            legs.append(name)
            bones.append({"name": name, "parent": "body", "x": 9 * sx, "y": y,
                          "rotation": angle if sx > 0 else 180 - angle})
            slots.append({"name": name, "bone": name, "attachment": "leg"})
            # Out along the bone, then a knee bent down to the tip.
            skin[name] = {"leg": {"type": "polygon",
                                  "points": [0, 2, 14, 8, 26, -8, 24, -9, 13, 4, 0, -2],
                                  "fill": "#2c2030", "outline": INK, "outlineWidth": 1}}
    slots += [
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "mark", "bone": "body", "attachment": "mark"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "fangL", "bone": "head", "attachment": "fang"},
        {"name": "fangR", "bone": "head", "attachment": "fang"},
        {"name": "eyes", "bone": "head", "attachment": "eyes"},
        {"name": "pupilL", "bone": "head", "attachment": "pupil"},
        {"name": "pupilR", "bone": "head", "attachment": "pupil"},
        {"name": "glints", "bone": "head", "attachment": "glints"},
    ]
    skin.update({
        "body": {"body": {"type": "circle", "radius": 15, "radiusY": 17, "fill": "#3a2a42",
                          "fillBottom": "#1e1424", "outline": INK, "outlineWidth": 1.5}},
        # The red hourglass: the hazards' warning colour on the back.
        "mark": {"mark": {"type": "polygon", "y": 3,
                          "points": [-5, 6, 5, 6, 1, 0, 5, -6, -5, -6, -1, 0],
                          "fill": "#e0302a"}},
        "head": {"head": {"type": "circle", "radius": 10, "radiusY": 9, "fill": "#46344e",
                          "fillBottom": "#261a2c", "outline": INK, "outlineWidth": 1.5}},
        "fangL": {"fang": {"type": "polygon", "points": [-5, -6, -1, -6, -3, -13],
                           "fill": "#f2ece0", "outline": INK, "outlineWidth": 0.8}},
        "fangR": {"fang": {"type": "polygon", "points": [1, -6, 5, -6, 3, -13],
                           "fill": "#f2ece0", "outline": INK, "outlineWidth": 0.8}},
        "eyes": {"eyes": {"type": "polygon",
                          "points": [-8, 0, -6, 4, -1, 4, 0, 1, 1, 4, 6, 4, 8, 0, 4, -3, 0, -1,
                                     -4, -3],
                          "fill": "#ffffff", "outline": INK, "outlineWidth": 0.8}},
        # Pupils low in the eyes: it watches the floor it drops to.
        "pupilL": {"pupil": {"type": "circle", "x": -4, "y": 0, "radius": 1.8,
                             "fill": "#120a14"}},
        "pupilR": {"pupil": {"type": "circle", "x": 4, "y": 0, "radius": 1.8,
                             "fill": "#120a14"}},
        "glints": {"glints": {"type": "polygon", "y": 6,
                              "points": [-3, 0, -2, 1.5, -1, 0.4, 1, 0.4, 2, 1.5, 3, 0],
                              "fill": "#ff5040"}},
    })

    def legs_wave(dur, amp):
        out = {}
        for n, name in enumerate(legs):
            phase = amp if (n % 2 == 0) else -amp
            out[name] = {"rotate": [rot(0, phase, "InOutSine"), rot(dur / 2, -phase, "InOutSine"),
                                    rot(dur, phase)]}
        return out

    idle = {"duration": 1.4, "bones": legs_wave(1.4, 4)}
    idle["bones"]["body"] = {"translate": [tr(0, 0, 0, "InOutSine"), tr(0.7, 0, -1.5, "InOutSine"),
                                           tr(1.4, 0, 0)]}
    up = {"duration": 0.36, "bones": legs_wave(0.36, 14)}
    up["bones"]["body"] = {"translate": [tr(0, 0, 0), tr(0.18, 0, 2), tr(0.36, 0, 0)]}
    down = {"duration": 0.5, "bones": {}}
    for name in legs:
        spread = 25 if name.startswith("legR") else -25
        down["bones"][name] = {"rotate": [rot(0, spread, "InOutSine"),
                                          rot(0.25, spread * 1.3, "InOutSine"),
                                          rot(0.5, spread)]}
    down["bones"]["body"] = {"scale": [{"time": 0, "x": 0.95, "y": 1.06}]}
    fangs_open = {"fangL": {"color": [{"time": 0, "color": "#ffffffff"}]}}

    def bite(dx, dy):
        b = {"body": {"translate": [tr(0, 0, 0, "InBack"), tr(0.12, dx, dy, "OutQuad"),
                                    tr(0.267, 0, 0)],
                      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.12, "x": 1.12, "y": 0.9},
                                {"time": 0.267, "x": 1, "y": 1}]},
             "head": {"rotate": [rot(0, 0), rot(0.12, -25 if dx else 0), rot(0.267, 0)]}}
        for name in legs:
            b[name] = {"rotate": [rot(0, 0), rot(0.12, 18 if name.startswith("legR") else -18),
                                  rot(0.267, 0)]}
        return {"duration": 0.267, "bones": b, "slots": {
            "glints": {"color": [{"time": 0, "color": "#ffffffff"},
                                 {"time": 0.12, "color": "#ffff80ff"},
                                 {"time": 0.267, "color": "#ffffffff"}]}, **fangs_open}}

    # A little larger than a hero's head, so it reads at phone size.
    return {"scale": 0.014, "bones": bones, "slots": slots,
            "skins": [{"name": "default", "attachments": skin}],
            "animations": {"idle": idle, "up": up, "down": down, "attack": bite(0, -9),
                           "attack_side": bite(10, -2)},
            "mix": {"default": 0.08}}


def bat():
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "head", "parent": "body", "y": 12},
             {"name": "wingL", "parent": "body", "x": -6, "y": 4},
             {"name": "wingR", "parent": "body", "x": 6, "y": 4}]
    wing = [0, 0, 10, 12, 22, 16, 34, 10, 30, 2, 26, -4, 20, 1, 14, -6, 8, -1]
    wing_l = [v if i % 2 else -v for i, v in enumerate(wing)]
    slots = [
        {"name": "wingL", "bone": "wingL", "attachment": "wing"},
        {"name": "wingR", "bone": "wingR", "attachment": "wing"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "earL", "bone": "head", "attachment": "ear"},
        {"name": "earR", "bone": "head", "attachment": "ear"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "eyes", "bone": "head", "attachment": "open"},
        {"name": "fangs", "bone": "head", "attachment": "fangs"},
    ]
    skin = {
        "wingL": {"wing": {"type": "polygon", "points": wing_l, "fill": "#4a3560",
                           "fillBottom": "#2a1c38", "outline": INK, "outlineWidth": 1.2}},
        "wingR": {"wing": {"type": "polygon", "points": wing, "fill": "#4a3560",
                           "fillBottom": "#2a1c38", "outline": INK, "outlineWidth": 1.2}},
        "body": {"body": {"type": "circle", "radius": 9, "radiusY": 12, "fill": "#5a4470",
                          "fillBottom": "#33254a", "outline": INK, "outlineWidth": 1.5}},
        "earL": {"ear": {"type": "polygon", "points": [-8, 2, -3, 5, -7, 14],
                         "fill": "#5a4470", "outline": INK, "outlineWidth": 1}},
        "earR": {"ear": {"type": "polygon", "points": [8, 2, 3, 5, 7, 14],
                         "fill": "#5a4470", "outline": INK, "outlineWidth": 1}},
        "head": {"head": {"type": "circle", "radius": 8, "fill": "#644c7c",
                          "fillBottom": "#3a2a50", "outline": INK, "outlineWidth": 1.5}},
        # Red eyes awake; closed lids asleep.
        "eyes": {"open": {"type": "polygon",
                          "points": [-6, 2, -2, 0, -2, 3, -5, 4, 2, 0, 6, 2, 5, 4, 2, 3],
                          "fill": "#ff3a2a", "outline": "#fff0a0", "outlineWidth": 0.6},
                 "closed": {"type": "polygon", "points": [-6, 2, -2, 1, -2, 1.8, -6, 2.8,
                                                          2, 1.8, 2, 1, 6, 2, 6, 2.8],
                            "fill": INK}},
        "fangs": {"fangs": {"type": "polygon",
                            "points": [-3, -2, -1, -2, -2, -6, 1, -2, 3, -2, 2, -6],
                            "fill": "#f4f0e6", "outline": INK, "outlineWidth": 0.6}},
    }
    flap = {"wingL": {"rotate": [rot(0, 30, "InOutSine"), rot(0.12, -35, "InOutSine"),
                                 rot(0.24, 30)]},
            "wingR": {"rotate": [rot(0, -30, "InOutSine"), rot(0.12, 35, "InOutSine"),
                                 rot(0.24, -30)]},
            "body": {"translate": [tr(0, 0, 0, "InOutSine"), tr(0.12, 0, 3, "InOutSine"),
                                   tr(0.24, 0, 0)]}}
    fly = {"duration": 0.24, "bones": flap,
           "slots": {"eyes": {"attachment": [{"time": 0, "name": "open"}]}}}
    # Asleep: hanging upside down from the roost, wings wrapped round, eyes shut.
    sleep = {"duration": 2.4, "bones": {
        "root": {"rotate": [rot(0, 180)]},
        "wingL": {"scale": [{"time": 0, "x": 0.3, "y": 1.1}], "rotate": [rot(0, -60)],
                  "translate": [tr(0, 5, 0)]},
        "wingR": {"scale": [{"time": 0, "x": 0.3, "y": 1.1}], "rotate": [rot(0, 60)],
                  "translate": [tr(0, -5, 0)]},
        "body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "InOutSine"},
                           {"time": 1.2, "x": 1.05, "y": 0.97, "curve": "InOutSine"},
                           {"time": 2.4, "x": 1, "y": 1}]}},
        "slots": {"eyes": {"attachment": [{"time": 0, "name": "closed"}]},
                  "fangs": {"attachment": [{"time": 0, "name": None}]}}}
    attack = {"duration": 0.5, "bones": {
        "wingL": {"rotate": [rot(0, 0), rot(0.15, 45, "OutBack"), rot(0.5, 0)]},
        "wingR": {"rotate": [rot(0, 0), rot(0.15, -45, "OutBack"), rot(0.5, 0)]},
        "head": {"translate": [tr(0, 0, 0), tr(0.15, 0, -10, "OutQuad"), tr(0.5, 0, 0)],
                 "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.15, "x": 1.25, "y": 1.25},
                           {"time": 0.5, "x": 1, "y": 1}]}},
        "slots": {"eyes": {"attachment": [{"time": 0, "name": "open"}],
                           "color": [{"time": 0, "color": "#ffffffff"},
                                     {"time": 0.15, "color": "#ffff60ff"},
                                     {"time": 0.5, "color": "#ffffffff"}]}}}
    return {"scale": 0.013, "bones": bones, "slots": slots,
            "skins": [{"name": "default", "attachments": skin}],
            "animations": {"idle2": sleep, "idle": fly, "attack": attack},
            "mix": {"default": 0.1}}


for name, data in (("spider", spider()), ("bat", bat())):
    with open(f"content/skeletons/{name}.json", "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
