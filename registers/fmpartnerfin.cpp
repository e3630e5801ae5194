/*
 * Builds the one-page finance partner form in code: edits, checks and combos are laid out on
 * Panel1 and bound through m_controls to columns of the row behind MainDataSource. The base
 * class's add and build helpers do most of the work and leave their results in shared members such
 * as m_lastLabel, dbrgrPartnTyyp and panWebUid, so the order of calls matters. Controls put into
 * m_companyControls are left to the base class to enable by partner type. The bank account button
 * opens a list over a dataset shared through the partner module, and its master source is switched
 * for that window and then put back.
 */
#include "registers/fmpartnerfin.h"

#include "registers/fmpartneripangakontod.h"
#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/window_services.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zq::registers {

// The base class has to be constructed first, because buildLayout() puts its widgets on Panel1 and
// binds them to MainDataSource.
TfmPartnerFin::TfmPartnerFin(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet,
                             bool insert)
    : TfmPartnerBaas(services, owner, dataSet, insert) {
    setObjectName(QStringLiteral("fmPartnerFin"));
    buildLayout();
}

// Defined here, where DataSource is a complete type, because the unique_ptr in m_agentSource has
// to delete one.
TfmPartnerFin::~TfmPartnerFin() = default;

// The main grid works in pairs of label and edit: the left pair starts at column 0, the right pair
// at column 2, and column 4 takes names shown beside a code. The nested grids count their rows
// from 0 again.
void TfmPartnerFin::buildLayout() {
    auto* grid = new QGridLayout(Panel1);
    addEdit(grid, 0, 0, QStringLiteral("Prefiks:"), QStringLiteral("PREFIKS"), Panel1);
    dbedNIMI = addEdit(grid, 1, 0, QStringLiteral("&Nimi:"), QStringLiteral("NIMI"), Panel1);
    // m_lastLabel is the label of the latest add call, so it has to be taken before the next
    // addEdit() replaces it. The same holds for lblREGNR below.
    lblNIMI = m_lastLabel;
    addEdit(grid, 2, 0, QStringLiteral("Sufiks:"), QStringLiteral("OMVORM"), Panel1);
    addEdit(grid, 3, 0, QStringLiteral("Märge:"), QStringLiteral("MARGE"), Panel1);
    auto* partId = addEdit(grid, 0, 2, QStringLiteral("Part.id:"), QStringLiteral("PART_ID"), Panel1);
    // The key is shown but not typed, so both the edit and its binding are made read-only.
    // VIITENUMBER further down has this set on its binding alone.
    partId->setReadOnly(true);
    m_controls.binding(partId)->setReadOnly(true);
    addEdit(grid, 1, 2, QStringLiteral("Kood:"), QStringLiteral("KOOD"), Panel1);
    dbedREGNR = addEdit(grid, 2, 2, QStringLiteral("Reg.nr / Isikukood:"), QStringLiteral("REGNR"), Panel1);
    lblREGNR = m_lastLabel;
    dbedRIIGI_KOOD = addButtonEdit(grid, 3, 2, QStringLiteral("Riik:"), QStringLiteral("RIIGI_KOOD"), Panel1);
    auto* riigiNimi = new QLabel(Panel1);
    m_controls.bind(riigiNimi, MainDataSource, QStringLiteral("RIIGI_NIMI"));
    grid->addWidget(riigiNimi, 3, 4);
    dbedKMREGNR = addEdit(grid, 4, 2, QStringLiteral("KM.reg.nr:"), QStringLiteral("KMREGNR"), Panel1);
    // The label goes into the list with its edit, so that the type rules reach both of them
    // together.
    m_companyControls << dbedKMREGNR << m_lastLabel;
    // The chain depends on the left side of << being evaluated first, which C++17 guarantees for
    // overloaded operators too: addEdit() sets m_lastLabel before it is read as the next item.
    m_companyControls << addEdit(grid, 5, 2, QStringLiteral("KM.reg.kp:"), QStringLiteral("KMREG_KUUP"),
                                 Panel1)
                      << m_lastLabel;
    m_companyControls << addEdit(grid, 6, 2, QStringLiteral("KM.reg.kustut:"),
                                 QStringLiteral("KMREG_KUSTUT_KUUP"), Panel1)
                      << m_lastLabel;
    // The captions have to stand in the order of PartnerTypeValues, as the item's index chooses
    // the stored type: index 1 is "FIE", the sole proprietor.
    buildTypeGroup(Panel1,
                   {QStringLiteral("Juriidil.isik"), QStringLiteral("FIE"), QStringLiteral("Füüsil.isik")});
    // The group box exists only after buildTypeGroup(). It spans rows 4 to 6, beside the three VAT
    // registration edits.
    grid->addWidget(dbrgrPartnTyyp, 4, 0, 3, 2);

    dbedAADR = addAddressEdit(grid, 7, 0, QStringLiteral("Aadress:"), QStringLiteral("AADR"), Panel1);
    dbedPOSTAADR =
        addAddressEdit(grid, 8, 0, QStringLiteral("Postiaadr:"), QStringLiteral("POSTAADR"), Panel1);

    auto* side = new QGroupBox(QStringLiteral("Sidevahendid"), Panel1);
    auto* sideGrid = new QGridLayout(side);
    addEdit(sideGrid, 0, 0, QStringLiteral("Tel 1:"), QStringLiteral("TEL"), side);
    addEdit(sideGrid, 1, 0, QStringLiteral("Tel 2:"), QStringLiteral("TEL2"), side);
    addEdit(sideGrid, 2, 0, QStringLiteral("E-post:"), QStringLiteral("E_POST"), side);
    addEdit(sideGrid, 3, 0, QStringLiteral("Faks:"), QStringLiteral("FAX"), side);
    addEdit(sideGrid, 4, 0, QStringLiteral("www:"), QStringLiteral("WWW"), side);
    grid->addWidget(side, 9, 0, 1, 2);

    auto* roles = new QGridLayout;
    addCheck(roles, 0, 0, QStringLiteral("Klient"), QStringLiteral("KLIENT"), Panel1);
    addCheck(roles, 1, 0, QStringLiteral("Tarnija"), QStringLiteral("HANKIJA"), Panel1);
    addCheck(roles, 2, 0, QStringLiteral("Jaeklient"), QStringLiteral("JAEKLIENT"), Panel1)
        ->setVisible(false);
    grid->addLayout(roles, 9, 2, 1, 2);

    auto* viide = addEdit(grid, 10, 0, QStringLiteral("Viitenr:"), QStringLiteral("VIITENUMBER"), Panel1);
    m_controls.binding(viide)->setReadOnly(true);
    addEdit(grid, 11, 0, QStringLiteral("Ostuviide:"), QStringLiteral("OSTU_VIIDE"), Panel1);

    auto* keel = new QLabel(QStringLiteral("Keel:"), Panel1);
    dbcbKASUTA_TEIST_KEELT = new QComboBox(Panel1);
    dbcbKASUTA_TEIST_KEELT->addItems(
        {QStringLiteral("Põhikeel"), QStringLiteral("Keel 2"), QStringLiteral("Keel 3")});
    // The stored values run parallel to the items added above: the second item, "Keel 2", is kept
    // as "1". A new language needs an entry in both lists.
    m_controls.bind(dbcbKASUTA_TEIST_KEELT, MainDataSource, QStringLiteral("KASUTA_TEIST_KEELT"),
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    grid->addWidget(keel, 10, 2);
    grid->addWidget(dbcbKASUTA_TEIST_KEELT, 10, 3);

    auto* agent = new QLabel(QStringLiteral("Agent:"), Panel1);
    dblcbAGENT_ID = new QComboBox(Panel1);
    dblcbAGENT_ID->setToolTip(QStringLiteral("ALt+O avab valikute nimekirja"));
    grid->addWidget(agent, 11, 2);
    grid->addWidget(dblcbAGENT_ID, 11, 3);
    // An agent can be chosen only if at least one of these three flags is set. Otherwise the label
    // and combo are hidden and the combo stays unbound, so this form leaves AGENT_ID alone.
    const zq::maindata::TFirmaFlags& flags = partners().MainData().Flags();
    const bool agents = flags.KasutaLadu || flags.HasLdrTeenus || flags.HasLepingIse;
    agent->setVisible(agents);
    dblcbAGENT_ID->setVisible(agents);
    if (agents) {
        // The source is a member because bindLookup() gets only a plain pointer, which would
        // dangle once this method returned. The combo shows an agent's NIMI and stores its PART_ID
        // in AGENT_ID.
        m_agentSource = std::make_unique<zq::db::DataSource>(&partners().quAgentLU());
        m_controls.bindLookup(dblcbAGENT_ID, MainDataSource, QStringLiteral("AGENT_ID"), m_agentSource.get(),
                              QStringLiteral("PART_ID"), QStringLiteral("NIMI"));
        attachClearDBLookup(dblcbAGENT_ID);
    }

    buildPersonGroup(Panel1);
    grid->addWidget(gbIsikuAndmed, 12, 0, 1, 2);

    auto* rest = new QGridLayout;
    m_companyControls << addCheck(rest, 0, 0, QStringLiteral("Käibemaksuvabastustõend"),
                                  QStringLiteral("KM_VABASTUS_TOEND"), Panel1);
    dbedR_TEH_PART_KOOD = addButtonEdit(rest, 1, 0, QStringLiteral("Riiigi rmtp.tehingupartner:"),
                                        QStringLiteral("R_TEH_PART_KOOD"), Panel1);
    const bool stateChart = flags.StateAccounting;
    dbedR_TEH_PART_KOOD->setVisible(stateChart);
    // This is still the label of dbedR_TEH_PART_KOOD, as no other edit has been added since, so
    // the edit and its caption are shown or hidden together.
    m_lastLabel->setVisible(stateChart);
    dbedEMTAK_KOOD =
        addButtonEdit(rest, 2, 0, QStringLiteral("EMTAK:"), QStringLiteral("EMTAK_KOOD"), Panel1);
    m_companyControls << dbedEMTAK_KOOD << m_lastLabel;
    auto* emtakNimi = new QLabel(Panel1);
    m_controls.bind(emtakNimi, MainDataSource, QStringLiteral("EMTAK_NIMI"));
    rest->addWidget(emtakNimi, 2, 2);
    m_companyControls << emtakNimi;
    grid->addLayout(rest, 12, 2, 1, 3);

    for (zq::db::TDBEditBtn* edit : {dbedRIIGI_KOOD, dbedR_TEH_PART_KOOD, dbedEMTAK_KOOD}) {
        // The column name is the object name without its first four letters: dbedRIIGI_KOOD gives
        // RIIGI_KOOD. An edit added to this loop has to be named the same way. The lambda keeps
        // its own copy, since the local ends with each pass.
        const QString field = edit->objectName().mid(4);
        zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this,
                               [this, field] { fieldLookupClick(field); });
    }

    auto* buttons = new QHBoxLayout;
    btPangaKontod = new QPushButton(QStringLiteral("&Pangakontod"), Panel1);
    btPangaKontod->setObjectName(QStringLiteral("btPangaKontod"));
    btPartneriKontaktid = new QPushButton(QStringLiteral("Kontaktisikud"), Panel1);
    btPartneriKontaktid->setVisible(false);
    btPartneriKontaktid->setEnabled(false);
    buttons->addWidget(btPangaKontod);
    buttons->addWidget(btPartneriKontaktid);
    buildWebPanel(Panel1);
    buttons->addWidget(panWebUid);
    buttons->addStretch();
    grid->addLayout(buttons, 13, 0, 1, 5);
    zq::ui::connectGuarded(btPangaKontod, &QPushButton::clicked, this, &TfmPartnerFin::btPangaKontodClick);
}

// A bare sub-account row becomes a partner being made before its accounts
// can be added.
void TfmPartnerFin::btPangaKontodClick() {
    // The accounts window needs the partner's transaction, which is taken from a QueryDataSet;
    // with another kind of dataset the click does nothing.
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    if (!ds)
        return;
    if (ds->state() == zq::db::DataSetState::Browse && ds->fieldByName(QStringLiteral("PART_ID")).isNull())
        ds->edit();
    // The accounts follow the finance list's row; a new account first saves
    // the partner it belongs to.
    zq::db::QueryDataSet& accounts = partners().quPartnPangaKontod();
    // The dataset belongs to the partner module and outlives this form, so it is closed before its
    // master source changes and again before the old source returns.
    accounts.close();
    zq::ui::TWindowServices& windows = services();
    zq::partners::TdmPartnerData& module = partners();
    const auto windowClass = [&windows, &module](QWidget* owner) -> zq::ui::TfmListTransBaas* {
        auto* list = new TfmPartneriPangaKontod(windows, owner);
        // Set after the list is constructed, so that this master wins over whatever the
        // constructor may have set.
        module.quPartnPangaKontod().setMasterSource(&module.dsPartnFin());
        return list;
    };
    try {
        zq::ui::ShowListTransForm(windowClass, ds->transaction(), true, nullptr, true, true, 0);
    } catch (...) {
        // The failure path restores the same state as the normal one and then passes the exception
        // on. Without it the shared accounts would keep following the finance row for their next
        // user.
        accounts.close();
        accounts.setMasterSource(&partners().dsPartner());
        throw;
    }
    accounts.close();
    accounts.setMasterSource(&partners().dsPartner());
}

} // namespace zq::registers
