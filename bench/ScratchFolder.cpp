/*
 * Creates a uniquely named folder and makes it the persistent data path; the destructor deletes it
 * and resets the paths, so the object must outlive whatever still saves there.
 */
#include "bench/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/io/Application.h"

namespace tilehop {

namespace benchutil {

ScratchFolder::ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tilehop-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
    engine::Application::SetPersistentDataPath(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    engine::Application::ResetPathsForTests();
}

}  // namespace benchutil

}  // namespace tilehop
