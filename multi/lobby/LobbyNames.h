#pragma once
// Names of lobby players. A name travels under the network's name limit (32
// bytes of UTF-8), so every name a device sends is cut to fit, suffix and
// all, and made unique among the names of the rows that device can see.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kalova {

// The text as a name that may travel, leaving room for `reserve` more bytes:
// cut at a letter boundary; text that is not UTF-8 becomes "Player".
std::string FitName(const std::string& text, size_t reserve = 0);

// `base` if it is free, else base followed by 1, 2, … (Ann, Ann1, Ann2), the
// first that `taken` does not report.
std::string UniqueName(const std::string& base, const std::function<bool(const std::string&)>& taken);

// A name a peer sent, as the host keeps it: every control character (C0, DEL
// and C1) taken out and the blanks around it trimmed; empty when nothing shows.
std::string CleanPeerName(const std::string& sent);

// The id the host gives a player, from its device's token: the same token
// always gives the same id (a restarted host knows a returning device by it),
// and the id shows nothing of the token. A device without a token gets one from
// its connection. Made unique with `taken`; never empty.
std::string PlayerIdFor(const std::string& token, uint32_t connection,
                        const std::function<bool(const std::string&)>& taken);

} // namespace kalova
