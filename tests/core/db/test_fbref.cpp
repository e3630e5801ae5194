/*
 * Checks who gives an interface back, and how often, when FbRef or FbUnique holds it. Counted
 * plays the interface and tallies the calls: FbRef works through addRef and release, FbUnique
 * through dispose. The tests put their holders in an inner block and read the tallies after it,
 * once the destructors have run. The Counted objects sit outside that block, so they outlive their
 * holders.
 */
#include "core/db/fbref.h"

#include <gtest/gtest.h>

#include <utility>

using zq::db::FbRef;
using zq::db::FbUnique;

namespace {

// Counts what the holders do to an interface. Like every interface the API
// returns, it starts with the one reference its caller owns.
struct Counted {
    int refs = 1;
    int released = 0;
    int disposed = 0;
    void addRef() { ++refs; }
    int release() {
        ++released;
        return --refs;
    }
    void dispose() { ++disposed; }
};

TEST(FbRef, AdoptsTheCallersReferenceAndReleasesItOnce) {
    Counted a;
    {
        FbRef<Counted> r(&a);
        EXPECT_EQ(a.refs, 1) << "adopting adds no reference";
        EXPECT_EQ(r.get(), &a);
        EXPECT_TRUE(r);
        EXPECT_EQ(a.released, 0);
    }
    EXPECT_EQ(a.refs, 0);
    EXPECT_EQ(a.released, 1);

    FbRef<Counted> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
}

TEST(FbRef, CopiesShareTheInterfaceAndMovesHandItOver) {
    Counted a, b;
    {
        FbRef<Counted> first(&a);
        FbRef<Counted> copy = first;
        EXPECT_EQ(a.refs, 2);
        EXPECT_EQ(copy.get(), &a);

        FbRef<Counted> other(&b);
        // Assignment drops the reference held before: b goes from 1 to 0 while a rises from 2 to
        // 3.
        other = copy; // lets b go, shares a
        EXPECT_EQ(b.refs, 0);
        EXPECT_EQ(a.refs, 3);

        other = other; // NOLINT: assigning itself changes nothing
        EXPECT_EQ(a.refs, 3);

        FbRef<Counted> moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(moved.get(), &a);
        EXPECT_EQ(a.refs, 3) << "a move neither adds nor releases";

        // copy gives up its own reference to a and takes over the one in moved, so 3 becomes 2;
        // copy and other release those two at the end of the block.
        copy = std::move(moved);
        EXPECT_FALSE(moved);
        EXPECT_EQ(a.refs, 2) << "the reference copy held before is released";
    }
    EXPECT_EQ(a.refs, 0);
    EXPECT_EQ(b.refs, 0);
}

TEST(FbRef, ResetReleasesTheOldOneAndForgetLetsGoWithoutRelease) {
    Counted a, b, c;
    {
        FbRef<Counted> r(&a);
        r.reset(&b);
        EXPECT_EQ(a.released, 1);
        EXPECT_EQ(r.get(), &b);
        r.reset();
        EXPECT_EQ(b.released, 1);
        EXPECT_FALSE(r);

        // After a call such as commit that released the interface itself.
        r.reset(&c);
        r.forget();
        EXPECT_FALSE(r);
    }
    EXPECT_EQ(c.released, 0);
    EXPECT_EQ(a.refs + b.refs, 0);
}

TEST(FbUnique, DisposesOnceUnlessLetGo) {
    Counted a, b;
    {
        FbUnique<Counted> u(&a);
        FbUnique<Counted> moved = std::move(u);
        EXPECT_EQ(a.disposed, 0);
        FbUnique<Counted> empty;
        // FbUnique's release hands the pointer out without disposing it, so b stays the caller's;
        // it is not Counted's release, which drops a reference.
        FbUnique<Counted> letGo(&b);
        (void)letGo.release();
    }
    EXPECT_EQ(a.disposed, 1);
    EXPECT_EQ(a.released, 0) << "a disposable interface is never released";
    EXPECT_EQ(b.disposed, 0);
}

} // namespace
