#pragma once
// Loading a sound file as a clip the way a web request would: it completes in a later frame,
// so a routine waits for it:
//   auto request = engine::AudioClipRequest::Start("file:///home/me/.local/share/tilehop/Voice/Jump001.wav");
//   co_await engine::WaitUntil([request] { return request->IsDone(); });
//   if (auto clip = request->Clip()) ...           // else request->Error() says why (also logged)
// A "file://" prefix is removed; anything else is taken as a plain path. The file is read and
// decoded when the request starts (WAV only); done from the next frame on.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipRequest {
  public:
    static std::shared_ptr<AudioClipRequest> Start(const std::string& url, bool stream = false);

    bool IsDone() const;
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

  private:
    int64_t startFrame_ = 0;
    std::string path_;
    std::string error_;
    std::shared_ptr<AudioClip> clip_;
};

}  // namespace engine
