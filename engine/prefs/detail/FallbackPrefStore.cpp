/*
 * Serves preferences from one of two stores and switches between them as calls come in. Reads,
 * writes and Saving() go through Current(), which uses the file if there is one and otherwise may
 * first try to reopen it. While the file is gone, Change() and DeleteAll() record in changes and
 * clearedAll what TryFileAgain() has to replay before the file takes over again. These methods
 * hold the mutex throughout, since even a read can cause a switch.
 */
#include "engine/prefs/detail/FallbackPrefStore.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cstdlib>

namespace engine {

bool StoreEntry(PrefStore& store, const PrefEntry& entry) {
    switch (entry.type) {
    case PrefType::Int: {
        std::int32_t value = 0;
        const char* end = entry.value.data() + entry.value.size();
        auto [stop, ec] = std::from_chars(entry.value.data(), end, value);
        // The whole text has to be a number in range: "12x" stops early and "3000000000"
        // overflows, and both return false with nothing written.
        return ec == std::errc() && stop == end && store.SetInt(entry.key, value);
    }
    case PrefType::Float:
        // Nine digits, "nan" and "inf" read back as the same float.
        return store.SetFloat(entry.key, std::strtof(entry.value.c_str(), nullptr));
    case PrefType::Text:
        return store.SetString(entry.key, entry.value);
    }
    return false;
}

FallbackPrefStore::FallbackPrefStore(std::string name, std::unique_ptr<PrefStore> first,
                                     Opener reopen, Snapshot snapshot, double retrySeconds)
    : name(std::move(name)), file(std::move(first)), reopen(std::move(reopen)),
      retryEvery(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(retrySeconds))) {
    // With a working file memory stays empty; Change() counts on that when it later copies the
    // file's entries in.
    if (file) return;
    std::optional<std::vector<PrefEntry>> values = snapshot ? snapshot() : std::nullopt;
    if (values)
        for (const PrefEntry& e : *values)
            StoreEntry(memory, e);
    // A file that was read but held no entries still counts as seeded.
    ToMemory("it cannot be opened", values.has_value());
}

void FallbackPrefStore::ToMemory(const std::string& why, bool seededFromFile) {
    seeded = seededFromFile;
    nextTry = Clock::now() + retryEvery;
    Log::Error("prefs: PROGRESS IS NOT BEING SAVED: ", name, " is not used (", why,
               "); keeping preferences in memory only",
               seeded ? ", starting from the values read from it" : "",
               ", and trying the file again every ",
               std::chrono::duration<double>(retryEvery).count(), " s");
}

void FallbackPrefStore::TryFileAgain() {
    if (Clock::now() < nextTry || !reopen) return;
    // Moved on before the attempt, so a failing reopen() is not repeated by every call in between.
    nextTry = Clock::now() + retryEvery;
    std::unique_ptr<PrefStore> store = reopen();
    if (!store) return;
    // Values that started from nothing must not overwrite what the file kept: only keys it lacks
    // are added then.
    int saved = 0, dropped = 0;
    // The clear goes first because changes holds only what came after it.
    bool ok = !(seeded && clearedAll) || store->DeleteAll();
    for (const auto& [key, entry] : changes) {
        if (!ok) break;
        // Unseeded, with changes a=1, b=2 and c deleted, and a file that has a: only b is written,
        // so saved is 1 and dropped 2.
        if (!seeded && (!entry || store->HasKey(key))) {
            ++dropped;
            continue;
        }
        ok = Apply(*store, key, entry);
        ++saved;
    }
    if (!ok) {
        Log::Error("prefs: ", name, " opened again but the changes could not be written to it; ",
                   "still in memory");
        // The new store is let go while changes and clearedAll stay, so the next attempt replays
        // them from the start.
        return;
    }
    Log::Warning("prefs: ", name, " is saved to again; ", saved, " changes of this session written",
                 dropped ? ", " + std::to_string(dropped) + " left to the file's own values" : "");
    file = std::move(store);
    changes.clear();
    clearedAll = false;
    memory.DeleteAll();
}

PrefStore& FallbackPrefStore::Current() {
    if (!file) TryFileAgain();
    return file ? *file : static_cast<PrefStore&>(memory);
}

bool FallbackPrefStore::Apply(PrefStore& store, const std::string& key,
                              const std::optional<PrefEntry>& entry) {
    if (entry) return StoreEntry(store, *entry);
    return !store.HasKey(key) || store.DeleteKey(key);
}

bool FallbackPrefStore::Change(std::string_view key, std::optional<PrefEntry> entry) {
    std::lock_guard lock(mutex);
    const std::string k(key);
    if (PrefStore* target = &Current(); target == file.get()) {
        if (Apply(*file, k, entry)) return true;
        // The file keeps what it had; the session goes on from it in memory.
        for (const PrefEntry& e : file->List())
            StoreEntry(memory, e);
        file.reset();
        ToMemory("a write failed", true);
    }
    Apply(memory, k, entry);
    // Only the last change of a key is kept: setting 1 and then 2 replays just 2. The move comes
    // after Apply(), which still needs the entry.
    changes[k] = std::move(entry);
    // False means the file did not get the change, though memory did and later reads see it.
    return false;
}

std::int32_t FallbackPrefStore::GetInt(std::string_view key, std::int32_t def) {
    std::lock_guard lock(mutex);
    return Current().GetInt(key, def);
}

float FallbackPrefStore::GetFloat(std::string_view key, float def) {
    std::lock_guard lock(mutex);
    return Current().GetFloat(key, def);
}

std::string FallbackPrefStore::GetString(std::string_view key, std::string_view def) {
    std::lock_guard lock(mutex);
    return Current().GetString(key, def);
}

bool FallbackPrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Change(key, PrefEntry{std::string(key), PrefType::Int, FormatPrefInt(value)});
}

bool FallbackPrefStore::SetFloat(std::string_view key, float value) {
    return Change(key, PrefEntry{std::string(key), PrefType::Float, FormatPrefFloat(value)});
}

bool FallbackPrefStore::SetString(std::string_view key, std::string_view value) {
    return Change(key, PrefEntry{std::string(key), PrefType::Text, std::string(value)});
}

bool FallbackPrefStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex);
    return Current().HasKey(key);
}

bool FallbackPrefStore::DeleteKey(std::string_view key) {
    return Change(key, std::nullopt);
}

bool FallbackPrefStore::DeleteAll() {
    std::lock_guard lock(mutex);
    if (&Current() == file.get()) {
        if (file->DeleteAll()) return true;
        file.reset();
        // Nothing is copied to memory, as everything is to go; passing true lets the clear be
        // replayed on the file later.
        ToMemory("a write failed", true);
    }
    memory.DeleteAll();
    // Earlier changes must not bring deleted keys back on replay.
    changes.clear();
    clearedAll = true;
    return false;
}

std::vector<PrefEntry> FallbackPrefStore::List() {
    std::lock_guard lock(mutex);
    return Current().List();
}

bool FallbackPrefStore::Saving() {
    std::lock_guard lock(mutex);
    return &Current() == file.get();
}

} // namespace engine
