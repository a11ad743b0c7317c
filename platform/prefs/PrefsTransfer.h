#pragma once
// `precinct prefs export FILE` and `prefs import FILE`: every value of the
// store as one JSON file, and back. The file:
//   { "precinct-prefs": 1,
//     "values": [ { "key": "Tcoins", "type": "int", "value": 120 },
//                 { "key": "ZarmekSENSE", "type": "float", "value": 0.5 },
//                 { "key": "name", "type": "string", "value": "玩家" } ] }
// A float that is not finite is written "nan", "inf" or "-inf". An import
// replaces every value of the store with those of the file, in one commit;
// a file that is not a whole, valid export changes nothing and is reported
// with the reason (the entry and what is wrong with it).
#include <filesystem>
#include <ostream>
#include <string>

namespace pr {

// Both return the exit status: 0 done, 1 failed (one line on `err`).
int exportPrefs(const std::filesystem::path& store, const std::filesystem::path& file, std::ostream& err);
int importPrefs(const std::filesystem::path& store, const std::filesystem::path& file, std::ostream& err);

} // namespace pr
