#include "engine/sdl/SdlPainter.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include "engine/Log.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlImages.h"
#include "engine/sdl/SdlTextLine.h"
#include "engine/sdl/ShapeMasks.h"

namespace engine {
namespace {

// Byte budgets of the texture caches: a screen's worth of each with room to spare.
constexpr size_t kRingBytes = 4u << 20;
constexpr size_t kPictureBytes = 48u << 20;
constexpr size_t kTextBytes = 16u << 20;
constexpr size_t kOverPlainBytes = 4u << 20;
constexpr size_t kWashBytes = 256u << 10;

// A translucent colour is laid on from a tile of it: SDL blends an unscaled copy of a texture with no
// alpha channel, its alpha by modulation, about three times faster than it blends a filled rectangle
// pixel by pixel (measured on 540x960, a dialog's dimming of the whole window), to within two levels.
// Tiles of 32 pixels were as fast as larger ones there, at 4 kB a colour.
constexpr int kWashTile = 32;

// A drawing call costs about as much as this many pixels painted, on SDL's software renderer
// (measured on the menu: a few microseconds a call whatever its size, on caches cold after a sleep).
constexpr int64_t kPixelsPerCall = 2048;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
int64_t AreaOf(const SDL_Rect& r) { return Empty(r) ? 0 : int64_t(r.w) * r.h; }

// Where call `first - 1` is drawn inside `visible`: in each piece the opaque fills from call `first` on
// leave showing (`covering`: the calls whose fills reach into the region painted), unless those pieces
// save fewer pixels than their extra calls cost. Drawn under a later opaque fill, a call's pixels are
// painted over: the same picture, only more pixels.
std::vector<SDL_Rect> WhereToDraw(const std::vector<Footprint>& places, const std::vector<size_t>& covering,
                                  size_t first, const SDL_Rect& visible) {
    std::vector<SDL_Rect> pieces = Uncovered(places, first, visible, &covering);
    if (pieces.size() <= 1) return pieces;
    int64_t shown = 0;
    for (const SDL_Rect& piece : pieces) shown += AreaOf(piece);
    if (AreaOf(visible) - shown < int64_t(pieces.size() - 1) * kPixelsPerCall) return {visible};
    return pieces;
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

uint32_t Packed(Color c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

// The tint multiplied into the pixels once, as SDL would at every copy: a texture without colour
// or alpha modulation is blended on SDL's fast path, a modulated one on a generic path several
// times slower, and drifting props and rounded corners are copied many times a second.
SDL_Surface* Tinted(SDL_Surface* s, Color c) {
    if (!s || c == Color{}) return s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!converted) return nullptr;
        s = converted;
    }
    auto times = [](Uint32 channel, Uint8 by) { return channel * by / 255; };
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            row[x] = times(p >> 24, c.a) << 24 | times((p >> 16) & 0xFF, c.r) << 16 | times((p >> 8) & 0xFF, c.g) << 8 |
                     times(p & 0xFF, c.b);
        }
    }
    return s;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The one colour all of `piece` shows before call `call` is drawn: when the last call before it that touches
// the piece is an opaque fill that covers all of it (a prop drifting over the page).
std::optional<Color> PlainUnder(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places, size_t call,
                                const SDL_Rect& piece) {
    for (size_t j = call; j-- > 0;) {
        if (!SDL_HasIntersection(&places[j].area, &piece)) continue;
        const bool covers = Inside(piece, places[j].cover[0]) || Inside(piece, places[j].cover[1]);
        if (covers) return ops[j].color;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SdlFonts& fonts, SdlImages& images, Uint32 targetFormat)
    : renderer_(renderer),
      targetFormat_(targetFormat),
      fonts_(fonts),
      images_(images),
      rings_(kRingBytes),
      washes_(kWashBytes),
      pictures_(kPictureBytes, true),
      texts_(kTextBytes, true),
      overPlain_(kOverPlainBytes) {}

std::vector<Footprint> SdlPainter::Place(const FrameLayout& layout, const std::vector<DrawOp>& ops,
                                        const std::vector<DrawOp>* lastOps, const std::vector<Footprint>* lastPlaces) {
    layout_ = layout;
    pictures_.NextFrame();
    texts_.NextFrame();
    if (madeTexture_) lastOps = nullptr;
    madeTexture_ = false;
    const size_t known = lastOps && lastPlaces ? std::min(lastOps->size(), lastPlaces->size()) : 0;
    PixelRect f = layout_.Frame();
    std::vector<SDL_Rect> clips{{f.x, f.y, f.w, f.h}}; // nothing spills into the bars
    std::vector<Footprint> places(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        Footprint& place = places[i];
        if (op.kind == DrawOp::Kind::PushClip) {
            PixelRect p = layout_.ToPixels(op.rect);
            SDL_Rect want{p.x, p.y, p.w, p.h}, both{0, 0, 0, 0};
            if (!SDL_IntersectRect(&want, &clips.back(), &both)) both = {0, 0, 0, 0};
            clips.push_back(both);
        } else if (op.kind == DrawOp::Kind::PopClip) {
            if (clips.size() > 1) clips.pop_back(); // the frame's own clip stays
        }
        place.clip = clips.back();
        if (op.kind == DrawOp::Kind::PushClip || op.kind == DrawOp::Kind::PopClip || Empty(place.clip)) continue;
        if (i < known && SDL_RectEquals(&place.clip, &(*lastPlaces)[i].clip) && op == (*lastOps)[i]) {
            place = (*lastPlaces)[i];
            continue;
        }
        PixelRect p = layout_.ToPixels(op.rect);
        SDL_Rect touched{p.x, p.y, p.w, p.h};
        if (op.kind == DrawOp::Kind::Fill && op.color.a == 255) {
            // The same rounding of the radius as Fill's.
            int r = std::max(0, std::min(Pixels(op.radius), std::min(p.w, p.h) / 2));
            place.cover[0] = Intersection({p.x, p.y + r, p.w, p.h - 2 * r}, place.clip);
            if (r > 0) place.cover[1] = Intersection({p.x + r, p.y, p.w - 2 * r, p.h}, place.clip);
        } else if (op.kind == DrawOp::Kind::Image) {
            if (!PictureOf(op, p)) continue;
        } else if (op.kind == DrawOp::Kind::Text) {
            SDL_Texture* t = TextOf(op);
            if (!t) continue;
            touched = TextSpot(op, t);
        }
        if (!SDL_IntersectRect(&touched, &place.clip, &place.area)) place.area = {0, 0, 0, 0};
    }
    pictures_.FrameDone();
    texts_.FrameDone();
    return places;
}

void SdlPainter::Paint(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places, const SDL_Rect& region,
                       Color bars, Color background, bool skipCovered, size_t end) {
    if (Empty(region)) return;
    // The bars around the frame, then the frame's background.
    PixelRect f = layout_.Frame();
    SDL_Rect frame{f.x, f.y, f.w, f.h}, inFrame = Intersection(region, frame);
    std::vector<SDL_Rect> bareBars, bareFrame;
    AddOutside(region, frame, bareBars);
    // Every call drawn here is cut only by the fills that reach into the region.
    const std::vector<size_t> covering = skipCovered ? CoveringCalls(places, region) : std::vector<size_t>{};
    if (!Empty(inFrame))
        bareFrame = skipCovered ? WhereToDraw(places, covering, 0, inFrame) : std::vector<SDL_Rect>{inFrame};
    Clip(region);
    Rects(bareBars, bars.WithAlpha(255));
    Rects(bareFrame, background.WithAlpha(255));
    PaintCalls(ops, places, covering, region, 0, end, skipCovered);
}

void SdlPainter::PaintOver(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places, size_t first,
                           const SDL_Rect& region) {
    if (!Empty(region)) PaintCalls(ops, places, CoveringCalls(places, region), region, first, SIZE_MAX, true);
}

void SdlPainter::PaintCalls(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places,
                            const std::vector<size_t>& covering, const SDL_Rect& region, size_t first, size_t end,
                            bool skipCovered) {
    for (size_t i = first; i < end && i < ops.size() && i < places.size(); ++i) {
        SDL_Rect visible = Intersection(places[i].area, region);
        if (Empty(visible)) continue;
        if (!skipCovered) {
            SDL_Rect clip = Intersection(places[i].clip, region);
            Clip(clip);
            Draw(ops[i]);
            continue;
        }
        // Drawn once in each piece; the pieces do not overlap, so translucent
        // colours blend once, as in a single drawing.
        const DrawOp& op = ops[i];
        const bool blends = op.kind == DrawOp::Kind::Image || (op.kind == DrawOp::Kind::Fill && op.color.a < 255);
        for (const SDL_Rect& piece : WhereToDraw(places, covering, i + 1, visible)) {
            // Over one plain colour, what a translucent call blends is known beforehand.
            plainUnder_ = blends && targetFormat_ != SDL_PIXELFORMAT_UNKNOWN ? PlainUnder(ops, places, i, piece)
                                                                             : std::nullopt;
            SDL_Texture* over = plainUnder_ && op.kind == DrawOp::Kind::Image ? PictureOver(op, *plainUnder_) : nullptr;
            Clip(piece);
            if (over) {
                PixelRect p = layout_.ToPixels(op.rect);
                SDL_Rect dst{p.x, p.y, p.w, p.h};
                SDL_RenderCopy(renderer_, over, nullptr, &dst);
            } else {
                Draw(op);
            }
        }
        plainUnder_.reset();
    }
}

void SdlPainter::DropTextures() {
    overPlain_.Clear();
    rings_.Clear();
    washes_.Clear();
    pictures_.Clear();
    texts_.Clear();
}

int SdlPainter::Pixels(float logical) const { return int(std::lround(logical * layout_.scale)); }

void SdlPainter::Draw(const DrawOp& op) {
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

void SdlPainter::Clip(const SDL_Rect& r) {
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
}

// A part of a shape wholly outside the clip draws nothing, yet each call costs as much as thousands of pixels.
bool SdlPainter::Shows(const SDL_Rect& r) const { return !Empty(r) && SDL_HasIntersection(&r, &clip_); }

void SdlPainter::Rects(const std::vector<SDL_Rect>& rects, Color c) {
    const bool blended = c.a < 255 && !plainUnder_;
    if (c.a < 255 && plainUnder_) c = BlendedOver(c, *plainUnder_);
    if (blended)
        if (SDL_Texture* wash = WashOf(c)) {
            for (const SDL_Rect& r : rects)
                if (Shows(r)) Wash(wash, c.a, Intersection(r, clip_));
            return;
        }
    SDL_SetRenderDrawBlendMode(renderer_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    for (const SDL_Rect& r : rects)
        if (Shows(r)) SDL_RenderFillRect(renderer_, &r);
}

SDL_Texture* SdlPainter::WashOf(Color c) {
    const uint32_t rgb = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    if (SDL_Texture* t = washes_.Find(rgb)) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWashTile, kWashTile, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
    SDL_Texture* t = Upload(s, false);
    return t ? washes_.Put(rgb, t) : nullptr;
}

void SdlPainter::Wash(SDL_Texture* wash, Uint8 alpha, const SDL_Rect& r) {
    SDL_SetTextureAlphaMod(wash, alpha);
    for (int y = r.y; y < r.y + r.h; y += kWashTile)
        for (int x = r.x; x < r.x + r.w; x += kWashTile) {
            SDL_Rect part{x, y, std::min(kWashTile, r.x + r.w - x), std::min(kWashTile, r.y + r.h - y)};
            SDL_Rect from{0, 0, part.w, part.h};
            SDL_RenderCopy(renderer_, wash, &from, &part);
        }
}

// The four corners of a rounded rectangle, each a quarter of a ring mask.
void SdlPainter::Corners(const PixelRect& p, Color c, int radius, int thickness) {
    const int r = radius;
    const SDL_Rect src[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect dst[4] = {
        {p.x, p.y, r, r}, {p.x + p.w - r, p.y, r, r}, {p.x, p.y + p.h - r, r, r}, {p.x + p.w - r, p.y + p.h - r, r, r}};
    if (std::none_of(dst, dst + 4, [this](const SDL_Rect& d) { return Shows(d); })) return;
    auto key = std::make_tuple(radius, std::min(radius, thickness), Packed(c));
    SDL_Texture* t = rings_.Find(key);
    if (!t) {
        t = Upload(Tinted(MakeRingMask(radius, std::get<1>(key)), c), false);
        if (!t) return;
        rings_.Put(key, t);
    }
    for (int i = 0; i < 4; ++i)
        if (Shows(dst[i])) SDL_RenderCopy(renderer_, t, &src[i], &dst[i]);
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
        return Rects({{p.x, p.y, p.w, w},
                      {p.x, bottom - w, p.w, w},
                      {p.x, p.y + w, w, p.h - 2 * w},
                      {right - w, p.y + w, w, p.h - 2 * w}},
                     c);
    }
    Corners(p, c, r, w);
    if (w < r) {
        return Rects({{p.x + r, p.y, p.w - 2 * r, w},
                      {p.x + r, bottom - w, p.w - 2 * r, w},
                      {p.x, p.y + r, w, p.h - 2 * r},
                      {right - w, p.y + r, w, p.h - 2 * r}},
                     c);
    }
    // A stroke at least as thick as the radius: the corners are solid quarter discs
    // and the inside edge is square.
    Rects({{p.x + r, p.y, p.w - 2 * r, r},
           {p.x, p.y + r, p.w, w - r},
           {p.x + r, bottom - r, p.w - 2 * r, r},
           {p.x, bottom - w, p.w, w - r},
           {p.x, p.y + w, w, p.h - 2 * w},
           {right - w, p.y + w, w, p.h - 2 * w}},
          c);
}

SDL_Texture* SdlPainter::PictureOf(const DrawOp& op, const PixelRect& shown) {
    const ImageFile& image = images_.Lookup(op.text);
    if (image.file.empty() || shown.w <= 0 || shown.h <= 0) return nullptr;
    auto key = std::make_tuple(op.text, shown.w, shown.h, Packed(op.color));
    if (SDL_Texture* t = pictures_.Find(key)) return t;
    // SVG art is rasterised at the size it is shown, so it stays sharp at any scale. It keeps
    // its proportions: a box of other proportions gets the size that covers it, and the one
    // axis is scaled down (which stays sharp) rather than up.
    float cover = std::max(float(shown.w) / image.width, float(shown.h) / image.height);
    auto side = [cover](int natural) { return std::max(1, int(std::ceil(natural * cover - 0.01f))); };
    SDL_Surface* picture =
        image.svg ? SdlImages::Load(image, side(image.width), side(image.height)) : SdlImages::Load(image, 0, 0);
    SDL_Texture* t = Upload(Tinted(ScaledTo(picture, shown.w, shown.h), op.color), true);
    return t ? pictures_.Put(key, t) : nullptr;
}

// A translucent colour over a plain one, as SDL blends it on what the window draws on: one pixel blended there
// and read back, so the colour is SDL's own to the last bit.
Color SdlPainter::BlendedOver(Color c, Color under) {
    auto key = std::make_pair(Packed(c), Packed(under));
    if (auto it = blendedOver_.find(key); it != blendedOver_.end()) return it->second;
    Color result = c;
    if (SDL_Texture* t = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, under.r, under.g, under.b, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        if (SDL_Texture* wash = WashOf(c)) {
            Wash(wash, c.a, {0, 0, 1, 1}); // as Rects lays a translucent colour on
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, nullptr);
        }
        Uint32 pixel = 0;
        SDL_PixelFormat* format = SDL_AllocFormat(targetFormat_);
        if (format && SDL_RenderReadPixels(renderer_, nullptr, targetFormat_, &pixel, 4) == 0)
            SDL_GetRGBA(pixel, format, &result.r, &result.g, &result.b, &result.a);
        SDL_FreeFormat(format);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(t);
    }
    if (blendedOver_.size() > 256) blendedOver_.clear();
    return blendedOver_[key] = result;
}

// The picture blended once over a plain colour, in the window's own pixel format: copying it gives the pixels
// blending the picture there gives, where blending a translucent prop costs several times a copy per pixel.
SDL_Texture* SdlPainter::PictureOver(const DrawOp& op, Color under) {
    if (op.turned || targetFormat_ == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    PixelRect p = layout_.ToPixels(op.rect);
    auto key = std::make_tuple(op.text, p.w, p.h, Packed(op.color), Packed(under));
    if (SDL_Texture* t = overPlain_.Find(key)) return t;
    SDL_Texture* picture = PictureOf(op, p);
    int w = 0, h = 0;
    if (!picture || SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) != 0 || w != p.w || h != p.h) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // Drawn as the window draws it: the plain colour unblended, the picture blended over it.
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, under.r, under.g, under.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return overPlain_.Put(key, t);
}

void SdlPainter::Image(const DrawOp& op) {
    PixelRect p = layout_.ToPixels(op.rect);
    SDL_Texture* t = PictureOf(op, p);
    if (!t) return;
    SDL_Rect dst{p.x, p.y, p.w, p.h};
    if (op.turned)
        SDL_RenderCopyEx(renderer_, t, nullptr, &dst, 0, nullptr,
                         SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    else
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

SDL_Texture* SdlPainter::TextOf(const DrawOp& op) {
    if (op.text.empty()) return nullptr;
    int size = std::max(1, Pixels(op.style.size));
    uint32_t rgb = uint32_t(op.color.r) << 16 | uint32_t(op.color.g) << 8 | op.color.b;
    auto key = std::make_tuple(op.text, op.style.bold, size, rgb);
    if (SDL_Texture* t = texts_.Find(key)) return t;
    // Rendered in its colour, since colour emoji must not be tinted; only the
    // alpha is applied when drawn, so a fading text keeps its texture.
    SDL_Surface* s =
        RenderLine(fonts_, op.text, op.style.bold, size, SDL_Color{op.color.r, op.color.g, op.color.b, 255});
    if (!s) return nullptr;
    SDL_Texture* t = Upload(s, false);
    return t ? texts_.Put(key, t) : nullptr;
}

// Text is drawn at its rendered size from its box's top-left; turned, half a turn
// inside the box, so the text's start lands at the box's bottom-right.
SDL_Rect SdlPainter::TextSpot(const DrawOp& op, SDL_Texture* text) const {
    int tw = 0, th = 0;
    SDL_QueryTexture(text, nullptr, nullptr, &tw, &th);
    PixelRect box = layout_.ToPixels(op.rect);
    if (!op.turned) return {box.x, box.y, tw, th};
    int bw = op.rect.w > 0 ? box.w : tw, bh = op.rect.h > 0 ? box.h : th;
    return {box.x + bw - tw, box.y + bh - th, tw, th};
}

void SdlPainter::Text(const DrawOp& op) {
    SDL_Texture* t = TextOf(op);
    if (!t) return;
    Tint(t, Color{255, 255, 255, op.color.a});
    SDL_Rect dst = TextSpot(op, t);
    if (op.turned)
        SDL_RenderCopyEx(renderer_, t, nullptr, &dst, 0, nullptr,
                         SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    else
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

// Scaled once to the size it is shown at, so that drawing it is a plain copy: cheaper
// every frame, and the same pixels however a clip cuts it. Frees what it replaces.
SDL_Surface* SdlPainter::ScaledTo(SDL_Surface* picture, int width, int height) {
    if (!picture || (picture->w == width && picture->h == height)) return picture;
    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!source || !scaled || SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled); // drawn by a scaled copy instead, which may show seams where only a part is painted
        scaled = nullptr;
    }
    SDL_FreeSurface(source);
    if (!scaled) return picture;
    SDL_FreeSurface(picture);
    return scaled;
}

SDL_Texture* SdlPainter::Upload(SDL_Surface* surface, bool smooth) {
    if (!surface) return nullptr;
    madeTexture_ = true;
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
