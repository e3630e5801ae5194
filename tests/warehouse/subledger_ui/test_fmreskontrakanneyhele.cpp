// A document's sub-ledger write asked to show its result, offscreen on the
// demo company: the engine's writer opens the one-partner window with the
// partner line, the caption and the partner's rows; a second write through
// the same writer reuses the window, a write not asked to show opens none.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskwriterhandle.h"
#include "warehouse/subledger_ui/fmreskontrakanneyhele.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

zq::ledger::TReskDataStruct salesInvoice(int docId, const char* amount) {
    zq::ledger::TReskDataStruct d;
    d.dokKuup = QDate(2026, 12, 1);
    d.resKuup = QDate(2026, 12, 15);
    d.summa = zq::Decimal::fromString(QString::fromLatin1(amount));
    d.alusdokLiik = 2;
    d.alusdokId = docId;
    d.filedUnderId = docId;
    d.valKood = QStringLiteral("EUR");
    d.resOpt = 2;
    d.dokTegNr = QStringLiteral("A-") + QString::number(docId);
    d.dokTegNimi = QStringLiteral("Arve");
    d.partId = 1;
    return d;
}

} // namespace

TEST(FmReskontraKanneYhele, APostedDocumentsWriteOpensThePartnersWindowOnce) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    WindowServicesSet services;
    QList<QPointer<QWidget>> shown;
    // The program's side: the module's one-partner window, shown and kept.
    struct TAken : zq::subledger::TReskontraKanneAken {
        TAken(WindowServicesSet& services, QList<QPointer<QWidget>>& shown)
            : services(services)
            , shown(shown) {}
        void ShowReskontraKanneYhele(zq::subledger::TdmReskontraKanne& dm) override {
            zq::subledger::ShowReskontraKanneYhele(services.services, dm, [this](QWidget* w) {
                shown << w;
                w->show();
            });
        }
        WindowServicesSet& services;
        QList<QPointer<QWidget>>& shown;
    } aken(services, shown);
    auto factory =
        zq::subledger::ReskontraKanneWriterFactory([&db]() -> zq::db::Database& { return db; }, &aken);
    std::unique_ptr<zq::ledger::ReskWriter> writer = factory();

    zq::ledger::TReskDataStruct quiet = salesInvoice(941801, "80.00");
    ASSERT_TRUE(writer->KannaReskontrasse(quiet, false));
    EXPECT_TRUE(shown.isEmpty());

    zq::ledger::TReskDataStruct first = salesInvoice(941802, "120.00");
    ASSERT_TRUE(writer->KannaReskontrasse(first, true));
    ASSERT_EQ(shown.size(), 1);
    auto* w = qobject_cast<zq::subledger::TfmReskontraKanneYhele*>(shown.at(0).data());
    ASSERT_NE(w, nullptr);
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    const QString kood = zq::db::selectValue(tr, QStringLiteral("SELECT KOOD FROM PARTNER WHERE PART_ID = 1"))
                             .toString()
                             .trimmed();
    EXPECT_EQ(child<QLabel>(w, "lbFirmaAndmed")->text().toStdString(),
              QString(QStringLiteral("Partneri andmed: ID: 1   KOOD: ") + kood +
                      QStringLiteral("    NIMI: Põhjala Puit"))
                  .toStdString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müügireskontra"));
    zq::subledger::TdmReskontraKanne& dm = *w->GetReskontraKanne();
    EXPECT_EQ(dm.PartnerId(), 1);
    // The partner's rows, among them the document's.
    QList<int> docs;
    for (dm.quResVolad().first(); !dm.quResVolad().eof(); dm.quResVolad().next()) {
        EXPECT_EQ(dm.quResVolad().value(QStringLiteral("PART_ID")).toInt(), 1);
        docs << dm.quResVolad().value(QStringLiteral("ALUSDOK_ID")).toInt();
    }
    EXPECT_TRUE(docs.contains(941802));
    EXPECT_TRUE(docs.contains(941801));

    // The same engine's next write: the window stays the one.
    zq::ledger::TReskDataStruct second = salesInvoice(941802, "130.00");
    ASSERT_TRUE(writer->KannaReskontrasse(second, true));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(dm.Window(), static_cast<zq::subledger::ReskontraWindow*>(w));

    // The engine goes first; the window still holds the module until it closes.
    writer.reset();
    EXPECT_EQ(dm.UseCount(), 1);
    delete w;
    EXPECT_TRUE(shown.at(0).isNull());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}
