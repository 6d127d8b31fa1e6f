/*
 * Gives out one fixed table of interface texts, each row holding a key, the English wording and
 * the Indonesian one. The table is built on the first call, and later calls return the same
 * read-only rows. The help screen reaches its share through ui::T: how_title for the heading, the
 * how_topic_ keys for the tabs and how_play, how_modes, how_score and how_keys for the bodies.
 * Those bodies go on to HowToPlayPages, which cuts them at double line breaks and, where a section
 * is too long, after a full stop and a space, so their punctuation and tags decide the pages too.
 */
#include "locale/TextRow.h"

namespace kalova {

// Texts of the sheets, dialogs, lobby words and help that the design's table
// leaves out. The lobby's status and button words are keyed by the word the
// lobby keeps ("status_Offline", "lobby_READY"), since it reasons on that word.
const std::vector<TextRow>& DesktopTexts() {
    // The column order is key, English, Indonesian; swapping two columns still compiles, since all
    // three are plain strings. A key built from a kept word must repeat that word exactly, which
    // is why status_Connecting... has its three dots in the key. Adjacent literals are joined with
    // nothing between them, so each piece of a long text brings its own space at the seam. Both
    // languages need the same double line breaks: how_modes has six sections in each, five modes
    // and a closing remark. The Indonesian 100.000 does not end a sentence for the page cutter,
    // because a digit follows the dot, not a space.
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
        {"status_Host", "Host", "Tuan Rumah"},
        {"status_Client", "Client", "Klien"},
        {"status_Localhost", "Localhost", "Lokal"},
        {"status_Connecting...", "Connecting...", "Menghubungkan..."},
        {"status_None", "None", "Tidak ada"},
        // Names shown while the player has typed none.
        {"default_player", "Player", "Pemain"},
        {"default_player_1", "Player1", "Pemain 1"},
        {"default_player_2", "Player2", "Pemain 2"},
        // The rules, as the "How to play" screen shows them.
        {"how_title", "How to play", "Cara bermain"},
        {"how_topic_play", "Ways to play", "Cara main"},
        {"how_topic_modes", "Question modes", "Mode soal"},
        {"how_topic_score", "Score & chests", "Nilai & peti"},
        {"how_topic_keys", "Keys", "Tombol"},
        {"how_play",
         "<u>Single player</u><br>Pick a question mode and a level, then answer ten questions. Your score starts at "
         "100,000 and drains 100 points a second; a wrong answer costs 5,000. Finish with points left to complete "
         "the level and open the next one.<br><br><u>Duel</u><br>Two players share one device, one at each end, and "
         "answer the same question. The first right answer takes it; a wrong answer locks that player out until the "
         "next question, except in calm mode, where a player who answers wrong may try again. The first to ten "
         "right answers wins.<br><br><u>Multiplayer</u><br>On one device choose "
         "Create Host; on the others choose Find, or type the host's address and Join Host. The host sets the mode, "
         "the level and the win score, and everybody presses START. The first right answer to a question scores a "
         "point; the first to reach the win score wins and earns coins.",
         "<u>Satu pemain</u><br>Pilih mode soal dan tingkat, lalu jawab sepuluh soal. Nilaimu mulai dari 100.000 dan "
         "berkurang 100 poin setiap detik; jawaban salah mengurangi 5.000. Selesaikan dengan nilai yang tersisa "
         "untuk menuntaskan tingkat itu dan membuka tingkat berikutnya.<br><br><u>Dua pemain</u><br>Dua pemain "
         "memakai satu perangkat, masing-masing di satu ujung, dan menjawab soal yang sama. Jawaban benar pertama "
         "mendapat poinnya; pemain yang salah terkunci sampai soal berikutnya, kecuali dalam mode tenang: di sana pemain "
         "yang salah boleh mencoba lagi. Yang pertama mencapai sepuluh jawaban "
         "benar menang.<br><br><u>Banyak pemain</u><br>Di satu perangkat pilih Buat Host; di perangkat lain pilih "
         "Cari, atau ketik alamat host lalu Gabung Host. Host memilih mode, tingkat, dan nilai menang, lalu semua "
         "menekan MULAI. Jawaban benar pertama untuk setiap soal mendapat satu poin; yang pertama mencapai nilai "
         "menang adalah pemenangnya dan mendapat koin."},
        {"how_modes",
         "<u>Multiple choice</u>: tap the right answer of four.<br><br><u>Input answer</u>: type the answer on the "
         "keypad and send it with the submit key.<br><br><u>True / false</u>: say whether the sum shown is right."
         "<br><br><u>Bigger / smaller</u>: say whether the sum is bigger than, equal to or smaller than the number "
         "beside it.<br><br><u>Memorize number</u>: a number shows for a moment; type it back once it is hidden."
         "<br><br>Every mode has ten levels, from small numbers and adding up to large numbers and all four "
         "operations.",
         "<u>Pilihan berganda</u>: ketuk jawaban yang benar dari empat pilihan.<br><br><u>Input jawaban</u>: ketik "
         "jawaban dengan tombol angka lalu kirim dengan tombol kirim.<br><br><u>Benar / salah</u>: tentukan apakah "
         "hitungan yang tampil benar.<br><br><u>Besar / kecil</u>: tentukan apakah hitungan lebih besar, sama "
         "dengan, atau lebih kecil dari angka di sebelahnya.<br><br><u>Mengingat angka</u>: sebuah angka tampil "
         "sebentar; ketik kembali setelah angka itu tersembunyi.<br><br>Setiap mode punya sepuluh tingkat, dari "
         "angka kecil dan penjumlahan sampai angka besar dan keempat operasi hitung."},
        {"how_score",
         "<u>Score</u><br>A level's best score is kept, and the total of your best scores gives your title, from "
         "Beginner up. When the time runs out, 100 coins buy 50,000 more points on the same question.<br><br><u>"
         "Locked levels</u><br>Complete a level to open the next, or open it at once for 100 coins.<br><br>"
         "<u>Chests</u><br>The common chest on the main menu opens every hour and gives 50 to 99 coins. The golden "
         "chest opens every four hours after a short video and gives 100 to 499 coins.",
         "<u>Nilai</u><br>Nilai terbaik setiap tingkat disimpan, dan jumlah nilai terbaikmu menentukan pangkatmu, "
         "mulai dari Pemula. Saat waktu habis, 100 koin membeli 50.000 poin tambahan pada soal yang sama.<br><br>"
         "<u>Tingkat terkunci</u><br>Tuntaskan satu tingkat untuk membuka tingkat berikutnya, atau buka langsung "
         "dengan 100 koin.<br><br><u>Peti</u><br>Peti biasa di menu utama terbuka setiap jam dan memberi 50 sampai "
         "99 koin. Peti emas terbuka setiap empat jam setelah video pendek dan memberi 100 sampai 499 koin."},
        {"how_keys",
         "<u>Answers</u><br>The digit keys, on the main row or the numeric keypad, type an answer; Backspace "
         "deletes a digit and Return or Enter sends it.<br><br><u>Dialogs and screens</u><br>Escape closes what is "
         "open on top (a dialog, a sheet or a video); with nothing open it pauses a game or goes back a screen. "
         "Return confirms the field you are typing in, and Ctrl+A selects its text.<br><br><u>Menus</u><br>P "
         "stops and starts the moving pictures.",
         "<u>Jawaban</u><br>Tombol angka, di baris utama atau di papan angka, mengetik jawaban; Backspace menghapus "
         "satu angka dan Return atau Enter mengirimnya.<br><br><u>Dialog dan layar</u><br>Escape menutup yang "
         "terbuka paling atas (dialog, lembar, atau video); jika tidak ada yang terbuka, Escape menjeda permainan "
         "atau kembali ke layar sebelumnya. Return mengonfirmasi kolom yang sedang diketik, dan Ctrl+A memilih "
         "teksnya.<br><br><u>Menu</u><br>P menghentikan dan menjalankan gambar yang bergerak."},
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
    // The rows live until the program's static objects are destroyed, so the reference outlasts
    // the call, and as the vector is const no row moves. The figures in the help are typed into
    // the prose and computed from nothing, so a change to the rules has to be repeated here in
    // both languages. They also hang together: 100,000 points draining at 100 a second last 1,000
    // seconds, a wrong answer costs 5,000 or 50 seconds of that, and the 50,000 points bought for
    // 100 coins add 500 seconds.
    return rows;
}

} // namespace kalova
