// The words a child hears for every question form, in both languages, and
// for the options of every mode.
#include "speech/SpokenWords.h"
#include "speech/NumberWords.h"

#include "engine/Random.h"
#include "questions/QuestionGenerator.h"
#include "tests/questions/ShownExpression.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalova::speech {
namespace {

// Checks the words that are handed to the speech side as plain strings, with no sound made. A
// hand-written table holds one sample of each question form with its reading in both languages,
// and a sweep over generated questions checks that the table and the generator agree on which
// shapes exist at which level. The remaining tests fix the number words, the reading of whole
// questions with their options, and the verdicts. Each call is given its language, so no test here
// has to set a current one.
struct FormWords {
    // Used only to label a failing row; the comparison with the generator goes by level and shape.
    int form;
    // Paired with the shape of the sample in the coverage test, so the same shape at another level
    // counts as a different entry and needs its own row.
    int level;
    std::string shown; // as the generator writes it
    std::string english;
    std::string indonesian;
};

// Words follow the written order, not the order of calculation: 12+9x1 is "twelve plus nine times
// one". A sprite tag is read as its number alone, and the raised 2 and 3 become "squared" and
// "cubed". Several samples use numbers with irregular Indonesian words, such as 11 (sebelas), 100
// (seratus) and 1078 (seribu tujuh puluh delapan), so operators and number words are tested
// together.
const std::vector<FormWords> kForms{
    {0, 0, "3+4", "three plus four", "tiga tambah empat"},
    {1, 1, "9-2", "nine minus two", "sembilan kurang dua"},
    {2, 2, "7x8", "seven times eight", "tujuh kali delapan"},
    {3, 2, "6\u00B2", "six squared", "enam kuadrat"},
    {4, 3, "72:8", "seventy-two divided by eight", "tujuh puluh dua dibagi delapan"},
    {5, 3, "<sprite=7>", "seven", "tujuh"},
    {6, 4, "1+0+9", "one plus zero plus nine", "satu tambah nol tambah sembilan"},
    {7, 4, "5+9-6", "five plus nine minus six", "lima tambah sembilan kurang enam"},
    {8, 4, "11+49", "eleven plus forty-nine", "sebelas tambah empat puluh sembilan"},
    {9, 4, "30-19", "thirty minus nineteen", "tiga puluh kurang sembilan belas"},
    {10, 5, "10+25+48", "ten plus twenty-five plus forty-eight",
     "sepuluh tambah dua puluh lima tambah empat puluh delapan"},
    {11, 5, "47-13+20", "forty-seven minus thirteen plus twenty",
     "empat puluh tujuh kurang tiga belas tambah dua puluh"},
    {12, 5, "40+39-12", "forty plus thirty-nine minus twelve",
     "empat puluh tambah tiga puluh sembilan kurang dua belas"},
    {13, 5, "10\u00B2 + 1\u00B2", "ten squared plus one squared", "sepuluh kuadrat tambah satu kuadrat"},
    {14, 5, "<sprite=3> + <sprite=10>", "three plus ten", "tiga tambah sepuluh"},
    {15, 5, "4\u00B2 - <sprite=1>", "four squared minus one", "empat kuadrat kurang satu"},
    {16, 6, "10\u00B3", "ten cubed", "sepuluh pangkat tiga"},
    {17, 6, "12+9x1", "twelve plus nine times one", "dua belas tambah sembilan kali satu"},
    {18, 6, "2x3+4x5", "two times three plus four times five", "dua kali tiga tambah empat kali lima"},
    {19, 7, "100+111+499", "one hundred plus one hundred eleven plus four hundred ninety-nine",
     "seratus tambah seratus sebelas tambah empat ratus sembilan puluh sembilan"},
    {20, 7, "415-100+200", "four hundred fifteen minus one hundred plus two hundred",
     "empat ratus lima belas kurang seratus tambah dua ratus"},
    {21, 7, "499+201-299", "four hundred ninety-nine plus two hundred one minus two hundred ninety-nine",
     "empat ratus sembilan puluh sembilan tambah dua ratus satu kurang dua ratus sembilan puluh sembilan"},
    {22, 8, "13x17", "thirteen times seventeen", "tiga belas kali tujuh belas"},
    {23, 8, "1078:22", "one thousand seventy-eight divided by twenty-two",
     "seribu tujuh puluh delapan dibagi dua puluh dua"},
    {24, 8, "350+10x99", "three hundred fifty plus ten times ninety-nine",
     "tiga ratus lima puluh tambah sepuluh kali sembilan puluh sembilan"},
    {25, 8, "49x49x49", "forty-nine times forty-nine times forty-nine",
     "empat puluh sembilan kali empat puluh sembilan kali empat puluh sembilan"},
    {26, 8, "2401:49x10", "two thousand four hundred one divided by forty-nine times ten",
     "dua ribu empat ratus satu dibagi empat puluh sembilan kali sepuluh"},
    {27, 9, "400-100+299x499",
     "four hundred minus one hundred plus two hundred ninety-nine times four hundred ninety-nine",
     "empat ratus kurang seratus tambah dua ratus sembilan puluh sembilan kali empat ratus sembilan puluh sembilan"},
    {28, 9, "123+45x110:11", "one hundred twenty-three plus forty-five times one hundred ten divided by eleven",
     "seratus dua puluh tiga tambah empat puluh lima kali seratus sepuluh dibagi sebelas"},
};

TEST(SpokenWords, EveryFormIsSaidInBothLanguages) {
    for (const FormWords& row : kForms) {
        // The expectations below do not stop the loop, so one run reports every wrong row, each
        // named by this trace.
        SCOPED_TRACE("form " + std::to_string(row.form) + ": " + row.shown);
        EXPECT_EQ(ExpressionWords(row.shown, "en"), row.english);
        EXPECT_EQ(ExpressionWords(row.shown, "id"), row.indonesian);
    }
}

// The table above is written as the generator writes: every form the
// generator makes at a level has a row of the same shape, and whatever it
// makes is said in words alone (no digit or symbol left for the synthesiser
// to guess at).
TEST(SpokenWords, TheTableCoversWhatTheGeneratorShowsAndNothingIsLeftUnsaid) {
    // Sets drop repeats, so it does not matter how often a shape is generated, only whether it
    // appears at that level.
    std::set<std::pair<int, std::string>> tableShapes, generatedShapes;
    for (const FormWords& row : kForms) tableShapes.insert({row.level, test::ReadExpression(row.shown).shape});
    // A fixed seed keeps the random draws the same from run to run, so a rare form cannot be met
    // in one run and missed in the next.
    engine::Random::Seed(7);
    for (int level = 0; level <= 9; ++level) {
        // With five modes in turn, 4000 rounds give each mode 800 questions per level. Modes 0 and
        // 1 together supply 1600 chances for each form to turn up, and a form that never does
        // fails the comparison at the end.
        for (int i = 0; i < 4000; ++i) {
            const int mode = i % 5;
            QuestionGenerator generator;
            generator.GenerateQuestion(QuestionMode(mode), level);
            // Only modes 0 and 1 feed the shape comparison; the check of the spoken words below
            // runs for all five.
            if (mode <= 1) generatedShapes.insert({level, test::ReadExpression(generator.Question()).shape});
            for (const char* language : {"en", "id"}) {
                const std::string words = QuestionWords(QuestionMode(mode), generator, language);
                // Hyphens are allowed for words like "forty-nine" and colons for option labels
                // like "A:". The cast matters because isalpha is undefined for negative char
                // values, which the bytes of a raised 2 can be. The first bad character ends the
                // whole test.
                for (char c : words)
                    ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(c)) ||
                                std::string(" ,.:?!-").find(c) != std::string::npos)
                        << generator.Question() << " read as " << words;
            }
        }
    }
    // Equality works both ways: it fails for a generated shape without a row and for a row whose
    // shape is no longer generated at its level.
    EXPECT_EQ(tableShapes, generatedShapes);
}

TEST(SpokenWords, NumbersAcrossTheirScales) {
    // Indonesian joins "one" to ten, hundred and thousand (sepuluh, seratus, seribu) but not to
    // million (satu juta). The last case is the smallest int, written as a subtraction because
    // 2147483648 does not fit an int; for the same reason its sign cannot be removed by negating
    // it as an int.
    const std::vector<std::tuple<int, std::string, std::string>> cases{
        {0, "zero", "nol"},
        {10, "ten", "sepuluh"},
        {11, "eleven", "sebelas"},
        {19, "nineteen", "sembilan belas"},
        {21, "twenty-one", "dua puluh satu"},
        {100, "one hundred", "seratus"},
        {101, "one hundred one", "seratus satu"},
        {1000, "one thousand", "seribu"},
        {1001, "one thousand one", "seribu satu"},
        {11000, "eleven thousand", "sebelas ribu"},
        {117649, "one hundred seventeen thousand six hundred forty-nine",
         "seratus tujuh belas ribu enam ratus empat puluh sembilan"},
        {1000000, "one million", "satu juta"},
        {2000500, "two million five hundred", "dua juta lima ratus"},
        {-1, "minus one", "minus satu"},
        {-2147483647 - 1,
         "minus two billion one hundred forty-seven million four hundred eighty-three thousand six hundred forty-eight",
         "minus dua miliar seratus empat puluh tujuh juta empat ratus delapan puluh tiga ribu enam ratus empat puluh "
         "delapan"},
    };
    for (const auto& [number, english, indonesian] : cases) {
        EXPECT_EQ(NumberWords(number, "en"), english) << number;
        EXPECT_EQ(NumberWords(number, "id"), indonesian) << number;
    }
}

// Builds a question with fixed text instead of a generated one. The answers are set only when
// exactly four are given; with any other count they stay as the generator's constructor left them.
QuestionGenerator Shown(const std::string& question, std::vector<std::string> choices = {}) {
    QuestionGenerator q;
    q.SetQuestion(question);
    if (choices.size() == 4) {
        q.SetChoiceAnswer1(choices[0]);
        q.SetChoiceAnswer2(choices[1]);
        q.SetChoiceAnswer3(choices[2]);
        q.SetChoiceAnswer4(choices[3]);
    }
    return q;
}

TEST(SpokenWords, EachModeReadsItsOptions) {
    struct Case {
        QuestionMode mode;
        QuestionGenerator question;
        std::string english;
        std::string indonesian;
    };
    // Options are read in the order given, so 38, 37, 36, 35 become A to D. In the comparison the
    // dots are spoken as "compared with", and a negative result such as -1 as "minus one". The
    // number to memorize is read digit by digit: 4072 is "four, zero, seven, two", not "four
    // thousand seventy-two".
    const std::vector<Case> cases{
        {QuestionMode::Choice, Shown("12x3", {"38", "37", "36", "35"}),
         "twelve times three. A: thirty-eight, B: thirty-seven, C: thirty-six, D: thirty-five.",
         "dua belas kali tiga. A: tiga puluh delapan, B: tiga puluh tujuh, C: tiga puluh enam, D: tiga puluh lima."},
        {QuestionMode::Input, Shown("12x3"), "twelve times three.", "dua belas kali tiga."},
        {QuestionMode::TrueFalse, Shown("3+4=8"), "three plus four equals eight. True or False?",
         "tiga tambah empat sama dengan delapan. Benar atau Salah?"},
        {QuestionMode::TrueFalse, Shown("0+0=-1"), "zero plus zero equals minus one. True or False?",
         "nol tambah nol sama dengan minus satu. Benar atau Salah?"},
        {QuestionMode::BiggerSmaller, Shown("3+4 ... 6"),
         "three plus four compared with six. Bigger, Equal or Smaller?",
         "tiga tambah empat dibandingkan dengan enam. Lebih Besar, Sama Dengan atau Lebih Kecil?"},
        {QuestionMode::Memorize, Shown("4072"), "four, zero, seven, two.", "empat, nol, tujuh, dua."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.Question());
        EXPECT_EQ(QuestionWords(c.mode, c.question, "en"), c.english);
        EXPECT_EQ(QuestionWords(c.mode, c.question, "id"), c.indonesian);
    }
}

// An empty name leaves the verdict alone, with no leading space; otherwise the name comes first,
// followed by one space, in either language.
TEST(SpokenWords, VerdictsWithAndWithoutAName) {
    EXPECT_EQ(VerdictWords(true, "", "en"), "Correct!");
    EXPECT_EQ(VerdictWords(false, "", "en"), "Incorrect!");
    EXPECT_EQ(VerdictWords(true, "Ana", "id"), "Ana Benar!");
    EXPECT_EQ(VerdictWords(false, "Budi", "id"), "Budi Salah!");
}

} // namespace
} // namespace kalova::speech
