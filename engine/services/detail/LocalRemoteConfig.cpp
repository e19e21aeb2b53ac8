/*
 * Reads key and value texts from a JSON file, lays an optional override file over them and answers
 * lookups by key. Values pass through three maps guarded by one mutex: a successful Fetch fills
 * fetched, Activate copies that to active, and GetValue looks in active before defaults. New
 * values therefore stay invisible until Activate is called after the fetch has reported. The file
 * reading runs as a dispatcher report, or at once on the caller's thread when there is no
 * dispatcher.
 */
#include "engine/services/detail/LocalRemoteConfig.h"

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/services/detail/ServiceDispatcher.h"

namespace engine {

namespace {
// Missing is kept apart from Bad because an absent override file can be acceptable, while an
// unreadable or malformed one fails the fetch.
enum class Read { Ok, Missing, Bad };

Read ReadObject(const std::string& file, std::map<std::string, std::string>& out) {
    std::string error;
    auto text = ReadRegularFile(file, error);
    // No text and no error message means the file is absent; the caller decides whether that
    // deserves a log line.
    if (!text && error.empty()) return Read::Missing;
    if (!text) {
        Log::Error("Remote config: ", error, "; ignored");
        return Read::Bad;
    }
    return LocalRemoteConfig::ParseValues(*text, file, out) ? Read::Ok : Read::Bad;
}
} // namespace

bool LocalRemoteConfig::ParseValues(std::string_view text, const std::string& file,
                                    std::map<std::string, std::string>& out) {
    json::Document doc;
    if (!doc.Parse(text, file)) return false;
    json::Reader root = doc.Root();
    if (!root.IsObject()) {
        Log::Error("Remote config: ", file, " is not a JSON object of keys and values; ignored");
        return false;
    }
    for (int i = 0; i < root.Size(); ++i) {
        json::Reader v = root.MemberAt(i);
        std::string key(root.KeyAt(i));
        // Text is stored without its JSON quotes, while 3 or [1,2] keeps its JSON form. A null
        // becomes an empty value that still counts as present, so once active it hides the default
        // of that key.
        if (v.IsText())
            out[key] = v.AsText();
        else if (v.IsNull())
            out[key] = "";
        else
            out[key] = v.Dump(std::string::npos);
    }
    return true;
}

LocalRemoteConfig::LocalRemoteConfig(Files files, double fetchSeconds)
    : files(std::move(files)), fetchSeconds(fetchSeconds) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    // Reports capture this, so the waiting ones are dropped here. Find is used because Get could
    // create a dispatcher just for the cancelling.
    if (ServiceDispatcher* d = ServiceDispatcher::Find()) d->Cancel(this);
}

void LocalRemoteConfig::SetDefaults(std::vector<std::pair<std::string, std::string>> values) {
    std::lock_guard lock(mutex);
    defaults.clear();
    for (auto& [key, value] : values)
        defaults[key] = std::move(value);
}

// The content file must be read in full before the override counts. On failure out may already
// hold the content file's values, so callers should use it only on Success.
FetchStatus LocalRemoteConfig::ReadFiles(std::map<std::string, std::string>& out) const {
    out.clear();
    Read base = ReadObject(files.content, out);
    if (base == Read::Missing) Log::Error("Remote config: ", files.content, " not found");
    if (base != Read::Ok) return FetchStatus::Failure;
    if (files.override.empty()) return FetchStatus::Success;
    std::map<std::string, std::string> over;
    Read read = ReadObject(files.override, over);
    if (read == Read::Bad) return FetchStatus::Failure;
    if (read == Read::Missing) {
        if (!files.overrideRequired) return FetchStatus::Success;
        Log::Error("Remote config: ", files.override, " not found");
        return FetchStatus::Failure;
    }
    for (auto& [key, value] : over)
        out[key] = value;
    return FetchStatus::Success;
}

void LocalRemoteConfig::Fetch(double cacheSeconds, std::function<void(FetchStatus)> done) {
    ServiceDispatcher* dispatcher = ServiceDispatcher::Get();
    double now = dispatcher ? dispatcher->Now() : 0;
    bool cached;
    {
        std::lock_guard lock(mutex);
        // With a last success at 10.2 and cacheSeconds 60, a call at 50 is cached since 39.8 is
        // below 60, and a call at 71 reads the files again.
        cached = hasFetched && lastSuccess >= 0 && now - lastSuccess < cacheSeconds;
        if (!cached) last = FetchStatus::Pending;
    }
    auto finish = [this, done, cached, at = now + fetchSeconds] {
        FetchStatus status = FetchStatus::Success;
        if (!cached) {
            std::map<std::string, std::string> values;
            // The files are read without the mutex, so GetValue on another thread does not wait
            // for the disk.
            status = ReadFiles(values);
            std::lock_guard lock(mutex);
            last = status;
            if (status == FetchStatus::Success) {
                // The maps have different comparators and so different types, which is why the
                // entries are inserted rather than the map assigned.
                fetched.clear();
                fetched.insert(values.begin(), values.end());
                hasFetched = true;
                fetchedNew = true;
                lastSuccess = at;
            } else {
                Log::Warning("Remote config: fetch failed; the values in use stay");
            }
        }
        // The lock has ended with the block above, so the callback may call Activate or GetValue
        // without deadlock.
        if (done) done(status);
    };
    if (!dispatcher) {
        finish();
        return;
    }
    dispatcher->After(this, cached ? 0 : fetchSeconds, std::move(finish));
}

void LocalRemoteConfig::Activate() {
    std::lock_guard lock(mutex);
    if (!fetchedNew) return;
    // The whole map is replaced, so a key gone from the files falls back to its default.
    active = fetched;
    fetchedNew = false;
}

std::string LocalRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return {};
}

FetchStatus LocalRemoteConfig::LastFetchStatus() const {
    std::lock_guard lock(mutex);
    return last;
}

} // namespace engine
