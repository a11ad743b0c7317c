/*
 * Keeps requested screenshot paths in one process-wide list, created on first use, until
 * takeRequests() hands them over and leaves the list empty.
 */
#include "platform/render/ScreenCapture.h"

#include <utility>

namespace pr {
namespace {
std::vector<std::string>& queue() {
    static std::vector<std::string> requests;
    return requests;
}
} // namespace

void ScreenCapture::request(std::string pngPath) { queue().push_back(std::move(pngPath)); }
bool ScreenCapture::pending() { return !queue().empty(); }
std::vector<std::string> ScreenCapture::takeRequests() { return std::exchange(queue(), {}); }

} // namespace pr
