#pragma once
// The garage page of the driving home: step through the cars, see each one's
// name, price and feature card, buy it with coins, select an owned one for the
// next mission. It also holds the mode buttons that leave the front end:
// Arrival (to the garage, then the level page), free roaming (unlocked once
// by a rewarded video) and Training (the shooting range).
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace pr {
struct AsyncOperation;
class Tween;
}
namespace pr::ui {
class Image;
class Text;
}
class MainMenu;

class CarSelect : public pr::Component {
public:
    std::vector<pr::Ref<pr::SceneObject>> cars;  // index = car index = "CarID"
    std::vector<int> Values;                      // prices in coins
    std::vector<std::string> Names;
    std::vector<pr::Ref<pr::SceneObject>> CarFeatures;
    pr::Ref<pr::SceneObject> Buy;
    pr::Ref<pr::SceneObject> PrevBtn, NextBtn;
    int ID = 0;
    pr::Ref<pr::ui::Text> TotalScore, TotalScore2, TotalScore3, TotalScore4;
    pr::Ref<pr::ui::Text> CarValue;  // its parent is the price badge
    pr::Ref<pr::ui::Text> playerName;
    pr::Ref<MainMenu> gamemanagerObj;
    pr::Ref<pr::SceneObject> LoadingMenuObj;
    std::vector<pr::Ref<pr::Tween>> powerAnim;
    pr::Ref<pr::Tween> preanim, nextanim;
    std::shared_ptr<pr::AsyncOperation> ao;
    pr::Ref<pr::ui::Image> fillImage;
    // The video badge of the free-roaming button, shown until the video has unlocked it.
    pr::Ref<pr::SceneObject> freeModeLock;

    // The live garage; the reward for "UnlockFree" reaches OnVideoUnlockFree through it.
    static inline pr::Ref<CarSelect> CarSelectIns;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void NextCar();
    void PrevCar();
    void SelectCar();
    void BuyCar();
    void showPowerOnStart();
    void OnClickFreeMode();
    void ModeSelection(const std::string& name);
    void SetTotalcoins();
    void OnVideoUnlockFree();
    void LoadAsynchronously(const std::string& levelName);
    // The stored "CarID" on the turntable, as when the garage starts; the
    // home's vehicle chooser changes it too.
    void showChosenCar();

    // Car n is owned when "Car" + n holds 3; car 0 always is. The bus and the
    // truck also sell in the home's vehicle chooser, under keys of their own:
    // bought either way, they are owned in both.
    static bool isOwned(int index);
    static void markOwned(int index);
    // The chooser's ownership key of a car, "" for cars it does not sell.
    static std::string_view chooserKey(int index);

private:
    int lastIndex() const { return static_cast<int>(cars.size()) - 1; }
    void showCar();
    void setPriceBadge(bool owned);
};
