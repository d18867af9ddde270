#pragma once
// What is known of the graphics device: its name, type and version as the window backend read
// them from its OpenGL context. Headless (and before a window opens) it is the null device.
#include <string>
#include <utility>

namespace engine {

class GraphicsDevice {
  public:
    static const std::string& Name() { return name_; }
    static const std::string& Type() { return type_; }
    static const std::string& Version() { return version_; }
    static void Set(std::string name, std::string type, std::string version) {
        name_ = std::move(name);
        type_ = std::move(type);
        version_ = std::move(version);
    }
    static void Reset() { Set(kNullName, kNullType, ""); }

    static constexpr const char* kNullName = "Null Device";
    static constexpr const char* kNullType = "Null";

  private:
    static inline std::string name_ = kNullName;
    static inline std::string type_ = kNullType;
    static inline std::string version_;
};

}  // namespace engine
