#pragma once
// The one object of the program that outlives every scene: it loads the
// scenes of both games behind the loading screen, writes the first-run
// progress and carries MainMenuState from the level screens to the shooting
// home.
#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

namespace pr::ui {
class Image;
class Text;
}

class GameManager : public pr::Component {
public:
    // The live manager; later copies in reloaded scenes stay inert.
    static pr::Ref<GameManager> _Instance;

    std::string MainMenuState;  // "Levels" or "MainMenu"
    std::shared_ptr<pr::AsyncOperation> ao;
    bool isDevelopmentBuild = false;
    std::vector<std::string> gunSName;  // element 0 is owned from the first run
    pr::Ref<pr::SceneObject> loadingImage;
    pr::Ref<pr::ui::Image> loadingBarImage;
    pr::Ref<pr::SceneObject> loadingBarGlow;
    float loadingAmount = 0;
    bool isLoading = false;
    pr::Ref<pr::ui::Text> levelnoText;

    // Half the travel of the glow along the loading bar, in the bar's units.
    static constexpr float kGlowTravel = 770.0f;

    void LoadLevel(const std::string& name);
    void LoadLevel(const std::string& name, pr::LoadMode mode);
    void OpenLodingImage();
    void CloseLodingImage();
    void removeScene(int index);
    void firstTimeOnly();

    // "关卡 07": the level caption of the loading screen.
    static std::string levelCaption(int level);

    void awake() override;
    void update() override;

private:
    pr::Routine loadRoutine(std::string name, pr::LoadMode mode);
};
