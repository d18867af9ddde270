#pragma once
// Which audio stream the device's volume keys adjust while the game is in front: the music
// stream (every sound pool plays on it) or the platform's default. The streams are read from
// the platform when the class is first used. Nothing in the game calls it yet.
namespace tilehop {

class AndroidVolumeControls {
  public:
    enum class StreamType { Default = 0, StreamMusic = 1 };

    static const int streamMusic;
    static const int streamDefault;

    static void SetVolumeControlStream(StreamType streamType);
};

}  // namespace tilehop
