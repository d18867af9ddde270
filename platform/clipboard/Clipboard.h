#pragma once
// The system clipboard. While an SDL video subsystem is running (a window is open) texts go
// to the desktop's clipboard through SDL; otherwise (headless runs, tests) to a clipboard kept
// in memory, the null backend. The last text set is also kept, whichever backend took it.
// Main thread only.
#include <string>

namespace platform {

class Clipboard {
  public:
    // False (logged) when the desktop clipboard refused the text; the text is still kept.
    static bool SetText(const std::string& text);
    // The desktop clipboard's text while a window is open, else the kept text.
    static std::string GetText();
    // The last text SetText was given.
    static const std::string& LastText() { return last_; }
    // True when the desktop clipboard is in use.
    static bool UsesDesktop();
    static void ResetForTests() { last_.clear(); }

  private:
    static inline std::string last_;
};

}  // namespace platform
