#include "speech/NumberWords.h"

#include <array>

namespace kalova::speech {
namespace {

constexpr std::array<const char*, 20> kEnglishSmall{
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kEnglishTens{"",      "",      "twenty",  "thirty", "forty",
                                                   "fifty", "sixty", "seventy", "eighty", "ninety"};

// Below one thousand, never zero.
std::string EnglishHundreds(long long n) {
    std::string words;
    if (n >= 100) {
        words = std::string(kEnglishSmall[size_t(n / 100)]) + " hundred";
        n %= 100;
        if (n == 0) return words;
        words += " ";
    }
    if (n < 20) return words + kEnglishSmall[size_t(n)];
    words += kEnglishTens[size_t(n / 10)];
    if (n % 10) words += std::string("-") + kEnglishSmall[size_t(n % 10)];
    return words;
}

// A language's way of naming what is below a thousand, and its words for the larger scales.
struct Language {
    std::string (*hundreds)(long long n); // 1 to 999
    std::array<const char*, 3> scales;    // billion, million, thousand
    const char* oneThousand;              // not always "one" + "thousand"
};

// Splits the number at each scale, largest first; never zero.
std::string Named(long long n, const Language& language) {
    constexpr std::array<long long, 3> sizes{1000000000LL, 1000000LL, 1000LL};
    std::string words;
    auto add = [&words](const std::string& part) { words += (words.empty() ? "" : " ") + part; };
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (n < sizes[i]) continue;
        const long long count = n / sizes[i];
        add(count == 1 && sizes[i] == 1000 ? std::string(language.oneThousand)
                                           : language.hundreds(count) + " " + language.scales[i]);
        n %= sizes[i];
    }
    if (n) add(language.hundreds(n));
    return words;
}

const Language kEnglish{EnglishHundreds, {"billion", "million", "thousand"}, "one thousand"};

constexpr std::array<const char*, 10> kIndonesianDigits{"nol",  "satu", "dua",   "tiga",    "empat",
                                                        "lima", "enam", "tujuh", "delapan", "sembilan"};

// Indonesian says "se-" for a single unit of ten, hundred and thousand: sepuluh, seratus, seribu.
std::string IndonesianUnit(long long count, const char* unit) {
    if (count == 1) return std::string("se") + unit;
    return std::string(kIndonesianDigits[size_t(count)]) + " " + unit;
}

// Below one thousand, never zero.
std::string IndonesianHundreds(long long n) {
    std::string words;
    auto add = [&words](const std::string& part) { words += (words.empty() ? "" : " ") + part; };
    if (n >= 100) add(IndonesianUnit(n / 100, "ratus"));
    n %= 100;
    if (n >= 20) {
        add(IndonesianUnit(n / 10, "puluh"));
        if (n % 10) add(kIndonesianDigits[size_t(n % 10)]);
    } else if (n >= 12) {
        add(std::string(kIndonesianDigits[size_t(n % 10)]) + " belas");
    } else if (n == 11) {
        add("sebelas");
    } else if (n == 10) {
        add("sepuluh");
    } else if (n > 0) {
        add(kIndonesianDigits[size_t(n)]);
    }
    return words;
}

// Only the thousands take "se-" of the scales: seribu, but satu juta.
const Language kIndonesian{IndonesianHundreds, {"miliar", "juta", "ribu"}, "seribu"};

} // namespace

std::string NumberWords(int number, const std::string& language) {
    // Widened so that the smallest int negates without overflow; an int stays below a trillion.
    const long long n = number < 0 ? -(long long)number : number;
    const bool indonesian = language == "id";
    std::string words =
        n == 0 ? (indonesian ? kIndonesianDigits[0] : kEnglishSmall[0]) : Named(n, indonesian ? kIndonesian : kEnglish);
    return number < 0 ? "minus " + words : words;
}

} // namespace kalova::speech
