#!/usr/bin/env python3
"""Writes the special-gift panel's prefab (content/prefabs/ui/SpecialGiftPanel.json): one
sub-panel per gift, each with its picture and its claim button, and the close button that comes
in late. Change the layout here and run it again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from skin_panels import (GREEN, ROOT, PANEL, button, full, hero, image, node, rect,  # noqa: E402
                         text, write, panel_shell)

NAME = "SpecialGiftPanel"
BOX = NAME + "/Box/"
DARK = "#2D3142"


def gift_art(pos, scale):
    """The gift box of the levels, drawn large: body, lid, ribbon and bow."""
    parts = [("Body", (0, -30), (280, 210), "sprites/hazards/gift_box"),
             ("Ribbon", (0, -30), (60, 210), "sprites/hazards/gift_ribbon"),
             ("Lid", (0, 90), (320, 80), "sprites/hazards/gift_lid"),
             ("Bow", (0, 150), (160, 90), "sprites/hazards/gift_bow")]
    return node("Gift", [rect(pos, (320, 320))],
                [node(n, [rect(p, s), image(sp, sliced=False, raycast=False)])
                 for n, p, s, sp in parts], scale=scale)


def icon(name, pos, size, sprite):
    return node(name, [rect(pos, size), image(sprite, sliced=False, raycast=False)])


def sub(name, kind, title, art, fields, method, caption):
    PANEL[0] = BOX + name
    comps = [full(), {"type": kind, "fields": fields}]
    children = [node("Title", [rect((0, 430), (800, 140)), text(title, 54, DARK)])] + art
    children.append(button("Claim", (0, -320), (560, 140), GREEN, method, caption))
    # The claim buttons call their own sub-panel.
    claim = children[-1]["components"][2]["fields"]["onClick"][0]
    claim["target"]["ref"] = BOX + name + ":" + kind
    return node(name, comps, children, active=False)


def skin_sub(name, kind, title, method, caption, extra=None):
    fields = {"blueAnim": {"ref": BOX + name + "/Blue"}, "redAnim": {"ref": BOX + name + "/Red"},
              "rewardSFX": "sounds/sfx.json#purchase"}
    fields.update(extra or {})
    art = [node("Stage", [rect((0, 90), (760, 440)),
                          image("sprites/ui/shop_stage", raycast=False)]),
           hero("Blue", (-150, -20), "0_1", 2.6), hero("Red", (150, -20), "0_2", 2.6)]
    return sub(name, kind, title, art, fields, method, caption)


def panel():
    subs = [
        sub("Coin", "SpecialGift_Coin", "A gift for you!",
            [gift_art((0, 150), 1.0), icon("Coin", (-60, -150), (90, 90), "sprites/ui/coin"),
             node("Amount", [rect((60, -150), (300, 100)), text("3000", 64, DARK)])],
            {"collectSFX": "sounds/sfx.json#coin1"}, "OnClaimCoin", "CLAIM (AD)"),
        sub("Heart", "SpecialGift_Heart", "A gift for you!",
            [gift_art((0, 150), 1.0), icon("Heart", (-60, -150), (90, 90), "sprites/ui/heart"),
             node("Amount", [rect((60, -150), (300, 100)), text("x3", 64, DARK)])],
            {"collectSFX": "sounds/sfx.json#coin1", "heartSFX": "sounds/sfx.json#levelUp1"},
            "OnClaimHeart", "CLAIM (AD)"),
        skin_sub("SkinPurchase", "SpecialGift_FreeSkinPurchase", "A free skin for you!",
                 "Claim", "GET IT (AD)"),
        skin_sub("SkinVip", "SpecialGift_TrialSkinVip", "Try this skin!", "OnTry",
                 "TRY IT (AD)", {"skipText": {"ref": BOX + "SkinVip/Title"}}),
    ]
    close = node("Close", [rect((380, 490), (110, 110)), image("sprites/ui/button_grey"),
                           {"type": "Button", "fields": {"onClick": [
                               {"target": {"ref": NAME + ":" + NAME}, "method": "Close"}]}}],
                 [node("Label", [full(), text("X", 56)])], active=False)
    refs = {"objs": [{"ref": BOX + s["name"] + ":" + s["components"][1]["type"]} for s in subs],
            "closeBtn": {"ref": BOX + "Close"}}
    # Game time stands still under the panel: its clips play in real time.
    return panel_shell(NAME, refs, (880, 1100), subs + [close])


if __name__ == "__main__":
    write(os.path.join(ROOT, "prefabs", "ui", NAME + ".json"), panel())
