#pragma once
// Messages handed to a panel or popup when it opens: a table of string keys (constants of the
// receiving panel) to values of any type. Null means no messages. Two popup requests hold the
// same messages when they hold the same table object.
#include <memory>

#include "engine/core/AnyTable.h"

namespace tilehop::Varel::GuiManager {

using PanelMessages = std::shared_ptr<engine::AnyTable>;

inline PanelMessages NewMessages() { return std::make_shared<engine::AnyTable>(); }

}  // namespace tilehop::Varel::GuiManager
