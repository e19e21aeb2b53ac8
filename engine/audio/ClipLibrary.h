#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/SoundBankFile.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Clips by the path content names them with, each made once and then shared:
//   "sounds/door.wav", "sounds/door.ogg"  a file
//   "sounds/jump.json"                    a file describing one sound
//   "sounds/sfx.json#coin"                the entry "coin" of a sound bank
// Paths are relative to the content folder unless absolute. A path that cannot be loaded is
// logged once and gives null from then on. Main thread only; only the clips a bank is
// prepared with are made on worker threads.
class ClipLibrary {
public:
    static ClipLibrary& Shared();
    ~ClipLibrary();

    void SetRoot(std::string contentDir);
    const std::string& Root() const { return root; }

    AudioClipPtr Load(const std::string& path);
    // Every clip of a bank, in file order, one per name (the last entry of a name wins).
    std::vector<AudioClipPtr> LoadBank(const std::string& path);
    // The names in a bank, in file order, without making their clips.
    std::vector<std::string> BankNames(const std::string& path);

    // What a field holding `clip` is copied as: its path, or for a clip made in code a key
    // under which Find gives it back while it lives.
    std::string KeyOf(const AudioClipPtr& clip);
    // A clip by path or key, without loading anything.
    AudioClipPtr Find(const std::string& key) const;

    // Starts making every clip of a bank on worker threads, so that loading them later (a
    // scene switch, a level) finds them made instead of synthesizing in that frame. A clip is
    // the same sample for sample whoever makes it; Load of a clip still being made waits for
    // it, and of one not yet started makes it at once.
    void Prepare(const std::string& bankPath);
    // Waits up to `seconds` for the prepared clips to be made (a frame lending the workers its
    // time). False once all of them are.
    bool WaitPrepared(double seconds);
    // Clips prepared and not yet made (waiting or being made).
    int PreparingCount() const;
    // Drops the prepared clips no thread has started and waits for those being made: nothing
    // runs on a worker afterwards. Clips dropped are made on demand, as without Prepare.
    void StopPreparing();

    // Forgets every clip and bank (tests, content reload). Clips in use stay valid.
    void Clear();

private:
    struct Job;
    using JobPtr = std::shared_ptr<Job>;

    const std::vector<SoundEntry>* Bank(const std::string& file);
    std::string Resolve(const std::string& path) const;
    // `file`: an entry's sound file on disk, resolved by the caller.
    static AudioClipPtr Make(const SoundEntry& entry, const std::string& file,
                             const std::string& path);
    std::string FileOf(const SoundEntry& entry, const std::string& bankFile) const;
    AudioClipPtr Finish(const JobPtr& job);
    // Called and left with `lock` held; makes the clip without it.
    void MakeJob(std::unique_lock<std::mutex>& lock, Job& job);
    void Work();

    std::string root;
    std::unordered_map<std::string, AudioClipPtr> clips;            // by path; null = failed
    std::unordered_map<std::string, std::vector<SoundEntry>> banks; // by file; empty = failed
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> madeInCode;
    uint64_t nextKey = 0;

    // Preparation. `prepared` is the main thread's; the queue and the jobs' states and clips
    // are shared with the workers under `mutex`.
    std::unordered_map<std::string, JobPtr> prepared; // by path, until loaded
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<JobPtr> queue; // cheapest first: workers take from the back
    int making = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

} // namespace engine
