#include "platform/core/Log.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MaterialLibrary.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pr {
namespace {

TEST(MaterialAssetTest, ReadsShorthandsAndNamedPropertiesIntoWhatTheRendererDraws) {
    const MaterialAsset m = MaterialAsset::parse(R"({
        // comments are allowed
        "color": [0.5, 0.6, 0.7, 0.3], "emissionColor": "#ff8000", "emissionIntensity": 2,
        "specular": 1.5, "smoothness": 0.9, "transparent": true,
        "colors": { "_ReflectColor": [0.1, 0.2, 0.3] }, "floats": { "_Fresnel": 4 } })",
                                                 "test");
    EXPECT_EQ(m.getColor("_Color"), Color(0.5f, 0.6f, 0.7f, 0.3f));
    EXPECT_EQ(m.getColor("_ReflectColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(m.getFloat("_Fresnel"), 4.0f);
    const Material drawn = m.toMaterial();
    EXPECT_FLOAT_EQ(drawn.baseColor.a, 0.3f);
    EXPECT_FLOAT_EQ(drawn.emissionColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(drawn.emissionIntensity, 2.0f);
    EXPECT_FLOAT_EQ(drawn.specularity, 1.0f); // clamped to 0..1
    EXPECT_TRUE(drawn.transparent);

    // Unknown properties read as nothing; setting one adds it.
    MaterialAsset copy = m;
    EXPECT_FALSE(copy.hasColor("_Tint"));
    EXPECT_EQ(copy.getColor("_Tint"), Color(0, 0, 0, 1));
    copy.setColor("_Tint", Color(1, 0, 0));
    copy.setFloat("_EmissionIntensity", 0.5f);
    EXPECT_EQ(copy.getColor("_Tint"), Color(1, 0, 0));
    EXPECT_FLOAT_EQ(copy.toMaterial().emissionIntensity, 0.5f);
}

TEST(MaterialAssetTest, MalformedFilesNameTheFaultyKey) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{ \"color\": ", "not a JSON object"},
        {"{ \"colour\": [1, 0, 0] }", "\"colour\": unknown key"},
        {"{ \"color\": \"red\" }", "\"color\""},
        {"{ \"smoothness\": \"high\" }", "\"smoothness\": expected a number"},
        {"{ \"transparent\": 1 }", "\"transparent\""},
        {"{ \"colors\": [1, 2, 3] }", "\"colors\": expected an object"},
        {"{ \"floats\": { \"_Glow\": [1] } }", "\"floats._Glow\": expected a number"},
    };
    for (const auto& c : cases) {
        try {
            MaterialAsset::parse(c.text, "bad.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("bad.json", 0), 0u) << e.what();
        }
    }
}

TEST(MaterialLibraryTest, SharesEachAssetAndFallsBackToPlainGreyOnceReported) {
    std::vector<std::string> errors;
    setLogSink([&](LogLevel, const std::string& text) { errors.push_back(text); });
    MaterialLibrary content(PRECINCT_CONTENT_DIR);
    EXPECT_TRUE(content.get("materials/glass")->transparent);
    EXPECT_EQ(content.get("materials/glass"), content.get("materials/glass"));
    EXPECT_EQ(content.get("glass")->getColor("_Color"), content.get("materials/glass.json")->getColor("_Color"));

    MaterialLibrary fixtures(PRECINCT_FIXTURES_DIR "/render");
    const auto broken = fixtures.get("materials/broken");
    const auto missing = fixtures.get("materials/missing");
    EXPECT_EQ(broken, missing); // both the shared fallback
    EXPECT_FALSE(broken->transparent);
    fixtures.get("materials/missing");
    setLogSink(nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"shininess\": unknown key"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("missing"), std::string::npos) << errors[1];
}

} // namespace
} // namespace pr
