/*
 * Writes a match as lines of text under one preference key and reads it back. Encode and Decode
 * must agree on the order: header with version, "at", "settings", "question", one "player" line
 * for each player, then "end". Decode gives up at the first line that does not fit, and only then
 * weighs age and settings, so a caller gets a complete match or nothing. A change to the lines
 * needs a new kVersion, which makes older texts unreadable instead of misread.
 */
#include "multi/link/KeptMatch.h"
#include <charconv>
#include <set>
#include <sstream>
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "multi/link/MatchSettingsRange.h"
#include "questions/QuestionMode.h"

namespace kalova {
namespace {

constexpr const char* kHeader = "kalova-match";
constexpr int kColours = 6;
constexpr size_t kLongestName = 64;
// A wall clock set back a little (the driver's, or a corrected system clock) must not lose the match.
constexpr int64_t kClockSkewSeconds = 5;

// The whole word must be the number: "12x" and "+5" fail, and so does a value too large for N, or
// "-1" when N is unsigned.
template <class N>
bool ReadNumber(std::istringstream& line, N& out) {
    std::string word;
    if (!(line >> word)) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

bool IsToken(const std::string& token) {
    if (token.empty() || token.size() > 32) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Control bytes are refused, as names share a line-based text with everything else. The bytes are
// read as unsigned so that UTF-8 bytes above 0x7f pass and do not count as negative.
bool IsName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// "name" comes last on its line: everything after the single blank that follows the points.
bool ReadPlayer(std::istringstream& line, KeptMatch::Player& p) {
    if (!(line >> p.token) || !ReadNumber(line, p.colour) || !ReadNumber(line, p.slot) || !ReadNumber(line, p.points))
        return false;
    // Exactly one blank is taken, so a name keeps its inner blanks and any that it starts with.
    if (line.get() != ' ') return false;
    std::getline(line, p.name);
    return IsToken(p.token) && IsName(p.name) && p.colour >= -1 && p.colour < kColours &&
           p.slot < KeptMatch::kMostPlayers && p.points >= 0;
}

} // namespace

std::string KeptMatch::Encode() const {
    std::ostringstream out;
    out << kHeader << ' ' << kVersion << '\n'
        << "at " << keptAt << '\n'
        << "settings " << mode << ' ' << level << ' ' << winScore << ' ' << maxPlayers << '\n'
        << "question " << questionNo << '\n';
    for (const Player& p : players)
        out << "player " << p.token << ' ' << p.colour << ' ' << p.slot << ' ' << p.points << ' ' << p.name << '\n';
    out << "end\n";
    return out.str();
}

std::optional<KeptMatch> KeptMatch::Decode(const std::string& text, int64_t now) {
    std::istringstream in(text);
    std::string line, word;
    KeptMatch m;
    // Reads one line and checks its first word. The stream it returns stands just behind that
    // word, ready for the numbers; an empty result means the text ended or another line came.
    auto next = [&](const char* key) {
        if (!std::getline(in, line)) return std::optional<std::istringstream>();
        std::istringstream words(line);
        if (!(words >> word) || word != key) return std::optional<std::istringstream>();
        return std::optional<std::istringstream>(std::move(words));
    };
    // True when only blanks are left, so a line with an extra word is refused.
    auto done = [](std::optional<std::istringstream>& words) { return words && (*words >> std::ws).eof(); };

    int version = 0;
    auto header = next(kHeader);
    if (!header || !ReadNumber(*header, version) || version != kVersion || !done(header)) return std::nullopt;
    auto at = next("at");
    if (!at || !ReadNumber(*at, m.keptAt) || !done(at)) return std::nullopt;
    auto settings = next("settings");
    if (!settings || !ReadNumber(*settings, m.mode) || !ReadNumber(*settings, m.level) ||
        !ReadNumber(*settings, m.winScore) || !ReadNumber(*settings, m.maxPlayers) || !done(settings))
        return std::nullopt;
    auto question = next("question");
    if (!question || !ReadNumber(*question, m.questionNo) || !done(question)) return std::nullopt;

    std::set<std::string> tokens;
    std::set<uint32_t> slots;
    for (;;) {
        if (!std::getline(in, line)) return std::nullopt; // cut short: no "end"
        if (line == "end") break;
        std::istringstream words(line);
        Player p;
        if (!(words >> word) || word != "player" || words.get() != ' ' || !ReadPlayer(words, p)) return std::nullopt;
        // insert reports a token or slot already seen; two players may share neither, since these
        // tell them apart on return. Points at winScore would mean a match already won, so with a
        // winScore of 10 a player may hold 9 at most.
        if (!tokens.insert(p.token).second || !slots.insert(p.slot).second || p.points >= m.winScore)
            return std::nullopt;
        m.players.push_back(std::move(p));
        // Tested inside the loop, so an overlong text stops at player 41 instead of being read to
        // its end.
        if (m.players.size() > kMostPlayers) return std::nullopt;
    }
    if (std::getline(in, line) && !line.empty()) return std::nullopt;

    // Kept at 1000, a match is fresh from 995 to 1120: up to 120 seconds old, or up to 5 seconds
    // ahead of the clock.
    bool fresh = now - m.keptAt <= kLifetimeSeconds && m.keptAt - now <= kClockSkewSeconds;
    // The settings are checked even though the host wrote them, because the text may have been
    // damaged. A match without players is refused too, as nobody could come back to it.
    bool sound = QuestionModeFrom(m.mode) && IsMatchLevel(m.level) && IsWinScore(m.winScore) && m.maxPlayers >= 2 &&
                 m.maxPlayers <= kMostPlayers && m.players.size() <= m.maxPlayers && m.questionNo >= 0 &&
                 !m.players.empty();
    if (!fresh || !sound) return std::nullopt;
    return m;
}

// Each call overwrites the state of the question before. A failed write is only logged and the
// match goes on.
void KeepMatch(const KeptMatch& match) {
    if (!engine::PreferenceStore::Current().SetString(KeptMatch::kPreferenceKey, match.Encode()))
        engine::Log::Write("Match: its state after question " + std::to_string(match.questionNo) + " was not kept");
}

void DropKeptMatch() {
    auto& store = engine::PreferenceStore::Current();
    // The store is written only when something is kept, so calling this twice does no harm.
    if (!store.GetString(KeptMatch::kPreferenceKey).empty() && !store.SetString(KeptMatch::kPreferenceKey, ""))
        engine::Log::Write("Match: the kept state of a finished match could not be dropped");
}

std::optional<KeptMatch> ReadKeptMatch() {
    std::string text = engine::PreferenceStore::Current().GetString(KeptMatch::kPreferenceKey);
    if (text.empty()) return std::nullopt;
    auto match = KeptMatch::Decode(text, engine::WallClock::Now());
    if (!match) {
        engine::Log::Write("Match: the kept match is too old or unreadable; it is dropped");
        // Dropped at once, so the next start does not read and report the same text again.
        DropKeptMatch();
    }
    return match;
}

} // namespace kalova
