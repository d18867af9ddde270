/*
 * Checks where the application finds its data and its save folder, and its quit flag. The paths
 * come from environment variables or from a setter and are kept in static state, so each case sets
 * the variables first, then calls ResetPathsForTests, and only then asks for the path.
 */
#include "engine/io/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

using engine::Application;

namespace {

// Sets or clears an environment variable for the scope of a test.
class ScopedEnv {
  public:
    // Keeps the name as a bare pointer, so it has to outlive the object; the callers pass
    // literals. The old value is copied before it is overwritten.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set, so it is removed again instead of
        // being left as an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::ResetPathsForTests(); }
    void TearDown() override { Application::ResetPathsForTests(); }
    testutil::TempDir dir;
};

TEST_F(ApplicationTest, PersistentPathFallsBackThroughEnvironment) {
    // Points the home folder into the temporary directory, so the fallback path does not land in
    // the real one.
    ScopedEnv home("HOME", dir.Path().c_str());
    {
        ScopedEnv data("TILEHOP_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        Application::ResetPathsForTests();
        EXPECT_EQ(Application::PersistentDataPath(), dir / ".local/share/tilehop");
    }
    {
        ScopedEnv data("TILEHOP_DATA_DIR", nullptr);
        // The temporary string lives until the end of this statement, which is long enough because
        // setenv copies the value.
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        Application::ResetPathsForTests();
        EXPECT_EQ(Application::PersistentDataPath(), dir / "xdg/tilehop");
    }
    {
        ScopedEnv data("TILEHOP_DATA_DIR", (dir / "explicit").c_str());
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        Application::ResetPathsForTests();
        // Both variables are set here and the explicit one wins. It is used as it stands, without
        // "tilehop" added.
        EXPECT_EQ(Application::PersistentDataPath(), dir / "explicit");
    }
}

TEST_F(ApplicationTest, PersistentFolderIsCreatedOwnerOnly) {
    // Two levels that do not exist yet, so the path can only be found by stat if both were
    // created.
    std::string p = dir / "deep/data";
    Application::SetPersistentDataPath(p);
    EXPECT_EQ(Application::PersistentDataPath(), p);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ApplicationTest, DataPathFromEnvironmentOrSetter) {
    {
        ScopedEnv assets("TILEHOP_ASSETS", dir.Path().c_str());
        Application::ResetPathsForTests();
        EXPECT_EQ(Application::DataPath(), dir.Path());
    }
    {
        ScopedEnv assets("TILEHOP_ASSETS", nullptr);
        Application::ResetPathsForTests();
        EXPECT_EQ(Application::DataPath(), std::string(TILEHOP_SOURCE_DIR) + "/assets");
    }
    // No reset follows the setter, as that would throw its value away.
    Application::SetDataPath("/somewhere");
    EXPECT_EQ(Application::DataPath(), "/somewhere");
}

TEST(ApplicationFlags, QuitAndPlaying) {
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_EQ(Application::Platform(), "Linux");
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // The request is a process-wide flag; left set, it would still be there for later tests.
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
