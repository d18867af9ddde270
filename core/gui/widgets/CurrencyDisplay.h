#pragma once
// A text that shows the saved coins or diamonds and follows every change of them.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace tilehop {

class CurrencyDisplay : public engine::Component {
    ENGINE_COMPONENT(CurrencyDisplay)
  public:
    enum class CurrencyType { Coin = 0, Diamond = 1 };

    CurrencyType currency = CurrencyType::Coin;
    engine::Handle<engine::Text> text;

    // Nothing while there is no save manager.
    void Refresh();
    void Reflect(engine::FieldVisitor& v) override { v.Field("currency", currency); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine RefreshNextFrame();
    engine::EventToken token_{};
};

ENGINE_ENUM_NAMES(tilehop::CurrencyDisplay::CurrencyType, {"Coin", 0}, {"Diamond", 1})

}  // namespace tilehop
