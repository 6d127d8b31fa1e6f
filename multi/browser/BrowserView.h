#pragma once
// What the host tells a browser, as JSON text: the answers to a join, and the
// view of the screen its device is on, made from the host's own objects (the
// host's word is the only one). A view is made whole each time; the gateway
// sends it only when it differs from the last one sent.
#include <string>
#include "multi/browser/BrowserDevice.h"
#include "multi/browser/BrowserMessage.h"

namespace kalova::browser {

std::string WelcomeReply(const std::string& token);
// reason: "version", "name", "closed", "full", "started", "build", "kicked"
std::string RefusedReply(const std::string& reason);
std::string RefuseReasonName(net::RefuseReason reason);

// The lobby or the match as this device's player sees it; "" when there is nothing to show yet.
std::string ViewOf(const BrowserDevice& device);

} // namespace kalova::browser
