/*
 * Runs a beacon broadcaster or a listener for the lobby and passes the rooms heard to the room
 * list. StartBroadcasting and ListenBroadcasting first stop the opposite mode, then refresh the
 * settings through Initialize and create the object that does the work. Poll drives whichever is
 * running, so nothing is sent or heard unless it is called regularly.
 */
#include "multi/lobby/MyNetworkDiscovery.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/lobby/RoomList.h"
#include "state/LaunchSettings.h"

namespace kalova {

std::string WithoutMappedPrefix(std::string address) {
    const std::string prefix = "::ffff:";
    // Searching on from the place of the removal also catches a prefix directly behind it:
    // ::ffff:::ffff:a ends as a.
    for (size_t at = address.find(prefix); at != std::string::npos; at = address.find(prefix, at))
        address.erase(at, prefix.size());
    return address;
}

MyNetworkDiscovery::~MyNetworkDiscovery() = default;

bool MyNetworkDiscovery::isServer() const { return broadcaster_ && broadcaster_->Running(); }
bool MyNetworkDiscovery::isClient() const { return listener_ && listener_->Running(); }

void MyNetworkDiscovery::Initialize(const std::string& ownAddress) {
    const LaunchSettings& launch = LaunchSettings::Current();
    settings.broadcastAddress = launch.discoveryAddress;
    settings.port = launch.discoveryPort;
    settings.sourceAddress = ownAddress;
}

bool MyNetworkDiscovery::StartAsServer() {
    std::string error;
    broadcaster_ = std::make_unique<net::DiscoveryBroadcaster>();
    if (broadcaster_->Start(settings, broadcastData, error)) return true;
    engine::Log::Write("Discovery: cannot broadcast: " + error);
    // Dropping the failed object lets a later StartBroadcasting begin afresh.
    broadcaster_.reset();
    return false;
}

bool MyNetworkDiscovery::StartAsClient() {
    std::string error;
    listener_ = std::make_unique<net::DiscoveryListener>();
    if (listener_->Start(settings, error)) return true;
    engine::Log::Write("Discovery: cannot listen: " + error);
    listener_.reset();
    return false;
}

void MyNetworkDiscovery::StopBroadcast() {
    broadcaster_.reset();
    listener_.reset();
}

void MyNetworkDiscovery::StartBroadcasting(const std::string& ownAddress) {
    if (isClient()) StopBroadcast();
    // A running broadcast is left as it is, so another ownAddress takes effect only after a stop.
    if (isServer()) return;
    Initialize(ownAddress);
    StartAsServer();
}

void MyNetworkDiscovery::ListenBroadcasting() {
    if (isServer()) StopBroadcast();
    if (isClient()) return;
    Initialize("");
    StartAsClient();
}

void MyNetworkDiscovery::StopBroadcasting() {
    if (running()) StopBroadcast();
}

void MyNetworkDiscovery::Poll(double now) {
    if (isServer()) broadcaster_->Update(now);
    if (isClient())
        listener_->Poll(
            [this](const std::string& sender, const std::string& data) { OnReceivedBroadcast(sender, data); });
}

void MyNetworkDiscovery::OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {
    auto room = RoomBeacon::Decode(data);
    if (!room) return; // another program's datagram, or a build that has no rooms
    // rooms may be null, in which case the beacon is dropped. The time is the engine's unscaled
    // clock, not the now given to Poll.
    if (rooms) rooms->Heard(WithoutMappedPrefix(fromAddress), *room, engine::Time::unscaledTime);
}

void MyNetworkDiscovery::SetBroadcastData(const std::string& data) {
    // Unchanged data returns early, so this can be called often at little cost.
    if (data == broadcastData) return;
    broadcastData = data;
    // Without a broadcaster the text just waits in broadcastData, which StartAsServer hands to the
    // next one.
    if (broadcaster_) broadcaster_->SetData(data);
}

} // namespace kalova
