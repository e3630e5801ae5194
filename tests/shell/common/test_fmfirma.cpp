#include "shell/common/fmfirma.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/typing.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <functional>

using namespace zq::util;
using namespace zq::shell;
using namespace zq::ledger;
using namespace zq::maindata;

namespace {

using zq::test::selectAsOwner;

const QString kQuestion = QStringLiteral("Firma andmeid on muudetud, kas salvestame ?");

// The open demo company's card as "Oma firma andmed" makes it.
class FirmaCardTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse, &mainDataHost);
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), LoginResult::Ok);
        zq->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("DEMO"), QString(), QStringLiteral("REZUZO"));
        zq->OpenKeskbaasAndmed();
    }
    void TearDown() override {
        zq.reset();
        MainDataTest::TearDown();
    }
    QString storedName() {
        return selectAsOwner(sysCentral, QStringLiteral("SELECT NIMI FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
            .toString();
    }
    int storedYears() {
        return selectAsOwner(sysCentral,
                             QStringLiteral("SELECT COUNT(*) FROM MAJ_AASTAD WHERE FIR_KOOD = 'DEMO'"))
            .toInt();
    }
    void newYear() {
        zq::db::QueryDataSet& years = zq->firmad().quFirMajAastad();
        years.append();
        years.setValue(QStringLiteral("MA_ALGUS"), QDate(2031, 1, 1));
        years.setValue(QStringLiteral("MA_LOPP"), QDate(2031, 12, 31));
    }
    void rename(const QString& name) {
        zq::db::QueryDataSet& firmad = zq->firmad().quFirmad();
        firmad.edit();
        firmad.setValue(QStringLiteral("NIMI"), name);
        firmad.post();
    }
    std::unique_ptr<TdmZQMainData> zq;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

// What closing the card asks and what each answer leaves stored. The cases
// run in order on one company: an answer that saves comes last.
TEST_F(FirmaCardTest, ClosingAsksOnlyAboutUnsavedWorkAndEachAnswerDoesItsPart) {
    const QString before = storedName();
    const int yearsBefore = storedYears();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool asks;
        DialogAnswer answer;
        bool staysOpen;
        QString name_after; // stored company name afterwards
        int newYears;       // financial years added in the database
    };
    const Case cases[] = {
        {"nothing changed", [] {}, false, DialogAnswer::Yes, false, before, 0},
        {"a financial year still being typed", [this] { newYear(); }, false, DialogAnswer::Yes, false, before,
         0},
        {"a posted financial year, Cancel",
         [this] {
             newYear();
             zq->firmad().quFirMajAastad().post();
         },
         true, DialogAnswer::Cancel, true, before, 0},
        {"a posted change of the company row, No", [this] { rename(QStringLiteral("Muudetud nimi")); }, true,
         DialogAnswer::No, false, before, 0},
        {"a posted financial year and name, Yes",
         [this] {
             newYear();
             zq->firmad().quFirMajAastad().post();
             rename(QStringLiteral("Uus Demo OÜ"));
         },
         true, DialogAnswer::Yes, false, QStringLiteral("Uus Demo OÜ"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zq->OpenKeskbaasAndmed();
        TfmAktiivneFirma card(*zq);
        card.show();
        c.change();
        if (c.asks)
            dialogs.Answer(c.answer, kQuestion);
        const qsizetype asked = dialogs.Questions().size();
        card.close();
        EXPECT_EQ(dialogs.Questions().size() - asked, c.asks ? 1 : 0);
        EXPECT_EQ(card.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            // Cancel kept everything; the card's own Cancel throws it away.
            EXPECT_TRUE(card.IsModified());
            card.btCancelClick();
            EXPECT_FALSE(card.isVisible());
        }
        EXPECT_FALSE(zq->firmad().firmadPosted());
        EXPECT_EQ(storedName(), c.name_after);
        EXPECT_EQ(storedYears() - yearsBefore, c.newYears);
        if (zq->firmad().quFirMajAastad().isEditing())
            zq->firmad().quFirMajAastad().cancel();
    }
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Firma andmed"));
    EXPECT_EQ(dialogs.Recorded().last().buttons, DialogButtons::YesNoCancel);
    // The open company's data follow the saved name without a new opening.
    EXPECT_EQ(zq->Firma().NIMI, QStringLiteral("Uus Demo OÜ"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(FirmaCardTest, TheActiveCompanysCardKeepsContactPersonsAndTheAdministrationsSwitchesAway) {
    TfmAktiivneFirma card(*zq);
    card.show();
    EXPECT_TRUE(zq::test::child<QWidget>(card, QStringLiteral("navKontIsik"))->isHidden());
    for (const char* hidden : {"dbeINV_APIKEY", "cbMAKSE_T_ETTEM_TEHING", "cbFIR_CHECK_ID_CARD"})
        EXPECT_TRUE(zq::test::child<QWidget>(card, QString::fromLatin1(hidden))->isHidden()) << hidden;
    EXPECT_EQ(zq::test::child<QLineEdit>(card, QStringLiteral("dbeNIMI"))->text(), zq->Firma().NIMI);
    // The full card's contact-person navigator refuses a new row.
    TfmFirma full(*zq);
    auto* nav = zq::test::child<zq::db::THDBNavigator>(full, QStringLiteral("navKontIsik"));
    bool doAction = true;
    nav->BeforeClickAction(*nav, zq::db::TNavigateBtn::nbInsert, doAction);
    EXPECT_FALSE(doAction);
    doAction = true;
    nav->BeforeClickAction(*nav, zq::db::TNavigateBtn::nbDelete, doAction);
    EXPECT_TRUE(doAction);
}

TEST_F(FirmaCardTest, TheRegistryCodeLinkSearchesByTheNameWhenTheCodeIsEmpty) {
    QStringList opened;
    zq->FirmaInfoOtsingUrl = QStringLiteral("https://info.example/?q=%s");
    mainDataHost.openUrl = [&opened](const QString& url) { opened << url; };
    TfmAktiivneFirma card(*zq);
    auto* regNr = zq::test::child<QLineEdit>(card, QStringLiteral("dbeREGNR"));
    auto* nimi = zq::test::child<QLineEdit>(card, QStringLiteral("dbeNIMI"));
    nimi->setText(QStringLiteral("Demo"));
    struct Case {
        const char* regNrText;
        bool regNrLink;
        const char* searched;
    };
    const Case cases[] = {
        {"  ", true, "Demo"}, {" 10000017 ", true, "10000017"}, {"10000017", false, "Demo"}};
    for (const Case& c : cases) {
        opened.clear();
        regNr->setText(QString::fromLatin1(c.regNrText));
        card.lblNIMIClick(c.regNrLink);
        ASSERT_EQ(opened.size(), 1) << c.regNrText;
        EXPECT_TRUE(opened.first().endsWith(QString::fromLatin1(c.searched))) << opened.first().toStdString();
    }
}

// The stored value of a column of the demo company's central row.
QVariant stored(zq::db::Database& central, const char* column) {
    return selectAsOwner(
        central, QStringLiteral("SELECT %1 FROM FIRMAD WHERE FIR_KOOD = 'DEMO'").arg(QLatin1String(column)));
}

// Shows the tab of the given caption, so that its controls take the keys.
void showTab(QWidget& card, const QString& caption) {
    auto* tabs = zq::test::child<QTabWidget>(card, QStringLiteral("pcFirmaAndmed"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) {
            tabs->setCurrentIndex(i);
            return;
        }
    FAIL() << "no tab " << caption.toStdString();
}

QString editText(QWidget& card, const char* field) {
    return zq::test::child<QLineEdit>(card, QStringLiteral("dbe") + QLatin1String(field))->text();
}

void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

int checkedRpts(QWidget& card) {
    const auto buttons = zq::test::child<QGroupBox>(card, QStringLiteral("rgFIR_OMANIK_ASUKOHT_RPTS"))
                             ->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

// What is typed into the card's edits, on which tab, and what the column
// then holds (the decimals as the database writes them out).
struct Typed {
    const char* tab;
    const char* field;
    const char* typed;
    const char* stored;
    const char* kept;
};
const Typed kTyped[] = {
    {"Kapital", "AKTSIAD_ARV", "250", "AKTSIAD_ARV", "250"},
    {"Kapital", "AKTSIAD_VAARTUS", "10,25", "CAST(AKTSIAD_VAARTUS AS VARCHAR(30))", "10.2500"},
    {"Kapital", "AKTSIAD_ARV_REGTA", "40", "AKTSIAD_ARV_REGTA", "40"},
    {"Kapital", "AKTSIAD_VAARTUS_REGTA", "0,75", "CAST(AKTSIAD_VAARTUS_REGTA AS VARCHAR(30))", "0.7500"},
    {"Kapital", "OSAKUD_ARV", "3", "OSAKUD_ARV", "3"},
    {"Kapital", "OSAKUD_NIMIVAARTUSED", "1000, 1000, 500", "OSAKUD_NIMIVAARTUSED", "1000, 1000, 500"},
    {"Kapital", "OSAKUD_ARV_REGTA", "1", "OSAKUD_ARV_REGTA", "1"},
    {"Kapital", "OSAKUD_NIMIVAARTUSED_REGTA", "250", "OSAKUD_NIMIVAARTUSED_REGTA", "250"},
    {"Lisainfo", "FIR_GLN", "4740000000017", "FIR_GLN", "4740000000017"},
    {"Lisainfo", "FIR_TELEMA_ID", "TLM-42", "FIR_TELEMA_ID", "TLM-42"},
};

// The capital, the authorities, the owners' country class and the EDI
// identifiers: shown from the demo row, changed on the card, stored by OK
// and shown again by a card opened afterwards.
TEST_F(FirmaCardTest, TheCapitalAuthoritiesOwnersCountryAndEdiIdsAreStoredAndShownAgain) {
    // A second tax office, so that choosing one is a change.
    zq::test::execAsOwner(sysCentral,
                          {QStringLiteral("INSERT INTO AMETIASUTUSED VALUES (4, 2, "
                                          "'Maksu- ja Tolliamet, Tartu', NULL, 'Riia 15, Tartu', 'EE')")});
    {
        TfmFirma card(*zq);
        card.show();
        // What the demo row holds.
        EXPECT_EQ(editText(card, "KAPITALI_LIIK_NIMI"), QStringLiteral("Osakapital"));
        EXPECT_TRUE(zq::test::child<QLineEdit>(card, QStringLiteral("dbeKAPITALI_LIIK_NIMI"))->isReadOnly());
        EXPECT_EQ(editText(card, "OSAKUD_ARV"), QStringLiteral("1"));
        EXPECT_EQ(editText(card, "OSAKUD_NIMIVAARTUSED"), QStringLiteral("2500.00"));
        EXPECT_EQ(editText(card, "AKTSIAD_ARV"), QString());
        auto* maksuamet = zq::test::child<QComboBox>(card, QStringLiteral("dblcMAKSUAMETI_ASUTUS"));
        auto* ariregister = zq::test::child<QComboBox>(card, QStringLiteral("dblcARIREGISTRI_ASUTUS"));
        auto* haigekassa = zq::test::child<QComboBox>(card, QStringLiteral("dblcHAIGEKASSA_ASUTUS"));
        EXPECT_EQ(maksuamet->currentText(), QStringLiteral("Maksu- ja Tolliamet"));
        EXPECT_EQ(ariregister->currentText(), QStringLiteral("Registrite ja Infosüsteemide Keskus"));
        EXPECT_EQ(haigekassa->currentText(), QStringLiteral("Tervisekassa"));
        // Each list holds the authorities of its own kind only.
        EXPECT_EQ(maksuamet->findText(QStringLiteral("Tervisekassa")), -1);
        EXPECT_GE(maksuamet->view()->minimumWidth(), 300);
        EXPECT_EQ(checkedRpts(card), 0);
        EXPECT_EQ(editText(card, "FIR_GLN"), QString());

        for (const Typed& t : kTyped) {
            showTab(card, QString::fromUtf8(t.tab));
            zq::test::typeInto(
                zq::test::child<QLineEdit>(card, QStringLiteral("dbe") + QLatin1String(t.field)),
                QString::fromUtf8(t.typed));
        }
        showTab(card, QStringLiteral("Maksustamine"));
        choose(maksuamet, QStringLiteral("Maksu- ja Tolliamet, Tartu"));
        showTab(card, QStringLiteral("Kontakisikud"));
        zq::test::child<QGroupBox>(card, QStringLiteral("rgFIR_OMANIK_ASUKOHT_RPTS"))
            ->findChildren<QRadioButton*>()
            .at(2)
            ->click();
        EXPECT_TRUE(card.IsModified());
        card.btOkClick();
        EXPECT_FALSE(card.isVisible());
    }
    for (const Typed& t : kTyped)
        EXPECT_EQ(stored(sysCentral, t.stored).toString(), QString::fromUtf8(t.kept)) << t.field;
    EXPECT_EQ(stored(sysCentral, "MAKSUAMETI_ASUTUS").toInt(), 4);
    EXPECT_EQ(stored(sysCentral, "ARIREGISTRI_ASUTUS").toInt(), 1);
    EXPECT_EQ(stored(sysCentral, "HAIGEKASSA_ASUTUS").toInt(), 3);
    EXPECT_EQ(stored(sysCentral, "FIR_OMANIK_ASUKOHT_RPTS").toInt(), 2);
    // The open company's data follow at once.
    EXPECT_EQ(zq->Firma().AKTSIAD_ARV, 250);
    EXPECT_EQ(zq->Firma().OSAKUD_NIMIVAARTUSED, QStringLiteral("1000, 1000, 500"));
    EXPECT_EQ(zq->Firma().FIR_GLN, QStringLiteral("4740000000017"));

    // A card opened again shows what was stored.
    zq->OpenKeskbaasAndmed();
    TfmAktiivneFirma again(*zq);
    again.show();
    for (const Typed& t : kTyped)
        EXPECT_EQ(editText(again, t.field), QString::fromUtf8(t.typed)) << t.field;
    EXPECT_EQ(zq::test::child<QComboBox>(again, QStringLiteral("dblcMAKSUAMETI_ASUTUS"))->currentText(),
              QStringLiteral("Maksu- ja Tolliamet, Tartu"));
    EXPECT_EQ(checkedRpts(again), 2);
    EXPECT_FALSE(again.IsModified());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// A count that is no whole number is refused when the card is saved, by the
// card's name of the part: the card stays open with the text and nothing is
// stored.
TEST_F(FirmaCardTest, ACountThatIsNoWholeNumberIsRefusedAndNothingIsStored) {
    TfmFirma card(*zq);
    card.show();
    showTab(card, QStringLiteral("Kapital"));
    for (const char* bad : {"12a", "1,5"}) {
        SCOPED_TRACE(bad);
        auto* arv = zq::test::child<QLineEdit>(card, QStringLiteral("dbeOSAKUD_ARV"));
        zq::test::typeInto(arv, QString::fromLatin1(bad));
        try {
            card.btOkClick();
            ADD_FAILURE() << "accepted";
        } catch (const EZQError& e) {
            // The message names the part as the card calls it.
            EXPECT_TRUE(e.message().contains(QStringLiteral("'Osad: arv'"))) << e.message().toStdString();
        }
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(arv->text(), QString::fromLatin1(bad));
        EXPECT_EQ(stored(sysCentral, "OSAKUD_ARV").toInt(), 1);
    }
    card.btCancelClick();
    EXPECT_EQ(stored(sysCentral, "OSAKUD_ARV").toInt(), 1);
}

// A reader changes "Oma firma andmed" and presses OK: the database refuses
// the write, and the reader is told in Estonian that his rights let him only
// read the company's data; nothing is stored.
TEST_F(FirmaCardTest, AReadersChangeIsRefusedInEstonianAndNothingIsStored) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("LUGEJA"), QStringLiteral("ACCOUNTANT"), 1);
    zq = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse, &mainDataHost);
    ASSERT_EQ(zq->Login(QStringLiteral("lugeja1"), QString(), QString()), LoginResult::Ok);
    zq->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    ASSERT_EQ(zq->RoleName(), QStringLiteral("LUGEJA"));
    zq->OpenKeskbaasAndmed();
    const QString before = storedName();
    TfmAktiivneFirma card(*zq);
    card.show();
    zq::test::typeInto(zq::test::child<QLineEdit>(card, QStringLiteral("dbeNIMI")),
                       QStringLiteral("Lugeja nimi"));
    zq::test::child<QPushButton>(card, QStringLiteral("btOk"))->click();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tabeli FIRMAD andmeid ei saa muuta: kasutaja "
                                                             "õigused lubavad neid ainult lugeda")});
    EXPECT_EQ(storedName(), before);
    EXPECT_TRUE(card.isVisible());
    card.btCancelClick();
}

// The open company's card in each program: the administration's parts are
// hidden or disabled, the company's own capital, authorities and EDI ids
// stay to be edited; the fixed-assets program's card has no one-stop-shop
// dates and no ID-card switch.
TEST_F(FirmaCardTest, TheOpenCompanysCardHidesAndDisablesTheAdministrationsParts) {
    for (TFirmaCardKind kind : {TFirmaCardKind::Standard, TFirmaCardKind::FixedAssets}) {
        SCOPED_TRACE(kind == TFirmaCardKind::FixedAssets ? "fixed assets" : "standard");
        TfmAktiivneFirma card(*zq, nullptr, kind);
        card.show();
        for (const char* hidden : {"navKontIsik", "rgFIR_OMANIK_ASUKOHT_RPTS", "dbeINV_APIKEY",
                                   "cbMAKSE_T_ETTEM_TEHING", "cbFIR_CHECK_ID_CARD"})
            EXPECT_TRUE(zq::test::child<QWidget>(card, QString::fromLatin1(hidden))->isHidden()) << hidden;
        for (int i = 1; i <= 4; ++i) {
            auto* kood = zq::test::child<QLineEdit>(card, QStringLiteral("dbeFIR_KOOD%1").arg(i));
            EXPECT_FALSE(kood->isEnabled()) << i;
            EXPECT_EQ(kood->text().trimmed(), QStringLiteral("DEMO"));
        }
        for (const char* grid : {"grKontIsik", "grMaksuLiigid"})
            EXPECT_EQ(zq::test::child<QTableView>(card, QString::fromLatin1(grid))->editTriggers(),
                      QAbstractItemView::NoEditTriggers)
                << grid;
        for (const char* open :
             {"dbeAKTSIAD_ARV", "dbeOSAKUD_NIMIVAARTUSED", "dbeFIR_GLN", "dbeFIR_TELEMA_ID"}) {
            auto* e = zq::test::child<QLineEdit>(card, QString::fromLatin1(open));
            EXPECT_FALSE(e->isHidden()) << open;
            EXPECT_FALSE(e->isReadOnly()) << open;
        }
        for (const char* lookup :
             {"dblcMAKSUAMETI_ASUTUS", "dblcARIREGISTRI_ASUTUS", "dblcHAIGEKASSA_ASUTUS"})
            EXPECT_TRUE(zq::test::child<QComboBox>(card, QString::fromLatin1(lookup))->isEnabled()) << lookup;
        const bool oss = card.findChild<QLineEdit*>(QStringLiteral("dbeOSS_ERIKORD_ALATES")) != nullptr;
        EXPECT_EQ(oss, kind == TFirmaCardKind::Standard);
        card.btCancelClick();
    }
    // The full card keeps the owners' country class and the company codes as
    // they are (read-only, not disabled).
    TfmFirma full(*zq);
    full.show();
    EXPECT_FALSE(zq::test::child<QWidget>(full, QStringLiteral("rgFIR_OMANIK_ASUKOHT_RPTS"))->isHidden());
    auto* kood = zq::test::child<QLineEdit>(full, QStringLiteral("dbeFIR_KOOD1"));
    EXPECT_TRUE(kood->isEnabled());
    EXPECT_TRUE(kood->isReadOnly());
}

} // namespace
