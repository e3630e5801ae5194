/*
 * Runs the cash-document search window: it builds the criteria panel, turns the typed criteria
 * into a statement over the window's own query, and hands the chosen row to a modal caller or to
 * the main window. A search passes through currentSearch and BuildSelectSQL, whose stored result
 * BindSearchParams then binds, so the statement must be built before its parameters. The sort
 * order is shared between the two radio buttons and the OrderBy and OrderDesc strings; the strings
 * count only while neither button is checked. After each run RunQuery decides whether the print
 * and posting buttons may be used.
 */
#include "warehouse/sales_ui/fmotsirdoklist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace zq::util;

namespace zq::sales {

namespace {

// Dynamic property under which addEdit stores the lookup operation of an edit; PickClick reads it
// back, so both must use the same name.
const char* const kPickProperty = "zqPick";

} // namespace

TfmOtsiRDokList::TfmOtsiRDokList(TOtsiRDokServices& services, QWidget* owner)
    : TfmOtsiRDokList(services, owner, nullptr, false, 0) {}

TfmOtsiRDokList::TfmOtsiRDokList(TOtsiRDokServices& services, QWidget* owner, zq::db::Transaction* trans,
                                 int mode)
    : TfmOtsiRDokList(services, owner, trans, false, mode) {}

// The other two constructors end up here. The base gets no transaction at first, because the
// search may have to make its own; SetTransaction hands it over once it is known.
TfmOtsiRDokList::TfmOtsiRDokList(TOtsiRDokServices& services, QWidget* owner, zq::db::Transaction* trans,
                                 bool browse, int mode)
    : TfmListTransBaas(services.window, owner, nullptr, browse, mode)
    , m_services(services) {
    setObjectName(QStringLiteral("fmOtsiRDokList"));
    setWindowTitle(_("Otsi kassadokument"));
    // A transaction passed in is only borrowed and must outlive this window, since the query is
    // made on a reference to it.
    if (!trans) {
        // The search's own read-committed transaction: it sees every
        // document as soon as another transaction confirmed it.
        m_trOtsiRDok = std::make_unique<zq::db::Transaction>(
            services.dmZQMainData.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        trans = m_trOtsiRDok.get();
    }
    // The condition is false for every row, so the grid starts with a valid but empty statement
    // until the first search. The query is declared after m_trOtsiRDok and is therefore destroyed
    // before the transaction it uses.
    m_query = std::make_unique<zq::db::QueryDataSet>(*trans, QStringLiteral("select * from R_DOK where 1=0"));
    m_query->setObjectName(QStringLiteral("quOtsiRDok"));
    m_query->setReadOnly(true);
    zq::sales::showRDokSearchColumnsOnOpen(*m_query);
    DataSource1->setDataSet(m_query.get());
    SetTransaction(trans);
    buildSearchPanel();
    btOk->setText(_("&Ava"));
    // The caller's flag wins; the preference is read only when that flag is off. The window flag
    // is set here, before the window is shown, because Qt hides a visible window when its flags
    // change.
    m_onTop = services.OnTop ||
              services.dmZQMainData.Preferences().CheckedPreference(QStringLiteral("cbAvaRDokOnTop"), false);
    if (m_onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Called from a constructor, so this class's version runs even if a subclass overrides it; a
    // subclass has to call its own.
    SetupEditButtons();
}

TfmOtsiRDokList::~TfmOtsiRDokList() {
    // DataSource1 belongs to the base and outlives m_query, which goes with this class's members.
    // Without detaching it first, the base would be destroyed while still pointing at a deleted
    // data set.
    DataSource1->setDataSet(nullptr);
}

// Adds a label, an edit and, when pick names a lookup operation, a "..." button. Each logical
// column takes three grid columns: column 2 puts its label in 6, its edit in 7 and its button in
// 8. An empty pick leaves the third cell free.
QLineEdit* TfmOtsiRDokList::addEdit(QGridLayout* grid, int row, int column, const char* name,
                                    const QString& caption, const QString& pick) {
    auto* label = new QLabel(caption, Panel1);
    auto* edit = new QLineEdit(Panel1);
    edit->setObjectName(QLatin1String(name));
    label->setBuddy(edit);
    grid->addWidget(label, row, column * 3);
    grid->addWidget(edit, row, column * 3 + 1);
    if (!pick.isEmpty()) {
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Pick"));
        button->setText(QStringLiteral("..."));
        // The button takes no focus, so the cursor stays in the edit and the Tab key passes from
        // one criterion to the next.
        button->setFocusPolicy(Qt::NoFocus);
        edit->setProperty(kPickProperty, pick);
        grid->addWidget(button, row, column * 3 + 2);
        zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this, edit] { PickClick(edit); });
    }
    // textChanged also fires when the program sets the text, so cleared, loaded or picked values
    // mark the search as changed just as typing does.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkSearchChanged(edit); });
    return edit;
}

void TfmOtsiRDokList::buildSearchPanel() {
    // The cast gives null when the panel has no box layout; the fields are then made but not
    // inserted into a row, hence the check further down.
    auto* row = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* fields = new QWidget(Panel1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    m_searchGrid = grid;
    edKuupaev = addEdit(grid, 0, 0, "edKuupaev", _("K&uupäev:"), {});
    edKassa = addEdit(grid, 0, 1, "edKassa", _("Kassa:"), QStringLiteral("ChooseOmaKassa"));
    edDokNr = addEdit(grid, 0, 2, "edDokNr", _("Dok.nr:"), {});
    edDokTyyp = addEdit(grid, 1, 0, "edDokTyyp", _("Dok.tüüp:"), QStringLiteral("PickDokTyyp"));
    edTehLiik = addEdit(grid, 1, 1, "edTehLiik", _("Dok.teh.liik:"), QStringLiteral("PickTehLiik"));
    edPartner = addEdit(grid, 1, 2, "edPartner", _("Partner:"), QStringLiteral("PickPartner"));
    edSumma = addEdit(grid, 2, 0, "edSumma", _("Summa:"), {});
    edValuuta = addEdit(grid, 2, 1, "edValuuta", _("Valuuta:"), QStringLiteral("PickValuuta"));
    edSelgitus = addEdit(grid, 2, 2, "edSelgitus", _("Selgitus:"), {});
    edViitenumber = addEdit(grid, 3, 0, "edViitenumber", _("Viitenr:"), {});
    // Codes are kept in upper case while typing. textEdited fires only for the user's edits, so
    // the setText inside does not call this handler again. setText moves the cursor to the end, so
    // its place is restored: an "a" typed into "KB" gives "KaB" with the cursor at 2, and it stays
    // at 2 in "KAB".
    for (QLineEdit* upper : {edDokTyyp, edTehLiik, edValuuta})
        connect(upper, &QLineEdit::textEdited, upper, [upper](const QString& text) {
            if (text != text.toUpper()) {
                const int at = upper->cursorPosition();
                upper->setText(text.toUpper());
                upper->setCursorPosition(at);
            }
        });

    cbKehtivad = new QComboBox(Panel1);
    cbKehtivad->setObjectName(QStringLiteral("cbKehtivad"));
    // The order of the items must follow the values of RDokStateFilter, because currentSearch
    // casts the index straight to that type and other methods compare the index with it.
    cbKehtivad->addItems({_("(näita kõik)"), _("Ainult kehtivad dokumendid"), _("Kehtivad ja pooleliolevad"),
                          _("Ainult pooleliolevad")});
    cbKehtivad->setToolTip(_("Millise seisundiga dokumente näidata"));
    cbKehtivad->setCurrentIndex(int(RDokStateFilter::Valid));
    // Spans the three grid columns of logical column 1, beside the reference number; the check box
    // after it takes those of logical column 2.
    grid->addWidget(cbKehtivad, 3, 3, 1, 3);
    cbVajaKonteerida = new QCheckBox(_("Ainult kontee&rimist vajavad"), Panel1);
    cbVajaKonteerida->setObjectName(QStringLiteral("cbVajaKonteerida"));
    grid->addWidget(cbVajaKonteerida, 3, 6, 1, 3);

    rgSorteeri = new QGroupBox(_("Sorteeri"), Panel1);
    rgSorteeri->setObjectName(QStringLiteral("rgSorteeri"));
    auto* sortLayout = new QVBoxLayout(rgSorteeri);
    rbNumber = new QRadioButton(_("Number"), rgSorteeri);
    rbKuupaev = new QRadioButton(_("Kuupäev"), rgSorteeri);
    rbNumber->setObjectName(QStringLiteral("rbNumber"));
    rbKuupaev->setObjectName(QStringLiteral("rbKuupaev"));
    sortLayout->addWidget(rbNumber);
    sortLayout->addWidget(rbKuupaev);
    // An explicit group, so that setSort can switch the exclusive choice off for a moment. It has
    // no Qt parent and is owned by the pointer alone.
    m_sortGroup = std::make_unique<QButtonGroup>();
    m_sortGroup->addButton(rbNumber, int(RDokSort::ByNumber));
    m_sortGroup->addButton(rbKuupaev, int(RDokSort::ByDate));
    rbNumber->setChecked(true);
    if (row) {
        row->insertWidget(0, fields, 1);
        row->insertWidget(1, rgSorteeri);
    }
    // Connected after the starting index is set, so building the panel does not mark the search as
    // changed. For the same reason cbKehtivadChange is called once by hand below.
    connect(cbKehtivad, &QComboBox::currentIndexChanged, this, [this] {
        cbKehtivadChange();
        MarkSearchChanged(cbKehtivad);
    });
    connect(cbVajaKonteerida, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbVajaKonteerida); });
    cbKehtivadChange();

    auto* buttons = qobject_cast<QBoxLayout*>(Panel2->layout());
    const auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, Panel2);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button can be pressed by Enter; switching this off keeps
        // Enter in a search field from starting a print or posting run.
        b->setAutoDefault(false);
        b->setToolTip(hint);
        // Disabled until RunQuery finds rows that these buttons may work on.
        b->setEnabled(false);
        return b;
    };
    btTrykiKoik = button("btTrykiKoik", _("&Trüki kõik"), {});
    btKonteeri = button("btKonteeri", _("Konteeri"), _("Valitud dokumendi konteerimine / ülearvutamine"));
    btKonteeriKoik =
        button("btKonteeriKoik", _("Konteeri kõik"),
               _("Kõigi otsingutingimusele vastavate dokumentide konteerimine /  ülearvutamine"));
    btKonteeri->setProperty("tag", 0);
    btKonteeriKoik->setProperty("tag", 1);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    if (buttons) {
        // The four widgets take positions 2 to 5 of the button row in the order listed, after the
        // first two items the base put there.
        int at = 2;
        for (QWidget* w : {static_cast<QWidget*>(btTrykiKoik), static_cast<QWidget*>(btKonteeri),
                           static_cast<QWidget*>(btKonteeriKoik), static_cast<QWidget*>(ProgressBar1)})
            buttons->insertWidget(at++, w);
    }
    zq::ui::connectGuarded(btTrykiKoik, &QPushButton::clicked, this, &TfmOtsiRDokList::btTrykiKoikClick);
    zq::ui::connectGuarded(btKonteeri, &QPushButton::clicked, this, [this] { KonteeriClick(0); });
    zq::ui::connectGuarded(btKonteeriKoik, &QPushButton::clicked, this, [this] { KonteeriClick(1); });
}

// The needs-posting box works only with the valid documents; once ticked it
// stays ticked (and in the statement) under the other filters that narrow
// the states.
void TfmOtsiRDokList::cbKehtivadChange() {
    cbVajaKonteerida->setEnabled(cbKehtivad->currentIndex() == int(RDokStateFilter::Valid));
}

// ByColumn is the state with neither radio button checked; the order then comes from OrderBy and
// OrderDesc.
RDokSort TfmOtsiRDokList::sort() const {
    if (rbNumber->isChecked())
        return RDokSort::ByNumber;
    if (rbKuupaev->isChecked())
        return RDokSort::ByDate;
    return RDokSort::ByColumn;
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// both buttons are set. ByColumn matches neither comparison and leaves both unchecked.
void TfmOtsiRDokList::setSort(RDokSort sort) {
    m_sortGroup->setExclusive(false);
    rbNumber->setChecked(sort == RDokSort::ByNumber);
    rbKuupaev->setChecked(sort == RDokSort::ByDate);
    m_sortGroup->setExclusive(true);
}

TRDokSearch TfmOtsiRDokList::currentSearch() const {
    TRDokSearch s;
    s.kuupaev = edKuupaev->text();
    s.kassa = edKassa->text();
    s.dokNr = edDokNr->text();
    s.dokTyyp = edDokTyyp->text();
    s.tehLiik = edTehLiik->text();
    s.partner = edPartner->text();
    s.summa = edSumma->text();
    s.valuuta = edValuuta->text();
    s.selgitus = edSelgitus->text();
    s.viitenumber = edViitenumber->text();
    // A combo box without a selection has index -1; it is read as 0, the entry that shows
    // everything.
    s.state = RDokStateFilter(std::max(0, cbKehtivad->currentIndex()));
    s.vajaKonteerida = cbVajaKonteerida->isChecked();
    s.sort = sort();
    s.orderBy = OrderBy;
    // The direction is kept as text so that it can be saved with the criteria: "1" is descending,
    // anything else ascending.
    s.orderDesc = OrderDesc == QStringLiteral("1");
    s.collate = m_services.dmZQMainData.GetDbCollate(m_services.dmZQMainData.GetFirmaBaas());
    return s;
}

// Keeps the whole result in m_select, because the parameters are bound later and must belong to
// the same statement. The flag is cleared first, so it stays false if building the statement
// throws; KonteeriClick uses it to preset the posting dialog.
void TfmOtsiRDokList::BuildSelectSQL(QStringList& lines) {
    m_needsPosting = false;
    m_select = buildRDokSelect(currentSearch());
    m_needsPosting = m_select.needsPosting;
    lines << m_select.lines;
}

void TfmOtsiRDokList::BindSearchParams(zq::db::QueryDataSet& query) {
    // Values of the previous search are dropped first, since the set of parameters may differ from
    // one search to the next.
    query.clearParams();
    for (auto it = m_select.params.cbegin(); it != m_select.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

// The base runs the statement first; only then do the query's state and row count describe the new
// result.
void TfmOtsiRDokList::RunQuery(bool reraise) {
    TfmListTransBaas::RunQuery(reraise);
    const bool rows = m_query->isActive() && !m_query->isEmpty();
    // Printing and posting need at least one row, the filter for valid documents and Mode 0. With
    // any other filter, or in another mode, all three buttons stay disabled.
    const bool enabled = rows && cbKehtivad->currentIndex() == int(RDokStateFilter::Valid) && Mode == 0;
    for (QPushButton* b : {btTrykiKoik, btKonteeri, btKonteeriKoik})
        b->setEnabled(enabled);
    cbKehtivadChange();
}

void TfmOtsiRDokList::SetupEditButtons() {
    // Cash documents are made and changed in their own window.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->hide();
            b->setEnabled(false);
        }
}

// Virtual, so that SetResult and AcceptChoice read the right key column when a subclass searches
// other documents.
QString TfmOtsiRDokList::HeadIdField() const {
    return QStringLiteral("R_DOK_HEAD_ID");
}

void TfmOtsiRDokList::OpenChosen() {
    if (m_services.host)
        m_services.host->OpenRDokWindow(ResultId, ResultVersioon, ResultTehLiik, ResultDokTyyp);
}

void TfmOtsiRDokList::SetResult() {
    // The id and key are reset before the check, so an empty list leaves -1 and an empty key. The
    // other Result fields then keep their earlier values, so test ResultId before using them.
    ResultId = -1;
    ResultKey.clear();
    if (!m_query->isActive() || m_query->isEmpty())
        return;
    ResultId = m_query->value(HeadIdField()).toInt();
    ResultKey = QString::number(ResultId);
    ResultVersioon = m_query->value(QStringLiteral("VERSIOON")).toInt();
    ResultDokNr = m_query->value(QStringLiteral("DOK_NR")).toInt();
    ResultDokTyyp = m_query->value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
    ResultTehLiik = m_query->value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
}

// A modal window returns the row to its caller through the Result fields; otherwise the document
// is opened and the search remains available. An empty list, or an id that is not positive, ends
// in the message at the bottom with the window still open.
void TfmOtsiRDokList::AcceptChoice() {
    if (isModal()) {
        SetResult();
        if (ResultId > 0) {
            done(QDialog::Accepted);
            return;
        }
    } else if (m_query->isActive() && !m_query->isEmpty() && m_query->value(HeadIdField()).toInt() > 0) {
        SetResult();
        OpenChosen();
        // A window kept on top or embedded as an MDI child stays visible; a free one gets out of
        // the way of the opened document.
        if (!m_onTop && !isMDIChild())
            hide();
        return;
    }
    getUserDialogs().ShowMessage(MessageKind::Information, _("Valik on tühi"), windowTitle());
}

void TfmOtsiRDokList::CancelChoice() {
    if (isModal()) {
        TfmListTransBaas::CancelChoice();
        return;
    }
    // An MDI child is closed, while a free window is only hidden and keeps its criteria and result
    // for the next time it is shown.
    if (isMDIChild())
        close();
    else
        hide();
}

// Ties each criterion to the key it is saved under. A new search edit has to be added here too,
// and also to currentSearch and ClearSearch.
void TfmOtsiRDokList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    SaveList->AddComponent(this, QStringLiteral("fmOtsiRDokList"), QString());
    AddSaveControl(cbKehtivad, QStringLiteral("KEHTIVAD"), QStringLiteral("1"));
    AddSaveControl(rgSorteeri, QStringLiteral("SORTEERI"), QString());
    AddSaveControl(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    AddSaveControl(edKassa, QStringLiteral("KASSA"), QString());
    AddSaveControl(edDokNr, QStringLiteral("DOKNR"), QString());
    AddSaveControl(edDokTyyp, QStringLiteral("DOKTYYP"), QString());
    AddSaveControl(edTehLiik, QStringLiteral("TEH_LIIK"), QString());
    AddSaveControl(edPartner, QStringLiteral("PARTNER"), QString());
    AddSaveControl(edSumma, QStringLiteral("SUMMA"), QString());
    AddSaveControl(edValuuta, QStringLiteral("VALUUTA"), QString());
    AddSaveControl(edSelgitus, QStringLiteral("SELGITUS"), QString());
    AddSaveControl(edViitenumber, QStringLiteral("VIITENUMBER"), QString());
    AddSaveControl(cbVajaKonteerida, QStringLiteral("VAJA_KONTEERIDA"), QString());
    // The sort column and direction have no control of their own, so the members are registered by
    // address.
    SaveList->AddParameter(&OrderBy, QStringLiteral("_ORDER_BY"), QString());
    SaveList->AddParameter(&OrderDesc, QStringLiteral("_ORDER_DESC"), QString());
}

// The main window's answer comes first, even when it is false; only without a host or an answer
// does the preference decide, with true as its default.
bool TfmOtsiRDokList::KeepsSearches() const {
    if (m_services.host)
        if (const std::optional<bool> keep = m_services.host->KeepSearches())
            return *keep;
    return m_services.dmZQMainData.Preferences().CheckedPreference(QStringLiteral("cbSalvRDokOtsing"), true);
}

// An empty section name stands for searches that are not kept. KonteeriClick passes the same name
// to the posting dialog.
QString TfmOtsiRDokList::GetSaveSection() {
    if (!KeepsSearches())
        return {};
    return QStringLiteral("RDOK_OTSING");
}

// Empties the criteria only; the state filter and the sort order stay as the user set them.
void TfmOtsiRDokList::ClearSearch() {
    for (QLineEdit* e : {edKuupaev, edKassa, edDokNr, edDokTyyp, edTehLiik, edPartner, edSumma, edValuuta,
                         edSelgitus, edViitenumber})
        e->clear();
    cbVajaKonteerida->setChecked(false);
}

// Number and date sort descending by the radio group; any other column
// becomes the hidden sort field, a second click on it turns the direction.
void TfmOtsiRDokList::SortByField(const QString& fieldName) {
    zq::db::Field* field = m_query->findField(fieldName);
    if (!field)
        return;
    QString current = OrderBy;
    bool currentDesc = OrderDesc == QStringLiteral("1");
    // The radio buttons carry no column name, so their order is first expressed as a column with
    // descending direction, to be compared with the clicked one.
    if (sort() == RDokSort::ByNumber || sort() == RDokSort::ByDate) {
        current = sort() == RDokSort::ByNumber ? QStringLiteral("DOK_NR") : QStringLiteral("DOK_KUUP");
        currentDesc = true;
    }
    const bool isKey = current == fieldName;
    // Clicking DOK_NR while the number button is checked makes both values true, so the else
    // branch sorts by it as a column, ascending. The next click finds currentDesc false and isKey
    // true and returns to the descending button. Clicking DOK_KUUP from the number button has
    // isKey false and goes straight to the date button.
    if ((fieldName == QStringLiteral("DOK_NR") || fieldName == QStringLiteral("DOK_KUUP")) &&
        currentDesc != isKey) {
        setSort(fieldName == QStringLiteral("DOK_NR") ? RDokSort::ByNumber : RDokSort::ByDate);
    } else {
        setSort(RDokSort::ByColumn);
        // OrderBy may still hold this column from before a radio button was chosen. currentDesc is
        // then true, so the column starts ascending again; otherwise each click turns the
        // direction.
        if (OrderBy == fieldName) {
            OrderDesc = currentDesc ? QString() : QStringLiteral("1");
        } else {
            OrderBy = fieldName;
            OrderDesc.clear();
        }
    }
    DoSearch();
}

// Runs the lookup named by the edit's property, starting from the text already typed, and puts the
// chosen value back into the edit.
void TfmOtsiRDokList::PickClick(QLineEdit* edit) {
    const QString operation = edit->property(kPickProperty).toString();
    zq::ui::LookupRequest request;
    request.searchText = zq::db::GetLookupSearchText(edit);
    zq::db::Transaction& tr = m_services.dmZQMainData.trBaasAndmed();
    // The lookup reads through the shared base-data transaction, which has to be running before
    // the request is handed over.
    tr.ensureStarted();
    request.transaction = &tr;
    QString argument;
    if (operation == QStringLiteral("PickPartneriKoht")) {
        // The locations are the typed partner's; a text that is no partner
        // id gives the list without a partner.
        const QString partner = edPartner->text().trimmed();
        // Without a partner there is nothing to list locations for, so the user is told and no
        // lookup is opened.
        if (partner.isEmpty()) {
            getUserDialogs().ShowMessage(MessageKind::Warning, _("Partner määramata"), windowTitle());
            return;
        }
        bool numeric = false;
        const int partId = partner.toInt(&numeric);
        // "12" gives the context 12, while a text that is not a whole number, such as "1,2", gives
        // 0.
        request.contextId = numeric ? partId : 0;
    }
    if (operation == QStringLiteral("PickDokTyyp"))
        argument = QStringLiteral("1");
    else if (operation == QStringLiteral("PickTehLiik"))
        argument = QStringLiteral("1");
    const QString chosen = m_services.dmOtsija.Pick(operation, request, argument).trimmed();
    // An empty answer means nothing was chosen, and the typed text stays as it was.
    if (!chosen.isEmpty())
        zq::db::InsertPickedValue(edit, chosen, true);
}

} // namespace zq::sales
