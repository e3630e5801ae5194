// The calculation card as its window edits it: one main card per person and
// period, the person's dimensions taken on a change of person, the guards of
// hand-typed rows and columns, the payment date from the pay day, and the
// card's attachments carried to its journal entry.

#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payroll::TdmPalgaArvestKaart;
using zq::payroll::TPalgaAkRida;

// The window a test edits a card in: the pay day and the other card's window
// answered by the test's functions (none: what a card without one does).
class TTestKaardiAken final : public zq::payroll::TPalgaKaardiAken {
public:
    // An empty function leaves the card without a pay day: makseKuupaev() then returns a null
    // QDate.
    std::function<QDate(int, const QDate&)> maksePaev;
    std::function<void(int)> ava;
    QDate makseKuupaev(int iKId, const QDate& viiteKuup) override {
        return maksePaev ? maksePaev(iKId, viiteKuup) : QDate();
    }
    void avaTeineKaart(int palgaAkHeadId) override {
        if (ava)
            ava(palgaAkHeadId);
    }
};

// The card reaches the window through the aken member, and a test may set its functions after
// uus() has built the card, since they are looked up only at the moment of the call. A function
// that captures locals has to be cleared before those locals go out of scope.
class PayrollCardEditTest : public TooPalkFirmaTest {
protected:
    // The person's December main card computed by the run; its id.
    int arvutatud(int iKId = 1) {
        // Opened on demand, so a test may call arvutatud(), uus() or openPalk() first, in any
        // order.
        if (!palk)
            openPalk();
        // The answer has to be ready before the run starts. No to breaking off the computation
        // lets it go on to the end.
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        zq::payroll::TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        p.IsikuValik = 1;
        p.IsikId = iKId;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. A failed run
        // therefore still reaches the query, and callers check that the id is above 0 before using
        // it.
        EXPECT_TRUE(palk->ArvutaPerioodiKaardid(p));
        return value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND "
                                    "P_PER_ID = 2 AND STATE = 0 AND LISAKAART = 0"),
                     {{QStringLiteral("I"), iKId}})
            .toInt();
    }
    // A new card of the person in December as the card window starts one.
    std::unique_ptr<TdmPalgaArvestKaart> uus(int iKId, int lisakaart,
                                             const QDate& maksta = QDate(2027, 1, 10)) {
        if (!palk)
            openPalk();
        auto k = std::make_unique<TdmPalgaArvestKaart>(zq(), aken);
        k->Open(true);
        // New() puts the card in edit. SetIsik() below is refused on a card that is not.
        k->New();
        k->Head().pPerId = 2;
        k->Head().perAlgus = QDate(2026, 12, 1);
        k->Head().perLopp = QDate(2026, 12, 31);
        k->Head().lisakaart = lisakaart;
        k->Head().makstaKuup = maksta;
        // The person is set last, when the period, the card kind and the payment date are already
        // in the head.
        k->SetIsik(iKId);
        return k;
    }
    // Opens a saved card by its id, which has to be set before Open(). The card comes up outside
    // edit, so a test that changes rows calls StartEdit() first, and it has no window of its own.
    std::unique_ptr<TdmPalgaArvestKaart> avatud(int id) {
        auto k = std::make_unique<TdmPalgaArvestKaart>(zq());
        k->PalgaAkHeadId = id;
        k->Open();
        return k;
    }
    // Runs f and returns the text of the error it raised, in UTF-8 like the expected literals.
    // Only EZQError is caught; another exception type goes through and fails the test. When
    // nothing is thrown, the placeholder text makes the comparison fail readably.
    static std::string viga(const std::function<void()>& f) {
        try {
            f();
        } catch (const zq::util::EZQError& e) {
            return e.message().toStdString();
        }
        return "(no error)";
    }
    // The window the cards uus() starts are edited in.
    TTestKaardiAken aken;
};

TEST_F(PayrollCardEditTest, ASecondMainCardOfThePeriodIsRefusedAndTheFirstMayBeOpened) {
    const int main = arvutatud(1);
    ASSERT_GT(main, 0);
    // Either answer ends in the same refusal. The answer decides only whether the existing card's
    // window is opened, so avatudId becomes the first card's id on Yes and stays 0 on No.
    for (const auto answer : {zq::util::DialogAnswer::Yes, zq::util::DialogAnswer::No}) {
        auto k = uus(1, 0);
        int avatudId = 0;
        aken.ava = [&](int id) { avatudId = id; };
        dialogs.Answer(answer, QStringLiteral("Avame kaardi?"));
        EXPECT_THROW(k->PostHead(), zq::db::SilentAbort);
        EXPECT_EQ(avatudId, answer == zq::util::DialogAnswer::Yes ? main : 0);
        EXPECT_TRUE(dialogs.Messages().isEmpty() ||
                    !dialogs.Messages().last().contains(QStringLiteral("Avame kaardi?")));
        k->Cancel();
        // The function refers to avatudId, which ends with this round of the loop.
        aken.ava = nullptr;
    }
    // No condition on STATE here, so a leftover of the refused cards in any state would be counted
    // too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND P_PER_ID = 2 AND "
                                   "LISAKAART = 0")),
              1);
    // An extra card is no second main card.
    auto lisa = uus(1, 1);
    lisa->PostHead();
    lisa->Save();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND P_PER_ID = 2 AND "
                                   "STATE = 0")),
              2);
}

TEST_F(PayrollCardEditTest, AChangeOfPersonTakesThePersonsDimensionsOrClearsThem) {
    openPalk();
    // Person 1 mixes filled, NULL and zero fields, while person 2 has only NULLs. Whatever is
    // still filled after the change to person 2 must then be left over from person 1.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET OBJKL_KOOD = 'MYYK', OBJKL_KOOD_2 = NULL, OBJKL_KOOD_3 = "
                         "'TALLINN', PROJEKT_ID = 1, LEPING_ID = 0 WHERE I_K_ID = 1"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET OBJKL_KOOD = NULL, OBJKL_KOOD_2 = NULL, OBJKL_KOOD_3 = "
                         "NULL, PROJEKT_ID = NULL, LEPING_ID = NULL WHERE I_K_ID = 2")});
    auto k = uus(1, 1);
    EXPECT_EQ(k->Head().objKl, QStringLiteral("MYYK"));
    EXPECT_EQ(k->Head().objKl2, QString());
    EXPECT_EQ(k->Head().objKl3, QStringLiteral("TALLINN"));
    EXPECT_EQ(k->Head().projektId, 1);
    EXPECT_EQ(k->Head().lepingId, 0);
    k->SetIsik(2);
    EXPECT_EQ(k->Head().iKId, 2);
    EXPECT_EQ(k->Head().objKl, QString());
    EXPECT_EQ(k->Head().objKl3, QString());
    // A NULL project reads as 0, so the 1 taken from person 1 has to be overwritten, not merely
    // left alone.
    EXPECT_EQ(k->Head().projektId, 0);
    k->Cancel();
}

TEST_F(PayrollCardEditTest, HandTypedRowsAreGuardedByTheCardsStateAndTheComputedColumns) {
    const int id = arvutatud(1);
    ASSERT_GT(id, 0);
    auto k = avatud(id);
    ASSERT_FALSE(k->Read().empty());
    // The refusals below act on row 0 and rely on it being a computed one.
    ASSERT_TRUE(k->Read().front().masinaTehtud);
    // A saved card is not in edit.
    EXPECT_EQ(viga([&] { k->LisaKasitsiRida(k->UusRida()); }), "Dokument ei ole muutmise seisus!");
    EXPECT_EQ(viga([&] { k->KustutaRida(0); }), "Dokument ei ole muutmise seisus!");
    EXPECT_EQ(viga([&] { k->SetIsik(2); }), "Dokument ei ole muutmise seisus!");
    ASSERT_TRUE(k->StartEdit());
    // A computed row is the computation's.
    EXPECT_EQ(viga([&] { k->MuudaRida(0, k->Read().front()); }), "Arvutuslik rida: ei saa käsitsi muuta!");
    EXPECT_EQ(viga([&] { k->KustutaRida(0); }), "Arvutuslik rida: ei saa käsitsi muuta!");
    // The new row stays outside the card while SetReaVeerg() fills it, and joins it only in
    // LisaKasitsiRida(). The column guards apply to it all the same.
    TPalgaAkRida r = k->UusRida();
    EXPECT_EQ(r.valKood, QStringLiteral("EUR"));
    EXPECT_FALSE(r.masinaTehtud);
    for (const char* veerg : {"MASINA_TEHTUD", "PALGA_VALEMID_ID"})
        EXPECT_EQ(viga([&] { k->SetReaVeerg(r, QString::fromLatin1(veerg), QStringLiteral("1")); }),
                  "Arvutuslik veerg: ei saa käsitsi muuta!");
    // The base depends on the row's pay type, so it is refused while that is still empty. The type
    // has to be set first, as the next steps do.
    EXPECT_EQ(viga([&] { k->SetReaVeerg(r, QStringLiteral("TOOTASU_LIIK_ALUS"), QStringLiteral("PP")); }),
              "Tasuliik määramata!");
    // Taken from a computed row, so the code is one that the lookup of the base will find.
    const QString tasuLiik = k->Read().front().tasuLiik;
    k->SetReaVeerg(r, QStringLiteral("TOOTASU_LIIGID_KOOD"), tasuLiik);
    k->SetReaVeerg(r, QStringLiteral("TOOTASU_LIIK_ALUS"), tasuLiik);
    EXPECT_EQ(r.alusTasuLiik, tasuLiik);
    EXPECT_EQ(viga([&] { k->SetReaVeerg(r, QStringLiteral("TOOTASU_LIIK_ALUS"), QStringLiteral("XX9")); }),
              "Ei leia tasuliiki 'XX9'");
    // Another pay type takes the base away; typed arithmetic is the amount.
    k->SetReaVeerg(r, QStringLiteral("TOOTASU_LIIGID_KOOD"), QStringLiteral("zz"));
    EXPECT_EQ(r.tasuLiik, QStringLiteral("ZZ"));
    EXPECT_TRUE(r.alusTasuLiik.isEmpty());
    k->SetReaVeerg(r, QStringLiteral("TOOTASU_LIIGID_KOOD"), tasuLiik);
    // The comma is read as a decimal separator: 100 + 25.5 = 125.5, times 2 gives 251.00.
    k->SetReaVeerg(r, QStringLiteral("SUMMA"), QStringLiteral("(100+25,5)*2"));
    EXPECT_EQ(r.summa.toString(), QStringLiteral("251.00"));
    k->SetReaVeerg(r, QStringLiteral("SELGITUS"), QStringLiteral("Preemia"));
    k->SetReaVeerg(r, QStringLiteral("OBJKL_KOOD"), QStringLiteral("MYYK"));
    // The size before the addition is also the index of the added row, which MuudaRida() uses
    // below.
    const size_t enne = k->Read().size();
    k->LisaKasitsiRida(r);
    ASSERT_EQ(k->Read().size(), enne + 1);
    // The hand-typed row may be changed and removed.
    TPalgaAkRida muudetud = k->Read().back();
    muudetud.summa = Decimal::fromString(u"300.00");
    // Set on purpose: MuudaRida() must not take this flag from the caller, or a hand-typed row
    // would turn into a computed one and be locked against further changes.
    muudetud.masinaTehtud = true;
    k->MuudaRida(enne, muudetud);
    EXPECT_FALSE(k->Read().back().masinaTehtud);
    k->Save();
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(SUMMA AS NUMERIC(18,2)) || '|' || TRIM(OBJKL_KOOD) || '|' || "
                             "MASINA_TEHTUD FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND SELGITUS = "
                             "'Preemia'"),
              {{QStringLiteral("H"), k->Head().palgaAkHeadId}})
            .toString(),
        QStringLiteral("300.00|MYYK|0"));
    // Saving ended the edit, so it is started again before the row can be removed. The removal
    // takes the last row, and the count of 0 afterwards shows that it was the hand-typed one.
    ASSERT_TRUE(k->StartEdit());
    k->KustutaRida(k->Read().size() - 1);
    k->Save();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND SELGITUS "
                             "= 'Preemia'"),
              {{QStringLiteral("H"), k->Head().palgaAkHeadId}}),
        0);
}

TEST_F(PayrollCardEditTest, TheCardEndingWithItsPeriodIsPaidOnThePersonsPayDay) {
    // The period ends on 2026-12-31 in each case. Without a special end the window is asked, and
    // 31 December plus 7 days gives 2027-01-07. With a special end of 20 December the window could
    // answer, but the date stays empty and the card is refused. Without a function the answer is a
    // null date, refused likewise.
    const struct {
        const char* name;
        QDate loppEri;
        bool hook;
        const char* maksta; // nullptr: refused
    } juhud[] = {
        {"pay day found", {}, true, "2027-01-07"},
        {"special end", QDate(2026, 12, 20), true, nullptr},
        {"no pay day known", {}, false, nullptr},
    };
    for (const auto& j : juhud) {
        auto k = uus(1, 1, QDate());
        k->Head().loppEri = j.loppEri;
        aken.maksePaev = nullptr;
        // The result is counted from the reference date it is given, so the expected day also
        // proves that the card passed the period's end.
        if (j.hook)
            aken.maksePaev = [](int, const QDate& viide) { return viide.addDays(7); };
        if (j.maksta) {
            k->PostHead();
            EXPECT_EQ(k->Head().makstaKuup.toString(Qt::ISODate), QString::fromLatin1(j.maksta)) << j.name;
        } else {
            EXPECT_EQ(viga([&] { k->PostHead(); }), "Viga: Eeldatav maksekuupäev on kohustuslik täita!")
                << j.name;
        }
        k->Cancel();
    }
}

TEST_F(PayrollCardEditTest, AttachmentsOfTheCardAreLinkedToItsEntryOnce) {
    const int id = arvutatud(1);
    ASSERT_GT(id, 0);
    exec({QStringLiteral(
              "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (9101, 'Leping.pdf')"),
          QStringLiteral(
              "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (9102, 'Tunnid.pdf')")});
    auto k = avatud(id);
    // The returned id is the one Manused() lists and KustutaManus() takes.
    const int l1 = k->LisaManus(9101);
    const int l2 = k->LisaManus(9102);
    auto manused = k->Manused();
    ASSERT_EQ(manused.size(), 2u);
    EXPECT_EQ(manused[0].id, l1);
    EXPECT_EQ(manused[0].nimi, QStringLiteral("Leping.pdf"));
    // Removed before the card is confirmed, so this document must not reach any entry, as the last
    // check confirms.
    k->KustutaManus(l2);
    ASSERT_EQ(k->Manused().size(), 1u);
    k->SetKinnitatud(true);
    // Kept in a variable, because the second confirmation puts the id of the new entry version in
    // the head.
    const int head = k->Head().kandeHeadId;
    ASSERT_GT(head, 0);
    // Confirming again makes a new version of the entry, which gets the
    // attachment too, once.
    k->SetKinnitatud(true);
    const int uusHead = k->Head().kandeHeadId;
    for (const int h : {head, uusHead})
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = :H AND ATTD_DOCUMENT_ID "
                                 "= 9101"),
                  {{QStringLiteral("H"), h}}),
            1)
            << h;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE ATTD_DOCUMENT_ID = 9102")), 0);
}

// A card names the person-card version its date had in force, not the
// person's newest; a card saved without one finds it by its date on opening.
TEST_F(PayrollCardEditTest, TheCardKeepsThePersonVersionInForceOnItsDate) {
    const int enne =
        count(QStringLiteral("SELECT MAX(VERSIOON) FROM ISIKU_KAARDID WHERE I_K_ID = 1 AND STATE = 0"));
    ASSERT_GT(enne, 0);
    // A version counts from its change date or, when it has none, from the start of employment.
    // This has to be no later than 2027-01-10, the default payment date in uus(), or the checks
    // below would prove nothing.
    ASSERT_LE(value(QStringLiteral("SELECT COALESCE(MUUDAT_JOUST_ALATES, TOOSUHE_ALATES) FROM ISIKU_KAARDID "
                                   "WHERE I_K_ID = 1 AND VERSIOON = :V"),
                    {{QStringLiteral("V"), enne}})
                  .toDate(),
              QDate(2027, 1, 10))
        << "the demo's current version is in force on the card's date";
    // A newer version of the person, in force only from June 2027.
    exec({QStringLiteral("SELECT NEW_VERSIOON FROM EDIT_ISIKU_KAART(1, :V, NULL)"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET MUUDAT_JOUST_ALATES = '2027-06-01' WHERE I_K_ID = 1 AND "
                         "VERSIOON = :V + 1"),
          QStringLiteral("SELECT OLD_VERSIOON FROM POST_ISIKU_KAART(1, :V + 1, NULL)")},
         {{QStringLiteral("V"), enne}});
    ASSERT_EQ(count(QStringLiteral("SELECT MAX(VERSIOON) FROM ISIKU_KAARDID WHERE I_K_ID = 1 AND STATE = 0")),
              enne + 1);

    // Paid on 2027-01-10, before the newer version starts on 2027-06-01, so the card must name
    // enne although enne + 1 is the highest posted version.
    auto k = uus(1, 1);
    k->Save();
    const int id = k->PalgaAkHeadId;
    EXPECT_EQ(k->Head().iKVersioon, enne);
    EXPECT_EQ(count(QStringLiteral("SELECT I_K_VERSIOON FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}}),
              enne);
    k.reset();
    // Paid after the new version takes force, a card reads that one.
    auto later = uus(1, 1, QDate(2027, 6, 5));
    later->Save();
    EXPECT_EQ(later->Head().iKVersioon, enne + 1);
    later.reset();

    // A card saved before cards named their version.
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET I_K_VERSIOON = NULL, MAKSTA_KUUP = '2027-01-10' "
                         "WHERE PALGA_AK_HEAD_ID = :ID")},
         {{QStringLiteral("ID"), id}});
    // Opening alone has to fill in the version, with no edit or save. The newer version is already
    // posted, so taking the highest one would give enne + 1 and fail here.
    EXPECT_EQ(avatud(id)->Head().iKVersioon, enne);
}

} // namespace
} // namespace zq::test
