# Run from the repository root: python3 tools/content/world_map_panel.py
import json
def rect(pos, size, amin=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}}
def localized(key):
    return {"type": "LocalizedLabel", "fields": {"key": key, "upperCase": True}}
def text(name, pos, size, value, font, color=(1, 1, 1, 1), amin=(0.5, 0.5), key=None):
    return {"name": name, "components": [rect(pos, size, amin), {"type": "Text", "fields": {
        "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": list(color), "raycastTarget": False}}]
        + ([localized(key)] if key else [])}
panel = {"name": "WorldMapPanel", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
    {"type": "GuiPanelData", "fields": {"panel": ""}},
    {"type": "WorldMapPanel", "fields": {"worldMapPrefab": "Prefabs/WorldMap/World Map", "playButton": "PlayButton",
        "GameCountTimeText": "Stamina/Countdown", "PhysicalValuesText": "Stamina/Value"}}],
  "children": [
    text("Title", (0, -90), (1000, 120), "ADVENTURE", 72, (1, 1, 1, 1), (0.5, 1), "MainMenu.Mode.adventure"),
    {"name": "Stamina", "components": [rect((0, -190), (700, 70), (0.5, 1))], "children": [
        text("Label", (-170, 0), (220, 70), "", 36, (0.75, 0.8, 0.9, 1), key="MainMenu.Stamina"),
        text("Value", (-20, 0), (100, 70), "", 44, (0.5, 0.95, 0.5, 1)),
        text("Countdown", (140, 0), (220, 70), "", 40, (0.75, 0.8, 0.9, 1))]},
    {"name": "PlayButton", "components": [rect((0, 170), (460, 150), (0.5, 0)), {"type": "Image", "fields": {"color": [0.2, 0.7, 0.35, 1]}},
        {"type": "Button", "fields": {"targetGraphic": "PlayButton"}}, {"type": "GuiButton", "fields": {}}],
     "children": [{"name": "Label", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)), {"type": "Text", "fields": {
        "text": "PLAY", "fontSize": 64, "alignment": "MiddleCenter", "color": [1, 1, 1, 1], "raycastTarget": False}},
        localized("WorldMap.Play")]}]}]}
with open("assets/Gui/WorldMapPanel.json", "w") as f:
    json.dump(panel, f, indent=2, ensure_ascii=False); f.write("\n")
scene = [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "World Map GUI", "components": [
      {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 10}},
      {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
      {"type": "GuiPanelManager", "fields": {"initiallyOpen": {"id": "WorldMapPanel"}, "panelRoot": "Panels",
          "popupRoot": "Popups", "preLoadedPopups": [{"id": "GenericPopup"}]}}],
   "children": [
      {"name": "Panels", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1))]},
      {"name": "Popups", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1))]}]}]
with open("assets/Scenes/WorldMap.json", "w") as f:
    json.dump(scene, f, indent=2, ensure_ascii=False); f.write("\n")
