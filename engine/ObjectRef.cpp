#include "engine/ObjectRef.h"

namespace engine {
namespace {

// Lives and dies with its object; a copied object gets a token of its own.
class Lifeline : public Component {
public:
    std::shared_ptr<void> token = std::make_shared<char>(0);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Lifeline>(); }
};

} // namespace

ObjectRef::ObjectRef(GameObject& object) : object_(&object) {
    auto* line = object.GetComponent<Lifeline>();
    if (!line) line = &object.AddComponent<Lifeline>();
    alive_ = line->token;
}

GameObject* ObjectRef::Get() const {
    if (alive_.expired() || object_->destroyed()) return nullptr;
    return object_;
}

} // namespace engine
