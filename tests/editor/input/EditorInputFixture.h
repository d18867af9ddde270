/*
 * Gives the editor input tests a scripted keyboard and a record of what the input manager reports.
 * MakeManager() builds and starts a manager, then Listen() subscribes to its events and writes
 * each one into heard as a short string. Strokes() plays key names through the runner's script,
 * and the tests compare heard, or the filtered Actions(), with the lines they expect. A manager
 * has to exist before Listen() is called, because it subscribes through the manager pointer.
 */
#pragma once
// A fresh world stepped at 1/64 s with a temporary game directory and a fresh profile, and an
// editor input manager made from bindings given in the test (or from the default resource).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../../engine/io/TempDir.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/input/ProfileManager.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/io/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stay in tilehop beside
// the binding types. Inside tilehop::editortest they would not be found that way.
inline void PrintTo(const UserActionWithKey& k, std::ostream* os) {
    *os << ToName(k.actionType) << " " << k.keyCodeCombination.ToString() << " \"" << k.otherData << "\"";
}
inline void PrintTo(const UserActionWithEngineInput& k, std::ostream* os) {
    *os << ToName(k.actionType) << " " << k.inputCombination.ToString() << " \"" << k.otherData << "\"";
}

}  // namespace tilehop

namespace tilehop::editortest {

using engine::Key;
using Action = LevelEditorActionType;

inline UserActionWithKey Bind(Action action, std::vector<Key> keys, std::string otherData = "") {
    return {action, {std::move(keys)}, std::move(otherData)};
}

class EditorInputTest : public ::testing::Test {
  protected:
    testutil::TempDir persistent;
    engine::World world;
    // The runner is bound to world, so world has to be declared before it. One frame is exactly
    // 0.015625 s, which a double holds without rounding.
    engine::HeadlessRunner run{world, 1.0 / 64};
    LevelEditorInputManager* manager = nullptr;
    // What reached the listeners: "+Undo", "-Undo", "Undo:data".
    std::vector<std::string> heard;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(persistent.Path());
        engine::Input::Reset();
        engine::TextInput::Reset();
        ProfileManager::ResetInstance();
    }
    void TearDown() override {
        ProfileManager::ResetInstance();
        engine::TextInput::Reset();
        engine::Application::ResetPathsForTests();
    }

    // A manager whose defaults are the given lists; `setUp` may fill the other lists.
    template <typename F>
    LevelEditorInputManager* MakeManager(std::vector<UserActionWithKey> keys,
                                         std::vector<UserActionWithEngineInput> inputs, F setUp) {
        engine::GameObject* go = world.CreateGameObject("Input Manager");
        // The object stays inactive while the lists are filled, so the manager starts at
        // SetActive(true) with the given bindings and the changes from setUp already in place.
        go->SetActive(false);
        manager = go->AddComponent<LevelEditorInputManager>();
        // With no resource named, the bindings set below are the defaults; otherwise they would
        // compete with the stock ones.
        manager->defaultsResource.clear();
        manager->userActionsWithKeys = std::move(keys);
        manager->userActionsWithEngineInputs = std::move(inputs);
        setUp(*manager);
        go->SetActive(true);
        Listen();
        return manager;
    }
    LevelEditorInputManager* MakeManager(std::vector<UserActionWithKey> keys,
                                         std::vector<UserActionWithEngineInput> inputs = {}) {
        return MakeManager(std::move(keys), std::move(inputs), [](LevelEditorInputManager&) {});
    }
    void Listen() {
        manager->onEditorActionActivated.Add([this](Action a) { heard.push_back("+" + std::string(ToName(a))); });
        manager->onEditorActionDeactivated.Add([this](Action a) { heard.push_back("-" + std::string(ToName(a))); });
        manager->AddOtherDataListener(
            [this](Action a, const std::string& data) { heard.push_back(std::string(ToName(a)) + ":" + data); });
    }
    // Plays key strokes one frame each ("+LeftControl", "-C"), from the next frame on.
    void Strokes(const std::vector<std::string>& strokes) {
        // One stroke takes one frame: with the frame count at 10, four strokes land on frames 11
        // to 14, and running four frames plays them all.
        int64_t frame = engine::Time::FrameCount() + 1;
        for (const std::string& s : strokes) {
            // The optional is dereferenced unchecked, so a stroke must be a sign followed by a
            // name that KeyFromName knows.
            const Key key = *engine::KeyFromName(s.substr(1));
            if (s[0] == '+')
                run.Script().KeyDownAtFrame(key, frame);
            else
                run.Script().KeyUpAtFrame(key, frame);
            ++frame;
        }
        run.RunFrames(static_cast<int>(strokes.size()));
    }
    // Only the activation and deactivation lines.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        // Other-data lines start with the action's name, so the first character is enough to tell
        // them apart.
        for (const std::string& h : heard)
            if (h[0] == '+' || h[0] == '-') out.push_back(h);
        return out;
    }
};

}  // namespace tilehop::editortest
