#include "engine/sdl/AlsaMessages.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include "engine/Log.h"

namespace engine {
namespace {

// The handler type of snd_lib_error_set_handler, declared here so that
// building needs no ALSA headers.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(AlsaHandler);

// Formats the message as ALSA itself would print it.
void ToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char message[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    std::string text = std::string("ALSA lib ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" +
                       (function ? function : "?") + ") " + message;
    if (err != 0) text += std::string(": ") + std::strerror(err < 0 ? -err : err);
    Log::Write(text);
}

} // namespace

void RouteAlsaMessagesToLog() {
    // The same library SDL loads, so the handler set here is the one it meets.
    // It stays loaded: the handler must outlive every later call into it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ToLog);
}

} // namespace engine
