/*
 * Holds the last requested link, the installed link opener and the quit flag in function-local
 * statics, each made on first use, so they are ready whichever code asks first. OpenLink stores
 * the link before handing it on.
 */
#include "engine/Platform.h"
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

bool& QuitFlag() {
    static bool flag = false;
    return flag;
}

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

void Application::Quit() { QuitFlag() = true; }
bool Application::QuitRequested() { return QuitFlag(); }

} // namespace engine
