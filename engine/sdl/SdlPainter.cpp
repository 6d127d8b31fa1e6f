#include "engine/sdl/SdlPainter.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include "engine/Log.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlImages.h"
#include "engine/sdl/ShapeMasks.h"

namespace engine {
namespace {

// Byte budgets of the texture caches: a screen's worth of each with room to spare.
constexpr size_t kRingBytes = 4u << 20;
constexpr size_t kPictureBytes = 48u << 20;
constexpr size_t kTextBytes = 16u << 20;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SdlFonts& fonts, SdlImages& images)
    : renderer_(renderer), fonts_(fonts), images_(images), rings_(kRingBytes), pictures_(kPictureBytes),
      texts_(kTextBytes) {}

void SdlPainter::Begin(const FrameLayout& layout, Color bars, Color background) {
    layout_ = layout;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    PixelRect f = layout_.Frame();
    SDL_Rect frame{f.x, f.y, f.w, f.h};
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &frame);
    clips_.assign(1, frame); // nothing spills into the bars
    ApplyClip();
}

void SdlPainter::DropTextures() {
    rings_.Clear();
    pictures_.Clear();
    texts_.Clear();
}

int SdlPainter::Pixels(float logical) const { return int(std::lround(logical * layout_.scale)); }

void SdlPainter::Execute(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::PushClip) return PushClip(op.rect);
    if (op.kind == DrawOp::Kind::PopClip) return PopClip();
    if (Empty(clips_.back())) return;
    switch (op.kind) {
    case DrawOp::Kind::Fill: Fill(layout_.ToPixels(op.rect), op.color, Pixels(op.radius)); break;
    case DrawOp::Kind::Stroke:
        Stroke(layout_.ToPixels(op.rect), op.color, Pixels(op.radius), std::max(1, Pixels(op.width)));
        break;
    case DrawOp::Kind::Image: Image(op); break;
    case DrawOp::Kind::Text: Text(op); break;
    default: break;
    }
}

void SdlPainter::Rects(const std::vector<SDL_Rect>& rects, Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    for (const SDL_Rect& r : rects)
        if (!Empty(r)) SDL_RenderFillRect(renderer_, &r);
}

// The four corners of a rounded rectangle, each a quarter of a ring mask.
void SdlPainter::Corners(const PixelRect& p, Color c, int radius, int thickness) {
    auto key = std::make_pair(radius, std::min(radius, thickness));
    SDL_Texture* t = rings_.Find(key);
    if (!t) {
        t = Upload(MakeRingMask(key.first, key.second), false);
        if (!t) return;
        rings_.Put(key, t);
    }
    Tint(t, c);
    const int r = radius;
    const SDL_Rect src[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect dst[4] = {{p.x, p.y, r, r}, {p.x + p.w - r, p.y, r, r}, {p.x, p.y + p.h - r, r, r},
                             {p.x + p.w - r, p.y + p.h - r, r, r}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, t, &src[i], &dst[i]);
}

// Corners and straight parts never overlap, so translucent colours stay even.
void SdlPainter::Fill(const PixelRect& p, Color c, int radius) {
    radius = std::min(radius, std::min(p.w, p.h) / 2);
    if (radius <= 0) return Rects({{p.x, p.y, p.w, p.h}}, c);
    const int r = radius;
    Corners(p, c, r, r);
    Rects({{p.x + r, p.y, p.w - 2 * r, r}, {p.x + r, p.y + p.h - r, p.w - 2 * r, r}, {p.x, p.y + r, p.w, p.h - 2 * r}},
          c);
}

void SdlPainter::Stroke(const PixelRect& p, Color c, int radius, int width) {
    if (2 * width >= std::min(p.w, p.h)) return Fill(p, c, radius); // no hole left
    radius = std::min(radius, std::min(p.w, p.h) / 2);
    const int r = radius, w = width;
    const int right = p.x + p.w, bottom = p.y + p.h;
    if (r == 0) {
        return Rects({{p.x, p.y, p.w, w}, {p.x, bottom - w, p.w, w}, {p.x, p.y + w, w, p.h - 2 * w},
                      {right - w, p.y + w, w, p.h - 2 * w}},
                     c);
    }
    Corners(p, c, r, w);
    if (w < r) {
        return Rects({{p.x + r, p.y, p.w - 2 * r, w}, {p.x + r, bottom - w, p.w - 2 * r, w},
                      {p.x, p.y + r, w, p.h - 2 * r}, {right - w, p.y + r, w, p.h - 2 * r}},
                     c);
    }
    // A stroke at least as thick as the radius: the corners are solid quarter discs
    // and the inside edge is square.
    Rects({{p.x + r, p.y, p.w - 2 * r, r}, {p.x, p.y + r, p.w, w - r}, {p.x + r, bottom - r, p.w - 2 * r, r},
           {p.x, bottom - w, p.w, w - r}, {p.x, p.y + w, w, p.h - 2 * w}, {right - w, p.y + w, w, p.h - 2 * w}},
          c);
}

void SdlPainter::Image(const DrawOp& op) {
    const ImageFile& image = images_.Lookup(op.text);
    PixelRect p = layout_.ToPixels(op.rect);
    if (image.file.empty() || p.w <= 0 || p.h <= 0) return;
    // SVG art is rasterised at the size it is shown, so it stays sharp at any scale.
    auto key = image.svg ? std::make_tuple(op.text, p.w, p.h) : std::make_tuple(op.text, 0, 0);
    SDL_Texture* t = pictures_.Find(key);
    if (!t) {
        // SVG keeps its proportions when rasterised: a box of other proportions gets the
        // size that covers it, and the one axis is scaled down (which stays sharp) rather than up.
        float cover = std::max(float(p.w) / image.width, float(p.h) / image.height);
        auto side = [cover](int natural) { return std::max(1, int(std::ceil(natural * cover - 0.01f))); };
        int w = side(image.width), h = side(image.height);
        t = Upload(SdlImages::Load(image, w, h), true);
        if (!t) return;
        pictures_.Put(key, t);
    }
    Tint(t, op.color);
    SDL_Rect dst{p.x, p.y, p.w, p.h};
    if (op.turned)
        SDL_RenderCopyEx(renderer_, t, nullptr, &dst, 0, nullptr, SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    else
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void SdlPainter::Text(const DrawOp& op) {
    if (op.text.empty()) return;
    int size = std::max(1, Pixels(op.style.size));
    auto key = std::make_tuple(op.text, op.style.bold, size);
    SDL_Texture* t = texts_.Find(key);
    if (!t) {
        TTF_Font* font = fonts_.Get(op.style.bold, size);
        if (!font) return;
        // Rendered white and tinted when drawn, so one texture serves every colour.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, op.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) {
            Log::Write(std::string("Cannot render text: ") + TTF_GetError());
            return;
        }
        t = Upload(s, false);
        if (!t) return;
        texts_.Put(key, t);
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    Tint(t, op.color);
    PixelRect box = layout_.ToPixels(op.rect);
    if (!op.turned) {
        SDL_Rect dst{box.x, box.y, tw, th};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        return;
    }
    // Half a turn inside the box: the text's start lands at the box's bottom-right.
    int bw = op.rect.w > 0 ? box.w : tw, bh = op.rect.h > 0 ? box.h : th;
    SDL_Rect dst{box.x + bw - tw, box.y + bh - th, tw, th};
    SDL_RenderCopyEx(renderer_, t, nullptr, &dst, 0, nullptr, SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
}

void SdlPainter::PushClip(const Rect& r) {
    PixelRect p = layout_.ToPixels(r);
    SDL_Rect want{p.x, p.y, p.w, p.h}, both{0, 0, 0, 0};
    if (!SDL_IntersectRect(&want, &clips_.back(), &both)) both = {0, 0, 0, 0};
    clips_.push_back(both);
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (clips_.size() > 1) clips_.pop_back(); // the frame's own clip stays
    ApplyClip();
}

void SdlPainter::ApplyClip() {
    if (!Empty(clips_.back())) SDL_RenderSetClipRect(renderer_, &clips_.back());
}

SDL_Texture* SdlPainter::Upload(SDL_Surface* surface, bool smooth) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) {
        Log::Write(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

} // namespace engine
