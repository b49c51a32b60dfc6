/*
 * Answers reads from a hash map and gathers changes in it as dirty entries until one transaction
 * writes them. Setters share Store, and a deleted key stays behind as a std::monostate entry, so
 * the map and deleteAllPending_ together describe what the next Flush must send. MarkPending
 * starts the wait that Tick measures, and Flush clears the marks only once the write has
 * succeeded.
 */
#include "engine/store/pref_store.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace ks {

namespace {

// Floats compare by bits so that storing -0.0 over 0.0 (or one NaN over another) is still a change.
bool Holds(const PrefValue& stored, int value) {
    const int* i = std::get_if<int>(&stored);
    return i && *i == value;
}
bool Holds(const PrefValue& stored, float value) {
    const float* f = std::get_if<float>(&stored);
    return f && std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(value);
}
bool Holds(const PrefValue& stored, std::string_view value) {
    const std::string* t = std::get_if<std::string>(&stored);
    return t && *t == value;
}

}  // namespace

PrefStore::Opened PrefStore::OpenFile(const std::filesystem::path& file, const PrefStoreSettings& settings) {
    std::vector<StoredPref> loaded;
    PrefDatabase database = PrefDatabase::Open(file, settings.busyTimeoutMilliseconds, loaded);
    return {std::move(database), std::move(loaded)};
}

PrefStore::PrefStore(const std::filesystem::path& file, const PrefStoreSettings& settings)
    : PrefStore(OpenFile(file, settings), settings) {}

std::unique_ptr<PrefStore> PrefStore::NewInMemory(const PrefStoreSettings& settings) {
    return std::unique_ptr<PrefStore>(new PrefStore(Opened{PrefDatabase::OpenInMemory(), {}}, settings));
}

PrefStore PrefStore::InMemory(const PrefStoreSettings& settings) {
    // Returned without a named local: the store can be neither copied nor moved, so it has to be
    // built directly in the caller's object.
    return PrefStore(Opened{PrefDatabase::OpenInMemory(), {}}, settings);
}

PrefStore::PrefStore(Opened opened, const PrefStoreSettings& settings)
    : settings_(settings), database_(std::move(opened.database)) {
    entries_.reserve(opened.loaded.size());
    for (StoredPref& pref : opened.loaded) {
        // Rows the loader could not read arrive as deletions, so the next flush cleans them out.
        const bool unreadable = std::holds_alternative<std::monostate>(pref.value);
        // The unreadable flag doubles as the dirty mark, because a readable row already matches
        // the file. It is taken before this line moves the value away.
        entries_.try_emplace(std::move(pref.key), Entry{std::move(pref.value), unreadable});
        if (unreadable) MarkPending();
    }
}

PrefStore::~PrefStore() {
    // Members are destroyed after this body, so the database is still open here.
    if (pending_) Flush();
}

const PrefValue* PrefStore::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    // The result may point to std::monostate for a deletion not yet flushed. The typed getters
    // reject it through get_if, and HasKey tests for it.
    return it == entries_.end() ? nullptr : &it->second.value;
}

template <typename T>
void PrefStore::Store(std::string_view key, const T& value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A new entry starts as std::monostate and is filled below, like a deleted key that is set
        // again. Holds also fails on a different type, so storing int 1 over float 1.0 is a
        // change.
        it = entries_.try_emplace(std::string(key)).first;
    } else if (Holds(it->second.value, value)) {
        return;  // unchanged: no write for a game that sets the same value every frame
    }
    Entry& entry = it->second;
    if constexpr (std::is_same_v<T, std::string_view>) {
        if (std::string* text = std::get_if<std::string>(&entry.value)) {
            text->assign(value);  // reuses the text's storage
        } else {
            // The std::string constructor that takes a view is explicit, so plain assignment to
            // the variant would not compile.
            entry.value.template emplace<std::string>(value);
        }
    } else {
        entry.value = value;
    }
    entry.dirty = true;
    MarkPending();
}

void PrefStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Store(key, value);
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* value = Find(key);
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* value = Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* value = Find(key);
    const std::string* t = value ? std::get_if<std::string>(value) : nullptr;
    return t ? *t : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const {
    const PrefValue* value = Find(key);
    return value && !std::holds_alternative<std::monostate>(*value);
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
    // The entry must stay until the flush: erasing it now would leave the row in the file, and the
    // key would return at the next load.
    it->second = Entry{std::monostate{}, true};
    MarkPending();
}

void PrefStore::DeleteAll() {
    // Unflushed changes go too. Keys set after this become new dirty entries, which Write stores
    // after deleting the old rows.
    entries_.clear();
    deleteAllPending_ = true;
    MarkPending();
}

void PrefStore::MarkPending() {
    pending_ = true;
    // Keeps the time of the oldest change, so a steady stream of sets cannot postpone the flush.
    // Before the first Tick there is no time to record, and Tick fills it in.
    if (!pendingSince_) pendingSince_ = lastTick_;
}

bool PrefStore::Flush() {
    if (!pending_) return true;
    std::vector<PrefChange> changes;
    for (const auto& [key, entry] : entries_) {
        // Each change borrows its key and value from entries_, so the map must not be modified
        // until Write returns.
        if (entry.dirty) changes.push_back({key, &entry.value});
    }
    if (!database_.Write(deleteAllPending_, changes)) {
        pendingSince_ = lastTick_;  // Tick retries after another full delay rather than every frame
        return false;
    }
    std::erase_if(entries_,
                  [](const auto& item) { return std::holds_alternative<std::monostate>(item.second.value); });
    for (auto& [key, entry] : entries_) entry.dirty = false;
    deleteAllPending_ = false;
    pending_ = false;
    pendingSince_.reset();
    return true;
}

void PrefStore::Tick(double unscaledNowSeconds) {
    // A NaN kept as pendingSince_ would fail every later comparison, and Tick would never flush.
    if (!std::isfinite(unscaledNowSeconds)) return;
    lastTick_ = unscaledNowSeconds;
    if (!pending_) return;
    // A clock that went backwards (a new time source) restarts the wait instead of stalling it.
    if (!pendingSince_ || unscaledNowSeconds < *pendingSince_) pendingSince_ = unscaledNowSeconds;
    // With a delay of 1.0, a change made after Tick(10.0) is written by the first Tick at 11.0 or
    // later; if that fails at 11.0, the next try comes at 12.0.
    if (unscaledNowSeconds - *pendingSince_ >= settings_.flushDelaySeconds) Flush();
}

}  // namespace ks
