/*
 * Supplies the notices about saved progress that could not be read, cannot be kept or failed to be
 * written, with their shared title and button, in English and Indonesian.
 */
#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ProfileTexts() {
    // Each notice promises something about the profile: the old file is kept, nothing is saved at
    // all, or the earlier value stays. Whoever changes how the profile is stored must check these
    // sentences in both languages. They are built once, on the first call.
    static const std::vector<TextRow> rows{
        {"profile_notice_title", "Your progress", "Progres Anda"},
        {"profile_notice_ok", "OK", "OK"},
        {"profile_moved_aside",
         "Your saved progress could not be read, so the game started a new profile. The old file was kept beside "
         "it, untouched.",
         "Progres yang tersimpan tidak dapat dibaca, jadi permainan memulai profil baru. Berkas lama disimpan di "
         "sebelahnya tanpa diubah."},
        {"profile_not_kept",
         "Your progress cannot be saved on this device: there is no folder the game may write to. You can play, but "
         "what you win or change now is lost when the game closes.",
         "Progres Anda tidak dapat disimpan di perangkat ini: tidak ada folder yang boleh ditulisi permainan. Anda "
         "tetap bisa bermain, tetapi yang Anda menangkan atau ubah sekarang akan hilang saat permainan ditutup."},
        {"profile_write_failed",
         "Your progress could not be saved: the disk may be full or read-only. The game goes on; what was not saved "
         "keeps its earlier value.",
         "Progres Anda tidak dapat disimpan: disk mungkin penuh atau hanya-baca. Permainan tetap berjalan; yang tidak "
         "tersimpan tetap bernilai seperti sebelumnya."},
    };
    return rows;
}

} // namespace kalova
