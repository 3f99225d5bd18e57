/*
 * Runs the attribution controller against faked services and reads the outcome from the module
 * registry, the sink's events and the log. The fixture writes a settings file, chooses what the
 * fake HTTP client answers and adds the network and controller prefabs. The controller asks the
 * network module for a check, and the resulting status decides when its service starts or stops.
 * Settings and the automatic answer go in before the prefabs, because start-up uses them within
 * the first frames. The log callbacks are also called directly with hand-filled answers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/AttributionController.h"
#include "framework/modules/networking/NetworkManager.h"
#include "tests/support/engine/TempDirectory.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

namespace {

using Aeon::LogLevel;
using Aeon::Services::HttpResult;
using Aeon::Services::MakeHttpResponse;
using Aeon::Testing::FrameworkTestRuntime;
using Orvane::Common::Modules::Modules;
using namespace Orvane::Common::Modules::Networking;

// These values must be distinctive text: one test searches every log line and report for them, and
// a common word would match by accident.
constexpr const char* Token = "tok-4fd1c9a7e2";
constexpr const char* SecretId = "918273";
constexpr const char* SecretParts[4] = {"part-alpha-11", "part-beta-22", "part-gamma-33", "part-delta-44"};

// The 0.5 s time-out is tied to the fixture's Check(), which steps 0.6 s; raising it here means
// raising the step there.
constexpr const char* NetworkPrefab = R"({ "name": "Network", "components": [ { "type": "NetworkManager",
    "fields": { "_testAddress": "https://check.test/", "_timeout": 0.5 } } ] })";

// Only the _disableLogic flag varies; it is written as a bare JSON boolean, not as a quoted
// string.
std::string ControllerPrefab(bool disableLogic = false) {
    return std::string(R"({ "name": "Attribution", "components": [ { "type": "AttributionController",
        "fields": { "_disableLogic": )") +
           (disableLogic ? "true" : "false") + " } } ] }";
}

class AttributionControllerTest : public ::testing::Test {
protected:
    // Call this before adding the controller, as the tests do. Without it the runtime's settings
    // are empty and the service stays off.
    void UseSettings(const std::string& environment = "production") {
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before Load reads the file.
        const auto file = dir.Path() / "settings.json";
        std::ofstream(file) << R"({ "attribution": { "appToken": ")" << Token << R"(", "environment": ")" << environment
                            << R"(", "logLevel": "info", "secretId": ")" << SecretId << R"(", "info1": ")"
                            << SecretParts[0] << R"(", "info2": ")" << SecretParts[1] << R"(", "info3": ")"
                            << SecretParts[2] << R"(", "info4": ")" << SecretParts[3] << R"(" } })";
        rt.Fakes().settings = Aeon::Services::Settings::Load(file);
    }
    // Changes only how requests are answered. The controller notices nothing until a check runs,
    // so a change of connection in a test is Online() followed by Check().
    void Online(bool online) {
        rt.Fakes().http.SetAutomaticAnswer(online ? MakeHttpResponse(HttpResult::Success, 200)
                                                  : MakeHttpResponse(HttpResult::NetworkError));
    }
    // Asks for a check and lets it finish.
    void Check() {
        // The network module must already be registered: the resolved contract is used without a
        // null test.
        Modules::All.Resolve<CNetworkManager>()->UpdateConnectionStatus.Execute();
        // 0.6 s outlasts the prefab's 0.5 s time-out, so a failing check has also reached its
        // result when this returns.
        rt.Step(0.6);
    }
    // The settings with the token, online, the connectivity module and the controller, past the controller's start.
    AttributionController& StartOnline() {
        UseSettings();
        Online(true);
        rt.AddFromJson(NetworkPrefab);
        auto& object = rt.AddFromJson(ControllerPrefab());
        // Four frames are enough because the request succeeds at once; an offline start would have
        // to wait for the time-out instead.
        rt.Frames(4);
        return *object.GetComponent<AttributionController>();
    }
    // Counts reports by exact name, so "session_start" does not include pause or resume reports.
    int Reports(const std::string& name) {
        int n = 0;
        for (const auto& e : rt.Fakes().attribution.Events())
            n += e.name == name ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the runtime goes before the directory that held
    // its settings file.
    Aeon::Testing::TempDirectory dir;
    FrameworkTestRuntime rt;
};

TEST_F(AttributionControllerTest, WaitsForTheNetworkModuleThenStartsOnceOnline) {
    UseSettings();
    Online(true);
    // The controller is added first on purpose: it has to wait for the network module rather than
    // fail when it finds none.
    auto& controllerObject = rt.AddFromJson(ControllerPrefab());
    rt.Frames(5);
    EXPECT_TRUE(rt.Fakes().http.SentRequests().empty()) << "no connectivity module yet";
    EXPECT_EQ(Modules::All.Resolve<CAttributionController>(), nullptr);

    rt.AddFromJson(NetworkPrefab);
    // One frame is enough for the controller to find the module and send its request, but not for
    // the answer to be acted on. That gap is where the missing registration can be seen.
    rt.Frames(1);
    EXPECT_EQ(rt.Fakes().http.SentRequests().size(), 1u) << "the controller asked for a check";
    EXPECT_EQ(Modules::All.Resolve<CAttributionController>(), nullptr) << "registered only after the first result";
    rt.Frames(3);

    auto contract = Modules::All.Resolve<CAttributionController>();
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(Reports("session_start"), 1);
    EXPECT_TRUE(controllerObject.GetComponent<AttributionController>()->IsServiceEnabled());
    EXPECT_EQ(contract->TokenData.Value().AppToken.Reveal(), Token);
    EXPECT_EQ(contract->TokenData.Value().Info4.Reveal(), SecretParts[3]);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Session tracked successfully!"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "JsonResponse: "));
    // The session start is the first report, so its parameters can be read from the front of the
    // list.
    const auto& start = rt.Fakes().attribution.Events().front();
    EXPECT_EQ(std::get<std::string>(start.parameters.at("environment")), "production");
}

TEST_F(AttributionControllerTest, TokenAndSecretNeverReachTheLogOrTheReports) {
    auto* controller = &StartOnline();
    ASSERT_NE(controller->Service(), nullptr);
    controller->Service()->TrackEvent("evt42", "cb-1");
    // Pausing, resuming and reconnecting each produce further reports or log lines, which widens
    // the text searched below.
    rt.Engine().Pause(true);
    rt.Engine().Pause(false);
    Online(false);
    Check();
    Online(true);
    Check();
    // Confirms that the reconnection really started a second session; otherwise the search would
    // cover less than intended.
    ASSERT_EQ(Reports("session_start"), 2);

    // The files a desktop run writes hold what the sink was given; check the lines themselves too.
    std::vector<std::string> written;
    for (const auto& line : rt.Logs().Lines())
        written.push_back(line.text);
    for (const auto& e : rt.Fakes().attribution.Events())
        written.push_back(Aeon::Services::AnalyticsEventToJsonLine(e));
    // With nothing written, the loop below would pass without checking a single line.
    ASSERT_FALSE(written.empty());
    for (const std::string& text : written) {
        EXPECT_EQ(text.find(Token), std::string::npos) << text;
        EXPECT_EQ(text.find(SecretId), std::string::npos) << text;
        for (const char* part : SecretParts)
            EXPECT_EQ(text.find(part), std::string::npos) << text;
    }
}

TEST_F(AttributionControllerTest, LosingTheConnectionAndGettingItBackStartsAgain) {
    auto* controller = &StartOnline();
    ASSERT_EQ(Reports("session_start"), 1);

    Check(); // still online: no news, no second start
    EXPECT_EQ(Reports("session_start"), 1);

    // The loss stops the service without adding a session start; only the return of the connection
    // adds the second one.
    Online(false);
    Check();
    EXPECT_FALSE(controller->IsServiceEnabled());
    EXPECT_EQ(Reports("session_start"), 1);

    Online(true);
    Check();
    EXPECT_TRUE(controller->IsServiceEnabled());
    EXPECT_EQ(Reports("session_start"), 2);
}

TEST_F(AttributionControllerTest, OfflineAtFirstRegistersAndStartsWhenTheConnectionComes) {
    UseSettings();
    Online(false);
    rt.AddFromJson(NetworkPrefab);
    rt.AddFromJson(ControllerPrefab());
    // The two steps straddle the 0.5 s time-out: at 0.3 s the check is still open, at 0.6 s it has
    // failed. Registration follows the first result even when that result is negative.
    rt.Step(0.3);
    EXPECT_EQ(Modules::All.Resolve<CAttributionController>(), nullptr) << "the first check is still running";
    rt.Step(0.3);
    EXPECT_NE(Modules::All.Resolve<CAttributionController>(), nullptr);
    EXPECT_EQ(Reports("session_start"), 0);

    Online(true);
    Check();
    EXPECT_EQ(Reports("session_start"), 1);
}

TEST_F(AttributionControllerTest, DisabledLogicDoesNothing) {
    UseSettings();
    Online(true);
    rt.AddFromJson(NetworkPrefab);
    rt.AddFromJson(ControllerPrefab(/*disableLogic=*/true));
    rt.Frames(5);
    // No request, no registration and no report: the flag stops the controller before it asks for
    // a connection check.
    EXPECT_TRUE(rt.Fakes().http.SentRequests().empty());
    EXPECT_EQ(Modules::All.Resolve<CAttributionController>(), nullptr);
    EXPECT_TRUE(rt.Fakes().attribution.Events().empty());
}

TEST_F(AttributionControllerTest, WithoutATokenTheServiceStaysOff) {
    Online(true); // the runtime's settings are empty
    rt.AddFromJson(NetworkPrefab);
    rt.AddFromJson(ControllerPrefab());
    rt.Frames(4);
    // A missing token does not prevent registration; only the service is left out, and the log
    // says so.
    EXPECT_NE(Modules::All.Resolve<CAttributionController>(), nullptr);
    EXPECT_TRUE(rt.Fakes().attribution.Events().empty());
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Attribution is not configured"));
}

TEST_F(AttributionControllerTest, PauseAndResumeAreToldToTheService) {
    StartOnline();
    rt.Engine().Pause(true);
    rt.Engine().Pause(false);
    std::vector<std::string> names;
    for (const auto& e : rt.Fakes().attribution.Events())
        names.push_back(e.name);
    // Comparing the whole list fixes the order and also rules out extra reports, such as a second
    // session start on resume.
    EXPECT_EQ(names, (std::vector<std::string>{"session_start", "session_pause", "session_resume"}));
}

TEST_F(AttributionControllerTest, DisablingUnregistersAndEnablingStartsAgain) {
    // The object is kept instead of the controller because activation is switched on the object,
    // which stays in place while inactive.
    Aeon::SceneObject& object = StartOnline().GameObject();
    ASSERT_NE(Modules::All.Resolve<CAttributionController>(), nullptr);

    object.SetActive(false);
    EXPECT_EQ(Modules::All.Resolve<CAttributionController>(), nullptr);
    object.SetActive(true);
    // Enabling runs the start-up again, check included, so it needs the same four frames as the
    // first start.
    rt.Frames(4);
    EXPECT_NE(Modules::All.Resolve<CAttributionController>(), nullptr);
    EXPECT_EQ(Reports("session_start"), 2);
}

TEST_F(AttributionControllerTest, MissingSinkIsASessionFailure) {
    UseSettings();
    Online(true);
    // The sink has to be gone before the controller starts, since the session start is what fails
    // without it.
    Aeon::Platform::Current().analytics.erase("attribution");
    rt.AddFromJson(NetworkPrefab);
    rt.AddFromJson(ControllerPrefab());
    rt.Frames(4);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Session tracking failed!"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "WillRetry: false"));
}

// The callbacks write the outcome, then one line per field the answer carries, in a fixed order.
TEST(AttributionCallbackLogTest, OutcomeThenEachPresentField) {
    FrameworkTestRuntime rt;
    // Returns the lines logged since the last call and clears them, so each comparison below sees
    // one callback's output alone.
    auto texts = [&rt] {
        std::vector<std::string> out;
        for (const auto& l : rt.Logs().Lines())
            out.push_back(l.text);
        rt.Logs().Clear();
        return out;
    };

    AttributionEventSuccess event;
    event.Message = "ok";
    event.Adid = "ad-1";
    event.EventToken = "evt42";
    event.JsonResponse = "{}";
    // Timestamp and CallbackId are left unset, so no lines appear for them between the others.
    AttributionController::OnEventTracked(event);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Event tracked successfully!", "Message: ok", "Adid: ad-1",
                                                 "EventToken: evt42", "JsonResponse: {}"}));

    AttributionEventFailure eventFailure;
    eventFailure.Timestamp = "2024-01-01T00:00:00Z";
    eventFailure.CallbackId = "cb-7";
    eventFailure.WillRetry = true;
    AttributionController::OnEventFailed(eventFailure);
    // Must come before texts(), which empties the log. The four warnings are the headline, the
    // timestamp, the callback id and WillRetry.
    EXPECT_EQ(rt.Logs().Count(LogLevel::Warning), 4);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Event tracking failed!", "Timestamp: 2024-01-01T00:00:00Z",
                                                 "CallbackId: cb-7", "WillRetry: true"}));

    AttributionSessionSuccess session;
    // An answer with no fields set gives the headline alone.
    AttributionController::OnSessionTracked(session);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Session tracked successfully!"}));

    AttributionSessionFailure sessionFailure;
    sessionFailure.Message = "no route";
    AttributionController::OnSessionFailed(sessionFailure);
    // WillRetry is written even when it was not set, unlike the text fields, which are left out
    // when empty.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Session tracking failed!", "Message: no route", "WillRetry: false"}));
}

TEST_F(AttributionControllerTest, TrackedEventIsReportedAndAnswered) {
    auto* service = StartOnline().Service();
    ASSERT_NE(service, nullptr);
    service->TrackEvent("evt42", "cb-1");
    ASSERT_EQ(Reports("event"), 1);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "Event tracked successfully!"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "EventToken: evt42"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "CallbackId: cb-1"));

    // An empty event token is answered with a failure and does not reach the sink, so the count
    // stays at one.
    service->TrackEvent("");
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Event tracking failed!"));
    EXPECT_EQ(Reports("event"), 1);
}

} // namespace
