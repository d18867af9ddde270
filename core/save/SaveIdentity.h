#pragma once
namespace tilehop {

// The mark a save record's Visit puts on a field that identifies the record (the id of an
// owned entry, the cell of a coin): v("character", s.character, SaveJson::kIdentity).
// When such a value does not read, the record as a whole does not read (SaveJson.h).
namespace SaveJson {

struct IdentityField {};
inline constexpr IdentityField kIdentity{};

}  // namespace SaveJson

}  // namespace tilehop
