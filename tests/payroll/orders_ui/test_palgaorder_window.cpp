// The payroll order's document window offscreen over the demo company: a
// paid order confirmed (state 15) that can only be unconfirmed, the buttons
// and menu items of each state, "Arvuta üle" refused while a payment is
// under way, the pay-out fields following the payment state, a row without a
// card opening none, the version pick, and the order written to PDF through
// the orders' print form with its rows.

#include "core/db/ui/edit_helpers.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/demo/palgaord_demo_vorm.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders_ui/fmpalgaorder.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/first_size_main_window.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/preview_pages.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/lookup_request.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPalgaOrder;
using zq::payroll::TPalgaOrderiSeosed;

// The demo's orders of December 2026: Mari Maasikas's paid in cash, the
// fourth employee's not paid, the fifth employee's payment under way.
constexpr int kMakstud = 2701;
constexpr int kMaksmata = 2702;
constexpr int kToos = 2703;

class PalgaOrderWindowTest : public TooPalkFirmaTest {
protected:
    // The demo's December orders as they were before the clerk paid them:
    // one paid in cash, one not paid, one under way.
    zq::payroll::TdmTooPalkFirma& openPalk() {
        zq::payroll::TdmTooPalkFirma& p = TooPalkFirmaTest::openPalk();
        demoDetsembriOrderidMaksmata(p, [this](const QStringList& sql) { exec(sql); });
        return p;
    }
    void TearDown() override {
        fm.reset();
        TooPalkFirmaTest::TearDown();
    }
    TfmPalgaOrder& aken(int id, bool uus = false) {
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        fm = std::make_unique<TfmPalgaOrder>(set.services, *palk, *palgaDokSeaded, &seosed, id, 0, uus);
        fm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
        return *fm;
    }
    template <class T> T* w(const char* name) { return child<T>(*fm, QString::fromLatin1(name)); }
    // Muuda, Kinnita, Arvuta üle, Summade lisamine, the menu's Kinnita.
    QString nupud() {
        QString s;
        for (const char* b : {"btMuuda", "btKinnita"})
            s += w<QPushButton>(b)->isEnabled() ? u'1' : u'0';
        for (const char* a : {"mnuArvutaYle", "mnuLisaPalgaAkSummad", "mnuKinnita"})
            s += w<QAction>(a)->isEnabled() ? u'1' : u'0';
        return s;
    }
    QString orderiVali(int id, const char* col) {
        return value(QStringLiteral("SELECT %1 FROM PALGAORDERI_HEAD WHERE PALGAORDERI_HEAD_ID = :H")
                         .arg(QLatin1String(col)),
                     {{QStringLiteral("H"), id}})
            .toString();
    }

    WindowServicesSet set;
    std::unique_ptr<TfmPalgaOrder> fm;
    QList<int> uuendatud, avatudOrderid, avatudKaardid, avatudIsikud;
    QStringList tuletatud;
    zq::payroll::TOrderiPeriood valitav;
    // The main window's side of the order window: it records what it was asked.
    struct Seosed : TPalgaOrderiSeosed {
        explicit Seosed(PalgaOrderWindowTest& test)
            : t(test) {}
        void uuendaOrderid(int order, QWidget*) override { t.uuendatud << order; }
        void avaOrderiVersioon(int order) override { t.avatudOrderid << order; }
        void avaKaart(int kaart) override { t.avatudKaardid << kaart; }
        void avaIsikuKaardiVersioon(int iKId, int) override { t.avatudIsikud << iKId; }
        zq::payroll::TOrderiPeriood valiOrderiPeriood(int) override { return t.valitav; }
        void tuletaOrderile(int iKId, const QString&, const QString& val, int order, int) override {
            t.tuletatud << QStringLiteral("%1 %2 %3").arg(iKId).arg(val).arg(order);
        }
        PalgaOrderWindowTest& t;
    } seosed{*this};
};

TEST_F(PalgaOrderWindowTest, APaidOrderConfirmsAndThenOnlyUnconfirms) {
    aken(kMakstud);
    ASSERT_EQ(int(fm->State()), 0);
    EXPECT_TRUE(
        fm->windowTitle().startsWith(QStringLiteral("Palgaorder nr. 2701 - Mari Maasikas - 01.12.2026-")))
        << fm->windowTitle().toStdString();
    EXPECT_EQ(w<QLineEdit>("edMakseKuup")->text(), QStringLiteral("10.01.2027"));
    EXPECT_EQ(w<QComboBox>("dblcMakseSeisund")->currentText(), QStringLiteral("Makse teostatud"));
    EXPECT_EQ(w<QComboBox>("cbMakseviis")->currentText(), QStringLiteral("Sulas"));
    EXPECT_TRUE(w<QLabel>("lblKokku")->text().contains(QStringLiteral("TasudKokku: 1 850,00")))
        << w<QLabel>("lblKokku")->text().toStdString();
    EXPECT_TRUE(w<QLabel>("lblKoostatud")->text().startsWith(QStringLiteral("Koostatud: ")));
    EXPECT_EQ(nupud(), QStringLiteral("11001")) << "a paid order adds no card amounts";
    EXPECT_EQ(w<QAction>("mnuKinnita")->text(), QStringLiteral("Kinnita"));

    w<QPushButton>("btKinnita")->click();
    ASSERT_EQ(int(fm->State()), 15) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(w<QLabel>("lblSeisund")->text().startsWith(QStringLiteral("Seisund: KINNITATUD")));
    EXPECT_FALSE(orderiVali(kMakstud, "KINNITATUD").isEmpty());
    EXPECT_FALSE(orderiVali(kMakstud, "KANDE_HEAD_ID").isEmpty()) << "confirming posts the order";
    EXPECT_EQ(nupud(), QStringLiteral("10001"));
    EXPECT_EQ(w<QAction>("mnuKinnita")->text(), QStringLiteral("Kinnitus maha"));
    EXPECT_EQ(uuendatud, QList<int>{kMakstud});

    w<QPushButton>("btMuuda")->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Dokument on kinnitatud, ei saa muuta!"));
    EXPECT_EQ(int(fm->State()), 15);
    EXPECT_EQ(orderiVali(kMakstud, "STATE"), QStringLiteral("0")) << "no new version";

    w<QAction>("mnuKinnita")->trigger();
    EXPECT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(orderiVali(kMakstud, "KINNITATUD").isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD K JOIN PALGAORDERI_HEAD O ON "
                                   "O.KANDE_HEAD_ID = K.HEAD_ID WHERE O.PALGAORDERI_HEAD_ID = :H AND "
                                   "K.STATE = 0"),
                    {{QStringLiteral("H"), kMakstud}})
                  .toInt(),
              0)
        << "the entry goes with the confirmation";
    EXPECT_EQ(w<QAction>("mnuKinnita")->text(), QStringLiteral("Kinnita"));
    EXPECT_EQ(uuendatud, (QList<int>{kMakstud, kMakstud}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// An order not paid yet is refused by the order module: the message shows,
// nothing is confirmed.
TEST_F(PalgaOrderWindowTest, AnUnpaidOrderIsNotConfirmed) {
    aken(kMaksmata);
    EXPECT_EQ(nupud(), QStringLiteral("11011"));
    w<QPushButton>("btKinnita")->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Kinnitada saab vaid siis, kui makse on teostatud!"));
    EXPECT_EQ(int(fm->State()), 0);
    EXPECT_TRUE(orderiVali(kMaksmata, "KINNITATUD").isEmpty());
    // Its card amounts come through the derivation, which takes the window's place.
    w<QAction>("mnuLisaPalgaAkSummad")->trigger();
    EXPECT_EQ(tuletatud, QStringList{QStringLiteral("4 EUR %1").arg(kMaksmata)});
}

struct ArvutusJuht {
    const char* name;
    int order;
    const char* teade; // null: recomputed
};

// "Arvuta üle" is open only in edit; it refuses while a payment is under way
// or done, and the pay-out fields follow the payment state.
TEST_F(PalgaOrderWindowTest, RecomputingNeedsAnOrderNotPaid) {
    const ArvutusJuht juhud[] = {
        {"not paid", kMaksmata, nullptr},
        {"payment under way", kToos, "Ülearvutamiseks peab palgaorderi seisund olema 'Pole makstud'!"},
    };
    for (const ArvutusJuht& j : juhud) {
        SCOPED_TRACE(j.name);
        aken(j.order);
        EXPECT_FALSE(w<QAction>("mnuArvutaYle")->isEnabled()) << "a saved order";
        w<QPushButton>("btMuuda")->click();
        ASSERT_EQ(int(fm->State()), 3) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_TRUE(w<QAction>("mnuArvutaYle")->isEnabled());
        EXPECT_FALSE(w<QAction>("mnuLisaPalgaAkSummad")->isEnabled());
        EXPECT_EQ(w<QComboBox>("cbMakseviis")->isEnabled(), j.teade != nullptr)
            << "the pay-out fields belong to a payment under way";
        EXPECT_EQ(w<QLineEdit>("edVmDokNr")->isEnabled(), j.teade != nullptr);
        const int enne = dialogs.Messages().size();
        w<QAction>("mnuArvutaYle")->trigger();
        if (j.teade) {
            ASSERT_GT(dialogs.Messages().size(), enne);
            EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(j.teade));
        } else {
            EXPECT_EQ(dialogs.Messages().size(), enne) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_EQ(w<QTableWidget>("ReadDBGrid")->item(0, 3)->text(), QStringLiteral("2 480,00"));
        }
        w<QPushButton>("btCancel")->click();
        EXPECT_EQ(int(fm->State()), 0);
        fm.reset();
        palk.reset();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// In edit a pay type typed into the blank last row makes a row; its amount
// is typed next, "Arvuta üle" computes the order, and Ctrl+Del removes a
// row after the question.
TEST_F(PalgaOrderWindowTest, RowsAreTypedInAndRemovedInEdit) {
    aken(kMaksmata);
    auto* read = w<QTableWidget>("ReadDBGrid");
    EXPECT_EQ(read->rowCount(), 1) << "no blank row while saved";
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    ASSERT_EQ(read->rowCount(), 2);
    // The blank row's base pay type waits for its pay type.
    fm->ReadDBGridDblClick(1, 2);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Tasuliik määramata!"));
    read->item(1, 0)->setText(QStringLiteral("yletund"));
    ASSERT_EQ(read->rowCount(), 3) << dialogs.Messages().join(u'|').toStdString()
                                   << dialogs.Problems().join(u'|').toStdString();
    EXPECT_EQ(read->item(1, 0)->text(), QStringLiteral("YLETUND"));
    read->item(1, 3)->setText(QStringLiteral("100,5"));
    EXPECT_EQ(read->item(1, 3)->text(), QStringLiteral("100,50"));
    w<QAction>("mnuArvutaYle")->trigger();
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(read->rowCount(), 2);
    const int id = fm->PalgaorderiHeadId();
    EXPECT_EQ(
        value(
            QStringLiteral(
                "SELECT CAST(CAST(SUM(SUM_VAL) AS NUMERIC(18,2)) AS VARCHAR(20)) FROM PALGAORDERI_READ WHERE "
                "PALGAORDERI_HEAD_ID = :H"),
            {{QStringLiteral("H"), id}})
            .toString(),
        QStringLiteral("2580.50"));
    EXPECT_EQ(orderiVali(id, "CAST(CAST(TASUD_KOKKU AS NUMERIC(18,2)) AS VARCHAR(20))"),
              QStringLiteral("2580.50"));

    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    read->setCurrentCell(1, 0);
    const QString kysimus = QStringLiteral("Kustutame dokumendi rea?");
    dialogs.Answer(zq::util::DialogAnswer::Cancel, kysimus);
    QTest::keyClick(read, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(read->rowCount(), 3);
    dialogs.Answer(zq::util::DialogAnswer::Ok, kysimus);
    QTest::keyClick(read, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(read->rowCount(), 2);
    w<QPushButton>("btOk")->click();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_READ WHERE PALGAORDERI_HEAD_ID = :H"),
                    {{QStringLiteral("H"), fm->PalgaorderiHeadId()}})
                  .toInt(),
              1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// In edit a deduction row takes another of the person's standing
// deductions with its description, and a typed amount.
TEST_F(PalgaOrderWindowTest, ADeductionRowPicksAnotherStandingDeduction) {
    openPalk();
    exec({QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM) "
              "VALUES (4620, 4, 'Elatis', '2026-01-01', '50')"),
          QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM) "
              "VALUES (4621, 4, 'Kohtutäitur', '2026-06-01', '20')"),
          QStringLiteral("INSERT INTO PALGAORDERI_KINNIPIDAMISED (PO_KINNIPIDAMISE_ID, PALGAORDERI_HEAD_ID, "
                         "KINNIPIDAMISED_ID, SELGITUS, SUM_VAL) VALUES (4620, 2702, 4620, 'Elatis', 50)")});
    aken(kMaksmata);
    w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* kinnip = w<QTableWidget>("KinnipidamDBGrid");
    ASSERT_EQ(kinnip->rowCount(), 1);
    EXPECT_EQ(kinnip->editTriggers(), QAbstractItemView::NoEditTriggers) << "a saved order";
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    ASSERT_EQ(kinnip->rowCount(), 1) << "the edit copies the deductions";
    QString pealkiri;
    whenModal([&pealkiri](QWidget* d) {
        auto* valik = qobject_cast<zq::ui::TfmLihtValikuList*>(d);
        ASSERT_NE(valik, nullptr);
        pealkiri = valik->windowTitle();
        ASSERT_TRUE(valik->LocateValue(QStringLiteral("4621")));
        valik->AcceptChoice();
    });
    fm->KinnipidamDBGridEditButtonClick(0, 0);
    EXPECT_EQ(pealkiri, QStringLiteral("Kinnipidamise valik"));
    EXPECT_EQ(kinnip->item(0, 0)->text(), QStringLiteral("4621"));
    EXPECT_EQ(kinnip->item(0, 1)->text(), QStringLiteral("Kohtutäitur"));
    kinnip->item(0, 2)->setText(QStringLiteral("25,5"));
    EXPECT_EQ(kinnip->item(0, 2)->text(), QStringLiteral("25,50"));
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT KINNIPIDAMISED_ID || ' ' || TRIM(SELGITUS) || ' ' || "
                                   "CAST(CAST(SUM_VAL AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
                                   "PALGAORDERI_KINNIPIDAMISED WHERE PALGAORDERI_HEAD_ID = :H"),
                    {{QStringLiteral("H"), fm->PalgaorderiHeadId()}})
                  .toString(),
              QStringLiteral("4621 Kohtutäitur 25.50"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PalgaOrderWindowTest, TheRowsCardAndThePersonOpenTheirWindows) {
    aken(kMakstud);
    auto* read = w<QTableWidget>("ReadDBGrid");
    ASSERT_EQ(read->rowCount(), 1);
    EXPECT_EQ(read->item(0, 4)->text(), QStringLiteral("1"));
    read->setCurrentCell(0, 0);
    w<QAction>("mnuAvaPalgaAK")->trigger();
    EXPECT_EQ(avatudKaardid, QList<int>{1}) << "the latest version of card 1";
    w<QPushButton>("btAvaIsikuKaart")->click();
    EXPECT_EQ(avatudIsikud, QList<int>{1});
    fm.reset();

    // A row typed in by hand has no card.
    aken(kMaksmata);
    w<QTableWidget>("ReadDBGrid")->setCurrentCell(0, 0);
    fm->ReadDBGridDblClick(0, 4);
    EXPECT_EQ(avatudKaardid, QList<int>{1});
}

TEST_F(PalgaOrderWindowTest, TheHistoryOpensTheChosenVersion) {
    aken(kMaksmata);
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    const int uus = fm->PalgaorderiHeadId();
    EXPECT_NE(uus, kMaksmata);
    EXPECT_TRUE(fm->IsOrder(uus));
    EXPECT_TRUE(fm->IsOrder(kMaksmata)) << "the version it replaced";
    QString pealkiri;
    int versioone = 0;
    zq::test::TTestLihtValik valik(*palk,
                                   [&](zq::db::DataSet& ds, const QString& c, const QString& k,
                                       const QString&) -> std::optional<QVariant> {
                                       pealkiri = c;
                                       versioone = ds.recordCount();
                                       ds.last();
                                       return ds.fieldByName(k).value();
                                   });
    w<QPushButton>("btAjalugu")->click();
    EXPECT_EQ(pealkiri, QStringLiteral("Palgaorderi nr.2702 ajalugu"));
    EXPECT_EQ(versioone, 2);
    EXPECT_EQ(avatudOrderid, QList<int>{kMaksmata}) << "the oldest version, last in the list";
    EXPECT_EQ(uuendatud, QList<int>{uus});
}

TEST_F(PalgaOrderWindowTest, TheOrderIsWrittenToPdfWithItsRowsAndNamedByTheFileRule) {
    aken(kMakstud);
    EXPECT_EQ(fm->GetDefaultFileName(QStringLiteral(".pdf")),
              QStringLiteral("Tasumakseorder-Demo-Mari_Maasikas-20270105-nr-2701.pdf"));
    exec({QStringLiteral("UPDATE ISIK SET E_POST = 'mari.kodu@demo.ee' WHERE ISIK_ID = (SELECT ISIK_ID FROM "
                         "ISIKUTE_POHI WHERE I_K_ID = 1)")});
    EXPECT_EQ(fm->GetEmailAadress(0), QStringLiteral("mari.kodu@demo.ee"));
    QStringList ts{QStringLiteral("X=1")};
    fm->FillTSParams(ts);
    EXPECT_EQ(ts, QStringList{QStringLiteral("PALGAORDERI_NR=2701")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.pdf"));
    ASSERT_TRUE(fm->ExportPDF(path, false)) << dialogs.Messages().join(u'|').toStdString();
    const QString text = pdfText(path);
    for (const char* osa :
         {"PALGAORDER", "Nr 2701", "Töötaja: Mari Maasikas", "PALK", "Põhipalk", "1 850,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(osa))) << osa << "\n" << text.toStdString();

    // Without the orders' transaction type nothing is written.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGAORD_TEH_LIIK'")});
    const QString teine = dir.filePath(QStringLiteral("teine.pdf"));
    EXPECT_FALSE(fm->ExportPDF(teine, false));
    EXPECT_FALSE(QFile::exists(teine));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: Tehinguliik määramata!"));
}

// The demo company holds the orders' form as the code builds it, given to
// the orders' transaction type.
TEST_F(PalgaOrderWindowTest, TheDemoFormIsStoredAsItIsBuilt) {
    openPalk();
    EXPECT_EQ(
        value(QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID AND DOK_KLASS = 11"),
              {{QStringLiteral("ID"), zq::payroll::demo::kDemoPalgaOrdVormId}})
            .toByteArray(),
        zq::printforms::printFormBytes(zq::payroll::demo::demoPalgaOrdVorm()))
        << "run palgaord_vorm_demo_gen --sql "
           "schema/demo/company/data/demo_5114_payroll_order_form_layout.sql";
    EXPECT_EQ(
        value(QStringLiteral("SELECT TRYKIVORM_ID FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'PALGAORD'")).toInt(),
        zq::payroll::demo::kDemoPalgaOrdVormId);
}

// The person look-up of the program's broker, answering as the user would.
class IsikuValik : public zq::ui::KindLookup {
public:
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        kinds << request.kind;
        request.name = QStringLiteral("Neljas Isik");
        request.result = QStringLiteral("4");
        return request.result;
    }
    QList<int> kinds;
};

// A new empty order takes its period and person from their picks, in
// either order, a typed row, and is saved as a new order.
TEST_F(PalgaOrderWindowTest, ANewEmptyOrderIsNewUntilSaved) {
    IsikuValik isikud;
    set.services.dmOtsija = &isikud;
    aken(-1, true);
    EXPECT_EQ(int(fm->State()), 5);
    EXPECT_TRUE(fm->windowTitle().endsWith(QStringLiteral(" - UUS"))) << fm->windowTitle().toStdString();
    EXPECT_TRUE(w<QAction>("mnuArvutaYle")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("btKinnita")->isEnabled());
    EXPECT_FALSE(w<QComboBox>("cbMakseviis")->isEnabled());
    w<QPushButton>("DBEdit2")->click();
    EXPECT_EQ(isikud.kinds, QList<int>{48});
    EXPECT_EQ(w<QLineEdit>("edIsik")->text(), QStringLiteral("Neljas Isik"));
    valitav = {2, QStringLiteral("Detsember 2026"), QDate(2026, 12, 1), QDate(2026, 12, 31)};
    w<QPushButton>("DBEditBtn1")->click();
    EXPECT_EQ(w<QLineEdit>("edPalgaPeriood")->text(), QStringLiteral("01.12.2026-31.12.2026"));
    w<QLineEdit>("edMakseKuup")->setText(QStringLiteral("10.01.2027"));
    w<QLineEdit>("edDokKuup")->setText(QStringLiteral("05.01.2027"));
    auto* read = w<QTableWidget>("ReadDBGrid");
    ASSERT_EQ(read->rowCount(), 1);
    read->item(0, 0)->setText(QStringLiteral("YLETUND"));
    ASSERT_EQ(read->rowCount(), 2) << dialogs.Messages().join(u'|').toStdString();
    read->item(0, 3)->setText(QStringLiteral("80"));
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    const int id = fm->PalgaorderiHeadId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(orderiVali(id, "I_K_ID || ' ' || P_PER_ID || ' ' || MAKSE_KUUP"),
              QStringLiteral("4 2 2027-01-10"));
    EXPECT_GT(orderiVali(id, "PALGAORDERI_NR").toInt(), 0);
    EXPECT_EQ(uuendatud, QList<int>{id});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Without a printer "Dokument → Trüki" of the payroll order ends in no printer
// error: it says so and offers the order's preview, from which it is saved
// as a PDF file; declined, nothing is shown.
TEST_F(PalgaOrderWindowTest, PrintingWithoutAPrinterOffersTheOrdersPreview) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    aken(kMakstud);
    const auto [taken, declined] =
        previewPagesWithoutPrinter(dialogs, [this] { w<QAction>("Trki1")->trigger(); });
    EXPECT_GT(taken, 0);
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The broker as a user answers its lists: per kind the key and name chosen,
// nothing (cancel) for a kind with no answer; what each list was asked.
class VeeruValik : public zq::ui::KindLookup {
public:
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        kysitud << QStringLiteral("%1:%2").arg(request.kind).arg(request.searchText);
        const auto v = vastused.value(request.kind);
        request.name = v.second;
        request.result = v.first;
        return request.result;
    }
    QMap<int, std::pair<QString, QString>> vastused;
    QStringList kysitud;
};

int veerg(QTableWidget* grid, const QString& nimi) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == nimi)
            return c;
    return -1;
}

// Typing into a cell of the rows grid with keys: the first opens the
// editor, Tab leaves it.
void kirjuta(QTableWidget* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(row, column);
    QTest::keyClicks(grid, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// A pay type typed in the blank row of a new order stays when the row is
// refused: "PUHK", the vacation pay of two pay types, asks for its base pay
// type in the cell beside it, and the base typed there makes the row; an
// order without its person says so by the field's caption.
TEST_F(PalgaOrderWindowTest, ATypedPayTypeStaysAndItsBasePayTypeIsAskedFor) {
    IsikuValik isikud;
    set.services.dmOtsija = &isikud;
    aken(-1, true);
    auto* read = w<QTableWidget>("ReadDBGrid");
    ASSERT_EQ(read->rowCount(), 1);
    kirjuta(read, 0, 0, QStringLiteral("PALK"));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Välja >Isik< väärtustamine on kohustuslik"));
    EXPECT_EQ(read->rowCount(), 1);
    EXPECT_EQ(read->item(0, 0)->text(), QStringLiteral("PALK"));

    w<QPushButton>("DBEdit2")->click();
    valitav = {2, QStringLiteral("Detsember 2026"), QDate(2026, 12, 1), QDate(2026, 12, 31)};
    w<QPushButton>("DBEditBtn1")->click();
    const int alus = veerg(read, QStringLiteral("TOOTASU_LIIK_ALUS"));
    ASSERT_GE(alus, 0);
    kirjuta(read, 0, 0, QStringLiteral("PUHK"));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Vajalik määrata alustasuliik!"));
    EXPECT_EQ(read->rowCount(), 1);
    EXPECT_EQ(read->item(0, 0)->text(), QStringLiteral("PUHK"));
    EXPECT_EQ(read->currentColumn(), alus);
    kirjuta(read, 0, alus, QStringLiteral("TKTASU"));
    ASSERT_EQ(read->rowCount(), 2) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(read->item(0, 0)->text(), QStringLiteral("PUHK"));
    EXPECT_EQ(read->item(0, alus)->text(), QStringLiteral("TKTASU"));
    ASSERT_EQ(fm->Order().Read().size(), size_t(1));
    EXPECT_EQ(fm->Order().Read()[0].alusTasuLiik, QStringLiteral("TKTASU"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Each look-up column of the rows grid hands its cell to the broker's list
// of the column's kind (the kind the broker's own field table gives it),
// takes the pick into the row, and the row is saved so; a cancelled list
// changes nothing; outside edit no list opens.
TEST_F(PalgaOrderWindowTest, TheRowsLookUpColumnsTakeThePickIntoTheSavedRow) {
    struct Juht {
        const char* veerg;
        const char* vastus;
        const char* nimi;
        const char* naidatav; // the column shown after the pick
        const char* naitab;
        const char* valjas; // the row's stored column
    };
    const Juht juhud[] = {
        {"TOOTASU_LIIGID_KOOD", "YLETUND", "Ületunnitasu", "TOOTASU_LIIGID_KOOD", "YLETUND",
         "TOOTASU_LIIGID_KOOD"},
        {"TOOTASU_LIIGID_NIMI", "PALK", "Põhipalk", "TOOTASU_LIIGID_KOOD", "PALK", "TOOTASU_LIIGID_KOOD"},
        {"TOOTASU_LIIK_ALUS", "PALK", "Põhipalk", "TOOTASU_LIIK_ALUS", "PALK", "TOOTASU_LIIK_ALUS"},
        {"OBJKL_KOOD", "ADMIN", "Administratsioon", "OBJKL_KOOD", "ADMIN", "OBJKL_KOOD"},
        {"OBJKL_KOOD_2", "TALLINN", "Tallinn", "OBJKL_KOOD_2", "TALLINN", "OBJKL_KOOD_2"},
        {"OBJKL_KOOD_3", "K3", "Kolmas", "OBJKL_KOOD_3", "K3", "OBJKL_KOOD_3"},
        {"PROJEKT_ID", "12", "Projekt", "PROJEKT_ID", "12", "PROJEKT_ID"},
        {"LEPING_ID", "7", "Leping", "LEPING_ID", "7", "LEPING_ID"},
    };
    VeeruValik valik;
    set.services.dmOtsija = &valik;
    aken(kMaksmata);
    zq::payroll::TdmOtsijaPalk broker(zq(), *palk);
    auto* read = w<QTableWidget>("ReadDBGrid");
    ASSERT_EQ(read->rowCount(), 1);
    for (const Juht& j : juhud) {
        SCOPED_TRACE(j.veerg);
        const int c = veerg(read, QLatin1String(j.veerg));
        ASSERT_GE(c, 0);
        zq::lookup::TFieldLookup lookup;
        ASSERT_TRUE(broker.GetFieldLookup(QLatin1String(j.veerg), lookup));
        valik.vastused = {{lookup.kind, {QLatin1String(j.vastus), QLatin1String(j.nimi)}}};
        valik.kysitud.clear();
        fm->ReadDBGridDblClick(0, c);
        EXPECT_EQ(valik.kysitud, QStringList()) << "a saved order opens no list";

        w<QPushButton>("btMuuda")->click();
        ASSERT_EQ(int(fm->State()), 3);
        const QString enne = read->item(0, c)->text();
        valik.vastused.clear();
        fm->ReadDBGridDblClick(0, c);
        EXPECT_EQ(valik.kysitud, QStringList{QStringLiteral("%1:%2").arg(lookup.kind).arg(enne)});
        EXPECT_EQ(read->item(0, c)->text(), enne) << "cancelled";

        valik.vastused = {{lookup.kind, {QLatin1String(j.vastus), QLatin1String(j.nimi)}}};
        fm->ReadDBGridDblClick(0, c);
        EXPECT_EQ(read->item(0, veerg(read, QLatin1String(j.naidatav)))->text(), QLatin1String(j.naitab));
        w<QPushButton>("btOk")->click();
        ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT TRIM(CAST(%1 AS VARCHAR(30))) FROM PALGAORDERI_READ WHERE "
                                       "PALGAORDERI_HEAD_ID = :H")
                            .arg(QLatin1String(j.valjas)),
                        {{QStringLiteral("H"), fm->PalgaorderiHeadId()}})
                      .toString(),
                  QLatin1String(j.naitab));
    }
    EXPECT_EQ(read->item(0, veerg(read, QStringLiteral("TOOTASU_LIIGID_NIMI")))->text().isEmpty(), false)
        << "the pay type's name is shown";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The base pay type of a row with no pay type yet is refused before any
// list opens; the blank row's dimensions wait for its pay type; F2 opens
// a picked cell's list.
TEST_F(PalgaOrderWindowTest, TheBlankRowsBaseAndDimensionsOpenNoList) {
    VeeruValik valik;
    set.services.dmOtsija = &valik;
    aken(kMaksmata);
    w<QPushButton>("btMuuda")->click();
    auto* read = w<QTableWidget>("ReadDBGrid");
    ASSERT_EQ(read->rowCount(), 2);
    fm->ReadDBGridDblClick(1, veerg(read, QStringLiteral("TOOTASU_LIIK_ALUS")));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Tasuliik määramata!"));
    fm->ReadDBGridDblClick(1, veerg(read, QStringLiteral("OBJKL_KOOD")));
    EXPECT_EQ(valik.kysitud, QStringList());
    // F2 on a picked cell of a row opens its list as the double click does.
    valik.vastused = {{82, {QStringLiteral("ADMIN"), QStringLiteral("Administratsioon")}}};
    read->setFocus();
    read->setCurrentCell(0, veerg(read, QStringLiteral("OBJKL_KOOD")));
    QTest::keyClick(read, Qt::Key_F2);
    EXPECT_EQ(valik.kysitud, QStringList{QStringLiteral("82:")});
    EXPECT_EQ(read->item(0, veerg(read, QStringLiteral("OBJKL_KOOD")))->text(), QStringLiteral("ADMIN"));
    valik.kysitud.clear();
    valik.vastused.clear();
    valik.vastused = {{25, {QStringLiteral("YLETUND"), QStringLiteral("Ületunnitasu")}}};
    fm->ReadDBGridDblClick(1, veerg(read, QStringLiteral("TOOTASU_LIIGID_KOOD")));
    EXPECT_EQ(read->rowCount(), 3) << "the picked pay type makes a row";
    EXPECT_EQ(read->item(1, 0)->text(), QStringLiteral("YLETUND"));
}

// The deductions grid: a standing deduction brings its recipient (a
// partner on one, a person on the other), each recipient column picks a
// person or a partner through the broker's list of its kind, one recipient
// replacing the other, a cancelled list changes nothing, and the order is
// saved so; the order's computation and its edit copy keep the recipients.
TEST_F(PalgaOrderWindowTest, ADeductionsRecipientIsTakenAndPickedAndSaved) {
    openPalk();
    exec({QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, "
                         "KP_VALEM, KP_SAAJA_PART_ID) VALUES (4700, 4, 'Elatis', '2026-01-01', '50', 1)"),
          QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, "
                         "KP_VALEM, KP_SAAJA_I_K_ID) VALUES (4701, 4, 'Laen', '2026-06-01', '20', 1)")});
    VeeruValik valik;
    set.services.dmOtsija = &valik;
    aken(kMaksmata);
    auto* kinnip = w<QTableWidget>("KinnipidamDBGrid");
    auto saajad = [this] {
        return value(
                   QStringLiteral("SELECT LIST(KINNIPIDAMISED_ID || ':' || COALESCE(KP_SAAJA_I_K_ID, '-') || "
                                  "':' || COALESCE(KP_SAAJA_PART_ID, '-'), ' ') FROM "
                                  "PALGAORDERI_KINNIPIDAMISED WHERE PALGAORDERI_HEAD_ID = :H"),
                   {{QStringLiteral("H"), fm->PalgaorderiHeadId()}})
            .toString();
    };
    // What the grid shows of the same, while the order is in edit.
    auto naha = [kinnip] {
        QStringList read;
        for (int r = 0; r < kinnip->rowCount(); ++r) {
            auto v = [&](const char* c) {
                const QString t = kinnip->item(r, veerg(kinnip, QLatin1String(c)))->text();
                return t.isEmpty() ? QStringLiteral("-") : t;
            };
            read << v("KINNIPIDAMISED_ID") + u':' + v("KP_SAAJA_I_K_ID") + u':' + v("KP_SAAJA_PART_ID");
        }
        return read.join(u' ');
    };
    auto lahter = [kinnip](const char* v) {
        return kinnip->item(0, veerg(kinnip, QLatin1String(v)))->text();
    };
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    w<QAction>("mnuArvutaYle")->trigger();
    w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(naha(), QStringLiteral("4700:-:1 4701:1:-")) << "computed with the standing recipients";
    ASSERT_EQ(kinnip->rowCount(), 2);
    EXPECT_EQ(lahter("KP_SAAJA_PART_NIMI"), QStringLiteral("Põhjala Puit OÜ"));
    EXPECT_EQ(kinnip->item(1, veerg(kinnip, QStringLiteral("KP_SAAJA_KOGUNIMI")))->text(),
              QStringLiteral("Mari Maasikas"));

    // The first row takes the other deduction, and with it its person.
    whenModal([](QWidget* d) {
        auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(d);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->LocateValue(QStringLiteral("4701")));
        list->AcceptChoice();
    });
    fm->KinnipidamDBGridEditButtonClick(0, 0);
    EXPECT_EQ(naha(), QStringLiteral("4701:1:- 4701:1:-"));
    EXPECT_EQ(lahter("KP_SAAJA_PART_ID"), QString());

    struct Juht {
        const char* veerg;
        int kind;
        const char* vastus;
        const char* saajad;
        const char* nimeVeerg;
        const char* nimi;
    };
    const Juht juhud[] = {
        {"KP_SAAJA_PART_ID", 14, "1", "4701:-:1 4701:1:-", "KP_SAAJA_PART_NIMI", "Põhjala Puit OÜ"},
        {"KP_SAAJA_KOGUNIMI", 48, "4", "4701:4:- 4701:1:-", "KP_SAAJA_KOGUNIMI", ""},
        {"KP_SAAJA_PART_NIMI", 14, "2", "4701:-:2 4701:1:-", "KP_SAAJA_PART_NIMI", "Lõuna Logistika AS"},
        {"KP_SAAJA_I_K_ID", 48, "1", "4701:1:- 4701:1:-", "KP_SAAJA_KOGUNIMI", "Mari Maasikas"},
    };
    for (const Juht& j : juhud) {
        SCOPED_TRACE(j.veerg);
        zq::payroll::TdmOtsijaPalk broker(zq(), *palk);
        zq::lookup::TFieldLookup lookup;
        ASSERT_TRUE(broker.GetFieldLookup(QLatin1String(j.veerg), lookup));
        EXPECT_EQ(lookup.kind, j.kind) << "the broker's own kind for the column";
        const int c = veerg(kinnip, QLatin1String(j.veerg));
        const QString enne = naha();
        valik.vastused.clear();
        valik.kysitud.clear();
        fm->KinnipidamDBGridEditButtonClick(0, c);
        EXPECT_EQ(valik.kysitud,
                  QStringList{QStringLiteral("%1:%2").arg(j.kind).arg(kinnip->item(0, c)->text())});
        EXPECT_EQ(naha(), enne) << "cancelled";
        valik.vastused = {{j.kind, {QLatin1String(j.vastus), QString()}}};
        fm->KinnipidamDBGridEditButtonClick(0, c);
        EXPECT_EQ(naha(), QLatin1String(j.saajad));
        if (*j.nimi) {
            EXPECT_EQ(lahter(j.nimeVeerg), QString::fromUtf8(j.nimi));
        }
    }
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(saajad(), QStringLiteral("4701:1:- 4701:1:-"));
    valik.kysitud.clear();
    fm->KinnipidamDBGridEditButtonClick(0, veerg(kinnip, QStringLiteral("KP_SAAJA_PART_ID")));
    EXPECT_EQ(valik.kysitud, QStringList()) << "a saved order opens no list";
    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    EXPECT_EQ(naha(), QStringLiteral("4701:1:- 4701:1:-")) << "the edit copy keeps them";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The taxes grid: in edit a tax row takes another tax kind from the
// broker's tax-kind list and is saved so; the currency column is the
// order's and opens no list; a saved order opens none.
TEST_F(PalgaOrderWindowTest, ATaxRowPicksItsTaxKindInEditOnly) {
    VeeruValik valik;
    set.services.dmOtsija = &valik;
    aken(kMaksmata);
    w<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto* maksud = w<QTableWidget>("MaksudDBGrid");
    ASSERT_GT(maksud->rowCount(), 0);
    const int ml = veerg(maksud, QStringLiteral("ML_KOOD"));
    const int val = veerg(maksud, QStringLiteral("VAL_KOOD"));
    EXPECT_EQ(maksud->item(0, val)->text(), QStringLiteral("EUR"));
    valik.vastused = {{51, {QStringLiteral("TKA"), QStringLiteral("Töötuskindlustus (tööandja)")}}};
    fm->MaksudDBGridEditButtonClick(0, ml);
    EXPECT_EQ(valik.kysitud, QStringList());

    w<QPushButton>("btMuuda")->click();
    ASSERT_EQ(int(fm->State()), 3);
    const QString enne = maksud->item(0, ml)->text();
    fm->MaksudDBGridEditButtonClick(0, val);
    EXPECT_EQ(valik.kysitud, QStringList()) << "the order's currency";
    valik.vastused.clear();
    fm->MaksudDBGridEditButtonClick(0, ml);
    EXPECT_EQ(valik.kysitud, QStringList{QStringLiteral("51:") + enne});
    EXPECT_EQ(maksud->item(0, ml)->text(), enne) << "cancelled";
    valik.vastused = {{51, {QStringLiteral("TKA"), QStringLiteral("Töötuskindlustus (tööandja)")}}};
    fm->MaksudDBGridEditButtonClick(0, ml);
    EXPECT_EQ(maksud->item(0, ml)->text(), QStringLiteral("TKA"));
    w<QPushButton>("btOk")->click();
    ASSERT_EQ(int(fm->State()), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 TRIM(ML_KOOD) FROM PALGAORDERI_MAKSUD WHERE "
                                   "PALGAORDERI_HEAD_ID = :H ORDER BY PALGAORDERI_MAKSUD_ID"),
                    {{QStringLiteral("H"), fm->PalgaorderiHeadId()}})
                  .toString(),
              QStringLiteral("TKA"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The order window at the programs' first size: within the client area of
// an 808 x 582 main window, with the head's fields, the pay-out fields and
// the total in sight, at least four rows of the rows grid, the buttons in
// reach and every date whole.
TEST_F(PalgaOrderWindowTest, TheOrderFitsTheFirstSize) {
    for (const int id : {kMakstud, kMaksmata}) {
        SCOPED_TRACE(id);
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        FirstSizeMainWindow main;
        auto* order = new TfmPalgaOrder(set.services, *palk, *palgaDokSeaded, &seosed, id, 0, false);
        main.open(order);
        EXPECT_EQ(main.misfit(*order), std::string());
        EXPECT_EQ(main.cutOff(*order, {"panHead", "panButtons"}), std::string());
        // Every total in sight, each with its caption.
        const QString kokku = child<QLabel>(order, QStringLiteral("lblKokku"))->text();
        for (const char* caption :
             {"TööpPer: ", "TööpArvest: ", "PõhiTasuMäär: ", "TasudKokku: ", "Kinnipidamised: ",
              "KinnipMaksud: ", "VäljaMaksta: ", "Valuuta: ", "MaksuVaba: "})
            EXPECT_TRUE(kokku.contains(QString::fromUtf8(caption))) << caption << ' ' << kokku.toStdString();
        EXPECT_GE(FirstSizeMainWindow::rowsShown(*child<QTableView>(order, QStringLiteral("ReadDBGrid"))), 4);
        for (const char* name : {"edDokKuup", "edMakseKuup", "edMakstaKuup", "edVmDokKuup"}) {
            auto* edit = child<QLineEdit>(order, QString::fromLatin1(name));
            if (!edit->isVisibleTo(order))
                continue;
            EXPECT_TRUE(FirstSizeMainWindow::textFits(*edit)) << name << ' ' << edit->text().toStdString();
            EXPECT_GE(edit->width(), zq::db::DateEditWidth(*edit)) << name;
        }
        EXPECT_EQ(child<QLineEdit>(order, QStringLiteral("edDokKuup"))->text().size(), 10);
        auto* period = child<QLineEdit>(order, QStringLiteral("edPalgaPeriood"));
        EXPECT_EQ(period->text(), QStringLiteral("01.12.2026-31.12.2026"));
        EXPECT_TRUE(FirstSizeMainWindow::textFits(*period)) << "the period whole";
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
