#pragma once
// Resources by path and kind: "Sounds/SoundCling" as an audio clip,
// "Images/ChestOpen" as a sprite. Paths carry no file extension.
#include <string>

namespace engine {

enum class ResourceKind { AudioClip, Sprite, Texture };

class Resources {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // The file behind a resource path, or "" when there is none of that kind.
    static std::string Resolve(const std::string& path, ResourceKind kind);
};

} // namespace engine
