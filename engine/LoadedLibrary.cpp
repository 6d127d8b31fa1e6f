/*
 * Opens a library with dlopen and looks functions up by name; when opening failed, lookups leave
 * the loader's reason in place.
 */
#include "engine/LoadedLibrary.h"
#include <dlfcn.h>

namespace engine {

LoadedLibrary::LoadedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
}

void* LoadedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) error_ = std::string("no ") + name + " in the library";
    return found;
}

} // namespace engine
