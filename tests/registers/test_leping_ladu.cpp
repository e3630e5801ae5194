// The warehouse contract form of a company whose contracts keep their data
// in LEPING: partner, reference number with its generation, dates, terms
// and comment, driven through the contracts list with real key events.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/terms/tingimused.h"
#include "registers/fmlepinguandmedladu.h"
#include "registers/fmlepingudlist.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_partner.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/partner_data_host.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/lookup/otsija.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace zq::test;
using namespace zq::registers;
using zq::util::DialogAnswer;

namespace {

// Fixture that owns the ledger modules the form works with, while windows.services holds plain
// pointers to them. A test calls open() first, then inForm(), which hands the opened form to the
// test's own step.
class WarehouseContractForm : public RegistersTest {
protected:
    void TearDown() override {
        // The service pointers are cleared while the modules still exist, so that nothing reached
        // through windows.services can lead to a destroyed module.
        windows.services.dmTingimused = nullptr;
        windows.services.dmLaduMainData = nullptr;
        windows.services.dmPartnerData = nullptr;
        windows.services.dmOtsija = nullptr;
        // Modules go in the reverse of the order they are made in open(): tingimused was built on
        // ladu and partners, and ladu on partners. The base TearDown comes last, since these
        // modules were all built on the main data that openAs() returned.
        tingimused.reset();
        ladu.reset();
        partners.reset();
        broker.reset();
        RegistersTest::TearDown();
    }

    // The demo company, with the warehouse module when asked, and the
    // warehouse main data and terms modules the program makes after the
    // login.
    zq::ledger::TdmZQMainData& open(bool warehouse) {
        // The company row is written before openAs(), so the company is opened with the warehouse
        // switch and the number length already in place. The length 7 is what the first test later
        // expects of a generated reference number.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET KASUTA_LADU = :L, VIITE_NR_PIKKUS = 7 "
                                    "WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("L"), warehouse ? 1 : 0}});
        zq::ledger::TdmZQMainData& m = openAs();
        // The order is forced by the constructors: ladu takes partners, and tingimused takes both.
        // The services get their pointers once the three exist.
        partners = std::make_unique<zq::partners::TdmPartnerData>(m, &partnerHost);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(m, *partners);
        tingimused = std::make_unique<zq::ledger::terms::TdmTingimused>(m, *partners, *ladu);
        windows.services.dmPartnerData = partners.get();
        windows.services.dmLaduMainData = ladu.get();
        windows.services.dmTingimused = tingimused.get();
        return m;
    }

    // Opens the contract found by the name in the form and runs the step.
    void inForm(zq::ledger::TdmZQMainData& m, const QString& name, bool replacement,
                const std::function<void(TfmLepinguAndmedLadu*)>& step) {
        auto list = showList<TfmLepingudList>(&m.trBaasAndmed(), true);
        // Set before the form is opened from this list. With true, the form refuses to choose a
        // partner, which the second test relies on.
        list->Replacement = replacement;
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), name);
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
        // One matching row is required, because btMuuda opens the contract found by the search. A
        // failed ASSERT here leaves this helper but not the calling test, whose later checks still
        // run.
        ASSERT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
        bool seen = false;
        // The handler is armed before the click that opens the modal form. The step has to end by
        // closing the form, with btOk or btCancel, so that the click below can come back.
        whenModal([&](QWidget* w) {
            auto* form = qobject_cast<TfmLepinguAndmedLadu*>(w);
            ASSERT_NE(form, nullptr);
            seen = true;
            step(form);
        });
        click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
        // Catches the case where no form opened or a form of another class came up; without it the
        // checks inside the step would be skipped in silence.
        EXPECT_TRUE(seen);
    }

    // Declared before partners, which is given its address: members are destroyed in reverse
    // order, so the host outlives the module.
    TestPartnerDataHost partnerHost;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> tingimused;
    // Made by the partner list test alone. Elsewhere it stays null, and resetting it in TearDown
    // then does nothing.
    std::unique_ptr<zq::lookup::TdmOtsija> broker;
};

TEST_F(WarehouseContractForm, TermsDatesCommentAndANewReferenceNumberAreSaved) {
    zq::ledger::TdmZQMainData& m = open(true);
    QString pickedField;
    // Stands in for the term picker: it notes which field was asked for and returns false, so
    // nothing is chosen. TARNE_T_ID is therefore still 1 when the saved row is read at the end.
    partnerHost.lookupForField = [&](zq::db::Field& f, const QString&) {
        pickedField = f.fieldName();
        return false;
    };
    // Filled inside the form's step and compared after the form has closed, hence declared outside
    // the lambda.
    QString oldNumber, newNumber;
    inForm(m, QStringLiteral("Puitmaterjali"), false, [&](TfmLepinguAndmedLadu* form) {
        // The panel shows because open(true) set KASUTA_LADU to 1. isVisibleTo() asks about the
        // panel's own state within the form, whether or not the form itself is on screen.
        EXPECT_TRUE(zq::test::child<QWidget>(*form, QStringLiteral("panLaoAsjad"))->isVisibleTo(form));
        EXPECT_FALSE(zq::test::child<QWidget>(*form, QStringLiteral("panArveYlemPiir"))
                         ->isVisibleTo(form)); // no services table
        EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edPartNimi"))->text(),
                  QStringLiteral("Põhjala Puit OÜ"));
        EXPECT_EQ(zq::test::child<QComboBox>(*form, QStringLiteral("dblcMakseT"))->currentText(),
                  QStringLiteral("30 päeva"));
        EXPECT_EQ(zq::test::child<QComboBox>(*form, QStringLiteral("dblcTarneT"))->currentText(),
                  QStringLiteral("Kohaletoimetamine"));
        activate(form);
        zq::test::child<QComboBox>(*form, QStringLiteral("dblcMakseT"))->setFocus();
        // Typing moves the combo to the item that begins with the typed text: from "30 päeva", the
        // keys "14" lead to "14 päeva", which is saved as MAKSE_T_ID 1.
        QTest::keyClicks(zq::test::child<QComboBox>(*form, QStringLiteral("dblcMakseT")),
                         QStringLiteral("14"));
        EXPECT_EQ(zq::test::child<QComboBox>(*form, QStringLiteral("dblcMakseT"))->currentText(),
                  QStringLiteral("14 päeva"));
        // Alt+O opens the term's picker.
        zq::test::child<QComboBox>(*form, QStringLiteral("dblcTarneT"))->setFocus();
        QTest::keyClick(zq::test::child<QComboBox>(*form, QStringLiteral("dblcTarneT")), Qt::Key_O,
                        Qt::AltModifier);
        EXPECT_EQ(pickedField, QStringLiteral("TARNE_T_ID"));
        // Emptied so that the second shortcut has to fill it by itself; the value left by Alt+O
        // would otherwise satisfy the next check.
        pickedField.clear();
        // The same picker also answers to Alt with the slash of the numeric keypad, hence the
        // extra keypad modifier.
        QTest::keyClick(zq::test::child<QComboBox>(*form, QStringLiteral("dblcTarneT")), Qt::Key_Slash,
                        Qt::AltModifier | Qt::KeypadModifier);
        EXPECT_EQ(pickedField, QStringLiteral("TARNE_T_ID"));

        // An existing number is replaced only when the user agrees.
        oldNumber = zq::test::child<QLineEdit>(*form, QStringLiteral("edViiteNr"))->text();
        // The answer is prepared before the click, for a question containing this text. After No
        // the edit must still hold the old number, and after Yes a new one is read from it.
        dialogs.Answer(DialogAnswer::No, QStringLiteral("juba viitenumber"));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btGenereeri")));
        EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edViiteNr"))->text(), oldNumber);
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("juba viitenumber"));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btGenereeri")));
        newNumber = zq::test::child<QLineEdit>(*form, QStringLiteral("edViiteNr"))->text();

        // Typed as day.month.year; the row read at the end must hold QDate(2027, 12, 31).
        typeInto(zq::test::child<QLineEdit>(*form, QStringLiteral("edLopetatud")),
                 QStringLiteral("31.12.2027"));
        zq::test::child<QPlainTextEdit>(*form, QStringLiteral("mmKommentaar"))->setFocus();
        // Characters are sent one at a time as the text of a key event with an unknown key, so "ä"
        // reaches the memo without needing a key code of its own.
        for (const QChar ch : QStringLiteral("Tähtajatu hind"))
            QTest::sendKeyEvent(QTest::Click,
                                zq::test::child<QPlainTextEdit>(*form, QStringLiteral("mmKommentaar")),
                                Qt::Key_unknown, QString(ch), Qt::NoModifier);
        typeInto(zq::test::child<QLineEdit>(*form, QStringLiteral("edOstuViide")), QStringLiteral("PP-77"));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
    });
    EXPECT_EQ(oldNumber, QStringLiteral("1000038"));
    // Seven digits follow from VIITE_NR_PIKKUS = 7 in open(); the old number 1000038 has the same
    // length.
    EXPECT_EQ(newNumber.size(), 7);
    EXPECT_NE(newNumber, oldNumber);
    // Reads one column of contract 1. The name is pasted into the SQL text, so it must be a column
    // name and not data.
    const auto column = [this](const char* name) {
        return value(QStringLiteral("SELECT %1 FROM LEPING WHERE LEPING_ID = 1").arg(QLatin1String(name)));
    };
    EXPECT_EQ(column("MAKSE_T_ID").toInt(), 1);
    EXPECT_EQ(column("TARNE_T_ID").toInt(), 1);
    EXPECT_EQ(column("VIITENUMBER").toString(), newNumber);
    EXPECT_EQ(column("LOPP").toDate(), QDate(2027, 12, 31));
    EXPECT_EQ(column("KOMMENT").toString(), QStringLiteral("Tähtajatu hind"));
    EXPECT_EQ(column("OSTU_VIIDE").toString(), QStringLiteral("PP-77"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The form gives the fields their own text handlers back when it closes.
    for (const char* f : {"PART_NIMI", "ALGUS", "LOPP"})
        EXPECT_FALSE(bool(m.quLeping().fieldByName(QString::fromLatin1(f)).onSetText)) << f;
}

TEST_F(WarehouseContractForm, WithoutTheWarehouseNoTermsAndNoNumberWithoutAPartner) {
    zq::ledger::TdmZQMainData& m = open(false);
    // Contract 3 has no partner, and true puts the list in replacement mode, so the two buttons
    // pressed below are refused for two different reasons.
    inForm(m, QStringLiteral("Kontoriruumi"), true, [&](TfmLepinguAndmedLadu* form) {
        EXPECT_FALSE(zq::test::child<QWidget>(*form, QStringLiteral("panLaoAsjad"))->isVisibleTo(form));
        EXPECT_FALSE(zq::test::child<QWidget>(*form, QStringLiteral("panArveYlemPiir"))->isVisibleTo(form));
        EXPECT_TRUE(zq::test::child<QLineEdit>(*form, QStringLiteral("edPartNimi"))->text().isEmpty());
        // The missing partner is noticed before the question about replacing a number: the
        // contract already has 1000041, yet no answer is prepared and no such question is among
        // the messages.
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btGenereeri")));
        EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edViiteNr"))->text(),
                  QStringLiteral("1000041"));
        // While a partner is being replaced the partner is not chosen here.
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btPartner")));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")));
    });
    // The whole list is compared, so both the order of the two refusals and the absence of further
    // messages are checked.
    EXPECT_EQ(
        dialogs.Messages(),
        (QStringList{QStringLiteral("Määrake enne partner!"),
                     QStringLiteral("Partneri / allkonto asendamise ajal ei saa siin valikut näidata!")}));
    EXPECT_EQ(value(QStringLiteral("SELECT VIITENUMBER FROM LEPING WHERE LEPING_ID = 3")).toString(),
              QStringLiteral("1000041"));
}

TEST_F(WarehouseContractForm, ATypedPartnerNameIsChosenInThePartnerList) {
    zq::ledger::TdmZQMainData& m = open(false);
    // The broker gets its pickers before it is put into the services, and all of this happens
    // before the form opens and needs them.
    broker = std::make_unique<zq::lookup::TdmOtsija>(m);
    installRegisterPickers(*broker, windows.services);
    installPartnerPickers(*broker, windows.services);
    windows.services.dmOtsija = broker.get();
    bool picked = false;
    inForm(m, QStringLiteral("Kontoriruumi"), false, [&](TfmLepinguAndmedLadu* form) {
        // A typed name opens the partner list on it; OK takes its row.
        whenModal(
            [&](QWidget* w) {
                // The list's base class is enough here, since the OK button is the one thing used.
                // This handler runs while the contract form is itself modal, which is why the form
                // is handed to whenModal as well.
                auto* list = qobject_cast<zq::ui::TfmListBaas*>(w);
                ASSERT_NE(list, nullptr);
                picked = true;
                click(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")));
            },
            form);
        typeInto(zq::test::child<QLineEdit>(*form, QStringLiteral("edPartNimi")), QStringLiteral("Saare"));
        // Tab leaves the field and so ends the typing of the name. The handler for the partner
        // list has to be armed by then.
        QTest::keyClick(zq::test::child<QLineEdit>(*form, QStringLiteral("edPartNimi")), Qt::Key_Tab);
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
    });
    EXPECT_TRUE(picked);
    // The 3 in the WHERE clause is the contract, the expected 3 is the partner found by "Saare".
    EXPECT_EQ(value(QStringLiteral("SELECT PART_ID FROM LEPING WHERE LEPING_ID = 3")).toInt(), 3);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
