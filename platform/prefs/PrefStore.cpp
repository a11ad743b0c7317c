/*
 * Keeps preferences in a map in memory and mirrors changes to a SQLite file through
 * `PrefDatabase`. `open` takes one of three routes: a writable database, values read from a file
 * that cannot be written, or memory only. `database_`, `file_` and `readOnly_` record which one
 * was taken, and `commit` branches on them. Setters and deletes change `values_` at once and
 * record the same change in `pending_`, which is emptied only after a successful save. A save is
 * followed by `keepCopy`, whose rotated copies are what `openDatabase` restores from when the file
 * is damaged.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/prefs/PrefDatabase.h"

#include <chrono>
#include <ctime>

namespace pr {

namespace fs = std::filesystem;

namespace {

// "<file>.corrupt-<local time>", with a counter when that name is taken.
fs::path asideName(const fs::path& file) {
    // The stamp has one-second resolution, so two files set aside within the same second need the
    // counter: the first gets the plain name, the next one ends in "-2", then "-3".
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += ".corrupt-";
    base += stamp;
    fs::path aside = base;
    for (int counter = 2; fs::exists(aside); ++counter) {
        aside = base;
        aside += "-" + std::to_string(counter);
    }
    return aside;
}

// Renames the file out of the way and returns its new name. SQLite's side
// files go along with it, so a stale journal is never applied to a fresh store.
fs::path moveAside(const fs::path& file) {
    const fs::path aside = asideName(file);
    // The empty suffix stands for the database file itself. Side files that do not exist are
    // skipped, and the others keep their suffix after the new name, so they still match the
    // renamed database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path from = file;
        from += suffix;
        fs::path to = aside;
        to += suffix;
        if (fs::exists(from))
            fs::rename(from, to);
    }
    return aside;
}

} // namespace

PrefStore::PrefStore() : PrefStore(std::cerr) {}

// Only the address of the stream is kept, so the stream must outlive the store and any store moved
// from it.
PrefStore::PrefStore(std::ostream& log) : log_(&log) {}

PrefStore::PrefStore(PrefStore&&) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&&) noexcept = default;
PrefStore::~PrefStore() = default;

PrefStore PrefStore::open(const fs::path& file, std::ostream& log) {
    PrefStore store(log);
    try {
        if (file.has_parent_path())
            fs::create_directories(file.parent_path());
        // `file_` is set only after the database has opened and loaded. An empty `file_` is how
        // callers recognise a store that lives in memory only. The catch below takes in file
        // system errors from creating folders as well as database errors.
        store.database_ = store.openDatabase(file);
        store.file_ = file;
    } catch (const std::exception& error) {
        store.readWithoutWriting(file, error.what());
    }
    return store;
}

// The player keeps the progress the file holds even when it cannot be saved to.
void PrefStore::readWithoutWriting(const fs::path& file, const std::string& why) {
    std::error_code unknown;
    try {
        // The error code overload turns a failed lookup into "not there". The exception thrown
        // here is caught just below, so a missing file and an unreadable one end the same way: in
        // memory, with `file_` still empty.
        if (!fs::exists(file, unknown))
            throw PrefFileError("there is no file to read");
        take(file, PrefDatabase::read(file));
    } catch (const std::exception&) {
        note("prefs: cannot use " + file.string() + " (" + why + "); preferences are kept in memory only");
        return;
    }
    // `database_` stays null in this state. Together with `readOnly_` that makes `commit` go
    // through `reopenForWriting` before it can write anything.
    file_ = file;
    readOnly_ = true;
    note("prefs: cannot save to " + file.string() + " (" + why +
         "); playing on the progress it holds, but progress cannot be saved until that is mended");
}

bool PrefStore::reopenForWriting() {
    // Counts commits that had something to save, since `commit` returns earlier when nothing is
    // pending. Calls 1 to 299 fail at once, call 300 tries the file, and the count then starts
    // over whether or not the try works.
    if (++commitsSinceReopen_ < kCommitsBetweenReopens)
        return false;
    commitsSinceReopen_ = 0;
    try {
        // What is in memory is newer than the file: it is written, not read.
        database_ = std::make_unique<PrefDatabase>(file_);
    } catch (const PrefFileError&) {
        return false;
    }
    readOnly_ = false;
    note("prefs: " + file_.string() + " can be saved to again; progress is saved");
    return true;
}

std::unique_ptr<PrefDatabase> PrefStore::openDatabase(const fs::path& file) {
    // Only damage leads to a rebuild. Any other `PrefFileError` passes through to `open`, because
    // a locked or forbidden file may be fine and must not be renamed.
    try {
        return loadFrom(file);
    } catch (const PrefFileDamaged& damage) {
        // The damaged file has to be gone before a copy takes its name, and its side files with
        // it. With no good copy the name stays free, and the second `loadFrom` creates an empty
        // store there. If that load throws too, `open` falls back to reading without writing.
        const fs::path aside = moveAside(file);
        const fs::path copy = newestGoodCopy(file);
        if (!copy.empty())
            fs::copy_file(copy, file, fs::copy_options::overwrite_existing);
        note("prefs: " + file.string() + " is not a preference store (" + damage.what() + "); moved it to " +
             aside.string() + (copy.empty() ? " and started empty" : " and restored the values of " + copy.string()));
        return loadFrom(file);
    }
}

fs::path PrefStore::copyPath(const fs::path& file, int n) {
    fs::path copy = file;
    copy += ".copy-" + std::to_string(n);
    return copy;
}

fs::path PrefStore::newestGoodCopy(const fs::path& file) {
    // Tries copy 1 first, so the most recent readable one wins. The rows returned by `read` are
    // thrown away: getting through without an exception is the whole test.
    for (int n = 1; n <= kCopies; ++n) {
        const fs::path copy = copyPath(file, n);
        std::error_code missing;
        if (!fs::exists(copy, missing))
            continue;
        try {
            PrefDatabase::read(copy);
            return copy;
        } catch (const PrefFileError&) {
        }
    }
    return {};
}

// A copy is written beside the others and only then takes its place, so a
// copy interrupted half-way never counts as good.
void PrefStore::keepCopy() {
    std::error_code ec;
    const fs::path newest = copyPath(file_, 1);
    // When there is no copy 1 yet, `ec` is set and the age is ignored, so the first successful
    // commit makes a copy straight away.
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(newest, ec);
    if (!ec && age < std::chrono::seconds(kSecondsBetweenCopies))
        return;
    fs::path fresh = file_;
    fresh += ".copy-new";
    try {
        database_->copyTo(fresh);
    } catch (const PrefFileError&) {
        fs::remove(fresh, ec);
        return;  // the store itself is saved; a copy is tried again at a later commit
    }
    // Runs from the oldest down so no copy is overwritten before it has moved: 2 becomes 3, then 1
    // becomes 2, which frees the first place for the fresh copy. Errors are ignored because early
    // on some of these files do not exist yet.
    for (int n = kCopies - 1; n >= 1; --n)
        fs::rename(copyPath(file_, n), copyPath(file_, n + 1), ec);
    fs::rename(fresh, newest, ec);
}

std::unique_ptr<PrefDatabase> PrefStore::loadFrom(const fs::path& file) {
    auto database = std::make_unique<PrefDatabase>(file);
    take(file, database->load());
    return database;
}

// Replaces whatever was in memory. Skipped rows are reported but do not stop the load.
void PrefStore::take(const fs::path& file, PrefDatabase::Contents contents) {
    for (const std::string& skipped : contents.skipped)
        note("prefs: " + file.string() + ": " + skipped);
    values_ = std::move(contents.values);
}

void PrefStore::note(std::string message) {
    *log_ << message << '\n';
    // Must come after the line is printed, since the text is moved out of `message` here.
    messages_.push_back(std::move(message));
}

template <typename T>
const T* PrefStore::find(std::string_view key) const {
    // `get_if` gives null when another type is stored, so the getters treat a wrong type just like
    // a missing key.
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    const int* value = find<int>(key);
    return value ? *value : fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    const float* value = find<float>(key);
    return value ? *value : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void PrefStore::setInt(std::string_view key, int value) { set(key, value); }

void PrefStore::setFloat(std::string_view key, float value) { set(key, value); }

void PrefStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void PrefStore::set(std::string_view key, PrefValue value) {
    // Variants compare their type before their value, so replacing int 1 with float 1 counts as a
    // change and is saved with the new type.
    const auto found = values_.find(key);
    if (found == values_.end())
        values_.emplace(key, value);
    else if (found->second == value)
        return; // games write the same value every frame; an unchanged value needs no commit
    else
        found->second = value;
    // One entry per key, the last write winning: setting 5 and then 6 before a commit leaves only
    // 6 to save.
    pending_.byKey.insert_or_assign(std::string(key), std::move(value));
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end())
        values_.erase(found);
    // Recorded even for a key not in memory: it also removes a row that was skipped at open.
    pending_.byKey.insert_or_assign(std::string(key), std::nullopt);
}

void PrefStore::deleteAll() {
    values_.clear();
    // Earlier pending changes are dropped because the clear overrides them. Sets made after this
    // call are recorded beside `clearAll`, so both go into the same commit.
    pending_.clear();
    pending_.clearAll = true;
}

bool PrefStore::commit() {
    if (pending_.empty())
        return true;
    if (readOnly_ && !reopenForWriting())
        return false;
    // With no database and `readOnly_` false the store is in memory only: nothing is written, the
    // pending changes are dropped and the commit succeeds.
    if (database_) {
        try {
            database_->write(pending_);
        } catch (const PrefFileError& error) {
            // The flag limits the log to one line per run of failures. A later success resets it,
            // so a new run of failures is reported again.
            if (!commitFailing_)
                note("prefs: cannot save to " + file_.string() + " (" + error.what() +
                     "); the changes are kept and saved at the next commit");
            commitFailing_ = true;
            return false;
        }
    }
    commitFailing_ = false;
    pending_.clear();
    if (database_)
        keepCopy();
    return true;
}

} // namespace pr
