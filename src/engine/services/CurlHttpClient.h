#pragma once

#include "engine/services/HttpClient.h"

#include <memory>

namespace Aeon::Services {

// Web requests over libcurl's multi interface. Certificates and host names are always verified; only http and
// https are spoken, redirects included. Destroying the client abandons every request in flight without calling
// their callbacks, and closes their connections.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback onDone) override;
    bool Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t InFlightCount() const override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Aeon::Services
