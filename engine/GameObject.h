#pragma once
// Objects of a scene and the components that give them behaviour.
// An object has a name, a tag, an active flag, a parent and children, a
// rectangle in its parent's frame (optionally turned half a turn) and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/Geometry.h"
#include "engine/Routine.h"

namespace engine {

class Canvas;
class GameObject;

class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *owner_; }
    bool attached() const { return owner_ != nullptr; }

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}       // once, when the object first exists active
    virtual void OnEnable() {}    // each time it becomes active and enabled
    virtual void Start() {}       // once, before its first frame
    virtual void Update() {}      // every frame
    virtual void FixedUpdate() {} // every fixed step of the game clock
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Drawing, for visible components; `frame` is the object's world rectangle.
    virtual void Draw(Canvas&, const Rect& frame, bool turned) {
        (void)frame;
        (void)turned;
    }
    // Places the object's children (layout groups); runs before drawing and hit tests.
    virtual void Arrange() {}
    // Whether a pointer on this object stops here (panels, buttons, fields).
    virtual bool BlocksPointer() const { return false; }
    // Whether the object's children show and take taps only inside its rectangle (a scrolled page's window).
    virtual bool ClipsChildren() const { return false; }
    // Pointer handling for controls; `local` is the point in the object's own frame.
    virtual bool HandlesPointer() const { return false; }
    // A control the keyboard's focus ring stops at (FocusNavigation); it is pressed as a tap would.
    virtual bool TakesFocus() const { return false; }
    virtual void OnPointerDown(int pointerId, Vec2 local) {
        (void)pointerId;
        (void)local;
    }
    virtual void OnPointerUp(int pointerId, Vec2 local, bool inside) {
        (void)pointerId;
        (void)local;
        (void)inside;
    }
    virtual void OnPointerDrag(int pointerId, Vec2 local) {
        (void)pointerId;
        (void)local;
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Starts a routine now: it runs until its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Copies this component for a copied object (templates); listeners added at run time are not copied.
    virtual std::unique_ptr<Component> Clone() const = 0;

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

// Gives a component its Clone by copy construction.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    // Rectangle in the parent's frame (origin at the parent's top-left).
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r);
    // Turns this object and its subtree half a turn about its rectangle's centre.
    bool turned() const { return turned_; }
    void SetTurned(bool on);
    Placement WorldPlacement() const;
    Rect WorldRect() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Creates a child at the end of the child list.
    GameObject& AddChild(std::string name);
    // Moves this object under another parent (nullptr: a root of its scene).
    void SetParent(GameObject* newParent);
    int SiblingIndex() const;
    void SetAsLastSibling();
    GameObject* FindChild(const std::string& name) const;      // direct child
    GameObject* FindDescendant(const std::string& name) const; // depth first
    GameObject& Root();
    bool IsDescendantOf(const GameObject& other) const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyed_; }
    // A template is an inactive original that screens copy; scripted lookups leave it out.
    bool isTemplate() const { return template_; }
    void MarkTemplate() { template_ = true; }

private:
    friend class SceneManager;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);

    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool onTop_ = false; // a kept root drawn above every other (SceneManager::KeepOnTop)
    bool turned_ = false;
    bool destroyed_ = false;
    bool template_ = false;
    Rect rect_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
