#include "engine/services/CurlHttpClient.h"
#include "engine/services/FakeHttpClient.h"
#include "tests/support/engine/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace Aeon::Services {
namespace {

using namespace std::chrono_literals;
using Testing::LocalHttpServer;

// Polls the way the frame loop does, with a short pause standing in for a frame, until the condition holds.
template <typename Condition>
bool PollUntil(HttpClient& client, Condition condition, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

HttpRequest Get(std::string url, std::chrono::milliseconds timeout = 5s) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return request;
}

struct Answers {
    std::vector<HttpResponse> responses;
    HttpCallback Callback() {
        return [this](const HttpResponse& response) { responses.push_back(response); };
    }
};

TEST(HttpClientTest, GetAndHeadReachTheServerAndBringBackTheAnswer) {
    LocalHttpServer server;
    server.SetReply({200, "hello", 0ms});
    CurlHttpClient client;
    Answers answers;

    client.Send(Get(server.Url("/ping")), answers.Callback());
    HttpRequest head = Get(server.Url("/head"));
    head.method = HttpMethod::Head;
    client.Send(head, answers.Callback());
    EXPECT_EQ(client.InFlightCount(), 2u);

    ASSERT_TRUE(PollUntil(client, [&] { return answers.responses.size() == 2; }));
    for (const HttpResponse& response : answers.responses) {
        EXPECT_EQ(response.result, HttpResult::Success);
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_TRUE(response.error.empty());
    }
    // The server takes one connection at a time, so the answers arrive in the order sent.
    EXPECT_EQ(answers.responses[0].body, "hello");
    EXPECT_EQ(answers.responses[1].body, "");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/ping");
    EXPECT_EQ(requests[1].method, "HEAD");
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST(HttpClientTest, FailuresAreToldApart) {
    std::string refusedUrl;
    {
        LocalHttpServer closed; // nothing listens on its port once it is gone
        refusedUrl = closed.Url("/");
    }
    LocalHttpServer server;
    server.SetReply({404, "missing", 0ms});
    CurlHttpClient client;

    struct Case {
        const char* what;
        HttpRequest request;
        HttpResult result;
        long statusCode;
    };
    HttpRequest tooLarge = Get(server.Url("/big"));
    tooLarge.maxBodyBytes = 3;
    std::vector<Case> cases;
    cases.push_back({"not found", Get(server.Url("/nothing")), HttpResult::HttpError, 404});
    cases.push_back({"refused", Get(refusedUrl), HttpResult::NetworkError, 0});
    cases.push_back({"too large", tooLarge, HttpResult::NetworkError, 404});
    cases.push_back({"not a web address", Get("file:///etc/passwd"), HttpResult::NetworkError, 0});
    cases.push_back({"no time allowed", Get(server.Url("/"), 0ms), HttpResult::NetworkError, 0});

    for (Case& c : cases) {
        std::optional<HttpResponse> answer;
        client.Send(c.request, [&](const HttpResponse& response) { answer = response; });
        ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); })) << c.what;
        EXPECT_EQ(answer->result, c.result) << c.what;
        EXPECT_EQ(answer->statusCode, c.statusCode) << c.what;
        EXPECT_FALSE(answer->error.empty()) << c.what;
    }
}

TEST(HttpClientTest, ASlowServerTimesOut) {
    LocalHttpServer server;
    server.SetReply({200, "late", 3000ms});
    CurlHttpClient client;
    std::optional<HttpResponse> answer;

    client.Send(Get(server.Url("/slow"), 200ms), [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->result, HttpResult::TimedOut);
    EXPECT_EQ(answer->statusCode, 0);
    EXPECT_FALSE(answer->error.empty());
    EXPECT_TRUE(server.WaitForAbandoned(1)); // the client hung up instead of waiting on
}

TEST(HttpClientTest, PollReturnsWhileTheServerIsStillThinking) {
    LocalHttpServer server;
    server.HoldReplies(true);
    CurlHttpClient client;
    std::optional<HttpResponse> answer;
    // Were Poll to wait for the answer, it would come back only at this time-out, with the answer in hand.
    client.Send(Get(server.Url("/held"), 3s), [&](const HttpResponse& response) { answer = response; });

    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int polls = 0;
    while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        ++polls;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    for (int i = 0; i < 20; ++i) {
        client.Poll();
    }
    EXPECT_FALSE(answer.has_value());
    EXPECT_GE(polls, 1);

    server.HoldReplies(false);
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->result, HttpResult::Success);
}

TEST(HttpClientTest, CancelledAndAbandonedRequestsNeverCallBack) {
    LocalHttpServer server;
    server.HoldReplies(true);
    bool called = false;
    {
        CurlHttpClient client;
        const HttpRequestId cancelled = client.Send(Get(server.Url("/a")), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(PollUntil(client, [&] { return server.Requests().size() == 1; }));
        EXPECT_TRUE(client.Cancel(cancelled));
        EXPECT_FALSE(client.Cancel(cancelled));
        ASSERT_TRUE(server.WaitForAbandoned(1));

        client.Send(Get(server.Url("/b")), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(PollUntil(client, [&] { return server.Requests().size() == 2; }));
    } // destroyed mid-request
    EXPECT_TRUE(server.WaitForAbandoned(2));
    EXPECT_FALSE(called);
}

// Without a name server answering, a lookup waits out the resolver's own time-outs (ten seconds here). Cancelling
// such a request, or closing the client, is done from a frame and must not wait for it. Where names resolve at
// once this passes trivially; on a machine without a network it is the frame freeze it guards against.
TEST(HttpClientTest, CancellingARequestStuckInItsNameLookupDoesNotWaitForIt) {
    bool closedCalledBack = false;
    const auto start = std::chrono::steady_clock::now();
    {
        CurlHttpClient client;
        HttpRequest request;
        request.url = "http://lookup-never-answers.aeonfold.invalid/";
        request.timeout = 30s;
        // A lookup that fails at once has nothing left to cancel; one that hangs is the case that matters.
        const HttpRequestId id = client.Send(request, [](const HttpResponse&) {});
        for (int i = 0; i < 5; ++i) {
            client.Poll();
            std::this_thread::sleep_for(10ms);
        }
        client.Cancel(id);
        client.Send(request, [&](const HttpResponse&) { closedCalledBack = true; });
        client.Poll();
    } // closed with a lookup under way
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "a cancel or the close waited for the name lookup";
    EXPECT_FALSE(closedCalledBack);
}

TEST(HttpClientTest, CallbacksRunOnlyFromPollAndMaySendOrCancel) {
    LocalHttpServer server;
    CurlHttpClient client;
    std::vector<std::string> order;
    HttpRequestId second = 0;

    // Refused requests finish at the same Poll, which lets the first callback cancel the second one.
    client.Send(Get("javascript:alert(1)"), [&](const HttpResponse&) {
        order.push_back("first");
        EXPECT_TRUE(client.Cancel(second));
        client.Send(Get(server.Url("/chained")), [&](const HttpResponse& response) {
            order.push_back("chained " + std::to_string(response.statusCode));
        });
    });
    second = client.Send(Get("ftp://example.com/"), [&](const HttpResponse&) { order.push_back("second"); });
    EXPECT_TRUE(order.empty()); // nothing is called back inside Send

    client.Poll();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    ASSERT_TRUE(PollUntil(client, [&] { return order.size() == 2; }));
    EXPECT_EQ(order[1], "chained 200");
}

TEST(HttpClientTest, FakeClientAnswersAtPollLikeTheRealOne) {
    FakeHttpClient client;
    std::vector<HttpResult> results;
    const auto record = [&](const HttpResponse& response) { results.push_back(response.result); };

    const HttpRequestId first = client.Send(Get("https://example.com/"), record);
    const HttpRequestId second = client.Send(Get("https://example.com/"), record);
    EXPECT_TRUE(client.Answer(first, MakeHttpResponse(HttpResult::Success, 200)));
    EXPECT_TRUE(results.empty());
    client.Poll();
    EXPECT_EQ(results, std::vector<HttpResult>{HttpResult::Success});
    EXPECT_EQ(client.LastInFlight(), second);

    EXPECT_TRUE(client.Cancel(second));
    client.SetAutomaticAnswer(MakeHttpResponse(HttpResult::NetworkError, 0, {}, "offline"));
    client.Send(Get("https://example.com/"), record);
    client.Poll();
    EXPECT_EQ(results, (std::vector<HttpResult>{HttpResult::Success, HttpResult::NetworkError}));
    ASSERT_EQ(client.SentRequests().size(), 3u);
    EXPECT_TRUE(client.SentRequests()[1].cancelled);
    EXPECT_EQ(client.InFlightCount(), 0u);
}

} // namespace
} // namespace Aeon::Services
