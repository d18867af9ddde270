#pragma once
// The records of the hardware filters (editor data of QualityHardwareDetection): per preset a
// list of hardware filters, each a list of filters comparing one device value.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/QualityPreset.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

enum class DeviceInfo : int32_t {
    graphicsDeviceName = 0,
    systemMemorySize = 1,
    processorCount = 2,
    processorFrequency = 3,
    screenResolution = 4,
};

inline constexpr std::array<engine::EnumName<DeviceInfo>, 5> kDeviceInfoNames{{
    {DeviceInfo::graphicsDeviceName, "graphicsDeviceName"},
    {DeviceInfo::systemMemorySize, "systemMemorySize"},
    {DeviceInfo::processorCount, "processorCount"},
    {DeviceInfo::processorFrequency, "processorFrequency"},
    {DeviceInfo::screenResolution, "screenResolution"},
}};

ENGINE_ENUM_TABLE(DeviceInfo, kDeviceInfoNames)

enum class IntFilterOperation : int32_t {
    equal = 0,
    lessThanTheOrEqual = 1,
    biggerThanTheOrEqual = 2,
};

ENGINE_ENUM_NAMES(IntFilterOperation, {"equal", 0}, {"lessThanTheOrEqual", 1}, {"biggerThanTheOrEqual", 2})

struct Filter {
    DeviceInfo info = DeviceInfo::graphicsDeviceName;
    IntFilterOperation intFilterOperation = IntFilterOperation::equal;
    // Negative: the value always passes.
    int32_t intFilter = 0;
    // For the graphics device's name: texts that must all occur in it (case ignored).
    std::vector<std::string> stringFilters;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("info", info);
        v.Field("intFilterOperation", intFilterOperation);
        v.Field("intFilter", intFilter);
        v.Field("stringFilters", stringFilters);
    }
};

struct HardwareFilter {
    std::vector<Filter> normalFilters;

    void Reflect(engine::FieldVisitor& v) { v.Field("normalFilters", normalFilters); }
};

struct DetectionData {
    QualityPreset quality = QualityPreset::Low;
    std::vector<HardwareFilter> hardwareFilters;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("quality", quality);
        v.Field("hardwareFilters", hardwareFilters);
    }
};

struct HardwareDetectionData {
    std::vector<DetectionData> androidDetectionData;

    void Reflect(engine::FieldVisitor& v) { v.Field("androidDetectionData", androidDetectionData); }
};

}  // namespace tilehop
