# Run from the repository root: python3 tools/content/world_map.py
import json
def w(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False); f.write("\n")
def mat(name, shader, color, queue=None):
    d = {"shader": shader, "colors": {"_Color": color}}
    if queue: d["renderQueue"] = queue
    with open(f"assets/Prefabs/Materials/WorldMap/{name}.json", "w") as f:
        f.write(json.dumps(d) + "\n")
mat("Platform", "Lit", [0.55, 0.6, 0.7, 1])
mat("Glow", "Unlit/Additive", [1, 0.85, 0.35, 0.8], 3000)
mat("Lock", "Lit", [0.35, 0.35, 0.42, 1])
mat("Ground", "Lit", [0.16, 0.2, 0.3, 1])
mat("RoadBlock", "Lit", [0.9, 0.3, 0.25, 1])
def mesh(name, builtin, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, active=True):
    o = {"name": name, "position": list(pos), "scale": list(scale), "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"asset": f"Builtin/{builtin}"}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": f"Prefabs/Materials/WorldMap/{material}"}]}}]}
    if rot: o["rotation"] = list(rot)
    if not active: o["active"] = False
    return o
pieces = [mesh(f"Piece {i}", "Cube", "Lock", (x, y, 0), (0.35, 0.35, 0.35)) for i, (x, y) in enumerate([(-0.2, 0.2), (0.2, 0.2), (-0.2, -0.2), (0.2, -0.2)])]
platform = {"name": "Platform", "components": [
    {"type": "PlatformCoin", "fields": {
        "destructor": "Lock", "selectedGlow": "Glow", "lockObject": "Lock", "animator": "",
        "levelIndexText": "Index", "percentText": "Label/Percent",
        "grad": [[0.95, 0.4, 0.35, 1], [1, 0.85, 0.3, 1], [0.45, 1, 0.5, 1]],
        "selectedColor": [1, 0.8, 0.3, 1],
        "themeDefaultColors": [[0.45, 0.65, 0.95, 1], [0.4, 0.85, 0.5, 1], [0.95, 0.6, 0.35, 1], [0.75, 0.5, 0.95, 1], [0.95, 0.45, 0.6, 1]]}},
    {"type": "SphereCollider", "fields": {"center": [0, 0.2, 0], "radius": 1.3}},
    {"type": "Animator", "fields": {"controller": {"defaultState": "platformcoin_idle", "states": [
        {"name": "platformcoin_idle", "length": 2.0, "loop": True},
        {"name": "platformcoin_destruct", "length": 0.6, "next": "platformcoin_idle"}]}}}],
  "children": [
    mesh("Base", "Cylinder", "Platform", (0, 0, 0), (2.4, 0.3, 2.4)),
    mesh("Glow", "Cylinder", "Glow", (0, -0.05, 0), (3.0, 0.2, 3.0), active=False),
    {"name": "Lock", "position": [0, 0.9, 0], "components": [{"type": "LockDestruct", "fields": {"randomPower": [2, 5], "flightTime": 1.5}}],
     "children": [{"name": "Pieces", "children": pieces}]},
    {"name": "Label", "position": [0, 1.5, 0], "children": [
        {"name": "Percent", "components": [{"type": "TextMesh", "fields": {"text": "", "fontSize": 30}}]}]},
    {"name": "Index", "position": [0, 0.3, -1.8], "components": [{"type": "TextMesh", "fields": {"text": "", "fontSize": 24, "color": [0.85, 0.9, 1, 1]}}]},
  ]}
w("assets/Prefabs/WorldMap/Platform.json", platform)

path = [[0, 0, 0], [3, 0, 5], [-1, 0, 10], [-3, 0, 15], [1, 0, 20], [4, 0, 25], [1, 0, 31], [-2, 0, 37]]
def spline(name, points, extra=None):
    return {"name": name, "components": [{"type": "SplineComponent", "fields": {"interpolation": "CatmullRom",
            "controlPoints": [{"position": p} for p in points]}}]}
cam_path = [[0, 0, -8]] + path
world = {"name": "World Map", "components": [
    {"type": "WorldMapController", "fields": {
        "splineForPaltformCoins": "Platform Spline", "splineForPath": "Path Spline", "splineForCam": "Camera Spline",
        "platformPrefab": "Prefabs/WorldMap/Platform", "tangentGap": 5.5,
        "camera": "menu Main Camera", "offsetForCamera": [0, 11, -7], "turnOnSpline": False, "elasticFalloff": 0.9,
        "dragSens": 0.05, "maxPositionOnSpline": 100, "blobOffset": [0, 0.4, 0], "scale": 2.41,
        "offsetForPercent": [0, 0.5, 0], "light": "Map Light", "audioListenerTarget": "menu Main Camera",
        "unlockBlockers": [{"packNumber": 1, "levelNumber": 0, "unlockGameObject": "Road Block 1-0",
                            "animIdle": "Idle", "animUnlocked": "Unlocked", "unlockConditions": ["MoreCoinThan"]}]}}],
  "children": [
    spline("Platform Spline", path), {"name": "Path Spline", "components": [{"type": "SplineComponent"}]},
    spline("Camera Spline", cam_path),
    {"name": "menu Main Camera", "tag": "MainCamera", "active": False, "rotation": [36, 0, 0], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 150,
                                      "clearFlags": "SolidColor", "backgroundColor": [0.07, 0.09, 0.15, 1]}},
        {"type": "PostRenderEffect", "fields": {"globalOutLineWidth": 1, "ambientColor": [0.24, 0.24, 0.27, 1],
            "FogCamStart": 45, "FogCamEnd": 140, "FogCamColor": [0.07, 0.09, 0.15, 1],
            "FogCamStartLow": 45, "FogCamEndLow": 140, "FogCamStartMedium": 45, "FogCamEndMedium": 140,
            "FogCamStartHigh": 45, "FogCamEndHigh": 140}},
        {"type": "PhysicsRaycaster"}]},
    {"name": "Map Light", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.0}}]},
    mesh("Ground", "Plane", "Ground", (0, -0.3, 18), (40, 1, 80)),
    {"name": "Road Block 1-0", "position": [-2.2, 0.6, 13.0], "components": [
        {"type": "RoadBlock"}, {"type": "SphereCollider", "fields": {"radius": 1.0}},
        {"type": "Animator", "fields": {"controller": {"defaultState": "Idle", "states": [
            {"name": "Idle", "length": 1.0, "loop": True}, {"name": "Unlocked", "length": 0.8}]}}}],
     "children": [mesh("Bar", "Cube", "RoadBlock", (0, 0, 0), (2.4, 0.5, 0.4))]},
  ]}
w("assets/Prefabs/WorldMap/World Map.json", world)
