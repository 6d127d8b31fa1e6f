#pragma once
// The host's list of its last match reports, in a dialog of the multiplayer
// screen: one row each (reportRow0, …), newest first; tapping a row opens
// the report's page with the link opener.
#include <string>
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova {

class ReportList : public engine::ComponentOf<ReportList> {
public:
    static constexpr size_t kMostRows = 5;
    engine::GameObject* content = nullptr; // holds the rows
    engine::Text* textEmpty = nullptr;     // shown when there is no report yet

    // Reads the reports folder again and shows the dialog.
    void Open();
};

} // namespace kalova
