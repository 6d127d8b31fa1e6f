/*
 * Keeps the rooms heard on the network and shows them as rows of buttons, one page at a time.
 * Heard, Clear, Update and TurnTo change the list or the page, then call Rebuild, which discards
 * the old rows and makes the current page anew from rooms_ and page_. Update measures silence
 * against the unscaled clock, so the times passed to Heard must come from that clock too.
 */
#include "multi/lobby/RoomList.h"
#include <algorithm>
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "engine/TextScale.h"
#include "engine/Time.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {

namespace {

bool Stacked() { return engine::TextScale::Get() > 1; }
float NameLine() { return ui::Grown(40); }

} // namespace

float RoomList::RowHeight() { return Stacked() ? NameLine() + ui::Grown(36) : 46; }

void RoomList::Heard(const std::string& sender, const RoomBeacon& beacon, double now) {
    RoomAddress at{sender, beacon.port};
    // Only the address identifies a room: a host heard again on another port updates its row and
    // keeps its place.
    auto same = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& r) { return r.at.address == sender; });
    if (same != rooms_.end()) {
        // Set before the early return, or a room repeating an unchanged beacon would be dropped as
        // quiet after four seconds.
        same->heardAt = now;
        if (same->beacon == beacon && same->at.port == at.port) return;
        same->beacon = beacon;
        same->at = at;
    } else {
        rooms_.push_back({at, beacon, now});
    }
    Rebuild();
}

void RoomList::TurnTo(size_t page) {
    // PreviousPage on page 0 passes 0 - 1, which wraps to the largest size_t and is turned away
    // here as past the end.
    if (page >= Pages() || page == page_) return;
    page_ = page;
    Rebuild();
}

void RoomList::Clear() {
    rooms_.clear();
    Rebuild();
}

void RoomList::Update() {
    double now = engine::Time::unscaledTime;
    size_t before = rooms_.size();
    std::erase_if(rooms_, [now](const Room& r) { return now - r.heardAt > kQuietSeconds; });
    if (rooms_.size() != before) Rebuild();
}

void RoomList::Rebuild() {
    if (!content) return;
    for (const auto& row : content->children()) {
        row->SetName("roomRowGone"); // the new rows take the names this frame
        engine::SceneManager::Destroy(*row);
    }
    // Pages() is at least 1, so the subtraction cannot wrap. With five rooms and page_ at 2,
    // losing one leaves two pages and page_ falls to 1.
    page_ = std::min(page_, Pages() - 1);
    float width = content->rect().w;
    const size_t first = page_ * kRowsPerPage;
    // Row names count through the whole list, positions from the top of the page: page_ 1 shows
    // roomRow2 at y 0 and roomRow3 one step below.
    for (size_t i = first; i < rooms_.size() && i < first + kRowsPerPage; ++i) {
        const Room& room = rooms_[i];
        engine::GameObject& row = content->AddChild("roomRow" + std::to_string(i));
        const float height = RowHeight();
        row.SetRect({0, float(i - first) * RowStep(), width, height});
        row.AddComponent<engine::Image>(i % 2 == 0 ? theme::kBackground : theme::kCard, 12).borderColor =
            theme::kInk.WithAlpha(60);
        // The listener keeps its own copy, since a reference into rooms_ would dangle once the
        // vector grows or drops a room.
        RoomAddress at = room.at;
        row.AddComponent<engine::Button>().AddListener([this, at] {
            if (onJoin) onJoin(at);
        });
        const bool stacked = Stacked();
        // On a single line the columns are measured from the right edge: the name ends at width -
        // 218, the players take width - 214 to width - 144, and the state starts at width - 140.
        const float info = stacked ? NameLine() : 0, infoHeight = height - info,
                    stateWidth = stacked ? ui::Grown(170) : 130;
        // The name is the host's to type: a long one gives way rather than run over its neighbours.
        engine::Text& name =
            ui::Label(row, "textRoomName", {12, 0, stacked ? width - 24 : width - 230, stacked ? info : 46},
                      engine::EscapeRichText(room.beacon.name), theme::kBodySize, theme::kInk, engine::HAlign::Left);
        name.bold = true;
        name.wrap = false;
        name.minSize = theme::kSmallSize * 0.6f;
        ui::Label(row, "textRoomPlayers",
                  stacked ? engine::Rect{12, info, ui::Grown(70), infoHeight} : engine::Rect{width - 214, 0, 70, 46},
                  std::to_string(room.beacon.players) + "/" + std::to_string(room.beacon.maxPlayers), theme::kBodySize,
                  theme::kInkSoft, stacked ? engine::HAlign::Left : engine::HAlign::Center);
        ui::Label(row, "textRoomState", {width - stateWidth - 10, info, stateWidth, infoHeight},
                  ui::T(room.beacon.matchRunning ? "room_playing" : "room_open"), theme::kSmallSize,
                  room.beacon.matchRunning ? theme::kOrange : theme::kTeal,
                  stacked ? engine::HAlign::Right : engine::HAlign::Center);
    }
    ui::Show(pager, Pages() > 1);
    ui::SetText(textPage, std::to_string(page_ + 1) + "/" + std::to_string(Pages()));
    engine::SceneManager::MarkDirty();
}

} // namespace kalova
