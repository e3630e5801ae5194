// The mandatory entries of a stock document on the demo company: what the
// type's screen form marks as mandatory, the partner's type and country and
// the items' batch and serial-number duties, each named once.
#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include "ui/framework/formdesc_ldok.h"

#include <functional>

namespace zq::test {
namespace {

class LDokKohustuslik : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // Partner 4 never had its person type determined, partner 5 has
        // its country in lower case; partner 1 has two locations, one
        // without a country and one with a code that is not a country.
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE PARTNER SET ISIKU_TYYP = NULL WHERE PART_ID = 4"),
             QStringLiteral("UPDATE PARTNER SET RIIGI_KOOD = 'ee' WHERE PART_ID = 5"),
             QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI) VALUES (901, 1, 'Ladu')"),
             QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, RIIGI_KOOD) "
                            "VALUES (902, 1, 'Pood', 'E1')"),
             QStringLiteral("UPDATE ARTIKKEL SET PARTII_KOHUSTUSLIK = 1 WHERE ART_ID = 'VIHIK'"),
             QStringLiteral("UPDATE ARTIKKEL SET SERIAL_NUMBER_MANDATORY = 1 WHERE ART_ID = 'RAAMAT'")});
        selectType("MYA");
        buildForm();
    }
    // Head: a contract shown and mandatory but read-only, the target
    // warehouse and the explanation mandatory. Rows: item, batch and serial
    // number, none of them mandatory; the quantity mandatory.
    void buildForm() {
        form.AddControl(QStringLiteral("LEPING_ID"), QStringLiteral("Leping"), QStringLiteral("LEPING_ID"),
                        true, false, true, {}, true);
        form.AddControl(QStringLiteral("SIHT_LADU"), QStringLiteral("Sihtladu"), QStringLiteral("SIHT_LADU"),
                        true, true, true, {}, true);
        form.AddControl(QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"), QStringLiteral("SELGITUS"),
                        true, true, true, {}, true);
        // A mandatory control of a field the head does not have is passed over.
        form.AddControl(QStringLiteral("POLE_SELLIST"), QStringLiteral("Puudub"),
                        QStringLiteral("POLE_SELLIST"), true, true, true, {}, true);
        rows = form.AddGrid(QStringLiteral("L_DOK_READ"), QStringLiteral("L_DOK_READ"));
        rows->caption = QStringLiteral("Read");
        rows->visible = true;
        rows->manual = true;
        rows->AddColumn(QStringLiteral("ART_ID"), QStringLiteral("Artikkel"), QStringLiteral("ART_ID"), true,
                        true, 0, 80, true);
        rows->AddColumn(QStringLiteral("SN_NUM"), QStringLiteral("Partii"), QStringLiteral("SN_NUM"), true,
                        true, 0, 80, true);
        rows->AddColumn(QStringLiteral("SERIAL_NUMBER"), QStringLiteral("Seerianr"),
                        QStringLiteral("SERIAL_NUMBER"), true, true, 0, 80, true);
        rows->AddColumn(QStringLiteral("KOGUS"), QStringLiteral("Kogus"), QStringLiteral("KOGUS"), true, true,
                        0, 80, true, {}, true);
    }
    // A sales document of partner 1 with everything the form asks for.
    void completeDok() {
        engine->SetFormDesc(&form);
        newDok("LAHTE_LADU");
        setHead("PART_ID", 1);
        setHead("SIHT_LADU", 1);
        setHead("SELGITUS", QStringLiteral("Tarne"));
        engine->quLDokHead().post();
    }
    void addRowSn(const char* art, const char* kogus, const QVariant& sn) {
        addRow(QLatin1String(art), QLatin1String(kogus), QStringLiteral("1"));
        zq::db::QueryDataSet& r = engine->quLDokRead();
        r.edit();
        r.setValue(QStringLiteral("SN_NUM"), sn);
        r.post();
    }
    QStringList check(bool* answer = nullptr) {
        if (engine->quLDokHead().isEditing())
            engine->quLDokHead().post();
        QStringList missing;
        const bool ok = engine->CheckKohustuslikud(missing);
        EXPECT_EQ(ok, missing.isEmpty());
        if (answer)
            *answer = ok;
        return missing;
    }

    zq::ui::LDokForm form;
    zq::ui::TGridDesc* rows = nullptr;
};

TEST_F(LDokKohustuslik, EachMissingEntryIsNamedInTheOrderOfTheChecks) {
    const struct Case {
        const char* what;
        std::function<void()> change;
        QStringList expected;
    } cases[] = {
        {"complete", [] {}, {}},
        {"person type not set", [this] { setHead("PART_ID", 4); }, {"Partneri tüüp"}},
        {"country in lower case", [this] { setHead("PART_ID", 5); }, {"Partneri andmetes asukohariik"}},
        {"location without a country of a partner with one", [this] { setHead("PART_KOHT_ID", 901); }, {}},
        {"location with a code that is no country",
         [this] { setHead("PART_KOHT_ID", 902); },
         {"Partneri (tegevuskoha) andmetes asukohariik"}},
        {"mandatory head field empty", [this] { setHead("SELGITUS", QVariant()); }, {"Selgitus"}},
        {"warehouse 0 counts as empty", [this] { setHead("SIHT_LADU", 0); }, {"Sihtladu"}},
        {"the checks in their order",
         [this] {
             setHead("SELGITUS", QVariant());
             setHead("SIHT_LADU", QVariant());
             setHead("PART_ID", 4);
         },
         {"Partneri tüüp", "Sihtladu", "Selgitus"}},
        {"a read-only contract made usable",
         [this] { form.findControl(QStringLiteral("LEPING_ID"))->enabled = true; },
         {"Leping"}},
        {"a read-only contract with a formula",
         [this] { form.findControl(QStringLiteral("LEPING_ID"))->formula = QStringLiteral("1"); },
         {"Leping"}},
        {"a hidden mandatory control",
         [this] {
             form.findControl(QStringLiteral("SELGITUS"))->visible = false;
             setHead("SELGITUS", QVariant());
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.findControl(QStringLiteral("LEPING_ID"))->enabled = false;
        form.findControl(QStringLiteral("LEPING_ID"))->formula.clear();
        form.findControl(QStringLiteral("SELGITUS"))->visible = true;
        completeDok();
        c.change();
        EXPECT_EQ(check(), c.expected);
        engine->CancelEdit();
    }
}

TEST_F(LDokKohustuslik, ARowWithoutItsBatchIsNamedOnceAndTheRowsStandOnTheFirstOfThem) {
    const struct Case {
        const char* what;
        bool changesStock;
        bool snRequired;
        const char* kogus;
        QVariant sn;
        QStringList expected;
        int standsOn;
    } cases[] = {
        {"three rows without a batch", true, false, "2", QVariant(), {"Read: Partii"}, 2},
        {"two blanks count as none", true, false, "2", QStringLiteral("  "), {"Read: Partii"}, 2},
        {"one blank is a batch", true, false, "2", QStringLiteral(" "), {}, 1},
        {"quantity 0 asks for nothing", true, false, "0", QVariant(), {}, 1},
        {"a document that does not change stock", false, false, "2", QVariant(), {}, 1},
        // A mandatory column asks it of the first row too.
        {"unless the column itself is mandatory", false, true, "2", QVariant(), {"Read: Partii"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.changesStock = c.changesStock;
        rows->findColumn(QStringLiteral("SN_NUM"))->required = c.snRequired;
        completeDok();
        addRowSn("PLIIATS", "1", QVariant());
        for (int i = 0; i < 3; ++i)
            addRowSn("VIHIK", c.kogus, c.sn);
        EXPECT_EQ(check(), c.expected);
        EXPECT_EQ(engine->quLDokRead().recNo(), c.standsOn);
        engine->CancelEdit();
    }
}

TEST_F(LDokKohustuslik, TheSerialNumberDutyAndTheRowsTableItself) {
    completeDok();
    addRowSn("RAAMAT", "1", QStringLiteral("P1"));
    EXPECT_EQ(check(), QStringList{QStringLiteral("Read: Seerianr")});
    // A mandatory column left empty on two rows is one line.
    addRowSn("PLIIATS", "1", QStringLiteral("P2"));
    engine->quLDokRead().edit();
    engine->quLDokRead().setValue(QStringLiteral("KOGUS"), QVariant());
    engine->quLDokRead().post();
    addRowSn("PLIIATS", "1", QStringLiteral("P3"));
    engine->quLDokRead().edit();
    engine->quLDokRead().setValue(QStringLiteral("KOGUS"), QVariant());
    engine->quLDokRead().post();
    EXPECT_EQ(check(), (QStringList{QStringLiteral("Read: Seerianr"), QStringLiteral("Read: Kogus")}));
    // Rows that come from a statement are not the user's to fill.
    rows->manual = false;
    EXPECT_EQ(check(), QStringList());
    rows->manual = true;
    rows->visible = false;
    EXPECT_EQ(check(), QStringList());
    engine->CancelEdit();
}

TEST_F(LDokKohustuslik, WithoutAScreenFormNothingIsMandatory) {
    completeDok();
    setHead("PART_ID", 4);
    setHead("SELGITUS", QVariant());
    engine->quLDokHead().post();
    engine->SetFormDesc(nullptr);
    bool answer = false;
    EXPECT_EQ(check(&answer), QStringList());
    EXPECT_TRUE(answer);
    // An empty description is a type without a form of its own.
    zq::ui::LDokForm empty;
    engine->SetFormDesc(&empty);
    EXPECT_EQ(check(&answer), QStringList());
    EXPECT_TRUE(answer);
    engine->SetFormDesc(&form);
    EXPECT_EQ(check(&answer), (QStringList{QStringLiteral("Partneri tüüp"), QStringLiteral("Selgitus")}));
    EXPECT_FALSE(answer);
    engine->CancelEdit();
}

} // namespace
} // namespace zq::test
