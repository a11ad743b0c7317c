#pragma once
// The `precinct [--data-dir DIR] prefs ...` command: reads and edits the
// preference store in a data folder.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace pr {

// `args` are the words after "prefs":
//   dump     every value sorted by key, one per line: KEY<TAB>TYPE<TAB>VALUE with
//            TYPE int, float or string; a backslash, tab, newline or carriage
//            return inside a key or value is written \\ \t \n \r to keep lines whole
//   get KEY  the value as stored; exit status 1 when the key is missing
//   set [--int|--float|--string] KEY VALUE
//            without a type flag VALUE is stored as an int if it is one whole
//            int, else as a float if it is one whole finite float, else as a string
//   reset    deletes every value
//   export FILE / import FILE
//            every value as one JSON file and back (PrefsTransfer.h)
// dump and get change nothing in the data folder: a missing store lists
// nothing, and a damaged one is reported (status 1) and left for the game's
// start or reset to move aside.
// Returns the exit status: 0 done, 1 key missing or store file unusable or damaged,
// 2 bad or missing arguments (one line on `err`, before the store is touched).
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

} // namespace pr
