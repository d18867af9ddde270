#pragma once
// A private X display for running the window without a screen (tests, benchmarks, capture
// on a machine without a desktop): starts `Xvfb -displayfd` on a free display number, waits
// until it is ready, and stops it again when destroyed. Mesa then renders in software.
#include <memory>
#include <string>

namespace engine {

class VirtualDisplay {
  public:
    // nullptr (logged as a warning) when Xvfb is not installed or does not start in time.
    static std::unique_ptr<VirtualDisplay> Start(int width = 1280, int height = 720);
    static bool Available();  // Xvfb is on the PATH
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }
    // Sets DISPLAY to this display (and restores the previous value when destroyed), asks
    // SDL for X11 and Mesa for its software renderer, and keeps that renderer loaded for the
    // rest of the process.
    void Use();

  private:
    VirtualDisplay() = default;
    int pid_ = -1;
    std::string name_;
    bool used_ = false;
    bool hadDisplay_ = false;
    std::string previousDisplay_;
};

}  // namespace engine
