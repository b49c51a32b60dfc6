#pragma once
// Helpers for the preference store's tests: a temporary folder per test, a second SQLite connection that
// sees the file as another process would, and a check that a store holds a given value bit for bit.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/pref_store.h"

namespace ks::test_store {

namespace fs = std::filesystem;

/// A fresh folder under the system's temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ks-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// An independent connection to a store file.
class FileProbe {
public:
    explicit FileProbe(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "probe cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~FileProbe() { sqlite3_close_v2(db_); }
    FileProbe(const FileProbe&) = delete;
    FileProbe& operator=(const FileProbe&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }
    /// The first column of the first row, as text ("" when there is none).
    std::string Query(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        } else if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }
    int RowCount() { return std::stoi(Query("SELECT count(*) FROM prefs")); }

private:
    sqlite3* db_ = nullptr;
};

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Checks that `store` holds exactly `expected` under `key`, reading through the getter of its type with
/// a default that differs from it (floats compared by bits).
inline void ExpectHolds(const PrefStore& store, const std::string& key, const PrefValue& expected) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(store.HasKey(key));
    if (const int* i = std::get_if<int>(&expected)) {
        EXPECT_EQ(store.GetInt(key, ~*i), *i);
    } else if (const float* f = std::get_if<float>(&expected)) {
        const float other = std::bit_cast<float>(std::bit_cast<std::uint32_t>(*f) ^ 1u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, other)), std::bit_cast<std::uint32_t>(*f));
    } else if (const std::string* t = std::get_if<std::string>(&expected)) {
        EXPECT_EQ(store.GetString(key, *t + "-default"), *t);
    }
}

/// A folder per test with the store's file one level down, so opening has to create a folder.
class StoreFileTest : public ::testing::Test {
protected:
    TempFolder folder_;
    fs::path file_ = folder_.path() / "saves" / "prefs.sqlite";
};

}  // namespace ks::test_store
