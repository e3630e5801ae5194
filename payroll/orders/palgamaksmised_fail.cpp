// The bank's payment file of the pay-out: the unpaid transfers of one
// currency from one own account, checked before anything is written.

#include "core/util/date_text.h"
#include "payroll/orders/palgamaksmised.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/makseformaadid.h"
#include "posting/payments/maksekorrexp.h"

using zq::payments::TMakseFailiPais;
using zq::payments::TMakseKirje;
using zq::payments::TMakseKorrExp;
using zq::util::_;
using zq::util::EZQError;

namespace zq::payroll {

namespace {

// The text is passed untranslated, because both the prefix and the message are looked up in the
// translation here. A "%s" in the message comes back as it is, so the caller puts its date in
// afterwards.
QString viga(const char* tekst) {
    return _("VIGA:") + QLatin1Char(' ') + _(tekst);
}

// The value date of one payment: 0 takes the row's own date, 2 takes kp, and 1 or any other number
// falls back to today.
QDate makseKuupaev(const TMakseRida& r, int kpViis, const QDate& kp) {
    return kpViis == 0 ? r.makseKuup : kpViis == 2 ? kp : QDate::currentDate();
}

} // namespace

// SeaSeisund is run for state 1 in checking mode, so a file is refused by the same rules as
// marking the rows in work, and no row changes here. An own bank code that is not a number becomes
// 0 for the format lookup and for the result.
int TPalgaMaksmised::MakseFailiPank(const std::vector<size_t>& read, int pkontoId) {
    QString teade;
    if (!SeaSeisund(read, 1, true, &teade))
        throw EZQError(teade);
    const TOmaPangaKonto* oma = OmaKonto(pkontoId);
    if (!oma)
        throw EZQError(_("Meie pangakonto määramata!"));
    bool ok = false;
    const int omaPangaKood = oma->pangaKood.toInt(&ok);
    if (!zq::payments::GetMakseFailiFormaadid(nullptr, ok ? omaPangaKood : 0))
        throw EZQError(_("Valitud panga maksekorralduste eksport ei ole toetatud"));
    return ok ? omaPangaKood : 0;
}

int TPalgaMaksmised::KoostaMakseFail(const std::vector<size_t>& read, int formaat, int pkontoId,
                                     TVmDokSeaded& seaded, bool seaMakseToos) {
    const int omaPangaKood = MakseFailiPank(read, pkontoId);
    // This pointer needs no null test: MakseFailiPank has just thrown if the account is unknown.
    const TOmaPangaKonto* oma = OmaKonto(pkontoId);
    const int tase = zq::payments::MakseFailiKontoTase(formaat);
    if (tase >= 2 && oma->iban.isEmpty())
        throw EZQError(_("Meie pangakonto IBAN määramata"));
    // Level 2 and above demands the own IBAN, level 1 prefers it and falls back to the account
    // number, level 0 takes the number even when an IBAN exists.
    const QString omaKonto = tase >= 1 && !oma->iban.isEmpty() ? oma->iban : oma->pkontoNr;
    const bool numbrid = seaded.setVmDokAttr && seaded.vmDokNrGen;
    const int kpViis = seaded.setVmDokAttr ? seaded.vmDokKpViis : 1;
    const QDate tana = QDate::currentDate();
    const QString riik = m_dm.GetFirRiigiKood().trimmed();

    // From here on, rows already in work or paid are left out. at() also checks the indexes, which
    // is why the later loops can use plain indexing.
    std::vector<size_t> maksmata;
    for (const size_t i : read)
        if (m_read.at(i).makseSeisund == 0)
            maksmata.push_back(i);

    // The checks, the first finding in grid order stops the pass.
    QDate minevik;
    QString leid;
    bool valisSepa = false;
    for (const size_t i : maksmata) {
        const TMakseRida& r = m_read[i];
        if (kpViis == 0 && r.makseKuup < tana) {
            minevik = r.makseKuup;
            break;
        }
        // A foreign bank outside SEPA is refused at once. The other findings end the loop and are
        // raised below it in a fixed order: format, then missing IBAN or BIC, then past date.
        const bool valis = r.pangaRiigiKood != riik;
        const bool sepa = m_dm.IsRiikSepa(r.pangaRiigiKood);
        const bool ibanRiik = sepa || m_dm.IsRiikIban(r.pangaRiigiKood);
        if (valis && !sepa)
            throw EZQError(_("Välismaksete ekport ei ole veel toetatud!"));
        valisSepa = valisSepa || valis;
        if (((valis && ibanRiik) || tase >= 2) && r.iPkIban.trimmed().isEmpty()) {
            leid = viga("Isiku pangakonto IBAN väärtustamata!");
            break;
        }
        if (valis && ibanRiik && r.pangaBic.trimmed().isEmpty()) {
            leid = viga("Isiku pangakonto panga BIC väärtustamata!");
            break;
        }
    }
    if (valisSepa && formaat != int(zq::payments::TMakseFormaat::ISO_XML))
        throw EZQError(_("Valitud ekspordiformaadis ei ole välismaksete ekport toetatud!"));
    if (!leid.isEmpty())
        throw EZQError(leid);
    if (kpViis == 2 && seaded.vmDokKp < tana)
        minevik = seaded.vmDokKp;
    if (minevik.isValid())
        throw EZQError(viga("Väljamakse kuupäev (%s) ei saa olla minevikus!")
                           .replace(QStringLiteral("%s"), zq::util::DateText(minevik)));

    QString yldSelgitus;
    int kasutaYld = 0;
    if (m_dm.settings().GetSetupParamInt(QStringLiteral("KASUTA_MAKSEKORR_YLD_SELGITUS"), kasutaYld, 0) &&
        kasutaYld != 0) {
        const QString s = m_dm.settings().GetSetupParamStr(QStringLiteral("MAKSEKORR_YLD_SELGITUS"));
        if (!s.trimmed().isEmpty())
            yldSelgitus = s;
    }

    TMakseFailiPais pais;
    pais.formaat = formaat;
    pais.firKood = m_dm.GetFirKood().trimmed();
    pais.pangaRiigiKood = riik;
    pais.firKoguNimi = m_dm.GetFirKoguNimi();
    pais.firRegNr = m_dm.GetFirRegNr();
    pais.omaBic = oma->bic;
    pais.omaKonto = omaKonto;
    pais.omaPangaKood = omaPangaKood;
    TMakseKorrExp fail(m_dm, pais);
    const int alates = seaded.vmDokNrAlates;
    int jargmine = seaded.vmDokNrAlates;
    int arv = 0;
    try {
        for (const size_t i : maksmata) {
            const TMakseRida& r = m_read[i];
            TMakseKirje m;
            m.vaartusPaev = makseKuupaev(r, kpViis, seaded.vmDokKp);
            m.valKood = r.valKood;
            m.summa = r.valjaMaksta;
            if (!zq::maindata::TCurrency::IsValuutaKehtiv(m.valKood, m.vaartusPaev)) {
                // The factor is looked up with the old currency code, so the amount has to be
                // converted before the code is replaced.
                m.summa = (m.summa * zq::maindata::TCurrency::GetEekEurKordaja(m.valKood, m.vaartusPaev))
                              .rescaled(2);
                m.valKood = zq::maindata::TCurrency::GetKehtivValuuta(m.valKood, m.vaartusPaev);
            }
            if (numbrid) {
                // A row keeps a numeric document number it already has; an empty or non-numeric
                // one takes the next from the counter. Starting from 5, rows with "", "12" and ""
                // get 5, 12 and 6, and the counter ends at 7.
                m.vmDokNr = r.vmDokNr.trimmed().toInt();
                if (m.vmDokNr == 0)
                    m.vmDokNr = jargmine++;
            } else {
                m.vmDokNr = r.palgaorderiNr;
            }
            // The flag tells whether the IBAN was chosen by level. Without it naidatavKonto gives
            // the account number, or the IBAN if there is no number.
            const bool iban = tase > 0 && !r.iPkIban.trimmed().isEmpty();
            m.saajaKonto = iban ? r.iPkIban : r.naidatavKonto();
            m.saajaKontoOnIban = iban;
            m.saajaPangaKood = r.pangaKood;
            m.saajaPangaBic = r.pangaRiigiKood != riik ? r.pangaBic : QString();
            m.saajaOnIsik = true;
            m.kuludeKandja = 1;
            m.makseTyyp = 1;
            m.selgitus = yldSelgitus.isEmpty() ? r.selgitus : yldSelgitus;
            m.kontoOmanikEri = r.iPkOmanikEri;
            m.saajaNimi = r.isikKoguNimi;
            fail.LisaMakse(m);
            ++arv;
        }
        fail.SalvestaFail();
    } catch (...) {
        // On any failure the file is cancelled and the error passed on. The number counter, the
        // file name and the rows are changed after this block, so they keep their old values.
        fail.Tyhista();
        throw;
    }
    seaded.vmDokNrAlates = jargmine;
    if (arv > 0)
        m_makseFailiNimi = fail.FailiNimi();
    if (seaMakseToos) {
        if (seaded.setVmDokAttr) {
            // The documents take the numbers the file used, in the same order.
            seaded.vmDokNrAlates = alates;
            for (const size_t i : maksmata)
                SeaVmDokAttr(i, seaded, 0);
        }
        // Marking comes last: the documents above are requested for state 0, which these rows
        // still have at that point.
        SeaSeisund(maksmata, 1, false, nullptr);
    }
    return arv;
}

} // namespace zq::payroll
