#pragma once
// The host's list of its last match reports, in a dialog of the multiplayer
// screen: one row each (reportRow0, …), newest first; tapping a row opens
// the report's page with the link opener. Below them, once a match is kept,
// the class page: made anew from every kept match and opened the same way.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova {

class ReportList : public engine::ComponentOf<ReportList> {
public:
    static constexpr size_t kMostRows = 5;
    engine::GameObject* content = nullptr; // holds the rows
    engine::Text* textEmpty = nullptr;     // shown when there is no report yet
    engine::GameObject* buttonClassPage = nullptr;
    engine::Text* textClassPageState = nullptr; // why the class page did not open, if it did not

    // Reads the reports folder again and shows the dialog.
    void Open();
    // Writes the class page from every kept match and hands it to the link opener.
    void OnClassPageClick();
};

} // namespace kalova
