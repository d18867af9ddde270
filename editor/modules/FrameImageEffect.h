#pragma once
// The coloured frame around a module's view that tells whether the module has the input
// focus. It works on its own copy of `material` (the frame material; "_FrameColor" is the
// frame's colour) and, after its camera has drawn, passes the camera's picture through that
// copy to the camera's target (a full-screen pass; the window's frame shader draws the border
// in "_FrameColor" over the camera's viewport).
//
// Created: Initialize(), then SelectionChange listens to the input hub's
// onChangedSelectedInputModule (found then, else at Start); the listener is removed when the
// effect is destroyed. SelectionChange sets the copy's "_FrameColor" to `activeColor` when the
// newly focused module is the one its CameraWindow shows, else to `inactiveColor`; without a
// window nothing changes. Until the first change the frame has the material's own colour.
#include <cstdint>
#include <memory>

#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/RenderReceivers.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class CameraWindow;
class LevelEditorInputManager;

class FrameImageEffect : public engine::Component, public engine::IImageEffect {
    ENGINE_COMPONENT(FrameImageEffect)
  public:
    static constexpr const char* kFrameColorProperty = "_FrameColor";

    engine::AssetRef<engine::Material> material;
    engine::Color activeColor{1.0f, 0.62f, 0.0f, 1.0f};
    engine::Color inactiveColor{0.22f, 0.22f, 0.22f, 1.0f};
    engine::Handle<CameraWindow> cameraWindow;

    // A fresh copy of `material` (when set), the property id of "_FrameColor", and the
    // CameraWindow of the same object when none is set.
    void Initialize();
    void SelectionChange(SelectedModule old, SelectedModule actual);

    // The copy this effect draws with (null without a material).
    const std::shared_ptr<engine::Material>& FrameMaterial() const { return m_material; }
    int32_t FrameColorId() const { return _frameColor; }

    void OnRenderImage(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::Texture>& destination) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Listen();

    std::shared_ptr<engine::Material> m_material;
    int32_t _frameColor = 0;
    engine::Handle<LevelEditorInputManager> hub;
    engine::EventToken selectionToken;
};

}  // namespace tilehop
