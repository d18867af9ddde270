# Run from the repository root: python3 tools/content/results_panels.py
# Writes the results and revive panel templates.
import json

def rect(pos, size, amin=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}}

def localized(key):
    return {"type": "LocalizedLabel", "fields": {"key": key, "upperCase": True}}

def text(name, pos, size, value, font, color=(1, 1, 1, 1), active=True, key=None):
    o = {"name": name, "components": [rect(pos, size), {"type": "Text", "fields": {
        "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": list(color), "raycastTarget": False}}]}
    if key: o["components"].append(localized(key))
    if not active: o["active"] = False
    return o

def button(name, pos, size, label, color, gui=True, font=44, key=None):
    comps = [rect(pos, size), {"type": "Image", "fields": {"color": list(color)}},
             {"type": "Button", "fields": {"targetGraphic": ""}}]
    if gui: comps.append({"type": "GuiButton", "fields": {}})
    return {"name": name, "components": comps, "children": [
        {"name": "Label", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)), {"type": "Text", "fields": {
            "text": label, "fontSize": font, "alignment": "MiddleCenter", "color": [1, 1, 1, 1], "raycastTarget": False}}]
            + ([localized(key)] if key else [])}]}

def fix_button_paths(o, path=""):
    for c in o.get("components", []):
        if c["type"] == "Button": c["fields"]["targetGraphic"] = path
    for ch in o.get("children", []): fix_button_paths(ch, (path + "/" if path else "") + ch["name"])

def panel(name, comp, children):
    root = {"name": name, "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
            {"type": "GuiPanelData", "fields": {"panel": ""}}, comp], "children": [
            {"name": "Background", "components": [rect((0, 0), (0, 0), (0, 0), (1, 1)),
             {"type": "Image", "fields": {"color": [0.08, 0.1, 0.16, 0.94]}}]}] + children}
    fix_button_paths(root)
    return root

gold = (1.0, 0.82, 0.25, 1)
results = panel("Results Panel", {"type": "ResultsPanel", "fields": {
    "levelNameText": "Title", "percentText": "Percent", "bestPercentText": "Best/Value", "bestLabel": "Best",
    "timeText": "Time", "satiricCommentText": "Comment", "recordText": "Record", "bestTimeText": "BestTime",
    "RankingList": "Ranking", "PersonalBestTxt": "Ranking/PersonalBest/Value", "BestListTxt": "Ranking/BestList/Value",
    "okayButton": "MenuButton", "restartButton": ["RestartButton"], "nextButton": "NextButton",
    "doubleButton": "Double/DoubleButton", "toDoubleCoinText": "Double/Coins", "ceshi": "Double/DoubleButton/Label",
    "activeIfdoubleCoins": ["Double"], "activeIfSuccess": ["Success"], "activeIfFail": ["Fail"],
    "shine": "Double/Shine", "shine2": "Double/Shine2",
    "adCoinMultiple": [2, 3, 4, 5],
    "purple": [[0.55, 0.3, 0.9, 1], [0.3, 0.5, 0.95, 1], [0.95, 0.55, 0.2, 1], [0.95, 0.25, 0.35, 1]],
    "purple2": [[0.7, 0.5, 1, 0.6], [0.5, 0.7, 1, 0.6], [1, 0.75, 0.4, 0.6], [1, 0.45, 0.5, 0.6]],
    "GameCountTimeText": "Stamina/Countdown", "PhysicalValuesText": "Stamina/Value"}}, [
    text("Title", (0, 760), (1000, 110), "", 72),
    text("Success", (0, 640), (800, 70), "CLEAR!", 52, gold, key="Results.Clear"),
    text("Fail", (0, 640), (800, 70), "TRY AGAIN", 52, (0.95, 0.45, 0.45, 1), key="Results.TryAgain"),
    text("Percent", (0, 470), (900, 240), "", 200),
    text("Record", (0, 330), (600, 60), "NEW RECORD", 40, gold, False, key="Results.NewRecord"),
    {"name": "Best", "components": [rect((0, 260), (800, 70))], "children": [
        text("Label", (-150, 0), (400, 70), "BEST", 44, (0.7, 0.75, 0.85, 1), key="Results.Best"),
        text("Value", (150, 0), (300, 70), "", 52)]},
    text("Time", (0, 160), (800, 90), "", 64),
    text("BestTime", (0, 90), (600, 50), "BEST TIME", 36, gold, False, key="Results.BestTime"),
    {"name": "Ranking", "components": [rect((0, -20), (900, 140))], "children": [
        {"name": "PersonalBest", "components": [rect((0, 35), (900, 60))], "children": [
            text("Label", (-220, 0), (440, 60), "PERSONAL BEST", 36, (0.7, 0.75, 0.85, 1), key="Results.PersonalBest"),
            text("Value", (220, 0), (440, 60), "", 40)]},
        {"name": "BestList", "components": [rect((0, -35), (900, 60))], "children": [
            text("Label", (-220, 0), (440, 60), "LIST BEST", 36, (0.7, 0.75, 0.85, 1), key="Results.ListBest"),
            text("Value", (220, 0), (440, 60), "", 40)]}]},
    text("Comment", (0, -170), (1000, 120), "", 40, (0.85, 0.9, 1, 1)),
    {"name": "Double", "components": [rect((0, -330), (900, 150))], "children": [
        {"name": "Shine", "components": [rect((0, 0), (860, 150)), {"type": "Image", "fields": {"color": [0.55, 0.3, 0.9, 1], "raycastTarget": False}}]},
        {"name": "Shine2", "components": [rect((0, 0), (820, 110)), {"type": "Image", "fields": {"color": [0.7, 0.5, 1, 0.6], "raycastTarget": False}}]},
        text("Coins", (-270, 0), (260, 110), "", 60, gold),
        button("DoubleButton", (150, 0), (520, 110), "", (0.2, 0.7, 0.35, 1), True, 50)]},
    button("RestartButton", (-330, -560), (300, 130), "RESTART", (0.85, 0.45, 0.2, 1), key="Results.Restart"),
    button("MenuButton", (0, -560), (300, 130), "MENU", (0.35, 0.4, 0.55, 1), key="Results.Menu"),
    button("NextButton", (330, -560), (300, 130), "NEXT", (0.2, 0.55, 0.9, 1), key="Results.Next"),
    {"name": "Stamina", "components": [rect((0, -720), (800, 80))], "children": [
        text("Label", (-170, 0), (220, 80), "", 36, (0.7, 0.75, 0.85, 1), key="MainMenu.Stamina"),
        text("Value", (-20, 0), (100, 80), "", 44, (0.5, 0.95, 0.5, 1)),
        text("Countdown", (140, 0), (220, 80), "", 40, (0.75, 0.8, 0.9, 1))]},
])

dead = panel("Dead Panel", {"type": "DeadPanel", "fields": {
    "coinsReviveButton": "ReviveButton", "closeButton": "GiveUpButton", "valueText": "ReviveButton/Price",
    "descriptionText": "Comment"}}, [
    text("Title", (0, 500), (1000, 120), "CONTINUE?", 80, key="Dead.Title"),
    text("Comment", (0, 250), (1000, 200), "", 44, (0.85, 0.9, 1, 1)),
    {"name": "ReviveButton", "components": [rect((0, -50), (600, 180)), {"type": "Image", "fields": {"color": [0.2, 0.7, 0.35, 1]}},
        {"type": "Button", "fields": {"targetGraphic": ""}}, {"type": "GuiButton", "fields": {}}], "children": [
        text("Label", (-100, 0), (300, 150), "REVIVE", 52, key="Dead.Revive"),
        text("Price", (170, 0), (200, 150), "5", 64, (1.0, 0.82, 0.25, 1))]},
    button("GiveUpButton", (0, -320), (420, 130), "NO, THANKS", (0.45, 0.35, 0.4, 1), key="Dead.NoThanks"),
])

for name, doc in (("Results Panel", results), ("Dead Panel", dead)):
    with open(f"assets/Gui/{name}.json", "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")

comments = {"name": "SatiricCommentDatabase", "components": [{"type": "SatiricCommentDatabase", "fields": {
    "normalStageFinished": {"key": "Comment.NormalFinished", "count": 4},
    "dailyStageFinished": {"key": "Comment.DailyFinished", "count": 3},
    "diedOnNormalStage": {"key": "Comment.NormalDied", "count": 4},
    "diedOnDailyStage": {"key": "Comment.DailyDied", "count": 3},
    "continueFromCheckpoint": {"key": "Comment.Checkpoint", "count": 3},
    "randomTags": [{"tag": "#NUM#", "min": 2, "max": 100}, {"tag": "#FRIENDS#", "min": 3, "max": 12}]}}]}
with open("assets/SatiricCommentDatabase.json", "w") as f:
    json.dump(comments, f, indent=2, ensure_ascii=False)
    f.write("\n")
