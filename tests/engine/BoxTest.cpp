/*
 * Checks how engine::Box stores and returns values: scalars, enums, references and shared objects,
 * plus equality and allocation behaviour. A box remembers the static type it was made from, so the
 * tests mix successful reads with requests for nearby types that must throw BadUnbox. The global
 * allocation functions are replaced for the whole binary, and they add to a shared total while the
 * calling thread has its switch on. AllocationCounter resets that total and holds the switch on
 * for its own scope, which lets the last test compare inline boxes with a shared one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "engine/Box.h"

// Allocation counting for the "scalars never allocate" test. Every form of the global operator new
// and delete is replaced (all forwarding to malloc/free, so nothing else in this binary behaves
// differently); only allocations made on a thread while it has counting switched on are counted.
namespace {
// Relaxed increments are enough here, because the total is a plain sum and no other data is
// published through it.
std::atomic<long> g_CountedAllocations{0};
// Being per thread, the switch keeps allocations made by other threads out of a running count.
thread_local bool t_CountAllocations = false;

// Reports failure as null instead of throwing, because the throwing and the nothrow operators both
// go through it.
void* CountedAlloc(std::size_t size) {
    if (t_CountAllocations) g_CountedAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing operators would take for exhausted memory, so
    // a zero-size request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    if (t_CountAllocations) g_CountedAllocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (a < sizeof(void*)) a = sizeof(void*);
    // Rounds the size up to a whole multiple of the alignment, as C11 requires of aligned_alloc.
    // With size 20 and alignment 16 this is (20 + 15) / 16 * 16 = 32; size 0 counts as 1 and
    // becomes 16.
    std::size_t rounded = ((size == 0 ? 1 : size) + a - 1) / a * a;
    // Memory from aligned_alloc is released with free, so the aligned delete operators can share
    // CountedFree with the plain ones.
    return std::aligned_alloc(a, rounded);
}

// Kept out of line so that the compiler does not pair malloc with operator delete in its checks.
[[gnu::noinline]] void CountedFree(void* p) noexcept { std::free(p); }

// Counts allocations on the current thread for as long as it lives. Scopes must not nest: an inner
// counter would zero the outer one's total and switch counting off when it ends.
struct AllocationCounter {
    AllocationCounter() {
        g_CountedAllocations = 0;
        t_CountAllocations = true;
    }
    ~AllocationCounter() { t_CountAllocations = false; }
    long Count() const { return g_CountedAllocations.load(); }
};
}  // namespace

// The throwing forms turn a null from the helper into std::bad_alloc, since callers of plain new
// do not test for null.
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms hand the null straight to the caller; throwing out of a noexcept function
// would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedAlloc(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedAlloc(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAlignedAlloc(size, align);
}
// The size, alignment and nothrow arguments of the forms below are ignored, because free needs
// just the pointer.
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

using engine::BadUnbox;
using engine::Box;
using engine::BoxKind;
using engine::Vector3;

// The narrow signed type and the negative value let a test see whether widening keeps the sign.
enum class Colour : int8_t { Red = 1, Green = 2, Blue = -3 };
// Circle shares raw value 1 with Colour::Red, so two boxes can differ in type alone.
enum class Shape { Circle = 1, Square = 2 };
enum Plain { PlainA = 1, PlainB = 2 };
// Top is 2^64 - 1, which does not fit in int64_t as a positive number; kept in 64 signed bits it
// reads as -1 and must be cast back.
enum class Huge : uint64_t { Top = std::numeric_limits<uint64_t>::max() };

struct Unit {
    int hp = 0;
};
struct Boss : Unit {};
// The defaulted operator== compares contents, which the tests set against the identity comparison
// of the boxes themselves.
struct Reward {
    int amount = 0;
    std::string kind;
    bool operator==(const Reward&) const = default;
};

// Boxes must not convert from arbitrary types behind the caller's back.
static_assert(!std::is_constructible_v<Box, const char*>);
static_assert(!std::is_constructible_v<Box, double>);
static_assert(!std::is_constructible_v<Box, int64_t>);
// A pointer converts implicitly to bool in C++, so an unguarded bool constructor would accept one
// silently. Pointers go in through Box::Ref or Box::Value.
static_assert(!std::is_constructible_v<Box, Unit*>);
static_assert(!std::is_constructible_v<Box, std::nullptr_t>);

TEST(Box, ScalarsRoundTripAndUnboxOnlyAsTheirOwnType) {
    Box b(true), i(int32_t{-7}), f(2.5f), v(Vector3(1, 2, 3));
    EXPECT_EQ(b.Kind(), BoxKind::Bool);
    EXPECT_EQ(i.Kind(), BoxKind::Int);
    EXPECT_EQ(f.Kind(), BoxKind::Float);
    EXPECT_EQ(v.Kind(), BoxKind::Vector3);
    EXPECT_TRUE(b.Get<bool>());
    EXPECT_EQ(i.Get<int>(), -7);
    EXPECT_EQ(f.Get<float>(), 2.5f);
    EXPECT_EQ(v.Get<Vector3>(), Vector3(1, 2, 3));

    // No numeric widening or narrowing on the way out.
    EXPECT_FALSE(i.Is<float>());
    EXPECT_FALSE(i.Is<bool>());
    EXPECT_FALSE(f.Is<int>());
    EXPECT_FALSE(b.Is<int>());
    EXPECT_THROW(i.Get<float>(), BadUnbox);
    EXPECT_THROW(f.Get<int>(), BadUnbox);
    EXPECT_THROW(b.Get<int>(), BadUnbox);
    EXPECT_THROW(v.Get<float>(), BadUnbox);
}

TEST(Box, BadUnboxNamesTheTypeAskedForAndTheTypeHeld) {
    try {
        Box(int32_t{3}).Get<float>();
        // Reached only when Get returns normally; FAIL then records a fatal failure and leaves the
        // test body.
        FAIL() << "expected BadUnbox";
    } catch (const BadUnbox& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("float"), std::string::npos) << what;
        EXPECT_NE(what.find("int"), std::string::npos) << what;
    }
    try {
        Box(Colour::Red).Get<Shape>();
        FAIL() << "expected BadUnbox";
    } catch (const std::exception& e) {  // derives from std::exception
        std::string what = e.what();
        EXPECT_NE(what.find("Shape"), std::string::npos) << what;
        EXPECT_NE(what.find("Colour"), std::string::npos) << what;
    }
}

TEST(Box, EmptyBoxUnboxesAsNothing) {
    Box e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.Kind(), BoxKind::Empty);
    EXPECT_EQ(e.Type(), nullptr);
    EXPECT_EQ(e.TypeName(), "empty");
    EXPECT_THROW(e.Get<bool>(), BadUnbox);
    EXPECT_THROW(e.Get<int>(), BadUnbox);
    EXPECT_THROW(e.Get<Unit*>(), BadUnbox);
    EXPECT_THROW(e.Get<std::vector<Reward>>(), BadUnbox);
    EXPECT_THROW(e.GetEnumValue(), BadUnbox);
    // The value 42 is a marker: a failed TryGet must leave the caller's variable as it was.
    int out = 42;
    EXPECT_FALSE(e.TryGet(out));
    EXPECT_EQ(out, 42);
}

TEST(Box, EnumsUnboxOnlyAsTheirOwnTypeAndGiveTheirValue) {
    Box c(Colour::Blue);
    EXPECT_EQ(c.Kind(), BoxKind::Enum);
    EXPECT_EQ(c.Get<Colour>(), Colour::Blue);
    // Colour is stored in int8_t, so the sign has to survive widening: the result is -3, not 253.
    EXPECT_EQ(c.GetEnumValue(), -3);
    EXPECT_FALSE(c.Is<Shape>());
    EXPECT_FALSE(c.Is<int>());
    EXPECT_FALSE(c.Is<int8_t>());
    EXPECT_THROW(c.Get<int>(), BadUnbox);

    // Two enums with the same raw value are still different payloads.
    EXPECT_NE(Box(Shape::Circle), Box(Colour::Red));
    // Both raw values are 1, which shows that the inequality above comes from the type.
    EXPECT_EQ(Box(Shape::Circle).GetEnumValue(), Box(Colour::Red).GetEnumValue());

    // Unscoped enums box as enums, not as int.
    Box p(PlainB);
    EXPECT_EQ(p.Kind(), BoxKind::Enum);
    EXPECT_EQ(p.Get<Plain>(), PlainB);
    // The number 2 equals PlainB, yet an int box does not turn into an enum on the way out.
    EXPECT_THROW(Box(int32_t{2}).Get<Plain>(), BadUnbox);

    // The full range of a 64-bit unsigned enum survives the int64 storage.
    EXPECT_EQ(Box(Huge::Top).Get<Huge>(), Huge::Top);
    EXPECT_EQ(Box(int32_t{5}).Is<Colour>(), false);
}

TEST(Box, ReferencesUnboxAsTheirStaticTypeOnly) {
    Boss boss;
    Unit unit;
    Box r = Box::Ref(&unit);
    EXPECT_EQ(r.Kind(), BoxKind::Ref);
    EXPECT_EQ(r.Get<Unit*>(), &unit);
    EXPECT_EQ(r.GetRef<Unit>(), &unit);
    // Adding const while unboxing is allowed; the case further down shows that removing it is not.
    EXPECT_EQ(r.Get<const Unit*>(), &unit);

    // Boxed as Boss: not unboxable as its base (the box knows only the static type).
    Box b = Box::Ref(&boss);
    EXPECT_EQ(b.Get<Boss*>(), &boss);
    EXPECT_FALSE(b.Is<Unit*>());
    EXPECT_THROW(b.Get<Unit*>(), BadUnbox);

    // A reference boxed as const never comes back as a mutable pointer.
    const Unit& cu = unit;
    Box c = Box::Ref(&cu);
    EXPECT_EQ(c.Get<const Unit*>(), &unit);
    EXPECT_THROW(c.Get<Unit*>(), BadUnbox);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(c.TypeName().rfind("const ", 0), 0u) << c.TypeName();

    // A null reference of a type stays a reference of that type.
    Box n = Box::Ref(static_cast<Unit*>(nullptr));
    EXPECT_FALSE(n.IsEmpty());
    EXPECT_EQ(n.Get<Unit*>(), nullptr);
    EXPECT_THROW(n.Get<Boss*>(), BadUnbox);
}

TEST(Box, SharedValuesAreSharedByCopiesAndUnboxAsTheirExactType) {
    std::vector<Reward> rewards{{5, "gold"}, {1, "gem"}};
    Box a = Box::Value(rewards);
    EXPECT_EQ(a.Kind(), BoxKind::Shared);
    Box copy = a;
    // Compares addresses, not contents: both boxes must point to one vector.
    EXPECT_EQ(copy.GetShared<std::vector<Reward>>(), a.GetShared<std::vector<Reward>>());
    EXPECT_EQ(a.Get<std::vector<Reward>>(), rewards);
    EXPECT_EQ(*a.SharedPtr<std::vector<Reward>>(), rewards);
    EXPECT_EQ(a, copy);

    // Changing the source afterwards does not change the boxed copy.
    rewards[0].amount = 99;
    EXPECT_EQ(a.GetShared<std::vector<Reward>>()->at(0).amount, 5);

    EXPECT_THROW(a.Get<std::vector<int>>(), BadUnbox);
    EXPECT_THROW(a.GetShared<Reward>(), BadUnbox);
    EXPECT_THROW(Box(int32_t{1}).GetShared<Reward>(), BadUnbox);

    Box rec = Box::Shared(std::make_shared<Reward>(Reward{3, "chest"}));
    EXPECT_EQ(rec.Get<Reward>().kind, "chest");

    // Equal contents in two separate boxes are different payloads (identity, like arrays).
    EXPECT_NE(Box::Value(Reward{3, "chest"}), Box::Value(Reward{3, "chest"}));

    // A null shared pointer gives an empty box and loses its type, unlike a null passed to
    // Box::Ref.
    EXPECT_TRUE(Box::Shared(std::shared_ptr<const Reward>()).IsEmpty());
}

// Value picks the storage from the argument's type: scalars, enums and pointers keep their inline
// kinds, while the class types in the previous test become Shared.
TEST(Box, ValueBoxesScalarsInline) {
    EXPECT_EQ(Box::Value(int32_t{4}).Kind(), BoxKind::Int);
    EXPECT_EQ(Box::Value(1.5f).Kind(), BoxKind::Float);
    EXPECT_EQ(Box::Value(Shape::Square).Kind(), BoxKind::Enum);
    Unit u;
    EXPECT_EQ(Box::Value(&u).Get<Unit*>(), &u);
}

TEST(Box, TryGetFillsOnlyOnMatch) {
    float f = 0;
    EXPECT_TRUE(Box(1.25f).TryGet(f));
    EXPECT_EQ(f, 1.25f);
    EXPECT_FALSE(Box(int32_t{3}).TryGet(f));
    // Still 1.25 from the earlier match, because the int box neither converted nor cleared it.
    EXPECT_EQ(f, 1.25f);
    Colour c = Colour::Red;
    EXPECT_TRUE(Box(Colour::Green).TryGet(c));
    EXPECT_EQ(c, Colour::Green);
}

TEST(Box, Equality) {
    Unit u1, u2;
    // NaN boxes must be equal although NaN == NaN is false, and 0.0f must equal -0.0f although
    // their bits differ. Neither a plain float comparison nor a bitwise one passes both rows.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Box a, b;
        bool equal;
    };
    // Kind counts before value: int 1 differs from true, from 1.0f and from an enum with raw value
    // 1, and an empty box differs from int 0.
    const Case cases[] = {
        {Box(), Box(), true},
        {Box(true), Box(true), true},
        {Box(true), Box(false), false},
        {Box(int32_t{1}), Box(true), false},
        {Box(int32_t{1}), Box(1.0f), false},
        {Box(int32_t{7}), Box(int32_t{7}), true},
        {Box(0.5f), Box(0.5f), true},
        {Box(nan), Box(nan), true},
        {Box(0.0f), Box(-0.0f), true},
        {Box(Vector3(1, 2, 3)), Box(Vector3(1, 2, 3)), true},
        {Box(Vector3(1, 2, 3)), Box(Vector3(1, 2, 4)), false},
        {Box(Shape::Circle), Box(Shape::Circle), true},
        {Box(Shape::Circle), Box(Shape::Square), false},
        {Box(Shape::Circle), Box(int32_t{1}), false},
        {Box::Ref(&u1), Box::Ref(&u1), true},
        {Box::Ref(&u1), Box::Ref(&u2), false},
        {Box(), Box(int32_t{0}), false},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(cases[k].a == cases[k].b, cases[k].equal) << "case " << k;
        // The swapped operands check that equality is symmetric.
        EXPECT_EQ(cases[k].b == cases[k].a, cases[k].equal) << "case " << k;
    }
}

TEST(Box, MakingAndCopyingScalarBoxesNeverAllocates) {
    Unit u;
    // Declared outside the block so that the comparison with zero runs after counting has stopped.
    long count = 0;
    {
        AllocationCounter counter;
        // Holds one box of each inline kind, with the reference last.
        Box boxes[] = {Box(), Box(true), Box(int32_t{3}), Box(1.5f), Box(Vector3(1, 2, 3)),
                       Box(Colour::Green), Box::Ref(&u)};
        Box sink;
        // Each pass covers copy construction, move construction and copy assignment, and sink is
        // overwritten while it holds a different kind from the pass before.
        for (const Box& b : boxes) {
            Box copy = b;
            Box moved = std::move(copy);
            sink = moved;
            sink = b;
        }
        // The checks are folded into one bool so that no gtest macro, which might allocate, runs
        // before the count is read.
        bool ok = boxes[2].Get<int>() == 3 && boxes[5].Get<Colour>() == Colour::Green &&
                  boxes[6].Get<Unit*>() == &u && boxes[5].GetEnumValue() == 2;
        count = counter.Count();
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(count, 0);

    // The counter does see allocations (the check above is not vacuous).
    {
        AllocationCounter counter;
        // The vector's elements alone need heap memory, so the total must rise above zero.
        Box shared = Box::Value(std::vector<int>{1, 2, 3});
        count = counter.Count();
    }
    EXPECT_GT(count, 0);
}

}  // namespace
