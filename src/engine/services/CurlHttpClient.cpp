#include "engine/services/CurlHttpClient.h"

#include "engine/os/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Aeon::Services {
namespace {

// libcurl wants its process-wide set-up done once before the first handle; it is never undone, the process
// simply ends with it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct Transfer {
    std::unique_ptr<CURL, EasyDeleter> easy;
    HttpCallback onDone;
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0; // makes libcurl stop the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

HttpResponse FailedResponse(std::string error) {
    HttpResponse response;
    response.result = HttpResult::NetworkError;
    response.error = std::move(error);
    return response;
}

HttpResponse ResponseOf(Transfer& transfer, CURLcode code) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    if (code == CURLE_OK) {
        response.body = std::move(transfer.body);
        if (status >= 400) {
            response.result = HttpResult::HttpError;
            response.error = "HTTP status " + std::to_string(status);
        } else {
            response.result = HttpResult::Success;
        }
        return response;
    }
    response.result = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::NetworkError;
    if (transfer.bodyTooLarge) {
        response.error = "the answer is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (transfer.errorText[0] != '\0') {
        response.error = transfer.errorText;
    } else {
        response.error = curl_easy_strerror(code);
    }
    return response;
}

// Sets up one request. Returns an error text when libcurl refuses an option.
std::string Configure(Transfer& transfer, const HttpRequest& request) {
    CURL* easy = transfer.easy.get();
    const long timeoutMs = static_cast<long>(request.timeout.count());
    bool ok = true;
    ok = ok && curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    // Time-outs are kept by the multi interface's own timers, never by signals, which the game may use.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // A cancelled request or a closing client must not wait for a name lookup that hangs (no name server
    // answering can hold it for ten seconds): the lookup's thread is left to end by itself. Older libraries
    // without the option keep waiting, which is slow but correct.
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    ok = ok && curl_easy_setopt(easy, CURLOPT_USERAGENT, "Aeonfold") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    if (request.method == HttpMethod::Head) {
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
    } else {
        ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    }
    return ok ? std::string() : std::string("the web client refused the request's settings");
}

} // namespace

struct CurlHttpClient::State {
    struct Refused {
        HttpRequestId id;
        HttpCallback onDone;
        std::string error;
    };

    // Declared first so that it is destroyed last; the destructor detaches every transfer before that.
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<Refused> refused;                // answered at the next Poll, so that a callback never runs inside Send
    std::vector<HttpRequestId> awaitingCallback; // finished in the running Poll, callback not called yet
    HttpRequestId nextId = 1;
    bool polling = false;
    std::chrono::steady_clock::time_point lastPerform{};

    void Detach(Transfer& transfer) { curl_multi_remove_handle(multi.get(), transfer.easy.get()); }
};

CurlHttpClient::CurlHttpClient() : _state(std::make_unique<State>()) {
    InitCurlOnce();
    _state->multi.reset(curl_multi_init());
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : _state->transfers) {
        _state->Detach(*transfer);
    }
    _state->transfers.clear();
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    State& state = *_state;
    const HttpRequestId id = state.nextId++;

    const Os::WebAddressCheck check = Os::CheckWebAddress(request.url);
    if (!check.accepted) {
        state.refused.push_back({id, std::move(onDone), check.reason});
        return id;
    }
    if (request.timeout.count() <= 0) {
        state.refused.push_back({id, std::move(onDone), "the request's time-out must be positive"});
        return id;
    }
    if (!state.multi) {
        state.refused.push_back({id, std::move(onDone), "the web client could not be set up"});
        return id;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->easy.reset(curl_easy_init());
    transfer->onDone = std::move(onDone);
    transfer->maxBodyBytes = request.maxBodyBytes;
    if (!transfer->easy) {
        state.refused.push_back({id, std::move(transfer->onDone), "the web client could not start a request"});
        return id;
    }
    std::string error = Configure(*transfer, request);
    // The id travels with the handle so that a finished handle leads back to its request.
    if (error.empty() && curl_easy_setopt(transfer->easy.get(), CURLOPT_PRIVATE,
                                          reinterpret_cast<void*>(static_cast<uintptr_t>(id))) != CURLE_OK) {
        error = "the web client could not start a request";
    }
    if (error.empty() && curl_multi_add_handle(state.multi.get(), transfer->easy.get()) != CURLM_OK) {
        error = "the web client could not start a request";
    }
    if (!error.empty()) {
        state.refused.push_back({id, std::move(transfer->onDone), std::move(error)});
        return id;
    }
    state.transfers.emplace(id, std::move(transfer));
    return id;
}

bool CurlHttpClient::Cancel(HttpRequestId id) {
    State& state = *_state;
    const auto found = state.transfers.find(id);
    if (found != state.transfers.end()) {
        state.Detach(*found->second);
        state.transfers.erase(found);
        return true;
    }
    for (auto it = state.refused.begin(); it != state.refused.end(); ++it) {
        if (it->id == id) {
            state.refused.erase(it);
            return true;
        }
    }
    for (auto it = state.awaitingCallback.begin(); it != state.awaitingCallback.end(); ++it) {
        if (*it == id) {
            state.awaitingCallback.erase(it);
            return true;
        }
    }
    return false;
}

void CurlHttpClient::Poll() {
    State& state = *_state;
    if (state.polling) {
        return; // a callback polling again would deliver out of order; the outer Poll carries on
    }
    // Transfers move on in real time, and a run without a window plays many frames in each millisecond: asking
    // the library again within the same millisecond only costs (it was a fifth of such a frame).
    if (state.refused.empty() && !state.transfers.empty()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - state.lastPerform < std::chrono::milliseconds(1)) return;
        state.lastPerform = now;
    }
    state.polling = true;
    // Also when a callback throws: the callbacks it cut short are lost with it, and nothing is left half-done.
    struct PollingGuard {
        State& state;
        ~PollingGuard() {
            state.awaitingCallback.clear();
            state.polling = false;
        }
    } guard{state};

    // First take every finished request out of the client, then call back: a callback may send or cancel, and
    // must find the client in order. A request cancelled by an earlier callback of this Poll is skipped.
    struct Done {
        HttpRequestId id;
        HttpCallback onDone;
        HttpResponse response;
    };
    std::vector<Done> done;

    for (State::Refused& refused : state.refused) {
        done.push_back({refused.id, std::move(refused.onDone), FailedResponse(std::move(refused.error))});
    }
    state.refused.clear();

    if (state.multi && !state.transfers.empty()) {
        int running = 0;
        curl_multi_perform(state.multi.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(state.multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            void* privateData = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            const auto id = static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(privateData));
            const auto found = state.transfers.find(id);
            if (found == state.transfers.end()) {
                continue;
            }
            const CURLcode code = message->data.result;
            Transfer& transfer = *found->second;
            done.push_back({id, std::move(transfer.onDone), ResponseOf(transfer, code)});
            state.Detach(transfer);
            state.transfers.erase(found);
        }
    }

    state.awaitingCallback.clear();
    for (const Done& finished : done) {
        state.awaitingCallback.push_back(finished.id);
    }
    for (Done& finished : done) {
        const auto waiting = std::find(state.awaitingCallback.begin(), state.awaitingCallback.end(), finished.id);
        if (waiting == state.awaitingCallback.end()) {
            continue; // cancelled by an earlier callback of this Poll
        }
        state.awaitingCallback.erase(waiting);
        if (finished.onDone) {
            finished.onDone(finished.response);
        }
    }
}

std::size_t CurlHttpClient::InFlightCount() const {
    return _state->transfers.size() + _state->refused.size() + _state->awaitingCallback.size();
}

} // namespace Aeon::Services
