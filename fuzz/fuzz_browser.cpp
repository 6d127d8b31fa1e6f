// libFuzzer entry: see Targets.h.
#include "Targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    netfuzz::Browser(data, size);
    return 0;
}
