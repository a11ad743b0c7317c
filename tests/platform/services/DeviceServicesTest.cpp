/*
 * Checks which addresses reach the program that opens them, and in what form, by installing a
 * small script that saves its first argument to a file. The script runs as a separate process, so
 * the tests wait for its file before comparing. The frame rate and vsync checks need no script.
 * The opener and the log sink are shared by the process, so they are set before each test and put
 * back after it.
 */
#include "platform/core/Log.h"
#include "platform/services/DeviceServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pr {
namespace {

namespace fs = std::filesystem;

// An opener that writes the address it was given into a file.
class DeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("device-services-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const fs::path opener = dir_ / "opener.sh";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > " << (dir_ / "opened").string() << "\n";
        fs::permissions(opener, fs::perms::owner_all);
        DeviceServices::setUrlOpener(opener.string());
        setLogSink([](LogLevel, const std::string&) {});
    }
    void TearDown() override {
        DeviceServices::setUrlOpener("xdg-open");
        setLogSink(nullptr);
        // A leftover file would make opened() in the next test return at once with the old
        // address.
        fs::remove_all(dir_);
    }
    std::string opened() {
        const fs::path file = dir_ / "opened";
        // Waits at most 200 * 10 ms = 2 s. The shell creates the file before printf fills it,
        // hence the short extra pause. If no file appears, the result is empty.
        for (int i = 0; i < 200 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(DeviceServicesTest, OpensWebAddressesAsOneArgumentWithoutAShell) {
    const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}x);d`touch${IFS}y`";
    ASSERT_TRUE(DeviceServices::openURL(url));
    EXPECT_EQ(opened(), url); // a shell would have expanded the substitutions
}

TEST_F(DeviceServicesTest, RefusesEverythingButHttpAndHttps) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "https://", "",
                            "https://example.com/a b", "http://example.com/\n--help", "mailto:a@b.c"}) {
        EXPECT_FALSE(DeviceServices::openURL(url)) << url;
    }
    // The scheme is matched in either case, and the address is passed on as written.
    EXPECT_TRUE(DeviceServices::openURL("HTTP://example.com"));
    EXPECT_EQ(opened(), "HTTP://example.com");
}

TEST(DeviceSettingsTest, FrameRateAndVsyncKeepSaneValues) {
    DeviceServices::setTargetFrameRate(0);
    // Zero is stored as -1, while a negative vsync count becomes 0.
    EXPECT_EQ(DeviceServices::targetFrameRate(), -1);
    DeviceServices::setTargetFrameRate(30);
    EXPECT_EQ(DeviceServices::targetFrameRate(), 30);
    DeviceServices::setTargetFrameRate(-1);
    DeviceServices::setVSyncCount(-3);
    EXPECT_EQ(DeviceServices::vSyncCount(), 0);
    DeviceServices::setVSyncCount(1);
    EXPECT_FALSE(DeviceServices::version().empty());
}

} // namespace
} // namespace pr
