// The weapon shop's pictures under a real (Xvfb) window: each skin's picture
// is the gun's own model drawn in that skin, lit, on a clear background, and
// the shop's strip shows it on the gun's card.
#include "app/Game.h"
#include "frontend/MainMenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "shooting/Gun.h"
#include "GameOnScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
float luminance(glm::u8vec4 p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

// What the opaque part of a picture looks like.
struct Coverage {
    double share = 0;      // of the picture's pixels
    glm::dvec3 mean{0};    // colour
    double spread = 0;     // standard deviation of luminance: shading, not a flat fill
};

Coverage coverageOf(const pr::Image& image, int x0, int y0, int x1, int y1, auto&& counts) {
    Coverage c;
    double sum = 0, sumSquares = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 p = image.pixel(x, y);
            if (!counts(p)) continue;
            ++n;
            c.mean += glm::dvec3(p.r, p.g, p.b);
            const double l = luminance(p);
            sum += l;
            sumSquares += l * l;
        }
    if (n == 0) return c;
    c.share = static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
    c.mean /= n;
    c.spread = std::sqrt(std::max(0.0, sumSquares / n - (sum / n) * (sum / n)));
    return c;
}

class ShopPicturesTest : public GameOnScreen {
protected:
    void SetUp() override {
        GameOnScreen::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(open("MainMenu"));
        run(5);
    }
    Gun* shopGun(const std::string& name) {
        for (Gun* g : game_->runtime().findObjectsOfType<Gun>(true))
            if (g->GunName == name) return g;
        return nullptr;
    }
    pr::Image picture(Gun& gun, const std::string& material) {
        pr::PictureShot shot;
        shot.material = material;
        auto image = pr::RenderSystem::of(game_->runtime()).renderPicture(*gun.gunPrefab, shot);
        EXPECT_TRUE(image.has_value());
        return image ? *image : pr::Image();
    }
};

auto opaque = [](glm::u8vec4 p) { return p.a > 200; };

TEST_F(ShopPicturesTest, ASkinPictureIsTheGunsModelLitInThatSkinOnAClearGround) {
    Gun* pistol = shopGun("Pistol");
    ASSERT_NE(pistol, nullptr);
    const pr::Image black = picture(*pistol, "materials/gun_black");
    const pr::Image gold = picture(*pistol, "materials/gun_gold");
    ASSERT_EQ(gold.width(), 256);
    ASSERT_EQ(gold.height(), 160);

    for (const pr::Image* image : {&black, &gold}) {
        EXPECT_EQ(image->pixel(0, 0).a, 0);
        EXPECT_EQ(image->pixel(image->width() - 1, image->height() - 1).a, 0);
        const Coverage model = coverageOf(*image, 0, 0, image->width(), image->height(), opaque);
        // The model fills a good part of the frame, and its faces are lit unevenly.
        EXPECT_GT(model.share, 0.15);
        EXPECT_LT(model.share, 0.9);
        EXPECT_GT(model.spread, 4.0);
    }
    const Coverage inBlack = coverageOf(black, 0, 0, black.width(), black.height(), opaque);
    const Coverage inGold = coverageOf(gold, 0, 0, gold.width(), gold.height(), opaque);
    EXPECT_NEAR(inBlack.share, inGold.share, 0.01) << "the same model in both";
    EXPECT_GT(inGold.mean.r, inGold.mean.b + 40) << "gold reads yellow";
    EXPECT_GT(luminance(glm::u8vec4(inGold.mean, 255)), luminance(glm::u8vec4(inBlack.mean, 255)) + 40);
}

TEST_F(ShopPicturesTest, TheStripShowsEachGunsPictureOnItsCard) {
    MainMenuManager* home = MainMenuManager::instance();
    ASSERT_NE(home, nullptr);
    home->Back();  // the mode selection
    run(40);
    home->Back();  // the weapon shop
    run(60);
    pr::SceneObject* picture = game_->runtime().find("Menu/Canvas/WeaponCanvas/GunStrip/Panel/Pistol/Face/Picture");
    ASSERT_NE(picture, nullptr);
    const pr::Image with = shoot("with.png");
    picture->setActive(false);
    const pr::Image without = shoot("without.png");

    // Where the card shows the pistol's picture, much of it differs from the bare card.
    const pr::Rect r = picture->getComponent<pr::ui::RectTransform>()->screenRect();
    int changed = 0, pixels = 0;
    for (int y = with.height() - static_cast<int>(r.y + r.height); y < with.height() - static_cast<int>(r.y); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++pixels)
            changed += std::abs(luminance(with.pixel(x, y)) - luminance(without.pixel(x, y))) > 12;
    ASSERT_GT(pixels, 1000);
    EXPECT_GT(changed, pixels / 10);
    const Coverage card = coverageOf(with, static_cast<int>(r.x), with.height() - static_cast<int>(r.y + r.height),
                                     static_cast<int>(r.x + r.width), with.height() - static_cast<int>(r.y),
                                     [](glm::u8vec4) { return true; });
    EXPECT_GT(card.spread, 8.0);
}

} // namespace
