#include "engine/Resources.h"
#include <filesystem>
#include <vector>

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
    // Sounds are WAV only: the sound device decodes nothing else.
    static const std::vector<const char*> imageExt = {".svg", ".png"};
    static const std::vector<const char*> soundExt = {".wav"};
    for (const char* ext : kind == ResourceKind::AudioClip ? soundExt : imageExt) {
        std::filesystem::path file = std::filesystem::path(RootFolder()) / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return "";
}

} // namespace engine
