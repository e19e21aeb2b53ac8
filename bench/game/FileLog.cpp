/*
 * Stands in for the C library's fopen and open families to learn which content files the program
 * opens, and times a plain read and parse of such a list. Each replacement passes its path to Note
 * and then forwards the call to the real function. Note keeps paths only between Start and Stop,
 * through a flag and a list shared by the whole program. ReadAndParse belongs after Stop, since
 * its own opens pass through the same functions.
 */
#include "bench/game/FileLog.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

bool recording = false;
// Null until the first Start. Note uses it only while recording is on, and Start sets the pointer
// before the flag.
std::vector<std::string>* opened = nullptr;

void Note(const char* path) {
    if (!recording || !path) return;
    std::string_view p(path), root(TWINEXIT_CONTENT_DIR);
    // Compares text only; a path shorter than the root simply fails to match, as substr stops at
    // its end.
    if (p.substr(0, root.size()) != root) return;
    recording = false; // the vector may allocate and open nothing, but keep out of our own way
    if (std::find(opened->begin(), opened->end(), p) == opened->end()) opened->emplace_back(p);
    recording = true;
}

// RTLD_NEXT searches past this program's own definition; a default lookup could return the
// replacement itself, which would then call itself without end.
template <typename F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Keeps the dot and lowers the case, so "a/b.PNG" gives ".png"; a path without a dot gives an
// empty string.
std::string Extension(const std::string& path) {
    size_t dot = path.rfind('.');
    std::string e = dot == std::string::npos ? std::string() : path.substr(dot);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e;
}

} // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
    static auto real = Real<FILE* (*)(const char*, const char*)>("fopen");
    Note(path);
    return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
    static auto real = Real<FILE* (*)(const char*, const char*)>("fopen64");
    Note(path);
    return real(path, mode);
}

namespace {

using OpenFn = int (*)(const char*, int, ...);

// open and open64 take a mode only when the flags may create a file.
int NotedOpen(OpenFn real, const char* path, int flags, va_list args) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) mode = mode_t(va_arg(args, int));
    Note(path);
    return real(path, flags, mode);
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    static auto real = Real<OpenFn>("open");
    va_list args;
    va_start(args, flags);
    int fd = NotedOpen(real, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
    static auto real = Real<OpenFn>("open64");
    va_list args;
    va_start(args, flags);
    int fd = NotedOpen(real, path, flags, args);
    va_end(args);
    return fd;
}

namespace bench {

void FileLog::Start() {
    static std::vector<std::string> files;
    files.clear();
    // Room for 1024 paths up front, so noting a file rarely has to grow the list during the
    // measured stretch.
    files.reserve(1024);
    opened = &files;
    recording = true;
}

std::vector<std::string> FileLog::Stop() {
    recording = false;
    // Returns a copy, which a later Start cannot clear.
    return opened ? *opened : std::vector<std::string>();
}

double FileLog::ReadAndParse(const std::vector<std::string>& files) {
    auto t0 = std::chrono::steady_clock::now();
    // If SDL_ttf cannot be started, fonts are skipped and the other files are still timed.
    bool ttf = TTF_WasInit() || TTF_Init() == 0;
    size_t bytes = 0;
    for (const std::string& path : files) {
        std::string e = Extension(path);
        if (e == ".png" || e == ".jpg") {
            if (SDL_Surface* s = IMG_Load(path.c_str())) SDL_FreeSurface(s);
        } else if (e == ".ttf" || e == ".otf") {
            if (ttf)
                if (TTF_Font* font = TTF_OpenFont(path.c_str(), 32)) TTF_CloseFont(font);
        } else if (e == ".wav") {
            SDL_AudioSpec format;
            Uint8* data = nullptr;
            Uint32 length = 0;
            if (SDL_LoadWAV(path.c_str(), &format, &data, &length)) SDL_FreeWAV(data);
        } else {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            bytes += text.size();
            // With exceptions turned off, malformed JSON yields a discarded value and the loop
            // goes on.
            if (e == ".json" || e == ".tmj" || e == ".tsj")
                bytes += nlohmann::json::parse(text, nullptr, false).size();
        }
    }
    auto t1 = std::chrono::steady_clock::now();
    if (bytes == size_t(-1)) std::puts(""); // keep the reads from being optimised away
    return std::chrono::duration<double>(t1 - t0).count();
}

} // namespace bench
