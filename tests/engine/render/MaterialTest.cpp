/*
 * Sets and reads material properties by name and by id, then loads materials and textures from
 * files through the asset library. A value set on the material wins over the shader's declared
 * default, and a property with neither reads as zero or null. The library resolves a key to an
 * object, returning the same one while it is held, and yields null with a logged error when the
 * file is missing or malformed. The tests that load files point the global data path at a
 * temporary directory and reset it at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/render/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/io/TempDir.h"
#include "tests/engine/render/PngFixtures.h"

using namespace engine;

TEST(MaterialTest, NameAndIdReachTheSameSlot) {
    Material m("Lit");
    // The id belongs to the name and not to a material, so the same name gives the same number on
    // each call and can be used with any material.
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(color, Shader::PropertyToID("_Color"));
    EXPECT_NE(color, Shader::PropertyToID("_MyTime"));
    EXPECT_EQ(Shader::PropertyName(color), "_Color");

    m.SetColor(color, Color{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.GetColor(color), Color::Red());
    EXPECT_EQ(m.color(), Color::Red());

    m.SetFloat("_MyTime", 2.5f);
    EXPECT_EQ(m.GetFloat(Shader::PropertyToID("_MyTime")), 2.5f);
    m.SetVector(Shader::PropertyToID("_Dir"), Vector4{1, 2, 3, 4});
    EXPECT_EQ(m.GetVector("_Dir"), (Vector4{1, 2, 3, 4}));

    auto tex = std::make_shared<Texture>("t", 4, 4);
    m.SetTexture("_MainTex", tex);
    m.SetTextureOffset(Shader::PropertyToID("_MainTex"), Vector2{0.25f, 0.5f});
    EXPECT_EQ(m.GetTexture(Shader::PropertyToID("_MainTex")), tex);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0.5f}));
    // Setting the texture and its offset leaves the scale at its default of 1.
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1, 1}));
}

TEST(MaterialTest, UnsetPropertiesReadShaderDefaultsAndHasPropertyFollowsDeclarations) {
    const int radius = Shader::PropertyToID("_Radius");
    // The declaration comes before the material is made, and gives _Radius a default of 0.5 and
    // the shader a render queue of 3000.
    Shader::Declare("DeclaredTestShader", {{radius, {0.5f, 0, 0, 0}}}, 3000);
    Material m("DeclaredTestShader");
    EXPECT_TRUE(m.HasProperty("_Radius"));
    EXPECT_EQ(m.GetFloat("_Radius"), 0.5f);
    // A property that is neither declared nor set is reported as absent, yet reading it is allowed
    // and gives zero or null. Setting a value is enough to make it present.
    EXPECT_FALSE(m.HasProperty("_Splitter"));
    EXPECT_EQ(m.GetFloat("_Splitter"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Splitter"), nullptr);
    m.SetFloat("_Splitter", 1.0f);
    EXPECT_TRUE(m.HasProperty("_Splitter"));
    EXPECT_EQ(m.RenderQueue(), 3000);
    // The queue set on the material takes the place of the one from its shader.
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.RenderQueue(), 2450);
}

TEST(MaterialTest, CopyIsIndependentAndGetsItsOwnKey) {
    auto a = std::make_shared<Material>("Lit");
    a->SetName("Glow");
    a->SetFloat("_Emmision", 1.0f);
    const std::string keyA = AssetLibrary<Material>::KeyOf(a);
    // The copy takes over the name, shader and values, but not the library key: keyA must go on
    // resolving to the original, or a saved reference could end up at the copy.
    auto b = std::make_shared<Material>(*a);
    b->SetFloat("_Emmision", 3.0f);
    EXPECT_EQ(a->GetFloat("_Emmision"), 1.0f);
    EXPECT_EQ(b->GetFloat("_Emmision"), 3.0f);
    EXPECT_EQ(b->Name(), "Glow");
    EXPECT_EQ(b->GetShader(), a->GetShader());
    EXPECT_NE(AssetLibrary<Material>::KeyOf(b), keyA);
    EXPECT_EQ(AssetLibrary<Material>::Resolve(keyA), a);
}

TEST(MaterialTest, LoadsFromResourceFilesAndRejectsBrokenOnes) {
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Materials");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything resolves it. The key used later is the path below the data directory without
    // the extension.
    std::ofstream(dir / "Materials/Coin.json") << R"({"shader": "Lit", "renderQueue": 2100, "floats": {"_Emmision": 2},
              "colors": {"_Color": [1, 0.5, 0]}, "vectors": {"_Dir": [0, 1]},
              "textureOffsets": {"_MainTex": [0.5, 0]}})";
    std::ofstream(dir / "Materials/Broken.json") << R"({"shader": "Lit", "colors": {"_Color": "red"}})";
    std::ofstream(dir / "Materials/NoShader.json") << R"({"floats": {}})";

    auto coin = AssetLibrary<Material>::Resolve("Materials/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_EQ(coin->RenderQueue(), 2100);
    EXPECT_EQ(coin->GetFloat("_Emmision"), 2.0f);
    // Three colour components are enough; the missing alpha becomes 1. A short vector is filled up
    // with zeros instead, as the next check shows.
    EXPECT_EQ(coin->GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(coin->GetVector("_Dir"), (Vector4{0, 1, 0, 0}));
    EXPECT_EQ(coin->GetTextureOffset("_MainTex"), (Vector2{0.5f, 0}));
    // While someone holds it, the same key gives the same material.
    EXPECT_EQ(AssetLibrary<Material>::Resolve("Materials/Coin"), coin);

    LogCapture log;
    // The four keys fail for different reasons: a string where colour numbers belong, no shader
    // entry, no such file, and a path that climbs out of the data directory. All give null, and
    // four errors are logged in total.
    EXPECT_EQ(AssetLibrary<Material>::Resolve("Materials/Broken"), nullptr);
    EXPECT_EQ(AssetLibrary<Material>::Resolve("Materials/NoShader"), nullptr);
    EXPECT_EQ(AssetLibrary<Material>::Resolve("Materials/Missing"), nullptr);
    EXPECT_EQ(AssetLibrary<Material>::Resolve("../Materials/Coin"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error), 4u);
    // The data path is global, and the temporary directory is only meant for this test.
    Application::ResetPathsForTests();
}

TEST(TextureTest, PngResourceIsDecodedAndPixelsChecked) {
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    const std::vector<uint8_t> png = pngfixture::Gradient(3, 2);
    // Binary mode keeps the PNG bytes from being changed by newline translation on Windows.
    std::ofstream(dir / "Splash.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    auto tex = AssetLibrary<Texture>::Resolve("Splash");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 3);
    EXPECT_EQ(tex->Height(), 2);
    EXPECT_TRUE(tex->HasPixels());
    EXPECT_FALSE(tex->isPlaceholder);

    LogCapture log;
    // A 3 x 2 image takes 6 pixels of 4 bytes, 24 in all; the 20 bytes given here are refused.
    EXPECT_FALSE(tex->SetPixels32(std::vector<uint8_t>(4 * 5)));
    std::vector<uint8_t> px(4 * 6, 0);
    // Pixels are stored row by row, so (1, 1) is pixel 1 * 3 + 1 = 4, and its red byte comes
    // first, with alpha three bytes later.
    px[4 * 4 + 0] = 255;  // (1, 1)
    px[4 * 4 + 3] = 255;
    EXPECT_TRUE(tex->SetPixels32(px));
    EXPECT_EQ(tex->GetPixel(1, 1), (Color{1, 0, 0, 1}));
    // Valid x values run from 0 to 2, so x = 3 is outside the image and reads as clear.
    EXPECT_EQ(tex->GetPixel(3, 0), Color::Clear());
    Application::ResetPathsForTests();
}
