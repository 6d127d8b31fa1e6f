/*
 * Switches an input field between editable and locked by laying an invisible cover over it. The
 * cover is found again by its name, so repeated calls reuse one object and no extra state is kept.
 */
#include "multi/lobby/FieldLock.h"
#include <string>
#include "engine/Image.h"
#include "engine/Input.h"
#include "ui/Theme.h"

namespace kalova {
namespace {

// The cover lies over the field as its next sibling, so a tap on the field lands on it.
std::string CoverName(const engine::InputField& field) { return field.gameObject().name() + " Lock"; }

// A field without a parent has no place for a sibling cover, so the result is null.
engine::GameObject* CoverOf(const engine::InputField& field) {
    engine::GameObject* parent = field.gameObject().parent();
    return parent ? parent->FindChild(CoverName(field)) : nullptr;
}

} // namespace

void SetFieldEditable(engine::InputField& field, bool editable) {
    engine::GameObject& owner = field.gameObject();
    engine::GameObject* cover = CoverOf(field);
    if (!cover && owner.parent()) {
        cover = &owner.parent()->AddChild(CoverName(field));
        // Copied only when the cover is created; a field moved later would leave its cover behind.
        cover->SetRect(owner.rect());
        cover->AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
    }
    if (cover) cover->SetActive(!editable);
    // The cover stops new taps but not typing in a field that already has the focus, so the focus
    // is dropped too.
    if (!editable && field.focused()) engine::Input::SetFocus(nullptr);
    if (auto* back = owner.GetComponent<engine::Image>()) {
        back->SetColor(editable ? theme::kCardAlt : theme::kBackground);
        back->borderWidth = editable ? 2 : 0;
    }
}

} // namespace kalova
