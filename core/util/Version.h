#pragma once
namespace tilehop {

// Version texts written into the save data and the serialized level data.
class Version {
  public:
    static constexpr const char* SaveDataVersion = "1";
    static constexpr const char* SerializedLevelDataVersion = "1";
};

}  // namespace tilehop
