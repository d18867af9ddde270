# Run from the repository root: python3 tools/content/daily_panels.py
# Writes the daily-challenge panel, the lottery wheel panel and its multiplier popup.
import json
import math
import struct
import zlib

def write_disc(path, size=256):
    """A white disc with a soft one-pixel edge on a transparent square (RGBA PNG)."""
    rows = []
    r = size / 2
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            d = math.hypot(x + 0.5 - r, y + 0.5 - r)
            a = max(0.0, min(1.0, r - 1 - d + 0.5))
            row += bytes([255, 255, 255, int(round(a * 255))])
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)

def rect(pos, size, amin=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}}

def text(name, pos, size, value, font, color=(1, 1, 1, 1), key=None, upper=False, active=True):
    comps = [rect(pos, size), {"type": "Text", "fields": {
        "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": list(color), "raycastTarget": False}}]
    if key: comps.append({"type": "LocalizedLabel", "fields": {"key": key, "upperCase": upper}})
    o = {"name": name, "components": comps}
    if not active: o["active"] = False
    return o

def image(name, pos, size, color, children=None, active=True, sprite=None):
    fields = {"color": list(color), "raycastTarget": False}
    if sprite: fields["sprite"] = {"asset": sprite}
    o = {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": fields}]}
    if children: o["children"] = children
    if not active: o["active"] = False
    return o

def button(name, pos, size, label, color, method=None, key=None, gui=None, font=40):
    fields = {"targetGraphic": ""}
    if method: fields["onClick"] = {"calls": [{"target": "", "method": method}]}
    comps = [rect(pos, size), {"type": "Image", "fields": {"color": list(color)}}, {"type": "Button", "fields": fields}]
    if gui is not None: comps.append({"type": "GuiButton", "fields": gui})
    return {"name": name, "components": comps, "children": [
        text("Label", (0, 0), size, label, font, key=key, upper=bool(key))]}

def fix_button_paths(o, path=""):
    for c in o.get("components", []):
        if c["type"] == "Button": c["fields"]["targetGraphic"] = path
    for ch in o.get("children", []): fix_button_paths(ch, (path + "/" if path else "") + ch["name"])

def panel(name, comp, children, popup=False):
    data = {"type": "GuiPopupData", "fields": {"panel": "", "layer": 5}} if popup else \
        {"type": "GuiPanelData", "fields": {"panel": ""}}
    root = {"name": name, "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)), data, comp], "children": [
            {"name": "Background", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
             {"type": "Image", "fields": {"color": [0.08, 0.1, 0.16, 0.7 if popup else 0.94]}}]}] + children}
    fix_button_paths(root)
    return root

gold = (1.0, 0.82, 0.25, 1)
grey = (0.7, 0.75, 0.85, 1)
back = button("BackButton", (0, -440), (300, 110), "", (0.35, 0.4, 0.55, 1), key="Common.Back",
              gui={"specialFunction": "OpenPreviousPanel"})

# The daily challenge: three cards side by side.
def card(name, x, color, method):
    p = name + "/"
    widget = {"coinText": p + "Coins", "lockImage": p + "Lock", "button": p + "PlayButton",
              "completionText": p + "Lock/Completions", "completeDescriptionText": p + "Description/Text",
              "percentText": p + "Percent", "disabledObject": p + "Disabled"}
    node = {"name": name, "components": [rect((x, -30), (440, 560)),
            {"type": "Image", "fields": {"color": list(color), "raycastTarget": False}},
            {"type": "DailyChallengeDifficultyObject", "fields": {}}], "children": [
        text("Name", (0, 220), (400, 80), "", 52, key="DailyChallenge." + name, upper=True),
        text("Coins", (0, 120), (400, 70), "", 44, gold),
        text("Percent", (0, 40), (400, 70), "", 48),
        button("PlayButton", (0, -190), (320, 110), "", (0.2, 0.7, 0.35, 1), method="Play" + name,
               key="DailyChallenge.Play", gui={}),
        image("Disabled", (0, 0), (440, 560), (0.05, 0.06, 0.1, 0.6), active=False),
        {"name": "Description", "components": [rect((0, -40), (400, 150))], "children": [
            text("Text", (0, 0), (400, 150), "", 34, (0.9, 0.92, 1, 1))]},
        image("Lock", (0, 70), (160, 120), (0.3, 0.3, 0.38, 1), [
            text("Completions", (0, 0), (160, 80), "", 40)]),
    ]}
    return node, widget

cards, widgets = [], {}
for name, x, color, field in (("Easy", -500, (0.16, 0.36, 0.3, 1), "easyLock"),
                              ("Medium", 0, (0.36, 0.32, 0.14, 1), "mediumLock"),
                              ("Hard", 500, (0.4, 0.16, 0.18, 1), "hardLock")):
    node, widget = card(name, x, color, "Play" + name)
    node["components"][2]["fields"] = widget
    cards.append(node)
    widgets[field] = name

daily = panel("Daily Challenge Controller Panel", {"type": "DailyChallengeControllerPanel", "fields": {
    "easyLock": "Easy", "mediumLock": "Medium", "hardLock": "Hard", "timeRemainingText": "Countdown/Value",
    "chooseDifficultyForTheDayText": "Headline", "debugObjects": ["Debug"]}}, [
    text("Headline", (0, 420), (1400, 100), "", 60),
    {"name": "Countdown", "components": [rect((0, 330), (900, 70))], "children": [
        text("Label", (-150, 0), (500, 70), "", 38, grey, key="DailyChallenge.NextDay"),
        text("Value", (200, 0), (260, 70), "", 44, gold)]},
] + cards + [
    back,
    {"name": "Debug", "active": False, "components": [rect((780, 0), (300, 500))], "children": [
        button("UnlockAll", (0, 150), (280, 90), "UNLOCK ALL", (0.5, 0.2, 0.5, 1), "DEBUG_UnlockAllDifficulty", font=30),
        button("TimeTravel", (0, 40), (280, 90), "+1 DAY", (0.5, 0.2, 0.5, 1), "DEBUG_TimeTravelOneDayForward", font=30),
        button("AlwaysRandom", (0, -70), (280, 90), "RANDOM SEED", (0.5, 0.2, 0.5, 1), "DebugAlwaysRandom", font=30)]},
])

# The lottery wheel: the wheel on the left, the spin counts and buttons on the right. Each
# prize segment sits at the middle of its stop angles (clockwise from the pointer at the top).
segments = [(-10, "50", gold), (-43, "100", gold), (-91, "+2", (0.5, 0.95, 0.5, 1)), (-135, "x3", (0.8, 0.6, 1, 1)),
            (-180, "+5", (0.5, 0.95, 0.5, 1)), (-225, "x5", (0.8, 0.6, 1, 1)), (-270, "+3", (0.5, 0.95, 0.5, 1)),
            (-316, "★", (1, 0.45, 0.45, 1))]
disc = "Textures/UI/Disc"
wheel_children = [image("Hub", (0, 0), (120, 120), (0.9, 0.9, 0.95, 1), sprite=disc)]
for i, (deg, label, color) in enumerate(segments):
    a = math.radians(deg)
    pos = (round(-math.sin(a) * 230, 1), round(math.cos(a) * 230, 1))
    wheel_children.append({"name": "Segment%d" % i, "components": [rect(pos, (130, 90)),
        {"type": "Image", "fields": {"color": [0.12, 0.14, 0.22, 1], "raycastTarget": False}}],
        "children": [text("Label", (0, 0), (130, 90), label, 48, color)]})
lottery = panel("Lucky draw", {"type": "LuckyDraw", "fields": {
    "DrawArea": "Wheel", "coins": [50, 100, 2, 5, 3], "GameCountTimeText": "Stamina/Countdown",
    "PhysicalValuesText": "Stamina/Value", "free_Text": "Free", "countdown_Text": "Countdown",
    "debugObjects": []}}, [
    text("Title", (450, 400), (800, 100), "", 64, key="Lottery.Title", upper=True),
    {"name": "Stamina", "components": [rect((-700, 440), (420, 100))], "children": [
        text("Label", (-110, 0), (200, 90), "", 34, key="MainMenu.Stamina"),
        text("Value", (40, 0), (100, 90), "", 44, (0.5, 0.95, 0.5, 1)),
        text("Countdown", (150, 0), (120, 90), "", 30, grey)]},
    image("Rim", (-350, -30), (700, 700), (0.85, 0.7, 0.25, 1), sprite=disc),
    {"name": "Wheel", "components": [rect((-350, -30), (640, 640)),
        {"type": "Image", "fields": {"color": [0.22, 0.26, 0.4, 1], "raycastTarget": False,
         "sprite": {"asset": disc}}}], "children": wheel_children},
    image("Pointer", (-350, 330), (50, 90), (1, 0.3, 0.3, 1)),
    text("Free", (450, 180), (700, 80), "", 48),
    text("Countdown", (450, 110), (400, 60), "", 40, grey),
    button("SpinButton", (450, -40), (420, 130), "", (0.85, 0.45, 0.2, 1), "SetTime", key="Lottery.Spin", gui={},
           font=52),
    button("VideoButton", (450, -200), (420, 110), "", (0.2, 0.55, 0.9, 1), "Two_Button_ad",
           key="Lottery.VideoSpins", gui={}),
    dict(back, children=back["children"]) | {"components": [rect((450, -360), (300, 110))] + back["components"][1:]},
])

raffle = panel("RaffleAdsDoubledPopup", {"type": "RaffleAdsDoubledPopup", "fields": {
    "Text_Desc": "Card/Description", "videoButton": "Card/VideoButton", "closeButton": "Card/CloseButton"}}, [
    image("Card", (0, 0), (900, 560), (0.16, 0.18, 0.3, 1), [
        text("Title", (0, 190), (800, 90), "", 56, gold, key="Lottery.Multiplier.Title", upper=True),
        text("Description", (0, 60), (800, 120), "", 48),
        button("VideoButton", (0, -90), (520, 110), "", (0.2, 0.7, 0.35, 1), key="Lottery.Multiplier.Keep"),
        button("CloseButton", (0, -220), (320, 90), "", (0.45, 0.35, 0.4, 1), key="Common.Close", font=34)]),
], popup=True)

write_disc("assets/Textures/UI/Disc.png")
for name, doc in (("Daily Challenge Controller Panel", daily), ("Lucky draw", lottery),
                  ("RaffleAdsDoubledPopup", raffle)):
    fix_button_paths(doc)
    with open(f"assets/Gui/{name}.json", "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")
