/*
 * Loads the file inside Start, so clip or error is settled before it returns and only IsDone
 * waits.
 */
#include "engine/audio/AudioClipRequest.h"

#include "engine/time/Time.h"

namespace engine {

std::shared_ptr<AudioClipRequest> AudioClipRequest::Start(const std::string& url, bool stream) {
    auto r = std::make_shared<AudioClipRequest>();
    r->startFrame_ = Time::FrameCount();
    constexpr std::string_view kFile = "file://";
    r->path_ = url.compare(0, kFile.size(), kFile) == 0 ? url.substr(kFile.size()) : url;
    r->clip_ = AudioClip::LoadWavFile(r->path_, stream);
    if (!r->clip_) r->error_ = "cannot load '" + r->path_ + "' as a sound";
    return r;
}

// Started in frame 10, it is done from frame 11.
bool AudioClipRequest::IsDone() const { return Time::FrameCount() > startFrame_; }

}  // namespace engine
