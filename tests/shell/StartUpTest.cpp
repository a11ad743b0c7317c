/*
 * Steps the start scene, the prompt and the preloader through whole frames and checks which scene
 * is active, which forms show and what is stored. Delays are probed from both sides: a first wait
 * ends 0.1 s before the deadline and a further 0.2 s crosses it.
 */
#include "ShellScene.h"

#include "platform/services/DeviceServices.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Text.h"
#include "shell/ConstantData.h"
#include "shell/PreLoderManager.h"
#include "shell/StartPromp.h"
#include "shell/StartUiManage.h"

namespace {

class StartUp : public ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        // The flag is static and outlives the runtime of the test before. Left true, it would fail
        // the check at 9.9 s in the test of the prompt without a splash.
        StartPromp::startup = false;
    }
    StartUiManage* agreement() const { return rt.findObjectOfType<StartUiManage>(); }
};

TEST_F(StartUp, AgreementLeadsHomeThreeSecondsAfterAgreeing) {
    open("Start");
    frames(1);
    StartUiManage* ui = agreement();
    EXPECT_EQ(ui->AgreeContent->text, ConstantData::AgreeString);
    EXPECT_TRUE(ui->AgreeForm->activeSelf());
    EXPECT_FALSE(ui->SplashForm->activeSelf());

    // Refusing must keep the form up and start no countdown: 5 s is well past the 3 s that follow
    // agreeing.
    ui->OnClickRefuse();
    seconds(5);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Start");
    EXPECT_TRUE(ui->AgreeForm->activeSelf());

    ui->OnClickAgree();
    EXPECT_FALSE(ui->AgreeForm->activeSelf());
    EXPECT_TRUE(ui->SplashForm->activeSelf());
    seconds(2.9f);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Start");
    seconds(0.2f);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Home");
    EXPECT_FALSE(store.hasKey("agree")) << "the agreement is asked for at every launch";
}

TEST_F(StartUp, PromptHidesItsSplashOncePerRun) {
    open("Start");
    frames(1);
    EXPECT_FALSE(rt.scenes().activeScene()->find("SplashPicture")->activeSelf());
    EXPECT_TRUE(StartPromp::startup);
    EXPECT_EQ(store.getInt("Splashads"), 1);

    // Back on the screen in the same run: the splash is not shown again.
    open("Start");
    frames(1);
    EXPECT_FALSE(rt.scenes().activeScene()->find("SplashPicture")->activeSelf());
    rt.scenes().load("Home");
    frames(1);
    EXPECT_EQ(store.getInt("Splashads"), 0) << "written when the prompt goes";
}

TEST_F(StartUp, PromptWithoutSplashWaitsForItsTimer) {
    // This scene has no SplashPicture to hide, so only the timer can set the flag: still false at
    // 9.9 s, true at 10.1 s.
    rt.scenes().createScene("Bare");
    rt.createObject("Prompt")->addComponent<StartPromp>();
    seconds(9.9f);
    EXPECT_FALSE(StartPromp::startup);
    seconds(0.2f);
    EXPECT_TRUE(StartPromp::startup);
    EXPECT_EQ(store.getInt("Splashads"), 1);
}

TEST_F(StartUp, PreloaderOpensTheShootingHomeAfterASecond) {
    rt.scenes().createScene("Preloader");
    pr::SceneObject* o = rt.createObject("Preloader");
    // The object is inactive while the component is added, so the level name is in place before
    // the component comes to life.
    o->setActive(false);
    o->addComponent<PreLoderManager>()->MainMenuLevelName = "Next";
    o->setActive(true);
    seconds(0.9f);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Preloader");
    seconds(0.2f);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Next");
}

TEST_F(StartUp, GameSceneSettlesTheDeviceAndTheSdkOverlays) {
    // Both are switched on first, so the false checks below show that the scene turned them off.
    pr::GameEntry::Antiaddiction().ShowLoadingPanel(true);
    pr::GameEntry::Antiaddiction().CanvasLogEnable(true);
    open("Start");
    frames(1);
    EXPECT_EQ(pr::DeviceServices::vSyncCount(), 0);
    EXPECT_EQ(pr::DeviceServices::targetFrameRate(), 30);
    EXPECT_FALSE(pr::GameEntry::Antiaddiction().loadingPanelShown());
    EXPECT_FALSE(pr::GameEntry::Antiaddiction().logEnabled());
    // These settings are static too; the scene's 0 and 30 must not carry over into later tests.
    pr::DeviceServices::setVSyncCount(1);
    pr::DeviceServices::setTargetFrameRate(-1);
}

} // namespace
