// The field-level rules that keep an entry consistent while it is edited
// and posted: the account's dimension rules, its period of use, the
// allowed cash-flow classes, the period lock and the defaults of new rows.

#include "ledger/journal/kanne_checks.h"
#include "core/db/column_captions.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata.h"

#include <QRegularExpression>

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

namespace {

// A row still being inserted is not among the fetched ones, so the editing state has to count too.
bool hasRowOrEdit(const DataSet& ds) {
    return ds.isActive() && (ds.fetchedCount() > 0 || ds.isEditing());
}

// A field the dataset lacks counts as blank, as does text of spaces only. Callers can therefore
// pass the result of findField unchecked.
bool isBlank(const Field* f) {
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

// A value that cannot be read as a decimal counts as zero.
bool isNonZero(const Field& f) {
    return !f.isNull() && zq::Decimal::fromVariant(f.value()).value_or(zq::Decimal()) != zq::Decimal();
}

// The allowed list holds codes separated by ";" (or "," as the chart's
// procedure writes them); an empty list allows every class.
bool classAllowed(const QString& list, const QString& rvk) {
    if (list.isEmpty())
        return true;
    // Codes are compared whole: "10;20,30" allows 20 but not 2. Empty parts are dropped, so a
    // trailing separator adds no code.
    const QStringList codes = list.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    return codes.contains(rvk);
}

// Builds the list shown to the user, such as 'AK', 'Viide', with the separator only from the
// second label on.
void appendListed(QString& list, const QString& label) {
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += QLatin1Char('\'') + label + QLatin1Char('\'');
}

} // namespace

// A refused row is named by its place, account and item, so that the user
// of a document posted by its rules finds the row that lacks the amount.
QString TdmKanne::GetCheckErrorText(int code) {
    const RefusedRow& row = m_refusedRow;
    switch (code) {
    case -12:
        if (row.number <= 0)
            return _("Kandereal puudub summa");
        if (row.artId.isEmpty())
            return _("Kandereal %1 (konto %2) puudub summa").arg(row.number).arg(row.konto);
        // The account and the item go in through one two-argument call, so a "%3" inside the
        // account text is not taken for a placeholder.
        return _("Kandereal %1 (konto %2, artikkel %3) puudub summa")
            .arg(row.number)
            .arg(row.konto, row.artId);
    case -13:
        if (row.number <= 0)
            return _("Kandereal puudub konto");
        if (row.artId.isEmpty())
            return _("Kandereal %1 puudub konto").arg(row.number);
        return _("Kandereal %1 (artikkel %2) puudub konto").arg(row.number).arg(row.artId);
    case -14:
        return _("Kandel puuduvad read");
    case -15:
        return _("Kanne pole tasakaalus");
    case -17:
        return _("Kandel ei ole rahavood tasakaalus");
    // A code without a text gives an empty string, which the caller must not take for success.
    default:
        return {};
    }
}

// The finance lock of the entry date and, when set, the document date. A
// lock that cannot be read refuses as well.
void TdmKanne::CheckPeriodLock() {
    const QDate kande = m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
    const QDate dok = m_quKandeHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate();
    m_dm.periodLocks().CheckFinPeriodOpen(kande, dok);
}

// The account's default class of the row's side when the row moves money
// against the entry's cash and cash-flow sums; otherwise (with the flag)
// the class is cleared.
void TdmKanne::SetDefaultCashFlowClass(bool clearWhenNotNeeded) {
    const KontoAndmedBuff* k = GetKontoAndmed();
    // An unknown account or a cash account leaves the class as it is, even when clearing was asked
    // for.
    if (!k || k->ON_RAHA_KONTO)
        return;
    DataSet& rows = *m_quKandeRead;
    zq::Decimal raha = m_sums->RahaKontodeSumma(), rvk = m_sums->RahavooKlassideSumma();
    const zq::Decimal curRowVahe = m_sums->CurrentRowVahe();
    // While an existing row is edited, its CurrentRowVahe amount is taken out of the sums first,
    // so that the row is not weighed against itself. The previous account tells which sum it
    // belongs to: the cash sum for a cash account, otherwise the class sum, and that only if the
    // row has a class.
    if (rows.state() == DataSetState::Edit && curRowVahe != zq::Decimal()) {
        if (const KontoAndmedBuff* prev = PrevKontoNr.isEmpty() ? nullptr : GetKontoAndmed(PrevKontoNr)) {
            if (prev->ON_RAHA_KONTO)
                raha -= curRowVahe;
            else if (!isBlank(&rows.fieldByName(QStringLiteral("RVK_ID"))))
                rvk -= curRowVahe;
        }
    }
    const Field& d = rows.fieldByName(QStringLiteral("D_SUM"));
    const zq::Decimal rida = d.asDecimal() - rows.fieldByName(QStringLiteral("K_SUM")).asDecimal();
    const zq::Decimal kokku = raha + rvk;
    const zq::Decimal zero;
    // The class is needed when the row's debit minus credit has the opposite sign to the entry's
    // sum. With cash of 100 and no classes yet, kokku is 100; a credit row of 100 gives rida -100,
    // so the account's credit default is set. A debit row of 100 has the same sign and goes on to
    // the clearing step.
    if ((kokku > zero && rida < zero) || (kokku < zero && rida > zero)) {
        // A null or zero debit means that the row stands on the credit side.
        SetRowFieldText(QStringLiteral("RVK_ID"),
                        d.isNull() || !isNonZero(d) ? k->DEF_RVK_ID_K : k->DEF_RVK_ID_D);
        return;
    }
    if (clearWhenNotNeeded && !isBlank(&rows.fieldByName(QStringLiteral("RVK_ID"))))
        SetRowFieldText(QStringLiteral("RVK_ID"), {});
}

// Puts the entry's currency into the two sum captions, for example "Deebet EUR". Without the D_SUM
// field or a header row the captions stay unchanged.
void TdmKanne::SetSumLabels() {
    if (!m_quKandeRead->findField(QStringLiteral("D_SUM")) || !hasRowOrEdit(*m_quKandeHead))
        return;
    const QString pval = m_quKandeHead->value(QStringLiteral("PVAL_KOOD")).toString().trimmed();
    m_quKandeRead->fieldByName(QStringLiteral("D_SUM"))
        .setDisplayLabel(_("Deebet") + QLatin1Char(' ') + pval);
    m_quKandeRead->fieldByName(QStringLiteral("K_SUM"))
        .setDisplayLabel(_("Kreedit") + QLatin1Char(' ') + pval);
}

// --- new rows and account changes ------------------------------------------------

void TdmKanne::onNewRow() {
    // The remembered account belongs to the row left behind; if it stayed, onKontoNrChanged would
    // compare the new row's first account with another row's.
    PrevKontoNr.clear();
    DataSet& rows = *m_quKandeRead;
    // The company defaults are for rows typed in the form; rows added without a visible form get
    // only the values set further down.
    if (IsFormVisible()) {
        const QString ta = m_dm.getFirDefTegevusala();
        if (!ta.isEmpty())
            rows.setValue(QStringLiteral("TEGEVUSALA_KOOD"), ta);
        const QString emtak = m_dm.getFirDefEmtak();
        if (!emtak.isEmpty())
            rows.setValue(QStringLiteral("EMTAK_KOOD"), emtak);
    }
    DataSet& head = *m_quKandeHead;
    // The row takes its currency, entry id and state from the header, so the header must be filled
    // before rows are added.
    if (hasRowOrEdit(head)) {
        rows.setValue(QStringLiteral("PVAL_KOOD"), head.value(QStringLiteral("PVAL_KOOD")));
        rows.setValue(QStringLiteral("HEAD_ID"), head.value(QStringLiteral("HEAD_ID")));
        rows.setValue(QStringLiteral("STATE"), head.value(QStringLiteral("STATE")));
    }
    rows.setValue(QStringLiteral("OMA_RIIGI_KOOD"), Lookups().GetOmaRiigiKood(0));
}

void TdmKanne::onKontoNrChanged() {
    // Without a visible form nothing below runs, and PrevKontoNr is not updated either.
    if (!IsFormVisible())
        return;
    DataSet& rows = *m_quKandeRead;
    const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    if (const KontoAndmedBuff* k = GetKontoAndmed(konto)) {
        // Rule 1 empties the field, and rules 2 and 3 fill a blank one from the company default. A
        // value already present survives rules 2 and 3, and other rules change nothing.
        auto applyDefault = [&](const char* field, int rule, const QString& def) {
            Field& f = rows.fieldByName(QLatin1String(field));
            if (rule == 1)
                f.clear();
            else if ((rule == 2 || rule == 3) && isBlank(&f) && !def.isEmpty())
                f.setValue(def);
        };
        applyDefault("TEGEVUSALA_KOOD", k->TEGEVUSALA_K, m_dm.getFirDefTegevusala());
        applyDefault("EMTAK_KOOD", k->EMTAK_K, m_dm.getFirDefEmtak());
        // The VAT code has no company default here, so a forbidding rule clears it and other rules
        // leave it alone.
        if (k->KM_KOOD_K == 1)
            rows.fieldByName(QStringLiteral("KM_KOOD")).clear();
        if (k->ON_CN8_KONTO)
            rows.setValue(QStringLiteral("CN8"), m_dm.GetFirmaCN8());
    }
    Field& allk = rows.fieldByName(QStringLiteral("ALLKONTO_NR"));
    // A sub-account number has meaning only under its account. After a change it is kept only if
    // both accounts share a positive group id; for example, groups 4 and 4 go on to the name
    // check, while 4 and 5, or an unknown account (-1), clear it.
    if (!allk.isNull() && konto != PrevKontoNr) {
        const int prevGroup = PrevKontoNr.isEmpty() ? -1 : GetKontoAKGId(PrevKontoNr);
        const int newGroup = GetKontoAKGId(konto);
        if (prevGroup > 0 && prevGroup == newGroup) {
            // The name is read under the old account, because the number was chosen there. It goes
            // to the query together with the new account and the number; without a name there is
            // nothing to match, so the number is cleared.
            const QString nimi = m_dm.GetAllkontoNimi(PrevKontoNr, allk.asInteger(), *m_trKanne);
            if (nimi.isEmpty()) {
                allk.clear();
            } else {
                Query& q = *m_quLisaKontrolliAllkonto;
                q.setParam(QStringLiteral("IN_KONTO_NR"), konto);
                q.setParam(QStringLiteral("IN_ALLKONTO_NR"), allk.asInteger());
                q.setParam(QStringLiteral("IN_ALLKONTO_NIMI"), nimi);
                m_trKanne->ensureStarted();
                q.execute();
                const int tulemus = q.value(0).toInt();
                q.close();
                // The exception leaves before PrevKontoNr is updated, so the next change is still
                // compared with the old account.
                if (tulemus == -1)
                    throw zq::util::EZQError(_("Midagi läks metsa, konto number ei olnud loetav"));
                // Only the result 0 is committed. The commit covers everything pending in
                // m_trKanne, not just this query's work, and keeps the transaction usable for the
                // open datasets.
                if (tulemus == 0)
                    m_trKanne->commitRetaining();
            }
        } else {
            allk.clear();
        }
    }
    // Must stay last: the group comparison and the name look-up above need the account as it was
    // before the change.
    PrevKontoNr = konto;
}

void TdmKanne::onAllkontoNrChanged() {
    DataSet& rows = *m_quKandeRead;
    const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    const QVariant allk = rows.value(QStringLiteral("ALLKONTO_NR"));
    // The country follows the sub-account: a cleared or unknown one gives an empty text, which
    // replaces the country of the earlier choice. Unlike the account change, this also runs
    // without a visible form.
    const QString riik = allk.isNull() ? QString() : Caches().GetAllkontoRiik(konto, allk.toInt());
    SetFieldText(rows.fieldByName(QStringLiteral("RIIGI_KOOD")), riik);
}

} // namespace zq::journal

namespace zq::journal::checks {

TKanneChecks::TKanneChecks(TdmKanne& kanne)
    : m_kanne(kanne) {}

// Adds the field's label to one of the two lists when its rule is broken. Rules other than 1 and 3
// always pass, so 2 means that the field is optional here.
bool TKanneChecks::checkDimensionRule(const QString& field, int rule, QString& missing, QString& forbidden) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("ALLKONTO_NR"), QStringLiteral("AK")},
        {QStringLiteral("ARVE_ID"), QStringLiteral("Viide")},
        {QStringLiteral("LEPING_ID"), QStringLiteral("Leping")},
        {QStringLiteral("PROJEKT_ID"), QStringLiteral("Projekt")},
        {QStringLiteral("KM_KOOD"), QStringLiteral("Km.kood")},
        {QStringLiteral("RIIGI_KOOD"), QStringLiteral("Riik")},
        {QStringLiteral("PVK_KOOD"), QStringLiteral("PV.KL")},
        {QStringLiteral("OMAKAPIT_KOOD"), QStringLiteral("Okkl")},
        {QStringLiteral("OBJKL_KOOD"), QStringLiteral("Obkl")},
        {QStringLiteral("TEGEVUSALA_KOOD"), QStringLiteral("Takl")},
        {QStringLiteral("EMTAK_KOOD"), QStringLiteral("EMTAK")},
        {QStringLiteral("R_TEH_PART_KOOD"), QStringLiteral("TP")},
        {QStringLiteral("R_TEGEVUSALA_KOOD"), QStringLiteral("TT")},
        {QStringLiteral("R_ALLIKAS_KOOD"), QStringLiteral("A")},
        {QStringLiteral("R_RAHAVOO_KOOD"), QStringLiteral("R")},
    };
    // The field may be absent from the dataset: it then counts as blank, so rule 3 reports it as
    // missing, and a field without a fixed label appears under its own name.
    const Field* f = m_kanne.quKandeRead().findField(field);
    const QString label = labels.value(field, f ? zq::db::fieldCaption(*f) : field);
    if (rule == 1 && !isBlank(f)) {
        appendListed(forbidden, label);
        return false;
    }
    if (rule == 3 && isBlank(f)) {
        appendListed(missing, label);
        return false;
    }
    return true;
}

// The results of the single rule checks are ignored on purpose: the two lists collect the
// violations, so the user gets them in one message instead of one at a time.
bool TKanneChecks::CheckRowDimensions(QString* text, bool* wrongFields) {
    const KontoAndmedBuff* k = m_kanne.GetKontoAndmed();
    // A row without a known account has no rules to break and passes; the missing account has to
    // be caught elsewhere.
    if (!k)
        return true;
    QString missing, forbidden;
    const std::pair<const char*, int> rules[] = {
        {"ALLKONTO_NR", k->AK_K},     {"ARVE_ID", k->ARVE_K},    {"LEPING_ID", k->LEPING_K},
        {"PROJEKT_ID", k->PROJEKT_K}, {"KM_KOOD", k->KM_KOOD_K}, {"RIIGI_KOOD", k->RIIGI_KOOD_K},
    };
    for (const auto& [field, rule] : rules)
        checkDimensionRule(QLatin1String(field), rule, missing, forbidden);
    // The rule for this field counts only in companies that use it in entries; otherwise users
    // would be asked for a value they do not work with.
    if (m_kanne.dmZQMainData().Flags().KasutaPvkKandel)
        checkDimensionRule(QStringLiteral("PVK_KOOD"), k->PVK_KOOD_K, missing, forbidden);
    const std::pair<const char*, int> more[] = {
        {"OMAKAPIT_KOOD", k->OMAKAPIT_K},
        {"OBJKL_KOOD", k->OBJKL_K},
        {"TEGEVUSALA_KOOD", k->TEGEVUSALA_K},
        {"EMTAK_KOOD", k->EMTAK_K},
    };
    for (const auto& [field, rule] : more)
        checkDimensionRule(QLatin1String(field), rule, missing, forbidden);
    // The four state codes are checked only under state accounting, whatever rules the account
    // carries.
    if (m_kanne.dmZQMainData().StateAccounting()) {
        const std::pair<const char*, int> state[] = {
            {"R_TEH_PART_KOOD", k->R_TEH_PART_K},
            {"R_TEGEVUSALA_KOOD", k->R_TEGEVUSALA_K},
            {"R_ALLIKAS_KOOD", k->R_ALLIKAS_K},
            {"R_RAHAVOO_KOOD", k->R_RAHAVOOG_K},
        };
        for (const auto& [field, rule] : state)
            checkDimensionRule(QLatin1String(field), rule, missing, forbidden);
    }
    QString rahavoog;
    const Field& rvk = m_kanne.quKandeRead().fieldByName(QStringLiteral("RVK_ID"));
    // Only a filled class on an account that is not a cash account is tested. A nonzero D_SUM_VAL
    // selects the debit list, anything else the credit list.
    if (!isBlank(&rvk) && !k->ON_RAHA_KONTO) {
        const bool deebet = isNonZero(m_kanne.quKandeRead().fieldByName(QStringLiteral("D_SUM_VAL")));
        const QString& list = deebet ? k->LUBATUD_RVK_D_LIST : k->LUBATUD_RVK_K_LIST;
        if (!classAllowed(list, rvk.asString().trimmed()))
            rahavoog = (deebet ? _("Deebetis on lubatud ainult rahavoo klassifikaatorid %1")
                               : _("Kreeditis on lubatud ainult rahavoo klassifikaatorid %1"))
                           .arg(list);
    }
    if (missing.isEmpty() && forbidden.isEmpty() && rahavoog.isEmpty())
        return true;
    QString msg = _("Konto") + QLatin1Char(' ') + k->KONTO_NR + QLatin1Char(':');
    if (!missing.isEmpty())
        msg += QStringLiteral("\r\n* ") + _("Kohustuslik täita:") + QLatin1Char(' ') + missing;
    if (!forbidden.isEmpty())
        msg += QStringLiteral("\r\n* ") + _("Ei ole lubatud täita:") + QLatin1Char(' ') + forbidden;
    if (!rahavoog.isEmpty())
        msg += QStringLiteral("\r\n* ") + rahavoog;
    // The text is appended, so a caller looping over rows gathers one paragraph per faulty account
    // row.
    if (text)
        *text += msg + QStringLiteral("\r\n\r\n");
    // A refused cash-flow class alone returns false but leaves the flag untouched. The flag is
    // never reset here, so the caller must set it to false before each row.
    if (wrongFields && (!missing.isEmpty() || !forbidden.isEmpty()))
        *wrongFields = true;
    return false;
}

bool TKanneChecks::CheckAccountsBeforePost() {
    DataSet& rows = m_kanne.quKandeRead();
    const QDate kuup = m_kanne.quKandeHead().fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
    const QDate strict = m_kanne.dmZQMainData().Firma().KONTOKL_KOHUST_RANGE_ALATES;
    // Starting value for dimension errors: false from the strict date on, that day included. If
    // either date is missing, the user may still decide.
    bool goOn = !(strict.isValid() && kuup.isValid() && kuup >= strict);
    // A row still being edited is written first, so that the loop checks its final values.
    if (rows.isEditing())
        rows.post();
    QString text;
    bool hardError = false, dimensionError = false;
    Bookmark remembered, firstCashFlow;
    for (rows.first(); !rows.eof(); rows.next()) {
        const KontoAndmedBuff* k = m_kanne.GetKontoAndmed();
        // Both end days still belong to the period of use, and a missing end leaves that side
        // open.
        if (k && ((k->KASUTUSEL_ALATES.isValid() && kuup < k->KASUTUSEL_ALATES) ||
                  (k->KASUTUSEL_KUNI.isValid() && kuup > k->KASUTUSEL_KUNI))) {
            text += _("Konto %1 ei ole kasutusel!").arg(k->KONTO_NR) + QStringLiteral("\r\n\r\n");
            hardError = true;
            if (remembered.isNull())
                remembered = rows.bookmark();
            // An account out of use makes the row's other rules pointless, so they are not
            // reported.
            continue;
        }
        bool wrong = false;
        if (!CheckRowDimensions(&text, &wrong)) {
            if (wrong) {
                dimensionError = true;
                if (remembered.isNull())
                    remembered = rows.bookmark();
            } else if (firstCashFlow.isNull()) {
                // Cash-flow refusals get their own bookmark because they weigh less. If row 2 has
                // a refused class and row 5 a missing dimension, the user is taken to row 5; row 2
                // is shown only when no graver error exists.
                firstCashFlow = rows.bookmark();
            }
        }
    }
    if (remembered.isNull())
        remembered = firstCashFlow;
    if (text.isEmpty())
        return true;
    if (!remembered.isNull())
        rows.gotoBookmark(remembered);
    // An account out of use stops the posting whatever the date. If only cash-flow classes were
    // refused, the user may go on even after the strict date. With dimension errors the date-based
    // value stays in force.
    if (hardError)
        goOn = false;
    else if (!dimensionError)
        goOn = true;
    // The closing sentence must match the dialog below: a question when the user may go on, a
    // refusal when only a warning follows.
    text +=
        goOn ? _("Kas ikka soovite selliste andmetega jätkata?") : _("Ei saa selliste andmetega jätkata!");
    // The message carries the attached form's title; a missing form or an empty title falls back
    // to a general caption.
    const QObject* form = m_kanne.AttachedForm();
    const QString caption = form && !form->property("windowTitle").toString().isEmpty()
                                ? form->property("windowTitle").toString()
                                : _("Kanne");
    auto& dialogs = zq::util::getUserDialogs();
    if (!goOn) {
        dialogs.Warning(text, caption);
        return false;
    }
    // Here the user's answer is the result of the check, so errors that may be overridden let the
    // posting go on only after an OK.
    return dialogs.askOkCancel(text, caption, zq::util::DialogAnswer::Cancel, zq::util::MessageKind::Warning);
}

} // namespace zq::journal::checks
