#pragma once
// The ALSA library prints its own error lines (a machine with no sound card
// gets a screenful at every start). They belong in the debug log.

namespace engine {

// Hands ALSA's messages to the debug log from now on. The library is looked
// for the way SDL finds it, at run time: on a machine without it, nothing happens.
void RouteAlsaMessagesToLog();

} // namespace engine
