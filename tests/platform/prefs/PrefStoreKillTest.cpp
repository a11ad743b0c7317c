// A process killed with SIGKILL in the middle of its frames must leave every
// value it had committed, and a file that opens cleanly.
#include "platform/prefs/PrefStore.h"

#include "PrefsTestFiles.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace pr {
namespace {

std::string valueFor(int frame) { return "value of frame " + std::to_string(frame); }

// The child: continues from the last frame on disk, one commit per frame,
// and reports each committed frame number on `progress`. Never returns.
[[noreturn]] void writeFramesForever(const std::filesystem::path& file, int progress) {
    PrefStore store = PrefStore::open(file);
    for (int frame = store.getInt("frame", -1) + 1;; ++frame) {
        store.setInt("frame", frame);
        store.setString("key" + std::to_string(frame), valueFor(frame));
        store.setFloat("speed", static_cast<float>(frame) * 0.5f);
        if (frame % 7 == 0)
            store.deleteKey("key" + std::to_string(frame - 3));
        if (!store.commit())
            _exit(3);
        if (write(progress, &frame, sizeof frame) != sizeof frame)
            _exit(4);
    }
}

// Reads one acknowledged frame number; false when the child is gone or silent for too long.
bool readAck(int fd, int& frame) {
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, 20000) == 1 && read(fd, &frame, sizeof frame) == sizeof frame;
}

TEST(PrefStoreKillTest, EveryAcknowledgedCommitSurvivesSigkill) {
    const test::TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    int lastAcked = -1;
    // Several rounds, each killed after a different number of frames, so the
    // kill lands at different points of a commit and each round reopens a killed file.
    for (const int framesThisRound : {40, 113, 257}) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeFramesForever(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        const int stopAt = lastAcked + framesThisRound;
        int frame = -1;
        while (lastAcked < stopAt && readAck(pipeFds[0], frame))
            lastAcked = frame;
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early: " << status;
        while (read(pipeFds[0], &frame, sizeof frame) == sizeof frame) // acks sent just before the kill
            lastAcked = frame;
        close(pipeFds[0]);
        ASSERT_GE(lastAcked, stopAt);

        std::ostringstream log;
        const PrefStore store = PrefStore::open(file, log);
        EXPECT_EQ(log.str(), "");
        ASSERT_GE(store.getInt("frame", -1), lastAcked);
        const int onDisk = store.getInt("frame");
        EXPECT_EQ(store.getFloat("speed"), static_cast<float>(onDisk) * 0.5f);
        for (int i = 0; i <= onDisk; ++i) {
            const bool deleted = (i + 3) % 7 == 0 && i + 3 <= onDisk;
            ASSERT_EQ(store.getString("key" + std::to_string(i)), deleted ? "" : valueFor(i)) << "frame " << i;
        }
    }
}

} // namespace
} // namespace pr
