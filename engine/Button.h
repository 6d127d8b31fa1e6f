#pragma once
// A control that runs its listeners when a press is released over it.
// Listeners are added and removed at run time; copies of a template start
// without them. The button darkens its image and eases it in a little while
// pressed, and fades it when it is not interactable.
#include <functional>
#include <utility>
#include <vector>
#include "engine/GameObject.h"

namespace engine {

class Button : public ComponentOf<Button> {
public:
    Button() = default;
    Button(const Button& other) : takesFocus(other.takesFocus), interactable_(other.interactable_) {}

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // Runs the listeners as a released tap would.
    void Click();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool pressed() const { return pressed_ > 0; }
    // False for a button that is no control of its own (the shade behind an open list).
    bool takesFocus = true;

    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    bool TakesFocus() const override { return takesFocus && interactable_; }
    void OnPointerDown(int pointerId, Vec2 local) override;
    void OnPointerUp(int pointerId, Vec2 local, bool inside) override;
    void OnDisable() override;
    void Awake() override { ShowState(); }
    void Update() override;

private:
    void ShowState();
    void ShowScale(float scale);
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    bool interactable_ = true;
    int pressed_ = 0; // pointers holding it down
    float scale_ = 1; // the image's size now, on its way to the pressed or the resting size
};

} // namespace engine
