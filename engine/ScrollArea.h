#pragma once
// A page taller than the window it is seen through. The object's rectangle is
// the window; its first child is the page, moved up under it as it scrolls.
// What lies outside the window is neither drawn nor tapped. The mouse wheel
// over the window, Page Up/Page Down and Home/End (when nothing else takes
// them) scroll it, and a control below the fold that the focus ring or the
// driver goes to is brought into view first. Objects that are not on the
// page (a part kept across screens) may follow it, placed on it as if they were.
#include <vector>
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"

namespace engine {

class ScrollArea : public ComponentOf<ScrollArea> {
public:
    static constexpr float kWheelStep = 60;    // a notch of the wheel
    static constexpr float kRevealMargin = 12; // room left around a control brought into view

    float Offset() const { return offset_; }
    // How far the page reaches below the window at the top of the page: 0 when it fits.
    float Overflow() const;
    // Scrolls to `offset` from the top of the page, held between the top and the bottom.
    void ScrollTo(float offset);
    // Moves `object` (outside the page) with the page: at `top` in its parent's frame while the page is at its
    // top. It goes back to where it was when the area goes.
    void Follow(GameObject& object, float top);
    // Whether a tap at the point (by default the window's centre) reaches the page now: no dialog is over it.
    bool ReachedAt(Vec2 world) const;
    bool Uncovered() const { return ReachedAt(gameObject().WorldRect().Center()); }

    void Arrange() override;
    void Update() override;
    void OnDestroy() override;
    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;
    bool ClipsChildren() const override { return true; }

    // The nearest scroll area the object lies in, or nullptr.
    static ScrollArea* Around(const GameObject& object);
    // Scrolls the areas the object lies in so that all of it shows (its top when it is taller than the window).
    static void Reveal(const GameObject& object);
    // The point is outside every area the object lies in: scrolled away.
    static bool ScrolledAway(const GameObject& object, Vec2 world);
    // A turn of the wheel at a point of the screen, in notches (positive: towards the page's top).
    // True when an area there scrolled.
    static bool Wheel(Vec2 world, float notches);

private:
    struct Follower {
        ObjectRef object;
        float top = 0, restingY = 0;
    };
    GameObject* Page() const;
    float LowestEdge() const;
    float offset_ = 0;
    bool placed_ = false;
    float pageTop_ = 0; // where the builder put the page, scrolled from there
    std::vector<Follower> followers_;
};

// A window that shows and lets be tapped only what of its children lies inside it (the part of a page that
// follows a scroll area from outside it, kept clear of a bar above).
class ClipChildren : public ComponentOf<ClipChildren> {
public:
    bool ClipsChildren() const override { return true; }
};

} // namespace engine
