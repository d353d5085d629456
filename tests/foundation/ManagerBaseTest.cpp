/*
 * Checks how a singleton finds or makes its instance, and how a wrapped routine keeps a result.
 * The singleton tests build scenes from registered builders, then step the runtime so that a
 * requested load completes before they look at Instance(). The routine tests start coroutines on a
 * host component and advance time in fixed steps, reading the result between or after them. Both
 * groups depend on a live Runtime, which each test creates before making objects.
 */
#include "FoundationTestSupport.h"

#include "app/foundation/base/RoutineWithResult.h"
#include "app/foundation/base/Singleton.h"
#include "platform/core/Scenes.h"

namespace Velmoro::Testing {
// Lives in a namespace so that its registered name contains "::", which the object's name shows as
// dots.
class CatalogueKeeper : public Singleton<CatalogueKeeper> {};
} // namespace Velmoro::Testing
class PlainKeeper : public Singleton<PlainKeeper> {};

using namespace platform;
using Velmoro::Testing::CatalogueKeeper;

namespace {

int CountNamed(const std::string& name) {
    int n = 0;
    for (Object* o : AllObjects(true)) n += o->name() == name;
    return n;
}

// The singletons name their objects after their registered names.
class ManagerBase : public foundationtest::FoundationTest {
protected:
    // The names must be registered before the first Instance() call, since the object made there
    // is named from them.
    ManagerBase() {
        TypeRegistry::Shared().Register<CatalogueKeeper>("Velmoro::Testing::CatalogueKeeper");
        TypeRegistry::Shared().Register<PlainKeeper>("PlainKeeper");
    }
};

} // namespace

TEST_F(ManagerBase, InstanceCreatesOneNamedObjectKeptAcrossLoads) {
    Runtime rt{{true, false}};
    // This builder places nothing, so a keeper found after the load must have survived it.
    SceneManager::RegisterBuilder("Empty", [](Scene&) {});
    CatalogueKeeper* first = CatalogueKeeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) Velmoro.Testing.CatalogueKeeper");
    EXPECT_EQ(CatalogueKeeper::Instance(), first);
    EXPECT_EQ(CountNamed("(singleton) Velmoro.Testing.CatalogueKeeper"), 1);
    // A type without a namespace is named bare.
    EXPECT_EQ(PlainKeeper::Instance()->object().name(), "(singleton) PlainKeeper");

    SceneManager::LoadAsync("Empty");
    // LoadAsync only requests the load; the new scene is active after the step.
    rt.Step(0.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    EXPECT_EQ(CatalogueKeeper::Instance(), first);
    EXPECT_TRUE(first->object().scene()->IsKept());
}

TEST_F(ManagerBase, SceneInstanceIsUsedAndDiesWithItsScene) {
    Runtime rt{{true, false}};
    SceneManager::RegisterBuilder("WithKeeper",
                                  [](Scene&) { Object::Create("Placed")->AddComponent<CatalogueKeeper>(); });
    SceneManager::RegisterBuilder("Empty", [](Scene&) {});
    SceneManager::LoadAsync("WithKeeper");
    rt.Step(0.1);

    CatalogueKeeper* placed = CatalogueKeeper::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->object().name(), "Placed");
    // Finding the placed keeper must not also create a singleton object beside it.
    EXPECT_EQ(CountNamed("(singleton) Velmoro.Testing.CatalogueKeeper"), 0);

    SceneManager::LoadAsync("Empty");
    rt.Step(0.1);
    // The placed component went with its scene and its old pointer must not be used. Instance()
    // has to notice this and make a new object instead of returning the stale one.
    CatalogueKeeper* made = CatalogueKeeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "(singleton) Velmoro.Testing.CatalogueKeeper");
    EXPECT_EQ(CountNamed("Placed"), 0);
}

// Two keepers exist but both objects are switched off, so Instance() passes them over and creates
// its own.
TEST_F(ManagerBase, InactiveSceneInstancesAreNotCountedSoOneIsMade) {
    Runtime rt{{true, false}};
    SceneManager::RegisterBuilder("Sleeping", [](Scene&) {
        for (const char* name : {"A", "B"}) {
            Object* o = Object::Create(name);
            o->AddComponent<CatalogueKeeper>();
            o->SetActive(false);
        }
    });
    SceneManager::LoadAsync("Sleeping");
    rt.Step(0.1);
    CatalogueKeeper* keeper = CatalogueKeeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->object().name(), "(singleton) Velmoro.Testing.CatalogueKeeper");
}

// ---- RoutineWithResult ----

namespace {

struct Reply {
    virtual ~Reply() = default;
    int code = 0;
};
// Derives from Reply without adding anything, so only its type tells the two apart.
struct DetailedReply : Reply {};

class Host : public Component {};

Routine YieldsReplies(std::vector<int> codes, bool derivedLast) {
    for (int code : codes) {
        Reply r;
        r.code = code;
        co_yield r;
    }
    if (derivedLast) {
        DetailedReply d;
        d.code = 99;
        co_yield d;
    }
}

Routine WaitsThenAnswers(bool answer) {
    co_yield WaitForSeconds{0.5};
    co_yield answer;
}

// Yielding the wrapper's routine suspends this one until it finishes. Both parameters are
// references held by the coroutine, so the caller's variables must outlive it.
Routine Awaits(RoutineWithResult<bool>& query, double& resumedAt) {
    co_yield query.Routine();
    resumedAt = Time::timeAsDouble();
}

} // namespace

struct ResultCase {
    const char* name;
    std::vector<int> codes;
    bool derivedLast;
    int expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
inline void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class RoutineResults : public foundationtest::FoundationTest, public ::testing::WithParamInterface<ResultCase> {};

// A value counts only if its type is Reply itself. In "derived_after_base" the routine yields 4
// and then a DetailedReply with 99, and the result stays 4. With no matching value it keeps the
// default code, 0.
TEST_P(RoutineResults, KeepsTheLastValueOfExactlyTheWantedType) {
    Runtime rt{{true, false}};
    Host* host = Object::Create("Host")->AddComponent<Host>();
    RoutineWithResult<Reply> wrapper(*host, YieldsReplies(GetParam().codes, GetParam().derivedLast));
    rt.StepFor(0.5, 0.1);
    EXPECT_FALSE(wrapper.Routine().IsRunning());
    EXPECT_EQ(wrapper.result.code, GetParam().expected);
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Values, RoutineResults,
                         ::testing::Values(ResultCase{"derived_only", {}, true, 0},
                                           ResultCase{"repeated", {1, 2, 3}, false, 3},
                                           ResultCase{"derived_after_base", {4}, true, 4},
                                           ResultCase{"none", {}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerBase, WrappedWaitsKeepTheirEffectAndValueTypesAreKept) {
    Runtime rt{{true, false}};
    Host* host = Object::Create("Host")->AddComponent<Host>();
    RoutineWithResult<bool> query(*host, WaitsThenAnswers(true));
    double resumedAt = -1;
    host->StartRoutine(Awaits(query, resumedAt));
    // At 0.25 seconds the half-second wait is still running, so neither the result nor resumedAt
    // has changed. The next 0.5 seconds take the total to 0.75, past the wait.
    rt.StepFor(0.25, 0.125);
    EXPECT_FALSE(query.result);
    EXPECT_LT(resumedAt, 0);
    rt.StepFor(0.5, 0.125);
    EXPECT_TRUE(query.result);
    EXPECT_GE(resumedAt, 0.5);
}
