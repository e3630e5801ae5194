// The import-session list over the demo company: the search by start day
// and exact user name, the deleted sessions, and the deletion of a
// session's entries (the corrected ones only on request), refused twice
// and for another user's session under the ACCOUNTANT role, in the window
// and in the database procedure itself.

#include "finance/desktop_ui/fimpsess.h"
#include "posting/desktop/impsessions.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class ImportSessions : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Session 601 by DEMO: entries 9001 (valid) and 9002 (corrected
        // after the import: a later version replaced the imported one).
        // Session 602 by O'BRIEN, a day later, with one entry and an error.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, MADE_BY, STARTED, FINISHED, IMP_FILE_NAME, "
                            "COMMENTS) VALUES (601, 'DEMO', '2026-03-02 10:00:00', '2026-03-02 10:01:00', "
                            "'a.txt', 'ZQ1')"),
             QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, MADE_BY, STARTED, IMP_FILE_NAME, COMMENTS) "
                            "VALUES (602, 'O''BRIEN', '2026-03-03 09:00:00', 'b.txt', 'ZQ1')"),
             QStringLiteral(
                 "INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ID, ERR_TEXT) VALUES (602, 'Konto puudub')"),
             entry(90001, 9001, 0, 601), entry(90002, 9002, 1, 601), entry(90003, 9002, 0, QVariant()),
             entry(90004, 9003, 0, 602)});
    }

    static QString entry(int headId, int kandeNr, int state, const QVariant& sess) {
        return QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                              "IMP_SESS_ID) VALUES (%1, %2, %3, %4, '2026-03-02', %5)")
            .arg(headId)
            .arg(kandeNr)
            .arg(headId - 90000)
            .arg(state)
            .arg(sess.isNull() ? QStringLiteral("NULL") : QString::number(sess.toInt()));
    }

    std::unique_ptr<zq::finance::TfImpSess> makeList(int mode = 0) {
        auto list =
            std::make_unique<zq::finance::TfImpSess>(set.services, zq(), nullptr, mode, true, nullptr);
        return list;
    }
    static QPushButton* deleteButton(zq::finance::TfImpSess& list) {
        return zq::test::child<QPushButton>(list, QStringLiteral("btKustuta"));
    }
    // The listed sessions of this test (the demo has one of its own).
    QStringList ids(zq::finance::TfImpSess& list) {
        QStringList out;
        for (const QString& id : column(list, QStringLiteral("IMP_SESS_ID")))
            if (id == QLatin1String("601") || id == QLatin1String("602"))
                out << id;
        return out;
    }
    int state(int headId) {
        return value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                     {{QStringLiteral("H"), headId}})
            .toInt();
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    // Opens the list as the main window does: with the delete button.
    void openWithDelete(zq::finance::TfImpSess& list) {
        list.AfterConstruction();
        list.OfferDelete();
        list.RunQuery(true);
    }
};

TEST_F(ImportSessions, SearchByDayAlternativesAndExactUserWithAQuote) {
    auto list = makeList();
    openWithDelete(*list);
    EXPECT_EQ(ids(*list), (QStringList{"602", "601"}));
    zq::db::DataSet* ds = list->GetDataSet();
    ASSERT_TRUE(ds->locate(QStringLiteral("IMP_SESS_ID"), 601));
    EXPECT_EQ(ds->value(QStringLiteral("KANDEID")).toInt(), 2);
    ASSERT_TRUE(ds->locate(QStringLiteral("IMP_SESS_ID"), 602));
    EXPECT_EQ(ds->value(QStringLiteral("KANDEID")).toInt(), 1);
    EXPECT_EQ(ds->value(QStringLiteral("VIGADE_ARV")).toInt(), 1);

    const struct {
        const char* day;
        const char* user;
        QStringList expected;
    } cases[] = {
        {"02.03.2026;03.03.2026", "O'BRIEN", {"602"}},
        {"02.03.2026;03.03.2026", "DEMO", {"601"}},
        {"02.03.2026", "", {"601"}},
        {"", "O'BRIEN' OR '1'='1", {}},
        {"", "O'BR", {}}, // the exact name, not a pattern
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " / " + c.user);
        zq::test::child<QLineEdit>(*list, QStringLiteral("edStarted"))->setText(QString::fromUtf8(c.day));
        zq::test::child<QLineEdit>(*list, QStringLiteral("edUser"))->setText(QString::fromUtf8(c.user));
        list->RunQuery(true);
        EXPECT_EQ(ids(*list), c.expected);
    }
    // A typed filter that is no date stops the search with its message.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edStarted"))->setText(QStringLiteral("1)OR(1=1"));
    zq::test::child<QLineEdit>(*list, QStringLiteral("edUser"))->clear();
    EXPECT_THROW(list->RunQuery(true), zq::util::EZQError);
}

// Deleting without the corrected entries keeps entry 9002; the session is
// marked and leaves the list; a second attempt on the shown deleted row is
// refused; the picker's list (no delete button) deletes nothing.
TEST_F(ImportSessions, DeleteOnceWithoutCorrectedEntriesThenRefuseTheSecondTime) {
    auto list = makeList();
    openWithDelete(*list);
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("IMP_SESS_ID"), 601));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kustutada kõik selle sessiooni kanded ?"))
        .Answer(DialogAnswer::No, QStringLiteral("Kas kustutame ka parandatud kanded ?"));
    EXPECT_EQ(list->DeleteRecord(), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(state(90001), 2);
    EXPECT_EQ(state(90003), 0); // corrected after the import: kept
    EXPECT_FALSE(value(QStringLiteral("SELECT DELETED FROM IMP_SESS WHERE IMP_SESS_ID = 601")).isNull());
    EXPECT_EQ(
        value(QStringLiteral("SELECT DELETED_BY FROM IMP_SESS WHERE IMP_SESS_ID = 601")).toString().trimmed(),
        QStringLiteral("DEMO"));
    EXPECT_EQ(ids(*list), (QStringList{"602"}));

    zq::test::child<QCheckBox>(*list, QStringLiteral("cbShowDeleted"))->setChecked(true);
    list->RunQuery(true);
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("IMP_SESS_ID"), 601));
    EXPECT_EQ(list->DeleteRecord(), 0);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Impordisessioon on juba kustutatud"));
    EXPECT_EQ(dialogs.Problems(), QStringList());

    auto picker = makeList();
    picker->AfterConstruction();
    picker->RunQuery(true);
    ASSERT_TRUE(picker->GetDataSet()->locate(QStringLiteral("IMP_SESS_ID"), 602));
    EXPECT_TRUE(deleteButton(*picker)->isHidden());
    EXPECT_EQ(picker->DeleteRecord(), 0);
    EXPECT_EQ(state(90004), 0);
}

// Under the ACCOUNTANT role another user's session is refused by the window
// and, called directly, by the procedure; one's own session is deleted.
TEST_F(ImportSessions, AnAccountantDeletesOnlyTheOwnSessions) {
    addUser(QStringLiteral("RAAMATUPIDAJA"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE IMP_SESS SET MADE_BY = 'RAAMATUPIDAJA' WHERE IMP_SESS_ID = 601")});
    zqLogin(QStringLiteral("raamatupidaja"));
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    set.services.dmMainData = dm.get();
    ASSERT_EQ(zq().Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));

    auto list = makeList();
    openWithDelete(*list);
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("IMP_SESS_ID"), 602));
    EXPECT_EQ(list->DeleteRecord(), 0);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Võõra impordi kustutamiseks on vaja administraatori õigusi"));

    // A tool other than the window meets the same refusal.
    zq::db::Transaction tr(zq().GetFirmaBaas());
    try {
        zq::posting::KustutaSessiooniKanded(zq(), tr, 602, false);
        ADD_FAILURE() << "the procedure deleted another user's session";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Võõra impordi"))) << e.what();
    }
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(state(90004), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT DELETED FROM IMP_SESS WHERE IMP_SESS_ID = 602")).isNull());

    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("IMP_SESS_ID"), 601));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kustutada"))
        .Answer(DialogAnswer::Yes, QStringLiteral("Kas kustutame ka parandatud kanded ?"));
    EXPECT_EQ(list->DeleteRecord(), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(state(90001), 2);
    EXPECT_EQ(state(90003), 2); // the corrected entry went too
}

// A reader's list from the menu has no delete button.
TEST_F(ImportSessions, AReadersListHasNoDeleteButton) {
    auto list = makeList(1);
    openWithDelete(*list);
    EXPECT_TRUE(deleteButton(*list)->isHidden());
    EXPECT_EQ(list->DeleteRecord(), 0);
    EXPECT_EQ(state(90001), 0);
}

// The entry search's "..." of the session: the list in choose mode answers
// the chosen session, nothing when cancelled.
TEST_F(ImportSessions, ThePickerAnswersTheChosenSession) {
    zq::lookup::TdmOtsija broker(zq());
    zq::finance::installImpSessPicker(broker, set.services);
    whenModal([](QWidget* w) {
        auto* list = qobject_cast<zq::finance::TfImpSess*>(w);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("IMP_SESS_ID"), 602));
        list->AcceptChoice();
    });
    zq::ui::LookupRequest request;
    EXPECT_EQ(broker.Pick(QStringLiteral("PickImpSess"), request, QString()), QStringLiteral("602"));
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(broker.Pick(QStringLiteral("PickImpSess"), request, QString()), QString());
}

} // namespace
} // namespace zq::test
