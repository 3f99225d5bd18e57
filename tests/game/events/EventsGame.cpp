#include "tests/game/events/EventsGame.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/Modules.h"
#include "game/app/App.h"
#include "game/data/GameData.h"
#include "game/managers/CCamera.h"
#include "game/managers/MSave.h"
#include "game/ui/UIMain.h"

namespace EventsTesting {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIBaseX;
using Orvane::Common::Modules::UI::UIManagerX;

void SavedPlayer::Store() const {
    Data::GameData g;
    g.PlayerNameRx.SetValue(std::string("Player"));
    g.LevelRx.SetValue(level);
    g.ExperienceRx.SetValue(experience);
    g.LastOpenedCivRx.SetValue(1);
    g.AllResourcesAmountRx.SetValue(resources);
    g.ViewedPrivacyNoticeRx.SetValue(true);
    g.LastPlayTimeRx.SetValue(lastPlayTime);
    g.BonusTimerLeftRx.SetValue(bonusTimerLeft);
    g.UnfocusedBonusTimeRx.SetValue(unfocusedBonusTime);
    auto tutorialRecord = std::make_shared<Data::TutorialData>();
    if (tutorialCompleted) {
        tutorialRecord->tutorialIsCompleted = true;
        tutorialRecord->tutorialStage = 12;
        tutorialRecord->completedStages = std::make_shared<std::vector<int>>();
        for (int stage = 1; stage <= 11; ++stage)
            tutorialRecord->completedStages->push_back(stage);
    }
    g.TutorialDataRx.SetValue(tutorialRecord);
    auto civ = std::make_shared<Data::CivilizationData>();
    civ->CivilizationTypeRx.SetValue(Civilizations::CroMagnons);
    civ->LevelRx.SetValue(1);
    civ->PrestigeRx.SetValue(1);
    g.CivilizationsRx.Add(civ);
    auto house = std::make_shared<Data::HouseData>();
    house->CivilizationTypeRx.SetValue(Civilizations::CroMagnons);
    house->HouseTypeRx.SetValue(Houses::Left);
    house->LevelRx.SetValue(1);
    g.HousesRx.Add(house);
    const Humans types[] = {Humans::Upper, Humans::Center, Humans::Bottom};
    for (int i = 0; i < humans && i < 3; ++i) {
        auto human = std::make_shared<Data::HumanData>();
        human->HumanTypeRx.SetValue(types[i]);
        human->HouseTypeRx.SetValue(Houses::Left);
        human->CivilizationTypeRx.SetValue(Civilizations::CroMagnons);
        human->LevelRx.SetValue(1);
        g.HumansRx.Add(human);
    }
    Managers::MSave::SaveGameData(g);
}

void EventsGame::Start(const SavedPlayer& save, double deviceClockSeconds) {
    rt.Fakes().deviceClock.Set(static_cast<int64_t>(deviceClockSeconds * 1000.0));
    save.Store();
    screen = softwareScreen ? Aeon::Testing::TestScreen::Software(rt) : std::make_unique<Aeon::Testing::TestScreen>(rt);
    ASSERT_NE(screen, nullptr);
    rt.LoadScene("GameProd");
    for (int frame = 0; frame < 120; ++frame) {
        rt.Frames(1);
        game = App::Managers.Resolve<CGame>();
        if (game && game->SystemsIsInitialized.Value()) break;
    }
    ASSERT_TRUE(game && game->SystemsIsInitialized.Value()) << "the world was not bound";
    ui = Modules::All.Resolve<CUI>();
    userData = App::Managers.Resolve<CUserData>();
    bonuses = App::Managers.Resolve<CBonuses>();
    booster = App::Managers.Resolve<CBonusX2>();
    ruler = App::Managers.Resolve<CRuler>();
    bird = App::Managers.Resolve<CBird>();
    storm = App::Managers.Resolve<CStorm>();
    tutorial = App::Managers.Resolve<CTutorial>();
    manager = rt.Engine().ActiveScene()->FindObjectOfType<UIManagerX>();
    birdInfo = rt.Engine().ActiveScene()->FindObjectOfType<Components::BirdInfo>();
    stormInfo = rt.Engine().ActiveScene()->FindObjectOfType<Components::StormInfo>();
    ASSERT_TRUE(ui && userData && bonuses && booster && ruler && bird && storm && tutorial && manager);
    ASSERT_TRUE(birdInfo && stormInfo);
}

void EventsGame::TearDown() {
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Exception), 0);
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0);
}

UIBaseX* EventsGame::CurrentWindow() const {
    return ui ? ui->CurrentWindow.Value() : nullptr;
}

Aeon::Vec2 EventsGame::CentreOf(Aeon::SceneObject& element) {
    return Aeon::Testing::TestScreen::CentreOf(element);
}

Aeon::Vec2 EventsGame::OnScreen(Aeon::Vec3 world) const {
    auto camera = App::Managers.Resolve<CCamera>();
    if (!camera || !camera->Camera) return {};
    const Aeon::Vec3 p = camera->Camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void EventsGame::TapIn(UIBaseX& window, const char* path) {
    Aeon::SceneObject* element = window.GameObject().Find(path);
    ASSERT_NE(element, nullptr) << path;
    TapElement(*element);
}

std::string EventsGame::TextIn(Aeon::SceneObject& root, const char* path) const {
    Aeon::SceneObject* element = root.Find(path);
    if (!element) return "<no " + std::string(path) + ">";
    auto* text = element->GetComponent<Aeon::Text>();
    return text ? text->GetText() : "<no text>";
}

Aeon::SceneObject& EventsGame::MainScreen() const {
    return manager->Window<UI::UIMain>()->GameObject();
}

int EventsGame::Reported(const std::string& name) {
    int n = 0;
    for (const auto* sink : {&rt.Fakes().gamepulse, &rt.Fakes().statbeam}) {
        for (const auto& e : sink->Events())
            n += e.name == name ? 1 : 0;
    }
    return n;
}

bool EventsGame::Logged(const std::string& fragment) {
    return LoggedCount(fragment) > 0;
}

int EventsGame::LoggedCount(const std::string& fragment) {
    int n = 0;
    for (const auto& line : rt.Logs().Lines())
        n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace EventsTesting
