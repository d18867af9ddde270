/*
 * Runs the game's window: it opens SDL and an OpenGL 3.3 context, turns SDL events into engine
 * input and draws a World into it. Create builds everything in dependency order and registers the
 * single current backend. In a frame, PumpEvents refreshes the sizes and fills InputState, Render
 * draws the passes into an intermediate target, and Present brings that target to the window and
 * swaps. The sizes set by UpdateSize are shared by pointer conversion, rendering and labels, so
 * they must be current before any of these run.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioCapture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GraphicsDevice.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/input/TextInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdl/FrameTarget.h"
#include "engine/sdl/GlFunctions.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/TtfGlyphRasterizer.h"
#include "engine/sdl/UiGlRenderer.h"
#include "engine/text/FontAtlases.h"
#include "engine/ui/AtlasGlyphSource.h"
#include "engine/ui/FramePasses.h"
#include "engine/ui/GlyphSource.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
SdlBackend* g_current = nullptr;
// Record drops further events once this many are stored, until the next PumpEvents clears the
// list.
constexpr size_t kMaxFrameEvents = 256;
constexpr int kDefaultTextSize = 24;
}  // namespace

// Keeps the SDL and OpenGL types in this source file. The renderer, interface and text objects are
// built on one another and on gl, so the destructor releases them explicitly and in order instead
// of leaving it to the members.
struct SdlBackend::Impl {
    bool sdlStarted = false;
    bool openedAudio = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlFunctions gl;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<UiGlRenderer> ui;
    std::unique_ptr<AtlasGlyphSource> glyphs;
    RenderWorld frame;
    UiDrawList uiFrame;
    FramePasses passes;
    std::unique_ptr<FrameTarget> target;
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) { events_.reserve(kMaxFrameEvents); }

// Also runs when Create gives up halfway, so each step first checks whether its part was ever
// made.
SdlBackend::~SdlBackend() {
    if (g_current == this) g_current = nullptr;
    GraphicsDevice::Reset();
    if (impl_->openedAudio) {
        AudioCapture::Close();
        Audio::Close();
    }
    if (impl_->context) {
        // The objects below own GL resources, which can only be deleted while their context is
        // current.
        SDL_GL_MakeCurrent(impl_->window, impl_->context);
        // Uninstalled only if it is still the installed one; a source that a program set in the
        // meantime stays in place.
        if (impl_->glyphs && GlyphSources::Installed() == impl_->glyphs.get()) GlyphSources::Set(nullptr);
        impl_->glyphs.reset();
        // Text goes before the interface and the renderer, since it was built on both.
        impl_->text.reset();
        impl_->ui.reset();
        FontAtlases::SetRasterizerFactory(nullptr);
        impl_->renderer.reset();
        impl_->target.reset();
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // SDL is shut down fully only when no other subsystem is in use, for example audio started
        // elsewhere.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

SdlBackend* SdlBackend::Current() { return g_current; }

// Returns null after logging when a window is already open or a step fails. Every early return
// after the allocation destroys b, whose destructor undoes the steps taken so far.
std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options) {
    if (g_current) {
        Log::Error("SdlBackend.Create: a window is already open");
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Impl& im = *b->impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SdlBackend.Create: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    im.sdlStarted = true;
    // The GL attributes must be set before the window is created, because SDL picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less falls back to 1280 or 720, each on its own.
    im.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width > 0 ? options.width : 1280, options.height > 0 ? options.height : 720, flags);
    if (!im.window) {
        Log::Error(std::string("SdlBackend.Create: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    im.context = SDL_GL_CreateContext(im.window);
    if (!im.context) {
        Log::Error(std::string("SdlBackend.Create: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(im.window, im.context);
    // Needs the context made current above, as function pointers may depend on it.
    if (!im.gl.Load()) return nullptr;
    GLint major = 0, minor = 0;
    im.gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    im.gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // Checks what the driver really gave: 3.2 is refused, while 3.3 and 4.1 pass.
    if (major < 3 || (major == 3 && minor < 3)) {
        Log::Error("SdlBackend.Create: OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
                   " is older than 3.3");
        return nullptr;
    }
    // True only if vsync was asked for, SDL accepted it and the interval reads back as non-zero,
    // because a driver may ignore the request.
    b->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    im.renderer = std::make_unique<GlRenderer>(im.gl);
    if (!im.renderer->Init()) return nullptr;
    im.ui = std::make_unique<UiGlRenderer>(im.gl, *im.renderer);
    if (!im.ui->Init()) return nullptr;
    im.text = std::make_unique<TextRenderer>(*im.renderer, *im.ui);
    // Glyph atlases rasterise with SDL2_ttf while this window lives; the interface takes
    // its glyphs from them unless a program installed a source of its own.
    FontAtlases::SetRasterizerFactory(&TtfGlyphRasterizer::ForFont);
    if (!GlyphSources::Installed()) {
        im.glyphs = std::make_unique<AtlasGlyphSource>();
        GlyphSources::Set(im.glyphs.get());
    }
    SDL_StopTextInput();  // started on demand by text fields
    im.target = std::make_unique<FrameTarget>(im.gl);
    b->UpdateSize();
    // A trial start of a frame, so that a target that cannot be made fails the creation and not
    // the first Render. UpdateSize must run before it to supply the sizes.
    if (!im.target->BeginDraw(b->width_, b->height_, b->drawableWidth_, b->drawableHeight_)) return nullptr;
    const char* renderer = reinterpret_cast<const char*>(im.gl.GetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(im.gl.GetString(GL_VERSION));
    GraphicsDevice::Set(renderer ? renderer : "?", "OpenGLCore", std::string("OpenGL ") + (version ? version : "?"));
    Log::Info(std::string("SdlBackend: OpenGL ") + std::to_string(major) + "." + std::to_string(minor) + " on " +
              (renderer ? renderer : "?") + ", " + std::to_string(b->width_) + "x" + std::to_string(b->height_) +
              (b->vsync_ ? ", vsync" : ""));
    // Audio that the program opened on purpose is left alone. openedAudio records that this window
    // opened the devices, so that the destructor closes only those.
    if (options.audio && !Audio::IsOpenedOnPurpose()) {
        Audio::OpenDevice();
        AudioCapture::OpenDevice();
        im.openedAudio = true;
    }
    // Set last, so that a failed Create leaves no dangling current backend.
    g_current = b.get();
    return b;
}

// 0 without a window, a value SDL does not give to a real one.
uint32_t SdlBackend::WindowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

double SdlBackend::Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

RenderWorld& SdlBackend::Frame() { return impl_->frame; }
const UiDrawList& SdlBackend::Interface() const { return impl_->uiFrame; }
TextRenderer& SdlBackend::Text() { return *impl_->text; }
const RenderStats& SdlBackend::Stats() const { return impl_->renderer->Stats(); }
void SdlBackend::SetDynamicBatching(bool on) { impl_->renderer->SetDynamicBatching(on); }

void SdlBackend::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Error(std::string("SdlBackend.SetFullscreen: ") + SDL_GetError());
    UpdateSize();
}

// Hands out the change once and forgets it. Only the latest is kept: focus lost and regained
// between two calls gives just true.
std::optional<bool> SdlBackend::TakeFocusChange() {
    auto v = focusChange_;
    focusChange_.reset();
    return v;
}

std::optional<bool> SdlBackend::TakePauseChange() {
    auto v = pauseChange_;
    pauseChange_.reset();
    return v;
}

// Refreshes three sizes: the window in SDL's window units, the drawable in real pixels (larger on
// high-DPI screens), and the frame the engine draws, which Screen::ScaledSize derives from the
// drawable.
void SdlBackend::UpdateSize() {
    SDL_GetWindowSize(impl_->window, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(impl_->window, &drawableWidth_, &drawableHeight_);
    // Falls back to the window size and at least 1, so that later steps do not get an empty
    // drawable.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = windowWidth_ > 0 ? windowWidth_ : 1;
        drawableHeight_ = windowHeight_ > 0 ? windowHeight_ : 1;
    }
    SDL_DisplayMode desktop;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
        Screen::SetDisplaySize(desktop.w, desktop.h);
    // A requested resolution below the display's draws the frame smaller, scaled to the window.
    Screen::ScaledSize(drawableWidth_, drawableHeight_, width_, height_);
    Screen::SetSize(width_, height_);
}

// Converts window units to frame pixels. With an 800x600 window and a 1600x1200 frame, the point
// (100, 0) becomes (200, 1199) and (100, 599) becomes (200, 1).
Vector2 SdlBackend::ToPixels(float windowX, float windowY) const {
    const float sx = windowWidth_ > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? static_cast<float>(height_) / static_cast<float>(windowHeight_) : 1.0f;
    // SDL counts rows from the top; the engine from the bottom.
    return {windowX * sx, static_cast<float>(height_ - 1) - windowY * sy};
}

// SDL's millisecond timestamps are stored as seconds, the unit and clock Now uses, so the two can
// be compared.
void SdlBackend::Record(InputEvent::Kind kind, Key key, uint32_t timestamp, Vector2 pointer, float wheel) {
    if (events_.size() >= kMaxFrameEvents) return;
    events_.push_back({kind, key, static_cast<double>(timestamp) / 1000.0, pointer, wheel});
}

// Called on focus loss, when the matching release events may go to another window. It lets go of
// keys, fingers and mouse buttons alike, so nothing stays held.
void SdlBackend::ReleaseAll(InputState& input) {
    for (int i = 1; i < kKeySlots; ++i)
        if (input.held.test(static_cast<size_t>(i))) input.ReleaseKey(static_cast<Key>(i));
    mouseJump_ = spaceJump_ = false;
    fingers_ = 0;
    for (int i = 0; i < kMaxFingers; ++i) {
        // The slot is tested before it is cleared below, so only fingers that are down get an Up
        // event.
        if (fingerIds_[i] != kNoFinger) input.AddPointerEvent(PointerEvent::Kind::Up, i, input.pointer);
        fingerIds_[i] = kNoFinger;
    }
    // Sent for all three buttons without checking whether they were down.
    for (int id : {kPointerLeft, kPointerRight, kPointerMiddle})
        input.AddPointerEvent(PointerEvent::Kind::Up, id, input.pointer);
}

// Maps SDL's arbitrary finger ids to small stable slots, which serve as pointer ids. Returns -1
// for an unknown finger when create is false, or when all slots are taken.
int SdlBackend::FingerSlot(int64_t fingerId, bool create) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerIds_[i] == fingerId) return i;
    if (!create) return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingerIds_[i] == kNoFinger) {
            fingerIds_[i] = fingerId;
            return i;
        }
    }
    return -1;
}

void SdlBackend::PumpEvents(InputState& input) {
    // Events recorded by the last pump stay readable until here.
    events_.clear();
    UpdateSize();
    const bool wantText = TextInput::HasKeyboardFocus();
    // SDL is told only when the wish changes, not on each pump.
    if (wantText != textInput_) {
        textInput_ = wantText;
        if (wantText) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
            // Drops a half-typed composition, which would otherwise stay visible after the field
            // lost focus.
            input.SetComposition({}, 0);
        }
    }
    if (wantText) {
        // The candidate window below the field (window coordinates, top left).
        const float sx = width_ > 0 ? static_cast<float>(windowWidth_) / static_cast<float>(width_) : 1.0f;
        const float sy = height_ > 0 ? static_cast<float>(windowHeight_) / static_cast<float>(height_) : 1.0f;
        const Vector2 at = TextInput::AreaMin(), size = TextInput::AreaSize();
        // The field's origin is its bottom left corner, and SDL wants the top left. With a height
        // of 720 and scale 1, a field at y 100 that is 40 high starts at row 720 - 100 - 40 = 580.
        SDL_Rect r{static_cast<int>(at.x * sx), static_cast<int>((static_cast<float>(height_) - at.y - size.y) * sy),
                   static_cast<int>(size.x * sx), static_cast<int>(size.y * sy)};
        SDL_SetTextInputRect(&r);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e, input);
    // Worked out after all events from three separate sources, so releasing the mouse does not end
    // a jump still held by space or a finger.
    input.jumpHeld = mouseJump_ || spaceJump_ || fingers_ > 0;
}

// Takes the event as an untyped pointer, so the declaration can do without SDL's types. The
// pointer must refer to an SDL_Event.
void SdlBackend::HandleEvent(const void* event, InputState& input) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseAll(input);
                    focusChange_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusChange_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: pauseChange_ = true; break;
                case SDL_WINDOWEVENT_RESTORED: pauseChange_ = false; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat would otherwise look like fresh presses and trigger
            // jumpDown again.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const Key key = SdlKeyMap::FromScancode(e.key.keysym.scancode);
            if (key == Key::None) break;
            if (down) {
                input.PressKey(key);
                if (key == Key::Space) {
                    input.jumpDown = true;
                    spaceJump_ = true;
                } else if (key == Key::Escape) {
                    input.backDown = true;
                }
            } else {
                input.ReleaseKey(key);
                if (key == Key::Space) spaceJump_ = false;
            }
            Record(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key, e.key.timestamp, input.pointer);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is handled
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            input.pointer = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const Key key = SdlKeyMap::FromMouseButton(e.button.button);
            if (down) {
                input.PressKey(key);
            } else {
                input.ReleaseKey(key);
            }
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down) input.jumpDown = true;
                mouseJump_ = down;
            }
            // Other buttons get 0: they still press their key and are recorded, but send no
            // pointer event.
            const int id = e.button.button == SDL_BUTTON_LEFT     ? kPointerLeft
                           : e.button.button == SDL_BUTTON_RIGHT  ? kPointerRight
                           : e.button.button == SDL_BUTTON_MIDDLE ? kPointerMiddle
                                                                  : 0;
            if (id != 0)
                input.AddPointerEvent(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, id, input.pointer);
            Record(down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, key, e.button.timestamp,
                   input.pointer);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.pointer = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            // Undoes the reversal some systems apply for natural scrolling, so the sign means the
            // same everywhere.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // Added up, because several wheel events can arrive in one pump.
            input.wheel += y;
            Record(InputEvent::Kind::Wheel, Key::None, e.wheel.timestamp, input.pointer, y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse seen as touch
            // Finger positions are normalised to the window, top left.
            input.pointer = ToPixels(e.tfinger.x * static_cast<float>(windowWidth_),
                                     e.tfinger.y * static_cast<float>(windowHeight_));
            // Only a finger going down may claim a slot. A motion or release whose finger is
            // unknown, for instance after ReleaseAll, gets -1 and sends no pointer event.
            const int slot = FingerSlot(static_cast<int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (e.type == SDL_FINGERDOWN) {
                input.jumpDown = true;
                // Counted even when no slot was free, so an extra finger still holds the jump.
                ++fingers_;
                Record(InputEvent::Kind::PointerDown, Key::None, e.tfinger.timestamp, input.pointer);
                if (slot >= 0) input.AddPointerEvent(PointerEvent::Kind::Down, slot, input.pointer);
            } else if (e.type == SDL_FINGERUP) {
                // ReleaseAll may have zeroed the count while the finger was still down; its late
                // release must not take it to -1.
                if (fingers_ > 0) --fingers_;
                Record(InputEvent::Kind::PointerUp, Key::None, e.tfinger.timestamp, input.pointer);
                if (slot >= 0) {
                    input.AddPointerEvent(PointerEvent::Kind::Up, slot, input.pointer);
                    // Freed after the Up event, so the next finger can reuse the slot.
                    fingerIds_[slot] = kNoFinger;
                }
            } else if (slot >= 0) {
                input.AddPointerEvent(PointerEvent::Kind::Move, slot, input.pointer);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Text that arrives while no field has the focus is ignored.
            if (textInput_) input.AddText(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (textInput_) input.SetComposition(e.edit.text, static_cast<int>(e.edit.start));
            break;
        default: break;
    }
}

// Collects the world's camera commands and interface first, then replays them as one ordered list
// of passes. Nothing reaches the window before Present.
void SdlBackend::Render(World& world) {
    Impl& im = *impl_;
    SDL_GL_MakeCurrent(im.window, im.context);
    im.frame.Render(world);
    // Without a target the frame is skipped, and rendered_ keeps its earlier value.
    if (!im.target->BeginDraw(width_, height_, drawableWidth_, drawableHeight_)) return;
    // One ordered list of passes: each camera's 3D pass, the canvases drawn with a camera
    // right after it, then the overlays and the immediate GUI (FramePasses.h), then the
    // screen-space overlay texts. A camera's text-mesh labels end its last run of commands.
    im.uiFrame.Collect(world);
    im.passes.Build(im.frame, im.uiFrame);
    GlRenderer& renderer = *im.renderer;
    renderer.BeginFrame(world, width_, height_);
    int uiDraws = 0;
    // Set once the interface or labels have drawn with their own GL setup; the next run of
    // commands then calls Resume before it draws.
    bool resume = false;
    const std::vector<FramePass>& passes = im.passes.Passes();
    for (size_t i = 0; i < passes.size(); ++i) {
        const FramePass& pass = passes[i];
        if (pass.kind == FramePass::Kind::Commands) {
            if (resume) renderer.Resume();
            resume = false;
            renderer.DrawCommands(im.frame, pass.first, pass.count);
            Camera* camera = pass.camera.Get();
            if (camera == nullptr) continue;
            // For the passes camera A, canvas, camera A, the first run finds the second one ahead
            // and leaves the labels to it.
            bool last = true;  // a camera drawn twice shows its labels after its last run
            for (size_t j = i + 1; j < passes.size() && last; ++j)
                last = !(passes[j].kind == FramePass::Kind::Commands && passes[j].camera.Get() == camera);
            const FrameCommand& start = im.frame.Commands()[pass.first];
            // True only if this run begins with a camera command whose pass has no target texture.
            const bool toScreen = start.kind == FrameCommand::Kind::Camera && !im.frame.Passes()[start.index].target;
            if (last && DrawLabels(world, *camera, toScreen)) resume = true;
            continue;
        }
        renderer.DrawCommands(im.frame, 0, 0);  // ends the pending batch
        // The immediate GUI's batches are found one past the last canvas: with canvases 0 to 2, it
        // is index 3.
        const size_t canvas = pass.kind == FramePass::Kind::Gui ? im.uiFrame.Canvases().size() : pass.first;
        uiDraws += im.ui->Draw(im.uiFrame.Vertices(), im.uiFrame.CanvasBatches(canvas), width_, height_);
        resume = true;
    }
    renderer.EndFrame();
    // Filled in here because the renderer does not count the interface's draws itself.
    RenderStats& stats = renderer.Stats();
    stats.uiDrawCalls = uiDraws;
    stats.uiQuads = static_cast<int>(im.uiFrame.QuadCount());
    // Must come before EndDraw, so that the texts are part of the frame that Present and
    // ReadPixels use.
    im.text->Flush(TextPass::Overlay, width_, height_);
    im.target->EndDraw();
    rendered_ = true;
}

// Returns true only when labels were flushed, which tells Render to resume the renderer before its
// next commands.
bool SdlBackend::DrawLabels(World& world, const Camera& camera, bool depthTested) {
    // The text meshes on the camera's layers, centred on their screen point, inside the
    // camera's pixel rect and, when the camera drew straight to the screen, hidden by what
    // lies in front of their point. A camera drawing into its own texture shows none.
    Impl& im = *impl_;
    if (camera.TargetTexture() || &camera.gameObject()->world() != &world) return false;
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    bool any = false;
    for (const Handle<TextMesh>& h : TextMesh::Active()) {
        TextMesh* t = h.Get();
        // A handle may no longer lead to an object, so null is checked first. Meshes of other
        // worlds share the same active list and are skipped.
        if (!t || t->text.empty() || !t->IsActiveAndEnabled() || &t->gameObject()->world() != &world) continue;
        if (!camera.SeesLayer(t->gameObject()->Layer())) continue;
        const Vector3 at = t->transform()->Position();
        const Vector3 p = camera.WorldToScreenPoint(at);
        // Points at or behind the camera would otherwise project to a mirrored place on the
        // screen.
        if (p.z <= 0.0f) continue;
        const Vector4 clip = viewProj * Vector4{at.x, at.y, at.z, 1.0f};
        // Maps normalised depth from -1..1 to the depth buffer's 0..1: 0.5 becomes 0.75. A w of
        // zero gives 0 and avoids the division.
        const float depth = clip.w != 0.0f ? clip.z / clip.w * 0.5f + 0.5f : 0.0f;
        im.text->DrawLabel(t->text, {p.x, p.y}, depth, t->fontSize > 0 ? t->fontSize : kDefaultTextSize, t->color,
                           t->font);
        any = true;
    }
    if (!any) return false;
    const PixelRect r = camera.GetPixelRect();
    const float x0 = std::clamp(std::round(r.x), 0.0f, static_cast<float>(width_));
    const float y0 = std::clamp(std::round(r.y), 0.0f, static_cast<float>(height_));
    // The lower bound is x0, so the rectangle cannot turn inside out. With x -50 and width 30,
    // both edges clamp to 0 and the area is empty.
    const float x1 = std::clamp(std::round(r.x + r.width), x0, static_cast<float>(width_));
    const float y1 = std::clamp(std::round(r.y + r.height), y0, static_cast<float>(height_));
    im.renderer->DrawCommands(im.frame, 0, 0);  // ends the pending batch
    im.text->FlushLabels(Rect::MinMax(x0, y0, x1, y1), depthTested, width_, height_);
    return true;
}

// Before the first finished Render there is no image to copy, so only the swap happens.
void SdlBackend::Present() {
    Impl& im = *impl_;
    if (rendered_) im.target->Present();
    SDL_GL_SwapWindow(im.window);
}

// False until a Render has run to its end, so callers never get the contents of a target that was
// merely created.
bool SdlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    return rendered_ && impl_->target && impl_->target->ReadPixels(rgba, width, height);
}

}  // namespace engine
#endif
