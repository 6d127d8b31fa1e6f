#pragma once
// A QR code of the page browsers join at, drawn square in its object's
// rectangle with the quiet margin scanners need. The code is made by
// libqrencode when the text is set; an empty text draws nothing.
#include <string>
#include <vector>
#include "engine/GameObject.h"

namespace kalova {

class RoomQrCode : public engine::ComponentOf<RoomQrCode> {
public:
    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    // Modules on a side, 0 for none; Dark(x, y) for one module.
    int Size() const { return size_; }
    bool Dark(int x, int y) const { return modules_[size_t(y) * size_t(size_) + size_t(x)] != 0; }

    void Draw(engine::Canvas& canvas, const engine::Rect& frame, bool turned) override;

private:
    std::string text_;
    int size_ = 0;
    std::vector<unsigned char> modules_;
};

} // namespace kalova
