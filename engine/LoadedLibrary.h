#pragma once
// A library opened when first needed rather than by the loader before main:
// the window's first pixels then wait neither for it nor for the libraries
// it brings (the mixer's codecs and sound servers, the synthesiser's). It
// stays open for the life of the process, as a linked one would.
#include <string>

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

} // namespace engine
