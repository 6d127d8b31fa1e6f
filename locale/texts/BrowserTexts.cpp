/*
 * Supplies the rows for the browser page and for the lobby's line about it, which the index in
 * TextTable.cpp merges with the other tables.
 */
#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& BrowserTexts() {
    // This table is indexed last, so a key that any other table already has would be ignored here;
    // the "browser_" prefix keeps these apart. That is why "browser_language" can stand beside
    // "language". The vector must stay constant after its first use, since the index keeps
    // pointers to these rows and views of their keys.
    static const std::vector<TextRow> rows{
        // The page a browser plays on, and the lobby's word about it.
        {"browser_join_here", "Join from a browser:", "Gabung dari peramban:"},
        {"browser_your_name", "Your name", "Nama kamu"},
        {"browser_language", "Language", "Bahasa"},
        {"browser_waiting_players", "Waiting for the other players", "Menunggu pemain lain"},
        {"browser_get_ready", "Get ready!", "Bersiap!"},
        {"browser_you", "you", "kamu"},
        {"browser_points", "points", "poin"},
        {"browser_place", "Place", "Peringkat"},
        {"browser_send", "OK", "OK"},
        {"browser_erase", "Erase", "Hapus"},
        {"browser_remember", "Remember this number", "Ingat angka ini"},
        {"browser_type_number", "Type the number you saw", "Ketik angka yang tadi kamu lihat"},
        {"browser_reconnecting", "Connection lost. Trying again...", "Koneksi terputus. Mencoba lagi..."},
        {"browser_refused_name", "Please type a name.", "Silakan ketik nama."},
        {"browser_refused_full", "The room is full.", "Ruangan sudah penuh."},
        {"browser_refused_started", "The match has already started.", "Pertandingan sudah dimulai."},
        {"browser_refused_build", "This page is out of date: reload it.", "Halaman ini sudah usang: muat ulang."},
        {"browser_refused_closed", "The room is closed.", "Ruangan sudah ditutup."},
        {"browser_refused_kicked", "The host took you out of the room.", "Host mengeluarkan kamu dari ruangan."},
        {"browser_match_over", "The match is over", "Pertandingan selesai"},
        {"browser_read_aloud", "Read aloud", "Bacakan"},
    };
    return rows;
}

} // namespace kalova
