#pragma once
// Which ad provider the game uses: "simulated" (overlays a person sees in the window),
// "instant" (rewards at once, nothing drawn: headless runs) or "off" (every request fails
// quietly). The command line's choice for this run wins; else the preference "AdProvider";
// else the application's default (simulated in a window, instant headless). An unknown
// stored name is logged once and the default is used.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ads/AdProvider.h"

namespace tilehop {

enum class AdProviderChoice : int { Simulated = 0, Instant = 1, Off = 2 };

class AdSettings {
  public:
    static constexpr const char* kPreferenceKey = "AdProvider";

    static std::optional<AdProviderChoice> FromName(std::string_view name);
    static const char* Name(AdProviderChoice choice);

    static void SetCommandLineChoice(std::optional<AdProviderChoice> choice) { commandLine_ = choice; }
    static void SetDefault(AdProviderChoice choice) { default_ = choice; }
    static AdProviderChoice Current();
    static std::unique_ptr<platform::AdProvider> MakeProvider(AdProviderChoice choice);

    static void ResetForTests() {
        commandLine_.reset();
        default_ = AdProviderChoice::Instant;
    }

  private:
    static inline std::optional<AdProviderChoice> commandLine_;
    static inline AdProviderChoice default_ = AdProviderChoice::Instant;
};

}  // namespace tilehop
