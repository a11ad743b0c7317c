/*
 * Draws a grid of level cards from stored progress each time the panel is enabled. onEnable first
 * writes the mode and the first unlock, then collects the cards, updates the star total and passes
 * each card to showCard. A card's level comes from its position in the grid, so the order of the
 * children in the scene matters.
 */
#include "frontend/LevelSelection.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

using pr::ui::setActive;

PR_COMPONENT(LevelSelection) {
    t.field("mode1", &LevelSelection::mode1);
    t.field("mode2", &LevelSelection::mode2);
    t.field("unlockModeInfo", &LevelSelection::unlockModeInfo);
    t.field("StarText", &LevelSelection::StarText);
    t.field("allLevels", &LevelSelection::allLevels);
}

namespace {
constexpr int kStarsPerCard = 3;
} // namespace

std::vector<pr::Ref<pr::ui::RectTransform>> LevelSelection::getFirstChildren(const pr::SceneObject& parent) {
    std::vector<pr::Ref<pr::ui::RectTransform>> children;
    children.reserve(parent.childCount());
    // A child without a layout still gets an empty entry, which keeps the positions of the others
    // intact.
    for (int i = 0; i < parent.childCount(); ++i) children.emplace_back(parent.child(i)->getComponent<pr::ui::RectTransform>());
    return children;
}

void LevelSelection::onEnable() {
    // The unlock and the mode are stored before the cards are drawn because the drawing reads both
    // back.
    PlayerPrefHelper::setLevelUnLocked(1, 1);
    pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, 1);
    pr::SceneObject* grid = mode1.get();
    allLevels.clear();
    if (grid) {
        grid->setActive(true);
        if (grid->childCount() > 0) allLevels = getFirstChildren(*grid->child(0));
    }

    const int total = PlayerPrefHelper::getStarTotal(1);
    // The limit itself is excluded: a total of 34 shows the hint, while 35 does not switch it on.
    if (total < kStarsForNextMode) setActive(unlockModeInfo.get(), true);
    if (auto* t = StarText.get()) t->text = std::to_string(total);

    // Entry 0 is level 1. An empty entry is skipped but still uses up its number, so the cards
    // after it keep their levels.
    for (size_t k = 0; k < allLevels.size(); ++k)
        if (auto* card = allLevels[k].get())
            showCard(card->object(), static_cast<int>(k) + 1, pr::Prefs::getInt(PlayerPrefHelper::CURRENT_MODE));
}

void LevelSelection::onDisable() {
    setActive(mode1.get(), false);
    setActive(mode2.get(), false);
}

void LevelSelection::showCard(pr::SceneObject& card, int level, int currentMode) {
    pr::SceneObject* locked = card.find("LevelLocked");
    pr::SceneObject* footer = card.find("BottomPanel");
    // The stored value is the highest open level: with 5 stored, card 5 is open and card 6 is
    // locked. A locked card returns here, before its stars are read.
    if (level > PlayerPrefHelper::getLevelUnlocked(currentMode)) {
        setActive(locked, true);
        setActive(footer, false);
        return;
    }
    setActive(locked, false);
    setActive(footer, true);
    const int stars = PlayerPrefHelper::getLevelStar(currentMode, level);
    pr::SceneObject* row = footer ? footer->find("Stars") : nullptr;
    // A star count outside 1 to 3 lights nothing, and neither does a card without a footer or star
    // row.
    if (!row || stars < 1 || stars > kStarsPerCard) return;
    // Stars light up in child order, so 2 stars switch on children 0 and 1; the second bound
    // covers a row with fewer children than stars.
    for (int i = 0; i < stars && i < row->childCount(); ++i)
        if (auto* star = row->child(i)->getComponent<pr::ui::Image>()) star->object().setActive(true);
}
