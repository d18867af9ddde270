/*
 * Pairs identifiers with colours and their unlock terms in four record types that differ only in
 * the identifier they carry. Each type exposes its identifier through an Id() of the same name,
 * which lets a single template scan serve all four lists. The lookups read the public vectors
 * directly and return copies, so changing a result leaves the database untouched.
 */
#pragma once
// Colour lists per character and per accessory, and the three difficulty colours of the daily
// challenge's indicator (Easy, Medium, Hard).
//
// Instance: the stored database (stored when one is created) while it exists; else the first
// one in the loaded scenes; never created here. A list lookup gives the list of the first entry
// of the identifier whose list is not empty; none: an empty list.
#include <string>
#include <vector>

#include "core/model/CharacterId.h"
#include "core/model/FaceId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "core/model/UnlockType.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

// One colour with its unlock terms; left at its defaults it is white, unlocked by default and
// costs nothing in either currency.
struct ColorUnlockedBy {
    engine::Color color = engine::Color::White();
    UnlockType unlock = UnlockType::UnlockedByDefault;
    int coinValue = 0;
    int diamondValue = 0;

    // A field without a line here is not offered to the visitor, so a new field needs one too.
    void Reflect(engine::FieldVisitor& v) {
        v.Field("color", color);
        v.Field("unlock", unlock);
        v.Field("coinValue", coinValue);
        v.Field("diamondValue", diamondValue);
    }
};

// Lookups match on the identifier alone; name plays no part in them.
struct CharacterColor {
    std::string name;
    CharacterId character = CharacterId::None;
    std::vector<ColorUnlockedBy> colorList;

    // Gives the scan a uniform way to read the identifier, whose field is named differently in
    // each record type.
    CharacterId Id() const { return character; }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("character", character);
        v.Field("colorList", colorList);
    }
};

// A default-built record carries HatId::None, and a lookup of None would match it if its list
// holds colours.
struct HatColor {
    std::string name;
    HatId hat = HatId::None;
    std::vector<ColorUnlockedBy> colorList;

    HatId Id() const { return hat; }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("hat", hat);
        v.Field("colorList", colorList);
    }
};

struct FaceColor {
    std::string name;
    FaceId face = FaceId::None;
    std::vector<ColorUnlockedBy> colorList;

    FaceId Id() const { return face; }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("face", face);
        v.Field("colorList", colorList);
    }
};

struct HandColor {
    std::string name;
    HandId hand = HandId::None;
    std::vector<ColorUnlockedBy> colorList;

    HandId Id() const { return hand; }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("hand", hand);
        v.Field("colorList", colorList);
    }
};

class ColorDatabase : public engine::Component {
    ENGINE_COMPONENT(ColorDatabase)

  public:
    // Scanned from the front on each lookup with no index beside them, so a change to these
    // vectors shows in the next call.
    std::vector<CharacterColor> characterColorListEntries;
    std::vector<HatColor> hatColorListEntries;
    std::vector<FaceColor> faceColorListEntries;
    std::vector<HandColor> handColorListEntries;
    engine::Color easyDiffColor = engine::Color::Green();
    // Full red with 0.8 green and no blue: a yellow at hue 0.8 / 6, about 0.133 of the circle.
    engine::Color mediumDiffColor{1.0f, 0.8f, 0.0f, 1.0f};
    engine::Color hardDiffColor = engine::Color::Red();

    static ColorDatabase* Instance();

    std::vector<ColorUnlockedBy> GetCharacterColorList(CharacterId id) const;
    // The type of the identifier picks the overload and with it the list that is searched.
    std::vector<ColorUnlockedBy> GetAccessoryColorList(HatId id) const;
    std::vector<ColorUnlockedBy> GetAccessoryColorList(HandId id) const;
    std::vector<ColorUnlockedBy> GetAccessoryColorList(FaceId id) const;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("characterColorListEntries", characterColorListEntries);
        v.Field("hatColorListEntries", hatColorListEntries);
        v.Field("faceColorListEntries", faceColorListEntries);
        v.Field("handColorListEntries", handColorListEntries);
        v.Field("easyDiffColor", easyDiffColor);
        v.Field("mediumDiffColor", mediumDiffColor);
        v.Field("hardDiffColor", hardDiffColor);
    }

  protected:
    void Awake() override;

  private:
    // Shared by the whole program; being inline, it needs no definition in the source file.
    static inline engine::Handle<ColorDatabase> instance;
};

}  // namespace tilehop
