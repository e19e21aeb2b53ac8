#!/usr/bin/env python3
"""Writes the skin panels' prefabs (content/prefabs/ui/): the shop, with its cell sprites, and
the skin offers that follow a win.

The shop is a long, regular tree (three tabs, a grid of cells, the action buttons) and the offers
share their layout: written by hand they would be thousands of lines of repeated JSON. Change
the layout here and run it again.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
NAME = "ShopPanel"
# The panel being written, whose component the buttons call.
PANEL = [NAME]
COLUMNS, ROWS = 3, 5
CELL, GAP = 280, 20
TABS = ["ADS", "SPECIAL", "COINS"]


def rect(pos, size, anchor=(0.5, 0.5), pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def full():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}


def image(sprite=None, color="#FFFFFF", sliced=True, raycast=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
        if sliced:
            fields["type"] = "Sliced"
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                        "color": color, "raycastTarget": False, "font": "Bold"}}


def click(method, target=None, argument=None):
    target = target or PANEL[0] + ":" + PANEL[0]
    call = {"target": {"ref": target}, "method": method}
    if argument is not None:
        call["argument"] = argument
    return {"type": "Button", "fields": {"onClick": [call]}}


def node(name, components, children=None, active=True, scale=None):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if scale:
        n["transform"] = {"scale": scale}
    if children:
        n["children"] = children
    return n


def label(value, size, color="#FFFFFF"):
    return node("Label", [full(), text(value, size, color)])


def button(name, pos, size, sprite, method, caption, font=44, active=True, argument=None):
    comps = [rect(pos, size), image(sprite)]
    if method:
        comps.append(click(method, argument=argument))
    return node(name, comps, [label(caption, font)], active)


def hero(name, pos, skin, scale):
    return node(name, [rect(pos, (260, 300)),
                       {"type": "SkeletonGraphic", "fields": {"skeletonData": "skeletons/hero",
                                                              "skin": skin,
                                                              "animationName": "idle1",
                                                              "loop": True}}], scale=scale)


def fairy(name, pos, skin):
    return node(name, [rect(pos, (120, 120)),
                       {"type": "SkeletonGraphic", "fields": {"skeletonData": "skeletons/fairy",
                                                              "skin": skin, "animationName": "a",
                                                              "loop": True}}],
                active=False, scale=2.2)


def cell(index):
    col, row = index % COLUMNS, index // COLUMNS
    x = (col - (COLUMNS - 1) / 2) * (CELL + GAP)
    y = -(CELL / 2 + GAP) - row * (CELL + GAP)
    name = "Cell%d" % index
    path = "%s/Box/Grid/Content/%s" % (NAME, name)
    return node(name, [
        rect((x, y), (CELL, CELL), anchor=(0.5, 1)),
        image("sprites/ui/shop_cell_lock"),
        click("Preview", target=path + ":ShopButton"),
        {"type": "ShopButton", "fields": {
            "nameText": {"ref": path + "/Name"},
            "panelImg": {"ref": path},
            "iconImg": {"ref": path + "/Icon"},
            "panel2Img": {"ref": path + "/Frame"},
            "iconAnim": {"ref": path + "/Hero"},
            "lockSprite": "sprites/ui/shop_cell_lock",
            "unlockSprite": "sprites/ui/shop_cell",
            "currentSprite": "sprites/ui/shop_cell_current",
            "lockPanelSprite": "sprites/ui/shop_frame_lock",
            "unlockPanelSprite": "sprites/ui/shop_frame",
            "currentPanelSprite": "sprites/ui/shop_frame_current",
            "selectSFX": "sounds/sfx.json#clickSFX",
            "clickSFX": "sounds/sfx.json#clickSFX"}}], [
        node("Frame", [full(), image("sprites/ui/shop_frame_lock", raycast=False)]),
        node("Icon", [rect((0, 20), (180, 180)), image(sliced=False, raycast=False)],
             active=False),
        node("Hero", [rect((0, -50), (200, 230)),
                      {"type": "SkeletonGraphic", "fields": {"skeletonData": "skeletons/hero",
                                                             "skin": "0_1",
                                                             "animationName": "idle1",
                                                             "loop": True,
                                                             "raycastTarget": False}}],
             scale=1.3),
        node("Name", [rect((0, -116), (CELL - 20, 50)), text("", 32)]),
    ])


def tab(index, caption):
    x = (index - 1) * 320
    on = node("On", [full(), image("sprites/ui/button_orange")], [label(caption, 44)])
    off = node("Off", [full(), image("sprites/ui/button_grey"),
                       click("ChangePage", argument=index)], [label(caption, 40, "#E8ECF2")])
    return node("Tab%d" % index, [rect((x, 40), (300, 110))], [on, off])


def panel():
    box = NAME + "/Box/"
    cells = [cell(i) for i in range(COLUMNS * ROWS)]
    content_height = ROWS * (CELL + GAP) + GAP
    fields = {
        "buttons": [{"ref": box + "Grid/Content/Cell%d:ShopButton" % i}
                    for i in range(COLUMNS * ROWS)],
        "playText": {"ref": box + "Actions/Play/Label"},
        "adCountText": {"ref": box + "Actions/Ad/Label"},
        "priceText": {"ref": box + "Actions/Buy/Label"},
        "blueAnim": {"ref": box + "Stage/Blue"},
        "redAnim": {"ref": box + "Stage/Red"},
        "purchaseSFX": "sounds/sfx.json#purchase",
        "topBtns": [{"ref": box + "Tabs/Tab%d/On" % i} for i in range(3)],
        "topUnSelectBtns": [{"ref": box + "Tabs/Tab%d/Off" % i} for i in range(3)],
        "buyBtn": {"ref": box + "Actions/Buy"},
        "adBtn": {"ref": box + "Actions/Ad"},
        "selectBtn": {"ref": box + "Actions/Select"},
        "selectedBtn": {"ref": box + "Actions/Selected"},
        "playBtn": {"ref": box + "Actions/Play"},
        "fairy1": {"ref": box + "Stage/Fairy1"},
        "fairy2": {"ref": box + "Stage/Fairy2"},
        "tryBtn": {"ref": box + "Actions/Try"},
        "tryingBtn": {"ref": box + "Actions/Trying"},
        "holder": {"ref": box + "Grid"},
    }
    main, side = ((-170, 0), (460, 130)), ((250, 0), (340, 130))
    actions = node("Actions", [rect((0, 190), (940, 140))], [
        button("Buy", *main, "sprites/ui/button_green", "BuyRandom", "20000<sprite=0>",
               active=False),
        button("Ad", *main, "sprites/ui/button_green", "BuySelected", "0/3 ADS", active=False),
        button("Play", *main, "sprites/ui/button_orange", "PlayNow", "Unlock at lv.", 40,
               active=False),
        button("Select", *main, "sprites/ui/button_green", None, "SELECT", active=False),
        button("Selected", *main, "sprites/ui/button_grey", None, "IN USE", active=False),
        button("Try", *side, "sprites/ui/button_orange", "TryIt", "TRY 3 MIN", 40,
               active=False),
        button("Trying", *side, "sprites/ui/button_grey", None, "TRYING", 40, active=False),
    ])
    stage = node("Stage", [rect((0, 500), (940, 480)), image("sprites/ui/shop_stage",
                                                            raycast=False)], [
        hero("Blue", (-150, -205), "0_1", 2.6),
        hero("Red", (150, -205), "0_2", 2.6),
        fairy("Fairy1", (-330, 110), "1"),
        fairy("Fairy2", (330, 110), "2"),
    ])
    grid = node("Grid", [rect((0, -455), (940, 790)), {"type": "RectMask2D"},
                         image(color="#00000000"),
                         {"type": "ScrollRect",
                          "fields": {"content": {"ref": box + "Grid/Content"},
                                     "horizontal": False, "vertical": True}}], [
        node("Content", [rect((0, 0), (940, content_height), anchor=(0.5, 1),
                              pivot=(0.5, 1))], cells)])
    header = node("Title", [rect((0, 820), (600, 110)), text("SKINS", 72, "#2D3142")])
    close = button("Close", (420, 820), (110, 110), "sprites/ui/button_grey", "Close", "X", 56)
    tabs = node("Tabs", [rect((0, 0), (940, 140))], [tab(i, c) for i, c in enumerate(TABS)])
    # What the coin button spends; a press opens the coin shop.
    coins = {"prefab": "prefabs/economy/CoinCounter", "name": "Coins", "transform": {"scale": 0.7},
             "fields": {"RectTransform": {"anchoredPosition": [170, -80]}}}
    return panel_shell(NAME, fields, (1000, 1800),
                       [header, close, coins, stage, actions, tabs, grid])


def star(fill, outline):
    points = []
    for i in range(10):
        r = 0.5 if i % 2 == 0 else 0.22
        a = math.pi / 2 + i * math.pi / 5
        points.append([round(r * math.cos(a), 4), round(r * math.sin(a), 4)])
    return {"shape": "polygon", "points": points, "fill": fill,
            "outline": {"color": outline, "width": 0.05}}


def rounded(fill, outline=None, width=0.12):
    sprite = {"shape": "roundedRectangle", "size": [2, 2], "cornerRadius": 0.35,
              "fill": fill, "border": [0.5, 0.5, 0.5, 0.5]}
    if outline:
        sprite["outline"] = {"color": outline, "width": width}
    return sprite


SPRITES = {
    "shop_cell_lock": rounded("#8C96A8"),
    "shop_cell": rounded("#5BC0EB"),
    "shop_cell_current": rounded("#3BB273"),
    "shop_frame_lock": rounded("#00000000", "#5E6878", 0.08),
    "shop_frame": rounded("#00000000", "#2E86AB", 0.08),
    "shop_frame_current": rounded("#00000000", "#FFC83D", 0.2),
    "shop_stage": rounded("#DDEBF7"),
    "special_star_1": star("#FFC83D", "#9C5F00"),
    "special_star_2": star("#FF7A5A", "#8A2B12"),
    "special_star_3": star("#7AD3FF", "#1D5C80"),
}


def panel_shell(name, fields, box_size, children):
    """A panel as every prefab here has it: the dimmer, the box, and the open and close clips
    played in real time (so a panel that stops game time still animates)."""
    return {
        "name": name,
        "active": False,
        "components": [
            full(), {"type": "CanvasGroup"},
            {"type": "Animator", "fields": {"controller": "animators/Panel",
                                            "updateMode": "UnscaledTime"}},
            {"type": name, "fields": fields}],
        "children": [node("Dimmer", [full(), image(color="#10141CB8")]),
                     node("Box", [rect((0, 0), box_size), image("sprites/ui/panel_box")],
                          children)],
    }


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def offer(name, title, fields, buttons, icon=False):
    """A skin offer: a title, the two heroes in the skin, and its buttons."""
    PANEL[0] = name
    box = name + "/Box/"
    refs = {"blueAnim": {"ref": box + "Blue"}, "redAnim": {"ref": box + "Red"},
            "rewardSFX": "sounds/sfx.json#purchase"}
    for field, path in fields.items():
        refs[field] = {"ref": box + path}
    children = [node("Title", [rect((0, 430), (800, 140)), text(title, 54, "#2D3142")]),
                node("Stage", [rect((0, 90), (760, 440)), image("sprites/ui/shop_stage",
                                                               raycast=False)]),
                hero("Blue", (-150, -20), "0_1", 2.6), hero("Red", (150, -20), "0_2", 2.6)]
    if icon:
        children.append(node("Icon", [rect((0, 250), (200, 200)),
                                      image(sliced=False, raycast=False)], active=False))
    children += [button(*b) for b in buttons]
    return panel_shell(name, refs, (880, 1100), children)


GREEN, ORANGE, GREY = "sprites/ui/button_green", "sprites/ui/button_orange", "sprites/ui/button_grey"


def special_row(index):
    name = "Row%d" % index
    path = "SpecialSkinPromotePanel/Box/List/Content/" + name
    def small(n, x, sprite, method, caption, active=False):
        comps = [rect((x, 0), (300, 120)), image(sprite)]
        if method:
            comps.append(click(method, target=path + ":SpecialSkinButton"))
        return node(n, comps, [label(caption, 38)], active)
    return node(name, [
        rect((0, -125 - 250 * index), (920, 230), anchor=(0.5, 1)),
        image("sprites/ui/shop_cell"),
        {"type": "SpecialSkinButton", "fields": {
            "adCountText": {"ref": path + "/Ad/Label"}, "icon": {"ref": path + "/Icon"},
            "iconAnim": {"ref": path + "/Hero"}, "adBtn": {"ref": path + "/Ad"},
            "selectBtn": {"ref": path + "/Select"}, "selectedBtn": {"ref": path + "/Selected"},
            "comingSoonBtn": {"ref": path + "/ComingSoon"}}}], [
        node("Icon", [rect((-330, 0), (180, 180)), image(sliced=False, raycast=False)],
             active=False),
        node("Hero", [rect((-330, -80), (200, 230)),
                      {"type": "SkeletonGraphic", "fields": {"skeletonData": "skeletons/hero",
                                                             "skin": "0_1",
                                                             "animationName": "idle1",
                                                             "loop": True,
                                                             "raycastTarget": False}}],
             scale=1.4),
        small("Ad", 230, "sprites/ui/button_green", "ShowAd", "0/3"),
        small("Select", 230, "sprites/ui/button_green", "Select", "SELECT"),
        small("Selected", 230, "sprites/ui/button_grey", None, "IN USE"),
        small("ComingSoon", 230, "sprites/ui/button_grey", None, "COMING SOON"),
    ])


SPECIAL_ROWS = 12


def special():
    PANEL[0] = name = "SpecialSkinPromotePanel"
    box = name + "/Box/"
    fields = {"buttons": [{"ref": box + "List/Content/Row%d:SpecialSkinButton" % i}
                          for i in range(SPECIAL_ROWS)],
              "content": {"ref": box + "List"}}
    grid = node("List", [rect((0, -60), (940, 1500)), {"type": "RectMask2D"},
                         image(color="#00000000"),
                         {"type": "ScrollRect",
                          "fields": {"content": {"ref": box + "List/Content"},
                                     "horizontal": False, "vertical": True}}], [
        node("Content", [rect((0, 0), (940, 250 * SPECIAL_ROWS), anchor=(0.5, 1),
                              pivot=(0.5, 1))], [special_row(i) for i in range(SPECIAL_ROWS)])])
    return panel_shell(name, fields, (1000, 1800), [
        node("Title", [rect((0, 820), (700, 110)), text("SPECIAL SKINS", 64, "#2D3142")]),
        button("Close", (420, 820), (110, 110), GREY, "Close", "X", 56), grid])


def offers():
    skip = ("Skip", (0, -430), (320, 90), GREY, "Close", "No, thanks", 36)
    yield offer("SkinTrialPanel", "Try a new skin for 3 minutes!", {"skipText": "Skip/Label"},
                [("Try", (0, -290), (520, 140), ORANGE, "OnTry", "TRY IT (AD)", 46), skip])
    yield offer("FreePurchaseSkinPanel", "A free skin for you!",
                {"getBtn": "Get", "skipBtn": "Skip", "skipText": "Skip/Label"},
                [("Get", (0, -290), (520, 140), GREEN, "Claim", "GET IT (AD)", 46), skip])
    yield offer("TrialExpriredPanel", "Your trial is over. Keep the skin?",
                {"adCountText": "Ad/Label", "priceText": "Coin/Label", "iconImg": "Icon",
                 "adButton": "Ad", "coinBtn": "Coin", "tryBtn": "Try", "tryBtn2": "Try2",
                 "closeBtn": "Close"},
                [("Coin", (-190, -290), (400, 140), GREEN, "OnPurchaseCoin", "20000<sprite=0>",
                  44, False),
                 ("Ad", (-190, -290), (400, 140), GREEN, "OnPurchaseAd", "0/3", 44, False),
                 ("Try", (220, -290), (360, 140), ORANGE, "OnTry", "TRY AGAIN (AD)", 38, False),
                 ("Try2", (0, -290), (520, 140), ORANGE, "OnTry", "TRY AGAIN (AD)", 44, False),
                 ("Close", (0, -430), (320, 90), GREY, "NoThank", "No, thanks", 36, False)],
                icon=True)


if __name__ == "__main__":
    write(os.path.join(ROOT, "prefabs", "ui", NAME + ".json"), panel())
    for prefab in list(offers()) + [special()]:
        write(os.path.join(ROOT, "prefabs", "ui", prefab["name"] + ".json"), prefab)
    for name, sprite in SPRITES.items():
        write(os.path.join(ROOT, "sprites", "ui", name + ".json"), sprite)
