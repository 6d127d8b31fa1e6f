#pragma once
// The rooms this device hears while it looks for a host: one row each
// (roomRow0, roomRow1, …) with the room's name, its players and whether a
// match runs, so the player picks a room instead of joining the first heard.
// A room that goes quiet for a few seconds leaves the list. Every room heard
// is listed, two to a page, in the order first heard; a room is its
// sender's address, so one sender forging many names takes one row, and a
// storm of them cannot push a real room out.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/lobby/RoomCode.h"

namespace kalova {

class RoomList : public engine::ComponentOf<RoomList> {
public:
    static constexpr double kQuietSeconds = 4;
    // Two rows and the page arrows fit where the screen ends.
    static constexpr size_t kRowsPerPage = 2;
    // A row's height at the text size in use: larger type puts the room's name on a line of its own over its
    // players and state. A row and the gap under it: RowStep().
    static float RowHeight();
    static float RowStep() { return RowHeight() + 6; }

    engine::GameObject* content = nullptr; // holds the rows
    engine::GameObject* pager = nullptr;   // the page buttons and "textRoomPage", shown past one page
    engine::Text* textPage = nullptr;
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
    void NextPage() { TurnTo(page_ + 1); }
    void PreviousPage() { TurnTo(page_ - 1); }

private:
    size_t Pages() const { return std::max<size_t>(1, (rooms_.size() + kRowsPerPage - 1) / kRowsPerPage); }
    void TurnTo(size_t page);
    void Rebuild();
    std::vector<Room> rooms_;
    size_t page_ = 0;
};

} // namespace kalova
