#pragma once
// What each fuzz target does with one input. The libFuzzer mains call these,
// and the regression test replays kept inputs through the same functions.
// Each returns normally for every input; a fault shows as a sanitizer report.
#include <cstddef>
#include <cstdint>

namespace netfuzz {

// Primitive readers, the layer's message readers and the discovery beacon.
void Wire(const uint8_t* data, size_t size);
// Object state (initial and deltas) of the test world's classes, and its round trip.
void State(const uint8_t* data, size_t size);
// Packets from a joined peer to a host running a lobby.
void Server(const uint8_t* data, size_t size);
// Packets from a host to a joined client.
void Client(const uint8_t* data, size_t size);
// Text messages from a browser to a host (fuzz/BrowserTarget.cpp).
void Browser(const uint8_t* data, size_t size);

} // namespace netfuzz
