/*
 * Tests of the window manager UIManagerX with windows made up for the purpose. A test writes
 * window templates as JSON into a temporary folder with Window, then calls Start, which builds a
 * canvas whose manager loads that folder, so the templates must be written first. The test then
 * executes commands on the windows' contracts or on CUI. The windows append their hook calls to
 * one shared string, so a test can compare that string, the stack and the current window to pin
 * down what happened and in which order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIBaseX.h"
#include "framework/modules/ui/UIManagerX.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TempDirectory.h"

namespace {

using namespace Orvane::Common::Modules::UI;
using Aeon::LogLevel;
using Aeon::Testing::TestRuntime;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// What the windows' hooks heard, in order: "A+" show begin, "A^" show end, "A-" hide begin, "Av" hide end,
// "AL" zone loaded, "AU" zone unloaded, "A?" a close that the window chose to ignore.
std::string g_heard;

// The letter makes a separate contract class for each test window. Contracts are resolved by
// class, which is how a test reaches window B without holding the window itself.
template <char N> class TestContract : public Orvane::Common::Contract<TestContract<N>>, public IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<> Open, Hide, Close;
    // Gives code that knows only IWindowContract a way to the window's own close: Back ends up in
    // the handler that OnZoneLoaded subscribes to Close.
    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

// A window that records its hooks under its letter and connects the commands of its contract to
// its own Open, Hide and Close.
template <char N> class TestWindow : public UIBaseX {
public:
    // The base call binds the inherited fields, such as the zones and the start flag that the
    // templates set; without it only _closeIgnored would be read.
    void Fields(Aeon::FieldBinder& f) override {
        UIBaseX::Fields(f);
        f("_closeIgnored", _closeIgnored);
    }
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override {
        // Obtained on the first call and then kept, so later calls hand out the same contract that
        // the subscriptions are on.
        if (!_contract) _contract = Orvane::Common::Extensions::ContractExtension::Get<TestContract<N>>(this, "");
        return _contract;
    }
    void OnZoneLoaded() override {
        Heard('L');
        // Makes sure that _contract is set, since the lines below dereference it.
        GetContract();
        LifetimeDisposables().Add(_contract->Open.Subscribe([this] { Open(); }));
        LifetimeDisposables().Add(_contract->Hide.Subscribe([this] { Hide(); }));
        // Close on the contract is a request. With _closeIgnored set the window only notes it and
        // stays open, like a window that answers Back in a way of its own.
        LifetimeDisposables().Add(_contract->Close.Subscribe([this] {
            if (_closeIgnored)
                Heard('?');
            else
                Close();
        }));
    }
    void OnZoneUnloaded() override { Heard('U'); }
    void OnShowBegin() override { Heard('+'); }
    void OnShowEnd() override {
        Heard('^');
        // Counts live bindings: up by one here, down by one when ButtonBindings is cleared and the
        // disposable runs. A shown window has 1 and a hidden one 0; showing twice without a clear
        // in between would give 2.
        ++buttonBindings;
        ButtonBindings().Add(Aeon::Rx::Disposable([this] { --buttonBindings; }));
    }
    void OnHideBegin() override { Heard('-'); }
    void OnHideEnd() override { Heard('v'); }

    int buttonBindings = 0;
    std::shared_ptr<TestContract<N>> _contract;

private:
    void Heard(char what) {
        // A hook adds the letter, its mark and a space, so opening A reads "A+ A^ ". Expected
        // strings therefore need the trailing space.
        g_heard += N;
        g_heard += what;
        g_heard += ' ';
    }
    bool _closeIgnored = false;
};

// A second window class that claims the contract class of A.
class TwinWindow : public TestWindow<'A'> {};

using A = TestWindow<'A'>;
using B = TestWindow<'B'>;
using C = TestWindow<'C'>;
using D = TestWindow<'D'>;
using E = TestWindow<'E'>;

// A canvas with the window manager and a fade overlay of two images; the window templates and zones are written
// by each test into a folder of its own.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates refer to their component by these names, so the type passed to Window must be
        // one of them. BareWindow is UIBaseX itself, with nothing overridden.
        Aeon::ComponentRegistry::Register<A>("TestWindowA");
        Aeon::ComponentRegistry::Register<B>("TestWindowB");
        Aeon::ComponentRegistry::Register<C>("TestWindowC");
        Aeon::ComponentRegistry::Register<D>("TestWindowD");
        Aeon::ComponentRegistry::Register<E>("TestWindowE");
        Aeon::ComponentRegistry::Register<TwinWindow>("TwinWindow");
        Aeon::ComponentRegistry::Register<UIBaseX>("BareWindow");
        // The record is a global and outlives a test, so it has to start empty.
        g_heard.clear();
        fs::create_directories(dir.Path() / "Windows");
        fs::create_directories(dir.Path() / "Zones");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the manager comes to read it.
        std::ofstream(dir.Path() / "Zones/One.json") << R"({"name": "One"})";
        std::ofstream(dir.Path() / "Zones/Two.json") << R"({"name": "Two"})";
    }

    std::string Zone(const char* name) const { return (dir.Path() / "Zones" / (std::string(name) + ".json")).string(); }
    std::string Template(const char* file) const { return (dir.Path() / "Windows" / file).string(); }

    // A window template: a full-screen rect, a visibility group and the window, in zone One unless told otherwise.
    void Window(const char* file, const char* type, Json fields = Json::object()) {
        // A test that passes its own _zones keeps them, which is how a window gets into zone Two.
        if (!fields.contains("_zones")) fields["_zones"] = Json::array({{{"asset", Zone("One")}}});
        Json node = {{"name", file},
                     {"components",
                      {{{"type", "RectTransform"}, {"fields", {{"_anchorMin", {0, 0}}, {"_anchorMax", {1, 1}}}}},
                       {{"type", "CanvasGroup"}},
                       {{"type", type}, {"fields", fields}}}}};
        std::ofstream(Template(file)) << node.dump();
    }

    // Starts the manager on the templates written so far. The names must be those of zone files
    // made in SetUp, and their order matters: the first one is the zone that is current after the
    // start.
    void Start(Json zones = Json::array({"One", "Two"}), bool withFade = true) {
        Json available = Json::array();
        for (auto& z : zones)
            available.push_back({{"asset", Zone(z.get<std::string>().c_str())}});
        Json manager = {{"_templatesFolder", (dir.Path() / "Windows").string()}, {"_availableUIZones", available}};
        // Without an overlay the field is left out altogether. The reference goes to the object
        // named Fade in the tree below.
        if (withFade) manager["_fadeCanvasGroup"] = {{"ref", "Fade"}};
        // The overlay begins transparent and open to touches, with Dark active and Light not; the
        // fade test relies on this state.
        Json ui = {{"name", "UI"},
                   {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                   {"children",
                    {{{"name", "Manager"},
                      {"components", {{{"type", "RectTransform"}}, {{"type", "UIManagerX"}, {"fields", manager}}}}},
                     {{"name", "Fade"},
                      {"components",
                       {{{"type", "RectTransform"}},
                        {{"type", "CanvasGroup"}, {"fields", {{"_alpha", 0}, {"_blocksRaycasts", false}}}}}},
                      {"children", {{{"name", "Dark"}}, {{"name", "Light"}, {"active", false}}}}}}}};
        root = &rt.AddFromJson(ui.dump());
        manager_ = root->Find("Manager")->GetComponent<UIManagerX>();
        // Null if the manager did not register CUI, which the start test and the broken-window
        // test check before they use it.
        ui_ = Orvane::Common::Modules::Modules::All.Resolve<CUI>();
    }

    // Finds a window by its class, even one whose object is switched off. The class must be among
    // the loaded windows, since the result is dereferenced.
    template <typename W> W& Get() { return *manager_->Window<W>(); }

    // First letters of the window names from the bottom of the stack up: "AB" means that B lies
    // over A. Windows of one test must therefore differ in their first letter.
    std::string Stack() const {
        std::string s;
        for (auto& e : manager_->Stack())
            s += e.window->GameObject().Name().substr(0, 1);
        return s;
    }
    static float Alpha(UIBaseX& w) { return w.Group()->Alpha(); }

    TestRuntime rt;
    Aeon::Testing::TempDirectory dir;
    Aeon::SceneObject* root = nullptr;
    UIManagerX* manager_ = nullptr;
    std::shared_ptr<CUI> ui_;
};

TEST_F(WindowManagerTest, StartRegistersEveryWindowAndOpensTheStartWindowsOfTheDefaultZone) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Window("B.json", "TestWindowB");
    Window("C.json", "TestWindowC", {{"_zones", Json::array({{{"asset", Zone("Two")}}})}});
    Start();

    ASSERT_NE(ui_, nullptr) << "CUI is registered once every window is";
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Info, "UIManagerX successfully inited"));
    // The windows are handled one after another: A is loaded and fully opened before B hears that
    // its zone is loaded.
    EXPECT_EQ(g_heard, "AL A+ A^ BL CU ") << "B starts silently hidden; C's zone is not loaded, so C is off";
    EXPECT_NE(UIManagerX::Windows.Resolve<TestContract<'A'>>(), nullptr);
    EXPECT_NE(UIManagerX::Windows.Resolve<TestContract<'B'>>(), nullptr);
    EXPECT_EQ(UIManagerX::Windows.Resolve<TestContract<'C'>>(), nullptr) << "deactivating C ended its registration";
    EXPECT_FALSE(Get<C>().GameObject().ActiveSelf());
    EXPECT_EQ(ui_->CurrentWindow.Value(), &Get<A>());
    EXPECT_EQ(Stack(), "A");
    EXPECT_EQ(Get<A>().State(), VisibilityState::Opened);
    EXPECT_EQ(Alpha(Get<A>()), 1);
    EXPECT_EQ(Get<B>().State(), VisibilityState::Closed);
    EXPECT_EQ(Alpha(Get<B>()), 0);
    EXPECT_FALSE(Get<B>().Group()->BlocksRaycasts());
    EXPECT_EQ(manager_->CurrentZone()->Name, "One");
    // A and B; C is listed in the other zone.
    EXPECT_EQ(manager_->Zone(Zone("One"))->Windows.size(), 2u);
}

TEST_F(WindowManagerTest, OpeningOverAWindowHidesItSilentlyAndClosingShowsItAgain) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Window("B.json", "TestWindowB");
    Window("C.json", "TestWindowC", {{"_isEnabledOnStart", false}, {"_alwaysOpened", true}});
    Start();
    A& a = Get<A>();
    B& b = Get<B>();
    ASSERT_EQ(a.buttonBindings, 1);
    // Drops the marks of the start, so that the next comparison holds only what opening B causes.
    g_heard.clear();

    UIManagerX::Windows.Resolve<TestContract<'B'>>()->Open.Execute();
    EXPECT_EQ(g_heard, "A- Av B+ B^ ") << "A hears its hide hooks and is hidden silently; then B shows";
    EXPECT_EQ(a.buttonBindings, 0) << "a silent hide clears the button bindings too";
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_EQ(a.State(), VisibilityState::Closed);
    EXPECT_EQ(ui_->CurrentWindow.Value(), &b);
    EXPECT_EQ(Stack(), "AB");
    EXPECT_EQ(b.GameObject().GetSiblingIndex(), b.GameObject().Parent()->ChildCount() - 1) << "drawn above all";

    g_heard.clear();
    // Back closes B by way of its contract, takes it off the stack and shows the entry beneath, so
    // A runs its full show hooks.
    ui_->Back.Execute();
    EXPECT_EQ(g_heard, "B- Bv A+ A^ ");
    EXPECT_EQ(a.buttonBindings, 1) << "A bound its buttons again";
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(Alpha(b), 0);
    EXPECT_EQ(ui_->CurrentWindow.Value(), &a);
    EXPECT_EQ(Stack(), "A");

    // A window that is always opened stays visible under another, but still loses its bindings.
    C& c = Get<C>();
    UIManagerX::Windows.Resolve<TestContract<'C'>>()->Open.Execute();
    UIManagerX::Windows.Resolve<TestContract<'B'>>()->Open.Execute();
    // The flag spares only the visibility: being covered still sets the state of C to Closed and
    // clears its bindings, while its alpha stays at 1.
    EXPECT_EQ(Alpha(c), 1);
    EXPECT_EQ(c.buttonBindings, 0);
    EXPECT_EQ(c.State(), VisibilityState::Closed);
}

TEST_F(WindowManagerTest, ARootWindowEmptiesTheStackFirst) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Window("B.json", "TestWindowB");
    Window("C.json", "TestWindowC");
    Window("D.json", "TestWindowD", {{"_rootWindow", true}});
    Start();
    UIManagerX::Windows.Resolve<TestContract<'B'>>()->Open.Execute();
    UIManagerX::Windows.Resolve<TestContract<'C'>>()->Open.Execute();
    ASSERT_EQ(Stack(), "ABC");
    g_heard.clear();
    // The root flag makes D replace the stack instead of joining it. A and B were hidden when they
    // were covered, so C is the only one left to hide.
    UIManagerX::Windows.Resolve<TestContract<'D'>>()->Open.Execute();
    EXPECT_EQ(Stack(), "D");
    EXPECT_EQ(g_heard, "C- Cv D+ D^ ") << "only the window that was current hears it";
    EXPECT_EQ(ui_->CurrentWindow.Value(), &Get<D>());
}

TEST_F(WindowManagerTest, ClosingASkippingWindowDropsTheWindowsBelowIt) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Window("B.json", "TestWindowB");
    // C and E skip down to the window made from the named template, D skips a fixed number of
    // entries. The skipped entries come on top of the closing window itself.
    Window("C.json", "TestWindowC", {{"_shouldSkipOnBack", true}, {"_skipUntil", {{"asset", Template("A.json")}}}});
    Window("D.json", "TestWindowD", {{"_shouldSkipOnBack", true}, {"_skipCount", 2}});
    Window("E.json", "TestWindowE", {{"_shouldSkipOnBack", true}, {"_skipUntil", {{"asset", Template("B.json")}}}});
    Start();
    // A generic lambda, because each letter's contract is a type of its own.
    auto open = [&](auto contract) { contract->Open.Execute(); };

    // A count: A, B, C, D with D closing leaves A, and only A's show hooks run.
    open(UIManagerX::Windows.Resolve<TestContract<'B'>>());
    open(UIManagerX::Windows.Resolve<TestContract<'B'>>()); // pushed again, as the same window may be
    EXPECT_EQ(Stack(), "ABB");
    // Takes off only the second B and leaves AB; C and D on top make the ABCD asserted below.
    ui_->Back.Execute();
    open(UIManagerX::Windows.Resolve<TestContract<'C'>>());
    open(UIManagerX::Windows.Resolve<TestContract<'D'>>());
    ASSERT_EQ(Stack(), "ABCD");
    g_heard.clear();
    // D goes, and then the two entries it skips, C and B. Neither is shown on the way, so their
    // hooks stay silent.
    ui_->Back.Execute();
    EXPECT_EQ(Stack(), "A");
    EXPECT_EQ(g_heard, "D- Dv A+ A^ ");
    EXPECT_EQ(ui_->CurrentWindow.Value(), &Get<A>());

    // A class: A, B, C with C closing pops B and stops at A.
    open(UIManagerX::Windows.Resolve<TestContract<'B'>>());
    open(UIManagerX::Windows.Resolve<TestContract<'C'>>());
    g_heard.clear();
    ui_->Back.Execute();
    EXPECT_EQ(Stack(), "A");
    EXPECT_EQ(g_heard, "C- Cv A+ A^ ");

    // No window of the class below: it stops at the bottom entry.
    open(UIManagerX::Windows.Resolve<TestContract<'C'>>());
    open(UIManagerX::Windows.Resolve<TestContract<'E'>>());
    ASSERT_EQ(Stack(), "ACE");
    // ACE holds no B, so the skipping passes C and halts at A: the bottom window is kept and
    // becomes current.
    ui_->Back.Execute();
    EXPECT_EQ(Stack(), "A");
    EXPECT_EQ(ui_->CurrentWindow.Value(), &Get<A>());
}

TEST_F(WindowManagerTest, BackRunsTheCurrentWindowsOwnCloseAndHideLeavesTheStackAlone) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Window("B.json", "TestWindowB", {{"_closeIgnored", true}});
    Window("C.json", "TestWindowC");
    Start();
    UIManagerX::Windows.Resolve<TestContract<'B'>>()->Open.Execute();
    g_heard.clear();
    // Back reaches the window's Close handler, which only leaves its mark; neither a hide hook nor
    // a show hook may run.
    ui_->Back.Execute();
    EXPECT_EQ(g_heard, "B? ");
    EXPECT_EQ(Stack(), "AB") << "a close that does something else leaves the stack as it was";

    UIManagerX::Windows.Resolve<TestContract<'C'>>()->Open.Execute();
    // Hide makes the window invisible without taking it off the stack, unlike Close, so Back still
    // finds C to close.
    UIManagerX::Windows.Resolve<TestContract<'C'>>()->Hide.Execute();
    EXPECT_EQ(Stack(), "ABC");
    EXPECT_EQ(ui_->CurrentWindow.Value(), &Get<C>()) << "hidden, but still current";
    EXPECT_EQ(Alpha(Get<C>()), 0);
    g_heard.clear();
    ui_->Back.Execute();
    EXPECT_EQ(Stack(), "AB");
    // C hears its hide hooks again on closing, although it was invisible already.
    EXPECT_EQ(g_heard, "C- Cv B+ B^ ");
}

TEST_F(WindowManagerTest, ABrokenWindowIsReportedAndLeftOutWhileTheOthersWork) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    // B inherits GetContract from UIBaseX, which reports that it must be overridden. C asks for
    // the contract class that A has registered already, and is refused.
    Window("B.json", "BareWindow");
    Window("C.json", "TwinWindow");
    Window("D.json", "TestWindowD");
    Start();
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Exception, "UIBaseX.GetContract must be overriden! B"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Exception, "of contract is exists in container"));
    // A and D remain; the two that failed are switched off in the scene.
    EXPECT_EQ(manager_->LoadedWindows().size(), 2u);
    EXPECT_FALSE(root->Find("Manager/B")->ActiveSelf());
    EXPECT_FALSE(root->Find("Manager/C")->ActiveSelf());
    ASSERT_NE(ui_, nullptr);
    UIManagerX::Windows.Resolve<TestContract<'D'>>()->Open.Execute();
    EXPECT_EQ(Stack(), "AD");
}

TEST_F(WindowManagerTest, SwitchingZonesSwapsWhichWindowsAreLiveAndRegistered) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    // B belongs to zone Two alone, so its start flag takes effect when that zone is set and not in
    // Start.
    Window("B.json", "TestWindowB", {{"_isEnabledOnStart", true}, {"_zones", Json::array({{{"asset", Zone("Two")}}})}});
    Start();
    g_heard.clear();
    ui_->SetZone.Execute(manager_->Zone(Zone("Two")));
    // A is unloaded first, then B is loaded, and only then opened. The stack keeps A throughout,
    // which is why its hide marks come after its unload mark.
    EXPECT_EQ(g_heard, "AU BL A- Av B+ B^ ") << "A, current still, hears the hide hooks of B's opening";
    EXPECT_FALSE(Get<A>().GameObject().ActiveSelf());
    EXPECT_TRUE(Get<B>().GameObject().ActiveSelf());
    EXPECT_NE(UIManagerX::Windows.Resolve<TestContract<'B'>>(), nullptr);
    EXPECT_NE(UIManagerX::Windows.Resolve<TestContract<'A'>>(), nullptr) << "every loaded window registers again";
    EXPECT_EQ(manager_->CurrentZone()->Name, "Two");
    EXPECT_EQ(ui_->CurrentWindow.Value(), &Get<B>());
}

TEST_F(WindowManagerTest, ADisabledManagerForgetsItsStackAndNoLongerGoesBack) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Window("B.json", "TestWindowB");
    Start();
    UIManagerX::Windows.Resolve<TestContract<'B'>>()->Open.Execute();
    // Disabling clears the stack and the zone's list of windows and ends the listening to CUI. The
    // fixture still holds the CUI object, so Back can be executed on it with no effect.
    manager_->SetEnabled(false);
    EXPECT_TRUE(manager_->Stack().empty());
    EXPECT_TRUE(manager_->Zone(Zone("One"))->Windows.empty());
    g_heard.clear();
    ui_->Back.Execute();
    EXPECT_EQ(g_heard, "") << "nobody listens to Back any more";
    // Enabling lists the windows in their zone again but does not bring back the stack. B
    // therefore opens over nothing: A has no hide marks before it and no show marks after Back.
    manager_->SetEnabled(true);
    EXPECT_EQ(manager_->Zone(Zone("One"))->Windows.size(), 2u);
    UIManagerX::Windows.Resolve<TestContract<'B'>>()->Open.Execute();
    ui_->Back.Execute();
    EXPECT_EQ(g_heard, "B+ B^ B- Bv ") << "enabled again, it listens again";
}

TEST_F(WindowManagerTest, FadesRunOnRealTimeAndTheOverlayCatchesTouchesOnlyWhenAsked) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Start();
    auto* fade = root->Find("Fade")->GetComponent<Aeon::CanvasGroup>();
    Aeon::Time::SetTimeScale(0); // the game stands still; fades go on

    ui_->DoFadeOut.Execute(0.5f);
    EXPECT_FALSE(fade->BlocksRaycasts()) << "not blocking unless asked";
    // Halfway through a fade of 0.5 s. The bounds are loose, since the alpha at this moment can
    // depend on easing and frame length; after 0.55 s in all it must be exactly 1.
    rt.Step(0.25);
    EXPECT_GT(fade->Alpha(), 0.2f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    rt.Step(0.3);
    EXPECT_EQ(fade->Alpha(), 1.0f);

    ui_->DoFadeIn.Execute(0.5f);
    // No frame runs among these three commands. If the fade in went on beside the fade out, the
    // alpha could not be relied on to settle at 1.
    ui_->IsFadeEffectBlocking.SetValue(true);
    ui_->DoFadeOut.Execute(0.5f); // stops the fade in that had just begun
    EXPECT_TRUE(fade->BlocksRaycasts());
    rt.Step(0.6);
    EXPECT_EQ(fade->Alpha(), 1.0f);
    ui_->DoFadeIn.Execute(0.5f);
    // Touches stay caught for as long as the overlay is visible: still at 0.25 s of 0.5, and no
    // longer once the alpha has reached 0.
    rt.Step(0.25);
    EXPECT_TRUE(fade->BlocksRaycasts()) << "until the fade in ends";
    rt.Step(0.3);
    EXPECT_EQ(fade->Alpha(), 0.0f);
    EXPECT_FALSE(fade->BlocksRaycasts());

    // Coming back from a pause drops a fade half done.
    ui_->DoFadeOut.Execute(1.0f);
    rt.Step(0.5);
    // Pausing and resuming halfway through a 1 s fade must reset the overlay at once, since no
    // frame runs before the checks.
    rt.Engine().Pause(true);
    rt.Engine().Pause(false);
    EXPECT_EQ(fade->Alpha(), 0.0f);
    EXPECT_FALSE(fade->BlocksRaycasts());
    // The 0.5 s before the pause and these 0.6 s exceed the 1 s fade, so a fade that had gone on
    // would show an alpha of 1 here.
    rt.Step(0.6);
    EXPECT_EQ(fade->Alpha(), 0.0f) << "the stopped fade stays stopped";
    Aeon::Time::SetTimeScale(1);

    // Index 1 picks the second child of the overlay, Light, and switches off Dark, which was
    // active until now.
    ui_->SetFadeEffectImage.Execute(1);
    EXPECT_FALSE(root->Find("Fade/Dark")->ActiveSelf());
    EXPECT_TRUE(root->Find("Fade/Light")->ActiveSelf());
}

TEST_F(WindowManagerTest, WithoutAFadeOverlayTheFadeCommandsOnlyReport) {
    Window("A.json", "TestWindowA", {{"_isEnabledOnStart", true}});
    Start(Json::array({"One"}), false);
    ui_->DoFadeOut.Execute(0.5f);
    ui_->DoFadeIn.Execute(0.5f);
    // Forty frames give a fade that had started all the same time to log more. Exactly two errors
    // means one for each command and none from the frames.
    rt.Frames(40);
    EXPECT_EQ(rt.Logs().Count(LogLevel::Error), 2);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "No fade canvas group attached"));
}

} // namespace
