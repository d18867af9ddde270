// The game binary. Without a display (or with --headless) it runs the engine headless and
// prints what happens.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameOptions.h"
#include "core/boot/GameScenes.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = GameOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tilehop: %s\n%s", error.c_str(), GameOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(GameOptions::Usage(), stdout);
        return 0;
    }
    if (!options->assetsDir.empty()) engine::Application::SetDataPath(options->assetsDir);
    if (!options->saveDir.empty()) engine::Application::SetPersistentDataPath(options->saveDir);

    const char* display = std::getenv("DISPLAY");
    const bool headless = options->headless || !display || !*display;
    if (!headless) std::puts("tilehop: no window backend in this build yet; running headless");

    engine::World world;
    GameScenes::Register(world.Scenes());
    engine::HeadlessRunner runner(world, 1.0 / options->fps);
    runner.StartScene(static_cast<int>(Scenes::Init));
    const int frames = runner.RunFrames(options->frames);
    std::printf("tilehop: headless run of %d frames, %.3f s of game time, scene \"%s\"\n", frames,
                engine::Time::TimeAsDouble(), world.ActiveScene().name.c_str());
    return 0;
}
