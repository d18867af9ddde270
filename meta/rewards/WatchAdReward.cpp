/*
 * Shows what a reward gave, working only from the messages passed at opening. A table in OnOpened
 * ties each message key to a row object and a value label; one loop then shows or hides the row
 * and fills its label. ValueText makes the text by trying the stored types in turn.
 */
#include "meta/rewards/WatchAdReward.h"

#include <cstdint>

#include "core/util/Logger.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

void WatchAdReward::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("coins", coins);
    v.Field("diamonds", diamonds);
    v.Field("tisi", tisi);
    v.Field("tili", tili);
    v.Field("yuju", yuju);
    v.Field("coinsValue", coinsValue);
    v.Field("diamondsValue", diamondsValue);
    v.Field("tisiValue", tisiValue);
    v.Field("tiliValue", tiliValue);
    v.Field("yujuValue", yujuValue);
}

std::string WatchAdReward::ValueText(const PanelMessages& messages, const char* key) {
    if (!messages) return {};
    // Get returns null when the value has another type, so the tests fall through in order; an
    // int32_t 10 ends here as "10".
    if (const int32_t* number = messages->Get<int32_t>(key)) return std::to_string(*number);
    if (const int64_t* number = messages->Get<int64_t>(key)) return std::to_string(*number);
    if (const std::string* text = messages->Get<std::string>(key)) return *text;
    // Two nulls are possible: the outer pointer when the type differs, the inner one when a null
    // text was stored.
    if (const char* const* text = messages->Get<const char*>(key)) return *text != nullptr ? *text : "";
    Logger::LogWarning(std::string("WatchAdReward: the value of \"") + key + "\" is neither a number nor a text");
    return {};
}

void WatchAdReward::OnOpened(PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    struct Row {
        const char* key;
        engine::Handle<engine::GameObject>& row;
        engine::Handle<engine::Text>& value;
    };
    const Row rows[] = {{kCoins, coins, coinsValue},
                        {kDiamonds, diamonds, diamondsValue},
                        {kTisi, tisi, tisiValue},
                        {kTili, tili, tiliValue},
                        {kYuju, yuju, yujuValue}};
    for (const Row& r : rows) {
        // Absent keys reach SetActive too, so a row left visible by an earlier opening is hidden
        // again.
        const bool shown = messages && messages->Contains(r.key);
        if (engine::GameObject* row = r.row.Get()) row->SetActive(shown);
        if (!shown) continue;
        if (engine::Text* text = r.value.Get()) text->SetText(ValueText(messages, r.key));
    }
}

}  // namespace tilehop
