#include "engine/Platform.h"
#include <atomic>
#include <csignal>
#include "engine/Log.h"

namespace engine {
namespace {

std::string& Last() {
    static std::string url;
    return url;
}

// Records links and opens nothing: the headless and driver default.
class RecordingLinkOpener : public LinkOpener {
public:
    void Open(const std::string& url) override { Log::Write("Link requested: " + url); }
};

std::unique_ptr<LinkOpener>& Opener() {
    static std::unique_ptr<LinkOpener> opener = std::make_unique<RecordingLinkOpener>();
    return opener;
}

// Set from a signal handler too: a lock-free atomic, at namespace scope so nothing is made on first use.
std::atomic<bool> quitFlag{false};

void RequestQuitOnSignal(int) { quitFlag.store(true); }

} // namespace

LinkOpener& LinkOpener::Current() { return *Opener(); }

void LinkOpener::OpenLink(const std::string& url) {
    Last() = url;
    Opener()->Open(url);
}

void LinkOpener::SetCurrent(std::unique_ptr<LinkOpener> opener) {
    // Null brings the recording opener back, so the holder is never left empty and Current can
    // dereference it.
    Opener() = opener ? std::move(opener) : std::make_unique<RecordingLinkOpener>();
}

const std::string& LinkOpener::LastUrl() { return Last(); }

void Application::Quit() { quitFlag.store(true); }
bool Application::QuitRequested() { return quitFlag.load(); }

void Application::QuitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = RequestQuitOnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait the loop is sleeping in returns, so the request is seen at once.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

} // namespace engine
