/*
 * Covers the type-keyed stores (Pool, Controllers and the Single lookups of BaseBehaviour), the
 * id-keyed ComponentMap, and the small MultiKeyDictionary and WaitFor helpers. The central
 * question is what a store returns after its entry was replaced, destroyed, cleared or found to be
 * null. Scene objects are destroyed in two steps, a Destroy call and then the end of the frame, so
 * tests that expect an object to be gone call Frame() in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/ComponentMap.h"
#include "core/Controllers.h"
#include "core/MultiKeyDictionary.h"
#include "core/Pool.h"
#include "core/WaitFor.h"
#include "engine/Log.h"
#include "support/SceneFixture.h"

using namespace Quenzo;
using engine::GameObject;

namespace {
// A plain struct, not a component, which shows that the stores also take ordinary types.
struct Record {
    int level = 0;
};
class Marker : public engine::Component {};
class Looker : public BaseBehaviour {};
class RegistryTest : public SceneFixture {};
}  // namespace

// Replacing an instance does not update pointers handed out earlier: early still reads level 3
// while a new Get reads 9.
TEST_F(RegistryTest, PoolCreatesDefaultsAndSetReplacesWithoutInvalidatingEarlierHolders) {
    Record* early = Pool::Get<Record>();
    early->level = 3;
    EXPECT_EQ(Pool::Get<Record>(), early);
    auto loaded = std::make_shared<Record>();
    loaded->level = 9;
    Pool::Set(loaded);
    EXPECT_EQ(Pool::Get<Record>()->level, 9);
    EXPECT_EQ(early->level, 3) << "the old instance is still alive for whoever kept it";
}

TEST_F(RegistryTest, ControllersStoreByTypeAndLogANullAdd) {
    engine::LogCapture log;
    EXPECT_EQ(Controllers::Get<Record>(), nullptr);
    Record r;
    Controllers::Add(&r);
    EXPECT_EQ(Controllers::Get<Record>(), &r);
    // A null add does more than log. It also replaces the stored entry, so the earlier pointer to
    // r is no longer returned.
    Controllers::Add<Record>(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "add null controller"));
    EXPECT_EQ(Controllers::Get<Record>(), nullptr);
}

TEST_F(RegistryTest, ADestroyedControllerReadsAsAbsentNotDangling) {
    GameObject* g = GameObject::Create("controller");
    auto* m = g->AddComponent<Marker>();
    Controllers::Add(m);
    EXPECT_EQ(Controllers::Get<Marker>(), m);
    GameObject::Destroy(g);
    EXPECT_EQ(Controllers::Get<Marker>(), m) << "alive until the frame ends";
    // Destroy takes effect when the frame ends. After this step m is a dead object and must not be
    // dereferenced; only the lookup may be asked.
    Frame();
    EXPECT_EQ(Controllers::Get<Marker>(), nullptr);
}

TEST_F(RegistryTest, SingleFindCachesAnEmptyResultForTheProcess) {
    EXPECT_EQ(BaseBehaviour::SingleFind<Marker>(), nullptr);
    GameObject::Create("m")->AddComponent<Marker>();
    // The first lookup stored "nothing found", so a Marker created afterwards goes unnoticed.
    // Searching too early therefore hides the object from later calls.
    EXPECT_EQ(BaseBehaviour::SingleFind<Marker>(), nullptr);
}

TEST_F(RegistryTest, ACachedObjectThatWasDestroyedReadsAsGoneAndIsNotSearchedAgain) {
    GameObject* g = GameObject::Create("looker");
    auto* looker = g->AddComponent<Looker>();
    GameObject* child = GameObject::Create("child", g);
    auto* m = child->AddComponent<Marker>();
    // These two lookups fill the caches while the child is alive. Without them the later calls
    // would be first searches and would find the Marker on child2.
    EXPECT_EQ(looker->SingleGetChild<Marker>(), m);
    EXPECT_EQ(BaseBehaviour::SingleFind<Marker>(), m);
    GameObject::Destroy(child);
    Frame();
    GameObject::Create("child2", g)->AddComponent<Marker>();
    EXPECT_EQ(looker->SingleGetChild<Marker>(), nullptr);
    EXPECT_EQ(BaseBehaviour::SingleFind<Marker>(), nullptr);
    EXPECT_EQ(looker->SingleGet<Marker>(), nullptr);
}

TEST_F(RegistryTest, CreateIfNotExistRunsOnceAndSharesTheTypeNameKey) {
    auto* looker = GameObject::Create("l")->AddComponent<Looker>();
    int calls = 0;
    auto make = [&] {
        ++calls;
        return std::vector<int>{1};
    };
    // An empty key stands for the type's full name, so the next call, which passes that name
    // explicitly, gets the same vector and does not run make.
    auto& v = looker->SingleCreateIfNotExist<std::vector<int>>(make, "");
    v.push_back(2);
    auto& same = looker->SingleCreateIfNotExist<std::vector<int>>(make, BaseBehaviour::FullName<std::vector<int>>());
    EXPECT_EQ(&v, &same);
    EXPECT_EQ(calls, 1);
    looker->SingleCreateIfNotExist<std::vector<int>>(make, "custom");
    // Removes just the entry under the type name. The references v and same belong to that entry
    // and are not used past this point.
    looker->SingleClear<std::vector<int>>();
    EXPECT_EQ(looker->SingleCreateIfNotExist<std::vector<int>>(make, "custom").size(), 1u);
    EXPECT_EQ(calls, 2) << "the custom entry survives SingleClear";
    // The size is 1, not 2, because make ran again and the earlier push_back went with the cleared
    // entry.
    EXPECT_EQ(looker->SingleCreateIfNotExist<std::vector<int>>(make).size(), 1u);
    EXPECT_EQ(calls, 3);
}

TEST_F(RegistryTest, ComponentMapReusesComponentsAndKeepsInsertionOrder) {
    ComponentMap<Record>* map = Pool::GetMap<Record>();
    map->AddNew(5)->level = 1;
    map->AddNew(2);
    map->AddNew(9);
    EXPECT_EQ(map->GetListObjID(), (std::vector<int>{5, 2, 9}));
    EXPECT_THROW(map->Add(2, std::make_unique<Record>()), std::invalid_argument);
    EXPECT_THROW(map->Get(7), std::out_of_range);
    // The call names no map or type; the pool passes the id on to the maps it has listed.
    Pool::Remove(2);
    EXPECT_EQ(map->GetArrayObjID(), (std::vector<int>{5, 9}));
    Pool::RemoveAll();
    EXPECT_EQ(map->Count(), 0u);
    MultiKeyDictionary<int, int, int> mk;
    EXPECT_FALSE(mk.ContainsKey(1, 2));
    mk[1][2] = 3;
    EXPECT_TRUE(mk.ContainsKey(1, 2));
}

TEST_F(RegistryTest, WaitForSharesOneObjectPerDuration) {
    // Addresses are compared because the point is sharing one object, not equal durations.
    EXPECT_EQ(&WaitFor::Seconds(0.5f), &WaitFor::Seconds(0.5f));
    EXPECT_NE(&WaitFor::Seconds(0.5f), &WaitFor::Seconds(0.25f));
    auto* owner = GameObject::Create("o")->AddComponent<Marker>();
    int called = 0;
    // The callback form yields a routine that does nothing until a component starts it. Stepping
    // 0.2 s passes the 0.1 s wait, and the callback runs once.
    owner->StartCoroutine(WaitFor::Seconds(0.1f, [&] { ++called; }));
    runtime->StepFor(0.2f);
    EXPECT_EQ(called, 1);
}

TEST_F(RegistryTest, NewMapIsListedForRemovalButNotStoredUnderItsType) {
    ComponentMap<Record>* stored = Pool::GetMap<Record>();
    ComponentMap<Record>* fresh = Pool::NewMap<Record>(stored);
    EXPECT_NE(fresh, stored) << "the argument is ignored: a new map is made";
    EXPECT_EQ(Pool::GetMap<Record>(), stored) << "the new map is not stored under the type";
    fresh->AddNew(4);
    fresh->AddNew(6);
    stored->AddNew(4);
    // Id 4 is in both maps and leaves both, although Get by type reaches only the stored one. Id 6
    // stays until RemoveAll.
    Pool::Remove(4);
    EXPECT_FALSE(fresh->IsContain(4));
    EXPECT_FALSE(stored->IsContain(4));
    EXPECT_TRUE(fresh->IsContain(6));
    Pool::RemoveAll();
    EXPECT_EQ(fresh->Count(), 0u);

    MultiKeyDictionary<int, int, int> mk;
    EXPECT_TRUE(mk[3].empty()) << "indexing an absent key stores an empty inner dictionary";
    EXPECT_EQ(mk.Count(), 1u);
    // The outer key 3 now exists, but both keys must be present for a match.
    EXPECT_FALSE(mk.ContainsKey(3, 1));
}

TEST_F(RegistryTest, CreateIfNotExistCachesANullResultAndRejectsAnotherTypeUnderTheSameKey) {
    auto* looker = GameObject::Create("looker")->AddComponent<Looker>();
    int calls = 0;
    std::function<Record*()> makeNull = [&]() -> Record* {
        ++calls;
        return nullptr;
    };
    // The second call must tell a stored null from a missing entry; testing the pointer alone
    // would run the factory again.
    EXPECT_EQ(looker->SingleCreateIfNotExist<Record*>(makeNull), nullptr);
    EXPECT_EQ(looker->SingleCreateIfNotExist<Record*>(makeNull), nullptr);
    EXPECT_EQ(calls, 1) << "a null result is stored like any other";

    std::function<int()> makeInt = [] { return 5; };
    looker->SingleCreateIfNotExist<int>(makeInt, "shared");
    std::function<float()> makeFloat = [] { return 1.5f; };
    // The custom key alone identifies the entry, so asking for a float finds the stored int and
    // throws instead of converting 5 or creating a second entry.
    EXPECT_THROW(looker->SingleCreateIfNotExist<float>(makeFloat, "shared"), std::bad_cast);
}
