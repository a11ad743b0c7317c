/*
 * Holds process-wide device settings and passes requests on to the system. The frame rate, vsync
 * count and debug flag are only stored here for others to read. openURL() checks the address
 * before launch() starts the opener program in a separate process.
 */
#include "platform/services/DeviceServices.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace pr {
namespace {

int targetFrameRate_ = -1;
int vSyncCount_ = 1;
std::string opener_ = "xdg-open";
bool debugKeys_ = false;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, since std::equal reads as many characters of text as the
    // prefix has. Only text is lowered, so prefixes must be given in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

bool isWebAddress(std::string_view url) {
    const std::size_t schemeLength = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes of UTF-8 text are negative and would fall under the 0x20
        // limit without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// Starts the opener in a grandchild so it never lingers as a zombie of ours.
bool launch(const std::string& program, const std::string& argument) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            // The argument goes over as a single string with no shell between, so characters such
            // as & keep no special meaning.
            execlp(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
            // Reached only if the exec fails; _exit skips the exit handlers and stream flushing
            // copied from the parent.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Waits only for the middle process, which exits at once, so the caller is not held up while
    // the opener runs. The status is that process's own and does not tell whether the opener
    // started.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int DeviceServices::targetFrameRate() { return targetFrameRate_; }
// Zero and negative rates all become -1, so readers have one value to test for no set rate.
void DeviceServices::setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1; }
int DeviceServices::vSyncCount() { return vSyncCount_; }
void DeviceServices::setVSyncCount(int count) { vSyncCount_ = std::max(count, 0); }

std::string DeviceServices::version() { return PRECINCT_VERSION; }

bool DeviceServices::openURL(std::string_view url) {
    if (!isWebAddress(url)) {
        logWarning("not opening \"" + std::string(url) + "\": only http and https addresses open");
        return false;
    }
    return launch(opener_, std::string(url));
}

void DeviceServices::setUrlOpener(std::string program) { opener_ = std::move(program); }

void DeviceServices::quit() {
    if (Runtime* rt = Runtime::current()) rt->requestQuit();
}

bool DeviceServices::debugKeys() { return debugKeys_; }
void DeviceServices::setDebugKeys(bool on) { debugKeys_ = on; }

} // namespace pr
