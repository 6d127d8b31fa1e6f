/*
 * Supplies the rows of text for the options dialog, calm play and the reading of questions, each
 * row a key, then its English and its Indonesian text. AccessOptionsPanel asks for the dialog's
 * keys as literal strings, so a key renamed here must be renamed there too.
 */
#include "locale/TextRow.h"

namespace kalova {

const std::vector<TextRow>& AccessTexts() {
    // Built on the first call and kept until the program ends, so later calls only hand out the
    // same rows. The column order matters: swapping two texts compiles without complaint and shows
    // the wrong language.
    static const std::vector<TextRow> rows{
        // The options dialog of the main menu.
        {"more_options", "More options", "Opsi lainnya"},
        {"calm_mode", "Calm mode", "Mode tenang"},
        {"calm_mode2", "No timer, no game over", "Tanpa waktu, tanpa kalah"},
        {"read_aloud", "Read aloud", "Bacakan soal"},
        {"read_aloud2", "Questions are spoken", "Soal dibacakan"},
        {"text_size", "Text size", "Ukuran teks"},
        {"text_normal", "Normal", "Normal"},
        {"text_large", "Large", "Besar"},
        {"text_largest", "Largest", "Terbesar"},
        {"shapes", "Shapes", "Bentuk"},
        {"shapes2", "Shapes beside colours", "Bentuk di samping warna"},
        {"repeat_question", "Say the question again", "Bacakan soal lagi"},
        // Calm play.
        {"calm_mark", "Calm", "Tenang"},
        {"calm_finish", "Right at the first try", "Benar pada percobaan pertama"},
        {"calm_of", "of", "dari"},
        // Words that questions are read with.
        {"speech_plus", "plus", "tambah"},
        {"speech_minus", "minus", "kurang"},
        {"speech_times", "times", "kali"},
        {"speech_divided", "divided by", "dibagi"},
        {"speech_equals", "equals", "sama dengan"},
        {"speech_squared", "squared", "kuadrat"},
        {"speech_cubed", "cubed", "pangkat tiga"},
        {"speech_compared", "compared with", "dibandingkan dengan"},
        {"speech_or", "or", "atau"},
    };
    return rows;
}

} // namespace kalova
