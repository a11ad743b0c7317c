/*
 * Takes the driving home's training entry through a first visit, a later visit and a click,
 * following the wallet, the mode keys and the scene.
 */
#include "FrontendFixture.h"

#include "frontend/TrainingEntry.h"
#include "shell/PlayerPrefHelper.h"

using pr::Prefs;
using H = PlayerPrefHelper;

TEST_F(FrontendFixture, TheDrivingHomeWritesTheFirstWalletOnceAndOpensTraining) {
    auto* home = rt.createObject("Home")->addComponent<TrainingEntry>();
    EXPECT_EQ(H::getGameMoney(), 200);
    EXPECT_EQ(Prefs::getInt("FirstRun"), 3);
    H::setGameMoney(50);  // spent
    TrainingEntry::writeFirstRunDefaults();
    EXPECT_EQ(H::getGameMoney(), 50) << "a later visit keeps the balance";

    // Another mode is stored first, so the 1 read below must come from the click.
    Prefs::setInt(H::CURRENT_MODE, 2);
    home->OnClickTraining();
    EXPECT_EQ(Prefs::getInt(H::CURRENT_MODE), 1);
    EXPECT_EQ(Prefs::getInt("Mode"), 5);
    runSeconds(0.2f);
    EXPECT_EQ(activeScene(), "MainMenu");
}
