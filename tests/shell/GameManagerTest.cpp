/*
 * Drives the manager through a first run, a repeated boot, a development build and its loading
 * screen, using small scenes and simulated time. What it writes is checked in the in-memory store,
 * and what it loads through the runtime's scene list. Most tests open "Boot" first, since that
 * creates the manager they reach through its static instance. LoadLevel counts its wait in frames
 * run by the test, so the order of opening, loading and advancing time matters.
 */
#include "ShellScene.h"

#include "platform/services/DeviceServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"

#include <map>

namespace {

class GameManagerTest : public ShellScene {
protected:
    // Keeps only the int entries; a value stored as another type would be missed, so the first-run
    // test also compares the total number of keys.
    std::map<std::string, int> storedInts() const {
        std::map<std::string, int> out;
        for (const auto& [key, value] : store.values())
            if (const int* i = std::get_if<int>(&value)) out[key] = *i;
        return out;
    }
    GameManager* manager() const { return GameManager::_Instance.get(); }
};

TEST_F(GameManagerTest, FirstRunWritesTheStartingProgressOnly) {
    open("Boot");
    ASSERT_NE(manager(), nullptr);
    const std::map<std::string, int> expected = {
        {"ZarmekIS_FIRST_TIME_OPEN", 1}, {"ZarmekUNLOCK_MODE1", 1},          {"ZarmekUNLOCK_LEVEL1", 1},
        {"ZarmekUNLOCK_LEVEL2", 1},      {"ZarmekGUN_UNLOCKEDPistol", 1},    {"ZarmekGUN_0_SKIN_UNLOCKED0", 1}};
    EXPECT_EQ(storedInts(), expected);
    EXPECT_EQ(store.values().size(), expected.size());
}

// The manager leaves its scene while the scene is being created; the
// objects after it must still come to life.
TEST_F(GameManagerTest, ObjectsAfterTheManagerStillStart) {
    open("Boot");
    frames(1);
    EXPECT_EQ(pr::DeviceServices::targetFrameRate(), 45);
    // The manager must have moved to the keep-alive scene, or the next single load would destroy
    // it with its own scene.
    EXPECT_EQ(manager()->object().scene(), &rt.scenes().keepAliveScene());
    // These settings belong to the device and not to the runtime, so they are put back by hand for
    // later tests.
    pr::DeviceServices::setVSyncCount(1);
    pr::DeviceServices::setTargetFrameRate(-1);
}

TEST_F(GameManagerTest, ALaterCopyNeitherTakesOverNorRepeatsTheSetUp) {
    open("Boot");
    GameManager* first = manager();
    // The removed key acts as a probe: a second set-up would write it again, and its absence at
    // the end shows that none ran.
    store.deleteKey("ZarmekGUN_UNLOCKEDPistol");
    open("Boot");  // the manager survives; the scene's own copy stays inert
    EXPECT_EQ(manager(), first);
    // The survivor and the inert copy both exist; the static instance still names the first.
    EXPECT_EQ(rt.findObjectsOfType<GameManager>(true).size(), 2u);
    EXPECT_FALSE(store.hasKey("ZarmekGUN_UNLOCKEDPistol"));
}

TEST_F(GameManagerTest, DevelopmentBuildStartsFromAnEmptyStore) {
    store.setInt("Tcoins", 900);
    rt.scenes().createScene("Dev");
    pr::SceneObject* o = rt.createObject("GameManager");
    // The object stays inactive while its fields are filled, so the manager wakes only on
    // activation below and sees the development flag and the gun list.
    o->setActive(false);
    auto* gm = o->addComponent<GameManager>();
    gm->isDevelopmentBuild = true;
    gm->gunSName = {"Pistol"};
    o->setActive(true);
    EXPECT_EQ(manager(), gm);
    // The 900 coins are gone, and the starting progress is not written either, although a gun name
    // was given.
    EXPECT_TRUE(store.values().empty());
}

TEST_F(GameManagerTest, LevelCaption) {
    EXPECT_EQ(GameManager::levelCaption(1), "关卡 01");
    EXPECT_EQ(GameManager::levelCaption(9), "关卡 09");
    EXPECT_EQ(GameManager::levelCaption(10), "关卡 10");
    EXPECT_EQ(GameManager::levelCaption(0), "关卡 00");
}

// The bar sweeps in about 3.3 s and starts again, however long the load takes.
TEST_F(GameManagerTest, LoadingBarSweepsOnItsOwnClock) {
    open("Boot");
    GameManager* gm = manager();
    gm->OpenLodingImage();
    EXPECT_TRUE(gm->loadingImage->activeSelf());
    seconds(1);
    // One second of a sweep of about 3.3 s fills 1 / 3.3, or roughly 0.30 of the bar.
    EXPECT_NEAR(gm->loadingBarImage->fillAmount, 0.3, 0.01);
    // The glow follows the edge of the fill across a bar that reaches 770 to each side: -770 when
    // empty, -308 at 0.3 and 770 when full.
    EXPECT_NEAR(gm->loadingBarGlow->transform().localPosition().x, 2 * 0.3 * 770 - 770, 10);
    EXPECT_FLOAT_EQ(gm->loadingBarGlow->transform().localPosition().y, 12);
    // No current level has been stored here, and a missing one reads as 0.
    EXPECT_EQ(gm->levelnoText->text, "关卡 00");
    // Together with the first second this makes 3.4 s, just past the end of one sweep.
    seconds(2.4f);
    EXPECT_LT(gm->loadingAmount, 0.1f) << "a new sweep has begun";
    gm->CloseLodingImage();
    EXPECT_FALSE(gm->loadingImage->activeSelf());
    EXPECT_FALSE(gm->isLoading);
}

TEST_F(GameManagerTest, SingleLoadClosesTheLoadingScreenAsItActivates) {
    open("Boot");
    GameManager* gm = manager();
    gm->LoadLevel("Next");
    EXPECT_TRUE(gm->isLoading);
    seconds(0.9f);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Boot") << "the load waits a second first";
    seconds(0.3f);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Next");
    EXPECT_FALSE(gm->isLoading);
    EXPECT_FALSE(gm->loadingImage->activeSelf());
    EXPECT_EQ(manager(), gm);
}

TEST_F(GameManagerTest, AdditiveLoadLeavesTheScreenToTheArrivingLevel) {
    open("Boot");
    GameManager* gm = manager();
    gm->LoadLevel("Next", pr::LoadMode::Additive);
    seconds(1.2f);
    EXPECT_EQ(rt.scenes().sceneCount(), 2);
    // An added scene does not close the screen by itself. That is left to the level inside it, and
    // "Next" brings none.
    EXPECT_TRUE(gm->isLoading);

    gm->removeScene(1);
    // Unloading needs a frame to take effect, so the count is read only after one.
    frames(1);
    EXPECT_EQ(rt.scenes().sceneCount(), 1);
    gm->removeScene(1);  // nothing at that position: nothing happens
    gm->removeScene(-1);
    frames(1);
    EXPECT_EQ(rt.scenes().sceneCount(), 1);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Boot");
}

TEST_F(GameManagerTest, UnknownSceneDoesNotStrandThePlayer) {
    open("Boot");
    GameManager* gm = manager();
    gm->LoadLevel("Nowhere");
    // The failed load shows only after the wait. The loading state must then be dropped, or the
    // player would stay behind a screen that nothing closes.
    seconds(1.2f);
    EXPECT_FALSE(gm->isLoading);
    EXPECT_EQ(rt.scenes().activeSceneName(), "Boot");
}

} // namespace
