/*
 * Builds a small LAN from Linux network namespaces: one holds a bridge, and each device gets its
 * own, joined to the bridge by a veth pair. The constructor stops at the first failing step,
 * leaving a message in error_, and sets ok_ only at the end. The destructor removes the namespaces
 * that were made, even after a partial build.
 */
#include "tests/netns/NamespaceLan.h"
#include <cstdlib>
#include <unistd.h>

namespace kalova::testing {
namespace {

// Output is discarded, so the exit status is all a caller learns.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool InNs(const std::string& ns, const std::string& command) { return Shell("ip netns exec " + ns + " " + command); }

} // namespace

std::string NamespaceLan::Unavailable() {
    if (geteuid() != 0) return "network namespaces need root; this run is not root";
    if (!Shell("command -v ip") || !Shell("command -v nft")) return "ip or nft is missing (scripts/setup.sh)";
    return "";
}

NamespaceLan::NamespaceLan(int devices, int lossPercent) {
    // The process id keeps the names of concurrent runs apart. The remainder holds it to five
    // digits, as Linux allows interface names only 15 characters: 1234567 becomes 34567.
    tag_ = std::to_string(getpid() % 100000);
    bridgeNs_ = "klan-br-" + tag_;
    if (!Shell("ip netns add " + bridgeNs_)) {
        // An empty name keeps the destructor from deleting a namespace this object did not create.
        bridgeNs_.clear();
        Fail("the bridge's namespace");
        return;
    }
    if (!InBridge("ip link add br0 type bridge") || !InBridge("ip link set br0 up")) {
        Fail("the bridge");
        return;
    }
    for (int i = 0; i < devices; ++i) {
        const std::string ns = Ns(i), end = "kv" + tag_ + "-" + std::to_string(i);
        if (!Shell("ip netns add " + ns)) {
            Fail(ns);
            return;
        }
        // Recorded before the link is made, so a failure below still gets it cleaned up.
        namespaces_.push_back(ns);
        // The route goes in after eth0 is up, since Linux refuses routes on a device that is down.
        if (!InBridge("ip link add " + end + " type veth peer name eth0 netns " + ns) ||
            !InBridge("ip link set " + end + " master br0") || !InBridge("ip link set " + end + " up") ||
            !In(i, "ip addr add " + Address(i) + "/24 brd + dev eth0") || !In(i, "ip link set eth0 up") ||
            !In(i, "ip link set lo up") || !In(i, "ip route add default dev eth0")) {
            Fail("the link of " + ns);
            return;
        }
    }
    if (lossPercent > 0) {
        // The random number runs from 0 to 99, so a loss of 5 matches 0 to 4. The quotes stop the
        // shell from reading < as a redirection.
        const std::string drop = " numgen random mod 100 '<' " + std::to_string(lossPercent) + " drop";
        const std::string port = std::to_string(kGamePort);
        if (!InBridge("nft add table bridge loss") ||
            !InBridge("nft 'add chain bridge loss forward { type filter hook forward priority 0; }'") ||
            !InBridge("nft add rule bridge loss forward udp dport " + port + drop) ||
            !InBridge("nft add rule bridge loss forward udp sport " + port + drop)) {
            Fail("the bridge's loss");
            return;
        }
    }
    ok_ = true;
}

NamespaceLan::~NamespaceLan() {
    for (const std::string& ns : namespaces_) Shell("ip netns del " + ns);
    if (!bridgeNs_.empty()) Shell("ip netns del " + bridgeNs_);
}

std::string NamespaceLan::Ns(int device) const { return "klan-d" + std::to_string(device) + "-" + tag_; }

// Device 3 gets 13 as its last byte.
std::string NamespaceLan::Address(int device) { return "198.51.100." + std::to_string(10 + device); }

std::vector<std::string> NamespaceLan::Launcher(int device) const { return {"ip", "netns", "exec", Ns(device)}; }

std::vector<std::string> NamespaceLan::GameOptions(int device) {
    return {"--address", Address(device), "--discovery-address", "198.51.100.255"};
}

bool NamespaceLan::In(int device, const std::string& command) const { return InNs(Ns(device), command); }

bool NamespaceLan::Cut(int device) const { return In(device, "ip link set eth0 down"); }

// Taking the link down also removed its routes, so the default one is put back once eth0 is up;
// replace works even if it exists.
bool NamespaceLan::Restore(int device) const {
    return In(device, "ip link set eth0 up") && In(device, "ip route replace default dev eth0");
}

bool NamespaceLan::InBridge(const std::string& command) const { return InNs(bridgeNs_, command); }

// The constructor ignores the result and returns by itself after each call.
bool NamespaceLan::Fail(const std::string& what) {
    error_ = "could not make " + what;
    return false;
}

} // namespace kalova::testing
