/*
 * Clamps t before the curve is applied; EaseOut at 0.5 gives 1 - 0.5^3 = 0.875.
 */
#include "engine/tween/Ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
    }
    return t;
}

}  // namespace engine
