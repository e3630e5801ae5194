/*
 * Condenses the summary lines of open orders into a partner list and an item list, and presents
 * these and the underlying order rows as tables. Building merges lines with equal keys, adding
 * quantities and keeping the oldest date, and then sorts; afterwards lowerOf links a chosen upper
 * row to its lower rows by index. Both steps compare partners through samePartnerKey, so they need
 * the same filter settings. The table models receive finished rows through setRows and work out
 * texts and colours only when a view asks for them.
 */
#include "warehouse/orders_ui/volastellimusedlistid.h"

#include "core/util/date_text.h"

#include <QBrush>

#include <algorithm>

namespace zq::orders {

namespace {

// An empty date sorts after every date.
bool olderFirst(const OpenOrderLine& a, const OpenOrderLine& b) {
    // Validity is compared before the dates themselves. Two empty dates count as equal, so the
    // stable sort leaves such rows in the order they were first met.
    if (a.minTellKuup.isValid() != b.minTellKuup.isValid())
        return a.minTellKuup.isValid();
    return a.minTellKuup < b.minTellKuup;
}

// An empty date never replaces a kept one, and an empty kept date takes the first valid one. With
// 5 March kept, 2 March replaces it and 9 March does not.
void takeOlder(QDate& kept, const QDate& d) {
    if (d.isValid() && (!kept.isValid() || d < kept))
        kept = d;
}

// Only the two quantities and the oldest date are merged. Every other field of the row, such as
// names, stock and delivery date, stays as the first line with that key had it.
void addQuantities(OpenOrderLine& to, const OpenOrderLine& l) {
    to.tellKogus += l.tellKogus;
    to.tarneKogus += l.tarneKogus;
    takeOlder(to.minTellKuup, l.minTellKuup);
}

// Quantities keep the scale they are stored with.
QString quantityText(const zq::Decimal& d) {
    return d.toString();
}

} // namespace

// The partner must match in every case; location and order count only when the filter sets them
// apart. Partner 7 with locations 1 and 2 is one row normally and two rows with locations apart.
bool samePartnerKey(const OpenOrderLine& a, const OpenOrderLine& b, const OpenOrderFilter& f) {
    return a.partId == b.partId && (!f.locationsApartOn() || a.partKohtId == b.partKohtId) &&
           (!f.ordersApartOn() || a.lDokHeadId == b.lDokHeadId);
}

TVolasTellimusedListid buildVolasTellimusedListid(const std::vector<OpenOrderLine>& lines,
                                                  const OpenOrderFilter& f) {
    TVolasTellimusedListid out;
    out.groupByItem = f.groupByItem;
    // Each line goes into both lists. If partner 7 ordered 5 of item A and 3 of item B, grouping
    // by partner gives one partner row of 8 and item rows of 5 and 3. Grouping by item gives
    // partner rows of 5 and 3, one for each item, so that each can stand under its own item row.
    for (const OpenOrderLine& l : lines) {
        // Partner rows: by partner key, and grouped by item by the item too.
        auto p = std::find_if(out.partnerid.begin(), out.partnerid.end(), [&](const OpenOrderLine& r) {
            return samePartnerKey(r, l, f) && (!f.groupByItem || r.artId == l.artId);
        });
        if (p == out.partnerid.end())
            out.partnerid.push_back(l);
        else
            addQuantities(*p, l);
        // Item rows: by item, and grouped by partner by the partner key too.
        auto a = std::find_if(out.artiklid.begin(), out.artiklid.end(), [&](const OpenOrderLine& r) {
            return r.artId == l.artId && (f.groupByItem || samePartnerKey(r, l, f));
        });
        if (a == out.artiklid.end())
            out.artiklid.push_back(l);
        else
            addQuantities(*a, l);
    }
    // Sorting waits until all lines are merged, because a later line can still make a row's oldest
    // date earlier. The indexes lowerOf returns refer to this sorted order.
    std::stable_sort(out.partnerid.begin(), out.partnerid.end(), olderFirst);
    std::stable_sort(out.artiklid.begin(), out.artiklid.end(), olderFirst);
    return out;
}

std::vector<int> TVolasTellimusedListid::lowerOf(int upperRow, const OpenOrderFilter& f) const {
    std::vector<int> out;
    const std::vector<OpenOrderLine>& up = upper();
    // A row outside the list, including the -1 of a grid without a current row, gives no lower
    // rows.
    if (upperRow < 0 || upperRow >= int(up.size()))
        return out;
    const OpenOrderLine& u = up[size_t(upperRow)];
    const std::vector<OpenOrderLine>& low = lower();
    // The grouping is the one stored when the lists were built, while the partner key follows the
    // filter passed in.
    for (size_t i = 0; i < low.size(); ++i)
        if (groupByItem ? low[i].artId == u.artId : samePartnerKey(low[i], u, f))
            out.push_back(int(i));
    return out;
}

TVolasTellimusedModel::TVolasTellimusedModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// The reset tells attached views that the number and meaning of the columns may have changed, so
// they drop what they hold and read again.
void TVolasTellimusedModel::setColumns(std::vector<TVolasVeerg> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void TVolasTellimusedModel::setRows(std::vector<OpenOrderLine> rows, bool salesColours) {
    beginResetModel();
    m_rows = std::move(rows);
    m_salesColours = salesColours;
    endResetModel();
}

// Gives -1 when the field is not among the columns currently chosen.
int TVolasTellimusedModel::fieldColumn(const QString& field) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return int(i);
    return -1;
}

int TVolasTellimusedModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TVolasTellimusedModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The field name picks the value, so the text does not depend on which columns are shown or in
// what order. An unknown name gives an empty text.
QString TVolasTellimusedModel::fieldText(const OpenOrderLine& r, const QString& field) {
    if (field == QLatin1String("PART_ID"))
        return QString::number(r.partId);
    if (field == QLatin1String("PART_NIMI"))
        return r.partNimi.trimmed();
    if (field == QLatin1String("PART_KOHT_NIMI"))
        return r.partKohtNimi.trimmed();
    if (field == QLatin1String("ART_ID"))
        return r.artId.trimmed();
    if (field == QLatin1String("ART_NIMI"))
        return r.artNimi.trimmed();
    if (field == QLatin1String("YHIK"))
        return r.yhik.trimmed();
    if (field == QLatin1String("M_TELL_KOGUS"))
        return quantityText(r.tellKogus);
    if (field == QLatin1String("M_TARNE_KOGUS"))
        return quantityText(r.tarneKogus);
    if (field == QLatin1String("M_TELL_VOLG"))
        return quantityText(r.volg());
    // An item not kept in stock shows a blank, which sets it apart from a stocked item whose stock
    // is zero.
    if (field == QLatin1String("LAOJAAK"))
        return r.ladustatud > 0 ? quantityText(r.laojaak) : QString();
    if (field == QLatin1String("DOK_TEG_NIMI"))
        return r.dokTegNimi;
    if (field == QLatin1String("DOK_TEG_NR"))
        return r.dokTegNr.trimmed();
    if (field == QLatin1String("VIITENUMBER"))
        return r.viitenumber.trimmed();
    if (field == QLatin1String("TARNETAHTAEG"))
        return zq::util::DateText(r.tarnetahtaeg);
    if (field == QLatin1String("VANIM_TELLIMUS"))
        return zq::util::DateText(r.minTellKuup);
    if (field == QLatin1String("SELGITUS"))
        return r.selgitus;
    // Line breaks become spaces so the description stays on one line; a CR LF pair turns into two
    // spaces.
    if (field == QLatin1String("L_DOK_KIRJELDUS1"))
        return QString(r.kirjeldus1).replace(u'\r', u' ').replace(u'\n', u' ');
    return {};
}

QVariant TVolasTellimusedModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return {};
    const OpenOrderLine& r = m_rows[size_t(index.row())];
    const QString& field = m_columns[size_t(index.column())].field;
    if (role == Qt::DisplayRole)
        return fieldText(r, field);
    if (role == Qt::ForegroundRole) {
        // This test comes before the field is looked at, so it colours the whole row and applies
        // outside the sales window too.
        if (r.volg() < zq::Decimal())
            return QBrush(Qt::red);
        // An item not kept in stock counts as none.
        const zq::Decimal stock = r.ladustatud > 0 ? r.laojaak : zq::Decimal();
        // Stock equal to the open quantity is enough: with 10 open, a stock of 4 turns both cells
        // red and a stock of 10 does not. Rows without an item are left out.
        if (m_salesColours && !r.artId.isEmpty() &&
            (field == QLatin1String("LAOJAAK") || field == QLatin1String("M_TELL_VOLG")) && stock < r.volg())
            return QBrush(Qt::red);
    }
    if (role == Qt::TextAlignmentRole && field.startsWith(QLatin1String("M_")))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TVolasTellimusedModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Other roles, the vertical header and sections out of range get the base class's answer,
    // which numbers the rows.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[size_t(section)].caption;
}

TTellimusteReadModel::TTellimusteReadModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// The captions also set the column count, so the table has no columns before the first call. They
// are set inside the reset because the count changes with sales.
void TTellimusteReadModel::setRows(std::vector<OpenOrderRow> rows, bool sales) {
    beginResetModel();
    m_rows = std::move(rows);
    m_captions =
        QStringList{QStringLiteral("Kuupäev"), QStringLiteral("Dokument"), QStringLiteral("DokNr"),
                    QStringLiteral("Kogus"),   QStringLiteral("Hind"),     QStringLiteral("Valuuta"),
                    QStringLiteral("Võlg"),    QStringLiteral("Tekst"),    QStringLiteral("Tarnetähtaeg")};
    // These are columns 9 and 10; without sales the count stops at 9 and a view does not ask for
    // them.
    if (sales)
        m_captions << QStringLiteral("Lisatekst") << QStringLiteral("Märkus");
    endResetModel();
}

int TTellimusteReadModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TTellimusteReadModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TTellimusteReadModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= int(m_rows.size()))
        return {};
    const OpenOrderRow& r = m_rows[size_t(index.row())];
    // The case numbers are positions in m_captions, so a column moved or added there must be moved
    // or added here as well.
    switch (index.column()) {
    case 0:
        return zq::util::DateText(r.dokKuup);
    case 1:
        return r.dokTegNimi;
    case 2:
        return r.dokTegNr.trimmed();
    case 3:
        return quantityText(r.kogus);
    case 4:
        return quantityText(r.hindVal);
    case 5:
        return r.valKood.trimmed();
    case 6:
        return quantityText(r.volg);
    case 7:
        return r.lisastr;
    case 8:
        return zq::util::DateText(r.tarnetahtaeg);
    case 9:
        return r.lisastr2;
    case 10:
        return r.note;
    default:
        return {};
    }
}

QVariant TTellimusteReadModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions.at(section);
}

} // namespace zq::orders
