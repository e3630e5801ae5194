// The search list's mass posting on the stock engine: every confirmed
// document of the list posted again in its own commit; a refused one goes
// back as it was and is named in the problems, the others go on.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class LDokMass : public LDokTest {
protected:
    // A confirmed sale of one pencil on the date: its head id.
    int confirmedSale(const QDate& date) {
        selectType("MYA");
        const int id = newDok("LAHTE_LADU");
        setHead("DOK_KUUP", date);
        setHead("PART_ID", 1);
        engine->quLDokHead().post();
        addRow(QStringLiteral("PLIIATS"), QStringLiteral("1"), QStringLiteral("4"));
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
        return id;
    }
    QVariant head(int id, const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID").arg(QLatin1String(column)),
            {{QStringLiteral("ID"), id}});
    }
    // The newest version of the document the head belongs to: id, state,
    // version and whether its entry is there and valid.
    struct Newest {
        int id = 0, state = -1, versioon = 0;
        bool entry = false;
    };
    Newest newest(int id) {
        Newest n;
        n.id = value(QStringLiteral("SELECT MAX(H.L_DOK_HEAD_ID) FROM L_DOK_HEAD H JOIN L_DOK_HEAD O "
                                    "ON O.DOK_NR = H.DOK_NR AND O.DOK_TYYP_KOOD = H.DOK_TYYP_KOOD "
                                    "WHERE O.L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
                   .toInt();
        n.state = head(n.id, "STATE").toInt();
        n.versioon = head(n.id, "VERSIOON").toInt();
        n.entry = value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD H JOIN KANDE_HEAD K "
                                       "ON K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 "
                                       "WHERE H.L_DOK_HEAD_ID = :ID"),
                        {{QStringLiteral("ID"), n.id}})
                      .toInt() == 1;
        return n;
    }
};

TEST_F(LDokMass, EachDocumentPostsInItsOwnCommitAndARefusedOneIsNamedAndKeptAsItWas) {
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("1"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const int january = confirmedSale(QDate(2026, 1, 20));
    const int march = confirmedSale(QDate(2026, 3, 10));
    const int april = confirmedSale(QDate(2026, 4, 2));
    // A document open for editing is not a confirmed one.
    selectType("MYA");
    const int editing = confirmedSale(QDate(2026, 3, 12));
    ASSERT_EQ(engine->OpenDok(editing), 0);
    const int editingCopy = engine->EditDok(false, false);
    ASSERT_GT(editingCopy, 0);
    engine->CloseDok();
    const Newest januaryBefore = newest(january), marchBefore = newest(march);
    ASSERT_EQ(januaryBefore.state, 0);
    ASSERT_TRUE(marchBefore.entry);

    // The warehouse is locked through January: that sale is refused.
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                            "VALUES ('DEMO', 1, DATE '2026-01-31')")});
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());

    zq::db::Transaction tr(zq().GetFirmaBaas());
    tr.start();
    zq::db::QueryDataSet list(tr,
                              QStringLiteral("SELECT L_DOK_HEAD_ID, STATE, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                                             "DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID IN (%1, %2, %3, %4) "
                                             "ORDER BY DOK_KUUP")
                                  .arg(january)
                                  .arg(march)
                                  .arg(editingCopy)
                                  .arg(april));
    list.open();
    QStringList problems;
    const auto mass = massPoster(problems);
    int asked = 0;
    EXPECT_EQ(mass->MassKonteeri(list, true, false, [&asked] { return ++asked > 0; }), 2);
    EXPECT_EQ(asked, 4) << "every row is offered";

    const QString januaryNr = head(january, "DOK_NR").toString().trimmed();
    ASSERT_EQ(problems.size(), 2) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].contains(januaryNr) && problems[0].contains(QStringLiteral("lukustatud")))
        << problems[0].toStdString();
    EXPECT_TRUE(problems[1].contains(QStringLiteral("Ei ole kehtiv dokument"))) << problems[1].toStdString();
    // The refused sale is as it was; the others have a new posted version.
    const Newest januaryAfter = newest(january);
    EXPECT_EQ(januaryAfter.id, januaryBefore.id);
    EXPECT_EQ(januaryAfter.state, 0);
    for (const int id : {march, april}) {
        const Newest after = newest(id);
        EXPECT_GT(after.id, id);
        EXPECT_EQ(after.state, 0);
        EXPECT_EQ(after.versioon, head(id, "VERSIOON").toInt() + 1);
        EXPECT_TRUE(after.entry);
    }
    // Only the current row with onlyCurrent.
    list.first();
    list.next();
    problems.clear();
    EXPECT_EQ(mass->MassKonteeri(list, false, true), 0) << "the list's old version is no longer valid";
    EXPECT_EQ(problems.size(), 1);
    tr.rollback();
}

} // namespace
} // namespace zq::test
