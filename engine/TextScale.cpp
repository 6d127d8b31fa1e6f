/*
 * Keeps one process-wide factor, by which Text::Draw multiplies font sizes.
 */
#include "engine/TextScale.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {
float scale = 1;
}

float TextScale::Get() { return scale; }

void TextScale::Set(float value) {
    if (value == scale) return;
    scale = value;
    // Labels read the factor only while drawing.
    SceneManager::MarkDirty();
}

} // namespace engine
