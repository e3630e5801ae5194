// The item, price and default functions of the posting language evaluated
// by the journal-entry module's host on the demo company: its items, price
// lists, partners, terms and the workstation preferences in the company's
// ini file.

#include "core/util/inifile.h"
#include "ledger/journal/kanne_konteeri.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"

#include <QMap>

#include <gtest/gtest.h>

using zq::autopost::EvalFunction;
using zq::util::VarData;

namespace zq::test {
namespace {

// The module's own host with the document a stock form would give it: a
// few formula nodes, the document's price list and a price hook that the
// test may switch on; it records what the sales-price procedure was asked.
class DocumentHost : public zq::journal::TKanneFunctionHost {
public:
    using TKanneFunctionHost::TKanneFunctionHost;
    bool FindFormulaNode(const QString& name, VarData& value) override {
        if (!nodes.contains(name))
            return false;
        value = nodes.value(name);
        return true;
    }
    VarData EvalExpression(const QString& text, int type) override {
        if (text == QLatin1String("HK_ID")) {
            VarData v(type);
            v.SetAsString(docHkId);
            return v;
        }
        return TKanneFunctionHost::EvalExpression(text, type);
    }
    std::optional<double> GetPartnerArtHind(const QString& artId, int partId, const QString& valKood,
                                            const QDate&) override {
        hookAsked << QStringLiteral("%1/%2/%3").arg(artId).arg(partId).arg(valKood);
        return hookPrice;
    }
    std::optional<double> ArtMyygiHind(const MyygiHindArgs& a) override {
        procedureAsked << QStringLiteral("%1/%2/%3/%4/%5/%6")
                              .arg(a.artId)
                              .arg(a.partId)
                              .arg(a.valKood)
                              .arg(a.date.toString(Qt::ISODate))
                              .arg(a.kogus)
                              .arg(a.hkId);
        return TKanneFunctionHost::ArtMyygiHind(a);
    }

    QMap<QString, VarData> nodes;
    QString docHkId;
    std::optional<double> hookPrice;
    QStringList hookAsked, procedureAsked;
};

VarData dateNode(const QDate& date) {
    VarData v(VarData::DateTime);
    v.SetAsDateTime(QDateTime(date, QTime(0, 0)));
    return v;
}

class ItemFunctions : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        exec({QStringLiteral(
                  "INSERT INTO PARTNER (PART_ID, NIMI, DEF_MAKSE_T_ID, DEF_TARNE_T_ID, "
                  "DEF_O_MAKSE_T_ID, MAKSJA_PART_ID, DEF_HK_ID) VALUES (901, 'Ostja', 3, 2, 4, 902, 2)"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (902, 'Maksja')"),
              QStringLiteral("UPDATE LEPING SET MAKSE_T_ID = 2, TARNE_T_ID = 2 WHERE LEPING_ID = "
                             "(SELECT MIN(LEPING_ID) FROM LEPING)"),
              QStringLiteral(
                  "UPDATE ARTIKKEL SET LISAKULU_OPT = 1, LISAKULU_POOL = 1 WHERE ART_ID = 'RAAMAT'"),
              QStringLiteral("UPDATE ARTIKKEL SET LISAKULU_OPT = 2 WHERE ART_ID = 'TRANSPORT'")});
        lepingId = value(QStringLiteral("SELECT MIN(LEPING_ID) FROM LEPING")).toInt();
        host = std::make_unique<DocumentHost>(*kanne);
    }
    // The result as text: "<null>" for NULL, "<none>" without a value.
    std::string eval(const QString& call, int type = VarData::String) {
        const VarData v = EvalFunction(*host, call, type);
        if (!v.IsDefined())
            return "<none>";
        if (v.IsNull())
            return "<null>";
        return v.GetAsString().toStdString();
    }
    void preference(const QString& key, const QString& text) {
        zq::util::TUTF8IniFile ini(dm->GetFirmaIniFileName());
        ini.WriteString(QStringLiteral("PREFERENCES"), key, text);
    }

    std::unique_ptr<DocumentHost> host;
    int lepingId = 0;
};

TEST_F(ItemFunctions, ItemNamesRatesAndExtraCostOptions) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"$ART_NIMI('VIHIK')", "Ruuduline vihik"},
        {"$ART_NIMI(' VIHIK '; (901))", "Ruuduline vihik"},
        {"$ART_NIMI('  ')", ""},
        {"$ART_NIMI('POLE')", ""},
        {"$ART_KM_ID('VIHIK')", "1"},
        {"$ART_KM_ID('RAAMAT'; 'EE')", "4"},
        {"$ART_KM_ID('VIHIK'; $OMA_RIIK())", "1"},
        {"$ART_KM_ID('VIHIK'; 'FI')", "<null>"},
        {"$ART_KM_ID('')", "<null>"},
        {"$ART_KM_ID('POLE')", "<null>"},
        {"$OMA_RIIK()", "EE"},
        {"$B_POLE_LISAKULU('VIHIK')", "1"},
        {"$B_POLE_LISAKULU('RAAMAT')", "0"},
        {"$B_POLE_LISAKULU('')", "0"},
        {"$B_POLE_LISAKULU('POLE')", "0"},
        {"$B_LISAKULU_SOETUSELE('RAAMAT')", "1"},
        {"$B_LISAKULU_EI_LISANDU('TRANSPORT')", "1"},
        {"$B_LISAKULU_EI_LISANDU('RAAMAT')", "0"},
        {"$B_LISAKULU_D('VIHIK')", "1"},
        {"$B_LISAKULU_D('RAAMAT')", "0"},
        {"$B_LISAKULU_K('RAAMAT')", "1"},
        {"$B_LISAKULU_K('POLE')", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.call;
}

TEST_F(ItemFunctions, SharedAcquisitionCostDistributesTheExtraCosts) {
    struct Case {
        const char* call;
        double expected;
        int type;
    };
    const Case cases[] = {
        // (10 + 5 x 10 / 50) / 2
        {"$JAGATUD_SOETUS('VIHIK'; (2); (10); (5); (50))", 5.5, VarData::Double},
        {"$JAGATUD_SOETUS('VIHIK'; (4); (10); (0); (50))", 2.5, VarData::Double},
        {"$JAGATUD_SOETUS(''; (2); (10); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('VIHIK'; (0); (10); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('VIHIK'; (2); (0); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('VIHIK'; (2); (10); (5); (0))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('RAAMAT'; (2); (10); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('POLE'; (2); (10); (5); (50))", 0, VarData::Int},
    };
    for (const Case& c : cases) {
        // An undefined result shows the kind the function stored.
        const VarData v = EvalFunction(*host, QString::fromUtf8(c.call), VarData::Undefined);
        EXPECT_EQ(v.GetType(), c.type) << c.call;
        EXPECT_DOUBLE_EQ(v.GetAsDouble(), c.expected) << c.call;
    }
}

TEST_F(ItemFunctions, SalesPriceAsksTheHookForAPartnerThenTheProcedure) {
    host->nodes.insert(QStringLiteral("DOK_KUUP"), dateNode(QDate(2026, 1, 15)));
    host->nodes.insert(QStringLiteral("VANA_KUUP"), dateNode(QDate(2010, 6, 1)));
    host->docHkId = QStringLiteral("2");

    EXPECT_EQ(eval(QStringLiteral("$ART_MYYGI_HIND(''; (901))"), VarData::Undefined), "0");
    EXPECT_TRUE(host->procedureAsked.isEmpty());

    // Partner 0: no hook; the document's price list goes to the procedure.
    EXPECT_EQ(EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (0); 'EUR'; DOK_KUUP; (3))"), 2)
                  .GetAsDouble(),
              1.2);
    EXPECT_TRUE(host->hookAsked.isEmpty());
    EXPECT_EQ(host->procedureAsked.takeLast(), "VIHIK/0/EUR/2026-01-15/3/2");

    // A partner with no hooked price: the procedure, an explicit price list.
    EXPECT_EQ(EvalFunction(*host,
                           QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (901); 'EUR'; DOK_KUUP; (1); (0); (0); "
                                          "(0); (1))"),
                           2)
                  .GetAsDouble(),
              1.2);
    EXPECT_EQ(host->hookAsked.takeLast(), "VIHIK/901/EUR");
    EXPECT_EQ(host->procedureAsked.takeLast(), "VIHIK/901/EUR/2026-01-15/1/1");

    // The hook's price replaces the procedure for a partner only.
    host->hookPrice = 7.25;
    EXPECT_EQ(EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (901); 'EUR'; DOK_KUUP)"), 2)
                  .GetAsDouble(),
              7.25);
    EXPECT_TRUE(host->procedureAsked.isEmpty());
    EXPECT_EQ(EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (0); 'EUR'; DOK_KUUP)"), 2)
                  .GetAsDouble(),
              1.2);
    host->hookPrice.reset();

    // No currency: the base currency of the date, here the kroon before 2011.
    host->docHkId.clear();
    const double kroons =
        EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; 'x'; ''; VANA_KUUP)"), 2).GetAsDouble();
    EXPECT_EQ(host->procedureAsked.takeLast(), "VIHIK/0/EEK/2010-06-01/0/0");
    EXPECT_NEAR(kroons, 1.2 * 15.6466, 0.01);

    // An item the procedure does not know gives 0.
    EXPECT_EQ(
        EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('POLE'; (0); 'EUR'; DOK_KUUP)"), 2).GetAsDouble(),
        0.0);
}

TEST_F(ItemFunctions, PriceListsAndTheirCurrency) {
    host->nodes.insert(QStringLiteral("DOK_KUUP"), dateNode(QDate(2026, 1, 15)));
    const QString args = QStringLiteral("$DEF_HK((%1); (%2); DOK_KUUP)");
    EXPECT_EQ(eval(args.arg(901).arg(0), VarData::Int), "2");
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "<null>");

    // The company's default list, its replacement and the list it replaced.
    exec({QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 1 WHERE HK_ID = 1")});
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "1");
    exec({QStringLiteral(
        "UPDATE HK_PAIS SET ASENDUS_HK_ID = 2, ASENDUS_HK_ALATES = '2026-01-01' WHERE HK_ID = 1")});
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "2");
    exec({QStringLiteral("UPDATE HK_PAIS SET ASENDUS_HK_ALATES = '2026-02-01' WHERE HK_ID = 1"),
          QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 0 WHERE HK_ID = 1"),
          QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 1 WHERE HK_ID = 2")});
    // List 2 replaces list 1 only from February: in January list 1 holds.
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "1");
    // A list out of use on the date comes after one in use.
    exec({QStringLiteral("UPDATE HK_PAIS SET ASENDUS_HK_ID = NULL, ASENDUS_HK_ALATES = NULL, "
                         "KASUTA_VAIKIMISI = 1, HK_KASUTUSEL_KUNI = '2025-12-31' WHERE HK_ID = 1"),
          QStringLiteral("UPDATE HK_PAIS SET HK_KASUTUSEL_KUNI = '2026-12-31' WHERE HK_ID = 2"),
          QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, KASUTA_VAIKIMISI, HK_KASUTUSEL_ALATES) "
                         "VALUES (3, 'Tulevased', 1, '2027-01-01')")});
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "2");

    EXPECT_EQ(eval(QStringLiteral("$HK_VAL((1))")), "EUR");
    EXPECT_EQ(eval(QStringLiteral("$HK_VAL($DEF_HK((901); (0); DOK_KUUP))")), "EUR");
    EXPECT_EQ(eval(QStringLiteral("$HK_VAL((0))")), "");
    EXPECT_EQ(eval(QStringLiteral("$HK_VAL('')")), "");
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$HK_VAL((99))")); }), "Hinnakirjal valuuta määramata");
}

TEST_F(ItemFunctions, TermsAndPayerFollowContractPartnerAndCompany) {
    struct Case {
        QString call;
        const char* expected;
    };
    const QString leping = QString::number(lepingId);
    const Case cases[] = {
        {QStringLiteral("$DEF_MAKSE_T((901))"), "3"},
        {QStringLiteral("$DEF_TARNE_T((901))"), "2"},
        {QStringLiteral("$DEF_MAKSE_T((901); (%1))").arg(leping), "2"},
        {QStringLiteral("$DEF_TARNE_T((0); (%1))").arg(leping), "2"},
        // A partner without terms, an unknown one or none: the company's.
        {QStringLiteral("$DEF_MAKSE_T((902))"), "1"},
        {QStringLiteral("$DEF_MAKSE_T((777))"), "1"},
        {QStringLiteral("$DEF_MAKSE_T()"), "1"},
        {QStringLiteral("$DEF_TARNE_T((902))"), "1"},
        {QStringLiteral("$DEF_MAKSE_T_OST((901))"), "4"},
        {QStringLiteral("$DEF_TARNE_T_OST((901))"), "<null>"},
        {QStringLiteral("$DEF_MAKSE_T_OST((777))"), "<null>"},
        {QStringLiteral("$DEF_MAKSJA((901))"), "902"},
        {QStringLiteral("$DEF_MAKSJA((902))"), "902"},
        {QStringLiteral("$DEF_MAKSJA((0))"), "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.call, VarData::Int), c.expected) << c.call.toStdString();

    exec({QStringLiteral("UPDATE MAKSE_T SET KASUTA_VAIKIMISI = 0"),
          QStringLiteral("UPDATE TARNE_T SET KASUTA_VAIKIMISI = 0")});
    EXPECT_EQ(eval(QStringLiteral("$DEF_MAKSE_T((902))"), VarData::Int), "<null>");
    EXPECT_EQ(eval(QStringLiteral("$DEF_TARNE_T()"), VarData::Int), "<null>");
}

TEST_F(ItemFunctions, DefaultWarehousesComeFromTheWorkstationPreferences) {
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "0");
    EXPECT_EQ(eval(QStringLiteral("$DEF_HOIULADU()"), VarData::Int), "0");
    preference(QStringLiteral("edLadu"), QStringLiteral(" 3 "));
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "3");
    EXPECT_EQ(eval(QStringLiteral("$DEF_HOIULADU()"), VarData::Int), "3");
    preference(QStringLiteral("DEF_HOIULADU"), QStringLiteral("5"));
    EXPECT_EQ(eval(QStringLiteral("$DEF_HOIULADU()"), VarData::Int), "5");
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "3");
    preference(QStringLiteral("edLadu"), QStringLiteral("PL"));
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "0");
}

} // namespace
} // namespace zq::test
