#pragma once

#include "payroll/orders/palgaorderituletus.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

#include <string>
#include <vector>

namespace zq::test {

// Confirmed calculation cards of the fixture's own, in periods of their own
// (ids from 4460), for the derivation of payroll orders; the derivation
// sees only those periods' cards unless told otherwise.
class TuletusTest : public PalgaOrderTest {
protected:
    struct Rida {
        const char* tasuLiik;
        const char* summa;
        const char* valKood = "EUR";
    };
    void SetUp() override {
        PalgaOrderTest::SetUp();
        periood(4460, "2030-01-01", "2030-01-31");
        periood(4461, "2030-02-01", "2030-02-28");
    }
    void TearDown() override {
        tuletus.reset();
        PalgaOrderTest::TearDown();
    }
    void periood(int id, const char* algus, const char* lopp) {
        exec({QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                             "P_PER_LOPETATUD) VALUES (:I, :A, :L, :N, 0)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("A"), QDate::fromString(QString::fromLatin1(algus), Qt::ISODate)},
              {QStringLiteral("L"), QDate::fromString(QString::fromLatin1(lopp), Qt::ISODate)},
              {QStringLiteral("N"), QStringLiteral("P%1").arg(id)}});
    }
    // A card of the person in the period: confirmed, current (state 0)
    // unless told; its summary rows as given. A person has one valid main
    // card a period (the database refuses a second): a further current card
    // of the person and period is an extra card.
    int kaart(int iKId, int perId, const std::vector<Rida>& read, bool kinnitatud = true, int state = 0) {
        const int id = ++m_next;
        exec({QStringLiteral("INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, "
                             "VERSIOON, STATE, KINNITATUD, LISAKAART) SELECT :I, :I, :P, :K, 1, :S, :T, "
                             "IIF(:S = 0 AND EXISTS (SELECT 1 FROM PALGA_AK_HEAD H WHERE H.I_K_ID = :K AND "
                             "H.P_PER_ID = :P AND H.STATE = 0 AND COALESCE(H.LISAKAART, 0) = 0), 1, 0) "
                             "FROM RDB$DATABASE")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("P"), perId},
              {QStringLiteral("K"), iKId},
              {QStringLiteral("S"), state},
              {QStringLiteral("T"),
               kinnitatud ? QVariant(QDateTime(QDate(2030, 2, 28), QTime(12, 0))) : QVariant()}});
        for (const Rida& r : read)
            exec({QStringLiteral("INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, "
                                 "TOOTASU_LIIGID_KOOD, VAL_KOOD, ARVESTATUD_VAL) VALUES "
                                 "(GEN_ID(PALGA_AK_KOOND_ID_GEN, 1), :H, :T, :V, :S)")},
                 {{QStringLiteral("H"), id},
                  {QStringLiteral("T"), QString::fromLatin1(r.tasuLiik)},
                  {QStringLiteral("V"), QString::fromLatin1(r.valKood)},
                  {QStringLiteral("S"), d(r.summa).toVariant()}});
        return id;
    }
    zq::payroll::TPalgaOrderiteTuletus& laetud(int perId = 0, int iKId = 0) {
        tuletus = std::make_unique<zq::payroll::TPalgaOrderiteTuletus>(*palk);
        tuletus->PerId = perId;
        tuletus->IsikId = iKId;
        tuletus->Laadi();
        return *tuletus;
    }
    // "type person pay-type accrued/paid/to-pay" of each staging row.
    std::vector<std::string> read() const {
        std::vector<std::string> out;
        for (const auto& r : tuletus->Read())
            out.push_back(QStringLiteral("%1 %2 %3 %4/%5/%6")
                              .arg(r.reaTyyp)
                              .arg(r.iKId)
                              .arg(r.reaTyyp == 0 ? r.tasuLiik : r.valKood)
                              .arg(r.arvestatud.toString(), r.makstud.toString(),
                                   r.maksame ? r.maksame->toString() : QStringLiteral("-"))
                              .toStdString());
        return out;
    }
    // The paid amounts of a card's summary rows as the database keeps them.
    std::string makstud(int kaardiId) {
        return value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT TRIM(TOOTASU_LIIGID_KOOD) || ':' || "
                                    "CAST(CAST(MAKSTUD_VAL AS NUMERIC(18,2)) AS VARCHAR(20)) AS X FROM "
                                    "PALGA_AK_KOOND WHERE PALGA_AK_HEAD_ID = :H ORDER BY PALGA_AK_KOOND_ID)"),
                     {{QStringLiteral("H"), kaardiId}})
            .toString()
            .toStdString();
    }
    zq::payroll::TPalgaOrdGenParams genParams(const QDate& makse = QDate(2030, 3, 10)) {
        return {makse, makse, {}};
    }
    std::unique_ptr<zq::payroll::TPalgaOrderiteTuletus> tuletus;
    int m_next = 44600;
};

} // namespace zq::test
