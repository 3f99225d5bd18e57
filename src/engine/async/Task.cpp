#include "engine/async/Task.h"

namespace Aeon::Async {

void Task::Resume(Handle h) {
    if (!h) return;
    std::shared_ptr<State> state = h.promise().state;
    if (state->done) return;
    state->running = true;
    h.resume();
    // The coroutine may have finished (and freed itself) during resume; the state tells.
    if (!state->done) state->running = false;
}

bool Task::DestroyIfCancelled(Handle h) {
    std::shared_ptr<State> state = h.promise().state;
    state->running = false;
    if (!state->cancelRequested) return false;
    state->done = true;
    state->handle = nullptr;
    h.destroy();
    return true;
}

void Task::CancelState(const std::shared_ptr<State>& state) {
    if (!state || state->done) return;
    if (state->running) {
        state->cancelRequested = true;
        return;
    }
    state->done = true;
    std::coroutine_handle<> h = std::exchange(state->handle, nullptr);
    state->onDone.clear();
    // Destroying the frame runs the destructors of its pending awaiter, which withdraws its timer or subscription.
    if (h) h.destroy();
}

bool Task::TaskAwaiter::await_suspend(Handle h) {
    if (DestroyIfCancelled(h)) return true;
    waiting = h;
    pending = true;
    child->onDone.push_back([this] {
        // Continue from the main loop, not inside the finishing task.
        post = Scheduler::Main().Post([this] {
            post = 0;
            pending = false;
            Task::Resume(waiting);
        });
    });
    slot = child->onDone.size();
    return true;
}

Task::TaskAwaiter::~TaskAwaiter() {
    if (post) Scheduler::Main().CancelPost(post);
    if (pending && child && !child->done && slot > 0 && slot <= child->onDone.size())
        child->onDone[slot - 1] = [] {};
}

bool NextFrame::await_suspend(Task::Handle h) {
    if (Task::DestroyIfCancelled(h)) return true;
    id = Scheduler::Main().PostNextFrame([this, h] {
        id = 0;
        Task::Resume(h);
    });
    return true;
}

NextFrame::~NextFrame() {
    if (id) Scheduler::Main().CancelPost(id);
}

bool Frames::await_suspend(Task::Handle h) {
    if (Task::DestroyIfCancelled(h)) return true;
    handle = h;
    Hop();
    return true;
}

void Frames::Hop() {
    id = Scheduler::Main().PostNextFrame([this] {
        id = 0;
        if (--left > 0) {
            Hop();
        } else {
            Task::Resume(handle);
        }
    });
}

Frames::~Frames() {
    if (id) Scheduler::Main().CancelPost(id);
}

bool Seconds::await_suspend(Task::Handle h) {
    if (Task::DestroyIfCancelled(h)) return true;
    id = Scheduler::Main().AddTimer(seconds, scaled, [this, h] {
        id = 0;
        Task::Resume(h);
    });
    return true;
}

Seconds::~Seconds() {
    if (id) Scheduler::Main().CancelTimer(id);
}

} // namespace Aeon::Async
