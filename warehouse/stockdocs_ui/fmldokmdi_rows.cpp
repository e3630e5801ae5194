// The rows, VAT-line and extra-cost grids of the stock-document window:
// their hints, keys and row commands, and the look-ups of the head fields.
// Every value goes into the engine's datasets; the window writes no
// database row itself.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgdbmemoedit.h"
#include "ui/framework/formdesc_gridplan.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/ldoklists.h"

#include <QAbstractItemDelegate>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using zq::db::Field;
using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogQuestion;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::stockdocs {

namespace {

// Any answer but Yes, closing the dialog included, counts as a refusal, so the deletions that ask
// through here go ahead only on a clear consent.
bool askYesNo(const QString& text, const QString& caption) {
    DialogQuestion q;
    q.text = text;
    q.caption = caption;
    return getUserDialogs().Ask(q) == DialogAnswer::Yes;
}

// The coded row fields whose Alt+O runs the broker's field look-up.
bool isCodedRowField(const QString& name) {
    // gridKey uses this list twice: these fields keep their own look-up even in a row that has no
    // item yet, and they are the ones passed to LookupForField. A field added here changes both.
    static const QStringList names = {
        QStringLiteral("ART_RIIGI_KOOD_P"), QStringLiteral("ISTAT_TEH_LIIK_KOOD"),
        QStringLiteral("TEGEVUSALA_KOOD"),  QStringLiteral("EMTAK_KOOD"),
        QStringLiteral("MM_KOOD"),          QStringLiteral("RIDA_LEPING_ID"),
        QStringLiteral("RIDA_PROJEKT_ID"),  QStringLiteral("OBJKL_KOOD"),
        QStringLiteral("OBJKL_KOOD_2"),     QStringLiteral("OBJKL_KOOD_3"),
        QStringLiteral("LAHTE_LADU"),       QStringLiteral("SIHT_LADU")};
    return names.contains(name);
}

// The subjects of the hints of the plain coded fields.
QString codedSubject(const QString& name) {
    static const std::pair<const char*, const char*> subjects[] = {
        {"SN_NUM", "Partii/seeria"},
        {"SERIAL_NUMBER", "Seerianumber"},
        {"ADDITIONAL_CODE", "Artikli lisakood"},
        {"ART_RIIGI_KOOD_P", "Artikli päritoluriik"},
        {"ISTAT_TEH_LIIK_KOOD", "INTRASTAT tehinguliik"},
        {"TEGEVUSALA_KOOD", "Tegevusala"},
        {"EMTAK_KOOD", "EMTAK"},
        {"MM_KOOD", "Müügimaks"},
        {"RIDA_LEPING_ID", "Leping"},
        {"RIDA_PROJEKT_ID", "Projekt"},
        {"OBJKL_KOOD", "Objekti klassifikaator"},
        {"OBJKL_KOOD_2", "Objekti klassifikaator 2"},
        {"OBJKL_KOOD_3", "Objekti klassifikaator 3"},
        {"LAHTE_LADU", "Lähteladu"},
        {"SIHT_LADU", "Sihtladu"}};
    for (const auto& [field, subject] : subjects)
        if (name == QLatin1String(field))
            return QString::fromUtf8(subject);
    // An empty subject tells UpdateGridHints that the field is not a coded one.
    return {};
}

// Sorting and column models may sit between the view and the data, so the proxies are peeled off
// one by one. A grid without a model, or over another kind of model, gives null.
zq::db::DataSetModel* dataSetModelOf(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<zq::db::DataSetModel*>(model);
}

} // namespace

// --- grids -------------------------------------------------------------------------------

QString TfmLDokMDI::gridName(QTableView* grid) const {
    // These names are the keys under which PrepareFieldEdit finds the grid in the form
    // description, and PickVatRate decides by them whether it may write. They must match the
    // description's spelling.
    if (grid == grRead)
        return QStringLiteral("L_DOK_READ");
    if (grid == grKaibemaksud)
        return QStringLiteral("L_DOK_KM");
    if (grid == grLisaKulud)
        return QStringLiteral("L_LISA_KULUD");
    return {};
}

zq::db::DataSet* TfmLDokMDI::gridDataSet(QTableView* grid) const {
    zq::db::DataSetModel* model = dataSetModelOf(grid);
    return model ? model->dataSet() : nullptr;
}

Field* TfmLDokMDI::selectedField(QTableView* grid) const {
    zq::db::DataSetModel* model = dataSetModelOf(grid);
    // Without a current cell there is no field, which is also the case in an empty grid; gridKey
    // relies on this null to start the first row.
    if (!model || !grid->currentIndex().isValid())
        return nullptr;
    return model->fieldAt(grid->currentIndex().column());
}

// Text in an open cell editor is not in the dataset yet. The editor is found as the focus widget
// inside the grid, and the delegate's signals make the view store its text and then close it. The
// commit has to come first, because closing alone would drop what was typed.
void TfmLDokMDI::commitGridEditor(QTableView* grid) {
    auto* editor = qobject_cast<QWidget*>(QApplication::focusWidget());
    if (!editor || editor == grid || !grid->isAncestorOf(editor))
        return;
    Q_EMIT grid->itemDelegate()->commitData(editor);
    Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TfmLDokMDI::postRowIfEditing() {
    if (!m_desktop)
        return;
    // Only a row with changes is posted. A new row the user has not touched stays in insert state,
    // so merely leaving the grid does not try to store an empty row.
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    if (rows.isActive() && rows.isEditing() && rows.isModified())
        rows.post();
}

void TfmLDokMDI::UpdateGridHints(QTableView* grid) {
    // The first label gets subject plus suffix, the second the keys. For ART_ID in an editable row
    // that is "Artikkel, sisesta kood, joonkood või nime osa" over "otsimiseks/vaatamiseks vajuta
    // Alt+O, laojäägid: Ctrl+J"; when read-only the first line is just "Artikkel".
    Field* field = selectedField(grid);
    if (!field)
        return;
    const QString name = field->fieldName();
    const auto* columns = qobject_cast<const zq::ui::TGridColumnsModel*>(grid->model());
    // A cell is read-only if the grid has no edit triggers, if its column is not editable, or if
    // the document is not being edited. A grid whose top model is not a TGridColumnsModel has no
    // column flags to ask and is judged by the other two.
    const bool readOnly = grid->editTriggers() == QAbstractItemView::NoEditTriggers ||
                          (columns && !columns->flags(grid->currentIndex()).testFlag(Qt::ItemIsEditable)) ||
                          !IsEditable();
    QString line2 = _("otsimiseks/vaatamiseks vajuta Alt+O");
    QString suffix = readOnly ? QString() : _(", sisesta kood");
    QString subject;
    if (name == QStringLiteral("KM_ID") || name == QStringLiteral("KM_KOOD")) {
        subject = _("Käibemaks");
        if (!readOnly)
            suffix += _(", määr või nime osa");
    } else if (name == QStringLiteral("ART_ID")) {
        subject = _("Artikkel");
        line2 += _(", laojäägid: Ctrl+J");
        if (!readOnly)
            suffix += _(", joonkood või nime osa");
    } else if (name == QStringLiteral("HIND_VAL") || name == QStringLiteral("HIND_VAL_KM")) {
        // A price from the price list only on the sales invoice.
        const bool priced = IsEditable() && m_formDesc.dokTyypKood == QStringLiteral("MYA") && m_desktop &&
                            !m_desktop->quLDokRead().value(QStringLiteral("ART_ID")).isNull();
        if (!priced)
            return;
        // The price hint replaces both standard texts: no code can be typed here, and the key is
        // Ctrl+N instead of Alt+O.
        subject = _("Artikli hind");
        suffix.clear();
        line2 = readOnly ? QString() : _("hinnakirjast otsimiseks/väärtustamiseks vajuta Ctrl+N");
    } else {
        subject = codedSubject(name);
        // Each column without a case above ends up here. The scale hint depends on the same
        // GetKoguseSisestusViis test that gridKey makes for F8, so the key is not advertised where
        // it would do nothing; keep the two in step.
        if (subject.isEmpty()) {
            // A quantity the workstation's scale can weigh or count tells its key.
            if (grid != grRead || GetKoguseSisestusViis() == 0)
                return;
            subject = _("Artikli kogus");
            suffix.clear();
            line2 = _("Koguse kaalumiseks vajuta: F8");
        }
    }
    lbInfo1->setText(subject + suffix);
    lbInfo2->setText(line2);
}

// The item column of the rows grid as the grid shows it, -1 when hidden.
int TfmLDokMDI::itemColumn(QTableView* grid) const {
    // Only the rows grid has an item column to find. The other grids, and a window not yet built,
    // get -1, which callers read as "keep your own column".
    if (grid != grRead || !m_readModel || !m_desktop)
        return -1;
    const int source = m_readModel->columnOf(m_desktop->quLDokRead().findField(QStringLiteral("ART_ID")));
    if (source < 0)
        return -1;
    // A column can be mapped through the proxies only as part of a cell, so row 0 stands in for
    // it. The grid therefore needs a row when this is called; gridKey calls it after adding one.
    QModelIndex at = m_readModel->index(0, source);
    std::vector<QAbstractProxyModel*> proxies;
    QAbstractItemModel* m = grid->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(m)) {
        proxies.push_back(proxy);
        m = proxy->sourceModel();
    }
    // The list runs from the view inwards, so it is walked backwards. With the view on A and A on
    // B, it holds A, B, and the index passes through B first and then A. A proxy that drops the
    // cell makes the index invalid and ends the walk.
    for (auto it = proxies.rbegin(); it != proxies.rend() && at.isValid(); ++it)
        at = (*it)->mapFromSource(at);
    if (!at.isValid() || grid->isColumnHidden(at.column()))
        return -1;
    return at.column();
}

// True means the key is used up and eventFilter stops it; false lets the grid handle it as usual.
// Alt+O is dealt with first because it also works inside a cell editor and in a document that is
// only being viewed, while the keys further down need an editable rows grid with no editor open.
bool TfmLDokMDI::gridKey(QTableView* grid, QKeyEvent* event) {
    if (!m_desktop)
        return false;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool inEditor = editor && grid->isAncestorOf(editor);
    Field* field = selectedField(grid);
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && event->key() == Qt::Key_O) {
        // In an empty rows grid the look-up starts the first row at the item.
        if (!field && grid == grRead && IsEditable() && m_desktop->quLDokRead().isEmpty()) {
            zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
            rows.append();
            const int c = m_readModel->columnOf(rows.findField(QStringLiteral("ART_ID")));
            grid->setCurrentIndex(grid->model()->index(0, c));
            field = selectedField(grid);
        }
        // Alt+O is swallowed even with nothing to look up, so it does not fall through to the
        // grid.
        if (!field)
            return true;
        QString typed;
        if (inEditor) {
            // The text must be read before the editor closes. It closes with RevertModelCache, so
            // a half-typed search word is not stored as the cell's value.
            typed = editor->text().trimmed();
            Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        } else {
            typed = field->asString().trimmed();
        }
        const QString name = field->fieldName();
        // A row without its item looks the item up from any column that has
        // no look-up of its own.
        Field* item = grid == grRead ? field->dataSet()->findField(QStringLiteral("ART_ID")) : nullptr;
        const bool itemless = item && item->isNull() && IsEditable() && name != QStringLiteral("KM_ID") &&
                              name != QStringLiteral("KM_KOOD") && !isCodedRowField(name);
        if (itemless) {
            // Text typed into some other column serves as the search word for the item. Without an
            // editor, typed holds the stored value of that other column, which says nothing about
            // the item, so the search starts empty.
            PickItem(*item, inEditor ? typed : QString());
        } else if (name == QStringLiteral("KM_ID") || name == QStringLiteral("KM_KOOD")) {
            PickVatRate(*field, gridName(grid), typed);
        } else if (name == QStringLiteral("ART_ID")) {
            PickItem(*field, typed);
        } else if (isCodedRowField(name)) {
            // This look-up writes into the field itself, so the row must be in edit state
            // beforehand. PickVatRate and PickItem call PrepareFieldEdit themselves, after the
            // choice, which lets them open for viewing too.
            if (PrepareFieldEdit(*field, gridName(grid), false))
                m_services.dmOtsija.LookupForField(field, typed, false, &m_desktop->trKanne());
        }
        // The look-up may have moved the current cell, as PickItem does, or filled the row, so the
        // hints are worked out again.
        UpdateGridHints(grid);
        return true;
    }
    // From here on the keys change rows. Inside an editor they belong to the text being typed.
    if (inEditor || !IsEditable() || grid != grRead)
        return false;
    if (event->key() == Qt::Key_F8 && mods == Qt::NoModifier) {
        const int viis = GetKoguseSisestusViis();
        // Without a way to read quantities, F8 is left to the grid.
        if (viis == 0)
            return false;
        SisestaKogus(viis);
        return true;
    }
    // A new row below the last one on Down or Insert, the first one when
    // the user starts typing in an empty grid.
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    const int rowCount = grid->model()->rowCount();
    // In a grid of 4 rows the last one is 3. An empty grid fits as well: the current row is -1 and
    // rowCount - 1 is -1, so Down makes the first row.
    const bool atLast = grid->currentIndex().row() == rowCount - 1;
    // With no current cell the column shown leftmost is taken, which after the user has moved
    // columns need not be logical column 0.
    int column = grid->currentIndex().isValid() ? grid->currentIndex().column()
                                                : grid->horizontalHeader()->logicalIndex(0);
    if ((event->key() == Qt::Key_Down && atLast && mods == Qt::NoModifier) ||
        event->key() == Qt::Key_Insert) {
        // This first posts a row still being edited. If that post throws, no row is added and the
        // current cell stays on the row that needs correcting.
        Lisarida1Click();
        // A new row starts at its item: the code typed next is the item's,
        // not free text of the column the cursor was in.
        if (const int art = itemColumn(grid); art >= 0)
            column = art;
        // The row just appended is taken to be the last one of the grid's model, so rowCount is
        // read again after the append.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, column));
        return true;
    }
    // The first printable key only creates the row and its current cell. The method then returns
    // false, so the same key press goes on to the view, which can begin editing with that
    // character and not lose it.
    if (rows.isEmpty() && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        rows.append();
        grid->setCurrentIndex(grid->model()->index(0, column));
    }
    return false;
}

// --- row commands ----------------------------------------------------------------------------

void TfmLDokMDI::Lisarida1Click() {
    if (!m_desktop || !IsEditable())
        return;
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    // The row in progress is stored explicitly, so an error in it shows up before a new row
    // exists.
    if (rows.isEditing())
        rows.post();
    rows.append();
}

void TfmLDokMDI::Salvestarida1Click() {
    if (!m_desktop)
        return;
    // The order matters: the open editor's text must reach the dataset before the post, or the row
    // would be stored with the cell's old value.
    commitGridEditor(grRead);
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    if (rows.isEditing())
        rows.post();
}

void TfmLDokMDI::Kustutarida1Click() {
    if (!m_desktop || !IsEditable())
        return;
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (!askYesNo(_("Kustutame dokumendi rea? "), _("Kinnita")))
        return;
    // A row still in insert state has never been posted, so there is nothing to delete and
    // cancelling discards it. Other rows are removed through the dataset.
    if (rows.state() == zq::db::DataSetState::Insert)
        rows.cancel();
    else
        rows.deleteRecord();
}

void TfmLDokMDI::btLisaKaibemaksClick() {
    if (!m_desktop || !IsEditable())
        return;
    zq::db::DataSet* km = gridDataSet(grKaibemaksud);
    if (!km || !km->isActive())
        return;
    // As with the goods rows, a VAT line being edited is posted before the next one is appended.
    if (km->isEditing())
        km->post();
    km->append();
    // The button took the focus with the click; it goes back to the grid so that typing lands in
    // the new line.
    grKaibemaksud->setFocus();
}

void TfmLDokMDI::btKustutaKaibemaksClick() {
    if (!m_desktop || !IsEditable())
        return;
    zq::db::DataSet* km = gridDataSet(grKaibemaksud);
    // Tested before the question, so the user is not asked to confirm a deletion when there is no
    // line.
    if (!km || !km->isActive() || km->isEmpty())
        return;
    if (!askYesNo(_("Kustutame käibemaksurea?"), _("Kinnita")))
        return;
    km->deleteRecord();
}

// --- look-ups ---------------------------------------------------------------------------------

bool TfmLDokMDI::PrepareFieldEdit(Field& field, const QString& gridName, bool refuseFormulaColumn) {
    // The look-ups pass through here before they write. True promises that the field's dataset is
    // in edit or insert state; false means nothing was changed. An empty grid name, as HeadLookup
    // passes for head fields, skips the description, and so does a grid the description does not
    // know.
    if (!gridName.isEmpty()) {
        if (const zq::ui::TGridDesc* grid = m_formDesc.screenForm().findGrid(gridName)) {
            // A grid not marked manual takes no values by hand, whatever its columns say.
            if (!grid->manual)
                return false;
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                const zq::ui::TGridColDesc* column = grid->Columns().Get(i);
                if (column->fieldName != field.fieldName())
                    continue;
                // A disabled column refuses in any case, a formula column only if the caller asks
                // for that; the look-ups here pass false. A field the description has no column
                // for is not refused, because it may be a hidden one behind the cell.
                if (!column->enabled || (refuseFormulaColumn && !column->formula.isEmpty()))
                    return false;
                break;
            }
        }
    }
    if (!IsEditable())
        return false;
    zq::db::DataSet& ds = *field.dataSet();
    // A row already being edited is left as it is, so values entered so far survive. An empty
    // dataset has no row to edit and gets one appended.
    if (!ds.isEditing()) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
    return true;
}

void TfmLDokMDI::PickVatRate(Field& field, const QString& gridName, const QString& text) {
    zq::ui::LookupRequest request;
    request.searchText = text;
    request.transaction = &m_desktop->trKanne();
    // The search comes before any change of state: cancelling it leaves the row neither in edit
    // state nor newly appended.
    const QString kmId = m_services.dmOtsija.FindKMMaar(request, false).trimmed();
    if (kmId.isEmpty())
        return;
    // Only the goods rows and the VAT lines accept a rate. Elsewhere the look-up just shows the
    // rates and the choice is dropped.
    if (gridName != QStringLiteral("L_DOK_READ") && gridName != QStringLiteral("L_DOK_KM"))
        return;
    if (!PrepareFieldEdit(field, gridName, false))
        return;
    zq::db::DataSet& ds = *field.dataSet();
    // The finder returns an id, so it belongs in KM_ID even when the cursor was in KM_KOOD. Only a
    // dataset without KM_ID gets the id as text in the field itself.
    if (Field* target = ds.findField(QStringLiteral("KM_ID")))
        target->setValue(kmId.toInt());
    else
        field.setText(kmId);
}

// An item chooser of a row: the typed text, in the document's transaction,
// over the stock of the row's source warehouse, else the document's.
zq::registers::TArtikkelPickArgs TfmLDokMDI::rowItemPickArgs(const QString& text,
                                                             const zq::db::DataSet& rows) const {
    zq::registers::TArtikkelPickArgs args;
    args.text = text;
    args.transaction = &m_desktop->trKanne();
    // A missing warehouse reads as 0. A row with 5 searches the stock of 5; a row with 0 under a
    // head with 3 searches that of 3. Callers must make sure m_desktop exists, since its
    // transaction is taken above without a test.
    const int own = rows.value(QStringLiteral("LAHTE_LADU")).toInt();
    args.warehouseId = own > 0 ? own : headValue(QStringLiteral("LAHTE_LADU")).toInt();
    return args;
}

// Only chooses and returns the item, writing nothing into the row. An empty string stands for a
// cancelled choice as well as for a broker without a warehouse picker.
QString TfmLDokMDI::PickArtikkel(const QString& text) {
    auto* broker = dynamic_cast<zq::warehouse::TdmOtsijaLadu*>(&m_services.dmOtsija);
    if (!broker || !m_desktop)
        return {};
    return broker->PickArtikkel(rowItemPickArgs(text, m_desktop->quLDokRead()));
}

// The item picker of the warehouse broker with the typed text and the
// row's source warehouse; while the document is editable several items may
// be chosen at once, each into a row of its own.
void TfmLDokMDI::PickItem(Field& field, const QString& text) {
    auto* broker = dynamic_cast<zq::warehouse::TdmOtsijaLadu*>(&m_services.dmOtsija);
    // A broker without the warehouse picker falls back to the general field look-up. That one
    // writes the field directly, so the row is prepared first; the path below prepares it after
    // the choice.
    if (!broker) {
        if (PrepareFieldEdit(field, QStringLiteral("L_DOK_READ"), false))
            m_services.dmOtsija.LookupForField(&field, text, false, &m_desktop->trKanne());
        return;
    }
    zq::db::DataSet& rows = *field.dataSet();
    QStringList selection;
    zq::warehouse::TArtikkelPickArgs args = rowItemPickArgs(text, rows);
    // Passing a list is what allows several items to be chosen. In a read-only document it stays
    // null and the picker serves for viewing; PrepareFieldEdit then refuses the result below.
    if (IsEditable())
        args.selection = &selection;
    zq::warehouse::TArtikkelPickResult result;
    const QString artId = broker->PickArtikkel(args, &result);
    if (artId.isEmpty() || !PrepareFieldEdit(field, QStringLiteral("L_DOK_READ"), false))
        return;
    // A single choice is put in the form the list entries have, item and unit joined by "=", for
    // example "17=tk", so the loop below handles both cases alike.
    if (selection.isEmpty())
        selection << artId + u'=' + result.yhik;
    // The cell is remembered now because the rows appended in the loop may move the current one.
    const int startRow = grRead->currentIndex().row();
    const int column = grRead->currentIndex().column();
    const bool several = selection.size() > 1;
    // PrepareFieldEdit has left the current row in edit state, so the first item goes there. With
    // three items that row is filled and posted, then two more are appended and posted. A single
    // item stays unposted, so the user can go on with its quantity and price.
    for (const QString& entry : std::as_const(selection)) {
        if (!rows.isEditing())
            rows.append();
        // An entry without "=" is the item alone, and the row's unit is not touched. Otherwise the
        // unit is written after the item, so the one picked stands even if setting the item writes
        // another.
        const int eq = entry.indexOf(u'=');
        rows.setValue(QStringLiteral("ART_ID"), eq < 0 ? entry : entry.left(eq));
        if (zq::db::Field* yhik = rows.findField(QStringLiteral("YHIK")); yhik && eq >= 0)
            yhik->setValue(entry.mid(eq + 1));
        if (several)
            rows.post();
    }
    // After several items the cursor returns to the row it started from. A start row of -1 means
    // there was no current cell to return to.
    if (several && startRow >= 0)
        grRead->setCurrentIndex(grRead->model()->index(startRow, column));
}

void TfmLDokMDI::HeadLookup(const QString& fieldName) {
    if (!m_desktop || !IsEditable())
        return;
    zq::db::QueryDataSet& head = m_desktop->quLDokHead();
    Field* field = head.findField(fieldName);
    if (!field)
        return;
    // A locked partner control also blocks its look-up; otherwise Alt+O would get round the lock.
    if (fieldName == QStringLiteral("PART_ID")) {
        THeadField* f = headField(fieldName);
        if (f && !f->control->isEnabled())
            return;
    }
    // A person is looked up among a partner's people, so the partner has to be there first. This
    // is tested before PrepareFieldEdit, and the head is not put into edit state for nothing.
    if (fieldName == QStringLiteral("ISIK_ID") && head.value(QStringLiteral("PART_ID")).isNull()) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Määra partner"), _("VIGA"));
        return;
    }
    // The head belongs to no grid, so only the document's editability is checked here.
    if (!PrepareFieldEdit(*field, {}, false))
        return;
    m_services.dmOtsija.LookupForField(field, field->asString().trimmed(), true, &m_desktop->trKanne());
    // The value just chosen may decide which other controls are open, so their state is worked out
    // afresh.
    UpdateControls();
}

bool TfmLDokMDI::headKey(QWidget* control, QKeyEvent* event) {
    if (!(event->modifiers() & Qt::AltModifier) || event->key() != Qt::Key_O)
        return false;
    // The control is matched to its field through the head field list. Once matched, the key
    // counts as used even if HeadLookup declined; an unknown control leaves it to the normal
    // handling.
    for (const THeadField& f : m_headFields)
        if (f.control == control) {
            HeadLookup(f.entry);
            return true;
        }
    return false;
}

void TfmLDokMDI::EditDescriptionMemo(int number) {
    if (!m_desktop)
        return;
    // The number picks the field: 2 gives L_DOK_KIRJELDUS2. A window whose description lacks that
    // field, or a dataset without it, simply does nothing.
    const QString fieldName = QStringLiteral("L_DOK_KIRJELDUS%1").arg(number);
    THeadField* f = headField(fieldName);
    zq::db::QueryDataSet& head = m_desktop->quLDokHead();
    Field* field = head.findField(fieldName);
    if (!f || !field)
        return;
    // A read-only document still opens the memo, for reading. Only an editable one puts the head
    // into edit state, and it does so before the dialog, which works on the field itself.
    const bool readOnly = !IsEditable();
    if (!readOnly && !head.isEditing())
        head.edit();
    zq::ui::TdlgDbMemoEdit::editField(this, field, f->label ? f->label->text() : fieldName, readOnly);
}

// --- sorting ---------------------------------------------------------------------------------

void TfmLDokMDI::SortRowsBy(const QString& field) {
    if (!m_desktop || field.isEmpty())
        return;
    // Pending changes are posted before the order changes, so that they are stored with their own
    // row.
    postRowIfEditing();
    m_desktop->SorteeriRead(field);
}

void TfmLDokMDI::mnuSortReadAktiivneVeergClick() {
    Field* field = selectedField(grRead);
    // The focus may be on the grid or on an editor inside it. A current cell alone is not enough:
    // the grid keeps one after the user has gone elsewhere, and sorting by it would come as a
    // surprise.
    const bool inGrid = grRead->hasFocus() || grRead->isAncestorOf(QApplication::focusWidget());
    if (!inGrid || !field) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Ühtegi veergu pole valitud"), _("Viga"));
        return;
    }
    SortRowsBy(field->fieldName());
}

void TfmLDokMDI::mnuSortReadLisamiseJarjestusesClick() {
    if (!m_desktop)
        return;
    // Going back to the order of entry needs the pending row stored for the same reason as in
    // SortRowsBy.
    postRowIfEditing();
    m_desktop->SorteeriLisamiseJarjestuses();
}

// --- extra costs -------------------------------------------------------------------------------

void TfmLDokMDI::AddCostWindow(TfmLDokMDI* costWindow) {
    if (!costWindow)
        return;
    const int id = costWindow->GetHeadId();
    // A live window already listed under this id keeps its place; an entry is replaced only when
    // its window is gone. The back link to this window is set in either case.
    if (!m_costWindows.contains(id) || !m_costWindows.value(id))
        m_costWindows.insert(id, costWindow);
    costWindow->m_masterWindow = this;
}

void TfmLDokMDI::RemoveCostWindow(TfmLDokMDI* costWindow) {
    // The search goes by window and not by id, because a window's head id can differ from the one
    // it was listed under. Entries whose window no longer exists are swept out on the way. erase()
    // returns the next entry, so the iterator advances only when nothing was removed.
    for (auto it = m_costWindows.begin(); it != m_costWindows.end();) {
        if (it.value() == costWindow || !it.value())
            it = m_costWindows.erase(it);
        else
            ++it;
    }
}

// Links a cost document: the user picks it, its window opens, and its link
// row is made (or the existing one refreshed) with the cost it brings.
void TfmLDokMDI::btLisaLisakuluClick() {
    if (!IsEditable()) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Pane dokument muutmise seisu"), _("Viga"));
        return;
    }
    if (!m_services.host)
        return;
    const int chosen = m_services.host->PickLDok();
    if (chosen <= 0)
        return;
    TfmLDokMDI* costWindow = m_services.host->OpenLDok(chosen);
    // A document cannot be its own extra cost.
    if (!costWindow || costWindow == this)
        return;
    zq::db::QueryDataSet& lisa = m_desktop->quLDokLisa();
    if (!lisa.isActive())
        lisa.open();
    // A link row still being edited is posted before the scan moves the cursor off it.
    if (lisa.isEditing())
        lisa.post();
    const int costId = costWindow->GetHeadId();
    bool found = false;
    // The assignment inside the condition is intended: on a match the loop breaks with found true
    // and the cursor on that row. Without a match the cursor ends past the last row and found is
    // false.
    for (lisa.first(); !lisa.eof(); lisa.next())
        if ((found = lisa.value(QStringLiteral("KULUDOK_ID")).toInt() == costId))
            break;
    // Choosing a document that is already linked refreshes its row, so the same cost is not
    // counted twice. A new row gets both ids before FillExtraCostRow fills in the label and the
    // amounts.
    if (found) {
        lisa.edit();
    } else {
        lisa.append();
        lisa.setValue(QStringLiteral("OMANIK_ID"), GetHeadId());
        lisa.setValue(QStringLiteral("KULUDOK_ID"), costId);
    }
    try {
        FillExtraCostRow(*costWindow);
        lisa.post();
    } catch (...) {
        // A failed rate look-up or post must not leave a half-filled row open, because a later
        // step would post it. The error still goes on to the caller.
        if (lisa.isEditing())
            lisa.cancel();
        throw;
    }
    linkCostWindow(costWindow, true);
}

// Ties the two windows together: this one lists the cost window, and the cost window remembers its
// master and the id it was linked under. The commit is asked for only when a link row has just
// been written; commitRetaining stores it and keeps the transaction usable for the editing that
// goes on.
void TfmLDokMDI::linkCostWindow(TfmLDokMDI* costWindow, bool commit) {
    AddCostWindow(costWindow);
    costWindow->m_masterLinkId = costWindow->GetHeadId();
    if (commit && m_desktop->trKanne().isActive())
        m_desktop->trKanne().commitRetaining();
}

void TfmLDokMDI::btMuudaLIsakuluClick() {
    zq::db::QueryDataSet& lisa = m_desktop->quLDokLisa();
    if (!lisa.isActive() || lisa.isEmpty() || !m_services.host)
        return;
    // Opening the linked document changes no row here, so it works without edit state and the link
    // is made without a commit.
    if (TfmLDokMDI* costWindow = m_services.host->OpenLDok(lisa.value(QStringLiteral("KULUDOK_ID")).toInt());
        costWindow && costWindow != this)
        linkCostWindow(costWindow, false);
}

void TfmLDokMDI::btKustutaLisakuluClick() {
    if (!IsEditable()) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Pane dokument muutmise seisu"), _("Viga"));
        return;
    }
    zq::db::QueryDataSet& lisa = m_desktop->quLDokLisa();
    if (!lisa.isActive() || lisa.isEmpty())
        return;
    if (!askYesNo(_("Kas soovid kõrvaldada seose lisakulu dokumendiga?\nLisakulu dokument ise jääb "
                    "muutmatuna alles."),
                  _("Kinnita")))
        return;
    // Read before the deletion, because afterwards the dataset stands on another row or on none.
    const int costId = lisa.value(QStringLiteral("KULUDOK_ID")).toInt();
    lisa.deleteRecord();
    m_costWindows.remove(costId);
}

// The link row from the cost document: its label, and its acquisition
// extra costs in this document's base currency, negative when the cost
// document only issues goods into a document that receives them; the part
// that falls here leaves out what other documents already carry.
void TfmLDokMDI::FillExtraCostRow(TfmLDokMDI& costWindow) {
    // Works on the current link row, which the caller must have put into edit or insert state and
    // must post or cancel afterwards.
    zq::db::QueryDataSet& lisa = m_desktop->quLDokLisa();
    const QString tegNimi = costWindow.headText(QStringLiteral("DOK_TEG_NIMI"));
    const QString tegNr = costWindow.headText(QStringLiteral("DOK_TEG_NR"));
    // Name and number each have a fallback of their own. "Arve" and "A-12" give "Arve A-12";
    // without them the type code and DOK_NR take their places. The trim below removes the space
    // left over when one half is empty.
    const QString label =
        (tegNimi.isEmpty() ? costWindow.headText(QStringLiteral("DOK_TYYP_KOOD")) : tegNimi) + u' ' +
        (tegNr.isEmpty() ? costWindow.headText(QStringLiteral("DOK_NR")) : tegNr);
    lisa.setValue(QStringLiteral("LISA_DOK_TEG_NIMI"), label.trimmed());
    const QDate kuup = costWindow.headValue(QStringLiteral("DOK_KUUP")).toDate();
    const QString fromVal = costWindow.headText(QStringLiteral("PVAL_KOOD"));
    const QString toVal = headText(QStringLiteral("PVAL_KOOD"));
    // The rate stays 1 when the base currencies are equal or one of them is unknown. Otherwise it
    // converts from the cost document's to this one's, as of the cost document's date and not
    // today's.
    zq::Decimal rate = zq::Decimal::fromInt(1);
    if (!fromVal.isEmpty() && !toVal.isEmpty() && fromVal != toVal)
        rate = m_desktop->journal().GetKurss(fromVal, toVal, kuup);
    // Goods only leave when there is a source warehouse and no target. A cost document with target
    // 0 and source 2, linked to a document with target 4, gets the sign -1; with any target of its
    // own it gets 1.
    const bool onlyIssues = costWindow.headValue(QStringLiteral("SIHT_LADU")).toInt() <= 0 &&
                            costWindow.headValue(QStringLiteral("LAHTE_LADU")).toInt() > 0;
    const bool receives = headValue(QStringLiteral("SIHT_LADU")).toInt() > 0;
    const zq::Decimal sign = zq::Decimal::fromInt(onlyIssues && receives ? -1 : 1);
    // A cost document in its base currency may carry its extra costs only in
    // the document-currency total.
    QVariant stored = costWindow.headValue(QStringLiteral("SOETUSE_LISAKULUD"));
    const QString costVal = costWindow.headText(QStringLiteral("VAL_KOOD"));
    // The fallback is allowed only when the document currency is empty or equals the base
    // currency, because then both totals are in the same money. A document in another currency
    // keeps its 0, since its currency total would need a rate of its own.
    if (zq::Decimal::fromVariant(stored).value_or(zq::Decimal()).isZero() &&
        (costVal.isEmpty() || costVal == fromVal))
        stored = costWindow.headValue(QStringLiteral("SOETUSE_LISAKULUD_VAL"));
    // A missing or unreadable amount counts as 0.
    const zq::Decimal total = zq::Decimal::fromVariant(stored).value_or(zq::Decimal());
    lisa.fieldByName(QStringLiteral("KULUDOK_LISAKULUD_KOKKU")).setAsDecimal(total * rate * sign);
    // The part carried elsewhere is taken off before the rate is applied, so it counts in the cost
    // document's currency. With a total of 100, 30 passed on and a rate of 2, the row gets 200 as
    // the whole and 140 as its own share; with the sign -1 these are -200 and -140.
    const zq::Decimal passedOn =
        m_lists->PassedOnExtraCosts(m_desktop->trKanne(), costWindow.GetHeadId(), GetHeadId());
    lisa.fieldByName(QStringLiteral("LISA_SOETUSE_LISAKULUD")).setAsDecimal(sign * rate * (total - passedOn));
}

void TfmLDokMDI::RefreshExtraCostRow(TfmLDokMDI& costWindow, int linkId) {
    zq::db::QueryDataSet& lisa = m_desktop->quLDokLisa();
    if (!lisa.isActive())
        lisa.open();
    // A link row in progress is stored first, so its changes are not mixed with the refresh.
    if (lisa.isEditing())
        lisa.post();
    bool found = false;
    for (; !lisa.eof(); lisa.next())
        if ((found = lisa.value(QStringLiteral("KULUDOK_ID")).toInt() == linkId))
            break;
    // No row under that id means the link is gone, and a refresh must not bring it back.
    if (!found)
        return;
    lisa.edit();
    try {
        // linkId is the id the row was linked under, while the window may show a document with
        // another id by now. The row is pointed to the present one before its amounts are worked
        // out.
        lisa.setValue(QStringLiteral("KULUDOK_ID"), costWindow.GetHeadId());
        FillExtraCostRow(costWindow);
        lisa.post();
    } catch (...) {
        // As when linking, a failure drops the changes to the row and passes the error on.
        if (lisa.isEditing())
            lisa.cancel();
        throw;
    }
}

void TfmLDokMDI::UnlinkExtraCost(int linkId) {
    zq::db::QueryDataSet& lisa = m_desktop->quLDokLisa();
    if (!lisa.isActive())
        lisa.open();
    // Deleting moves the cursor, so the loop must stop right after it. One row is enough, because
    // btLisaLisakuluClick refreshes an existing link and adds no second one.
    for (lisa.first(); !lisa.eof(); lisa.next())
        if (lisa.value(QStringLiteral("KULUDOK_ID")).toInt() == linkId) {
            lisa.deleteRecord();
            break;
        }
    // The window is forgotten even if no link row was found. Unlike btKustutaLisakuluClick, this
    // method neither asks the user nor tests for edit state; that is up to the caller.
    m_costWindows.remove(linkId);
}

// --- events --------------------------------------------------------------------------------------

bool TfmLDokMDI::eventFilter(QObject* watched, QEvent* event) {
    // Events reach the filter while the window is still being laid out, before every grid exists.
    if (grRead && watched == grRead->horizontalHeader()->viewport() &&
        event->type() == QEvent::MouseButtonPress)
        m_columnMoved = false;
    // Events come from the grid itself, its viewport and its cell editors, so a widget inside a
    // grid counts as that grid. Only what lies outside the grids goes on to the head field
    // branches.
    QTableView* grid = nullptr;
    for (QTableView* g : {grRead, grKaibemaksud, grLisaKulud})
        if (g &&
            (watched == g || (watched->isWidgetType() && g->isAncestorOf(static_cast<QWidget*>(watched)))))
            grid = g;
    if (grid) {
        if (event->type() == QEvent::KeyPress) {
            // Set only when gridKey returns, so a key whose handling throws is not taken as used
            // and goes on to the base class.
            bool handled = false;
            zq::ui::runGuarded([&] { handled = gridKey(grid, static_cast<QKeyEvent*>(event)); });
            if (handled)
                return true;
        } else if (event->type() == QEvent::FocusIn && watched == grid) {
            zq::ui::runGuarded([&] { UpdateGridHints(grid); });
        } else if (event->type() == QEvent::FocusOut && watched == grid &&
                   !grid->isAncestorOf(QApplication::focusWidget())) {
            // Focus passing to the grid's own cell editor is not leaving it, which is why the
            // condition excludes that case. On a real exit the hints are cleared, and a changed
            // goods row is posted so that it does not hang unsaved while the user works elsewhere.
            lbInfo1->clear();
            lbInfo2->clear();
            if (grid == grRead)
                zq::ui::runGuarded([&] { postRowIfEditing(); });
        }
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // Keys outside the grids are offered to the head fields, where headKey picks out Alt+O.
        bool handled = false;
        zq::ui::runGuarded(
            [&] { handled = headKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)); });
        if (handled)
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // A press on one of the three description fields opens the memo dialog and is used up.
        // Where the field's button is disabled, the press goes on as usual.
        for (int n = 1; n <= 3; ++n)
            if (THeadField* memo = headField(QStringLiteral("L_DOK_KIRJELDUS%1").arg(n));
                memo && memo->control == watched && memo->button->isEnabled()) {
                zq::ui::runGuarded([&] { EditDescriptionMemo(n); });
                return true;
            }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

// The engine's current row selected in the rows grid, through the grid's
// sorting or filtering models, in the current (or first shown) column.
void TfmLDokMDI::ShowCurrentRow() {
    if (!Desktop() || !grRead || !grRead->model())
        return;
    const int row = Desktop()->quLDokRead().currentRow();
    // A negative row means the engine has no current one, and the selection stays as it was.
    if (row < 0)
        return;
    // The grid may show the rows through sorting or filtering models.
    std::vector<QAbstractProxyModel*> proxies;
    QAbstractItemModel* model = grRead->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model)) {
        proxies.push_back(proxy);
        model = proxy->sourceModel();
    }
    // The engine counts rows in its own order, so the index is made on the innermost model and
    // then led outwards through the proxies, as in itemColumn. Using the row number directly on
    // the grid would select a wrong row once it is sorted.
    QModelIndex at = model->index(row, 0);
    for (auto it = proxies.rbegin(); it != proxies.rend() && at.isValid(); ++it)
        at = (*it)->mapFromSource(at);
    // The row may be filtered out of the grid, and then nothing is selected.
    if (!at.isValid())
        return;
    // A current column is kept, so the cursor moves only up or down. Otherwise the loop walks the
    // headers in the order they are shown and stops at the first that is not hidden.
    int column = grRead->currentIndex().isValid() ? grRead->currentIndex().column() : -1;
    const QHeaderView* header = grRead->horizontalHeader();
    for (int visual = 0; column < 0 && visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            column = header->logicalIndex(visual);
    // With all columns hidden the loop finds none and column is still -1; column 0 then stands in
    // to keep the index valid.
    grRead->setCurrentIndex(at.siblingAtColumn(std::max(column, 0)));
}

} // namespace zq::stockdocs
