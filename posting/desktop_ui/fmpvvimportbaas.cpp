/*
 * Turns the typed filters into one select over the module's rows and dresses up the result for the
 * grid. A search runs in a fixed order: BuildSelectSQL collects the filter and keeps the built
 * select, BindSearchParams binds that same select's values, and AfterQueryOpen labels, hides and
 * formats the columns before it refills the sort choice. Importing and marking needs go through
 * the shared import module, then run the query again so that the grid shows what was written. The
 * sort travels as a column label in a hidden edit and becomes a field name only when the filter is
 * collected.
 */
#include "posting/desktop_ui/fmpvvimportbaas.h"

#include "core/db/column_captions.h"
#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/pvvkogu_select.h"
#include "posting/payments/dmpvvimport.h"
#include "ui/framework/fmpvvsetvajakont.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using zq::util::_;

namespace zq::posting {

namespace {

// The labels the list gives its columns; a column without one shows its name.
const std::pair<const char*, const char*> kLabels[] = {
    {"COMMENTS", "ImpordiSelgitus"},
    {"OPERATSIOON", "OPER"},
    {"VALUUTA", "VAL"},
    {"DEB_KRE", "DebKre"},
    {"PARTNER_PANK", "PARTNER_PANK_KONTO"},
    {"STARTED", "Imporditud"},
    {"MADE_BY", "Importija"},
    {"OPER_NIMI", "OPERATSIOONI_NIMI"},
};

// The sub-ledger columns, shown only to a company that keeps a sub-ledger;
// the keys of the sub-ledger rows they made stay hidden.
const char* const kResColumns[] = {"RES_OPT", "VAJA_RESKONTRASSE_KANDA", "KANTUD_RESKONTRASSE"};

// The column a sort label names: the one given that label, else the column
// of that name.
QString columnOfLabel(const QString& label) {
    // The match is exact and case-sensitive: "VAL" gives VALUUTA, while "SUMMA" has no entry in
    // kLabels and comes back as it is. An empty label stays empty, which means no chosen sort.
    const QString text = label.trimmed();
    for (const auto& [column, caption] : kLabels)
        if (text == QLatin1String(caption))
            return QLatin1String(column);
    return text;
}

// Places one caption and edit pair; four pairs fill a grid row, each taking two columns. With at =
// 9 the row is 9 / 4 = 2 and the label's column is (9 % 4) * 2 = 2, so the edit stands in column
// 3. The new widgets have no parent yet; the layout gives them one.
QLineEdit* addFilter(QGridLayout* grid, int at, const char* name, const QString& caption,
                     QWidget* beside = nullptr) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    const int row = at / 4, column = (at % 4) * 2;
    grid->addWidget(label, row, column);
    if (beside) {
        // A grid cell holds one item, so the edit and its button share a holder widget and keep
        // the two-column step of the other filters.
        auto* both = new QWidget;
        auto* box = new QHBoxLayout(both);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(1);
        box->addWidget(edit);
        box->addWidget(beside);
        grid->addWidget(both, row, column + 1);
    } else {
        grid->addWidget(edit, row, column + 1);
    }
    return edit;
}

} // namespace

// --- the entry number's drawing -------------------------------------------------------

bool TPvvKoguDelegate::struckOut(const QModelIndex& index) const {
    // Needs the dataset's model directly under the view: through a proxy model the cast gives null
    // and nothing is struck out.
    const auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
    if (!model || index.data(zq::db::DataSetModel::FieldNameRole).toString() != QLatin1String("KANDE_NR"))
        return false;
    zq::db::DataSet* ds = model->dataSet();
    // A line without an entry number has nothing to strike, so its null KANDE_STATE must not count
    // as a missing entry.
    if (!ds || index.data(zq::db::DataSetModel::ValueRole).isNull())
        return false;
    const zq::db::Field* state = ds->findField(QStringLiteral("KANDE_STATE"));
    if (!state || index.row() >= ds->fetchedCount())
        return false;
    // Read by the painted row's number, not from the current record, because the grid paints many
    // rows while the dataset stands on one.
    const QVariant v = ds->rowValue(index.row(), *state);
    return v.isNull() || v.toInt() == 2;
}

void TPvvKoguDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base fills in the font first; a strike-out set before this call could be overwritten.
    FieldItemDelegate::initStyleOption(option, index);
    if (struckOut(index))
        option->font.setStrikeOut(true);
}

// --- the window ------------------------------------------------------------------------

TfmPvvImportBaas::TfmPvvImportBaas(zq::ui::TWindowServices& services, TdmPvvImport& module,
                                   zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                                   QWidget* owner, int mode)
    : zq::ui::TfmListTransBaas(services, owner)
    , m_module(module)
    , m_dm(dm)
    , m_otsija(otsija) {
    setObjectName(QStringLiteral("fmPvvImportBaas"));
    setWindowTitle(_("Pangaväljavõtete impordi vahetabel"));
    // The dataset and its transaction belong to the module, so what an import or a need marker
    // does there concerns the same rows this window lists.
    DataSource1->setDataSet(&module.quPvvKogu());
    SetTransaction(&module.trPvvImport());
    SetMode(mode);
    buildSearchPanel();
    btImpordi = new QPushButton(_("&Impordi"), Panel2);
    btImpordi->setObjectName(QStringLiteral("btImpordi"));
    addButton(btImpordi);
    zq::ui::connectGuarded(btImpordi, &QPushButton::clicked, this, &TfmPvvImportBaas::btImpordiClick);
    btCancel->setText(_("Sulge"));
    // Choosing a row means nothing here, as AcceptChoice is empty, so the button is disabled as
    // well as hidden.
    btOk->setVisible(false);
    btOk->setEnabled(false);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate; the grid is given as parent so that the
    // delegate is deleted with it.
    DBGrid1->setItemDelegate(new TPvvKoguDelegate(DBGrid1));
    resize(1000, 560);
}

TfmPvvImportBaas::~TfmPvvImportBaas() = default;

// Puts the button directly before btCancel, so buttons added one after another stand in the order
// of the calls. Panel2 must already have a box layout, since the cast is not checked. If btCancel
// is not in that row, indexOf gives -1 and the button goes to the end.
void TfmPvvImportBaas::addButton(QPushButton* button) {
    button->setAutoDefault(false);
    auto* row = static_cast<QBoxLayout*>(Panel2->layout());
    const int at = row->indexOf(btCancel);
    row->insertWidget(at < 0 ? row->count() : at, button);
}

void TfmPvvImportBaas::buildSearchPanel() {
    auto* fields = new QWidget(Panel1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    btValuuta = new QToolButton;
    btValuuta->setObjectName(QStringLiteral("btValuuta"));
    btValuuta->setText(QStringLiteral("..."));
    int at = 0;
    edTehinguKuup = addFilter(grid, at++, "edTehinguKuup", _("Tehingu kp:"));
    edPvvKuup = addFilter(grid, at++, "edPvvKuup", _("Väljavõtte kp:"));
    edOmaPangakonto = addFilter(grid, at++, "edOmaPangakonto", _("Oma pangakonto:"));
    edPartner = addFilter(grid, at++, "edPartner", _("Partneri nimi:"));
    edDokNr = addFilter(grid, at++, "edDokNr", _("Dokumendi nr:"));
    edSumma = addFilter(grid, at++, "edSumma", _("Summa:"));
    edPartnerPank = addFilter(grid, at++, "edPartnerPank", _("Partn.pangakonto:"));
    edKliendiViide = addFilter(grid, at++, "edKliendiViide", _("Viitenumber:"));
    edSelgitus = addFilter(grid, at++, "edSelgitus", _("Selgitus:"));
    edValuuta = addFilter(grid, at++, "edValuuta", _("Valuuta:"), btValuuta);
    edOperatsioon = addFilter(grid, at++, "edOperatsioon", _("Operatsioon:"));
    edImporditudKuup = addFilter(grid, at++, "edImporditudKuup", _("Imporditud kp:"));
    edDebKre = addFilter(grid, at++, "edDebKre", _("DebKre:"));
    edBtcDomain = addFilter(grid, at++, "edBtcDomain", _("BTC Domain:"));
    edBtcFamily = addFilter(grid, at++, "edBtcFamily", _("BTC Family:"));
    edBtcSubfamily = addFilter(grid, at++, "edBtcSubfamily", _("BTC Subfamily:"));
    cbSorteeri = new QComboBox;
    cbSorteeri->setObjectName(QStringLiteral("cbSorteeri"));
    auto* lbSorteeri = new QLabel(_("Sorteeri:"));
    lbSorteeri->setBuddy(cbSorteeri);
    // After the sixteen filters at is 16, which puts the sort choice at the start of the fifth row
    // (16 / 4 = 4, column 0).
    grid->addWidget(lbSorteeri, at / 4, (at % 4) * 2);
    grid->addWidget(cbSorteeri, at / 4, (at % 4) * 2 + 1);
    edOrderBy = new QLineEdit(fields);
    edOrderBy->setObjectName(QStringLiteral("edOrderBy"));
    edOrderBy->setVisible(false);
    addSearchControls({fields});

    // Must come after the edits are created, as findChildren sees only those that exist. edOrderBy
    // is left out because code sets its text; the sort handler below reports that change itself.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != edOrderBy)
            connect(e, &QLineEdit::textChanged, this, [this] { edTehinguKuupChange(); });
    // The activated signal comes from the user's choice only, so refilling the list in
    // fillSortChoice does not mark the search as changed.
    connect(cbSorteeri, &QComboBox::activated, this, [this](int) {
        edOrderBy->setText(cbSorteeri->currentText());
        edTehinguKuupChange();
    });
    zq::ui::connectGuarded(btValuuta, &QToolButton::clicked, this, &TfmPvvImportBaas::edValuutaBtnClick);
}

void TfmPvvImportBaas::RegisterSaveControls() {
    zq::ui::TfmListTransBaas::RegisterSaveControls();
    // The second names are the keys the values are saved under; renaming one loses what users have
    // saved for that filter.
    const std::pair<QLineEdit*, const char*> saved[] = {
        {edTehinguKuup, "TEHINGU_KUUP"},
        {edPvvKuup, "PVV_KUUP"},
        {edOmaPangakonto, "OMA_PANGAKONTO"},
        {edPartner, "PARTNER"},
        {edDokNr, "DOK_NR"},
        {edSumma, "SUMMA"},
        {edPartnerPank, "PARTNER_PANK"},
        {edKliendiViide, "KLIENDI_VIIDE"},
        {edSelgitus, "SELGITUS"},
        {edValuuta, "VALUUTA"},
        {edOperatsioon, "OPERATSIOON"},
        {edImporditudKuup, "IMPORDI_KUUP"},
        {edDebKre, "DEB_KRE"},
        {edBtcDomain, "BTC_DOMAIN"},
        {edBtcFamily, "BTC_FAMILY"},
        {edBtcSubfamily, "BTC_SUBFAMILY"},
        {edOrderBy, "_ORDER_BY"},
    };
    for (const auto& [edit, key] : saved)
        AddSaveControl(edit, QLatin1String(key), QString());
}

void TfmPvvImportBaas::SetupEditButtons() {
    // The base must run first, or it could show or enable again the buttons switched off below.
    zq::ui::TfmListTransBaas::SetupEditButtons();
    // The staged lines are written by imports only.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->setVisible(false);
            b->setEnabled(false);
        }
}

void TfmPvvImportBaas::SetResult() {
    // On a closed or empty list ResultKey keeps its earlier value.
    zq::db::DataSet* ds = GetDataSet();
    if (ds && ds->isActive() && !ds->isEmpty())
        ResultKey = ds->value(QStringLiteral("PVV_REA_ID")).toString().trimmed();
}

// Hands the texts over as typed; the collation and the date separators go along for the select's
// builder. The sort label is resolved in two steps: first by kLabels, then, on an open dataset, by
// the fields' own labels and captions, where the first match wins. A label found in neither place
// goes on unchanged.
TPvvKoguFilter TfmPvvImportBaas::filter() {
    TPvvKoguFilter f;
    f.tehinguKuup = edTehinguKuup->text();
    f.pvvKuup = edPvvKuup->text();
    f.imporditudKuup = edImporditudKuup->text();
    f.omaPangakonto = edOmaPangakonto->text();
    f.partner = edPartner->text();
    f.dokNr = edDokNr->text();
    f.partnerPank = edPartnerPank->text();
    f.kliendiViide = edKliendiViide->text();
    f.selgitus = edSelgitus->text();
    f.valuuta = edValuuta->text();
    f.operatsioon = edOperatsioon->text();
    f.debKre = edDebKre->text();
    f.summa = edSumma->text();
    f.btcDomain = edBtcDomain->text();
    f.btcFamily = edBtcFamily->text();
    f.btcSubfamily = edBtcSubfamily->text();
    f.naitaKonteeritus = GetNaitaKonteeritus();
    f.vajaKonteerida = GetVajaKonteerida();
    f.naitaReskonteeritus = GetNaitaReskonteeritus();
    f.vajaReskonteerida = GetVajaReskonteerida();
    f.ainultReskontraRead = AinultReskontraRead();
    f.orderBy = columnOfLabel(edOrderBy->text());
    // A subclass may caption more columns: the shown label names its column.
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive() && !f.orderBy.isEmpty())
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i)->displayLabel() == f.orderBy ||
                zq::db::fieldCaption(*ds->field(i)) == f.orderBy) {
                f.orderBy = ds->field(i)->fieldName();
                break;
            }
    f.collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
    f.dateSeparators = m_dm.Preferences().DateSeparators();
    return f;
}

void TfmPvvImportBaas::BuildSelectSQL(QStringList& lines) {
    // Kept in m_select because the statement and its parameters belong together: BindSearchParams
    // runs later and must bind the values of exactly this text, not of a filter collected anew.
    // This method therefore has to come first.
    m_select = BuildPvvKoguSelect(filter());
    lines << m_select.lines;
}

void TfmPvvImportBaas::BindSearchParams(zq::db::QueryDataSet& query) {
    zq::db::bindSearchParams(query, m_select);
}

void TfmPvvImportBaas::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive())
        return;
    for (const auto& [column, label] : kLabels)
        if (zq::db::Field* f = ds->findField(QLatin1String(column)))
            f->setDisplayLabel(QLatin1String(label));
    // Hidden but still needed: struckOut reads KANDE_STATE, and the text of PVV_KUUP takes its
    // time from PVV_KELL.
    for (const char* hidden : {"OMA_PANGA_NIMI", "PVV_KELL", "KONTEERITUD", "KANDE_STATE"})
        if (zq::db::Field* f = ds->findField(QLatin1String(hidden)))
            f->setVisible(false);
    const bool resk = KasutaResk ? KasutaResk() : m_dm.KasutaResk();
    for (const char* column : kResColumns)
        if (zq::db::Field* f = ds->findField(QLatin1String(column)))
            f->setVisible(resk);
    if (zq::db::Field* summa = ds->findField(QStringLiteral("SUMMA")))
        summa->setDisplayFormat(QStringLiteral("#,##0.00"));
    // The statement's date with its time, when the bank gave one.
    if (zq::db::Field* kuup = ds->findField(QStringLiteral("PVV_KUUP")))
        kuup->onGetText = [](zq::db::Field& field, QString& text, bool) {
            // The dataset is reached through the field, so the handler captures nothing of the
            // window. A date of 5 March 2024 with the time 14:07:09 shows as "05.03.2024
            // 14:07:09"; without a time only the date is shown, and a null date stays empty even
            // when a time is there.
            zq::db::DataSet* owner = field.dataSet();
            text = field.isNull() ? QString() : field.asDate().toString(QStringLiteral("dd.MM.yyyy"));
            if (zq::db::Field* kell = owner ? owner->findField(QStringLiteral("PVV_KELL")) : nullptr;
                kell && !kell->isNull() && !text.isEmpty())
                text += u' ' + kell->value().toTime().toString(QStringLiteral("hh:mm:ss"));
        };
    // Last, because the sort choice copies the grid's headers, which depend on the labels and
    // visibility set above.
    fillSortChoice();
}

void TfmPvvImportBaas::fillSortChoice() {
    // Rebuilds the items from the grid's headers after each open and selects the saved label
    // again. The first item is blank and stands for no sort. A label that is not among the headers
    // gives -1 from findText, which std::max turns into the blank item; edOrderBy keeps its text,
    // and the filter goes by that.
    const QString chosen = edOrderBy->text();
    cbSorteeri->clear();
    cbSorteeri->addItem(QString());
    if (zq::db::DataSetModel* model = GridModel())
        for (int c = 0; c < model->columnCount(); ++c)
            cbSorteeri->addItem(model->headerData(c, Qt::Horizontal).toString());
    cbSorteeri->setCurrentIndex(std::max(0, cbSorteeri->findText(chosen)));
}

bool TfmPvvImportBaas::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
    // Enter never chooses a row; it still searches after a filter changed.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier && ResultsCurrent &&
        GetDataSet() && GetDataSet()->isActive())
        return true;
    return zq::ui::TfmListTransBaas::FormShortCut(key, modifiers);
}

// This class imports within the click itself, so nothing can still be running; a subclass that
// imports in the background overrides this.
bool TfmPvvImportBaas::IsImportBusy(bool) {
    return false;
}

void TfmPvvImportBaas::edValuutaBtnClick() {
    zq::ui::LookupRequest request;
    request.searchText = edValuuta->text();
    request.forceList = true;
    request.keyIsCode = true;
    const QString code = m_otsija.Pick(QStringLiteral("PickValuuta"), request);
    // Setting a different text fires textChanged, so a picked currency marks the search as changed
    // just as typing does. An empty code leaves the filter alone.
    if (!code.isEmpty())
        edValuuta->setText(code);
}

void TfmPvvImportBaas::btImpordiClick() {
    if (IsImportBusy(true))
        return;
    const int impDefId = m_otsija.PickImportDef(true, m_module.lastImpDefId);
    if (impDefId <= 0)
        return;
    // Remembered before the import starts, so the next pick begins at this description even when
    // the import fails.
    m_module.lastImpDefId = QString::number(impDefId);
    {
        zq::util::TCursorScope cursor(zq::util::CursorShape::SqlWait);
        // The import stages through this list's module; the desktop goes
        // when the import ends, also when it fails.
        TdmKanneDesktop desktop(m_dm, m_otsija);
        desktop.setPvvImport(&m_module);
        desktop.ImportWithDll(impDefId);
    }
    // Runs after the block above has destroyed the desktop and restored the cursor. An exception
    // from the import skips it, and the list stays as it was.
    RunQuery(false);
}

void TfmPvvImportBaas::margiVajadus(bool subLedger) {
    // References into the members: what the dialog writes is offered again next time, separately
    // for posting (index 0) and for the sub-ledger (index 1).
    int& rows = m_vajaRows[subLedger ? 1 : 0];
    int& value = m_vajaValue[subLedger ? 1 : 0];
    if (!zq::ui::AskPvvSetVajaKont(this, rows, value, subLedger ? _("reskonteerimise") : QString()))
        return;
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // A rows answer of 2 means every shown line, anything else the current one; a value of 1 marks
    // the need, any other value marks that there is none.
    const bool one = rows != 2;
    const int at = ds->currentRow();
    {
        zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
        m_module.markNeed(subLedger, !one, value == 1);
    }
    RunQuery(false);
    // The place is restored by position, not by key: from the fifth row at is 4, so the cursor
    // goes to the first row and four down. If the marked line no longer fits the filter, the
    // cursor lands on the line that moved up into its place.
    if (one && at > 0 && ds->isActive()) {
        ds->first();
        ds->moveBy(at);
    }
}

} // namespace zq::posting
