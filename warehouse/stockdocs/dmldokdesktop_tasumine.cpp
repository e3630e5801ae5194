// A confirmed purchase document's debt turned into a payment order: the
// checks that the sub-ledger's debt is exactly this document's, the user's
// Yes, and the payment added to the orders waiting for the bank. Every
// refusal is a message for the caller; only database errors are thrown.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/statements/dmtasumataarved.h"
#include "ui/lookup/otsija.h"

#include <algorithm>

namespace zq::stockdocs {

using zq::util::_;

namespace {

// Used only for amounts shown in messages; the checks compare Decimals, not this text.
const QString kMoneyFormat = QStringLiteral("#,##0.00");
const QString kCrLf = QStringLiteral("\r\n");

QString money(const zq::Decimal& v) {
    return zq::db::formatNumber(kMoneyFormat, v);
}

// The debt report gives its sums as doubles. Brought to two decimals they can be compared exactly:
// 0.1 + 0.2 counts as 0.30.
zq::Decimal cents(double v) {
    return zq::Decimal::fromDouble(v, 2);
}

zq::Decimal absOf(const zq::Decimal& v) {
    return v.isNegative() ? -v : v;
}

} // namespace

// The checks run in order and the first failure sets the message and ends the call. The role is
// checked last, so rightsProblem is true only for a document that passed everything else.
bool TdmLDokDesktop::CanAlgataTasumine(bool& rightsProblem, QString& message) {
    rightsProblem = false;
    message.clear();
    if (GetState() != 0) {
        message = _("Dokument ei ole kinnitatud seisus. Kinnita dokument enne maksmist.");
        return false;
    }
    const int makseTId = GetMakseTId();
    // The payment method comes from the warehouse data when it is attached, otherwise straight
    // from the table. Values 1 to 3 refuse the payment; a null reads as 0 and goes on.
    const int makseViis =
        m_ladu ? m_ladu->GetMakseViis(makseTId)
               : preparedValue(QStringLiteral("SELECT MAKSE_VIIS FROM MAKSE_T WHERE MAKSE_T_ID = :ID"),
                               {{QStringLiteral("ID"), makseTId}})
                     .toInt();
    if (makseViis >= 1 && makseViis <= 3) {
        message = _("Dokument ei tekita võlga, sellise dokumendi alusel ei saa makset teostada.");
        return false;
    }
    // Zero and negative amounts each get their own message, so past these two tests the amount is
    // above zero.
    const zq::Decimal summa = GetTasumiseleKuuluv();
    if (summa.isZero()) {
        message = _("Dokumendi võlasumma on 0, ei ole midagi maksta.");
        return false;
    }
    if (summa.isNegative()) {
        message = _("Dokumendi võlasumma on negatiivne, ei saa maksta.");
        return false;
    }
    if (journal().GetResOpt(false) != 1) {
        message = _("Dokument ei ole võladokument, ei ole midagi maksta.");
        return false;
    }
    if (dmZQMainData().RoleName().trimmed().compare(AdminRoleName.trimmed(), Qt::CaseInsensitive) != 0) {
        message = _("Kasutajaõigused puuduvad.");
        rightsProblem = true;
        return false;
    }
    return true;
}

// Returns the partner's sub-account, or 0 with the message set. A head without a partner skips the
// lookup and falls through as -1, so a null PART_ID gives a message naming partner '0'.
int TdmLDokDesktop::LeiaPartneriAllkonto(QString& message) {
    const int partId = m_quLDokHead->value(QStringLiteral("PART_ID")).toInt();
    const int allkonto = partId > 0 ? dmOtsija().FindPartnerAllkonto(partId, trKanne(), true) : -1;
    if (allkonto > 0)
        return allkonto;
    message = _("Ei leia partneri '") + QString::number(partId) + _("' allkontot.");
    return 0;
}

namespace {

// The first entry row on the sub-account with a reference: the reference
// and the row's account, or 0; the rows stay where they were.
int referenceRow(zq::db::QueryDataSet& rows, int allkontoNr, QString* kontoNr) {
    if (!rows.isActive() || rows.isEmpty())
        return 0;
    // The loop moves the cursor of the journal's own rows, so the place is kept here and restored
    // before returning.
    const zq::db::Bookmark at = rows.bookmark();
    int found = 0;
    for (rows.first(); !rows.eof() && found == 0; rows.next()) {
        if (rows.value(QStringLiteral("ALLKONTO_NR")).toInt() != allkontoNr)
            continue;
        // A null or negative reference counts as 0, which lets the search go on: with ARVE_ID -5
        // and then 12 on the same sub-account, 12 is returned.
        found = std::max(rows.value(QStringLiteral("ARVE_ID")).toInt(), 0);
        if (found > 0 && kontoNr)
            *kontoNr = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    }
    rows.gotoBookmark(at);
    return found;
}

} // namespace

// On success the message is left as it was; only a failed search writes it. The hint to check the
// posting scheme is added on request.
int TdmLDokDesktop::LeiaArveViide(int allkontoNr, QString& message, bool withHint) {
    if (const int found = referenceRow(journal().quKandeRead(), allkontoNr, nullptr); found > 0)
        return found;
    message =
        _("Ei leia arveviidet") + (withHint ? _(", kontrolli konteeringuskeemi.") : QStringLiteral("."));
    return 0;
}

namespace {

// The report's answer checked against the document; empty when it is the
// document's own single debt and nothing else of the partner is in doubt.
QString volaVastuolu(const zq::statements::ArveVolaInfo& info, const zq::Decimal& summa, int kandeHeadId,
                     const QString& valKood) {
    // Tested first, because without a debt entry there is nothing for the later comparisons to
    // compare.
    if (info.VOLAKANNETE_ARV == 0)
        return _("Ei leia võlasaldot. Arve on kas juba tasutud, või ei ole võlana üles võetud?");
    if (cents(info.VEEL_MAKSTA) <= zq::Decimal(0, 2))
        return _("Arve on juba maksmisel.");
    if (info.VOLAKANNETE_ARV >= 2)
        return _("Sama arveviitega on tehtud mitu võlakannet. Sellises olukorras ei ole automaatne maksmine "
                 "toetatud.") +
               kCrLf +
               _("Kasuta maksmiseks raamatupidamismooduli vahendeid ja kontrolli konteeringukirjeldust.");
    // The debt must sit in this document's own ledger entry; the same reference found in another
    // entry is refused.
    if (info.KANDE_HEAD_ID != kandeHeadId)
        return _("Võladokumendi kanne ja võla raamatupidamiskanne on erinevad.") + kCrLf +
               _("Kasuta kontrollimiseks / maksmiseks raamatupidamismooduli vahendeid.");
    // Equality is to the cent: 100.00 against 99.99 is refused. The comparison is with DOK_VOLG,
    // while VEEL_MAKSTA above only has to be positive.
    if (summa != cents(info.DOK_VOLG))
        return _("Arve võlasumma (") + money(summa) + _(") erineb raamatupidamise võlasaldost (") +
               money(cents(info.DOK_VOLG)) + QStringLiteral(").") + kCrLf +
               _("Kasuta maksmiseks raamatupidamismooduli vahendeid ja kontrolli konteeringukirjeldust.");
    if (info.VAL_KOOD.trimmed().compare(valKood.trimmed(), Qt::CaseInsensitive) != 0)
        return _("Arve valuuta erineb raamatupidamise võla valuutast. Sellises olukorras ei ole automaatne "
                 "maksmine toetatud.");
    // The report keeps a prepayment on the debit side (below 0): what counts
    // is that there is one.
    const zq::Decimal ettemaks = absOf(cents(info.ETTEMAKS));
    // A prepayment matters only when the balance differs from the document's debt. With a debt of
    // 100.00 and ETTEMAKS -20.00, a SALDO of 100.00 passes, but 80.00 is refused and the message
    // shows 20.00.
    if (summa != cents(info.SALDO) && !ettemaks.isZero())
        return _("Partneril on ettemaks summas ") + money(ettemaks) + QStringLiteral(".") + kCrLf +
               _("Kasuta kontrollimiseks / maksmiseks raamatupidamismooduli vahendeid.");
    // A difference of either sign stops the payment.
    if (!cents(info.MAKSED_EXP_SUM_VAHE).isZero())
        return _("Partneril on selgitamata summa (") + money(cents(info.MAKSED_EXP_SUM_VAHE)) +
               _(") maksmisel.") + kCrLf +
               _("Kasuta kontrollimiseks / maksmiseks raamatupidamismooduli vahendeid.");
    return {};
}

} // namespace

// Returns what LisaMakse reports as added, or 0 when nothing was. Nothing is added to the payment
// orders before the user's Yes.
int TdmLDokDesktop::AlgataTasumine(QString& message) {
    message.clear();
    bool rightsProblem = false;
    if (!CanAlgataTasumine(rightsProblem, message))
        return 0;
    // Two decimals, to match the scale of the report sums it is compared with.
    const zq::Decimal summa = absOf(GetTasumiseleKuuluv()).rescaled(2);
    if (summa.isZero())
        return 0;
    // Both the invoice reference and the account are read from these entry rows, so they must be
    // open and filled before the searches below.
    if (!journal().quKandeRead().isActive() || journal().quKandeRead().isEmpty()) {
        message = _("Ei leia konteeringukannet, konteeri laodokumendid.");
        return 0;
    }
    const int allkonto = LeiaPartneriAllkonto(message);
    if (allkonto <= 0)
        return 0;
    // Needs the sub-account found just before, as the entry rows are searched by it.
    const int arveId = LeiaArveViide(allkonto, message, true);
    if (arveId <= 0)
        return 0;

    // The debt is read on the payables account the document's entry used
    // and in that account's sub-account group, whatever the report's
    // default account classes and group are.
    QString kontoNr;
    // The same search as in LeiaArveViide, now for the account. The cursor was restored, so it
    // stops at the same row, and its result needs no second check.
    referenceRow(journal().quKandeRead(), allkonto, &kontoNr);
    zq::statements::TdmTasumataArvedAru aruanne(dmZQMainData().dbFirma);
    aruanne.KONTOD = kontoNr;
    // Only a positive group replaces the report's own; an account without one leaves the default
    // in place.
    if (const int akg = preparedValue(QStringLiteral("SELECT AKG_ID FROM KONTOPLAAN WHERE KONTO_NR = :KONTO"),
                                      {{QStringLiteral("KONTO"), kontoNr}})
                            .toInt();
        akg > 0)
        aruanne.AKG_ID = akg;
    // Carries both question and answer: the sub-account and reference go in, and LeiaArveVolg
    // supplies the figures checked next.
    zq::statements::ArveVolaInfo info;
    info.ALLKONTO_NR = allkonto;
    info.ARVE_ID = arveId;
    aruanne.LeiaArveVolg(info);
    const QString valKood = m_quLDokHead->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    message = volaVastuolu(info, summa, journal().HeadId(), valKood);
    if (!message.isEmpty())
        return 0;

    // The user confirms VEEL_MAKSTA, what is still to be paid, not the document's amount. After a
    // No the message stays empty, as the check above left it.
    if (!zq::util::getUserDialogs().askYesNo(_("Algatame tasumise summas ") + money(cents(info.VEEL_MAKSTA)) +
                                                 QLatin1Char(' ') + valKood + QStringLiteral(" ?"),
                                             _("Kinnita")))
        return 0;
    // Comes after the Yes and before LisaMakse, which is handed the detailed balances.
    aruanne.AvaVolaDetSaldod();
    zq::payments::TdmMakseFail maksed(dmZQMainData());
    QString teated;
    const int added =
        maksed.LisaMakse(info.partnerid, *info.arveViited, _("Algata tasumine"), info.volaDetSaldod, teated);
    if (added == 0) {
        // The payment orders said why they took nothing: that is the answer.
        message = teated.trimmed();
        // Keeps the caller from getting a bare 0 when the payment orders gave no reason.
        if (message.isEmpty())
            message = _("Makset ei lisatud.");
        return 0;
    }
    // The success text is shown here and also handed back, so a caller that displays the message
    // would show it twice.
    message = _("Makse maksekorralduste nimekirja lisatud ja ootab panka edastamist.");
    zq::util::getUserDialogs().Info(message);
    return added;
}

} // namespace zq::stockdocs
