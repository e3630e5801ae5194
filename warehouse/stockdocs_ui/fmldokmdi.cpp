// The stock-document window: its controls, the binding to the engine, the
// enabled rules of its commands by state, the caption, the currency columns
// of the totals and the closing.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/ladumaindata.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"
#include "warehouse/stockdocs_ui/ldoklists.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::stockdocs {

namespace {

bool editableState(int s) {
    return s == 3 || s == 5;
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* newEdit(QWidget* parent, const char* name, int width = 90) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

QComboBox* newCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFixedWidth(140);
    return c;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The head fields whose control is a date edit.
bool isDateField(const QString& name) {
    static const QStringList dates = {
        QStringLiteral("DOK_KUUP"),         QStringLiteral("DOK_KUUP_2"),
        QStringLiteral("DOK_KUUP_3"),       QStringLiteral("MAKSETAHTAEG"),
        QStringLiteral("MAKSUSTAMIS_KUUP"), QStringLiteral("TARNETAHTAEG"),
        QStringLiteral("KEHTIV_KUNI"),      QStringLiteral("ETTEMAKS_LAEKUNUD_KUUP")};
    return dates.contains(name);
}

// A type without a screen form of its own shows the built-in layout; true
// when it was filled now.
bool ensureScreenForm(TLDokLists& lists, LDokFullDesc& description) {
    zq::ui::LDokForm& form = description.screenForm();
    if (form.Controls().Count() > 0 || form.Grids().Count() > 0)
        return false;
    zq::ui::LDokForm::FillDefaultLayout(form, lists.DefaultLayoutKind(description.dokTyypKood));
    return true;
}

} // namespace

TfmLDokMDI::TfmLDokMDI(TLDokWindowServices& services, QWidget* owner, std::shared_ptr<TdmLDokDesktop> engine,
                       LDokFullDesc& description)
    : TfmMDIBaas(services.window, owner)
    , m_services(services)
    , m_formDesc(description) {
    setObjectName(QStringLiteral("fmLDokMDI"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_lists = std::make_unique<TLDokLists>(services.dmZQMainData.trBaasAndmed());
    m_controls = std::make_unique<zq::db::DataControls>(this);
    for (auto* ds : {&m_dsRead, &m_dsKaibemaksud, &m_dsLisaKulud, &m_dsluSihtLadu, &m_dsluLahteLadu,
                     &m_dsluTarneTingimus, &m_dsluMakseTingimus, &m_dsHinnakiriLU})
        *ds = std::make_unique<zq::db::DataSource>(this);
    buildHead();
    buildRows();
    buildBottom();
    buildMenu();
    // A row being inserted while the grid has the focus starts at the item.
    connect(m_dsRead.get(), &zq::db::DataSource::stateChanged, this, [this] {
        zq::ui::runGuarded([&] {
            zq::db::DataSet* rows = m_dsRead->dataSet();
            if (rows && rows->state() == zq::db::DataSetState::Insert && grRead->hasFocus())
                if (int c = m_readModel->columnOf(rows->findField(QStringLiteral("ART_ID"))); c >= 0)
                    grRead->setCurrentIndex(grRead->model()->index(grRead->currentIndex().row(), c));
        });
    });
    connect(m_dsRead.get(), &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([&] { onRowsRecalculated(); }); });
    TSActionId = QStringLiteral("LDOK");
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    btTehingTNextDok->setVisible(services.dmZQMainData.MakseTEttemTehing());
    if (ensureScreenForm(*m_lists, description) && engine)
        engine->SetFormDesc(&description.screenForm());
    SetDesktop(std::move(engine));
    applyLayout();
    UpdateValColumns();
    resize(1000, 700);
}

TfmLDokMDI::~TfmLDokMDI() {
    for (const QPointer<TfmLDokMDI>& w : std::as_const(m_costWindows))
        if (w)
            w->m_masterWindow = nullptr;
    m_costWindows.clear();
    if (m_masterWindow)
        m_masterWindow->RemoveCostWindow(this);
    if (m_desktop)
        SetDesktop(nullptr);
    if (CloseMessage) {
        auto message = CloseMessage;
        const int id = m_closedHeadId;
        QMetaObject::invokeMethod(
            qApp, [message, id] { zq::ui::runGuarded([&] { message(id); }); }, Qt::QueuedConnection);
    }
}

// --- opening ------------------------------------------------------------------------------

TfmLDokMDI* TfmLDokMDI::NewDocument(TLDokWindowServices& services, LDokFullDesc& description,
                                    QWidget* owner) {
    TLDokLists lists(services.dmZQMainData.trBaasAndmed());
    ensureScreenForm(lists, description);
    auto engine = std::make_shared<TdmLDokDesktop>(services.dmZQMainData, services.dmOtsija);
    engine->SelectTehLiik(description);
    const int id = engine->CreateDok(0, QString());
    if (id <= 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Uut dokumenti ei saanud luua"), _("Viga"));
        return nullptr;
    }
    auto* window = new TfmLDokMDI(services, owner, engine, description);
    window->UpdateControls();
    return window;
}

TfmLDokMDI* TfmLDokMDI::OpenDocument(TLDokWindowServices& services, int headId, QWidget* owner) {
    auto engine = std::make_shared<TdmLDokDesktop>(services.dmZQMainData, services.dmOtsija);
    const int opened = engine->OpenDok(headId);
    if (opened != 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, engine->GetResultText(opened),
                                               _("Viga"));
        return nullptr;
    }
    zq::db::QueryDataSet& head = engine->quLDokHead();
    const QString dokTyyp = head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
    const QString tehLiik = head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    LDokFullDesc* description = services.dokDescSets.findStock(dokTyyp, tehLiik);
    if (!description) {
        engine->CloseDok();
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error,
            _("Dokumendi tehingu liiki \"%1\" ei leitud").arg(tehLiik.isEmpty() ? dokTyyp : tehLiik),
            _("Viga"));
        return nullptr;
    }
    // The type's form decides which grids the engine reads: open again with it.
    TLDokLists lists(services.dmZQMainData.trBaasAndmed());
    ensureScreenForm(lists, *description);
    engine->SelectTehLiik(*description);
    if (engine->OpenDok(headId) != 0)
        return nullptr;
    auto* window = new TfmLDokMDI(services, owner, engine, *description);
    window->UpdateControls();
    return window;
}

// --- building --------------------------------------------------------------------------------

QWidget* TfmLDokMDI::newPanel(const char* name) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 1, 6, 1);
    row->setSpacing(2);
    row->addStretch(1);
    return panel;
}

TfmLDokMDI::THeadField& TfmLDokMDI::addHeadField(QWidget* panel, const char* entry, const char* label,
                                                 const char* control, QWidget* widget, const char* button,
                                                 const char* companion) {
    THeadField f;
    f.entry = QString::fromLatin1(entry);
    f.panel = panel;
    auto* row = static_cast<QHBoxLayout*>(panel->layout());
    const int at = row->count() - 1; // before the stretch
    int pos = at;
    if (label) {
        f.label = newLabel(panel, label);
        row->insertWidget(pos++, f.label);
    }
    widget->setParent(panel);
    widget->setObjectName(QString::fromLatin1(control));
    f.control = widget;
    row->insertWidget(pos++, widget);
    if (button) {
        f.button = newButton(panel, button, QStringLiteral("..."));
        f.button->setFixedWidth(24);
        row->insertWidget(pos++, f.button);
    }
    if (companion) {
        f.companion = newLabel(panel, companion);
        f.companion->setMinimumWidth(120);
        row->insertWidget(pos++, f.companion);
    }
    row->insertSpacing(pos, 4);
    m_headFields.push_back(f);
    return m_headFields.back();
}

void TfmLDokMDI::buildHead() {
    m_headFields.reserve(80);
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("pnHead"));
    auto* v = new QVBoxLayout(head);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto edit = [this](int width = 90) { return newEdit(this, "", width); };
    auto panel = [&](const char* name) {
        QWidget* p = newPanel(name);
        v->addWidget(p);
        return p;
    };
    // Top to bottom.
    pnPohiandmed = panel("pnPohiandmed");
    addHeadField(pnPohiandmed, "DOK_NR", "lbDokNr", "dblbDokNr", newLabel(this, ""));
    addHeadField(pnPohiandmed, "DOK_KUUP", "lbDokKuup", "dbedDokKuup", edit());
    addHeadField(pnPohiandmed, "MAKSUSTAMIS_KUUP", "lbMaksustKuup", "dbedMaksusKuupaev", edit());
    addHeadField(pnPohiandmed, "MAKSETAHTAEG", "lblMAKSETAHTAEG", "dbedMAKSETAHTAEG", edit());
    addHeadField(pnPohiandmed, "DOK_KUUP_2", "lbDokKuup_2", "dbedDokKuup_2", edit());
    addHeadField(pnPohiandmed, "DOK_KUUP_3", "lbDokKuup_3", "dbedDokKuup_3", edit());
    addHeadField(pnPohiandmed, "TARNETAHTAEG", "lblTARNETAHTAEG", "dbedTARNETAHTAEG", edit());
    addHeadField(pnPohiandmed, "TEHING_ID", "lblTehing", "dbedTehing", edit(60));
    addHeadField(pnPohiandmed, "TEL_SEIS_NIMI", nullptr, "dbedTEL_SEIS_NIMI", edit());
    addHeadField(pnPohiandmed, "KEHTIV_KUNI", "lblKEHTIV_KUNI", "dbedKEHTIV_KUNI", edit());

    pnPartner = panel("pnPartner");
    addHeadField(pnPartner, "PART_ID", "lbPartner", "dbedPartID", edit(70), "btOtsiPartner", "dblbPartNimi");
    addHeadField(pnPartner, "SOODUSTUS", "lbSoodustus", "dbedSoodustus", edit(50));
    addHeadField(pnPartner, "VAL_KOOD", "lbValuuta", "dbedValuuta", edit(50), "btOtsiValuuta");
    addHeadField(pnPartner, "MAKSJA_PART_ID", "lblMaksja", "dbedMaksjaPartID", edit(70), "btOtsiMaksja",
                 "dblbMaksjaPartNimi");

    pnPartneriTegevuskoht = panel("pnPartneriTegevuskoht");
    addHeadField(pnPartneriTegevuskoht, "PART_KOHT_ID", "lbTarneKoht", "dbedPartKohtID", edit(70),
                 "btOtsiTarneAadress", "dblbParKohtAadress");
    addHeadField(pnPartneriTegevuskoht, "ISIK_ID", "lblPartKontIsik", "dbedISIK_ID", edit(70),
                 "btOtsiPartKontIsik", "dblbPartKontIsikNimi");

    pnProjektLeping = panel("pnProjektLeping");
    addHeadField(pnProjektLeping, "LEPING_ID", "lbLeping", "dbedLeping", edit(70), "btOtsiLeping",
                 "dblbLepingNimi");
    addHeadField(pnProjektLeping, "PROJEKT_ID", "lbProjekt", "dbedProjekt", edit(70), "btOtsiProjekt",
                 "dblbProjektNimi");
    addHeadField(pnProjektLeping, "VIITENUMBER", "lbViiteNumber", "dbedViiteNumber", edit(120));
    addHeadField(pnProjektLeping, "OSTU_VIIDE", "lbOstuViiteNumber", "dbedOstuViiteNumber", edit(120));

    pnTarneMakse = panel("pnTarneMakse");
    addHeadField(pnTarneMakse, "TARNE_T_ID", "lbTarneTingimus", "dbluTarneTingimus", newCombo(this, ""));
    addHeadField(pnTarneMakse, "MAKSE_T_ID", "lbMakseTingimus", "dbluMakseTingimus", newCombo(this, ""),
                 "btKaardiMakseInfo");
    addHeadField(pnTarneMakse, "HK_ID", "lbHinnakiri", "dbluHinnakiri", newCombo(this, ""));

    pnSihtLahteLadu = panel("pnSihtLahteLadu");
    addHeadField(pnSihtLahteLadu, "SIHT_LADU", "lbSihtLadu", "dbluSihtLadu", newCombo(this, ""));
    addHeadField(pnSihtLahteLadu, "LAHTE_LADU", "lbLahteLadu", "dbluLahteLadu", newCombo(this, ""));
    addHeadField(pnSihtLahteLadu, "AGENT_ID", "lbAgent", "dbedAgentID", edit(70), "btOtsiAgent",
                 "dblbAgentNimi");
    addHeadField(pnSihtLahteLadu, "TEOSTAJA_ID", "lbTeostaja", "dbedTeostajaID", edit(70), "btOtsiTeostaja",
                 "dblbTeostajaNimi");

    pnSelgitus = panel("pnSelgitus");
    addHeadField(pnSelgitus, "SELGITUS", "lbSelgitus", "dbedSelgitus", edit(300));
    addHeadField(pnSelgitus, "OBJKL_KOOD", "lbObkl", "dbedOBKL_KOOD", edit(70), nullptr, "dblbObklNimi");
    addHeadField(pnSelgitus, "PV_ID", "lblPohiVara", "dbedPV_ID", edit(70), nullptr, "dblbPV_NIMI");
    addHeadField(pnSelgitus, "OBJKL_KOOD_2", "lbObkl2", "dbedOBKL_KOOD_2", edit(70));
    addHeadField(pnSelgitus, "OBJKL_KOOD_3", "lbObkl3", "dbedOBKL_KOOD_3", edit(70));

    pnKirjeldused = panel("pnKirjeldused");
    addHeadField(pnKirjeldused, "L_DOK_KIRJELDUS1", "lbKirjeldus1", "dbedKirjeldus1", edit(160),
                 "btEditKirjeldus1");
    addHeadField(pnKirjeldused, "L_DOK_KIRJELDUS2", "lbKirjeldus2", "dbedKirjeldus2", edit(160),
                 "btEditKirjeldus2");
    addHeadField(pnKirjeldused, "L_DOK_KIRJELDUS3", "lbKirjeldus3", "dbedKirjeldus3", edit(160),
                 "btEditKirjeldus3");
    addHeadField(pnKirjeldused, "STORAGE_WAREHOUSE_ID", "lbHoiuLadu", "dbluHoiuLadu", newCombo(this, ""));
    addHeadField(pnKirjeldused, "STORAGE_ADDRESS_ID", "lbHoiuKoht", "dbedHoiuKoht", edit(90));

    pnEttemaks = panel("pnEttemaks");
    addHeadField(pnEttemaks, "ETTEMAKSU_PROTSENT", "lblEttemProts", "dbedEttemProts", edit(50));
    addHeadField(pnEttemaks, "ETTEMAKS_VAL", "lblEttemaksVal", "dbedEttemaksVal", edit());
    addHeadField(pnEttemaks, "ETTEMAKS_LAEKUNUD_VAL", "lblEttemaksLaekunudVal", "dbedEttemaksLaekunudVal",
                 edit());
    addHeadField(pnEttemaks, "ETTEMAKS_LAEKUNUD_KMTA_VAL", "lblEttemaksLaekunudKMtaVal",
                 "dbedEttemaksLaekunudKMtaVal", edit());
    addHeadField(pnEttemaks, "ETTEMAKS_LAEKUNUD_KUUP", "lblEttemaksLaekunudKuup", "dbedEttemaksLaekunudKuup",
                 edit());

    pnDokTegelikInfo = panel("pnDokTegelikInfo");
    addHeadField(pnDokTegelikInfo, "DOK_TEG_NIMI", "lbDokTegNimi", "dbedDokTegNimi", edit(120));
    addHeadField(pnDokTegelikInfo, "DOK_TEG_NR", "lbDokTegNr", "dbedDokTegNr", edit(90));
    addHeadField(pnDokTegelikInfo, "ALUS_TELL_TEG_NR", "lblALUS_TELL_TEG_NR", "dbedALUS_TELL_TEG_NR", edit());
    addHeadField(pnDokTegelikInfo, "AKTSIISI_STL_NR", "lblAKTSIISI_STL_NR", "dbedAKTSIISI_STL_NR", edit());
    addHeadField(pnDokTegelikInfo, "KREDITEERITUD_ID", "lbKrediteeritudID", "dbtKrediteeritudID",
                 newLabel(this, ""));

    pnKlientMaksis_Tagasi = panel("pnKlientMaksis_Tagasi");
    addHeadField(pnKlientMaksis_Tagasi, "KLIENT_MAKSIS_VAL", "lblKlientMaksisVal", "dbedKlientMaksisVal",
                 edit());
    addHeadField(pnKlientMaksis_Tagasi, "KLIENDILE_TAGASI_VAL", "lblKliendileTagasiVal",
                 "dbedKliendileTagasiVal", edit());

    panIntraStat = panel("panIntraStat");
    addHeadField(panIntraStat, "ISTAT_TEH_LIIK_KOOD", "lblIntraStatTehLiik", "dbedISTAT_TEH_LIIK_KOOD",
                 edit(60));
    addHeadField(panIntraStat, "INCOTERM_KOOD", "lblTarneKlausel", "dbedINCOTERM_KOOD", edit(60));
    addHeadField(panIntraStat, "INCOTERM_KOHT", "lblTarneKoht", "dbedINCOTERM_KOHT", edit(120));
    addHeadField(panIntraStat, "TRANSP_LIIK_ID", "lblTranspordiLiik", "dbedTRANSP_LIIK_ID", edit(60));

    panTranspordiViisInfo = panel("panTranspordiViisInfo");
    addHeadField(panTranspordiViisInfo, "W_TRANSPORT_METHODS_ID", "lblTranspordiViis", "dbedTranspordiViis",
                 edit(90));
    addHeadField(panTranspordiViisInfo, "TRANSPORT_NOTES", "lblTranspordiLisaInfo", "dbedTranspordiLisaInfo",
                 edit(240));

    panLogistikaRing = panel("panLogistikaRing");
    addHeadField(panLogistikaRing, "LOG_RING_KOOD", "lblLogistikaRing", "dbedLOG_RING_KOOD", edit(60));
    addHeadField(panLogistikaRing, "KAUBA_ALUSED", "lblKAUBA_ALUSED", "dbedKAUBA_ALUSED", edit(50));
    addHeadField(panLogistikaRing, "KAUBA_KASTID", "lblKAUBA_KASTID", "dbedKAUBA_KASTID", edit(50));
    addHeadField(panLogistikaRing, "KAUBA_KASTID_2", "lblKAUBA_KASTID_2", "dbedKAUBA_KASTID_2", edit(50));
    addHeadField(panLogistikaRing, "ALUSTAMISE_AEG", "lblALUSTAMISE_AEG", "dbedALUSTAMISE_AEG", edit(120));
    addHeadField(panLogistikaRing, "LOPETAMISE_AEG", "lblLOPETAMISE_AEG", "dbedLOPETAMISE_AEG", edit(120));
    addHeadField(panLogistikaRing, "TRANSPORT_PART_ID", "lblTransportija", "dbedTransportijaPartID", edit(70),
                 "btOtsiTransportija", "dbtTransportijaPartNimi");

    for (THeadField& f : m_headFields) {
        if (f.control)
            f.control->installEventFilter(this);
        if (f.button) {
            const QString name = f.button->objectName();
            if (name.startsWith(QStringLiteral("btEditKirjeldus"))) {
                const int n = name.right(1).toInt();
                zq::ui::connectGuarded(f.button, &QPushButton::clicked, this,
                                       [this, n] { EditDescriptionMemo(n); });
            } else if (name != QStringLiteral("btKaardiMakseInfo")) {
                const QString field = f.entry;
                zq::ui::connectGuarded(f.button, &QPushButton::clicked, this,
                                       [this, field] { HeadLookup(field); });
            }
        }
    }
    layout()->addWidget(head);
}

void TfmLDokMDI::buildRows() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* v = new QVBoxLayout(Panel1);
    v->setContentsMargins(0, 0, 0, 0);
    grRead = new QTableView(Panel1);
    grRead->setObjectName(QStringLiteral("grRead"));
    grRead->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    grRead->setSelectionBehavior(QAbstractItemView::SelectItems);
    grRead->setSelectionMode(QAbstractItemView::SingleSelection);
    grRead->verticalHeader()->setDefaultSectionSize(20);
    grRead->horizontalHeader()->setSectionsMovable(true);
    m_readModel = new zq::db::DataSetModel(this);
    m_readModel->setObjectName(QStringLiteral("readModel"));
    grRead->setModel(m_readModel);
    v->addWidget(grRead, 1);
    pnInfo = new QWidget(Panel1);
    pnInfo->setObjectName(QStringLiteral("pnInfo"));
    auto* info = new QHBoxLayout(pnInfo);
    info->setContentsMargins(4, 0, 4, 0);
    lbInfo1 = newLabel(pnInfo, "lbInfo1");
    lbInfo2 = newLabel(pnInfo, "lbInfo2");
    dblbTehVal = newLabel(pnInfo, "dblbTehVal");
    dblbPohiVal = newLabel(pnInfo, "dblbPohiVal");
    info->addWidget(lbInfo1, 1);
    info->addWidget(lbInfo2, 1);
    info->addWidget(dblbTehVal);
    info->addWidget(dblbPohiVal);
    v->addWidget(pnInfo);
    grRead->installEventFilter(this);
    grRead->viewport()->installEventFilter(this);
}

void TfmLDokMDI::buildBottom() {
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* v = new QVBoxLayout(Panel3);
    v->setContentsMargins(0, 0, 0, 0);
    Splitter2 = new QSplitter(Qt::Horizontal, Panel3);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    pgVaheLehed = new QTabWidget(Splitter2);
    pgVaheLehed->setObjectName(QStringLiteral("pgVaheLehed"));

    auto grid = [this](QWidget* parent, const char* name) {
        auto* g = new QTableView(parent);
        g->setObjectName(QString::fromLatin1(name));
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->installEventFilter(this);
        return g;
    };
    tabKaibemaks = new QWidget(pgVaheLehed);
    tabKaibemaks->setObjectName(QStringLiteral("tabKaibemaks"));
    auto* kmLayout = new QVBoxLayout(tabKaibemaks);
    grKaibemaksud = grid(tabKaibemaks, "grKaibemaksud");
    m_kmModel = new zq::db::DataSetModel(this);
    grKaibemaksud->setModel(m_kmModel);
    kmLayout->addWidget(grKaibemaksud, 1);
    pnKaibemaksuNupud = new QWidget(tabKaibemaks);
    pnKaibemaksuNupud->setObjectName(QStringLiteral("pnKaibemaksuNupud"));
    auto* kmButtons = new QHBoxLayout(pnKaibemaksuNupud);
    kmButtons->setContentsMargins(0, 0, 0, 0);
    btLisaKaibemaks = newButton(pnKaibemaksuNupud, "btLisaKaibemaks", _("Lisa"));
    btKustutaKaibemaks = newButton(pnKaibemaksuNupud, "btKustutaKaibemaks", _("Kustuta"));
    kmButtons->addWidget(btLisaKaibemaks);
    kmButtons->addWidget(btKustutaKaibemaks);
    kmButtons->addStretch(1);
    kmLayout->addWidget(pnKaibemaksuNupud);
    pgVaheLehed->addTab(tabKaibemaks, _("Käibemaksud"));

    tabLisakulu = new QWidget(pgVaheLehed);
    tabLisakulu->setObjectName(QStringLiteral("tabLisakulu"));
    auto* lkLayout = new QVBoxLayout(tabLisakulu);
    grLisaKulud = grid(tabLisakulu, "grLisaKulud");
    m_lisaKuludModel = new zq::db::DataSetModel(this);
    grLisaKulud->setModel(m_lisaKuludModel);
    lkLayout->addWidget(grLisaKulud, 1);
    pnLisakuluNupud = new QWidget(tabLisakulu);
    pnLisakuluNupud->setObjectName(QStringLiteral("pnLisakuluNupud"));
    auto* lkButtons = new QHBoxLayout(pnLisakuluNupud);
    lkButtons->setContentsMargins(0, 0, 0, 0);
    btLisaLisakulu = newButton(pnLisakuluNupud, "btLisaLisakulu", _("Lisa"));
    btKustutaLisakulu = newButton(pnLisakuluNupud, "btKustutaLisakulu", _("Kustuta"));
    btMuudaLIsakulu = newButton(pnLisakuluNupud, "btMuudaLIsakulu", _("Muuda"));
    for (QPushButton* b : {btLisaLisakulu, btKustutaLisakulu, btMuudaLIsakulu})
        lkButtons->addWidget(b);
    lkButtons->addStretch(1);
    lkLayout->addWidget(pnLisakuluNupud);
    pgVaheLehed->addTab(tabLisakulu, _("Lisakulud"));

    tabManusDok = new QWidget(pgVaheLehed);
    tabManusDok->setObjectName(QStringLiteral("tabManusDok"));
    pgVaheLehed->addTab(tabManusDok, _("Manused"));

    buildTotals();
    v->addWidget(Splitter2, 1);
    buildControlPanel();
    v->addWidget(pnControl);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel3);
    Splitter1->setStretchFactor(0, 1);
    layout()->addWidget(Splitter1);

    zq::ui::connectGuarded(btLisaKaibemaks, &QPushButton::clicked, this, &TfmLDokMDI::btLisaKaibemaksClick);
    zq::ui::connectGuarded(btKustutaKaibemaks, &QPushButton::clicked, this,
                           &TfmLDokMDI::btKustutaKaibemaksClick);
    zq::ui::connectGuarded(btLisaLisakulu, &QPushButton::clicked, this, &TfmLDokMDI::btLisaLisakuluClick);
    zq::ui::connectGuarded(btKustutaLisakulu, &QPushButton::clicked, this,
                           &TfmLDokMDI::btKustutaLisakuluClick);
    zq::ui::connectGuarded(btMuudaLIsakulu, &QPushButton::clicked, this, &TfmLDokMDI::btMuudaLIsakuluClick);
}

void TfmLDokMDI::buildTotals() {
    pnInvoiceTotals = new QWidget(Splitter2);
    pnInvoiceTotals->setObjectName(QStringLiteral("pnInvoiceTotals"));
    auto* g = new QGridLayout(pnInvoiceTotals);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(0);
    static const char* const lines[][4] = {
        {"KAUBAD_KOKKU", "KAUBAD_KOKKU_VAL", "lbKaubadKokku", ""},
        {"SOETUSE_LISAKULUD", "SOETUSE_LISAKULUD_VAL", "lbSoetuseLisakulud", ""},
        {"MUUD_LISAKULUD", "MUUD_LISAKULUD_VAL", "lbMuudLisakulud", ""},
        {"YLD_KULUD", "YLD_KULUD_VAL", "lbYldKulud", "dbedYldKuludVal"},
        {"KOKKU_KM_TA", "KOKKU_KM_TA_VAL", "lbKokkuKMta", ""},
        {"KOKKU_KM_MAKSUST", "KOKKU_KM_MAKSUST_VAL", "lbKokkuKMMaksust", ""},
        {"KAIBEMAKS", "KAIBEMAKS_VAL", "lbKaibemaks", ""},
        {"KOKKU_KM_MAKSUST_KAIBEMAKS", "KOKKU_KM_MAKSUST_KAIBEMAKS_VAL", "lbKokkuKMMaksustKaibemaks", ""},
        {"KOKKU_KMGA", "KOKKU_KMGA_VAL", "lbKokkuKMga", ""},
        {"YMARDUS", "YMARDUS_VAL", "lbYmardus", "dbedYmardusVal"},
        {"KOIK_KOKKU", "KOIK_KOKKU_VAL", "lbKoikKokku", ""},
        {"DOK_TASUMISELE_KUULUB", "DOK_TASUMISELE_KUULUB_VAL", "lbDokTasumiseleKuulub", ""},
        {"KAUBA_SOETUS", "KAUBA_SOETUS", "lbKaubaSoetus", ""},
    };
    QFont bold = font();
    bold.setBold(true);
    int row = 0;
    for (const auto& l : lines) {
        TTotalLine t;
        t.baseField = QString::fromLatin1(l[0]);
        t.valField = QString::fromLatin1(l[1]);
        t.label = newLabel(pnInvoiceTotals, l[2]);
        t.valText = newLabel(pnInvoiceTotals, "");
        t.valText->setObjectName(QStringLiteral("dblb") + t.valField);
        t.baseText = newLabel(pnInvoiceTotals, "");
        t.baseText->setObjectName(QStringLiteral("dblb") + t.baseField);
        for (QLabel* x : {t.label, t.valText, t.baseText})
            x->setFont(bold);
        t.valText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t.baseText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(t.label, row, 0);
        g->addWidget(t.valText, row, 1);
        g->addWidget(t.baseText, row, 3);
        if (*l[3]) {
            t.edit = newEdit(pnInvoiceTotals, l[3], 80);
            t.edit->setAlignment(Qt::AlignRight);
            g->addWidget(t.edit, row, 2);
            if (t.baseField == QStringLiteral("YMARDUS")) {
                dbedYmardusVal = t.edit;
                dblbYmardus = t.baseText;
            } else {
                dbedYldKuludVal = t.edit;
                dblbYldKulud = t.baseText;
            }
        }
        m_totals.push_back(t);
        ++row;
    }
    lbKaubadKokku = m_totals.front().label;
    g->setRowStretch(row, 1);
}

void TfmLDokMDI::buildControlPanel() {
    pnControl = new QWidget(Panel3);
    pnControl->setObjectName(QStringLiteral("pnControl"));
    auto* v = new QVBoxLayout(pnControl);
    v->setContentsMargins(4, 2, 4, 2);
    auto* info = new QHBoxLayout;
    auto pair = [&](QLabel*& label, const char* labelName, const QString& caption, QLabel*& value,
                    const char* valueName) {
        label = newLabel(pnControl, labelName, caption);
        value = newLabel(pnControl, valueName);
        info->addWidget(label);
        info->addWidget(value);
    };
    pair(lbKoostaja, "lbKoostaja", _("Koostaja:"), dblbKoostaja, "dblbKoostaja");
    pair(lbKoostatud, "lbKoostatud", _("Koostatud:"), dblbKoostatud, "dblbKoostatud");
    pair(lbKustutaja, "lbKustutaja", _("Kustutaja:"), dblbKustutaja, "dblbKustutaja");
    pair(lbKustutatud, "lbKustutatud", _("Kustutatud:"), dblbKustutatud, "dblbKustutatud");
    pair(lbSeisund, "lbSeisund", _("Seisund:"), dblbSeisund, "dblbSeisund");
    pair(lbVersioon, "lbVersioon", _("Versioon:"), dblbVersioon, "dblbVersioon");
    lbNetto = newLabel(pnControl, "lbNetto");
    lbBrutto = newLabel(pnControl, "lbBrutto");
    info->addStretch(1);
    info->addWidget(lbNetto);
    info->addWidget(lbBrutto);
    v->addLayout(info);
    auto* buttons = new QHBoxLayout;
    btSobib = newButton(pnControl, "btSobib", _("&Sobib"));
    btCancel = newButton(pnControl, "btCancel", _("&Tühista"));
    btMuuda = newButton(pnControl, "btMuuda", _("&Muuda"));
    btTehingTNextDok = newButton(pnControl, "btTehingTNextDok", _("Tu&leta"));
    btEelmine = newButton(pnControl, "btEelmine", QStringLiteral("<"));
    btJargmine = newButton(pnControl, "btJargmine", QStringLiteral(">"));
    for (QPushButton* b : {btSobib, btCancel, btMuuda, btTehingTNextDok, btEelmine, btJargmine})
        buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);
    zq::ui::connectGuarded(btSobib, &QPushButton::clicked, this, &TfmLDokMDI::btSobibClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(true); });
    zq::ui::connectGuarded(btMuuda, &QPushButton::clicked, this, &TfmLDokMDI::btMuudaClick);
    btEelmine->setEnabled(false);
    btJargmine->setEnabled(false);
}

void TfmLDokMDI::buildMenu() {
    QAction* before = Dokument1->actions().isEmpty() ? nullptr : Dokument1->actions().first();
    auto item = [&](const char* name, const QString& caption, const QKeySequence& key, auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        Dokument1->insertAction(before, a);
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    Sobib1 = item("Sobib1", _("&Sobib"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { btSobibClick(); });
    Muuda1 = item("Muuda1", _("&Muuda"), QKeySequence(Qt::CTRL | Qt::Key_M), [this] { btMuudaClick(); });
    Thista1 = item("Thista1", _("Tü&hista"), {}, [this] { btCancelClick(true); });
    Kustuta1 = item("Kustuta1", _("K&ustuta"), {}, [this] { Kustuta1Click(); });
    Dokument1->insertSeparator(before);
    Lisarida1 = item("Lisarida1", _("Lisa rida"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                     [this] { Lisarida1Click(); });
    Salvestarida1 = item("Salvestarida1", _("S&alvesta rida"), {}, [this] { Salvestarida1Click(); });
    Kustutarida1 = item("Kustutarida1", _("Kustuta &rida"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [this] { Kustutarida1Click(); });
    mnuSorteeriRead = new QMenu(_("Sorteeri read"), this);
    mnuSorteeriRead->setObjectName(QStringLiteral("mnuSorteeriRead"));
    Dokument1->insertMenu(before, mnuSorteeriRead);
    mnuSortReadAktiivneVeerg = mnuSorteeriRead->addAction(_("Valitud veeru alusel"));
    mnuSortReadAktiivneVeerg->setObjectName(QStringLiteral("mnuSortReadAktiivneVeerg"));
    zq::ui::connectGuarded(mnuSortReadAktiivneVeerg, &QAction::triggered, this,
                           [this] { mnuSortReadAktiivneVeergClick(); });
    mnuSortReadLisamiseJarjestuses = mnuSorteeriRead->addAction(_("Algses lisamise järjestuses"));
    mnuSortReadLisamiseJarjestuses->setObjectName(QStringLiteral("mnuSortReadLisamiseJarjestuses"));
    zq::ui::connectGuarded(mnuSortReadLisamiseJarjestuses, &QAction::triggered, this,
                           [this] { mnuSortReadLisamiseJarjestusesClick(); });
    Dokument1->insertSeparator(before);
    Ajalugu1 = new QAction(_("Ajalugu"), this);
    Ajalugu1->setObjectName(QStringLiteral("Ajalugu1"));
    Toimingutelogi1 = new QAction(_("Toimingute logi"), this);
    Toimingutelogi1->setObjectName(QStringLiteral("Toimingutelogi1"));
    Trki1->setText(_("Trük&i"));
    Vaata1->setText(_("Ee&lvaade"));
}

// --- the engine ---------------------------------------------------------------------------------

void TfmLDokMDI::unbindControls() {
    for (const THeadField& f : m_headFields) {
        if (f.control)
            m_controls->unbind(f.control);
        if (f.companion)
            m_controls->unbind(f.companion);
    }
    for (const TTotalLine& t : m_totals) {
        m_controls->unbind(t.valText);
        m_controls->unbind(t.baseText);
        if (t.edit)
            m_controls->unbind(t.edit);
    }
    for (QLabel* l : {dblbVersioon, dblbSeisund, dblbKoostatud, dblbKoostaja, dblbKustutatud, dblbKustutaja,
                      dblbTehVal, dblbPohiVal})
        m_controls->unbind(l);
    m_readModel->setDataSet(nullptr);
    m_kmModel->setDataSet(nullptr);
    m_lisaKuludModel->setDataSet(nullptr);
    for (auto* ds : {&m_dsRead, &m_dsKaibemaksud, &m_dsLisaKulud})
        (*ds)->setDataSet(nullptr);
}

void TfmLDokMDI::bindControls() {
    zq::db::DataSource* head = &m_desktop->dsLDokHead();
    zq::db::QueryDataSet& headSet = m_desktop->quLDokHead();
    const auto has = [&](const QString& name) { return headSet.findField(name) != nullptr; };
    m_dsluSihtLadu->setDataSet(&m_lists->quluOmaLadu());
    m_dsluLahteLadu->setDataSet(&m_lists->quluOmaLadu());
    m_dsHinnakiriLU->setDataSet(&m_lists->quHinnakiriLULdok());
    if (m_services.dmLaduMainData) {
        m_dsluTarneTingimus->setDataSet(&m_services.dmLaduMainData->quluTarneTingimus());
        m_dsluMakseTingimus->setDataSet(&m_services.dmLaduMainData->quluMakseTingimus());
    }
    struct Combo {
        const char* field;
        zq::db::DataSource* list;
        const char* key;
        const char* name;
    };
    const Combo combos[] = {
        {"SIHT_LADU", m_dsluSihtLadu.get(), "LADU_ID", "LADU_NIMI"},
        {"LAHTE_LADU", m_dsluLahteLadu.get(), "LADU_ID", "LADU_NIMI"},
        {"STORAGE_WAREHOUSE_ID", m_dsluSihtLadu.get(), "LADU_ID", "LADU_NIMI"},
        {"TARNE_T_ID", m_dsluTarneTingimus.get(), "TARNE_T_ID", "NIMI"},
        {"MAKSE_T_ID", m_dsluMakseTingimus.get(), "MAKSE_T_ID", "NIMI"},
        {"HK_ID", m_dsHinnakiriLU.get(), "HK_ID", "NIMI"},
    };
    for (THeadField& f : m_headFields) {
        if (!f.control || !has(f.entry))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(f.control)) {
            for (const Combo& c : combos)
                if (f.entry == QLatin1String(c.field) && c.list->dataSet())
                    m_controls->bindLookup(combo, head, f.entry, c.list, QLatin1String(c.key),
                                           QLatin1String(c.name));
        } else if (auto* edit = qobject_cast<QLineEdit*>(f.control)) {
            if (isDateField(f.entry))
                m_controls->bindDate(edit, head, f.entry);
            else
                m_controls->bind(edit, head, f.entry);
        } else if (auto* label = qobject_cast<QLabel*>(f.control)) {
            m_controls->bind(label, head, f.entry);
        }
    }
    for (const TTotalLine& t : m_totals) {
        for (const QString& name : {t.valField, t.baseField})
            if (zq::db::Field* f = headSet.findField(name))
                f->setDisplayFormat(QStringLiteral("#,##0.00"));
        if (has(t.valField)) {
            m_controls->bind(t.valText, head, t.valField);
            if (t.edit)
                m_controls->bind(t.edit, head, t.valField);
        }
        if (has(t.baseField))
            m_controls->bind(t.baseText, head, t.baseField);
    }
    const std::pair<QLabel*, const char*> labels[] = {
        {dblbVersioon, "VERSIOON"},  {dblbKoostatud, "MADE"},       {dblbKoostaja, "MADE_BY"},
        {dblbKustutatud, "DELETED"}, {dblbKustutaja, "DELETED_BY"}, {dblbTehVal, "VAL_KOOD"},
        {dblbPohiVal, "PVAL_KOOD"}};
    for (const auto& [label, field] : labels)
        if (has(QLatin1String(field)))
            m_controls->bind(label, head, QLatin1String(field));
    m_dsRead->setDataSet(&m_desktop->quLDokRead());
    m_readModel->setDataSet(&m_desktop->quLDokRead());
    m_dsKaibemaksud->setDataSet(&m_desktop->quLDokKM());
    m_kmModel->setDataSet(&m_desktop->quLDokKM());
}

void TfmLDokMDI::SetDesktop(std::shared_ptr<TdmLDokDesktop> engine) {
    if (m_desktop) {
        disconnect(&m_desktop->dsLDokHead(), nullptr, this, nullptr);
        unbindControls();
    }
    m_desktop = std::move(engine);
    if (!m_desktop)
        return;
    bindControls();
    // The currency of the document decides which totals show.
    connect(&m_desktop->dsLDokHead(), &zq::db::DataSource::recordChanged, this, [this](zq::db::Field* field) {
        zq::ui::runGuarded([&] {
            if (!field || field->fieldName() == QStringLiteral("VAL_KOOD"))
                UpdateValColumns();
            static const QStringList inCaption = {QStringLiteral("DOK_KUUP"), QStringLiteral("PART_ID"),
                                                  QStringLiteral("DOK_NR"), QStringLiteral("DOK_TEG_NR")};
            if (!field || inCaption.contains(field->fieldName()))
                setWindowTitle(BuildCaption());
        });
    });
    connect(&m_desktop->dsLDokHead(), &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([&] { UpdateValColumns(); }); });
    onRowsRecalculated();
}

// After the rows changed. The engine has one recalculation callback, which
// several windows on one engine cannot share safely: the windows follow the
// rows' data source instead. The engine keeps no weights of the rows yet, so
// the weight labels stay empty; the totals follow the head through their
// bindings.
void TfmLDokMDI::onRowsRecalculated() {
    if (m_desktop)
        UpdateValColumns();
}

int TfmLDokMDI::GetState() const {
    return m_desktop ? m_desktop->GetState() : -1;
}

int TfmLDokMDI::GetHeadId() const {
    return m_desktop ? m_desktop->GetOpenHeadId() : 0;
}

int TfmLDokMDI::GetVersion() const {
    return m_desktop ? m_desktop->GetOpenVersioon() : 0;
}

bool TfmLDokMDI::headOpen() const {
    return m_desktop && m_desktop->quLDokHead().isActive() && m_desktop->quLDokHead().fetchedCount() > 0;
}

QVariant TfmLDokMDI::headValue(const QString& field) const {
    if (!headOpen() || !m_desktop->quLDokHead().findField(field))
        return {};
    return m_desktop->quLDokHead().value(field);
}

QString TfmLDokMDI::headText(const QString& field) const {
    return headValue(field).toString().trimmed();
}

// --- state-dependent controls ----------------------------------------------------------------------

void TfmLDokMDI::UpdateControls() {
    const int s = GetState();
    const bool editing = editableState(s);
    btSobib->setEnabled(editing);
    btCancel->setEnabled(editing);
    btSobib->setDefault(editing && m_services.SobibDefault);
    const zq::ui::TGridDesc* rowsGrid = m_formDesc.screenForm().findGrid(QStringLiteral("L_DOK_READ"));
    const bool rowsEditable = editing && (!rowsGrid || rowsGrid->manual);
    for (QAction* a : {Kustutarida1, Salvestarida1, Lisarida1})
        a->setEnabled(rowsEditable);
    mnuSorteeriRead->setEnabled(rowsEditable);
    btMuuda->setVisible(m_formDesc.kasitsiMuudetav);
    btMuuda->setEnabled(m_formDesc.kasitsiMuudetav && s == 0);
    Sobib1->setEnabled(btSobib->isEnabled());
    Muuda1->setEnabled(btMuuda->isEnabled());
    Muuda1->setVisible(m_formDesc.kasitsiMuudetav);
    Thista1->setEnabled(btCancel->isEnabled());
    Kustuta1->setEnabled(btMuuda->isEnabled());
    Kustuta1->setVisible(m_formDesc.kasitsiMuudetav);
    const bool hasPrint = m_formDesc.printForms[0].hasForm();
    Trki1->setEnabled(s == 0 && hasPrint);
    Vaata1->setEnabled(Trki1->isEnabled());
    mnuPDF->setEnabled(Trki1->isEnabled());
    const bool history = !(s == 5 && GetVersion() <= 1);
    Ajalugu1->setEnabled(history);
    Toimingutelogi1->setEnabled(history);
    btTehingTNextDok->setEnabled(s == 0 || s == 2);
    const bool kmButtons = editing && pnKaibemaksuNupud->maximumHeight() > 0;
    btLisaKaibemaks->setEnabled(kmButtons);
    btKustutaKaibemaks->setEnabled(kmButtons);
    const bool lkButtons = editing && pnLisakuluNupud->maximumHeight() > 0;
    for (QPushButton* b : {btLisaLisakulu, btKustutaLisakulu, btMuudaLIsakulu})
        b->setEnabled(lkButtons);
    if (m_readModel)
        m_readModel->setReadOnly(!rowsEditable);
    if (m_kmModel)
        m_kmModel->setReadOnly(!kmButtons);
    if (m_lisaKuludModel)
        m_lisaKuludModel->setReadOnly(!lkButtons);
    for (THeadField& f : m_headFields)
        if (auto* edit = qobject_cast<QLineEdit*>(f.control))
            edit->setReadOnly(!editing);
    if (m_desktop && headOpen())
        dblbSeisund->setText(m_desktop->GetStateText(s));
    UpdateValColumns();
    setWindowTitle(BuildCaption());
}

QString TfmLDokMDI::BuildCaption() const {
    QString caption = m_formDesc.screenForm().caption;
    if (caption.isEmpty())
        caption = m_formDesc.tehLiikNimi;
    static const QRegularExpression tag(QStringLiteral("<#([^#]*)#>"));
    QString partNimi;
    const int partId = headValue(QStringLiteral("PART_ID")).toInt();
    if (partId > 0 && m_desktop) {
        QString kood;
        m_services.dmOtsija.GetPartnerAndmed(partId, partNimi, kood, m_desktop->trKanne());
        partNimi = partNimi.trimmed();
    }
    QString expanded;
    int last = 0;
    for (auto it = tag.globalMatch(caption); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        expanded += caption.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1).trimmed().toUpper();
        if (name == QStringLiteral("PART_NIMI"))
            expanded += partNimi;
        else if (headValue(name).metaType().id() == QMetaType::QDate)
            expanded += headValue(name).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else
            expanded += headText(name);
        last = m.capturedEnd();
    }
    expanded += caption.mid(last);
    if (!headOpen())
        return expanded;
    if (!caption.contains(QStringLiteral("<#DOK_NR#>")) &&
        !caption.contains(QStringLiteral("<#DOK_TEG_NR#>"))) {
        const QString tegNr = headText(QStringLiteral("DOK_TEG_NR"));
        expanded += u' ' + (tegNr.isEmpty() ? headText(QStringLiteral("DOK_NR")) : tegNr);
    }
    if (partId > 0 && !caption.contains(QStringLiteral("<#PART_NIMI#>")))
        expanded += QStringLiteral(" - ") + partNimi;
    const QDate kuup = headValue(QStringLiteral("DOK_KUUP")).toDate();
    if (!caption.contains(QStringLiteral("<#DOK_KUUP#>")) && kuup.isValid())
        expanded += QStringLiteral(" - ") + kuup.toString(QStringLiteral("dd.MM.yyyy"));
    return expanded;
}

void TfmLDokMDI::UpdateValColumns() {
    if (!m_desktop || !headOpen())
        return;
    const QString val = headText(QStringLiteral("VAL_KOOD"));
    QString pval = headText(QStringLiteral("PVAL_KOOD"));
    if (pval.isEmpty())
        pval = zq::maindata::TdmMainData::GetBaasValuuta(headValue(QStringLiteral("DOK_KUUP")).toDate())
                   .trimmed();
    const bool baseOnly = val.isEmpty() || val == pval;
    for (TTotalLine& t : m_totals) {
        if (t.valField == t.baseField)
            continue; // the acquisition cost has no document-currency text
        const bool isEditLine = t.edit != nullptr;
        if (baseOnly) {
            t.valText->setVisible(false);
            if (isEditLine) {
                // The base-currency text gives way to the editable edit.
                t.baseText->setVisible(t.baseVisible && !t.editUsed);
                t.edit->setVisible(t.editUsed);
            }
        } else {
            t.valText->setVisible(t.valVisible && !(isEditLine && t.editUsed));
            if (isEditLine) {
                t.edit->setVisible(t.editUsed);
                t.baseText->setVisible(t.baseVisible);
            }
        }
    }
    dblbTehVal->setVisible(!baseOnly && m_anyValTotalVisible);
}

// --- the base window's operations ---------------------------------------------------------------------

QString TfmLDokMDI::GetSaveSection() {
    if (!m_desktop)
        return {};
    return TfmMDIBaas::GetSaveSection() + u'_' + headText(QStringLiteral("TEH_LIIK_KOOD"));
}

void TfmLDokMDI::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->AddComponent(Splitter1, QStringLiteral("Splitter1"), QString());
    SaveList->AddComponent(Splitter2, QStringLiteral("Splitter2"), QString());
}

QString TfmLDokMDI::GetDokKoostaja() {
    return headText(QStringLiteral("MADE_BY"));
}

QString TfmLDokMDI::GetDokTyyp() {
    return m_formDesc.dokTyypKood;
}

QString TfmLDokMDI::GetTehLiik() {
    return m_formDesc.tehLiikKood;
}

void TfmLDokMDI::FillTSParams(QStringList& list) {
    list << QStringLiteral("L_DOK_HEAD_ID=") + QString::number(GetHeadId());
}

void TfmLDokMDI::FormCreate() {
    UpdateControls();
}

// Pending changes are written and the engine's transaction committed; the
// window then lets go of the engine whatever happened.
void TfmLDokMDI::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_desktop)
        return;
    m_closedHeadId = m_desktop->GetOpenHeadId();
    zq::ui::runGuarded([this] {
        zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
        if (rows.isActive() && rows.isEditing())
            rows.post();
        for (zq::db::QueryDataSet* ds : {&m_desktop->quLDokHead(), &m_desktop->quLDokKM()})
            if (ds->isActive() && ds->isEditing())
                ds->post();
        if (m_desktop.use_count() == 1)
            m_desktop->CloseDok();
        else if (m_desktop->trKanne().isActive())
            m_desktop->trKanne().commitRetaining();
    });
    SetDesktop(nullptr);
}

void TfmLDokMDI::closeWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace zq::stockdocs
