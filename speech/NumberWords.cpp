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

std::string English(long long n) {
    if (n == 0) return kEnglishSmall[0];
    struct Scale {
        long long size;
        const char* name;
    };
    constexpr std::array<Scale, 3> scales{{{1000000000LL, "billion"}, {1000000LL, "million"}, {1000LL, "thousand"}}};
    std::string words;
    for (const Scale& scale : scales) {
        if (n < scale.size) continue;
        words += EnglishHundreds(n / scale.size) + " " + scale.name;
        n %= scale.size;
        if (n) words += " ";
    }
    if (n) words += EnglishHundreds(n);
    return words;
}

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

std::string Indonesian(long long n) {
    if (n == 0) return kIndonesianDigits[0];
    struct Scale {
        long long size;
        const char* name;
    };
    constexpr std::array<Scale, 3> scales{{{1000000000LL, "miliar"}, {1000000LL, "juta"}, {1000LL, "ribu"}}};
    std::string words;
    auto add = [&words](const std::string& part) { words += (words.empty() ? "" : " ") + part; };
    for (const Scale& scale : scales) {
        if (n < scale.size) continue;
        const long long count = n / scale.size;
        // Only the thousands take "se-": seribu, but satu juta.
        add(count == 1 && scale.size == 1000 ? std::string("seribu") : IndonesianHundreds(count) + " " + scale.name);
        n %= scale.size;
    }
    if (n) add(IndonesianHundreds(n));
    return words;
}

} // namespace

std::string NumberWords(int number, const std::string& language) {
    // Widened so that the smallest int negates without overflow; an int stays below a trillion.
    const long long n = number < 0 ? -(long long)number : number;
    std::string words = language == "id" ? Indonesian(n) : English(n);
    return number < 0 ? "minus " + words : words;
}

} // namespace kalova::speech
