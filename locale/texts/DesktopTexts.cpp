#include "locale/TextRow.h"

namespace kalova {

// Texts of the sheets, dialogs, lobby words and help that the design's table
// leaves out. The lobby's status and button words are keyed by the word the
// lobby keeps ("status_Offline", "lobby_READY"), since it reasons on that word.
const std::vector<TextRow>& DesktopTexts() {
    static const std::vector<TextRow> rows{
        {"achievements", "Achievements", "Pencapaian"},
        {"leaderboard_empty", "No scores yet", "Belum ada skor"},
        {"link_store", "More Games", "Game Lainnya"},
        {"link_social", "Follow Us", "Ikuti Kami"},
        {"link_website", "Website", "Situs Web"},
        {"link_privacy", "Privacy Policy", "Kebijakan Privasi"},
        {"video_title", "Sponsored video", "Video sponsor"},
        {"video_hint", "Watch to the end for your reward", "Tonton sampai habis untuk hadiahmu"},
        {"find", "Find", "Cari"},
        {"lobby_START", "START", "MULAI"},
        {"lobby_READY", "READY", "SIAP"},
        {"lobby_WAITING", "WAITING", "MENUNGGU"},
        {"add_player", "+ Player", "+ Pemain"},
        {"match_starting", "Match Starting in ", "Pertandingan mulai dalam "},
        {"status_Offline", "Offline", "Luring"},
        {"status_Host", "Host", "Host"},
        {"status_Client", "Client", "Klien"},
        {"status_Localhost", "Localhost", "Lokal"},
        {"status_Connecting...", "Connecting...", "Menghubungkan..."},
        {"status_None", "None", "Tidak ada"},
        // The titles of the ranks, kept in English in the profile and shown in the player's language.
        {"rank_Beginner", "Beginner", "Pemula"},
        {"rank_Intermediate", "Intermediate", "Menengah"},
        {"rank_Advance", "Advance", "Mahir"},
        {"rank_Master", "Master", "Ahli"},
        {"rank_Grandmaster", "Grandmaster", "Ahli Agung"},
        {"rank_Epic", "Epic", "Epik"},
        {"rank_Legend", "Legend", "Legenda"},
        {"rank_Saint", "Saint", "Orang Suci"},
        {"rank_Angel", "Angel", "Malaikat"},
        {"rank_God", "God", "Dewa"},
    };
    return rows;
}

} // namespace kalova
