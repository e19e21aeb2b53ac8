// OGG Vorbis clips through the system's libvorbisfile, loaded when first needed (as SDL's own
// mixer does), so the engine builds and runs without it and only OGG files need it.
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL_audio.h>
#include <SDL_loadso.h>

#include <vorbis/vorbisfile.h>

#include <mutex>

namespace engine {

namespace {
// The library handle and the functions taken from it. The pointers may be called only when ok is
// true, which means that none of them is null.
struct VorbisFile {
    void* library = nullptr;
    int (*open)(const char*, OggVorbis_File*) = nullptr;
    vorbis_info* (*info)(OggVorbis_File*, int) = nullptr;
    long (*readFloat)(OggVorbis_File*, float***, int, int*) = nullptr;
    int (*clear)(OggVorbis_File*) = nullptr;
    bool ok = false;
};

const VorbisFile& Library() {
    static VorbisFile lib;
    static std::once_flag once;
    // The search runs once per process and its outcome is kept, failure included: a library
    // installed later is not noticed until a restart. Threads arriving meanwhile wait for it to
    // finish.
    std::call_once(once, [] {
        for (const char* name : {"libvorbisfile.so.3", "libvorbisfile.so", "libvorbisfile.dylib",
                                 "libvorbisfile-3.dll"}) {
            lib.library = SDL_LoadObject(name);
            if (lib.library) break;
        }
        if (!lib.library) {
            Log::Error("audio: OGG clips need libvorbisfile, which is not installed");
            return;
        }
        // The casts take their types from the fields, so those declarations must match
        // libvorbisfile's own; the compiler cannot check them against the loaded symbols.
        lib.open = reinterpret_cast<decltype(lib.open)>(SDL_LoadFunction(lib.library, "ov_fopen"));
        lib.info = reinterpret_cast<decltype(lib.info)>(SDL_LoadFunction(lib.library, "ov_info"));
        lib.readFloat = reinterpret_cast<decltype(lib.readFloat)>(
            SDL_LoadFunction(lib.library, "ov_read_float"));
        lib.clear =
            reinterpret_cast<decltype(lib.clear)>(SDL_LoadFunction(lib.library, "ov_clear"));
        lib.ok = lib.open && lib.info && lib.readFloat && lib.clear;
        if (!lib.ok) Log::Error("audio: libvorbisfile lacks the functions OGG clips need");
    });
    return lib;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromOggFile(const std::string& path) {
    const VorbisFile& lib = Library();
    if (!lib.ok) {
        Log::Error("audio: cannot read OGG ", path, ": no decoder");
        return nullptr;
    }
    OggVorbis_File file;
    if (lib.open(path.c_str(), &file) != 0) {
        Log::Error("audio: cannot read OGG ", path, ": missing or not Ogg Vorbis");
        return nullptr;
    }
    vorbis_info* info = lib.info(&file, -1);
    int channels = info ? info->channels : 0;
    int rate = info ? int(info->rate) : 0;
    std::vector<float> interleaved;
    // From here on a failure only sets the flag, so that every path reaches the clear call below
    // and the opened file is released.
    bool failed = channels <= 0 || rate <= 0;
    while (!failed) {
        float** pcm = nullptr;
        int section = 0;
        // Gives at most 4096 frames per call, 0 at the end and a negative number on an error. The
        // samples stay in the decoder's buffers, one array per channel, so they are copied out
        // before the next call.
        long frames = lib.readFloat(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            failed = true; // a damaged stream: keep nothing rather than half a sound
            break;
        }
        size_t at = interleaved.size();
        interleaved.resize(at + size_t(frames) * size_t(channels));
        // Interleaves the channels: in stereo, frame 3 of channel 1 lands 3 * 2 + 1 = 7 floats
        // after the block's start.
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                interleaved[at + size_t(f) * size_t(channels) + size_t(c)] = pcm[c][f];
    }
    lib.clear(&file);
    if (failed) {
        Log::Error("audio: cannot read OGG ", path, ": damaged stream");
        return nullptr;
    }
    // The size is passed in bytes: 1000 stereo frames are 2000 floats, or 8000 bytes.
    return FromPcm(AudioClip::NameFromPath(path), AUDIO_F32SYS, channels, rate, interleaved.data(),
                   interleaved.size() * sizeof(float));
}

} // namespace engine
