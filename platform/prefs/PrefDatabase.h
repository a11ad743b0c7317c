#pragma once
// The SQLite file behind a persistent preference store.
//
// Schema (the file's application_id is 0x50524546, "PREF", so a file is
// recognised as a store and not mistaken for some other database):
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//                       type INTEGER NOT NULL,  -- PrefType: 1 int, 2 float, 3 string
//                       value) WITHOUT ROWID
// int values are INTEGER, float values REAL (NULL stands for NaN, which
// SQLite cannot store), string values TEXT. Keys and values are always bound
// as parameters, so any byte string is a valid key.
//
// The file is in WAL journal mode with synchronous=FULL: every commit is on
// the disk when write() returns, so neither a killed process nor a power cut
// loses a committed change, and a torn write never damages committed data.
// The fsync this costs is paid only by frames that changed something.
#include "platform/prefs/PrefChanges.h"
#include "platform/prefs/PrefValue.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pr {

// The file could not be used now (locked, no permission, disk full, ...):
// it may be fine, so it is left alone.
class PrefFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file holds something that is not a readable preference store.
class PrefFileDamaged : public PrefFileError {
public:
    using PrefFileError::PrefFileError;
};

class PrefDatabase {
public:
    struct Contents {
        PrefMap values;
        // One line per row that was left out (unknown type, value of the wrong
        // kind); those rows stay in the file untouched.
        std::vector<std::string> skipped;
    };

    // Opens the file, creating it with the schema when it is new or empty.
    // Throws PrefFileDamaged or PrefFileError.
    explicit PrefDatabase(const std::filesystem::path& file);
    // Reads every row without changing anything in the file's folder: no
    // schema, no side files, no repair. A missing or empty file reads as
    // empty. Throws as load() does, or PrefFileError when it cannot be opened.
    static Contents read(const std::filesystem::path& file);
    ~PrefDatabase();
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    // Reads every row. Throws PrefFileDamaged when the rows cannot be read.
    Contents load();
    // Applies the changes in one transaction, or throws PrefFileError and
    // leaves the file as it was.
    void write(const PrefChanges& changes);
    // Writes a whole copy of the store, as committed, to `copy` (replaced)
    // through SQLite's backup interface. Throws PrefFileError.
    void copyTo(const std::filesystem::path& copy);

private:
    struct ReadOnly {};
    PrefDatabase(const std::filesystem::path& file, ReadOnly);

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    int connect(const std::string& name, int flags);
    void execute(const char* sql);
    long long queryNumber(const char* sql);
    // True for a new, empty file. Throws PrefFileDamaged for a database that
    // is not a store, before anything is written to it.
    bool isNewFile();
    void createSchema();
    Statement prepare(const char* sql);
    void run(sqlite3_stmt* statement);
    void writeValue(const std::string& key, const PrefValue& value);
    void writeDelete(const std::string& key);

    // Declared first so it is closed after the statements are finalized.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement begin_, commit_, rollback_, selectAll_, upsert_, deleteOne_, deleteAll_;
};

} // namespace pr
