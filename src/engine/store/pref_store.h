#pragma once
// The preference store: ints, floats and texts under exact, case-sensitive UTF-8 keys, kept in memory and
// written to one SQLite file in whole transactions.
//
// Every Get and Set works on the in-memory copy; nothing touches the disk until Flush. The owner calls
// Flush at scene load, pause and quit, Save does the same for the game, and Tick flushes a change once it
// has waited flushDelaySeconds, so a crash loses at most the last second. A failed flush is logged and
// the changes stay pending for the next attempt. Main thread only.
//
// As in the host engine the game was written for, a key read with another type than it was stored with
// reads as the caller's default (GetFloat on an int key returns the default, not the int).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/pref_database.h"
#include "engine/store/pref_value.h"

namespace ks {

struct PrefStoreSettings {
    /// How long a change may wait in memory before Tick writes it (s).
    double flushDelaySeconds = 1.0;
    /// How long a flush waits for another process holding the file's write lock before failing (ms).
    int busyTimeoutMilliseconds = 250;
};

class PrefStore {
public:
    /// Opens or creates `file` and its folder. Never fails: an unusable file is moved aside and replaced,
    /// and an unwritable place runs from memory with the values it holds (both logged; see IsInMemory).
    explicit PrefStore(const std::filesystem::path& file, const PrefStoreSettings& settings = {});
    /// A store that keeps everything in memory (tests, and the fallback when no store is active).
    static PrefStore InMemory(const PrefStoreSettings& settings = {});
    /// The same, on the heap, for owners that hold stores by pointer.
    static std::unique_ptr<PrefStore> NewInMemory(const PrefStoreSettings& settings = {});
    /// Flushes what is pending (logged if that fails).
    ~PrefStore();

    // The store has an identity (the active store is a pointer to it), so it is neither copied nor moved.
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// The int under `key`, or `defaultValue` if the key is absent or holds a float or text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The float under `key` (bit-exact as set), or `defaultValue` if absent or of another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The text under `key`, or `defaultValue` if absent or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True if `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every pending change (sets, deletes, DeleteAll) in one transaction. True when nothing is left
    /// pending; false (logged) when the write failed and the changes wait for the next Flush or Tick.
    bool Flush();
    /// The game's explicit save: the same as Flush.
    bool Save() { return Flush(); }
    /// Call every frame with the unscaled time (s): flushes once a change has waited flushDelaySeconds,
    /// and retries a failed flush at the same pace.
    void Tick(double unscaledNowSeconds);

    /// True while some change has not reached the database.
    bool HasUnsavedChanges() const { return pending_; }
    /// True when nothing reaches a file: an in-memory store, or the fallback after a failed open.
    bool IsInMemory() const { return database_.inMemory(); }
    /// The file written to; empty when in memory.
    const std::filesystem::path& file() const { return database_.file(); }

private:
    struct Entry {
        PrefValue value;     // std::monostate: deleted, waiting to be removed from the file
        bool dirty = false;  // differs from the file
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    struct Opened {
        PrefDatabase database;
        std::vector<StoredPref> loaded;
    };
    static Opened OpenFile(const std::filesystem::path& file, const PrefStoreSettings& settings);
    PrefStore(Opened opened, const PrefStoreSettings& settings);

    const PrefValue* Find(std::string_view key) const;
    template <typename T>
    void Store(std::string_view key, const T& value);
    void MarkPending();

    PrefStoreSettings settings_;
    PrefDatabase database_;
    Entries entries_;
    bool deleteAllPending_ = false;
    bool pending_ = false;
    std::optional<double> lastTick_;      // time of the latest Tick (s)
    std::optional<double> pendingSince_;  // when the oldest pending change was first seen (s)
};

}  // namespace ks
