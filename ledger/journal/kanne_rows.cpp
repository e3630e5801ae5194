// Typed and generated header and row values made consistent: dates in short
// forms, amounts as arithmetic, currencies and the base-currency amounts that
// follow every change of an amount, a currency or the entry date.

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/evaluator.h"
#include "core/util/exception_report.h"
#include "core/util/format_settings.h"
#include "core/util/rounding.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_checks.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/journal/kanne_valkorr.h"
#include "ledger/maindata/zqmaindata.h"

#include <QScopedValueRollback>

using namespace zq::db;
using zq::util::_;

namespace zq::journal {

namespace {

// Tests for an open dataset first, then counts only the rows fetched so far, so asking does not
// read the rest of a large entry.
bool hasRow(const DataSet& ds) {
    return ds.isActive() && ds.fetchedCount() > 0;
}

// Gives a two-decimal amount, so the stored value carries no binary remainder of the double; a tie
// such as 0.125 becomes 0.12.
zq::Decimal bankCents(double value) {
    return zq::Decimal::fromDouble(zq::util::RoundBank(value), 2);
}

} // namespace

// --- the caches and look-ups the module owns ---------------------------------------

const Field* TdmKanne::TRowAccess::field(const QString& name) const {
    // A first row still being inserted is not among the fetched ones, so an edit in progress also
    // counts as a current row. Otherwise there is none, and value and displayText turn the null
    // pointer into an empty result.
    QueryDataSet& rows = *m_kanne.m_quKandeRead;
    if (!hasRow(rows) && !rows.isEditing())
        return nullptr;
    return rows.findField(name);
}

QVariant TdmKanne::TRowAccess::value(const QString& name) const {
    const Field* f = field(name);
    return f ? f->value() : QVariant();
}

QString TdmKanne::TRowAccess::displayText(const QString& name) const {
    const Field* f = field(name);
    return f ? f->displayText() : QString();
}

// Built on first use over the entry transaction, which must exist by then. The caches get
// m_rowAccess to read the current row through, and the state accounting setting is passed on once,
// when they are built.
TKanneCaches& TdmKanne::Caches() {
    if (!m_caches) {
        m_caches = std::make_unique<TKanneCaches>(*m_trKanne, &m_rowAccess);
        m_caches->setStateAccounting(m_dm.StateAccounting());
    }
    return *m_caches;
}

// Does not go through Caches(), because forgetting a record must not build caches that hold
// nothing yet.
void TdmKanne::ForgetCachedRecord(int kind, const QString& key) {
    if (m_caches)
        m_caches->ForgetCachedRecord(kind, key);
}

// Built on first use after the caches, which the call to Caches() makes when needed. The date rule
// is handed over as a callback to GetDateOrToday of this module.
TKanneLookups& TdmKanne::Lookups() {
    if (!m_lookups)
        m_lookups = std::make_unique<TKanneLookups>(
            Caches(), m_dm, [this](const QDate& d) { return GetDateOrToday(d); }, m_broker);
    return *m_lookups;
}

KontoAndmedBuff* TdmKanne::GetKontoAndmed(const QString& kontoNr) {
    return Caches().GetKontoAndmed(kontoNr);
}

// The account check in bindRowFields takes -1 from here as an unknown account.
int TdmKanne::GetKontoAKGId(const QString& kontoNr) {
    return Caches().GetKontoAKGId(kontoNr);
}

// An empty number or an account without data is no cash account. The running totals ask this for
// rows without a cash-flow class, so the answer decides which rows enter the cash sum.
bool TdmKanne::GetKontoOnRahaKonto(const QString& kontoNr) {
    if (kontoNr.trimmed().isEmpty())
        return false;
    const KontoAndmedBuff* k = Caches().GetKontoAndmed(kontoNr);
    return k && k->ON_RAHA_KONTO;
}

// --- field texts ---------------------------------------------------------------

void TdmKanne::SetRowFieldText(const QString& fieldName, const QString& text) {
    // The guard puts the flag back to its earlier value on every way out, an exception included,
    // so nested calls do not clear it too soon.
    const QScopedValueRollback<bool> guard(RowTextGuard, true);
    const QString t = text.trimmed();
    TKanneCaches& c = Caches();
    // The account and the sub-account are loaded before the field is written, because these two
    // fields have change handlers of their own, set in bindRowFields. The other codes are loaded
    // after the write.
    if (!t.isEmpty()) {
        if (fieldName == QLatin1String("KONTO_NR"))
            c.LoadKontoAndmed(false, t);
        else if (fieldName == QLatin1String("ALLKONTO_NR"))
            c.LoadAllkontoInfo(false, t.toInt(), {});
    }
    // The edit begun here is left open: the caller posts or cancels the row, and several fields
    // can be filled in one edit.
    if (!m_quKandeRead->isEditing())
        m_quKandeRead->edit();
    // An empty text leaves the field null, as a typed empty value does.
    Field& field = m_quKandeRead->fieldByName(fieldName);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
    if (t.isEmpty())
        return;
    if (fieldName == QLatin1String("ARVE_ID"))
        c.LoadArveData(false, t.toInt());
    else if (fieldName == QLatin1String("RVK_ID"))
        c.LoadRVKlassData(false, t);
    else if (fieldName == QLatin1String("LEPING_ID"))
        c.LoadLepingData(false, t.toInt());
    else if (fieldName == QLatin1String("PROJEKT_ID"))
        c.LoadProjektData(false, t.toInt());
    else if (fieldName == QLatin1String("PVK_KOOD"))
        c.LoadPVKlassData(false, t);
    else if (fieldName == QLatin1String("OMAKAPIT_KOOD"))
        c.LoadOmaKapitaliKlassData(false, t);
    else if (fieldName == QLatin1String("OBJKL_KOOD") || fieldName == QLatin1String("OBJKL_KOOD_2") ||
             fieldName == QLatin1String("OBJKL_KOOD_3"))
        c.LoadObjKlassData(false, t);
    else if (fieldName == QLatin1String("TEGEVUSALA_KOOD"))
        c.LoadFirTegevusAlaData(false, t);
    else if (fieldName == QLatin1String("EMTAK_KOOD"))
        c.LoadFirEMTAKData(false, t);
    else if (fieldName == QLatin1String("MM_KOOD"))
        c.LoadMyygiMaksuData(false, t);
}

// The counterpart for any field: the same guard and the same null for an empty text. It neither
// starts an edit nor loads cache data, which stays with the caller.
void TdmKanne::SetFieldText(Field& field, const QString& text) {
    const QScopedValueRollback<bool> guard(RowTextGuard, true);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

// --- rates and base amounts ----------------------------------------------------------

zq::Decimal TdmKanne::GetYmardusTapsus(const QString& valKood) {
    return m_dm.GetYmardusTapsus(valKood);
}

// Needs a valid entry date and a currency in the current row and throws without either, which is
// why the change handlers test canRecalc first. The callback looks the rate up for the company,
// and a rate that is not above zero leads to the question in AskKurss, kept to 8 decimals.
zq::Decimal TdmKanne::GetRowKurss() {
    const QDate kuup = m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
    if (!kuup.isValid())
        throw zq::util::EZQError(_("Sisesta kande kuupaev!"));
    const QString val = m_quKandeRead->value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    if (val.isEmpty())
        throw zq::util::EZQError(_("Sisesta rea valuuta!"));
    const QString pval = m_quKandeRead->value(QStringLiteral("PVAL_KOOD")).toString().trimmed();
    return m_valKorr->RunRate(val, pval, kuup, [&] {
        const QString firKood = m_dm.GetFirKood();
        const zq::Decimal rate = m_dm.GetValuutaKurss(firKood, val, pval, kuup);
        if (rate > zq::Decimal())
            return rate;
        return zq::Decimal::fromDouble(AskKurss(0, val, pval, kuup), 8);
    });
}

// Takes its currencies and date from the caller, not from the row. Here only a negative rate leads
// to the question; a zero is returned as it is.
zq::Decimal TdmKanne::GetKurss(const QString& fromVal, const QString& toVal, const QDate& date) {
    return m_valKorr->RunRate(fromVal, toVal, date, [&] {
        const zq::Decimal rate = m_dm.GetValuutaKurss(m_dm.GetFirKood(), fromVal, toVal, date);
        if (rate < zq::Decimal())
            return zq::Decimal::fromDouble(AskKurss(0, fromVal, toVal, date), 8);
        return rate;
    });
}

// base = RoundBank(rate x amount): cents, half to even.
void TdmKanne::RecalcBaseAmount(const QString& valField, const QString& baseField) {
    DataSet& rows = *m_quKandeRead;
    // Remembers who opened the edit. An edit begun here is also posted or cancelled here, while
    // one the caller had open stays open, so a row half filled is not saved by a recalculation.
    const bool began = !rows.isEditing();
    if (began)
        rows.edit();
    try {
        Field& amount = rows.fieldByName(valField);
        Field& base = rows.fieldByName(baseField);
        // Tested before the rate is fetched: an empty side needs no rate, so it neither throws for
        // a missing date or currency nor asks the user. Its base amount becomes null, not zero.
        if (amount.isNull()) {
            base.clear();
        } else {
            const zq::Decimal rate = GetRowKurss();
            if (rate > zq::Decimal()) {
                const zq::Decimal value = zq::Decimal::fromVariant(amount.value()).value_or(zq::Decimal());
                // The product is rounded once, after multiplying: rate 1.0835 times 20.50 is
                // 22.21175 and is stored as 22.21.
                base.setValue(QVariant::fromValue(bankCents((rate * value).toDouble())));
            } else {
                // Without a usable rate the base amount is emptied, so an amount computed at an
                // earlier rate does not stay beside the new one.
                base.clear();
            }
        }
    } catch (...) {
        if (began)
            rows.cancel();
        throw;
    }
    if (began)
        rows.post();
}

// An amount typed as arithmetic is evaluated while a window is attached
// (generated text is never an expression); otherwise it must be a number.
void TdmKanne::SetAmountText(const QString& field, const QString&, const QString& text) {
    // The unnamed second argument is not used: the opposite side is emptied by the change handler
    // of the amount, not here. A blank text makes the amount null.
    Field& f = m_quKandeRead->fieldByName(field);
    if (text.trimmed().isEmpty()) {
        f.clear();
        return;
    }
    // With a window and a decimal comma, 100/8 gives 12.50 and 10+2,5 also gives 12.50. Without a
    // window the same texts reach the number test below and are refused.
    if (m_form) {
        const QString cleaned = zq::maindata::TdmMainData::NormalizeNumberText(text);
        try {
            zq::util::EvalSyntax syntax;
            syntax.decimalSeparator = zq::util::getFormatSettings().decimalSeparator;
            const double v = zq::util::EvalExpression(cleaned, {}, syntax);
            f.setValue(QVariant::fromValue(bankCents(v)));
            return;
        } catch (const zq::util::EZQError&) {
        }
    }
    if (!zq::util::IsFloatText(text.trimmed()))
        throw zq::util::EZQError(_("'%1' ei ole sobiv arv").arg(text));
    f.setValue(QVariant::fromValue(bankCents(zq::util::TextToFloat(text.trimmed()))));
}

// A typed date in any short form. Dates far from today are confirmed first;
// a field keeps its value when the day does not change.
void TdmKanne::SetDateFieldText(const QString& field, const QString& text) {
    // The three header dates are told apart by name; any other name is looked up in the current
    // row.
    Field& f = (field == QLatin1String("KANDE_KUUP") || field == QLatin1String("DOK_KUUP") ||
                field == QLatin1String("MAKSE_KUUP"))
                   ? m_quKandeHead->fieldByName(field)
                   : m_quKandeRead->fieldByName(field);
    const QString cleaned = m_dm.NormalizeDateText(text);
    const auto date = zq::util::TryParseDateText(cleaned);
    auto& dialogs = zq::util::getUserDialogs();
    // A text that is no date is shown as an error and not thrown, so the caller goes on and the
    // field keeps its value.
    if (!date) {
        dialogs.Error(_("'%1' ei ole sobiv väärtus kuupäevale").arg(text), _("Viga"));
        return;
    }
    // The distance counts alike for past and future. With a limit of 30, a date 30 days away
    // passes and one 31 days away is asked about; a negative limit turns the question off.
    const qint64 days = std::abs(date->daysTo(QDate::currentDate()));
    if (DateWarningDays >= 0 && days > DateWarningDays &&
        !dialogs.askYesNo(_("Kuupäev on ootamatult erinev tänasest, kas oled kindel?"), _("Kinnita")))
        return;
    // An unchanged day opens no edit and sets no value. For KANDE_KUUP that also spares the
    // recalculation of every row that its change handler does.
    if (f.isNull() || f.asDate() != *date) {
        DataSet& ds = *f.dataSet();
        if (!ds.isEditing())
            ds.edit();
        f.setValue(*date);
    }
}

QString TdmKanne::GetDokTyypName(const QString& dokTyyp) {
    // An empty argument stands for the type of the open entry. The six codes below are answered
    // without reading DOK_TYYP, and a code with no name there is returned itself.
    const QString kood =
        (dokTyyp.isEmpty() ? m_quKandeHead->value(QStringLiteral("DOK_TYYP")).toString() : dokTyyp).trimmed();
    if (kood == QLatin1String("MYA") || kood == QLatin1String("OAR"))
        return _("Arve");
    if (kood == QLatin1String("KSO") || kood == QLatin1String("KVO"))
        return _("Kassaorder");
    if (kood == QLatin1String("SMK") || kood == QLatin1String("VMK"))
        return _("Maksekorraldus");
    TransactionScope scope(*m_trKanne);
    const QString nimi =
        selectValue(*m_trKanne, QStringLiteral("SELECT DOK_TYYP_NIMI FROM DOK_TYYP WHERE DOK_TYYP_KOOD = :K"),
                    {{QStringLiteral("K"), kood}})
            .toString()
            .trimmed();
    scope.commit();
    return nimi.isEmpty() ? kood : nimi;
}

// The document kind: the type's TEKITAB_TASU with 1 and 2 exchanged.
void TdmKanne::UpdateDocKind() {
    const QString kood = hasRow(*m_quKandeHead)
                             ? m_quKandeHead->value(QStringLiteral("DOK_TYYP")).toString().trimmed()
                             : QString();
    // -1 marks an entry without a type or no entry at all. Values other than 1 and 2 pass through
    // unchanged.
    if (kood.isEmpty()) {
        DokKind = -1;
        return;
    }
    const int t = m_dm.GetDokTyypTekitabTasu(kood);
    DokKind = t == 1 ? 2 : t == 2 ? 1 : t;
}

void TdmKanne::RefreshProjektName() {
    if (!m_form)
        return;
    const int id = m_quKandeHead->value(QStringLiteral("PROJEKT_ID")).toInt();
    if (id < 1) {
        m_quProjekt->close();
        return;
    }
    // Already on this project: the open dataset is kept and not queried again.
    if (m_quProjekt->isActive() && m_quProjekt->value(QStringLiteral("PROJEKT_ID")).toInt() == id)
        return;
    m_quProjekt->close();
    m_quProjekt->setParam(QStringLiteral("PROJEKT_ID"), id);
    m_quProjekt->open();
}

// --- change handlers -------------------------------------------------------------------

void TdmKanne::onKandeKuupChanged() {
    // The entry date decides the base currency, which in turn goes to the header and every row
    // before the amounts are computed.
    const QDate kuup = m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
    const QString pval = GetPohiVal(kuup);
    Field& headPval = m_quKandeHead->fieldByName(QStringLiteral("PVAL_KOOD"));
    // Written only when it differs, so that a date change within the same currency does not mark
    // the header's currency as changed.
    if (headPval.asString().trimmed() != pval)
        headPval.setValue(pval);
    DataSet& rows = *m_quKandeRead;
    if (!hasRow(rows))
        return;
    // The walk moves through all rows, so the current one is marked and the controls are held
    // still. They are enabled again on the failing path too; otherwise the grid would stay frozen.
    const Bookmark current = rows.bookmark();
    rows.disableControls();
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.value(QStringLiteral("PVAL_KOOD")).toString().trimmed() != pval) {
                // This edit stays open through both recalculations, since RecalcBaseAmount posts
                // only edits it began itself. The currency and both base amounts are thus saved in
                // one post below.
                rows.edit();
                rows.setValue(QStringLiteral("PVAL_KOOD"), pval);
            }
            // Done for rows whose currency stays the same as well, because a new date can bring
            // another rate.
            RecalcBaseAmount(QStringLiteral("K_SUM_VAL"), QStringLiteral("K_SUM"));
            RecalcBaseAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("D_SUM"));
            if (rows.isEditing())
                rows.post();
        }
    } catch (...) {
        rows.enableControls();
        throw;
    }
    rows.gotoBookmark(current);
    rows.enableControls();
}

void TdmKanne::bindRowFields() {
    DataSet& rows = *m_quKandeRead;
    // A new row's REA_ID comes from REA_ID_GEN inside its insert, which
    // returns it: the row is posted without one.
    rows.fieldByName(QStringLiteral("REA_ID")).setRequired(false);
    // Rows filled field by field get their base amounts once both the
    // currency and the entry date are there; the currency's own change
    // computes them then.
    auto canRecalc = [this] {
        return !m_quKandeRead->value(QStringLiteral("VAL_KOOD")).toString().trimmed().isEmpty() &&
               hasRow(*m_quKandeHead) &&
               m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate().isValid();
    };
    // Keeps a row on one side only. When 50.00 goes into the debit of a row with a credit of
    // 20.00, the credit and its base are cleared, then D_SUM is computed. Clearing the credit may
    // run its own handler, but that one finds a null and clears nothing back, so the two do not
    // call each other endlessly.
    auto amountChange = [this, canRecalc](const QString& other, const QString& base, const QString& self,
                                          const QString& ownBase) {
        // The names are captured by value: the handler stays on the field long after bindRowFields
        // and its local strings are gone.
        return [this, other, base, self, ownBase, canRecalc](Field& f) {
            if (!f.isNull()) {
                m_quKandeRead->fieldByName(other).clear();
                m_quKandeRead->fieldByName(base).clear();
            }
            if (canRecalc())
                RecalcBaseAmount(self, ownBase);
        };
    };
    const QString d = QStringLiteral("D_SUM_VAL"), k = QStringLiteral("K_SUM_VAL");
    const QString ds = QStringLiteral("D_SUM"), ks = QStringLiteral("K_SUM");
    rows.fieldByName(d).onChange = amountChange(k, ks, d, ds);
    rows.fieldByName(k).onChange = amountChange(d, ds, k, ks);
    rows.fieldByName(d).onSetText = [this](Field&, const QString& t) {
        SetAmountText(QStringLiteral("D_SUM_VAL"), QStringLiteral("K_SUM_VAL"), t);
    };
    rows.fieldByName(k).onSetText = [this](Field&, const QString& t) {
        SetAmountText(QStringLiteral("K_SUM_VAL"), QStringLiteral("D_SUM_VAL"), t);
    };
    Field& val = rows.fieldByName(QStringLiteral("VAL_KOOD"));
    val.onSetText = [](Field& f, const QString& t) { f.setValue(t.trimmed().toUpper()); };
    // Both sides are computed, since the handler does not know which one is filled; the empty side
    // simply gets a null base.
    val.onChange = [this, canRecalc](Field&) {
        if (!canRecalc())
            return;
        RecalcBaseAmount(QStringLiteral("K_SUM_VAL"), QStringLiteral("K_SUM"));
        RecalcBaseAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("D_SUM"));
    };
    // The typed text is ignored: a row takes the base currency of its header, so the two cannot
    // differ through typing.
    rows.fieldByName(QStringLiteral("PVAL_KOOD")).onSetText = [this](Field& f, const QString&) {
        f.setValue(m_quKandeHead->value(QStringLiteral("PVAL_KOOD")));
    };
    Field& konto = rows.fieldByName(QStringLiteral("KONTO_NR"));
    konto.onSetText = [this](Field&, const QString& t) {
        if (!t.trimmed().isEmpty() && GetKontoAKGId(t.trimmed()) == -1)
            throw zq::util::EZQError(_("Tundmatu konto: ") + t);
    };
    konto.onGetText = [](Field& f, QString& t, bool) { t = f.value().toString().trimmed(); };
    konto.onChange = [this](Field&) { onKontoNrChanged(); };
    rows.fieldByName(QStringLiteral("ALLKONTO_NR")).onChange = [this](Field&) { onAllkontoNrChanged(); };
    for (const char* q : {"D_KOGUS", "K_KOGUS"})
        rows.fieldByName(QLatin1String(q)).onSetText = [this](Field& f, const QString& t) {
            m_dm.OnNumericFieldSetText(f, t);
        };
}

void TdmKanne::bindHeadFields() {
    DataSet& head = *m_quKandeHead;
    Field& kuup = head.fieldByName(QStringLiteral("KANDE_KUUP"));
    kuup.onChange = [this](Field&) { onKandeKuupChanged(); };
    // A row still being edited is settled before the date changes, because the change handler
    // walks every row. Modified rows are saved, untouched ones cancelled. If that fails, the error
    // is reported and the date stays as it was.
    kuup.onSetText = [this](Field&, const QString& t) {
        DataSet& rows = *m_quKandeRead;
        if (rows.isEditing()) {
            try {
                if (rows.isModified())
                    rows.post();
                else
                    rows.cancel();
            } catch (...) {
                zq::util::reportCurrentException();
                return;
            }
        }
        SetDateFieldText(QStringLiteral("KANDE_KUUP"), t);
    };
    // An empty document date takes over the entry date instead of becoming null. DokKuupFollows is
    // switched off after any text set here, an empty one included.
    head.fieldByName(QStringLiteral("DOK_KUUP")).onSetText = [this](Field& f, const QString& t) {
        if (t.trimmed().isEmpty())
            f.setValue(m_quKandeHead->value(QStringLiteral("KANDE_KUUP")));
        else
            SetDateFieldText(QStringLiteral("DOK_KUUP"), t);
        DokKuupFollows = false;
    };
    head.fieldByName(QStringLiteral("MAKSE_KUUP")).onSetText = [this](Field& f, const QString& t) {
        const QString s = t.trimmed();
        if (s.isEmpty()) {
            f.clear();
            return;
        }
        // A leading sign means a number of days and not a date. It counts from the document date,
        // or from the entry date when there is none: with 10 March, +14 gives 24 March and -3
        // gives 7 March.
        if (!s.startsWith(u'-') && !s.startsWith(u'+')) {
            SetDateFieldText(QStringLiteral("MAKSE_KUUP"), t);
            return;
        }
        auto& dialogs = zq::util::getUserDialogs();
        bool ok = false;
        // Only the plus is cut off; the minus stays and makes the number negative.
        const int n = s.mid(s.startsWith(u'+') ? 1 : 0).toInt(&ok);
        if (!ok) {
            dialogs.Error(_("'%1' ei ole sobiv väärtus kuupäevale ega päevade arvule").arg(t), _("Viga"));
            return;
        }
        const QDate dok = m_quKandeHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate();
        const QDate kande = m_quKandeHead->fieldByName(QStringLiteral("KANDE_KUUP")).asDate();
        const QDate from = dok.isValid() ? dok : kande;
        if (!from.isValid()) {
            dialogs.Error(_("Lähtekuupäev väärtustamata"), _("Viga"));
            return;
        }
        f.setValue(from.addDays(n));
    };
    head.fieldByName(QStringLiteral("VAL_KOOD")).onSetText = [](Field& f, const QString& t) {
        f.setValue(t.trimmed().toUpper());
    };
    Field& pval = head.fieldByName(QStringLiteral("PVAL_KOOD"));
    // Typing has no effect on the header's base currency. It is set by code, from the entry date,
    // in onKandeKuupChanged and before a row is inserted.
    pval.onSetText = [](Field&, const QString&) {};
    pval.onChange = [this](Field&) { SetSumLabels(); };
    head.fieldByName(QStringLiteral("DOK_TYYP")).onChange = [this](Field&) { UpdateDocKind(); };
    head.fieldByName(QStringLiteral("PROJEKT_ID")).onChange = [this](Field&) { RefreshProjektName(); };
}

// Called to wire both datasets. The field handlers are bound after each open, and the kind and the
// sum labels are set for the record just opened; later changes reach them through the handlers of
// DOK_TYYP and PVAL_KOOD.
void TdmKanne::installRowRules() {
    chainAfterOpen(*m_quKandeRead, [this](DataSet&) { bindRowFields(); });
    chainAfterOpen(*m_quKandeHead, [this](DataSet&) {
        bindHeadFields();
        UpdateDocKind();
        SetSumLabels();
    });
    m_quKandeRead->onNewRecord = [this](DataSet&) { onNewRow(); };
    // Every row a posting run saves counts in its running totals: the rows
    // it writes itself and those the reference pick saves or adds.
    m_quKandeRead->afterPost = [this](DataSet&) {
        if (IsPosting)
            addPostedRowToTotals();
    };
    // A header without a base currency gets one before its row is inserted, as the row takes its
    // currency from there. One that is already set is left alone.
    m_quKandeRead->beforeInsert = [this](DataSet&) {
        DataSet& head = *m_quKandeHead;
        if (hasRow(head) && head.value(QStringLiteral("PVAL_KOOD")).isNull()) {
            if (!head.isEditing())
                head.edit();
            head.setValue(QStringLiteral("PVAL_KOOD"),
                          GetPohiVal(head.fieldByName(QStringLiteral("KANDE_KUUP")).asDate()));
        }
    };
    // An attachment link saved or deleted stays, whatever becomes of the entry.
    auto keepLink = [this](DataSet&) {
        if (m_trKanne->isActive())
            m_trKanne->commitRetaining();
    };
    m_quAttdKanne->afterPost = keepLink;
    m_quAttdKanne->afterDelete = keepLink;
    m_quKandeRead->onPostError = [this](DataSet&, const zq::util::EZQError& error, DataAction& action) {
        // A repair commits what it copied, with the entry as far as it is:
        // as a new entry, never as a valid one.
        dropRowsAfterPost();
        // Only a repaired cause makes the post run again; otherwise the action stays as it was
        // passed in.
        if (m_checks->RepairRowPostError(error))
            action = DataAction::Retry;
    };
    // Must stay last. InstallRules wraps the handlers it finds, afterPost among them, while the
    // lines above assign theirs outright; installed earlier, the totals' own afterPost would be
    // overwritten and saved rows would no longer move the sums.
    m_sums->InstallRules();
}

} // namespace zq::journal
