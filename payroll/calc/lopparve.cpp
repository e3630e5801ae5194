// The final settlement of an ending employment: working time up to the
// termination date, the period's card cut at that date with the vacation
// compensation, the correction of the earned vacation and the termination
// data on the person card.
#include "payroll/calc/lopparve.h"

#include "core/db/dataset.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/format_settings.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/toopalkfirma.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>

namespace zq::payroll {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The message texts keep the "%s" and "%d" places of their translations;
// the values fill them in order.
QString fmt(QString text, std::initializer_list<QString> values) {
    // The search goes on behind the inserted value, so a "%s" inside a value, such as a name, is
    // never taken for the next place.
    qsizetype from = 0;
    for (const QString& v : values) {
        qsizetype at = -1;
        for (qsizetype i = from; i + 1 < text.size(); ++i)
            if (text[i] == u'%' && (text[i + 1] == u's' || text[i + 1] == u'd')) {
                at = i;
                break;
            }
        // Values beyond the last place are dropped; places without a value stay in the text as
        // they are.
        if (at < 0)
            break;
        text.replace(at, 2, v);
        from = at + v.size();
    }
    return text;
}

// In the user's short date format; a null date gives an empty text, which the card note in
// margiIsikukaardile relies on when no end is recorded.
QString kuup(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

// Hours as the number-to-text conversion writes them: no trailing zeros.
QString tunnid(double h) {
    // Format 'g' writes a point in any locale, which is then exchanged for the user's separator:
    // 7.5 becomes "7,5" where that is a comma.
    return QString::number(h, 'g', 15).replace(u'.', zq::util::getFormatSettings().decimalSeparator);
}

// Working time comes as fractions of a day: 0.3125 gives 7.5 hours. The result is rounded, so it
// suits display and not further sums.
double tundideks(double paevi) {
    return zq::util::RoundBank(paevi * 24.0);
}

// A typed number with either decimal separator; false for anything else.
bool loeArv(const QString& text, double& value) {
    QString t = text.trimmed();
    t.replace(zq::util::getFormatSettings().decimalSeparator, u'.');
    t.replace(u',', u'.');
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

// Yes is the preselected answer unless the caller passes another, so questions where going on
// needs a deliberate choice must name their own default.
zq::util::DialogAnswer kysi(const QString& text, const QString& caption, zq::util::MessageKind icon,
                            zq::util::DialogButtons buttons = zq::util::DialogButtons::YesNo,
                            zq::util::DialogAnswer vaikimisi = zq::util::DialogAnswer::Yes) {
    zq::util::DialogQuestion q;
    q.text = text;
    q.caption = caption;
    q.icon = icon;
    q.buttons = buttons;
    q.defaultAnswer = vaikimisi;
    return getUserDialogs().Ask(q);
}

// The summary in two forms: paevad keeps the unrounded day fractions that KoostaLopparve saves,
// the other fields are rounded hours for the text and the suggested value.
struct TKokkuvoteTunnid {
    TdmTooPalkFirma::TTooajaKokkuvote paevad;
    double yleKokku = 0; // carried over and of the period, hours
    double yle = 0;
    double algsaldo = 0;
    QString tekst;
};

TKokkuvoteTunnid kokkuvoteTekst(const TdmTooPalkFirma::TTooajaKokkuvote& k, const QString& nimi,
                                const TLeitudPalgaperiood& per, const QDate& lopetamKuup) {
    TKokkuvoteTunnid t;
    t.paevad = k;
    t.yle = tundideks(k.yletunnid);
    t.algsaldo = tundideks(k.ylekantud);
    // Added up in days and rounded once, so the total can differ in its last digit from the sum of
    // the two separately rounded parts.
    t.yleKokku = zq::util::RoundBank((k.ylekantud + k.yletunnid) * 24.0);
    QString norm = _("Normtööaeg");
    // The heading's span stops at the termination date. When the period ends on another day, the
    // norm gets the period's own dates so that the two spans are not confused.
    if (lopetamKuup != per.lopp)
        norm += QStringLiteral(" (") + kuup(per.algus) + QStringLiteral("...") + kuup(per.lopp) + u')';
    norm += u':' + tunnid(tundideks(k.norm));
    const auto rida = [](const char* silt, double h) -> QString {
        return _(QString::fromUtf8(silt)) + u' ' + tunnid(h);
    };
    const QStringList read{
        fmt(_("Isiku %s tööajad kokku perioodil %s...%s:"), {nimi, kuup(per.algus), kuup(lopetamKuup)}),
        norm,
        rida("Planeeritud tööaeg:", tundideks(k.planeeritud)),
        rida("Teg.tööaeg:", tundideks(k.tootatud)),
        rida("Riigipühade aeg:", tundideks(k.pyhad)),
        rida("Puhkepäevade aeg:", tundideks(k.puhkepaevad)),
        rida("Öine aeg:", tundideks(k.oo)),
        rida("Õhtune aeg:", tundideks(k.ohtu)),
        rida("Päevane aeg:", tundideks(k.paev)),
        rida("Ületunnid kokku:", t.yleKokku) + u' ' + rida("perioodil:", t.yle) + u' ' +
            rida("algsaldo:", t.algsaldo)};
    t.tekst = read.join(kCrLf);
    return t;
}

// The overtime hours to pay as the user confirms them; nothing when the
// user stopped.
std::optional<double> kysiTasustatavadYletunnid(const TKokkuvoteTunnid& t) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    // One positive figure is enough to ask for the hours. With an opening balance of -5 and 3
    // hours in the period the total is -2, yet the user is still asked.
    if (t.yleKokku > 0 || t.yle > 0 || t.algsaldo > 0) {
        zq::util::InputRequest request;
        request.caption = _("Tööaeg kokku, ületunnid");
        request.prompt =
            t.tekst + kCrLf + kCrLf + _("Kontrollige tööajad ja määrake tasustamisele kuuluvad ületunnid:");
        // The suggestion is the total if positive, otherwise the period's overtime, otherwise the
        // opening balance. In the case of -5 and 3 it is 3.
        QString value = tunnid(t.yleKokku > 0 ? t.yleKokku : t.yle > 0 ? t.yle : t.algsaldo);
        if (!dialogs.inputQuery(request, value))
            return std::nullopt;
        double tunde = 0;
        // An unreadable number ends the settlement after the message; the question is not
        // repeated. Nothing has been saved to the working-time summary at this point.
        if (!loeArv(value, tunde)) {
            dialogs.Error(fmt(_("'%s' ei ole sobiv arv"), {value}));
            return std::nullopt;
        }
        return tunde;
    }
    // Without positive overtime there is nothing to type, so the user only confirms the working
    // times.
    if (kysi(t.tekst + kCrLf + kCrLf + _("Kontrollige tööajad, kinnitamiseks vajutage ok."),
             _("Tööajad kokku"), zq::util::MessageKind::Information, zq::util::DialogButtons::OkCancel,
             zq::util::DialogAnswer::Ok) != zq::util::DialogAnswer::Ok)
        return std::nullopt;
    // Zero means "confirmed, no overtime to pay" and lets the settlement go on, unlike the empty
    // result, which stops it.
    return 0.0;
}

// Steps before anything is written: the person card's employment, its
// recorded end against the typed one, earlier unconfirmed cards. False when
// the settlement must not go on (the reason was shown or answered).
bool kontrolliIsikut(TdmTooPalkFirma& palk, const TTooLepLopetamParams& params, zq::db::Transaction& tr,
                     TToosuhteLopp& kaart) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    // The caller keeps this record until the end: margiIsikukaardile compares with it and writes
    // to the card version it names.
    kaart = palk.LoeToosuhteLopp(params.IsikId, tr);
    const QString nimi = params.IsikuNimi.isEmpty() ? QString::number(params.IsikId) : params.IsikuNimi;
    if (!kaart.leitud || !kaart.alates.isValid()) {
        dialogs.Error(fmt(_("Isikul '%s' ei ole töösuhet: lõpparvet ei saa koostada!"), {nimi}));
        return false;
    }
    // Ending on the very first day of employment is allowed; only an earlier date is refused.
    if (params.LopetamKuup < kaart.alates) {
        dialogs.Error(fmt(_("Töösuhte lõpetamise kuupäev %s on enne töösuhte algust %s!"),
                          {kuup(params.LopetamKuup), kuup(kaart.alates)}));
        return false;
    }
    // An unset or equal recorded end passes without a question. A differing one needs an explicit
    // Yes, with No preselected.
    if (kaart.lopp.isValid() && kaart.lopp != params.LopetamKuup &&
        kysi(fmt(_("Isikukaardil on märgitud töösuhte lõpetamise kuupäevaks '%s'!"), {kuup(kaart.lopp)}) +
                 kCrLf +
                 fmt(_("Kas soovite siin arvutada erineva kuupäevaga '%s'?"), {kuup(params.LopetamKuup)}),
             _("Kinnita"), zq::util::MessageKind::Question, zq::util::DialogButtons::YesNo,
             zq::util::DialogAnswer::No) != zq::util::DialogAnswer::Yes)
        return false;
    // Earlier cards are checked only when vacation days are settled, be they owed to the person
    // or, as a negative count, taken in advance.
    if (params.KompPaevi != 0) {
        // The six months before the termination month.
        const QDate kuuAlgus(params.LopetamKuup.year(), params.LopetamKuup.month(), 1);
        // The later bound goes first. For a termination on 17 August the two dates are 31 July and
        // 31 January.
        if (!palk.KontrolliKinnitamataKaarte(params.IsikId, tr, nullptr, kuuAlgus.addDays(-1),
                                             kuuAlgus.addMonths(-6).addDays(-1)))
            return false;
    }
    return true;
}

// Every base pay type of the vacation base names its compensation pay type;
// without any base the user decides whether to go on without compensation
// rows.
bool kontrolliKompTasuliike(TdmTooPalkFirma& palk, const TTooLepLopetamParams& params) {
    if (params.KompPaevi == 0)
        return true;
    zq::db::MemDataSet& alus = palk.tamPTAlusTasud();
    bool onAlus = false;
    for (alus.first(); !alus.eof(); alus.next()) {
        // The same filter as in lisaKompensatsioon: a row outside the vacation base gets no
        // compensation row, so it needs no compensation pay type and does not count as a base.
        if (alus.value(QStringLiteral("SISALDUB_PUHKUSES")).toInt() <= 0)
            continue;
        onAlus = true;
        if (alus.value(QStringLiteral("PUHKUSEKOMP_TASULIIK")).toString().trimmed().isEmpty()) {
            // The first base without a compensation pay type stops the settlement, since AddRida
            // would otherwise get an empty pay type for it.
            getUserDialogs().Error(
                fmt(_("Puhkusekompensatsiooni tasuliik väärtustamata (alustasuliik '%s')!"),
                    {alus.value(QStringLiteral("TOOTASU_LIIGID_KOOD")).toString().trimmed()}));
            return false;
        }
    }
    if (onAlus)
        return true;
    // Going on from here means that lisaKompensatsioon adds no rows, so the user has to enter the
    // compensation on the card by hand.
    return kysi(fmt(_("Isikul on %d hüvitamata puhkusepäeva."), {QString::number(params.KompPaevi)}) + kCrLf +
                    _("Ei leidnud puhkusehüvitise arvutuse alustasusid: puhkusehüvitis tuleb sisestada "
                      "käsitsi.") +
                    kCrLf + kCrLf + _("Jätkame?"),
                _("Lõpparve koostamine"), zq::util::MessageKind::Warning) == zq::util::DialogAnswer::Yes;
}

// The compensation rows, one per base pay type and dimensions of the
// vacation base; how many were added.
int lisaKompensatsioon(TdmTooPalkFirma& palk, TdmPalgaArvestKaart& kaart,
                       const TTooLepLopetamParams& params) {
    // Only a warning: the rows are still added, with sums of 0, so that pay types and dimensions
    // are in place for the user to fill in the amounts.
    if (params.AlusPaevi == 0)
        getUserDialogs().Warning(
            _("Ei oska leida puhkusekompensatsiooni päevatasu, kuna aluspäevade arv on null!") + kCrLf +
            _("Puhkusekompensatsiooni summad tuleb arvutada käsitsi."));
    const QString selgitus =
        fmt(_("Puhkusekompensatsioon %d päeva eest"), {QString::number(params.KompPaevi)});
    zq::db::MemDataSet& alus = palk.tamPTAlusTasud();
    int lisatud = 0;
    for (alus.first(); !alus.eof(); alus.next()) {
        if (alus.value(QStringLiteral("SISALDUB_PUHKUSES")).toInt() <= 0)
            continue;
        // The base's share per base day times the compensated days: 4500 over 150 base days and 10
        // days gives 300. Negative days give a negative sum, so -3 days take back 90. The zero
        // test keeps the division from running without base days.
        const double summa = params.AlusPaevi == 0
                                 ? 0.0
                                 : zq::util::RoundBank(alus.value(QStringLiteral("P_SUMMA_PVAL")).toDouble() *
                                                       params.KompPaevi / params.AlusPaevi);
        const auto text = [&alus](const char* name) -> QString {
            return alus.value(QString::fromLatin1(name)).toString().trimmed();
        };
        // The three dimension codes go in from the third to the first. They are all plain texts,
        // so a changed order would still compile and put the codes under the wrong dimensions.
        kaart.AddRida(text("PUHKUSEKOMP_TASULIIK"), params.ValKood, false, 0, false,
                      alus.value(QStringLiteral("LEPING_ID")).toInt(),
                      alus.value(QStringLiteral("PROJEKT_ID")).toInt(), text("OBJKL_KOOD_3"),
                      text("OBJKL_KOOD_2"), text("OBJKL_KOOD"), text("TOOTASU_LIIGID_KOOD"), selgitus,
                      zq::Decimal::fromDouble(summa, 2));
        ++lisatud;
    }
    return lisatud;
}

// The result of teeKaart; id 0 means that no card was made. The number is kept as well because the
// vacation correction refers to the card by it.
struct TTehtudKaart {
    int id = 0;
    int nr = 0;
};

// The period's card cut at the termination date, computed, with the
// compensation, saved. A failure gives the card up and is shown; the card
// then counts as not made.
TTehtudKaart teeKaart(TdmTooPalkFirma& palk, const TTooLepLopetamParams& params,
                      const TLeitudPalgaperiood& per, int olemasolevId) {
    // olemasolevId is the period's unconfirmed card, or 0 when there is none. The period's own end
    // and the termination date are passed separately, as the card belongs to the whole period but
    // is cut short.
    std::unique_ptr<TdmPalgaArvestKaart> kaart =
        palk.LooPalgaArvestKaart(params.IsikId, per.id, per.algus, per.lopp, QDate(), params.LopetamKuup,
                                 params.MakseKuup, olemasolevId, 0);
    if (!kaart)
        return {};
    try {
        // The cut must be set before ArvutaKaart, or the card would be computed without it.
        kaart->SetLoppEri(params.LopetamKuup);
        kaart->ArvutaKaart();
        const int read = params.KompPaevi != 0 ? lisaKompensatsioon(palk, *kaart, params) : 0;
        // The compensation rows come after the computation, so its totals do not hold them yet.
        // They are summed again only when a row was added and the card head's state is 0.
        if (read > 0 && kaart->Head().state == 0)
            kaart->ArvutaKokku();
        kaart->Save();
        // Read after Save, so that the id and number are those of the saved card.
        return {kaart->PalgaAkHeadId, kaart->Head().palgaAkNr};
    } catch (const zq::util::EZQError&) {
        // The card is given up before the message is shown. Only the program's own errors are
        // handled here; other exceptions pass on to the caller.
        kaart->Cancel();
        zq::util::reportCurrentException();
        return {};
    }
}

// The compensated days taken off the earned vacation; false when the
// database refused the row (reported).
bool lisaKorrektsioon(TdmTooPalkFirma& palk, const TTooLepLopetamParams& params, int kaardiNr) {
    zq::db::QueryDataSet& ds = palk.quVtpKorr();
    // The dataset is shared through the payroll module and stays open afterwards, so a second
    // settlement finds it active.
    if (!ds.isActive())
        ds.open();
    try {
        ds.append();
        ds.setValue(QStringLiteral("I_K_ID"), params.IsikId);
        ds.setValue(QStringLiteral("VTP_KORR_KUUP"), params.LopetamKuup);
        // The sign is turned: 10 compensated days are entered as -10, while 3 days taken in
        // advance, held as -3, are entered as 3. Either way the entry offsets the balance that the
        // settlement has dealt with.
        ds.setValue(QStringLiteral("VTP_KORR_PAEVI"), zq::Decimal::fromInt(-params.KompPaevi).toVariant());
        ds.setValue(QStringLiteral("VTP_KORR_ALUS"), _("Lõpparve"));
        ds.setValue(QStringLiteral("VTP_KORR_KOMMENT"), _("Puhkusekompensatsioon"));
        ds.setValue(QStringLiteral("PALGA_AK_NR"), kaardiNr);
        ds.post();
        return true;
    } catch (const zq::db::SilentAbort&) {
        // A silent abort is not reported here, in contrast to the errors below, but the appended
        // row must still be dropped so that the dataset does not stay in edit.
        ds.cancel();
        return false;
    } catch (const zq::util::EZQError&) {
        ds.cancel();
        zq::util::reportCurrentException();
        return false;
    }
}

// Offers to write the termination onto the person card when it holds
// another date or kind.
void margiIsikukaardile(TdmTooPalkFirma& palk, const TTooLepLopetamParams& params, const TToosuhteLopp& kaart,
                        zq::db::Transaction& tr) {
    if (kaart.lopp == params.LopetamKuup && kaart.liikKood == params.AlusKood)
        return;
    QString tekst =
        fmt(_("Märgime isikukaardile töösuhte lõpetamise kuupäeva '%s' ja lõpetamise aluse '%s'?"),
            {kuup(params.LopetamKuup), params.AlusNimi.isEmpty() ? params.AlusKood : params.AlusNimi});
    // The note appears only when the card already holds a date or kind that differs and would be
    // overwritten; filling in empty data needs no such notice.
    if ((kaart.lopp.isValid() && kaart.lopp != params.LopetamKuup) ||
        (!kaart.liikKood.isEmpty() && kaart.liikKood != params.AlusKood))
        tekst += kCrLf + kCrLf + u'(' +
                 fmt(_("isikukaardil juba kirjas '%s' ja '%s'"), {kuup(kaart.lopp), kaart.liikKood}) + u')';
    if (kysi(tekst, _("Kinnita"), zq::util::MessageKind::Question) != zq::util::DialogAnswer::Yes)
        return;
    // A scope of its own for this one update: the working-time summary was committed earlier, and
    // the user may have declined everything up to here.
    zq::db::RetainingScope marge(tr);
    palk.MargiToosuhteLopp(params.IsikId, kaart.versioon, tr, params.AlusKood, params.LopetamKuup);
    marge.commit();
}

} // namespace

// Runs in a fixed order: checks that write nothing, the period's work units, the user's
// confirmation of hours, the saved summary, the card, the vacation correction and last the person
// card. Each step that fails or is declined ends the run, and what earlier steps committed stays.
// The compensation days, base days and currency in params must already be filled.
void TdmTooPalkFirma::KoostaLopparve(TTooLepLopetamParams& params, zq::db::Transaction& tr) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    TToosuhteLopp isikukaart;
    if (!kontrolliIsikut(*this, params, tr, isikukaart))
        return;
    const TLeitudPalgaperiood per = LeiaPalgaperiood(params.LopetamKuup);
    if (per.id == 0) {
        dialogs.Error(fmt(_("Ei leia sobivat palgaperioodi kuupäevale %s!"), {kuup(params.LopetamKuup)}));
        return;
    }
    if (per.lopetatud) {
        dialogs.Error(fmt(_("Palgaperiood %s on kinnitatud!"), {per.tekst}));
        return;
    }
    bool kinnitatud = false;
    // A confirmed card is at most opened for viewing. An unconfirmed one is handed to teeKaart by
    // its id, so its existence does not stop the settlement.
    const int olemasolev = LeiaPerioodiKaart(params.IsikId, per.id, 0, &kinnitatud);
    if (olemasolev != 0 && kinnitatud) {
        const QString tekst = _("Isiku palgaperioodi arvestuskaart on juba kinnitatud.") + u' ' +
                              _("Ülearvutuse teostamiseks tuleb kinnitatus maha võtta.") + kCrLf +
                              _("Avame kaardi?");
        if (kysi(tekst, _("Lõpparve koostamine"), zq::util::MessageKind::Warning) ==
                zq::util::DialogAnswer::Yes &&
            m_kaardiAknad)
            m_kaardiAknad->avaKaart(olemasolev);
        return;
    }
    // Asked before the work units are computed, so that a missing pay type stops the run while
    // nothing has been changed.
    if (!kontrolliKompTasuliike(*this, params))
        return;
    // Limits the computation to this person, but over the whole period and not just up to the
    // termination date.
    TPalgaPerArvutParams pp;
    pp.PerAlgus = per.algus;
    pp.PerLopp = per.lopp;
    pp.PerNimi = per.tekst;
    pp.PPerId = per.id;
    pp.PerKinnitatud = per.lopetatud;
    pp.IsikuValik = int(TIsikuValik::Isik);
    pp.IsikId = params.IsikId;
    pp.IsikuNimi = params.IsikuNimi;
    ArvutaPerioodiTooYhikud(pp);
    const TKokkuvoteTunnid aeg = kokkuvoteTekst(
        ArvutaTooajaKokkuvote(params.IsikId, per.algus, per.lopp, per.algus, params.LopetamKuup, true),
        params.IsikuNimi, per, params.LopetamKuup);
    const std::optional<double> tasuda = kysiTasustatavadYletunnid(aeg);
    if (!tasuda)
        return;
    const TTooajaKokkuvote& k = aeg.paevad;
    // Hours are taken from the unrounded day fractions, not from the rounded figures shown. Only
    // the last argument, the overtime to pay, is what the user confirmed.
    SalvestaTooajaKokkuvote(params.IsikId, per.id, k.norm * 24, k.planeeritud * 24, k.tootatud * 24,
                            k.yletunnid * 24, k.pyhad * 24, k.puhkepaevad * 24, k.oo * 24, k.ohtu * 24,
                            k.paev * 24, *tasuda);
    // Makes the working-time summary permanent while the transaction stays usable. If the card
    // then fails, the confirmed hours remain saved.
    tr.commitRetaining();
    const TTehtudKaart kaart = teeKaart(*this, params, per, olemasolev);
    if (kaart.id == 0)
        return;
    // Comes after the card because the correction carries its number. When the row is refused, the
    // card remains, but it is not opened and the person card is left as it was.
    if (params.KompPaevi != 0 && !lisaKorrektsioon(*this, params, kaart.nr))
        return;
    if (m_kaardiAknad)
        m_kaardiAknad->avaKaart(kaart.id);
    margiIsikukaardile(*this, params, isikukaart, tr);
}

// The command behind the dialog: it completes params from the vacation status and then hands over
// to KoostaLopparve. False means that it stopped before that; true says only that the settlement
// was started, since KoostaLopparve reports its own refusals and returns nothing.
bool TdmTooPalkFirma::TooLepinguLopetamine(TTooLepLopetamParams& params) {
    zq::db::Transaction& tr = GetTransaction();
    params.ValKood = GetBaasValuuta(params.LopetamKuup);
    QString vead;
    // Fills the base days and compensation days as of the termination date. Both the pay type
    // check and the compensation sums depend on them, so this must come first.
    if (!ArvutaPuhkuseSeis(params.IsikId, tr, false, false, true, nullptr, nullptr, &params.AlusPaevi, &vead,
                           &params.KompPaevi, nullptr, params.LopetamKuup)) {
        getUserDialogs().Error(_("Puhkusekompensatsiooni arvutusel tekkisid vead:") + u' ' + vead);
        return false;
    }
    QString korrektsioonid;
    // Looks for corrections from a week before the termination, with no end date given: for 17
    // August from 10 August on. This brings up an entry left by an earlier settlement, which might
    // otherwise be made twice.
    GetVtpKorrTekst(params.IsikId, korrektsioonid, params.LopetamKuup.addDays(-7), QDate());
    // Cancel is preselected, so going on despite existing corrections takes a deliberate choice.
    if (!korrektsioonid.isEmpty() &&
        !getUserDialogs().askOkCancel(
            fmt(_("Puhkusekompensatsiooni päevade arv %d"), {QString::number(params.KompPaevi)}) + kCrLf +
                kCrLf + _("Isikul kirjas puhkuste korrektsioonid:") + korrektsioonid + kCrLf + kCrLf +
                _("Kas soovite selliste andmetega jätkata?"),
            _("Kinnita"), zq::util::DialogAnswer::Cancel, zq::util::MessageKind::Warning))
        return false;
    KoostaLopparve(params, tr);
    return true;
}

} // namespace zq::payroll
