#pragma once
// The daily challenge's difficulty on the HUD: arrows painted in the difficulty's colour and
// its localised, upper-cased name ("DailyChallenge." + the difficulty's name).
// The three colours are the indicator's own fields (set in the template).
#include <vector>

#include "core/model/DailyChallengeDifficulty.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tilehop {

class DailyChallengeDifficultyIndicator : public engine::Component {
    ENGINE_COMPONENT(DailyChallengeDifficultyIndicator)
  public:
    std::vector<engine::Handle<engine::Image>> arrowList;
    engine::Handle<engine::Text> diffText;
    engine::Color easyDiffColor{0.3f, 0.85f, 0.35f, 1};
    engine::Color mediumDiffColor{1.0f, 0.7f, 0.1f, 1};
    engine::Color hardDiffColor{0.9f, 0.2f, 0.2f, 1};

    DailyChallengeDifficulty Diff() const { return diff; }
    void SetDiff(DailyChallengeDifficulty value);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    DailyChallengeDifficulty diff = DailyChallengeDifficulty::Unselected;
};

}  // namespace tilehop
