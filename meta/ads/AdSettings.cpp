/*
 * Turns the configured provider choice into a provider object. Current picks the choice from the
 * command line, the stored preference or the default, using FromName to read the stored text, and
 * MakeProvider builds the matching object. The choice is worked out afresh on each call, so a
 * changed setting affects the next provider made, not one already in use.
 */
#include "meta/ads/AdSettings.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/io/Preferences.h"
#include "meta/ads/SimulatedAdProvider.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/ads/OffAdProvider.h"

namespace tilehop {

// The match is exact and case-sensitive: "off" is known, "Off" gives nullopt.
std::optional<AdProviderChoice> AdSettings::FromName(std::string_view name) {
    if (name == "simulated") return AdProviderChoice::Simulated;
    if (name == "instant") return AdProviderChoice::Instant;
    if (name == "off") return AdProviderChoice::Off;
    return std::nullopt;
}

const char* AdSettings::Name(AdProviderChoice choice) {
    switch (choice) {
        case AdProviderChoice::Simulated: return "simulated";
        case AdProviderChoice::Instant: return "instant";
        case AdProviderChoice::Off: return "off";
    }
    return "?";
}

AdProviderChoice AdSettings::Current() {
    if (commandLine_) return *commandLine_;
    const std::string stored = engine::Preferences::GetString(kPreferenceKey, "");
    // An empty value counts as no choice and takes the default without a warning.
    if (stored.empty()) return default_;
    if (const auto choice = FromName(stored)) return *choice;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Logger::LogWarning("Ads: unknown provider \"" + stored + "\" in the preference " + kPreferenceKey + "; using " +
                           Name(default_));
    }
    return default_;
}

std::unique_ptr<platform::AdProvider> AdSettings::MakeProvider(AdProviderChoice choice) {
    switch (choice) {
        case AdProviderChoice::Simulated: return std::make_unique<SimulatedAdProvider>();
        case AdProviderChoice::Instant: return std::make_unique<platform::InstantAdProvider>();
        case AdProviderChoice::Off: return std::make_unique<platform::OffAdProvider>();
    }
    // Reached only by a value outside the enum; the caller still gets a provider, never null.
    return std::make_unique<platform::OffAdProvider>();
}

}  // namespace tilehop
