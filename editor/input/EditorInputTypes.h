/*
 * Defines the vocabulary that ties input to editor commands: enums for actions, views, input kinds
 * and ways of reading an input, each followed by a table that pairs its values with names. The
 * tables carry more than text, because code also relies on their order. The shortcut list takes
 * its rows from kEditorActionsInOrder, which is derived from the action table, and its dropdown
 * options from the input kind table. A change to an enum therefore has to be carried into its
 * table, at the right place.
 */
#pragma once
// The editor's actions, the views that receive input and the kinds of engine input a binding
// can name. The numbers are stored in key-binding profiles: never renumber them.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

// A new action takes an unassigned number. It also needs an entry in kLevelEditorActionTypeNames,
// placed by value, and the sizes of that table and of kEditorActionsInOrder both go up by one.
enum class LevelEditorActionType : int32_t {
    // The default action of the binding records, meaning that no action is set; it gets no row in
    // the shortcut list.
    None = 0,
    CreateTileToSelectedPositions = 1,
    CreateXTileToSelectedPositions = 2,
    RemoveTileToSelectedPositions = 40,
    CopySelectedTile = 41,
    CutSelectedTile = 42,
    InsertXColumn = 43,
    DeleteXColumn = 44,
    // The numbers have gaps, here from 45 to 99, so counting from 1 to 273 would also produce
    // values with no name. Loop over kEditorActionsInOrder instead.
    PasteSelectedTile = 100,
    Redo = 101,
    Undo = 102,
    CreateNewLevel = 103,
    LoadLevel = 104,
    RenameLevel = 105,
    SaveLevel = 106,
    SaveAsLevel = 107,
    RestoreLevel = 108,
    DeleteLevel = 109,
    TestLevel = 110,
    TestLevelToSelectedPosition = 111,
    NextLayer = 112,
    PreviousLayer = 113,
    RefreshLevel3D = 114,
    GenerateEnvironment = 200,
    SaveEnvironment = 201,
    SaveAsEnvironment = 202,
    LoadEnvironment = 203,
    DeleteEnvironment = 204,
    RenameEnvironment = 205,
    ClearAllEnvironment = 206,
    GenerateEnvironmentAssistantSpline = 207,
    GenerateEnvironmentAlternativeMainSpline = 208,
    CreateCurvy = 225,
    SaveCurvy = 226,
    SaveAsCurvy = 227,
    LoadCurvy = 228,
    DeleteCurvy = 229,
    RenameCurvy = 230,
    AddCurvyNextControlPoint = 231,
    DeleteCurvySelectedPoint = 232,
    SaveAsCurvyWithLevelName = 233,
    // This last block runs without a gap up to 273, so 274 is the next number after it.
    ZoomIn = 250,
    ZoomOut = 251,
    Select = 252,
    OpenContextMenu = 253,
    FreeSelectStart = 254,
    QuadraticSelectStart = 255,
    CameraMove = 256,
    CameraMoveUp = 257,
    CameraMoveDown = 258,
    CameraMoveLeft = 259,
    CameraMoveRight = 260,
    ChangeCameraView = 261,
    ToggleTooltips = 262,
    ChangeShortcuts = 263,
    ResetProfile = 264,
    LastSelectionMoveUp = 265,
    LastSelectionMoveDown = 266,
    LastSelectionMoveLeft = 267,
    LastSelectionMoveRight = 268,
    SelectXTile = 269,
    ChangeLayout = 270,
    CameraDefaultPosition = 271,
    Camera3DShowOrHidePlatforms = 272,
    TestFromSelectAsEndless = 273,
};

// None has to stay first and the others in ascending order, because kEditorActionsInOrder skips
// entry 0 unseen and copies the rest as they stand. The size 65 is None plus 64 actions. A
// std::array rejects too many entries but does not by itself reject too few: the leftover slots
// would get default values.
inline constexpr std::array<engine::EnumName<LevelEditorActionType>, 65> kLevelEditorActionTypeNames{{
    {LevelEditorActionType::None, "None"},
    {LevelEditorActionType::CreateTileToSelectedPositions, "CreateTileToSelectedPositions"},
    {LevelEditorActionType::CreateXTileToSelectedPositions, "CreateXTileToSelectedPositions"},
    {LevelEditorActionType::RemoveTileToSelectedPositions, "RemoveTileToSelectedPositions"},
    {LevelEditorActionType::CopySelectedTile, "CopySelectedTile"},
    {LevelEditorActionType::CutSelectedTile, "CutSelectedTile"},
    {LevelEditorActionType::InsertXColumn, "InsertXColumn"},
    {LevelEditorActionType::DeleteXColumn, "DeleteXColumn"},
    {LevelEditorActionType::PasteSelectedTile, "PasteSelectedTile"},
    {LevelEditorActionType::Redo, "Redo"},
    {LevelEditorActionType::Undo, "Undo"},
    {LevelEditorActionType::CreateNewLevel, "CreateNewLevel"},
    {LevelEditorActionType::LoadLevel, "LoadLevel"},
    {LevelEditorActionType::RenameLevel, "RenameLevel"},
    {LevelEditorActionType::SaveLevel, "SaveLevel"},
    {LevelEditorActionType::SaveAsLevel, "SaveAsLevel"},
    {LevelEditorActionType::RestoreLevel, "RestoreLevel"},
    {LevelEditorActionType::DeleteLevel, "DeleteLevel"},
    {LevelEditorActionType::TestLevel, "TestLevel"},
    {LevelEditorActionType::TestLevelToSelectedPosition, "TestLevelToSelectedPosition"},
    {LevelEditorActionType::NextLayer, "NextLayer"},
    {LevelEditorActionType::PreviousLayer, "PreviousLayer"},
    {LevelEditorActionType::RefreshLevel3D, "RefreshLevel3D"},
    {LevelEditorActionType::GenerateEnvironment, "GenerateEnvironment"},
    {LevelEditorActionType::SaveEnvironment, "SaveEnvironment"},
    {LevelEditorActionType::SaveAsEnvironment, "SaveAsEnvironment"},
    {LevelEditorActionType::LoadEnvironment, "LoadEnvironment"},
    {LevelEditorActionType::DeleteEnvironment, "DeleteEnvironment"},
    {LevelEditorActionType::RenameEnvironment, "RenameEnvironment"},
    {LevelEditorActionType::ClearAllEnvironment, "ClearAllEnvironment"},
    {LevelEditorActionType::GenerateEnvironmentAssistantSpline, "GenerateEnvironmentAssistantSpline"},
    {LevelEditorActionType::GenerateEnvironmentAlternativeMainSpline, "GenerateEnvironmentAlternativeMainSpline"},
    {LevelEditorActionType::CreateCurvy, "CreateCurvy"},
    {LevelEditorActionType::SaveCurvy, "SaveCurvy"},
    {LevelEditorActionType::SaveAsCurvy, "SaveAsCurvy"},
    {LevelEditorActionType::LoadCurvy, "LoadCurvy"},
    {LevelEditorActionType::DeleteCurvy, "DeleteCurvy"},
    {LevelEditorActionType::RenameCurvy, "RenameCurvy"},
    {LevelEditorActionType::AddCurvyNextControlPoint, "AddCurvyNextControlPoint"},
    {LevelEditorActionType::DeleteCurvySelectedPoint, "DeleteCurvySelectedPoint"},
    {LevelEditorActionType::SaveAsCurvyWithLevelName, "SaveAsCurvyWithLevelName"},
    {LevelEditorActionType::ZoomIn, "ZoomIn"},
    {LevelEditorActionType::ZoomOut, "ZoomOut"},
    {LevelEditorActionType::Select, "Select"},
    {LevelEditorActionType::OpenContextMenu, "OpenContextMenu"},
    {LevelEditorActionType::FreeSelectStart, "FreeSelectStart"},
    {LevelEditorActionType::QuadraticSelectStart, "QuadraticSelectStart"},
    {LevelEditorActionType::CameraMove, "CameraMove"},
    {LevelEditorActionType::CameraMoveUp, "CameraMoveUp"},
    {LevelEditorActionType::CameraMoveDown, "CameraMoveDown"},
    {LevelEditorActionType::CameraMoveLeft, "CameraMoveLeft"},
    {LevelEditorActionType::CameraMoveRight, "CameraMoveRight"},
    {LevelEditorActionType::ChangeCameraView, "ChangeCameraView"},
    {LevelEditorActionType::ToggleTooltips, "ToggleTooltips"},
    {LevelEditorActionType::ChangeShortcuts, "ChangeShortcuts"},
    {LevelEditorActionType::ResetProfile, "ResetProfile"},
    {LevelEditorActionType::LastSelectionMoveUp, "LastSelectionMoveUp"},
    {LevelEditorActionType::LastSelectionMoveDown, "LastSelectionMoveDown"},
    {LevelEditorActionType::LastSelectionMoveLeft, "LastSelectionMoveLeft"},
    {LevelEditorActionType::LastSelectionMoveRight, "LastSelectionMoveRight"},
    {LevelEditorActionType::SelectXTile, "SelectXTile"},
    {LevelEditorActionType::ChangeLayout, "ChangeLayout"},
    {LevelEditorActionType::CameraDefaultPosition, "CameraDefaultPosition"},
    {LevelEditorActionType::Camera3DShowOrHidePlatforms, "Camera3DShowOrHidePlatforms"},
    {LevelEditorActionType::TestFromSelectAsEndless, "TestFromSelectAsEndless"},
}};
ENGINE_ENUM_TABLE(LevelEditorActionType, kLevelEditorActionTypeNames)

// The actions in ascending value order, None excepted: the rows of the shortcut list.
inline constexpr std::array<LevelEditorActionType, 64> kEditorActionsInOrder = [] {
    // One slot fewer than the name table, since None is left out. If the table grew alone, the
    // loop would write past the end, which a constant expression turns into a compile error. If
    // this array grew alone, its last slot would stay 0, which is None, and the shortcut list
    // would gain a row for it.
    std::array<LevelEditorActionType, 64> out{};
    // Entry 1 of the table goes to slot 0, and entry 64, TestFromSelectAsEndless, goes to slot 63.
    for (size_t i = 1; i < kLevelEditorActionTypeNames.size(); ++i) out[i - 1] = kLevelEditorActionTypeNames[i].value;
    return out;
}();

// The editor view that has the input focus.
enum class SelectedModule : int32_t { None = -1, ControlPanel = 0, Editor2D = 1, Editor3D = 2, Curvy = 3 };

// None is -1 in this enum, so a zero-initialized SelectedModule means ControlPanel, not None.
// Positions in this table are the value plus one: Editor3D has value 2 and is entry 3, so a value
// cannot serve as an index here.
inline constexpr std::array<engine::EnumName<SelectedModule>, 5> kSelectedModuleNames{{
    {SelectedModule::None, "None"},
    {SelectedModule::ControlPanel, "ControlPanel"},
    {SelectedModule::Editor2D, "Editor2D"},
    {SelectedModule::Editor3D, "Editor3D"},
    {SelectedModule::Curvy, "Curvy"},
}};
ENGINE_ENUM_TABLE(SelectedModule, kSelectedModuleNames)

enum class EditorInputType : int32_t {
    // Zero is the default in EditorInputDefinition and also option 0 of the shortcut dropdown,
    // which a row shows when its action has no engine input.
    empty = 0,
    // The two wheel directions are separate kinds, so each can be bound to an action of its own.
    mouseScrollWheelAxisIsGreaterThanZero = 1,
    mouseScrollWheelAxisIsLessThanZero = 2,
    mouseRightClick = 3,
};

// Entry i must have value i, because the shortcut dropdown is filled in this order and its chosen
// index is cast to the enum: entry 3 is mouseRightClick, value 3. Add a new kind at the end, with
// the next number. Sorting the table or leaving a gap in the numbers would make a row store a
// different input from the one its option names.
inline constexpr std::array<engine::EnumName<EditorInputType>, 4> kEditorInputTypeNames{{
    {EditorInputType::empty, "empty"},
    {EditorInputType::mouseScrollWheelAxisIsGreaterThanZero, "mouseScrollWheelAxisIsGreaterThanZero"},
    {EditorInputType::mouseScrollWheelAxisIsLessThanZero, "mouseScrollWheelAxisIsLessThanZero"},
    {EditorInputType::mouseRightClick, "mouseRightClick"},
}};
ENGINE_ENUM_TABLE(EditorInputType, kEditorInputTypeNames)

// How an input definition reads its named engine input: a virtual button's down and up, or an
// axis above or below zero (one activation and release in the same frame).
enum class EditorInputMode : int32_t { Button = 0, AxisIsGreaterThanZero = 1, AxisIsLessThanZero = 2 };

// Button is value 0 and the default in EditorInputDefinition, so a definition for an axis has to
// set its mode as well as its id.
inline constexpr std::array<engine::EnumName<EditorInputMode>, 3> kEditorInputModeNames{{
    {EditorInputMode::Button, "Button"},
    {EditorInputMode::AxisIsGreaterThanZero, "AxisIsGreaterThanZero"},
    {EditorInputMode::AxisIsLessThanZero, "AxisIsLessThanZero"},
}};
ENGINE_ENUM_TABLE(EditorInputMode, kEditorInputModeNames)

}  // namespace tilehop
