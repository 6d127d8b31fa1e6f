/*
 * Supplies the texts for rooms and larger matches, for the report of one match, and for the class
 * page that covers many matches. The rows are built on the first call and handed out by reference,
 * and the index in TextTable.cpp then finds them by key. Nothing reads them by position, so rows
 * may be reordered or grouped freely as long as their keys stay unique.
 */
#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ClassroomTexts() {
    // Some keys carry the same words on purpose of place: "class_page" and "class_title" both read
    // "Class page", and each can be reworded without touching the other. The limits in
    // "max_players_range" are written out as text in both columns, so a different range means
    // editing "2 to 40" and "2 sampai 40" together. Short keys without a prefix, such as "ok" and
    // "reports", share one key space with all the other tables, and a table indexed before this
    // one would win a clash.
    static const std::vector<TextRow> rows{
        {"update_this_device", "This device runs an older build of Kalova. Update it to join this host.",
         "Perangkat ini memakai versi Kalova yang lebih lama. Perbarui agar bisa bergabung dengan host ini."},
        {"update_host", "The host runs an older build of Kalova. Update the host to join it.",
         "Host memakai versi Kalova yang lebih lama. Perbarui host agar bisa bergabung."},
        {"other_build", "Another build", "Versi lain"},
        {"ok", "OK", "OK"},
        {"max_players", "Players", "Pemain"}, {"max_players_range", "2 to 40", "2 sampai 40"},
        {"room_open", "open", "terbuka"},     {"player_away", "(away)", "(terputus)"},
        {"rank_more", "more", "lainnya"},
        {"match_report_title", "Match report", "Laporan pertandingan"},
        {"match_report_questions", "questions", "soal"},
        {"match_report_ranking", "Ranking", "Peringkat"},
        {"match_report_player", "Player", "Pemain"},
        {"match_report_points", "Points", "Poin"},
        {"match_report_right_share", "Right answers", "Jawaban benar"},
        {"match_report_median_time", "Median time", "Waktu median"},
        {"match_report_hardest", "The hardest questions", "Soal tersulit"},
        {"match_report_every_question", "Every question", "Semua soal"},
        {"match_report_question", "Question", "Soal"},
        {"match_report_expected", "Answer", "Jawaban"},
        {"match_report_got_it", "Right / answered", "Benar / menjawab"},
        {"match_report_median_right", "Median time of the right ones", "Waktu median yang benar"},
        {"match_report_scored_by", "Scored by", "Poin untuk"},
        {"reports", "Reports", "Laporan"},
        {"class_device", "Device", "Perangkat"},
        {"class_page", "Class page", "Halaman kelas"},
        {"class_page_failed", "The class page could not be written.", "Halaman kelas tidak dapat ditulis."},
        {"class_title", "Class page", "Halaman kelas"},
        {"class_matches_counted", "matches", "pertandingan"},
        {"class_children_counted", "children", "anak"},
        {"class_children", "Children", "Anak-anak"},
        {"class_matches", "Matches", "Pertandingan"},
        {"class_answers", "Answers", "Jawaban"},
        {"class_by_form", "Question forms, % right", "Bentuk soal, % benar"},
        {"class_whole", "Whole class", "Seluruh kelas"},
        {"class_history", "Each child's matches", "Pertandingan setiap anak"},
        {"class_started", "Started", "Mulai"},
        {"class_room", "Room", "Ruang"},
        {"class_all_matches", "All matches", "Semua pertandingan"},
        {"class_roster", "Devices seen", "Perangkat yang terlihat"},
        {"class_names", "Names", "Nama"},
        {"class_last", "Last match", "Pertandingan terakhir"},
        {"class_kept", "Kept matches", "Pertandingan tersimpan"},
        {"class_questions", "Questions", "Soal"},
        {"reports_none", "No match report yet", "Belum ada laporan"},     {"room_playing", "match running", "sedang main"},
    };
    // Callers get the one shared vector and not a copy, which keeps the row addresses held by the
    // index valid.
    return rows;
}

} // namespace kalova
