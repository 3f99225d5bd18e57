/*
 * Exercises the connectivity check of the network module with a fake HTTP client and game time
 * stepped by hand. Build adds the module from a prefab, resolves its contract and records every
 * status it publishes. A test then executes the update command, advances time and compares the
 * status, the recorded list and the requests sent. A check resends after failures until its
 * time-out, and ends early on success. The starting status is None, which remains until a check
 * finishes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/NetworkManager.h"
#include "tests/support/engine/TempDirectory.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

namespace {

using Aeon::Services::HttpMethod;
using Aeon::Services::HttpResult;
using Aeon::Services::MakeHttpResponse;
using Aeon::Testing::FrameworkTestRuntime;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Networking::CNetworkManager;
using Orvane::Common::Modules::Networking::InternetStatus;
using Orvane::Common::Modules::Networking::NetworkManager;

// std::to_string writes a fixed-point number, for example 2.000000, which is valid as a bare JSON
// value.
std::string ManagerPrefab(double timeout) {
    return R"({ "name": "Network", "components": [ { "type": "NetworkManager", "fields": {
               "_testAddress": "https://check.test/", "_timeout": )" +
           std::to_string(timeout) + " } } ] }";
}

class NetworkManagerTest : public ::testing::Test {
protected:
    // Call it once at the start of a test; the other helpers use the contract it resolves. A
    // failed ASSERT leaves only this function, not the calling test.
    void Build(double timeout = 2.0) {
        object = &rt.AddFromJson(ManagerPrefab(timeout));
        contract = Modules::All.Resolve<CNetworkManager>();
        ASSERT_NE(contract, nullptr);
        // The list is shared with the subscription's lambda, which keeps its own reference and so
        // does not depend on the fixture member.
        seen = std::make_shared<std::vector<InternetStatus>>();
        // Subscribing delivers the current status at once, which is why the recorded lists begin
        // with None.
        subscription =
            contract->InternetStatus.Subscribe([list = seen](const InternetStatus& s) { list->push_back(s); });
    }
    InternetStatus Status() const { return contract->InternetStatus.Value(); }
    Aeon::Services::FakeHttpClient& Http() { return rt.Fakes().http; }

    FrameworkTestRuntime rt;
    Aeon::SceneObject* object = nullptr;
    std::shared_ptr<CNetworkManager> contract;
    std::shared_ptr<std::vector<InternetStatus>> seen;
    Aeon::Rx::Disposable subscription;
};

TEST_F(NetworkManagerTest, ReachableAddressConnectsAsSoonAsTheFirstRequestSucceeds) {
    Build(/*timeout=*/2.0);
    EXPECT_EQ(Status(), InternetStatus::None) << "no check has run yet";
    Http().SetAutomaticAnswer(MakeHttpResponse(HttpResult::Success, 200));

    contract->UpdateConnectionStatus.Execute();
    // Two frames are far less than the 2 s time-out, so Connected here means that success ends the
    // check early.
    rt.Frames(2);
    EXPECT_EQ(Status(), InternetStatus::Connected);
    ASSERT_EQ(Http().SentRequests().size(), 1u);
    const auto& request = Http().SentRequests()[0].request;
    EXPECT_EQ(request.method, HttpMethod::Get);
    EXPECT_EQ(request.url, "https://check.test/");

    rt.Step(3.0);
    EXPECT_EQ(Http().SentRequests().size(), 1u) << "a finished check sends nothing more";
    EXPECT_EQ(*seen, (std::vector<InternetStatus>{InternetStatus::None, InternetStatus::Connected}));
}

TEST(NetworkManagerFailureTest, FailedRequestsAreResentUntilTheTimeOutThenNotReachable) {
    struct Case {
        const char* name;
        HttpResult result;
        long status;
    };
    const Case cases[] = {{"network error", HttpResult::NetworkError, 0},
                          {"server error", HttpResult::HttpError, 503},
                          {"timed out", HttpResult::TimedOut, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own runtime, so requests and status do not carry over from the case
        // before.
        FrameworkTestRuntime local;
        local.AddFromJson(ManagerPrefab(1.0));
        auto network = Modules::All.Resolve<CNetworkManager>();
        ASSERT_NE(network, nullptr);
        auto& http = local.Fakes().http;
        http.SetAutomaticAnswer(MakeHttpResponse(c.result, c.status));

        network->UpdateConnectionStatus.Execute();
        local.Step(0.9);
        EXPECT_EQ(network->InternetStatus.Value(), InternetStatus::None) << "still trying before the time-out";
        // 0.9 s and 0.2 s make 1.1 s, just past the 1 s time-out.
        local.Step(0.2);
        EXPECT_EQ(network->InternetStatus.Value(), InternetStatus::NotReachable);
        // Each failure is answered at a frame's start and resent in the same frame: about one request a frame.
        EXPECT_GE(http.SentRequests().size(), 50u);
        EXPECT_LE(http.SentRequests().size(), 62u);
        EXPECT_EQ(http.InFlightCount(), 0u) << "nothing is left in flight after the check";
    }
}

TEST_F(NetworkManagerTest, RequestWithoutAnswerIsDroppedAtTheTimeOut) {
    Build(/*timeout=*/1.0);
    contract->UpdateConnectionStatus.Execute();
    rt.Step(0.5);
    EXPECT_EQ(Http().SentRequests().size(), 1u) << "nothing is resent while a request is in flight";
    // No automatic answer was set, so the single request is still open when the time-out passes at
    // 1.0 s; it is cancelled, not left running.
    rt.Step(0.6);
    EXPECT_EQ(Status(), InternetStatus::NotReachable);
    EXPECT_TRUE(Http().SentRequests()[0].cancelled);
    EXPECT_EQ(Http().InFlightCount(), 0u);
}

TEST_F(NetworkManagerTest, AskingAgainRestartsTheRunningCheck) {
    Build(/*timeout=*/1.0);
    contract->UpdateConnectionStatus.Execute();
    // 0.8 s is within the first check's 1 s, so the second command meets a check that is still
    // running.
    rt.Step(0.8);
    contract->UpdateConnectionStatus.Execute();
    EXPECT_TRUE(Http().SentRequests()[0].cancelled) << "the first check's request goes with it";

    rt.Step(0.8); // 1.6 s after the first ask: the first check would have ended by now
    EXPECT_EQ(Status(), InternetStatus::None);
    ASSERT_EQ(Http().SentRequests().size(), 2u);
    // The second request belongs to the restarted check; the first was cancelled. A 204 answer
    // counts as connected just as 200 does.
    Http().Answer(Http().SentRequests()[1].id, MakeHttpResponse(HttpResult::Success, 204));
    rt.Frames(2);
    EXPECT_EQ(Status(), InternetStatus::Connected);
    EXPECT_EQ(*seen, (std::vector<InternetStatus>{InternetStatus::None, InternetStatus::Connected}))
        << "subscribers see only the restarted check's result";
}

TEST_F(NetworkManagerTest, ZeroTimeOutEndsAtOnceWithoutARequest) {
    Build(/*timeout=*/0.0);
    contract->UpdateConnectionStatus.Execute();
    // No frame is stepped before this line, so the result has to be set synchronously.
    EXPECT_EQ(Status(), InternetStatus::NotReachable) << "within the command itself";
    EXPECT_TRUE(Http().SentRequests().empty());
}

TEST_F(NetworkManagerTest, TheSameResultTwiceNotifiesOnce) {
    Build(/*timeout=*/1.0);
    Http().SetAutomaticAnswer(MakeHttpResponse(HttpResult::Success, 200));
    contract->UpdateConnectionStatus.Execute();
    rt.Frames(3);
    contract->UpdateConnectionStatus.Execute();
    rt.Frames(3);
    // Two requests but only one Connected entry: the second check did run, and its unchanged
    // result was not published again.
    EXPECT_EQ(Http().SentRequests().size(), 2u);
    EXPECT_EQ(*seen, (std::vector<InternetStatus>{InternetStatus::None, InternetStatus::Connected}));

    // Losing the connection is news.
    Http().SetAutomaticAnswer(MakeHttpResponse(HttpResult::NetworkError));
    contract->UpdateConnectionStatus.Execute();
    // Failures are resent until the 1 s time-out, so the loss is known only after it, unlike a
    // success.
    rt.Step(1.1);
    EXPECT_EQ(seen->back(), InternetStatus::NotReachable);
    EXPECT_EQ(seen->size(), 3u);
}

TEST_F(NetworkManagerTest, DisablingStopsTheCheckAndUnregisters) {
    Build(/*timeout=*/1.0);
    contract->UpdateConnectionStatus.Execute();
    rt.Frames(1);
    object->SetActive(false);
    EXPECT_EQ(Modules::All.Resolve<CNetworkManager>(), nullptr);
    EXPECT_EQ(Http().InFlightCount(), 0u);
    // The test still holds the contract, so the command can be executed after unregistering; it
    // must have no effect while the module is disabled.
    contract->UpdateConnectionStatus.Execute();
    rt.Step(2.0);
    EXPECT_EQ(Status(), InternetStatus::None) << "a disabled module neither finishes nor starts checks";
    EXPECT_EQ(Http().SentRequests().size(), 1u);

    object->SetActive(true);
    // Equality of the pointers matters: holders of the contract keep a working one across
    // disabling and enabling.
    EXPECT_EQ(Modules::All.Resolve<CNetworkManager>(), contract) << "the same contract registers again";
}

TEST_F(NetworkManagerTest, ServiceSettingsOverrideTheSceneValues) {
    Aeon::Testing::TempDirectory dir;
    const auto file = dir.Path() / "settings.json";
    std::ofstream(file) << R"({ "network": { "testAddress": "https://elsewhere.test/ping", "timeout": 0.5 } })";
    // The settings must be replaced before Build, which brings the module up.
    rt.Fakes().settings = Aeon::Services::Settings::Load(file);

    Build(/*timeout=*/5.0);
    contract->UpdateConnectionStatus.Execute();
    ASSERT_EQ(Http().SentRequests().size(), 1u);
    EXPECT_EQ(Http().SentRequests()[0].request.url, "https://elsewhere.test/ping");
    // 0.6 s is past the 0.5 s from the settings but far from the scene's 5 s, so the result shows
    // which value is used.
    rt.Step(0.6);
    EXPECT_EQ(Status(), InternetStatus::NotReachable) << "the time-out of the settings holds";
}

} // namespace
