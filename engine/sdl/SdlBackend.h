#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, implementing Backend.
//
//   auto backend = engine::SdlBackend::Create({.title = "Tilehop"});   // nullptr (logged) when
//   if (!backend) ...                                                  // no display or GL 3.3
//   engine::WindowRunner run(world, *backend);                         // see WindowRunner.h
//   run.StartScene(0);
//   run.Run();                                                         // until the window closes
//
// Input (PumpEvents, once per frame): every key into the key table (scancodes, so physical
// positions; OS key repeats are dropped); mouse buttons as Mouse0-Mouse6; the left button, a
// touch and Space are "jump" (down in the frame the event was pumped, held while any of them
// is held); Escape is "back"; the wheel adds to the frame's wheel. The pointer is in drawable
// pixels from the bottom left. Losing focus releases everything held. Closing the window (or
// SDL_QUIT) makes ShouldQuit true. Each event of the frame is also listed, with its SDL time
// stamp, in FrameEvents().
//
// The drawing size is engine::Screen's size, updated every frame: the window's drawable size,
// scaled down while the game requested a resolution below the display's (Screen::SetResolution;
// the frame is then drawn off-screen at that size and scaled to the window, FrameTarget.h). The
// desktop's mode is never changed. Screen's display size is the desktop size of the window's
// display; engine::GraphicsDevice names the OpenGL renderer while the window lives.
//
// Render(world) collects the frame into the backend's RenderWorld, draws it (GlRenderer.h has
// the shader rules), then the interface (canvases and immediate-mode GUI, engine/ui, batched),
// then the TextRenderer queue: the world's TextMesh components (drawn by each screen camera
// whose culling mask holds their layer, at the end of its pass: centred on their screen
// point in that camera, fontSize pixels or 24, in their font, clipped to its pixel rect and
// depth tested against its picture) and what DrawText queued. Both screen-space parts draw through one quad path
// (UiGlRenderer.h). Pointer presses, releases and touch moves also go to InputState::pointerEvents (ids: mouse -1 left,
// -2 right, -3 middle; touches 0..9); typed text and the input method's composition arrive while a text field holds
// keyboard focus (TextInput), which starts SDL text input. While the window lives the glyph atlases
// (engine/text/FontAtlases) rasterise with SDL2_ttf, and, without an installed glyph source, the backend installs an
// AtlasGlyphSource over them (engine/ui/AtlasGlyphSource.h), so the interface, TextMesh and DrawText share one atlas
// per font and size. The frame is drawn into an off-screen buffer that Present copies to the window, so
// ReadPixels/Screenshot always see the last complete frame.
//
// One backend at a time (Current()). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"
#include "engine/sdl/RenderStats.h"

namespace engine {

class Camera;
class RenderWorld;
class TextRenderer;
class UiDrawList;

struct WindowOptions {
    std::string title = "Tilehop";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    // Open the sound card with the window (engine::Audio::OpenDevice; without one the game
    // plays on the headless mixer after one warning), unless an output was opened on
    // purpose already (a test's headless output). The window closes what it opened.
    bool audio = true;
};

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, Wheel };
    Kind kind = Kind::KeyDown;
    Key key = Key::None;  // the key or mouse button (None for a touch)
    double time = 0.0;    // seconds on SDL's clock (since SDL started), from the event
    Vector2 pointer{};    // pixels, bottom left
    float wheel = 0.0f;
};

class SdlBackend final : public Backend {
  public:
    static std::unique_ptr<SdlBackend> Create(const WindowOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    static SdlBackend* Current();

    void PumpEvents(InputState& input) override;
    void Render(World& world) override;
    void Present() override;
    bool ShouldQuit() const override { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Drawing size in pixels (the drawable size, or less under a render scale).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The window's drawable size in pixels.
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    uint32_t WindowId() const;
    bool VsyncActive() const { return vsync_; }
    void SetFullscreen(bool fullscreen);
    // Seconds on the clock of InputEvent::time.
    static double Now();

    RenderWorld& Frame();
    // The interface collected in the last frame (its records and batches).
    const UiDrawList& Interface() const;
    TextRenderer& Text();
    const RenderStats& Stats() const;
    // Dynamic batching of small neighbouring draws (GlRenderer.h); on by default.
    void SetDynamicBatching(bool on);
    const std::vector<InputEvent>& FrameEvents() const { return events_; }

    // Focus and minimise changes since the last call (the runner forwards them to the world
    // as OnApplicationFocus / OnApplicationPause).
    std::optional<bool> TakeFocusChange();
    std::optional<bool> TakePauseChange();

    // The last rendered frame as the window shows it (drawable size), RGBA8, row 0 at the
    // bottom. False before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const override;

  private:
    struct Impl;
    SdlBackend();
    void HandleEvent(const void* event, InputState& input);
    void ReleaseAll(InputState& input);
    Vector2 ToPixels(float windowX, float windowY) const;
    void UpdateSize();
    // Queues and draws the text-mesh labels; true when any drew.
    bool DrawLabels(World& world, const Camera& camera, bool depthTested);
    void Record(InputEvent::Kind kind, Key key, uint32_t timestamp, Vector2 pointer, float wheel = 0.0f);
    int FingerSlot(int64_t fingerId, bool create);
    static constexpr int kMaxFingers = 10;
    static constexpr int64_t kNoFinger = -1;

    std::unique_ptr<Impl> impl_;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool quit_ = false;
    bool vsync_ = false;
    bool rendered_ = false;
    bool mouseJump_ = false, spaceJump_ = false;
    int fingers_ = 0;
    int64_t fingerIds_[kMaxFingers] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool textInput_ = false;
    std::optional<bool> focusChange_, pauseChange_;
    std::vector<InputEvent> events_;
};

}  // namespace engine
