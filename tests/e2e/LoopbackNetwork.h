#pragma once
// Loopback addresses and ports that belong to one test (or one benchmark run)
// alone, so that two test runs on one machine, or two tests of one run, never
// meet: no device hears another run's beacons or joins another run's host.
//
// Each network holds a block of addresses 127.B.C.2-254 for as long as it
// lives, claimed by a listening socket on 127.B.C.1 that the system gives to
// one process only and takes back when that process ends, however it ends.
// The block's discovery port is its own too (outside the range the system
// hands out at random), and its game port is one a room code can carry.
#include <cstdint>
#include <string>
#include <vector>

namespace kalova::testing {

class LoopbackNetwork {
public:
    LoopbackNetwork(); // claims a free block; Ok() tells whether one was found
    ~LoopbackNetwork();
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

    bool Ok() const { return claim_ >= 0; }
    // The address of device `device` (from 0): 127.B.C.(device + 2).
    std::string Address(int device) const;
    uint16_t GamePort() const { return gamePort_; }
    uint16_t DiscoveryPort() const { return discoveryPort_; }
    // The game's options that put a process on this network as device `device`.
    std::vector<std::string> GameOptions(int device) const;

private:
    int claim_ = -1;
    int block_ = 0;
    uint16_t gamePort_ = 0, discoveryPort_ = 0;
};

} // namespace kalova::testing
