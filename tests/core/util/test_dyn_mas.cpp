/*
 * Checks the growable pointer arrays, their stored form, the cache that moves often-used records
 * forward, and the small Vektor and Pinu containers. Ownership is followed through Elem, which
 * bumps a counter in the fixture when it is destroyed, so a test can tell a freed element from a
 * detached one. Order is checked by turning a container into a plain list of keys. Errors are
 * compared by their text through ErrorOf. Several tests put the container in an inner block so
 * that its destructor has run before the counter is read.
 */
#include "core/util/dyn_mas.h"
#include "core/util/speed_dyn_mas.h"
#include "core/util/vektor.h"
#include "tests/support/error_of.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zq::util;

namespace {

// An element that reports its destruction, so the tests see who frees what.
struct Elem {
    explicit Elem(int k = 0, int* deaths = nullptr)
        : key(k)
        , deathCounter(deaths) {}
    ~Elem() {
        // Without a counter the element dies unnoticed, as the stack elements used only for
        // comparison do.
        if (deathCounter)
            ++*deathCounter;
    }
    int GetKey() const { return key; }
    int key;
    int* deathCounter;
};

struct Named {
    QString Alias;
};

// A stored description record: a name and a number.
struct Rec {
    QString GetKey() const { return name; }
    // The name goes first and the number second; LoadFromStream must read them in the same order,
    // as nothing in the stream marks the fields.
    void SaveToStream(QIODevice& s) const {
        WriteStrToStream(s, name);
        writeInt32ToStream(s, value);
    }
    void LoadFromStream(QIODevice& s) {
        ReadStrFromStream(s, name);
        value = readInt32FromStream(s);
    }
    QString name;
    qint32 value = 0;
};

using zq::test::ErrorOf;

std::vector<int> Keys(const TDyn_mas<Elem*>& a) {
    std::vector<int> out;
    for (int i = 0; i < a.Count(); ++i)
        out.push_back(a.Get(i)->key);
    return out;
}

class DynMasTest : public ::testing::Test {
protected:
    // The caller or the container it is added to must free the element. Its death is counted in
    // this fixture, so it must not outlive the test.
    Elem* Make(int key) { return new Elem(key, &deaths); }
    void Fill(TDyn_mas<Elem*>& a, std::initializer_list<int> keys) {
        for (int k : keys)
            a.Add(Make(k));
    }
    int deaths = 0;
};

TEST_F(DynMasTest, RoomStartsAt100AndGrowsBy100) {
    TDyn_mas<Elem*> a;
    EXPECT_EQ(a.Capacity(), 100);
    for (int i = 0; i < 100; ++i)
        a.Add(Make(i));
    EXPECT_EQ(a.Capacity(), 100);
    a.Add(Make(100));
    EXPECT_EQ(a.Capacity(), 200);
    EXPECT_EQ(a.Count(), 101);
    // Clear frees the elements and also gives the extra room back, so the capacity falls from 200
    // to 100.
    a.Clear();
    EXPECT_EQ(deaths, 101);
    EXPECT_EQ(a.Capacity(), 100);
    EXPECT_EQ(a.Count(), 0);
}

TEST_F(DynMasTest, InsertOutsideTheArrayAppendsAndReturnsTheIndex) {
    TDyn_mas<Elem*> a;
    Fill(a, {1, 2, 3});
    EXPECT_EQ(a.Insert(Make(9), 1), 1);
    // An index below zero or past the end is no error for Insert, unlike for Get or Remove. The
    // element goes last and the result tells where it landed.
    EXPECT_EQ(a.Insert(Make(8), -1), 4);
    EXPECT_EQ(a.Insert(Make(7), 99), 5);
    EXPECT_EQ(a.Insert(Make(6), 6), 6); // at the count: appends too
    EXPECT_EQ(Keys(a), (std::vector<int>{1, 9, 2, 3, 8, 7, 6}));
    EXPECT_EQ(a.IndexOf(a.Get(3)), 3);
    // The search goes by pointer, and this element was never added.
    Elem stranger;
    EXPECT_EQ(a.IndexOf(&stranger), -1);
}

TEST_F(DynMasTest, MoveUpAndMoveDownStopAtTheEnds) {
    TDyn_mas<Elem*> a;
    Fill(a, {1, 2, 3});
    EXPECT_EQ(a.MoveUp(2), 1);
    EXPECT_EQ(Keys(a), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(a.MoveUp(0), 0);
    // MoveUp hands back an index at or below 0 unchanged, and MoveDown does so at or past the last
    // element. Only the opposite side raises: MoveUp(count) and MoveDown(-1) are among the failing
    // calls of the next test.
    EXPECT_EQ(a.MoveUp(-4), -4);
    EXPECT_EQ(a.MoveDown(0), 1);
    EXPECT_EQ(Keys(a), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(a.MoveDown(2), 2);
    EXPECT_EQ(a.MoveDown(7), 7);
    EXPECT_EQ(Keys(a), (std::vector<int>{3, 1, 2}));
}

TEST_F(DynMasTest, EveryIndexOutsideRaisesOutOfBounds) {
    TDyn_mas<Elem*> a;
    Fill(a, {1, 2});
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"Get(-1)", [&] { a.Get(-1); }},           {"Get(count)", [&] { a.Get(2); }},
        {"[] past", [&] { (void)a[5]; }},          {"Remove(count)", [&] { a.Remove(2); }},
        {"Delete(-1)", [&] { a.Delete(-1); }},     {"MoveUp(count)", [&] { a.MoveUp(2); }},
        {"MoveDown(-1)", [&] { a.MoveDown(-1); }},
    };
    for (const auto& [what, call] : cases)
        EXPECT_EQ(ErrorOf(call), "Out of bounds") << what;
    // A refused call must leave the array as it was, with nothing removed or freed.
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(deaths, 0);
}

TEST_F(DynMasTest, RemoveDetachesAndDeleteFreesWhenOwning) {
    TDyn_mas<Elem*> a;
    Fill(a, {1, 2, 3});
    // Remove passes ownership to the caller, so the element has to be deleted here; Delete further
    // down frees its element itself.
    Elem* taken = a.Remove(0);
    EXPECT_EQ(taken->key, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(Keys(a), (std::vector<int>{2, 3}));
    delete taken;
    a.Delete(0);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(Keys(a), (std::vector<int>{3}));
}

TEST_F(DynMasTest, NonOwningArrayNeverFrees) {
    // These live on the stack, outside the block, so a free by the array would be both counted and
    // invalid.
    Elem e1(1, &deaths), e2(2, &deaths);
    {
        TDyn_mas<Elem*> a(false);
        a.Add(&e1);
        a.Add(&e2);
        a.Delete(0);
        a.Clear();
        // Leaves one element in the array, so that the destructor is tried as well as Delete and
        // Clear.
        a.Add(&e2);
    }
    EXPECT_EQ(deaths, 0);
}

TEST_F(DynMasTest, DestructorFreesOwnedElements) {
    {
        TDyn_mas<Elem*> a;
        Fill(a, {1, 2, 3});
    }
    EXPECT_EQ(deaths, 3);
}

TEST_F(DynMasTest, CursorWalkGivesEachElementThenNull) {
    TDyn_mas<Elem*> a;
    Fill(a, {4, 5});
    EXPECT_EQ(a.GetNext()->key, 4);
    EXPECT_EQ(a.GetNext()->key, 5);
    EXPECT_EQ(a.GetNext(), nullptr);
    // The walk stays at its end until resetCursor; it does not start over by itself.
    EXPECT_EQ(a.GetNext(), nullptr);
    a.resetCursor();
    EXPECT_EQ(a.GetNext()->key, 4);
}

TEST_F(DynMasTest, BubleSortIsStable) {
    TDyn_mas<Elem*> a;
    Fill(a, {31, 12, 22, 11, 32, 21}); // tens digit is the sort key, ones the arrival
    // The comparison is three-way: negative, zero or positive. Equal tens must keep their arrival
    // order, so 12 stays before 11 and 22 before 21, although the full numbers would say
    // otherwise.
    a.BubleSort([](Elem* x, Elem* y) { return x->key / 10 - y->key / 10; });
    EXPECT_EQ(Keys(a), (std::vector<int>{12, 11, 22, 21, 31, 32}));
}

TEST_F(DynMasTest, DependantSortPutsDependenciesFirst) {
    TDyn_mas<Elem*> a;
    Fill(a, {1, 2, 3, 4});
    // 1 needs 3, 3 needs 4; 2 is free.
    auto dependsOn = [](Elem* x, Elem* y) {
        // True means that x needs y, so y has to come out before x. The chain 1, 3, 4 is therefore
        // turned round to 4, 3, 1.
        return (x->key == 1 && y->key == 3) || (x->key == 3 && y->key == 4);
    };
    a.DependantSort(dependsOn);
    EXPECT_EQ(Keys(a), (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(DynMasTest, DependantSortSurvivesACycle) {
    TDyn_mas<Elem*> a;
    Fill(a, {1, 2, 3});
    auto cycle = [](Elem* x, Elem* y) {
        return (x->key == 1 && y->key == 2) || (x->key == 2 && y->key == 1);
    };
    // 1 and 2 wait for each other, so no order can satisfy both. The sort must still end and lose
    // nothing: 3 is free and goes first, and the pair keeps its arrival order.
    a.DependantSort(cycle);
    EXPECT_EQ(Keys(a), (std::vector<int>{3, 1, 2}));
}

TEST_F(DynMasTest, FindObjectComparesKeysExactly) {
    // Named has no GetKey, so the array is given a function that fetches the key.
    TIdDyn_mas<Named*, QString> a(true, [](Named* n) { return n->Alias; });
    a.Add(new Named{QStringLiteral("KR")});
    a.Add(new Named{QStringLiteral("kr")});
    a.Add(new Named{QStringLiteral("KR ")});
    a.Add(new Named{QStringLiteral("KR")});
    // Two elements have this key; the first in the array is the one returned.
    EXPECT_EQ(a.FindObject(QStringLiteral("KR")), a.Get(0));
    EXPECT_EQ(a.FindObject(QStringLiteral("kr")), a.Get(1));
    EXPECT_EQ(a.FindObject(QStringLiteral("KR ")), a.Get(2));
    EXPECT_EQ(a.FindObject(QStringLiteral("Kr")), nullptr);
}

TEST_F(DynMasTest, FindObjectUsesGetKeyAndRecordKeys) {
    // With no key function given, the key comes from the element's own GetKey.
    TIdDyn_mas<Elem*, int> byKey;
    byKey.Add(Make(7));
    byKey.Add(Make(9));
    EXPECT_EQ(byKey.FindObject(9), byKey.Get(1));
    EXPECT_EQ(byKey.FindObject(8), nullptr);

    // A small key record with its own equality, as the VAT amounts use.
    struct VatKey {
        int kmId;
        QString special;
        // The search needs equality on the key type. The default compares both fields, so the two
        // amounts with kmId 1 are told apart by special alone.
        bool operator==(const VatKey&) const = default;
    };
    struct VatAmount {
        VatKey key;
    };
    TIdDyn_mas<VatAmount*, VatKey> amounts(true, [](VatAmount* v) { return v->key; });
    amounts.Add(new VatAmount{{1, QString()}});
    amounts.Add(new VatAmount{{1, QStringLiteral("M")}});
    EXPECT_EQ(amounts.FindObject(VatKey{1, QStringLiteral("M")}), amounts.Get(1));
    EXPECT_EQ(amounts.FindObject(VatKey{2, QString()}), nullptr);
}

// --- stored arrays ---

TEST(StoredDynMas, WritesCountThenElementsAndReadsThemBack) {
    TStoredIdDyn_mas<Rec*, QString> out;
    out.Add(new Rec{QStringLiteral("SUMMA"), 5});
    out.Add(new Rec{QString::fromUtf8("käibemaks"), -1});
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    out.SaveToStream(buf);
    // The count is stored as four bytes, lowest first.
    EXPECT_EQ(buf.data().left(4), QByteArray("\x02\x00\x00\x00", 4));

    TStoredIdDyn_mas<Rec*, QString> in;
    in.Add(new Rec{QStringLiteral("OLD"), 1}); // replaced by the load
    // Writing left the position at the end, so without this the load would find nothing to read.
    buf.seek(0);
    in.LoadFromStream(buf);
    ASSERT_EQ(in.Count(), 2);
    EXPECT_EQ(in.Capacity(), 100);
    EXPECT_EQ(in.FindObject(QString::fromUtf8("käibemaks"))->value, -1);
    EXPECT_EQ(in.Get(0)->name, QStringLiteral("SUMMA"));
    EXPECT_EQ(in.FindObject(QStringLiteral("OLD")), nullptr);
    // The load takes exactly the bytes that the save wrote, so other data can follow the array in
    // the same stream.
    EXPECT_TRUE(buf.atEnd());
}

struct CountedRec : Rec {
    // Counts live records over the whole program. Only the default constructor adds to it, so a
    // copied record would upset the balance.
    static inline int alive = 0;
    CountedRec() { ++alive; }
    ~CountedRec() { --alive; }
};

TEST(StoredDynMas, RefusesHostileCountsAndTruncatedElements) {
    auto load = [](const QByteArray& bytes) {
        QByteArray copy = bytes;
        QBuffer buf(&copy);
        buf.open(QIODevice::ReadOnly);
        // Local, so that when the load raises, the unwinding destroys the array and whatever it
        // had already read.
        TStoredDyn_mas<CountedRec*> arr;
        arr.LoadFromStream(buf);
    };
    // As a signed number this count is -1 and the next one 2147483647. Both are refused as bad
    // data, while a stream too short for the count itself gives the read error.
    EXPECT_EQ(ErrorOf([&] { load(QByteArray("\xff\xff\xff\xff", 4)); }), "Vigane andmevoog");
    EXPECT_EQ(ErrorOf([&] { load(QByteArray("\xff\xff\xff\x7f", 4)); }), "Vigane andmevoog");
    EXPECT_EQ(ErrorOf([&] { load(QByteArray("\x01\x00", 2)); }), "Andmevoo lugemise viga");
    // One element announced, its string cut short.
    EXPECT_EQ(ErrorOf([&] {
                  // The count is 1 and the string length 3, but only two bytes follow. The literal
                  // is split before ab because a and b are hex digits and would be taken into the
                  // \x00 escape.
                  load(QByteArray("\x01\x00\x00\x00\x03\x00\x00\x00"
                                  "ab",
                                  10));
              }),
              "Vigane andmevoog");
    // A failed load must not leak the record it was filling.
    EXPECT_EQ(CountedRec::alive, 0);
}

// --- the speed cache ---

class SpeedCacheTest : public ::testing::Test {
protected:
    using Cache = TSpeedDynMas<Elem*, int>;
    Elem* Make(int key) { return new Elem(key, &deaths); }
    // Reads through GetData, which does not count as a use; otherwise looking at the order would
    // change the hit counts that later steps rely on.
    static std::vector<int> Order(const Cache& c) {
        std::vector<int> out;
        for (int i = 0; i < c.Count(); ++i)
            out.push_back(c.GetData(i)->key);
        return out;
    }
    static std::vector<int> Hits(const Cache& c) {
        std::vector<int> out;
        for (int i = 0; i < c.Count(); ++i)
            out.push_back(c.getHitCount(i));
        return out;
    }
    // Sets use counts directly, to start a reorder from a chosen state.
    static void setHits(Cache& c, std::initializer_list<int> hits) {
        // Get returns the holder around a record, not the record, and the use count sits in the
        // holder. Writing it moves nothing; a reorder happens only on the next hit.
        int i = 0;
        for (int h : hits)
            c.Get(i++)->Count = h;
    }
    int deaths = 0;
};

TEST_F(SpeedCacheTest, MissChangesNothingAndHitCounts) {
    Cache c;
    c.Add(Make(1));
    c.Add(Make(2));
    EXPECT_EQ(c.FindData(3), nullptr);
    // A record enters with a count of 1, not 0, and a miss leaves the counts alone.
    EXPECT_EQ(Hits(c), (std::vector<int>{1, 1}));
    EXPECT_EQ(c.FindData(1)->key, 1);
    EXPECT_EQ(Hits(c), (std::vector<int>{2, 1}));
}

TEST_F(SpeedCacheTest, AHitMovesAheadOnlyWhenClearlyMoreUsed) {
    Cache c;
    for (int k : {1, 2, 3})
        c.Add(Make(k));
    // The hit is counted before the comparison, so the 2 becomes 3 and only equals the entry
    // ahead. The second hit makes it 4.
    setHits(c, {5, 3, 2});
    c.FindData(3); // 3 vs 3: no gain
    EXPECT_EQ(Order(c), (std::vector<int>{1, 2, 3}));
    c.FindData(3); // (4-3)*100/4 = 25: passes 2, then (4-5) stops before 1
    EXPECT_EQ(Order(c), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Hits(c), (std::vector<int>{5, 4, 3}));
}

TEST_F(SpeedCacheTest, TheDivisorIsTheEntryNowStandingAtTheHitIndex) {
    // Counts 39, 10, 39; a hit on the last makes it 40. First step:
    // (40-10)*100/40 = 75, swap. The entry at index 2 is now the 10, so the
    // next step is (40-39)*100/10 = 10 >= 5 and the record reaches the front.
    // (Dividing by the record's own 40 instead would stop at 2 < 5.)
    Cache c;
    for (int k : {1, 2, 3})
        c.Add(Make(k));
    setHits(c, {39, 10, 39});
    c.FindData(3);
    EXPECT_EQ(Order(c), (std::vector<int>{3, 1, 2}));
}

TEST_F(SpeedCacheTest, GainBelowFivePercentKeepsThePlace) {
    Cache c;
    for (int k : {1, 2})
        c.Add(Make(k));
    setHits(c, {20, 20}); // hit: (21-20)*100/21 = 4
    c.FindData(2);
    EXPECT_EQ(Order(c), (std::vector<int>{1, 2}));
    // Set again because the hit before left 21 behind. The division drops the fraction, so 100/21
    // was 4 and too little, while 100/20 is exactly 5, and 5 is enough.
    setHits(c, {19, 19}); // hit: (20-19)*100/20 = 5
    c.FindData(2);
    EXPECT_EQ(Order(c), (std::vector<int>{2, 1}));
}

TEST_F(SpeedCacheTest, AddingToAFullCacheEvictsAndFreesTheLast) {
    // Room for three records at most, and the cache owns them.
    Cache c(100, 3, true);
    for (int k : {1, 2, 3})
        c.Add(Make(k));
    c.FindData(3);
    c.FindData(3); // 3 now leads, 2 is last
    EXPECT_EQ(Order(c), (std::vector<int>{3, 1, 2}));
    // The place of the evicted record is reused, so the new one lands at index 2 and the count
    // stays three.
    EXPECT_EQ(c.Add(Make(4)), 2);
    EXPECT_EQ(Order(c), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(c.FindData(2), nullptr);
    // The argument here is an index, while FindData above takes a key: this is record 4, starting
    // again from 1 and not inheriting the old count.
    EXPECT_EQ(c.getHitCount(2), 1);
}

TEST_F(SpeedCacheTest, NonOwningCacheNeverFreesRecords) {
    // Declared before the cache so that they outlive it; the cache only points to them.
    Elem a(1, &deaths), b(2, &deaths), x(3, &deaths);
    {
        Cache c(10, 2, false);
        c.Add(&a);
        c.Add(&b);
        c.Add(&x); // evicts b without freeing it
        EXPECT_EQ(c.FindData(2), nullptr);
        // Drops the entry for a and leaves a itself alone; x is still held when the destructor
        // runs.
        c.Delete(0);
    }
    EXPECT_EQ(deaths, 0);
}

TEST_F(SpeedCacheTest, IndexOfIsByIdentityAndCountsAHit) {
    Cache c;
    Elem* one = Make(1);
    Elem* two = Make(2);
    c.Add(one);
    c.Add(two);
    // Has the same key as two, so a search by key would find it.
    Elem twin(2);
    EXPECT_EQ(c.IndexOf(&twin), -1);
    // The result is the index after the move, not the one where the record was found. Since a hit
    // can shift entries, indexes taken earlier may no longer fit.
    EXPECT_EQ(c.IndexOf(two), 0); // (2-1)*100/2 = 50: moves ahead
    EXPECT_EQ(Order(c), (std::vector<int>{2, 1}));
}

TEST_F(SpeedCacheTest, RemoveHandsTheRecordOverAndDeleteFreesIt) {
    Cache c;
    c.Add(Make(1));
    c.Add(Make(2));
    // The record comes back without its holder, and the caller must delete it.
    Elem* taken = c.Remove(0);
    EXPECT_EQ(taken->key, 1);
    EXPECT_EQ(deaths, 0);
    delete taken;
    c.Delete(0);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(ErrorOf([&] { c.Delete(0); }), "Out of bounds");
    EXPECT_EQ(ErrorOf([&] { c.Remove(-1); }), "Out of bounds");
}

TEST_F(SpeedCacheTest, ClearAndDestroyFreeOwnedRecords) {
    {
        Cache c;
        c.Add(Make(1));
        c.Add(Make(2));
        c.Clear();
        EXPECT_EQ(deaths, 2);
        // The cache stays usable after Clear; this record is left for the destructor to free.
        c.Add(Make(3));
    }
    EXPECT_EQ(deaths, 3);
}

TEST_F(SpeedCacheTest, TextKeysCountCaseAndTrailingBlanks) {
    // The function gets the record itself, not the holder that the cache wraps round it.
    TSpeedDynMas<Named*, QString> c(100, 100, true, [](Named* n) { return n->Alias; });
    c.Add(new Named{QStringLiteral("ARVE")});
    EXPECT_EQ(c.FindData(QStringLiteral("arve")), nullptr);
    EXPECT_EQ(c.FindData(QStringLiteral("ARVE ")), nullptr);
    EXPECT_NE(c.FindData(QStringLiteral("ARVE")), nullptr);
}

TEST_F(SpeedCacheTest, BaseOperationsRefuseDirectCalls) {
    Cache c;
    c.Add(Make(1));
    c.Add(Make(2));
    // The cache is itself an array of holders. Calls through this reference must still reach the
    // refusals, so code that knows only the base type cannot reorder or search the holders behind
    // the hit logic.
    TIdDyn_mas<TSpeedMasHolder<Elem*>*, int>& base = c;
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"MoveUp called directly from TSpeedDynMas", [&] { base.MoveUp(1); }},
        {"MoveDown called directly from TSpeedDynMas", [&] { base.MoveDown(0); }},
        {"FindObject called directly from TSpeedDynMas", [&] { base.FindObject(1); }},
        {"BubleSort called directly from TSpeedDynMas", [&] { base.BubleSort({}); }},
        {"DependantSort called directly from TSpeedDynMas", [&] { base.DependantSort({}); }},
    };
    for (const auto& [message, call] : cases)
        EXPECT_EQ(ErrorOf(call), message);
    // The refusals come before anything is moved.
    EXPECT_EQ(Order(c), (std::vector<int>{1, 2}));
}

// --- Vektor and Pinu ---

struct Item {
    int id;
};

TEST(Vektor, StartsEmptyWithRoomForTenAndGrowsByTen) {
    Vektor<Item*> v;
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.Capacity(), 10);
    EXPECT_EQ(v.Position(), -1);
    EXPECT_EQ(v.First(), nullptr);
    EXPECT_EQ(v.Current(), nullptr);
    // The items stay on the stack: Vektor only keeps the pointers and does not free them. The
    // eleventh is the first that needs more room.
    Item items[11];
    for (Item& it : items)
        v.Insert(&it);
    EXPECT_EQ(v.Capacity(), 20);
}

TEST(Vektor, InsertSetsThePositionAndAppendsOutside) {
    Item a{1}, b{2}, c{3}, d{4};
    Vektor<Item*> v;
    EXPECT_EQ(v.Insert(&a), &a);
    // Index 5 is outside, so b goes to the end, at 1. Putting c at 0 then shifts a and b up, and
    // the position follows the newest item each time.
    v.Insert(&b, 5);
    EXPECT_EQ(v.Position(), 1);
    v.Insert(&c, 0);
    EXPECT_EQ(v.Position(), 0);
    v.Insert(&d, 3); // one past the end
    EXPECT_EQ(v.Position(), 3);
    EXPECT_EQ(v.Peek(0), &c);
    EXPECT_EQ(v.Peek(1), &a);
    EXPECT_EQ(v.Peek(2), &b);
    EXPECT_EQ(v.Peek(3), &d);
    EXPECT_EQ(v.IndexOf(&b), 2);
}

TEST(Vektor, ItemMovesThePositionPeekDoesNot) {
    Item a{1}, b{2}, c{3};
    Vektor<Item*> v;
    for (Item* p : {&a, &b, &c})
        v.Insert(p);
    EXPECT_EQ(v.Peek(0), &a);
    EXPECT_EQ(v.Position(), 2);
    EXPECT_EQ(v.Item(1), &b);
    EXPECT_EQ(v.Position(), 1);
    // A failed Item returns null and leaves the position where the last good call put it.
    EXPECT_EQ(v.Item(3), nullptr);
    EXPECT_EQ(v.Item(-1), nullptr);
    EXPECT_EQ(v.Position(), 1);
    EXPECT_EQ(v.Peek(7), nullptr);
}

TEST(Vektor, FirstNextCurrentWalk) {
    Item a{1}, b{2};
    Vektor<Item*> v;
    v.Insert(&a);
    v.Insert(&b);
    EXPECT_EQ(v.First(), &a);
    EXPECT_EQ(v.Current(), &a);
    EXPECT_EQ(v.Next(), &b);
    // Running off the end leaves the position on the last item, so Current still gives b; a walk
    // has to stop on the null from Next.
    EXPECT_EQ(v.Next(), nullptr);
    EXPECT_EQ(v.Current(), &b);
}

TEST(Vektor, RemoveClampsThePosition) {
    Item a{1}, b{2}, c{3};
    Vektor<Item*> v;
    for (Item* p : {&a, &b, &c})
        v.Insert(p);
    EXPECT_EQ(v.Position(), 2);
    EXPECT_TRUE(v.Remove(&c));
    // The position stood on the removed last item, so it steps back to the new last one.
    EXPECT_EQ(v.Position(), 1);
    EXPECT_FALSE(v.Remove(&c));
    // Puts the position ahead of b, to show that removing a later item leaves it alone. Only when
    // the last item goes does it become -1.
    v.Item(0);
    EXPECT_TRUE(v.Remove(&b));
    EXPECT_EQ(v.Position(), 0);
    EXPECT_TRUE(v.Remove(&a));
    EXPECT_EQ(v.Position(), -1);
}

TEST(Vektor, MoveOnePlaceRefusesAtTheEndsAndWhenAbsent) {
    Item a{1}, b{2}, c{3}, stranger{9};
    Vektor<Item*> v;
    v.Insert(&a);
    EXPECT_FALSE(v.MoveDown(&a)); // fewer than two
    v.Insert(&b);
    v.Insert(&c);
    EXPECT_FALSE(v.MoveUp(&a));
    EXPECT_FALSE(v.MoveDown(&c));
    EXPECT_FALSE(v.MoveUp(&stranger));
    // The order goes from a, b, c to a, c, b; moving a down then gives c, a, b.
    EXPECT_TRUE(v.MoveUp(&c));
    EXPECT_EQ(v.IndexOf(&c), 1);
    EXPECT_TRUE(v.MoveDown(&a));
    EXPECT_EQ(v.Peek(0), &c);
    EXPECT_EQ(v.Peek(1), &a);
    EXPECT_EQ(v.Peek(2), &b);
}

TEST(Pinu, PushPopTopAndFind) {
    struct Cell {
        int line, column;
    };
    Cell c1{1, 1}, c2{2, 1}, c3{1, 1};
    Pinu<Cell*> stack;
    // An empty stack answers with null and does not raise.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
    stack.Push(&c1);
    stack.Push(&c2);
    stack.Push(&c3);
    EXPECT_EQ(stack.Top(), &c3);
    auto sameCell = [](int line, int column) {
        // Captured by value, because the parameters are gone by the time Find calls the test.
        return [=](Cell* c) { return c->line == line && c->column == column; };
    };
    // The cells c1 and c3 hold equal values, so the answer shows that the search starts at the
    // top.
    EXPECT_EQ(stack.Find(sameCell(1, 1)), &c3); // the innermost
    EXPECT_EQ(stack.Find(sameCell(5, 5)), nullptr);
    EXPECT_EQ(stack.Pop(), &c3);
    EXPECT_EQ(stack.Pop(), &c2);
    EXPECT_EQ(stack.Count(), 1);
    // Pop takes the position down with it, so Current is the new top.
    EXPECT_EQ(stack.Current(), &c1);
    EXPECT_EQ(stack.Pop(), &c1);
    EXPECT_EQ(stack.Current(), nullptr);
    EXPECT_EQ(stack.Position(), -1);
}

} // namespace
