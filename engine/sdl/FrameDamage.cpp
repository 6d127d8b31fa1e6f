#include "engine/sdl/FrameDamage.h"
#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Past this many cells the changed middle of two frames is not matched call by
// call: all of it counts as damage (a new screen, where that is the truth anyway).
constexpr size_t kMostMatchCells = 1u << 16;
// Past this many rectangles, one around them all is cheaper to paint and to show.
constexpr size_t kMostRects = 24;
// Past this many pieces of one rectangle, the covers left are not taken out of it.
constexpr size_t kMostPieces = 16;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
int64_t AreaOf(const SDL_Rect& r) { return Empty(r) ? 0 : int64_t(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// One rectangle around both costs little more to paint than the two apart.
bool WorthJoining(const SDL_Rect& a, const SDL_Rect& b) {
    int64_t apart = AreaOf(a) + AreaOf(b);
    return AreaOf(Union(a, b)) <= apart + std::max<int64_t>(1024, apart / 4);
}

void Join(std::vector<SDL_Rect>& rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j)
                if (WorthJoining(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
    }
    if (rects.size() > kMostRects) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects.assign(1, all);
    }
}

// Which calls of a and b (indices into their frames) are kept: the longest run of
// equal calls common to both, in order.
template <typename Same>
void MatchMiddle(const std::vector<int>& a, const std::vector<int>& b, size_t lo, size_t endA, size_t endB,
                 const Same& same, std::vector<bool>& keptA, std::vector<bool>& keptB) {
    size_t n = endA - lo, m = endB - lo;
    if (n == 0 || m == 0 || n * m > kMostMatchCells) return;
    // lcs[i][j]: the longest common run of a[lo+i..] and b[lo+j..].
    std::vector<uint16_t> lcs((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return lcs[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) =
                same(a[lo + i], b[lo + j]) ? uint16_t(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (same(a[lo + i], b[lo + j])) {
            keptA[lo + i] = keptB[lo + j] = true;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// The calls of a frame that put pixels on the window.
std::vector<int> Drawing(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places) {
    std::vector<int> drawing;
    for (size_t i = 0; i < ops.size() && i < places.size(); ++i)
        if (ops[i].kind != DrawOp::Kind::PushClip && ops[i].kind != DrawOp::Kind::PopClip && !Empty(places[i].area))
            drawing.push_back(int(i));
    return drawing;
}

// The same call at the same place under the same clip, so the same pixels.
bool SameCall(const DrawOp& a, const Footprint& pa, const DrawOp& b, const Footprint& pb) {
    return SameRect(pa.area, pb.area) && SameRect(pa.clip, pb.clip) && a == b;
}

} // namespace

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

void AddOutside(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect h = Intersection(r, hole);
    if (Empty(h)) {
        out.push_back(r);
        return;
    }
    const int right = r.x + r.w, bottom = r.y + r.h, holeRight = h.x + h.w, holeBottom = h.y + h.h;
    if (h.y > r.y) out.push_back({r.x, r.y, r.w, h.y - r.y});
    if (holeBottom < bottom) out.push_back({r.x, holeBottom, r.w, bottom - holeBottom});
    if (h.x > r.x) out.push_back({r.x, h.y, h.x - r.x, h.h});
    if (holeRight < right) out.push_back({holeRight, h.y, right - holeRight, h.h});
}

std::vector<size_t> CoveringCalls(const std::vector<Footprint>& places, const SDL_Rect& region) {
    std::vector<size_t> calls;
    for (size_t j = 0; j < places.size(); ++j)
        if (SDL_HasIntersection(&places[j].cover[0], &region) || SDL_HasIntersection(&places[j].cover[1], &region))
            calls.push_back(j);
    return calls;
}

std::vector<SDL_Rect> Uncovered(const std::vector<Footprint>& places, size_t first, const SDL_Rect& visible,
                                const std::vector<size_t>* among) {
    std::vector<SDL_Rect> pieces{visible}, next;
    auto takeOut = [&](size_t j) {
        for (const SDL_Rect& cover : places[j].cover) {
            if (Empty(cover)) continue;
            next.clear();
            for (const SDL_Rect& piece : pieces) AddOutside(piece, cover, next);
            pieces.swap(next);
        }
    };
    auto more = [&] { return !pieces.empty() && pieces.size() <= kMostPieces; };
    if (among) {
        for (auto j = std::lower_bound(among->begin(), among->end(), first); j != among->end() && more(); ++j)
            takeOut(*j);
    } else {
        for (size_t j = first; j < places.size() && more(); ++j) takeOut(j);
    }
    return pieces;
}

namespace {

// The damage between `before` and the first `afterEnd` calls of `after`.
std::vector<SDL_Rect> Damage(const std::vector<DrawOp>& beforeOps, const std::vector<Footprint>& before,
                             const std::vector<DrawOp>& afterOps, const std::vector<Footprint>& after, size_t afterEnd,
                             const SDL_Rect& target) {
    std::vector<int> a = Drawing(beforeOps, before), b = Drawing(afterOps, after);
    std::erase_if(b, [afterEnd](int j) { return size_t(j) >= afterEnd; });
    auto same = [&](int i, int j) {
        return SameCall(beforeOps[size_t(i)], before[size_t(i)], afterOps[size_t(j)], after[size_t(j)]);
    };
    // Frames mostly share a long start and end; only the middle needs matching.
    size_t lo = 0;
    while (lo < a.size() && lo < b.size() && same(a[lo], b[lo])) ++lo;
    size_t endA = a.size(), endB = b.size();
    while (endA > lo && endB > lo && same(a[endA - 1], b[endB - 1])) --endA, --endB;
    std::vector<bool> keptA(a.size(), true), keptB(b.size(), true);
    std::fill(keptA.begin() + std::ptrdiff_t(lo), keptA.begin() + std::ptrdiff_t(endA), false);
    std::fill(keptB.begin() + std::ptrdiff_t(lo), keptB.begin() + std::ptrdiff_t(endB), false);
    MatchMiddle(a, b, lo, endA, endB, same, keptA, keptB);

    // A pixel under an opaque fill shows that fill and what is drawn after it. Where the fill is a call both
    // frames share, the pixel changes only if a call after the fill changed there, and that call's own damage
    // holds it; where the fill itself changed, its own damage does. So a moving picture behind a panel
    // damages only what shows of it.
    std::vector<SDL_Rect> rects;
    auto add = [&rects](const std::vector<Footprint>& places, size_t call) {
        for (const SDL_Rect& piece : Uncovered(places, call + 1, places[call].area)) rects.push_back(piece);
    };
    for (size_t i = lo; i < endA; ++i)
        if (!keptA[i]) add(before, size_t(a[i]));
    for (size_t j = lo; j < endB; ++j)
        if (!keptB[j]) add(after, size_t(b[j]));
    if (rects.empty()) return rects;
    Join(rects);
    for (SDL_Rect& r : rects) {
        SDL_Rect inside{0, 0, 0, 0};
        SDL_IntersectRect(&r, &target, &inside);
        r = inside;
    }
    rects.erase(std::remove_if(rects.begin(), rects.end(), Empty), rects.end());
    return rects;
}

} // namespace

std::vector<SDL_Rect> FrameDamage(const std::vector<DrawOp>& beforeOps, const std::vector<Footprint>& before,
                                  const std::vector<DrawOp>& afterOps, const std::vector<Footprint>& after,
                                  const SDL_Rect& target) {
    return Damage(beforeOps, before, afterOps, after, afterOps.size(), target);
}

std::optional<AddedOnTop> FindAddedOnTop(const std::vector<DrawOp>& beforeOps, const std::vector<Footprint>& before,
                                         const std::vector<DrawOp>& afterOps, const std::vector<Footprint>& after,
                                         const SDL_Rect& target) {
    std::vector<int> a = Drawing(beforeOps, before), b = Drawing(afterOps, after);
    if (a.empty() || b.empty()) return std::nullopt;
    const size_t last = size_t(a.back());
    // The last call that drew before, found again; a call drawn twice is taken at its later place.
    size_t found = b.size();
    for (size_t j = b.size(); j-- > 0 && found == b.size();)
        if (SameCall(beforeOps[last], before[last], afterOps[size_t(b[j])], after[size_t(b[j])])) found = j;
    if (found + 1 >= b.size()) return std::nullopt;
    AddedOnTop top;
    top.first = size_t(b[found]) + 1;
    for (size_t j = found + 1; j < b.size(); ++j)
        top.over = Empty(top.over) ? after[size_t(b[j])].area : Union(top.over, after[size_t(b[j])].area);
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&top.over, &target, &inside)) return std::nullopt;
    top.over = inside;
    top.damage = Damage(beforeOps, before, afterOps, after, top.first, target);
    return top;
}

} // namespace engine
