#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ClassroomTexts() {
    static const std::vector<TextRow> rows{
        {"max_players", "Players", "Pemain"}, {"max_players_range", "2 to 40", "2 sampai 40"},
        {"room_open", "open", "terbuka"},     {"player_away", "(away)", "(terputus)"},
        {"rank_more", "more", "lainnya"},     {"room_playing", "match running", "sedang main"},
    };
    return rows;
}

} // namespace kalova
