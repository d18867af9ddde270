// Some panel and popup templates name components of the meta-game ("WatchAdReward"); the
// game registers them at start-up (RegisterMetaComponents), and so does this test program,
// before any test opens a template.
#include "meta/MetaComponents.h"

namespace {

const bool registered = [] {
    tilehop::RegisterMetaComponents();
    return true;
}();

}  // namespace
