#pragma once
// Settings of this run that come from the command line, each with its default
// declared once here.
#include <cstdint>
#include <string>

namespace kalova {

struct LaunchSettings {
    uint16_t port = 7777;
    uint16_t discoveryPort = 47777;
    std::string discoveryAddress; // empty: the limited broadcast and every interface's directed broadcast
    std::string ownAddress; // empty: the first IPv4 address of the host name
    std::string dataFolder; // the profile's folder, where the host keeps its match reports
    bool adsOffline = false;

    static LaunchSettings& Current();
};

} // namespace kalova
