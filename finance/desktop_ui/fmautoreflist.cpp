// The open-items list of the reference pick: the window, its selection and
// the running total of what is selected.
#include "finance/desktop_ui/fmautoreflist.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/autoref_rules.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::finance {

namespace {

const QString kAmountFormat = QStringLiteral("#,##0.00");

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter, typed in an edit of the dialog, from pressing this button.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

TfmAutoRefList::TfmAutoRefList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                               QWidget* owner)
    : TfmAutoRefList(services, dm, owner, nullptr, false, 0) {}

// The window is driven in steps: the caller fills the public inputs, SetKind picks the side, the
// base's query run calls BuildSelectSQL, and SetResult copies the chosen rows to the outputs and
// to Valikud.
TfmAutoRefList::TfmAutoRefList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                               QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmAutoRefList"));
    buildControls();
    keepSelectionOnMoves();
    // Must follow keepSelectionOnMoves: Qt calls slots in the order they were connected, and the
    // handler there has to see a move before the grid does.
    DataSource1->setDataSet(&m_dm.quAutoRef());
}

// The grid follows the list's cursor by making the cursor's row its current
// index, which in a multiple selection toggles that row: what the user
// selected is put back after every move. The first handler runs before the
// grid's model hears of the move, the second after the grid followed it.
void TfmAutoRefList::keepSelectionOnMoves() {
    connect(&m_dm.quAutoRef(), &zq::db::DataSet::scrolled, this, [this] {
        // The selection is noted only at the first move. If another comes before the grid has
        // followed, the selection may already be disturbed, and noting it again would lose the
        // user's rows.
        if (Valikud && !m_moving) {
            m_moving = true;
            m_kept = selectedRows();
        }
    });
    connect(GridModel(), &zq::db::DataSetModel::currentRowChanged, this, [this] {
        if (!m_moving)
            return;
        // Rebuilt from nothing rather than corrected: with rows 2 and 5 selected, a move onto 5
        // toggles it off, and the loop brings back 2 and 5.
        DBGrid1->selectionModel()->clearSelection();
        for (int r : m_kept)
            selectRow(r, true);
        m_moving = false;
    });
}

void TfmAutoRefList::buildControls() {
    // The list is searched by its procedure, not by search edits.
    Panel1->hide();
    // AddRecord and SetupEditButtons are empty in this class as well, so the list serves for
    // picking and not for editing.
    for (QPushButton* b : {btLias, btKustuta, btMuuda}) {
        b->hide();
        b->setEnabled(false);
    }
    panFilter = new QFrame(this);
    panFilter->setObjectName(QStringLiteral("panFilter"));
    auto* filterRow = new QHBoxLayout(panFilter);
    auto* label = new QLabel(_("Makse &selgitus:"), panFilter);
    edMakseSelgitusFilt = new QLineEdit(panFilter);
    edMakseSelgitusFilt->setObjectName(QStringLiteral("edMakseSelgitusFilt"));
    // Only the colour is changed. The edit still takes input, and its text is what the search
    // button uses.
    QPalette grey = edMakseSelgitusFilt->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Button));
    edMakseSelgitusFilt->setPalette(grey);
    label->setBuddy(edMakseSelgitusFilt);
    filterRow->addWidget(label);
    filterRow->addWidget(edMakseSelgitusFilt, 1);
    btOtsiMakseSelgitus = addButton(panFilter, filterRow, "btOtsiMakseSelgitus", _("O&tsi"));
    btOtsiMakseSelgitus->setToolTip(_("Otsi makse selgituse alusel sobivaid arvenumbreid"));
    cbOtsiMakseSelgitusAutom = new QCheckBox(_("Otsi alati kohe"), panFilter);
    cbOtsiMakseSelgitusAutom->setObjectName(QStringLiteral("cbOtsiMakseSelgitusAutom"));
    filterRow->addWidget(cbOtsiMakseSelgitusAutom);
    // Stays hidden until SetMakseSelgitusFilter shows it.
    panFilter->hide();
    // Places the panel directly above the grid.
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(outer->indexOf(DBGrid1), panFilter);

    auto* row = static_cast<QBoxLayout*>(Panel2->layout());
    // The new controls go in at this index and the three after it, which pushes btOk to the right.
    // With btOk at 0 they take 0 to 3 and it ends at 4.
    const int at = row->indexOf(btOk);
    cbAsetaKoguVolaSaldo = new QCheckBox(_("Aseta &kogu võlasaldo"), Panel2);
    cbAsetaKoguVolaSaldo->setObjectName(QStringLiteral("cbAsetaKoguVolaSaldo"));
    cbAsetaKoguVolaSaldo->hide();
    cbArveViiteKontodEraldi = new QCheckBox(_("Kontod eraldi"), Panel2);
    cbArveViiteKontodEraldi->setObjectName(QStringLiteral("cbArveViiteKontodEraldi"));
    cbArveViiteKontodEraldi->setToolTip(_("Sama arveviitega võlad arvutada konto kaupa eraldi"));
    lblSUM_Total_Title = new QLabel(_("Valitud võlgade summa:"), Panel2);
    lblSUM_Total = new QLabel(QStringLiteral("0.00"), Panel2);
    lblSUM_Total->setObjectName(QStringLiteral("lblSUM_Total"));
    // The total appears once UpdateSelectedSum has worked out a first sum; without Valikud that
    // does not happen.
    lblSUM_Total_Title->hide();
    lblSUM_Total->hide();
    row->insertWidget(at, cbAsetaKoguVolaSaldo);
    row->insertWidget(at + 1, cbArveViiteKontodEraldi);
    row->insertWidget(at + 2, lblSUM_Total_Title);
    row->insertWidget(at + 3, lblSUM_Total);
    btOtsiLoetelust = new QPushButton(_("&Loetelu"), Panel2);
    btOtsiLoetelust->setObjectName(QStringLiteral("btOtsiLoetelust"));
    btOtsiLoetelust->setAutoDefault(false);
    btOtsiTeisest = new QPushButton(_("K&r. võlg"), Panel2);
    btOtsiTeisest->setObjectName(QStringLiteral("btOtsiTeisest"));
    btOtsiTeisest->setAutoDefault(false);
    row->addWidget(btOtsiLoetelust);
    row->addWidget(btOtsiTeisest);

    // Both buttons close the window with a code of their own, which tells the caller what to open
    // instead. They pass through the override of done, so the search values are saved here too.
    connect(btOtsiLoetelust, &QPushButton::clicked, this, [this] { done(kLoetelu); });
    connect(btOtsiTeisest, &QPushButton::clicked, this, [this] { done(kTeineVool); });
    zq::ui::connectGuarded(btOtsiMakseSelgitus, &QPushButton::clicked, this,
                           &TfmAutoRefList::btOtsiMakseSelgitusClick);
    zq::ui::connectGuarded(cbOtsiMakseSelgitusAutom, &QCheckBox::clicked, this,
                           &TfmAutoRefList::cbOtsiMakseSelgitusAutomClick);
    // Bound to clicked and not to toggled: setChecked in SetKind then does not start the query
    // again.
    zq::ui::connectGuarded(cbArveViiteKontodEraldi, &QCheckBox::clicked, this,
                           &TfmAutoRefList::cbArveViiteKontodEraldiClick);
}

// --- the kind and the query ------------------------------------------------------------

bool TfmAutoRefList::kontodEraldi() const {
    // Looked up at each call, because RunState is a public field that can be set after
    // construction. Without it the choice lasts as long as this window.
    const TAutoRefListRunState& s = RunState ? *RunState : m_ownRunState;
    // Kinds 1 and 2 use entries 0 and 1. For another kind the answer is false and the array is not
    // touched.
    return (m_kind == 1 || m_kind == 2) && s.kontodEraldi[size_t(m_kind - 1)];
}

// Call it once OtsitavSumma, OtsitavVal and RunState are set, since the title and the check box
// are made from them here, and before the query, whose text depends on the kind.
void TfmAutoRefList::SetKind(int kind) {
    m_kind = kind;
    QString caption;
    if (kind == int(posting::AutoRefKind::Kreedit)) {
        // The button names the side that is not shown, as it leads to the other list.
        btOtsiTeisest->setText(_("&D. võlg"));
        caption = _("Viited, mis omavad võlga kreeditis");
    } else if (kind == int(posting::AutoRefKind::Deebet)) {
        btOtsiTeisest->setText(_("K&r. võlg"));
        caption = _("Viited, mis omavad võlga deebetis");
    }
    // A zero sum means that no amount is being sought, and the title leaves it out.
    if (!OtsitavSumma.isZero())
        caption += _(" (otsitav summa: ") + zq::db::formatNumber(kAmountFormat, OtsitavSumma) + u' ' +
                   OtsitavVal + u')';
    setWindowTitle(caption);
    // Must come after m_kind is set, because GetSaveSection chooses the section by it.
    LoadSearchValues();
    cbArveViiteKontodEraldi->setChecked(kontodEraldi());
}

void TfmAutoRefList::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    lines << posting::autoRefSelectSql(m_kind, kontodEraldi(), m_dm.HasLepingIse());
    q.setParam(QStringLiteral("KONTO_NR"), KontoNr);
    q.setParam(QStringLiteral("ALLKONTO_NR"), AllkontoNr);
    // ValKood is also an output: readRow overwrites it with the chosen item's currency. Before the
    // window is queried again after a choice, the caller has to set it anew.
    q.setParam(QStringLiteral("VAL_KOOD"), ValKood);
    q.setParam(QStringLiteral("HEAD_ID"), HeadId);
    q.setParam(QStringLiteral("REA_ID"), ReaId);
    // Done here and not in the constructor, because Valikud decides the mode and is set later by
    // the caller.
    SetupMultiSelect();
    // Makes UpdateSelectedSum read the new rows even if the cursor and the count are as before.
    // Its count is at least 1, so 0 cannot match.
    m_lastRecNo = 0;
    m_lastCount = 0;
    m_lastTotal = {};
}

void TfmAutoRefList::AfterQueryOpen() {
    if (zq::db::Field* f = m_dm.quAutoRef().findField(QStringLiteral("DOK_TYYP")))
        f->setVisible(false);
    // The column was hidden after the query had opened, so the change is announced by hand.
    Q_EMIT m_dm.quAutoRef().fieldsChanged();
}

void TfmAutoRefList::SetupMultiSelect() {
    // Moving through the list keeps what is selected; a click or Space
    // toggles a row.
    DBGrid1->setSelectionMode(Valikud ? QAbstractItemView::MultiSelection
                                      : QAbstractItemView::SingleSelection);
}

// "Kontod eraldi" is left out on purpose of the saved values: it is held in the run state.
void TfmAutoRefList::RegisterSaveControls() {
    AddSaveControl(cbOtsiMakseSelgitusAutom, cbOtsiMakseSelgitusAutom->objectName(), QStringLiteral("true"));
}

// The two sides keep their settings apart. The names are keys of stored settings, so a renamed one
// no longer finds what was saved under it.
QString TfmAutoRefList::GetSaveSection() {
    if (m_kind == int(posting::AutoRefKind::Kreedit))
        return QStringLiteral("D_VOLG_REF");
    if (m_kind == int(posting::AutoRefKind::Deebet))
        return QStringLiteral("K_VOLG_REF");
    return {};
}

// Saves whatever the result code is, so cancelling keeps the search settings as well.
void TfmAutoRefList::done(int result) {
    SaveSearchValues();
    TfmListTransBaas::done(result);
}

void TfmAutoRefList::ShowAsetaKoguVolaSaldo(bool value) {
    cbAsetaKoguVolaSaldo->show();
    cbAsetaKoguVolaSaldo->setChecked(value);
}

bool TfmAutoRefList::IsAsetaKoguVolaSaldo() const {
    return cbAsetaKoguVolaSaldo->isChecked();
}

// --- rows -------------------------------------------------------------------------------

QString TfmAutoRefList::rowText(int row, const char* field) const {
    // Reads through rowValue without moving the cursor, so no scrolled signal is sent and the
    // selection is left alone. A column the query lacks reads as empty.
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    const zq::db::Field* f = q.findField(QString::fromLatin1(field));
    return f ? q.rowValue(row, *f).toString().trimmed() : QString();
}

// A missing column and a value that is no number both read as zero.
zq::Decimal TfmAutoRefList::rowDecimal(int row, const char* field) const {
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    const zq::db::Field* f = q.findField(QString::fromLatin1(field));
    return f ? zq::Decimal::fromVariant(q.rowValue(row, *f)).value_or(zq::Decimal()) : zq::Decimal();
}

// Besides answering the entry it can overwrite the window's public outputs, so a caller that reads
// several rows should pass true for one of them only.
zq::journal::TViideValikuRida TfmAutoRefList::readRow(int row, bool intoOutputs) {
    zq::journal::TViideValikuRida r;
    r.valKood = rowText(row, "VAL_KOOD");
    // The sub-account and the side are not read from the row: they are the ones the whole list was
    // queried for.
    r.allkontoNr = AllkontoNr;
    r.pool = m_kind;
    r.kontoNr = rowText(row, "KONTO_NR_OUT");
    r.arveId = rowText(row, "ARVE_ID");
    r.summa = rowDecimal(row, "DOK_VOLG");
    r.dims.kmKood = rowText(row, "KM_KOOD");
    r.dims.lepingId = rowText(row, "LEPING_ID");
    r.dims.projektId = rowText(row, "PROJEKT_ID");
    r.dims.riigiKood = rowText(row, "RIIGI_KOOD");
    r.dims.objklKood = rowText(row, "OBJKL_KOOD");
    r.dims.objklKood2 = rowText(row, "OBJKL_KOOD_2");
    r.dims.objklKood3 = rowText(row, "OBJKL_KOOD_3");
    r.dims.dimFunctionCode = rowText(row, "DIM_FUNCTION_CODE");
    if (intoOutputs) {
        ResultKey = r.arveId;
        // An id that is not a whole number gives 0 here; ResultKey keeps its text.
        ArveId = r.arveId.toInt();
        Volg = r.summa;
        ValKood = r.valKood;
        KontoNrOut = r.kontoNr;
        Dims = r.dims;
        // These two go to the outputs only and are not part of the returned entry.
        TegevusalaKood = rowText(row, "TEGEVUSALA_KOOD");
        EmtakKood = rowText(row, "EMTAK_KOOD");
    }
    return r;
}

// Rows out of range are ignored, so a current row of -1 does no harm.
void TfmAutoRefList::selectRow(int row, bool value) {
    zq::db::DataSetModel* model = GridModel();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    // The Rows flag widens the selection to the full row. selectedRows depends on it, since Qt
    // reports there only rows selected in all their columns.
    DBGrid1->selectionModel()->select(model->index(row, 0),
                                      (value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                          QItemSelectionModel::Rows);
}

QList<int> TfmAutoRefList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    // Qt does not promise list order. SetResult and SearchByExplanation both treat the first entry
    // as the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfmAutoRefList::SelectCurrentRow(bool value) {
    if (Valikud)
        selectRow(m_dm.quAutoRef().currentRow(), value);
}

// With a closed or empty list there is nothing to take, so the base is not called and the choice
// is not accepted.
void TfmAutoRefList::AcceptChoice() {
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    if (!q.isActive() || q.isEmpty())
        return;
    TfmListTransBaas::AcceptChoice();
}

void TfmAutoRefList::SetResult() {
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    if (!Valikud) {
        readRow(q.currentRow(), true);
        return;
    }
    // The row under the cursor joins the selection, so at least one item is returned even when the
    // user marked none. UpdateSelectedSum counts in the same way.
    SelectCurrentRow(true);
    const QList<int> rows = selectedRows();
    // Only the topmost row fills the single outputs. With rows 4 and 1 selected and the cursor on
    // 6, the entries are 1, 4, 6 and the outputs come from 1.
    for (int i = 0; i < rows.size(); ++i)
        Valikud->push_back(readRow(rows[i], i == 0));
}

// --- positioning and preselection ------------------------------------------------------

void TfmAutoRefList::LocateTyped(const QString& text) {
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    if (text.isEmpty() || !q.isActive())
        return;
    // Text made of digits is looked up as an id, other text as a name.
    const QString key = zq::util::IsAllDigits(text) ? QStringLiteral("ARVE_ID") : QStringLiteral("ARVE_NIMI");
    const zq::db::Field* f = q.findField(key);
    if (!f)
        return;
    // If the cursor already stands on a match it stays there, so another row with the same value
    // is not taken instead.
    const bool here = !q.isEmpty() && q.value(key).toString() == text;
    const bool found = here || q.locate(key, text);
    if (found && Valikud) {
        const QList<int> rows = selectedRows();
        // SetResult returns the selected rows along with the current one, so an older selection
        // without the typed item must go. If the item is part of it, the selection is kept whole.
        if (!rows.isEmpty() && !rows.contains(q.currentRow()))
            DBGrid1->selectionModel()->clearSelection();
    }
}

// The amount is multiplied by the result. Both rates are taken against the national currency: with
// 2 for from and 4 for to the factor is 2 / 4 = 0.5, so 10 becomes 5.
std::optional<zq::Decimal> TfmAutoRefList::convRate(const QString& from, const QString& to) {
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return zq::Decimal::fromInt(1);
    const QDate date = KursiKuupaev.isValid() ? KursiKuupaev : QDate::currentDate();
    const QString national = zq::maindata::TCurrency::GetBaasValuuta(date);
    const QString fir = m_dm.GetFirKood();
    const zq::Decimal r1 = m_dm.GetValuutaKurss(fir, from, national, date);
    const zq::Decimal r2 = m_dm.GetValuutaKurss(fir, to, national, date);
    // A rate that is zero or negative counts as missing; this also keeps the division from meeting
    // zero.
    if (!(r1 > zq::Decimal()) || !(r2 > zq::Decimal()))
        return std::nullopt;
    return r1.divided(r2, 10);
}

// Tries three ways in turn: rows whose document number stands in the text, then one row with
// exactly the amount sought, then a set of rows that coverAmount picks for it. The old selection
// is dropped first, even when the text is empty.
void TfmAutoRefList::SearchByExplanation(const QString& text) {
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    DBGrid1->selectionModel()->clearSelection();
    if (text.isEmpty() || !q.isActive())
        return;
    const int count = q.recordCount(); // reads the whole list
    bool any = false;
    for (int row = 0; row < count; ++row) {
        if (posting::explanationNamesDocument(text, rowText(row, "DOK_TEG_NR"))) {
            selectRow(row, true);
            any = true;
        }
    }
    // The amount is used only if the text named no document.
    if (!any && !OtsitavSumma.isZero()) {
        // The first row with both the same sum and the same currency wins; later equal ones are
        // not looked at.
        int exact = -1;
        for (int row = 0; row < count && exact < 0; ++row)
            if (rowDecimal(row, "DOK_VOLG") == OtsitavSumma && rowText(row, "VAL_KOOD") == OtsitavVal)
                exact = row;
        if (exact >= 0) {
            selectRow(exact, true);
        } else {
            // One item is added per row with none skipped, because the indexes coverAmount answers
            // are used directly as row numbers.
            std::vector<posting::TAutoRefAmount> items;
            for (int row = 0; row < count; ++row) {
                const QString val = rowText(row, "VAL_KOOD");
                posting::TAutoRefAmount item{rowDecimal(row, "DOK_VOLG")};
                if (val != OtsitavVal)
                    item.factor = convRate(val, OtsitavVal).value_or(zq::Decimal::fromInt(1));
                items.push_back(item);
            }
            for (int row : posting::coverAmount(items, OtsitavSumma))
                selectRow(row, true);
        }
    }
    const QList<int> rows = selectedRows();
    // Record numbers start at 1 and rows at 0: a first selected row 3 becomes record 4, and with
    // nothing selected the cursor goes to record 1. The handlers of keepSelectionOnMoves preserve
    // the selection through this move.
    if (count > 0)
        q.setRecNo((rows.isEmpty() ? 0 : rows.first()) + 1);
}

void TfmAutoRefList::UpdateSelectedSum() {
    // The busy flag turns away a call that arrives while an earlier one is still running.
    if (m_refreshBusy || !Valikud)
        return;
    m_refreshBusy = true;
    // The destructor clears the flag on each early return below and also when an exception passes
    // through.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_refreshBusy};
    zq::db::QueryDataSet& q = m_dm.quAutoRef();
    if (!q.isActive() || q.isEmpty())
        return;
    const QList<int> rows = selectedRows();
    const int current = q.currentRow();
    const bool currentSelected = rows.contains(current);
    // With two rows selected and the cursor on a third, the count is 3; with the cursor on one of
    // the two it stays 2.
    const int count = int(rows.size()) + (currentSelected ? 0 : 1);
    // Keeps the idle step cheap: with the same record and count the amounts are not read again.
    if (q.recNo() == m_lastRecNo && count == m_lastCount && m_totalShown)
        return;
    m_lastRecNo = q.recNo();
    m_lastCount = count;
    std::vector<posting::TSelectedDebt> debts;
    if (!currentSelected)
        debts.push_back({rowDecimal(current, "DOK_VOLG"), rowText(current, "VAL_KOOD")});
    for (int row : rows)
        debts.push_back({rowDecimal(row, "DOK_VOLG"), rowText(row, "VAL_KOOD")});
    const QDate date = KursiKuupaev.isValid() ? KursiKuupaev : QDate::currentDate();
    // The total is wanted in the currency of the entry row or, if that has none, in the base
    // currency of the rate date.
    const QString target = ValKood.isEmpty() ? zq::maindata::TCurrency::GetBaasValuuta(date) : ValKood;
    const posting::TSelectedSum total =
        posting::selectedDebtSum(debts, ValKood, target, [this](const QString& from, const QString& to) {
            return convRate(from, to);
        });
    if (m_totalShown && total.sum == m_lastTotal && total.valKood == m_lastTotalVal)
        return;
    m_lastTotal = total.sum;
    m_lastTotalVal = total.valKood;
    m_totalShown = true;
    // A total that could not be worked out shows as "?" in place of the amount.
    const QString amount = total.known ? zq::db::formatNumber(kAmountFormat, total.sum) : QStringLiteral("?");
    lblSUM_Total->setText(amount + u' ' + total.valKood);
    lblSUM_Total_Title->show();
    lblSUM_Total->show();
}

// --- handlers ---------------------------------------------------------------------------

void TfmAutoRefList::btOtsiMakseSelgitusClick() {
    SearchByExplanation(edMakseSelgitusFilt->text());
}

// Hiding the panel leaves its text and the selection as they were. When it is shown, the text is
// entered in any case, but the search waits for the button unless "Otsi alati kohe" is on.
void TfmAutoRefList::SetMakseSelgitusFilter(bool shown, const QString& text) {
    panFilter->setVisible(shown);
    if (!shown)
        return;
    edMakseSelgitusFilt->setText(text);
    if (cbOtsiMakseSelgitusAutom->isChecked())
        SearchByExplanation(text);
}

// Switching the box on searches at once; switching it off leaves the selection alone.
void TfmAutoRefList::cbOtsiMakseSelgitusAutomClick() {
    if (cbOtsiMakseSelgitusAutom->isChecked())
        SearchByExplanation(edMakseSelgitusFilt->text());
}

void TfmAutoRefList::cbArveViiteKontodEraldiClick() {
    // Other kinds have no entry in the array, so this must come before the index is formed.
    if (m_kind != 1 && m_kind != 2)
        return;
    TAutoRefListRunState& s = RunState ? *RunState : m_ownRunState;
    bool& flag = s.kontodEraldi[size_t(m_kind - 1)];
    if (cbArveViiteKontodEraldi->isChecked() == flag)
        return;
    // Stored before the query runs, because BuildSelectSQL reads the choice back through
    // kontodEraldi.
    flag = cbArveViiteKontodEraldi->isChecked();
    RunQuery(true);
    // The rows have been read anew, so the preselection is made again, provided the automatic
    // search is on.
    cbOtsiMakseSelgitusAutomClick();
}

} // namespace zq::finance
