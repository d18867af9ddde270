// The upper case of interface texts: the localisation's own rule when it has one, else each
// code point upper-cased.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/gui/GuiText.h"
#include "core/util/TestLocalization.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

// A localisation with the dotted capital I of a Turkish culture.
class DottedLocalization : public TestLocalization {
    ENGINE_COMPONENT(DottedLocalization)
  public:
    std::optional<std::string> UpperCase(const std::string& text) const override {
        std::string out;
        for (char c : text) out += c == 'i' ? std::string("\xC4\xB0") : std::string(1, c == 'a' ? 'A' : c);
        return out;
    }
};

TEST(GuiTextTest, UpperCaseFollowsTheLocalisationFoundInTheScene) {
    engine::World world;
    EXPECT_EQ(tilehop::GuiText::Upper("abi"), "ABI") << "no localisation";
    TestLocalization* plain = TestLocalization::Add(world, "");
    EXPECT_EQ(tilehop::GuiText::Upper("abi"), "ABI") << "a localisation without a rule of its own";
    world.DestroyImmediate(plain->gameObject());
    world.CreateGameObject("Dotted")->AddComponent<DottedLocalization>();
    EXPECT_EQ(tilehop::GuiText::Upper("abi"), "Ab\xC4\xB0");
}

}  // namespace

}  // namespace tilehop
