// Feeds arbitrary bytes to the voice files as the player's own folder holds them: written as a
// voice file, the voice file check and the clip load must agree, never crash, and whatever
// counts as a recorded voice must load as a playable clip (samples finite, within [-1, 1]).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "audio/voice/VoiceFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        engine::Log::SetConsoleEnabled(false);
        char pattern[] = "/tmp/tilehop-fuzz-voice-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) std::abort();
        engine::Application::SetPersistentDataPath(made);
        if (!tilehop::VoiceFiles::EnsureFolder()) std::abort();
        return std::string(made);
    }();
    (void)folder;
    const tilehop::VoiceType type = tilehop::VoiceType::Jump001;
    const std::string path = tilehop::VoiceFiles::PathOf(type);
    if (!engine::FileSystem::WriteAllBytes(path, data, size)) std::abort();

    const bool readable = tilehop::VoiceFiles::IsReadable(type);
    auto clip = engine::AudioClip::LoadWavFile(path);
    if (readable != (clip != nullptr)) std::abort();
    if (!clip) return 0;
    if (clip->Frames() <= 0 || clip->Channels() < 1) std::abort();
    for (float v : clip->Samples()->samples) {
        if (!std::isfinite(v) || v < -1.0f || v > 1.0f) std::abort();
    }
    return 0;
}
