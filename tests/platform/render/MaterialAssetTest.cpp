/*
 * Follows materials from JSON text to the values that are drawn, and then through the library that
 * loads and shares them. Parsing returns an optional and appends its messages to the caller's
 * vector, whereas the library reports through the log, so its test installs a sink for a time. A
 * material that cannot be loaded is replaced by a shared fallback, never by a null result in these
 * cases.
 */
#include "platform/core/Log.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MaterialLibrary.h"

#include <gtest/gtest.h>

#include <optional>

namespace pr {
namespace {

TEST(MaterialAssetTest, ReadsShorthandsAndNamedPropertiesIntoWhatTheRendererDraws) {
    std::vector<std::string> errors;
    const std::optional<MaterialAsset> parsed = MaterialAsset::parse(R"({
        // comments are allowed
        "color": [0.5, 0.6, 0.7, 0.3], "emissionColor": "#ff8000", "emissionIntensity": 2,
        "specular": 1.5, "smoothness": 0.9, "transparent": true,
        "colors": { "_ReflectColor": [0.1, 0.2, 0.3] }, "floats": { "_Fresnel": 4 } })",
                                                                     "test", errors);
    // The streamed message is evaluated only on failure, so front() is not called on an empty list
    // after a good parse.
    ASSERT_TRUE(parsed) << errors.front();
    const MaterialAsset& m = *parsed;
    // The color shorthand is stored under the property name _Color, where getColor finds it.
    EXPECT_EQ(m.getColor("_Color"), Color(0.5f, 0.6f, 0.7f, 0.3f));
    // Three components are enough; alpha then becomes 1.
    EXPECT_EQ(m.getColor("_ReflectColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(m.getFloat("_Fresnel"), 4.0f);
    const Material drawn = m.toMaterial();
    EXPECT_FLOAT_EQ(drawn.baseColor.a, 0.3f);
    // The green byte of #ff8000 is 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(drawn.emissionColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(drawn.emissionIntensity, 2.0f);
    EXPECT_FLOAT_EQ(drawn.specularity, 1.0f); // clamped to 0..1
    EXPECT_TRUE(drawn.transparent);

    // Unknown properties read as nothing; setting one adds it.
    MaterialAsset copy = m;
    EXPECT_FALSE(copy.hasColor("_Tint"));
    // A missing colour reads as opaque black, so only hasColor can tell it from a black that was
    // set.
    EXPECT_EQ(copy.getColor("_Tint"), Color(0, 0, 0, 1));
    copy.setColor("_Tint", Color(1, 0, 0));
    // Sets the property behind the emissionIntensity shorthand, so the drawn value changes from 2
    // to 0.5.
    copy.setFloat("_EmissionIntensity", 0.5f);
    EXPECT_EQ(copy.getColor("_Tint"), Color(1, 0, 0));
    EXPECT_FLOAT_EQ(copy.toMaterial().emissionIntensity, 0.5f);
}

TEST(MaterialAssetTest, MalformedFilesNameTheFaultyKey) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "bad.json:1: expected an object"},
        {"{ \"color\": ", "bad.json:1: not valid JSON"},
        {"{\n \"colour\": [1, 0, 0] }", "bad.json:2: colour: unknown key"},
        {"{ \"color\": \"red\" }", "bad.json:1: color: expected colour"},
        {"{ \"smoothness\": \"high\" }", "smoothness: expected a number"},
        {"{ \"transparent\": 1 }", "transparent: expected true or false"},
        {"{ \"colors\": [1, 2, 3] }", "colors: expected an object"},
        {"{ \"floats\": {\n\n \"_Glow\": [1] } }", "bad.json:3: floats._Glow: expected a number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(MaterialAsset::parse(c.text, "bad.json", errors)) << c.text << " was accepted";
        // One fault gives one message. The assertion also guards the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(errors[0].rfind("bad.json:", 0), 0u) << errors[0];
    }
}

TEST(MaterialLibraryTest, SharesEachAssetAndFallsBackToPlainGreyOnceReported) {
    std::vector<std::string> errors;
    // The sink holds a reference to errors and must be removed before that vector goes away. The
    // checks until then are EXPECTs, since a failed ASSERT would return with the sink still
    // installed.
    setLogSink([&](LogLevel, const std::string& text) { errors.push_back(text); });
    MaterialLibrary content(PRECINCT_CONTENT_DIR);
    EXPECT_TRUE(content.get("materials/glass")->transparent);
    // Compares the returned handles and not the contents: the asset is shared.
    EXPECT_EQ(content.get("materials/glass"), content.get("materials/glass"));
    EXPECT_EQ(content.get("glass")->getColor("_Color"), content.get("materials/glass.json")->getColor("_Color"));

    MaterialLibrary fixtures(PRECINCT_FIXTURES_DIR "/render");
    const auto broken = fixtures.get("materials/broken");
    const auto missing = fixtures.get("materials/missing");
    EXPECT_EQ(broken, missing); // both the shared fallback
    EXPECT_FALSE(broken->transparent);
    // A repeated request for the same missing name must not log again; the count of three below
    // depends on it.
    fixtures.get("materials/missing");
    EXPECT_EQ(fixtures.get("../../../../outside"), missing);  // never read from outside the folder
    setLogSink(nullptr);
    // One message each for the broken file, the missing file and the path that leaves the folder,
    // in that order.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("shininess: unknown key"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("missing"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("not a name inside the content folder"), std::string::npos) << errors[2];
}

} // namespace
} // namespace pr
