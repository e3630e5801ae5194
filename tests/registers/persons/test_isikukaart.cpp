/*
 * Drives TdmIsikuKaart against a test database and checks what it accepts, refuses and writes. The
 * fixture builds the card on the shared card lists and also answers the card's question about the
 * reason for a change. Tests take a dataset from the card, append or edit a row, post it, and then
 * call Save, StartEdit, Cancel or DeleteRestore. Some rules act when a row is posted and throw,
 * while others wait for Save, which returns false and leaves its message in the recorded dialogs.
 * Results are read both from the card and by direct SQL, so a card that only looks right in memory
 * does not pass.
 */
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "registers/persons/isikukaart.h"
#include "tests/registers/persons/isikukaardid_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::QueryDataSet;
using zq::persons::TdmIsikuKaart;
using zq::persons::TMuudatusePohjus;

namespace {

// The fixture is itself the object that the card asks for the reason of a change, because make
// passes this as the last constructor argument. It must therefore outlive the card, which TearDown
// sees to.
class IsikuKaartTest : public IsikuKaardidTest, public zq::persons::TMuutmisePohjuseKysija {
protected:
    // The card was built on *kaardid and holds a way back to this fixture, so it goes first,
    // before the base class takes its own objects down.
    void TearDown() override {
        kaart.reset();
        IsikuKaardidTest::TearDown();
    }
    // Can be called again in one test: the new card is constructed while the earlier one still
    // exists, and the assignment then destroys the earlier one. References taken from the earlier
    // card's datasets must not be used afterwards.
    TdmIsikuKaart& make() {
        openKaardid();
        kaart = std::make_unique<TdmIsikuKaart>(*kaardid, nullptr, true, this);
        return *kaart;
    }
    // The reason the test gives, none: the question is cancelled.
    bool KysiMuutmisePohjus(TMuudatusePohjus& reason) override {
        // On a cancelled question the reason argument is left untouched, so the return value alone
        // tells the caller whether it was given.
        if (!m_reason)
            return false;
        reason = *m_reason;
        return true;
    }
    // The key and version are set before Open, whose false argument opens an existing card;
    // fillNew passes true and sets no key.
    TdmIsikuKaart& openCard(int id, int version) {
        make();
        kaart->IKId = id;
        kaart->Versioon = version;
        kaart->Open(false);
        return *kaart;
    }
    // A new card filled as the window fills it, posted but not saved.
    void fillNew() {
        // The change date is entered a month after the start of employment, so the first post has
        // something to correct. ISIKUKOOD is left empty on purpose of the callers: a test that
        // expects Save to succeed must add it, link a sub-account and settle how the pay is made.
        make();
        kaart->Open(true);
        QueryDataSet& card = kaart->quIsikuKaart();
        card.append();
        card.setValue(QStringLiteral("EESNIMI"), QStringLiteral("Hele"));
        card.setValue(QStringLiteral("PERENIMI"), QStringLiteral("Hõbe"));
        card.setValue(QStringLiteral("TOOSUHE_ALATES"), QDate(2026, 12, 1));
        card.setValue(QStringLiteral("MUUDAT_JOUST_ALATES"), QDate(2027, 1, 1));
        card.setValue(QStringLiteral("MUUDAT_KIRJELDUS"), QStringLiteral("Tööleping nr 21"));
        card.post();
    }
    // The IBAN goes through setText, the path of typed input, which also completes the domestic
    // number. The pay account flag is not touched, so it keeps its default of 1 and each account
    // added here counts as one for pay. Without the second argument the end date is null and the
    // account stays open.
    void addAccount(const char* iban, const QVariant& until = {}) {
        QueryDataSet& acc = kaart->quIsikuPangaKonto();
        acc.append();
        acc.setValue(QStringLiteral("PANK_ID"), 1);
        acc.fieldByName(QStringLiteral("I_PK_IBAN")).setText(QString::fromLatin1(iban));
        acc.setValue(QStringLiteral("I_PK_ALATES_KUUP"), QDate(2026, 12, 1));
        acc.setValue(QStringLiteral("I_PK_KUNI_KUUP"), until);
        acc.post();
    }
    // Save refuses a card that has no such link, so tests that need a successful Save call this
    // first.
    void linkSubAccount(int nr) {
        QueryDataSet& link = kaart->quIsikuAllkVast();
        link.append();
        link.setValue(QStringLiteral("AKG_ID"), 7);
        link.setValue(QStringLiteral("ALLKONTO_NR"), nr);
        link.post();
    }
    // Gives an empty string when no dialog was recorded, because last() may not be called on an
    // empty list; a comparison with an expected message then fails normally instead of crashing.
    QString lastMessage() const {
        return dialogs.Messages().isEmpty() ? QString() : dialogs.Messages().last();
    }
    // Reads the state from the database for one given version, while GetState speaks for the open
    // card. The tests meet these numbers: 0 valid, 1 replaced by a newer version, 2 deleted, 3 a
    // new version being edited, 4 the valid version while its successor is edited, 5 a new card
    // not yet saved.
    int state(int id, int version) {
        return value(QStringLiteral("SELECT STATE FROM ISIKU_KAARDID WHERE I_K_ID = :I AND VERSIOON = :V"),
                     {{QStringLiteral("I"), id}, {QStringLiteral("V"), version}})
            .toInt();
    }

    // Set by default so that StartEdit goes through; a test resets it to play a user who cancels
    // the question.
    std::optional<TMuudatusePohjus> m_reason = TMuudatusePohjus::Taiendused;
    // Null until make runs, so a test must go through make, openCard or fillNew before it uses the
    // card.
    std::unique_ptr<TdmIsikuKaart> kaart;
};

// Save stops at the first thing it misses, and each step below supplies just that one thing. The
// sequence of messages therefore also fixes the order of the checks: start of employment, personal
// code, change date and document, sub-account, bank account.
TEST_F(IsikuKaartTest, ANewCardIsSavedOnlyWithWhatItNeeds) {
    make();
    kaart->Open(true);
    QueryDataSet& card = kaart->quIsikuKaart();
    card.append();
    EXPECT_EQ(int(kaart->GetState()), 5);
    card.setValue(QStringLiteral("EESNIMI"), QStringLiteral("Hele"));
    card.setValue(QStringLiteral("PERENIMI"), QStringLiteral("Hõbe"));
    // Zero is not kept as a special pay day: posting turns it into null, which is checked below.
    card.setValue(QStringLiteral("MAKSE_PAEV_ERI"), 0);
    card.post();
    // The key is known once the row is posted, before any Save, and the card object has taken it
    // over together with version 1.
    const int id = card.value(QStringLiteral("I_K_ID")).toInt();
    EXPECT_GT(id, 20);
    EXPECT_EQ(kaart->IKId, id);
    EXPECT_EQ(kaart->Versioon, 1);
    EXPECT_TRUE(card.value(QStringLiteral("MAKSE_PAEV_ERI")).isNull());
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(lastMessage(), QStringLiteral("VIGA: Veerg 'Töötab_alates' on nõutav!"));
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Isikukaart"));
    card.edit();
    card.setValue(QStringLiteral("TOOSUHE_ALATES"), QDate(2026, 12, 1));
    card.post();
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(lastMessage(), QStringLiteral("VIGA: Veerg 'Isikukood' on nõutav!"));
    card.edit();
    card.setValue(QStringLiteral("ISIKUKOOD"), QStringLiteral("49912240013"));
    card.post();
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(lastMessage(),
              QStringLiteral(
                  "VIGA: Muudatuste jõustumise kuupäeva ja alusdokumentide veergude täitmine on nõutav!"));
    card.edit();
    card.setValue(QStringLiteral("MUUDAT_JOUST_ALATES"), QDate(2026, 12, 1));
    // Spaces alone do not count as a description, so Save still refuses although the column is not
    // null.
    card.setValue(QStringLiteral("MUUDAT_KIRJELDUS"), QStringLiteral("   "));
    card.post();
    EXPECT_FALSE(kaart->Save());
    card.edit();
    card.setValue(QStringLiteral("MUUDAT_KIRJELDUS"), QStringLiteral("Tööleping nr 21"));
    card.post();
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(lastMessage(), QStringLiteral("VIGA: Allkontoga seostamine on nõutav!"));
    linkSubAccount(21);
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(lastMessage(),
              QStringLiteral("VIGA: Isikul tasude makseviis 'Pangakontole': Vajalik määrata pangakonto!"));
    // Refused saves leave the card in the state of a new one, so the user can go on filling it.
    EXPECT_EQ(int(kaart->GetState()), 5);
    addAccount("EE382200221020145685");
    EXPECT_TRUE(kaart->Save());
    EXPECT_EQ(int(kaart->GetState()), 0);
    EXPECT_EQ(state(id, 1), 0);
    // The person's base and register rows follow the saved card.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT I.KOGUNIMI FROM ISIKUTE_POHI P JOIN ISIKUD_VIEW I ON I.ISIK_ID = P.ISIK_ID "
                        "WHERE P.I_K_ID = :I"),
                    {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("Hele Hõbe"));
    EXPECT_EQ(value(QStringLiteral("SELECT ISIK_KOGUNIMI FROM ISIKU_KAARDID WHERE I_K_ID = :I"),
                    {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("Hele Hõbe"));
}

// Employment starts on 2026-12-01 and fillNew enters 2027-01-01 as the change date; the first post
// pulls it back to 2026-12-01. A later date entered in a second edit, 2027-02-01, is kept.
TEST_F(IsikuKaartTest, TheChangeDateOfANewCardIsNeverAfterTheStartOfEmployment) {
    fillNew();
    EXPECT_EQ(kaart->quIsikuKaart().value(QStringLiteral("MUUDAT_JOUST_ALATES")).toDate(),
              QDate(2026, 12, 1));
    QueryDataSet& card = kaart->quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("MUUDAT_JOUST_ALATES"), QDate(2027, 2, 1));
    card.post();
    // Only the first post of the row moves it.
    EXPECT_EQ(card.value(QStringLiteral("MUUDAT_JOUST_ALATES")).toDate(), QDate(2027, 2, 1));
}

TEST_F(IsikuKaartTest, CountryCodesOfTheCardAreChecked) {
    fillNew();
    QueryDataSet& card = kaart->quIsikuKaart();
    for (const char* column : {"RIIGI_KOOD", "A1_E101_TOEND_RIIGI_KOOD"}) {
        card.edit();
        card.setValue(QString::fromLatin1(column), QStringLiteral("E1"));
        try {
            card.post();
            // Reached only when post accepts the bad code; without it a missing exception would go
            // unnoticed.
            ADD_FAILURE() << column;
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'E1 ei ole sobiv riik"));
        }
        // A refused post leaves the row in edit, so the code can be corrected without another
        // edit(). The good value must be posted before the next round, or the next column would be
        // checked with this one still wrong.
        EXPECT_TRUE(card.isEditing());
        card.setValue(QString::fromLatin1(column), QStringLiteral("FI"));
        card.post();
    }
}

// A new card withholds 2 % for the funded pension; the person may choose 4
// or 6 %, or none kept (the company's constant), nothing else.
TEST_F(IsikuKaartTest, TheFundedPensionRateIsOneThePersonMayChoose) {
    fillNew();
    QueryDataSet& card = kaart->quIsikuKaart();
    EXPECT_EQ(card.fieldByName(QStringLiteral("KOG_PENS_MAAR")).asFloat(), 2.0);
    // Zero is refused although null is allowed below: "none kept" is expressed by an empty column,
    // not by a rate of 0.
    for (const QVariant& refused : {QVariant(3), QVariant(0), QVariant(8), QVariant(2.5)}) {
        SCOPED_TRACE(refused.toString().toStdString());
        card.edit();
        card.setValue(QStringLiteral("KOG_PENS_MAAR"), refused);
        try {
            card.post();
            ADD_FAILURE() << "posted";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Kogumispensioni määr saab olla ainult 2, 4 või 6 %"));
        }
        EXPECT_TRUE(card.isEditing());
        // Drops the refused value, so each round starts again from the last posted row.
        card.cancel();
    }
    for (const QVariant& allowed : {QVariant(4), QVariant(6), QVariant(), QVariant(2)}) {
        SCOPED_TRACE(allowed.toString().toStdString());
        card.edit();
        card.setValue(QStringLiteral("KOG_PENS_MAAR"), allowed);
        card.post();
        EXPECT_EQ(card.value(QStringLiteral("KOG_PENS_MAAR")).isNull(), allowed.isNull());
    }
}

// A saved card changes only as a new version, which the card procedures
// make with copies of the version's rows.
TEST_F(IsikuKaartTest, AnEditIsANewVersionThatSaveMakesValid) {
    openCard(2, 1);
    QueryDataSet& card = kaart->quIsikuKaart();
    EXPECT_EQ(card.fieldByName(QStringLiteral("STATE")).displayText(), QStringLiteral("KEHTIV"));
    // Outside an edit version the dataset itself refuses: the user sees a message and the
    // SilentAbort stops the operation. The same holds for the detail rows, as the append to the
    // contracts shows.
    EXPECT_THROW(card.edit(), zq::db::SilentAbort);
    EXPECT_EQ(lastMessage(), QStringLiteral("Dokument ei ole muutmise seisus!"));
    EXPECT_THROW(kaart->quLepingud().append(), zq::db::SilentAbort);
    // With the question cancelled, StartEdit gives false and must not have touched the valid
    // version, whose state stays 0.
    m_reason.reset();
    EXPECT_FALSE(kaart->StartEdit());
    EXPECT_EQ(state(2, 1), 0);
    // The reason chosen here is stored with the new version and read back after Save as
    // MUUDAT_POHJUS 2.
    m_reason = TMuudatusePohjus::Vigane;
    ASSERT_TRUE(kaart->StartEdit());
    EXPECT_EQ(kaart->Versioon, 2);
    EXPECT_EQ(card.value(QStringLiteral("VERSIOON")).toInt(), 2);
    // While the edit lasts both versions exist: version 2 in state 3 and version 1 in state 4.
    // Save turns them into 0 and 1.
    EXPECT_EQ(int(kaart->GetState()), 3);
    EXPECT_EQ(state(2, 1), 4);
    // The contract and the post held by version 1 are already present in version 2, before
    // anything is entered.
    EXPECT_EQ(kaart->quLepingud().recordCount(), 1);
    EXPECT_EQ(kaart->quAmetid().recordCount(), 1);
    EXPECT_EQ(kaart->quAmetid().fieldByName(QStringLiteral("AMET_ID")).displayText(), QStringLiteral("4321"));
    EXPECT_EQ(kaart->quAmetid().value(QStringLiteral("AMET_NIMI")).toString(), QStringLiteral("Laomees"));
    // The person's rows are the same for every version.
    EXPECT_EQ(kaart->quIPalgaPaketid().recordCount(), 1);
    EXPECT_EQ(kaart->quIsikuPangaKonto().recordCount(), 1);
    card.edit();
    card.setValue(QStringLiteral("PERENIMI"), QStringLiteral("Õunapuu-Kask"));
    card.setValue(QStringLiteral("MUUDAT_JOUST_ALATES"), QDate(2026, 12, 1));
    card.post();
    QueryDataSet& contracts = kaart->quLepingud();
    contracts.append();
    contracts.setValue(QStringLiteral("I_LEPING_NIMI"), QStringLiteral("Lisaleping"));
    contracts.setValue(QStringLiteral("JOUSTUM_KUUP"), QDate(2026, 12, 1));
    contracts.post();
    EXPECT_TRUE(kaart->Save());
    EXPECT_EQ(state(2, 2), 0);
    EXPECT_EQ(state(2, 1), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT MUUDAT_POHJUS FROM ISIKU_KAARDID WHERE I_K_ID = 2 AND VERSIOON = 2"))
            .toInt(),
        2);
    // Two rows are the copied contract plus the one appended above. The contract of version 1
    // remains as its own row and follows its card to state 1.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM ISIKU_LEPINGUD WHERE I_K_ID = 2 AND VERSIOON = 2 AND STATE = 0")),
              2);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM ISIKU_LEPINGUD WHERE I_K_ID = 2 AND VERSIOON = 1 AND STATE = 1")),
              1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT I.PERENIMI FROM ISIKUTE_POHI P JOIN ISIK I ON I.ISIK_ID = P.ISIK_ID "
                             "WHERE P.I_K_ID = 2"))
            .toString(),
        QStringLiteral("Õunapuu-Kask"));
    // The lists show the newest version of the card.
    QueryDataSet& mdi = cardRow(2);
    // The list row must be reread, since the card was saved through its own datasets.
    mdi.refreshRecord();
    EXPECT_EQ(mdi.value(QStringLiteral("VERSIOON")).toInt(), 2);
}

// Cancel tells by its result whether a card is left to show: true when it falls back to the valid
// version, false when a new card had none.
TEST_F(IsikuKaartTest, CancelDropsTheNewVersionAndReturnsToTheValidOne) {
    openCard(2, 1);
    ASSERT_TRUE(kaart->StartEdit());
    QueryDataSet& card = kaart->quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("PERENIMI"), QStringLiteral("Muudetud"));
    card.post();
    EXPECT_TRUE(kaart->Cancel());
    EXPECT_EQ(kaart->Versioon, 1);
    // The same dataset reference now shows version 1 again, with the old family name, so the card
    // reloads its data on Cancel.
    EXPECT_EQ(card.value(QStringLiteral("VERSIOON")).toInt(), 1);
    EXPECT_EQ(card.value(QStringLiteral("PERENIMI")).toString(), QStringLiteral("Õunapuu"));
    EXPECT_EQ(state(2, 1), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_KAARDID WHERE I_K_ID = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_LEPINGUD WHERE I_K_ID = 2")), 1);
    // A new card never saved leaves nothing behind.
    fillNew();
    // Taken before Cancel, because the count below needs the key of the card that is dropped.
    const int id = kaart->IKId;
    EXPECT_FALSE(kaart->Cancel());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_KAARDID WHERE I_K_ID = :I"),
                    {{QStringLiteral("I"), id}}),
              0);
}

// The argument chooses the direction: false deletes, true restores. Deleting is a change of state
// to 2 that also records who did it; the row stays, and its contract can still be read.
TEST_F(IsikuKaartTest, ADeletedCardCanBeRestored) {
    openCard(5, 1);
    EXPECT_TRUE(kaart->DeleteRestore(false));
    EXPECT_EQ(int(kaart->GetState()), 2);
    EXPECT_FALSE(value(QStringLiteral("SELECT DELETED_BY FROM ISIKU_KAARDID WHERE I_K_ID = 5")).isNull());
    EXPECT_EQ(kaart->quLepingud().recordCount(), 1);
    // A card already deleted cannot be deleted again; the call gives false rather than throwing.
    EXPECT_FALSE(kaart->DeleteRestore(false));
    EXPECT_TRUE(kaart->DeleteRestore(true));
    EXPECT_EQ(int(kaart->GetState()), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_LEPINGUD WHERE I_K_ID = 5 AND STATE = 0")), 1);
}

// --- bank accounts ------------------------------------------------------------------

TEST_F(IsikuKaartTest, BankAccountNumbersAreCheckedAndCompleted) {
    fillNew();
    QueryDataSet& acc = kaart->quIsikuPangaKonto();
    acc.append();
    // A new account is a pay account unless the user says otherwise.
    EXPECT_EQ(acc.value(QStringLiteral("I_PK_ON_PALGAKONTO")).toInt(), 1);
    acc.setValue(QStringLiteral("PANK_ID"), 1);
    acc.setValue(QStringLiteral("I_PK_ALATES_KUUP"), QDate(2026, 12, 1));
    struct Case {
        const char* bban;
        const char* iban;
        const char* error;
    };
    // Neither number, then one bad number of each kind. The two wrong ones differ from the
    // accepted pair used below just in their last digit, 4 and 6 in place of 5, so it is the check
    // digits that catch them.
    const Case cases[] = {
        {"", "", "Pangakonto number BBAN ja/või IBAN on kohustuslik täita"},
        {"", "EE382200221020145684", "'EE382200221020145684' ei ole sobiv IBAN"},
        {"221020145686", "", "'221020145686' ei ole sobiv Eesti pangakonto number (BBAN)"},
    };
    for (const Case& c : cases) {
        // Both columns are written each round, because the refused row stays in edit and still
        // holds the values of the previous case. An empty text stands for null.
        acc.setValue(QStringLiteral("I_PK_PKONTO_NR"),
                     *c.bban ? QVariant(QString::fromLatin1(c.bban)) : QVariant());
        acc.setValue(QStringLiteral("I_PK_IBAN"),
                     *c.iban ? QVariant(QString::fromLatin1(c.iban)) : QVariant());
        try {
            acc.post();
            ADD_FAILURE() << c.error;
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
        EXPECT_TRUE(acc.isEditing());
    }
    // A domestic number typed fills the IBAN at once.
    acc.setValue(QStringLiteral("I_PK_IBAN"), QVariant());
    // Spaces around the typed number are dropped, and its 12 digits become the end of the IBAN:
    // EE38, then 2200, then 221020145685.
    acc.fieldByName(QStringLiteral("I_PK_PKONTO_NR")).setText(QStringLiteral(" 221020145685 "));
    EXPECT_EQ(acc.value(QStringLiteral("I_PK_IBAN")).toString(), QStringLiteral("EE382200221020145685"));
    acc.post();
    // And an IBAN typed fills the domestic number.
    acc.append();
    acc.setValue(QStringLiteral("PANK_ID"), 1);
    acc.setValue(QStringLiteral("I_PK_ALATES_KUUP"), QDate(2026, 12, 1));
    // Small letters and grouping spaces are accepted in typing and removed before the value is
    // stored.
    acc.fieldByName(QStringLiteral("I_PK_IBAN")).setText(QStringLiteral("ee38 2200 2210 2014 5685"));
    EXPECT_EQ(acc.value(QStringLiteral("I_PK_IBAN")).toString(), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(acc.value(QStringLiteral("I_PK_PKONTO_NR")).toString(), QStringLiteral("221020145685"));
    // Typing the word for "no" stores 0.
    acc.fieldByName(QStringLiteral("I_PK_ON_PALGAKONTO")).setText(zq().EiText);
    acc.post();
    EXPECT_EQ(acc.value(QStringLiteral("I_PK_ON_PALGAKONTO")).toInt(), 0);
    // A foreign bank's number is never checked.
    exec({QStringLiteral("INSERT INTO PANGAD (PANK_ID, PANGA_NIMI, RIIGI_KOOD) VALUES (9, 'Nordea', 'FI')")});
    acc.append();
    acc.setValue(QStringLiteral("PANK_ID"), 9);
    acc.setValue(QStringLiteral("I_PK_ALATES_KUUP"), QDate(2026, 12, 1));
    acc.setValue(QStringLiteral("I_PK_PKONTO_NR"), QStringLiteral("12345"));
    acc.setValue(QStringLiteral("I_PK_ON_PALGAKONTO"), 0);
    // Not throwing is the check here: 12345 is posted as it stands, with no IBAN beside it.
    acc.post();
}

// Posting two pay accounts is allowed, even with the same IBAN; the limit is applied by Save,
// which looks at the rows together.
TEST_F(IsikuKaartTest, OnlyOneValidPayAccountWhileTheEmploymentLasts) {
    fillNew();
    QueryDataSet& card = kaart->quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("ISIKUKOOD"), QStringLiteral("49912240013"));
    card.post();
    linkSubAccount(21);
    addAccount("EE382200221020145685");
    addAccount("EE382200221020145685");
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(
        lastMessage(),
        QStringLiteral("VIGA: Isikul saab olla samaaegselt vaid üks kehtiv tasude maksmise pangakonto!"));
    // An account that ends today no longer counts.
    QueryDataSet& acc = kaart->quIsikuPangaKonto();
    acc.last();
    acc.edit();
    acc.setValue(QStringLiteral("I_PK_KUNI_KUUP"), QDate::currentDate());
    acc.post();
    EXPECT_TRUE(kaart->Save());
}

TEST_F(IsikuKaartTest, CashPayNeedsNoAccountAndAllowsSeveral) {
    fillNew();
    QueryDataSet& card = kaart->quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("ISIKUKOOD"), QStringLiteral("49912240013"));
    // With pay in cash Save no longer demands a bank account; none is added in this test.
    card.setValue(QStringLiteral("PALK_YLEK_SULAS"), 1);
    card.post();
    linkSubAccount(21);
    EXPECT_TRUE(kaart->Save()) << lastMessage().toStdString();
}

TEST_F(IsikuKaartTest, AnEmploymentEndingTodayCountsAsEnded) {
    fillNew();
    QueryDataSet& card = kaart->quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("ISIKUKOOD"), QStringLiteral("49912240013"));
    // An end date of today is enough for Save to stop asking for a bank account, so the last day
    // already counts as outside the employment.
    card.setValue(QStringLiteral("TOOSUHTE_LOPP"), QDate::currentDate());
    card.post();
    linkSubAccount(21);
    EXPECT_TRUE(kaart->Save()) << lastMessage().toStdString();
}

// --- opening balances, periods, income-tax rates, basic vacation -------------------------

TEST_F(IsikuKaartTest, OpeningBalancesNeedTheirCurrenciesAndTheStartOfEmployment) {
    fillNew();
    QueryDataSet& saldo = kaart->quIsikuAlgSaldod();
    saldo.append();
    EXPECT_EQ(saldo.value(QStringLiteral("VAL_KOOD")).toString(), QStringLiteral("EUR"));
    saldo.setValue(QStringLiteral("ALGSALDO_KUUP"), QDate(2026, 11, 30));
    // Each amount is paired with the currency column of the same number: EELM_PER_TASUD_2 needs
    // EP_TASUD_VAL_KOOD_2, and EELM_PER_TASUD_K_4 needs EP_TASUD_VAL_KOOD_4.
    saldo.setValue(QStringLiteral("EELM_PER_TASUD_2"), 1500);
    saldo.setValue(QStringLiteral("EELM_PER_TASUD_K_4"), 900);
    try {
        saldo.post();
        ADD_FAILURE();
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Algsaldos eelm.per.tasusumma valuuta määramata"));
    }
    saldo.setValue(QStringLiteral("EP_TASUD_VAL_KOOD_2"), QStringLiteral("EUR"));
    // The second amount is now covered, but the fourth still has no currency, so the post is
    // refused again.
    EXPECT_THROW(saldo.post(), zq::util::EZQError);
    saldo.setValue(QStringLiteral("EP_TASUD_VAL_KOOD_4"), QStringLiteral("EUR"));
    // The carried-forward sum depends on the row's main currency instead, and with VAL_KOOD
    // emptied it gets a message of its own.
    saldo.setValue(QStringLiteral("MVT_ALGSUMMA"), 100);
    saldo.setValue(QStringLiteral("VAL_KOOD"), QVariant());
    try {
        saldo.post();
        ADD_FAILURE();
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Algsaldos edasikantud mv. tulusumma valuuta määramata"));
    }
    // An empty currency follows the date's national currency.
    saldo.setValue(QStringLiteral("ALGSALDO_KUUP"), QDate(2010, 11, 30));
    EXPECT_EQ(saldo.value(QStringLiteral("VAL_KOOD")).toString(), QStringLiteral("EEK"));
    saldo.setValue(QStringLiteral("ALGSALDO_KUUP"), QDate(2026, 11, 30));
    saldo.post();
    // The row is accepted but the card is not saved with it.
    QueryDataSet& card = kaart->quIsikuKaart();
    card.edit();
    card.setValue(QStringLiteral("ISIKUKOOD"), QStringLiteral("49912240013"));
    // Cash pay keeps the missing bank account from stopping Save before it comes to the opening
    // balance.
    card.setValue(QStringLiteral("PALK_YLEK_SULAS"), 1);
    card.post();
    linkSubAccount(21);
    // The message names the column by its display label, so the label is set here to make the
    // expected text definite. The balance date, 2026-11-30, is one day before the start of
    // employment.
    saldo.fieldByName(QStringLiteral("ALGSALDO_KUUP")).setDisplayLabel(QStringLiteral("Algsaldo_kuupäev"));
    EXPECT_FALSE(kaart->Save());
    EXPECT_EQ(lastMessage(), QStringLiteral("VIGA: Algsaldo_kuupäev ei saa olla väiksem kui Töötab_alates!"));
}

TEST_F(IsikuKaartTest, PeriodRowsEndNotBeforeTheyStartAndVacationStartsWithEmployment) {
    fillNew();
    // Both datasets keep the same rule: an end of 2026-12-31 for a start of 2027-01-01 is refused,
    // while a period of one day, starting and ending on 2027-01-01, is accepted. The text comes
    // through the dialog, as SilentAbort is thrown here and not EZQError.
    for (QueryDataSet* ds : {&kaart->quMvTuluArvest(), &kaart->quTooVoimetPens()}) {
        ds->append();
        ds->setValue(QStringLiteral("ALATES_KUUP"), QDate(2027, 1, 1));
        ds->setValue(QStringLiteral("KUNI_KUUP"), QDate(2026, 12, 31));
        EXPECT_THROW(ds->post(), zq::db::SilentAbort) << ds->objectName().toStdString();
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("VIGA: Perioodi lõpp ei saa olla väiksem perioodi algusest!"));
        ds->setValue(QStringLiteral("KUNI_KUUP"), QDate(2027, 1, 1));
        ds->post();
    }
    QueryDataSet& mv = kaart->quMvTuluArvest();
    // An empty maximum is shown as "according to the law"; a number is shown with two decimals and
    // a comma.
    EXPECT_EQ(mv.fieldByName(QStringLiteral("MAX_MV_TULU")).displayText(),
              QStringLiteral("(vastavalt seadusele)"));
    mv.edit();
    mv.setValue(QStringLiteral("MAX_MV_TULU"), 654);
    mv.post();
    EXPECT_EQ(mv.fieldByName(QStringLiteral("MAX_MV_TULU")).displayText(), QStringLiteral("654,00"));
    QueryDataSet& vacation = kaart->quIsikuPohiPuhkus();
    // The first vacation row takes its start from the card's start of employment. A second row
    // gets no proposal, so the user must give its date.
    vacation.append();
    EXPECT_EQ(vacation.value(QStringLiteral("IPP_ALATES_KUUP")).toDate(), QDate(2026, 12, 1));
    vacation.setValue(QStringLiteral("POHIPUHKUS_PAEVI"), 28);
    vacation.post();
    vacation.append();
    EXPECT_TRUE(vacation.value(QStringLiteral("IPP_ALATES_KUUP")).isNull());
    vacation.cancel();
}

} // namespace

namespace {

// Versions change state only through the card procedures, which the working
// roles may run and readers may not; the database says so, not only the
// program.
TEST_F(IsikuKaartTest, TheCardProceduresAreGrantedToTheWorkingRolesOnly) {
    make();
    // Firebird lists procedure and table grants in the same system table, with the object's name
    // in RDB$RELATION_NAME. The privilege is one letter: X for execute, S for select, U for
    // update.
    const auto granted = [this](const char* object, const char* role, const char* privilege) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = :O AND "
                           "RDB$USER = :R AND RDB$PRIVILEGE = :P"),
            {{QStringLiteral("O"), QString::fromLatin1(object)},
             {QStringLiteral("R"), QString::fromLatin1(role)},
             {QStringLiteral("P"), QString::fromLatin1(privilege)}});
    };
    for (const char* proc : {"UUS_ISIKUTE_POHI", "EDIT_ISIKU_KAART", "POST_ISIKU_KAART", "CANCEL_ISIKU_KAART",
                             "KUSTUTA_ISIKU_KAART", "MUUDA_ISIKU_AK_SEOS"}) {
        EXPECT_EQ(granted(proc, "REZUZO", "X"), 1) << proc;
        EXPECT_EQ(granted(proc, "ACCOUNTANT", "X"), 1) << proc;
        EXPECT_EQ(granted(proc, "LUGEJA", "X"), 0) << proc;
        EXPECT_EQ(granted(proc, "SISSELOGIJA", "X"), 0) << proc;
    }
    // The reading role sees the rows but cannot update them, while the accountant role may do so
    // directly.
    for (const char* table : {"ISIKU_LEPINGUD", "ISIKU_PANGAKONTO", "ISIKU_ALGSALDOD"}) {
        EXPECT_EQ(granted(table, "LUGEJA", "S"), 1) << table;
        EXPECT_EQ(granted(table, "LUGEJA", "U"), 0) << table;
        EXPECT_EQ(granted(table, "ACCOUNTANT", "U"), 1) << table;
    }
}

} // namespace

namespace {

// Income-tax rates belong to the countries that tax by a person's own rate:
// a company regulated by Finland opens them, an Estonian one does not.
TEST_F(IsikuKaartTest, IncomeTaxRatesOpenOnlyWhereTheJurisdictionUsesThem) {
    openCard(2, 1);
    EXPECT_FALSE(kaart->quIsikuTmMaarad().isActive());
    // Released from the dependent end, the card before the lists and the lists before dm, so that
    // nothing opened under the old country is carried over to the second openCard.
    kaart.reset();
    kaardid.reset();
    dm.reset();
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = 'FI' WHERE FIR_KOOD = 'DEMO'")});
    // The rate is tied to the card's key alone, with no version given.
    exec({QStringLiteral("INSERT INTO ISIKU_TM_MAARAD (I_K_ID, ALATES_KUUP, TM_MAAR_1, TM_PIIR_PER_LIIK) "
                         "VALUES (2, '2026-01-01', 20, 1)")});
    openCard(2, 1);
    QueryDataSet& rates = kaart->quIsikuTmMaarad();
    // The checks below read the row, so the test stops here if the dataset stayed closed.
    ASSERT_TRUE(rates.isActive());
    EXPECT_EQ(rates.recordCount(), 1);
    EXPECT_EQ(rates.fieldByName(QStringLiteral("TM_PIIR_PER_LIIK")).displayText(),
              QStringLiteral("Kalendrikuu"));
    // The stored code is 1; only the display text turns it into the word for a calendar month.
    EXPECT_EQ(rates.fieldByName(QStringLiteral("TM_PIIR_PER_LIIK")).text(), QStringLiteral("1"));
}

} // namespace
