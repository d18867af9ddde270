#pragma once
// What a tutorial run needs of the tutorial controller: the section being played and whether
// its goal of perfect jumps was met. An abstract component that the tutorial controller
// implements; the game controller finds it on the instance of its tutorialControllerPrefab and
// keeps it by a weak handle. Without one the section is the payload's and a section is never
// done perfectly.
#include <cstdint>

#include "engine/scene/Component.h"

class ITutorialProgress : public engine::Component {
  public:
    virtual int32_t TutorialSection() const = 0;
    virtual bool IsTutorialSectionPerfectDone() const = 0;
};
