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

namespace {
// Marks a task ended by a cancel and destroys its frame, then tells those waiting for it.
void EndCancelled(const std::shared_ptr<Task::State>& state, std::coroutine_handle<> h) {
    state->done = true;
    state->cancelled = true;
    state->running = false;
    state->handle = nullptr;
    auto waiters = std::move(state->onDone);
    state->onDone.clear();
    // Destroying the frame runs the destructors of its pending awaiter, which withdraws its timer or subscription.
    if (h) h.destroy();
    for (auto& w : waiters)
        w();
}
} // namespace

bool Task::DestroyIfCancelled(Handle h) {
    std::shared_ptr<State> state = h.promise().state;
    state->running = false;
    if (!state->cancelRequested) return false;
    EndCancelled(state, h);
    return true;
}

void Task::CancelState(const std::shared_ptr<State>& stateRef) {
    // A copy: the reference may live in the very frame that is about to be destroyed.
    const std::shared_ptr<State> state = stateRef;
    if (!state || state->done) return;
    if (state->running) {
        state->cancelRequested = true;
        return;
    }
    EndCancelled(state, state->handle);
}

bool Task::TaskAwaiter::await_suspend(Handle h) {
    if (DestroyIfCancelled(h)) return true;
    waiting = h;
    if (child->cancelled) {
        // The operation this task waits for was cancelled: so is this task.
        h.promise().state->cancelRequested = true;
        DestroyIfCancelled(h);
        return true;
    }
    pending = true;
    child->onDone.push_back([this] {
        if (child->cancelled) {
            pending = false;
            CancelState(waiting.promise().state); // destroys this awaiter with its frame
            return;
        }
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
    if (pending && child && !child->done) {
        if (slot > 0 && slot <= child->onDone.size()) child->onDone[slot - 1] = [] {};
        // The waiting task is being cancelled: the child it waits for is part of its operation.
        CancelState(child);
    }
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
