/*
 * Applies the high preset once on the first play and, separately, matches device values against
 * lists of hardware filters. Start does the first job and records it in the preferences.
 * HardwareInspection does the second: it runs FilterPasses on each condition, which reads the
 * device value and compares it through CheckIntFilter, and it can only keep or lower the preset it
 * is given.
 */
#include "visuals/quality/QualityHardwareDetection.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/util/Logger.h"
#include "engine/io/Preferences.h"
#include "platform/device/DeviceInfo.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// All texts must occur before the number is looked at. With the text "gpu", lessThanTheOrEqual and
// intFilter 500, the name "GPU 430" passes since 430 <= 500. An empty text list leaves only the
// number to decide.
bool GraphicsNamePasses(const Filter& filter) {
    const std::string name = Lower(platform::DeviceInfo::GraphicsDeviceName());
    for (const std::string& part : filter.stringFilters)
        if (name.find(Lower(part)) == std::string::npos) return false;
    const std::optional<int64_t> number = QualityHardwareDetection::FirstNumber(name);
    // A name without a usable number passes on its texts alone.
    return !number || QualityHardwareDetection::CheckIntFilter(*number, filter);
}

}  // namespace

QualityHardwareDetection* QualityHardwareDetection::Instance() { return instance_.Get(); }

void QualityHardwareDetection::Awake() { instance_ = this; }

void QualityHardwareDetection::Start() {
    // The flag is written only after the preset has been set, so a start without a manager leaves
    // it at 0 and the next start tries again.
    if (engine::Preferences::GetInt(kFirstPlayKey, 0) != 0) return;
    QualityManager* manager = QualityManager::Instance();
    if (manager == nullptr) {
        Logger::LogWarning(
            "QualityHardwareDetection: no quality manager in the scene; the first start is kept "
            "for later");
        return;
    }
    manager->SetQuality(manager->highPreset);
    engine::Preferences::SetInt(kFirstPlayKey, 1);
    engine::Preferences::Save();
}

bool QualityHardwareDetection::CheckIntFilter(int64_t value, const Filter& filter) {
    // Comes before the operation is looked at, so a negative intFilter passes whatever the
    // comparison.
    if (filter.intFilter < 0) return true;
    switch (filter.intFilterOperation) {
        case IntFilterOperation::equal: return value == filter.intFilter;
        case IntFilterOperation::lessThanTheOrEqual: return value <= filter.intFilter;
        case IntFilterOperation::biggerThanTheOrEqual: return value >= filter.intFilter;
    }
    return false;
}

// Reads the first run of digits only: "gpu 12 v3" gives 12. A minus sign is not part of the run,
// so the result is never negative.
std::optional<int64_t> QualityHardwareDetection::FirstNumber(std::string_view name) {
    const size_t start = name.find_first_of("0123456789");
    if (start == std::string_view::npos) {
        Logger::LogException("HardwareDetection: no number in the graphics device name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    size_t end = start;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + start, name.data() + end, value);
    // The run holds digits only, so parsing fails when the number is too large for int64_t.
    if (ec != std::errc{} || ptr != name.data() + end) {
        Logger::LogException("HardwareDetection: the number in the graphics device name \"" + std::string(name) +
                             "\" does not parse");
        return std::nullopt;
    }
    return value;
}

bool QualityHardwareDetection::FilterPasses(const Filter& filter) {
    switch (filter.info) {
        case DeviceInfo::graphicsDeviceName: return GraphicsNamePasses(filter);
        case DeviceInfo::systemMemorySize: return CheckIntFilter(platform::DeviceInfo::SystemMemorySize(), filter);
        case DeviceInfo::processorCount: return CheckIntFilter(platform::DeviceInfo::ProcessorCount(), filter);
        case DeviceInfo::processorFrequency: return CheckIntFilter(platform::DeviceInfo::ProcessorFrequency(), filter);
        case DeviceInfo::screenResolution: {
            int width = 0, height = 0;
            QualityManager::GetScreenDim(width, height);
            // Compares the pixel count, so 1920 by 1080 is tested as 2073600. Widening before the
            // multiplication keeps the product out of int range limits.
            return CheckIntFilter(static_cast<int64_t>(width) * height, filter);
        }
    }
    // An info value outside the enum fails its filter, and with it the whole hardware filter.
    return false;
}

std::string QualityHardwareDetection::FilterText(const Filter& filter) {
    std::string text = "info:" + std::string(ToName(filter.info)) + ";intFilter:" + std::to_string(filter.intFilter);
    if (!filter.stringFilters.empty()) text += ";stringFilters[0]:" + filter.stringFilters.front();
    return text;
}

std::string QualityHardwareDetection::HardwareFilterText(const HardwareFilter& hardwareFilter) {
    if (hardwareFilter.normalFilters.empty()) return "HardwareFilter";
    return FilterText(hardwareFilter.normalFilters.front());
}

// Hardware filters are alternatives, while the conditions inside one must all pass. The first
// match returns the record's quality if its enum value is below actualQuality; if it is not, later
// filters can add log lines but not change the result.
QualityPreset QualityHardwareDetection::HardwareInspection(QualityPreset actualQuality,
                                                           const DetectionData& detectionData) const {
    for (const HardwareFilter& hardwareFilter : detectionData.hardwareFilters) {
        // all_of is true for an empty list, so without this skip a filter with no conditions would
        // match any device.
        if (hardwareFilter.normalFilters.empty()) continue;
        if (!std::all_of(hardwareFilter.normalFilters.begin(), hardwareFilter.normalFilters.end(), &FilterPasses))
            continue;
        // The text describes the first condition, while the trailing intFilter comes from the last
        // one.
        Logger::LogWarning("HardwareDetection [hardwareFilter:" + HardwareFilterText(hardwareFilter) +
                           ";intFilter:" + std::to_string(hardwareFilter.normalFilters.back().intFilter) + "]");
        if (static_cast<int32_t>(detectionData.quality) < static_cast<int32_t>(actualQuality))
            return detectionData.quality;
    }
    return actualQuality;
}

// The local using makes DeviceInfo mean the platform class here instead of the enum that names the
// filter kinds.
void QualityHardwareDetection::LogAllDeviceData() const {
    using platform::DeviceInfo;
    Logger::LogWarning("DeviceInfo.SystemMemorySize: " + std::to_string(DeviceInfo::SystemMemorySize()));
    Logger::LogWarning("DeviceInfo.ProcessorCount: " + std::to_string(DeviceInfo::ProcessorCount()));
    Logger::LogWarning("DeviceInfo.GraphicsDeviceName: " + DeviceInfo::GraphicsDeviceName());
    Logger::LogWarning("DeviceInfo.GraphicsDeviceType: " + DeviceInfo::GraphicsDeviceType());
    Logger::LogWarning("DeviceInfo.GraphicsDeviceVersion: " + DeviceInfo::GraphicsDeviceVersion());
    Logger::LogWarning("DeviceInfo.ProcessorFrequency: " + std::to_string(DeviceInfo::ProcessorFrequency()));
    Logger::LogWarning("DeviceInfo.ProcessorType: " + DeviceInfo::ProcessorType());
    Logger::LogWarning("DeviceInfo.DeviceModel: " + DeviceInfo::DeviceModel());
    Logger::LogWarning("DeviceInfo.DeviceName: " + DeviceInfo::DeviceName());
    Logger::LogWarning("DeviceInfo.DeviceType: " + DeviceInfo::DeviceType());
}

}  // namespace tilehop
