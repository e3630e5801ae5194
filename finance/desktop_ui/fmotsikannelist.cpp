/*
 * Lets the user search ledger entries by many criteria, then opens the found entry, returns its
 * key to a modal caller, or attaches dropped files to it. The controls are read into a search
 * record by CurrentSearch, BuildSelectSQL makes the statement from it, and BindSearchParams
 * supplies the values from the m_select kept in between. The rows live in a dataset owned by the
 * main data module, so the window only borrows it and lets go of it when destroyed. How a choice
 * ends depends on whether the window is modal, an MDI child or kept on top. The chosen entry is
 * passed on by its HEAD_ID.
 */
#include "finance/desktop_ui/fmotsikannelist.h"
#include "finance/desktop_ui/kanne_window_host.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

using namespace zq::util;

namespace zq::finance {

namespace {

// Dynamic property under which addEdit stores an edit's lookup operation and from which PickClick
// reads it back.
const char* const kPickProperty = "zqPick";
constexpr int kSelgitusMinWidth = 284;

// textEdited fires for the user's typing only, so the setText inside does not call this again.
// setText moves the cursor to the end, hence the saved position: typing "x" after the "E" of "EUR"
// gives "ExUR" with the cursor at 2, and it is still at 2 in "EXUR".
void upperCaseAsTyped(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text != text.toUpper()) {
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        }
    });
}

} // namespace

TfmOtsiKanneList::TfmOtsiKanneList(TOtsiKanneServices& services, QWidget* owner)
    : TfmOtsiKanneList(services, owner, 0, false, nullptr) {}

TfmOtsiKanneList::TfmOtsiKanneList(TOtsiKanneServices& services, QWidget* owner, int mode,
                                   zq::db::Transaction* trans)
    : TfmOtsiKanneList(services, owner, mode, false, trans) {}

// The other constructors delegate to this one, so set-up belongs here. The services must outlive
// the window, since only a reference to them is kept.
TfmOtsiKanneList::TfmOtsiKanneList(TOtsiKanneServices& services, QWidget* owner, int mode, bool browse,
                                   zq::db::Transaction* trans)
    : TfmListTransBaas(services.window, owner, nullptr, browse, mode)
    , m_services(services) {
    setObjectName(QStringLiteral("fmOtsiKanneList"));
    setWindowTitle(_("Otsi kanne"));
    zq::db::QueryDataSet& q = services.dmZQMainData.quAvaKanne();
    DataSource1->setDataSet(&q);
    // Without a transaction from the caller the window works in the one the dataset already has.
    SetTransaction(trans ? trans : q.transaction());
    buildSearchPanel();
    btOk->setText(_("&Ava"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Called here because a virtual call made while the base is being constructed would not reach
    // this class's override.
    SetupEditButtons();

    DBGridTextDropTarget1 = new zq::ui::TDBGridTextDropTarget(this, this);
    DBGridTextDropTarget1->setObjectName(QStringLiteral("DBGridTextDropTarget1"));
    // Dragged text is turned away and files are taken: a drop here means attachments for an entry,
    // not a value for a cell.
    DBGridTextDropTarget1->AcceptText = false;
    DBGridTextDropTarget1->SetAcceptFiles(true);
    DBGridTextDropTarget1->SetDropTarget(DBGrid1);
}

void TfmOtsiKanneList::OnDragOver(QWidget*, QPoint, zq::ui::TDropShift, zq::db::Field*, bool& accept) {
    // Files are attached to the current entry, so without a row there is nothing to drop them on.
    accept = hasRows();
}

void TfmOtsiKanneList::OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget*, QPoint,
                                   zq::ui::TDropShift, zq::db::Field*, const QStringList& files,
                                   bool isVirtual) {
    zq::ui::runGuarded([&] { DBGridTextDropTarget1DropFiles(sender, files, isVirtual); });
}

TfmOtsiKanneList::~TfmOtsiKanneList() {
    // The dataset is the main data module's and outlives the window.
    DataSource1->setDataSet(nullptr);
}

zq::db::QueryDataSet& TfmOtsiKanneList::query() const {
    return m_services.dmZQMainData.quAvaKanne();
}

// The open state is tested first, so isEmpty is asked of an open dataset only.
bool TfmOtsiKanneList::hasRows() const {
    return query().isActive() && !query().isEmpty();
}

// Builds one labelled criterion. Each logical column takes three grid columns, for label, edit and
// pick button, so column 2 uses grid columns 6, 7 and 8. With a null pick the third cell stays
// empty. The object name must begin with "ed", because ClearSearch finds the criteria by that
// prefix.
QLineEdit* TfmOtsiKanneList::addEdit(QGridLayout* grid, QWidget* parent, int row, int column,
                                     const char* name, const QString& caption, const char* pick) {
    auto* label = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    label->setBuddy(edit);
    grid->addWidget(label, row, column * 3);
    grid->addWidget(edit, row, column * 3 + 1);
    if (pick) {
        auto* button = new QToolButton(parent);
        // The first two letters of the edit's name are replaced, so the button of "edKonto" is
        // called "btOtsiKonto".
        button->setObjectName(QStringLiteral("btOtsi") + QLatin1String(name).mid(2));
        button->setText(QStringLiteral("..."));
        // Clicking the button or tabbing through the panel leaves the keyboard focus out of it, so
        // the user goes from edit to edit.
        button->setFocusPolicy(Qt::NoFocus);
        edit->setProperty(kPickProperty, QLatin1String(pick));
        grid->addWidget(button, row, column * 3 + 2);
        zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this, edit] { PickClick(edit); });
    }
    // This fires for text set by code as well, so a picked, cleaned or cleared value also marks
    // the search as changed.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkSearchChanged(edit); });
    return edit;
}

// Fills the base window's search panel: the criteria grid with the state-accounting group under
// it, and to the right the valid-only switch, the sort choice and a note on the filter signs. All
// of these controls must exist before CurrentSearch, RegisterSaveControls or showEvent runs, as
// those use them without null checks.
void TfmOtsiKanneList::buildSearchPanel() {
    auto* row = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* fields = new QWidget(Panel1);
    auto* outer = new QVBoxLayout(fields);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* gridWidget = new QWidget(fields);
    auto* grid = new QGridLayout(gridWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    QWidget* p = gridWidget;
    edKuupaev = addEdit(grid, p, 0, 0, "edKuupaev", _("K&uupäev:"));
    edKandeNr = addEdit(grid, p, 1, 0, "edKandeNr", _("Kande nr:"));
    edDokTegNr = addEdit(grid, p, 2, 0, "edDokTegNr", _("Dok.teg.nr:"));
    edDokNr = addEdit(grid, p, 3, 0, "edDokNr", _("Dok.süs.nr:"));
    edDokTyyp = addEdit(grid, p, 4, 0, "edDokTyyp", _("Dok. tüüp:"), "PickDokTyyp");
    edImpSess = addEdit(grid, p, 5, 0, "edImpSess", _("Imp. sessioon:"), "PickImpSess");
    edKonto = addEdit(grid, p, 0, 1, "edKonto", _("Konto:"), "PickKonto");
    edAllKOnto = addEdit(grid, p, 1, 1, "edAllKOnto", _("Allkonto:"), "PickAllkontoOtsing");
    edViide = addEdit(grid, p, 2, 1, "edViide", _("Viide:"), "PickViide");
    edPVK_KOOD = addEdit(grid, p, 3, 1, "edPVK_KOOD", _("Põhivara kl:"), "PickPVKlass");
    edKM_KOOD = addEdit(grid, p, 4, 1, "edKM_KOOD", _("KM määr:"), "PickKMMaar");
    edValuuta = addEdit(grid, p, 5, 1, "edValuuta", _("Valuuta:"), "PickValuuta");
    edMoniSumma = addEdit(grid, p, 0, 2, "edMoniSumma", _("Mõni summa:"));
    edDeb = addEdit(grid, p, 1, 2, "edDeb", _("Deebetsumma:"));
    edKred = addEdit(grid, p, 2, 2, "edKred", _("Kreeditsumma:"));
    edDebVal = addEdit(grid, p, 3, 2, "edDebVal", _("Deebet val.:"));
    edKredVal = addEdit(grid, p, 4, 2, "edKredVal", _("Kreedit val.:"));
    edRIIGI_KOOD = addEdit(grid, p, 5, 2, "edRIIGI_KOOD", _("Riik:"), "PickRiik");
    edSelgitus = addEdit(grid, p, 6, 0, "edSelgitus", _("Selg&itus:"));
    // addEdit has already put this edit into a single cell; adding it again moves it, so that it
    // now spans grid columns 1 to 8 of its row.
    grid->addWidget(edSelgitus, 6, 1, 1, 8);
    upperCaseAsTyped(edDokTyyp);
    upperCaseAsTyped(edValuuta);
    // The window watches this edit to tidy the date text when the focus leaves it, see
    // eventFilter.
    edKuupaev->installEventFilter(this);
    outer->addWidget(gridWidget);

    pnRiigi = new QGroupBox(Panel1);
    pnRiigi->setObjectName(QStringLiteral("pnRiigi"));
    auto* riigi = new QGridLayout(pnRiigi);
    edR_ALLIKAS_KOOD = addEdit(riigi, pnRiigi, 0, 0, "edR_ALLIKAS_KOOD", _("Allikas:"), "PickRRmtpAllikas");
    edR_TEGEVUSALA_KOOD =
        addEdit(riigi, pnRiigi, 0, 1, "edR_TEGEVUSALA_KOOD", _("Tegevusala:"), "PickRRmtpTegevusala");
    edR_TEH_PART_KOOD =
        addEdit(riigi, pnRiigi, 1, 0, "edR_TEH_PART_KOOD", _("Teh.partner:"), "PickRRmtpTehPartner");
    edR_RAHAVOO_KOOD =
        addEdit(riigi, pnRiigi, 1, 1, "edR_RAHAVOO_KOOD", _("Rahavoo kood:"), "PickRRmtpRahavooKood");
    outer->addWidget(pnRiigi);
    // Stays hidden until showEvent has asked whether the chart needs these criteria.
    pnRiigi->hide();

    auto* side = new QWidget(Panel1);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    cbAinultKehtivad = new QCheckBox(_("Ainult kehtivad kanded"), side);
    cbAinultKehtivad->setObjectName(QStringLiteral("cbAinultKehtivad"));
    cbAinultKehtivad->setChecked(true);
    sideLayout->addWidget(cbAinultKehtivad);
    connect(cbAinultKehtivad, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbAinultKehtivad); });

    rgSorteeri = new QGroupBox(_("Sorteeri"), side);
    rgSorteeri->setObjectName(QStringLiteral("rgSorteeri"));
    auto* sortGrid = new QGridLayout(rgSorteeri);
    m_sortGroup = new QButtonGroup(this);
    const QString captions[] = {_("Kande number kahanevalt"), _("Kande kuupäev kahanevalt"), _("- kasvavalt"),
                                _("- kasvavalt")};
    // The index is also the button's id, and CurrentSearch casts that id to the sort enumeration,
    // so captions and enumeration must keep the same order. Placement uses i % 2 as the row and i
    // / 2 as the column: item 1 goes to row 1, column 0, and item 2 to row 0, column 1.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(captions[i], rgSorteeri);
        b->setObjectName(QStringLiteral("rbSort%1").arg(i));
        // Each ascending item stands beside its descending one.
        sortGrid->addWidget(b, i % 2, i / 2);
        m_sortGroup->addButton(b, i);
        m_sortButtons << b;
    }
    m_sortButtons[0]->setChecked(true);
    sideLayout->addWidget(rgSorteeri);
    auto* note = new QLabel(QStringLiteral(".. või ^ vahemik   ;  loetelu \n<, <= väiksem, -võrdne\n>, >= "
                                           "suurem, -võrdne \n<> mittevõrdne"),
                            side);
    note->setObjectName(QStringLiteral("Memo1"));
    sideLayout->addWidget(note);
    sideLayout->addStretch(1);
    // The criteria get the stretch and so take the spare width, while the side column keeps its
    // own. With another kind of layout the widgets are not inserted.
    if (row) {
        row->insertWidget(0, fields, 1);
        row->insertWidget(1, side);
    }
}

// Changes the button's caption at once, but AcceptChoice returns a choice to the caller only if
// the window is modal as well.
void TfmOtsiKanneList::SetChooseMode(bool choose) {
    if (choose == m_chooseMode)
        return;
    m_chooseMode = choose;
    btOk->setText(choose ? _("&OK") : _("&Ava"));
}

void TfmOtsiKanneList::SetStaysOnTop(bool onTop) {
    // Also read by AcceptChoice: a window kept on top stays open after it has opened an entry.
    m_onTop = onTop;
    // Qt hides a window that is visible when its flags change, so it has to be shown again
    // afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TfmOtsiKanneList::SetupEditButtons() {
    // Entries are made and changed in their own window.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->hide();
            b->setEnabled(false);
        }
}

// Copies the criteria as typed. Ranges, lists and comparison signs stay inside the text and are
// left to the statement builder.
posting::TKanneOtsing TfmOtsiKanneList::CurrentSearch() const {
    posting::TKanneOtsing s;
    s.kuupaev = edKuupaev->text();
    s.kandeNr = edKandeNr->text();
    s.dokTegNr = edDokTegNr->text();
    s.dokNr = edDokNr->text();
    s.dokTyyp = edDokTyyp->text();
    s.impSess = edImpSess->text();
    s.konto = edKonto->text();
    s.allkonto = edAllKOnto->text();
    s.viide = edViide->text();
    s.pvkKood = edPVK_KOOD->text();
    s.kmKood = edKM_KOOD->text();
    s.moniSumma = edMoniSumma->text();
    s.deebet = edDeb->text();
    s.kreedit = edKred->text();
    s.deebetVal = edDebVal->text();
    s.kreeditVal = edKredVal->text();
    s.valuuta = edValuuta->text();
    s.riigiKood = edRIIGI_KOOD->text();
    s.rAllikasKood = edR_ALLIKAS_KOOD->text();
    s.rTegevusalaKood = edR_TEGEVUSALA_KOOD->text();
    s.rTehPartKood = edR_TEH_PART_KOOD->text();
    s.rRahavooKood = edR_RAHAVOO_KOOD->text();
    s.selgitus = edSelgitus->text();
    s.ainultKehtivad = cbAinultKehtivad->isChecked();
    // checkedId gives -1 when no button is checked; the lower bound turns that into 0, the first
    // sort order.
    s.sort = posting::KanneOtsingSort(std::max(0, m_sortGroup->checkedId()));
    // These three come from the main data module and not from the controls, so they are read
    // afresh for each search.
    s.pvkInUse = m_services.dmZQMainData.UsesPVKlass();
    s.riigiRmtp = m_services.dmZQMainData.RiigiRmtp();
    s.collate = m_services.dmZQMainData.GetDbCollate(m_services.dmZQMainData.GetFirmaBaas());
    return s;
}

void TfmOtsiKanneList::BuildSelectSQL(QStringList& lines) {
    // Kept as a member so that BindSearchParams binds the values that belong to exactly these
    // lines.
    m_select = posting::BuildKanneOtsingSelect(CurrentSearch());
    lines << m_select.lines;
}

void TfmOtsiKanneList::BindSearchParams(zq::db::QueryDataSet& q) {
    // The dataset is shared and reused from search to search, so parameters left from an earlier
    // statement are removed before the new ones are bound.
    q.clearParams();
    zq::db::bindSearchParams(q, m_select);
}

void TfmOtsiKanneList::AfterQueryOpen() {
    // The order matters: a caption "-nr" continues the one to its left, so "Kande kuup." and "Dok.
    // tüüp" must each stand directly before their number.
    zq::db::FieldCaptions columns{{"KANDE_KUUP", "Kande kuup."},
                                  {"KANDE_NR", "-nr"},
                                  {"DOK_TYYP", "Dok. tüüp"},
                                  {"DOK_TEG_NR", "-nr"},
                                  {"KANDE_SELGITUS", "Selgitus"}};
    // With only valid entries listed the state would tell nothing new, so its column appears only
    // when the switch is off.
    if (!cbAinultKehtivad->isChecked())
        columns.push_back({"STATE", "Seisund"});
    zq::db::showGridColumns(query(), columns);
    for (const char* right : {"KANDE_NR", "DOK_TEG_NR"})
        if (zq::db::Field* f = query().findField(QLatin1String(right)))
            f->setAlignment(Qt::AlignRight);
    updateStateColumn();
}

void TfmOtsiKanneList::updateStateColumn() {
    // The last known state is compared so that the columns are fitted again only when the state
    // column has come or gone, not after every search.
    const bool shown = !cbAinultKehtivad->isChecked();
    if (shown != m_stateShown) {
        m_stateShown = shown;
        FormResize();
    }
}

void TfmOtsiKanneList::showEvent(QShowEvent* event) {
    // The state-accounting criteria only for a state-accounting chart.
    const bool riigi = m_services.dmZQMainData.RiigiRmtp();
    // Asked at every showing, so a changed setting takes effect the next time the window is shown.
    // Disabling goes with hiding, but the edits keep their text and CurrentSearch still reads it.
    pnRiigi->setVisible(riigi);
    pnRiigi->setEnabled(riigi);
    TfmListTransBaas::showEvent(event);
    FormResize();
}

void TfmOtsiKanneList::resizeEvent(QResizeEvent* event) {
    TfmListTransBaas::resizeEvent(event);
    FormResize();
}

// Only observes the event: it goes on to the base afterwards, so the edit still handles its own
// loss of focus.
bool TfmOtsiKanneList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edKuupaev && event->type() == QEvent::FocusOut)
        zq::ui::runGuarded([this] { edKuupaevExit(); });
    return TfmListTransBaas::eventFilter(watched, event);
}

void TfmOtsiKanneList::edKuupaevExit() {
    const QString cleaned = zq::ledger::CleanDateFilterText(
        edKuupaev->text(), m_services.dmZQMainData.Preferences().DateSeparators());
    // Text that is already clean is not set again, since setText would move the cursor and drop
    // the edit's undo history.
    if (cleaned != edKuupaev->text())
        edKuupaev->setText(cleaned);
}

// "Selgitus" takes what the other shown columns leave, at least 284.
void TfmOtsiKanneList::FormResize() {
    zq::db::DataSetModel* model = GridModel();
    if (!model || !DBGrid1)
        return;
    // Stays -1 until a visible column with the description field is found; without one there is
    // nothing to stretch.
    int selgitus = -1;
    int others = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (DBGrid1->isColumnHidden(c))
            continue;
        const zq::db::Field* field = model->fieldAt(c);
        if (field && field->fieldName() == QStringLiteral("KANDE_SELGITUS"))
            selgitus = c;
        else
            others += DBGrid1->columnWidth(c) + 1;
    }
    if (selgitus < 0)
        return;
    // In a grid 900 wide with other columns of 100, 60, 80 and 60, others is 304 with one added
    // for each, and the description gets 900 - 16 - 304 = 580. At a width of 500 only 180 would be
    // left, so it gets 284 and the columns no longer fit the grid.
    DBGrid1->setColumnWidth(selgitus, std::max(kSelgitusMinWidth, DBGrid1->width() - 16 - others));
}

void TfmOtsiKanneList::SetResult() {
    // The old result is cleared first, so with no rows the caller finds -1 and an empty key, not
    // the entry of an earlier choice.
    m_chosenId = -1;
    ResultKey.clear();
    if (!hasRows())
        return;
    m_chosenId = query().value(QStringLiteral("HEAD_ID")).toInt();
    ResultKey = QString::number(m_chosenId);
}

// Takes one of two ways. A modal window in choose mode ends through the base; in every other case
// the entry opens in the host's window with its id and version, and this window may stay for the
// next one.
void TfmOtsiKanneList::AcceptChoice() {
    if (!hasRows())
        return;
    if (m_chooseMode && isModal()) {
        TfmListTransBaas::AcceptChoice();
        return;
    }
    const int headId = query().value(QStringLiteral("HEAD_ID")).toInt();
    const int versioon = query().value(QStringLiteral("VERSIOON")).toInt();
    if (m_services.host)
        m_services.host->ShowKanne(headId, versioon);
    // An ordinary window gets out of the way by hiding, which keeps its criteria and rows. An MDI
    // child or a window kept on top stays visible beside the entry.
    if (!m_onTop && !isMDIChild())
        hide();
}

void TfmOtsiKanneList::CancelChoice() {
    if (isModal()) {
        TfmListTransBaas::CancelChoice();
        return;
    }
    // For an MDI child the parent widget is the frame around it; closing that frame removes both,
    // where hiding this widget alone would leave an empty frame behind.
    if (isMDIChild())
        parentWidget()->close();
    else
        hide();
}

void TfmOtsiKanneList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    // The window registers itself under its object name, so a class that sets another name gets a
    // record of its own.
    SaveList->AddComponent(this, objectName(), QString());
    const std::pair<QLineEdit*, const char*> edits[] = {
        {edKuupaev, "KUUPAEV"},       {edKandeNr, "KANDE_NR"},    {edDokTegNr, "DOK_TEG_NR"},
        {edDokNr, "DOK_NR"},          {edDokTyyp, "DOK_TYYP"},    {edKonto, "KONTO"},
        {edAllKOnto, "ALLKONTO"},     {edViide, "VIIDE"},         {edKM_KOOD, "KM_KOOD"},
        {edMoniSumma, "MONI_SUMMA"},  {edDeb, "DEEBET"},          {edKred, "KREEDIT"},
        {edDebVal, "DEEBET_VAL"},     {edKredVal, "KREEDIT_VAL"}, {edValuuta, "VALUUTA"},
        {edRIIGI_KOOD, "RIIGI_KOOD"}, {edSelgitus, "SELGITUS"},   {edImpSess, "IMP_SESS"}};
    for (const auto& [edit, key] : edits)
        AddSaveControl(edit, QLatin1String(key), QString());
    // The fixed asset class and the state-accounting codes are registered only where the accounts
    // use them, so unused criteria are neither saved nor restored.
    if (m_services.dmZQMainData.UsesPVKlass())
        AddSaveControl(edPVK_KOOD, QStringLiteral("PVK_KOOD"), QString());
    if (m_services.dmZQMainData.RiigiRmtp()) {
        AddSaveControl(edR_ALLIKAS_KOOD, QStringLiteral("R_ALLIKAS_KOOD"), QString());
        AddSaveControl(edR_TEGEVUSALA_KOOD, QStringLiteral("R_TEGEVUSALA_KOOD"), QString());
        AddSaveControl(edR_TEH_PART_KOOD, QStringLiteral("R_TEH_PART_KOOD"), QString());
        AddSaveControl(edR_RAHAVOO_KOOD, QStringLiteral("R_RAHAVOO_KOOD"), QString());
    }
    // The one criterion with a default that is not empty: without a saved value the list starts
    // with valid entries only.
    AddSaveControl(cbAinultKehtivad, QStringLiteral("AINULT_KEHTIVAD"), QStringLiteral("true"));
    AddSaveControl(rgSorteeri, QStringLiteral("SORT"), QString());
}

QString TfmOtsiKanneList::GetSaveSection() {
    // With the preference off the section name is empty, so there is no section for the search to
    // be kept under.
    if (!m_services.dmZQMainData.Preferences().CheckedPreference(QStringLiteral("cbSalvestaKanne"), true))
        return {};
    return QStringLiteral("KANDE_OTSING");
}

void TfmOtsiKanneList::ClearSearch() {
    // The valid-only switch and the sort keep their values.
    // Every criterion's default is empty; the window's own place and size,
    // registered with them, stay as they are.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("ed")))
            e->clear();
}

// Runs the lookup whose name addEdit stored on the edit and puts the chosen value into that edit.
// An empty or blank answer leaves the edit as it was.
void TfmOtsiKanneList::PickClick(QLineEdit* edit) {
    const QString operation = edit->property(kPickProperty).toString();
    zq::ui::LookupRequest request;
    zq::db::Transaction& tr = m_services.dmZQMainData.trBaasAndmed();
    // The lookup reads within this transaction, so it has to be running before the request is
    // handed over.
    tr.ensureStarted();
    request.transaction = &tr;
    const QString chosen = m_services.dmOtsija.Pick(operation, request).trimmed();
    if (!chosen.isEmpty())
        zq::db::InsertPickedValue(edit, chosen, false);
}

// Attaches the dropped files to the current entry and returns how many were added. It returns 0
// without asking anything if there are no files or no row, and also if the question is not
// answered with a choice.
int TfmOtsiKanneList::DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender,
                                                     const QStringList& files, bool isVirtual) {
    if (files.isEmpty() || !hasRows())
        return 0;
    // The drag usually starts in another program, so this window is brought forward before the
    // question appears.
    activateWindow();
    const std::optional<zq::ui::TDroppedFiles> dropped = zq::ui::askDroppedFiles(sender, files, isVirtual);
    if (!dropped)
        return 0;
    // The entry's id is read after the question has been answered, so the files go to the row that
    // is current at that moment.
    const int added =
        posting::LisaKandeManused(m_services.dmZQMainData, query().value(QStringLiteral("HEAD_ID")).toInt(),
                                  dropped->paths, dropped->oneForAll);
    if (added > 0) {
        QToolTip::showText(QCursor::pos(), _("Lisatud ") + QString::number(added) + _(" manusdokument(i)"),
                           this);
        // The hint stays up for the user; only the window's own hint text is cleared.
        setToolTip(QString());
    }
    return added;
}

// Differs from its base only in the object name. Because RegisterSaveControls uses that name, the
// MDI window's place and size are kept apart from those of the free-standing window.
TfmOtsiKanneListMDI::TfmOtsiKanneListMDI(TOtsiKanneServices& services, QWidget* owner, int mode,
                                         zq::db::Transaction* trans)
    : TfmOtsiKanneList(services, owner, mode, trans) {
    setObjectName(QStringLiteral("fmOtsiKanneListMDI"));
}

} // namespace zq::finance
