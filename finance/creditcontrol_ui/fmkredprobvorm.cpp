// The credit-control window's base and its ledger variant: the selection bar,
// the problem partners and the re-reads the choices ask for.
#include "finance/creditcontrol_ui/fmkredprobvorm.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/textbindings.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/gridsort.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::creditcontrol {

namespace {

// Puts the button into the row and the group at once. The id is the int value of a ProbleemiValik,
// which GetProbleemiValik casts back from the group's checked id, so a new button needs an enum
// value of its own.
QToolButton* toggle(QWidget* parent, QHBoxLayout* row, QButtonGroup* group, const char* name,
                    const QString& caption, int id) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoRaise(false);
    group->addButton(b, id);
    row->addWidget(b);
    return b;
}

// Builds the edit alone. Its button is an action that buildLayout adds later, once DBEditBtn4
// exists too.
QLineEdit* editWithButton(QWidget* parent, QHBoxLayout* row, const char* name, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    row->addWidget(e);
    return e;
}

QLabel* header(QWidget* parent, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A date typed with any of the separators . : / , - (day, month, year).
QDate dateOfText(const QString& text) {
    // Empty parts are dropped, so a doubled or trailing separator does no harm: "5..3.2024." still
    // gives 5, 3 and 2024.
    const QStringList parts =
        text.trimmed().split(QRegularExpression(QStringLiteral("[.:/,\\-]")), Qt::SkipEmptyParts);
    // Anything but three parts, empty text included, gives a null date. Callers test isValid()
    // instead of expecting an error.
    if (parts.size() != 3)
        return {};
    bool d = false, m = false, y = false;
    int year = parts[2].toInt(&y);
    const int month = parts[1].toInt(&m), day = parts[0].toInt(&d);
    if (!d || !m || !y)
        return {};
    // The length of the text decides, not its value: "5.3.24" becomes 5 March 2024 and "5.3.99"
    // becomes 2099, while "5.3.1999" is taken as typed.
    if (parts[2].size() <= 2)
        year += 2000;
    // QDate checks the ranges itself: "31.2.2024" passes the number tests above but comes out
    // invalid here.
    return QDate(year, month, day);
}

} // namespace

// The order matters: the summary table and the widgets must exist before a module is attached,
// because binding sets data sets on the models, reads the check boxes and fills the summary table.
TfmKredProbVorm::TfmKredProbVorm(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module)
    : TfmMDIBaas(services, owner)
    , m_koond(std::make_unique<zq::db::MemDataSet>()) {
    setObjectName(QStringLiteral("fmKredProbVorm"));
    setWindowTitle(_("Krediidikontroll"));
    // An in-memory table for the settlement state, with a text and an amount per row. fillKoond
    // copies the module's rows into it, and the model sees it only while cbNaitasArveldusi is
    // checked.
    m_koond->setObjectName(QStringLiteral("tamVolaJagunemine"));
    m_koond->addField(QStringLiteral("SELGITUS"), zq::db::FieldType::VarChar, 100)
        .setDisplayLabel(_("Selgitus"));
    zq::db::Field& saldo = m_koond->addField(QStringLiteral("SALDO"), zq::db::FieldType::Numeric);
    saldo.setScale(2);
    saldo.setDisplayFormat(QStringLiteral("#,##0.00"));
    saldo.setDisplayLabel(_("Saldo"));
    m_koond->open();
    buildLayout();
    if (module)
        SetDataModule(module);
}

// The module is let go while the widgets still exist. The summary model must then drop m_koond,
// which dies with the members, whereas the child widgets live on until the QWidget base is
// destroyed.
TfmKredProbVorm::~TfmKredProbVorm() {
    detachModule();
    m_koondModel->setDataSet(nullptr);
}

// Ends the link from the window's side. If the module still names this window, the request goes
// through the module so that its own pointer is cleared as well; if it already names another
// window or none, only this side is unbound. Without a module nothing happens, so close and
// destructors may each call it.
void TfmKredProbVorm::detachModule() {
    if (!m_module)
        return;
    TdmOMReskKredFin* module = m_module;
    if (module->GetProbleemiVorm() == this)
        module->SetProbleemiVorm(nullptr);
    else
        BindDataModule(nullptr);
}

void TfmKredProbVorm::buildLayout() {
    // Relies on the base form having installed a QVBoxLayout already; the cast does not check it.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    panValik = new QWidget(this);
    panValik->setObjectName(QStringLiteral("panValik"));
    auto* bar = new QHBoxLayout(panValik);
    bar->setContentsMargins(2, 2, 2, 2);
    m_valik = new QButtonGroup(this);
    // Exclusive, so a handler that checks btKoik thereby clears the button the user has just
    // clicked. The fallbacks in selectWithDate and btPartnerClick depend on this.
    m_valik->setExclusive(true);
    btUued = toggle(panValik, bar, m_valik, "btUued", _("Uued"), int(ProbleemiValik::Uued));
    btTeha = toggle(panValik, bar, m_valik, "btTeha", _("Teha"), int(ProbleemiValik::Teha));
    DBEditBtn1 = editWithButton(panValik, bar, "DBEditBtn1", 80);
    btTehtud = toggle(panValik, bar, m_valik, "btTehtud", _("Tehtud"), int(ProbleemiValik::Tehtud));
    DBEditBtn2 = editWithButton(panValik, bar, "DBEditBtn2", 80);
    btPartner = toggle(panValik, bar, m_valik, "btPartner", _("Partner"), int(ProbleemiValik::Partner));
    DBEditBtn3 = editWithButton(panValik, bar, "DBEditBtn3", 140);
    btKoik = toggle(panValik, bar, m_valik, "btKoik", _("Kõik"), int(ProbleemiValik::Koik));
    // A button is down from the start, so the choices passed on at the first binding already hold
    // a real selection.
    btKoik->setChecked(true);
    btKoguUued = new QPushButton(_("Kogu uued"), panValik);
    btKoguUued->setObjectName(QStringLiteral("btKoguUued"));
    bar->addWidget(btKoguUued);
    btLopetatud = new QPushButton(_("Lõpetatud"), panValik);
    btLopetatud->setObjectName(QStringLiteral("btLopetatud"));
    btLopetatud->setToolTip(_("Märgi probleem lõpetatuks"));
    bar->addWidget(btLopetatud);
    cbAinultProblSaldoga = new QCheckBox(_("Ainult probl.võlaga"), panValik);
    cbAinultProblSaldoga->setObjectName(QStringLiteral("cbAinultProblSaldoga"));
    bar->addWidget(cbAinultProblSaldoga);
    bar->addStretch(1);
    outer->addWidget(panValik);

    panFiltrid = new QWidget(this);
    panFiltrid->setObjectName(QStringLiteral("panFiltrid"));
    auto* filters = new QHBoxLayout(panFiltrid);
    filters->setContentsMargins(2, 0, 2, 0);
    filters->addStretch(1);
    panFiltrid->hide();
    outer->addWidget(panFiltrid);

    splProbleemidTegevused = new QSplitter(Qt::Horizontal, this);
    splProbleemidTegevused->setObjectName(QStringLiteral("splProbleemidTegevused"));
    auto* problems = new QWidget(splProbleemidTegevused);
    auto* pl = new QVBoxLayout(problems);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* ph = new QHBoxLayout;
    ph->addWidget(header(problems, _("  Probleemid")));
    cbArvutaLaenuJaak = new QCheckBox(_("Arvuta laenujääk"), problems);
    cbArvutaLaenuJaak->setObjectName(QStringLiteral("cbArvutaLaenuJaak"));
    cbEsitaLepingudEraldi = new QCheckBox(_("Esita lepingud eraldi"), problems);
    cbEsitaLepingudEraldi->setObjectName(QStringLiteral("cbEsitaLepingudEraldi"));
    // The loan balance box comes back in BindDataModule, if the module answers HasLepingIse.
    cbArvutaLaenuJaak->hide();
    cbEsitaLepingudEraldi->hide();
    ph->addWidget(cbArvutaLaenuJaak);
    ph->addWidget(cbEsitaLepingudEraldi);
    ph->addStretch(1);
    pl->addLayout(ph);
    splPartneridProbleemid = new QSplitter(Qt::Vertical, problems);
    splPartneridProbleemid->setObjectName(QStringLiteral("splPartneridProbleemid"));
    PartneridDBGrid = zq::statements::makeReportGrid(splPartneridProbleemid,
                                                     QStringLiteral("PartneridDBGrid"), m_partnerModel);
    splPartneridProbleemid->addWidget(PartneridDBGrid);
    ProbleemidDBGrid = zq::statements::makeReportGrid(splPartneridProbleemid,
                                                      QStringLiteral("ProbleemidDBGrid"), m_problemModel);
    // The problems are edited in place (comment, collection partner).
    m_problemModel->setReadOnly(false);
    ProbleemidDBGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed);
    splPartneridProbleemid->addWidget(ProbleemidDBGrid);
    pl->addWidget(splPartneridProbleemid, 1);
    splProbleemidTegevused->addWidget(problems);

    splTegevusedSeis = new QSplitter(Qt::Vertical, splProbleemidTegevused);
    splTegevusedSeis->setObjectName(QStringLiteral("splTegevusedSeis"));
    panTegevused = new QWidget(splTegevusedSeis);
    panTegevused->setObjectName(QStringLiteral("panTegevused"));
    // Must run before the table of edit buttons further down, because it creates DBEditBtn4, which
    // the loop there uses.
    buildActions(panTegevused);
    splTegevusedSeis->addWidget(panTegevused);
    auto* state = new QWidget(splTegevusedSeis);
    state->setObjectName(QStringLiteral("panSeis"));
    buildState(state);
    splTegevusedSeis->addWidget(state);
    splProbleemidTegevused->addWidget(splTegevusedSeis);
    outer->addWidget(splProbleemidTegevused, 1);

    using Self = TfmKredProbVorm;
    // These use clicked and not toggled: clicked is not emitted by setChecked, so the handlers can
    // move the selection in code without starting a second read. Uued and Kõik share a handler
    // because neither needs a date or a partner.
    zq::ui::connectGuarded(btUued, &QToolButton::clicked, this, &Self::btKoikClick);
    zq::ui::connectGuarded(btKoik, &QToolButton::clicked, this, &Self::btKoikClick);
    zq::ui::connectGuarded(btTeha, &QToolButton::clicked, this, &Self::btTehaClick);
    zq::ui::connectGuarded(btTehtud, &QToolButton::clicked, this, &Self::btTehtudClick);
    zq::ui::connectGuarded(btPartner, &QToolButton::clicked, this, &Self::btPartnerClick);
    zq::ui::connectGuarded(btKoguUued, &QPushButton::clicked, this, &Self::Button3Click);
    zq::ui::connectGuarded(btLopetatud, &QPushButton::clicked, this, &Self::BitBtn3Click);
    zq::ui::connectGuarded(cbAinultProblSaldoga, &QCheckBox::clicked, this, &Self::cbAinultProblSaldogaClick);
    zq::ui::connectGuarded(cbArvutaLaenuJaak, &QCheckBox::clicked, this, &Self::cbArvutaLaenuJaakClick);
    zq::ui::connectGuarded(cbEsitaLepingudEraldi, &QCheckBox::clicked, this,
                           &Self::cbEsitaLepingudEraldiClick);
    // The edits' buttons: Alt+Down, as the other date edits of the program.
    const std::pair<QLineEdit*, void (Self::*)()> buttons[] = {{DBEditBtn1, &Self::DBEditBtn1BtnClick},
                                                               {DBEditBtn2, &Self::DBEditBtn2BtnClick},
                                                               {DBEditBtn3, &Self::DBEditBtn3BtnClick},
                                                               {DBEditBtn4, &Self::DBEditBtn4BtnClick}};
    // Gives each edit a trailing action named after it, such as DBEditBtn1Btn. The shortcut is
    // limited to the widget, so the four edits can share Alt+Down without ambiguity and only the
    // focused one reacts.
    for (const auto& [edit, handler] : buttons) {
        auto* a = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        a->setObjectName(edit->objectName() + QStringLiteral("Btn"));
        a->setText(QStringLiteral("..."));
        a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
        a->setShortcutContext(Qt::WidgetShortcut);
        zq::ui::connectGuarded(a, &QAction::triggered, this, handler);
    }
    // A typed character searches the partner grid's column.
    zq::ui::onKeyPress(PartneridDBGrid, [this](QKeyEvent* e) {
        // Only a single character without Ctrl or Alt starts the search. Returning false leaves
        // the key to the grid; an arrow key, for example, has empty text and still moves the row.
        const QString text = e->text();
        if (text.size() != 1 || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Stays false unless the search reports the key as used, so a search that did not open
        // does not swallow it.
        bool used = false;
        zq::ui::runGuarded([&] { used = zq::ui::openQuickSearch(this, PartneridDBGrid, text.front()); });
        return used;
    });
    QHeaderView* titles = PartneridDBGrid->horizontalHeader();
    titles->setSectionsMovable(true);
    zq::ui::connectGuarded(titles, &QHeaderView::sectionClicked, this, &Self::PartneridDBGridTitleClick);
    connect(titles, &QHeaderView::sectionMoved, this, [this] { PartneridDBGridColumnMoved(); });
    connect(titles, &QHeaderView::sectionPressed, this, [this] { PartneridDBGridMouseDown(); });
}

// Fills the actions panel: the filter radios, the grid, the edits of the current action and its
// buttons. The edits get no data here; BindDataModule ties them to the module's selected actions.
void TfmKredProbVorm::buildActions(QWidget* parent) {
    auto* tl = new QVBoxLayout(parent);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(header(parent, _("  Tegevused")));
    panTegevusteNupud = new QWidget(parent);
    panTegevusteNupud->setObjectName(QStringLiteral("panTegevusteNupud"));
    auto* al = new QVBoxLayout(panTegevusteNupud);
    al->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(panTegevusteNupud, 1);
    QWidget* area = panTegevusteNupud;
    rgNaita = new QWidget(area);
    rgNaita->setObjectName(QStringLiteral("rgNaita"));
    auto* naita = new QHBoxLayout(rgNaita);
    naita->addWidget(new QLabel(_("Näita"), rgNaita));
    m_naita = new QButtonGroup(this);
    const QString captions[] = {_("Tehtud"), _("Tegemata"), _("Kõik"), _("Viimane")};
    // The index serves as the button id and reaches the module as TegevuseValik: 0 Tehtud, 1
    // Tegemata, 2 Kõik, 3 Viimane. Reordering the captions would change what the module is asked
    // for.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(captions[i], rgNaita);
        r->setObjectName(QStringLiteral("rgNaita%1").arg(i));
        m_naita->addButton(r, i);
        naita->addWidget(r);
    }
    m_naita->button(2)->setChecked(true);
    al->addWidget(rgNaita);
    TegevusedDBGrid = zq::statements::makeReportGrid(area, QStringLiteral("TegevusedDBGrid"), m_actionModel);
    al->addWidget(TegevusedDBGrid, 1);
    QHeaderView* actionTitles = TegevusedDBGrid->horizontalHeader();
    actionTitles->setSectionsMovable(true);
    zq::ui::connectGuarded(actionTitles, &QHeaderView::sectionClicked, this,
                           &TfmKredProbVorm::TegevusedDBGridTitleClick);
    // The same move and press handlers as the partner grid, since both title click handlers test
    // the one flag m_columnMoved.
    connect(actionTitles, &QHeaderView::sectionMoved, this, [this] { PartneridDBGridColumnMoved(); });
    connect(actionTitles, &QHeaderView::sectionPressed, this, [this] { PartneridDBGridMouseDown(); });
    DBMemo1 = new QPlainTextEdit(area);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(70);
    al->addWidget(DBMemo1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(_("Planeeritud:"), area));
    DBEditBtn4 = new QLineEdit(area);
    DBEditBtn4->setObjectName(QStringLiteral("DBEditBtn4"));
    DBEditBtn4->setFixedWidth(90);
    dates->addWidget(DBEditBtn4);
    dates->addWidget(new QLabel(_("Tehtud:"), area));
    dbtTehtud = new QLabel(area);
    dbtTehtud->setObjectName(QStringLiteral("dbtTehtud"));
    dates->addWidget(dbtTehtud);
    dates->addStretch(1);
    al->addLayout(dates);
    auto* row = new QHBoxLayout;
    // Pairs the address of each member with its name and caption, so the loop can create the
    // button and store it in the member in one step. The connections below need all four to be
    // set.
    const std::pair<QPushButton**, std::pair<const char*, QString>> buttons[] = {
        {&btTegevusTehtud, {"btTegevusTehtud", _("Tehtud")}},
        {&btTegevusSalvesta, {"btTegevusSalvesta", _("Salvesta")}},
        {&btTegevusUus, {"btTegevusUus", _("Uus")}},
        {&btTegevusLoobu, {"btTegevusLoobu", _("Loobu")}}};
    for (const auto& [button, text] : buttons) {
        *button = new QPushButton(text.second, area);
        (*button)->setObjectName(QString::fromLatin1(text.first));
        row->addWidget(*button);
    }
    row->addStretch(1);
    al->addLayout(row);
    pcPartner = new QTabWidget(parent);
    pcPartner->setObjectName(QStringLiteral("pcPartner"));
    pcPartner->hide();
    tl->addWidget(pcPartner, 1);

    using Self = TfmKredProbVorm;
    zq::ui::connectGuarded(m_naita, &QButtonGroup::idClicked, this, [this](int) { rgNaitaClick(); });
    zq::ui::connectGuarded(btTegevusTehtud, &QPushButton::clicked, this, &Self::Button1Click);
    zq::ui::connectGuarded(btTegevusSalvesta, &QPushButton::clicked, this, &Self::Button2Click);
    zq::ui::connectGuarded(btTegevusUus, &QPushButton::clicked, this, &Self::Button4Click);
    zq::ui::connectGuarded(btTegevusLoobu, &QPushButton::clicked, this, &Self::Button5Click);
}

// Holds two grids with different sources: grArveldused shows the window's own summary table, which
// cbNaitasArveldusiClick attaches or removes, and grKoikTegevused shows the module's query of all
// actions.
void TfmKredProbVorm::buildState(QWidget* parent) {
    auto* sl = new QVBoxLayout(parent);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(header(parent, _("  Seis ja ajalugu")));
    btDetailid = new QPushButton(_("Detailid"), parent);
    btDetailid->setObjectName(QStringLiteral("btDetailid"));
    top->addWidget(btDetailid);
    cbNaitasArveldusi = new QCheckBox(_("Näita arvelduste seise"), parent);
    cbNaitasArveldusi->setObjectName(QStringLiteral("cbNaitasArveldusi"));
    top->addWidget(cbNaitasArveldusi);
    top->addStretch(1);
    sl->addLayout(top);
    grArveldused = zq::statements::makeReportGrid(parent, QStringLiteral("grArveldused"), m_koondModel);
    sl->addWidget(grArveldused, 1);
    grKoikTegevused =
        zq::statements::makeReportGrid(parent, QStringLiteral("grKoikTegevused"), m_allActionsModel);
    sl->addWidget(grKoikTegevused, 1);
    zq::ui::connectGuarded(btDetailid, &QPushButton::clicked, this, &TfmKredProbVorm::btDetailidClick);
    zq::ui::connectGuarded(cbNaitasArveldusi, &QCheckBox::clicked, this,
                           &TfmKredProbVorm::cbNaitasArveldusiClick);
}

// Dereferences m_module, so it may run only with a module bound. BindDataModule calls it after the
// null check and after the partner model has its data set.
void TfmKredProbVorm::layoutPartnerGrid() {
    zq::statements::showGridColumns(*PartneridDBGrid, m_module->tamProbleemsedPartnerid(),
                                    {{QStringLiteral("ALLKONTO_NR"), {}},
                                     {QStringLiteral("NIMI"), {}},
                                     {QStringLiteral("PROBL_SALDO"), {}}});
}

void TfmKredProbVorm::layoutProblemGrid() {
    m_problemModel->setRequestedFields(
        {QStringLiteral("ALGATATUD"), QStringLiteral("LOPETATUD"), QStringLiteral("KOMMENT")});
}

// Does not bind by itself: it registers the window with the module, and the models are connected
// in BindDataModule. That keeps both directions of the link in step. A null module means letting
// go of the current one.
void TfmKredProbVorm::SetDataModule(TdmOMReskKredFin* module) {
    if (module == m_module)
        return;
    if (module)
        module->SetProbleemiVorm(this);
    else
        detachModule();
}

// Swaps the window from one module to another, or to none. First everything that refers to the old
// module is removed, then ownership changes hands, and last the new data sets, bindings and
// choices are set up. Binding the same module again does nothing.
void TfmKredProbVorm::BindDataModule(zq::subledger::TdmOMReskMitukontot* module) {
    if (module == m_module)
        return;
    // The bindings and the scroll connection point at the old module's data sources, so they go
    // while that module is still held. An object already deleted elsewhere reads as null through
    // its QPointer, and deleting null is harmless.
    for (const QPointer<QObject>& o : std::as_const(m_bound))
        delete o.data();
    m_bound.clear();
    // The models release the old data sets before the hold is dropped; otherwise they could point
    // into a destroyed module.
    for (zq::db::DataSetModel* model : {m_partnerModel, m_problemModel, m_actionModel, m_allActionsModel})
        model->setDataSet(nullptr);
    // A module of another class gives null here, and the window then stays empty at the check
    // below.
    m_module = dynamic_cast<TdmOMReskKredFin*>(module);
    // The hold goes last: it may be the module's last owner.
    auto hold = std::move(m_hold);
    // Shares ownership if the module is managed by a shared_ptr, which keeps it alive while it is
    // bound. For a module owned in another way lock() gives null, and its lifetime stays with its
    // owner.
    m_hold = module ? module->weak_from_this().lock() : nullptr;
    hold.reset();
    if (!m_module)
        return;
    m_partnerModel->setDataSet(&m_module->tamProbleemsedPartnerid());
    m_problemModel->setDataSet(&m_module->quProbleemid());
    m_actionModel->setDataSet(&m_module->quValitudTegevused());
    m_allActionsModel->setDataSet(&m_module->quKoikTegevused());
    m_actionModel->setRequestedFields({QStringLiteral("PLANEERITUD_AEG"), QStringLiteral("PLANEERIS_NIMI"),
                                       QStringLiteral("TEOSTATUD_AEG"), QStringLiteral("TEOSTAS_NIMI")});
    m_allActionsModel->setRequestedFields({QStringLiteral("PLANEERITUD_AEG"),
                                           QStringLiteral("PLANEERIS_NIMI"), QStringLiteral("TEOSTATUD_AEG"),
                                           QStringLiteral("TEOSTAS_NIMI"), QStringLiteral("KOMMENT_1")});
    layoutPartnerGrid();
    layoutProblemGrid();
    // The memo, the planned date and the done date all follow the current row of the selected
    // actions. They are kept in m_bound so that the next binding can delete them.
    zq::db::DataSource& actions = m_module->dsValitudTegevused();
    m_bound << new zq::db::MemoBinding(DBMemo1, &actions, QStringLiteral("KOMMENT_1"), this)
            << new zq::db::DateEditBinding(DBEditBtn4, &actions, QStringLiteral("PLANEERITUD_AEG"), this)
            << new zq::db::LabelBinding(dbtTehtud, &actions, QStringLiteral("TEOSTATUD_AEG"), this);
    // The settlement state follows the partner.
    auto* follow = new QObject(this);
    m_bound << follow;
    zq::ui::connectGuarded(&m_module->dsProbleemsedPartnerid(), &zq::db::DataSource::scrolled, follow,
                           [this] { fillKoond(); });
    // The module's first read (ShowProbleemiVorm) follows this window's choices.
    m_module->SetProbleemiValikud(Valikud());
    // Depends on the module, so it is decided at each binding and not when the widgets are built.
    cbArvutaLaenuJaak->setVisible(m_module->HasLepingIse());
    // Called directly to bring the summary grid in line with the check box: it attaches or removes
    // the table and fills it from the new module.
    cbNaitasArveldusiClick();
}

// QButtonGroup gives -1 when no button is checked, and that becomes Puudub; other ids are enum
// values set in buildLayout.
ProbleemiValik TfmKredProbVorm::GetProbleemiValik() const {
    const int id = m_valik->checkedId();
    return id < 0 ? ProbleemiValik::Puudub : ProbleemiValik(id);
}

QDate TfmKredProbVorm::GetTehaKuupaev() const {
    return dateOfText(DBEditBtn1->text());
}

QDate TfmKredProbVorm::GetTehtudKuupaev() const {
    return dateOfText(DBEditBtn2->text());
}

int TfmKredProbVorm::GetTegevuseValik() const {
    return m_naita->checkedId();
}

// A snapshot of all choices in the window. It must be handed to the module before a read that
// should follow them; changing a widget alone does not reach the module. PartnerFilterId keeps its
// last value under other selections: after partner 120 and then Kõik, it is still 120 while
// ProbleemiValik says Koik.
zq::subledger::ProbleemiValikud TfmKredProbVorm::Valikud() const {
    zq::subledger::ProbleemiValikud v;
    v.ProbleemiValik = int(GetProbleemiValik());
    v.TehaKuupaev = GetTehaKuupaev();
    v.TehtudKuupaev = GetTehtudKuupaev();
    v.PartnerFilterId = m_partnerFilterId;
    v.EsitaLepingudEraldi = cbEsitaLepingudEraldi->isChecked();
    v.AinultProblSaldoga = cbAinultProblSaldoga->isChecked();
    v.ArvutaLaenuJaak = cbArvutaLaenuJaak->isChecked();
    v.NaitaArveldusi = cbNaitasArveldusi->isChecked();
    v.TegevuseValik = GetTegevuseValik();
    return v;
}

// The caption names what the next click will do, matching the switch in Button1Click: a done
// action offers Tegemata, an open one Tehtud. With no module, a closed query or no rows it falls
// back to Tehtud.
void TfmKredProbVorm::UpdateTehtudButton() {
    bool done = false;
    if (m_module) {
        zq::db::QueryDataSet& a = m_module->quValitudTegevused();
        // The order counts: the value is read only once the query is known to be open and to have
        // a row.
        done = a.isActive() && !a.isEmpty() && !a.value(QStringLiteral("TEOSTATUD_AEG")).isNull();
    }
    btTegevusTehtud->setText(done ? _("Tegemata") : _("Tehtud"));
}

// Picks where the window's settings are kept: the company's file if search values are per company,
// else the main one. Without main data the base form's choice stands.
QString TfmKredProbVorm::GetIniFileName() {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm)
        return TfmMDIBaas::GetIniFileName();
    const bool perCompany = Services().isPerCompanySearchValues();
    return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
}

void TfmKredProbVorm::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    // The splitters are saved under their earlier names, so that the
    // positions users kept still come back.
    const std::pair<QObject*, const char*> saved[] = {{splProbleemidTegevused, "Splitter1"},
                                                      {splPartneridProbleemid, "Splitter2"},
                                                      {splTegevusedSeis, "Splitter3"},
                                                      {cbAinultProblSaldoga, "cbAinultProblSaldoga"}};
    // The second argument is the key in the saved settings. Changing it would lose the positions
    // stored under the old key.
    for (const auto& [c, key] : saved)
        SaveList->AddComponent(c, QString::fromLatin1(key), QString());
    // The two contract boxes take part only if a module with HasLepingIse is bound when this runs;
    // without a module they are neither saved nor restored.
    if (m_module && m_module->HasLepingIse())
        for (QObject* c : std::initializer_list<QObject*>{cbArvutaLaenuJaak, cbEsitaLepingudEraldi})
            SaveList->AddComponent(c, c->objectName(), QString());
}

// The common path of the re-reads: pass on the choices, let the module read, then refresh what
// this window derives from the result. The mode goes to OpenProbleemid unchanged; callers here
// pass 0 after a refresh or a collection, 1 after a change of selection and 2 after a change of
// the action filter.
void TfmKredProbVorm::openProbleemid(int mode) {
    if (!m_module)
        return;
    zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
    // Must come before the read, which would otherwise run with the choices of the previous call.
    m_module->SetProbleemiValikud(Valikud());
    m_module->OpenProbleemid(mode);
    // The summary rows and the button caption are copies of module data, so they are renewed after
    // each read.
    fillKoond();
    UpdateTehtudButton();
    listsRead();
}

void TfmKredProbVorm::RefreshData() {
    openProbleemid(0);
}

void TfmKredProbVorm::FormClose() {
    TfmMDIBaas::FormClose();
    // The module forgets the window; it may be gone then.
    detachModule();
}

// Needs no step of its own for Uued or Kõik: the group has already checked the clicked button, and
// openProbleemid reads it through Valikud.
void TfmKredProbVorm::btKoikClick() {
    openProbleemid(1);
}

// The text is both the starting value and the result. False means that no date was chosen or that
// there is no main data to ask; callers then leave their edit alone.
bool TfmKredProbVorm::selectDateForControl(QString& text) {
    return Services().dmMainData && Services().dmMainData->selectDateForText(text);
}

// An empty name means nothing was picked, and that is what callers test. It is also the answer
// when the lookup service is of another class or no module is bound; allkontoNr is then left as
// the caller set it.
QString TfmKredProbVorm::pickPartnerAllkonto(const QString& text, int& allkontoNr) {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!otsija || !m_module)
        return {};
    return otsija->PickPartnerAllkonto(text, nullptr, QString(), allkontoNr);
}

// Used by Teha and Tehtud, which make sense only with a date. An empty edit asks for one first; a
// filled edit is used as typed. With "5.3.24" the button stays down and the lists are read for
// that day. With "31.2.2024", or an empty edit and a cancelled choice, the selection falls back to
// Kõik, and the read still takes place.
void TfmKredProbVorm::selectWithDate(QLineEdit* edit, QToolButton* button) {
    if (edit->text().trimmed().isEmpty()) {
        QString text = edit->text();
        if (selectDateForControl(text))
            edit->setText(text);
    }
    if (!dateOfText(edit->text()).isValid())
        btKoik->setChecked(true);
    else
        button->setChecked(true);
    openProbleemid(1);
}

void TfmKredProbVorm::btTehaClick() {
    selectWithDate(DBEditBtn1, btTeha);
}

void TfmKredProbVorm::btTehtudClick() {
    selectWithDate(DBEditBtn2, btTehtud);
}

void TfmKredProbVorm::btPartnerClick() {
    // Asks for a partner only if none is known or the name has been cleared. Otherwise a click
    // simply applies the earlier choice again.
    if (m_partnerFilterId == 0 || DBEditBtn3->text().trimmed().isEmpty()) {
        int allkonto = 0;
        const QString nimi = pickPartnerAllkonto(DBEditBtn3->text(), allkonto);
        // The number and the name are taken together, and only after a real pick, so the edit
        // shows the partner being filtered.
        if (!nimi.trimmed().isEmpty()) {
            m_partnerFilterId = allkonto;
            DBEditBtn3->setText(nimi);
        }
    }
    // Zero stands for no partner, and a partner selection would then have nothing to filter by, so
    // the selection goes to Kõik.
    if (m_partnerFilterId == 0)
        btKoik->setChecked(true);
    openProbleemid(1);
}

// Unlike a click on Teha, this opens the date choice even if the edit already holds a date.
// Cancelling changes neither the selection nor the lists.
void TfmKredProbVorm::DBEditBtn1BtnClick() {
    QString text = DBEditBtn1->text();
    if (selectDateForControl(text)) {
        DBEditBtn1->setText(text);
        btTeha->setChecked(true);
        openProbleemid(1);
    }
}

void TfmKredProbVorm::DBEditBtn2BtnClick() {
    QString text = DBEditBtn2->text();
    if (selectDateForControl(text)) {
        DBEditBtn2->setText(text);
        btTehtud->setChecked(true);
        openProbleemid(1);
    }
}

// Opens the lookup even when a partner is already set, so this is the way to change it. Cancelling
// returns before anything is touched, and the earlier filter stays in force.
void TfmKredProbVorm::DBEditBtn3BtnClick() {
    int allkonto = 0;
    const QString nimi = pickPartnerAllkonto(DBEditBtn3->text(), allkonto);
    if (nimi.trimmed().isEmpty())
        return;
    m_partnerFilterId = allkonto;
    DBEditBtn3->setText(nimi);
    btPartner->setChecked(true);
    openProbleemid(1);
}

void TfmKredProbVorm::DBEditBtn4BtnClick() {
    if (!m_module)
        return;
    zq::db::QueryDataSet& a = m_module->quValitudTegevused();
    if (!a.isActive() || !Services().dmMainData)
        return;
    // Remembers whether the edit was opened here. An edit the user had already begun is neither
    // posted nor cancelled by this method; the new date joins it and waits for Salvesta or Loobu.
    const bool started = !a.isEditing();
    if (started)
        a.edit();
    if (Services().dmMainData->SelectDateForField(a.fieldByName(QStringLiteral("PLANEERITUD_AEG")))) {
        if (started)
            a.post();
    } else if (started) {
        // No date was chosen, so the edit opened above is undone; otherwise the row would be left
        // in edit state.
        a.cancel();
    }
}

// Switches the current action between done and not done. An empty TEOSTATUD_AEG decides: it then
// gets today's date and the user's code. If a date is there, both fields are cleared again.
void TfmKredProbVorm::Button1Click() {
    if (!m_module)
        return;
    zq::db::QueryDataSet& a = m_module->quValitudTegevused();
    if (!a.isActive() || a.isEmpty())
        return;
    const bool started = !a.isEditing();
    if (started)
        a.edit();
    if (a.value(QStringLiteral("TEOSTATUD_AEG")).isNull()) {
        a.setValue(QStringLiteral("TEOSTATUD_AEG"), QDate::currentDate());
        const QString kood = Services().dmMainData ? Services().dmMainData->GetKasKood() : QString();
        // Without a user code the field gets null and not an empty string.
        a.setValue(QStringLiteral("TEOSTAS"), kood.isEmpty() ? QVariant() : QVariant(kood));
    } else {
        a.setValue(QStringLiteral("TEOSTATUD_AEG"), QVariant());
        a.setValue(QStringLiteral("TEOSTAS"), QVariant());
    }
    // Saves at once only if the edit was opened here. In a running edit the change stays pending
    // until the user saves or cancels.
    if (started)
        a.post();
    UpdateTehtudButton();
}

// Posts only a row in edit, so a click with nothing to save has no effect.
void TfmKredProbVorm::Button2Click() {
    if (m_module && m_module->quValitudTegevused().isEditing())
        m_module->quValitudTegevused().post();
}

// Starts a new row and leaves it open; it is stored by Salvesta or dropped by Loobu.
void TfmKredProbVorm::Button4Click() {
    if (m_module && m_module->quValitudTegevused().isActive())
        m_module->quValitudTegevused().append();
}

void TfmKredProbVorm::Button5Click() {
    if (m_module && m_module->quValitudTegevused().isEditing())
        m_module->quValitudTegevused().cancel();
}

// Collects the new problems, then reads the lists again so that they show up. The inner block ends
// this hourglass before openProbleemid sets its own.
void TfmKredProbVorm::Button3Click() {
    if (!m_module)
        return;
    {
        zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
        m_module->KoguUuedProbleemid();
    }
    openProbleemid(0);
}

// Hands the whole step to the module. Unlike Button3Click, it does not call openProbleemid
// afterwards.
void TfmKredProbVorm::BitBtn3Click() {
    if (!m_module)
        return;
    zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
    m_module->LopetaProbleem();
}

void TfmKredProbVorm::rgNaitaClick() {
    openProbleemid(2);
}

// Rebuilds the summary table from the rows the module holds at the moment; it does not ask for a
// new calculation. The table is emptied in every case, so with the box cleared or no module it
// ends up empty.
void TfmKredProbVorm::fillKoond() {
    zq::db::MemDataSet& t = *m_koond;
    // Keeps the attached views from following each single append. It must be matched by
    // enableControls at the end.
    t.disableControls();
    t.emptyTable();
    if (m_module && cbNaitasArveldusi->isChecked())
        for (const zq::subledger::KoondRida& r : m_module->Koond()) {
            t.append();
            t.setValue(QStringLiteral("SELGITUS"), r.SELGITUS);
            // A missing amount is stored as null, so the cell stays empty instead of showing 0.00.
            t.setValue(QStringLiteral("SALDO"), r.SALDO ? r.SALDO->toVariant() : QVariant());
            t.post();
        }
    // The cursor goes to the top while the views are still off; after the appends it stands on the
    // last row.
    t.first();
    t.enableControls();
}

// Attaches or removes the summary table and brings its content up to date. The model is switched
// even without a module, so the grid matches the box before the first binding.
void TfmKredProbVorm::cbNaitasArveldusiClick() {
    const bool on = cbNaitasArveldusi->isChecked();
    m_koondModel->setDataSet(on ? m_koond.get() : nullptr);
    if (!m_module)
        return;
    m_module->SetProbleemiValikud(Valikud());
    // Calculated only when wanted and when the partner list is open. During a binding before the
    // first read the list may be closed, and then the step is skipped.
    if (on && m_module->tamProbleemsedPartnerid().isActive()) {
        zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
        m_module->TeeKoond();
    }
    // Has to follow TeeKoond, since it copies the rows made there.
    fillKoond();
}

void TfmKredProbVorm::btDetailidClick() {
    if (!m_module)
        return;
    zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
    // With the box checked the state is already kept up for the summary grid. With it cleared,
    // cbNaitasArveldusiClick has made none, so it is made here before the details are shown.
    if (!cbNaitasArveldusi->isChecked()) {
        m_module->SetProbleemiValikud(Valikud());
        m_module->TeeKoond();
    }
    m_module->ShowReskontraVorm();
}

// Re-reads only a list that is already open. Before the first read the click just changes the box,
// and the next openProbleemid picks it up through Valikud.
void TfmKredProbVorm::cbAinultProblSaldogaClick() {
    if (m_module && m_module->tamProbleemsedPartnerid().isActive())
        openProbleemid(1);
}

void TfmKredProbVorm::cbEsitaLepingudEraldiClick() {
    cbAinultProblSaldogaClick();
}

// The two directions differ: checking needs the balances and so reads the lists again, while
// clearing just hides a column that is already there. The module learns of the cleared box the
// next time the choices are passed on.
void TfmKredProbVorm::cbArvutaLaenuJaakClick() {
    if (cbArvutaLaenuJaak->isChecked()) {
        cbAinultProblSaldogaClick();
        return;
    }
    // Cleared: only the column goes.
    zq::db::Field* f =
        m_module ? m_module->tamProbleemsedPartnerid().findField(QStringLiteral("LAENU_JAAK_RMTP")) : nullptr;
    // Without a module, or if the list lacks the field, the column is -1 and nothing is hidden.
    if (const int column = f ? m_partnerModel->columnOf(f) : -1; column >= 0)
        PartneridDBGrid->setColumnHidden(column, true);
}

// Asked by both title click handlers before they sort; answering false would make a click on that
// column do nothing. Here each column may be sorted.
bool TfmKredProbVorm::CanSortBy(QTableView*, const QString&) {
    return true;
}

// The answer is passed to SortGridByColumn for the actions grid and is then carried over to the
// list of all actions through SortByNumber.
bool TfmKredProbVorm::SortByColumnNumber(QTableView*, const QString&) {
    return true;
}

void TfmKredProbVorm::PartneridDBGridTitleClick(int column) {
    // A click that ends a column drag does not sort.
    if (m_columnMoved) {
        // The flag covers one click only; the next click on a title sorts again.
        m_columnMoved = false;
        return;
    }
    zq::db::Field* f = m_partnerModel->fieldAt(column);
    if (!f || !m_module || !CanSortBy(PartneridDBGrid, f->fieldName()))
        return;
    zq::db::MemDataSet& t = m_module->tamProbleemsedPartnerid();
    // Descending only if the list is already sorted ascending by this field. Clicks on NIMI thus
    // give ascending, descending, ascending; moving to another column starts with ascending.
    const bool descending = t.sortedField() == f->fieldName() && !t.sortDescending();
    t.sortBy(f->fieldName(), descending);
    t.first();
}

// The selected actions are a query: they sort through the shared grid sort,
// and the list of all actions follows the same order.
void TfmKredProbVorm::TegevusedDBGridTitleClick(int column) {
    if (m_columnMoved) {
        m_columnMoved = false;
        return;
    }
    zq::db::Field* f = m_actionModel->fieldAt(column);
    if (!f || !m_module || !CanSortBy(TegevusedDBGrid, f->fieldName()))
        return;
    // The program's shared sort store is preferred. Without one the window makes its own at the
    // first click and keeps it, so the order set by one click is still known at the next.
    zq::ui::TMySQLDataSetFilters* filters = Services().DataSetFilters;
    if (!filters) {
        if (!m_ownFilters)
            m_ownFilters = std::make_unique<zq::ui::TMySQLDataSetFilters>();
        filters = m_ownFilters.get();
    }
    const bool byNumber = SortByColumnNumber(TegevusedDBGrid, f->fieldName());
    // If the selected actions were not sorted, the list of all actions keeps its order too, and
    // the two stay alike.
    if (!zq::ui::SortGridByColumn(*filters, TegevusedDBGrid, column, false, byNumber, true))
        return;
    // Reads back the order SortGridByColumn has just stored, so field, direction and sorting by
    // number are copied and not worked out a second time.
    const zq::ui::TMySQLDataSetFilter& sorted = filters->GetDataSetFilter(m_module->quValitudTegevused());
    filters->SetDataSetSort(m_module->quKoikTegevused(), sorted.SortField, sorted.SortDesc, false,
                            sorted.SortByNumber);
}

// --- the ledger company's window ------------------------------------------------------

TfmKredProbFin::TfmKredProbFin(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module)
    : TfmKredProbVorm(services, owner, nullptr) {
    setObjectName(QStringLiteral("fmKredProbFin"));
    // The base constructor is given no module on purpose: during it the object is not yet a
    // TfmKredProbFin, so binding there would run the base layoutPartnerGrid and leave out
    // VAL_KOOD.
    if (module)
        SetDataModule(module);
}

// Detaches while the object is still complete. The base destructor calls the same method again,
// which does nothing once the module is gone.
TfmKredProbFin::~TfmKredProbFin() {
    detachModule();
}

// Replaces the base column list instead of adding to it: the first three columns are repeated and
// VAL_KOOD follows. A change to the base list has to be made here as well.
void TfmKredProbFin::layoutPartnerGrid() {
    zq::statements::showGridColumns(*PartneridDBGrid, m_module->tamProbleemsedPartnerid(),
                                    {{QStringLiteral("ALLKONTO_NR"), {}},
                                     {QStringLiteral("NIMI"), {}},
                                     {QStringLiteral("PROBL_SALDO"), {}},
                                     {QStringLiteral("VAL_KOOD"), {}}});
}

} // namespace zq::creditcontrol
