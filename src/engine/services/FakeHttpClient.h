#pragma once

#include "engine/services/HttpClient.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Aeon::Services {

// A web client for tests that keeps every request and answers only when told to. Answers are delivered at the
// next Poll, as the real client does. With an automatic answer set, every new request gets it at the next Poll.
class FakeHttpClient final : public HttpClient {
public:
    struct Sent {
        HttpRequestId id = 0;
        HttpRequest request;
        bool cancelled = false;
        bool answered = false;
    };

    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    bool Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t InFlightCount() const override { return _waiting.size(); }

    // Queues the answer of a request still in flight, delivered at the next Poll. False when it is not in flight.
    bool Answer(HttpRequestId id, HttpResponse response);
    void SetAutomaticAnswer(std::optional<HttpResponse> response) { _automaticAnswer = std::move(response); }

    const std::vector<Sent>& SentRequests() const { return _sent; }
    // The most recent request not yet answered or cancelled, 0 when none.
    HttpRequestId LastInFlight() const;

private:
    struct Waiting {
        HttpRequestId id;
        HttpCallback onDone;
        std::optional<HttpResponse> answer;
    };

    Sent* Find(HttpRequestId id);

    std::vector<Sent> _sent;
    std::vector<Waiting> _waiting;
    std::optional<HttpResponse> _automaticAnswer;
    HttpRequestId _nextId = 1;
};

inline HttpResponse MakeHttpResponse(HttpResult result, long statusCode = 0, std::string body = {},
                                     std::string error = {}) {
    HttpResponse response;
    response.result = result;
    response.statusCode = statusCode;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
}

} // namespace Aeon::Services
