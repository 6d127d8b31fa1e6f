/*
 * Supplies an empty list of rows, so it adds no texts.
 */
#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ProgressTexts() {
    static const std::vector<TextRow> rows{};
    return rows;
}

} // namespace kalova
