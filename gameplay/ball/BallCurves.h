#pragma once
// The hop curves of a ball: per kind of move the height over the move (in tiles, over the
// move's progress 0..1), the squeeze over one move and the extra height factor of a jump
// forward that lands lower. The ball instantiates the template holding it as its child.
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/ball/BallActionType.h"
#include "gameplay/ball/CurveField.h"

namespace tilehop {

class BallCurves : public engine::Component {
    ENGINE_COMPONENT(BallCurves)

  public:
    struct Entry {
        BallActionType action = BallActionType::Step;
        CurveField curve;
        void Reflect(engine::FieldVisitor& v) {
            v.Field("action", action);
            v.Field("curve", curve);
        }
    };

    std::vector<Entry> entries;
    CurveField boingScaleCurve;
    float jumpForwardDownMultiplier = 1.23f;

    // The curve of the move kind; none when there is no entry for it. The first entry of a
    // kind wins.
    const engine::AnimationCurve* GetCurve(BallActionType action) const;

    // Rebuilds the lookup from `entries` (done when the component is created).
    void BuildLookup();

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("entries", entries);
        v.Field("boingScaleCurve", boingScaleCurve);
        v.Field("jumpForwardDownMultiplier", jumpForwardDownMultiplier);
    }

  protected:
    void Awake() override { BuildLookup(); }

  private:
    std::map<BallActionType, size_t> lookup;
};

}  // namespace tilehop
