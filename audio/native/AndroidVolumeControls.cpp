/*
 * Picks the stream for the device's volume keys: any type other than StreamMusic falls to the
 * platform's default, and both ids come from AndroidAudio.
 */
#include "audio/native/AndroidVolumeControls.h"

#include "platform/android/AndroidAudio.h"

namespace tilehop {

const int AndroidVolumeControls::streamMusic = platform::AndroidAudio::kStreamMusic;
const int AndroidVolumeControls::streamDefault = platform::AndroidAudio::kUseDefaultStreamType;

void AndroidVolumeControls::SetVolumeControlStream(StreamType streamType) {
    platform::AndroidAudio::SetVolumeControlStream(streamType == StreamType::StreamMusic ? streamMusic : streamDefault);
}

}  // namespace tilehop
