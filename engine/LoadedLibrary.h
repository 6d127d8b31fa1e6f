#pragma once
// A library opened when first needed rather than by the loader before main:
// the window's first pixels then wait neither for it nor for the libraries
// it brings (the mixer's codecs and sound servers, the synthesiser's). It
// stays open for the life of the process, as a linked one would.
#include <string>
#include "engine/Log.h"

namespace engine {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* soname);
    bool IsOpen() const { return handle_ != nullptr; }
    // Why the library or the last function asked for was not found.
    const std::string& Error() const { return error_; }
    // Points `function` at the library's function `name`, and so on for each pair that follows;
    // false (with Error()) at the first the library lacks.
    template <class Function, class... More>
    bool Bind(Function*& function, const char* name, More&&... more) {
        function = reinterpret_cast<Function*>(Find(name));
        if (!function) return false;
        if constexpr (sizeof...(more) > 0) return Bind(more...);
        return true;
    }

private:
    void* Find(const char* name);
    void* handle_ = nullptr;
    std::string error_;
};

// A library's calls, bound the first time they are asked for by `bind(library, calls)`; nullptr
// when the library or one of its functions is missing, the reason written to the debug log once
// after `withoutIt` (what the player goes without). Each call site keeps its own calls.
template <class Calls, class Binder>
const Calls* CallsOf(const char* soname, Binder bind, const char* withoutIt) {
    static Calls calls;
    static const bool bound = [&] {
        static LoadedLibrary library(soname);
        if (bind(library, calls)) return true;
        Log::Write(std::string(withoutIt) + ": " + library.Error());
        return false;
    }();
    return bound ? &calls : nullptr;
}

} // namespace engine
