#pragma once
// One node of a music track's ring of eight-beat cuts: the cut's file name (also its
// identifier on the music pool), its number from 1, and the next cut (the last links back to
// the first).
#include <string>

namespace tilehop {

struct MusicCut {
    std::string id;
    int beat = 1;
    MusicCut* nextMusicCuts = nullptr;

    MusicCut(std::string id_, int beat_) : id(std::move(id_)), beat(beat_) {}
};

}  // namespace tilehop
