#pragma once
// A picture or a plain rounded shape filling the object's rectangle. Images
// take pointers by default, so a shown panel covers what lies beneath it.
#include <string>
#include "engine/GameObject.h"

namespace engine {

class Image : public ComponentOf<Image> {
public:
    Image() = default;
    explicit Image(Color fill, float radius = 0) : color(fill), cornerRadius(radius) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& resourcePath);
    void SetColor(Color c);

    Color color; // fill of a shape, tint of a picture
    float cornerRadius = 0;
    Color borderColor{0, 0, 0, 0};
    float borderWidth = 0;
    float shadow = 0; // depth of a soft drop shadow below the shape
    bool preserveAspect = true;
    bool raycastTarget = true;
    // Set by a button to show its states: darker while pressed, faded while not interactable,
    // and drawn a little smaller about its centre as a finger pushes it in.
    float brightness = 1;
    float opacity = 1;
    float scale = 1;

    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;
    bool BlocksPointer() const override { return raycastTarget; }

private:
    std::string sprite_;
};

} // namespace engine
