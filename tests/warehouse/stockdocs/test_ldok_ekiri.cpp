// The e-mail texts of a stock document (form choice, languages, built-in
// texts, placeholders) and its action log, over the demo company with its
// stock types and a real document engine.
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/support/error_of.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/stockdocs/ldokekiridoktypes.h"

#include <optional>

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::ledger::doklog::TdmDokKirjad;

namespace {

// Checks how TdmDokKirjad picks an e-mail form for a document, builds the subject, address and
// body, fills the placeholders and writes the action log. The fixture rebuilds the forms table
// from nothing, so a test creates its forms with form(), ties one to a type with bind(), and makes
// an invoice with salesInvoice(). build() then runs the builder over the engine's head, and a
// question to the user lands in ValijaLog, which answers with pickId and records what it saw in
// choices. Set pickId, and empty choices where the count matters, before calling build().
class LDokEKiriTest : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // The tests make their own forms: the demo's go.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = NULL"),
                               QStringLiteral("DELETE FROM E_KIRJA_VORMID")});
        // The order follows the dependencies: ladu is constructed with partners, and dokKirjad
        // takes partners as well as the callback that reaches into ladu.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<TdmLaduMainData>(zq(), *partners);
        // The callback captures this and asks ladu for its transaction when it is called, so ladu
        // must outlive dokKirjad's last use of it.
        dokKirjad = std::make_unique<TdmDokKirjad>(
            zq(), *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        // types is built over the document types in sets, so they are loaded before dokKirjad
        // receives its pointer.
        sets->LoadDokTypes(false);
        types = std::make_unique<zq::stockdocs::TLDokEKiriDokTypes>(*sets);
        dokKirjad->SetEKiriDokTypes(types.get());
        dokKirjad->SetEKirjaVormiValija(&valija);
    }
    // Takes the objects down users first: dokKirjad was given partners, a callback into ladu and a
    // bare pointer to types. Left to the members' own destruction, types would go first, being
    // declared last, while dokKirjad still had its pointer. The base goes last because types is
    // built over sets.
    void TearDown() override {
        dokKirjad.reset();
        ladu.reset();
        partners.reset();
        types.reset();
        LDokTest::TearDown();
    }
    // id, name, active, user, default by hand, default for mass sending,
    // then column = text pairs.
    void form(int id, const char* name, int active, const char* user, int vaikimisi, int mass,
              const QVariantMap& texts = {}) {
        QString cols = QStringLiteral("E_KIRJA_VORM_ID, E_KIRJA_VORM_NIMI, E_KIRJA_VORM_AKTIIVNE, "
                                      "E_KIRJA_VORM_KASUTAJA, KASUTA_VAIKIMISI, KASUTA_MASS_SAATMISEL");
        QString vals = QStringLiteral(":ID, :NIMI, :AKT, :KAS, :VAIK, :MASS");
        // A null user is bound as an invalid QVariant and so stored as NULL, a form belonging to
        // no particular user. The name is read as UTF-8 because "Käsitsi" has a letter outside
        // ASCII.
        QVariantMap params{{QStringLiteral("ID"), id},
                           {QStringLiteral("NIMI"), QString::fromUtf8(name)},
                           {QStringLiteral("AKT"), active},
                           {QStringLiteral("KAS"), user ? QVariant(QString::fromLatin1(user)) : QVariant()},
                           {QStringLiteral("VAIK"), vaikimisi},
                           {QStringLiteral("MASS"), mass}};
        // The map's key serves as both column and parameter name: KIRJA_PEALKIRI adds ",
        // KIRJA_PEALKIRI" to the columns and ", :KIRJA_PEALKIRI" to the values. Keys go into the
        // SQL as they are, so they must be real column names and differ from ID, NIMI, AKT, KAS,
        // VAIK and MASS.
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            cols += QStringLiteral(", ") + it.key();
            vals += QStringLiteral(", :") + it.key();
            params.insert(it.key(), it.value());
        }
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO E_KIRJA_VORMID (%1) VALUES (%2)").arg(cols, vals)},
                    params);
    }
    // Ties a transaction type to a form; a formId of 0 or less writes NULL and unties it.
    void bind(const char* tehLiik, int formId) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = %1 WHERE TEH_LIIK_KOOD = '%2'")
                         .arg(formId > 0 ? QString::number(formId) : QStringLiteral("NULL"))
                         .arg(QLatin1String(tehLiik))});
        // The types were already loaded in SetUp, and the update goes straight to the database, so
        // they are loaded again to take in the new binding.
        sets->LoadDokTypes(false);
    }
    // The demo's forms of the choice cases: 10 bound to MYA but inactive
    // (texts in two languages, a private text in the own one), 11 another
    // user's default, 12 the default by hand (a fixed recipient), 13 the
    // default for mass sending.
    void standardForms() {
        // Texts carry their form's number, so a result of "S10" or "B12" tells by itself which
        // form it came from.
        form(10, "Seotud", 0, nullptr, 0, 0,
             {{QStringLiteral("KIRJA_PEALKIRI"), QStringLiteral("S10")},
              {QStringLiteral("KIRJA_PEALKIRI_2"), QStringLiteral("S10-2")},
              {QStringLiteral("TEKST_KIRJAL"), QStringLiteral("B10")},
              {QStringLiteral("TEKST_KIRJAL_2"), QStringLiteral("B10-2")},
              {QStringLiteral("TEKST_KIRJAL_ERA"), QStringLiteral("B10-era")}});
        // Active and a default in both ways, so its user is what must keep it out of the list.
        form(11, "Teise kasutaja", 1, "MUU", 1, 1,
             {{QStringLiteral("KIRJA_PEALKIRI"), QStringLiteral("S11")}});
        form(12, "Käsitsi", 1, nullptr, 1, 0,
             {{QStringLiteral("KIRJA_PEALKIRI"), QStringLiteral("S12")},
              {QStringLiteral("TEKST_KIRJAL"), QStringLiteral("B12")},
              {QStringLiteral("SAAJA_E_POST"), QStringLiteral("arved@saaja.example")}});
        form(13, "Mass", 1, "DEMO", 0, 1, {{QStringLiteral("KIRJA_PEALKIRI"), QStringLiteral("S13")}});
        // Comes after the inserts, so that the type points at a form that exists.
        bind("MYA", 10);
    }
    // A sales invoice of partner 1 with its language and person type.
    void salesInvoice(int keel, int isikuTyyp) {
        execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = %1, ISIKU_TYYP = %2 "
                                              "WHERE PART_ID = 1")
                                   .arg(keel)
                                   .arg(isikuTyyp)});
        // The partner as it now is, not as the engine's cache last saw it.
        engine->Caches().ForgetCachedRecord(14, QStringLiteral("1"));
        selectType("MYA");
        newDok("LAHTE_LADU");
        setHead("PART_ID", 1);
        setHead("DOK_TEG_NR", QStringLiteral("A-17"));
        // Ends the edit of the head, since build() hands this same data set to the builder.
        engine->quLDokHead().post();
    }
    // Starts as a failure with empty texts, which is what the test of a declined list expects
    // back.
    struct Mail {
        bool ok = false;
        QString subject, address, body;
    };
    Mail build(bool mass, const QString& tehLiik = {}) {
        Mail m;
        m.ok =
            dokKirjad->BuildEKiriTekst(engine->quLDokHead(), m.subject, mass, tehLiik, 0, m.address, m.body);
        return m;
    }

    // One question put to the user: the row the list stood on when it opened, and the ids in the
    // list's own order.
    struct Choice {
        QString caption;
        int startId = 0;
        QList<int> offered;
    };
    std::vector<Choice> choices;
    int pickId = 0;
    // The choice list as the user answers it: what it offered is recorded,
    // and it takes the form pickId (none when 0).
    struct ValijaLog : zq::ledger::doklog::TEKirjaVormiValija {
        // Keeps references, not copies, so a test can change pickId between builds and read
        // choices afterwards without touching the chooser.
        ValijaLog(std::vector<Choice>& log, const int& pick)
            : choices(log)
            , pickId(pick) {}
        bool ValiVorm(zq::db::DataSet& forms, const QString& caption, const QString& key) override {
            Choice c;
            c.caption = caption;
            // Read before locate() below moves the data set; otherwise it would show the answer
            // instead of the opening row.
            c.startId = forms.value(key).toInt();
            for (int row = 0; row < forms.recordCount(); ++row)
                c.offered << forms.rowValue(row, forms.fieldByName(key)).toInt();
            choices.push_back(c);
            if (pickId <= 0)
                return false;
            // The answer goes back as the row the data set is left on. An id that is not in the
            // list makes locate() return false, the same as declining.
            return forms.locate(key, pickId);
        }
        std::vector<Choice>& choices;
        const int& pickId;
    };
    ValijaLog valija{choices, pickId};
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<TdmDokKirjad> dokKirjad;
    std::unique_ptr<zq::stockdocs::TLDokEKiriDokTypes> types;
};

TEST_F(LDokEKiriTest, TheBoundFormIsOfferedFirstEvenInactiveAndAnotherUsersNever) {
    standardForms();
    salesInvoice(0, 0);
    // Picking 10 gives an empty address because that form has no SAAJA_E_POST, 12 brings its fixed
    // recipient, and 0 declines, so the build returns false with nothing filled in.
    struct {
        int pick;
        bool ok;
        const char* subject;
        const char* address;
    } cases[] = {{10, true, "S10", ""}, {12, true, "S12", "arved@saaja.example"}, {0, false, "", ""}};
    for (const auto& c : cases) {
        // Emptied for each case, so that a size of 1 below means this build asked exactly once.
        choices.clear();
        pickId = c.pick;
        const Mail m = build(false);
        EXPECT_EQ(m.ok, c.ok) << c.pick;
        EXPECT_EQ(m.subject, QString::fromLatin1(c.subject)) << c.pick;
        EXPECT_EQ(m.address, QString::fromLatin1(c.address)) << c.pick;
        ASSERT_EQ(choices.size(), 1u) << c.pick;
        EXPECT_EQ(choices[0].caption, QStringLiteral("E-kirja vormi valik"));
        // Opened on the bound form; the other user's form is not there.
        EXPECT_EQ(choices[0].startId, 10);
        // Sorted because the check is about which forms are offered, not their order.
        QList<int> offered = choices[0].offered;
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, (QList<int>{10, 12, 13})) << c.pick;
    }
    // Mass sending takes the bound form without asking.
    choices.clear();
    // pickId is still 0 from the last case, so had the list been shown it would have been declined
    // and the subject would be empty.
    EXPECT_EQ(build(true).subject, QStringLiteral("S10"));
    EXPECT_TRUE(choices.empty());
    // Unbound, the list opens on the default form of a single mail.
    bind("MYA", 0);
    pickId = 12;
    build(false);
    ASSERT_EQ(choices.size(), 1u);
    // The 12 comes from the builder and not from pickId, as startId is recorded before the pick is
    // made.
    EXPECT_EQ(choices[0].startId, 12);
    // Forms 12 and 13 remain: 10 is inactive and no longer bound, and 11 is another user's.
    EXPECT_EQ(choices[0].offered.size(), 2);
}

TEST_F(LDokEKiriTest, OneOfferedFormIsTakenWithoutAsking) {
    standardForms();
    // With every form inactive, the bound form 10 is the single one left to offer. pickId is 0
    // here, so a question would have made the build fail.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE E_KIRJA_VORMID SET E_KIRJA_VORM_AKTIIVNE = 0")});
    salesInvoice(0, 0);
    const Mail m = build(false);
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.subject, QStringLiteral("S10"));
    EXPECT_EQ(m.body, QStringLiteral("B10"));
    EXPECT_TRUE(choices.empty());
}

TEST_F(LDokEKiriTest, TextsFollowThePartnersLanguageAndPrivateFallback) {
    standardForms();
    // Filled with gaps on purpose: in the third language the subject has just a private text and
    // the body just an ordinary one, while the own language has a private body and an ordinary
    // subject.
    form(14, "Kolm keelt", 0, nullptr, 0, 0,
         {{QStringLiteral("KIRJA_PEALKIRI_ERA_3"), QStringLiteral("S14-era-3")},
          {QStringLiteral("TEKST_KIRJAL_3"), QStringLiteral("B14-3")},
          {QStringLiteral("TEKST_KIRJAL_ERA"), QStringLiteral("B14-era")},
          {QStringLiteral("KIRJA_PEALKIRI"), QStringLiteral("S14")}});
    // Columns without a suffix are the own language, _2 goes with keel 1 and _3 with keel 2.
    // Language weighs more than the private text: form 14 with keel 2 takes the body "B14-3" and
    // not "B14-era". Form 10 has no third-language text, so keel 2 falls to "S10-2" before the own
    // "S10"; form 14 with keel 1 has no second-language text and goes to "S14" and "B14-era".
    struct {
        int form;
        int keel;
        int isikuTyyp;
        const char* subject;
        const char* body;
    } cases[] = {
        // A private partner in the second language: its private text is
        // empty there, the ordinary second-language text comes first.
        {10, 1, 1, "S10-2", "B10-2"},
        {10, 0, 1, "S10", "B10-era"},
        {10, 1, 0, "S10-2", "B10-2"},
        {10, 2, 0, "S10-2", "B10-2"},
        // Nothing in the second language: the own language's text.
        {12, 1, 1, "S12", "B12"},
        {14, 2, 1, "S14-era-3", "B14-3"},
        {14, 1, 1, "S14", "B14-era"},
    };
    for (const auto& c : cases) {
        // Forms 10 and 14 are inactive, so binding is what brings them into the list for pickId to
        // take.
        bind("MYA", c.form);
        salesInvoice(c.keel, c.isikuTyyp);
        pickId = c.form;
        const Mail m = build(false);
        EXPECT_EQ(m.subject, QString::fromLatin1(c.subject)) << c.form << " " << c.keel << " " << c.isikuTyyp;
        EXPECT_EQ(m.body, QString::fromLatin1(c.body)) << c.form << " " << c.keel << " " << c.isikuTyyp;
    }
}

TEST_F(LDokEKiriTest, WithoutAFormTheBuiltInSubjectAndMassBodyAreGiven) {
    selectType("MYA");
    const QString firma = zq().GetFirKoguNimi().trimmed();
    // A head with a partner name, as the search lists have it.
    zq::db::MemDataSet ds;
    for (const char* f : {"DOK_TYYP_KOOD", "TEH_LIIK_KOOD", "PART_NIMI"})
        ds.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 50);
    ds.addField(QStringLiteral("KASUTA_TEIST_KEELT"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("PART_ISIKU_TYYP"), zq::db::FieldType::Integer);
    ds.open();
    // The record is left unposted, and the cases below change its language and person type in
    // place.
    ds.append();
    ds.setValue(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MYA"));
    ds.setValue(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("MYA"));
    ds.setValue(QStringLiteral("PART_NIMI"), QStringLiteral("Põhjala Puit OÜ"));
    const QString tail = QStringLiteral("\r\n<#DOK_FAILI_NIMI#>\r\n\r\n");
    // The tags stay as written, although the data set has PART_NIMI: building the text does not
    // fill them, ExpandDokTags does. The mass subject leaves out partner and date. Languages 1 and
    // 2 both give the English body, and person type 1 is greeted by name instead of through a
    // representative.
    struct {
        bool mass;
        int keel;
        int isikuTyyp;
        QString subject;
        QString body;
    } cases[] = {
        {false,
         0,
         0,
         firma + QStringLiteral(" <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#> - <#PART_NIMI#> - <#DOK_KUUP#>"),
         {}},
        {true, 0, 0, firma + QStringLiteral(" <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#>"),
         QStringLiteral("Tere!\r\n\r\nSaadame arve / dokumendi.") + tail + QStringLiteral("Tervitades,\r\n")},
        {true, 1, 0, firma + QStringLiteral(" <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#>"),
         QStringLiteral(
             "Dear representative of <#PART_NIMI#>,\r\n\r\nPlease find an invoice / document enclosed.") +
             tail + QStringLiteral("Best regards,\r\n")},
        {true, 2, 1, firma + QStringLiteral(" <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#>"),
         QStringLiteral("Dear <#PART_NIMI#>,\r\n\r\nPlease find an invoice / document enclosed.") + tail +
             QStringLiteral("Best regards,\r\n")},
    };
    for (const auto& c : cases) {
        ds.setValue(QStringLiteral("KASUTA_TEIST_KEELT"), c.keel);
        ds.setValue(QStringLiteral("PART_ISIKU_TYYP"), c.isikuTyyp);
        QString subject, address, body;
        // Succeeds for a single mail too: having no forms at all is not the same as declining the
        // list.
        ASSERT_TRUE(dokKirjad->BuildEKiriTekst(ds, subject, c.mass, QString(), 0, address, body));
        EXPECT_EQ(subject, c.subject) << c.mass << c.keel;
        // The body goes on with the company's name, address and telephone;
        // a single mail gets none.
        if (c.mass)
            EXPECT_TRUE(body.startsWith(c.body + firma + QStringLiteral("\r\n"))) << body.toStdString();
        else
            EXPECT_TRUE(body.isEmpty());
        EXPECT_TRUE(address.isEmpty());
    }
    EXPECT_TRUE(choices.empty());
    // A transaction type with no stock description is refused by name.
    QString s, a, b;
    // The type passed in wins over the record's own TEH_LIIK_KOOD, which is still MYA and was
    // accepted in the cases above.
    EXPECT_EQ(ErrorOf([&] { dokKirjad->BuildEKiriTekst(ds, s, false, QStringLiteral("XYZ"), 0, a, b); }),
              "Unsupported usage of XYZ");
}

TEST_F(LDokEKiriTest, DocumentPlaceholdersExpandByExactName) {
    zq::db::MemDataSet ds;
    for (const char* f : {"DOK_TYYP_KOOD", "DOK_NR", "DOK_TEG_NR", "DOK_TEG_NIMI", "PART_NIMI"})
        ds.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 50);
    // A hidden field with a value, to show that its tag is left standing like that of an unknown
    // name.
    ds.addField(QStringLiteral("PEIDETUD"), zq::db::FieldType::VarChar, 10).setVisible(false);
    ds.open();
    ds.append();
    // The trailing space must go and the code be written as "Arve" where it stands in for a name.
    ds.setValue(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("ARVE "));
    ds.setValue(QStringLiteral("DOK_NR"), QStringLiteral("17"));
    ds.setValue(QStringLiteral("PART_NIMI"), QStringLiteral(" Põhjala Puit "));
    ds.setValue(QStringLiteral("PEIDETUD"), QStringLiteral("x"));
    const QString firma = zq().Firma().FIR_KOGUNIMI.trimmed();
    // DOK_TEG_NR and DOK_TEG_NIMI are left unset, so the first case falls back to DOK_NR and the
    // type code. A given recipient replaces the partner's name. Without an alternative name
    // DOK_ALT_NIMI turns to the document's name, but ALT_VORM_NIMI becomes empty, hence "Arve/".
    struct {
        const char* text;
        const char* saaja;
        const char* alt;
        QString expected;
    } cases[] = {
        {"<#DOK_TEG_NIMI#> nr <#DOK_TEG_NR#>", "", "", QStringLiteral("Arve nr 17")},
        {"<#dok_nr#> <#Dok_Nr#>", "", "", QStringLiteral("<#dok_nr#> <#Dok_Nr#>")},
        {"<#SAAJA_PART_NIMI#>", "", "", QStringLiteral("Põhjala Puit")},
        {"<#SAAJA_PART_NIMI#>", "Mari Maasikas", "", QStringLiteral("Mari Maasikas")},
        {"<#DOK_ALT_NIMI#>/<#ALT_VORM_NIMI#>", "", "Saateleht", QStringLiteral("Saateleht/Saateleht")},
        {"<#DOK_ALT_NIMI#>/<#ALT_VORM_NIMI#>", "", "", QStringLiteral("Arve/")},
        {"<#FIR_KOGUNIMI#>: <#DOK_FAILI_NIMI#>", "", "", firma + QStringLiteral(": arve_17.pdf")},
        {"<#PEIDETUD#> <#TUNDMATU#>", "", "", QStringLiteral("<#PEIDETUD#> <#TUNDMATU#>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dokKirjad->ExpandDokTags(QString::fromUtf8(c.text), ds, QString::fromUtf8(c.saaja),
                                           QString::fromUtf8(c.alt), QStringLiteral("arve_17.pdf")),
                  c.expected)
            << c.text;
    // A filled name wins over the type code.
    ds.setValue(QStringLiteral("DOK_TEG_NIMI"), QStringLiteral("Müügiarve"));
    // Stands after the loop because it changes the shared record; the same tag gave "Arve" there
    // while the name was unset.
    EXPECT_EQ(dokKirjad->ExpandDokTags(QStringLiteral("<#DOK_ALT_NIMI#>"), ds, {}, {}, {}),
              QStringLiteral("Müügiarve"));
}

TEST_F(LDokEKiriTest, TheLogKeepsCutTextsAndOnlyWhatWasCommitted) {
    selectType("MYA");
    const int id = newDok("LAHTE_LADU");
    // The log's own transaction sees only a stored document.
    engine->trKanne().commitRetaining();
    const auto rows = [&] {
        return value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    };
    // Rows without commit go with a rolled-back end; other classes are
    // passed over.
    dokKirjad->AddDokLog(2, id, false, 0, 0, QStringLiteral("a@b.example"), 1);
    // Class 14 leaves no row even though its flag is true, unlike the class 2 calls around it.
    dokKirjad->AddDokLog(14, id, true, 0, 0, QStringLiteral("meeldetuletus"), 1);
    dokKirjad->EndDokLog(2, false);
    EXPECT_EQ(rows(), 0);
    const QByteArray pdf("%PDF-1.4 test");
    const QByteArray xml("<e/>");
    // Both texts are longer than what is kept: 150 characters of error text are cut to 100 and 600
    // of explanation to 500, instead of the insert failing.
    dokKirjad->AddDokLogEx(2, id, &pdf, &xml, QString(150, u'e'), 7, true, true, 1, 3, QString(600, u's'), 8);
    dokKirjad->AddDokLog(2, id, false, 0, 0, QString(), 3);
    dokKirjad->EndDokLog(2, true);
    // Stops the test here if a row is missing, as the column checks below need both.
    ASSERT_EQ(rows(), 2);
    // Finds a row by its action, 8 or 3, which differs between the two, so one value comes back.
    // The expression is pasted into the SELECT, which lets it be a function call as well as a
    // column.
    const auto col = [&](const char* expr, int toiming) {
        return value(QStringLiteral("SELECT %1 FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID AND TOIMING = :T")
                         .arg(QLatin1String(expr)),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("T"), toiming}});
    };
    EXPECT_EQ(col("CHAR_LENGTH(SELGITUS)", 8).toInt(), 500);
    EXPECT_EQ(col("CHAR_LENGTH(ERR_TEXT)", 8).toInt(), 100);
    EXPECT_EQ(col("STAATUS", 8).toInt(), 7);
    // In the call the role, 1, comes before the partner, 3; these two checks would catch them
    // being swapped.
    EXPECT_EQ(col("ALT_SAAJA_PART_ID", 8).toInt(), 3);
    EXPECT_EQ(col("ALT_SAAJA_ROLL_ID", 8).toInt(), 1);
    EXPECT_EQ(col("DOCUMENT_PDF", 8).toByteArray(), pdf);
    EXPECT_EQ(col("DOCUMENT_XML", 8).toString(), QStringLiteral("<e/>"));
    // Without a status nothing but the action: the explanation, status,
    // error text and recipients stay NULL.
    EXPECT_EQ(
        col("IIF(SELGITUS IS NULL AND STAATUS IS NULL AND ERR_TEXT IS NULL AND ALT_SAAJA_PART_ID IS NULL "
            "AND ALT_SAAJA_ROLL_ID IS NULL AND DOCUMENT_PDF IS NULL, 1, 0)",
            3)
            .toInt(),
        1);
}

} // namespace
