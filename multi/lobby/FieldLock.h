#pragma once
// Turns a text field read-only for the player, or editable again. A locked
// field keeps showing its text; a clear cover laid over it takes its taps and its frame
// loses its border, so it reads as a value rather than an entry.
#include "engine/InputField.h"

namespace kalova {

void SetFieldEditable(engine::InputField& field, bool editable);

} // namespace kalova
