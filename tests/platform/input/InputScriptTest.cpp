/*
 * Checks how the text of an input script becomes a list of timed commands and how bad scripts are
 * refused. The describe overloads turn points, commands and whole scripts into short text, so that
 * tables can pair an input line with its expected result. Parsing either returns a script or
 * throws one InputScriptError that carries the problems with their line numbers. The load tests
 * write real files into the temporary folder and check which paths are accepted and how the path
 * appears in messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/InputScript.h"

namespace pr {
namespace {

std::string describe(const ScriptPoint& point) {
    std::ostringstream out;
    // A target point is named by its path and has no coordinates to print, so it returns before
    // the stream is used.
    if (point.space == ScriptPoint::Space::Target) return "@" + point.target;
    if (point.space == ScriptPoint::Space::Pixels) out << "px";
    out << "(" << point.xy.x << "," << point.xy.y << ")";
    return out.str();
}

// One command as a short line of text, so a table can list what a line becomes.
std::string describe(const ScriptCommand& command) {
    std::ostringstream out;
    out << command.time << " ";
    std::visit(
        [&](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            // The choice is made at compile time because the lambda is instantiated for each
            // command type, and a plain if would have to compile action.from for types that lack
            // it.
            if constexpr (std::is_same_v<Action, StrokeCommand>) {
                out << "stroke " << describe(action.from);
                // Without an end point the stroke stays in place, as for tap and hold. Drag and
                // swipe set one.
                if (action.to) out << "->" << describe(*action.to);
                out << " " << action.duration << " finger " << action.finger;
            } else if constexpr (std::is_same_v<Action, FingerDownCommand>) {
                out << "down " << describe(action.at) << " finger " << action.finger;
            } else if constexpr (std::is_same_v<Action, FingerUpCommand>) {
                // Releasing a finger needs no position, and "here" stands for its absence.
                out << "up " << (action.at ? describe(*action.at) : "here") << " finger " << action.finger;
            } else if constexpr (std::is_same_v<Action, KeyCommand>) {
                out << "key " << keyName(action.key) << (action.down ? " down" : " up");
            } else if constexpr (std::is_same_v<Action, TiltCommand>) {
                out << "tilt " << action.acceleration.x << " " << action.acceleration.y << " "
                    << action.acceleration.z;
            } else if constexpr (std::is_same_v<Action, PadCommand>) {
                out << "pad " << static_cast<int>(action.button) << (action.down ? " down" : " up");
            } else if constexpr (std::is_same_v<Action, FocusCommand>) {
                out << (action.focused ? "focus" : "blur");
            } else {
                // The last branch takes whatever type is left and reads kind and path, so a new
                // command type without these members fails to compile until it gets a branch of
                // its own.
                out << (action.kind == ScriptRequest::Kind::Quit ? "quit" : "screenshot " + action.path);
            }
        },
        command.action);
    return out.str();
}

std::string describe(const InputScript& script) {
    std::string text;
    // The separator is left out while the text is empty, so a script without commands gives an
    // empty string, as the comment-only row expects.
    for (const ScriptCommand& command : script.commands()) text += (text.empty() ? "" : "; ") + describe(command);
    return text;
}

struct GoodLine {
    const char* line;
    const char* commands;
};

TEST(InputScriptParse, GoodLines) {
    // Several words share one command type: a tap is a stroke of duration 0, and a swipe without a
    // time takes 0.15. One line may also give two commands at the same time, as key does with down
    // and up, and drag2 with strokes on fingers 0 and 1.
    const GoodLine cases[] = {
        {"tap 960 540", "0 stroke (960,540) 0 finger 0"},
        {"tap @Canvas/Panel/OK", "0 stroke @Canvas/Panel/OK 0 finger 0"},
        {"  tap px 10 20.5 finger 2  ", "0 stroke px(10,20.5) 0 finger 2"},
        {"at 1.5 hold 100 100 2", "1.5 stroke (100,100) 2 finger 0"},
        {"drag 0 0 100 50 0.5 # to the right", "0 stroke (0,0)->(100,50) 0.5 finger 0"},
        {"swipe 0 0 @List/End", "0 stroke (0,0)->@List/End 0.15 finger 0"},
        {"swipe 0 0 100 0 0.3 finger 1", "0 stroke (0,0)->(100,0) 0.3 finger 1"},
        {"drag2 0 0 10 0 px 20 0 30 0 1",
         "0 stroke (0,0)->(10,0) 1 finger 0; 0 stroke px(20,0)->(30,0) 1 finger 1"},
        {"down @Pedal/Gas finger 1", "0 down @Pedal/Gas finger 1"},
        {"up", "0 up here finger 0"},
        {"up 5 5 finger 1", "0 up (5,5) finger 1"},
        {"key space", "0 key space down; 0 key space up"},
        {"keydown W", "0 key w down"},
        {"keyup esc", "0 key escape up"},
        {"tilt 0.5 0 -0.8", "0 tilt 0.5 0 -0.8"},
        {"at 2 blur", "2 blur"},
        {"focus", "0 focus"},
        {"pad right", "0 pad 11 down; 0 pad 11 up"},
        {"screenshot shots/menu.png", "0 screenshot shots/menu.png"},
        {"quit", "0 quit"},
        {"   # only a comment", ""},
        {"", ""},
    };
    for (const GoodLine& good : cases) {
        // Adds the script line to any failure message, since all rows share one assertion.
        SCOPED_TRACE(good.line);
        EXPECT_EQ(describe(InputScript::parse(good.line)), good.commands);
    }
}

TEST(InputScriptParse, RelativeTimesFollowWaitsAndDurationsAndAtResetsTheClock) {
    // The clock starts at 0 and the wait moves it to 0.5, where the drag starts. The drag lasts 1,
    // so the next tap falls at 1.5. "at 0.2" sets the clock back, and the last tap stays at 0.2
    // because a key takes no time. The first line ends in CR LF to show that both line endings
    // work.
    const InputScript script = InputScript::parse(
        "tap 1 1\r\n"
        "wait 0.5\n"
        "drag 0 0 1 1 1\n"
        "tap 2 2\n"
        "at 0.2 key a\n"
        "tap 3 3\n");
    // Commands come out ordered by time, and those with equal times keep the order in which they
    // were written.
    EXPECT_EQ(describe(script),
              "0 stroke (1,1) 0 finger 0; 0.2 key a down; 0.2 key a up; 0.2 stroke (3,3) 0 finger 0; "
              "0.5 stroke (0,0)->(1,1) 1 finger 0; 1.5 stroke (2,2) 0 finger 0");
    EXPECT_EQ(script.commands().back().line, 4);
}

struct BadLine {
    const char* line;
    const char* error;
};

TEST(InputScriptParse, BadLinesNameTheirLineAndProblem) {
    // Each row holds a single problem. The last one contains a control byte, which the message
    // must show as a readable escape.
    const BadLine cases[] = {
        {"tapp 1 1", "unknown command 'tapp'"},
        {"tap 1", "missing y of a position"},
        {"tap", "missing position (X Y, px X Y or @path)"},
        {"tap x 1", "'x' is not a number (expected x of a position)"},
        {"tap inf 1", "'inf' is not a number (expected x of a position)"},
        {"tap 1 1 extra", "unexpected 'extra' at the end of the command"},
        {"tap @", "'@' needs an element path, like @Canvas/Panel/OK"},
        {"tap 1 1 finger 12", "finger must be a whole number from 0 to 9"},
        {"tap 1 1 finger 0.5", "finger must be a whole number from 0 to 9"},
        {"drag 0 0 1 1", "missing drag time"},
        {"hold 1 1 -2", "hold time must not be negative"},
        {"wait", "missing wait time"},
        {"wait 1 tap 1 1", "unexpected 'tap' at the end of the command"},
        {"at -1 tap 1 1", "time after 'at' must not be negative"},
        {"at 2", "missing command after 'at TIME'"},
        {"at 2 wait 1", "'at TIME' must be followed by a command"},
        {"key nosuchkey", "unknown key 'nosuchkey'"},
        {"pad z", "unknown pad button 'z'"},
        {"tilt 0 0", "missing tilt z"},
        {"screenshot", "missing screenshot file"},
        {"quit now", "unexpected 'now' at the end of the command"},
        {"ta\x01p 1 1", "unknown command 'ta\\x01p'"},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.line);
        try {
            InputScript::parse(std::string("tap 1 1\n") + bad.line + "\nquit\n");
            // This failure is not fatal, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& error) {
            // Fatal, because the next lines index the first error.
            ASSERT_EQ(error.errors().size(), 1u);
            EXPECT_EQ(error.errors()[0].line, 2);
            EXPECT_EQ(error.errors()[0].message, bad.error);
        }
    }
}

TEST(InputScriptParse, EveryErrorIsListedAndTheScriptRejected) {
    try {
        // The good wait between the two bad lines shows that parsing continues after an error.
        // Although two lines are valid, the exception means the caller gets no script at all.
        InputScript::parse("tap 1 1\nbogus\nwait 0.1\ndrag 1 1\n", "menu.txt");
        FAIL() << "accepted";
    } catch (const InputScriptError& error) {
        EXPECT_STREQ(error.what(),
                     "menu.txt:2: unknown command 'bogus'\n"
                     "menu.txt:4: missing position (X Y, px X Y or @path)");
    }
}

TEST(InputScriptParse, ByteOrderMarkIsSkippedAndBadBytesAreReportedReadably) {
    // The three leading bytes are the UTF-8 byte order mark. Left in place, they would become part
    // of the first word.
    EXPECT_EQ(InputScript::parse("\xEF\xBB\xBFtap 1 1\n").commands().size(), 1u);

    const std::string longWord(3'000'000, 'w');
    // The length is given because the literal contains a NUL, at which the constructor without a
    // length would stop. The two lines are 8 and 9 bytes long.
    const std::string withNul("tap 1 1\nta\0p 1 1\n", 17);
    const std::string text = withNul + longWord + "\n";
    try {
        InputScript::parse(text, "bad.txt");
        FAIL() << "accepted";
    } catch (const InputScriptError& error) {
        // An overlong word is cut to its first 40 bytes and its full length is stated, so the
        // message stays short even for a word of three million bytes.
        EXPECT_STREQ(error.what(), ("bad.txt:2: holds a NUL byte; a script is plain text\n"
                                    "bad.txt:3: unknown command '" + std::string(40, 'w') +
                                    "' (cut; 3000000 bytes long)").c_str());
    }

    // A binary file fails on nearly every line; only the first problems are listed.
    std::string binary;
    for (int i = 0; i < 100; ++i) binary += "\x01\n";
    try {
        InputScript::parse(binary);
        FAIL() << "accepted";
    } catch (const InputScriptError& error) {
        // Twenty problems are listed and one closing entry counts the rest: 100 - 20 = 80.
        ASSERT_EQ(error.errors().size(), 21u);
        EXPECT_EQ(error.errors().back().message, "and 80 more lines with problems");
    }
}

TEST(InputScriptLoad, RefusesWhatIsNotAShortRegularFile) {
    const auto dir = std::filesystem::temp_directory_path() / "precinct-input-script-refusals";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before load reads it. It is one byte over the limit of 1 MiB.
    std::ofstream(dir / "huge.txt") << std::string((1 << 20) + 1, '#');
    std::ofstream(dir / "limit.txt") << std::string(1 << 20, '#');
    // The device row never reaches an end of file, so it has to be refused for what it is and not
    // by reading it to the end.
    const struct {
        std::filesystem::path path;
        const char* problem;
    } cases[] = {
        {dir, "is a folder, not a script file"},
        {"/dev/zero", "is not a regular file; a script is a text file, not a device or a pipe"},
        {dir / "huge.txt", "is larger than 1 MiB; a script is a short text file"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::load(c.path);
            ADD_FAILURE() << "accepted " << c.path;
        } catch (const InputScriptError& error) {
            // These problems concern the whole file, so the message has the path but no line
            // number.
            EXPECT_EQ(std::string(error.what()), c.path.string() + ": " + c.problem);
        }
    }
    // The file is one long comment of exactly 1 MiB, so it loads and gives no commands.
    EXPECT_TRUE(InputScript::load(dir / "limit.txt").commands().empty()) << "a file at the limit is read";
    std::filesystem::remove_all(dir);
}

TEST(InputScriptLoad, ReadsAFileAndNamesItInErrors) {
    const auto dir = std::filesystem::temp_directory_path() / "precinct-input-script-test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "play.txt";
    std::ofstream(path) << "tap 10 10\nwait 1\nquit\n";
    const InputScript script = InputScript::load(path);
    EXPECT_EQ(script.source(), path.string());
    // The wait only moves the clock and leaves no command, so three lines give two.
    EXPECT_EQ(script.commands().size(), 2u);

    // Opening the stream again empties the file first, so only the new text is parsed.
    std::ofstream(path) << "tap 10 10\njump\n";
    try {
        InputScript::load(path);
        ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& error) {
        EXPECT_EQ(std::string(error.what()), path.string() + ":2: unknown command 'jump'");
    }
    std::filesystem::remove_all(dir);

    try {
        InputScript::load(dir / "missing.txt");
        FAIL() << "loaded a missing file";
    } catch (const InputScriptError& error) {
        EXPECT_EQ(error.errors().at(0).line, 0);
        EXPECT_EQ(std::string(error.what()), (dir / "missing.txt").string() + ": cannot open the script file");
    }
}

}  // namespace
}  // namespace pr
