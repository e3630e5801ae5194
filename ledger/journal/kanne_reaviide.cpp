// The reference of an entry row: the look-up broker's dialogs choose a
// reference or open items, and the row takes the reference, the open item's
// account and dimensions and the amount that settles the entry.

#include "ledger/journal/kanne_reaviide.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/rounding.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::journal::viide {

using zq::Decimal;
using zq::db::DataSet;
using zq::db::DataSetState;

namespace {

// True only when the data set is open and has fetched at least one row; callers ask this before
// reading a current row that may not exist.
bool rowShown(const DataSet& ds) {
    return ds.isActive() && ds.fetchedCount() > 0;
}

QString trimmedText(const DataSet& ds, const char* field) {
    return ds.value(QLatin1String(field)).toString().trimmed();
}

// Null or a value that is no number counts as zero, so sums and differences need no separate
// check.
Decimal decimalValue(const QVariant& v) {
    return Decimal::fromVariant(v).value_or(Decimal());
}

// The value passes through a double for rounding and comes back as a decimal with two places.
Decimal bankCents(const Decimal& value) {
    return Decimal::fromDouble(zq::util::RoundBank(value.toDouble()), 2);
}

} // namespace

// The query is built on the transaction, so the transaction must be created first; the member
// order in the class decides that. With no-wait, a lock conflict is reported at once instead of
// blocking.
TKanneViide::TKanneViide(TdmKanne& kanne)
    : m_kanne(kanne)
    , m_trUusViide(std::make_unique<zq::db::Transaction>(kanne.dmZQMainData().GetFirmaBaas(),
                                                         zq::db::TransactionOptions::readCommittedNoWait()))
    , m_quUusViide(std::make_unique<zq::db::Query>(
          *m_trUusViide, QStringLiteral("SELECT ARVE_ID FROM LEIA_LISA_VIIDE(:NIMI)"))) {}

// Defined here because the header only declares Query and Transaction, and unique_ptr needs the
// complete types to delete them.
TKanneViide::~TKanneViide() = default;

// Sums what the table holds, read in the entry's transaction, so edits not yet posted in the
// current row are not included. Debits of 100 and credits of 60 give 40; a negative result means
// that credit is larger. An entry without rows gives zero, thanks to COALESCE.
TKanneViide::EntryDifference TKanneViide::savedRowsDifference() {
    EntryDifference d;
    zq::db::Query q(m_kanne.trKanne(),
                    QStringLiteral("SELECT COALESCE(SUM(D_SUM), 0) - COALESCE(SUM(K_SUM), 0), "
                                   "COALESCE(SUM(D_SUM_VAL), 0) - COALESCE(SUM(K_SUM_VAL), 0), "
                                   "COUNT(DISTINCT VAL_KOOD) FROM KANDE_READ WHERE HEAD_ID = :H"));
    q.setParam(QStringLiteral("H"), m_kanne.HeadId());
    q.open();
    if (q.next()) {
        d.base = decimalValue(q.value(0));
        d.val = decimalValue(q.value(1));
        d.severalCurrencies = q.value(2).toInt() > 1;
    }
    q.close();
    return d;
}

// The current row's debit minus credit as it is saved: the values before
// the edit of a row being edited, nothing for a row being inserted.
Decimal TKanneViide::currentRowSaved(bool base) const {
    // Callers subtract this from savedRowsDifference() to learn what the other rows leave open. A
    // row being inserted is not in that sum yet, hence zero.
    const DataSet& rows = m_kanne.quKandeRead();
    if (!rowShown(rows) || rows.state() == DataSetState::Insert)
        return {};
    const QString d = base ? QStringLiteral("D_SUM") : QStringLiteral("D_SUM_VAL");
    const QString k = base ? QStringLiteral("K_SUM") : QStringLiteral("K_SUM_VAL");
    // The fields may already hold new values, while the table still has the old ones that were
    // summed.
    if (rows.state() == DataSetState::Edit)
        return decimalValue(rows.fieldByName(d).oldValue()) - decimalValue(rows.fieldByName(k).oldValue());
    return decimalValue(rows.value(d)) - decimalValue(rows.value(k));
}

// Rebuilds the document text piece by piece and cuts it out of the explanation. Name "Invoice",
// number "15" and partner "Abc" give "Invoice 15. Abc.", so "invoice 15. abc. March rent" leaves "
// March rent", with its leading space. Only the complete text is removed; if one part differs, the
// explanation stays whole.
QString TKanneViide::GetSelgitusWithoutDocText() {
    const DataSet& head = m_kanne.quKandeHead();
    if (!rowShown(head))
        return {};
    QString docText = trimmedText(head, "DOK_TEG_NIMI");
    if (docText.isEmpty())
        docText = m_kanne.GetDokTyypName();
    if (const QString nr = trimmedText(head, "DOK_TEG_NR"); !nr.isEmpty())
        docText += QLatin1Char(' ') + nr + QLatin1Char('.');
    if (const QString part = trimmedText(head, "PART_NIMI"); !part.isEmpty())
        docText += QLatin1Char(' ') + part + QLatin1Char('.');
    QString selgitus = head.value(QStringLiteral("KANDE_SELGITUS")).toString();
    if (!docText.isEmpty())
        selgitus.remove(docText, Qt::CaseInsensitive);
    return selgitus;
}

void TKanneViide::PickRowViide(const QString& text) {
    if (text.isEmpty() || m_kanne.RowTextGuard) {
        DataSet& rows = m_kanne.quKandeRead();
        // A field can be set only while the row is in edit or insert state.
        if (!rows.isEditing())
            rows.edit();
        m_kanne.SetFieldText(rows.fieldByName(QStringLiteral("ARVE_ID")), text);
        return;
    }
    // The same text opens the dialog and drives the search. Without sideFlag the search starts
    // with pool 0, and without postFlag the row is left unsaved for the user.
    PickViideForRow(text, text, false, false);
}

void TKanneViide::SetRowDimensions(const TViideDimensions& dims, bool onlyDiffering) {
    DataSet& rows = m_kanne.quKandeRead();
    const std::pair<const char*, const QString*> fields[] = {
        {"KM_KOOD", &dims.kmKood},          {"LEPING_ID", &dims.lepingId},
        {"PROJEKT_ID", &dims.projektId},    {"RIIGI_KOOD", &dims.riigiKood},
        {"OBJKL_KOOD", &dims.objklKood},    {"OBJKL_KOOD_2", &dims.objklKood2},
        {"OBJKL_KOOD_3", &dims.objklKood3}, {"DIM_FUNCTION_CODE", &dims.dimFunctionCode},
    };
    for (const auto& [name, value] : fields) {
        const QString found = value->trimmed();
        // A blank dimension of the open item never erases one the row already has.
        if (found.isEmpty())
            continue;
        const QString field = QLatin1String(name);
        // The country has its own rule, whatever onlyDiffering says: one already set is kept even
        // if the item's differs.
        if (field == QLatin1String("RIIGI_KOOD")) {
            if (!rows.value(field).isNull())
                continue;
        } else if (onlyDiffering && found == trimmedText(rows, name)) {
            continue;
        }
        m_kanne.SetRowFieldText(field, found);
    }
}

// The row's amount on the side from an open item's amount and currency.
// Unless the whole balance is asked, a side that settles the open difference
// is limited to it (limit tells it is in force). False: no rate, stop.
bool TKanneViide::setRowAmount(int pool, const Decimal& summa, const QString& val, const Decimal& open,
                               bool whole, bool& limit) {
    // Example for pool 1: an item of 100 in a currency with rate 0.9 is 90 in base. If the entry
    // lacks 45 of debit, open is -45, the limit applies, base drops to 45 and the row gets 45 /
    // 0.9 = 50.
    DataSet& rows = m_kanne.quKandeRead();
    const DataSet& head = m_kanne.quKandeHead();
    Decimal rate = Decimal::fromInt(1);
    Decimal base = summa;
    const QString pval = trimmedText(head, "PVAL_KOOD");
    if (!whole && !val.isEmpty() && val != pval) {
        rate = m_kanne.GetKurss(val, pval, head.value(QStringLiteral("KANDE_KUUP")).toDate());
        // A negative rate is how a missing one shows itself. Nothing in the row has been changed
        // by this method at that point.
        if (rate < Decimal())
            return false;
        base = bankCents(rate * summa);
    }
    limit = false;
    Decimal difference = open;
    // Debit can settle only an excess of credit, and credit only an excess of debit. When the open
    // difference lies on the other side, or is zero, the item's full amount is used and limit
    // stays false.
    if (pool == 1 && !whole && difference < Decimal()) {
        difference = -difference;
        limit = true;
    } else if (pool == 2 && !whole && difference > Decimal()) {
        limit = true;
    }
    if (limit && difference < base)
        base = difference;
    Decimal amount = summa;
    if (limit && !rate.isZero()) {
        amount = bankCents(base.divided(rate, 8));
        // Rounding there and back can exceed the item: 0.04 at rate 0.4 is 0.016, rounded to 0.02,
        // and 0.02 / 0.4 is 0.05. The cap brings it back to 0.04.
        if (amount > summa)
            amount = summa;
    }
    const QString own = pool == 1 ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL");
    const QString other = pool == 1 ? QStringLiteral("K_SUM_VAL") : QStringLiteral("D_SUM_VAL");
    // The other side is emptied so that a row edited before does not end with both debit and
    // credit.
    rows.fieldByName(other).clear();
    rows.setValue(own, QVariant::fromValue(amount));
    return true;
}

// Rows for the open items after the first, saved one by one; with the limit
// in force they stop once the entry balances.
void TKanneViide::addFurtherItems(const std::vector<TViideValikuRida>& items, bool limit) {
    // Example in base currency with the limit, where credit exceeds debit by 150 and the items are
    // 100, 80 and 60: the first row took 100, the second item is cut to 50, and the third is not
    // added because the difference is now zero.
    DataSet& rows = m_kanne.quKandeRead();
    // Item 0 is skipped because PickViideForRow has already put it into the current row.
    for (size_t i = 1; i < items.size(); ++i) {
        const TViideValikuRida& item = items[i];
        if (limit && savedRowsDifference().base.isZero())
            return;
        const Decimal open = savedRowsDifference().base;
        rows.append();
        // The account goes in before the sub-account, as the account's rules may clear the latter.
        // A sub-account number of 0 means none and is written as empty text.
        m_kanne.SetRowFieldText(QStringLiteral("KONTO_NR"), item.kontoNr);
        m_kanne.SetRowFieldText(QStringLiteral("ALLKONTO_NR"),
                                item.allkontoNr != 0 ? QString::number(item.allkontoNr) : QString());
        rows.setValue(QStringLiteral("VAL_KOOD"), item.valKood);
        SetRowDimensions(item.dims, false);
        if (!item.arveId.trimmed().isEmpty())
            m_kanne.SetRowFieldText(QStringLiteral("ARVE_ID"), item.arveId.trimmed());
        const int pool = item.pool == 1 ? 1 : 2;
        if (limit) {
            bool itemLimit = false;
            if (!setRowAmount(pool, item.summa, item.valKood.trimmed(), open, false, itemLimit)) {
                // Without a rate only the row just appended is dropped; the rows posted earlier in
                // the loop remain.
                rows.cancel();
                return;
            }
        } else {
            const QString own = pool == 1 ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL");
            rows.setValue(own, QVariant::fromValue(item.summa));
        }
        m_kanne.SetDefaultCashFlowClass(true);
        rows.post();
    }
}

// The row in edit takes the chosen reference, its currency, account and
// dimensions.
void TKanneViide::takePickedReference(const TViideOtsing& r, const QString& arveId,
                                      const QVariant& allkontoBefore) {
    DataSet& rows = m_kanne.quKandeRead();
    // The reference needs a row to go into: the current one is put into edit, and if the entry
    // shows none, a new one is appended.
    if (!rows.isEditing()) {
        if (rowShown(rows))
            rows.edit();
        else
            rows.append();
    }
    if (const QString val = r.volgVal.trimmed(); !val.isEmpty() && val != trimmedText(rows, "VAL_KOOD"))
        m_kanne.SetFieldText(rows.fieldByName(QStringLiteral("VAL_KOOD")), val);
    if (r.kontoNr.trimmed() != trimmedText(rows, "KONTO_NR")) {
        m_kanne.SetRowFieldText(QStringLiteral("KONTO_NR"), r.kontoNr.trimmed());
        // The account's rules may clear the sub-account; the pick keeps it.
        if (rows.value(QStringLiteral("ALLKONTO_NR")) != allkontoBefore)
            rows.setValue(QStringLiteral("ALLKONTO_NR"), allkontoBefore);
    }
    SetRowDimensions(r.dims, true);
    // arveId can be empty when the user took open items without a single reference; the row's
    // reference is then set to empty text.
    m_kanne.SetRowFieldText(QStringLiteral("ARVE_ID"), arveId);
}

// Gathers the search data from entry and row, lets the broker ask, then fills the current row and
// appends rows for the remaining items. The dialog also opens for an entry that cannot be changed,
// but then nothing is taken from it.
void TKanneViide::PickViideForRow(const QString& startText, const QString& searchText, bool sideFlag,
                                  bool postFlag) {
    DataSet& rows = m_kanne.quKandeRead();
    const DataSet& head = m_kanne.quKandeHead();
    const int state = m_kanne.GetState();
    const bool canChange = editableState(state);

    TViideOtsing r;
    r.pool = sideFlag ? m_kanne.DokKind : 0;
    r.startText = startText;
    r.searchText = searchText;
    // With no text given, the search uses the row's sub-account and the document number, such as
    // "125-15", or just the number when the row has no sub-account.
    if (r.searchText.isEmpty()) {
        r.searchText = trimmedText(rows, "ALLKONTO_NR");
        if (!r.searchText.isEmpty())
            r.searchText += QLatin1Char('-');
        r.searchText += trimmedText(head, "DOK_TEG_NR");
    }
    if (r.pool > 0 && canChange)
        r.selgitusFilter = GetSelgitusWithoutDocText();
    std::vector<TViideValikuRida> valitud;
    if (canChange) {
        r.valikLubatud = true;
        // The broker gets a pointer to a local list, valid only until this method returns. It is
        // offered only when the entry can take further rows.
        r.valitud = &valitud;
    }
    const EntryDifference diff = savedRowsDifference();
    const bool inBase = diff.severalCurrencies;
    // What the other rows leave open: if the saved rows give -100 and the current row contributes
    // 30 of debit to that, the result is -130. Row-currency sums cannot be added across several
    // currencies, so base amounts are used then.
    r.summa = (inBase ? diff.base : diff.val) - currentRowSaved(inBase);
    r.kandeVal = trimmedText(head, inBase ? "PVAL_KOOD" : "VAL_KOOD");
    r.transaction = &m_kanne.trKanne();
    r.kuupaev = m_kanne.GetDateOrToday({});
    r.reaId = rows.value(QStringLiteral("REA_ID")).toInt();
    r.headId = m_kanne.HeadId();
    r.reaVal = trimmedText(rows, "VAL_KOOD");
    r.allkontoNr = rows.value(QStringLiteral("ALLKONTO_NR")).toInt();
    r.kontoNr = trimmedText(rows, "KONTO_NR");
    // Taken before the dialog and before the account changes, so that takePickedReference can
    // restore it.
    const QVariant allkontoBefore = rows.value(QStringLiteral("ALLKONTO_NR"));

    TKanneBroker* broker = m_kanne.Broker();
    const QString arveId = broker ? broker->PickViideForEntry(r).value_or(QString()) : QString();
    if ((arveId.isEmpty() && !r.valitudMidagi) || !canChange)
        return;

    takePickedReference(r, arveId, allkontoBefore);
    bool limit = false;
    if (r.pool == 1 || r.pool == 2) {
        // The row is already in edit here, but its saved amounts are still read through the old
        // values, so the fields just filled do not distort the difference.
        const Decimal open = savedRowsDifference().base - currentRowSaved(true);
        // Without a rate the row keeps the reference it has just taken, but gets no amount, and no
        // further items are added.
        if (!setRowAmount(r.pool, r.volg, r.volgVal.trimmed(), open, r.koguVolaSaldo, limit))
            return;
        m_kanne.SetDefaultCashFlowClass(true);
        if (postFlag)
            rows.post();
    }
    if (valitud.size() > 1) {
        // The first item's row must be saved even without postFlag: addFurtherItems appends new
        // rows and measures the difference from saved rows only.
        if (rows.isEditing())
            rows.post();
        addFurtherItems(valitud, limit);
    }
}

int TKanneViide::LeiaLisaViide(const QString& nimi) {
    zq::db::Query& q = *m_quUusViide;
    zq::db::Transaction& tr = *m_trUusViide;
    // The method ends only a transaction it started itself. If the caller already had it open,
    // commit and rollback are left to the caller.
    const bool started = !tr.isActive();
    tr.ensureStarted();
    try {
        // An earlier call that failed may have left the query open, so it is closed before the
        // parameter changes.
        q.close();
        q.setParam(QStringLiteral("NIMI"), nimi.trimmed());
        q.open();
        // 0 stands for no row returned.
        const int id = !q.next() ? 0 : q.value(0).toInt();
        q.close();
        if (started)
            tr.commit();
        return id;
    } catch (...) {
        if (started && tr.isActive())
            tr.rollback();
        throw;
    }
}

} // namespace zq::journal::viide
