#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptCommand.h"

namespace pr {

// A word as a message shows it: in quotes, cut short when overlong, with
// control bytes written as \xNN so nothing invisible hides in it.
std::string quotedWord(std::string_view word);

// A problem on the line being read; the parser adds the line number.
class ScriptLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the words of one script line in order. Words are separated by blanks;
// a word starting with '#' starts a comment that runs to the end of the line.
// Every read that fails throws ScriptLineError with a message for the writer.
class ScriptLineReader {
public:
    explicit ScriptLineReader(std::string_view line);

    bool atEnd() const { return next_ == words_.size(); }
    bool nextIs(std::string_view word) const { return !atEnd() && words_[next_] == word; }

    std::string_view word(std::string_view what);
    double number(std::string_view what);
    double duration(std::string_view what);  // a number that is not negative
    ScriptPoint point();                     // X Y | px X Y | @path
    int fingerOption();                      // an optional "finger N"; 0 when absent
    void expectEnd() const;

private:
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
};

}  // namespace pr
