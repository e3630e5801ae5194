// The bank statement staging view over Demo OÜ's staged December statement
// (line 3830 the pay-out of payment order 5 with its transaction type, line
// 3831 an incoming payment without one): the filters and sort as typed in
// the window, the columns and the struck-out entry numbers, the need
// marking through its dialog, and posting one line or all listed ones.

#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "finance/desktop_ui/fmpvvimpordivahe.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "posting/payments/dmpvvimport.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace zq::test {
namespace {

using zq::finance::TfmPvvImpordiVahe;
using zq::util::DialogAnswer;

class PvvViewTest : public KanneWindowTest {
protected:
    void SetUp() override {
        KanneWindowTest::SetUp();
        module = std::make_unique<zq::posting::TdmPvvImport>(zq().GetFirmaBaas());
        view = new TfmPvvImpordiVahe(set.services, *module, zq(), *broker, nullptr, 1,
                                     &windows->DesktopAknad(), &programm);
        view->KasutaResk = [this] { return kasutaResk; };
        frame = area->addSubWindow(view);
        view->AfterConstruction();
        // The demo statement only, whatever the saved filters were.
        view->ClearSearch();
        edit("edPvvKuup")->setText(QStringLiteral("17.12.2026"));
        naita(0);
        frame->show();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete frame;
        module.reset();
        KanneWindowTest::TearDown();
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(view, QLatin1String(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(view, QLatin1String(name)); }
    void naita(int index) {
        view->NaitaItems.at(index)->setChecked(true);
        view->RunQuery(true);
    }
    // The listed lines in their order.
    QList<int> shown() {
        view->RunQuery(true);
        QList<int> ids;
        zq::db::QueryDataSet& q = module->quPvvKogu();
        for (q.first(); !q.eof(); q.next())
            ids << q.fieldByName(QStringLiteral("PVV_REA_ID")).asInteger();
        return ids;
    }
    void moveTo(int pvvReaId) {
        ASSERT_TRUE(module->quPvvKogu().locate(QStringLiteral("PVV_REA_ID"), pvvReaId));
    }
    QVariant line(const char* column, int id) {
        return value(QStringLiteral("SELECT %1 FROM PVV_READ WHERE PVV_REA_ID = %2")
                         .arg(QLatin1String(column))
                         .arg(id));
    }
    int orderState() {
        return value(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 5")).toInt();
    }
    // The run's desktop went: the view is enabled and lists again.
    void runEnded() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->PostingRunning());
        EXPECT_TRUE(view->isEnabled());
    }
    // The grid's columns by their fields' names.
    QStringList columnNames() {
        QStringList out;
        auto* model =
            qobject_cast<zq::db::DataSetModel*>(child<QTableView>(view, QStringLiteral("DBGrid1"))->model());
        for (int c = 0; model && c < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString();
        return out;
    }
    QStringList headers() {
        QStringList out;
        auto* model =
            qobject_cast<zq::db::DataSetModel*>(child<QTableView>(view, QStringLiteral("DBGrid1"))->model());
        for (int c = 0; model && c < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    // The program's side: busy when the test says so, else the view's own
    // run counts; entries open in the entry windows.
    struct Programm : zq::finance::TPvvImpordiVaheProgramm {
        explicit Programm(PvvViewTest& t)
            : test(t) {}
        bool ImportOrPostingRunning(bool tell) override { return busy || test.view->OwnPostingBusy(tell); }
        bool ShowKanneByNr(int nr) override { return test.windows->OpenKanneByNr(nr); }
        PvvViewTest& test;
        bool busy = false;
    } programm{*this};
    std::unique_ptr<zq::posting::TdmPvvImport> module;
    TfmPvvImpordiVahe* view = nullptr;
    QMdiSubWindow* frame = nullptr;
    bool kasutaResk = false;
};

TEST_F(PvvViewTest, TheWindowsFiltersAndSortFindTheirLines) {
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    const struct {
        const char* edit;
        const char* text;
        QList<int> rows;
    } cases[] = {
        {"edPartner", "saare kala", {3831}}, {"edPartner", "' OR 1=1 --", {}},
        {"edSumma", "610", {3830}},          {"edSumma", "200..300", {3831}},
        {"edDebKre", "c", {3831}},           {"edValuuta", "eur", {3830, 3831}},
        {"edBtcFamily", "icdt", {3830}},     {"edKliendiViide", "2026000112", {3831}},
        {"edSelgitus", "PP-5490", {3830}},   {"edOmaPangakonto", "EE3822", {3830, 3831}},
        {"edTehinguKuup", "15.12.2026", {}}, {"edImporditudKuup", "17.12.2026", {3830, 3831}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit + std::string(" ") + c.text);
        edit(c.edit)->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(shown(), c.rows);
        edit(c.edit)->clear();
    }
    // The sort offers the shown columns by their labels.
    auto* sort = child<QComboBox>(view, QStringLiteral("cbSorteeri"));
    const int bySumma = sort->findText(QStringLiteral("Summa"));
    ASSERT_GT(bySumma, 0);
    EXPECT_GT(sort->findText(QStringLiteral("DebKre")), 0);
    sort->setCurrentIndex(bySumma);
    Q_EMIT sort->activated(bySumma);
    EXPECT_EQ(shown(), (QList<int>{3831, 3830}));
    EXPECT_EQ(sort->currentText(), QStringLiteral("Summa"));
    // "Näita" on "Ainult konteeritud": nothing of the statement is posted.
    naita(2);
    EXPECT_EQ(shown(), QList<int>{});
}

// Entry numbers of lines whose entry is gone or deleted are struck out; the
// sub-ledger columns are there only for a company that keeps a sub-ledger.
TEST_F(PvvViewTest, ColumnsAndStruckOutEntryNumbers) {
    const int posted = postedEntry();
    const int postedNr =
        value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = %1").arg(posted)).toInt();
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PVV_READ SET KANDE_NR = %1 WHERE PVV_REA_ID = 3830").arg(postedNr),
                 QStringLiteral("UPDATE PVV_READ SET KANDE_NR = 999999 WHERE PVV_REA_ID = 3831")});
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    const QStringList h = headers();
    for (const char* label :
         {"VAL", "DebKre", "OPER", "Partner pank konto", "Imporditud", "ImpordiSelgitus", "Kande nr"})
        EXPECT_TRUE(h.contains(QLatin1String(label))) << label;
    for (const char* hidden :
         {"KANDE_STATE", "OMA_PANGA_NIMI", "PVV_KELL", "KONTEERITUD", "RES_OPT", "RES_V_ID"})
        EXPECT_FALSE(h.contains(QLatin1String(hidden))) << hidden;

    auto* grid = child<QTableView>(view, QStringLiteral("DBGrid1"));
    auto* delegate = qobject_cast<zq::posting::TPvvKoguDelegate*>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const int nrColumn = int(columnNames().indexOf(QStringLiteral("KANDE_NR")));
    const int dateColumn = int(columnNames().indexOf(QStringLiteral("PVV_KUUP")));
    EXPECT_FALSE(delegate->struckOut(grid->model()->index(0, nrColumn)));
    EXPECT_TRUE(delegate->struckOut(grid->model()->index(1, nrColumn)));
    EXPECT_FALSE(delegate->struckOut(grid->model()->index(1, dateColumn)));
    EXPECT_EQ(grid->model()->index(0, dateColumn).data().toString(), QStringLiteral("17.12.2026 08:00:00"));
    // A deleted entry is struck out and still counts as posted.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 2 WHERE HEAD_ID = %1").arg(posted)});
    module->trPvvImport().commit();
    naita(2);
    ASSERT_EQ(shown(), QList<int>{3830});
    EXPECT_TRUE(delegate->struckOut(grid->model()->index(0, nrColumn)));

    kasutaResk = true;
    naita(0);
    EXPECT_TRUE(columnNames().contains(QStringLiteral("RES_OPT")));
    // The keys of the sub-ledger rows a line made stay hidden.
    EXPECT_FALSE(columnNames().contains(QStringLiteral("RES_V_ID")));
}

// The need dialog answers which lines and which value; the sub-ledger need
// skips lines without a sub-ledger kind and tells so once per marking.
TEST_F(PvvViewTest, MarkingTheNeedsThroughTheDialog) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PVV_READ SET RES_OPT = 2 WHERE PVV_REA_ID = 3831")});
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    const auto answer = [](const QString& rows, const QString& need) {
        return [rows, need](QWidget* w) {
            for (QRadioButton* b : w->findChildren<QRadioButton*>())
                if (b->text() == rows || b->text() == need)
                    b->click();
            child<QPushButton>(w, QStringLiteral("btOk"))->click();
        };
    };
    whenModal(answer(QStringLiteral("Kõik nähtavad"), QStringLiteral("On vaja")));
    view->btMargiVajaReskonteeridaClick();
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Osadel ridadel ei ole reskontra tehing, jäetakse vahele !")});
    EXPECT_EQ(line("VAJA_RESKONTRASSE_KANDA", 3830).toInt(), 0);
    EXPECT_EQ(line("VAJA_RESKONTRASSE_KANDA", 3831).toInt(), 1);

    // The posting need of the current line; the list stays on that line.
    moveTo(3831);
    whenModal(answer(QStringLiteral("Aktiivne kirje"), QStringLiteral("Ei ole vaja")));
    QTest::mouseClick(button("btMargiVajaKonteerida"), Qt::LeftButton);
    EXPECT_EQ(line("VAJA_KONTEERIDA", 3831).toInt(), 0);
    EXPECT_EQ(line("VAJA_KONTEERIDA", 3830).toInt(), 1);
    EXPECT_EQ(module->quPvvKogu().fieldByName(QStringLiteral("PVV_REA_ID")).asInteger(), 3831);
    // "Vaja konteerida" on "Ei ole vaja" lists that line alone; cancelling
    // the dialog marks nothing.
    view->VajaItems.at(2)->setChecked(true);
    EXPECT_EQ(shown(), QList<int>{3831});
    whenModal([](QWidget* w) { child<QPushButton>(w, QStringLiteral("btCancel"))->click(); });
    view->btMargiVajaKonteeridaClick();
    EXPECT_EQ(line("VAJA_KONTEERIDA", 3831).toInt(), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "Tee &kanded" over the unposted lines: the pay-out is posted and its
// payment order becomes "Makse teostatud"; the next line, without a
// transaction type, stops the run there.
TEST_F(PvvViewTest, PostingAllListedLinesPaysTheOrderAndStopsAtALineWithoutAType) {
    naita(1);
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    ASSERT_EQ(orderState(), 1);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"))
        .Answer(DialogAnswer::No, QStringLiteral("Konteerime juba konteeritud liikumised uuesti ?"));
    QTest::mouseClick(button("btKonteeriKoik"), Qt::LeftButton);
    runEnded();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Masskonteerimine: tehinguliik puudu !")));
    const int kandeNr = line("KANDE_NR", 3830).toInt();
    ASSERT_GT(kandeNr, 0);
    EXPECT_TRUE(line("KANDE_NR", 3831).isNull());
    EXPECT_EQ(orderState(), 2);
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT COUNT(*) FROM KANDE_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.HEAD_ID "
                  "WHERE H.STATE = 0 AND H.PARITOLU = 21 AND H.KANDE_NR = %1 AND "
                  "((R.KONTO_NR = '2000' AND R.D_SUM = 610) OR (R.KONTO_NR = '1020' AND R.K_SUM = 610))")
                  .arg(kandeNr))
            .toInt(),
        2);
    // The list reopened: only the line without an entry is left unposted.
    EXPECT_EQ(module->quPvvKogu().recordCount(), 1);
}

// "T&ee kanne" asks about re-posting only for a line that has an entry;
// Cancel at either question posts nothing; re-posting makes a new version
// and confirms the paid order again.
TEST_F(PvvViewTest, PostingOneLineAndRepostingIt) {
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    moveTo(3830);
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Näitame kandeid ?"));
    QTest::mouseClick(button("btKonteeri"), Qt::LeftButton);
    EXPECT_FALSE(view->PostingRunning());
    EXPECT_TRUE(line("KANDE_NR", 3830).isNull());

    dialogs.Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"));
    QTest::mouseClick(button("btKonteeri"), Qt::LeftButton);
    runEnded();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const int kandeNr = line("KANDE_NR", 3830).toInt();
    ASSERT_GT(kandeNr, 0);
    const int firstHead = line("KANDE_HEAD_ID", 3830).toInt();
    EXPECT_EQ(orderState(), 2);
    execAsOwner(sysFirma, {QStringLiteral("UPDATE MAKSED_EXP SET KINNITATUD_AUTO_AEG = TIMESTAMP '2021-01-01 "
                                          "00:00:00' WHERE MAKSED_EXP_ID = 5")});

    moveTo(3830);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"))
        .Answer(DialogAnswer::Cancel, QStringLiteral("uuesti"));
    QTest::mouseClick(button("btKonteeri"), Qt::LeftButton);
    EXPECT_EQ(line("KANDE_HEAD_ID", 3830).toInt(), firstHead);

    moveTo(3830);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"))
        .Answer(DialogAnswer::Yes, QStringLiteral("uuesti"));
    QTest::mouseClick(button("btKonteeri"), Qt::LeftButton);
    runEnded();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(line("KANDE_NR", 3830).toInt(), kandeNr);
    EXPECT_NE(line("KANDE_HEAD_ID", 3830).toInt(), firstHead);
    EXPECT_GT(value(QStringLiteral("SELECT KINNITATUD_AUTO_AEG FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 5"))
                  .toDateTime(),
              QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
}

// Answering Yes to "Näitame kandeid ?" hands the entry to an entry window;
// the view waits disabled and cannot be closed until the run has ended.
TEST_F(PvvViewTest, AShownEntryKeepsTheViewWaitingUntilItsWindowCloses) {
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    moveTo(3830);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Näitame kandeid ?"));
    QTest::mouseClick(button("btKonteeri"), Qt::LeftButton);
    zq::finance::TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(view->PostingRunning());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Pangaväljavõtete konteerimine on pooleli"));

    w->SobibClick();
    delete w->parentWidget();
    QCoreApplication::processEvents();
    runEnded();
    EXPECT_GT(line("KANDE_NR", 3830).toInt(), 0);
    EXPECT_EQ(orderState(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A payment order paid by the line whose invoice is broken down onto three
// accounts: a description whose "MAKSED_EXP" group books each breakdown
// row makes one entry row per breakdown row beside the bank's.
TEST_F(PvvViewTest, ThePaymentOrdersBreakdownRowsBecomeEntryRows) {
    using zq::util::VarData;
    zq::autopost::ContDesc desc;
    desc.Name = QStringLiteral("Väljamakse jaotusega");
    auto* header = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(header);
    zq::autopost::demo::addDemoVariable(*header, QStringLiteral("TEHINGU_KUUP"), QStringLiteral("Kuupäev"),
                                        VarData::Date);
    zq::autopost::demo::addDemoVariable(*header, QStringLiteral("SUMMA"), QStringLiteral("Summa"),
                                        VarData::Double);
    zq::autopost::TRowDesc& pank = *header->Rows.Get(header->NewRow(-1));
    pank.ReaNimi = QStringLiteral("PANK");
    pank.Konto = QStringLiteral("1020");
    pank.KSumma = QStringLiteral("SUMMA");
    auto* orders = new zq::autopost::ContVarGroup(QStringLiteral("MAKSED_EXP"));
    desc.Groups.Add(orders);
    zq::autopost::demo::addDemoVariable(*orders, QStringLiteral("MAKSED_EXP_KONTO_NR"),
                                        QStringLiteral("Konto"), VarData::String);
    zq::autopost::demo::addDemoVariable(*orders, QStringLiteral("MAKSED_EXP_DOK_TASUDA"),
                                        QStringLiteral("Tasuda"), VarData::Double);
    zq::autopost::TRowDesc& kulu = *orders->Rows.Get(orders->NewRow(-1));
    kulu.ReaNimi = QStringLiteral("JAOTUS");
    kulu.Konto = QStringLiteral("<#MAKSED_EXP_KONTO_NR#>");
    kulu.DSumma = QStringLiteral("MAKSED_EXP_DOK_TASUDA");
    kulu.RVKlass = QStringLiteral("1");
    desc.Header.KandeKuupVar = QStringLiteral("TEHINGU_KUUP");
    desc.Header.DokKuupVar = QStringLiteral("TEHINGU_KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
    execAsOwner(
        sysFirma,
        {QStringLiteral(
             "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (983901, 'Jaotus', :B)"),
         QStringLiteral(
             "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
             "RES_OPT, AKTIIVNE) VALUES ('PV', 'PVVJAOT', 'Jaotus', 983901, 2, 0, 1)"),
         QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, SUMMA, VAL_KOOD, VM_DOK_NR, "
                        "END_TO_END_ID) VALUES (983001, 1, 60, 'EUR', 700001, 'E2E-983001')"),
         QStringLiteral("INSERT INTO MAKSED_EXP_DET (MAKSED_EXP_DET_ID, MAKSED_EXP_ID, DOK_TASUDA, VAL_KOOD) "
                        "VALUES (983101, 983001, 60, 'EUR')"),
         QStringLiteral(
             "INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, DOK_TASUDA, "
             "KONTO_NR) VALUES (983301, 983101, 10, '5000')"),
         QStringLiteral(
             "INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, DOK_TASUDA, "
             "KONTO_NR) VALUES (983302, 983101, 20, '5100')"),
         QStringLiteral(
             "INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, DOK_TASUDA, "
             "KONTO_NR) VALUES (983303, 983101, 30, '5200')"),
         QStringLiteral(
             "UPDATE PVV_READ SET TEH_LIIK_KOOD = 'PVVJAOT', SUMMA = 60, END_TO_END_ID = 'E2E-983001', "
             "DOK_NR = '700001' WHERE PVV_REA_ID = 3831")},
        QVariantMap{{QStringLiteral("B"), zq::autopost::demo::contDescBytes(desc)}});
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    moveTo(3831);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Näitame kandeid ?"));
    QTest::mouseClick(button("btKonteeri"), Qt::LeftButton);
    runEnded();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const int head = line("KANDE_HEAD_ID", 3831).toInt();
    ASSERT_GT(head, 0);
    zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.ensureStarted();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT KONTO_NR, COALESCE(D_SUM, 0), COALESCE(K_SUM, 0) FROM KANDE_READ "
                                   "WHERE HEAD_ID = :H "
                                   "ORDER BY KONTO_NR"));
    q.setParam(QStringLiteral("H"), head);
    q.open();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString().trimmed() + u':' +
                    zq::Decimal::fromVariant(q.value(1))->rescaled(0).toString() + u'/' +
                    zq::Decimal::fromVariant(q.value(2))->rescaled(0).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1020:0/60"), QStringLiteral("5000:10/0"),
                                 QStringLiteral("5100:20/0"), QStringLiteral("5200:30/0")}));
    EXPECT_EQ(
        value(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 983001")).toInt(),
        2);
    // The demo's own order is not the line's.
    EXPECT_EQ(orderState(), 1);
}

// "&Näita kannet" opens a line's entry; a line without one offers to post it.
TEST_F(PvvViewTest, ShowingTheEntryOfALine) {
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    moveTo(3831);
    dialogs.Answer(DialogAnswer::No,
                   QStringLiteral("Valitud reale ei ole kannet moodustatud !\nKas teeme kande ?"));
    QTest::mouseClick(button("btAvaKanne"), Qt::LeftButton);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Pangaväljavõtete impordi vahetabel"));
    EXPECT_EQ(windows->Windows().size(), 0);

    const int posted = postedEntry();
    const int nr =
        value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = %1").arg(posted)).toInt();
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PVV_READ SET KANDE_NR = %1 WHERE PVV_REA_ID = 3831").arg(nr)});
    shown();
    moveTo(3831);
    QTest::mouseClick(button("btAvaKanne"), Qt::LeftButton);
    ASSERT_EQ(windows->Windows().size(), 1);
    EXPECT_EQ(windows->Windows().first()->Kanne()->HeadId(), posted);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "&Impordi" starts nothing while another import or posting runs, and a
// cancelled choice of the description changes nothing; Enter never closes
// the list by choosing a row.
TEST_F(PvvViewTest, ImportAndEnter) {
    ASSERT_EQ(shown(), (QList<int>{3830, 3831}));
    int picks = 0;
    broker->SimplePickList = [&picks](const zq::lookup::TSimplePickRequest&, QString&, QString&) {
        ++picks;
        return false;
    };
    programm.busy = true;
    QTest::mouseClick(button("btImpordi"), Qt::LeftButton);
    EXPECT_EQ(picks, 0);
    programm.busy = false;
    QTest::mouseClick(button("btImpordi"), Qt::LeftButton);
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(module->lastImpDefId.isEmpty());

    child<QTableView>(view, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->ResultKey.isEmpty());
}

} // namespace
} // namespace zq::test
