#include <memory>

#include "UiFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"

using namespace uitest;

namespace {

class Splash : public GuiBehaviour {
    ENGINE_COMPONENT(Splash)
  public:
    std::shared_ptr<Texture> texture = std::make_shared<Texture>("splash", 4, 4);
    float alpha = 0.5f;

  protected:
    void OnGUI() override {
        const Color old = Gui::GetColor();
        Gui::SetColor({1, 1, 1, alpha});
        Gui::DrawTexture({100, 50, 600, 500}, texture);
        Gui::SetColor(old);
    }
};

}  // namespace

TEST_F(UiTest, DrawRecordsFollowHierarchyOrderAndBatchByTexture) {
    auto atlas = std::make_shared<Texture>("atlas", 64, 64);
    auto sprite = Sprite::Create(atlas, {0, 0, 32, 32});
    // Ten rows, each an image with the sprite and a label: two textures alternating.
    for (int i = 0; i < 10; ++i) {
        Image* row = AddImage("Row", nullptr, {0, -250.0f + 50.0f * static_cast<float>(i)}, {300, 40});
        row->SetSprite(sprite);
        auto* label = Element("Label", row->transform(), {0, 0}, {280, 30})->AddComponent<Text>();
        label->text = "Row";
    }
    Frames(1);
    ASSERT_EQ(ui_.Records().size(), 20u);
    EXPECT_STREQ(ui_.Records()[0].kind, "Image");
    EXPECT_STREQ(ui_.Records()[1].kind, "Text");
    EXPECT_EQ(ui_.Records()[1].text, "Row");
    EXPECT_EQ(ui_.Records()[0].texture, atlas.get());
    // Rows do not overlap: all images share one draw and all labels another.
    EXPECT_EQ(ui_.Batches().size(), 2u);
    EXPECT_EQ(ui_.QuadCount(), 10u + 30u);
    // An overlapping image between two labels keeps the order: a third batch.
    Image* cover = AddImage("Cover", nullptr, {0, -250}, {400, 100});
    auto* top = Element("Top", cover->transform(), {0, 0}, {100, 30})->AddComponent<Text>();
    top->text = "Top";
    Frames(1);
    EXPECT_EQ(ui_.Batches().size(), 4u);
    // The picture in draw order: the last batch holds the top text.
    EXPECT_EQ(ui_.Batches().back().texture.get(), ui_.Records().back().texture);
}

TEST_F(UiTest, SlicedImagesKeepTheirBordersAndMayLeaveTheCentreOut) {
    auto texture = std::make_shared<Texture>("frame", 40, 40);
    Image* frame = AddImage("Frame", nullptr, {0, 0}, {200, 100});
    frame->SetSprite(Sprite::Create(texture, {0, 0, 40, 40}, {0.5f, 0.5f}, {10, 5, 10, 5}));
    frame->type = Image::Type::Sliced;
    Frames(1);
    ASSERT_EQ(ui_.Records().size(), 1u);
    EXPECT_EQ(ui_.Records()[0].quads, 9u);
    // The lower left corner keeps its 10 × 5 pixels and samples the texture's corner.
    const UiVertex* v = ui_.Vertices().data();
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, 5.0f);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].v, 0.125f);
    frame->fillCenter = false;
    Frames(1);
    EXPECT_EQ(ui_.Records()[0].quads, 8u);
}

TEST_F(UiTest, MasksGroupsAndTheImmediateGuiShapeTheRecords) {
    Image* view = AddImage("View", nullptr, {0, 0}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* inside = AddImage("Inside", view->transform(), {0, 0}, {50, 50});
    Image* outside = AddImage("Outside", view->transform(), {300, 0}, {50, 50});
    auto* group = AddImage("Faded", nullptr, {0, 200}, {50, 50})->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.25f;
    auto* splash = world_->CreateGameObject("Splash")->AddComponent<Splash>();
    Frames(1);
    const UiDrawRecord* in = ui_.Find(inside->Id());
    const UiDrawRecord* out = ui_.Find(outside->Id());
    ASSERT_TRUE(in && out);
    EXPECT_TRUE(in->clipped);
    EXPECT_EQ(in->clip, (Rect{300, 250, 200, 100}));
    EXPECT_EQ(in->quads, 1u);
    EXPECT_EQ(out->quads, 0u);  // wholly outside its mask
    EXPECT_NEAR(ui_.Find(group->GetComponent<Image>()->Id())->color.a, 0.25f, 1e-6f);
    const UiDrawRecord& gui = ui_.Records().back();
    EXPECT_STREQ(gui.kind, "GuiTexture");
    EXPECT_EQ(gui.object, splash->Id());
    EXPECT_EQ(gui.screenRect, (Rect{100, 50, 600, 500}));
    EXPECT_NEAR(gui.color.a, 0.5f, 1e-6f);
    EXPECT_EQ(Gui::GetColor(), Color::White());  // restored
    splash->SetEnabled(false);
    Frames(1);
    EXPECT_STRNE(ui_.Records().back().kind, "GuiTexture");
}

TEST_F(UiTest, TextWrapsAlignsAndMeasuresWithTheGlyphSource) {
    // Headless glyphs (fixed metrics): Latin 0.5 × size wide, CJK 1 × size, lines 1 × size.
    auto* t = Element("Text", nullptr, {0, 0}, {100, 100})->AddComponent<Text>();
    t->fontSize = 20;
    t->text = "aaaa bbbb cc";  // 10 px a letter: "aaaa bbbb" would be 90 wide, "cc" on a new line
    const TextLayout& l = t->Layout();
    ASSERT_EQ(l.Lines().size(), 2u);
    EXPECT_NEAR(l.Lines()[0].width, 90.0f, 1e-3f);
    EXPECT_NEAR(t->PreferredWidth(), 120.0f, 1e-3f);
    EXPECT_NEAR(t->PreferredHeight(), 40.0f, 1e-3f);
    t->text = "中文中文中文";  // 20 px each: five fit, the sixth breaks without a space
    EXPECT_EQ(t->Layout().Lines().size(), 2u);
    t->alignment = TextAnchor::MiddleCenter;
    t->text = "ab";
    const LaidGlyph& g = t->Layout().Glyphs()[0];
    EXPECT_NEAR(g.x0, -10.0f, 1e-3f);  // centred on the pivot
    // Rich text colours a run; truncation drops lines that do not fit.
    // Tag names in any case: upper-cased localised text keeps its colours.
    const struct {
        const char* text;
        size_t glyphs;
    } rich[] = {
        {"<color=#ff0000>red</color> x", 5}, {"<COLOR=#FF0000>RED</COLOR> X", 5}, {"<Color=#ff0000>r</coLor> x", 3}};
    for (const auto& c : rich) {
        t->text = c.text;
        ASSERT_EQ(t->Layout().Glyphs().size(), c.glyphs) << c.text;
        EXPECT_TRUE(t->Layout().Glyphs()[0].tinted) << c.text;
        EXPECT_EQ(t->Layout().Glyphs()[0].color, (Color{1, 0, 0, 1})) << c.text;
        EXPECT_FALSE(t->Layout().Glyphs().back().tinted) << c.text;
    }
    t->text = "1\n2\n3\n4\n5\n6";
    EXPECT_EQ(t->Layout().Lines().size(), 5u);  // 5 × 20 fit in 100
    const uint64_t builds = t->LayoutBuilds();
    t->Layout();
    EXPECT_EQ(t->LayoutBuilds(), builds);  // unchanged: no rebuild
}

// A mesh inside a canvas is a batch of its own in hierarchy order: it carries the mesh, the
// material and the matrix that fits the mesh to its rect, and quads drawn over it do not join
// the batch of quads under it.
TEST_F(UiTest, AMeshGraphicIsDrawnInOrderWithItsMaterialFittedToItsRect) {
    AddImage("Under", nullptr, {0, 0}, {400, 400});
    GameObject* ripple = Element("Ripple", nullptr, {100, 50}, {200, 100});
    auto* graphic = ripple->AddComponent<MeshGraphic>();
    auto material = std::make_shared<Material>("UI/Ripple");
    graphic->material = material;
    Frames(1);
    EXPECT_EQ(ui_.Find(graphic->Id())->quads, 0u) << "nothing without a mesh filter";
    ripple->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Quad());
    AddImage("Over", nullptr, {0, 0}, {400, 400});
    Frames(1);
    ASSERT_EQ(ui_.Batches().size(), 3u);
    const UiBatch& mesh = ui_.Batches()[1];
    ASSERT_NE(mesh.mesh, nullptr);
    EXPECT_EQ(mesh.material, material.get());
    EXPECT_EQ(mesh.vertexCount, 0u);
    EXPECT_EQ(ui_.Batches()[0].mesh, nullptr);
    EXPECT_EQ(ui_.Batches()[2].mesh, nullptr);
    // The canvas centre is (400, 300): the rect spans 400..600 × 300..400 pixels.
    const Vector3 lowerLeft = mesh.model.MultiplyPoint3x4({-0.5f, -0.5f, 0.0f});
    const Vector3 upperRight = mesh.model.MultiplyPoint3x4({0.5f, 0.5f, 0.0f});
    EXPECT_NEAR(lowerLeft.x, 400.0f, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 300.0f, 1e-3f);
    EXPECT_NEAR(upperRight.x, 600.0f, 1e-3f);
    EXPECT_NEAR(upperRight.y, 400.0f, 1e-3f);
    const UiDrawRecord* record = ui_.Find(graphic->Id());
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->kind, "Mesh");
    EXPECT_EQ(record->quads, 1u);
    EXPECT_NEAR(record->screenRect.x, 400.0f, 1e-3f);
    EXPECT_NEAR(record->screenRect.width, 200.0f, 1e-3f);
    // Transparent, it is not drawn.
    graphic->color = {1, 1, 1, 0};
    Frames(1);
    EXPECT_EQ(ui_.Batches().size(), 1u) << "the two images share one batch again";
}

TEST_F(UiTest, ANestedCanvasWithItsOwnSortingIsDrawnApartWithItsPlacementMaskAndFade) {
    // Under a mask and a fading group: the nested canvas keeps both and its place in the
    // layout, but its graphics leave the outer canvas for a canvas entry of their own.
    Image* view = AddImage("View", nullptr, {0, 0}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* apart = Element("Apart", view->transform(), {50, 0}, {60, 40});
    auto* nested = apart->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = -5;
    Image* inner = AddImage("Inner", apart->transform(), {0, 0}, {60, 40});
    Image* after = AddImage("After", view->transform(), {-50, 0}, {40, 40});
    Frames(1);
    ASSERT_EQ(ui_.Canvases().size(), 2u);
    EXPECT_EQ(ui_.Canvases()[0], nested) << "its own sorting order, below the outer canvas";
    EXPECT_EQ(ui_.Canvases()[1], canvas_);
    const UiDrawRecord* in = ui_.Find(inner->Id());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->canvas, 0);
    EXPECT_EQ(in->screenRect, (Rect{420, 280, 60, 40}));
    EXPECT_TRUE(in->clipped);
    EXPECT_EQ(in->clip, (Rect{300, 250, 200, 100}));
    EXPECT_NEAR(in->color.a, 0.5f, 1e-6f);
    EXPECT_EQ(ui_.Find(after->Id())->canvas, 1);
    EXPECT_EQ(ui_.Find(view->Id())->canvas, 1);
    for (size_t c = 0; c <= ui_.Canvases().size(); ++c) {
        for (const UiBatch& b : ui_.CanvasBatches(c)) EXPECT_EQ(b.canvas, static_cast<int>(c));
    }
    EXPECT_EQ(ui_.CanvasBatches(0).size(), 1u);

    // Without its own sorting it is drawn in hierarchy order inside the outer canvas.
    nested->overrideSorting = false;
    Frames(1);
    ASSERT_EQ(ui_.Canvases().size(), 1u);
    EXPECT_EQ(ui_.Find(inner->Id())->canvas, 0);
    EXPECT_LT(ui_.Find(inner->Id()) - ui_.Records().data(), ui_.Find(after->Id()) - ui_.Records().data());
}
