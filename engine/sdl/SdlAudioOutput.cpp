/*
 * Plays the mixer's output through an SDL callback. Open starts the audio subsystem, opens the
 * device, copies the granted format into the object, creates the mixer and only then unpauses,
 * because from that moment SDL calls Callback on its own thread. The destructor closes the device
 * before the mixer goes away.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const AudioDeviceOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = options.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(options.channels);
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &SdlAudioOutput::Callback;
    // Stays valid after the return, because moving the unique_ptr does not move the object.
    want.userdata = out.get();
    SDL_AudioSpec have;
    SDL_zero(have);
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        // device_ is still 0 on this path, so the destructor skips its cleanup and the subsystem
        // must be released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (have.format != AUDIO_F32SYS || have.channels < 1 || have.freq <= 0) {
        if (error) *error = "SDL audio: the device refused float output";
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->device_ = device;
    out->frequency_ = have.freq;
    out->channels_ = have.channels;
    out->bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    out->name_ = std::string("sdl:") + (driver ? driver : "?");
    out->mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* user, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    const int frameBytes = static_cast<int>(sizeof(float)) * self->channels_;
    // The length is in bytes: in stereo a frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = length / frameBytes;
    // Silence has to be written out, since the stream buffer is not cleared beforehand by SDL.
    if (!self->mixer_) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames, self->channels_);
}

}  // namespace engine

#endif  // TILEHOP_HAS_WINDOW
