#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ProfileTexts() {
    static const std::vector<TextRow> rows{};
    return rows;
}

} // namespace kalova
