#pragma once
// The level page of the driving home: one button per Arrival level with its
// lock, its stars and its recorded time, rebuilt from the store each time the
// scene opens; starting a level loads the mission scene "Play2". It offers
// the same three mode buttons as the garage.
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

class LevelSelect : public pr::Component {
public:
    // Children of a level button.
    static constexpr int kUnlockedFace = 1, kLock = 2, kFirstStar = 6;

    std::vector<pr::Ref<pr::SceneObject>> ArrivalLevels;  // button i is Arrival level i
    int temp1 = 0;  // unlocked Arrival levels, read when the page starts
    std::vector<pr::Ref<pr::ui::Text>> ArrivalbestTime;
    std::vector<pr::Ref<pr::ui::Text>> LevelNames;
    pr::Ref<pr::SceneObject> ArrivalLevel;
    pr::Ref<MainMenu> mainmenuSR;
    std::vector<pr::Ref<pr::Tween>> LevelAnim;  // 0: the Arrival list, 1: the other modes' view
    pr::Ref<pr::SceneObject> LoadingMenuObj;
    std::shared_ptr<pr::AsyncOperation> ao;
    pr::Ref<pr::ui::Image> fillImage;
    std::vector<std::string> levelsp;  // 0: the newest unlocked level's button
    pr::Ref<pr::SceneObject> coinPromptObj;

    void start() override;

    void ShowPrompt(int id);
    void OkPrompt();
    void CancelPrompt();
    void OnClickyes();
    void LoadLevel(int id);
    void LoadLevelGO();
    void ContinueMenu();
    void ModeSelection(const std::string& name);
    void SetModes1();
    void LoadAsynchronously(const std::string& levelName);

    // "MM:SS" of a recorded time: minutes as stored, whole seconds.
    static std::string recordText(float minutes, float seconds);

private:
    void showLevel(int index);
    void setHomeMode(int mode);
};
