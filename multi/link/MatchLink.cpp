/*
 * Ties a lobby, its network session and the helpers for rejoining and resuming into one link, and
 * lets match screens reach it through static calls. These go to current_, the link built last, and
 * give a neutral answer when there is none, so a screen can ask without checking first. The
 * screens and the referee are kept apart from the link and outlast it.
 */
#include "multi/link/MatchLink.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "multi/link/MatchRejoin.h"
#include "multi/link/MatchResume.h"
#include "multi/link/PlayerMark.h"

namespace kalova {

MatchLink* MatchLink::current_ = nullptr;
MatchLink::Referee* MatchLink::referee_ = nullptr;

namespace {

// Built at first use, so UseScreens may be called before any link exists.
MatchScreens& ScreensInUse() {
    static MatchScreens screens;
    return screens;
}

} // namespace

MatchLink::MatchLink(Lobby& lobby, const net::SessionSettings& settings)
    : lobby_(lobby), session_(std::make_unique<net::Session>(settings)) {
    // The helpers are built after the session because rejoin_ attaches to it. current_ is set
    // last, so static calls do not reach a half-built link.
    rejoin_ = std::make_unique<MatchRejoin>(*this);
    rejoin_->Attach(*session_);
    resume_ = std::make_unique<MatchResume>(*this);
    current_ = this;
}

MatchLink::~MatchLink() {
    // A newer link may have taken over already; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void MatchLink::UseScreens(MatchScreens screens) { ScreensInUse() = std::move(screens); }

const MatchScreens& MatchLink::Screens() { return ScreensInUse(); }

void MatchLink::SeatPlayer(const net::LobbyPlayerBase& slot, net::NetObject& play) {
    std::optional<SeatedPlayer> player = lobby_.PlayerIn(slot);
    if (!player || !Screens().seatPlayer) return;
    // Stays empty in a fresh match, so the screen can tell "nothing kept" from a player resumed
    // with 0 points.
    std::optional<int> kept;
    if (resume_->Resuming()) kept = resume_->PointsOf(slot);
    Screens().seatPlayer(play, *player, kept);
}

void MatchLink::AddSceneObject(uint32_t sceneId, net::NetObject& object) {
    if (current_) current_->Session().AddSceneObject(sceneId, object);
}

bool MatchLink::IsAway(const std::string& playerId) { return current_ && current_->Rejoin().IsAway(playerId); }

std::string MatchLink::PlayerMarkOf(const std::string& playerId) {
    uint32_t seat = SeatOf(playerId);
    // UINT32_MAX stands for no seat, since slot 0 is a real one.
    return seat == UINT32_MAX ? "" : PlayerMark(seat);
}

std::string MatchLink::MarkOf(const std::string& playerId, size_t players) {
    if (!MarksNeeded(players)) return "";
    std::string mark = PlayerMarkOf(playerId);
    // Ready to stand before a name: a mark X gives "#X " with its blank.
    return mark.empty() ? "" : "#" + mark + " ";
}

// The order matters: the server is its own host and so reads Here, and a host that closed the room
// reads Closed even while the device is reconnecting. Only then does the silence count: Lost at
// first, Gone from exactly kHostGoneSeconds on.
MatchLink::HostState MatchLink::Host() {
    if (!current_ || current_->Session().IsServer()) return HostState::Here;
    if (current_->lobby_.HostClosed()) return HostState::Closed;
    if (!current_->Rejoin().Reconnecting()) return HostState::Here;
    const double silent = engine::Time::unscaledTime - current_->Rejoin().LostAt();
    return silent >= kHostGoneSeconds ? HostState::Gone : HostState::Lost;
}

void MatchLink::LeaveMatch() {
    if (current_) current_->lobby_.BackFromMatch();
}

uint32_t MatchLink::SeatOf(const std::string& playerId) {
    if (!current_ || playerId.empty()) return UINT32_MAX;
    for (const SeatedPlayer& row : current_->lobby_.Rows())
        if (row.playerId == playerId) return row.slot;
    return UINT32_MAX;
}

void MatchLink::KeepMatch(int questionNo, const std::function<int(const std::string& playerId)>& points) {
    // Only the server keeps the match; on other devices the call does nothing.
    if (current_ && current_->Session().IsServer()) current_->Resume().Keep(questionNo, points);
}

void MatchLink::EndMatch() {
    if (current_) current_->Resume().End();
}

int MatchLink::ResumedQuestionNo() { return current_ ? current_->Resume().QuestionNo() : 0; }

std::string MatchLink::RoomName() { return current_ ? current_->lobby_.RoomName() : ""; }

std::string MatchLink::DeviceTokenOf(const net::NetObject& object) {
    return current_ ? current_->Session().ServerTokenOf(object) : "";
}

// Without a link the answer is -1, which no real count can be.
int MatchLink::TotalPlayers() { return current_ ? current_->lobby_.TotalPlayers() : -1; }

void MatchLink::UseReferee(Referee* referee) { referee_ = referee; }

void MatchLink::StopReferee(const Referee* referee) {
    // A screen that closes late must not remove the referee of the screen that followed it.
    if (referee_ == referee) referee_ = nullptr;
}

void MatchLink::Judge(net::NetObject& player, const GivenAnswer& given) {
    // An answer can arrive between two screens. It is dropped with a log line, not held for the
    // next referee.
    if (referee_)
        referee_->Judge(player, given);
    else
        engine::Log::Write("Match: an answer came while no match screen judges; dropped");
}

} // namespace kalova
