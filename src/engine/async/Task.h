#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/TaskMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"

namespace Aeon::Async {

namespace Detail {
// What `co_await a` would wait on: its member or free operator co_await, or the awaiter itself. At namespace scope,
// so that a free operator co_await (streams) is found by argument-dependent lookup.
template <typename A> decltype(auto) AwaiterOf(A&& a) {
    if constexpr (requires { std::forward<A>(a).operator co_await(); })
        return std::forward<A>(a).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<A>(a)); })
        return operator co_await(std::forward<A>(a));
    else
        return std::forward<A>(a);
}
} // namespace Detail

// A fire-and-forget coroutine: it starts at once and runs until its first wait. The handle may be dropped (the
// coroutine goes on) or kept to cancel it: cancelling destroys the suspended coroutine, so a wait held in an
// object's subscriptions ends when the object is disabled. An exception escaping the coroutine goes to the log.
class Task {
public:
    struct State {
        std::coroutine_handle<> handle;
        bool running = false;
        bool done = false;
        bool cancelled = false; // ended by a cancel, not by reaching its end
        bool cancelRequested = false;
        // Told when the task ends either way; `cancelled` says which.
        std::vector<std::function<void()>> onDone;
    };

    // Every co_await in a task goes through this: a task cancelled while it runs ends at its next wait even when
    // that wait is already satisfied (a value that holds, a finished child, zero frames) and would not suspend.
    template <typename A> struct CancelPoint {
        A inner;
        State* state;
        bool await_ready() { return !state->cancelRequested && inner.await_ready(); }
        template <typename P> auto await_suspend(std::coroutine_handle<P> h) {
            using R = decltype(inner.await_suspend(h));
            if (state->cancelRequested) {
                DestroyIfCancelled(h);
                if constexpr (std::is_void_v<R>)
                    return;
                else if constexpr (std::is_same_v<R, bool>)
                    return true;
                else
                    return R(std::noop_coroutine());
            }
            return inner.await_suspend(h);
        }
        decltype(auto) await_resume() { return inner.await_resume(); }
    };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P> void await_suspend(std::coroutine_handle<P> h) noexcept {
            std::shared_ptr<State> state = h.promise().state;
            state->done = true;
            state->running = false;
            state->handle = nullptr;
            h.destroy();
            auto callbacks = std::move(state->onDone);
            for (auto& cb : callbacks)
                cb();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::shared_ptr<State> state = std::allocate_shared<State>(TaskAllocator<State>{});

        // Frames come from recycled memory: starting a wait again and again costs no heap allocation.
        static void* operator new(std::size_t bytes) { return TaskMemory::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { TaskMemory::Free(frame, bytes); }

        Task get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            state->running = true;
            return Task(state);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        template <typename A> auto await_transform(A&& awaitable) {
            return CancelPoint<decltype(Detail::AwaiterOf(std::forward<A>(awaitable)))>{
                Detail::AwaiterOf(std::forward<A>(awaitable)), state.get()};
        }
        void unhandled_exception() {
            try {
                std::rethrow_exception(std::current_exception());
            } catch (const std::exception& e) {
                Log::Exception(std::string("Unhandled exception in a task: ") + e.what());
            } catch (...) {
                Log::Exception("Unhandled exception in a task");
            }
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;

    bool IsDone() const { return !_state || _state->done; }
    bool IsCancelled() const { return _state && _state->cancelled; }
    // Destroys the coroutine if it is suspended; if it is running right now, it ends at its next wait. A task
    // waiting for a child task cancels the child with it, and a cancelled child cancels the task waiting for it:
    // the one is part of the other's operation.
    void Cancel() { CancelState(_state); }
    // A handle for an object's subscriptions: disposing it cancels the task.
    Rx::Disposable AsDisposable() const {
        std::weak_ptr<State> weak = _state;
        return Rx::Disposable([weak] { CancelState(weak.lock()); });
    }
    operator Rx::Disposable() const { return AsDisposable(); }

    // Awaiting a task waits until it finishes (at once when it already has), resuming from the main loop.
    struct TaskAwaiter {
        std::shared_ptr<State> child;
        Handle waiting{};
        size_t slot = 0;
        bool pending = false;
        Scheduler::Id post = 0;
        bool await_ready() const noexcept { return !child || (child->done && !child->cancelled); }
        bool await_suspend(Handle h);
        void await_resume() noexcept {}
        ~TaskAwaiter();
    };
    TaskAwaiter operator co_await() const { return TaskAwaiter{_state}; }

    // Resumes a suspended task, keeping its running flag true while it runs.
    static void Resume(Handle h);
    // For awaiters: true when the coroutine must not stay suspended because it was cancelled while running; the
    // coroutine has then been destroyed and the awaiter must not touch itself any more.
    static bool DestroyIfCancelled(Handle h);

private:
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}
    static void CancelState(const std::shared_ptr<State>& state);
    std::shared_ptr<State> _state;
};

// Resumes in the next frame.
struct NextFrame {
    Scheduler::Id id = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h);
    void await_resume() noexcept { id = 0; }
    ~NextFrame();
};

// Resumes after `n` frames (n <= 0: continues at once).
struct Frames {
    explicit Frames(int n) : left(n) {}
    int left;
    Scheduler::Id id = 0;
    Task::Handle handle{};
    bool await_ready() const noexcept { return left <= 0; }
    bool await_suspend(Task::Handle h);
    void await_resume() noexcept { id = 0; }
    ~Frames();

private:
    void Hop();
};

// Resumes after `seconds` of scaled game time (it stands still while the time scale is 0).
struct Seconds {
    explicit Seconds(double s, bool scaledTime = true) : seconds(s), scaled(scaledTime) {}
    double seconds;
    bool scaled;
    Scheduler::Id id = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h);
    void await_resume() noexcept { id = 0; }
    ~Seconds();
};

// Resumes after `seconds` of unscaled (real) time.
struct SecondsRealtime : Seconds {
    explicit SecondsRealtime(double s) : Seconds(s, false) {}
};

// Awaiting a stream takes its first value. A value delivered during the subscription continues at once without
// yielding; a later one resumes the task from the main loop's posted continuations, after the call that produced
// the value has returned (never nested inside it).
template <typename T> struct ObservableAwaiter {
    explicit ObservableAwaiter(Rx::Observable<T> source) : _source(std::move(source)) {}
    ObservableAwaiter(const ObservableAwaiter&) = delete;
    ObservableAwaiter& operator=(const ObservableAwaiter&) = delete;
    ObservableAwaiter(ObservableAwaiter&& o) noexcept : _source(std::move(o._source)) {}

    bool await_ready() {
        _subscription = _source.Subscribe([this](const T& v) {
            if (_value) return;
            _value = v;
            if (_suspended) {
                _subscription.Dispose();
                _post = Scheduler::Main().Post([this] {
                    _post = 0;
                    Task::Resume(_handle);
                });
            }
        });
        if (_value) {
            _subscription.Dispose();
            return true;
        }
        return false;
    }
    bool await_suspend(Task::Handle h) {
        if (Task::DestroyIfCancelled(h)) return true;
        _handle = h;
        _suspended = true;
        return true;
    }
    T await_resume() { return std::move(*_value); }
    ~ObservableAwaiter() {
        _subscription.Dispose();
        if (_post) Scheduler::Main().CancelPost(_post);
    }

private:
    Rx::Observable<T> _source;
    Rx::Disposable _subscription;
    std::optional<T> _value;
    bool _suspended = false;
    Task::Handle _handle{};
    Scheduler::Id _post = 0;
};

// The first time the boolean stream holds true (at once when it already does).
inline ObservableAwaiter<bool> FirstTrue(Rx::Observable<bool> source) {
    return ObservableAwaiter<bool>(Rx::FirstTrueStream(std::move(source)));
}

} // namespace Aeon::Async

namespace Aeon::Rx {
template <typename T> Async::ObservableAwaiter<T> operator co_await(Observable<T> source) {
    return Async::ObservableAwaiter<T>(std::move(source));
}
} // namespace Aeon::Rx
