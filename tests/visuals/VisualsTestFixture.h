/*
 * Sets the engine's global paths and the debug mode up for one test and puts them back afterwards.
 * A derived fixture calls this SetUp before its own steps, because WriteResource puts files below
 * the data folder that SetUp makes current.
 */
#pragma once
// A fresh world over temporary resource and data folders, with the game's log fully on and
// captured, and helpers that put resource files in place.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"

namespace tilehop {

class VisualsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetDataPath(data.Path());
        engine::Application::SetPersistentDataPath(persistent.Path());
        engine::Application::SetIsPlaying(true);
        engine::Resources::SetOverlayRoots({});
        WriteResource("logMode.txt", "4");
        Varel::DebugMode::ResetForTests();
    }
    void TearDown() override {
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }

    // A failed ASSERT returns from this helper alone, so the calling test carries on with the
    // failure recorded.
    void WriteResource(const std::string& relativePath, const std::string& text) {
        const std::string path = data / relativePath;
        ASSERT_TRUE(engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(path)));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, text));
    }
    void WriteTemplate(const std::string& resourcePath, const nlohmann::ordered_json& json) {
        WriteResource(resourcePath + ".json", json.dump());
    }

    // Members are destroyed in reverse order, so the world goes before the log capture and the two
    // folders.
    testutil::TempDir data;
    testutil::TempDir persistent;
    engine::LogCapture log;
    engine::World world;
};

}  // namespace tilehop
