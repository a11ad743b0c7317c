/*
 * Turns the argument list into an Options value or a one-line error. parseCommandLine walks the
 * arguments once from left to right, and the small parsers above it check numbers and sizes. The
 * first bad argument ends the parse, while rules that tie two options together wait until the loop
 * is done. Carrying out the chosen command is left to the caller.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace pr {

namespace {

bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops at the first character it cannot use, so the whole text must have been
    // consumed: "12x" fails, as do an empty string and a number too large for int.
    return ec == std::errc() && p == end;
}

bool parseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        // stof ignores trailing text, which the count catches: "0.5s" uses 3 of 4 characters. It
        // also accepts "inf" and "nan", so the result must be finite. Text without a number makes
        // it throw.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x, so "1280x720" gives 1280 and 720, while "100x200x300" leaves
    // "200x300" for the height and is refused. w and h may already be changed on failure; the
    // caller drops its Options then.
    const size_t x = s.find('x');
    return x != std::string::npos && parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}

} // namespace

const char* usageText() {
    return "usage: precinct [--headless] [--scene NAME] [--frames N] [--fixed-dt S] [--data-dir DIR]\n"
           "                [--content-dir DIR] [--window WxH] [--fullscreen] [--script FILE]\n"
           "                [--screenshot FILE --at-frame N] [--ads complete|skip|unavailable]\n"
           "                [--debug-keys]   (F5, F6, F7 in a level: break a target, spend a bullet, hit a person)\n"
           "       precinct [--data-dir DIR] prefs dump|get KEY|set KEY VALUE|reset|export FILE|import FILE\n"
           "       precinct [--content-dir DIR] validate\n"
           "       precinct --help | --version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a value read it here; a missing value is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            // Moves i past the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.command = Options::Command::Help;
        else if (a == "--version") o.command = Options::Command::Version;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--debug-keys") o.debugKeys = true;
        else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--frames") {
            // When the value is missing, v is still empty and the message shows empty quotes.
            if (!value(v) || !parseInt(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number of frames, got \"" + v + "\"");
        } else if (a == "--fixed-dt") {
            // Zero is refused because Options uses 0 to mean real time; exactly 1 passes.
            if (!value(v) || !parseFloat(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1)
                return fail("--fixed-dt needs seconds between 0 and 1, got \"" + v + "\"");
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v) || v.empty()) return fail("--content-dir needs a folder");
            o.contentDir = v;
        } else if (a == "--window") {
            if (!value(v) || !parseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs WIDTHxHEIGHT (64..16384), got \"" + v + "\"");
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a PNG file");
            o.screenshot = v;
        } else if (a == "--at-frame") {
            if (!value(v) || !parseInt(v, o.screenshotFrame) || o.screenshotFrame < 0)
                return fail("--at-frame needs a frame number, got \"" + v + "\"");
        } else if (a == "--ads") {
            if (!value(v)) return fail("--ads needs a value: complete, skip or unavailable");
            if (v != "complete" && v != "skip" && v != "unavailable")
                return fail("--ads needs complete, skip or unavailable, got \"" + v + "\"");
            o.ads = v;
        } else if (a == "prefs") {
            o.command = Options::Command::Prefs;
            // Everything after this word is handed on unread, so --data-dir must come before it:
            // "prefs get KEY" leaves "get" and "KEY" here.
            o.prefsArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a == "validate") {
            // Unlike prefs, this does not end the loop, so options after it still count.
            o.command = Options::Command::Validate;
        } else {
            return fail("unknown option \"" + a + "\" (see --help)");
        }
    }
    // Checked after the loop so that the pair can be given in either order; a negative frame means
    // none was given.
    if (!o.screenshot.empty() && o.screenshotFrame < 0) return fail("--screenshot needs --at-frame N");
    if (o.screenshot.empty() && o.screenshotFrame >= 0) return fail("--at-frame goes with --screenshot FILE");
    return ParseResult{o, ""};
}

} // namespace pr
