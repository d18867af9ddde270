# Run from the repository root: python3 tools/content/character_panels.py
# Writes the templates of the character selection and accessory panels, their information
# popups and the empty shop panel. The 3D models of the panels are drawn by each panel's own
# camera (PanelModelCamera) before the interface, so the panels keep their model area clear.
import json

def rect(pos, size, amin=(0.5, 0.5), amax=None, pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}

def text(name, pos, size, value, font, color=(1, 1, 1, 1), active=True, key=None, amin=(0.5, 0.5)):
    comps = [rect(pos, size, amin), {"type": "Text", "fields": {
        "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": list(color), "raycastTarget": False}}]
    if key: comps.append({"type": "LocalizedLabel", "fields": {"key": key}})
    o = {"name": name, "components": comps}
    if not active: o["active"] = False
    return o

def image(name, pos, size, color, amin=(0.5, 0.5), amax=None, active=True, children=None, raycast=False):
    o = {"name": name, "components": [rect(pos, size, amin, amax), {"type": "Image", "fields": {"color": list(color), "raycastTarget": raycast}}]}
    if not active: o["active"] = False
    if children: o["children"] = children
    return o

def button(name, pos, size, label, color, calls=None, gui=None, font=40, key=None, active=True, extra=None, amin=(0.5, 0.5)):
    fields = {"targetGraphic": ""}
    if calls: fields["onClick"] = {"calls": [{"target": t, "method": m} for t, m in calls]}
    comps = [rect(pos, size, amin), {"type": "Image", "fields": {"color": list(color)}}, {"type": "Button", "fields": fields}]
    comps.append({"type": "GuiButton", "fields": gui or {}})
    comps += extra or []
    o = {"name": name, "components": comps, "children": [text("Label", (0, 0), size, label, font, key=key)]}
    o["children"][0]["components"][0] = rect((0, 0), (0, 0), (0, 0), (1, 1))
    if not active: o["active"] = False
    return o

def hold(name, pos, size, label, color, down, up):
    return {"name": name, "components": [rect(pos, size), {"type": "Image", "fields": {"color": list(color)}},
            {"type": "HoldButton", "fields": {"onDown": {"calls": [{"target": "", "method": down}]},
                                              "onUp": {"calls": [{"target": "", "method": up}]}}}],
            "children": [text("Label", (0, 0), size, label, 60)]}

def fix_paths(o, path=""):
    for c in o.get("components", []):
        if c["type"] == "Button": c["fields"]["targetGraphic"] = path
        for key in ("onClick", "onDown", "onUp"):
            for call in c["fields"].get(key, {}).get("calls", []) if isinstance(c.get("fields"), dict) else []:
                if call["target"] == "": call["target"] = "<root>"
    for ch in o.get("children", []): fix_paths(ch, (path + "/" if path else "") + ch["name"])

def root_calls(o):
    # Calls on the panel itself target the root (an empty path).
    for c in o.get("components", []):
        for key in ("onClick", "onDown", "onUp"):
            for call in c.get("fields", {}).get(key, {}).get("calls", []):
                if call["target"] == "<root>": call["target"] = ""
    for ch in o.get("children", []): root_calls(ch)

background_camera = {"name": "Background Camera", "components": [{"type": "Camera", "fields": {
    "clearFlags": "Nothing", "depth": 1.5, "cullingMask": 0, "eventMask": 0}}]}
panel_background = (0.05, 0.07, 0.12, 0.9)

def model_camera(name, mask, depth):
    return {"name": name, "components": [{"type": "Camera", "fields": {
        "clearFlags": "Depth", "depth": depth, "cullingMask": mask, "eventMask": 0, "orthographic": True}},
        {"type": "PanelModelCamera", "fields": {}}]}

def carousel(name, pos, size, snap_screens=0):
    # A scroll view with a snap widget; `Content` holds the containers.
    return {"name": name, "components": [rect(pos, size, (0, 0.5), (1, 0.5)),
            {"type": "Image", "fields": {"color": [1, 1, 1, 0.0], "raycastTarget": True}},
            {"type": "ScrollRect", "fields": {"content": name + "/Content", "horizontal": True, "vertical": False,
                                              "movementType": "Elastic", "inertia": True, "decelerationRate": 0.135}},
            {"type": "ScrollRectSnap", "fields": {"screens": snap_screens, "scrollSpeed": 600, "inertiaCutoffMagnitude": 1500,
                                                  "scroll": name}}],
            "children": [{"name": "Content", "components": [rect((0, 0), (0, 0), (0, 0), (0, 1), (0, 0.5))]}]}

def panel(name, comp, children, popup_layer=None, background=(0.08, 0.1, 0.16, 0.94), behind_models=False):
    data = {"type": "GuiPopupData", "fields": {"panel": "", "layer": popup_layer}} if popup_layer is not None else \
        {"type": "GuiPanelData", "fields": {"panel": ""}}
    back = image("Background", (0, 0), (0, 0), background, (0, 0), (1, 1), raycast=True)
    if behind_models:
        # The background is drawn with the background camera, below the models' camera; the
        # rest of the panel stays over them.
        back["components"].insert(1, {"type": "Canvas", "fields": {"overrideSorting": True,
            "renderMode": "ScreenSpaceCamera", "worldCamera": "Background Camera"}})
    root = {"name": name, "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)), data, comp], "children":
            [back] + children}
    fix_paths(root)
    root_calls(root)
    return root

band = (0.08, 0.1, 0.16, 0.96)
gold = (1.0, 0.82, 0.25, 1)
blue = (0.2, 0.45, 0.85, 1)
green = (0.2, 0.7, 0.35, 1)
purple = (0.55, 0.3, 0.9, 1)
grey = (0.35, 0.4, 0.55, 1)

def bands(children_top, children_bottom, top=300, bottom=380):
    # The top and bottom bands; the middle stays clear for the models (in a landscape canvas of
    # 1080 units too).
    return [image("Top", (0, -top / 2), (0, top), band, (0, 1), (1, 1), children=children_top),
            image("Bottom", (0, bottom / 2), (0, bottom), band, (0, 0), (1, 0), children=children_bottom)]

# Buttons that a panel shows later start hidden in the template; the panel's opening shows
# what it needs.
def unlock_block(prefix, y):
    return {"name": "UnlockedBy", "components": [rect((0, y), (1000, 140)),
            {"type": prefix, "fields": {
                "softText": "Bottom/UnlockedBy/Soft/Price", "hardText": "Bottom/UnlockedBy/Hard/Price",
                "videoObject": "Bottom/UnlockedBy/Video", "softObject": "Bottom/UnlockedBy/Soft",
                "hardObject": "Bottom/UnlockedBy/Hard", "panel": ""}}],
            "children": [
                {"name": "Soft", "components": [rect((-330, 0), (300, 130)), {"type": "Image", "fields": {"color": list(gold)}},
                    {"type": "Button", "fields": {"targetGraphic": "", "onClick": {"calls": [{"target": "Bottom/UnlockedBy", "method": "OnSoftClick"}]}}},
                    {"type": "GuiButton", "fields": {}}],
                 "children": [text("Icon", (-90, 0), (90, 90), "C", 56, (0.45, 0.3, 0.05, 1)), text("Price", (40, 0), (180, 110), "", 56, (0.2, 0.12, 0.02, 1))]},
                {"name": "Hard", "components": [rect((0, 0), (300, 130)), {"type": "Image", "fields": {"color": [0.3, 0.75, 0.95, 1]}},
                    {"type": "Button", "fields": {"targetGraphic": "", "onClick": {"calls": [{"target": "Bottom/UnlockedBy", "method": "OnHardClick"}]}}},
                    {"type": "GuiButton", "fields": {}}],
                 "children": [text("Icon", (-90, 0), (90, 90), "D", 56, (0.05, 0.2, 0.4, 1)), text("Price", (40, 0), (180, 110), "", 56, (0.02, 0.1, 0.25, 1))]},
                {"name": "Video", "components": [rect((330, 0), (300, 130)), {"type": "Image", "fields": {"color": list(purple)}},
                    {"type": "Button", "fields": {"targetGraphic": "", "onClick": {"calls": [{"target": "Bottom/UnlockedBy", "method": "OnVideoClick"}]}}},
                    {"type": "GuiButton", "fields": {}}],
                 "children": [text("Label", (0, 0), (300, 130), "Video", 48, key="Character.Video")]}], "active": False}

def rarity_badges(y):
    return [text("Common", (0, y), (400, 60), "Common", 40, (0.8, 0.85, 0.9, 1), False, "Character.Rarity.Common"),
            text("Rare", (0, y), (400, 60), "Rare", 40, (0.35, 0.65, 1, 1), False, "Character.Rarity.Rare"),
            text("Legendary", (0, y), (400, 60), "Legendary", 40, gold, False, "Character.Rarity.Legendary")]

selection = panel("Character Selection Controller Panel", {"type": "CharacterSelectionPanelController", "fields": {
    "scrollRectSnap": "Carousel", "content": "Carousel/Content",
    "selectButtonGameobject": "Bottom/Select", "usingTextObject": "Bottom/InUse",
    "rarityCommonObject": "Top/Common", "rarityRareObject": "Top/Rare", "rarityLegendaryObject": "Top/Legendary",
    "unlockObject": "Top/Locked", "unlockedByHolder": "Bottom/UnlockedBy", "NewTips": "Top/Tips",
    "TipsText": "Top/Tips/Text", "accessoryButtonHolder": "Bottom/Accessories", "characterNameText": "Top/Name",
    "mid": [0, 0, 0], "radius": 300, "spacing": 420, "modelScale": 200, "rotationRate": 90,
    "unlockButton": "Bottom/UnlockedBy"}}, [
    carousel("Carousel", (0, 40), (0, 420)),
    background_camera,
    model_camera("Model Camera", 1 << 31, 2),
] + bands([
        text("Name", (0, -70), (1000, 100), "", 72, amin=(0.5, 1)),
        text("Locked", (260, -150), (300, 56), "Locked", 40, (0.95, 0.45, 0.45, 1), False, "Character.Locked", amin=(0.5, 1)),
        button("BackButton", (150, -70), (220, 100), "Back", grey, gui={"specialFunction": "OpenPreviousPanel"}, amin=(0, 1), key="Character.Back"),
        {"name": "Tips", "active": False, "components": [rect((0, -240), (1000, 80), (0.5, 1)), {"type": "Image", "fields": {"color": [0.2, 0.25, 0.35, 1], "raycastTarget": False}}],
         "children": [text("Text", (0, 0), (960, 76), "", 36)]},
    ] + [text(n, (-200, -150), (360, 56), n, 40, col, False, "Character.Rarity." + n, amin=(0.5, 1))
         for n, col in (("Common", (0.8, 0.85, 0.9, 1)), ("Rare", (0.35, 0.65, 1, 1)), ("Legendary", gold))],
    [
        hold("RotateLeft", (-430, 290), (160, 120), "<", blue, "StartRotateLeft", "EndRotateLeft"),
        hold("RotateRight", (430, 290), (160, 120), ">", blue, "StartRotateRight", "EndRotateRight"),
        button("Select", (0, 290), (420, 130), "Select", green, calls=[("", "SetUsedCharacter")], font=56, key="Character.Select", active=False),
        text("InUse", (0, 290), (420, 130), "In use", 56, gold, False, "Character.InUse"),
        unlock_block("UnlockedByButton", 120),
        {"name": "Accessories", "components": [rect((0, 120), (1000, 130))], "children": [
            button("Hats", (-230, 0), (380, 120), "Hats", purple, calls=[("", "OpenHats")], key="Character.Hats"),
            button("Hands", (230, 0), (380, 120), "Hands", purple, calls=[("", "OpenHands")], key="Character.Hands")], "active": False},
    ]), background=panel_background, behind_models=True)

customization = panel("Character Customization Controller Panel", {"type": "CharacterCustomizationPanelUpgraded", "fields": {
    "selectedCharacterPosition": "Preview", "accessoryNameText": "Top/Name",
    "rarityCommonObject": "Top/Common", "rarityRareObject": "Top/Rare", "rarityLegendaryObject": "Top/Legendary",
    "unlockByButtonHolder": "Bottom/UnlockedBy", "unlockByButton": "Bottom/UnlockedBy",
    "selectButton": "Bottom/Wear", "deselectButton": "Bottom/TakeOff", "lockedObject": "Top/Locked",
    "warningObject": "Top/Warning", "hatButton": "Top/HatsTab", "handButton": "Top/HandsTab",
    "mid": [0, 0, 0], "radius": 300, "spacing": 300, "previewScale": 260, "itemScale": 180, "rotationRate": 100,
    "hatScrollRectSnap": "Hats", "hatContent": "Hats/Content", "handScrollRectSnap": "Hands", "handContent": "Hands/Content"}}, [
    carousel("Hats", (0, -80), (0, 200)),
    carousel("Hands", (0, -80), (0, 200)),
    {"name": "Preview", "components": [rect((0, 110), (10, 10))]},
    background_camera,
    model_camera("Model Camera", (1 << 31) | (1 << 30), 2),
] + bands([
        text("Name", (0, -60), (1000, 90), "", 64, amin=(0.5, 1)),
        text("Locked", (260, -140), (300, 56), "Locked", 40, (0.95, 0.45, 0.45, 1), False, "Character.Locked", amin=(0.5, 1)),
        text("Warning", (0, -210), (900, 56), "Trying on", 36, gold, False, "Accessory.TryingOn", amin=(0.5, 1)),
        button("BackButton", (150, -60), (220, 100), "Back", grey, gui={"specialFunction": "OpenPreviousPanel"}, amin=(0, 1), key="Character.Back"),
        {"name": "HatsTab", "components": [rect((-160, -60), (260, 90), (1, 1)), {"type": "Image", "fields": {"color": list(purple)}},
            {"type": "Button", "fields": {"targetGraphic": "", "onClick": {"calls": [{"target": "", "method": "ChangeToHats"}]}}},
            {"type": "GuiButton", "fields": {}}, {"type": "AccessoryPanel", "fields": {}}],
         "children": [text("Label", (0, 0), (260, 90), "Hats", 40, key="Character.Hats")]},
        {"name": "HandsTab", "components": [rect((-160, -160), (260, 90), (1, 1)), {"type": "Image", "fields": {"color": list(purple)}},
            {"type": "Button", "fields": {"targetGraphic": "", "onClick": {"calls": [{"target": "", "method": "ChangeToHands"}]}}},
            {"type": "GuiButton", "fields": {}}, {"type": "AccessoryPanel", "fields": {}}],
         "children": [text("Label", (0, 0), (260, 90), "Hands", 40, key="Character.Hands")]},
    ] + [text(n, (-200, -140), (360, 56), n, 40, col, False, "Character.Rarity." + n, amin=(0.5, 1))
         for n, col in (("Common", (0.8, 0.85, 0.9, 1)), ("Rare", (0.35, 0.65, 1, 1)), ("Legendary", gold))],
    [
        hold("RotateLeft", (-430, 230), (160, 110), "<", blue, "StartRotateLeft", "EndRotateLeft"),
        hold("RotateRight", (430, 230), (160, 110), ">", blue, "StartRotateRight", "EndRotateRight"),
        button("Wear", (-130, 230), (340, 120), "Wear", green, calls=[("", "EquipOrTryOnAccessory")], font=48, key="Accessory.Wear", active=False),
        button("TakeOff", (-130, 230), (340, 120), "Take off", grey, calls=[("", "EquipOrTryOnAccessory")], font=48, key="Accessory.TakeOff", active=False),
        button("Reset", (220, 230), (260, 120), "Reset", blue, calls=[("", "Reset")], font=44, key="Accessory.Reset"),
        unlock_block("UnlockedByButtonForAccessories", 90),
    ], top=260, bottom=320), background=panel_background, behind_models=True)

def info_popup(name, comp):
    return panel(name, comp, [
        image("Box", (0, 0), (900, 760), (0.14, 0.17, 0.26, 1), raycast=True),
        text("Title", (0, 270), (820, 120), "", 56, gold),
        text("Description", (0, 20), (820, 360), "", 40),
        button("Yes", (-200, -280), (320, 120), "Yes", green, font=48, key="Character.Yes"),
        button("Ok", (-200, -280), (320, 120), "OK", blue, gui={"specialFunction": "ClosePopup"}, font=48, active=False, key="Character.Ok"),
        button("No", (200, -280), (320, 120), "No", grey, gui={"specialFunction": "ClosePopup"}, font=48, key="Character.No"),
        button("DebugUnlock", (0, -420), (420, 90), "Debug unlock", (0.6, 0.2, 0.2, 1), font=36, active=False),
    ], popup_layer=6, background=(0, 0, 0, 0.6))

character_info = info_popup("CharacterInformationPopup", {"type": "CharacterInformationPopup", "fields": {
    "titleText": "Title", "descriptionText": "Description", "noButton": "No", "yes": "Yes", "ok": "Ok",
    "debugUnlockButton": "DebugUnlock"}})
accessory_info = info_popup("AccessoryInformationPopup", {"type": "AccessoryInformationPopup", "fields": {
    "titleText": "Title", "descriptionText": "Description", "yesButton": "Yes", "noButton": "No", "okButton": "Ok",
    "debugUnlockButton": "DebugUnlock"}})

shop = panel("Shop Controller Panel", {"type": "ShopControllerPanel", "fields": {}}, [
    text("Name", (0, 200), (1000, 140), "Shop", 80, key="Shop.Title"),
    text("Empty", (0, 40), (1000, 100), "The shop opens soon.", 44, (0.8, 0.85, 0.95, 1), key="Shop.Empty"),
    button("BackButton", (0, -200), (240, 90), "Back", blue, gui={"specialFunction": "OpenPreviousPanel"}, font=36, key="Character.Back"),
])

for doc in (selection, customization, character_info, accessory_info, shop):
    with open(f"assets/Gui/{doc['name']}.json", "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")
