// The driving home played through the program the way a player does:
// headless input scripts from the agreement screen, each followed by a look
// at what `prefs dump` holds. A tap that cannot find its element is reported
// as "command skipped", so a script also proves which page was on screen.
#include "app/RunProgram.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pr {
namespace {

struct Launch {
    ProgramRun run;
    std::map<std::string, std::string> stored;
    bool skipped() const { return run.err.find("command skipped") != std::string::npos; }
};

Launch play(const TempDataFolder& data, const std::string& script, const std::string& ads = "skip", const std::string& flags = "") {
    Launch launch;
    launch.run = runProgram("--headless --fixed-dt 0.02 --frames 3000 --ads " + ads + " " + flags + " " + data.flag() +
                            " --script " PRECINCT_FIXTURES_DIR "/app/" + script);
    const ProgramRun dump = runProgram(data.flag() + " prefs dump");
    launch.stored = storedValues(dump.out);
    return launch;
}

// A fresh data folder after the player's first launch: the agreement, the
// driving home's first-run defaults and the ad-consent prompt answered.
// Then the values a test needs, stored as a player's shell would.
struct AfterFirstLaunch : TempDataFolder {
    AfterFirstLaunch(std::initializer_list<std::pair<std::string, std::string>> prefs = {}) {
        first = play(*this, "home_first_launch.script");
        for (const auto& [key, value] : prefs) set(key, value);
    }
    Launch first;
};

TEST(HomeScript, FirstLaunchWritesTheDefaultsAndALaterLaunchKeepsTheChoices) {
    AfterFirstLaunch data;
    ASSERT_EQ(data.first.run.status, 0) << data.first.run.err;
    EXPECT_FALSE(data.first.skipped()) << data.first.run.err;
    const std::map<std::string, std::string> defaults = {
        {"FirstRun", "3"}, {"ArrivalLevelNum", "1"}, {"CkPointLevelNum", "1"}, {"ParkingLevelNum", "1"},
        {"controll", "1"}, {"pauseback", "0"},     {"Car0", "3"},            {"Tcoins", "200"},
        {"GMusic", "0"},   {"VSound", "0"},        {"vibration", "0"},       {"Quality", "2"}};
    for (const auto& [key, value] : defaults) EXPECT_EQ(data.first.stored[key], value) << key;

    data.set("Tcoins", "5000");
    Launch choose = play(data, "home_options.script");
    EXPECT_FALSE(choose.skipped()) << choose.run.err;
    Launch later = play(data, "home_launch.script");
    EXPECT_EQ(later.stored["GMusic"], "1") << "the music stays off";
    EXPECT_EQ(later.stored["VSound"], "1") << "the vehicle sounds stay off";
    EXPECT_EQ(later.stored["controll"], "2") << "the wheel stays chosen";
    EXPECT_EQ(later.stored["Tcoins"], "5000") << "the first-run wallet is not given twice";
    EXPECT_EQ(later.stored["FirstRun"], "3");
}

TEST(HomeScript, TheBusSellsForExactlyItsPriceAndOnlyOnce) {
    {
        AfterFirstLaunch data{{"Tcoins", "39999"}};
        Launch shortOfCoins = play(data, "home_bus_short.script");
        EXPECT_FALSE(shortOfCoins.skipped()) << "the coin store opened over the home page\n" << shortOfCoins.run.err;
        EXPECT_EQ(shortOfCoins.stored["Tcoins"], "39999");
        EXPECT_EQ(shortOfCoins.stored.count("BusBuy"), 0u);
        EXPECT_EQ(shortOfCoins.stored["CarID"], "");
    }
    AfterFirstLaunch data{{"Tcoins", "40000"}};
    Launch bought = play(data, "home_bus.script");
    EXPECT_FALSE(bought.skipped()) << bought.run.err;
    EXPECT_EQ(bought.stored["Tcoins"], "0");
    EXPECT_EQ(bought.stored["BusBuy"], "1");
    EXPECT_EQ(bought.stored["CarID"], "1");

    data.set("Tcoins", "500");
    data.set("CarID", "0");
    Launch again = play(data, "home_bus.script");
    EXPECT_EQ(again.stored["Tcoins"], "500") << "an owned bus costs nothing";
    EXPECT_EQ(again.stored["CarID"], "1");
}

TEST(HomeScript, FreeRoamingUnlocksWithOneWatchedVideo) {
    AfterFirstLaunch data;
    Launch skipped = play(data, "home_free_roam.script", "skip");
    EXPECT_TRUE(skipped.skipped()) << "no city without the video";
    EXPECT_EQ(skipped.stored.count("unlockFree"), 0u);

    Launch watched = play(data, "home_free_roam.script", "complete");
    EXPECT_FALSE(watched.skipped()) << "the city loaded\n" << watched.run.err;
    EXPECT_EQ(watched.stored["unlockFree"], "2");
    EXPECT_EQ(watched.stored["Mode"], "4");

    Launch second = play(data, "home_free_roam.script", "skip");
    EXPECT_FALSE(second.skipped()) << "the city loads without a video\n" << second.run.err;
}

// A script played after the first launch, and what the store holds after it.
struct Stored {
    std::string key, value, why;
};
struct Walk {
    std::string name;
    std::vector<std::pair<std::string, std::string>> before;  // stored before the script
    std::string script, ads = "skip", flags = "";
    std::vector<Stored> after;
};

// Names the case in test listings in place of its bytes.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class HomeWalk : public testing::TestWithParam<Walk> {};

TEST_P(HomeWalk, PlaysThroughAndStoresWhatThePlayerChose) {
    const Walk& walk = GetParam();
    AfterFirstLaunch data;
    for (const auto& [key, value] : walk.before) data.set(key, value);
    Launch run = play(data, walk.script, walk.ads, walk.flags);
    EXPECT_EQ(run.run.status, 0) << run.run.err;
    EXPECT_FALSE(run.skipped()) << run.run.err;
    for (const Stored& s : walk.after) EXPECT_EQ(run.stored[s.key], s.value) << s.key << ": " << s.why;
}

INSTANTIATE_TEST_SUITE_P(
    HomeScript, HomeWalk,
    testing::Values(
        // The fourth car of the garage, the first one that is neither stock nor free, costs 12000.
        Walk{"AGarageCarBoughtWithExactlyItsPriceLeavesNothing",
             {{"Tcoins", "12000"}},
             "home_garage_buy.script",
             "skip",
             "",
             {{"Car3", "3", "bought"}, {"CarID", "3", "selected"}, {"Tcoins", "0", "paid to the last coin"}}},
        Walk{"TrainingOpensTheRangeWhoseWayBackOpensTheModePage",
             {{"ZarmekCURRENT_MODE", "2"}},  // the bar was played last
             "home_training_and_back.script",
             "skip",
             "",
             {{"ZarmekCURRENT_MODE", "1", "Training opens the outdoor range"},
              {"Mode", "1", "Arrival was chosen on the mode page after the way back"}}},
        Walk{"TheBackKeyWalksOverlaysAndPagesAndOpensTheExitPanel",
             {},
             "home_back_key.script",
             "skip",
             "",
             {{"pauseback", "0", "back at the home panel"}}},
        Walk{"AMissionLeftThroughItsPausePanelReturnsToTheLevelPage",
             {},
             "home_mission_pause.script",
             "skip",
             "",
             {{"ArrivalLevelID", "0", "the mission played"},
              {"pauseback", "0", "quitting the game forgets where the last mission was left"}}},
        Walk{"AFailedMissionLeftForHomeReturnsToTheHomePanel",
             {},
             "home_mission_failed.script",
             "skip",
             "--debug-keys",
             {{"ArrivalLevelID", "0", "the mission played"},
              {"ArrivalLevelNum", "1", "a failed mission unlocks nothing"},
              {"pauseback", "0", "back at the home panel"}}},
        Walk{"FreeRoamingLeftForHomeReturnsToTheHomePanel",
             {{"unlockFree", "2"}},
             "home_free_roam_home.script",
             "skip",
             "",
             {{"pauseback", "0", "back at the home panel"}}}),
    [](const testing::TestParamInfo<Walk>& info) { return info.param.name; });

// Both homes open the same options panel; what it sets is stored under its own keys.
TEST(OptionsScript, BothHomesOpenTheOptionsPanelAndItsChangesAreStored) {
    AfterFirstLaunch data;
    Launch launch = play(data, "options_both_homes.script");
    EXPECT_EQ(launch.run.status, 0) << launch.run.err;
    EXPECT_FALSE(launch.skipped()) << launch.run.err;
    EXPECT_EQ(launch.stored["optTextSize"], "125");
    EXPECT_EQ(launch.stored["optAimSensitivity"], "1.5");
    EXPECT_EQ(launch.stored["controll"], "2");
    EXPECT_EQ(launch.stored["optSlowMotion"], "1");
    EXPECT_EQ(launch.stored["optEffectsVolume"], "0.9");
}

} // namespace
} // namespace pr
