// The credit-control window's base and its ledger variant: the selection bar,
// the problem partners and the re-reads the choices ask for.
#include "finance/creditcontrol_ui/fmkredprobvorm.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    const QStringList parts =
        text.trimmed().split(QRegularExpression(QStringLiteral("[.:/,\\-]")), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    bool d = false, m = false, y = false;
    int year = parts[2].toInt(&y);
    const int month = parts[1].toInt(&m), day = parts[0].toInt(&d);
    if (!d || !m || !y)
        return {};
    if (parts[2].size() <= 2)
        year += 2000;
    return QDate(year, month, day);
}

} // namespace

TfmKredProbVorm::TfmKredProbVorm(zq::ui::TWindowServices& services, QWidget* owner,
                                 std::shared_ptr<TdmOMReskKredFin> module)
    : TfmMDIBaas(services, owner) {
    setObjectName(QStringLiteral("fmKredProbVorm"));
    setWindowTitle(_("Krediidikontroll"));
    setAttribute(Qt::WA_DeleteOnClose);
    SelectDateForControl = [this](QString& text) {
        return Services().dmMainData && Services().dmMainData->selectDateForText(text);
    };
    PickPartnerAllkonto = [this](const QString& text, int& allkontoNr) -> QString {
        auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
        if (!otsija || !m_module)
            return {};
        return otsija->PickPartnerAllkonto(text, nullptr, QString(), allkontoNr);
    };
    buildLayout();
    if (module)
        SetDataModule(std::move(module));
}

TfmKredProbVorm::~TfmKredProbVorm() {
    m_partnerModel->setDataSet(nullptr);
    if (m_module && m_module->GetProbleemiVorm() == this)
        m_module->SetProbleemiVorm(nullptr);
}

void TfmKredProbVorm::buildLayout() {
    auto* outer = static_cast<QVBoxLayout*>(layout());

    panValik = new QWidget(this);
    panValik->setObjectName(QStringLiteral("panValik"));
    auto* bar = new QHBoxLayout(panValik);
    bar->setContentsMargins(2, 2, 2, 2);
    m_valik = new QButtonGroup(this);
    m_valik->setExclusive(true);
    btUued = toggle(panValik, bar, m_valik, "btUued", _("Uued"), int(ProbleemiValik::Uued));
    btTeha = toggle(panValik, bar, m_valik, "btTeha", _("Teha"), int(ProbleemiValik::Teha));
    DBEditBtn1 = editWithButton(panValik, bar, "DBEditBtn1", 80);
    btTehtud = toggle(panValik, bar, m_valik, "btTehtud", _("Tehtud"), int(ProbleemiValik::Tehtud));
    DBEditBtn2 = editWithButton(panValik, bar, "DBEditBtn2", 80);
    btPartner = toggle(panValik, bar, m_valik, "btPartner", _("Partner"), int(ProbleemiValik::Partner));
    DBEditBtn3 = editWithButton(panValik, bar, "DBEditBtn3", 140);
    btKoik = toggle(panValik, bar, m_valik, "btKoik", _("Kõik"), int(ProbleemiValik::Koik));
    btKoik->setChecked(true);
    Button3 = new QPushButton(_("Kogu uued"), panValik);
    Button3->setObjectName(QStringLiteral("Button3"));
    bar->addWidget(Button3);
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

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    auto* problems = new QWidget(Splitter1);
    auto* pl = new QVBoxLayout(problems);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* ph = new QHBoxLayout;
    ph->addWidget(header(problems, _("  Probleemid")));
    cbArvutaLaenuJaak = new QCheckBox(_("Arvuta laenujääk"), problems);
    cbArvutaLaenuJaak->setObjectName(QStringLiteral("cbArvutaLaenuJaak"));
    cbEsitaLepingudEraldi = new QCheckBox(_("Esita lepingud eraldi"), problems);
    cbEsitaLepingudEraldi->setObjectName(QStringLiteral("cbEsitaLepingudEraldi"));
    cbArvutaLaenuJaak->hide();
    cbEsitaLepingudEraldi->hide();
    ph->addWidget(cbArvutaLaenuJaak);
    ph->addWidget(cbEsitaLepingudEraldi);
    ph->addStretch(1);
    pl->addLayout(ph);
    Splitter2 = new QSplitter(Qt::Vertical, problems);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    PartneridDBGrid =
        zq::statements::makeReportGrid(Splitter2, QStringLiteral("PartneridDBGrid"), m_partnerModel);
    Splitter2->addWidget(PartneridDBGrid);
    pl->addWidget(Splitter2, 1);
    Splitter1->addWidget(problems);

    Splitter3 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter3->setObjectName(QStringLiteral("Splitter3"));
    panTegevused = new QWidget(Splitter3);
    panTegevused->setObjectName(QStringLiteral("panTegevused"));
    auto* tl = new QVBoxLayout(panTegevused);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(header(panTegevused, _("  Tegevused")));
    rgNaita = new QWidget(panTegevused);
    rgNaita->setObjectName(QStringLiteral("rgNaita"));
    auto* naita = new QHBoxLayout(rgNaita);
    naita->addWidget(new QLabel(_("Näita"), rgNaita));
    m_naita = new QButtonGroup(this);
    const QString captions[] = {_("Tehtud"), _("Tegemata"), _("Kõik"), _("Viimane")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(captions[i], rgNaita);
        r->setObjectName(QStringLiteral("rgNaita%1").arg(i));
        m_naita->addButton(r, i);
        naita->addWidget(r);
    }
    m_naita->button(2)->setChecked(true);
    tl->addWidget(rgNaita);
    pcPartner = new QTabWidget(panTegevused);
    pcPartner->setObjectName(QStringLiteral("pcPartner"));
    pcPartner->hide();
    tl->addWidget(pcPartner, 1);
    Splitter3->addWidget(panTegevused);
    auto* state = new QWidget(Splitter3);
    auto* sl = new QVBoxLayout(state);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(header(state, _("  Seis ja ajalugu")));
    sl->addStretch(1);
    Splitter3->addWidget(state);
    Splitter1->addWidget(Splitter3);
    outer->addWidget(Splitter1, 1);

    using Self = TfmKredProbVorm;
    zq::ui::connectGuarded(btUued, &QToolButton::clicked, this, &Self::btKoikClick);
    zq::ui::connectGuarded(btKoik, &QToolButton::clicked, this, &Self::btKoikClick);
    zq::ui::connectGuarded(btTeha, &QToolButton::clicked, this, &Self::btTehaClick);
    zq::ui::connectGuarded(btTehtud, &QToolButton::clicked, this, &Self::btTehtudClick);
    zq::ui::connectGuarded(btPartner, &QToolButton::clicked, this, &Self::btPartnerClick);
    zq::ui::connectGuarded(Button3, &QPushButton::clicked, this, &Self::Button3Click);
    zq::ui::connectGuarded(cbAinultProblSaldoga, &QCheckBox::clicked, this, &Self::cbAinultProblSaldogaClick);
    zq::ui::connectGuarded(cbArvutaLaenuJaak, &QCheckBox::clicked, this, &Self::cbArvutaLaenuJaakClick);
    zq::ui::connectGuarded(cbEsitaLepingudEraldi, &QCheckBox::clicked, this,
                           &Self::cbEsitaLepingudEraldiClick);
    zq::ui::connectGuarded(m_naita, &QButtonGroup::idClicked, this, [this](int) { rgNaitaClick(); });
    // The edits' buttons: Alt+Down, as the other date edits of the program.
    for (QLineEdit* e : {DBEditBtn1, DBEditBtn2, DBEditBtn3}) {
        auto* a = e->addAction(QIcon(), QLineEdit::TrailingPosition);
        a->setObjectName(e->objectName() + QStringLiteral("Btn"));
        a->setText(QStringLiteral("..."));
        a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
        a->setShortcutContext(Qt::WidgetShortcut);
        if (e == DBEditBtn1)
            zq::ui::connectGuarded(a, &QAction::triggered, this, &Self::DBEditBtn1BtnClick);
        else if (e == DBEditBtn2)
            zq::ui::connectGuarded(a, &QAction::triggered, this, &Self::DBEditBtn2BtnClick);
        else
            zq::ui::connectGuarded(a, &QAction::triggered, this, &Self::DBEditBtn3BtnClick);
    }
    QHeaderView* titles = PartneridDBGrid->horizontalHeader();
    titles->setSectionsMovable(true);
    zq::ui::connectGuarded(titles, &QHeaderView::sectionClicked, this, &Self::PartneridDBGridTitleClick);
    connect(titles, &QHeaderView::sectionMoved, this, [this] { PartneridDBGridColumnMoved(); });
    connect(titles, &QHeaderView::sectionPressed, this, [this] { PartneridDBGridMouseDown(); });
}

void TfmKredProbVorm::layoutPartnerGrid() {
    if (!m_module)
        return;
    zq::statements::showGridColumns(*PartneridDBGrid, m_module->tamProbleemsedPartnerid(),
                                    {{QStringLiteral("ALLKONTO_NR"), {}},
                                     {QStringLiteral("NIMI"), {}},
                                     {QStringLiteral("PROBL_SALDO"), {}}});
}

void TfmKredProbVorm::SetDataModule(std::shared_ptr<TdmOMReskKredFin> module) {
    if (module == m_module)
        return;
    if (m_module) {
        m_partnerModel->setDataSet(nullptr);
        if (m_module->GetProbleemiVorm() == this)
            m_module->SetProbleemiVorm(nullptr);
    }
    m_module = std::move(module);
    if (!m_module)
        return;
    m_module->SetProbleemiVorm(this);
    m_partnerModel->setDataSet(&m_module->tamProbleemsedPartnerid());
    layoutPartnerGrid();
    const bool lepingIse = m_module->HasLepingIse();
    cbArvutaLaenuJaak->setVisible(lepingIse);
}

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

zq::subledger::ProbleemiValikud TfmKredProbVorm::Valikud() const {
    zq::subledger::ProbleemiValikud v;
    v.ProbleemiValik = int(GetProbleemiValik());
    v.TehaKuupaev = GetTehaKuupaev();
    v.TehtudKuupaev = GetTehtudKuupaev();
    v.PartnerFilterId = m_partnerFilterId;
    v.EsitaLepingudEraldi = cbEsitaLepingudEraldi->isChecked();
    v.AinultProblSaldoga = cbAinultProblSaldoga->isChecked();
    v.ArvutaLaenuJaak = cbArvutaLaenuJaak->isChecked();
    return v;
}

QString TfmKredProbVorm::GetIniFileName() {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!dm)
        return TfmMDIBaas::GetIniFileName();
    const bool perCompany = Services().PerCompanySearchValues && Services().PerCompanySearchValues();
    return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
}

void TfmKredProbVorm::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    for (QObject* c : std::initializer_list<QObject*>{Splitter1, Splitter2, Splitter3, cbAinultProblSaldoga})
        SaveList->AddComponent(c, c->objectName(), QString());
    if (m_module && m_module->HasLepingIse())
        for (QObject* c : std::initializer_list<QObject*>{cbArvutaLaenuJaak, cbEsitaLepingudEraldi})
            SaveList->AddComponent(c, c->objectName(), QString());
}

void TfmKredProbVorm::openProbleemid(int mode) {
    if (!m_module)
        return;
    zq::util::TCursorScope hourglass(zq::util::CursorShape::HourGlass);
    m_module->SetProbleemiValikud(Valikud());
    m_module->OpenProbleemid(mode);
}

void TfmKredProbVorm::RefreshData() {
    openProbleemid(0);
}

void TfmKredProbVorm::FormClose() {
    TfmMDIBaas::FormClose();
    if (m_module && m_module->GetProbleemiVorm() == this)
        m_module->SetProbleemiVorm(nullptr);
}

void TfmKredProbVorm::btKoikClick() {
    openProbleemid(1);
}

void TfmKredProbVorm::selectWithDate(QLineEdit* edit, QToolButton* button) {
    if (edit->text().trimmed().isEmpty()) {
        QString text = edit->text();
        if (SelectDateForControl && SelectDateForControl(text))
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
    if (m_partnerFilterId == 0 || DBEditBtn3->text().trimmed().isEmpty()) {
        int allkonto = 0;
        const QString nimi =
            PickPartnerAllkonto ? PickPartnerAllkonto(DBEditBtn3->text(), allkonto) : QString();
        if (!nimi.trimmed().isEmpty()) {
            m_partnerFilterId = allkonto;
            DBEditBtn3->setText(nimi);
        }
    }
    if (m_partnerFilterId == 0)
        btKoik->setChecked(true);
    openProbleemid(1);
}

void TfmKredProbVorm::DBEditBtn1BtnClick() {
    QString text = DBEditBtn1->text();
    if (SelectDateForControl && SelectDateForControl(text)) {
        DBEditBtn1->setText(text);
        btTeha->setChecked(true);
        openProbleemid(1);
    }
}

void TfmKredProbVorm::DBEditBtn2BtnClick() {
    QString text = DBEditBtn2->text();
    if (SelectDateForControl && SelectDateForControl(text)) {
        DBEditBtn2->setText(text);
        btTehtud->setChecked(true);
        openProbleemid(1);
    }
}

void TfmKredProbVorm::DBEditBtn3BtnClick() {
    int allkonto = 0;
    const QString nimi = PickPartnerAllkonto ? PickPartnerAllkonto(DBEditBtn3->text(), allkonto) : QString();
    if (nimi.trimmed().isEmpty())
        return;
    m_partnerFilterId = allkonto;
    DBEditBtn3->setText(nimi);
    btPartner->setChecked(true);
    openProbleemid(1);
}

void TfmKredProbVorm::Button3Click() {
    // "Kogu uued" opens the problems in the module; the full list follows.
    openProbleemid(0);
}

void TfmKredProbVorm::rgNaitaClick() {
    openProbleemid(2);
}

void TfmKredProbVorm::cbAinultProblSaldogaClick() {
    if (m_module && m_module->tamProbleemsedPartnerid().isActive())
        openProbleemid(1);
}

void TfmKredProbVorm::cbEsitaLepingudEraldiClick() {
    cbAinultProblSaldogaClick();
}

void TfmKredProbVorm::cbArvutaLaenuJaakClick() {
    if (cbArvutaLaenuJaak->isChecked()) {
        cbAinultProblSaldogaClick();
        return;
    }
    // Cleared: only the column goes.
    if (zq::db::Field* f =
            m_module ? m_module->tamProbleemsedPartnerid().findField(QStringLiteral("LAENU_JAAK_RMTP"))
                     : nullptr) {
        const int column = m_partnerModel->columnOf(f);
        if (column >= 0)
            PartneridDBGrid->setColumnHidden(column, true);
    }
}

bool TfmKredProbVorm::CanSortBy(QTableView*, const QString&) {
    return true;
}

bool TfmKredProbVorm::SortByColumnNumber(QTableView*, const QString&) {
    return true;
}

void TfmKredProbVorm::PartneridDBGridTitleClick(int column) {
    // A click that ends a column drag does not sort.
    if (m_columnMoved) {
        m_columnMoved = false;
        return;
    }
    zq::db::Field* f = m_partnerModel->fieldAt(column);
    if (!f || !CanSortBy(PartneridDBGrid, f->fieldName()) || !m_module)
        return;
    zq::db::MemDataSet& t = m_module->tamProbleemsedPartnerid();
    const bool descending = t.sortedField() == f->fieldName() && !t.sortDescending();
    t.sortBy(f->fieldName(), descending);
    t.first();
}

// --- the ledger company's window ------------------------------------------------------

TfmKredProbFin::TfmKredProbFin(zq::ui::TWindowServices& services, QWidget* owner,
                               std::shared_ptr<TdmOMReskKredFin> module)
    : TfmKredProbVorm(services, owner, nullptr) {
    setObjectName(QStringLiteral("fmKredProbFin"));
    if (module)
        SetDataModule(std::move(module));
}

void TfmKredProbFin::layoutPartnerGrid() {
    if (!m_module)
        return;
    zq::statements::showGridColumns(*PartneridDBGrid, m_module->tamProbleemsedPartnerid(),
                                    {{QStringLiteral("ALLKONTO_NR"), {}},
                                     {QStringLiteral("NIMI"), {}},
                                     {QStringLiteral("PROBL_SALDO"), {}},
                                     {QStringLiteral("VAL_KOOD"), {}}});
}

} // namespace zq::creditcontrol
