#pragma once
// The first start of an installation chooses High: when it starts, unless the preference
// "FirstPlay_HardwareDetection" holds a non-zero number, it applies the manager's High record
// (choice, frame rate, change event) and stores 1 there. Without a quality manager in the
// scene it warns and does nothing (nothing stored: the next start with a manager still applies
// High).
//
// HardwareInspection compares the device (platform::DeviceInfo, the display's size) with the
// filter records; nothing calls it in this build, nor LogAllDeviceData.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "visuals/quality/HardwareDetectionData.h"

namespace tilehop {

class QualityHardwareDetection : public engine::Component {
    ENGINE_COMPONENT(QualityHardwareDetection)

  public:
    static constexpr const char* kFirstPlayKey = "FirstPlay_HardwareDetection";

    HardwareDetectionData hardwareDetectionData;

    // The component registered when it was created (null once destroyed).
    static QualityHardwareDetection* Instance();

    // Walks the hardware filters in order; each matching one (at least one filter, all pass) is
    // logged, and the first whose record asks for less than actualQuality gives that preset.
    // Otherwise actualQuality.
    QualityPreset HardwareInspection(QualityPreset actualQuality, const DetectionData& detectionData) const;
    QualityPreset CalculateQualityLevel() const { return QualityPreset::High; }
    void LogAllDeviceData() const;

    // A negative intFilter passes; else the operation compares value with it.
    static bool CheckIntFilter(int64_t value, const Filter& filter);
    static bool FilterPasses(const Filter& filter);
    static std::string FilterText(const Filter& filter);
    static std::string HardwareFilterText(const HardwareFilter& hardwareFilter);
    // The first run of digits of a name as a number; none (logged) without digits or when
    // they do not fit.
    static std::optional<int64_t> FirstNumber(std::string_view name);

    void Reflect(engine::FieldVisitor& v) override { v.Field("hardwareDetectionData", hardwareDetectionData); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    static inline engine::Handle<QualityHardwareDetection> instance_;
};

}  // namespace tilehop
