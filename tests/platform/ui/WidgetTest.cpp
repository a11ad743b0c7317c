/*
 * Checks images, sprite names and button events, from a button pressed in code to calls written in
 * scene files. The button tests load the Menu scene and read the results off its Counter, which
 * the scene's own calls change, while listeners added in code write to local variables. The load
 * test feeds small scenes straight to the loader and reads its error texts.
 */
#include "UiTestSupport.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

namespace pr::ui::test {
namespace {

// Sums the triangles that share the first point. Absolute values make the winding irrelevant, and
// `i + 1 < size` leaves fans of fewer than three points at zero without the unsigned size
// wrapping.
float fanArea(const std::vector<glm::vec2>& fan) {
    float area = 0.0f;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(ImageTest, OnlyFilledImagesShowAPartAndTheAmountIsClamped) {
    const Rect square{0, 0, 100, 100};
    struct Case {
        ImageType type;
        FillMethod method;
        float amount;
        float shownArea;
    };
    // The square has an area of 10000, so a quarter shows 2500. The simple image ignores its
    // amount, 1.7 counts as 1 and -0.5 as 0.
    for (const Case& c : {Case{ImageType::Simple, FillMethod::Radial360, 0.25f, 10000},
                          Case{ImageType::Filled, FillMethod::Radial360, 0.25f, 2500},
                          Case{ImageType::Filled, FillMethod::Horizontal, 0.3f, 3000},
                          Case{ImageType::Filled, FillMethod::Vertical, 1.7f, 10000},
                          Case{ImageType::Filled, FillMethod::Horizontal, -0.5f, 0}}) {
        Image image;
        image.type = c.type;
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        EXPECT_NEAR(fanArea(image.fill().fan(square)), c.shownArea, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(ImageTest, SpriteNamesPickShapesIconsOrFiles) {
    EXPECT_EQ(SpriteName::parse("")->kind, SpriteName::Kind::Plain);
    EXPECT_EQ(SpriteName::parse("ring")->shape, SpriteShape::Ring);
    EXPECT_EQ(SpriteName::parse("softdot")->shape, SpriteShape::SoftDot);
    EXPECT_EQ(SpriteName::parse("icon:f0e7")->codepoint, U'\xf0e7');
    EXPECT_EQ(SpriteName::parse("badge")->file, "badge");
    // Refused are missing digits, digits that are not hexadecimal, a trailing blank, and a number
    // one past Unicode's last code point, 10FFFF.
    for (const char* bad : {"icon:", "icon:xyz", "icon:f0e7 ", "icon:110000"}) EXPECT_FALSE(SpriteName::parse(bad)) << bad;
}

class ButtonEventTest : public ::testing::Test {
protected:
    UiWorld world{"Menu"};
    Button& ok = *world.find("Canvas/Panel/OK").getComponent<Button>();
};

TEST_F(ButtonEventTest, PersistentCallsFromTheSceneReachTheirOperationsWithArguments) {
    ok.onClick.invoke();
    EXPECT_EQ(world.counter().total, 5);
    EXPECT_FLOAT_EQ(world.counter().factor, 2.0f);  // written as 2, passed as a float
}

TEST_F(ButtonEventTest, ListenersAreAddedAndRemovedWhilePersistentCallsStay) {
    std::vector<std::string> heard;
    const int a = ok.onClick.addListener([&] { heard.push_back("a"); });
    // Declared before the listener because the lambda needs its own id, which is known only once
    // addListener has returned.
    int b = 0;
    b = ok.onClick.addListener([&] {
        heard.push_back("b");
        ok.onClick.removeListener(b);  // removing itself mid-call is safe
    });
    ok.onClick.invoke();
    ok.onClick.invoke();
    // The second call reaches just a, since b took itself off during the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));

    ok.onClick.removeListener(a);
    // An id that was never handed out is ignored.
    ok.onClick.removeListener(12345);
    ok.onClick.invoke();
    EXPECT_EQ(heard.size(), 3u);

    ok.onClick.addListener([&] { heard.push_back("c"); });
    ok.onClick.removeAllListeners();
    ok.onClick.invoke();
    EXPECT_EQ(heard.size(), 3u);
    // Four invocations at 5 each: removeAllListeners drops what code added and leaves the scene's
    // calls in place.
    EXPECT_EQ(world.counter().total, 4 * 5);
}

TEST_F(ButtonEventTest, ACopiedButtonKeepsPersistentCallsButNotListeners) {
    bool heard = false;
    ok.onClick.addListener([&] { heard = true; });
    SceneObject* copy = world.rt.instantiate(ok.object(), ok.object().parent());
    Button& copied = *copy->getComponent<Button>();
    EXPECT_EQ(copied.onClick.listenerCount(), 0);
    // Just the copy is invoked, so a total of 5 comes from its own persistent call, which still
    // finds the Counter on Logic.
    copied.onClick.invoke();
    EXPECT_FALSE(heard);
    EXPECT_EQ(world.counter().total, 5);
}

TEST(UiEventLoadTest, BadPersistentCallsAreLoadErrorsNamingTheField) {
    struct Case {
        const char* call;
        const char* message;
    };
    // Each row breaks one thing, so one error is expected. An argument of 1.5 is refused for an
    // int rather than rounded.
    const Case cases[] = {
        {R"({"target": "Logic", "component": "Counter", "method": "Nope"})", "no operation \"Nope\""},
        {R"({"target": "Logic", "component": "Missing", "method": "Add"})", "unknown component type \"Missing\""},
        {R"({"target": "Logic", "component": "Counter", "method": "Add", "argument": "five"})", "argument of type int"},
        {R"({"target": "Logic", "component": "Counter", "method": "Add", "argument": 1.5})", "argument of type int"},
        {R"({"target": "Canvas", "component": "Counter", "method": "Add", "argument": 1})", "has no Counter component"},
        {R"({"target": "Nowhere", "component": "Counter", "method": "Add", "argument": 1})", "no object at \"Nowhere\""},
        {R"({"component": "Counter", "method": "Add", "argument": 1})", "needs a \"target\""},
        {R"({"target": "Logic", "component": "Counter", "method": "Add", "argument": 1, "extra": 0})", "unknown key \"extra\""},
    };
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/ui");
    SceneLoader loader(templates);
    for (const Case& c : cases) {
        // Logic carries the Counter and Canvas only a Button, so a call aimed at Canvas finds its
        // object but not the component.
        const std::string scene = R"({"objects": [ {"name": "Logic", "components": [{"type": "Counter"}]},
            {"name": "Canvas", "components": [{"type": "Button", "onClick": [)" + std::string(c.call) + "]}]}]}";
        const LoadResult result = loader.parseScene(scene, "bad.json");
        // Asserted, not expected: the lines below read errors[0], which must exist.
        ASSERT_EQ(result.errors.size(), 1u) << c.call;
        EXPECT_NE(result.errors[0].find("Button.onClick"), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
}

} // namespace
} // namespace pr::ui::test
