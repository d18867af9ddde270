/*
 * Runs the editor's control panel: it fills the theme and resolution dropdowns, the environment
 * switches and the tile palette, and shows the level's data as text. OnOpened builds the controls
 * and subscribes to the input, level and grid controllers; OnWillClosed and OnDestroy unsubscribe
 * through StopListening. Data and selection changes come back as events that end in RefreshText,
 * which reads the data last stored by OnDataChanged. Palette slots, their buttons and the database
 * entries are matched by index, so they must stay in the same order.
 */
#include "editor/panel/LevelEditorGUI.h"

#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "editor/environment/LevelEditorEnvironmentConfig.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/panel/EditorNumberText.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

LevelEditorGUI* LevelEditorGUI::Instance() {
    // The world is searched only while no panel is registered, and the result is stored for later
    // calls.
    if (LevelEditorGUI* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorGUI* found = engine::World::Current().FindObjectOfType<LevelEditorGUI>();
    instance = found;
    return found;
}

void LevelEditorGUI::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("parentForPlatforms", parentForPlatforms);
    v.Field("infoText", infoText);
    v.Field("layerText", layerText);
    v.Field("selection", selection);
    v.Field("indexTextPrefab", indexTextPrefab);
    v.Field("entryPrefab", entryPrefab);
    v.Field("themeDrop", themeDrop);
    v.Field("cameraResolutionList", cameraResolutionList);
    v.Field("inverseSplineOffsetToggle", inverseSplineOffsetToggle);
    v.Field("xOffsetToggle", xOffsetToggle);
    v.Field("warningText", warningText);
    v.Field("filePanelDeactiveButtons", filePanelDeactiveButtons);
    v.Field("paletteColumns", paletteColumns);
    v.Field("paletteStepX", paletteStepX);
    v.Field("paletteStepY", paletteStepY);
    v.Field("paletteTileScale", paletteTileScale);
    v.Field("openOnStart", openOnStart);
}

void LevelEditorGUI::Awake() {
    GiuPanel::Awake();
    instance = this;
}

void LevelEditorGUI::Start() {
    // A panel that was opened before its Start is not opened a second time.
    if (!openOnStart || opened) return;
    Init();
    OnOpened(nullptr);
}

void LevelEditorGUI::OnDestroy() {
    StopListening();
    // Only the registered panel clears the entry, so destroying another one leaves it in place.
    if (instance.Get() == this) instance = nullptr;
}

// ---- opening and closing

void LevelEditorGUI::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(std::move(messages));
    // Opening again without a close in between would otherwise register the listeners twice and
    // handle each event twice.
    StopListening();
    opened = true;
    if (engine::Text* warning = warningText.Get()) warning->SetText("");
    // BuildPalette appends to this list and ClearPalette does not empty it. Buttons left from an
    // earlier opening would shift the indices, and entry 0 would no longer belong to button 0.
    platformButtons.clear();
    BuildThemes();
    BuildResolutions();
    BindSwitches();

    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
        otherDataToken = input->AddOtherDataListener(
            [this](LevelEditorActionType action, const std::string& data) { OnActionWithOtherData(action, data); });
    }
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor != nullptr) {
        dataToken = editor->onChangedLevelEditorData.Add([this](const LevelEditorData& d) { OnDataChanged(d); });
    }
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) {
        selectionToken = grid->onChangeSelectionEvent.Add([this](Tile* tile) { OnSelectionChanged(tile); });
    }
    BuildPalette();
    if (editor != nullptr) loadedToken = editor->onLevelLoadedEvent.Add([this](Level*) { OnLevelLoaded(); });
}

void LevelEditorGUI::OnWillClosed(const std::string& closedId) {
    GiuPanel::OnWillClosed(closedId);
    StopListening();
    opened = false;
}

void LevelEditorGUI::StopListening() {
    // The token tells whether there is anything to remove, which makes a repeated call harmless,
    // for example a close followed by OnDestroy.
    if (otherDataToken) {
        if (LevelEditorInputManager* input = LevelEditorInputManager::Instance())
            input->RemoveOtherDataListener(otherDataToken);
        otherDataToken = {};
    }
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        editor->onChangedLevelEditorData.Remove(dataToken);
        editor->onLevelLoadedEvent.Remove(loadedToken);
    }
    // The tokens are dropped even when the controller is gone, so a later call does not try to
    // remove them from a new one.
    dataToken = {};
    loadedToken = {};
    if (selectionToken) {
        if (Level2DEditorController* grid = Level2DEditorController::Instance())
            grid->onChangeSelectionEvent.Remove(selectionToken);
        selectionToken = {};
    }
}

void LevelEditorGUI::BuildThemes() {
    engine::Dropdown* drop = themeDrop.Get();
    if (drop == nullptr) return;
    drop->ClearOptions();
    std::vector<std::string> names;
    // Options are added in table order, because OnThemeChanged uses the chosen index to look up
    // the same table.
    for (const auto& entry : kThemeIdNames) names.emplace_back(entry.name);
    drop->AddOptions(names);
    // StopListening does not touch the dropdown, so the listener of an earlier opening is dropped
    // here before a new one is added.
    drop->onValueChanged.Clear();
    themeToken = drop->onValueChanged.Add([this](int index) { OnThemeChanged(index); });
    // Set without notification, so that opening the panel does not call SetTheme. The theme's
    // numeric value serves as the option index and therefore has to match its place in the table.
    if (LevelEditorController* editor = LevelEditorController::Instance())
        drop->SetValueWithoutNotify(static_cast<int>(editor->ThemeID()));
}

void LevelEditorGUI::BuildResolutions() {
    resolutions.Clear();
    resolutions.Set("16:9", ScreenResolution{16, 9});
    resolutions.Set("4:3", ScreenResolution{4, 3});
    engine::Dropdown* drop = cameraResolutionList.Get();
    if (drop == nullptr) return;
    drop->ClearOptions();
    std::vector<std::string> labels;
    // The labels follow the iteration order of `resolutions`, and OnResolutionChanged finds its
    // entry by that same order.
    for (const auto& [label, resolution] : resolutions) labels.push_back(label);
    drop->AddOptions(labels);
    drop->onValueChanged.Clear();
    resolutionToken = drop->onValueChanged.Add([this](int index) { OnResolutionChanged(index); });
}

void LevelEditorGUI::BindSwitches() {
    LevelEditorEnvironmentConfig* config = LevelEditorEnvironmentConfig::Instance();
    // The pointer to member lets one helper serve both switches: each call names the configuration
    // field its toggle shows and writes.
    auto bind = [config](engine::Toggle* toggle, bool LevelEditorEnvironmentConfig::*field) {
        if (toggle == nullptr) return engine::EventToken{};
        // Cleared before the configuration is checked, so a switch without one does not keep the
        // listener of an earlier opening.
        toggle->onValueChanged.Clear();
        if (config == nullptr) {
            Logger::LogWarning("The control panel's environment switches have no environment configuration.");
            return engine::EventToken{};
        }
        toggle->SetIsOnWithoutNotify(config->*field);
        // The listener holds a handle instead of the raw pointer; if the configuration is gone
        // when the switch is flipped, nothing is written.
        engine::Handle<LevelEditorEnvironmentConfig> target(config);
        return toggle->onValueChanged.Add([target, field](bool on) {
            if (LevelEditorEnvironmentConfig* c = target.Get()) c->*field = on;
        });
    };
    inverseToken = bind(inverseSplineOffsetToggle.Get(), &LevelEditorEnvironmentConfig::inverseSplineOffset);
    xOffsetToken = bind(xOffsetToggle.Get(), &LevelEditorEnvironmentConfig::globalPrefabXOffset);
}

// ---- palette

void LevelEditorGUI::ClearPalette() {
    for (auto& entry : paletteEntries) {
        if (engine::GameObject* go = entry.Get()) engine::World::Current().Destroy(go);
    }
    paletteEntries.clear();
    if (MyToggleGroup* group = parentForPlatforms.Get()) group->Clear();
    // -1 stands for no selection until ChoosePaletteEntry stores an index.
    selectedPaletteIndex = -1;
}

void LevelEditorGUI::BuildPalette() {
    ClearPalette();
    MyToggleGroup* group = parentForPlatforms.Get();
    const Prefab2DDatabase* database = Prefab2DDatabase::Instance();
    engine::GameObject* slotTemplate = entryPrefab.Get();
    // The old entries are already cleared here, so a missing piece leaves an empty palette and not
    // a stale one.
    if (group == nullptr || database == nullptr || slotTemplate == nullptr) {
        Logger::LogError("The control panel's palette has no container, tile database or entry template.");
        return;
    }
    engine::Transform* parent = group->transform();
    const auto& entries = database->entriesForEditor;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Prefab2DDatabase::TileDataEntry& entry = entries[i];
        engine::GameObject* slot = engine::Instantiate(*slotTemplate, parent, false);
        slot->SetName("Palette " + std::to_string(i + 1));
        paletteEntries.emplace_back(slot);
        if (auto* rect = slot->GetComponent<engine::RectTransform>()) {
            // A column count of zero or less is treated as one, which keeps the remainder and the
            // division below valid.
            const int32_t columns = paletteColumns > 0 ? paletteColumns : 1;
            const auto column = static_cast<float>(static_cast<int32_t>(i) % columns);
            const auto row = static_cast<float>(static_cast<int32_t>(i) / columns);
            // Slots fill row by row, starting from the template's own position. With 4 columns,
            // entry 6 lands in column 2 of row 1: two steps to the right and one step down, y
            // being lowered for each row.
            rect->SetAnchoredPosition(
                {rect->AnchoredPosition().x + column * paletteStepX, rect->AnchoredPosition().y - row * paletteStepY});
        }
        if (engine::GameObject* tilePrefab = database->GetTilePrefab(entry.type)) {
            engine::GameObject* tileObject = engine::Instantiate(*tilePrefab, slot->transform(), false);
            if (Tile* tile = tileObject->GetComponent<Tile>()) {
                for (const auto& marker : tile->onlyInEditor) {
                    engine::GameObject* go = marker.Get();
                    if (go == nullptr) continue;
                    // The first marker that has a text mesh receives the entry's text and ends the
                    // loop; later markers keep theirs.
                    if (auto* text = go->GetComponentInChildren<engine::TextMesh>(true)) {
                        text->text = entry.editorOnlyText;
                        break;
                    }
                }
            }
            tileObject->transform()->SetLocalScale({paletteTileScale, paletteTileScale, paletteTileScale});
            tileObject->transform()->SetLocalRotation(engine::Quaternion::Identity());
        }
        if (engine::GameObject* labelTemplate = indexTextPrefab.Get()) {
            engine::GameObject* label = engine::Instantiate(*labelTemplate, slot->transform(), false);
            label->SetName("Index");
            // Labels count from one, so entry 0 is shown as "1".
            if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->SetText(std::to_string(i + 1));
        }
        if (auto* name = slot->transform()->Find("Name")) {
            // An entry without a text of its own is named after its tile type.
            if (auto* text = name->gameObject()->GetComponent<engine::Text>())
                text->SetText(entry.editorOnlyText.empty() ? std::string(ToName(entry.type)) : entry.editorOnlyText);
        }
        auto* button = slot->GetComponent<engine::Button>();
        // Templates may come without a button or a toggle; the missing component is added so that
        // every slot can be clicked and grouped.
        if (button == nullptr) button = slot->AddComponent<engine::Button>();
        auto* toggle = slot->GetComponent<MyToggle>();
        if (toggle == nullptr) toggle = slot->AddComponent<MyToggle>();
        toggle->group = group;
        group->Add(toggle);
        platformButtons.emplace_back(button);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button->onClick.Add([this, i] { ChoosePaletteEntry(i); });
    }
    // Pressing the first button takes the same route as a click by the user, so a tile is chosen
    // as soon as the palette exists.
    if (!platformButtons.empty()) {
        if (engine::Button* first = platformButtons.front().Get()) first->Press();
    }
}

void LevelEditorGUI::ChoosePaletteEntry(size_t index) {
    const Prefab2DDatabase* database = Prefab2DDatabase::Instance();
    // The index was fixed when the palette was built, so it is checked again against the database
    // and the button list as they are now.
    if (database == nullptr || index >= database->entriesForEditor.size() || index >= platformButtons.size()) return;
    engine::Button* button = platformButtons[index].Get();
    if (button == nullptr) return;
    if (engine::GameObject* marker = selection.Get()) {
        marker->transform()->SetParent(button->transform(), false);
        if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    selectedPaletteIndex = static_cast<int32_t>(index);
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance())
        gui->selected = database->entriesForEditor[index];
}

// ---- handlers

void LevelEditorGUI::OnThemeChanged(int index) {
    // The bounds check covers an index outside the table, such as a negative one; the theme passed
    // on is the table's value and not the index.
    if (index < 0 || static_cast<size_t>(index) >= kThemeIdNames.size()) return;
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->SetTheme(kThemeIdNames[static_cast<size_t>(index)].value);
}

void LevelEditorGUI::OnResolutionChanged(int index) {
    if (index < 0 || static_cast<size_t>(index) >= resolutions.Size()) return;
    const ScreenResolution& chosen = (resolutions.begin() + index)->second;
    LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance();
    if (gui == nullptr) return;
    // The numbers are a ratio, not pixels: choosing "16:9" stores 16 and 9.
    gui->view3Dwidth = static_cast<float>(chosen.width);
    gui->view3Dheight = static_cast<float>(chosen.heigth);
}

void LevelEditorGUI::OnLevelLoaded() {
    engine::Dropdown* drop = themeDrop.Get();
    LevelEditorController* editor = LevelEditorController::Instance();
    if (drop == nullptr || editor == nullptr) return;
    // Showing the loaded theme is no choice of the user: the level is not rebuilt for it.
    drop->SetValueWithoutNotify(static_cast<int>(editor->ThemeID()));
}

void LevelEditorGUI::OnActionWithOtherData(LevelEditorActionType action, const std::string& otherData) {
    if (action != LevelEditorActionType::SelectXTile) return;
    // The text counts from zero while the slot labels count from one: "2" presses the slot
    // labelled 3. Surrounding blanks are accepted, but "2a" or an empty text gives no index and
    // the action is ignored.
    const std::optional<int32_t> index = ParseEditorInt(otherData);
    if (!index || *index < 0 || static_cast<size_t>(*index) >= platformButtons.size()) return;
    // The button is pressed instead of calling ChoosePaletteEntry directly, so a shortcut has the
    // same effects as a click.
    if (engine::Button* button = platformButtons[static_cast<size_t>(*index)].Get()) button->Press();
}

void LevelEditorGUI::OnSelectionChanged(Tile* /*tile*/) { RefreshText(); }

void LevelEditorGUI::OnDataChanged(const LevelEditorData& data) {
    // Kept because a selection change arrives without level data, and RefreshText needs the latest
    // data for the rest of the text.
    editorData = data;
    if (const Level* level2D = data.level2D.Get()) {
        for (const auto& [position, handle] : level2D->Tiles()) {
            if (Tile* tile = handle.Get()) tile->UpdateEditorIndicator();
        }
    }
    RefreshText();
}

void LevelEditorGUI::RefreshText() {
    // Until the first data event there is nothing to show, and a selection change before it leaves
    // the texts as they are.
    if (!editorData || !editorData->levelData) return;
    const LevelEditorData& data = *editorData;
    const LevelData& level = *data.levelData;
    std::string spline = "null";
    // The name comes from layer 0 whichever layer is being edited; without a spline or a prefab
    // name there, the word "null" is shown.
    if (const SplineData* layer0 = level.splinesForLayer.Find(0); layer0 != nullptr && layer0->prefabName)
        spline = *layer0->prefabName;
    const Level2DEditorController* grid = Level2DEditorController::Instance();
    // Without a grid controller the selection line shows a default-constructed position.
    const Position anchor = grid != nullptr ? grid->lastSelectedTileData() : Position();
    std::string info;
    info += "Name: " + data.levelName.value_or("") + "\n";
    info += "Spline Name: " + spline + "\n";
    info += "Environment name: " + level.environmentName.value_or("") + "\n";
    info += "Layer: " + std::to_string(data.actualLayer) + "\n";
    info += "Length: " + std::to_string(data.GetLevelMaxIndex()) + "\n";
    info += "Selection: (" + std::to_string(anchor.index) + ", " + std::to_string(anchor.height) + ", " +
            std::to_string(anchor.layer) + ")\n";
    info += "Pickups: " + std::to_string(data.GetPickUpNumber()) + "\n";
    if (engine::Text* text = infoText.Get()) text->SetText(info);
    if (engine::Text* text = layerText.Get()) text->SetText(std::to_string(data.actualLayer));
}

// ---- warning line

void LevelEditorGUI::DisplayWarning(const std::string& err) {
    if (engine::Text* text = warningText.Get()) text->SetText(err);
    // One wait for the line: a newer warning restarts it, so an older one never empties the
    // line while the newer is showing.
    if (warningRoutine.id != 0) StopCoroutine(warningRoutine);
    warningRoutine = StartCoroutine(ClearWarningAfter(kWarningSeconds));
}

engine::Routine LevelEditorGUI::ClearWarningAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::Text* text = warningText.Get()) text->SetText("");
    // The finished wait forgets itself, so the next DisplayWarning sees id 0 and does not stop a
    // coroutine that has already ended.
    warningRoutine = {};
}

}  // namespace tilehop
