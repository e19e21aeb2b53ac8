#!/usr/bin/env python3
"""Writes the hero's wardrobe into content/skeletons/hero.json: the skin pairs "<id>_1" (hero 1,
dressed red) and "<id>_2" (hero 2, dressed blue), the outfit slots they use, and the
celebration, defeat and home animations of the screens around the levels. Everything else in
the file (bones, the default look, the animations of play) is left as it is. Also writes
content/scenes/SkinSheet.json, a sheet of every pair, and AnimSheet.json, every animation
written here, to look at them. Run from the repository root; running it twice changes
nothing."""
import json
import math

HERO = "content/skeletons/hero.json"
INK = "#1f1f1f"
SKIN_TONE = "#f2d0a4"

# Outfit slots a skin may fill; empty in the default look. Each goes in after the named slot
# so it draws where the outfit sits: a cape behind everything, a gown over the legs.
EXTRA_SLOTS = [
    ("back", "body", None),        # capes, wings, tails, backpacks
    ("chest", "body", "body"),     # aprons, jackets, stripes, emblems
    ("skirt", "hip", "shoeFront"),  # robes, gowns and coat tails over the legs
    ("neck", "body", "head"),      # scarves, ties, collars over the chin
    ("face", "head", "mouth"),     # beards, masks, patches, glasses
]

# Attachment names the slots show in the setup pose (a skin replaces them by name).
ATTACHMENT = {"armBack": "arm", "armFront": "arm", "legBack": "leg", "legFront": "leg",
              "shoeBack": "shoe", "shoeFront": "shoe", "body": "body", "belt": "belt",
              "head": "head", "cheek": "cheek", "eye": "eye", "mouth": "smile",
              "hair": "hair", "hat": "hat"}
for _name, _bone, _after in EXTRA_SLOTS:
    ATTACHMENT[_name] = _name


# ---- shapes ----

def poly(points, fill, bottom=None, outline=INK, width=2):
    a = {"type": "polygon", "points": points, "fill": fill}
    if bottom:
        a["fillBottom"] = bottom
    if outline:
        a["outline"] = outline
        a["outlineWidth"] = width
    return a


def rect(x, y, w, h, fill, r=0, bottom=None, outline=INK, width=2):
    a = {"type": "rect", "x": x, "y": y, "width": w, "height": h, "fill": fill}
    if r:
        a["radius"] = r
    if bottom:
        a["fillBottom"] = bottom
    if outline:
        a["outline"] = outline
        a["outlineWidth"] = width
    return a


def circle(x, y, r, fill, ry=None, outline=INK, width=2):
    a = {"type": "circle", "x": x, "y": y, "radius": r, "fill": fill}
    if ry:
        a["radiusY"] = ry
    if outline:
        a["outline"] = outline
        a["outlineWidth"] = width
    return a


def star(x, y, r, fill):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.pi / 2 + i * math.pi / 5
        pts += [round(x + rr * math.cos(a), 2), round(y + rr * math.sin(a), 2)]
    return poly(pts, fill, width=1.5)


# Shows nothing: hides the default's hair under a hood or a helmet.
NOTHING = {"type": "rect", "width": 1, "height": 1, "fill": "none"}


def legs(fill, bottom=None):
    return rect(0, -21, 13, 46, fill, r=6, bottom=bottom, outline="#1b2233")


def arm(fill):
    return rect(0, -12, 10, 30, fill, r=5)


def boot(fill):
    return poly([-7, -36, 5, -36, 5, -41, 13, -42, 13, -48, -7, -48], fill, outline="#24160c")


# The default head's shape, for skins that change only its colour.
def head(fill):
    return circle(0, 14, 19, fill, outline="#3b2a1a")


def beard(fill, long=False):
    chin = [20, -6, 14, -20, 8, -28, 3, -18, -4, -14] if long else [20, -2, 15, -11, 6, -16,
                                                                     -3, -14]
    return poly([-15, 17, -11, 7, -3, 2, 4, 3, 10, 3, 16, 3, 19, 7] + chin + [-12, -5, -17, 6],
                fill)


def v_jacket(fill, bottom, waist=-4):
    """An open jacket over the torso: the shirt (the body's colour) shows in the V."""
    return poly([-19, 44, -5, 44, 0, 14, 5, 44, 19, 44, 19, waist, -19, waist], fill, bottom)


def cape(fill, bottom):
    return poly([-14, 42, 14, 42, 9, 32, 3, -18, -10, -26, -32, -20, -22, 10], fill, bottom)


def neckerchief(fill):
    return poly([-13, 42, 13, 42, 3, 29], fill)


def skin_pair(one, two):
    return one, two


def skin(colors=None, **slots):
    s = {}
    if colors:
        s["colors"] = colors
    if slots:
        s["attachments"] = {slot: {ATTACHMENT[slot]: a} for slot, a in slots.items()}
    return s


def tints(body, legs_=None):
    c = {"body": body}
    if legs_:
        c["legBack"] = legs_
        c["legFront"] = legs_
    return c


# ---- the wardrobe: id -> (hero 1, hero 2) ----

def wardrobe():
    w = {}
    # The everyday look: red and blue shirts, the second hero in a green pointed cap.
    w[0] = (skin(tints("#d94f3d", "#ffffff")),
            skin(tints("#3d7fd9", "#b0b0b0"),
                 head=head("#e0b48a"),
                 hat=poly([-20, 24, 20, 24, 14, 30, 4, 46, -6, 46, -14, 30], "#2f6b3a",
                          outline="#173a1e")))
    # Athletes (they run their own sprint): sweatbands, running shorts, bare legs, trainers.
    sweatband = rect(0, 25, 40, 6, "#ffffff", r=3)
    bare_leg = legs(SKIN_TONE, "#e8c090")
    trainer = rect(3, -44, 20, 9, "#ffffff", r=4.5)
    for i, (body, shorts, band) in enumerate((("#e0533b", "#a82a20", "#ffffff"),
                                              ("#3b78e0", "#1e48a8", "#ffe14d"))):
        w.setdefault(2, [None, None])[i] = skin(
            tints(body), hat=dict(sweatband, fill=band),
            skirt=poly([-19, 5, 19, 5, 20, -14, 3, -14, 0, -6, -3, -14, -20, -14], shorts),
            legBack=bare_leg, legFront=bare_leg, shoeBack=trainer, shoeFront=trainer)
    # Pirates: bandanas knotted behind, a wide belt; a black beard, an eye patch.
    bandana = [-20, 22, 20, 22, 20, 29, -20, 29, -24, 24, -31, 17, -27, 15, -20, 21]
    pirate_belt = rect(0, 3, 38, 8, "#6a3a1a", outline="#24160c")
    w[7] = (skin(tints("#5a2626", "#5a2626"), hat=poly(bandana, "#e0402f"), belt=pirate_belt,
                 face=beard("#241812")),
            skin(tints("#23304f", "#23304f"), hat=poly(bandana, "#3f8cff"), belt=pirate_belt,
                 face=poly([-19, 27, 4, 22, 5, 22, 13, 22, 15, 17, 12, 12, 5, 13, 4, 18, -19, 23],
                           "#141414")))
    # Knights: steel helmets, a cross on the tabard.
    helmet = [-20, 8, -20, 26, -14, 34, 0, 36, 14, 34, 20, 27, 20, 23, 2, 23, -2, 8]
    cross = [-3, 37, 3, 37, 3, 27, 10, 27, 10, 21, 3, 21, 3, 6, -3, 6, -3, 21, -10, 21, -10, 27,
             -3, 27]
    w[12] = (skin(tints("#c9483a", "#9aa3ad"), hat=poly(helmet, "#b8c0c8"),
                  chest=poly(cross, "#f4d03f", width=1.5)),
             skin(tints("#3a6fc9", "#9aa3ad"), hat=poly(helmet, "#8fa0b8"),
                  chest=poly(cross, "#f4f4f4", width=1.5)))
    # Wizards: tall hats, long white beards, robes to the shins.
    wizard_hat = [-24, 26, 24, 26, 14, 30, 2, 58, -2, 58, -14, 30]
    robe = [-19, 6, 19, 6, 24, -28, -24, -28]
    w[100] = (skin(tints("#d0463a", "#5b3b7a"), hat=poly(wizard_hat, "#d0463a"),
                   face=beard("#f4f4f4", long=True), skirt=poly(robe, "#b03a3a", "#7a2424")),
              skin(tints("#3a63d0", "#3b4a7a"), hat=poly(wizard_hat, "#3a63d0"),
                   face=beard("#f4f4f4", long=True), skirt=poly(robe, "#3a4ab0", "#24307a")))
    # Royals: gold crowns, ermine collars and long capes.
    crown = [-14, 28, 14, 28, 16, 44, 9, 36, 4, 46, 0, 38, -4, 46, -9, 36, -16, 44]
    ermine = rect(0, 41, 40, 8, "#fafafa", r=4)
    w[101] = (skin(tints("#d84a4a", "#f2f2f2"), hat=poly(crown, "#ffd23a", outline="#7a5a00"),
                   neck=ermine, back=cape("#b01c2e", "#7a1020")),
              skin(tints("#4a7ad8", "#f2f2f2"), hat=poly(crown, "#ffd23a", outline="#7a5a00"),
                   neck=ermine, back=cape("#1c3eb0", "#10247a")))
    # Racers: caps worn back to front, a white racing stripe.
    cap = [-20, 20, 20, 20, 19, 30, 10, 35, -10, 35, -19, 30, -22, 18, -30, 12, -24, 12]
    w[102] = (skin(tints("#d8544a", "#3a2a20"), hat=poly(cap, "#d63a2e"),
                   chest=rect(0, 20, 6, 44, "#ffffff", outline=None)),
              skin(tints("#4a74d8", "#3a2a20"), hat=poly(cap, "#2e6ad6"),
                   chest=rect(0, 20, 6, 44, "#ffffff", outline=None)))
    # Bunnies: long ears and a cotton tail.
    ears = [-12, 28, -16, 56, -10, 60, -6, 32, 4, 32, 6, 60, 12, 58, 10, 28]
    w[104] = (skin(tints("#f07a8a", "#ffffff"), hat=poly(ears, "#ffd0da", outline="#7a3a4a"),
                   back=circle(-17, 4, 8, "#ffffff")),
              skin(tints("#7ab0f0", "#ffffff"), hat=poly(ears, "#d0e4ff", outline="#3a4a7a"),
                   back=circle(-17, 4, 8, "#ffffff")))

    # Chefs: puffed toques, aprons to the knee, a neckerchief in the hero's colour.
    toque = [-17, 24, 17, 24, 17, 32, 21, 38, 22, 46, 17, 52, 10, 54, 4, 57, -4, 57, -10, 54,
             -17, 52, -22, 46, -21, 38, -17, 32]
    apron = [-7, 38, 7, 38, 7, 28, 12, 26, 13, -3, -13, -3, -12, 26, -7, 28]
    apron_skirt = [-13, 2, 13, 2, 14, -16, -14, -16]
    for i, (body, kerchief) in enumerate((("#e86050", "#c62828"), ("#5082e8", "#1e56c8"))):
        w.setdefault(1, [None, None])[i] = skin(
            tints(body, "#ffffff"), hat=poly(toque, "#ffffff", "#e2e2e2"),
            chest=poly(apron, "#ffffff", "#ececec", width=1.5),
            skirt=poly(apron_skirt, "#ffffff", "#e2e2e2", width=1.5), neck=neckerchief(kerchief))
    # Cowboys: wide brown hats, leather vests and boots, a bandana at the neck.
    hat = [-31, 24, -22, 27, -16, 28, -15, 40, -8, 44, 0, 41, 8, 44, 15, 40, 16, 28, 22, 27, 31,
           24, 26, 21, 16, 23, -16, 23, -26, 21]
    for i, (body, kerchief, hat_fill) in enumerate((("#e0705a", "#d32f2f", "#8a5a2b"),
                                                     ("#5a8ae0", "#1e5ad0", "#6e5a48"))):
        w.setdefault(3, [None, None])[i] = skin(
            tints(body), hat=poly(hat, hat_fill, "#5a3a1a"),
            chest=v_jacket("#7a4a22", "#5a3418", waist=2), neck=neckerchief(kerchief),
            shoeBack=boot("#6a3a1a"), shoeFront=boot("#6a3a1a"))
    # Astronauts: glass bubble helmets, white suits with stripes of the hero's colour, air
    # packs on the back, moon boots.
    for i, body in enumerate(("#d83a30", "#305ad8")):
        w.setdefault(4, [None, None])[i] = skin(
            tints(body), hair=NOTHING,
            hat=circle(0, 15, 26, "#e0f0ff28", outline="#9aa6b2", width=3),
            chest=rect(0, 20, 22, 46, "#f4f6f8", bottom="#d0d6dc", outline=None),
            back=rect(-20, 24, 14, 34, "#c0c8d0", r=4, bottom="#8a949e"),
            legBack=legs("#f4f6f8", "#c8ced4"), legFront=legs("#f4f6f8", "#c8ced4"),
            shoeBack=rect(3, -44, 21, 11, body, r=5), shoeFront=rect(3, -44, 21, 11, body, r=5))
    # Ninjas: dark hoods with an eye slit, headband tails and a sash in the hero's colour.
    band = [-19, 22, 19, 24, 19, 29, -18, 28, -26, 33, -36, 30, -27, 26, -35, 20, -26, 19]
    for i, (body, accent) in enumerate((("#7a2a2a", "#e23c32"), ("#2a3a7a", "#3c7ae2"))):
        w.setdefault(5, [None, None])[i] = skin(
            tints(body, "#3a3a44"), head=head("#2b2b38"), hair=NOTHING,
            cheek=rect(10, 17, 20, 11, SKIN_TONE, r=5, outline=None),
            hat=poly(band, accent), belt=rect(0, 3, 38, 8, accent),
            shoeBack=rect(3, -44, 19, 8, "#2b2b38", r=4), shoeFront=rect(3, -44, 19, 8,
                                                                         "#2b2b38", r=4))
    # Vikings: horned helmets, big beards (red, blond), fur boots.
    horns = [-14, 30, -22, 42, -26, 56, -18, 46, -8, 36, 8, 36, 18, 46, 26, 56, 22, 42, 14, 30]
    dome = [-20, 22, 20, 22, 19, 30, 12, 37, 0, 39, -12, 37, -19, 30]
    for i, (body, whiskers) in enumerate((("#c0392b", "#d2692a"), ("#2b5ac0", "#e8c15a"))):
        w.setdefault(6, [None, None])[i] = skin(
            tints(body, "#8a6a4a"), hair=poly(horns, "#f4ead0", "#d8c8a0"),
            hat=poly(dome, "#b8c0c8", "#8a949e"), face=beard(whiskers),
            belt=rect(0, 3, 38, 7, "#5a3a1a"), shoeBack=boot("#a07850"), shoeFront=boot("#a07850"))
    # Gentlemen: top hats, bow ties, white shirt fronts under the waistcoat; a moustache, a
    # monocle.
    top_hat = [-22, 24, 22, 24, 20, 28, 14, 28, 14, 54, -14, 54, -14, 28, -20, 28]
    for i, body in enumerate(("#b8323a", "#3250b8")):
        w.setdefault(8, [None, None])[i] = skin(
            tints(body, "#4a4a52"), hat=poly(top_hat, "#26262b"),
            chest=poly([-9, 43, 9, 43, 2, 16, -2, 16], "#ffffff", width=1.5),
            neck=poly([-9, 45, 0, 41, 9, 45, 9, 35, 0, 39, -9, 35], "#1b1b1f", width=1.5),
            face=(poly([3, 10, 8, 13, 12, 11, 16, 13, 22, 11, 23, 14, 18, 16, 13, 14, 8, 16, 2, 14],
                       "#2b1a10", width=1) if i == 0 else
                  circle(9, 17, 6.5, "#ffffff22", outline="#d4a62a", width=2)))
    # Punks: mohawks in the hero's colour, black leather jackets, ripped jeans.
    mohawk = [-17, 20, -22, 34, -12, 31, -12, 45, -4, 36, 1, 50, 5, 37, 11, 46, 11, 33, 18, 37,
              17, 26, 2, 30, -8, 28]
    for i, (body, crest) in enumerate((("#e0483a", "#ff2d2d"), ("#3a6ae0", "#2d7bff"))):
        w.setdefault(9, [None, None])[i] = skin(
            tints(body, "#9ab0d0"), hair=poly(mohawk, crest),
            chest=v_jacket("#2a2a30", "#141418"), belt=rect(0, 3, 38, 6, "#9aa0a8"))
    # Rescuers: a firefighter in a red helmet with reflective stripes; a police officer in a
    # peaked cap with a star.
    fire_helmet = [-32, 18, -22, 22, 16, 24, 22, 22, 20, 28, 14, 36, 4, 40, -6, 39, -14, 35,
                   -20, 28]
    police_cap = [-20, 23, 20, 23, 27, 21, 25, 25, 20, 26, 20, 31, 24, 35, 14, 39, -10, 39, -21,
                  35, -19, 28]
    w[10] = (skin(tints("#c0392b", "#3a3a3a"), hat=poly(fire_helmet, "#e0322a", "#a82018"),
                  chest=poly([-18, 16, 18, 16, 18, 10, -18, 10], "#f4d03f", outline=None),
                  belt=rect(0, 3, 36, 6, "#f4d03f", outline=None),
                  shoeBack=boot("#2a2a2a"), shoeFront=boot("#2a2a2a")),
             skin(tints("#3d6fd0", "#23304f"), hat=poly(police_cap, "#1f3f8a", "#142a60"),
                  chest=star(9, 31, 6, "#ffd23a"), neck=poly([-2, 40, 2, 40, 3, 20, 0, 16, -3, 20],
                                                             "#142a60", width=1)))
    # Doctors: white coats with tails; a cap with a red cross, a surgeon's cap and mask.
    coat_tails = [-19, 2, 19, 2, 21, -16, 2, -16, 0, -8, -2, -16, -21, -16]
    for i, body in enumerate(("#d04848", "#4878d0")):
        extra = ({"hair": poly([-18, 22, 16, 26, 18, 36, 0, 40, -16, 34], "#ffffff"),
                  "hat": poly([-2, 37, 2, 37, 2, 34, 5, 34, 5, 30, 2, 30, 2, 27, -2, 27, -2, 30,
                               -5, 30, -5, 34, -2, 34], "#e0322a", width=1)}
                 if i == 0 else
                 {"hair": poly([-20, 16, -18, 27, -10, 34, 2, 35, 12, 32, 18, 25, 19, 21, -6, 22,
                                -14, 18], "#8ab4f0", "#6a94d8"),
                  "face": poly([4, 12, 20, 12, 19, 2, 12, -2, 4, 1, -10, 12], "#cfe3ff",
                               width=1.5)})
        w.setdefault(11, [None, None])[i] = skin(
            tints(body, body), chest=poly([-19, 44, -9, 44, 0, 8, 9, 44, 19, 44, 19, -4, -19, -4],
                                          "#ffffff", "#e6e6e6"),
            skirt=poly(coat_tails, "#ffffff", "#e6e6e6"), **extra)
    # Cats: ears and a curling tail, a pink nose; ginger and grey-blue.
    cat_ears = [-17, 24, -17, 38, -15, 48, -6, 35, 6, 35, 14, 48, 17, 38, 17, 24]
    tail = [-14, 4, -24, 8, -32, 18, -30, 32, -25, 37, -22, 33, -25, 20, -20, 13, -12, 10]
    for i, (body, fur) in enumerate((("#e0603a", "#e8832e"), ("#5a7ac0", "#8a9ab8"))):
        w.setdefault(13, [None, None])[i] = skin(
            tints(body), hair=poly([-19, 16, -16, 27, -8, 33, 2, 34, 11, 31, 17, 25, 10, 24,
                                    -12, 22], fur),
            hat=poly(cat_ears, fur), back=poly(tail, fur),
            face=poly([15, 13, 21, 13, 18, 10], "#f08ca0", width=1))
    # Winter: a santa hat with a white beard and belt; a pompom beanie with a scarf.
    w[14] = (skin(tints("#d8322a", "#b82020"),
                  hair=poly([-18, 28, 18, 28, 12, 44, 0, 54, -14, 58, -26, 52, -20, 46], "#d8322a"),
                  hat=rect(0, 28, 42, 9, "#ffffff", r=4.5), face=beard("#ffffff"),
                  belt=rect(0, 3, 38, 7, "#1b1b1f"),
                  shoeBack=boot("#1b1b1f"), shoeFront=boot("#1b1b1f")),
             skin(tints("#3f6fd8"),
                  hat=poly([-20, 22, 20, 22, 19, 30, 13, 38, 5, 41, 7, 46, 3, 51, -3, 51, -7, 46,
                            -5, 41, -13, 38, -19, 30], "#5a96f0", "#2a5ab8"),
                  neck=poly([-17, 44, 18, 44, 17, 37, 13, 37, 14, 20, 6, 20, 5, 37, -17, 37],
                            "#f4f4f4", "#cfe3ff")))
    # Graduates: mortarboards, gowns to the shins, a gold stole.
    board = [-15, 24, 15, 24, 15, 31, 27, 34, 0, 41, -27, 34, -15, 31]
    gown = [-20, 4, 20, 4, 24, -30, -24, -30]
    for i, (body, dark) in enumerate((("#c0303a", "#8a1e26"), ("#3050c0", "#1e308a"))):
        w.setdefault(15, [None, None])[i] = skin(
            tints(body), hat=poly(board, "#1f1f26"), skirt=poly(gown, body, dark),
            neck=poly([-7, 44, 7, 44, 9, 12, 3, 12, 0, 36, -3, 12, -9, 12], "#e8b83a", width=1.5))
    # Sailors: white caps, striped tops, a navy collar, white trousers.
    stripes = [-18, 38, 18, 38, 18, 34, -15, 34, -15, 28, 18, 28, 18, 24, -15, 24, -15, 18, 18,
               18, 18, 14, -15, 14, -15, 8, 18, 8, 18, 4, -18, 4]
    for i, body in enumerate(("#d8342a", "#2a5ad8")):
        w.setdefault(16, [None, None])[i] = skin(
            tints(body),
            hat=poly([-18, 23, 18, 23, 22, 27, 20, 31, 14, 34, -14, 34, -20, 31, -22, 27], "#ffffff"),
            chest=poly(stripes, "#ffffff", outline=None),
            neck=poly([-18, 44, 18, 44, 10, 32, 0, 27, -10, 32], "#1e2e5a", width=1.5),
            legBack=legs("#ffffff", "#e2e6ea"), legFront=legs("#ffffff", "#e2e6ea"))
    # Superheroes: eye masks, capes, an emblem and a gold belt.
    mask = rect(4, 18, 34, 10, "#1b1b24", r=5, outline=None)
    white_eye = {"eye": circle(8, 17, 3.5, "#ffffff", width=1.5)}
    for i, (body, cape_top, cape_bottom, emblem) in enumerate((
            ("#d82a2a", "#f2c230", "#d89a1a",
             poly([-2, 36, 7, 36, 2, 27, 8, 27, -4, 10, 0, 23, -6, 23], "#ffd23a", width=1.5)),
            ("#2a5ad8", "#1d2a6b", "#101838", star(0, 26, 9, "#ffffff")))):
        s = skin(tints(body, body), cheek=mask, back=cape(cape_top, cape_bottom), chest=emblem,
                 belt=rect(0, 3, 36, 6, "#ffd23a"))
        s["attachments"]["eye"] = white_eye
        w.setdefault(103, [None, None])[i] = s
    # A little devil with horns and a pointed tail; a little angel with a halo, wings and robe.
    w[105] = (skin(tints("#c0282a", "#7a1a1a"),
                   hat=poly([-14, 27, -17, 43, -7, 31, 5, 31, 15, 43, 12, 27], "#e0322a"),
                   back=poly([-14, 4, -26, 2, -34, 8, -36, 16, -41, 14, -39, 25, -30, 22, -33,
                              18, -31, 11, -25, 7, -14, 9], "#c0282a")),
              skin(tints("#7fa8ee"),
                   hat=circle(0, 44, 13, "none", ry=4, outline="#ffc61a", width=3.5),
                   back=poly([-8, 38, -22, 46, -36, 42, -40, 30, -36, 20, -29, 23, -31, 14, -22,
                              14, -10, 26], "#ffffff", "#dde8ff"),
                   skirt=poly([-19, 4, 19, 4, 22, -28, -22, -28], "#eef4ff", "#c8d8f0")))
    # Robots: box heads with an antenna, bolts for ears, metal limbs and a control panel.
    metal_arm, metal_leg = arm("#b8c2cc"), legs("#b8c2cc", "#8a96a2")
    for i, (body, light) in enumerate((("#d03c34", "#ff6a5a"), ("#3c6cd0", "#5aa0ff"))):
        w.setdefault(106, [None, None])[i] = skin(
            tints(body), head=rect(1, 14, 38, 34, "#c8d0d8", r=6, bottom="#8a96a2"),
            hair=NOTHING, cheek=circle(-10, 14, 5, light),
            hat=poly([-1.5, 31, 1.5, 31, 1.5, 42, 5, 45, 0, 51, -5, 45, -1.5, 42], light),
            chest=rect(0, 24, 20, 14, "#2a2f36", r=3),
            armBack=metal_arm, armFront=metal_arm, legBack=metal_leg, legFront=metal_leg)
    return {k: tuple(v) for k, v in w.items()}


# ---- animations ----

def key(t, **v):
    k = {"time": t}
    k.update(v)
    return k


def rot(*keys, curve="InOutSine"):
    """rot((t, angle), ...): a rotate timeline, eased."""
    out = []
    for i, (t, a) in enumerate(keys):
        k = key(t, angle=a)
        if i < len(keys) - 1 and curve:
            k["curve"] = curve
        out.append(k)
    return {"rotate": out}


def move(*keys, curve="InOutSine"):
    out = []
    for i, (t, x, y) in enumerate(keys):
        k = key(t, x=x, y=y)
        if i < len(keys) - 1 and curve:
            k["curve"] = curve
        out.append(k)
    return {"translate": out}


def scale(*keys, curve="InOutSine"):
    out = []
    for i, (t, x, y) in enumerate(keys):
        k = key(t, x=x, y=y)
        if i < len(keys) - 1 and curve:
            k["curve"] = curve
        out.append(k)
    return {"scale": out}


def bones(**timelines):
    out = {}
    for bone, parts in timelines.items():
        merged = {}
        for p in parts if isinstance(parts, list) else [parts]:
            merged.update(p)
        out[bone] = merged
    return out


def face(mouth=None, blink=None):
    slots = {}
    if mouth:
        slots["mouth"] = {"attachment": [key(0, name=mouth)]}
    if blink is not None:
        slots["eye"] = {"attachment": [key(blink, name="blink"), key(blink + 0.12, name="eye")]}
    return slots


def anim(duration, mouth=None, blink=None, **timelines):
    a = {"duration": duration, "bones": bones(**timelines)}
    slots = face(mouth, blink)
    if slots:
        a["slots"] = slots
    return a


def animations():
    a = {}
    # Celebrations of the win panel.
    a["victory"] = anim(
        1.0, mouth="open",
        hip=move((0, 0, 0), (0.15, 0, -8), (0.45, 0, 22), (0.75, 0, 0), (0.85, 0, -6), (1.0, 0, 0)),
        armFront=rot((0, 0), (0.15, 20), (0.45, 130), (0.8, 120), (1.0, 0)),
        armBack=rot((0, 0), (0.15, -20), (0.45, -165), (0.8, -150), (1.0, 0)),
        legFront=rot((0, 0), (0.45, 30), (0.75, 0), (1.0, 0)),
        legBack=rot((0, 0), (0.45, -25), (0.75, 0), (1.0, 0)),
        head=rot((0, 0), (0.45, 10), (1.0, 0)))
    # Hero 1 pumps a fist; hero 2 claps over its head.
    a["idle5_1"] = anim(
        1.2, mouth="open",
        armFront=rot((0, 0), (0.2, 130), (0.4, 95), (0.6, 130), (0.8, 95), (1.0, 130),
                     (1.2, 0)),
        body=rot((0, 0), (0.2, 6), (0.6, 4), (1.0, 6), (1.2, 0)),
        hip=move((0, 0, 0), (0.2, 0, 4), (0.4, 0, 0), (0.6, 0, 4), (0.8, 0, 0), (1.2, 0, 0)))
    a["idle5_2"] = anim(
        1.2, mouth="open",
        armFront=rot((0, 0), (0.2, 130), (0.3, 110), (0.45, 130), (0.6, 110), (0.75, 130),
                     (0.9, 110), (1.2, 0)),
        armBack=rot((0, 0), (0.2, -160), (0.3, -140), (0.45, -160), (0.6, -140), (0.75, -160),
                    (0.9, -140), (1.2, 0)),
        head=rot((0, 0), (0.3, 8), (0.9, 8), (1.2, 0)))
    # Hero 1 looks about, pleased; hero 2 stretches.
    a["idle2_1"] = anim(
        1.4, mouth="smile", blink=1.1,
        head=rot((0, 0), (0.35, 12), (0.7, -8), (1.05, 6), (1.4, 0)),
        body=move((0, 0, 0), (0.7, 0, -2), (1.4, 0, 0)),
        armFront=rot((0, 0), (0.7, 20), (1.4, 0)), armBack=rot((0, 0), (0.7, -20), (1.4, 0)))
    a["idle2_2"] = anim(
        1.4, mouth="open",
        armFront=rot((0, 0), (0.45, 132), (0.95, 132), (1.4, 0)),
        armBack=rot((0, 0), (0.45, -170), (0.95, -170), (1.4, 0)),
        body=[rot((0, 0), (0.45, 8), (0.95, 8), (1.4, 0)),
              scale((0, 1, 1), (0.45, 0.96, 1.06), (0.95, 0.96, 1.06), (1.4, 1, 1))],
        head=rot((0, 0), (0.45, 14), (0.95, 14), (1.4, 0)))
    # Loops after the celebration, one drawn at random of win1 .. win11.
    a["win6"] = anim(  # a spin on the spot
        1.2, mouth="open",
        root=scale((0, 1, 1), (0.4, 1, 1), (0.6, -1, 1), (1.0, -1, 1), (1.2, 1, 1)),
        armFront=rot((0, 90), (0.6, 110), (1.2, 90)), armBack=rot((0, -90), (0.6, -110), (1.2, -90)),
        hip=move((0, 0, 0), (0.3, 0, 8), (0.6, 0, 0), (0.9, 0, 8), (1.2, 0, 0)))
    a["win7"] = anim(  # side steps with swinging arms
        1.0, mouth="open",
        hip=move((0, -8, 0), (0.25, 0, 5), (0.5, 8, 0), (0.75, 0, 5), (1.0, -8, 0)),
        legFront=rot((0, 0), (0.25, 20), (0.5, 0), (1.0, 0)),
        legBack=rot((0, 0), (0.5, 0), (0.75, -20), (1.0, 0)),
        armFront=rot((0, 60), (0.5, 140), (1.0, 60)), armBack=rot((0, -140), (0.5, -60), (1.0, -140)),
        body=rot((0, 6), (0.5, -6), (1.0, 6)))
    a["win8"] = anim(  # hops on one leg, the other kicked up
        0.6, mouth="open",
        hip=move((0, 0, 0), (0.3, 0, 14), (0.6, 0, 0), curve="OutQuad"),
        legFront=rot((0, 60), (0.3, 80), (0.6, 60)), legBack=rot((0, 0), (0.3, -10), (0.6, 0)),
        armFront=rot((0, 115), (0.3, 130), (0.6, 115)), armBack=rot((0, -40), (0.3, -60), (0.6, -40)))
    a["win9"] = anim(  # both arms waving overhead
        1.0, mouth="open",
        armFront=rot((0, 100), (0.25, 132), (0.5, 100), (0.75, 132), (1.0, 100)),
        armBack=rot((0, -175), (0.25, -140), (0.5, -175), (0.75, -140), (1.0, -175)),
        body=rot((0, 5), (0.5, -5), (1.0, 5)), head=rot((0, 6), (0.5, -4), (1.0, 6)))
    a["win10"] = anim(  # star jumps
        0.7, mouth="open",
        hip=move((0, 0, 0), (0.35, 0, 16), (0.7, 0, 0), curve="OutQuad"),
        legFront=rot((0, 0), (0.35, 30), (0.7, 0)), legBack=rot((0, 0), (0.35, -30), (0.7, 0)),
        armFront=rot((0, 20), (0.35, 130), (0.7, 20)), armBack=rot((0, -20), (0.35, -150), (0.7, -20)))
    a["win11"] = anim(  # bouncing and clapping in front
        0.8, mouth="open",
        hip=move((0, 0, 0), (0.2, 0, -5), (0.4, 0, 0), (0.6, 0, -5), (0.8, 0, 0)),
        armFront=rot((0, 70), (0.2, 100), (0.4, 70), (0.6, 100), (0.8, 70)),
        armBack=rot((0, -30), (0.2, 60), (0.4, -30), (0.6, 60), (0.8, -30)),
        head=rot((0, 0), (0.2, 6), (0.4, 0), (0.6, 6), (0.8, 0)))
    # Defeat.
    a["lose"] = anim(  # slumped, head hanging, a slow sad sway
        2.0, mouth="flat", blink=1.5,
        head=rot((0, -14), (1.0, -18), (2.0, -14)),
        body=[rot((0, -6), (1.0, -9), (2.0, -6)), move((0, 0, -3), (1.0, 0, -4), (2.0, 0, -3))],
        armFront=rot((0, -6), (1.0, -2), (2.0, -6)), armBack=rot((0, 6), (1.0, 2), (2.0, 6)))
    a["lose1"] = anim(  # shrugs
        1.2, mouth="flat",
        armFront=rot((0, 0), (0.3, 60), (0.7, 60), (1.0, 0), (1.2, 0)),
        armBack=rot((0, 0), (0.3, -60), (0.7, -60), (1.0, 0), (1.2, 0)),
        head=rot((0, 0), (0.3, -10), (0.7, -10), (1.0, 0), (1.2, 0)),
        body=move((0, 0, 0), (0.3, 0, 3), (0.7, 0, 3), (1.0, 0, 0), (1.2, 0, 0)))
    a["lose2"] = anim(  # a hand over the eyes, the other on the head, shaking it
        1.2, mouth="open",
        armFront=rot((0, 0), (0.25, 140), (0.95, 140), (1.2, 0)),
        armBack=rot((0, 0), (0.25, -165), (0.95, -165), (1.2, 0)),
        head=rot((0, 0), (0.35, -10), (0.5, 10), (0.65, -10), (0.8, 10), (0.95, 0), (1.2, 0)))
    a["lose3"] = anim(  # stamps a foot, fists down
        1.0, mouth="open",
        legFront=rot((0, 0), (0.2, 35), (0.35, 0), (0.55, 35), (0.7, 0), (1.0, 0), curve="InQuad"),
        armFront=rot((0, 0), (0.2, -25), (0.7, -25), (1.0, 0)),
        armBack=rot((0, 0), (0.2, 25), (0.7, 25), (1.0, 0)),
        body=rot((0, 0), (0.2, -8), (0.7, -8), (1.0, -6)),
        head=rot((0, 0), (0.2, -10), (0.7, -12), (1.0, -14)))
    a["loop5"] = anim(  # sobbing, an arm wiping the eye
        1.0, mouth="flat",
        armFront=rot((0, 120), (0.5, 135), (1.0, 120)),
        head=rot((0, -12), (0.25, -16), (0.5, -12), (0.75, -16), (1.0, -12)),
        body=move((0, 0, 0), (0.25, 0, -2), (0.5, 0, 0), (0.75, 0, -2), (1.0, 0, 0)))
    a["lose4"] = anim(  # sits on the floor, rocking
        2.0, mouth="flat", blink=1.2,
        hip=move((0, 0, -30), (1.0, 0, -31), (2.0, 0, -30)),
        legFront=rot((0, 80), (1.0, 76), (2.0, 80)), legBack=rot((0, 70), (1.0, 66), (2.0, 70)),
        body=rot((0, -14), (1.0, -8), (2.0, -14)),
        armFront=rot((0, 50), (1.0, 44), (2.0, 50)), armBack=rot((0, 40), (1.0, 34), (2.0, 40)),
        head=rot((0, -10), (1.0, -16), (2.0, -10)))
    # Beside the spin wheel: hero 1 bounces with crossed fingers, hero 2 points at the wheel.
    a["spin1"] = anim(
        0.9, mouth="open", blink=0.6,
        hip=move((0, 0, 0), (0.22, 0, 6), (0.45, 0, 0), (0.67, 0, 6), (0.9, 0, 0)),
        armFront=rot((0, 75), (0.45, 85), (0.9, 75)), armBack=rot((0, 60), (0.45, 70), (0.9, 60)),
        head=rot((0, 4), (0.45, 8), (0.9, 4)))
    a["spin2"] = anim(
        1.2, mouth="open", blink=0.9,
        armFront=rot((0, 100), (0.3, 110), (0.6, 100), (0.9, 110), (1.2, 100)),
        body=rot((0, -4), (0.6, -8), (1.2, -4)), head=rot((0, 8), (0.6, 12), (1.2, 8)),
        hip=move((0, 0, 0), (0.6, 0, 2), (1.2, 0, 0)))
    # The home screen's own idles for the fairy skins and the racers.
    a["100_1_idle_home"] = anim(  # casts a spell, arm raised, then lowers it
        2.4, mouth="open", blink=2.0,
        armFront=rot((0, 10), (0.5, 130), (0.7, 110), (0.9, 130), (1.4, 130), (2.0, 10), (2.4, 10)),
        body=rot((0, 0), (0.5, 5), (1.4, 5), (2.0, 0), (2.4, 0)),
        hip=move((0, 0, 0), (0.6, 0, 6), (1.2, 0, 2), (1.8, 0, 6), (2.4, 0, 0)))
    a["100_2_idle_home"] = anim(  # floats a little with both arms spread
        2.4, mouth="smile", blink=0.8,
        hip=move((0, 0, 0), (1.2, 0, 10), (2.4, 0, 0)),
        armFront=rot((0, 20), (1.2, 70), (2.4, 20)), armBack=rot((0, -20), (1.2, -70), (2.4, -20)),
        legFront=rot((0, 0), (1.2, 10), (2.4, 0)), legBack=rot((0, 0), (1.2, -10), (2.4, 0)))
    a["101_1_idle_home"] = anim(  # a royal bow
        1.6, mouth="smile",
        body=rot((0, 0), (0.5, -30), (1.0, -30), (1.6, 0)),
        head=rot((0, 0), (0.5, -10), (1.0, -10), (1.6, 0)),
        armFront=rot((0, 0), (0.5, 70), (1.0, 70), (1.6, 0)),
        armBack=rot((0, 0), (0.5, -50), (1.0, -50), (1.6, 0)))
    a["101_2_idle_home"] = anim(  # a royal wave
        1.6, mouth="open",
        armFront=rot((0, 0), (0.3, 140), (0.55, 120), (0.8, 140), (1.05, 120), (1.3, 140),
                     (1.6, 0)),
        head=rot((0, 0), (0.3, 8), (1.3, 8), (1.6, 0)))
    a["102_1_idle_home"] = anim(  # warming up: knee raises
        1.2, mouth="smile",
        legFront=rot((0, 0), (0.3, 75), (0.6, 0), (1.2, 0)),
        legBack=rot((0, 0), (0.6, 0), (0.9, 75), (1.2, 0)),
        hip=move((0, 0, 0), (0.3, 0, 6), (0.6, 0, 0), (0.9, 0, 6), (1.2, 0, 0)),
        armFront=rot((0, -30), (0.3, 60), (0.6, -30), (0.9, -60), (1.2, -30)),
        armBack=rot((0, 30), (0.3, -60), (0.6, 30), (0.9, 60), (1.2, 30)))
    a["102_2_idle_home"] = anim(  # warming up: arm circles
        1.2, mouth="smile",
        armFront=rot((0, 0), (0.4, 120), (0.8, 240), (1.2, 360), curve="linear"),
        armBack=rot((0, 0), (0.4, -120), (0.8, -240), (1.2, -360), curve="linear"),
        hip=move((0, 0, 0), (0.6, 0, 3), (1.2, 0, 0)))
    return a


# ---- the file ----

def add_slots(data):
    names = [s["name"] for s in data["slots"]]
    for name, bone, after in EXTRA_SLOTS:
        if name in names:
            continue
        slot = {"name": name, "bone": bone, "attachment": name}
        at = 0 if after is None else names.index(after) + 1
        data["slots"].insert(at, slot)
        names.insert(at, name)
    # Animations that reorder the slots list them all; slots they left out would draw on top.
    for a in data["animations"].values():
        for k in a.get("drawOrder", []):
            order = k.get("order")
            if not order:
                continue
            for name, _bone, after in EXTRA_SLOTS:
                if name not in order:
                    order.insert(0 if after is None else order.index(after) + 1, name)


def tint_extra_slots(data):
    """Fades, burns and darkenings tint every slot alike: the outfit slots follow the body's."""
    for a in data["animations"].values():
        slots = a.get("slots", {})
        if "body" in slots and "color" in slots["body"]:
            for name, _bone, _after in EXTRA_SLOTS:
                slots[name] = {"color": slots["body"]["color"]}


def sheet(ids):
    """A scene of every pair in a portrait grid, both heroes idling, with the id below."""
    cols = 4
    rows = (len(ids) + cols - 1) // cols
    cells = []
    for n, sid in enumerate(ids):
        x = (n % cols - (cols - 1) / 2) * 260
        y = ((rows - 1) / 2 - n // cols) * 290 - 40
        for hero, dx in ((1, -52), (2, 52)):
            cells.append({"name": f"{sid}_{hero}", "transform": {"scale": 1.5},
                          "components": [
                              {"type": "RectTransform",
                               "fields": {"anchoredPosition": [x + dx, y - 80],
                                          "sizeDelta": [120, 200], "pivot": [0.5, 0]}},
                              {"type": "SkeletonGraphic",
                               "fields": {"skeletonData": "skeletons/hero", "skin": f"{sid}_{hero}",
                                          "animationName": "idle1", "loop": True,
                                          "raycastTarget": False}}]})
        cells.append({"name": f"label {sid}", "components": [
            {"type": "RectTransform",
             "fields": {"anchoredPosition": [x, y - 110], "sizeDelta": [240, 40]}},
            {"type": "Text", "fields": {"text": str(sid), "font": "Bold", "fontSize": 32,
                                        "color": "#1B2633", "alignment": "MiddleCenter",
                                        "raycastTarget": False}}]})
    return canvas_scene("Hero skins", cells)


def anim_sheet(names):
    cols = 5
    rows = (len(names) + cols - 1) // cols
    cells = []
    for n, name in enumerate(names):
        x = (n % cols - (cols - 1) / 2) * 205
        y = ((rows - 1) / 2 - n // cols) * 300 - 40
        skin_ = "101_1" if name.startswith("101") else "100_1" if name.startswith("100") else \
            "102_1" if name.startswith("102") else "0_2" if name.endswith("_2") else "0_1"
        cells.append({"name": name, "transform": {"scale": 1.5}, "components": [
            {"type": "RectTransform",
             "fields": {"anchoredPosition": [x, y - 90], "sizeDelta": [120, 200],
                        "pivot": [0.5, 0]}},
            {"type": "SkeletonGraphic",
             "fields": {"skeletonData": "skeletons/hero", "skin": skin_, "animationName": name,
                        "loop": True, "raycastTarget": False}}]})
        cells.append({"name": f"label {name}", "components": [
            {"type": "RectTransform",
             "fields": {"anchoredPosition": [x, y - 120], "sizeDelta": [200, 40]}},
            {"type": "Text", "fields": {"text": name, "font": "Bold", "fontSize": 21,
                                        "color": "#1B2633", "alignment": "MiddleCenter",
                                        "raycastTarget": False}}]})
    return canvas_scene("Hero animations", cells)


def canvas_scene(title, cells):
    header = {"name": "Title", "components": [
        {"type": "RectTransform",
         "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                    "anchoredPosition": [0, -20], "sizeDelta": [0, 80]}},
        {"type": "Text", "fields": {"text": title, "font": "Bold", "fontSize": 48,
                                    "color": "#1B2633", "alignment": "MiddleCenter",
                                    "raycastTarget": False}}]}
    return {"roots": [
        {"name": "Main Camera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 9.6,
                                                      "backgroundColor": "#BFE3F0"}}]},
        {"name": "Canvas",
         "components": [{"type": "Canvas", "fields": {"referenceResolution": [1080, 1920],
                                                       "matchWidthOrHeight": 0}}],
         "children": [header] + cells}]}


def write(path, data):
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    with open(HERO) as f:
        data = json.load(f)
    add_slots(data)
    w = wardrobe()
    skins = [s for s in data["skins"] if s["name"] == "default"]
    for sid in sorted(w):
        for hero, s in zip((1, 2), w[sid]):
            skins.append(dict({"name": f"{sid}_{hero}"}, **s))
    data["skins"] = skins
    new = animations()
    data["animations"].update(new)
    tint_extra_slots(data)
    write(HERO, data)
    write("content/scenes/SkinSheet.json", sheet(sorted(w)))
    write("content/scenes/AnimSheet.json", anim_sheet(list(new)))
    print(f"{HERO}: {len(w)} skin pairs, {len(new)} animations written")


if __name__ == "__main__":
    main()
