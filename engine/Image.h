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

    Color color;               // fill of a shape, tint of a picture
    float cornerRadius = 0;
    Color borderColor{0, 0, 0, 0};
    float borderWidth = 0;
    float shadow = 0;          // depth of a soft drop shadow below the shape
    bool preserveAspect = true;
    bool raycastTarget = true;
    float brightness = 1;      // set by a button to show its pressed and disabled states

    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;
    bool BlocksPointer() const override { return raycastTarget; }

private:
    std::string sprite_;
};

} // namespace engine
