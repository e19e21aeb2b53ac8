#pragma once

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels the renderer can draw with. The pixels live in memory (RGBA), and the GPU copy is
// made on first use for whichever renderer draws them, so textures can be loaded before a
// window exists and survive a renderer being replaced.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG (or any format SDL2_image reads). Null with a log line when the file is missing
    // or unreadable.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // A copy of the surface's pixels (text rendered by SDL2_ttf, generated art). The caller
    // keeps ownership of the surface. Null with a log line when the surface is null.
    static std::shared_ptr<Texture> FromSurface(const SDL_Surface* surface);
    // Width x height RGBA pixels, rows tightly packed (4 bytes per pixel).
    static std::shared_ptr<Texture> FromPixels(int width, int height, const void* rgba);
    // The shared 1x1 white texture: untextured triangles draw with it.
    static const Texture* White();

    // Replaces the pixels (e.g. a text that changed); the size may change.
    void Update(const SDL_Surface* surface);

    int Width() const { return width; }
    int Height() const { return height; }
    // Linear filtering (default) or nearest-neighbour (pixel art, the built-in font).
    void SetSmooth(bool value);
    bool Smooth() const { return smooth; }
    const SDL_Surface* Surface() const { return surface; }

    // The renderer-side texture, made or refreshed on demand. Null if the renderer refuses.
    SDL_Texture* Handle(SDL_Renderer* renderer) const;
    // Whether the handle made for `renderer` carries the software renderer's extra edge
    // column and row (see DrawList::Submit).
    bool HandlePadded() const { return handlePadded; }
    static bool IsSoftware(SDL_Renderer* renderer);

    // Call before destroying a renderer: forgets every texture's copy made for it (SDL frees
    // them with the renderer).
    static void ForgetRenderer(SDL_Renderer* renderer);

private:
    Texture();
    void DropHandle() const;

    SDL_Surface* surface = nullptr; // RGBA32
    int width = 0, height = 0;
    bool smooth = true;
    mutable SDL_Texture* handle = nullptr;
    mutable SDL_Renderer* handleOwner = nullptr;
    mutable unsigned handleGeneration = 0;
    mutable bool handlePadded = false;
    unsigned generation = 1;     // bumped by Update so the renderer copy refreshes
    Texture* previous = nullptr; // every live texture, for ForgetRenderer
    Texture* next = nullptr;
};

} // namespace engine
