#pragma once
// Typed preference values by key, kept in memory and saved to a SQLite file.
//
// Reads come from memory. Writes change memory at once and are remembered as
// pending; commit() saves every pending set, delete and delete-all in one
// transaction. The game commits at the end of every frame and at exit, so a
// crash loses at most the last frame. Changes not committed when the store is
// destroyed are dropped, exactly as a crash would drop them.
//
// A value read through the getter of another type gives the fallback:
// setString("a", "x") then getInt("a", 7) is 7.
//
// The file format is described in PrefDatabase.h. A file that is not a
// readable store is renamed to "<file>.corrupt-<timestamp>" (never deleted),
// a line naming both files goes to the log, and the store starts empty. A
// file that can be read but not written (a read-only folder, a full disk)
// gives its values and a line saying progress cannot be saved; commits fail
// and now and then try the file again, so saving resumes once the cause is
// gone. When there is no file to read and none can be made, the store works
// in memory only.
#include "platform/prefs/PrefChanges.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefValue.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class PrefStore {
public:
    // A store in memory only, for tests and tools.
    PrefStore();
    // The store saved in `file`; its folders are created. Problems are written
    // to `log` (one line each) and kept in messages(); this never throws.
    static PrefStore open(const std::filesystem::path& file, std::ostream& log = std::cerr);

    PrefStore(PrefStore&&) noexcept;
    PrefStore& operator=(PrefStore&&) noexcept;
    ~PrefStore();

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    // Stores a value of whichever type it holds.
    void set(std::string_view key, PrefValue value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Saves the pending changes in one transaction. On failure they stay
    // pending for the next commit, the failure is logged once, and this
    // returns false. A memory-only store always succeeds.
    bool commit();
    // Failed commits of a store that could not be opened for writing between
    // two tries to open it again.
    static constexpr int kCommitsBetweenReopens = 300;

    // Every value, for listing.
    const PrefMap& values() const { return values_; }
    // The file the store is saved in; empty when it lives in memory only.
    const std::filesystem::path& file() const { return file_; }
    // The lines written to the log since the store was opened.
    const std::vector<std::string>& messages() const { return messages_; }

    // Good copies of the file: after a commit the store copies itself to
    // "<file>.copy-1", at most once a minute (by that copy's age), and the
    // older copies move on to -2 and -3. A damaged file is moved aside as
    // always and the store restarts from the newest copy that reads.
    static constexpr int kCopies = 3;
    static constexpr int kSecondsBetweenCopies = 60;
    // Copy n (1 the newest) of the store saved in `file`.
    static std::filesystem::path copyPath(const std::filesystem::path& file, int n);

private:
    explicit PrefStore(std::ostream& log);

    // The value of `key` if it is stored as a T.
    template <typename T>
    const T* find(std::string_view key) const;
    std::unique_ptr<PrefDatabase> openDatabase(const std::filesystem::path& file);
    std::unique_ptr<PrefDatabase> loadFrom(const std::filesystem::path& file);
    void take(const std::filesystem::path& file, PrefDatabase::Contents contents);
    void readWithoutWriting(const std::filesystem::path& file, const std::string& why);
    bool reopenForWriting();
    void note(std::string message);
    void keepCopy();
    // The newest copy that reads as a store, or an empty path.
    static std::filesystem::path newestGoodCopy(const std::filesystem::path& file);

    PrefMap values_;
    PrefChanges pending_;
    std::unique_ptr<PrefDatabase> database_;
    std::filesystem::path file_;
    std::vector<std::string> messages_;
    std::ostream* log_;
    bool commitFailing_ = false;
    bool readOnly_ = false;  // file_ was read but could not be opened for writing
    int commitsSinceReopen_ = 0;
};

} // namespace pr
