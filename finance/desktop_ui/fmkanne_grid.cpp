// The rows grid of the entry window: its columns by the company settings,
// the two hint labels, the look-up key Alt+O, the balancing key Alt+B and the
// read-only cash-flow class of cash accounts.
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_rows_model.h"
#include "finance/desktop_ui/kanne_window_host.h"

#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_reaviide.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTableView>

using zq::Decimal;
using zq::db::DataSet;
using zq::db::Field;
using zq::journal::editableState;
using zq::util::EZQError;

using zq::util::_;

namespace zq::finance {

namespace {

const TKanneRowColumn kColumns[] = {
    {"KONTO_NR", "Konto", 43, false, false},
    {"VAL_KOOD", "Val", 28, false, false},
    {"ALLKONTO_NR", "AK", 39, false, true},
    {"ARVE_ID", "Viide", 39, false, false},
    {"KM_KOOD", "Km.kood", 52, false, false},
    {"RIIGI_KOOD", "Riik", 26, false, false},
    {"RVK_ID", "RV.Kl.", 34, false, false},
    {"D_SUM_VAL", "Deebet val.", 88, false, true},
    {"D_SUM", "", 88, true, true},
    {"K_SUM_VAL", "Kreedit val.", 88, false, true},
    {"K_SUM", "", 88, true, true},
    {"REA_SELGITUS", "Rea selgitus", 90, false, false},
    {"PROJEKT_ID", "Projekt", 42, false, false},
    {"LEPING_ID", "Leping", 40, false, false},
    {"PVK_KOOD", "PV.KL", 38, false, false},
    {"R_TEH_PART_KOOD", "TP", 0, false, false},
    {"R_TEGEVUSALA_KOOD", "TT", 0, false, false},
    {"R_ALLIKAS_KOOD", "A", 0, false, false},
    {"R_RAHAVOO_KOOD", "R", 0, false, false},
    {"OMAKAPIT_KOOD", "", 34, false, false},
    {"OBJKL_KOOD", "", 34, false, false},
    {"OBJKL_KOOD_2", "", 40, false, false},
    {"OBJKL_KOOD_3", "", 40, false, false},
    {"TEGEVUSALA_KOOD", "", 34, false, false},
    {"EMTAK_KOOD", "", 42, false, false},
    {"MM_KOOD", "", 0, false, false},
    {"DIM_FUNCTION_CODE", "", 0, false, false},
    {"OMA_RIIGI_KOOD", "", 0, false, false},
    {"TEHING_ID", "Tehing", 44, true, false},
    {"ART_ID", "", 0, true, false},
    {"D_KOGUS", "", 0, true, false},
    {"K_KOGUS", "", 0, true, false},
    {"CN8", "", 0, true, false},
    {"ISTAT_TEH_LIIK_KOOD", "", 0, true, false},
    {"KARVL2020AP_ID", "", 0, true, false},
    {"TEENOV2020AP_ID", "", 0, true, false},
};

// The picker of a column's Alt+O and the field it writes.
struct ColumnPicker {
    const char* field;
    const char* operation;
};
const ColumnPicker kPickers[] = {
    {"KONTO_NR", "PickKonto"},
    {"VAL_KOOD", "PickValuuta"},
    {"RVK_ID", "PickRVKlass"},
    {"PROJEKT_ID", "PickProjekt"},
    {"LEPING_ID", "PickLeping"},
    {"PVK_KOOD", "PickPVKlass"},
    {"OMAKAPIT_KOOD", "PickOmaKapitKlass"},
    {"OBJKL_KOOD", "PickObjKl"},
    {"OBJKL_KOOD_2", "PickObjKl"},
    {"OBJKL_KOOD_3", "PickObjKl"},
    {"TEGEVUSALA_KOOD", "PickTegevusala"},
    {"EMTAK_KOOD", "PickEmtak"},
    {"MM_KOOD", "PickMyygiMaks"},
    {"DIM_FUNCTION_CODE", "PickDimFunction"},
};

} // namespace

const TKanneRowColumn* kanneRowColumns(int& count) {
    count = int(std::size(kColumns));
    return kColumns;
}

const TKanneRowColumn* kanneRowColumn(const QString& field) {
    for (const TKanneRowColumn& c : kColumns)
        if (field == QLatin1String(c.field))
            return &c;
    return nullptr;
}

// --- the rows model ---------------------------------------------------------------

TKanneRowsModel::TKanneRowsModel(TfmKanne& window)
    : QIdentityProxyModel(&window)
    , m_window(window) {}

QString TKanneRowsModel::fieldName(int column) const {
    if (!sourceModel())
        return {};
    return sourceModel()->headerData(column, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString();
}

QVariant TKanneRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        const TKanneRowColumn* c = kanneRowColumn(fieldName(section));
        if (c && c->rightAligned)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QVariant TKanneRowsModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole) {
        const QString name = fieldName(index.column());
        const TKanneRowColumn* c = kanneRowColumn(name);
        if ((c && c->grey) || (name == QStringLiteral("RVK_ID") && m_window.isRvkReadOnly()))
            return QApplication::palette().color(QPalette::Button);
    }
    return QIdentityProxyModel::data(index, role);
}

Qt::ItemFlags TKanneRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const QString name = fieldName(index.column());
    const TKanneRowColumn* c = kanneRowColumn(name);
    if ((c && c->grey) || (name == QStringLiteral("RVK_ID") && m_window.isRvkReadOnly()))
        f &= ~Qt::ItemIsEditable;
    return f;
}

// --- columns ----------------------------------------------------------------------

void TfmKanne::setupColumns() {
    auto* source = new zq::db::DataSetModel(this);
    source->setObjectName(QStringLiteral("rowsModel"));
    m_rowsModel = source;
    m_rowsView = new TKanneRowsModel(*this);
    m_rowsView->setSourceModel(source);
    QStringList planned; // the row grid lays out its own columns, keys among them
    for (const TKanneRowColumn& c : kColumns)
        planned << QString::fromLatin1(c.field);
    source->setRequestedFields(planned);
    DBGrid1->setModel(m_rowsView);
    // Entering a column names its value and describes it.
    // The dataset follows the grid's row (a row left is posted, as in a
    // data-aware grid).
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                zq::ui::runGuarded([&] {
                    if (current.isValid() && current.row() != previous.row())
                        m_rowsModel->setCurrentRow(current.row());
                    if (DBGrid1->hasFocus() || DBGrid1->isAncestorOf(QApplication::focusWidget()))
                        UpdateColumnHints();
                });
            });
    connect(m_rowsView, &QAbstractItemModel::modelReset, this, &TfmKanne::applyColumnLayout);
    connect(m_rowsView, &QAbstractItemModel::columnsInserted, this, &TfmKanne::applyColumnLayout);
}

// The grid's columns in the grid's order; the company flags show the
// optional ones. The header forgets its order when the columns are rebuilt,
// so this runs after every rebuild.
void TfmKanne::applyColumnLayout() {
    // The grid's titles are the captions of the row fields, so that every
    // reader of the fields (the headers, the hints, messages) names them
    // alike; amounts show their cents, as the totals do. A changed caption
    // or format rebuilds the grid's columns and comes back here before the
    // columns are laid out below: all of them are one change, not one
    // rebuild each, and the columns are laid out once after it.
    if (zq::db::DataSet* rows = m_rowsModel->dataSet()) {
        const zq::db::FieldLayoutScope layout(*rows);
        for (const TKanneRowColumn& c : kColumns)
            if (Field* field = rows->findField(QString::fromLatin1(c.field)); field && *c.title)
                field->setDisplayLabel(_(c.title));
        for (const char* f : {"D_SUM_VAL", "D_SUM", "K_SUM_VAL", "K_SUM"})
            if (Field* field = rows->findField(QString::fromLatin1(f));
                field && field->displayFormat().isEmpty())
                field->setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    QHeaderView* header = DBGrid1->horizontalHeader();
    const zq::maindata::TdmMainData* dm = Services().dmMainData;
    const bool deals = zq::journal::RowColumnShown(dm, QStringLiteral("TEHING_ID"));
    {
        // The moves, hides and widths are one change of the grid's layout:
        // the grid lays itself out once after them, not after each one.
        const QSignalBlocker quiet(header);
        // The model's columns move as the rows' fields are made (the keys
        // come with the first open): the widths of the positions before are
        // not this layout's.
        clearLayoutColumnWidths(DBGrid1);
        QHash<QString, int> logicals;
        for (int i = 0; i < m_rowsView->columnCount(); ++i)
            logicals.insert(m_rowsView->fieldName(i), i);
        int visual = 0;
        for (const TKanneRowColumn& c : kColumns) {
            const QString name = QString::fromLatin1(c.field);
            const int logical = logicals.value(name, -1);
            if (logical < 0)
                continue;
            header->moveSection(header->visualIndex(logical), visual++);
            DBGrid1->setColumnHidden(logical, !zq::journal::RowColumnShown(dm, name));
            // A column without a layout width gets the grid's own, not the
            // width of the column its position held before.
            if (c.width > 0)
                setLayoutColumnWidth(DBGrid1, logical, c.width);
            else
                header->resizeSection(logical, header->defaultSectionSize());
        }
        // Columns the grid does not name (keys, the header copies) stay out.
        for (int i = 0; i < m_rowsView->columnCount(); ++i)
            if (!kanneRowColumn(m_rowsView->fieldName(i)))
                DBGrid1->setColumnHidden(i, true);
    }
    DBGrid1->doItemsLayout();
    if (lbTehingCaption) {
        lbTehingCaption->setVisible(deals);
        lbTehing->setVisible(deals);
    }
}

Field* TfmKanne::selectedField() const {
    if (!m_rowsModel || !DBGrid1->currentIndex().isValid())
        return nullptr;
    return m_rowsModel->fieldAt(DBGrid1->currentIndex().column());
}

// --- hint labels --------------------------------------------------------------------

void TfmKanne::ShowFieldHint(Field* field, QLabel* nameLabel, QLabel* descriptionLabel) {
    const auto setBoth = [&](const QString& name, const QString& description) {
        nameLabel->setText(name);
        nameLabel->setToolTip(name);
        if (descriptionLabel)
            descriptionLabel->setText(description);
    };
    if (!field || !m_kanne) {
        setBoth(QString(), QString());
        return;
    }
    const QString o = QStringLiteral(". ") + _("Otsimiseks Alt+o");
    const QString dot = QStringLiteral(".");
    const QString f = field->fieldName();
    const QString cell = field->isNull() ? QString() : field->asString().trimmed();
    const bool hasRow = m_kanne->quKandeRead().isActive() && !m_kanne->quKandeRead().isEmpty();
    zq::journal::TKanneCaches& c = m_kanne->Caches();
    zq::journal::TKanneLookups& l = m_kanne->Lookups();
    // The look-ups answer for the current row; without one there is no name.
    const auto name = [&](const std::function<QString()>& get) { return hasRow ? get() : QString(); };
    const QString balance = _("Tasakaalustamiseks Alt + b");
    struct Hint {
        const char* field;
        std::function<QString()> name;
        const char* description;
        bool lookup;
    };
    const Hint hints[] = {
        {"KONTO_NR", [&] { return c.GetKontoNimi(); }, "Konto", true},
        {"VAL_KOOD", [&] { return l.GetValuutaNimi(); }, "Valuuta", true},
        {"ALLKONTO_NR", [&] { return c.GetAllkontoNimi(); }, "Allkonto", true},
        {"ARVE_ID", [&] { return c.GetViiteNimi(); }, "Viide", true},
        {"RVK_ID", [&] { return c.GetRVKlassNimi(); }, "Rahavoo kl", true},
        {"PROJEKT_ID", [&] { return c.GetProjektNimi(); }, "Projekt", true},
        {"LEPING_ID", [&] { return c.GetLepingNimi(); }, "Leping", true},
        {"KM_KOOD", [&] { return l.GetKMKoodNimi(); }, "KM kood", true},
        {"RIIGI_KOOD", [&] { return l.GetRiikNimi(QString()); }, "Riik", true},
        {"OMA_RIIGI_KOOD", [&] { return l.GetRiikNimi(cell, false); }, "Oma (tegevuskoha) riik", true},
        {"PVK_KOOD", [&] { return c.GetPVKlassNimi(); }, "Põhivara kl", true},
        {"OMAKAPIT_KOOD", [&] { return c.GetOmaKapitaliKlassNimi(); }, "Omakapitali kl", true},
        {"OBJKL_KOOD", [&] { return c.GetObjKlassNimi(cell); }, "Objekti kl", true},
        {"OBJKL_KOOD_2", [&] { return c.GetObjKlassNimi(cell); }, "Objekti kl", true},
        {"OBJKL_KOOD_3", [&] { return c.GetObjKlassNimi(cell); }, "Objekti kl", true},
        {"TEGEVUSALA_KOOD", [&] { return c.GetFirTegevusAlaNimi(); }, "Tegevusala kl", true},
        {"EMTAK_KOOD", [&] { return c.GetFirEMTAKNimi(); }, "EMTAK kl", true},
        {"MM_KOOD", [&] { return c.GetMyygiMaksuNimi(); }, "Müügimaksu kl", true},
        {"R_TEH_PART_KOOD", [&] { return c.GetRTehPartnerNimi(); }, "Riigi rmtp tehingupartner", true},
        {"R_TEGEVUSALA_KOOD", [&] { return c.GetRTegevusalaNimi(); }, "Riigi rmtp tegevusala", true},
        {"R_ALLIKAS_KOOD", [&] { return c.GetRAllikasNimi(); }, "Riigi rmtp allikas", true},
        {"R_RAHAVOO_KOOD", [&] { return c.GetRRahavooNimi(); }, "Riigi rmtp rahavoo kood", true},
        {"DIM_FUNCTION_CODE", [&] { return c.GetDimFunctionNimi(); }, "Funktsioon", true},
        {"D_SUM_VAL", [&] { return balance; }, "Deebetsumma kandevaluutas", false},
        {"D_SUM", {}, "Deebetsumma põhivaluutas", false},
        {"K_SUM_VAL", [&] { return balance; }, "Kreeditsumma kandevaluutas", false},
        {"K_SUM", {}, "Kreeditsumma põhivaluutas", false},
        {"REA_SELGITUS", {}, "Rea selgitus", false},
    };
    for (const Hint& h : hints) {
        if (f != QLatin1String(h.field))
            continue;
        const QString n = !h.name ? QString()
                          : (f == QStringLiteral("D_SUM_VAL") || f == QStringLiteral("K_SUM_VAL"))
                              ? h.name()
                              : name(h.name);
        setBoth(n, _(h.description) + (h.lookup ? o : dot));
        return;
    }
    // Any other column leaves the labels as they are.
}

void TfmKanne::UpdateColumnHints() {
    ShowFieldHint(selectedField(), lbNimi, lbHint);
    UpdateRVKColumn();
}

// --- look-ups -------------------------------------------------------------------------

bool TfmKanne::LookupField(Field* field) {
    if (!field)
        return false;
    return lookupFieldWith(field, field->isNull() ? QString() : field->asString().trimmed());
}

bool TfmKanne::lookupFieldWith(Field* field, const QString& text) {
    if (!field || !m_kanne)
        return false;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!broker)
        return false;
    const QString f = field->fieldName();
    if (f == QStringLiteral("ALLKONTO_NR")) {
        SetRowValue(f, PickAllkonto(text));
        return true;
    }
    if (f == QStringLiteral("ARVE_ID")) {
        // The module's reference pick writes the row itself.
        if (editableState(GetState())) {
            EnsureEditing(m_kanne->quKandeRead());
            // The command's pick: the cell's text to start with, the side
            // from the document type.
            m_kanne->Viide().PickViideForRow(text, QString(), true, false);
        }
        return true;
    }
    for (const ColumnPicker& p : kPickers) {
        if (f != QLatin1String(p.field))
            continue;
        zq::ui::LookupRequest request;
        request.searchText = text;
        request.transaction = &m_kanne->trKanne();
        const QString chosen = broker->Pick(QString::fromLatin1(p.operation), request);
        SetRowValue(f, chosen.trimmed());
        return true;
    }
    // The broker's field look-up writes the record itself.
    return broker->LookupForField(field, text, false, &m_kanne->trKanne());
}

QString TfmKanne::PickAllkonto(const QString& text) {
    DataSet& rows = m_kanne->quKandeRead();
    const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    if (konto.isEmpty())
        throw EZQError(_("Määra konto!"));
    QString search = text;
    const QString partner = headText(QStringLiteral("PART_NIMI"));
    if (m_kanne->GetKontoAKGId(konto) == 1 && (text.isEmpty() || m_host.Preferences().AllkontoAlatiPartner) &&
        !partner.isEmpty())
        search = partner;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!broker)
        return {};
    zq::ui::LookupRequest request;
    request.searchText = search;
    request.transaction = &m_kanne->trKanne();
    return broker->Pick(QStringLiteral("PickAllkonto"), request, konto).trimmed();
}

void TfmKanne::SetRowValue(const QString& fieldName, const QString& value) {
    if (value.isEmpty() || !m_kanne || !editableState(GetState()))
        return;
    EnsureEditing(m_kanne->quKandeRead());
    m_kanne->SetRowFieldText(fieldName, value);
}

void TfmKanne::EnsureEditing(DataSet& dataSet) {
    if (dataSet.isEditing())
        return;
    if (dataSet.isEmpty())
        dataSet.append();
    else
        dataSet.edit();
}

// --- balancing and the cash-flow class ----------------------------------------------

void TfmKanne::BalanceRow(int side) {
    if (side != 1 && side != 2)
        throw EZQError(_("Ootamatu tasakaalusumma pool"));
    if (!m_kanne || !editableState(GetState()))
        return;
    const Decimal remainder = m_kanne->Sums().VaheIlmaCurrentRow();
    const Decimal kurss = m_kanne->GetRowKurss();
    if (!(kurss > Decimal()))
        return;
    const Decimal amount = (side == 1 ? -remainder : remainder).divided(kurss, 10).centsHalfEven();
    DataSet& rows = m_kanne->quKandeRead();
    EnsureEditing(rows);
    rows.fieldByName(side == 1 ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL"))
        .setValue(QVariant::fromValue(amount));
}

void TfmKanne::UpdateRVKColumn() {
    if (!m_kanne)
        return;
    DataSet& rows = m_kanne->quKandeRead();
    bool cash = true;
    if (rows.isActive() && !rows.isEmpty()) {
        const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
        if (!konto.isEmpty())
            if (const zq::journal::KontoAndmedBuff* k = m_kanne->GetKontoAndmed(konto))
                cash = k->ON_RAHA_KONTO;
        if (cash && rows.isEditing() && !rows.value(QStringLiteral("RVK_ID")).toString().trimmed().isEmpty())
            rows.fieldByName(QStringLiteral("RVK_ID")).clear();
    }
    if (cash != m_rvkReadOnly) {
        m_rvkReadOnly = cash;
        DBGrid1->viewport()->update();
    }
}

// --- grid events ------------------------------------------------------------------------

void TfmKanne::onRowsChanged(Field* field) {
    if (m_inRowsChange || !m_kanne)
        return;
    m_inRowsChange = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inRowsChange};
    if (DBGrid1->hasFocus() || DBGrid1->isAncestorOf(QApplication::focusWidget()))
        UpdateColumnHints();
    else
        UpdateRVKColumn();
    if (!field)
        m_kanne->Sums().CalcCurrentRowDiff();
    // The totals line follows the amounts of the row being typed.
    if (!field || field->fieldName() == QStringLiteral("D_SUM") ||
        field->fieldName() == QStringLiteral("K_SUM"))
        UpdateSums();
}

// Alt+O and Alt+B on the grid or its cell editor; a new row below the last
// one on Down or Insert, the first row when the user starts in an empty grid.
bool TfmKanne::gridKey(QKeyEvent* event) {
    if (!m_kanne)
        return false;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool inEditor = editor && DBGrid1->isAncestorOf(editor);
    if (event->modifiers() & Qt::AltModifier) {
        Field* field = selectedField();
        if (event->key() == Qt::Key_O) {
            bool handled = false;
            if (inEditor) {
                // The typed text is the search text; the pick replaces it.
                const QString typed = editor->text().trimmed();
                Q_EMIT DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                handled = lookupFieldWith(field, typed);
            } else {
                handled = LookupField(field);
            }
            if (handled)
                ShowFieldHint(selectedField(), lbNimi, nullptr);
            return true;
        }
        if (event->key() == Qt::Key_B) {
            if (inEditor)
                commitGridEditor();
            const QString name = field ? field->fieldName() : QString();
            if (name == QStringLiteral("D_SUM_VAL"))
                BalanceRow(1);
            else if (name == QStringLiteral("K_SUM_VAL"))
                BalanceRow(2);
            return true;
        }
        return false;
    }
    if (inEditor || !editableState(GetState()))
        return false;
    DataSet& rows = m_kanne->quKandeRead();
    const bool atLast = DBGrid1->currentIndex().row() == m_rowsView->rowCount() - 1;
    if ((event->key() == Qt::Key_Down && atLast) || event->key() == Qt::Key_Insert) {
        // A new row starts at its account, whatever column the cursor was
        // in: the code typed next is the account.
        int column = m_rowsModel->columnOf(rows.findField(QStringLiteral("KONTO_NR")));
        if (column < 0 || DBGrid1->isColumnHidden(column))
            column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column()
                                                       : DBGrid1->horizontalHeader()->logicalIndex(0);
        if (rows.isEditing())
            rows.post();
        rows.append();
        DBGrid1->setCurrentIndex(m_rowsView->index(m_rowsView->rowCount() - 1, column));
        return true;
    }
    if (rows.isEmpty() && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        rows.append();
        DBGrid1->setCurrentIndex(m_rowsView->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
    }
    return false;
}

void TfmKanne::commitGridEditor() {
    auto* editor = qobject_cast<QWidget*>(QApplication::focusWidget());
    if (!editor || editor == DBGrid1 || !DBGrid1->isAncestorOf(editor))
        return;
    Q_EMIT DBGrid1->itemDelegate()->commitData(editor);
    Q_EMIT DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace zq::finance
