#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ClassroomTexts() {
    static const std::vector<TextRow> rows{
        {"max_players", "Players", "Pemain"}, {"max_players_range", "2 to 40", "2 sampai 40"},
        {"room_open", "open", "terbuka"},     {"player_away", "(away)", "(terputus)"},
        {"rank_more", "more", "lainnya"},
        {"report_title", "Match report", "Laporan pertandingan"},
        {"report_questions", "questions", "soal"},
        {"report_ranking", "Ranking", "Peringkat"},
        {"report_player", "Player", "Pemain"},
        {"report_points", "Points", "Poin"},
        {"report_right_share", "Right answers", "Jawaban benar"},
        {"report_median_time", "Median time", "Waktu median"},
        {"report_hardest", "The hardest questions", "Soal tersulit"},
        {"report_every_question", "Every question", "Semua soal"},
        {"report_question", "Question", "Soal"},
        {"report_expected", "Answer", "Jawaban"},
        {"report_got_it", "Right / answered", "Benar / menjawab"},
        {"report_median_right", "Median time of the right ones", "Waktu median yang benar"},
        {"report_scored_by", "Scored by", "Poin untuk"},
        {"reports", "Reports", "Laporan"},
        {"reports_none", "No match report yet", "Belum ada laporan"},     {"room_playing", "match running", "sedang main"},
    };
    return rows;
}

} // namespace kalova
