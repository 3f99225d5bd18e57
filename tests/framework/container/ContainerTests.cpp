/*
 * Checks a container that holds one contract per class, and the contracts themselves, which are
 * created on request and shared by owner and identifier. A registered contract can be fetched at
 * once with Resolve or waited for with ResolveAsync, whose result reaches callbacks inside the
 * registering call but resumes a suspended coroutine from the main loop. Disposing a registration,
 * a subscription, a waiting task or a contract ends just that thing, and the tests then look for
 * what is left behind.
 */
#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "framework/container/Container.h"
#include "framework/extensions/ContractExtension.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

using namespace Orvane::Common;
using Aeon::Testing::FrameworkTestRuntime;

namespace {

// Records how often Initialize ran and whether the instance could already be looked up at that
// moment. The flag starts as true, so reading false proves that Initialize has run and did not
// find itself.
class CAlpha : public Contract<CAlpha> {
public:
    int initializeCalls = 0;
    bool foundSelfDuringInitialize = true;
    void Initialize() override {
        ++initializeCalls;
        // Target has to be set before Initialize is called, since TryGet throws on a null owner.
        foundSelfDuringInitialize = TryGet(Target, Identifier) != nullptr;
    }
};
class CBeta : public Contract<CBeta> {};
class CBase : public Contract<CBase> {};
// Its contract base is Contract<CBase>, which lets the tests tell a match by exact class from a
// match by base class.
class CDerived : public CBase {};

class ContainerTest : public ::testing::Test {
protected:
    FrameworkTestRuntime rt;
    Container container;
};

TEST_F(ContainerTest, ResolveFindsExactlyTheRegisteredClass) {
    // An owner is known by its address alone, so a local int will do; its value is not used.
    int owner = 0;
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
    auto a = Contract<CAlpha>::GetForObject(&owner, "");
    container.Register(a);
    EXPECT_EQ(container.Resolve<CAlpha>(), a);
    EXPECT_EQ(container.Resolve<CBeta>(), nullptr);

    // A derived contract registered under its own class is not found by its base class.
    std::shared_ptr<Contract<>> derived = std::make_shared<CDerived>();
    // The pointer's static type is Contract<>, yet Resolve<CDerived> finds the object, so the key
    // comes from the object's runtime class.
    container.Register(derived);
    EXPECT_EQ(container.Resolve<CBase>(), nullptr);
    EXPECT_NE(container.Resolve<CDerived>(), nullptr);
}

TEST_F(ContainerTest, RegisteringTwiceFailsAndChangesNothing) {
    // Two addresses make two owners and so two distinct CAlpha contracts, which then compete for
    // the same class in the container.
    int o1 = 0, o2 = 0;
    auto first = Contract<CAlpha>::GetForObject(&o1, "");
    auto second = Contract<CAlpha>::GetForObject(&o2, "");
    container.Register(first);
    EXPECT_THROW(container.Register(second), Aeon::InvalidOperationException);
    EXPECT_EQ(container.Resolve<CAlpha>(), first);
    // The same object under another class is refused too.
    EXPECT_THROW(container.Register(first, &typeid(CBeta)), Aeon::InvalidOperationException);
    EXPECT_EQ(container.Resolve<CBeta>(), nullptr);

    // Two containers are independent.
    Container other;
    // The contract refused above is accepted here, so the failed call did not tie it to the first
    // container.
    EXPECT_NO_THROW(other.Register(second));
}

TEST_F(ContainerTest, ErrorTextNamesTheClass) {
    int o1 = 0, o2 = 0;
    container.Register(Contract<CAlpha>::GetForObject(&o1, ""));
    try {
        container.Register(Contract<CAlpha>::GetForObject(&o2, ""));
    } catch (const Aeon::InvalidOperationException& e) {
        const std::string text = e.what();
        // rfind with position 0 can match only at the start, so this tests the prefix without
        // searching the whole text.
        EXPECT_EQ(text.rfind("Current type ", 0), 0u);
        EXPECT_NE(text.find("CAlpha of contract is exists in container"), std::string::npos) << text;
        // Returning from the handler leaves the FAIL below to be reached only when nothing was
        // thrown.
        return;
    }
    FAIL() << "no error";
}

TEST_F(ContainerTest, NullArgumentsAreRefusedBeforeAnythingChanges) {
    int owner = 0;
    auto a = Contract<CAlpha>::GetForObject(&owner, "");
    try {
        container.Register(nullptr);
        // FAIL returns from the test function, so a missing exception stops the test here instead
        // of going on to the later checks.
        FAIL();
    } catch (const Aeon::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "contract");
    }
    try {
        container.Register(a, nullptr);
        FAIL();
    } catch (const Aeon::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "type");
    }
    EXPECT_THROW(Contract<CAlpha>::GetForObject(nullptr, ""), Aeon::ArgumentNullException);
    EXPECT_THROW(Contract<CAlpha>::TryGet(nullptr, ""), Aeon::ArgumentNullException);
    EXPECT_EQ(container.Count(), 0u);
}

TEST_F(ContainerTest, DisposingTheHandleUnregisters) {
    int o1 = 0, o2 = 0;
    // The handle must be disposed explicitly to unregister. Other tests drop the returned handle
    // and their contract stays registered.
    auto handle = container.Register(Contract<CAlpha>::GetForObject(&o1, ""));
    handle.Dispose();
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
    auto second = Contract<CAlpha>::GetForObject(&o2, "");
    EXPECT_NO_THROW(container.Register(second));
    EXPECT_EQ(container.Resolve<CAlpha>(), second);
    container.Unregister<CBeta>(); // absent: ignored
    container.Dispose();
    EXPECT_EQ(container.Resolve<CAlpha>(), nullptr);
}

TEST_F(ContainerTest, ResolveAsyncWaitsForItsOwnClassOnly) {
    int owner = 0;
    std::vector<std::string> events;
    container.ResolveAsync<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>&) { events.push_back("value"); },
                                               [&] { events.push_back("completed"); });
    container.Register(Contract<CBeta>::GetForObject(&owner, ""));
    // CBeta has the same owner as the awaited CAlpha, so it is the class, not the owner, that
    // keeps the wait going.
    EXPECT_TRUE(events.empty());
    container.Register(Contract<CAlpha>::GetForObject(&owner, ""));
    // No frame has run, so both callbacks were called inside Register, the value first and the
    // completion after it.
    EXPECT_EQ(events, (std::vector<std::string>{"value", "completed"}));

    // A late subscriber is served during its subscription.
    events.clear();
    container.ResolveAsync<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>&) { events.push_back("value"); },
                                               [&] { events.push_back("completed"); });
    EXPECT_EQ(events, (std::vector<std::string>{"value", "completed"}));
}

TEST_F(ContainerTest, WaitingForABaseClassAcceptsADerivedContract) {
    std::shared_ptr<CBase> got;
    container.ResolveAsync<CBase>().Subscribe([&](const std::shared_ptr<CBase>& c) { got = c; });
    auto derived = std::make_shared<CDerived>();
    container.Register(derived);
    // A wait is looser than a lookup: Resolve<CBase> returns null for a registered CDerived, while
    // a waiting ResolveAsync<CBase> takes it.
    EXPECT_EQ(got, derived);
}

TEST_F(ContainerTest, DisposingTheWaitEndsIt) {
    int owner = 0;
    bool woke = false;
    auto wait = container.ResolveAsync<CAlpha>().Subscribe([&](const std::shared_ptr<CAlpha>&) { woke = true; });
    wait.Dispose();
    container.Register(Contract<CAlpha>::GetForObject(&owner, ""));
    EXPECT_FALSE(woke);
}

// --- the waits of asynchronous operations ---

Aeon::Async::Task WaitFor(Container& c, std::vector<std::string>& trace) {
    // The body starts inside the call and runs to its first real wait, so this entry is there when
    // WaitFor returns. Both parameters are references, so the container and the trace must outlive
    // a suspended wait.
    trace.push_back("before");
    auto alpha = co_await c.ResolveAsync<CAlpha>();
    trace.push_back(alpha ? "resumed" : "null");
}

TEST_F(ContainerTest, AWaitForARegisteredContractContinuesWithoutYielding) {
    int owner = 0;
    container.Register(Contract<CAlpha>::GetForObject(&owner, ""));
    std::vector<std::string> trace;
    WaitFor(container, trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "resumed"}));
}

TEST_F(ContainerTest, AWaitResumesFromTheMainLoopAfterTheRegisteringCall) {
    int owner = 0;
    std::vector<std::string> trace;
    // The returned task is dropped and the coroutine still resumes later; ending the wait takes an
    // explicit dispose.
    WaitFor(container, trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    container.Register(Contract<CAlpha>::GetForObject(&owner, ""));
    // This mark lands before "resumed", which shows that Register only schedules the coroutine and
    // does not run it on its own stack.
    trace.push_back("registered");
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "registered"}));
    rt.Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "registered", "resumed"}));
}

TEST_F(ContainerTest, DisposingTheOwnersSubscriptionsEndsTheWait) {
    int owner = 0;
    std::vector<std::string> trace;
    Aeon::Rx::CompositeDisposable subscriptions;
    subscriptions.Add(WaitFor(container, trace));
    subscriptions.Clear();
    container.Register(Contract<CAlpha>::GetForObject(&owner, ""));
    // A live wait would resume within one frame, so two frames are enough to show that this one is
    // gone.
    rt.Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
}

// --- contracts per owner ---

TEST_F(ContainerTest, ContractsAreSharedPerOwnerAndIdentifier) {
    auto& scene = rt.NewScene();
    auto& a = scene.CreateRoot("A");
    auto& b = scene.CreateRoot("B");
    auto& c1 = a.AddComponent<Aeon::Component>();
    auto& c2 = a.AddComponent<Aeon::Component>();
    auto& c3 = b.AddComponent<Aeon::Component>();
    // c1 and c2 sit on the same object and get the same contract, so the owner is the scene object
    // and not the component. Another object or another identifier gives another contract.
    auto x = Extensions::ContractExtension::Get<CAlpha>(&c1, "");
    EXPECT_EQ(x, Extensions::ContractExtension::Get<CAlpha>(&c2, ""));
    EXPECT_NE(x, Extensions::ContractExtension::Get<CAlpha>(&c3, ""));
    EXPECT_NE(x, Extensions::ContractExtension::Get<CAlpha>(&c1, "second"));
    EXPECT_EQ(x->Target, static_cast<const void*>(&a));
    EXPECT_EQ(x->initializeCalls, 1);
    EXPECT_FALSE(x->foundSelfDuringInitialize) << "Initialize runs before the instance is listed";
    // The cast gives the null a type, so that the overload for components is the one called.
    EXPECT_THROW(Contract<CAlpha>::Get(static_cast<const Aeon::Component*>(nullptr), ""), Aeon::ArgumentNullException);
}

TEST_F(ContainerTest, ADisposedContractIsCreatedAfresh) {
    int owner = 0;
    auto first = Contract<CAlpha>::GetForObject(&owner, "");
    first->Dispose();
    EXPECT_EQ(Contract<CAlpha>::TryGet(&owner, ""), nullptr);
    auto second = Contract<CAlpha>::GetForObject(&owner, "");
    // first still holds the old object, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->initializeCalls, 1);
}

class CParent : public Contract<CParent> {
public:
    std::shared_ptr<CBeta> sub;
    // Asks for another contract while this one is still being initialized, so creation has to
    // allow nested requests for the same owner.
    void Initialize() override { sub = GetSub<CBeta>(""); }
};

TEST_F(ContainerTest, NestedContractsBelongToTheSameOwner) {
    int owner = 0;
    auto parent = Contract<CParent>::GetForObject(&owner, "");
    ASSERT_NE(parent->sub, nullptr);
    EXPECT_EQ(parent->sub, Contract<CBeta>::TryGet(&owner, ""));
}

} // namespace
