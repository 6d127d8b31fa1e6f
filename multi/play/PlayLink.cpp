/*
 * Passes the match screen's calls on to the lobby. Nothing is kept here between calls: the lobby's
 * singletons are looked up afresh, so a lobby that is not there gives a neutral answer, such as
 * Here, 0, -1 or an empty text, and turns actions into nothing.
 */
#include "multi/play/PlayLink.h"
#include "engine/Time.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/MatchRejoin.h"
#include "multi/lobby/MatchResume.h"
#include "multi/lobby/PlayerMark.h"

namespace kalova {

void PlayLink::AddSceneObject(uint32_t sceneId, net::NetObject& object) {
    if (LobbyManager* lobby = LobbyManager::s_Singleton) lobby->AddSceneObject(sceneId, object);
}

bool PlayLink::IsAway(const std::string& playerId) {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->Rejoin().IsAway(playerId);
}

std::string PlayLink::MarkOf(const std::string& playerId, size_t players) {
    if (!MarksNeeded(players)) return "";
    std::string mark = PlayerMarkOf(playerId);
    // A mark of "7" gives "#7 ", its space parting it from the name that follows; an empty one
    // must not leave a bare "# ".
    return mark.empty() ? "" : "#" + mark + " ";
}

// The order of the tests matters: the host, or a device without a session, is Here, and a closed
// match is Closed even while reconnecting. While reconnecting, 12 seconds of silence is Lost, 30
// or more Gone.
PlayLink::HostState PlayLink::Host() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    if (!lobby || !lobby->Session() || lobby->Session()->IsServer()) return HostState::Here;
    if (lobby->HostClosed()) return HostState::Closed;
    if (!lobby->Rejoin().Reconnecting()) return HostState::Here;
    const double silent = engine::Time::unscaledTime - lobby->Rejoin().LostAt();
    return silent >= kHostGoneSeconds ? HostState::Gone : HostState::Lost;
}

void PlayLink::LeaveMatch() {
    if (LobbyManager* lobby = LobbyManager::s_Singleton; lobby && lobby->backDelegate) lobby->backDelegate();
}

uint32_t PlayLink::SeatOf(const std::string& playerId) {
    // An empty id is refused first, as it would match a row whose own id is still empty.
    if (LobbyPlayerList* list = LobbyPlayerList::_instance; list && !playerId.empty())
        for (const LobbyPlayer* row : list->_players)
            if (row->playerId.Get() == playerId) return row->Slot();
    return UINT32_MAX;
}

void PlayLink::KeepMatch(int questionNo, const std::function<int(const std::string& playerId)>& points) {
    if (LobbyManager* lobby = LobbyManager::s_Singleton; lobby && lobby->Session() && lobby->Session()->IsServer())
        lobby->Resume().Keep(questionNo, points);
}

void PlayLink::EndMatch() {
    if (LobbyManager* lobby = LobbyManager::s_Singleton) lobby->Resume().End();
}

int PlayLink::ResumedQuestionNo() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby ? lobby->Resume().QuestionNo() : 0;
}

std::string PlayLink::RoomName() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby ? lobby->roomName : "";
}

std::string PlayLink::DeviceTokenOf(const net::NetObject& object) {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    return lobby && lobby->Session() ? lobby->Session()->ServerTokenOf(object) : "";
}

int PlayLink::TotalPlayers() {
    LobbyManager* lobby = LobbyManager::s_Singleton;
    // -1 also covers a lobby whose list is not set, which keeps that case apart from a list of 0
    // rows.
    return lobby && lobby->playerList ? lobby->playerList->GetTotalPlayers() : -1;
}

} // namespace kalova
