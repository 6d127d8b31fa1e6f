#include "decor/Decorations.h"
#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include "decor/Destroyers.h"
#include "decor/DragDrop.h"
#include "decor/PropLook.h"
#include "decor/SceneKeys.h"
#include "decor/Spawners.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "ui/Theme.h"

namespace kalova::decor {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// World units of the default view: the frame is 10 high and 5.625 wide, centred on the origin.
constexpr float kBubble = 0.8f;
constexpr Vec2 kCloud{1.9f, 1.1f};
constexpr float kBubbleLineY = 5.8f; // just beyond the top and the foot of the frame
constexpr float kCloudLineX = 4.0f;  // just beyond its sides
constexpr int kPropStepsPerMove = 3;

GameObject& FullFrame(GameObject& parent, const std::string& name) {
    GameObject& o = parent.AddChild(name);
    o.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    return o;
}

engine::Image& Picture(GameObject& o, const std::string& sprite, uint8_t alpha) {
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.color = theme::kWhite.WithAlpha(alpha);
    image.raycastTarget = false; // the collider takes the taps
    return image;
}

// A hidden original that the spawners and taps copy.
GameObject& Template(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size, uint8_t alpha) {
    GameObject& o = parent.AddChild(name);
    o.SetActive(false);
    o.MarkTemplate();
    o.AddComponent<engine::Transform>(Vec3{}, size);
    Picture(o, sprite, alpha);
    return o;
}

// A prop that drifts, shows one of `sprites`, and pops when tapped.
GameObject& DriftingProp(GameObject& parent, const std::string& name, const std::vector<std::string>& sprites,
                         Vec2 size, uint8_t alpha, Collider::Shape shape, GameObject& pop) {
    GameObject& o = Template(parent, name, sprites.front(), size, alpha);
    o.AddComponent<PropLook>().sprites = sprites;
    o.AddComponent<Collider>(shape).radius = std::min(size.x, size.y) / 2;
    // Every third fixed step, about 17 moves a second: enough for a slow drift, and a third of the drawing.
    o.AddComponent<engine::Rigidbody>().stepsPerMove = kPropStepsPerMove;
    o.AddComponent<DestroyByTouch>().explosion = &pop;
    return o;
}

std::string GlyphSprite(const std::string& glyph) {
    bool digit = glyph.size() == 1 && glyph[0] >= '0' && glyph[0] <= '9';
    return "Images/Decor/" + (digit ? "Digit" + glyph : glyph);
}

std::vector<std::string> AllGlyphs() {
    std::vector<std::string> out;
    for (const char* g :
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Plus", "Minus", "Times", "Divide", "Equals"})
        out.push_back(GlyphSprite(g));
    return out;
}

} // namespace

GameObject& Layer(GameObject& screenRoot) {
    if (GameObject* layer = screenRoot.FindChild("Decorations")) return *layer;
    return FullFrame(screenRoot, "Decorations");
}

void AddDriftingProps(GameObject& screenRoot) {
    GameObject& layer = Layer(screenRoot);
    GameObject& clouds = FullFrame(layer, "Clouds");
    GameObject& bubbles = FullFrame(layer, "Bubbles");

    GameObject& pop = Template(layer, "pop", "Images/Decor/Pop", {1.1f, 1.1f}, 230);
    pop.AddComponent<DestroyByTime>().lifetime = 0.3f;

    // One spawner of each kind: every spawner reseeds the generator when the
    // screen opens, so two of a kind would send their first props together.
    GameObject& bubble =
        DriftingProp(bubbles, "bubble", AllGlyphs(), {kBubble, kBubble}, 120, Collider::Shape::Sphere, pop);
    auto& rising = bubbles.AddChild("bubbleSpawner").AddComponent<UpDownSpawner>();
    rising.backgroundProp = &bubble;
    rising.bottomSpawnPosY = -kBubbleLineY;
    rising.upSpawnPosY = kBubbleLineY;
    rising.minSpawnPosX = -2.3f;
    rising.maxSpawnPosX = 2.3f;
    rising.minTimeToSpawns = 0.5f;
    rising.maxTimeToSpawns = 5;
    rising.minSpeed = 0.5f;
    rising.maxSpeed = 0.9f;
    rising.isMovingX = false; // straight up or down: calm behind the screen's widgets

    GameObject& cloud = DriftingProp(clouds, "cloud", {"Images/Decor/Cloud", "Images/Decor/Cloud2"}, kCloud, 220,
                                     Collider::Shape::Box, pop);
    auto& drifting = clouds.AddChild("cloudSpawner").AddComponent<BackgroundSpawner>();
    drifting.backgroundProp = &cloud;
    drifting.leftSpawnPosX = -kCloudLineX;
    drifting.rightSpawnPosX = kCloudLineX;
    drifting.minSpawnPosY = -4.4f;
    drifting.maxSpawnPosY = 4.4f;
    drifting.minTimeToSpawns = 6;
    drifting.maxTimeToSpawns = 16;
    drifting.minSpeed = 0.18f;
    drifting.maxSpeed = 0.32f;
}

void AddDragEquation(GameObject& screenRoot, engine::Rect area) {
    GameObject& layer = Layer(screenRoot);
    GameObject& puzzle = FullFrame(layer, "Equation");
    const engine::Camera& camera = engine::Camera::Main();
    float pixels = std::min(area.w / 5, area.h / 2) * 0.8f;
    float units = pixels / camera.PixelsPerUnit();
    auto at = [&](int column, float row) {
        return camera.ScreenToWorld({area.x + area.w * (column + 0.5f) / 5, area.y + area.h * row}, -camera.position.z);
    };

    // The sum "_ + _ = 3" across the top row; two cells apart, the slots lie
    // further apart than the one unit within which a piece drops.
    const char* cells[] = {nullptr, "Plus", nullptr, "Equals", "3"};
    std::array<GameObject*, 2> slots{};
    for (int i = 0, slot = 0; i < 5; ++i) {
        if (cells[i]) {
            GameObject& sign = puzzle.AddChild(std::string("sign") + cells[i]);
            // A little smaller and softer than the pieces: these stay put.
            sign.AddComponent<engine::Transform>(at(i, 0.25f), Vec2{units * 0.8f, units * 0.8f});
            Picture(sign, GlyphSprite(cells[i]), 190);
            continue;
        }
        GameObject& target = puzzle.AddChild("dropSlot" + std::to_string(slot + 1));
        target.AddComponent<engine::Transform>(at(i, 0.25f), Vec2{units, units});
        auto& plate = target.AddComponent<engine::Image>(theme::kWhite, pixels / 2);
        plate.borderColor = theme::kGrey;
        plate.borderWidth = 3;
        plate.raycastTarget = false;
        slots[size_t(slot++)] = &target;
    }
    // Under the sum, the wrong way round, so that putting it together is the player's doing.
    const std::pair<int, const char*> pieces[] = {{1, "2"}, {3, "1"}};
    for (const auto& [column, glyph] : pieces) {
        GameObject& piece = puzzle.AddChild(std::string("piece") + glyph);
        piece.AddComponent<engine::Transform>(at(column, 0.75f), Vec2{units, units});
        Picture(piece, GlyphSprite(glyph), 255);
        // Flat, so a lifted piece stays at its depth and lands where the finger lets go.
        piece.AddComponent<Collider>();
        auto& drag = piece.AddComponent<DragDrop>();
        drag.objDropImage1 = slots[0];
        drag.objDropImage2 = slots[1];
    }
}

void AddLiftablePiece(GameObject& widget) {
    const engine::Camera& camera = engine::Camera::Main();
    engine::Rect r = widget.WorldRect();
    float ppu = camera.PixelsPerUnit();
    widget.AddComponent<engine::Transform>(camera.ScreenToWorld(r.Center(), -camera.position.z),
                                           Vec2{r.w / ppu, r.h / ppu});
    // Flat, like the equation's pieces, so it moves at its own depth.
    widget.AddComponent<Collider>();
    widget.AddComponent<DragDrop>();
}

void AddPauseKey(GameObject& screenRoot) { Layer(screenRoot).AddChild("pauseKey").AddComponent<Pauser>(); }

void AddBackKey(GameObject& screenRoot) { Layer(screenRoot).AddChild("backKey").AddComponent<BreakScript>(); }

void AddWindowCloser(GameObject& window, engine::Button& button) {
    auto& closer = window.AddComponent<DeactivateWindow>();
    button.AddListener([&closer] { closer.OnButtonClick(); });
}

void AddTapSound(GameObject& picture, const std::string& clipPath) {
    picture.AddComponent<engine::AudioSource>().clip = engine::AudioDevice::Current().Load(clipPath);
    if (!picture.GetComponent<Collider>()) picture.AddComponent<Collider>();
    picture.AddComponent<AudioPlayer>();
}

} // namespace kalova::decor
