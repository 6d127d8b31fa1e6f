/*
 * Turns a resource path without extension into an existing file below one process-wide root
 * folder, trying the extensions of the wanted kind in order.
 */
#include "engine/Resources.h"
#include <filesystem>

namespace engine {
namespace {
std::string& RootFolder() {
    static std::string root;
    return root;
}
} // namespace

void Resources::SetRoot(const std::string& folder) { RootFolder() = folder; }
const std::string& Resources::Root() { return RootFolder(); }

std::string Resources::Resolve(const std::string& path, ResourceKind kind) {
    // Resource paths come from the game's own code, but keep them inside the root anyway.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return "";
    static const char* const imageExt[] = {".svg", ".png"};
    static const char* const soundExt[] = {".wav", ".ogg"};
    auto* exts = kind == ResourceKind::AudioClip ? soundExt : imageExt;
    // The first file found wins: when both exist, the .svg is chosen over the .png. Sprites and
    // textures share the image list.
    for (int i = 0; i < 2; ++i) {
        std::filesystem::path file = std::filesystem::path(RootFolder()) / (path + exts[i]);
        // With an error code, a failed lookup counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return "";
}

} // namespace engine
