/*
 * Checks the list helpers on small literal inputs, with lambdas as key selectors, mappers and
 * predicates. Some calls fill a result list owned by the caller and return it by reference, others
 * return a fresh list. Several checks compare addresses, storage pointers or callback counts,
 * because in-place work, storage reuse and early exit do not show in the values alone. Each test
 * builds its own lists, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LinqHelper.h"

namespace Linq = Quenzo::Linq;

namespace {

// The tag tells items with equal keys apart, so a reordering among ties becomes visible.
struct Item {
    float key;
    std::string tag;
};

std::vector<std::string> Tags(const std::vector<Item>& items) {
    std::vector<std::string> tags;
    for (const Item& i : items) tags.push_back(i.tag);
    return tags;
}

TEST(LinqHelper, OrderByIsTheInPlaceUnstableSwapSort) {
    struct Case {
        std::vector<Item> input;
        std::vector<std::string> expected;
    };
    // Row one, traced: 0 is swapped with 1a in the first slot, giving 0, 3, 1b, 1a. The second
    // slot then swaps 3 with 1b, and the third swaps 3 with 1a, which ends as 0, 1b, 1a, 3. A
    // stable sort would fail this row.
    const Case cases[] = {
        // Equal keys are not kept in order: the swap pass moves 1b ahead of 1a.
        {{{1, "1a"}, {3, "3"}, {1, "1b"}, {0, "0"}}, {"0", "1b", "1a", "3"}},
        {{{3, "3"}, {1, "1"}, {2, "2"}}, {"1", "2", "3"}},
        // Only strictly smaller keys move forward: with nothing smaller the order stays.
        {{{2, "a"}, {2, "b"}, {2, "c"}}, {"a", "b", "c"}},
        {{{-1.5f, "n"}, {-3, "m"}, {0, "z"}}, {"m", "n", "z"}},
        {{}, {}},
        {{{7, "x"}}, {"x"}},
    };
    for (const Case& c : cases) {
        std::vector<Item> list = c.input;
        const std::vector<Item>* before = &list;
        std::vector<Item>& out = Linq::OrderBy(list, [](const Item& i) { return i.key; });
        EXPECT_EQ(&out, before);
        EXPECT_EQ(Tags(list), c.expected);
    }
}

TEST(LinqHelper, EmptyListErrorsAreOutOfRangeExceptions) {
    std::vector<int> empty;
    // The const reference selects First and Last for read-only lists, which must throw just as the
    // mutable forms do.
    const std::vector<int>& cempty = empty;
    auto key = [](int v) { return v; };
    EXPECT_THROW(Linq::Max(empty, key), std::out_of_range);
    EXPECT_THROW(Linq::Min(empty, key), std::out_of_range);
    EXPECT_THROW(Linq::First(empty), std::out_of_range);
    EXPECT_THROW(Linq::Last(empty), std::out_of_range);
    EXPECT_THROW(Linq::First(cempty), std::out_of_range);
    EXPECT_THROW(Linq::Last(cempty), std::out_of_range);
    // Queries with a natural answer for no items return it instead of throwing. All is true here
    // although its predicate rejects everything, since no item fails it.
    EXPECT_EQ(Linq::Sum(empty, key), 0.0f);
    EXPECT_FALSE(Linq::Any(empty, [](int) { return true; }));
    EXPECT_TRUE(Linq::All(empty, [](int) { return false; }));
    EXPECT_EQ(Linq::FindIndex(empty, [](int) { return true; }), -1);
}

TEST(LinqHelper, ScalarQueries) {
    std::vector<int> v{4, -2, 9, 9, 0};
    EXPECT_EQ(Linq::Max(v, [](int x) { return x; }), 9);
    EXPECT_EQ(Linq::Min(v, [](int x) { return x; }), -2);
    // The result is the largest key, not the item that has it: 9 * 0.5 = 4.5.
    EXPECT_EQ(Linq::Max(v, [](int x) { return x * 0.5f; }), 4.5f);
    EXPECT_EQ(Linq::Sum(v, [](int x) { return static_cast<float>(x); }), 20.0f);
    EXPECT_EQ(Linq::First(v), 4);
    EXPECT_EQ(Linq::Last(v), 0);
    // The write goes through to the list, so the checks below run on {5, -2, 9, 9, 0}.
    Linq::First(v) = 5;  // First/Last give the item itself
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(Linq::FindIndex(v, [](int x) { return x == 9; }), 2);
    EXPECT_EQ(Linq::Find(v, [](int x) { return x > 6; }), 9);
    // Folds from the left, starting at the seed: "s", "s5", "s5-2", "s5-29", "s5-299", "s5-2990".
    EXPECT_EQ(Linq::Aggregate(v, std::string("s"), [](std::string acc, int x) { return acc + std::to_string(x); }),
              "s5-2990");

    // Any stops at the first pass, All at the first failure.
    int calls = 0;
    EXPECT_TRUE(Linq::Any(v, [&](int x) { ++calls; return x < 0; }));
    EXPECT_EQ(calls, 2);
    calls = 0;
    EXPECT_FALSE(Linq::All(v, [&](int x) { ++calls; return x > 0; }));
    EXPECT_EQ(calls, 2);
}

TEST(LinqHelper, FindGivesNullForPointerListsWhenNothingPasses) {
    int a = 1, b = 2;
    std::vector<int*> ptrs{&a, &b};
    EXPECT_EQ(Linq::Find(ptrs, [](int* p) { return *p == 2; }), &b);
    EXPECT_EQ(Linq::Find(ptrs, [](int* p) { return *p == 3; }), nullptr);
}

TEST(LinqHelper, ResultListsAreClearedAndReused) {
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::vector<int> results{99, 98};
    results.reserve(16);
    // Taken after reserve, because growing the vector may move its storage and would leave this
    // pointer stale.
    const int* storage = results.data();

    std::vector<int>& evens = Linq::Where(items, results, [](int x) { return x % 2 == 0; });
    EXPECT_EQ(&evens, &results);
    EXPECT_EQ(results, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(results.data(), storage);  // no new storage for a list that is big enough

    std::vector<std::string> texts{"old"};
    Linq::Select(items, texts, [](int x) { return std::to_string(x * 10); });
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "20", "30", "40", "50", "60"}));

    // The source need not be a vector. A std::set iterates in ascending order, hence 1 before 2.
    Linq::ToList(std::set<int>{2, 1}, results);
    EXPECT_EQ(results, (std::vector<int>{1, 2}));

    // The forms without a result list give a fresh one.
    EXPECT_EQ(Linq::Where(items, [](int x) { return x > 4; }), (std::vector<int>{5, 6}));
    EXPECT_EQ(Linq::Select(items, [](int x) { return x > 3; }).size(), 6u);
    EXPECT_EQ(Linq::ToList(items), items);
}

TEST(LinqHelper, TheInputListAsItsOwnResultListWorksInPlace) {
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::vector<int> seen;
    // Source and result are the same list, so clearing it first would lose the input. The recorded
    // calls show that the predicate still sees the six original values in order while 3 and 6 are
    // dropped.
    Linq::Where(items, items, [&](int x) { seen.push_back(x); return x % 3 != 0; });
    EXPECT_EQ(items, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    Linq::Select(items, items, [](int x) { return x * 2; });
    EXPECT_EQ(items, (std::vector<int>{2, 4, 8, 10}));

    Linq::ToList(items, items);
    EXPECT_EQ(items, (std::vector<int>{2, 4, 8, 10}));
}

TEST(LinqHelper, ToDictionaryClearsAndRejectsRepeatedKeys) {
    std::vector<Item> items{{1, "a"}, {2, "b"}};
    std::unordered_map<int, Item> dict{{7, Item{7, "stale"}}};
    Linq::ToDictionary(items, dict, [](const Item& i) { return static_cast<int>(i.key); });
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at(2).tag, "b");
    EXPECT_EQ(dict.count(7), 0u);

    auto byTag = Linq::ToDictionary<std::map<std::string, Item>>(items, [](const Item& i) { return i.tag; });
    EXPECT_EQ(byTag.begin()->first, "a");

    std::vector<Item> dup{{1, "a"}, {2, "b"}, {1, "c"}};
    // Key 1 occurs twice, for "a" and "c". The repeat is an error, not a silent overwrite.
    EXPECT_THROW(Linq::ToDictionary(dup, dict, [](const Item& i) { return static_cast<int>(i.key); }),
                 std::invalid_argument);
}

TEST(LinqHelper, ForeachVisitsInOrderAndSurvivesAppends) {
    std::vector<int> items{1, 2, 3};
    std::vector<int> order;
    Linq::Foreach(items, [&](int& x) {
        order.push_back(x);
        x *= 10;
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));

    // A callback that appends: walked by index, so the new items are visited and nothing dangles.
    std::vector<int> growing{1};
    int visits = 0;
    // The callback takes x by value because push_back may reallocate the list, and a reference to
    // the item would then dangle. Items 1, 2 and 3 each append their successor and 4 appends
    // nothing, so the walk ends after four visits.
    Linq::Foreach(growing, [&](int x) {
        ++visits;
        if (x < 4) growing.push_back(x + 1);
    });
    EXPECT_EQ(visits, 4);
    EXPECT_EQ(growing, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
