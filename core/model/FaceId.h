/*
 * Gives face accessories their fixed numbers and the matching texts, kept side by side in an enum
 * and a table.
 */
#pragma once
// FaceId: face accessories; None means nothing worn on the face.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class FaceId : int32_t {
    None = 0,
    // The numbers 1 and 8 are not used, so counting from 0 to 24 meets values that have no
    // enumerator and no name.
    DiverGlasses = 2,
    GasMask = 3,
    GlassFunny1 = 4,
    GlassFunny2 = 5,
    Jason = 6,
    MAD = 7,
    Pacifier = 9,
    Scream = 10,
    SkiGlasses = 11,
    Sunglasses1 = 12,
    Sunglasses2 = 13,
    Sunglasses3 = 14,
    Sunglasses4 = 15,
    Sunglasses5 = 16,
    WeldingMask = 17,
    TheatreMask1 = 18,
    TheatreMask2 = 19,
    Smirkmask = 20,
    // This is an entry of its own with its own name, so a test for an uncovered face has to
    // compare with None.
    NoFace = 21,
    Clown = 22,
    Tiki = 23,
    // The numbers don't follow the name's digit: Sunglasses1 to Sunglasses5 are 12 to 16, while 17
    // is WeldingMask.
    Sunglasses6 = 24,
};

// 23 rows cover the 25 numbers from 0 to 24 less the two gaps.
inline constexpr std::array<engine::EnumName<FaceId>, 23> kFaceIdNames{{
    {FaceId::None, "None"},
    {FaceId::DiverGlasses, "DiverGlasses"},
    {FaceId::GasMask, "GasMask"},
    {FaceId::GlassFunny1, "GlassFunny1"},
    {FaceId::GlassFunny2, "GlassFunny2"},
    {FaceId::Jason, "Jason"},
    {FaceId::MAD, "MAD"},
    {FaceId::Pacifier, "Pacifier"},
    {FaceId::Scream, "Scream"},
    {FaceId::SkiGlasses, "SkiGlasses"},
    {FaceId::Sunglasses1, "Sunglasses1"},
    {FaceId::Sunglasses2, "Sunglasses2"},
    {FaceId::Sunglasses3, "Sunglasses3"},
    {FaceId::Sunglasses4, "Sunglasses4"},
    {FaceId::Sunglasses5, "Sunglasses5"},
    {FaceId::WeldingMask, "WeldingMask"},
    {FaceId::TheatreMask1, "TheatreMask1"},
    {FaceId::TheatreMask2, "TheatreMask2"},
    {FaceId::Smirkmask, "Smirkmask"},
    {FaceId::NoFace, "NoFace"},
    {FaceId::Clown, "Clown"},
    {FaceId::Tiki, "Tiki"},
    {FaceId::Sunglasses6, "Sunglasses6"},
}};

ENGINE_ENUM_TABLE(FaceId, kFaceIdNames)

}  // namespace tilehop
