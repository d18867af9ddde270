#pragma once
// The editor's control panel: the tile palette (one entry per Prefab2DDatabase record of
// entriesForEditor, numbered from 1, the first chosen when the panel opens), the level's theme,
// the aspect of the 3D preview, the environment generator's two switches, the information
// text about the document and the selection, the actual layer, and the warning line. It also
// lists the file buttons that the main GUI keeps disabled while the editor starts.
//
// A palette entry is a copy of `entryPrefab` (a button with a MyToggle) under
// `parentForPlatforms`, holding the 2D tile of the record's type and a number label; a click
// moves `selection` onto it and copies the record into the main GUI's `selected`.
// Refreshing the dropdowns from the document never raises their change handlers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "editor/core/LevelEditorData.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/InsertionOrderedMap.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateRef.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace tilehop {

class MyToggleGroup;
class Tile;
enum class LevelEditorActionType : int32_t;

class LevelEditorGUI : public GiuPanel {
    ENGINE_COMPONENT(LevelEditorGUI)
  public:
    struct ScreenResolution {
        int32_t width = 0;
        int32_t heigth = 0;
        std::string ToString() const { return std::to_string(width) + ":" + std::to_string(heigth); }
        int32_t GetHashCode() const { return heigth + width * 100; }
        bool operator==(const ScreenResolution&) const = default;
    };

    // How long a warning stays on the line.
    static constexpr double kWarningSeconds = 2.0;

    engine::Handle<MyToggleGroup> parentForPlatforms;
    engine::Handle<engine::Text> infoText;
    engine::Handle<engine::Text> layerText;
    engine::Handle<engine::GameObject> selection;
    engine::TemplateRef indexTextPrefab;  // a Text, showing the entry's number
    engine::TemplateRef entryPrefab;      // a Button with a MyToggle
    engine::Handle<engine::Dropdown> themeDrop;
    engine::Handle<engine::Dropdown> cameraResolutionList;
    engine::Handle<engine::Toggle> inverseSplineOffsetToggle;
    engine::Handle<engine::Toggle> xOffsetToggle;
    std::vector<engine::Handle<engine::Button>> platformButtons;
    engine::Handle<engine::Text> warningText;
    std::vector<engine::Handle<engine::Button>> filePanelDeactiveButtons;
    engine::InsertionOrderedMap<std::string, ScreenResolution> resolutions;
    std::optional<LevelEditorData> editorData;

    // Palette layout: entries per row and the step from one entry to the next.
    int32_t paletteColumns = 5;
    float paletteStepX = 110.0f;
    float paletteStepY = 110.0f;
    float paletteTileScale = 1.5f;
    // Opens itself once when the scene starts (no panel manager in the editor scene).
    bool openOnStart = true;

    static LevelEditorGUI* Instance();

    // Shows the text on the warning line; the line is emptied kWarningSeconds after the latest
    // warning (a newer warning restarts the wait).
    void DisplayWarning(const std::string& err);
    // The seven lines of the information text and the layer text; nothing changes when there
    // is no document data yet.
    void RefreshText();
    // The palette entry chosen last (-1 before the panel opened).
    int32_t SelectedPaletteIndex() const { return selectedPaletteIndex; }
    bool IsOpen() const { return opened; }

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void BuildThemes();
    void BuildResolutions();
    void BindSwitches();
    void BuildPalette();
    void ClearPalette();
    void ChoosePaletteEntry(size_t index);
    void OnThemeChanged(int index);
    void OnResolutionChanged(int index);
    void OnLevelLoaded();
    void OnActionWithOtherData(LevelEditorActionType action, const std::string& otherData);
    void OnSelectionChanged(Tile* tile);
    void OnDataChanged(const LevelEditorData& data);
    void StopListening();
    engine::Routine ClearWarningAfter(double seconds);

    std::vector<engine::Handle<engine::GameObject>> paletteEntries;
    int32_t selectedPaletteIndex = -1;
    bool opened = false;
    engine::RoutineHandle warningRoutine;
    engine::EventToken otherDataToken;
    engine::EventToken dataToken;
    engine::EventToken selectionToken;
    engine::EventToken loadedToken;
    engine::EventToken themeToken;
    engine::EventToken resolutionToken;
    engine::EventToken inverseToken;
    engine::EventToken xOffsetToken;

    static inline engine::Handle<LevelEditorGUI> instance;
};

}  // namespace tilehop
