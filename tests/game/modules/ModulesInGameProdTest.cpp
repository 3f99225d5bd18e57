/*
 * Runs the shipped game scene over fake services and checks that the modules work together in it.
 * Loading the scene is what fills the shared registry, so the controllers are resolved only after
 * the first frames. The test then drives them through their own commands and values and reads the
 * effects from the fakes.
 */
#include <gtest/gtest.h>

#include "framework/modules/Modules.h"
#include "framework/modules/networking/CAttributionController.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/offlinebonus/COfflineBonusX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using Aeon::Services::HttpResult;
using Aeon::Services::MakeHttpResponse;
using Aeon::Testing::TestRuntime;
using Orvane::Common::Modules::Modules;
namespace M = Orvane::Common::Modules;

TEST(ModulesInGameProdTest, ModulesRegisterAndServeInTheGameScene) {
    TestRuntime rt;
    // Set before the scene loads, because the check that start-up asks for needs a successful
    // answer to end in Connected.
    rt.Fakes().http.SetAutomaticAnswer(MakeHttpResponse(HttpResult::Success, 200));
    rt.LoadScene("GameProd");
    rt.Frames(5);

    auto vibrations = Modules::All.Resolve<M::Vibrations::CVibrationsManager>();
    auto network = Modules::All.Resolve<M::Networking::CNetworkManager>();
    EXPECT_NE(Modules::All.Resolve<M::OfflineBonus::COfflineBonusX>(), nullptr);
    EXPECT_NE(Modules::All.Resolve<M::Networking::CAttributionController>(), nullptr);
    ASSERT_NE(vibrations, nullptr);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->InternetStatus.Value(), M::Networking::InternetStatus::Connected)
        << "the attribution start-up asked for a check";

    // The scene's vibration list covers every id the game asks for.
    for (int id = 1; id <= 4; ++id) {
        // Four ids with a frame after each must leave four pulses, so an id missing from the
        // scene's list would show as a lower count.
        vibrations->PlayVibration.Execute(id);
        rt.Frames(1);
    }
    EXPECT_EQ(rt.Fakes().vibration.Pulses().size(), 4u);

    // The return reminder goes out two seconds into the scene.
    rt.Step(2.0);
    ASSERT_EQ(rt.Fakes().notifications.Pending().size(), 1u);
    // Counted last, so that it covers loading, the vibrations and the reminder alike.
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0);
}

} // namespace
