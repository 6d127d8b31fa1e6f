/*
 * Keeps one settings object for the whole process, built with its defaults on first use.
 */
#include "state/LaunchSettings.h"

namespace kalova {

LaunchSettings& LaunchSettings::Current() {
    static LaunchSettings settings;
    return settings;
}

} // namespace kalova
