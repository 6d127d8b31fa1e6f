/*
 * Turns a text into a grid of dark and light modules and paints it as black runs on a white
 * square. SetText does the encoding once per change of text and fills size_ and modules_ together;
 * Draw only reads them, so a repaint never encodes again.
 */
#include "multi/lobby/RoomQrCode.h"

#include <algorithm>
#include <cmath>
#include <qrencode.h>
#include "engine/Canvas.h"
#include "engine/LoadedLibrary.h"

namespace kalova {

namespace {

constexpr int kQuietModules = 4;

// libqrencode is opened when the first code is made, in the classroom's lobby, rather than by the
// loader before the menu, which never shows one.
struct QrCalls {
    decltype(&QRcode_encodeString8bit) encode = nullptr;
    decltype(&QRcode_free) free = nullptr;
};

const QrCalls* Qr() {
    return engine::CallsOf<QrCalls>(
        "libqrencode.so.4",
        [](engine::LoadedLibrary& qrencode, QrCalls& c) {
            return qrencode.Bind(c.encode, "QRcode_encodeString8bit", c.free, "QRcode_free");
        },
        "The room's QR code is not shown");
}

} // namespace

void RoomQrCode::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Emptied first, so that an empty text, an unavailable library or a failed encoding all leave
    // size 0, which Draw takes as nothing to paint.
    size_ = 0;
    modules_.clear();
    const QrCalls* qr = text.empty() ? nullptr : Qr();
    if (!qr) return;
    // Version 0 lets the library pick the smallest symbol that fits the text.
    QRcode* code = qr->encode(text.c_str(), 0, QR_ECLEVEL_M);
    if (!code) return;
    size_ = code->width;
    modules_.resize(size_t(size_) * size_t(size_));
    // The lowest bit of each byte holds the module's colour, 1 for dark; the other bits describe
    // its role in the symbol.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i] = code->data[i] & 1;
    qr->free(code);
}

void RoomQrCode::Draw(engine::Canvas& canvas, const engine::Rect& frame, bool) {
    if (size_ == 0) return;
    float side = std::min(frame.w, frame.h);
    int total = size_ + 2 * kQuietModules;
    // Whole pixels per module keep the edges sharp for a phone's camera.
    float module = std::max(1.0f, std::floor(side / float(total)));
    // For 29 modules the total is 37 with both margins; a side of 200 gives 5 pixels a module and
    // 185 drawn, centred with 7.5 left on each side.
    float drawn = module * float(total);
    float x0 = frame.x + (frame.w - drawn) / 2, y0 = frame.y + (frame.h - drawn) / 2;
    canvas.FillRect({x0, y0, drawn, drawn}, {255, 255, 255, 255}, 0);
    engine::Color ink{0, 0, 0, 255};
    for (int y = 0; y < size_; ++y) {
        int x = 0;
        while (x < size_) {
            if (!Dark(x, y)) {
                ++x;
                continue;
            }
            // Neighbouring dark modules in a row become one rectangle, which saves calls and
            // leaves no seams between them.
            int run = x;
            while (run < size_ && Dark(run, y)) ++run;
            canvas.FillRect({x0 + float(x + kQuietModules) * module, y0 + float(y + kQuietModules) * module,
                             float(run - x) * module, module},
                            ink, 0);
            x = run;
        }
    }
}

} // namespace kalova
