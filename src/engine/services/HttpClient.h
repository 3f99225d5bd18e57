#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace Aeon::Services {

enum class HttpMethod { Get, Head };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::chrono::milliseconds timeout{10000}; // the whole request, connection included; must be positive
    bool followRedirects = false;
    std::size_t maxBodyBytes = 1024 * 1024; // a larger answer fails the request instead of filling memory
};

enum class HttpResult {
    Success,      // an answer arrived with a status below 400
    HttpError,    // an answer arrived with a status of 400 or more
    NetworkError, // no usable answer: refused, unresolvable, certificate rejected, malformed, too large
    TimedOut,     // no complete answer within the request's time-out
};

inline const char* HttpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::Success:
        return "Success";
    case HttpResult::HttpError:
        return "HttpError";
    case HttpResult::NetworkError:
        return "NetworkError";
    case HttpResult::TimedOut:
        return "TimedOut";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, HttpResult result) {
    return out << HttpResultName(result);
}

struct HttpResponse {
    HttpResult result = HttpResult::NetworkError;
    long statusCode = 0; // 0 when no answer arrived
    std::string body;
    std::string error; // what went wrong, empty on success

    bool Succeeded() const { return result == HttpResult::Success; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// 0 is never a request id.
using HttpRequestId = std::uint64_t;

// Web requests for the main thread. Nothing happens in the background: Poll, called once per frame, moves every
// request along without waiting and calls the callbacks of the requests that finished. A callback is called
// exactly once, always from Poll (never from Send, not even for a request refused at once), unless the request is
// cancelled first. Callbacks may send and cancel requests; they must not destroy the client.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual HttpRequestId Send(HttpRequest request, HttpCallback onDone) = 0;
    // Drops a request that has not finished; its callback is never called. Returns false when the id is not in
    // flight (finished, cancelled or unknown), which is harmless.
    virtual bool Cancel(HttpRequestId id) = 0;
    virtual void Poll() = 0;
    virtual std::size_t InFlightCount() const = 0;
};

} // namespace Aeon::Services
