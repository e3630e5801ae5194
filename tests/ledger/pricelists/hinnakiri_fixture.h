#pragma once

#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "tests/ledger/pricelists/pricelists_fixture.h"

#include <optional>

namespace zq::test {

// The demo company with its own items put out of use and a small set of
// priced items instead, and one price list "Hind" (HK_ID 50, euros) that
// the tests give rules and rows:
//   T1 10 EUR, T2 20 EUR, T3 a variant of T1 without a price of its own,
//   T4 purchase only, T5 inactive, T6 not public, T7 sales only at 7.
// The fixture answers the recalculation's question itself (answer, each
// question kept in asked), lent to the module SetUp makes.
class HinnakiriTest : public HinnakirjadTest,
                      private zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysija {
public:
    using Valik = zq::ledger::pricelists::TdmHinnakirjad::THKArvutusValik;

    void SetUp() override {
        HinnakirjadTest::SetUp();
        exec({QStringLiteral("UPDATE ARTIKKEL SET ON_AKTIIVNE = 0"), QStringLiteral("DELETE FROM HK_RIDA"),
              QStringLiteral("DELETE FROM HK_KIR"),
              QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 0")});
        const char* items[] = {"('T1', 'Üks', 'tk', 10, 'EUR', NULL, 1, 0, 1)",
                               "('T2', 'Kaks', 'KG', 20, 'EUR', NULL, 1, 0, 1)",
                               "('T3', 'Üks suur', 'tk', NULL, NULL, 'T1', 1, 0, 1)",
                               "('T4', 'Ostuks', 'tk', 5, 'EUR', NULL, 1, 2, 1)",
                               "('T5', 'Vana', 'tk', 5, 'EUR', NULL, 0, 0, 1)",
                               "('T6', 'Salajane', 'tk', 5, 'EUR', NULL, 1, 0, 0)",
                               "('T7', 'Müügiks', 'tk', 7, 'EUR', NULL, 1, 1, 1)"};
        QStringList sql;
        for (const char* v : items)
            sql << QStringLiteral(
                       "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, BAASHIND, VAL_KOOD, BAAS_ART_ID, "
                       "ON_AKTIIVNE, ART_KASUTUS, ART_AVALIK) VALUES ") +
                       QString::fromUtf8(v);
        sql << QStringLiteral(
            "INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI, ART_AVALIK_FILT, "
            "BAASHIND_ALLIKAS, YMARDA) VALUES (50, 'Hind', 'EUR', 0, 1, 0, 0)");
        exec(sql);
        openHinnakirjad();
        zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysija& kysija = *this;
        lent.emplace(*hk, kysija);
    }
    void TearDown() override {
        lent.reset();
        HinnakirjadTest::TearDown();
    }
    // The module made again: nobody answers for the new one.
    zq::ledger::pricelists::TdmHinnakirjad& openHinnakirjad() {
        lent.reset();
        return HinnakirjadTest::openHinnakirjad();
    }

    // The module's writes are committed first (as its windows commit
    // them), so that the owner's statements see them and never wait on them.
    void commit() {
        if (ladu && ladu->trBaasAndmed().isActive())
            ladu->trBaasAndmed().commitRetaining();
    }
    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        commit();
        LaduMainDataTest::exec(statements, params);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        commit();
        return LaduMainDataTest::value(sql, params);
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    // The heads open on the list.
    zq::db::QueryDataSet& pais(int hkId = 50) {
        zq::db::QueryDataSet& ds = hk->quHKPais();
        if (!ds.isActive())
            ds.open();
        else
            ds.requery();
        EXPECT_TRUE(ds.locate(QStringLiteral("HK_ID"), hkId));
        return ds;
    }
    // A rule of list 50 straight into the table.
    int addRule(double jarjekord, const char* koef, const char* valem = nullptr, const char* column = nullptr,
                const char* filter = nullptr) {
        const int id = ++m_rules;
        exec({QStringLiteral(
                 "INSERT INTO HK_KIR (HK_KIR_ID, HK_ID, JARJEKORD, KOEF, VALEM) VALUES (:I, 50, :J, "
                 ":K, :V)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("J"), jarjekord},
              {QStringLiteral("K"), koef ? QVariant(QString::fromLatin1(koef)) : QVariant()},
              {QStringLiteral("V"), valem ? QVariant(QString::fromLatin1(valem)) : QVariant()}});
        if (column)
            exec({QStringLiteral("UPDATE HK_KIR SET %1 = :F WHERE HK_KIR_ID = :I")
                      .arg(QString::fromLatin1(column))},
                 {{QStringLiteral("F"), QString::fromUtf8(filter)}, {QStringLiteral("I"), id}});
        return id;
    }
    // A price row of list 50: manual or not, with the stamp of an earlier
    // run or none.
    void addRow(const char* art, const char* hind, bool manual, bool stamped, int hkId = 50) {
        exec({QStringLiteral("INSERT INTO HK_RIDA (HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD, "
                             "PAIS_ARVUTATUD) VALUES (:H, :A, :P, 0, :M, :S)")},
             {{QStringLiteral("H"), hkId},
              {QStringLiteral("A"), QString::fromLatin1(art)},
              {QStringLiteral("P"), QString::fromLatin1(hind)},
              {QStringLiteral("M"), manual ? 1 : 0},
              {QStringLiteral("S"),
               stamped ? QVariant(QDateTime(QDate(2026, 1, 1), QTime(12, 0))) : QVariant()}});
    }
    // "ART=price" (price to 2 places, "-" for none, "*" after a manual one)
    // of every row of the list in code order.
    QString rows(int hkId = 50) {
        commit();
        QStringList out;
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(
            tr, QStringLiteral("SELECT ART_ID, HIND, KASITSI_KIRJUTATUD FROM HK_RIDA WHERE HK_ID = :H "
                               "ORDER BY ART_ID"));
        q.setParam(QStringLiteral("H"), hkId);
        q.open();
        while (q.next()) {
            const auto p = zq::Decimal::fromVariant(q.value(1));
            out << q.value(0).toString() + QLatin1Char('=') +
                       (p ? p->rescaled(2).toString() : QStringLiteral("-")) +
                       (q.value(2).toInt() == 1 ? QStringLiteral("*") : QString());
        }
        return out.join(QLatin1Char(' '));
    }
    QVariant arvutatud(int hkId = 50) {
        return value(QStringLiteral("SELECT ARVUTATUD FROM HK_PAIS WHERE HK_ID = :H"),
                     {{QStringLiteral("H"), hkId}});
    }
    bool recalc() {
        pais();
        return hk->RecalcHinnakiri();
    }

    QList<zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysimus> asked;
    Valik answer = Valik::Sailita;

private:
    Valik AskHKArvutus(const zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysimus& q) override {
        asked << q;
        return answer;
    }

    std::optional<zq::ledger::pricelists::THKArvutusKysijaScope> lent;
    int m_rules = 100;
};

} // namespace zq::test
