# Run from the repository root: python3 tools/content/character_texts.py
# Adds the texts of the character and accessory panels to both languages (keys kept in place
# when they exist; new keys go after "ComingSoon").
import json, re

def split(name):
    name = name.replace("Y_", "")
    return re.sub(r"(?<=[a-z])(?=[A-Z0-9])", " ", name).replace("_", " ")

characters_zh = {"Blob": "小球", "Chloe": "克洛伊", "Daddy": "老爸", "LittleGirl": "小女孩", "Panda": "熊猫",
                 "Peach": "桃子", "Tito": "蒂托", "Cat": "猫咪", "KITT": "霹雳车", "Star": "星星", "Mia": "米娅",
                 "Polip": "水母", "Octopus": "章鱼", "Minion": "小黄人", "Bat": "蝙蝠", "Devil": "小恶魔", "ETT": "外星人",
                 "Owl": "猫头鹰", "Saturn": "土星", "Thunderbolt": "闪电", "Y_Hei": "小黑", "Y_Mouse": "小老鼠",
                 "Y_Pikachu": "电气鼠", "Y_Tubbie": "天线宝宝"}
characters_en = {k: split(k) for k in characters_zh}
characters_en.update({"LittleGirl": "Little Girl", "KITT": "KITT", "ETT": "ET", "Y_Hei": "Hei"})
hats = "BaseballHat1 BaseballHat2 BaseballHat3 Bunny Chef CowboyHat Cylinder GangsterHat HeadPhone Helmet HelmetBaseball HelmetFootball HelmetSafety Kitty NewYear Warrior Wizard Crown Sombrero University Pirate Chinese Indian JesterHat ClownHat Y_Pirate Y_Bamboo".split()
hats_zh = {"BaseballHat1": "棒球帽一", "BaseballHat2": "棒球帽二", "BaseballHat3": "棒球帽三", "Bunny": "兔耳朵", "Chef": "厨师帽",
           "CowboyHat": "牛仔帽", "Cylinder": "礼帽", "GangsterHat": "黑帮帽", "HeadPhone": "耳机", "Helmet": "头盔",
           "HelmetBaseball": "棒球头盔", "HelmetFootball": "橄榄球头盔", "HelmetSafety": "安全帽", "Kitty": "猫耳朵",
           "NewYear": "新年帽", "Warrior": "战士头盔", "Wizard": "巫师帽", "Crown": "王冠", "Sombrero": "墨西哥草帽",
           "University": "学士帽", "Pirate": "海盗帽", "Chinese": "斗笠", "Indian": "羽毛头饰", "JesterHat": "小丑帽",
           "ClownHat": "马戏帽", "Y_Pirate": "船长帽", "Y_Bamboo": "竹帽"}
hands = "FingerFur Chef Chem Finger Baseball Blades Boxing Cowboy Crab Glove GloveMetal Laser Plastic Tool Warrior Weight Zombie Terminator Stick HandshakeHands TennisRacket MugAndPrecel Y_Bamboo Y_Pirate_HookAndMug".split()
hands_zh = {"FingerFur": "毛绒手指", "Chef": "厨师手套", "Chem": "化学手套", "Finger": "手指", "Baseball": "棒球手套",
            "Blades": "刀刃", "Boxing": "拳击手套", "Cowboy": "牛仔手枪", "Crab": "蟹钳", "Glove": "手套",
            "GloveMetal": "金属手套", "Laser": "激光枪", "Plastic": "塑料手套", "Tool": "工具", "Warrior": "战士护手",
            "Weight": "哑铃", "Zombie": "僵尸手", "Terminator": "机械手", "Stick": "木棍", "HandshakeHands": "握手",
            "TennisRacket": "网球拍", "MugAndPrecel": "啤酒与椒盐卷饼", "Y_Bamboo": "竹子", "Y_Pirate_HookAndMug": "铁钩与酒杯"}
faces = "DiverGlasses GasMask GlassFunny1 GlassFunny2 Jason MAD Pacifier Scream SkiGlasses Sunglasses1 Sunglasses2 Sunglasses3 Sunglasses4 Sunglasses5 WeldingMask TheatreMask1 TheatreMask2 Smirkmask NoFace Clown Tiki Sunglasses6".split()

texts = {
    "en": {
        "Popup.InformationPopup.Locked": "{0} is locked",
        "Popup.CharacterInformationPopup.YouCantUseThisCharacter": "You can't use {0} yet.",
        "Popup.AccessoryInformationPopup.YouCantEquip": "You can't wear {0} yet.",
        "Popup.InformationPopup.YouCanGetItByVideo": "You can get it by watching a video!",
        "CharacterPrompt": "Unlock more characters in the adventure!",
        "CharacterPrompt23": "This character is coming soon!",
        "Character.Select": "Select", "Character.InUse": "In use", "Character.Hats": "Hats", "Character.Hands": "Hands",
        "Character.Locked": "Locked", "Character.Video": "Video", "Character.Rarity.Common": "Common",
        "Character.Rarity.Rare": "Rare", "Character.Rarity.Legendary": "Legendary",
        "Accessory.Wear": "Wear", "Accessory.TakeOff": "Take off", "Accessory.TryingOn": "Trying on: buy it to keep it",
        "Accessory.Reset": "Reset", "Shop.Title": "Shop", "Character.Back": "Back", "Character.Yes": "Yes",
        "Character.No": "No", "Character.Ok": "OK", "Shop.Empty": "The shop opens soon.",
    },
    "zh-CHS": {
        "Popup.InformationPopup.Locked": "{0}尚未解锁",
        "Popup.CharacterInformationPopup.YouCantUseThisCharacter": "你还不能使用{0}。",
        "Popup.AccessoryInformationPopup.YouCantEquip": "你还不能佩戴{0}。",
        "Popup.InformationPopup.YouCanGetItByVideo": "观看视频即可获得！",
        "CharacterPrompt": "在冒险中解锁更多角色！",
        "CharacterPrompt23": "该角色即将推出！",
        "Character.Select": "选择", "Character.InUse": "使用中", "Character.Hats": "帽子", "Character.Hands": "手饰",
        "Character.Locked": "未解锁", "Character.Video": "视频", "Character.Rarity.Common": "普通",
        "Character.Rarity.Rare": "稀有", "Character.Rarity.Legendary": "传说",
        "Accessory.Wear": "佩戴", "Accessory.TakeOff": "取下", "Accessory.TryingOn": "试戴中：购买后即可保留",
        "Accessory.Reset": "还原", "Shop.Title": "商店", "Character.Back": "返回", "Character.Yes": "是",
        "Character.No": "否", "Character.Ok": "好的", "Shop.Empty": "商店即将开放。",
    },
}
for k in characters_zh:
    texts["en"]["Character.Name." + k] = characters_en[k]
    texts["zh-CHS"]["Character.Name." + k] = characters_zh[k]
for h in hats:
    texts["en"]["Accessories.Hat." + h] = split(h)
    texts["zh-CHS"]["Accessories.Hat." + h] = hats_zh[h]
for h in hands:
    texts["en"]["Accessories.Hand." + h] = split(h)
    texts["zh-CHS"]["Accessories.Hand." + h] = hands_zh[h]
for f in faces:
    texts["en"]["Accessories.Face." + f] = split(f)
    texts["zh-CHS"]["Accessories.Face." + f] = split(f)

for lang, add in texts.items():
    path = f"assets/Localization/{lang}.json"
    table = json.load(open(path, encoding="utf-8"))
    out = {}
    for k, v in table.items():
        out[k] = add.get(k, v)
        if k == "ComingSoon":
            for nk, nv in add.items():
                if nk not in table: out[nk] = nv
    if "ComingSoon" not in table:
        for nk, nv in add.items(): out.setdefault(nk, nv)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(out, f, indent=2, ensure_ascii=False)
        f.write("\n")
