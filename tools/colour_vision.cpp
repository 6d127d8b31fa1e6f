// Shows a screenshot as players with a colour-vision deficiency see it:
//   colour_vision IN.png OUT_PREFIX   writes OUT_PREFIX-protanopia.png, -deuteranopia.png, -tritanopia.png
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>
#include "vision/ColourVision.h"

namespace {

// Pixels are packed row by row, four bytes each in the order red, green, blue, alpha.
struct Image {
    png_uint_32 width = 0, height = 0;
    std::vector<png_byte> rgba;
};

bool Read(const std::string& path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Set after the header is read and before the size is computed: libpng then converts whatever
    // the file holds to 8-bit RGBA, and PNG_IMAGE_SIZE gives the bytes for that layout.
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

bool Write(const std::string& path, const Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace kalova::vision;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT_PREFIX\n", argv[0]);
        return 2;
    }
    Image in;
    if (!Read(argv[1], in)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (Deficiency deficiency : {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia}) {
        // Each deficiency starts from a fresh copy of the input, so one simulation is not applied
        // on top of another.
        Image out = in;
        // Steps one pixel at a time and leaves the alpha byte at i + 3 as it was. Two pixels make
        // 8 bytes, so i takes the values 0 and 4.
        for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
            const Rgb seen = Simulate({out.rgba[i], out.rgba[i + 1], out.rgba[i + 2]}, deficiency);
            out.rgba[i] = seen.r;
            out.rgba[i + 1] = seen.g;
            out.rgba[i + 2] = seen.b;
        }
        const std::string path = std::string(argv[2]) + "-" + NameOf(deficiency) + ".png";
        if (!Write(path, out)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            // Stops at the first failure; images written before it stay on disk.
            return 1;
        }
    }
    return 0;
}
