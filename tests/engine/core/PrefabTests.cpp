/*
 * Checks how JSON prefab and scene text becomes a tree of objects with filled-in component fields,
 * and what is reported when it cannot. The component types list their fields in `Fields`, the
 * fixture registers them under names such as `Test.Target`, and the tests build trees from text in
 * memory or from files in a temporary folder. A build gives either a detached tree, or null and a
 * message in `error`. `Awake` runs once the tree joins a scene, so `AllFields` records what it saw
 * at that moment. Tests that read files use a second `Runtime` whose resources are the temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Prefab.h"
#include "engine/core/RecordAssets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/engine/EngineTestRuntime.h"

using namespace Aeon;
using Aeon::Testing::EngineTestRuntime;

namespace {

// The gap between 1 and 5 matters: reading `5` as `Fifth` shows that an enum is filled by its
// number and not by its position in the list. `None` is the default, so a field that was never
// read cannot be mistaken for `First`.
enum class Kind { None = -1, First = 0, Second = 1, Fifth = 5 };

// A plain record and not a component. Having its own `Fields` lets the binder descend into it,
// both as a single field and as an element of a vector, and `anchor` shows that references inside
// such records are resolved too.
struct LevelRow {
    int cost = 0;
    std::string label;
    SceneObject* anchor = nullptr;
    void Fields(FieldBinder& f) {
        f("cost", cost);
        f("label", label);
        f("anchor", anchor);
    }
};

// The component that typed references point at. Its `value` starts at 0, so a 3, 7 or 9 found by a
// test must have come from the JSON.
class Target : public Component {
public:
    int value = 0;
    void Fields(FieldBinder& f) override { f("value", value); }
};

// Every field kind a designer can set.
class AllFields : public Component {
public:
    // From here to `kind` the defaults differ from what `kAllFields` writes, so a field the loader
    // skipped fails its check.
    bool flag = false;
    int count = 0;
    float speed = 0;
    double amount = 0;
    std::string title;
    Kind kind = Kind::None;
    Vec2 size;
    Vec3 offset;
    Color tint;
    AssetPath config;
    SceneObject* object = nullptr;
    Target* target = nullptr;
    std::vector<int> numbers;
    std::vector<SceneObject*> waypoints;
    std::vector<Target*> targets;
    LevelRow row;
    std::vector<LevelRow> rows;
    // What the fields held when Awake ran.
    bool refsSetAtAwake = false;

    // The strings are the keys used in the JSON and in error messages, and they need not match the
    // member names: `_count` fills `count`. Renaming a key here means changing the JSON texts and
    // the expected messages below.
    void Fields(FieldBinder& f) override {
        f("_flag", flag);
        f("_count", count);
        f("_speed", speed);
        f("_amount", amount);
        f("_title", title);
        f("_kind", kind);
        f("_size", size);
        f("_offset", offset);
        f("_tint", tint);
        f("_config", config);
        f("_object", object);
        f("_target", target);
        f("_numbers", numbers);
        f("_waypoints", waypoints);
        f("_targets", targets);
        f("_row", row);
        f("_rows", rows);
    }
    // Asking for `value == 7` as well as the two pointers shows that the referenced component had
    // its own fields filled before this `Awake`. A text whose target holds another value leaves
    // the flag false, even when both references resolve.
    void Awake() override { refsSetAtAwake = object != nullptr && target != nullptr && target->value == 7; }
};

// A record that a layer above keeps in a settings file of its own.
struct Tuning {
    // The default of 1 differs from the 9 set by the test's reader and from the 4 written out in
    // the JSON, so the final value tells which source was used.
    int speed = 1;
    void Fields(FieldBinder& f) { f("speed", speed); }
};

class Tuned : public Component {
public:
    Tuning tuning;
    void Fields(FieldBinder& f) override { f("_tuning", tuning); }
};

class Prefabs : public ::testing::Test {
protected:
    EngineTestRuntime rt;
    std::filesystem::path dir;

    void SetUp() override {
        // These names are what the `type` entries and the override keys in the JSON refer to, so
        // they must be registered before any text is built.
        ComponentRegistry::Register<AllFields>("Test.AllFields");
        ComponentRegistry::Register<Target>("Test.Target");
        ComponentRegistry::Register<Tuned>("Test.Tuned");
        // The test's name is part of the path, so different tests do not share a folder even when
        // they run at the same time. For the parameterised tests the name contains a slash, as in
        // `NameTheFileTheNodeAndTheFault/case0`, which makes a nested folder.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("aeon_prefabs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run of the same test may have left, since `TearDown`
        // did not run then.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Scenes");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Parent folders are made first because `std::ofstream` does not create them. The stream is a
    // temporary, so the file is flushed and closed when its statement ends, before anything reads
    // it. The loader's cache is cleared on each write because a test may write the same name
    // again: `Outer.json` gets four different texts in one test, and a remembered one would hide
    // the later ones.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
        PrefabLoader::ClearCache();
    }
    // Builds a prefab file with a runtime whose resources are the temporary folder.
    std::unique_ptr<SceneObject> Build(Runtime& engine, const std::string& relative, std::string& error) {
        return PrefabLoader::Build(engine, relative, error);
    }
    // The text must be valid JSON, because `parse` throws here, before the loader is reached.
    // Malformed text is therefore tested through files. `Fixture.json` is just the name that
    // messages carry; no file of that name is written.
    std::unique_ptr<SceneObject> FromJson(Runtime& engine, const std::string& json, std::string& error) {
        return PrefabLoader::BuildFromJson(engine, nlohmann::json::parse(json), "Fixture.json", error);
    }
};

// Reference paths start below the top node and do not include its name: `Houses/Left`, not
// `Root/Houses/Left`. The null in `_waypoints` shows that a list may hold an empty reference, and
// the second element of `_rows` has a reference of its own. `Left` carries the value 7 that
// `AllFields::Awake` looks for, so changing it breaks the last check of the test.
const char* kAllFields = R"({
  "name": "Root",
  "components": [ { "type": "Test.AllFields", "fields": {
      "_flag": true, "_count": 42, "_speed": 1.5, "_amount": 1e12, "_title": "Vikings", "_kind": 5,
      "_size": [2, 3], "_offset": [1, 2, 3], "_tint": "#ff000080", "_config": {"asset": "Config/Core.json"},
      "_object": {"ref": "Houses/Left"}, "_target": {"ref": "Houses/Left"},
      "_numbers": [1, 2, 3], "_waypoints": [{"ref": "Houses/Left"}, {"ref": "Houses"}, null],
      "_targets": [{"ref": "Houses/Left"}],
      "_row": {"cost": 10, "label": "first", "anchor": {"ref": "Houses"}},
      "_rows": [{"cost": 1}, {"cost": 2, "anchor": {"ref": "Houses/Left"}}] } } ],
  "children": [ { "name": "Houses", "transform": {"position": [0, 5], "scale": [2, 2, 1], "rotation": 45},
                  "children": [ { "name": "Left", "components": [ { "type": "Test.Target", "fields": {"value": 7} } ] } ] } ]
})";

TEST_F(Prefabs, EverySupportedFieldKindIsReadAndReferencesResolveBeforeAwake) {
    std::string error;
    auto root = FromJson(rt.Engine(), kAllFields, error);
    ASSERT_TRUE(root) << error;
    AllFields& c = *root->GetComponent<AllFields>();
    SceneObject* houses = root->Find("Houses");
    SceneObject* left = root->Find("Houses/Left");
    ASSERT_TRUE(houses && left);
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.count, 42);
    EXPECT_FLOAT_EQ(c.speed, 1.5f);
    EXPECT_DOUBLE_EQ(c.amount, 1e12);
    EXPECT_EQ(c.title, "Vikings");
    EXPECT_EQ(c.kind, Kind::Fifth);
    EXPECT_EQ(c.size, (Vec2{2, 3}));
    EXPECT_EQ(c.offset, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(c.tint.r, 1);
    EXPECT_FLOAT_EQ(c.tint.g, 0);
    // The last two digits of `#ff000080` are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(c.tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(c.config.path, "Config/Core.json");
    EXPECT_EQ(c.object, left);
    EXPECT_EQ(c.target, left->GetComponent<Target>());
    EXPECT_EQ(c.numbers, (std::vector<int>{1, 2, 3}));
    // The null keeps its place in the list instead of being dropped, so positions in the list
    // match those in the text.
    EXPECT_EQ(c.waypoints, (std::vector<SceneObject*>{left, houses, nullptr}));
    EXPECT_EQ(c.targets, (std::vector<Target*>{left->GetComponent<Target>()}));
    EXPECT_EQ(c.row.cost, 10);
    EXPECT_EQ(c.row.label, "first");
    EXPECT_EQ(c.row.anchor, houses);
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.rows[1].anchor, left);
    // The text gives two numbers, `[0, 5]`, and z stays 0.
    EXPECT_EQ(houses->GetTransform().LocalPosition(), (Vec3{0, 5, 0}));
    EXPECT_EQ(houses->GetTransform().LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(houses->GetTransform().LocalRotationZ(), 45);

    // Nothing is awake while the tree is detached; once in a scene, Awake sees every field set.
    EXPECT_FALSE(c.refsSetAtAwake);
    // Moving the pointer hands over ownership but leaves the objects where they are in memory, so
    // the reference `c` taken earlier can still be read afterwards.
    rt.NewScene().AddRoot(std::move(root));
    EXPECT_TRUE(c.refsSetAtAwake);
}

// A record field may name its settings file: the reader registered for the record's type reads it, its refusal is
// a load error of the field, and without a reader the field says so rather than keeping its defaults unnoticed.
TEST_F(Prefabs, ARecordFieldNamingAnAssetIsReadByItsTypesReader) {
    const char* named = R"({ "name": "Root", "components": [ { "type": "Test.Tuned",
        "fields": { "_tuning": { "asset": "Config/Tuning.json" } } } ] })";
    // Registering null leaves the type without a reader, so the load that follows must fail. The
    // registration outlasts a single load, so the test sets the state it needs instead of relying
    // on what ran before.
    RecordAssets::Register<Tuning>(nullptr);
    std::string error;
    EXPECT_EQ(FromJson(rt.Engine(), named, error), nullptr);
    EXPECT_NE(error.find("field \"_tuning\": \"Config/Tuning.json\": nothing here reads this kind of asset"),
              std::string::npos)
        << error;

    std::vector<std::string> asked;
    // To refuse a file the reader adds its reason to `problems` and returns false; otherwise it
    // fills the record and returns true. It opens no file, so the test depends only on how the
    // loader calls it.
    RecordAssets::Register<Tuning>([&](const std::string& path, Tuning& record, std::vector<std::string>& problems) {
        asked.push_back(path);
        if (path != "Config/Tuning.json") {
            problems.push_back(path + ": cannot be opened");
            return false;
        }
        record.speed = 9;
        return true;
    });
    error.clear();
    auto root = FromJson(rt.Engine(), named, error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(root->GetComponent<Tuned>()->tuning.speed, 9);
    // One entry shows that the reader was asked once for the one field, with the path exactly as
    // written in the JSON.
    EXPECT_EQ(asked, std::vector<std::string>{"Config/Tuning.json"});

    // Written out in the scene, the record is read field by field as before.
    root = FromJson(rt.Engine(), R"({ "name": "Root", "components": [ { "type": "Test.Tuned",
        "fields": { "_tuning": { "speed": 4 } } } ] })",
                    error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(root->GetComponent<Tuned>()->tuning.speed, 4);

    error.clear();
    EXPECT_EQ(FromJson(rt.Engine(), R"({ "name": "Root", "components": [ { "type": "Test.Tuned",
        "fields": { "_tuning": { "asset": "Config/Other.json" } } } ] })",
                       error),
              nullptr);
    // The loader puts file, node, component and field in front, and the reader's own text from
    // `problems` follows unchanged.
    EXPECT_NE(error.find("Fixture.json: node \"Root\": component \"Test.Tuned\": field \"_tuning\": "
                         "Config/Other.json: cannot be opened"),
              std::string::npos)
        << error;
    // The registered lambda refers to the local `asked`, so it must be dropped before the test
    // returns.
    RecordAssets::Register<Tuning>(nullptr);
}

TEST_F(Prefabs, ColoursAcceptArraysAndDisabledComponentsStayDisabled) {
    std::string error;
    auto root = FromJson(rt.Engine(), R"({"name": "R", "active": false, "components": [
        {"type": "Test.AllFields", "enabled": false, "fields": {"_tint": [0.5, 0.25, 1]}}]})",
                         error);
    ASSERT_TRUE(root) << error;
    AllFields& c = *root->GetComponent<AllFields>();
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(c.tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(c.Enabled());
}

// Every load error names the file and the node, and says what is wrong.
struct ErrorCase {
    const char* name;
    const char* json;
    // Each of these must occur somewhere in the message, in any order, so the wording between them
    // can change without touching the cases.
    std::vector<std::string> fragments;
};
// Deriving from `Prefabs` brings the component registrations and `FromJson`; the second base
// supplies one `ErrorCase` to each test.
class LoadErrors : public Prefabs, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrors, NameTheFileTheNodeAndTheFault) {
    const ErrorCase& c = GetParam();
    std::string error;
    auto root = FromJson(rt.Engine(), c.json, error);
    EXPECT_FALSE(root) << c.name;
    // `EXPECT` carries on after a mismatch, so one run lists all the missing fragments along with
    // the full message.
    for (const std::string& f : c.fragments)
        EXPECT_NE(error.find(f), std::string::npos) << c.name << ": " << error;
}

// Misspelt keys such as `valeu` and `chlidren` are the faults under test. 5000000000 is above
// 2147483647, the largest 32-bit integer, and must be refused instead of wrapping round. In
// `_numbers[1]` the index counts from 0, so it names the second element. A child whose name is not
// text has nothing to add to its path, which therefore ends at the slash: `R/`. Tests are named by
// index because the `name` texts hold spaces and colons, which GoogleTest does not accept in test
// names; inserting a case in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(
        ErrorCase{"unknown type",
                  R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Nope.Missing"}]}]})",
                  {"Fixture.json", "node \"R/C\"", "unknown component type \"Nope.Missing\""}},
        ErrorCase{"unknown field",
                  R"({"name": "R", "components": [{"type": "Test.Target", "fields": {"valeu": 1}}]})",
                  {"Fixture.json", "node \"R\"", "unknown field \"valeu\""}},
        ErrorCase{"unknown field in a nested record",
                  R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_row": {"cots": 1}}}]})",
                  {"node \"R\"", "unknown field \"cots\""}},
        ErrorCase{"wrong type: string for int",
                  R"({"name": "R", "components": [{"type": "Test.Target", "fields": {"value": "7"}}]})",
                  {"node \"R\"", "field \"value\"", "expected an integer"}},
        ErrorCase{"wrong type: fraction for int",
                  R"({"name": "R", "components": [{"type": "Test.Target", "fields": {"value": 2.5}}]})",
                  {"field \"value\"", "expected an integer"}},
        ErrorCase{"integer out of range",
                  R"({"name": "R", "components": [{"type": "Test.Target", "fields": {"value": 5000000000}}]})",
                  {"field \"value\"", "out of range"}},
        ErrorCase{"enabled not a boolean",
                  R"({"name": "R", "components": [{"type": "Test.Target", "enabled": "no"}]})",
                  {"node \"R\"", "\"enabled\" must be true or false"}},
        ErrorCase{"wrong type: number for bool",
                  R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_flag": 1}}]})",
                  {"field \"_flag\"", "expected true or false"}},
        ErrorCase{"wrong type: bad vector",
                  R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_offset": [1]}}]})",
                  {"field \"_offset\""}},
        ErrorCase{"wrong type: bad colour",
                  R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_tint": "#12"}}]})",
                  {"field \"_tint\""}},
        ErrorCase{"wrong type: plain string for a reference",
                  R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_object": "R"}}]})",
                  {"field \"_object\"", "ref"}},
        ErrorCase{"wrong type: element of a vector",
                  R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_numbers": [1, "x"]}}]})",
                  {"field \"_numbers[1]\""}},
        ErrorCase{
            "unresolvable reference",
            R"({"name": "R", "components": [{"type": "Test.AllFields", "fields": {"_object": {"ref": "Gone"}}}]})",
            {"node \"R\"", "field \"_object\"", "no object at \"Gone\""}},
        ErrorCase{"reference to an object without the component",
                  R"({"name": "R", "children": [{"name": "C"}],
                      "components": [{"type": "Test.AllFields", "fields": {"_target": {"ref": "C"}}}]})",
                  {"field \"_target\"", "\"C\" has no"}},
        ErrorCase{
            "unknown node member", R"({"name": "R", "chlidren": []})", {"node \"R\"", "unknown member \"chlidren\""}},
        ErrorCase{"bad transform", R"({"name": "R", "transform": {"position": "up"}})", {"node \"R\"", "position"}},
        ErrorCase{"bad active", R"({"name": "R", "active": 1})", {"node \"R\"", "\"active\""}},
        ErrorCase{"missing prefab file",
                  R"({"name": "R", "children": [{"name": "P", "prefab": "Nowhere.json"}]})",
                  {"Nowhere.json", "node \"R/P\""}},
        ErrorCase{"name not text at the top", R"({"name": 7})", {"Fixture.json", "\"name\" must be text"}},
        ErrorCase{"name not text in a child",
                  R"({"name": "R", "children": [{"name": ["C"], "components": []}]})",
                  {"Fixture.json", "node \"R/\"", "\"name\" must be text"}}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(Prefabs, BadJsonNamesTheFile) {
    // The text stops after a comma, inside an open object. It has to go through a file, since
    // `FromJson` would throw while parsing it.
    Write("Broken.json", R"({"name": "R", )");
    Runtime engine(dir);
    std::string error;
    EXPECT_FALSE(Build(engine, "Broken.json", error));
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

// Texts the library itself refuses in ways other than a syntax error (a number beyond a double's range) fail the
// load with the file's name, like any other bad JSON; none ends the program.
TEST_F(Prefabs, JsonTheLibraryRefusesIsALoadErrorNotAnAbort) {
    // The largest double is about 1.8e308, so 1e400 here and 1e999 below follow JSON's grammar and
    // still cannot be stored.
    Write("Huge.json", R"({"name": "R", "transform": {"position": [1e400, 0]}})");
    Write("Scenes/HugeScene.json", R"({"objects": [{"name": "R", "transform": {"position": [0, 1e999]}}]})");
    // This text parses without trouble; the fault is a name that is a number, which the scene load
    // must refuse as well.
    Write("Scenes/NamedByNumber.json", R"({"objects": [{"name": 12, "children": []}]})");
    Runtime engine(dir);
    std::string error;
    EXPECT_FALSE(Build(engine, "Huge.json", error));
    EXPECT_NE(error.find("Huge.json"), std::string::npos) << error;
    EXPECT_FALSE(engine.LoadSceneNow("HugeScene"));
    EXPECT_FALSE(engine.LoadSceneNow("NamedByNumber"));
    // No scene was active before, so null shows that neither failed load put a partly built scene
    // in place.
    EXPECT_EQ(engine.ActiveScene(), nullptr);
}

TEST_F(Prefabs, NestedPrefabsWithOverridesServeSeveralInstances) {
    Write("Civ.json", R"({"name": "Civ", "components": [{"type": "Test.AllFields", "fields": {
                             "_count": 1, "_title": "base", "_object": {"ref": "Hall"},
                             "_waypoints": [{"ref": "Hall"}]}}],
                          "children": [{"name": "Hall", "components": [{"type": "Test.Target", "fields": {"value": 3}}]}]})");
    // The keys in `overrides` are paths inside the included prefab, with `.` for its top object.
    // Below each path stand component type names, or members of the node itself such as
    // `transform`. `Marker` exists in this file and not in `Civ.json`, and it is listed after the
    // instance that refers to it.
    Write("World.json", R"({"name": "World", "children": [
        {"name": "Vikings", "prefab": "Civ.json",
         "overrides": {".": {"Test.AllFields": {"_count": 2, "_object": {"ref": "Marker"},
                                                "_waypoints": [{"ref": "Marker"}, {"ref": "Marker"}, null]}},
                       "Hall": {"Test.Target": {"value": 9}, "transform": {"position": [4, 0]}}}},
        {"name": "Aztecs", "prefab": "Civ.json", "active": false,
         "overrides": {".": {"Test.AllFields": {"_object": null}}}},
        {"name": "Marker"}]})");
    Runtime engine(dir);
    std::string error;
    auto world = Build(engine, "World.json", error);
    ASSERT_TRUE(world) << error;
    SceneObject* vikings = world->Find("Vikings");
    SceneObject* aztecs = world->Find("Aztecs");
    SceneObject* marker = world->Find("Marker");
    ASSERT_TRUE(vikings && aztecs && marker);
    AllFields& v = *vikings->GetComponent<AllFields>();
    AllFields& a = *aztecs->GetComponent<AllFields>();
    EXPECT_EQ(v.count, 2);
    // `_count` was overridden and `_title` was not, so overrides apply field by field and leave
    // the rest of the component as the prefab has it.
    EXPECT_EQ(v.title, "base");
    // Override references resolve against the file they are written in.
    EXPECT_EQ(v.object, marker);
    // An overridden list replaces the prefab's list as a whole: its single `Hall` entry is gone
    // and the three written entries remain.
    EXPECT_EQ(v.waypoints, (std::vector<SceneObject*>{marker, marker, nullptr}));
    EXPECT_EQ(vikings->Find("Hall")->GetComponent<Target>()->value, 9);
    EXPECT_EQ(vikings->Find("Hall")->GetTransform().LocalPosition(), (Vec3{4, 0, 0}));
    // The second instance has its own values, and an override may clear a reference the prefab sets.
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.object, nullptr);
    // A reference written in the prefab resolves within its own instance, so this list holds the
    // `Hall` of `Aztecs` and not the one of `Vikings`.
    EXPECT_EQ(a.waypoints, (std::vector<SceneObject*>{aztecs->Find("Hall")}));
    EXPECT_FALSE(aztecs->ActiveSelf());
    // Still the prefab's 3, although the other instance has 9: an override must not change the
    // prefab data that later instances are built from.
    EXPECT_EQ(aztecs->Find("Hall")->GetComponent<Target>()->value, 3);
}

TEST_F(Prefabs, OverrideErrorsNameTheNodeAndTheTarget) {
    Write("Civ.json", R"({"name": "Civ", "children": [{"name": "Hall", "components": [{"type": "Test.Target"}]}]})");
    struct Case {
        const char* overrides;
        const char* fragment;
    };
    // The four cases are a path that leads nowhere, a component the object does not have, a field
    // the component does not have, and a node member of the wrong type.
    for (Case c : {Case{R"({"Nope": {}})", "override \"Nope\": no such object"},
                   Case{R"({"Hall": {"Test.AllFields": {}}})", "no component \"Test.AllFields\""},
                   Case{R"({"Hall": {"Test.Target": {"valeu": 1}}})", "unknown field \"valeu\""},
                   Case{R"({"Hall": {"active": 3}})", "\"active\""}}) {
        Write("Outer.json",
              std::string(R"({"name": "Outer", "children": [{"name": "Inst", "prefab": "Civ.json", "overrides": )") +
                  c.overrides + "}]}");
        Runtime engine(dir);
        std::string error;
        EXPECT_FALSE(Build(engine, "Outer.json", error)) << c.overrides;
        // An override's fault is reported against the file and node that contain the override,
        // `Outer.json` and `Outer/Inst`, and not against the `Civ.json` it applies to.
        EXPECT_NE(error.find("Outer.json: node \"Outer/Inst\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST_F(Prefabs, APrefabIncludingItselfIsAnErrorNotARecursion) {
    Write("Loop.json", R"({"name": "Loop", "children": [{"name": "Again", "prefab": "Loop.json"}]})");
    Write("A.json", R"({"name": "A", "children": [{"name": "ToB", "prefab": "B.json"}]})");
    // The way back is spelt `./A.json`, another form of the same path, and the loop must be found
    // all the same.
    Write("B.json", R"({"name": "B", "children": [{"name": "ToA", "prefab": "./A.json"}]})");
    Runtime engine(dir);
    // From `Loop.json` the file includes itself directly; from `A.json` the loop runs through
    // `B.json`.
    for (const char* file : {"Loop.json", "A.json"}) {
        std::string error;
        EXPECT_FALSE(Build(engine, file, error)) << file;
        EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
        EXPECT_NE(error.find("node \""), std::string::npos) << error;
    }
}

TEST_F(Prefabs, SceneFilesResolveReferencesFromTheSceneTopAndLoadAsTheActiveScene) {
    // A scene has a list of top objects and no node above them, so its paths begin with a top
    // object's name, as in `World/Hall`. `Systems` stands before `World`, so its references point
    // at objects further down the file and can only be resolved once those have been built.
    Write("Scenes/Level.json", R"({"objects": [
        {"name": "Systems", "components": [{"type": "Test.AllFields", "fields": {
            "_object": {"ref": "World/Hall"}, "_target": {"ref": "World/Hall"}}}]},
        {"name": "World", "children": [{"name": "Hall", "components": [{"type": "Test.Target", "fields": {"value": 7}}]}]}]})");
    Write("Scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    Runtime engine(dir);
    // The scene is asked for by bare name: `Level` stands for `Scenes/Level.json` under the
    // runtime's folder.
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    Scene* scene = engine.ActiveScene();
    ASSERT_TRUE(scene && scene->IsLoaded());
    AllFields& c = *scene->Find("Systems")->GetComponent<AllFields>();
    EXPECT_EQ(c.object, scene->Find("World/Hall"));
    // `Hall` must already have had its value 7 when `Systems` woke, although it comes later in the
    // file.
    EXPECT_TRUE(c.refsSetAtAwake);

    // A scene that fails to load leaves the current one in place and says why.
    EXPECT_FALSE(engine.LoadSceneNow("Bad"));
    EXPECT_EQ(engine.ActiveScene(), scene);
    // A scene load takes no `error` argument, so the reason is looked for in the log, which `rt`
    // collects even though `engine` is a different runtime.
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Bad.json: node \"X\": unknown component type \"Nope\""));
    EXPECT_FALSE(engine.LoadSceneNow("Missing"));
}

TEST_F(Prefabs, InstantiateUnderALiveParentActivatesTheCopy) {
    // `.` is the prefab's own top object and `Glow` its child, so both references must end up
    // inside the copy being made.
    Write(
        "Pearl.json",
        R"({"name": "Pearl", "components": [{"type": "Test.AllFields", "fields": {"_object": {"ref": "."}, "_target": {"ref": "Glow"}}}],
                            "children": [{"name": "Glow", "components": [{"type": "Test.Target", "fields": {"value": 7}}]}]})");
    Runtime engine(dir);
    Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("S"));
    SceneObject& holder = scene.CreateRoot("Holder");
    std::string error;
    SceneObject* first = PrefabLoader::Instantiate(engine, "Pearl.json", holder, error);
    SceneObject* second = PrefabLoader::Instantiate(engine, "Pearl.json", holder, error);
    ASSERT_TRUE(first && second) << error;
    // No frame is run in between, so `Awake` must have happened before `Instantiate` returned.
    EXPECT_TRUE(first->GetComponent<AllFields>()->refsSetAtAwake);
    // With two copies of one prefab present, `.` has to mean the copy it belongs to and not the
    // first one made.
    EXPECT_EQ(second->GetComponent<AllFields>()->object, second);
    EXPECT_EQ(holder.ChildCount(), 2);
    EXPECT_EQ(PrefabLoader::Instantiate(engine, "Nope.json", holder, error), nullptr);
    EXPECT_NE(error.find("Nope.json"), std::string::npos);
}

} // namespace
