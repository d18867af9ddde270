#pragma once
// The price display of an accessory as set up in a template; no code reads or writes it.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tilehop {

class AccessoryCost : public engine::Component {
    ENGINE_COMPONENT(AccessoryCost)

  public:
    engine::Handle<engine::GameObject> coinObject, diamondObject;
    engine::Handle<engine::Text> coinCost, diamondCost;
    engine::Handle<engine::Image> CoinImage, diamondImage;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("coinObject", coinObject);
        v.Field("coinCost", coinCost);
        v.Field("CoinImage", CoinImage);
        v.Field("diamondObject", diamondObject);
        v.Field("diamondCost", diamondCost);
        v.Field("diamondImage", diamondImage);
    }
};

}  // namespace tilehop
