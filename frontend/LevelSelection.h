#pragma once
// The level-selection panel: twenty cards of mode 1, locked or open with up
// to three earned stars, and the mode's star total. Everything is rebuilt
// from the store each time the panel shows.
#include "platform/core/Component.h"

#include <vector>

namespace pr::ui {
class RectTransform;
class Text;
}

class LevelSelection : public pr::Component {
public:
    pr::Ref<pr::SceneObject> mode1;  // its first child holds the cards in level order
    pr::Ref<pr::SceneObject> mode2;
    pr::Ref<pr::SceneObject> unlockModeInfo;
    pr::Ref<pr::ui::Text> StarText;
    std::vector<pr::Ref<pr::ui::RectTransform>> allLevels;

    // Below this star total the hint about the next mode shows.
    static constexpr int kStarsForNextMode = 35;

    void onEnable() override;
    void onDisable() override;

    // The layout references of parent's direct children, in child order
    // (an entry is empty for a child without a layout).
    static std::vector<pr::Ref<pr::ui::RectTransform>> getFirstChildren(const pr::SceneObject& parent);

private:
    void showCard(pr::SceneObject& card, int level, int currentMode);
};
