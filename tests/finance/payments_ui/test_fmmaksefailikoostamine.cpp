// The older payment composition window on the demo company: its own account
// and format list, the option rules, and "Salvesta" over composed payments.

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/date_text.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/payments_ui/fmmaksefailikoostamine.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefailikoostamine.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/dlgcalendar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payments::TfmMakseFailiKoostamine;
using zq::util::DialogAnswer;

// Opens the window on the logged-in demo company with scripted dialogs in place of real ones.
// Tests work on the window's widgets by object name and check the composed payments in the tables
// of moodul().
class VanaAken : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // Installed before the login and the window, so that a message from either lands in the
        // script instead of opening a box.
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // With the generator at 9 the next document number is 10, the number from which the save
        // test counts.
        execAsOwner(sysFirma, {QStringLiteral("SET GENERATOR MK_EXP_VM_DOK_NR_GEN TO 9")});
        // The documents directory points into the test's folder but is not created here. That is
        // why the first save asks whether to create it.
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"),
                         folder.file(QStringLiteral("dokumendid")));
        w = new TfmMakseFailiKoostamine(set.services, *dm);
        w->AfterConstruction();
    }
    void TearDown() override {
        // The window works on the data module by reference, so it is deleted while the module
        // still exists. The ini file's name is also asked from the module, hence its removal
        // before dm.reset().
        delete w;
        QFile::remove(dm->GetFirmaIniFileName());
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    template <class W> W* osa(const char* name) { return child<W>(w, QString::fromLatin1(name)); }
    // One payment of an invoice due in three days, as a drop gives it.
    void lisaArve() {
        // Stands in for the report's rows: the fields are declared before open(), then one row is
        // added and posted.
        zq::db::MemDataSet read;
        for (const char* f : {"PART_ID", "KANDE_HEAD_ID"})
            read.addField(QString::fromLatin1(f), zq::db::FieldType::Integer);
        for (const char* f : {"PART_NIMI", "VAL_KOOD", "DOK_TEG_NR", "SELGITUS"})
            read.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 100);
        read.addField(QStringLiteral("DOK_VOLG"), zq::db::FieldType::Numeric).setScale(2);
        read.addField(QStringLiteral("RES_KUUP"), zq::db::FieldType::Date);
        read.open();
        read.append();
        read.setValue(QStringLiteral("PART_ID"), 1);
        read.setValue(QStringLiteral("KANDE_HEAD_ID"), 1);
        read.setValue(QStringLiteral("PART_NIMI"), QStringLiteral("Põhjala Puit"));
        read.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        read.setValue(QStringLiteral("DOK_TEG_NR"), QStringLiteral("A-7"));
        // 123450 with two decimals is 1234.50.
        read.setValue(QStringLiteral("DOK_VOLG"), Decimal(123450, 2).toVariant());
        // Counted from today, so that the due date lies ahead whenever the test runs.
        read.setValue(QStringLiteral("RES_KUUP"), QDate::currentDate().addDays(3));
        read.post();
        // No partner dataset is passed, just the invoice rows.
        w->moodul().LisaArvedAruandest(nullptr, read, false);
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::ledger::TdmZQMainData> dm;
    WindowServicesSet set;
    TfmMakseFailiKoostamine* w = nullptr;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

TEST_F(VanaAken, TheMainAccountIsChosenAndItsBankOffersTheTextLayouts) {
    // Swedbank's three-digit code gives the credit transfer and both text layouts.
    auto* formaadid = osa<QComboBox>("cbFormaadiValik");
    ASSERT_EQ(formaadid->count(), 3);
    EXPECT_EQ(formaadid->itemText(0), QStringLiteral("ISO_XML"));
    EXPECT_TRUE(formaadid->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maksefaili koostamine: 221020145685, Swedbank"));
    EXPECT_TRUE(w->GetViitenumbridEraldi());
    // LHV's account alone offers its own layouts too.
    auto* kontod = osa<QComboBox>("dblcbOmaPangaKonto");
    // The account is looked up by the item's data, not by its caption.
    kontod->setCurrentIndex(kontod->findData(2));
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand to make the window follow the new account.
    Q_EMIT kontod->activated(kontod->currentIndex());
    EXPECT_EQ(formaadid->count(), 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maksefaili koostamine: 770000123453, LHV Pank"));
}

// One click and the state in which the three check boxes must be after it.
struct ValikuJuhtum {
    const char* klikk;
    bool iga, kuupaevad, tuleta;
};

TEST_F(VanaAken, TheOptionsFollowEachOther) {
    const ValikuJuhtum juhud[] = {
        {"cbArvedEraldi", true, false, true},
        {"cbMakseVaartusPaevadEraldi", false, true, true},
        {"cbMakseKuupVaartusPaevaks", false, false, false},
    };
    // The clicks build on each other, so the order of the cases matters. The first turns separate
    // invoices on. The second turns separate value dates on, which switches separate invoices off.
    // The third clears the derived value date, and separate value dates go off with it.
    for (const ValikuJuhtum& j : juhud) {
        SCOPED_TRACE(j.klikk);
        osa<QCheckBox>(j.klikk)->click();
        EXPECT_EQ(osa<QCheckBox>("cbArvedEraldi")->isChecked(), j.iga);
        EXPECT_EQ(osa<QCheckBox>("cbMakseVaartusPaevadEraldi")->isChecked(), j.kuupaevad);
        EXPECT_EQ(osa<QCheckBox>("cbMakseKuupVaartusPaevaks")->isChecked(), j.tuleta);
    }
}

TEST_F(VanaAken, SaveWritesTheComposedPaymentsAndKeepsThem) {
    lisaArve();
    // Compares no further than the first digit of 1234.50, which leaves the number's formatting
    // out of the check.
    EXPECT_TRUE(osa<QLabel>("lblTasudaKokku")->text().startsWith(QStringLiteral("Tasuda kokku: 1")))
        << osa<QLabel>("lblTasudaKokku")->text().toStdString();

    // Saved twice, because the composed payments stay in the window and must give a valid file
    // again under a new number.
    for (int kord = 0; kord < 2; ++kord) {
        dialogs.answerInput(QString::number(10 + kord), QStringLiteral("esimese väljamaksedokumendi number"));
        // Just the first round needs this answer, since the directory exists from then on.
        if (kord == 0)
            dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
        osa<QPushButton>("btMakseKorrGen")->click();
        // One file in the second round as well: the list holds the files of the latest save and
        // does not grow.
        ASSERT_EQ(w->moodul().SalvestatudFailid().size(), 1) << dialogs.Messages().join(u'|').toStdString();
        QFile f(w->moodul().SalvestatudFailid().first());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        EXPECT_EQ(painSchemaErrors(xml), QStringList());
        // The instruction id is the number typed into the prompt, 10 and then 11.
        EXPECT_EQ(PainDoc(xml).texts(QStringLiteral("//p:InstrId")), QStringList{QString::number(10 + kord)});
        EXPECT_EQ(PainDoc(xml).texts(QStringLiteral("//p:Ustrd")), QStringList{QStringLiteral("Arve A-7")});
    }
    // GEN_ID with a step of 0 reads the generator without moving it. It stood at 9, and the last
    // number used was 11.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT GEN_ID(MK_EXP_VM_DOK_NR_GEN, 0) FROM RDB$DATABASE"))
            .toInt(),
        11);
    EXPECT_EQ(w->moodul().tamPartnerid().recordCount(), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Finds a grid column by its dataset field, so captions and column order may change. It returns -1
// for a field without a column, which the caller notices as an invalid index.
int veerg(QTableView* grid, const char* field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() ==
            QLatin1String(field))
            return c;
    return -1;
}

// The urgency and the bearer of the charges are picked by name from their
// lists and stored as their codes; the value-date cell and the default value
// date open the calendar on their own day (the default on today when empty).
TEST_F(VanaAken, PaymentColumnsPickFromTheirListsAndTheCalendar) {
    lisaArve();
    auto* grid = osa<QTableView>("grPartnerid");
    zq::db::MemDataSet& maksed = w->moodul().tamPartnerid();
    ASSERT_EQ(maksed.recordCount(), 1);
    struct Juhtum {
        const char* field;
        QStringList items;
        const char* choice;
        // The code is not simply the position in the list: Ekspress and Saaja are both third, yet
        // they are stored as 3 and 2.
        int code;
    } juhud[] = {
        {"MAKSETYYP",
         {QStringLiteral("Tavaline"), QStringLiteral("Kiir"), QStringLiteral("Ekspress")},
         "Ekspress",
         3},
        {"MAKSE_PANGAKULUD",
         {QStringLiteral("Kahasse"), QStringLiteral("Maksja"), QStringLiteral("Saaja")},
         "Saaja",
         2},
    };
    for (const Juhtum& j : juhud) {
        SCOPED_TRACE(j.field);
        const QModelIndex cell = grid->model()->index(0, veerg(grid, j.field));
        ASSERT_TRUE(cell.isValid());
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // The editor exists only after edit() and is found by a name made of a prefix and the
        // field.
        auto* combo = grid->findChild<QComboBox*>(QStringLiteral("cbCell") + QLatin1String(j.field));
        ASSERT_TRUE(combo);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, j.items);
        // A new payment is an ordinary one whose payer bears the charges.
        EXPECT_EQ(combo->currentText(), j.code == 3 ? QStringLiteral("Tavaline") : QStringLiteral("Maksja"));
        combo->setCurrentIndex(combo->findText(QLatin1String(j.choice)));
        // These two delegate signals are what a view waits for when editing ends. Without
        // commitData the choice would stay in the combo box and never reach the dataset.
        Q_EMIT grid->itemDelegate()->commitData(combo);
        Q_EMIT grid->itemDelegate()->closeEditor(combo);
        EXPECT_EQ(maksed.fieldByName(QLatin1String(j.field)).value().toInt(), j.code);
        // The dataset now holds the code while the cell still shows the name.
        EXPECT_EQ(grid->model()->data(cell).toString(), QLatin1String(j.choice));
    }

    const QDate tahtaeg = QDate::currentDate().addDays(3);
    // The value date was taken over from the invoice's due date, three days from today.
    ASSERT_EQ(maksed.fieldByName(QStringLiteral("VAARTUSPAEV")).value().toDate(), tahtaeg);
    const QModelIndex paev = grid->model()->index(0, veerg(grid, "VAARTUSPAEV"));
    grid->setCurrentIndex(paev);
    grid->edit(paev);
    auto* lahter = grid->findChild<zq::db::TEditBtn*>(QStringLiteral("edCellVAARTUSPAEV"));
    ASSERT_TRUE(lahter);
    auto* vaikimisi = osa<zq::db::TEditBtn>("edMakseVaartusPaev");
    struct Kalender {
        zq::db::TEditBtn* edit;
        // The day on which the calendar must open: the cell's own date, or today for the empty
        // default edit.
        QDate start;
    } kalendrid[] = {{lahter, tahtaeg}, {vaikimisi, QDate::currentDate()}};
    for (const Kalender& k : kalendrid) {
        SCOPED_TRACE(k.edit->objectName().toStdString());
        // Invalid until a calendar is seen, so the comparison below also fails if none opened.
        QDate naidatud;
        // Notes the day shown, moves one day on with the right arrow and accepts with Return.
        // Other windows are ignored. The driver must exist before btnClick, which opens the
        // calendar.
        ModalDriver driver([&](QWidget* dlg) {
            if (auto* calendar = qobject_cast<zq::ui::TdlgCalendar*>(dlg)) {
                naidatud = calendar->date();
                QTest::keyClick(calendar, Qt::Key_Right);
                QTest::keyClick(calendar, Qt::Key_Return);
            }
        });
        Q_EMIT k.edit->btnClick();
        EXPECT_EQ(naidatud, k.start);
    }
    // Due date plus one, so today plus four: the picked day went through the cell into the
    // dataset.
    EXPECT_EQ(maksed.fieldByName(QStringLiteral("VAARTUSPAEV")).value().toDate(), tahtaeg.addDays(1));
    EXPECT_EQ(vaikimisi->text(), zq::util::DateText(QDate::currentDate().addDays(1)));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The payables report of the demo company dragged in: a whole partner from
// the partner grid, then one of its invoices again from the rows grid.
TEST_F(VanaAken, ARealReportsPartnerAndInvoiceDropBecomePayments) {
    // A supplier of its own with two open invoices on a payables account.
    QStringList sql{
        QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2999', "
                       "'Võlad testis', 'PAS', 2)"),
        QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                       "VALUES (90, 1, 0, 'Testtarnija', 'TT90', 'EE')"),
        QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (90, 2, 9090)"),
        QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2999', 9090)")};
    // The head number also gives the due date: 9001 - 8995 = 6 and 9002 - 8995 = 7 days from
    // today. The two invoices therefore never share a value date.
    for (int head : {9001, 9002}) {
        sql << QStringLiteral(
                   "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, "
                   "DOK_TYYP, DOK_TEG_NR) VALUES (%1, %1, 0, CURRENT_DATE - 10, CURRENT_DATE - 10, "
                   "CURRENT_DATE + %2, 'ARVE', 'T-%1')")
                   .arg(head)
                   .arg(head - 8995);
        // The debt stands on the credit side, 100 for head 9001 and 50 for 9002.
        sql << QStringLiteral(
                   "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, "
                   "D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES (%1, '2999', 9090, NULL, 0, %2, 0, %2, "
                   "'EUR')")
                   .arg(head)
                   .arg(head == 9001 ? 100 : 50);
    }
    execAsOwner(sysFirma, sql);
    // The report's "(vana)" item asks the program for a window of this kind.
    struct MakseAknad : zq::statements::TDebKredMakseAknad {
        void OpenMakseFail(zq::statements::TfmDebKredVolgEtteAru&) override {}
        void OpenMakseFailVana(zq::statements::TfmDebKredVolgEtteAru&) override { ++avatud; }
        int avatud = 0;
    } makseAknad;
    zq::statements::TfmDebKredVolgEtteAru aruanne(
        set.services, dm->GetFirmaBaas(), zq::finance::DebKredMode::Payables,
        QStringLiteral("Tarnijatele võlad ja ettemaksud"), nullptr, nullptr, &makseAknad);
    zq::finance::DebKredVolgParams p;
    p.grupeeri = 1;
    aruanne.SetParams(p);
    aruanne.SeaMurdepaevad(QStringLiteral("-3,0,7,21"));
    aruanne.RunReport();
    auto* pais = child<zq::db::MemDataSet>(&aruanne, QStringLiteral("tamAruPais"));
    auto* read = child<zq::db::MemDataSet>(&aruanne, QStringLiteral("tamAruRead"));
    // Moves the report to the partner to be dragged. The rows dataset then holds that partner's
    // two invoices.
    ASSERT_TRUE(pais->locate(QStringLiteral("PART_ID"), 90));
    const int partId = 90;
    const int ridu = read->recordCount();
    ASSERT_EQ(ridu, 2);
    auto* peaGrid = child<QTableView>(&aruanne, QStringLiteral("DBGrid1"));
    auto* reaGrid = child<QTableView>(&aruanne, QStringLiteral("dgrAruRead"));
    // A drag that comes from neither of the report's grids is refused; here the window itself is
    // the source.
    EXPECT_FALSE(w->grPartneridDragDrop(w));
    // The source may be a grid's viewport, as here, or the grid itself, as in the second drop.
    ASSERT_TRUE(w->grPartneridDragDrop(peaGrid->viewport()));
    zq::db::MemDataSet& arved = w->moodul().tamArved();
    // The invoice table is filtered, so the filter is lifted to count the rows of both payments
    // and put back before going on.
    arved.setFiltered(false);
    EXPECT_EQ(arved.recordCount(), ridu);
    arved.setFiltered(true);
    ASSERT_TRUE(w->moodul().tamPartnerid().locate(QStringLiteral("PART_ID"), partId));
    // Due in 6 and 7 days: each due date is a payment of its own.
    EXPECT_EQ(w->moodul().tamPartnerid().recordCount(), 2);
    // 100.00 + 50.00, written as 15000 with two decimals.
    EXPECT_EQ(w->moodul().TasudaKokku(), Decimal(15000, 2));
    // The same invoice from the rows grid is already there.
    read->first();
    // The drop is accepted, but an invoice already taken is not added again: the count stays at
    // two and no message appears.
    ASSERT_TRUE(w->grPartneridDragDrop(reaGrid));
    arved.setFiltered(false);
    EXPECT_EQ(arved.recordCount(), ridu);
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // A reference, so it shows the counter's value after the menu item has run.
    const int& avatud = makseAknad.avatud;
    auto* vana = child<QAction>(&aruanne, QStringLiteral("mnuMakseFailVana"));
    EXPECT_EQ(vana->text(), QStringLiteral("Maksefaili koostamine (vana)"));
    // The report passes the request on to the object it was given, and that object must have been
    // asked exactly once.
    vana->trigger();
    EXPECT_EQ(avatud, 1);
}

} // namespace
} // namespace zq::test
