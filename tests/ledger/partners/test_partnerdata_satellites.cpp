/*
 * Checks the datasets that hang on a partner: bank accounts, locations and contact links. The
 * tests first place the partner list on a partner, and the dependent dataset then works on that
 * partner's rows. As on the partner itself, handlers fill related fields when a value is set, and
 * the rest is checked or completed at the post. Results read back by SQL need a commit first,
 * which is done with commitRetaining() so that the open datasets can go on. One test works without
 * the database and judges contact dates on an in-memory dataset.
 */
#include "tests/ledger/partners/partnerdata_fixture.h"

#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QDate>

using namespace zq::test;
using zq::partners::TdmPartnerData;
using zq::util::DialogAnswer;

namespace {

// Gives the text of a refused post and an empty string for a successful one. After a refusal the
// row is still being edited, which the callers test with isEditing() to decide whether to cancel.
QString postError(zq::db::DataSet& ds) {
    try {
        ds.post();
        return {};
    } catch (const zq::util::EZQError& e) {
        return e.message();
    }
}

// Dates relative to today, as ISO text: on 15 June 2026 iso(-1) gives '2026-06-14'. The checks at
// the post compare with the current day, so fixed dates in the cases would go stale.
QString iso(int daysFromToday) {
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate);
}

} // namespace

class PartnerSatellites : public PartnerDataTest {
protected:
    // The partner current in quPartner, its bank accounts open.
    zq::db::QueryDataSet& accountsOf(int partId) {
        // The partner has to be located before the accounts are used, because the accounts follow
        // the partner that is current. Both datasets are opened only if they are not open yet, so
        // the helper can be called once per case.
        zq::db::QueryDataSet& partner = partners->quPartner();
        if (!partner.isActive())
            partner.open();
        EXPECT_TRUE(partner.locate(QStringLiteral("PART_ID"), partId));
        zq::db::QueryDataSet& ds = partners->quPartnPangaKontod();
        if (!ds.isActive())
            ds.open();
        return ds;
    }
};

// Typing either number fills in the other, but only for Estonian accounts. An Estonian IBAN is EE,
// two check digits, a two-digit bank code and the domestic number padded with zeros to 14 digits.
TEST_F(PartnerSatellites, TheDomesticNumberAndTheIbanFillEachOther) {
    openPartners();
    // The foreign cases need a bank whose country is not Estonia; both the country of the bank and
    // that of the IBAN decide whether anything is filled in.
    exec({QStringLiteral("INSERT INTO PANGAD (PANK_ID, PANGA_NIMI, BIC, RIIGI_KOOD) "
                         "VALUES (9, 'Nordea Finland', 'NDEAFIHH', 'FI')")});
    // A null pointer in bban or iban means that the field is not touched at all; the expected
    // values are then what the handlers put there, or an empty text.
    struct Case {
        const char* what;
        int bank;
        const char* bban;
        const char* iban;
        const char* expectBban;
        const char* expectIban;
    };
    // The first number, 22123456784, becomes EE, 05, 22 and 00022123456784. The other way round,
    // EE86 10 00010220023459 loses its padding and gives 10220023459. The same Estonian number
    // under the Finnish bank gives no IBAN, and 1234561 gives none either, as its bank code is not
    // known.
    const Case cases[] = {
        {"an Estonian number of an Estonian bank", 1, "22123456784", nullptr, "22123456784",
         "EE052200022123456784"},
        // Stored as it is compared: upper case, without the blanks of the groups.
        {"an Estonian IBAN", 2, nullptr, "ee86 1000 0102 2002 3459", "10220023459", "EE861000010220023459"},
        {"a foreign IBAN leaves the number alone", 9, nullptr, "FI2112345600000785", "",
         "FI2112345600000785"},
        {"an Estonian number of a foreign bank", 9, "22123456784", nullptr, "22123456784", ""},
        {"a number without a known bank code", 1, "1234561", nullptr, "1234561", ""},
    };
    for (const Case& c : cases) {
        zq::db::QueryDataSet& ds = accountsOf(4);
        ds.append();
        // The bank must be set before the number: the handler of the number looks at the bank's
        // country when it decides whether to make an IBAN.
        field(ds, "PANK_ID").setValue(c.bank);
        if (c.bban)
            field(ds, "PKONTO_NR").setText(QString::fromUtf8(c.bban));
        if (c.iban)
            field(ds, "IBAN").setText(QString::fromUtf8(c.iban));
        EXPECT_EQ(field(ds, "PKONTO_NR").asString(), QString::fromUtf8(c.expectBban)) << c.what;
        EXPECT_EQ(field(ds, "IBAN").asString(), QString::fromUtf8(c.expectIban)) << c.what;
        ds.cancel();
    }
    // With an Estonian IBAN filled, another valid number replaces it.
    zq::db::QueryDataSet& ds = accountsOf(4);
    ds.append();
    field(ds, "PANK_ID").setValue(1);
    field(ds, "IBAN").setText(QStringLiteral("EE052200022123456784"));
    // A filled IBAN does not block the update. If it stayed, the row would hold the IBAN of one
    // account and the number of another.
    field(ds, "PKONTO_NR").setText(QStringLiteral("22002210203"));
    EXPECT_EQ(field(ds, "IBAN").asString(), QStringLiteral("EE362200022002210203"));
    ds.cancel();
}

// Here the values are set with setValue() and the result is judged after the post. A given IBAN
// keeps its blanks in IBAN, while IBAN_IMP holds the same number without them.
TEST_F(PartnerSatellites, SaveChecksRefuseOrCompleteTheAccount) {
    openPartners();
    // Bank 3 gets a mask that accepts EE, any two check digits and then 77. EE537700077100000124
    // fits it, so a row without a bank can be assigned to bank 3 by its IBAN alone.
    exec({QStringLiteral("UPDATE PANGAD SET IBAN_TUNNUS_MASK = 'EE[0-9]{2}77%' WHERE PANK_ID = 3"),
          QStringLiteral("INSERT INTO PANGAD (PANK_ID, PANGA_NIMI, BIC, RIIGI_KOOD) "
                         "VALUES (9, 'Nordea Finland', 'NDEAFIHH', 'FI')")});
    struct Case {
        const char* what;
        int bank;
        const char* bban;
        const char* iban;
        const char* error;
        int storedBank;
        const char* storedIban;
        const char* storedIbanImp;
    };
    // The wrong numbers differ from valid ones only in the last digit, 785 for 784, so nothing but
    // the check digits can give them away. The foreign bank's case uses the same wrong number and
    // passes, since the Estonian rule is not applied to it. A number of blanks only counts as no
    // number.
    const Case cases[] = {
        {"no number at all", 1, "  ", nullptr, "Pangakonto number BBAN ja/või IBAN on kohustuslik täita", 0,
         "", ""},
        {"an IBAN that fails its check", 1, nullptr, "EE052200022123456785",
         "'EE052200022123456785' ei ole sobiv IBAN", 0, "", ""},
        {"a domestic number that fails its check", 1, "22123456785", nullptr,
         "'22123456785' ei ole sobiv Eesti pangakonto number (BBAN)", 0, "", ""},
        {"a foreign bank's number is not checked", 9, "22123456785", nullptr, "", 9, "", ""},
        {"the bank is found by the IBAN mask", 0, nullptr, "EE53 7700 0771 0000 0124", "", 3,
         "EE53 7700 0771 0000 0124", "EE537700077100000124"},
        {"the IBAN is made from the number", 1, "2212 3456 784", nullptr, "", 1, "EE052200022123456784",
         "EE052200022123456784"},
    };
    for (const Case& c : cases) {
        zq::db::QueryDataSet& ds = accountsOf(4);
        ds.append();
        if (c.bank)
            field(ds, "PANK_ID").setValue(c.bank);
        else
            field(ds, "PANK_ID").setValue(0);
        if (c.bban)
            field(ds, "PKONTO_NR").setValue(QString::fromUtf8(c.bban));
        if (c.iban)
            field(ds, "IBAN").setValue(QString::fromUtf8(c.iban));
        EXPECT_EQ(postError(ds), QString::fromUtf8(c.error)) << c.what;
        // A refused row never reached the table, so there is nothing to read back; it is dropped
        // and the stored values of the case are not looked at.
        if (ds.isEditing()) {
            ds.cancel();
            continue;
        }
        // The values are read back by separate queries, so the row must be committed first.
        // Retaining the transaction keeps the dataset on its row, and the key can still be read
        // from it on the next step.
        partners->trBaasAndmed().commitRetaining();
        const QVariantMap id{{QStringLiteral("ID"), field(ds, "PKONTO_ID").value()}};
        EXPECT_EQ(
            value(QStringLiteral("SELECT PANK_ID FROM PART_PANGAKONTOD WHERE PKONTO_ID = :ID"), id).toInt(),
            c.storedBank)
            << c.what;
        // COALESCE makes a null and an empty IBAN look the same, so the case without an IBAN does
        // not say which of the two is stored.
        EXPECT_EQ(
            value(QStringLiteral("SELECT COALESCE(IBAN, '') FROM PART_PANGAKONTOD WHERE PKONTO_ID = :ID"), id)
                .toString(),
            QString::fromUtf8(c.storedIban))
            << c.what;
        EXPECT_EQ(
            value(QStringLiteral("SELECT COALESCE(IBAN_IMP, '') FROM PART_PANGAKONTOD WHERE PKONTO_ID = :ID"),
                  id)
                .toString(),
            QString::fromUtf8(c.storedIbanImp))
            << c.what;
    }
}

TEST_F(PartnerSatellites, APartnersFirstAccountIsItsMainAccountAndASecondIsNot) {
    openPartners();
    // The second round expects 0 only because the first one posted its account: the default for
    // POHIKONTO depends on the accounts the partner already has, and partner 4 starts without any.
    for (const int expectMain : {1, 0}) {
        zq::db::QueryDataSet& ds = accountsOf(4);
        ds.append();
        EXPECT_EQ(field(ds, "POHIKONTO").asInteger(), expectMain);
        EXPECT_EQ(field(ds, "PKONTO_AKTIIVNE").asInteger(), 1);
        EXPECT_EQ(field(ds, "PK_LIIK_KOOD").asString().trimmed(), QStringLiteral("ARV"));
        field(ds, "PANK_ID").setValue(1);
        // The second account gets a number of its own, so that the two rounds do not enter the
        // same account twice.
        field(ds, "PKONTO_NR")
            .setText(expectMain ? QStringLiteral("22123456784") : QStringLiteral("22002210203"));
        EXPECT_EQ(postError(ds), QString());
        partners->trBaasAndmed().commitRetaining();
    }
}

// A change of a number that is already saved has to be confirmed inside setText(), before it takes
// effect. The question shows the old and the new number, and a no puts the old one back.
TEST_F(PartnerSatellites, ChangingASavedNumberAsksAndNoKeepsTheOldOne) {
    openPartners();
    zq::db::QueryDataSet& ds = accountsOf(1);
    ASSERT_TRUE(ds.locate(QStringLiteral("PKONTO_ID"), 1));
    ds.edit();
    // Queued before the field is set, because the question is asked while setText() is still
    // running.
    dialogs.Answer(DialogAnswer::No);
    field(ds, "PKONTO_NR").setText(QStringLiteral("22002210203"));
    EXPECT_EQ(field(ds, "PKONTO_NR").asString(), QStringLiteral("22123456784"));
    ASSERT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(
        dialogs.Questions().at(0).startsWith(QStringLiteral("Kas soovid muuta pangakonto numbrit?\nNB! ")));
    EXPECT_TRUE(dialogs.Questions().at(0).endsWith(
        QStringLiteral("Vana number: 22123456784\nUus number: 22002210203")));
    dialogs.Answer(DialogAnswer::Yes);
    field(ds, "PKONTO_NR").setText(QStringLiteral("22002210203"));
    // After a yes the IBAN follows the new number, just as it does on a new row.
    EXPECT_EQ(field(ds, "IBAN").asString(), QStringLiteral("EE362200022002210203"));
    ds.cancel();
    // A new row is never asked.
    ds.append();
    field(ds, "PANK_ID").setValue(1);
    field(ds, "PKONTO_NR").setText(QStringLiteral("22002210203"));
    field(ds, "PKONTO_NR").setText(QStringLiteral("22123456784"));
    // Still the two questions from the saved row. On a new row even replacing one filled number
    // with another asks nothing, as no stored number is lost.
    EXPECT_EQ(dialogs.Questions().size(), 2);
    ds.cancel();
}

// ReplacePartneriKoht() moves what refers to location 101 to location 102, deletes 101 and writes
// the pair of ids to a log table. All of it happens in the transaction it is given.
TEST_F(PartnerSatellites, ALocationDeletedWithAReplacementMovesItsReferences) {
    openPartners();
    // The demo contact at the Tallinn store (101) and an additional contact.
    zq::db::Transaction& tr = partners->trBaasAndmed();
    // The transaction is started by the caller here, so the caller also has to commit it; until
    // that is done the queries below could not see the result.
    tr.ensureStarted();
    ASSERT_TRUE(partners->ReplacePartneriKoht(1, 101, tr, 102));
    tr.commitRetaining();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER_KOHT WHERE PART_KOHT_ID = 101")), 0);
    // Looks for the contact by its own key at the new location, which shows that the row was moved
    // and not deleted with the old location.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PART_KONT WHERE PART_KOHT_ID = 102 AND PART_KONT_ID = 2")),
        1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM LOG_KUSTUTA_ASENDA_LOG WHERE TABLE_NAME = 'PARTNER_KOHT' "
                             "AND OLD_ID = 101 AND NEW_ID = 102")),
        1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// A typed VAT number loses all its blanks, inner ones too, and is put into upper case: ' ee
// 100931558 ' becomes 'EE100931558'. This is the form the partner's own VAT number is kept in, so
// the two can be compared directly.
TEST_F(PartnerSatellites, ALocationsVatNumberIsKeptAsThePartnersIs) {
    openPartners();
    zq::db::QueryDataSet& partner = partners->quPartner();
    partner.open();
    ASSERT_TRUE(partner.locate(QStringLiteral("PART_ID"), 1));
    zq::db::QueryDataSet& ds = partners->quPartneriKoht();
    if (!ds.isActive())
        ds.open();
    ds.append();
    const std::pair<const char*, const char*> cases[] = {
        {" ee 100931558 ", "EE100931558"}, {"Ee100931558", "EE100931558"}, {" FI12345678 ", "FI12345678"}};
    for (const auto& [typed, stored] : cases) {
        ds.fieldByName(QStringLiteral("KMREGNR")).setText(QString::fromLatin1(typed));
        EXPECT_EQ(ds.value(QStringLiteral("KMREGNR")).toString(), QString::fromLatin1(stored)) << typed;
    }
    // Blanks alone leave nothing after tidying, and the field then becomes null and not an empty
    // text.
    ds.fieldByName(QStringLiteral("KMREGNR")).setText(QStringLiteral("  "));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("KMREGNR")).isNull());
    ds.cancel();
}

TEST_F(PartnerSatellites, AFailedReplacementShowsTheErrorAndChangesNothing) {
    openPartners();
    zq::db::Transaction& tr = partners->trBaasAndmed();
    tr.ensureStarted();
    // 999 is no location: moving the contact to it breaks its key.
    EXPECT_FALSE(partners->ReplacePartneriKoht(1, 101, tr, 999));
    // The failed call leaves the transaction open, and the caller undoes whatever was done in it.
    // Only after that do the counts below show that both the location and its contact are where
    // they were.
    tr.rollbackRetaining();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().at(0).startsWith(QStringLiteral("Tekkis viga:\n")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER_KOHT WHERE PART_KOHT_ID = 101")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_KONT WHERE PART_KOHT_ID = 101")), 1);
}

// When a contact is saved, its share is added to those of the partner's other contacts that are
// valid today, and a sum over 100 is refused. Owners and beneficiaries are summed separately. Each
// case puts the other contacts into the table and then posts one new contact for person 3.
TEST_F(PartnerSatellites, AContactsSharesAndBenefitsAreCheckedForToday) {
    openPartners();
    // Partner 5 has no contacts; persons 1 to 3 of the register.
    struct Other {
        // A contact that is already there when the new one is saved. Empty date texts and null
        // percentages are written as SQL nulls, meaning no end date and no share given.
        int isik;
        int owner;
        const char* share;
        QString ownerTo;
        int beneficiary;
        const char* benefit;
        QString validTo;
    };
    struct Case {
        const char* what;
        std::vector<Other> others;
        int owner;
        const char* share;
        QString ownerFrom;
        int beneficiary;
        const char* benefit;
        const char* error;
    };
    // 60 + 60 and 40 + 40 + 30 exceed the limit, while 40 + 40 + 20 is exactly 100 and passes; for
    // beneficiaries 70 + 31 = 101 is already too much. The case with 90 and 50 passes because the
    // 90 belongs to person 3 as well, and a person's other row is left out of the sum. When both
    // sums are too high, the message is the one for owners.
    const Case cases[] = {
        {"60 and 60",
         {{1, 1, "60", {}, 0, nullptr, {}}},
         1,
         "60",
         {},
         0,
         nullptr,
         "Osalused kokku ei saa olla üle 100%"},
        {"the first owner left yesterday",
         {{1, 1, "60", iso(-1), 0, nullptr, {}}},
         1,
         "60",
         {},
         0,
         nullptr,
         ""},
        {"this owner starts tomorrow", {{1, 1, "60", {}, 0, nullptr, {}}}, 1, "60", iso(1), 0, nullptr, ""},
        {"40, 40 and 30",
         {{1, 1, "40", {}, 0, nullptr, {}}, {2, 1, "40", {}, 0, nullptr, {}}},
         1,
         "30",
         {},
         0,
         nullptr,
         "Osalused kokku ei saa olla üle 100%"},
        {"exactly 100",
         {{1, 1, "40", {}, 0, nullptr, {}}, {2, 1, "40", {}, 0, nullptr, {}}},
         1,
         "20",
         {},
         0,
         nullptr,
         ""},
        {"the same person's other row does not count",
         {{3, 1, "90", {}, 0, nullptr, {}}},
         1,
         "50",
         {},
         0,
         nullptr,
         ""},
        {"a link that ended does not count",
         {{1, 1, "90", {}, 0, nullptr, iso(-2)}},
         1,
         "50",
         {},
         0,
         nullptr,
         ""},
        {"beneficiaries over 100",
         {{1, 0, nullptr, {}, 1, "70", {}}},
         0,
         nullptr,
         {},
         1,
         "31",
         "Kasusaajad kokku ei saa olla üle 100%"},
        {"owners are checked before beneficiaries",
         {{1, 1, "70", {}, 1, "70", {}}},
         1,
         "31",
         {},
         1,
         "31",
         "Osalused kokku ei saa olla üle 100%"},
        {"neither role: nothing is summed", {{1, 1, "100", {}, 1, "100", {}}}, 0, "50", {}, 0, "50", ""},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, both its prepared contacts and an accepted new one;
        // otherwise their shares would count in this case too.
        exec({QStringLiteral("DELETE FROM PART_KONT WHERE PART_ID = 5")});
        // These rows are inserted by plain SQL, so they bypass the dataset's checks and can
        // prepare any situation.
        for (const Other& o : c.others)
            exec({QStringLiteral(
                     "INSERT INTO PART_KONT (PART_ID, ISIK_ID, IS_SHAREHOLDER, OSALUSE_PROTS, OSANIK_KUNI, "
                     "ON_TEGELIK_KASUSAAJA, KASUSAAJA_PROTS, VALID_TO) VALUES (5, :I, :O, :S, :OK, :B, "
                     ":BP, :V)")},
                 {{QStringLiteral("I"), o.isik},
                  {QStringLiteral("O"), o.owner},
                  {QStringLiteral("S"), o.share ? QVariant(QString::fromLatin1(o.share)) : QVariant()},
                  {QStringLiteral("OK"), o.ownerTo.isEmpty() ? QVariant() : QVariant(o.ownerTo)},
                  {QStringLiteral("B"), o.beneficiary},
                  {QStringLiteral("BP"), o.benefit ? QVariant(QString::fromLatin1(o.benefit)) : QVariant()},
                  {QStringLiteral("V"), o.validTo.isEmpty() ? QVariant() : QVariant(o.validTo)}});
        zq::db::QueryDataSet& partner = partners->quPartner();
        if (!partner.isActive())
            partner.open();
        ASSERT_TRUE(partner.locate(QStringLiteral("PART_ID"), 5));
        zq::db::QueryDataSet& ds = partners->quPartKont();
        // The dataset is closed before its master is set and opened again after, so that it
        // follows the partner list, now on partner 5. The appended row then takes its PART_ID from
        // there.
        ds.close();
        ds.setMasterSource(&partners->dsPartner());
        ds.open();
        ds.append();
        EXPECT_EQ(field(ds, "PART_ID").asInteger(), 5);
        // Person 3 is used for every new contact, so the other contacts, persons 1 and 2, count as
        // different people except where a case names 3 on purpose.
        field(ds, "ISIK_ID").setValue(3);
        field(ds, "IS_SHAREHOLDER").setValue(c.owner);
        if (c.share)
            field(ds, "OSALUSE_PROTS").setText(QString::fromLatin1(c.share));
        if (!c.ownerFrom.isEmpty())
            field(ds, "OSANIK_ALATES").setValue(QDate::fromString(c.ownerFrom, Qt::ISODate));
        field(ds, "ON_TEGELIK_KASUSAAJA").setValue(c.beneficiary);
        if (c.benefit)
            field(ds, "KASUSAAJA_PROTS").setText(QString::fromLatin1(c.benefit));
        EXPECT_EQ(postError(ds).toStdString(), c.error) << c.what;
        if (ds.isEditing())
            ds.cancel();
        // The DELETE at the start of the next round is run by exec() and not through this dataset,
        // so an accepted contact must be committed for it to be found and removed.
        partners->trBaasAndmed().commitRetaining();
        ds.close();
    }
}

// The right and its level are kept in step by handlers on both fields: a level above 0 means that
// the right exists, and without the right the level is 0.
TEST_F(PartnerSatellites, TheRepresentationRightAndItsLevelAgree) {
    openPartners();
    zq::db::QueryDataSet& partner = partners->quPartner();
    partner.open();
    ASSERT_TRUE(partner.locate(QStringLiteral("PART_ID"), 1));
    zq::db::QueryDataSet& ds = partners->quPartKont();
    ds.setMasterSource(&partners->dsPartner());
    ds.open();
    ds.append();
    EXPECT_EQ(field(ds, "ON_ESINDUSOIGUS").asInteger(), 0);
    EXPECT_EQ(field(ds, "ON_TELL_OIGUS").asInteger(), 1);
    field(ds, "REPRESENTATIVE_LEVEL").setValue(2);
    EXPECT_EQ(field(ds, "ON_ESINDUSOIGUS").asInteger(), 1);
    field(ds, "ON_ESINDUSOIGUS").setValue(0);
    EXPECT_EQ(field(ds, "REPRESENTATIVE_LEVEL").asInteger(), 0);
    // Giving the right back does not restore the earlier level 2; it starts again at 1, the lowest
    // level that goes with the right.
    field(ds, "ON_ESINDUSOIGUS").setValue(1);
    EXPECT_EQ(field(ds, "REPRESENTATIVE_LEVEL").asInteger(), 1);
    field(ds, "REPRESENTATIVE_LEVEL").setValue(0);
    EXPECT_EQ(field(ds, "ON_ESINDUSOIGUS").asInteger(), 0);
    ds.cancel();
    // An empty link phone shows the person's own.
    ASSERT_TRUE(ds.locate(QStringLiteral("PK_ID"), 1));
    // The person's phone is only displayed in place of the missing one. The field itself stays
    // empty, so saving the link would not copy the number into it.
    EXPECT_EQ(field(ds, "TEL").displayText(), QStringLiteral("+372 600 1235"));
    EXPECT_TRUE(field(ds, "TEL").asString().isEmpty());
}

// GetKontaktStaatus() needs only a dataset with the right field names, so an in-memory one is
// enough. No beneficiary fields are defined here, and that role is then reported as off.
TEST_F(PartnerSatellites, ContactValidityIsJudgedByDayAndRole) {
    zq::db::MemDataSet ds;
    for (const char* name : {"VALID_FROM", "VALID_TO", "OSANIK_ALATES", "OSANIK_KUNI"})
        ds.addField(QString::fromLatin1(name), zq::db::FieldType::Date);
    ds.addField(QStringLiteral("IS_SHAREHOLDER"), zq::db::FieldType::Integer);
    ds.open();
    // The day is passed in as an argument, so the expected states do not depend on the clock and a
    // fixed date can be used.
    const QDate today(2026, 6, 15);
    struct Case {
        QDate from, to, ownerFrom, ownerTo;
        // In the cases below state 1 means valid on the day, 0 ended and 2 not yet begun;
        // ownerState says the same for the owner's role.
        int owner, state, ownerState;
    };
    // The last day still counts: an end date of today gives 1 and one of yesterday gives 0. The
    // role cannot outlast the link, so an ended or future link gives the owner the same 0 or 2
    // even when the owner's own dates are open. The owner's dates in turn do not affect the link,
    // and without the owner flag ownerState is 0.
    const Case cases[] = {
        {{}, {}, {}, {}, 1, 1, 1},
        {{}, today, {}, {}, 1, 1, 1},
        {{}, today.addDays(-1), {}, {}, 1, 0, 0},
        {today.addDays(1), {}, {}, {}, 1, 2, 2},
        {{}, {}, today.addDays(1), {}, 1, 1, 2},
        {{}, {}, {}, today.addDays(-1), 1, 1, 0},
        {{}, {}, {}, {}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // One row is enough, as the function reads the current record. It is cancelled after each
        // case, so the dataset stays empty and no earlier dates carry over.
        ds.append();
        ds.setValue(QStringLiteral("VALID_FROM"), c.from);
        ds.setValue(QStringLiteral("VALID_TO"), c.to);
        ds.setValue(QStringLiteral("OSANIK_ALATES"), c.ownerFrom);
        ds.setValue(QStringLiteral("OSANIK_KUNI"), c.ownerTo);
        ds.setValue(QStringLiteral("IS_SHAREHOLDER"), c.owner);
        const TdmPartnerData::TKontaktStaatus s = TdmPartnerData::GetKontaktStaatus(ds, today);
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(s.omanik.state, c.ownerState);
        EXPECT_EQ(s.omanik.on, c.owner > 0);
        EXPECT_FALSE(s.kasusaaja.on);
        ds.cancel();
    }
}
