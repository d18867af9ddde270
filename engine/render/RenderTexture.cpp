/*
 * Keeps the created state of a render texture and a shared log of its storage events, with no
 * pixels of its own. Create and Release act only on a real change of state, whereas
 * DiscardContents records on each call.
 */
#include "engine/render/RenderTexture.h"

#include "engine/time/Time.h"

namespace engine {
namespace {
std::vector<RenderTexture::LogEntry>& TheLog() {
    static std::vector<RenderTexture::LogEntry> log;
    return log;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("RenderTexture", width, height), format_(format) {
    isRenderTarget = true;
    depthBits = depth;
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Record(Op op) const {
    if (!logged) return;
    auto& log = TheLog();
    // Trimming comes before the push, so the log stays within its limit: at 16384 entries the
    // oldest 8192 go, and the new one makes 8193.
    if (log.size() >= kMaxLogEntries) log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() / 2));
    log.push_back({Time::FrameCount(), op, this, Width(), Height(), depthBits, format_});
}

bool RenderTexture::Create() {
    if (created_) return true;
    created_ = true;
    ++storageVersion_;
    Record(Op::Create);
    return true;
}

void RenderTexture::DiscardContents() { Record(Op::Discard); }

void RenderTexture::Release() {
    if (!created_) return;
    created_ = false;
    ++storageVersion_;
    Record(Op::Release);
}

const std::vector<RenderTexture::LogEntry>& RenderTexture::Log() { return TheLog(); }
void RenderTexture::ClearLog() { TheLog().clear(); }

}  // namespace engine
