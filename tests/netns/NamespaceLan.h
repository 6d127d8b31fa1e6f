#pragma once
// A small LAN of network namespaces for tests and benchmarks that need a real
// network between game processes: each device in a namespace of its own with
// a veth link (eth0) to one bridge, addresses 198.51.100.(10 + device) in a
// documentation range that reaches nothing else, a default route on the link,
// and the bridge dropping a share of the game's datagrams both ways
// (nftables). Names carry this process's id, so two runs never meet. Needs
// root; everything it made goes when it does.
#include <cstdint>
#include <string>
#include <vector>

namespace kalova::testing {

class NamespaceLan {
public:
    static constexpr uint16_t kGamePort = 7777, kDiscoveryPort = 47777;

    // Why no LAN can be made here ("" when one can): not root, or ip/nft missing.
    static std::string Unavailable();

    NamespaceLan(int devices, int lossPercent);
    ~NamespaceLan();
    NamespaceLan(const NamespaceLan&) = delete;
    NamespaceLan& operator=(const NamespaceLan&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    std::string Ns(int device) const;
    static std::string Address(int device);
    // What a game process is started under to be device `device`.
    std::vector<std::string> Launcher(int device) const;
    // The game's options that put it on this LAN as device `device`.
    static std::vector<std::string> GameOptions(int device);
    // Runs a command inside a device's namespace; true when it succeeded.
    bool In(int device, const std::string& command) const;
    // Takes a device's link down, or brings it back with its route.
    bool Cut(int device) const;
    bool Restore(int device) const;

private:
    bool InBridge(const std::string& command) const;
    bool Fail(const std::string& what);

    std::string tag_, bridgeNs_;
    std::vector<std::string> namespaces_;
    bool ok_ = false;
    std::string error_;
};

} // namespace kalova::testing
