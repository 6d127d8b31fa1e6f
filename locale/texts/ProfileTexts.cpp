/*
 * Holds the notices about saving progress, in English and Indonesian, as one read-only table that
 * is built on the first call and shared by reference from then on.
 */
#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& ProfileTexts() {
    // The messages promise different things, so the key has to match what happened:
    // profile_not_kept says winnings are lost on closing, profile_write_failed says they will be
    // saved later, and profile_kept_again says nothing was lost, which holds only once the waiting
    // changes are written. Long messages are joined from pieces, each with its own space at the
    // seam.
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
         "Your progress is not being saved: the game may not write to its file just now. You can play on; what you "
         "win is shown and will be saved as soon as the file can be written again.",
         "Progres Anda tidak sedang disimpan: permainan saat ini tidak boleh menulis ke berkasnya. Anda tetap bisa "
         "bermain; yang Anda menangkan ditampilkan dan akan disimpan begitu berkas dapat ditulisi lagi."},
        {"profile_disk_full",
         "The disk is full: progress is not being kept. Free some space and it will be kept again.",
         "Disk penuh: progres tidak sedang disimpan. Kosongkan sedikit ruang dan progres akan disimpan lagi."},
        {"profile_kept_again", "Your progress is being saved again. Nothing was lost.",
         "Progres Anda kembali disimpan. Tidak ada yang hilang."},
    };
    // Returned by reference to a static, so no row is copied and the table outlives the call.
    return rows;
}

} // namespace kalova
