// "Salvesta" of the composed payments: the own account's and every payment's
// checks, the first pay-out number confirmed by the user, and the one or two
// payment files written through the writer. Only the pay-out number
// generator reaches the database.

#include "core/db/dataset.h"
#include "core/db/dataset_records.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/util/code_names.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefailikoostamine.h"
#include "posting/payments/makseformaadid.h"
#include "posting/payments/maksekorrexp.h"

#include <memory>

namespace zq::payments {

using zq::db::DataSet;
using zq::db::MemDataSet;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// One generator serves both files of a save, so the pay-out numbers of the domestic and the
// foreign file form a single series.
const QString kVmDokNrGen = QStringLiteral("MK_EXP_VM_DOK_NR_GEN");
const QString kCrLf = QStringLiteral("\r\n");

// A null field reads as empty text, so the checks treat null and blank alike; the text itself is
// not trimmed here.
QString tekst(const DataSet& ds, const char* name) {
    const QVariant v = ds.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}
QString trim(const DataSet& ds, const char* name) {
    return tekst(ds, name).trimmed();
}
int arv(const DataSet& ds, const char* name) {
    const QVariant v = ds.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : v.toInt();
}
// A null or unreadable amount counts as zero, and both the checks and the file writing pass over
// such a payment instead of failing on it.
zq::Decimal tasuda(const DataSet& ds) {
    return zq::Decimal::fromVariant(ds.value(QStringLiteral("DOK_TASUDA"))).value_or(zq::Decimal(0, 2));
}
// The line break goes only between two non-empty parts, so the collected message never starts or
// ends with a blank line because of it.
void lisaRida(QString& teade, const QString& rida) {
    if (!teade.isEmpty() && !rida.isEmpty())
        teade += kCrLf;
    teade += rida;
}

// Moves the generator by an increment: the users' roles may use the
// generator but not alter it, which SET GENERATOR would need.
void seaGeneraator(zq::db::Query& q, qint64 vaartus) {
    // An increment of 0 reads the generator without moving it. From 100 to a target of 103 the
    // step is 3; a target below the present value gives a negative step, which is how a failed
    // file puts the old number back.
    const qint64 praegu = zq::db::GetGenId(q, kVmDokNrGen, 0);
    if (praegu != vaartus)
        zq::db::GetGenId(q, kVmDokNrGen, vaartus - praegu);
}

// A failed check: its message, and the action ends.
struct Katkesta {
    // Empty after a declined question: the save then ends without a message, as the user has
    // already answered.
    QString teade;
};

} // namespace

void TdmMakseFailiKoostamine::teade(const QString& text) {
    zq::util::getUserDialogs().Info(text, Caption);
}

// The payment's checks; a failure throws Katkesta, a declined warning an
// empty Katkesta. Counts the payment in its group.
bool TdmMakseFailiKoostamine::kontrolliMakset(const QString& omaRiik, int formaat, int tase, int& siseArv,
                                              int& valisArv, bool& vajabVaikePaeva) {
    // The result is true for a payment that was counted and false for a zero amount. Salvesta
    // ignores it and relies on the two counters, which must later match the number of payments
    // written to each file.
    MemDataSet& p = *m_tamPartnerid;
    // Comes before the checks because they read the payee's account and the partner as they stand
    // for the current payment.
    TaidaSaajaPangaAndmed(false);
    const zq::Decimal summa = tasuda(p);
    if (summa.isNegative())
        throw Katkesta{_("Tasumisele kuuluv summa peab olema positiivne")};
    if (summa.isZero())
        return false;
    QueryDataSet& k = *m_quPartnPohiPangaKonto;
    if (k.isEmpty() || (trim(k, "PKONTO_NR").isEmpty() && trim(k, "IBAN").isEmpty()))
        throw Katkesta{_("Partneri pangakonto määramata")};
    const QString riik = trim(k, "RIIGI_KOOD");
    if (riik.isEmpty())
        throw Katkesta{_("Partneri pangakonto panga asukohariik määramata")};
    // Differs from the grouping further down: with own country EE and a payee bank in FI, valis is
    // true and sepa too, so IBAN and BIC are demanded, yet the payment counts as domestic.
    const bool valis = riik != omaRiik;
    const bool sepa = m_dm.IsRiikSepa(riik);
    const bool ibanRiik = sepa || m_dm.IsRiikIban(riik);
    // Without an IBAN there are three outcomes: a SEPA country stops the save, another country
    // that uses IBAN asks the user, and the remaining countries pass on the plain account number.
    if ((valis || tase == int(TKontoTase::Iban)) && trim(k, "IBAN").isEmpty()) {
        if (sepa)
            throw Katkesta{_("Partneri pangakonto IBAN määramata")};
        if (ibanRiik) {
            zq::util::DialogQuestion q;
            q.buttons = zq::util::DialogButtons::YesNo;
            q.text = _("Hoiatus: ") + _("Partneri pangakonto IBAN määramata") + QStringLiteral("!") + kCrLf +
                     _("Kas olete kindel et soovite jätkata / BBAN-i kasutada?");
            q.caption = Caption;
            q.icon = zq::util::MessageKind::Warning;
            q.defaultAnswer = zq::util::DialogAnswer::No;
            if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
                throw Katkesta{};
        }
    }
    // The flag is only ever raised, so one payment without its own date is enough to make Salvesta
    // demand the default date. A date of today is accepted.
    const QVariant vp = p.value(QStringLiteral("VAARTUSPAEV"));
    if (vp.isNull())
        vajabVaikePaeva = true;
    else if (vp.toDate() < QDate::currentDate())
        throw Katkesta{_("Makse väärtuspäev ei saa olla minevikus")};
    if (valis) {
        if (trim(k, "BIC").isEmpty())
            throw Katkesta{_("Partneri pangakonto panga BIC (SWIFT) määramata")};
        // The limit is inclusive: a sum exactly equal to it already needs the code.
        if (trim(p, "MAKSEBILANSI_KOOD").isEmpty() && summa >= zq::Decimal(5000000, 2))
            throw Katkesta{_("Maksebilansi kood määramata")};
    }
    // Must stay the same condition as in kuulubOssa. If the two differ, the count taken here no
    // longer fits the payments picked for the file, and KoostaMakseFail gives the file up.
    if (!valis || sepa) {
        ++siseArv;
        if (VajabSaajaPangaKoodi(formaat) && trim(k, "PANGA_KOOD").isEmpty())
            throw Katkesta{_("Partneri pangakonto panga kood määramata")};
        return true;
    }
    ++valisArv;
    QueryDataSet& pr = *m_quPartner;
    // All conditions are evaluated at once, but only the first that holds, in this order, is
    // reported. The texts stay untranslated in the table and go through the translation when
    // thrown.
    const std::pair<bool, const char*> valisKontrollid[] = {
        {trim(k, "PANGA_JUR_NIMI").isEmpty(), "Partneri pangakonto panga juriidiline nimi määramata"},
        {trim(k, "PANGA_AADRESS").isEmpty(), "Partneri pangakonto panga aadress määramata"},
        {trim(pr, "RIIGI_KOOD").isEmpty(), "Partneri asukohariik määramata"},
        {trim(pr, "AADRESS").isEmpty(), "Partneri aadress määramata"},
        {zq::util::GetMakseKiireolekNimi(arv(p, "MAKSETYYP")).trimmed().isEmpty(), "Maksetüüp määramata"},
        {zq::util::GetKuludeKandjaNimi(arv(p, "MAKSE_PANGAKULUD")).trimmed().isEmpty(),
         "Makse kulud määramata"},
    };
    for (const auto& [viga, tekstVea] : valisKontrollid)
        if (viga)
            throw Katkesta{_(tekstVea)};
    return true;
}

// Runs in three stages: checks that change no number, the question for the first number, then the
// files. A Katkesta from any stage is shown here, while an EZQError raised outside KoostaMakseFail
// goes on to the caller.
void TdmMakseFailiKoostamine::Salvesta(int formaadiPositsioon) {
    m_failid.clear();
    try {
        int pangaKood = 0;
        if (GetOmaPangaKonto(pangaKood) == 0)
            throw Katkesta{_("Meie pangakonto määramata")};
        // Read only after GetOmaPangaKonto, which loads the list anew; the fields below come from
        // its current row.
        QueryDataSet& oma = *m_quFirPangaKontodLU;
        const QString omaNr = tekst(oma, "PKONTO_NR");
        const QString omaIban = tekst(oma, "IBAN");
        const QString omaBic = tekst(oma, "BIC");
        if (!GetMakseFailiFormaadid(nullptr, pangaKood))
            throw Katkesta{_("Valitud panga maksekorralduste eksport ei ole toetatud")};
        const int formaat = GetMakseFailiFormaat(formaadiPositsioon, pangaKood);
        if (formaat <= 0)
            throw Katkesta{_("Maksekorralduste ekspordiformaat valimata")};
        if (VajabSaajaPangaKoodi(formaat) && pangaKood == 0)
            throw Katkesta{_("Meie pangakonto panga kood on määramata")};
        const QString omaRiik = trim(oma, "RIIGI_KOOD");
        if (omaRiik.isEmpty())
            throw Katkesta{_("Meie pangakonto panga asukohariik määramata")};
        const int tase = MakseFailiKontoTase(formaat);
        if (tase == int(TKontoTase::Iban) && omaIban.trimmed().isEmpty())
            throw Katkesta{_("Meie pangakonto IBAN määramata")};
        // The IBAN is taken when the format's level is at least 1 and one is present, otherwise
        // the account number. The same level test is passed on as ibanEelistatud, so own and payee
        // accounts follow one preference.
        const QString omaKonto = tase >= 1 && !omaIban.trimmed().isEmpty() ? omaIban : omaNr;

        MemDataSet& p = *m_tamPartnerid;
        int siseArv = 0;
        int valisArv = 0;
        bool vajabVaikePaeva = false;
        // Every payment is checked before the first file is begun, so a bad last payment cannot
        // leave a half-finished run. The first failure ends the loop.
        for (p.first(); !p.eof(); p.next())
            kontrolliMakset(omaRiik, formaat, tase, siseArv, valisArv, vajabVaikePaeva);
        if (siseArv + valisArv == 0)
            throw Katkesta{_("Pole midagi salvestada")};
        QDate vaikePaev;
        if (vajabVaikePaeva) {
            if (VaartusPaevTekst.trimmed().isEmpty())
                throw Katkesta{_("Makse väärtuspäev määramata")};
            vaikePaev = zq::util::ParseDateText(m_dm.NormalizeDateText(VaartusPaevTekst));
            // A null QDate sorts before every valid date, so a text that yields one is refused
            // here as well.
            if (vaikePaev < QDate::currentDate())
                throw Katkesta{_("Makse väärtuspäev ei saa olla minevikus")};
        }
        // Only a proposal: the generator is read, not moved, so cancelling the question uses up no
        // number.
        QString vastus = QString::number(zq::db::GetGenId(*m_quGen, kVmDokNrGen, 0) + 1);
        if (!m_dm.AskInputValue(Caption, _("Kontrollige / sisestage esimese väljamaksedokumendi number"),
                                vastus))
            return;
        bool ok = false;
        const int esimene = vastus.trimmed().toInt(&ok);
        if (!ok)
            throw EZQError(_("'%1' ei ole korrektne täisarv").arg(vastus));

        QString kokku;
        // With 3 domestic and 2 foreign payments and first number 101, the domestic file takes 101
        // to 103 and the foreign one starts at 104. The foreign file is tried only after the
        // domestic one succeeded; if it then fails, the domestic file and its numbers stay.
        if (ValismaksedEraldi(formaat)) {
            bool onnestus = true;
            if (siseArv > 0)
                onnestus = KoostaMakseFail(formaat, pangaKood, TFailiOsa::Siseriiklik, tase >= 1, kokku,
                                           siseArv, esimene, vaikePaev, omaBic, omaKonto, omaRiik);
            if (onnestus && valisArv > 0)
                KoostaMakseFail(formaat, pangaKood, TFailiOsa::Valis, tase >= 1, kokku, valisArv,
                                esimene + siseArv, vaikePaev, omaBic, omaKonto, omaRiik);
        } else {
            KoostaMakseFail(formaat, pangaKood, TFailiOsa::Koik, tase >= 1, kokku, siseArv + valisArv,
                            esimene, vaikePaev, omaBic, omaKonto, omaRiik);
        }
        // Both files append to the same text, so the user sees one message even when one file was
        // saved and the other failed.
        if (!kokku.isEmpty())
            teade(kokku);
    } catch (const Katkesta& k) {
        if (!k.teade.isEmpty())
            teade(k.teade);
    }
}

// Same-country payments and, by our choice, payments to other SEPA
// countries are domestic; the rest are foreign.
bool TdmMakseFailiKoostamine::kuulubOssa(TFailiOsa osa, const QString& omaRiik) {
    if (osa == TFailiOsa::Koik)
        return true;
    const QString riik = trim(*m_quPartnPohiPangaKonto, "RIIGI_KOOD");
    const bool sise = riik == omaRiik || m_dm.IsRiikSepa(riik);
    // Compares two truths: the domestic part takes payments where sise is true, the foreign part
    // those where it is false, so no payment falls into both or neither.
    return (osa == TFailiOsa::Siseriiklik) == sise;
}

TMakseKirje TdmMakseFailiKoostamine::makseKirje(const QString& omaRiik, bool ibanEelistatud,
                                                const QDate& vaikeVaartusPaev, int vmDokNr) {
    MemDataSet& p = *m_tamPartnerid;
    QueryDataSet& k = *m_quPartnPohiPangaKonto;
    QueryDataSet& pr = *m_quPartner;
    const bool samaRiik = trim(k, "RIIGI_KOOD") == omaRiik;
    TMakseKirje m;
    m.saajaPangaKood = tekst(k, "PANGA_KOOD");
    const QString iban = trim(k, "IBAN");
    // Abroad an existing IBAN is always used; within the own country only when the format prefers
    // it. Without an IBAN the account number is written and the flag stays false, so flag and
    // account always agree.
    m.saajaKontoOnIban = !iban.isEmpty() && (!samaRiik || ibanEelistatud);
    m.saajaKonto = m.saajaKontoOnIban ? iban : tekst(k, "PKONTO_NR");
    m.saajaNimi = tekst(p, "PART_NIMI");
    m.kontoOmanikEri = tekst(k, "PKONTO_OMANIK_ERI");
    m.summa = tasuda(p);
    m.valKood = tekst(p, "VAL_KOOD");
    const QVariant vp = p.value(QStringLiteral("VAARTUSPAEV"));
    m.vaartusPaev = vp.isNull() ? vaikeVaartusPaev : vp.toDate();
    m.vmDokNr = vmDokNr;
    m.selgitus = tekst(p, "MAKSE_SELGITUS");
    m.viitenumber = tekst(p, "VIITENUMBER");
    const int isikuTyyp = arv(pr, "ISIKU_TYYP");
    const QString regNr = tekst(pr, "REGNR");
    const QString isikukood = tekst(pr, "ISIKUKOOD");
    // A null type reads as 0 and lands here. Otherwise the personal code wins only if the registry
    // number is empty or equal to it. With two different codes the registry number is used, and
    // type 1 alone still marks the payee as a person.
    if (isikuTyyp < 1) {
        m.saajaRegNrIKood = regNr;
        m.saajaOnIsik = false;
    } else if (!isikukood.isEmpty() && (regNr.isEmpty() || regNr == isikukood)) {
        m.saajaRegNrIKood = isikukood;
        m.saajaOnIsik = true;
    } else {
        m.saajaRegNrIKood = regNr;
        m.saajaOnIsik = isikuTyyp == 1;
    }
    m.saajaPangaBic = tekst(k, "BIC");
    // Filled for every other country, SEPA included. The fallback to PANGA_NIMI matters for SEPA
    // payments, since the checks demand the legal name only for the foreign group.
    if (!samaRiik) {
        m.saajaPangaNimi =
            trim(k, "PANGA_JUR_NIMI").isEmpty() ? tekst(k, "PANGA_NIMI") : tekst(k, "PANGA_JUR_NIMI");
        m.saajaPangaAadress = tekst(k, "PANGA_AADRESS");
        m.saajaPangaRiik = tekst(k, "RIIGI_KOOD");
        m.saajaAadress = tekst(pr, "AADRESS");
        m.saajaRiik = tekst(pr, "RIIGI_KOOD");
    }
    m.makseTyyp = arv(p, "MAKSETYYP");
    m.kuludeKandja = arv(p, "MAKSE_PANGAKULUD");
    m.maksebilansiKood = tekst(p, "MAKSEBILANSI_KOOD");
    m.katteValKood = tekst(p, "KATTE_VAL_KOOD");
    m.endToEndId = trim(p, "END_TO_END_ID");
    return m;
}

bool TdmMakseFailiKoostamine::KoostaMakseFail(int formaat, int omaPangaKood, TFailiOsa osa,
                                              bool ibanEelistatud, QString& teade, int arvKokku, int esimene,
                                              const QDate& vaikeVaartusPaev, const QString& omaBic,
                                              const QString& omaKonto, const QString& omaRiik) {
    // Declared outside the try so that the failure branch can still reach it; it is null when the
    // failure came before the writer existed.
    std::unique_ptr<TMakseKorrExp> fail;
    bool onnestus = false;
    bool generaatorSeatud = false;
    qint64 generaatorEnne = 0;
    int lisatud = 0;
    MemDataSet& p = *m_tamPartnerid;
    try {
        TMakseFailiPais pais;
        pais.formaat = formaat;
        pais.valismaksed = osa == TFailiOsa::Valis;
        pais.firKood = m_dm.GetFirKood().trimmed();
        pais.pangaRiigiKood = omaRiik;
        pais.firKoguNimi = m_dm.GetFirKoguNimi();
        pais.firRegNr = m_dm.GetFirRegNr();
        pais.omaBic = omaBic;
        pais.omaKonto = omaKonto;
        pais.omaPangaKood = omaPangaKood;
        fail = std::make_unique<TMakseKorrExp>(m_dm, pais);
        // The old value is noted before the move, because a generator is not undone by a
        // transaction's rollback and has to be put back by hand.
        generaatorEnne = zq::db::GetGenId(*m_quGen, kVmDokNrGen, 0);
        // Moves to the last number of this file: first 101 with 3 payments gives 103.
        seaGeneraator(*m_quGen, esimene + arvKokku - 1);
        generaatorSeatud = true;
        for (p.first(); !p.eof(); p.next()) {
            // Leaves out the same amounts that the checks did not count, so lisatud can reach
            // arvKokku.
            if (!tasuda(p).isNegative() && !tasuda(p).isZero()) {
                avaSaajaAndmed();
                if (!kuulubOssa(osa, omaRiik))
                    continue;
                // The number grows only with payments added, so rows skipped above leave no gap.
                fail->LisaMakse(makseKirje(omaRiik, ibanEelistatud, vaikeVaartusPaev, esimene + lisatud));
                ++lisatud;
            }
        }
        // The checks counted exactly these payments; anything else would
        // leave a gap or a double in the numbers.
        if (lisatud != arvKokku)
            throw EZQError(_("Maksete arv ei vasta kontrollitule"));
        onnestus = fail->SalvestaFail();
    } catch (const zq::db::SilentAbort&) {
        // Ends the file without adding any text to the message.
        onnestus = false;
    } catch (const EZQError& e) {
        lisaRida(teade, _("Viga: ") + e.message());
        onnestus = false;
    } catch (...) {
        lisaRida(teade, _("Tundmatu viga"));
        onnestus = false;
    }
    if (!onnestus) {
        if (fail)
            fail->Tyhista();
        // Put back only if the generator still stands where this file left it. Set from 100 to 103
        // and still at 103, it returns to 100; if it has moved to 104 meanwhile, it is left alone
        // so that numbers taken by others are not issued again.
        if (generaatorSeatud && zq::db::GetGenId(*m_quGen, kVmDokNrGen, 0) == esimene + arvKokku - 1)
            seaGeneraator(*m_quGen, generaatorEnne);
        return false;
    }
    if (lisatud > 0) {
        lisaRida(teade, (osa == TFailiOsa::Valis ? _("Välismaksekorraldused") : _("Maksekorraldused")) +
                            _(" (") + QString::number(lisatud) + _(" tk) salvestatud faili '") +
                            fail->FailiNimi() + QLatin1Char('\''));
        m_failid << fail->FailiNimi();
    }
    return true;
}

} // namespace zq::payments
