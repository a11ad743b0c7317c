#include "platform/prefs/PrefDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <limits>
#include <optional>

namespace pr {

namespace {

constexpr sqlite3_int64 kApplicationId = 0x50524546; // "PREF"
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Resets a statement when a use of it ends, also by an exception, so it can be bound again.
struct ResetWhenDone {
    sqlite3_stmt* statement;
    ~ResetWhenDone() { sqlite3_reset(statement); }
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Throws the error for a failed SQLite call, with SQLite's own explanation.
[[noreturn]] void fail(sqlite3* db, int rc) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (isDamage(rc))
        throw PrefFileDamaged(message);
    throw PrefFileError(message);
}

std::string columnString(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// The row's value read as its type column says, or nullopt with `problem` saying why not.
std::optional<PrefValue> readValue(sqlite3_stmt* row, std::string& problem) {
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    switch (type) {
    case static_cast<int>(PrefType::Int): {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (storage == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX)
            return static_cast<int>(number);
        problem = "int value is not a 32-bit integer";
        return std::nullopt;
    }
    case static_cast<int>(PrefType::Float):
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return static_cast<float>(sqlite3_column_double(row, 2));
        if (storage == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN();
        problem = "float value is not a number";
        return std::nullopt;
    case static_cast<int>(PrefType::String):
        if (storage == SQLITE_TEXT)
            return columnString(row, 2);
        problem = "string value is not text";
        return std::nullopt;
    }
    problem = "unknown type " + std::to_string(type);
    return std::nullopt;
}

void bindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value))
        sqlite3_bind_int(statement, index, *number);
    else if (const float* real = std::get_if<float>(&value))
        sqlite3_bind_double(statement, index, *real);
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The file as an SQLite URI that opens it immutable: read without locks,
// and without the side files a reader would otherwise create.
std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/._-~", c)) uri += c;
        else uri += std::string("%") + hex[byte >> 4] + hex[byte & 0xf];
    }
    return uri + "?immutable=1";
}

} // namespace

void PrefDatabase::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

void PrefDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

int PrefDatabase::connect(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    db_.reset(db);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // Another running copy of the game may be committing; wait for it rather than fail.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }
    return rc;
}

PrefDatabase::PrefDatabase(const std::filesystem::path& file) {
    if (const int rc = connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); rc != SQLITE_OK)
        fail(db_.get(), rc);
    const bool isNew = isNewFile();
    execute("PRAGMA journal_mode = WAL");
    execute("PRAGMA synchronous = FULL");
    if (isNew)
        createSchema();

    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
    selectAll_ = prepare("SELECT key, type, value FROM prefs");
    upsert_ = prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    deleteOne_ = prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = prepare("DELETE FROM prefs");
}

PrefDatabase::PrefDatabase(const std::filesystem::path& file, ReadOnly) {
    // A write-ahead log beside the file holds committed changes that only a
    // reader going through it sees; that reader uses the side files already
    // there. Without a log, or when the log cannot be read, the file alone
    // is read as it stands.
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code missing;
    if (std::filesystem::exists(log, missing) && connect(file.string(), SQLITE_OPEN_READONLY) == SQLITE_OK &&
        sqlite3_exec(db_.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    if (const int rc = connect(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI); rc != SQLITE_OK)
        fail(db_.get(), rc);
}

PrefDatabase::Contents PrefDatabase::read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        if (error)
            throw PrefFileError(error.message());
        return {};
    }
    PrefDatabase database(file, ReadOnly{});
    if (database.isNewFile())
        return {};
    database.selectAll_ = database.prepare("SELECT key, type, value FROM prefs");
    return database.load();
}

PrefDatabase::~PrefDatabase() = default;

void PrefDatabase::copyTo(const std::filesystem::path& copy) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> target(raw);
    if (opened != SQLITE_OK)
        fail(raw, opened);
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", db_.get(), "main");
    if (!backup)
        fail(raw, sqlite3_errcode(raw));
    sqlite3_backup_step(backup, -1);
    const int rc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_OK)
        fail(raw, rc);
}

void PrefDatabase::execute(const char* sql) {
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db_.get(), rc);
}

long long PrefDatabase::queryNumber(const char* sql) {
    const Statement statement = prepare(sql);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW)
        fail(db_.get(), rc);
    return sqlite3_column_int64(statement.get(), 0);
}

bool PrefDatabase::isNewFile() {
    if (queryNumber("SELECT count(*) FROM sqlite_schema") == 0)
        return true;
    if (queryNumber("PRAGMA application_id") != kApplicationId)
        throw PrefFileDamaged("it is a database of another kind");
    return false;
}

void PrefDatabase::createSchema() {
    // Checked again inside a write transaction, so two programs opening a new
    // file at once do not both create the table.
    execute("BEGIN IMMEDIATE");
    if (queryNumber("SELECT count(*) FROM sqlite_schema") == 0) {
        execute(kCreateTable);
        execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    }
    execute("COMMIT");
}

PrefDatabase::Statement PrefDatabase::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    Statement owned(statement);
    // The file is marked as a store, so a plain error here means its table is not the one we write.
    if (rc == SQLITE_ERROR)
        throw PrefFileDamaged(std::string("its prefs table is not usable: ") + sqlite3_errmsg(db_.get()));
    if (rc != SQLITE_OK)
        fail(db_.get(), rc);
    return owned;
}

void PrefDatabase::run(sqlite3_stmt* statement) {
    const ResetWhenDone reset{statement};
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        fail(db_.get(), rc);
}

PrefDatabase::Contents PrefDatabase::load() {
    Contents contents;
    const ResetWhenDone reset{selectAll_.get()};
    int rc;
    while ((rc = sqlite3_step(selectAll_.get())) == SQLITE_ROW) {
        std::string key = columnString(selectAll_.get(), 0);
        std::string problem;
        if (std::optional<PrefValue> value = readValue(selectAll_.get(), problem))
            contents.values.emplace(std::move(key), std::move(*value));
        else
            contents.skipped.push_back("skipped key \"" + key + "\": " + problem);
    }
    if (rc != SQLITE_DONE)
        fail(db_.get(), rc);
    return contents;
}

void PrefDatabase::write(const PrefChanges& changes) {
    run(begin_.get());
    try {
        if (changes.clearAll)
            run(deleteAll_.get());
        for (const auto& [key, value] : changes.byKey) {
            if (value)
                writeValue(key, *value);
            else
                writeDelete(key);
        }
        run(commit_.get());
    } catch (const PrefFileError&) {
        // Ends the transaction whatever state the failure left it in; its own error adds nothing.
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
        throw;
    }
}

void PrefDatabase::writeValue(const std::string& key, const PrefValue& value) {
    bindKey(upsert_.get(), key);
    sqlite3_bind_int(upsert_.get(), 2, static_cast<int>(typeOf(value)));
    bindValue(upsert_.get(), 3, value);
    run(upsert_.get());
}

void PrefDatabase::writeDelete(const std::string& key) {
    bindKey(deleteOne_.get(), key);
    run(deleteOne_.get());
}

} // namespace pr
