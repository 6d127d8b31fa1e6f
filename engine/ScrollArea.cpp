#include "engine/ScrollArea.h"
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

constexpr float kPageBottomMargin = 12; // below the last card, so it does not end at the window's edge

float Bottom(const Rect& r) { return r.y + r.h; }

// The lowest edge of what is shown on the page, in world coordinates: objects with something to show, not the
// bare groups that hold them (a tab's page is as tall as the window).
void LowestEdge(const GameObject& o, float& lowest) {
    for (const auto& child : o.children()) {
        if (!child->activeSelf() || child->isTemplate()) continue;
        if (!child->components().empty()) lowest = std::max(lowest, Bottom(child->WorldRect()));
        LowestEdge(*child, lowest);
    }
}

} // namespace

GameObject* ScrollArea::Page() const {
    const auto& children = gameObject().children();
    return children.empty() ? nullptr : children.front().get();
}

float ScrollArea::PageHeight() const {
    const GameObject* page = Page();
    if (!page) return 0;
    const float top = page->WorldRect().y;
    float lowest = top;
    LowestEdge(*page, lowest);
    return lowest - top + kPageBottomMargin;
}

float ScrollArea::Overflow() const { return std::max(0.f, PageHeight() - gameObject().rect().h); }

void ScrollArea::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.f, Overflow());
    if (GameObject* page = Page()) {
        const Rect r = page->rect();
        page->SetRect({r.x, -offset_, r.w, r.h});
    }
}

// A page whose content changed (a tab shown, type grown) keeps its offset only as far as it still reaches.
void ScrollArea::Arrange() { ScrollTo(offset_); }

bool ScrollArea::ReachedAt(Vec2 world) const {
    const GameObject* hit = SceneManager::HitTest(world);
    return !hit || hit->IsDescendantOf(gameObject()) || gameObject().IsDescendantOf(*hit);
}

void ScrollArea::Update() {
    const float window = gameObject().rect().h, step = std::max(kWheelStep, window - kWheelStep);
    float to = offset_;
    if (Input::GetKeyDown("PageDown")) to += step;
    if (Input::GetKeyDown("PageUp")) to -= step;
    if (Input::GetKeyDown("Home")) to = 0;
    if (Input::GetKeyDown("End")) to = Overflow();
    if (to != offset_ && Uncovered()) ScrollTo(to);
}

// A thin bar at the window's right edge: where the player is on the page, and that there is more.
void ScrollArea::Draw(Canvas& canvas, const Rect& frame, bool) {
    const float overflow = Overflow();
    if (overflow <= 0) return;
    const float page = frame.h + overflow, thumb = std::max(40.f, frame.h * frame.h / page);
    const float y = frame.y + (frame.h - thumb) * (offset_ / overflow);
    canvas.FillRect({frame.x + frame.w - 12, frame.y + 4, 6, frame.h - 8}, Color::Hex(0x14162B).WithAlpha(30), 3);
    canvas.FillRect({frame.x + frame.w - 12, y + 4, 6, thumb - 8}, Color::Hex(0x14162B).WithAlpha(140), 3);
}

ScrollArea* ScrollArea::Around(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* area = o->GetComponent<ScrollArea>(); area && area->enabled()) return area;
    return nullptr;
}

void ScrollArea::Reveal(const GameObject& object) {
    SceneManager::UpdateLayouts();
    for (ScrollArea* area = Around(object); area; area = Around(area->gameObject())) {
        const Rect r = object.WorldRect(), window = area->gameObject().WorldRect();
        const float top = window.y + kRevealMargin, bottom = Bottom(window) - kRevealMargin;
        if (r.y < top)
            area->ScrollTo(area->offset_ - (top - r.y));
        else if (Bottom(r) > bottom)
            area->ScrollTo(area->offset_ + std::min(Bottom(r) - bottom, r.y - top));
    }
}

bool ScrollArea::ScrolledAway(const GameObject& object, Vec2 world) {
    for (const ScrollArea* area = Around(object); area; area = Around(area->gameObject()))
        if (!area->gameObject().WorldRect().Contains(world)) return true;
    return false;
}

bool ScrollArea::Wheel(Vec2 world, float notches) {
    ScrollArea* found = nullptr;
    SceneManager::ForEachObject([&](GameObject& o) {
        auto* area = o.GetComponent<ScrollArea>();
        // The innermost area under the point whose page is not covered there.
        if (area && area->IsActiveAndEnabled() && o.WorldRect().Contains(world) && area->Overflow() > 0 &&
            area->ReachedAt(world))
            found = area;
    });
    if (!found) return false;
    found->ScrollTo(found->offset_ - notches * kWheelStep);
    return true;
}

} // namespace engine
