#pragma once
// A reference to an object that knows when the object is gone, for code that
// watches an object it does not own across frames (a routine that follows a
// spawned prop which a tap may destroy first).
#include <memory>
#include "engine/GameObject.h"

namespace engine {

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject& object);
    // The object, or nullptr once it was destroyed (or is about to be, at the end of the frame).
    GameObject* Get() const;

private:
    GameObject* object_ = nullptr;
    std::weak_ptr<void> alive_;
};

} // namespace engine
