// The print-form store against the demo databases: the form of a document
// by the partner's language from the database the transaction type names,
// the history and time stamp kept by the database, and the central store
// closed to everyone but an administrator.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"
#include "tests/ui/printforms/printform_samples.h"
#include "ui/printforms/printformstore.h"

#include <gtest/gtest.h>

namespace {

using namespace zq::printforms;
using zq::test::execAsOwner;
using zq::test::selectAsOwner;

// The form is empty but for its name, so the bytes a lookup returns tell which row they were taken
// from.
QByteArray formBytes(const QString& name) {
    return printFormBytes(newPrintForm(name));
}

// No forms are prepared here; every test adds the rows it needs, which keeps ids and history
// counts under its own control.
class PrintFormStoreTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
    }

    // A form row as the chooser and a save leave it.
    void addForm(zq::db::Database& db, int id, const QString& name, const QByteArray& content,
                 int klass = 2) {
        // Empty content is stored as NULL and not as a zero-length value, the state of a row that
        // was added but not yet saved into.
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                    "VALUES (:ID, :K, :N, :S)")},
                    {{QStringLiteral("ID"), id},
                     {QStringLiteral("K"), klass},
                     {QStringLiteral("N"), name},
                     {QStringLiteral("S"), content.isEmpty() ? QVariant() : QVariant(content)}});
    }

    // The three pairs are the forms for languages 0, 1 and 2. The first number is the row id, the
    // second the store: 1 for central, 2 for company, and 0 with id 0 for no form.
    void addType(const QString& code, const std::array<std::pair<int, int>, 3>& forms) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO TEH_LIIK (TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD, "
                            "TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2, "
                            "TRYKIVORM_ID_3, TRYKIVORM_OMA_3) VALUES (:K, 'Test', 'KSS', :I1, :O1, :I2, "
                            ":O2, :I3, :O3)")},
            {{QStringLiteral("K"), code},
             {QStringLiteral("I1"), forms[0].first},
             {QStringLiteral("O1"), forms[0].second},
             {QStringLiteral("I2"), forms[1].first},
             {QStringLiteral("O2"), forms[1].second},
             {QStringLiteral("I3"), forms[2].first},
             {QStringLiteral("O3"), forms[2].second}});
    }
};

TEST_F(PrintFormStoreTest, DocumentFormByPartnerLanguageFromTheDatabaseTheTypeNames) {
    addForm(sysCentral, 901, QStringLiteral("Üld eesti"), formBytes(QStringLiteral("Üld eesti")));
    addForm(sysCentral, 902, QStringLiteral("Üld inglise"), formBytes(QStringLiteral("Üld inglise")));
    // Id 901 exists in both stores, so the id alone does not say which form was found; the
    // different names do.
    addForm(sysFirma, 901, QStringLiteral("Oma eesti"), formBytes(QStringLiteral("Oma eesti")));
    addForm(sysFirma, 903, QStringLiteral("Oma vene tühi"), QByteArray());
    addForm(sysFirma, 904, QStringLiteral("Oma vene"), formBytes(QStringLiteral("Oma vene")));
    // Central first form, central second, an empty company third.
    addType(QStringLiteral("T1"), {{{901, 1}, {902, 1}, {903, 2}}});
    // Company first form; the second names a row that exists only centrally.
    addType(QStringLiteral("T2"), {{{901, 2}, {902, 2}, {904, 2}}});
    // No first form at all.
    addType(QStringLiteral("T3"), {{{0, 0}, {0, 0}, {904, 2}}});

    // These transactions run on the logged-in user's databases, while the rows above were put in
    // by the owner. They are handed over without being started.
    zq::db::Transaction central(dm->GetKeskbaas());
    zq::db::Transaction company(dm->GetFirmaBaas());
    PrintFormStore store(central, company);
    struct Case {
        const char* type;
        int language;
        const char* name; // nullptr: none
        PrintFormSource source;
    };
    // A lookup that finds no usable form steps down to the language before it. T1 with language 2
    // finds row 903 empty and takes the second form, 902. T2 with language 1 finds no row 902 in
    // the company store and takes the first, 901. It does not step up: T3 with language 0 gets
    // nothing although its third form exists. The unknown code gives nothing either, and no error.
    const Case cases[] = {
        {"T1", 0, "Üld eesti", PrintFormSource::Central},
        {"T1", 1, "Üld inglise", PrintFormSource::Central},
        {"T1", 2, "Üld inglise", PrintFormSource::Central},
        {"T2", 0, "Oma eesti", PrintFormSource::Company},
        {"T2", 1, "Oma eesti", PrintFormSource::Company},
        {"T2", 2, "Oma vene", PrintFormSource::Company},
        {"T3", 0, nullptr, PrintFormSource::Company},
        {"T3", 1, nullptr, PrintFormSource::Company},
        {"T3", 2, "Oma vene", PrintFormSource::Company},
        {"PUUDUB", 0, nullptr, PrintFormSource::Company},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.language));
        const auto form = store.formForDocument(QString::fromLatin1(c.type), c.language);
        if (!c.name) {
            // The loop goes on before the source is compared, so the source written in the table
            // for such a case has no meaning.
            EXPECT_FALSE(form);
            continue;
        }
        ASSERT_TRUE(form);
        EXPECT_EQ(form->name, QString::fromUtf8(c.name));
        EXPECT_EQ(form->source, c.source);
        // The name is checked in the result and again inside the bytes, which would show a name
        // and a content taken from different rows.
        EXPECT_EQ(printFormFromBytes(form->content).name, QString::fromUtf8(c.name));
    }
    // The lookups must not leave a transaction open on either database, and that includes the last
    // one, which found nothing.
    EXPECT_FALSE(central.isActive());
    EXPECT_FALSE(company.isActive());
}

TEST_F(PrintFormStoreTest, ExtraFormsAndPartnerLanguage) {
    addForm(sysCentral, 905, QStringLiteral("Saateleht"), formBytes(QStringLiteral("Saateleht")));
    addForm(sysFirma, 906, QStringLiteral("Tühi"), QByteArray());
    // The type T4 goes in first because the two rows after it refer to it by code. The second of
    // those points to form 906, which has no content.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO TEH_LIIK (TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD) "
                        "VALUES ('T4', 'Test', 'KSS')"),
         QStringLiteral("INSERT INTO TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, "
                        "TRYKIVORM_ID, TRYKIVORM_OMA, TEH_LIIK_TRYKIVORM_NIMI) VALUES (1, 'T4', 905, 1, "
                        "'Saateleht')"),
         QStringLiteral("INSERT INTO TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, "
                        "TRYKIVORM_ID, TRYKIVORM_OMA, TEH_LIIK_TRYKIVORM_NIMI) VALUES (2, 'T4', 906, 2, "
                        "'Tühi')"),
         QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = 2 WHERE PART_ID = "
                        "(SELECT MIN(PART_ID) FROM PARTNER)")});
    zq::db::Transaction central(dm->GetKeskbaas());
    zq::db::Transaction company(dm->GetFirmaBaas());
    PrintFormStore store(central, company);
    // The argument is the id of the link row and not of the form: link 1 leads to form 905, and
    // its 1 in TRYKIVORM_OMA leads to the central store.
    const auto extra = store.extraForm(1);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->name, QStringLiteral("Saateleht"));
    EXPECT_EQ(extra->source, PrintFormSource::Central);
    EXPECT_FALSE(store.extraForm(2)); // no content: no form
    EXPECT_FALSE(store.extraForm(3));
    // The same smallest id the UPDATE above picked, so the test does not depend on which partners
    // the demo data holds.
    const int first = selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toInt();
    EXPECT_EQ(store.partnerLanguage(first), 2);
    // No partner and an unknown partner both count as language 0, the one that picks a type's
    // first form.
    EXPECT_EQ(store.partnerLanguage(0), 0);
    EXPECT_EQ(store.partnerLanguage(-77), 0);
}

TEST_F(PrintFormStoreTest, HistoryAndLastChangeAreKeptByBothDatabases) {
    for (zq::db::Database* db : {&sysCentral, &sysFirma}) {
        SCOPED_TRACE(db == &sysCentral ? "central" : "company");
        addForm(*db, 907, QStringLiteral("Uus"), QByteArray());
        const QDateTime made =
            selectAsOwner(*db, QStringLiteral("SELECT LAST_MOD FROM TRYKIVORMID WHERE VORM_ID = 907"))
                .toDateTime();
        // The insert names no LAST_MOD, so a valid time here was filled in by the database.
        EXPECT_TRUE(made.isValid());
        // Name and content change together, so a history entry can be recognised by its name.
        auto write = [&](const QString& name) {
            execAsOwner(
                *db,
                {QStringLiteral("UPDATE TRYKIVORMID SET VORM_NIMI = :N, VORM_SISU = :S WHERE VORM_ID = 907")},
                {{QStringLiteral("N"), name}, {QStringLiteral("S"), formBytes(name)}});
        };
        write(QStringLiteral("Esimene"));
        // The empty row just added by the chooser leaves no history.
        EXPECT_EQ(selectAsOwner(*db, QStringLiteral("SELECT COUNT(*) FROM TRYKIVORMID_AJALUGU")).toInt(), 0);
        // This is the first write over a row that has content, so the version named "Esimene" goes
        // into the history.
        write(QStringLiteral("Teine"));
        // An update that sets a column to its own value changes nothing worth keeping, so the
        // count below must still be 1.
        execAsOwner(*db,
                    {QStringLiteral("UPDATE TRYKIVORMID SET DOK_KLASS = DOK_KLASS WHERE VORM_ID = 907")});
        // The count runs over the whole history table, which was found empty after the first
        // write.
        EXPECT_EQ(selectAsOwner(*db, QStringLiteral("SELECT COUNT(*) FROM TRYKIVORMID_AJALUGU")).toInt(), 1);
        EXPECT_EQ(selectAsOwner(*db, QStringLiteral("SELECT VORM_NIMI FROM TRYKIVORMID_AJALUGU")).toString(),
                  QStringLiteral("Esimene"));
        // Equal times are accepted, because the writes can fall within the same tick of the clock.
        EXPECT_GE(selectAsOwner(*db, QStringLiteral("SELECT LAST_MOD FROM TRYKIVORMID WHERE VORM_ID = 907"))
                      .toDateTime(),
                  made);
        // Deleting keeps the last state too: "Esimene" is there from the second write, and "Teine"
        // is added now.
        execAsOwner(*db, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE VORM_ID = 907")});
        EXPECT_EQ(selectAsOwner(*db, QStringLiteral("SELECT LIST(VORM_NIMI, '|') FROM TRYKIVORMID_AJALUGU"))
                      .toString(),
                  QStringLiteral("Esimene|Teine"));
    }
}

// A demo data script stores a new layout over a demo form and takes out the
// history entry that makes, as a new demo has none; a form a user changed
// since (it has an earlier version) is the user's and keeps what it holds.
TEST_F(PrintFormStoreTest, ADemoFormsNewLayoutLeavesAFormTheUserChangedAsItIs) {
    // The script's one statement, without its comments and terminator lines.
    auto statement = [](int id, const PrintForm& form) {
        QStringList lines;
        // Comment lines and SET TERM are meant for a script tool. The server takes the bare
        // statement, so they are left out.
        for (const QString& line : demoFormUpdateSql(id, form).split(u'\n'))
            if (!line.startsWith(QLatin1String("--")) && !line.startsWith(QLatin1String("SET TERM")))
                lines << line;
        QString sql = lines.join(u'\n').trimmed();
        // trimmed has to come first, so that the last character is the terminator and not a line
        // break.
        sql.chop(1); // the "^" after END
        return sql;
    };
    for (zq::db::Database* db : {&sysCentral, &sysFirma}) {
        SCOPED_TRACE(db == &sysCentral ? "central" : "company");
        addForm(*db, 905, QStringLiteral("Demo"), formBytes(QStringLiteral("Demo")));
        // Both rows start out the same; the user's change to 906 that follows is the one
        // difference the script has to notice.
        addForm(*db, 906, QStringLiteral("Demo"), formBytes(QStringLiteral("Demo")));
        // A user changes form 906: the layout the demo stored is its earlier version.
        execAsOwner(*db, {QStringLiteral("UPDATE TRYKIVORMID SET VORM_SISU = :S WHERE VORM_ID = 906")},
                    {{QStringLiteral("S"), formBytes(QStringLiteral("Oma"))}});
        // The same new layout is offered to both rows, so what happens differently below comes
        // from their history.
        for (int id : {905, 906})
            execAsOwner(*db, {statement(id, newPrintForm(QStringLiteral("Uus")))});
        auto content = [&](int id) {
            return selectAsOwner(
                       *db, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = %1").arg(id))
                .toByteArray();
        };
        auto versions = [&](int id) {
            return selectAsOwner(
                       *db,
                       QStringLiteral("SELECT COUNT(*) FROM TRYKIVORMID_AJALUGU WHERE VORM_ID = %1").arg(id))
                .toInt();
        };
        EXPECT_EQ(content(905), formBytes(QStringLiteral("Uus")));
        // Storing over 905 would by itself leave one earlier version; 0 shows that the script took
        // that entry out again.
        EXPECT_EQ(versions(905), 0);
        EXPECT_EQ(content(906), formBytes(QStringLiteral("Oma")));
        // The one version is the demo layout the user replaced; the script added none and removed
        // none.
        EXPECT_EQ(versions(906), 1);
    }
}

// Rights the database itself enforces, whatever client connects.
TEST_F(PrintFormStoreTest, OnlyAnAdministratorWritesTheGeneralFormsAndNobodyWritesHistory) {
    addForm(sysCentral, 908, QStringLiteral("Üldine"), formBytes(QStringLiteral("Üldine")));
    addUser(QStringLiteral("KAIE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("KAIE"));
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    // An administrator may write the general forms, so with the wrong login the refusals below
    // would prove nothing.
    ASSERT_FALSE(dm->IsAdmin());
    // Runs one statement as the logged-in user in a transaction of its own. Any exception counts
    // as a refusal, so a statement given here must be correct apart from the rights, or a spelling
    // mistake would pass as one.
    auto refused = [](zq::db::Database& db, const QString& sql) {
        zq::db::Transaction tr(db);
        try {
            zq::db::inTransaction(tr, [&] { zq::db::Query(tr, sql).execute(); });
            return false;
        } catch (const std::exception&) {
            return true;
        }
    };
    zq::db::Database& central = dm->GetKeskbaas();
    EXPECT_TRUE(
        refused(central, QStringLiteral("UPDATE TRYKIVORMID SET VORM_NIMI = 'x' WHERE VORM_ID = 908")));
    EXPECT_TRUE(refused(central, QStringLiteral("DELETE FROM TRYKIVORMID WHERE VORM_ID = 908")));
    EXPECT_TRUE(refused(central, QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                                "VALUES (909, 2, 'Uus üldine')")));
    EXPECT_TRUE(refused(central, QStringLiteral("INSERT INTO TRYKIVORMID_AJALUGU (TRYKIVORMID_AJALUGU_ID, "
                                                "VORM_ID, DOK_KLASS) VALUES (1, 908, 2)")));
    // The company's own forms are the accountant's to write; their history is not.
    zq::db::Database& company = dm->GetFirmaBaas();
    // This one goes through, which also shows that the helper does not report every statement as
    // refused.
    EXPECT_FALSE(refused(company, QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                                 "VALUES (910, 2, 'Oma')")));
    EXPECT_TRUE(refused(company, QStringLiteral("DELETE FROM TRYKIVORMID_AJALUGU")));
    // Read back as the owner, so the check sees the stored row itself and does not depend on what
    // the accountant may read.
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT VORM_NIMI FROM TRYKIVORMID WHERE VORM_ID = 908"))
            .toString(),
        QStringLiteral("Üldine"));
    // The same check for the refused insert: row 909 must not be there.
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT COUNT(*) FROM TRYKIVORMID WHERE VORM_ID = 909"))
            .toInt(),
        0);
}

} // namespace
