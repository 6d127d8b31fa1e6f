#include "app/Options.h"
#include <arpa/inet.h>
#include <charconv>
#include <cstring>
#include "engine/WallClock.h"
#include "state/LaunchSettings.h"

namespace kalova {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out, long long min, long long max) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = T(v);
    return true;
}

bool IsIPv4(const std::string& text) {
    in_addr a{};
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

} // namespace

const char* UsageText() {
    return "usage: kalova [--driver] [--headless] [--live] [--prefs PATH] [--seed N]\n"
           "              [--now \"YYYY-MM-DD HH:MM:SS\"] [--port N] [--discovery-port N]\n"
           "              [--discovery-address A] [--address A] [--ads local|offline]\n"
           "       kalova [--prefs PATH] --export-progress PATH.csv\n"
           "       kalova [--prefs PATH] --export-report PATH.html [--lang en|id]\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    LaunchSettings& launch = LaunchSettings::Current();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--driver")
            out.driver = true;
        else if (arg == "--headless")
            out.headless = true;
        else if (arg == "--live")
            out.live = true;
        else if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--prefs") {
            if (!value(out.prefsPath)) return false;
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, seed, 0, 0xFFFFFFFFLL)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--now") {
            engine::LocalSeconds t;
            if (!value(v)) return false;
            if (!engine::WallClock::Parse(v, t)) {
                error = "--now needs a time as \"YYYY-MM-DD HH:MM:SS\"";
                return false;
            }
            out.now = v;
        } else if (arg == "--port" || arg == "--discovery-port") {
            uint16_t port = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, port, 1, 65535)) {
                error = arg + " needs a port number from 1 to 65535";
                return false;
            }
            (arg == "--port" ? launch.port : launch.discoveryPort) = port;
        } else if (arg == "--discovery-address" || arg == "--address") {
            if (!value(v)) return false;
            if (!IsIPv4(v)) {
                error = arg + " needs an IPv4 address such as 127.0.0.2";
                return false;
            }
            (arg == "--address" ? launch.ownAddress : launch.discoveryAddress) = v;
        } else if (arg == "--ads") {
            if (!value(v)) return false;
            if (v != "local" && v != "offline") {
                error = "--ads is local or offline";
                return false;
            }
            launch.adsOffline = v == "offline";
        } else if (arg == "--export-progress") {
            if (!value(out.exportProgressPath)) return false;
        } else if (arg == "--export-report") {
            if (!value(out.exportReportPath)) return false;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            if (v != "en" && v != "id") {
                error = "--lang is en or id";
                return false;
            }
            out.reportLanguage = v;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (out.live && !out.driver) {
        error = "--live works with --driver";
        return false;
    }
    return true;
}

} // namespace kalova
