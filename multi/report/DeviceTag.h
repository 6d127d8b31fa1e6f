#pragma once
// How a device is named in the teacher's files. The device token lets a
// device take its players back into a match, so it never goes into a file a
// teacher may share: the files carry a short fingerprint of it instead, the
// same for the same device in every match.
#include <string>

namespace kalova {

// 8 lower-case hexadecimal digits of the token's SHA-256; "" for no token.
std::string DeviceTag(const std::string& token);

} // namespace kalova
