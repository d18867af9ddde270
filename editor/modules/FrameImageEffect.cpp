/*
 * Draws the focus frame through a private material copy: Awake prepares the copy, the input hub's
 * selection event recolours it, and OnRenderImage uses it for the blit. Listen runs from both
 * Awake and Start because the hub may not be there yet at the first call.
 */
#include "editor/modules/FrameImageEffect.h"

#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/CameraWindow.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void FrameImageEffect::Reflect(engine::FieldVisitor& v) {
    v.Field("material", material);
    v.Field("activeColor", activeColor);
    v.Field("inactiveColor", inactiveColor);
    v.Field("cameraWindow", cameraWindow);
}

void FrameImageEffect::Awake() {
    Initialize();
    Listen();
}

void FrameImageEffect::Start() { Listen(); }

void FrameImageEffect::OnDestroy() {
    if (LevelEditorInputManager* input = hub.Get()) input->onChangedSelectedInputModule.Remove(selectionToken);
    hub.Reset();
    selectionToken = {};
}

void FrameImageEffect::Listen() {
    // A held token means the listener is registered, so the second call, from Start, cannot add it
    // twice.
    if (selectionToken) return;
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    if (input == nullptr) return;
    hub = input;
    selectionToken = input->onChangedSelectedInputModule.Add(
        [this](SelectedModule old, SelectedModule actual) { SelectionChange(old, actual); });
}

void FrameImageEffect::Initialize() {
    // Colours are set on a copy so that the shared material asset keeps its own.
    if (material) m_material = std::make_shared<engine::Material>(*material);
    _frameColor = engine::Shader::PropertyToID(kFrameColorProperty);
    if (!cameraWindow) cameraWindow = gameObject()->GetComponent<CameraWindow>();
}

void FrameImageEffect::SelectionChange(SelectedModule, SelectedModule actual) {
    const CameraWindow* window = cameraWindow.Get();
    if (window == nullptr || !m_material) return;
    m_material->SetColor(_frameColor, actual == window->module ? activeColor : inactiveColor);
}

void FrameImageEffect::OnRenderImage(engine::Camera&, const std::shared_ptr<engine::RenderTexture>& source,
                                     const std::shared_ptr<engine::Texture>& destination) {
    // Without a material the picture is still copied, so the destination is filled either way.
    if (m_material) {
        engine::Graphics::Blit(source, destination, m_material);
    } else {
        engine::Graphics::Blit(source, destination);
    }
}

}  // namespace tilehop
