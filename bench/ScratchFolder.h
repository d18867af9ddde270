#pragma once
// A fresh folder under the temp folder, used as the persistent data path (saves, stored
// levels) for the run of one benchmark; removed with everything in it at the end.
#include <string>

namespace tilehop {

namespace benchutil {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace benchutil

}  // namespace tilehop
