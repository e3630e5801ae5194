#pragma once

#include "posting/docdesc/dokdescsets.h"
#include "tests/warehouse/orders/orders_fixture.h"
#include "ui/framework/formdesc_ldok.h"

namespace zq::test {

// The demo company with a delivery-note type "SAL" consolidated into the
// sales invoice "MYA"; notes are written confirmed straight to the tables.
class DealsTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        storeSalesDescription();
        execAsOwner(
            sysFirma,
            {// The demo's own notes and deal make way for each test's.
             QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'SAL' OR TEHING_ID IS NOT NULL"),
             QStringLiteral("DELETE FROM TEHING"),
             QStringLiteral("UPDATE TEH_LIIK SET KOONDAB_TEH_LIIK = NULL"),
             QStringLiteral("UPDATE OR INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, "
                            "DOK_KLASS) VALUES ('SAL', 'Saateleht', 0, 2) MATCHING (DOK_TYYP_KOOD)"),
             QStringLiteral("UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                            "RES_OPT, AKTIIVNE, KONTEERI_KOHE, TELL_OPT, KOONDAB_TEH_LIIK) VALUES ('SAL', "
                            "'SAL', 'Saateleht', 0, 1, 0, 0, 'MYA') MATCHING (TEH_LIIK_KOOD)"),
             QStringLiteral(
                 "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI) VALUES (901, 1, 'Ladu A')")});
        sets->LoadDokTypes(false);
    }

    // As the program gives a type without a form of its own: the built-in
    // sales or purchase layout (the consolidation tests keep the sales
    // invoice without one, so that it moves no stock of its own).
    void useDefaultLayouts() {
        for (const auto& [type, kind] : {std::pair{"MTE", 1}, std::pair{"MYA", 1}, std::pair{"OTE", 2}}) {
            zq::posting::LDokFullDesc* d = sets->findStock(QLatin1String(type), QLatin1String(type));
            if (d && d->screenForm().Controls().Count() == 0)
                zq::ui::LDokForm::FillDefaultLayout(d->screenForm(), kind);
        }
    }

    struct Note {
        int partId = 1;
        const char* val = "EUR";
        QDate kuup = QDate(2026, 3, 2);
        int partKohtId = 0;
        const char* tehLiik = "SAL";
        const char* kogus = "2";
        const char* hind = "10";
    };
    // A confirmed note of one row; its head id.
    int storeNote(const Note& n) {
        const int headId = ++m_nextNote;
        const QString t = QLatin1String(n.tehLiik);
        const QString val = QLatin1String(n.val);
        const zq::Decimal kogus = zq::Decimal::fromString(QString::fromLatin1(n.kogus));
        const zq::Decimal hind = zq::Decimal::fromString(QString::fromLatin1(n.hind));
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                 "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, PART_KOHT_ID, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, "
                 "KOIK_KOKKU_VAL) VALUES (:ID, :ID, :T, 1, 5, :T, :K, :P, :PK, :V, :V, 0, :S)"),
             QStringLiteral(
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
                 "HIND, KOKKU_VAL, KOKKU, KOKKU_SOOD_VAL, KOKKU_SOOD, STATE, MUUDAB_LADU, DOK_KUUP, "
                 "PART_ID) VALUES (:ID, :ID, 1, 'RAAMAT', :KOGUS, :HIND, :HIND, :S, :S, :S, :S, 5, 0, "
                 ":K, :P)"),
             QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID"),
             QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID")},
            {{QStringLiteral("ID"), headId},
             {QStringLiteral("T"), t},
             {QStringLiteral("K"), n.kuup},
             {QStringLiteral("P"), n.partId},
             {QStringLiteral("PK"), n.partKohtId > 0 ? QVariant(n.partKohtId) : QVariant()},
             {QStringLiteral("V"), val},
             {QStringLiteral("KOGUS"), QVariant::fromValue(kogus)},
             {QStringLiteral("HIND"), QVariant::fromValue(hind)},
             {QStringLiteral("S"), QVariant::fromValue(kogus * hind)}});
        return headId;
    }
    // The valid invoices: partner, location, currencies and their rows'
    // source notes and amounts, one text.
    std::string invoices() {
        return value(
                   QStringLiteral(
                       "SELECT LIST(X, ' | ') FROM (SELECT H.PART_ID || '/' || COALESCE(H.PART_KOHT_ID, 0) "
                       "|| ' ' "
                       "|| H.VAL_KOOD || '/' || H.PVAL_KOOD || ':' || (SELECT LIST(S.L_DOK_HEAD_ID || '=' || "
                       "CAST(R.KOKKU_VAL AS NUMERIC(18,2)), ',') FROM L_DOK_READ R JOIN L_DOK_READ S ON "
                       "S.L_DOK_READ_ID = R.KOONDATAV_DOK WHERE R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID) AS X FROM "
                       "L_DOK_HEAD H WHERE H.TEH_LIIK_KOOD = 'MYA' AND H.STATE IN (0, 3, 5) ORDER BY "
                       "H.PART_ID, H.PART_KOHT_ID NULLS FIRST, H.VAL_KOOD)"))
            .toString()
            .toStdString();
    }
    // The notes still waiting for their invoice.
    std::string unconsolidated() {
        return value(QStringLiteral(
                         "SELECT LIST(L_DOK_HEAD_ID, ',') FROM (SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD "
                         "WHERE TEH_LIIK_KOOD = 'SAL' AND STATE = 0 AND KOONDAV_DOK IS NULL ORDER BY 1)"))
            .toString()
            .toStdString();
    }

private:
    int m_nextNote = 95000;
};

} // namespace zq::test
