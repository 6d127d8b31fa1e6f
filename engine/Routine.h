#pragma once
// Timed routines as C++20 coroutines. A component starts one with
// StartRoutine(SomeRoutine(...)); inside, `co_await WaitSeconds{1}` waits on the
// game clock (a time scale of 0 freezes it) and `co_await NextFrame{}` waits a frame.
// A routine is owned by the component that started it and ends with it.
#include <coroutine>
#include <exception>

namespace engine {

class Routine {
public:
    struct promise_type {
        double wakeAt = 0;      // game time at which to resume
        bool waitFrame = false; // resume at the next frame regardless of time
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};

} // namespace engine
