/*
 * Finds or makes the clip for a path and caches the result, failures included. Load looks in the
 * cache, then among prepared jobs, then makes the clip itself. Prepare queues jobs for worker
 * threads, which take them under the mutex and make clips outside it; Finish gives a job's clip to
 * Load, making it there if no worker has begun. SetRoot, Clear and the destructor begin with
 * StopPreparing, so no worker runs while they change things. The Value conversions at the end
 * store a clip as its key and load it back.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/core/detail/FileText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr const char* kCodePrefix = "memory:";

// Ignores case in `text` only: "DOOR.OGG" matches ".ogg", but a suffix with capitals would never
// match.
bool EndsWith(const std::string& text, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i])
            return false;
    return true;
}

std::string Folder(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Roughly what making an entry costs: seconds of sound times the voices that make them.
double CostOf(const SoundEntry& entry) {
    switch (entry.kind) {
    case SoundEntry::Kind::Synth:
        return Synth::Length(entry.synth);
    case SoundEntry::Kind::Music:
        // Thirty seconds on four tracks cost 120. Music without tracks counts as one, so its
        // length still matters.
        return Music::Length(entry.music) * double(std::max<size_t>(1, entry.music.tracks.size()));
    case SoundEntry::Kind::File:
        break;
    }
    return 1;
}

// Enough to make a bank in a few frames' time; one core stays the frame's.
int WorkerCount() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
    // worker. Two cores give 1, eight give 3.
    return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3);
}
} // namespace

// One clip to be made ahead. Once queued, only `state` and `clip` change, both under the mutex;
// the other fields stay fixed, so the making thread can read them without it. `prepared`, the
// queue and a running thread may each hold a reference.
struct ClipLibrary::Job {
    enum class State { Waiting, Making, Done };
    std::string path;
    std::string file;
    SoundEntry entry;
    double cost = 0;
    State state = State::Waiting;
    AudioClipPtr clip;
};

ClipLibrary& ClipLibrary::Shared() {
    static ClipLibrary library;
    return library;
}

ClipLibrary::~ClipLibrary() {
    // A std::thread destroyed while still joinable ends the program, so the workers are joined
    // first.
    StopPreparing();
}

void ClipLibrary::SetRoot(std::string contentDir) {
    StopPreparing(); // what is prepared came from the old root
    prepared.clear();
    root = std::move(contentDir);
    // The slash lets Resolve simply join the two. An empty root stays empty, as adding one would
    // turn relative paths into absolute ones.
    if (!root.empty() && root.back() != '/') root += '/';
}

std::string ClipLibrary::Resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return root + path;
}

// Parses a bank on first use. A file that cannot be read is stored as an empty bank, so it is
// neither read nor logged again. The pointer stays good while other banks are added, since
// unordered_map does not move its elements.
const std::vector<SoundEntry>* ClipLibrary::Bank(const std::string& file) {
    auto it = banks.find(file);
    if (it == banks.end()) {
        std::vector<SoundEntry> entries;
        if (auto text = ReadFileText(Resolve(file)))
            SoundBankFile::Parse(*text, file, AudioClip::NameFromPath(file), entries);
        else
            Log::Error("audio: sound file ", file, " not found");
        it = banks.emplace(file, std::move(entries)).first;
    }
    return &it->second;
}

std::string ClipLibrary::FileOf(const SoundEntry& entry, const std::string& bankFile) const {
    if (entry.kind != SoundEntry::Kind::File) return {};
    // An entry's file is relative to its bank: "coin.wav" in "sounds/sfx.json" becomes
    // "sounds/coin.wav" under the root.
    return entry.file[0] == '/' ? entry.file : Resolve(Folder(bankFile) + entry.file);
}

// Uses its arguments and no library state, which is why workers can run it without the lock. Gives
// null when the clip cannot be made.
AudioClipPtr ClipLibrary::Make(const SoundEntry& entry, const std::string& file,
                               const std::string& path) {
    std::shared_ptr<AudioClip> clip;
    switch (entry.kind) {
    case SoundEntry::Kind::Synth:
        clip = Synth::Make(entry.synth, entry.name);
        break;
    case SoundEntry::Kind::Music:
        clip = Music::Make(entry.music, entry.name);
        break;
    case SoundEntry::Kind::File: {
        clip = EndsWith(file, ".ogg") ? AudioClip::FromOggFile(file) : AudioClip::FromWavFile(file);
        if (clip) clip->SetName(entry.name);
        break;
    }
    }
    if (clip) clip->SetPath(path);
    return clip;
}

AudioClipPtr ClipLibrary::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    // A null stored here is a path that failed before; it is returned as it is, without another
    // try.
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    // Clips made in code can't be loaded, only found. The answer is not cached, as that would keep
    // the clip alive or fix a null for good.
    if (path.rfind(kCodePrefix, 0) == 0) return Find(path);
    if (auto it = prepared.find(path); it != prepared.end()) {
        JobPtr job = std::move(it->second);
        prepared.erase(it);
        AudioClipPtr clip = Finish(job);
        clips.emplace(path, clip);
        return clip;
    }

    AudioClipPtr result;
    size_t hash = path.find('#');
    // Without a '#', `hash` is npos and substr takes the whole path.
    std::string file = path.substr(0, hash);
    if (EndsWith(file, ".json")) {
        const auto* bank = Bank(file);
        std::string name = hash == std::string::npos ? std::string() : path.substr(hash + 1);
        const SoundEntry* found = nullptr;
        if (hash == std::string::npos) {
            if (bank->size() == 1)
                found = &bank->front();
            else if (bank->size() > 1)
                Log::Error("audio: ", file, " holds ", bank->size(), " sounds; name one as ", file,
                           "#name");
        } else {
            for (const auto& entry : *bank)
                if (entry.name == name) found = &entry; // the last one wins
            if (!found) Log::Error("audio: no sound \"", name, "\" in ", file);
        }
        if (found) result = Make(*found, FileOf(*found, file), path);
    } else if (hash != std::string::npos) {
        Log::Error("audio: ", path, ": only sound files (.json) have named entries");
    } else {
        auto clip = EndsWith(file, ".ogg") ? AudioClip::FromOggFile(Resolve(file))
                                           : AudioClip::FromWavFile(Resolve(file));
        if (clip) clip->SetPath(path);
        result = clip;
    }
    clips.emplace(path, result);
    return result;
}

std::vector<std::string> ClipLibrary::BankNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : *Bank(path)) {
        // A repeated name moves to the place of its last entry: a, b, a gives b, a.
        std::erase(names, entry.name);
        names.push_back(entry.name);
    }
    return names;
}

std::vector<AudioClipPtr> ClipLibrary::LoadBank(const std::string& path) {
    std::vector<AudioClipPtr> result;
    for (const auto& name : BankNames(path))
        if (auto clip = Load(path + "#" + name)) result.push_back(clip);
    return result;
}

std::string ClipLibrary::KeyOf(const AudioClipPtr& clip) {
    if (!clip) return {};
    // Clips with a path use it as their key. The others are searched for by identity, and entries
    // whose clip has died are removed on the way.
    if (!clip->Path().empty()) return clip->Path();
    for (auto it = madeInCode.begin(); it != madeInCode.end();) {
        auto live = it->second.lock();
        if (live == clip) return it->first;
        it = live ? std::next(it) : madeInCode.erase(it);
    }
    // The counter keeps clips of the same name apart: two called "beep" could get "memory:1:beep"
    // and "memory:2:beep".
    std::string key = kCodePrefix + std::to_string(++nextKey) + ":" + clip->Name();
    madeInCode.emplace(key, clip);
    return key;
}

AudioClipPtr ClipLibrary::Find(const std::string& key) const {
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    if (auto it = madeInCode.find(key); it != madeInCode.end()) return it->second.lock();
    return nullptr;
}

void ClipLibrary::Prepare(const std::string& bankPath) {
    // The last entry of a name wins, as in Load.
    std::unordered_map<std::string, const SoundEntry*> last;
    const auto* bank = Bank(bankPath);
    for (const auto& entry : *bank)
        last[entry.name] = &entry;
    std::vector<JobPtr> jobs;
    for (const auto& entry : *bank) {
        // For coin, jump, coin this passes over the first coin, so no clip is made that Load would
        // not give.
        if (last[entry.name] != &entry) continue;
        std::string path = bankPath + "#" + entry.name;
        if (clips.count(path) || prepared.count(path)) continue;
        auto job = std::make_shared<Job>();
        job->path = path;
        job->file = FileOf(entry, bankPath);
        // A copy, so the job does not depend on the bank staying in the map.
        job->entry = entry;
        job->cost = CostOf(entry);
        prepared.emplace(path, job);
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    {
        std::lock_guard lock(mutex);
        queue.insert(queue.end(), jobs.begin(), jobs.end());
        // With the cheapest first, workers taking from the back start on the longest jobs, so a
        // long one is not left running alone at the end.
        std::stable_sort(queue.begin(), queue.end(),
                         [](const JobPtr& a, const JobPtr& b) { return a->cost < b->cost; });
    }
    changed.notify_all();
    // Workers outlive the queue and sleep until more comes, so a later Prepare adds threads only
    // if there are fewer than WorkerCount.
    while (int(workers.size()) < WorkerCount())
        workers.emplace_back([this] { Work(); });
}

void ClipLibrary::MakeJob(std::unique_lock<std::mutex>& lock, Job& job) {
    // Made outside the lock: the job is this thread's while it is Making.
    job.state = Job::State::Making;
    // The job has left the queue, so this count is what keeps WaitPrepared and PreparingCount from
    // taking it as made.
    ++making;
    lock.unlock();
    AudioClipPtr clip = Make(job.entry, job.file, job.path);
    lock.lock();
    job.clip = std::move(clip);
    job.state = Job::State::Done;
    --making;
    // Wakes Finish and WaitPrepared as well as idle workers; all wait on the one condition, each
    // with its own test.
    changed.notify_all();
}

void ClipLibrary::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        // Tested before the queue is touched, since a stop empties it and back() would have
        // nothing to give.
        if (stopping) return;
        JobPtr job = std::move(queue.back());
        queue.pop_back();
        MakeJob(lock, *job);
    }
}

AudioClipPtr ClipLibrary::Finish(const JobPtr& job) {
    std::unique_lock lock(mutex);
    if (job->state == Job::State::Waiting) {
        // Not started: making it here is quicker than waiting for a worker to get to it.
        std::erase(queue, job);
        // The job was taken off the queue under the same lock, so no worker can start it too.
        // After StopPreparing it is no longer queued and the erase finds nothing.
        MakeJob(lock, *job);
    }
    changed.wait(lock, [&] { return job->state == Job::State::Done; });
    return job->clip;
}

bool ClipLibrary::WaitPrepared(double seconds) {
    std::unique_lock lock(mutex);
    auto done = [this] { return queue.empty() && making == 0; };
    changed.wait_for(lock, std::chrono::duration<double>(seconds), done);
    // Asked again under the lock instead of trusting the clock: if the time runs out just as the
    // last clip is done, the answer is still false.
    return !done();
}

int ClipLibrary::PreparingCount() const {
    std::lock_guard lock(mutex);
    return int(queue.size()) + making;
}

void ClipLibrary::StopPreparing() {
    {
        std::lock_guard lock(mutex);
        // Dropped jobs stay Waiting: Load makes them on demand.
        queue.clear();
        stopping = true;
    }
    changed.notify_all();
    // Joined without the lock, which a worker needs in order to store its clip and see the stop.
    for (auto& worker : workers)
        worker.join();
    workers.clear();
    std::lock_guard lock(mutex);
    // Reset once every worker has gone, so that those started by a later Prepare do not quit at
    // once.
    stopping = false;
}

// Empties the caches after the workers have stopped. `nextKey` runs on, so a key given out earlier
// is not reused for another clip.
void ClipLibrary::Clear() {
    StopPreparing();
    prepared.clear();
    clips.clear();
    banks.clear();
    madeInCode.clear();
}

Value ValueTraits<AudioClipPtr>::ToValue(const AudioClipPtr& clip) {
    if (!clip) return Value();
    return ClipLibrary::Shared().KeyOf(clip);
}

// Returns false only for a value that is neither none nor a string. A path that fails to load
// still counts as converted and leaves `out` null.
bool ValueTraits<AudioClipPtr>::FromValue(const Value& v, AudioClipPtr& out) {
    if (v.IsNone()) return out = nullptr, true;
    auto* path = v.As<std::string>();
    if (!path) return false;
    out = path->empty() ? nullptr : ClipLibrary::Shared().Load(*path);
    return true;
}

} // namespace engine
