#pragma once
// The rooms this device hears while it looks for a host: one row each
// (roomRow0, roomRow1, …) with the room's name, its players and whether a
// match runs, so the player picks a room instead of joining the first heard.
// A room that goes quiet for a few seconds leaves the list.
#include <functional>
#include <string>
#include <vector>
#include "engine/GameObject.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/lobby/RoomCode.h"

namespace kalova {

class RoomList : public engine::ComponentOf<RoomList> {
public:
    static constexpr double kQuietSeconds = 4;
    static constexpr size_t kMostRows = 3;

    engine::GameObject* content = nullptr; // holds the rows
    std::function<void(const RoomAddress&)> onJoin;

    struct Room {
        RoomAddress at;
        RoomBeacon beacon;
        double heardAt = 0;
    };

    // A beacon heard from `sender` at `now` (seconds of the network clock).
    void Heard(const std::string& sender, const RoomBeacon& beacon, double now);
    void Clear();
    void Update() override;
    const std::vector<Room>& Rooms() const { return rooms_; }

private:
    void Rebuild();
    std::vector<Room> rooms_;
};

} // namespace kalova
