// The credit-control windows of the warehouse and the leasing company: the
// partner details, the filter lists, the contracts and the problem memos.
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/db/ui/textbindings.h"
#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/creditcontrol_ui/fmkredprobvorm.h"
#include "finance/statements_ui/report_grid.h"
#include "ledger/partners/partnerdata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::creditcontrol {

namespace {

// Inserts the label and then the combo just before the row's last item, so that item stays at the
// end and repeated calls fill the row from left to right. With one item in the row, the label goes
// to index 0, the count becomes 2, the combo goes to index 1 and the old item ends up at 2.
QComboBox* filterCombo(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    row->insertWidget(row->count() - 1, l);
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(160);
    l->setBuddy(c);
    row->insertWidget(row->count() - 1, c);
    return c;
}

// isAncestorOf does not count a widget as its own ancestor, hence the separate equality test. With
// no focus widget or no area the answer is false.
bool within(const QWidget* focus, const QWidget* area) {
    return focus && area && (focus == area || area->isAncestorOf(focus));
}

} // namespace

// --- the warehouse company's window ------------------------------------------------

TfmKredProbLadu::TfmKredProbLadu(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module,
                                 int omaAgendiId)
    : TfmKredProbVorm(services, owner, nullptr)
    , m_omaAgendiId(omaAgendiId) {
    setObjectName(QStringLiteral("fmKredProbLadu"));
    buildLaduLayout();
    // The base constructor was given no module, because the combos and labels that BindDataModule
    // binds exist only after buildLaduLayout. Attaching therefore has to stay the last step.
    if (module)
        SetDataModule(module);
}

// The module is detached here, while this class's members and overrides still exist; once the base
// destructor runs, virtual calls no longer reach them. For a leasing window this is a second call,
// after the one in its own destructor.
TfmKredProbLadu::~TfmKredProbLadu() {
    detachModule();
}

void TfmKredProbLadu::buildLaduLayout() {
    // The unchecked cast relies on the base window having given panFiltrid a QHBoxLayout; another
    // layout type there would break both this method and buildLiisLayout.
    auto* row = static_cast<QHBoxLayout*>(panFiltrid->layout());
    dblcKliendiHaldurFilt = filterCombo(panFiltrid, row, "dblcKliendiHaldurFilt", _("Kliendihaldur:"));
    dblcKoostooPartnerFilt = filterCombo(panFiltrid, row, "dblcKoostooPartnerFilt", _("Koostööpartner:"));
    panFiltrid->show();

    pcPartner->show();
    tsPohiandmed = new QWidget(pcPartner);
    tsPohiandmed->setObjectName(QStringLiteral("tsPohiandmed"));
    auto* grid = new QGridLayout(tsPohiandmed);
    pcPartner->addTab(tsPohiandmed, _("Põhiandmed"));
    tsKomment = new QWidget(pcPartner);
    tsKomment->setObjectName(QStringLiteral("tsKomment"));
    auto* kl = new QVBoxLayout(tsKomment);
    // BindDataModule finds this editor by type alone, so it must remain the only QPlainTextEdit
    // inside tsKomment.
    auto* komment = new QPlainTextEdit(tsKomment);
    komment->setObjectName(QStringLiteral("DBMemoKomment"));
    komment->setReadOnly(true);
    kl->addWidget(komment);
    pcPartner->addTab(tsKomment, _("Komment"));
    // The labels are bound once a module is; their rows are fixed here.
    const struct {
        const char* caption;
        const char* field;
    } rows[] = {{"Nimi:", "FULL_NAME"},
                {"Aadress:", "AADR"},
                {"Tel:", "TEL"},
                {"", "TEL2"},
                {"Faks:", "FAX"},
                {"E-mail:", "E_POST"},
                {"Juht:", "JUHT_FULLNAME"},
                {"Võla seisund:", "VOLA_SEIS_NIMI"}};
    int r = 0;
    for (const auto& line : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(line.caption), tsPohiandmed), r, 0);
        auto* value = new QLabel(tsPohiandmed);
        // The object name carries the column to bind: BindDataModule cuts off the first three
        // letters, so dbtTEL2 shows TEL2. A new row in the table above needs no other code,
        // provided that partner details have a column of that name.
        value->setObjectName(QStringLiteral("dbt") + QString::fromLatin1(line.field));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, r, 1);
        ++r;
    }
    // After the loop r is 8, one past the last filled row, so this empty row takes the spare
    // height and the details stay together at the top.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
}

// Null both with no module attached and with one of the ledger kind, so callers test the result
// before using it.
TdmOMReskKredLadu* TfmKredProbLadu::ladu() const {
    return dynamic_cast<TdmOMReskKredLadu*>(m_module);
}

void TfmKredProbLadu::layoutProblemGrid() {
    m_problemModel->setRequestedFields({QStringLiteral("ALGATATUD"), QStringLiteral("LOPETATUD"),
                                        QStringLiteral("KOMMENT"), QStringLiteral("KOOSTOO_PART_NIMI")});
}

// Uses m_module without a test, so it may run only while a module is attached.
void TfmKredProbLadu::layoutPartnerGrid() {
    zq::statements::showGridColumns(*PartneridDBGrid, m_module->tamProbleemsedPartnerid(),
                                    {{QStringLiteral("ALLKONTO_NR"), {}},
                                     {QStringLiteral("NIMI"), {}},
                                     {QStringLiteral("PROBL_SALDO"), {}},
                                     {QStringLiteral("VAL_KOOD"), {}},
                                     {QStringLiteral("VOLA_PAEVI"), {}},
                                     {QStringLiteral("AGENT_NIMI"), {}}});
}

// Moves the window to another module, or to none when given nullptr. The base call does the switch
// and releases the old bindings; what follows builds new ones on the new module's datasets.
// Binding the same module again changes nothing.
void TfmKredProbLadu::BindDataModule(zq::subledger::TdmOMReskMitukontot* module) {
    if (module == m_module)
        return;
    // The bindings below are in m_bound: the base lets them go first.
    m_agentBinding = m_koostooBinding = nullptr;
    // ladu() below looks at m_module, so the base has to switch it first. Since the two binding
    // pointers are already null, a filter question asked during the switch is answered with 0, no
    // filter, and not from a released binding.
    TfmKredProbVorm::BindDataModule(module);
    TdmOMReskKredLadu* m = ladu();
    // With no module, or a ledger one, the lists stay unbound and their filter ids stay 0.
    if (!m)
        return;
    auto* agents = new zq::db::DataSource(&m->quAgendidFiltLU(), this);
    m_agentBinding =
        new zq::db::LookupComboBinding(dblcKliendiHaldurFilt, nullptr, QString(), agents,
                                       QStringLiteral("AGENT_ID"), QStringLiteral("AGENT_NIMI"), this);
    // The start value 0, meaning all, is set before keyValueChanged is connected further down, so
    // binding does not itself set off a filter run.
    m_agentBinding->setKeyValue(0);
    auto* partners = new zq::db::DataSource(&m->quKoostooPartnerid(), this);
    m_koostooBinding =
        new zq::db::LookupComboBinding(dblcKoostooPartnerFilt, nullptr, QString(), partners,
                                       QStringLiteral("PART_ID"), QStringLiteral("PART_NIMI"), this);
    m_koostooBinding->setKeyValue(0);
    // Whatever is bound to the module's datasets has to be put in m_bound, since that is the list
    // released at the next switch. An object that only has the window as parent would live on,
    // still tied to the old module.
    m_bound << m_agentBinding << m_koostooBinding << agents << partners;
    // Opening a list first reads the rows the drop-down has room for.
    for (zq::db::LookupComboBinding* b : {m_agentBinding, m_koostooBinding})
        connectFullDropDown(*b);
    // A choice reaches the module once the binding holds it.
    zq::ui::connectGuarded(m_agentBinding, &zq::db::LookupComboBinding::keyValueChanged, this,
                           &TfmKredProbLadu::dblcKliendiHaldurFiltClick);
    // Both lists can share one handler because it hands over the whole set of choices and does not
    // ask which list changed.
    zq::ui::connectGuarded(m_koostooBinding, &zq::db::LookupComboBinding::keyValueChanged, this,
                           &TfmKredProbLadu::dblcKliendiHaldurFiltClick);
    // The caption labels have no object name and so are passed over.
    for (QLabel* l : tsPohiandmed->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("dbt")))
            m_bound << new zq::db::LabelBinding(l, &m->dsPartneriAndmed(), l->objectName().mid(3), this);
    m_bound << new zq::db::MemoBinding(tsKomment->findChild<QPlainTextEdit*>(), &m->dsPartneriAndmed(),
                                       QStringLiteral("KOMMENT"), this);
}

// The lambda may keep a bare pointer to the binding: the binding is the sender, so the connection
// ends with it. The fetch is wrapped in runGuarded because an exception must not leave a Qt slot.
void TfmKredProbLadu::connectFullDropDown(zq::db::LookupComboBinding& binding) {
    connect(&binding, &zq::db::LookupComboBinding::dropDown, this,
            [b = &binding] { zq::ui::runGuarded([b] { zq::db::FetchLookupDropDownRows(b->comboBox()); }); });
}

// Gives each list the key it already holds, so a choice survives the reading of new rows. A null
// key comes back as 0, and lists without a binding are skipped.
void TfmKredProbLadu::listsRead() {
    for (zq::db::LookupComboBinding* b : {m_agentBinding, m_koostooBinding})
        if (b)
            b->setKeyValue(comboId(b));
}

void TfmKredProbLiis::listsRead() {
    TfmKredProbLadu::listsRead();
    // Null until a leasing module is bound, as BindDataModule returns before creating it for other
    // kinds.
    if (m_menetlejaBinding)
        m_menetlejaBinding->setKeyValue(comboId(m_menetlejaBinding));
}

// Turns a list's key into the filter id the module expects. A missing binding and a null key both
// give 0 for all, while -1 for none and real ids pass through unchanged.
int TfmKredProbLadu::comboId(const zq::db::LookupComboBinding* binding) {
    if (!binding)
        return 0;
    const QVariant v = binding->keyValue();
    return v.isNull() ? 0 : v.toInt();
}

int TfmKredProbLadu::GetKliendiHaldurFiltId() const {
    return comboId(m_agentBinding);
}

int TfmKredProbLadu::GetKoostooPartnerFiltId() const {
    return comboId(m_koostooBinding);
}

// Runs on a change in either warehouse list. While the partner table is closed there is nothing to
// filter; the choice stays in its list, where GetKliendiHaldurFiltId and GetKoostooPartnerFiltId
// still read it.
void TfmKredProbLadu::dblcKliendiHaldurFiltClick() {
    if (!m_module || !m_module->tamProbleemsedPartnerid().isActive())
        return;
    zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
    // The choices are handed over first, so that ApplyPartnerFilter already finds the current set.
    m_module->SetProbleemiValikud(Valikud());
    m_module->ApplyPartnerFilter();
}

void TfmKredProbLadu::RegisterSaveControls() {
    TfmKredProbVorm::RegisterSaveControls();
    // The signed-in user's own client-manager id is the first choice.
    QString own;
    // The id is 0 when the program has no partner data loaded; then no own choice is handed over
    // as the default.
    if (m_omaAgendiId > 0)
        own = QString::number(m_omaAgendiId);
    // Only the client-manager list is registered here. The collection partner list starts on 0
    // each time a module is bound.
    SaveList->AddComponent(dblcKliendiHaldurFilt, dblcKliendiHaldurFilt->objectName(), own);
}

// Collects the datasets to export, the one nearest the user's focus first and the partner list
// last. With focus in the problem grid the order is Probleemid, PartneriInfo,
// ProbleemsedPartnerid; with focus in the partner grid it is PartneriInfo, ProbleemsedPartnerid.
// Without a warehouse module nothing is added and the answer is false.
bool TfmKredProbLadu::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    TdmOMReskKredLadu* m = ladu();
    if (!m)
        return false;
    // Null when no widget of the program has the focus; every within test then fails and only the
    // partner list is exported.
    const QWidget* focus = QApplication::focusWidget();
    // What goes first follows the focus: the actions, the problems or the
    // settlement state; the partner details with them or with the partner.
    bool stateCase = false;
    if (within(focus, TegevusedDBGrid) || within(focus, actionsArea())) {
        module.AddDataSet(&m->quValitudTegevused(), _("Tegevused"), false, true, true);
        module.AddGrid(ProbleemidDBGrid, _("Probleemid"), true, false, true, true);
        stateCase = true;
    } else if (within(focus, ProbleemidDBGrid)) {
        module.AddGrid(ProbleemidDBGrid, _("Probleemid"), true, false, true, true);
        stateCase = true;
    } else if (within(focus, grArveldused) || within(focus, cbNaitasArveldusi)) {
        module.AddGrid(grArveldused, _("VõlaJagunemine"), true, false, true, true);
        stateCase = true;
    }
    const bool partner = within(focus, PartneridDBGrid) || within(focus, tsKomment);
    // The details are added only while their query is open. Its fourth argument is true only when
    // the actions, problems or settlement state were added before it.
    if ((partner || stateCase) && m->quPartneriAndmed().isActive())
        module.AddDataSet(&m->quPartneriAndmed(), _("PartneriInfo"), true, stateCase, true);
    module.AddGrid(PartneridDBGrid, _("ProbleemsedPartnerid"), true, true, true, true);
    module.SetEmptyDetail(true);
    module.SetResetAfterExport(true);
    return true;
}

// --- the leasing company's window ---------------------------------------------------

TfmKredProbLiis::TfmKredProbLiis(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module,
                                 TKredMemoAknad* memoAknad, int omaAgendiId)
    : TfmKredProbLadu(services, owner, nullptr, omaAgendiId)
    , m_memoAknad(memoAknad) {
    setObjectName(QStringLiteral("fmKredProbLiis"));
    buildLiisLayout();
    // The warehouse constructor was given nullptr for the module on purpose: while it runs,
    // virtual calls still stop at the warehouse versions and the contract and memo widgets do not
    // exist yet. The module is attached once both layouts are built.
    if (module)
        SetDataModule(module);
}

// Detaches before the warehouse destructor does, because only here does a virtual call still reach
// this class's BindDataModule.
TfmKredProbLiis::~TfmKredProbLiis() {
    detachModule();
}

void TfmKredProbLiis::buildLiisLayout() {
    auto* row = static_cast<QHBoxLayout*>(panFiltrid->layout());
    dblcVolaMenetlejaFilt = filterCombo(panFiltrid, row, "dblcVolaMenetlejaFilt", _("Võla menetleja:"));
    btGenProblMemo = new QPushButton(_("Koosta probl.memo"), panFiltrid);
    btGenProblMemo->setObjectName(QStringLiteral("btGenProblMemo"));
    btGenProblMemo->setToolTip(_("Koosta probleemimemo"));
    // Goes in after the debt-handler list that filterCombo has just placed, and still before the
    // row's last item.
    row->insertWidget(row->count() - 1, btGenProblMemo);
    cbEsitaLepingudEraldi->show();
    // The warehouse tab gets a more exact caption because the contract comments stand in a tab of
    // their own beside it.
    pcPartner->setTabText(pcPartner->indexOf(tsKomment), _("Part. komment"));

    tsLepKomment = new QWidget(pcPartner);
    tsLepKomment->setObjectName(QStringLiteral("tsLepKomment"));
    auto* ll = new QVBoxLayout(tsLepKomment);
    auto* nrRow = new QHBoxLayout;
    nrRow->addWidget(new QLabel(_("Nr:"), tsLepKomment));
    dbtLepinguNr = new QLabel(tsLepKomment);
    dbtLepinguNr->setObjectName(QStringLiteral("dbtLepinguNr"));
    // A link: hot-light colour, underlined, a hand over it.
    QFont f = dbtLepinguNr->font();
    f.setUnderline(true);
    dbtLepinguNr->setFont(f);
    QPalette p = dbtLepinguNr->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    dbtLepinguNr->setPalette(p);
    dbtLepinguNr->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release and opens the
    // contract from there.
    dbtLepinguNr->installEventFilter(this);
    nrRow->addWidget(dbtLepinguNr);
    nrRow->addStretch(1);
    ll->addLayout(nrRow);
    grLepingud = zq::statements::makeReportGrid(tsLepKomment, QStringLiteral("grLepingud"), m_lepingudModel);
    ll->addWidget(grLepingud, 1);
    pcPartner->addTab(tsLepKomment, _("Lep. komment"));

    tsProblMemod = new QWidget(pcPartner);
    tsProblMemod->setObjectName(QStringLiteral("tsProblMemod"));
    auto* ml = new QVBoxLayout(tsProblMemod);
    grProblMemod = zq::statements::makeReportGrid(tsProblMemod, QStringLiteral("grProblMemod"), m_memoModel);
    ml->addWidget(grProblMemod, 1);
    ml->addWidget(new QLabel(_("Tegevuskava:"), tsProblMemod));
    dbmTegevuskava = new QPlainTextEdit(tsProblMemod);
    dbmTegevuskava->setObjectName(QStringLiteral("dbmTegevuskava"));
    ml->addWidget(dbmTegevuskava);
    auto* buttons = new QHBoxLayout;
    btAvaProblMemo = new QPushButton(_("Ava probleemimemo"), tsProblMemod);
    btAvaProblMemo->setObjectName(QStringLiteral("btAvaProblMemo"));
    auto* post = new QPushButton(_("Salvesta"), tsProblMemod);
    post->setObjectName(QStringLiteral("btMemoPost"));
    auto* cancel = new QPushButton(_("Loobu"), tsProblMemod);
    cancel->setObjectName(QStringLiteral("btMemoCancel"));
    buttons->addWidget(btAvaProblMemo);
    buttons->addStretch(1);
    buttons->addWidget(post);
    buttons->addWidget(cancel);
    ml->addLayout(buttons);
    pcPartner->addTab(tsProblMemod, _("Probleemi memod"));

    // These connections are made once and survive a change of module, because each handler asks
    // liis() for the current module at the moment of the click.
    zq::ui::connectGuarded(btGenProblMemo, &QPushButton::clicked, this,
                           &TfmKredProbLiis::btGenProblMemoClick);
    zq::ui::connectGuarded(btAvaProblMemo, &QPushButton::clicked, this,
                           &TfmKredProbLiis::btAvaProblMemoClick);
    zq::ui::connectGuarded(grProblMemod, &QTableView::doubleClicked, this,
                           [this](const QModelIndex&) { btAvaProblMemoClick(); });
    // Saves the action plan being edited. With no leasing module, or with no edit under way, the
    // click does nothing, so post is not called on a dataset that is only being browsed.
    zq::ui::connectGuarded(post, &QPushButton::clicked, this, [this] {
        if (TdmOMReskKredLiis* m = liis(); m && m->quProblMemoHead().isEditing())
            m->quProblMemoHead().post();
    });
    zq::ui::connectGuarded(cancel, &QPushButton::clicked, this, [this] {
        if (TdmOMReskKredLiis* m = liis(); m && m->quProblMemoHead().isEditing())
            m->quProblMemoHead().cancel();
    });
}

TdmOMReskKredLiis* TfmKredProbLiis::liis() const {
    return dynamic_cast<TdmOMReskKredLiis*>(m_module);
}

// Replaces the warehouse column list and does not extend it, so a column meant for both windows
// has to be entered in both methods.
void TfmKredProbLiis::layoutPartnerGrid() {
    zq::statements::showGridColumns(*PartneridDBGrid, m_module->tamProbleemsedPartnerid(),
                                    {{QStringLiteral("ALLKONTO_NR"), {}},
                                     {QStringLiteral("NIMI"), {}},
                                     {QStringLiteral("PROBL_LEPING_ID"), {}},
                                     {QStringLiteral("PROBL_LEPINGU_NR"), {}},
                                     {QStringLiteral("PROBL_SALDO"), {}},
                                     {QStringLiteral("VAL_KOOD"), {}},
                                     {QStringLiteral("VOLA_PAEVI"), {}},
                                     {QStringLiteral("AGENT_NIMI"), {}},
                                     {QStringLiteral("VOLA_MENETLEJA_NIMI"), {}},
                                     {QStringLiteral("KOOSTOO_PART_NIMI"), {}},
                                     {QStringLiteral("LAENU_JAAK_RMTP"), {}}});
}

void TfmKredProbLiis::BindDataModule(zq::subledger::TdmOMReskMitukontot* module) {
    // The same test in the warehouse version is not enough: it would return only from that call,
    // and this method would go on to create a second set of leasing bindings for the same module.
    if (module == m_module)
        return;
    // The base call below releases the old binding, so the pointer is cleared beforehand.
    // GetVolaMenetlejaFiltId then answers 0 during the switch.
    m_menetlejaBinding = nullptr;
    // The grid models are not in m_bound, so they are taken off the old module's datasets by hand
    // before the switch. Otherwise the grids would still point at datasets that may go away with
    // that module.
    m_lepingudModel->setDataSet(nullptr);
    m_memoModel->setDataSet(nullptr);
    TfmKredProbLadu::BindDataModule(module);
    TdmOMReskKredLiis* m = liis();
    if (!m)
        return;
    auto* handlers = new zq::db::DataSource(&m->tamAgendidFiltLU(), this);
    m_menetlejaBinding =
        new zq::db::LookupComboBinding(dblcVolaMenetlejaFilt, nullptr, QString(), handlers,
                                       QStringLiteral("AGENT_ID"), QStringLiteral("AGENT_NIMI"), this);
    // Set before the connection below for the same reason as in the warehouse lists: the start
    // value must not run the filter.
    m_menetlejaBinding->setKeyValue(0);
    connectFullDropDown(*m_menetlejaBinding);
    zq::ui::connectGuarded(m_menetlejaBinding, &zq::db::LookupComboBinding::keyValueChanged, this,
                           &TfmKredProbLiis::dblcVolaMenetlejaFiltClick);
    m_lepingudModel->setDataSet(&m->quPartneriLepinguteAndmed());
    m_lepingudModel->setRequestedFields({QStringLiteral("NIMI"), QStringLiteral("LEPINGU_KUUP"),
                                         QStringLiteral("LEPINGU_LIIK_NIMI"), QStringLiteral("LEP_LOPETATUD"),
                                         QStringLiteral("LEPING_KOMMENT")});
    m_memoModel->setDataSet(&m->quProblMemoHead());
    m_memoModel->setRequestedFields({QStringLiteral("KUUPAEV"), QStringLiteral("MADE"),
                                     QStringLiteral("MADE_BY"), QStringLiteral("AGENT_NIMI")});
    auto* memoSource = new zq::db::DataSource(&m->quProblMemoHead(), this);
    // Typing in dbmTegevuskava thus puts the memo head into edit state by itself. The Salvesta and
    // Loobu buttons act only on that state.
    memoSource->setAutoEdit(true);
    auto* contract = new zq::db::DataSource(&m->quPartneriLepinguteAndmed(), this);
    m_bound << handlers << m_menetlejaBinding << memoSource << contract
            << new zq::db::MemoBinding(dbmTegevuskava, memoSource, QStringLiteral("TEGEVUSKAVA"), this)
            << new zq::db::LabelBinding(dbtLepinguNr, contract, QStringLiteral("NIMI"), this);
}

int TfmKredProbLiis::GetVolaMenetlejaFiltId() const {
    return comboId(m_menetlejaBinding);
}

// Unlike the two warehouse lists, this one hands no Valikud to the module; the choice is available
// to it through GetVolaMenetlejaFiltId, and only the partner filter has to be applied again.
void TfmKredProbLiis::dblcVolaMenetlejaFiltClick() {
    if (!m_module)
        return;
    zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
    m_module->ApplyPartnerFilter();
}

// Handles the release on the contract number and returns true so that the label does not get the
// event as well. Other events, and those of other widgets, go on to the base window.
bool TfmKredProbLiis::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbtLepinguNr && event->type() == QEvent::MouseButtonRelease) {
        zq::ui::runGuarded([this] { dbtLepinguNrClick(); });
        return true;
    }
    return TfmKredProbLadu::eventFilter(watched, event);
}

// The number on the label and the contract opened come from the same dataset row, because the
// label is bound to this query too.
void TfmKredProbLiis::dbtLepinguNrClick() {
    if (TdmOMReskKredLiis* m = liis())
        m->OpenLepingOfRow(m->quPartneriLepinguteAndmed());
}

// True when the memo has no window of its own, which includes the case that no memo windows were
// supplied at all.
bool TfmKredProbLiis::ConfirmMemoNotOpen(int memoId) {
    QWidget* open = m_memoAknad ? m_memoAknad->LeiaMemoAken(memoId) : nullptr;
    if (!open)
        return true;
    zq::util::DialogQuestion q;
    q.text = _("Probleemimemo on juba avatud eraldi aknas. Näitame?");
    q.caption = windowTitle();
    if (zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes && m_memoAknad)
        m_memoAknad->NaitaAken(open);
    // The answer decides only whether the open window comes forward. The memo is open in either
    // case, so the caller gets false after a No as well.
    return false;
}

void TfmKredProbLiis::btAvaProblMemoClick() {
    TdmOMReskKredLiis* m = liis();
    if (!m || !m->quProblMemoHead().isActive() || m->quProblMemoHead().isEmpty())
        return;
    zq::db::QueryDataSet& heads = m->quProblMemoHead();
    // An action plan still being edited is saved first, so the memo window opens on a stored memo
    // head.
    if (heads.isEditing())
        heads.post();
    const int id = heads.value(QStringLiteral("LAEK_PROB_MEM_HEAD_ID")).toInt();
    // A null key also reads as 0, and there is no memo to open for it.
    if (id == 0)
        return;
    if (!m_memoAknad)
        return;
    // A memo that already has a window is brought forward, so this button does not open the same
    // memo twice.
    if (QWidget* open = m_memoAknad->LeiaMemoAken(id)) {
        m_memoAknad->NaitaAken(open);
        return;
    }
    m_memoAknad->AvaMemo(id);
}

// Keeps the memo list in step after a memo was saved or deleted elsewhere. Changes to memos of a
// problem other than the current one are ignored, as the list does not show them.
void TfmKredProbLiis::MemoChanged(int laekProbId, int memoId, bool deleted) {
    TdmOMReskKredLiis* m = liis();
    // Zero is tested separately because ValitudProbleem answers 0 when there is no problem, and
    // two zeros would otherwise count as a match.
    if (!m || laekProbId == 0 || laekProbId != m->ValitudProbleem())
        return;
    zq::db::QueryDataSet& heads = m->quProblMemoHead();
    // A closed list counts as not found, so a saved memo leads to OpenProblMemoHead. When the memo
    // is found, locate has also moved the cursor to it, which refreshRecord below depends on. A
    // deleted memo that is not listed needs nothing.
    const bool found = heads.isActive() && heads.locate(QStringLiteral("LAEK_PROB_MEM_HEAD_ID"), memoId);
    // A deleted memo still listed or a saved one not listed yet: the list
    // is read again; a saved one listed: its row.
    if (found == deleted)
        m->OpenProblMemoHead();
    else if (found)
        heads.refreshRecord();
}

// Gathers the starting values of a new memo. The problem's comment and the finished actions make
// up KOMMENTAARID, the actions still to be done make up TEGEVUSKAVA. The loop leaves tegevused
// standing past its last row.
QVariantMap TfmKredProbLiis::MemoGenData(const zq::db::DataSet& problem, const zq::db::DataSet& partner,
                                         zq::db::DataSet& tegevused) {
    const QString crlf = QStringLiteral("\r\n");
    QString kommentaarid = problem.value(QStringLiteral("KOMMENT")).toString().trimmed();
    // The line break is added only after a real comment, so the text does not begin with an empty
    // line.
    if (!kommentaarid.isEmpty())
        kommentaarid += crlf;
    QString tegevuskava;
    const QString format = QStringLiteral("dd.MM.yyyy");
    // With the actions closed, the memo gets the problem's comment alone and an empty action plan.
    if (tegevused.isActive())
        for (tegevused.first(); !tegevused.eof(); tegevused.next()) {
            // The second comment is used only when the first is blank: KOMMENT_1 of two spaces
            // trims to nothing and KOMMENT_2 is taken. An action with neither is left out, even if
            // it was carried out.
            QString text = tegevused.value(QStringLiteral("KOMMENT_1")).toString().trimmed();
            if (text.isEmpty())
                text = tegevused.value(QStringLiteral("KOMMENT_2")).toString().trimmed();
            if (text.isEmpty())
                continue;
            const QDate done = tegevused.value(QStringLiteral("TEOSTATUD_AEG")).toDate();
            // A valid completion date is what makes an action finished. An invalid QDate prints as
            // nothing, so an open action without a planned date begins with the blank before the
            // planner's name.
            if (done.isValid())
                kommentaarid += done.toString(format) + QLatin1Char(' ') +
                                tegevused.value(QStringLiteral("TEOSTAS_NIMI")).toString() +
                                QLatin1Char(':') + crlf + text + crlf;
            else
                tegevuskava += tegevused.value(QStringLiteral("PLANEERITUD_AEG")).toDate().toString(format) +
                               QLatin1Char(' ') +
                               tegevused.value(QStringLiteral("PLANEERIS_NIMI")).toString() +
                               QLatin1Char(':') + crlf + text + crlf;
        }
    // Problem and partner are read at their current rows, so the caller must have the partner
    // table on the partner that the problem belongs to.
    QVariantMap d;
    d.insert(QStringLiteral("LAEK_PROB_ID"), problem.value(QStringLiteral("LAEK_PROB_ID")));
    d.insert(QStringLiteral("PART_ID"), partner.value(QStringLiteral("PART_ID")));
    d.insert(QStringLiteral("ALLKONTO_NR"), partner.value(QStringLiteral("ALLKONTO_NR")));
    d.insert(QStringLiteral("PART_NIMI"), partner.value(QStringLiteral("NIMI")));
    d.insert(QStringLiteral("AGENT_ID"), partner.value(QStringLiteral("AGENT_ID")));
    d.insert(QStringLiteral("AGENT_NIMI"), partner.value(QStringLiteral("AGENT_NIMI")));
    d.insert(QStringLiteral("KONTO_NR"), problem.value(QStringLiteral("KONTO_NR")).toString().trimmed());
    // The memo is dated with the day it is made, not with a date taken from the problem.
    d.insert(QStringLiteral("KUUPAEV"), QDate::currentDate());
    d.insert(QStringLiteral("KOMMENTAARID"), kommentaarid);
    d.insert(QStringLiteral("TEGEVUSKAVA"), tegevuskava);
    return d;
}

// Checks in turn for an existing memo, a started problem and an unfinished one, and only then
// gathers the data and passes it to the memo windows. Each failed check ends the method before
// anything is made.
void TfmKredProbLiis::btGenProblMemoClick() {
    TdmOMReskKredLiis* m = liis();
    if (!m)
        return;
    zq::db::QueryDataSet& heads = m->quProblMemoHead();
    // A problem may have several memos, so an existing one only raises a question. Any answer but
    // OK shows the memo tab instead.
    if (heads.isActive() && !heads.isEmpty()) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::OkCancel;
        q.text = _("Probleemimemo on juba koostatud.\r\nKas teeme uue lisaks?");
        q.caption = _("Kinnita");
        q.defaultAnswer = zq::util::DialogAnswer::Ok;
        if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok) {
            pcPartner->setCurrentWidget(tsProblMemod);
            return;
        }
    }
    zq::db::QueryDataSet& p = m->quProbleemid();
    const bool found = p.isActive() && !p.isEmpty();
    // The test for a current row comes first, so the field is read only when there is one. A
    // problem without a start date is treated as not found.
    if (!found || p.value(QStringLiteral("ALGATATUD")).isNull()) {
        zq::util::getUserDialogs().Error(_("Ei leia probleemi!"));
        return;
    }
    if (!p.value(QStringLiteral("LOPETATUD")).isNull()) {
        zq::util::getUserDialogs().Error(_("Probleem on juba lõpetatud!"));
        return;
    }
    // Uses all the actions and not just those chosen for the actions grid, so the memo text does
    // not depend on what the user has filtered there.
    const QVariantMap genData = MemoGenData(p, m->tamProbleemsedPartnerid(), m->quKoikTegevused());
    if (!m_memoAknad)
        throw zq::util::EZQError(_("Probleemimemo akent ei saa avada"));
    m_memoAknad->KoostaMemo(genData);
}

// --- opening ---------------------------------------------------------------------------

namespace {

// Lets a module ask for its window without knowing any widgets: the module calls it through the
// ReskVormiTegijad interface and gets back a window that is already bound and shown.
class TKredProbVormiTegija final : public zq::subledger::ReskVormiTegijad {
public:
    TKredProbVormiTegija(zq::ui::TWindowServices& services, QMdiArea* area, TKredMemoAknad* memoAknad)
        : m_services(services)
        , m_area(area)
        , m_memoAknad(memoAknad) {}

    zq::subledger::ReskVorm* probleemiVorm(zq::subledger::TdmOMReskMitukontot& base) override {
        // The members are copied to locals and only these are used from here on, so building the
        // window no longer depends on this object. The area copy is null if the area has been
        // destroyed.
        zq::ui::TWindowServices& services = m_services;
        QMdiArea* area = m_area;
        TKredMemoAknad* memoAknad = m_memoAknad;
        auto* module = dynamic_cast<TdmOMReskKredFin*>(&base);
        // A sub-ledger module that is not a credit-control one has no matching window and ends in
        // an error.
        if (!module)
            throw zq::util::EZQError(QStringLiteral("Krediidikontrolli moodul puudub"));
        // The contract links go to the leasing program through the
        // program's link channel, for the own company.
        if (auto* liis = dynamic_cast<TdmOMReskKredLiis*>(module); liis && services.MessageSender)
            liis->SetLepinguAvaja(
                [sender = services.MessageSender](int lepingId) { zq::ipc::OpenLeping(*sender, lepingId); });
        // The client-manager filter starts on the signed-in user's own agent,
        // read when the company opened.
        const int omaAgent = services.dmPartnerData ? services.dmPartnerData->KasutajaAgentId : 0;
        // Made without the module: it attaches the window itself.
        TfmKredProbVorm* w = nullptr;
        // The module's own kind selects the window class. A window of a richer kind than its
        // module would get null from ladu() or liis() and leave its lists and grids unbound.
        switch (module->ProbleemiVormiLiik()) {
        case KredVormiLiik::Liis:
            w = new TfmKredProbLiis(services, nullptr, nullptr, memoAknad, omaAgent);
            break;
        case KredVormiLiik::Ladu:
            w = new TfmKredProbLadu(services, nullptr, nullptr, omaAgent);
            break;
        case KredVormiLiik::Fin:
            w = new TfmKredProbFin(services, nullptr, nullptr);
            break;
        }
        // The window deletes itself when closed, so the pointer returned below does not pass
        // ownership to the caller.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Without an area the window is shown on its own. With one, the frame around it is a
        // separate widget and needs its own delete-on-close attribute.
        if (area) {
            QMdiSubWindow* frame = area->addSubWindow(w);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->show();
        }
        // Bound before the saved choices load, as a window made with its
        // module is: the lists then hold the rows a saved choice names.
        w->BindDataModule(module);
        w->AfterConstruction();
        w->show();
        return w;
    }

private:
    // Held by reference, and passed on to the windows, so the services must outlive this object.
    zq::ui::TWindowServices& m_services;
    // Turns null by itself when the area is destroyed; later windows then open outside it.
    QPointer<QMdiArea> m_area;
    // A plain pointer that is not owned. It may be null, in which case the leasing window opens no
    // memos.
    TKredMemoAknad* m_memoAknad;
};

} // namespace

// The area may be null, for windows outside an MDI area. Without memoAknad the leasing window
// still opens, but composing a memo ends in an error.
std::shared_ptr<zq::subledger::ReskVormiTegijad>
KredProbVormiTegija(zq::ui::TWindowServices& services, QMdiArea* area, TKredMemoAknad* memoAknad) {
    return std::make_shared<TKredProbVormiTegija>(services, area, memoAknad);
}

} // namespace zq::creditcontrol
