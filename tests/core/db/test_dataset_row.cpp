#include "core/db/dataset_row.h"
#include "core/db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>

using zq::Decimal;
using zq::db::detail::PackedRow;
using zq::db::detail::RowBuilder;

namespace {

using RowPtr = std::unique_ptr<PackedRow, PackedRow::Deleter>;

// A value reads back with the same type, the same value and the same
// null-ness as it was stored, whatever form the row keeps it in.
void expectSame(const QVariant& got, const QVariant& want, const char* what) {
    EXPECT_EQ(got.metaType(), want.metaType()) << what;
    EXPECT_EQ(got.isNull(), want.isNull()) << what;
    if (want.metaType() == QMetaType::fromType<Decimal>()) {
        EXPECT_EQ(got.value<Decimal>().mantissa(), want.value<Decimal>().mantissa()) << what;
        EXPECT_EQ(got.value<Decimal>().scale(), want.value<Decimal>().scale()) << what;
    } else if (want.metaType().id() == QMetaType::QString) {
        EXPECT_EQ(got.toString(), want.toString()) << what;
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull()) << what;
    } else if (want.metaType().id() == QMetaType::QByteArray) {
        EXPECT_EQ(got.toByteArray(), want.toByteArray()) << what;
        EXPECT_EQ(got.toByteArray().isNull(), want.toByteArray().isNull()) << what;
    } else if (want.metaType().id() == QMetaType::QDateTime) {
        EXPECT_EQ(got.toDateTime(), want.toDateTime()) << what;
        EXPECT_EQ(got.toDateTime().timeSpec(), want.toDateTime().timeSpec()) << what;
        EXPECT_EQ(got.toDateTime().offsetFromUtc(), want.toDateTime().offsetFromUtc()) << what;
        EXPECT_EQ(got.toDateTime().isValid(), want.toDateTime().isValid()) << what;
    } else {
        EXPECT_EQ(got, want) << what;
    }
}

struct Case {
    const char* what;
    QVariant value;
};

const QList<Case>& cases() {
    static const QList<Case> all = {
        {"null", QVariant()},
        {"int", QVariant(-42)},
        {"int max", QVariant(std::numeric_limits<int>::max())},
        {"bigint", QVariant(qlonglong(1) << 60)},
        {"double", QVariant(-0.125)},
        {"bool", QVariant(true)},
        {"decimal", Decimal(-12345678, 4).toVariant()},
        {"decimal scale 0", Decimal(7, 0).toVariant()},
        {"decimal scale 18", Decimal(1, 18).toVariant()},
        {"date", QVariant(QDate(2025, 12, 31))},
        {"old date", QVariant(QDate(1, 1, 1))},
        {"invalid date", QVariant(QDate())},
        {"time", QVariant(QTime(23, 59, 59, 999))},
        {"invalid time", QVariant(QTime())},
        {"timestamp", QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0, 1)))},
        {"timestamp at midnight", QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))},
        {"timestamp last millisecond", QVariant(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59, 999)))},
        {"timestamp in UTC", QVariant(QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC))},
        {"timestamp offset", QVariant(QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::OffsetFromUTC, 7200))},
        {"invalid timestamp", QVariant(QDateTime())},
        {"text", QVariant(QStringLiteral("Müügiarve tasumine šž"))},
        {"empty text", QVariant(QStringLiteral(""))},
        {"null text", QVariant(QString())},
        {"lone surrogate", QVariant(QString(QChar(0xD800)) + u'x')},
        {"bytes", QVariant(QByteArray("\0\1\2\xff", 4))},
        {"empty bytes", QVariant(QByteArray(""))},
        {"null bytes", QVariant(QByteArray())},
        {"list", QVariant(QVariantList{1, QStringLiteral("a")})},
        {"unsigned", QVariant(uint(7))},
    };
    return all;
}

TEST(PackedRow, EveryValueReadsBackAsStored) {
    RowBuilder b;
    const auto& all = cases();
    b.begin(int(all.size()));
    for (int i = 0; i < all.size(); ++i)
        b.setValue(i, all[i].value);
    RowPtr row(b.finish(99));
    EXPECT_EQ(row->id(), 99u);
    ASSERT_EQ(row->count(), all.size());
    for (int i = 0; i < all.size(); ++i)
        expectSame(row->value(i), all[i].value, all[i].what);
    const QList<QVariant> copy = row->values();
    ASSERT_EQ(copy.size(), all.size());
    for (int i = 0; i < all.size(); ++i)
        expectSame(copy[i], all[i].value, all[i].what);
    EXPECT_TRUE(row->isNull(0));
    EXPECT_FALSE(row->isNull(1));
    EXPECT_TRUE(row->value(-1).isNull());
    EXPECT_TRUE(row->value(int(all.size())).isNull());
}

// Values written after the row was built (edits, calculated fields) replace
// packed ones of any kind, in any order, without moving the row.
TEST(PackedRow, ValuesWrittenLaterReplaceAnyKind) {
    RowBuilder b;
    const auto& all = cases();
    b.begin(3);
    b.setText(0, "abc", 3);
    b.setDecimal(1, 125, 2);
    b.setValue(2, QVariant(QVariantList{1}));
    RowPtr row(b.finish(1));
    const PackedRow* address = row.get();
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < all.size(); ++i) {
            const int slot = (i + round) % 3;
            row->setValue(slot, all[i].value);
            expectSame(row->value(slot), all[i].value, all[i].what);
        }
    EXPECT_EQ(row.get(), address);
    row->setValues({QVariant(1)});
    expectSame(row->value(0), QVariant(1), "first of a shorter list");
    EXPECT_FALSE(row->value(1).isValid());
    EXPECT_FALSE(row->value(2).isValid());
}

// A copy of a row (the snapshot an edit begins with) reads back every value
// as the row held it, values written after the build included; the row set
// back to its copy after any edits holds its values again, and the copy is
// not touched by the edits of the row or by the row's end.
TEST(PackedRow, CopyRestoresTheRowAfterEdits) {
    RowBuilder b;
    const auto& all = cases();
    const int n = int(all.size());
    b.begin(n);
    for (int i = 0; i < n; ++i)
        b.setValue(i, all[i].value);
    RowPtr row(b.finish(5));
    // Some values already written later (kept on their own) before the copy.
    row->setValue(0, QVariant(QStringLiteral("kirjutatud")));
    row->setValue(1, QVariant(QDateTime(QDate(2026, 1, 15), QTime(10, 0))));
    auto expected = [&](int i) {
        return i == 0   ? QVariant(QStringLiteral("kirjutatud"))
               : i == 1 ? QVariant(QDateTime(QDate(2026, 1, 15), QTime(10, 0)))
                        : all[i].value;
    };
    RowPtr copy(PackedRow::clone(*row));
    for (int i = 0; i < n; ++i)
        expectSame(copy->value(i), expected(i), all[i].what);
    EXPECT_TRUE(row->sameStored(3, *copy)) << "a packed value is known equal unread";
    EXPECT_FALSE(row->sameStored(0, *copy)) << "a value kept on its own is compared by value";
    // Every slot edited to another case's value, twice over.
    for (int round = 1; round <= 2; ++round)
        for (int i = 0; i < n; ++i)
            row->setValue(i, all[(i + round) % n].value);
    for (int i = 0; i < n; ++i)
        expectSame(copy->value(i), expected(i), all[i].what);
    EXPECT_FALSE(row->sameStored(2, *copy)) << "an edited slot differs";
    row->restoreFrom(*copy);
    for (int i = 0; i < n; ++i)
        expectSame(row->value(i), expected(i), all[i].what);
    // The copy owns its values: the row can go first.
    row.reset();
    for (int i = 0; i < n; ++i)
        expectSame(copy->value(i), expected(i), all[i].what);
}

// A builder is reused for row after row; a value set twice keeps the last,
// and a row given up half-way leaks nothing into the next.
TEST(PackedRow, BuilderIsReusedRowAfterRow) {
    RowBuilder b;
    std::vector<RowPtr> rows;
    for (int i = 0; i < 50; ++i) {
        b.begin(2);
        b.setValue(0, QVariant(QVariantList{i}));
        b.setText(0, "first", 5);
        b.setValue(0, QStringLiteral("rida %1").arg(i));
        b.setInt(1, i);
        if (i % 10 == 9) {
            b.setValue(1, QVariant(QVariantList{i})); // given up: begin() again
            continue;
        }
        rows.emplace_back(b.finish(quint64(i)));
    }
    ASSERT_EQ(rows.size(), 45u);
    for (const RowPtr& r : rows) {
        const int i = int(r->id());
        EXPECT_EQ(r->value(0).toString(), QStringLiteral("rida %1").arg(i));
        EXPECT_EQ(r->value(1), QVariant(i));
    }
}

// Rows read in bulk share the arena's chunks; a row larger than a chunk's
// share gets a block of its own. Destroying some leaves the others intact,
// and values written later (kept apart) are freed with their row.
TEST(PackedRow, RowsInAnArenaKeepTheirValues) {
    zq::db::detail::RowArena arena;
    RowBuilder b;
    std::vector<RowPtr> rows;
    const QString big(100000, u'õ');
    for (int i = 0; i < 5000; ++i) {
        b.begin(2);
        b.setInt(0, i);
        b.setValue(1, i % 1000 == 0 ? big : QStringLiteral("rida %1").arg(i));
        rows.emplace_back(b.finish(quint64(i), &arena));
    }
    EXPECT_GT(arena.bytesHeld(), 5000u * 24);
    for (size_t i = 1; i < rows.size(); i += 2)
        rows[i].reset();
    rows[2]->setValue(1, QVariant(QVariantList{2}));
    for (size_t i = 0; i < rows.size(); i += 2) {
        EXPECT_EQ(rows[i]->value(0), QVariant(int(i)));
        if (i == 2)
            EXPECT_EQ(rows[i]->value(1), QVariant(QVariantList{2}));
        else
            EXPECT_EQ(rows[i]->value(1).toString(), i % 1000 == 0 ? big : QStringLiteral("rida %1").arg(i));
    }
    rows.clear();
    arena.clear();
    EXPECT_EQ(arena.bytesHeld(), 0u);
}

} // namespace
