/*
 * Stands in for a network with two lists: a lasting record of what was sent and a queue of
 * requests still waiting. Send adds to both, Answer attaches a response without delivering it, and
 * Poll or Cancel removes the entry from the queue and marks the record.
 */
#include "engine/services/FakeHttpClient.h"

#include <utility>

namespace Aeon::Services {

HttpRequestId FakeHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    const HttpRequestId id = _nextId++;
    _sent.push_back({id, std::move(request), false, false});
    // The automatic answer is copied in here, so changing it later leaves requests already sent as
    // they are.
    _waiting.push_back({id, std::move(onDone), _automaticAnswer});
    return id;
}

bool FakeHttpClient::Cancel(HttpRequestId id) {
    for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
        if (it->id == id) {
            _waiting.erase(it);
            // Find cannot come back empty here: Send records every id it queues, and records are
            // not removed.
            Find(id)->cancelled = true;
            return true;
        }
    }
    return false;
}

bool FakeHttpClient::Answer(HttpRequestId id, HttpResponse response) {
    for (Waiting& waiting : _waiting) {
        if (waiting.id == id) {
            waiting.answer = std::move(response);
            return true;
        }
    }
    return false;
}

void FakeHttpClient::Poll() {
    // Only the answers queued before this Poll are delivered; a request sent by a callback waits for the next one.
    std::vector<HttpRequestId> due;
    for (const Waiting& waiting : _waiting) {
        if (waiting.answer) {
            due.push_back(waiting.id);
        }
    }
    for (const HttpRequestId id : due) {
        for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
            if (it->id != id) {
                continue;
            }
            // Taken out of the queue before the callback runs, because a callback that sends or
            // cancels changes _waiting and would invalidate the iterator.
            Waiting finished = std::move(*it);
            _waiting.erase(it);
            Find(id)->answered = true;
            if (finished.onDone) {
                finished.onDone(*finished.answer);
            }
            break;
        }
    }
}

HttpRequestId FakeHttpClient::LastInFlight() const {
    return _waiting.empty() ? 0 : _waiting.back().id;
}

FakeHttpClient::Sent* FakeHttpClient::Find(HttpRequestId id) {
    for (Sent& sent : _sent) {
        if (sent.id == id) {
            return &sent;
        }
    }
    return nullptr;
}

} // namespace Aeon::Services
