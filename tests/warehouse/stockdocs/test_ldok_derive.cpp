// A new stock document derived from a base: what each kind of derivation
// copies, the currency that is no longer in use, the fields the new type's
// form does not let take copied values, and the exact delivery date.

#include "tests/warehouse/stockdocs/ldok_links_fixture.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/ldokderive.h"

namespace zq::test {
namespace {

using zq::stockdocs::TLDokDerivation;

class LDokDerive : public LDokLinksTest {
protected:
    // The demo sales order 1 (customer 1, "Kontoritarbed jaanuar", pencils
    // 30 at 0.5 and exercise books 10 at 1.2) as base, with the extras the
    // case writes into it first.
    void orderBase(const QStringList& extras = {}) {
        if (!extras.isEmpty())
            execAsOwner(sysFirma, extras);
        openBase("MTE", 2);
    }
    zq::stockdocs::TLDokDeriveResult derive(const char* type, const TLDokDerivation& how) {
        zq::posting::LDokFullDesc& d = desc(type);
        // As the program gives a type without a form of its own: the
        // built-in sales layout.
        if (d.screenForm().Controls().Count() == 0)
            zq::ui::LDokForm::FillDefaultLayout(d.screenForm(), 1);
        engine->SelectTehLiik(d);
        EXPECT_GT(engine->CreateDok(0, QString()), 0);
        zq::posting::LDokFullDesc& b = *sets->findStock(base->DokTyypKood(), base->GetTehLiikKood());
        return zq::stockdocs::DeriveLDok(*engine, d.tellOpt, *base, b.tellOpt, how, *lookups, false);
    }
    QString numbers(const char* field) {
        QStringList items;
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        for (rows.first(); !rows.eof(); rows.next())
            items << QString::number(rows.fieldByName(QLatin1String(field)).asDecimal().toDouble());
        return items.join(u' ');
    }
    QString head(const char* field) {
        return engine->quLDokHead().fieldByName(QLatin1String(field)).asString().trimmed();
    }
};

TEST_F(LDokDerive, EachKindCopiesItsFields) {
    const QStringList extras = {
        QStringLiteral(
            "UPDATE L_DOK_HEAD SET VIITENUMBER = '1234561', SIHT_LADU = 1 WHERE L_DOK_HEAD_ID = 2"),
        QStringLiteral("UPDATE L_DOK_READ SET LISASTR2 = 'kiire' WHERE L_DOK_READ_ID = 3")};
    const struct {
        const char* name;
        const char* type;
        TLDokDerivation how;
        const char* alusdok;  // ALUSDOK_ID
        const char* selgitus; // the start of SELGITUS
        const char* part;
        const char *lahte, *siht; // warehouses
        const char* viide;
        const char* lisastr2; // the first row's
        const char* kogus;
    } cases[] = {
        // An invoice delivers the order: the base link and the order's
        // explanation as it is; the goods leave from the warehouse the order
        // named (the sales form has no target warehouse).
        {"delivery", "MYA", {}, "2", "Kontoritarbed jaanuar", "1", "1", "", "1234561", "kiire", "30 10"},
        // A copy of the same kind: no link, the base's own explanation, no
        // row extras.
        {"copy", "MTE", {false, true}, "", "Kontoritarbed jaanuar", "1", "1", "", "1234561", "", "30 10"},
        // The counter transaction: the order's target warehouse is its
        // source, no partner or references, "Alus: ..." after the type's
        // own explanation.
        {"counter", "MYA", {true, false}, "2", "Alus:  nr ", "", "1", "", "", "", "30 10"},
    };
    orderBase(extras);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = derive(c.type, c.how);
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'|').toStdString();
        EXPECT_EQ(head("ALUSDOK_ID"), QLatin1String(c.alusdok));
        EXPECT_EQ(head("ALUSDOK_KLASS"), QLatin1String(*c.alusdok ? "2" : ""));
        EXPECT_TRUE(head("SELGITUS").startsWith(QLatin1String(c.selgitus))) << head("SELGITUS").toStdString();
        EXPECT_EQ(head("SELGITUS").contains(QStringLiteral("Alus: ")),
                  QLatin1String(c.name) == QLatin1String("counter"));
        EXPECT_EQ(head("PART_ID"), QLatin1String(c.part));
        EXPECT_EQ(head("LAHTE_LADU"), QLatin1String(c.lahte));
        EXPECT_EQ(head("SIHT_LADU"), QLatin1String(c.siht));
        EXPECT_EQ(head("VIITENUMBER"), QLatin1String(c.viide));
        EXPECT_EQ(rowTexts(*engine, "ART_ID").join(u' '), QStringLiteral("PLIIATS VIHIK"));
        EXPECT_EQ(rowTexts(*engine, "LISASTR2").value(0), QLatin1String(c.lisastr2));
        EXPECT_EQ(numbers("KOGUS").toStdString(), c.kogus);
        EXPECT_EQ(numbers("HIND_VAL").toStdString(), "0.5 1.2");
        engine->CancelEdit();
    }
}

TEST_F(LDokDerive, DeliveryRowsLinkToTheOrderRows) {
    orderBase();
    derive("MYA", {});
    const QString expected =
        value(QStringLiteral("SELECT LIST(L_DOK_REA_NUM, ' ') FROM (SELECT L_DOK_REA_NUM FROM L_DOK_READ "
                             "WHERE L_DOK_HEAD_ID = 2 ORDER BY REA_NR)"))
            .toString();
    EXPECT_EQ(rowTexts(*engine, "TELL_REA_NUM").join(u' ').isEmpty(), false);
    QStringList links;
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    for (rows.first(); !rows.eof(); rows.next())
        links << QString::number(rows.fieldByName(QStringLiteral("TELL_REA_NUM")).asInteger());
    EXPECT_EQ(links.join(u' '), expected);
    // The rows show the order's number.
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("TELL_REA_NUM")).displayText(), QStringLiteral("1"));
    // A copy of the order is no delivery: its rows link to nothing.
    engine->CancelEdit();
    derive("MTE", {false, true});
    EXPECT_EQ(rowTexts(*engine, "TELL_REA_NUM").join(u' '), QStringLiteral(" "));
}

TEST_F(LDokDerive, CurrencyNoLongerInUseBecomesTheValidOneAndPricesFollow) {
    orderBase({QStringLiteral("UPDATE L_DOK_HEAD SET VAL_KOOD = 'EEK' WHERE L_DOK_HEAD_ID = 2")});
    const auto result = derive("MYA", {});
    EXPECT_EQ(head("VAL_KOOD"), QStringLiteral("EUR"));
    EXPECT_EQ(result.kordaja, zq::Decimal(6391165, 8));
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    EXPECT_NEAR(rows.fieldByName(QStringLiteral("HIND_VAL")).asDecimal().toDouble(), 0.5 * 0.06391165, 1e-4);
}

TEST_F(LDokDerive, AFieldTheNewFormDoesNotLetTakeValuesKeepsItsDefault) {
    orderBase({QStringLiteral("UPDATE L_DOK_HEAD SET VIITENUMBER = '1234561' WHERE L_DOK_HEAD_ID = 2")});
    zq::ui::LDokForm& form = desc("MYA").screenForm();
    zq::ui::TFormControlDesc* viide = form.findControl(QStringLiteral("VIITENUMBER"));
    if (!viide)
        viide = form.AddControl(QStringLiteral("VIITENUMBER"), QStringLiteral("Viitenumber"),
                                QStringLiteral("VIITENUMBER"), true, true, true);
    // Shown read-only with a formula of its own: not a field to copy into.
    viide->enabled = false;
    viide->visible = true;
    viide->formula = QStringLiteral("'1'");
    derive("MYA", {});
    EXPECT_EQ(head("VIITENUMBER"), QStringLiteral("'1'")) << "the form's own value, not the base's";
    // Shown without a formula it takes the base's value.
    engine->CancelEdit();
    viide->formula.clear();
    derive("MYA", {});
    EXPECT_EQ(head("VIITENUMBER"), QStringLiteral("1234561"));
}

TEST_F(LDokDerive, ExactDeliveryDateOfTheOrderWhenThePartnerWantsIt) {
    const QDate ahead = QDate::currentDate().addDays(2);
    const struct {
        const char* name;
        QDate tahtaeg;
        int tapne;
        bool takesDeadline;
    } cases[] = {
        {"deadline two days ahead, exact date wanted", ahead, 1, true},
        {"the partner does not want the exact date", ahead, 0, false},
        {"deadline in the past", QDate::currentDate().addDays(-3), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET TARNETAHTAEG = :D WHERE L_DOK_HEAD_ID = 2"),
                     QStringLiteral("UPDATE PARTNER SET TELL_TARNETAHTAEG_TAPNE = %1 WHERE PART_ID = 1")
                         .arg(c.tapne)},
                    {{QStringLiteral("D"), c.tahtaeg}});
        orderBase();
        derive("MYA", {});
        const QDate date = engine->quLDokHead().value(QStringLiteral("DOK_KUUP")).toDate();
        EXPECT_EQ(date == c.tahtaeg, c.takesDeadline) << date.toString(Qt::ISODate).toStdString();
        engine->CancelEdit();
        base.reset();
    }
}

TEST_F(LDokDerive, ProcessStepLinksTheBaseAttachments) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, ORIGIN) "
                                "VALUES (9201, 'leping.pdf', 0)"),
                 QStringLiteral("INSERT INTO ATTD_L_DOK (ATTD_L_DOK_ID, ATTD_DOCUMENT_ID, L_DOK_HEAD_ID) "
                                "VALUES (9201, 9201, 2)")});
    orderBase();
    TLDokDerivation step;
    step.processStep = true;
    step.telSeisNimi = QStringLiteral("TARNITUD");
    derive("MYA", step);
    zq::db::QueryDataSet& attd = engine->quAttdDok();
    attd.open();
    ASSERT_EQ(attd.recordCount(), 1);
    EXPECT_EQ(attd.value(QStringLiteral("DOCUMENT_NAME")).toString(), QStringLiteral("leping.pdf"));
    engine->CancelEdit();
    // An ordinary derivation leaves them with the base.
    derive("MYA", {});
    attd.close();
    attd.open();
    EXPECT_EQ(attd.recordCount(), 0);
}

} // namespace
} // namespace zq::test
