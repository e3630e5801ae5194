/*
 * Checks the payroll module's rules at the moment a value is shown, typed or saved. Display
 * handlers are called directly on a one-row table in memory, while typed text and saves go through
 * the module's real data sets. A refused save ends in one of two ways: SilentAbort, when the user
 * has already been told through a dialog that the fixture records in `dialogs`, or an exception
 * that carries its own message. In both cases the row stays in edit or insert, so the tests cancel
 * it or correct it before going on. Database refusals are provoked by confirming a period, adding
 * a trigger or holding a row from a second transaction.
 */
#include "core/db/dataset.h"
#include "core/db/dberror.h"
#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::DataSet;
using zq::db::DataSetState;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::db::QueryDataSet;

namespace {

// Compared letter for letter with the recorded dialogs, so a change in the module's wording has to
// be made here too.
const QString kLocked = QStringLiteral("Viga: seotud palgaperiood(id) on kinnitatud!");

// One row of the given fields in memory, for the text handlers.
struct Row {
    // The appended row is never posted. It stays in insert for the life of the object, which is
    // what lets set() write to it at any time.
    MemDataSet ds;
    Row(std::initializer_list<std::pair<const char*, FieldType>> fields) {
        // Only text fields need a length, and 20 characters hold every text used in these tests;
        // the other types get 0.
        for (const auto& [name, type] : fields)
            ds.addField(QString::fromLatin1(name), type, type == FieldType::VarChar ? 20 : 0);
        ds.open();
        ds.append();
    }
    // Returns the row itself, so that several fields can be set in one chained statement.
    Row& set(const char* name, const QVariant& v) {
        ds.setValue(QString::fromLatin1(name), v);
        return *this;
    }
    zq::db::Field& f(const char* name) { return ds.fieldByName(QString::fromLatin1(name)); }
};

TEST_F(TooPalkFirmaTest, CardAndOrderStatesShowConfirmationOrTheDocumentStateName) {
    openPalk();
    // The confirmation text needs both state 0 and a confirmation time. State 0 without a time, or
    // state 1 with one, shows the document state's name, and a null state shows nothing.
    struct Case {
        QVariant state;
        QVariant kinnitatud;
        bool confirmedText;
    } cases[] = {
        {QVariant(), QVariant(), false}, {0, QDateTime(QDate(2026, 12, 5), QTime(10, 0)), true},
        {0, QVariant(), false},          {1, QDateTime(QDate(2026, 12, 5), QTime(10, 0)), false},
        {5, QVariant(), false},
    };
    for (const Case& c : cases) {
        Row row{{"STATE", FieldType::SmallInt}, {"KINNITATUD", FieldType::Timestamp}};
        row.set("STATE", c.state).set("KINNITATUD", c.kinnitatud);
        // The expected name is asked from the program's general state handler, not written out
        // here. The test thus requires the payroll handlers to agree with it, whatever the names
        // are.
        QString expected;
        if (c.state.isNull())
            expected.clear();
        else if (c.confirmedText)
            expected = QStringLiteral("KINNITATUD");
        else
            zq().OnDokStateFieldGetText(row.f("STATE"), expected, true);
        // Cards and orders have separate handlers that must give the same text. The marker text
        // shows that a handler writes its result even when that result is empty.
        for (bool order : {false, true}) {
            QString text = QStringLiteral("<unset>");
            if (order)
                palk->quPalgaOrderidSTATEGetText(row.f("STATE"), text, true);
            else
                palk->OnPalgaAkStateGetText(row.f("STATE"), text, true);
            EXPECT_EQ(text, expected) << c.state.toString().toStdString() << " order " << order;
            // Both sides of the comparison above would also be equal if the general handler gave
            // nothing, so a state that is set must produce some text.
            if (!c.state.isNull() && !c.confirmedText) {
                EXPECT_FALSE(text.isEmpty());
            }
        }
    }
    // Wired on the card list: the demo card of the confirmed November.
    QueryDataSet& kaardid = opened("quPalgaArvestKaardid");
    // displayText() goes through the handler connected to the real field, which the direct calls
    // above do not prove.
    EXPECT_EQ(field(kaardid, "STATE").displayText(), QStringLiteral("KINNITATUD"));
}

TEST_F(TooPalkFirmaTest, PaymentMethodStateAndCurrencyTexts) {
    openPalk();
    // Unknown codes are treated differently: a payment method of 2 shows an empty text, while a
    // payment state of 3 shows the number itself. The count matters only to the currency handler,
    // which shows the code for 1 currency and "(mitu)" for 2.
    struct Case {
        const char* handler;
        QVariant value;
        QVariant count;
        QString expected;
    } cases[] = {
        {"YLEK", QVariant(), {}, QString()},
        {"YLEK", 0, {}, QStringLiteral("Ülekandega")},
        {"YLEK", 1, {}, QStringLiteral("Sularahas")},
        {"YLEK", 2, {}, QString()},
        {"SEISUND", QVariant(), {}, QString()},
        {"SEISUND", 0, {}, QStringLiteral("Pole makstud")},
        {"SEISUND", 1, {}, QStringLiteral("Makse töös")},
        {"SEISUND", 2, {}, QStringLiteral("Makse teostatud")},
        {"SEISUND", 3, {}, QStringLiteral("3")},
        {"VAL", QVariant(), 0, QString()},
        {"VAL", QStringLiteral("EUR"), 1, QStringLiteral("EUR")},
        {"VAL", QStringLiteral("USD"), 2, QStringLiteral("(mitu)")},
    };
    for (const Case& c : cases) {
        const bool currency = QLatin1String(c.handler) == QLatin1String("VAL");
        // The value field can be called plain V because each handler works on the field it is
        // given. The currency handler is passed nothing else, so it must find VAL_KOOD_COUNT by
        // name in the same row.
        Row row{{"V", currency ? FieldType::VarChar : FieldType::SmallInt},
                {"VAL_KOOD_COUNT", FieldType::Integer}};
        row.set("V", c.value).set("VAL_KOOD_COUNT", c.count);
        QString text = QStringLiteral("<unset>");
        if (QLatin1String(c.handler) == QLatin1String("YLEK"))
            palk->quPalgaOrderidMAKSE_YLEK_SULASGetText(row.f("V"), text, true);
        else if (QLatin1String(c.handler) == QLatin1String("SEISUND"))
            palk->quPalgaOrderidMAKSE_SEISUNDGetText(row.f("V"), text, true);
        else
            palk->quPalgaArvestKaardidVAL_KOOD_MAXGetText(row.f("V"), text, true);
        EXPECT_EQ(text, c.expected) << c.handler << " " << c.value.toString().toStdString();
    }
    // The lookup table has one row for each of the named payment states 0, 1 and 2.
    EXPECT_EQ(palk->tamMakseSeisundLU().recordCount(), 3);
}

TEST_F(TooPalkFirmaTest, TypedTimesAndDateTimesAreCompleted) {
    openPalk();
    QueryDataSet& kirjeldused = opened("quTgKirjeldused");
    kirjeldused.append();
    field(kirjeldused, "TG_KIRJELDUS_NIMI").setAsString(QStringLiteral("Päevane vahetus"));
    kirjeldused.post();
    // The detail set follows the current description, so the description is posted first and the
    // detail is then active without being opened here.
    QueryDataSet& read = palk->quTgkRead();
    ASSERT_TRUE(read.isActive());
    read.append();
    // setText() takes the path of typed input, unlike setAsString(). A lone hour gets zero
    // minutes, "16.30" is read with the dot as separator, and blanks alone clear the field.
    field(read, "TOO_ALGUS").setText(QStringLiteral("8"));
    field(read, "TOO_LOPP").setText(QStringLiteral("16.30"));
    EXPECT_EQ(field(read, "TOO_ALGUS").asTime(), QTime(8, 0));
    EXPECT_EQ(field(read, "TOO_LOPP").asTime(), QTime(16, 30));
    field(read, "TOO_LOPP").setText(QStringLiteral("  "));
    EXPECT_TRUE(field(read, "TOO_LOPP").isNull());
    read.cancel();

    QueryDataSet& tooaeg = opened("quTooAeg");
    tooaeg.append();
    // The same completion applies to the time part of a date with time: "5.02.2024 8" becomes
    // 08:00 on 5 February 2024.
    field(tooaeg, "TA_ALGUS").setText(QStringLiteral("5.02.2024 8"));
    EXPECT_EQ(field(tooaeg, "TA_ALGUS").value().toDateTime(), QDateTime(QDate(2024, 2, 5), QTime(8, 0)));
    tooaeg.cancel();

    EXPECT_EQ(palk->NormaliseeriAjatempel(QStringLiteral("   ")), QString());
    // Outer blanks go, the run of blanks in the middle becomes one, and 8.30 becomes 8:30. The
    // date half is expected in whatever form the general date routine gives, so the two cannot
    // drift apart.
    EXPECT_EQ(palk->NormaliseeriAjatempel(QStringLiteral(" 5.02.2024   8.30 ")),
              zq().NormalizeDateText(QStringLiteral("5.02.2024")) + QStringLiteral(" 8:30"));
    // A date without a time stays a date alone; no midnight is added to it.
    EXPECT_EQ(palk->NormaliseeriAjatempel(QStringLiteral("5.02.2024")),
              zq().NormalizeDateText(QStringLiteral("5.02.2024")));
}

TEST_F(TooPalkFirmaTest, TheCardNumberOfAnActualVacationCannotBeTyped) {
    openPalk();
    QueryDataSet& puhkus = opened("quTegelikPuhkus");
    puhkus.append();
    // The typed text is dropped without an exception and the field stays null, as it was after
    // append().
    field(puhkus, "PALGA_AK_NR").setText(QStringLiteral("12"));
    EXPECT_TRUE(field(puhkus, "PALGA_AK_NR").isNull());
    puhkus.cancel();
}

// A formula that uses the work-unit quantity (also inside a longer name)
// needs suitable work units; the refusal keeps the row in edit.
TEST_F(TooPalkFirmaTest, FormulaWithWorkUnitQuantityNeedsSuitableUnits) {
    openPalk();
    opened("quPalgaPaketid");
    QueryDataSet& valemid = palk->quPalgaValemid();
    // Work units consisting only of blanks count as none, so the third case is refused like the
    // first. A formula that does not mention the quantity is saved with no units at all.
    struct Case {
        const char* valem;
        const char* yhikud;
        bool refused;
    } cases[] = {
        {"TOOYHIKUTE_KOGUS * 2", "", true},    {"X_TOOYHIKUTE_KOGUS_Y + 1", "", true},
        {"TOOYHIKUTE_KOGUS * 2", "   ", true}, {"TOOYHIKUTE_KOGUS * 2", "DETAIL", false},
        {"TOOTUNDE * 2", "", false},
    };
    for (const Case& c : cases) {
        // The recorded messages pile up over the whole loop. Remembering the old size gives both
        // the number of new messages and the index of the first new one.
        const int before = int(dialogs.Messages().size());
        valemid.append();
        field(valemid, "VALEM").setAsString(QString::fromLatin1(c.valem));
        field(valemid, "SOBIVAD_TOOYHIKUD").setValue(QString::fromLatin1(c.yhikud));
        // A formula is saved only complete.
        field(valemid, "PALGA_VALEMID_NIMI").setAsString(QStringLiteral("Tükitöö lisa"));
        field(valemid, "TOOTASU_LIIGID_KOOD").setAsString(QStringLiteral("PALK"));
        field(valemid, "KEHTIV_ALATES").setValue(QDate(2026, 1, 1));
        field(valemid, "SELGITUS_AK_REAL").setAsString(QStringLiteral("Tükitöö"));
        // SilentAbort is swallowed because it is the expected form of a refusal; any other
        // exception fails the test. Whether the save was refused is judged from the state below:
        // still Insert means refused.
        EXPECT_NO_THROW(try { valemid.post(); } catch (const zq::db::SilentAbort&){}) << c.valem;
        EXPECT_EQ(valemid.state() == DataSetState::Insert, c.refused) << c.valem;
        EXPECT_EQ(int(dialogs.Messages().size()) - before, c.refused ? 1 : 0) << c.valem;
        if (c.refused) {
            EXPECT_EQ(dialogs.Messages().value(before),
                      QStringLiteral(
                          "Valemis tööühikute koguse kasutamisel tuleb määrata ka sobiv(ad) tööühik(ud)!"));
            // A refused row is still being inserted and has to be dropped before the next case
            // appends its own.
            valemid.cancel();
        }
    }
}

// The pay type's settings kind decides which base pay types it must and
// may name; a pay type without a kind is not checked.
TEST_F(TooPalkFirmaTest, PayTypeRulesFollowItsSettingsKind) {
    openPalk();
    QueryDataSet& ttls = opened("quTTLSise");
    // An empty string means that the field is left unset. TOOTASU with PUHK but no PKOMP gets the
    // vacation message, since it needs both of those as well as HAIG; MUU must name none of them;
    // without a kind, PUHK and HAIG pass unquestioned.
    struct Case {
        const char* kind;
        const char* puhk;
        const char* komp;
        const char* haig;
        QString error;
    } cases[] = {
        {"", "PUHK", "", "HAIG", QString()},
        {"MUU", "PUHK", "", "",
         QStringLiteral("Puhkusetasu / puhkusekompensatsiooni tasuliiki ei saa siin määrata!")},
        {"MUU", "", "", "HAIG", QStringLiteral("Haigushüvitise tasuliiki ei saa siin määrata!")},
        {"MUU", "", "", "", QString()},
        {"TOOTASU", "PUHK", "", "HAIG",
         QStringLiteral("Vajalik määrata puhkusetasu ja puhkusekompensatsiooni tasuliik!")},
        {"TOOTASU", "PUHK", "PKOMP", "", QStringLiteral("Vajalik määrata haigushüvitise tasuliik!")},
        {"TOOTASU", "PUHK", "PKOMP", "HAIG", QString()},
    };
    int n = 0;
    for (const Case& c : cases) {
        ttls.append();
        // The accepted rows stay in the table, so each case gets a code of its own, T1 to T7.
        field(ttls, "TOOTASU_LIIGID_KOOD").setAsString(QStringLiteral("T%1").arg(++n));
        field(ttls, "TOOTASU_LIIGID_NIMI").setAsString(QStringLiteral("Tasu %1").arg(n));
        for (const auto& [name, v] :
             {std::pair{"TOOTASU_LIIGID_PSEAD_KOOD", c.kind}, std::pair{"PUHKUSE_TASULIIK", c.puhk},
              std::pair{"PUHKUSEKOMP_TASULIIK", c.komp}, std::pair{"HAIGUSHYV_TASULIIK", c.haig}}) {
            // Empty values are skipped so that the field stays null instead of receiving an empty
            // text.
            if (*v)
                field(ttls, name).setAsString(QString::fromLatin1(v));
        }
        // Stays empty when the save succeeds, so the one comparison below covers accepted and
        // refused cases alike.
        QString error;
        try {
            ttls.post();
        } catch (const zq::util::EZQError& e) {
            error = e.message();
            ttls.cancel();
        }
        EXPECT_EQ(error, c.error) << c.kind << " " << c.puhk << " " << c.komp << " " << c.haig;
    }
    // The last case is an accepted one, so the current row is a pay type entered here, and such a
    // row is not marked as a copy.
    EXPECT_EQ(field(ttls, "TTLS_YLD_COPY").asInteger(), 0);
}

TEST_F(TooPalkFirmaTest, ACopiedClassifierRowCannotBeChangedHereButAnOwnOneCan) {
    openPalk();
    QueryDataSet& liigid = opened("quPuhkuseLiigid");
    ASSERT_TRUE(liigid.locate(QStringLiteral("PUHKUSE_LIIK_KOOD"), QStringLiteral("POHI")));
    // The refusal comes before the row enters edit, so the state is still Browse and there is
    // nothing to cancel.
    EXPECT_THROW(liigid.edit(), zq::db::SilentAbort);
    EXPECT_EQ(liigid.state(), DataSetState::Browse);
    EXPECT_THROW(liigid.deleteRecord(), zq::db::SilentAbort);
    // One message for the edit and one for the delete.
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Üldine omadus: ei saa siin muuta!"),
                                               QStringLiteral("Üldine omadus: ei saa siin muuta!")}));
    ASSERT_TRUE(liigid.locate(QStringLiteral("PUHKUSE_LIIK_KOOD"), QStringLiteral("LISA")));
    liigid.edit();
    field(liigid, "PUHKUSE_LIIK_NIMI").setAsString(QStringLiteral("Lisapuhkus"));
    liigid.post();
    EXPECT_EQ(
        value(QStringLiteral("SELECT PUHKUSE_LIIK_NIMI FROM PUHKUSE_LIIGID WHERE PUHKUSE_LIIK_KOOD = 'LISA'"))
            .toString(),
        QStringLiteral("Lisapuhkus"));
}

TEST_F(TooPalkFirmaTest, ACertificateGivenToTheEmployerNeedsItsDate) {
    openPalk();
    QueryDataSet& lehed = opened("quHaigusLehed");
    lehed.append();
    field(lehed, "ISIK_ID").setValue(isikId("48501010003"));
    field(lehed, "HL_ALGUS").setValue(QDate(2026, 12, 14));
    field(lehed, "HL_LIIK").setValue(QStringLiteral("HAIGUS"));
    // Read before the post: the name follows the code as soon as the code is set.
    EXPECT_EQ(field(lehed, "HL_LIIK_NIMI").asString(), QStringLiteral("Haigusleht"));
    // Handing it over dates itself today; a date taken away again is missed.
    field(lehed, "HL_TA_ESITATUD").setValue(1);
    EXPECT_EQ(field(lehed, "HL_TA_ESITATUD_KUUP").asDate(), QDate::currentDate());
    // The flag stays set while its date is removed. The date is filled in when the flag changes,
    // not at saving, so the save has to notice the gap.
    field(lehed, "HL_TA_ESITATUD_KUUP").clear();
    // Written out instead of EXPECT_THROW because the message has to be compared as well;
    // ADD_FAILURE catches a save that went through.
    try {
        lehed.post();
        ADD_FAILURE() << "saved without the date";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Vajalik on märkida haiguslehe tööandjale esitamise kuupäev"));
    }
    // The refused row is still in insert with its other values intact, so adding the date and
    // posting again saves the same row.
    field(lehed, "HL_TA_ESITATUD_KUUP").setValue(QDate(2026, 12, 20));
    lehed.post();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HAIGUSLEHED WHERE HL_ALGUS = '2026-12-14'")), 1);
}

// --- database refusals ------------------------------------------------------------

TEST_F(TooPalkFirmaTest, AChangeInAConfirmedPeriodIsRefusedQuietlyWithItsMessage) {
    openPalk();
    const int jyri = isikId("38002290005");
    QueryDataSet& kokku = opened("quTooAegKokku");
    ASSERT_TRUE(kokku.locate(QStringLiteral("P_PER_ID"), 2));
    // Confirmed only after the row has been fetched. Entering edit still works, and the refusal
    // comes when the change is sent to the database.
    kinnita(2, true);
    kokku.edit();
    field(kokku, "TA_TUNDE").setValue(QVariant::fromValue(zq::Decimal::fromInt(150)));
    EXPECT_THROW(kokku.post(), zq::db::SilentAbort);
    // The row stays in edit, so what the user typed is not lost; cancel() is needed before the
    // delete is tried.
    EXPECT_EQ(kokku.state(), DataSetState::Edit);
    kokku.cancel();
    EXPECT_THROW(kokku.deleteRecord(), zq::db::SilentAbort);
    EXPECT_EQ(kokku.recordCount(), 1);

    // Working time whose dates fall into the confirmed period.
    QueryDataSet& tooaeg = opened("quTooAeg");
    tooaeg.append();
    field(tooaeg, "ISIK_ID").setValue(jyri);
    field(tooaeg, "TA_ALGUS").setText(QStringLiteral("1.12.2026 8"));
    field(tooaeg, "TA_LOPP").setText(QStringLiteral("1.12.2026 16"));
    EXPECT_THROW(tooaeg.post(), zq::db::SilentAbort);
    EXPECT_EQ(tooaeg.state(), DataSetState::Insert);
    // Three refusals, one message each: the changed row, the delete and the new working time.
    EXPECT_EQ(dialogs.Messages(), (QStringList{kLocked, kLocked, kLocked}));
    tooaeg.cancel();

    // With the period open again the same working time is saved, which shows that the confirmation
    // was the only obstacle.
    kinnita(2, false);
    tooaeg.append();
    field(tooaeg, "ISIK_ID").setValue(jyri);
    field(tooaeg, "TA_ALGUS").setText(QStringLiteral("1.12.2026 8"));
    field(tooaeg, "TA_LOPP").setText(QStringLiteral("1.12.2026 16"));
    tooaeg.post();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TOOAEG")), 1);
}

TEST_F(TooPalkFirmaTest, OtherDatabaseRefusalsReachTheUserAsTheyCame) {
    openPalk();
    // The exception must exist before the trigger that raises it. Firebird checks a usage right on
    // exceptions, so it is granted to PUBLIC for the user the module works as.
    exec({QStringLiteral("CREATE EXCEPTION E_MUU_KEELD 'Ettevõtte oma keeld'"),
          QStringLiteral("CREATE TRIGGER TL_PEATUMISED_KEELD FOR TL_PEATUMISED ACTIVE BEFORE INSERT AS "
                         "BEGIN IF (NEW.TL_PEAT_ALGUS < '2000-01-01') THEN EXCEPTION E_MUU_KEELD; END"),
          QStringLiteral("GRANT USAGE ON EXCEPTION E_MUU_KEELD TO PUBLIC")});
    QueryDataSet& peat = opened("quTLPeatumised");
    peat.append();
    field(peat, "ISIK_ID").setValue(isikId("48501010003"));
    field(peat, "TL_PEAT_LIIK_KOOD").setAsString(QStringLiteral("PUHKUS"));
    // The trigger refuses only dates before 2000-01-01, so this date sets it off.
    field(peat, "TL_PEAT_ALGUS").setValue(QDate(1999, 1, 1));
    try {
        peat.post();
        ADD_FAILURE() << "saved";
    } catch (const zq::db::DbError& e) {
        // Unlike the confirmed-period refusal, this one is neither turned into a dialog nor
        // reworded: the code and the text of the database exception arrive in the DbError.
        EXPECT_EQ(e.sqlCode(), -836);
        EXPECT_EQ(e.message(), QStringLiteral("Ettevõtte oma keeld"));
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(peat.state(), DataSetState::Insert);
    peat.cancel();
}

TEST_F(TooPalkFirmaTest, MissingReferencesAndLockedRowsAreRefusedInEstonian) {
    openPalk();
    QueryDataSet& peat = opened("quTLPeatumised");
    peat.append();
    field(peat, "ISIK_ID").setValue(isikId("48501010003"));
    // No suspension kind has this code, so the foreign key refuses the row. The user's message is
    // general; the name of the constraint is kept in detail() for whoever has to look into it.
    field(peat, "TL_PEAT_LIIK_KOOD").setAsString(QStringLiteral("POLEOLE"));
    field(peat, "TL_PEAT_ALGUS").setValue(QDate(2026, 12, 1));
    try {
        peat.post();
        ADD_FAILURE() << "saved";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Viga: kirjes viidatud andmeid ei ole olemas"));
        EXPECT_TRUE(e.detail().contains(QLatin1String("FK_TL_PEATUMISED_LIIK"))) << e.detail().toStdString();
    }
    peat.cancel();

    // Another user holds the row: the module does not wait for it.
    QueryDataSet& kokku = opened("quTooAegKokku");
    ASSERT_TRUE(kokku.locate(QStringLiteral("P_PER_ID"), 2));
    // The uncommitted update below keeps the row locked until the rollback at the end, so `other`
    // has to stay open while the module tries to save.
    zq::db::Transaction other(sysFirma, zq::db::TransactionOptions::readCommittedNoWait());
    other.start();
    zq::db::Query hold(other, QStringLiteral("UPDATE TOOAEG_KOKKU SET TA_TUNDE = 1 WHERE P_PER_ID = 2"));
    hold.execute();
    // Entering edit does not meet the lock; the conflict shows only at post().
    kokku.edit();
    field(kokku, "TA_TUNDE").setValue(QVariant::fromValue(zq::Decimal::fromInt(170)));
    try {
        kokku.post();
        ADD_FAILURE() << "saved";
    } catch (const zq::db::DbError& e) {
        // The refusal may be reported as a lock or as an update conflict, so either is accepted,
        // as is either of the two messages.
        EXPECT_TRUE(e.isLockConflict() || e.isUpdateConflict());
        EXPECT_TRUE(e.message() == QStringLiteral("Kirje on lukus, teine kasutaja töötab sellega") ||
                    e.message() == QStringLiteral("Kirjet muutis samal ajal teine kasutaja, proovi uuesti"))
            << e.message().toStdString();
    }
    EXPECT_EQ(kokku.state(), DataSetState::Edit);
    kokku.cancel();
    other.rollback();
}

TEST_F(TooPalkFirmaTest, BaseCurrencyAndNumericFilterTexts) {
    openPalk();
    // The two dates sit on either side of the change from kroon to euro on 1 January 2011. Without
    // a date the answer is the euro.
    EXPECT_EQ(palk->GetBaasValuuta(QDate(2010, 12, 31)), QStringLiteral("EEK"));
    EXPECT_EQ(palk->GetBaasValuuta(QDate(2011, 1, 1)), QStringLiteral("EUR"));
    EXPECT_EQ(palk->GetBaasValuuta(), QStringLiteral("EUR"));
    // A comparison sign and a list divided by a semicolon are still a numeric filter; a name is
    // not.
    EXPECT_TRUE(palk->IsNumericFilterExpr(QStringLiteral(">= 10; 12")));
    EXPECT_FALSE(palk->IsNumericFilterExpr(QStringLiteral("Mari")));
}

} // namespace

namespace {

TEST_F(TooPalkFirmaTest, DatesAreReadWithSlashesAndShortMonthNames) {
    openPalk();
    // Month names are read in either case, and 29 February is accepted because 2024 is a leap
    // year. Blanks give a null date and are not an error.
    struct Case {
        const char* text;
        QDate expected;
    } cases[] = {
        {"5/veebr/2024", QDate(2024, 2, 5)},
        {"5/VEEBR/2024", QDate(2024, 2, 5)},
        {"5.02.2024", QDate(2024, 2, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"   ", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palk->LoeKuupaev(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Text that is no date throws instead of giving a null date, so callers can tell it from empty
    // input. The same goes for a day the month does not have, such as 30 February.
    EXPECT_THROW(palk->LoeKuupaev(QStringLiteral("abc")), zq::util::EZQError);
    EXPECT_THROW(palk->LoeKuupaev(QStringLiteral("30/veebr/2024")), zq::util::EZQError);
}

} // namespace

TEST_F(TooPalkFirmaTest, AVacationPlanKeepsAnExplanationOf250Characters) {
    openPalk();
    const QString selgitus(250, u'x');
    // Written by SQL and not through a data set, so it is the column's own length that is tested.
    // The whole text is compared afterwards, so a shortened one would fail too.
    exec({QStringLiteral(
             "INSERT INTO PUHKUSE_GRAAFIK (PUHKUSE_GRAAFIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, P_G_ALGUS, "
             "P_G_LOPP, P_G_KOMMENT) VALUES (9441, 1, 'LISA', '2027-07-01', '2027-07-14', :K)")},
         {{QStringLiteral("K"), selgitus}});
    EXPECT_EQ(value(QStringLiteral("SELECT P_G_KOMMENT FROM PUHKUSE_GRAAFIK WHERE PUHKUSE_GRAAFIK_ID = 9441"))
                  .toString(),
              selgitus);
}
