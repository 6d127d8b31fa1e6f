/*
 * Turns a text key and a language code into the text to show. The general rows are kept here, and
 * six more tables come from the functions declared beside TextRow. The first lookup builds one
 * hash index over all seven tables; after that a lookup goes from key to row and from row to one
 * of its two columns, without walking a table again. The index holds views and pointers instead of
 * copies, so the row vectors must not move or change once they are built.
 */
#include "locale/TextTable.h"

#include "locale/TextRow.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalova {

namespace {

// In the order of the key list. Note the blank before "!" in several texts
// and the final blank of "level_score" and "info_message": a number follows
// those two directly.
const std::vector<TextRow>& Rows() {
    // Each row is filled by position: key, English, Indonesian. Swapping the two texts still
    // compiles and shows the wrong language, and a row with only two strings gets an empty
    // Indonesian text. Figures inside a text, such as the 100 in "locked_message2", are plain
    // characters that nothing here fills in, so a changed number has to be edited in both columns.
    static const std::vector<TextRow> rows{
        {"title", "<size=+10>K</size>ALOVA", "<size=+10>K</size>ALOVA"},
        {"menu_single", "Single Player", "Satu Pemain"},
        {"menu_single2", "(Train & Challenge)", "(Latihan & Tantangan)"},
        {"menu_duel", "Duel Mode", "Dua Pemain"},
        {"menu_duel2", "(PvP)", "(PvP)"},
        {"menu_multi", "Multiplayer", "Banyak Pemain"},
        {"menu_multi2", "(Local Network)", "(Jaringan Lokal)"},
        {"player_info", "Player Info", "Info Pemain"},
        {"player_rank", "Player Rank", "Peringkat Pemain"},
        {"name", "Name", "Nama"},
        {"level", "Level", "Tingkat"},
        {"difficulty", "Difficulty", "Kesulitan"},
        {"player", "Player", "Pemain"},
        {"change", "Change", "Ganti"},
        {"mode", "Mode", "Mode"},
        {"select_mode", "Select Game Mode", "Pilih Mode Permainan"},
        {"select_difficulties", "Select Difficulties", "Pilih Tingkat Kesulitan"},
        {"choice", "Multiple Choice", "Pilihan Berganda"},
        {"input", "Input Answer", "Input Jawaban"},
        {"true_false", "True / False", "Benar / Salah"},
        {"bigger_smaller", "Bigger / Smaller", "Besar / Kecil"},
        {"memorize", "Memorize Number", "Mengingat Angka"},
        {"score", "Score", "Nilai"},
        {"exit", "Exit Application", "Keluar Aplikasi"},
        {"true", "True", "Benar"},
        {"false", "False", "Salah"},
        {"correct", "Correct!", "Benar!"},
        {"incorrect", "Incorrect!", "Salah!"},
        {"yes", "Yes", "Ya"},
        {"no", "No", "Tidak"},
        {"go", "Go", "Mulai"},
        {"win", "Win", "Menang"},
        {"question", "Question", "Soal"},
        {"quit", "Quit", "Keluar"},
        {"application", "Application", "Aplikasi"},
        {"are_you_sure", "Are you sure?", "Anda yakin?"},
        {"again", "Again", "Lagi"},
        {"retry", "Retry", "Ulangi"},
        {"gameover", "Game Over", "Tamat"},
        {"gameover_message", "Sorry, Time is out!", "Maaf, waktu sudah habis!"},
        {"paused", "End Game", "Berhenti"},
        {"paused_message", "End this game?", "Akhiri permainan ini?"},
        {"congratulation", "Congratulation", "Selamat"},
        {"completed", "Completed", "Selesai"},
        {"level_score", "Your score is ", "Nilai anda "},
        {"you", "You", "Anda"},
        {"got", "got", "mendapat"},
        {"coins", "coins!", "koin!"},
        {"history", "History", "Riwayat"},
        {"duel_history", "Duel History", "Riwayat Permainan"},
        {"bigger", "Bigger", "Lebih Besar"},
        {"equal", "Equal", "Sama Dengan"},
        {"smaller", "Smaller", "Lebih Kecil"},
        {"leaderboard", "Leaderboard", "Peringkat"},
        {"options", "Options", "Pengaturan"},
        {"language", "Language", "Bahasa"},
        {"user_title", "Title", "Pangkat"},
        {"user_nexttitle", "Next Title", "Berikutnya"},
        {"score_required", "Requirement", "Syarat Nilai"},
        {"score_remains", "Needed", "Kekurangan"},
        {"locked", "Locked", "Terkunci"},
        {"unlock", "Unlock", "Buka"},
        {"locked_message", "Win the previous level to unlock this level !",
         "Menangkan tingkat sebelumnya untuk membuka tingkat ini !"},
        {"locked_message2", "You need 100 gold coins to open this level !",
         "Anda membutuhkan 100 koin emas untuk membuka tingkat ini !"},
        {"extend", "Extend", "Perpanjang"},
        {"open", "Open", "Buka"},
        {"common_chest", "Common Chest", "Peti Biasa"},
        {"golden_chest", "Golden Chest", "Peti Emas"},
        {"common_chest_message", "Open the chest to get <br>50-100 gold coin!",
         "Buka peti untuk mendapatkan <br>50-100 koin emas!"},
        {"golden_chest_message", "Watch a video ad to get <br>100-500 gold coin!",
         "Nonton iklan video untuk mendapatkan <br>100-500 koin emas!"},
        {"watch_video", "Watch Ad", "Nonton<br>Iklan"},
        {"info_title", "Chest Unavailable", "Peti Belum Ada"},
        {"chest_offline", "You should online to open this chest!", "Anda harus online untuk membuka peti ini!"},
        {"info_message", "This chest will be available in ", "Peti ini akan tersedia dalam "},
        {"hour", "h", "j"},
        {"minute", "min", "mnt"},
        {"second", "sec", "dtk"},
        {"win_score", "Win Score", "Nilai Menang"},
        {"rest1", "TAKE", "TUNGGU"},
        {"rest2", "A REST", "SEBENTAR"},
        {"notice", "This page displays ads to support free application development ..",
         "Halaman ini menampilkan iklan agar aplikasi ini tetap gratis .."},
        {"create", "Create", "Buat"},
        {"join", "Join", "Gabung"},
        {"host", "Host", "Host"},
        {"cancel", "Cancel", "Batal"},
        {"connecting", "Connecting..", "Menghubungkan.."},
        {"connect_check", "Check local network and app version !", "Periksa jaringan lokal dan versi aplikasi !"},
    };
    return rows;
}

// Built once; the views point into the rows, which live as long as the program.
const std::unordered_map<std::string_view, const TextRow*>& Index() {
    // The initialiser runs on the first call, and C++ makes other threads wait until it is done.
    // It calls every table function, so those vectors are complete before the index is, and at
    // program exit they are destroyed after it.
    static const std::unordered_map<std::string_view, const TextRow*> index = [] {
        std::unordered_map<std::string_view, const TextRow*> byKey;
        // The order of this list settles duplicate keys: emplace leaves an existing entry alone,
        // so the first table with a key wins, and within one table the earlier row. If "score"
        // were also added to BrowserTexts, lookups would go on returning "Score" from Rows and the
        // new row would never be seen. A new table has to be added here, or its keys are not
        // found. The loop takes each row by reference because the index stores its address; a copy
        // would be gone after the iteration.
        for (const auto* table :
             {&Rows(), &ProfileTexts(), &DesktopTexts(), &ProgressTexts(), &ClassroomTexts(), &AccessTexts(),
              &BrowserTexts()})
            for (const TextRow& row : *table) byKey.emplace(row.key, &row);
        return byKey;
    }();
    return index;
}

} // namespace

const std::string& LookupText(const std::string& languageCode, const std::string& key) {
    // The result is a reference, so the empty text for an unknown key must outlive the call; a
    // plain local string would leave the caller with a dangling reference.
    static const std::string missing;
    const auto& index = Index();
    // The view borrows the caller's characters only for this search. It is hashed and compared by
    // content, so it matches a row's key although the two lie in different memory.
    const auto found = index.find(std::string_view(key));
    if (found == index.end()) return missing;
    // With "id" the key "hour" gives "j", and with "en" it gives "h". The comparison is exact, so
    // "ID" or "id_ID" also gives "h".
    return languageCode == "id" ? found->second->indonesian : found->second->english;
}

} // namespace kalova
