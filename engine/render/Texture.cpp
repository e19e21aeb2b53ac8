/*
 * Keeps pixels in an RGBA surface in memory and derives from it, on demand, a texture for one
 * renderer at a time. Changes to the pixels or the filtering only raise a generation number;
 * Handle compares it, and the renderer, with those of its cached copy and makes a new copy when
 * either differs. All live textures are chained in a list, so that a renderer about to go away can
 * be forgotten by each of them.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
SDL_Surface* ToRgba(const SDL_Surface* source) {
    if (!source) return nullptr;
    return SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_RGBA32, 0);
}
Texture* allTextures = nullptr;
} // namespace

Texture::Texture() {
    // New textures join at the front, so no walk through the list is needed.
    next = allTextures;
    if (next) next->previous = this;
    allTextures = this;
}

Texture::~Texture() {
    // Without a previous neighbour this texture is the head of the list, so the head itself has to
    // move on.
    if (previous)
        previous->next = next;
    else
        allTextures = next;
    if (next) next->previous = previous;
    DropHandle();
    if (surface) SDL_FreeSurface(surface);
}

void Texture::DropHandle() const {
    // The handle is null after ForgetRenderer, which keeps a copy SDL already freed from being
    // destroyed twice.
    if (handle) SDL_DestroyTexture(handle);
    handle = nullptr;
    handleOwner = nullptr;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Texture: cannot load \"", path, "\": ", IMG_GetError());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Texture> texture(new Texture());
    texture->surface = ToRgba(loaded);
    SDL_FreeSurface(loaded);
    if (!texture->surface) {
        Log::Error("Texture: cannot convert \"", path, "\": ", SDL_GetError());
        return nullptr;
    }
    texture->width = texture->surface->w;
    texture->height = texture->surface->h;
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(const SDL_Surface* source) {
    if (!source) {
        Log::Error("Texture: no surface to copy");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    // Update leaves the surface null when the conversion fails, and that is how the failure is
    // noticed here.
    texture->Update(source);
    if (!texture->surface) return nullptr;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const void* rgba) {
    if (w <= 0 || h <= 0 || !rgba) {
        Log::Error("Texture: bad pixel block ", w, "x", h);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    // Copied row by row because the surface's pitch may be larger than the w * 4 bytes of a packed
    // source row.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    static_cast<const uint8_t*>(rgba) + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    SDL_UnlockSurface(s);
    std::shared_ptr<Texture> texture(new Texture());
    texture->surface = s;
    texture->width = w;
    texture->height = h;
    return texture;
}

const Texture* Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        auto t = FromPixels(1, 1, pixel);
        // Set directly, without a new generation, since no renderer copy exists yet.
        t->smooth = false;
        return t;
    }();
    return white.get();
}

void Texture::Update(const SDL_Surface* source) {
    // Converted before the old surface is freed, so a failed update keeps the old pixels, and
    // passing this texture's own surface works too.
    SDL_Surface* converted = ToRgba(source);
    if (!converted) {
        Log::Error("Texture: cannot take pixels: ", source ? SDL_GetError() : "no surface");
        return;
    }
    if (surface) SDL_FreeSurface(surface);
    surface = converted;
    width = surface->w;
    height = surface->h;
    ++generation;
}

void Texture::SetSmooth(bool value) {
    if (smooth == value) return;
    smooth = value;
    // The filter is set on the renderer copy when it is made, so a change needs a new copy.
    ++generation;
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (Texture* t = allTextures; t; t = t->next)
        if (t->handleOwner == renderer) {
            // Only the pointer is dropped; the pixels stay in memory, and the next Handle call
            // builds a copy for the new renderer.
            t->handle = nullptr; // freed by SDL with its renderer
            t->handleOwner = nullptr;
        }
}

bool Texture::IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

namespace {
// The software renderer's triangles read one texel past the last one they are given (see
// DrawList::Submit); a copy of the last column and row makes that texel the edge's own.
SDL_Surface* PaddedCopy(const SDL_Surface* source) {
    int w = source->w, h = source->h;
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormat(0, w + 1, h + 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!padded) return nullptr;
    const auto* in = static_cast<const uint8_t*>(source->pixels);
    auto* out = static_cast<uint8_t*>(padded->pixels);
    for (int y = 0; y <= h; ++y) {
        // The extra row at y = h repeats row h - 1: a 2x2 source becomes 3x3, with its rows read
        // as 0, 1, 1.
        const uint8_t* row = in + size_t(std::min(y, h - 1)) * size_t(source->pitch);
        uint8_t* dst = out + size_t(y) * size_t(padded->pitch);
        std::memcpy(dst, row, size_t(w) * 4);
        std::memcpy(dst + size_t(w) * 4, row + size_t(w - 1) * 4, 4);
    }
    return padded;
}
} // namespace

SDL_Texture* Texture::Handle(SDL_Renderer* renderer) const {
    if (!renderer || !surface) return nullptr;
    // The cached copy serves only for the same renderer and the same generation. Drawing with two
    // renderers in turn therefore rebuilds it at each switch.
    if (handle && handleOwner == renderer && handleGeneration == generation) return handle;
    DropHandle();
    bool software = IsSoftware(renderer);
    SDL_Surface* padded = software ? PaddedCopy(surface) : nullptr;
    handle = SDL_CreateTextureFromSurface(renderer, padded ? padded : surface);
    if (padded) SDL_FreeSurface(padded);
    if (!handle) {
        Log::Error("Texture: renderer refused a ", width, "x", height,
                   " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    handleOwner = renderer;
    handleGeneration = generation;
    handlePadded = padded != nullptr || software;
    return handle;
}

} // namespace engine
