/*
 * Builds the partner card: a header, a set of tab pages and a row of buttons on one grid, with the
 * inputs bound through m_controls to the card's MainDataSource. The constructor creates the
 * widgets in a fixed order, and FormCreate later does what needs a ready window, such as restoring
 * the last page and opening the agent and contact lists. While building, controls are gathered
 * into lists such as m_personOnly and m_companyControls, so that whole sets can be switched by
 * partner type. The buttons either open lists in the card's transaction or write into the current
 * partner row, which they put into edit mode without posting it.
 */
#include "registers/fmpartnervana.h"

#include "registers/fmpartnerikohadlist.h"
#include "registers/fmpartnerikontaktidlist.h"
#include "registers/fmpartneripangakontod.h"
#include "registers/fmseotudpartnlist.h"
#include "registers/lookup_list_key.h"
#include "ui/framework/fmlisttransbaas.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace zq::util;

namespace zq::registers {

// The order of the build calls matters. PageControl1 must exist before the first page builder
// runs, since newPage adds to it, and the tabs appear in the order of the calls. The object name
// is set before the card state is fetched because it is the key of that state.
TfmPartnerVana::TfmPartnerVana(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet,
                               bool insert)
    : TfmPartnerBaas(services, owner, dataSet, insert) {
    setObjectName(QStringLiteral("fmPartnerVana"));
    // The address of the stored state is kept, and the destructor still writes through it, so the
    // state store has to outlive the card. Without a store the card simply does not remember its
    // page.
    if (services.cardStates)
        m_lastState = &services.cardStates->of(objectName());
    auto* grid = new QGridLayout(Panel1);
    buildHeader(grid);
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs take row 20 and buildButtons takes row 21, which leaves the rows above to the
    // header and to buildMoreFields.
    grid->addWidget(PageControl1, 20, 0, 1, 6);
    buildPersonPage();
    buildTermsPage();
    buildInvoicePage();
    buildCommentPage();
    buildExtraPages();
    buildButtons(grid);
    buildMoreFields(grid);
    buildTermBoxes();
    buildEdiFields();
    buildDueDiligencePage();
    buildContactPages();
}

// Remembers the open page for the next card. The tab widget can still be asked here, because Qt
// deletes child widgets only later, in the QWidget destructor.
TfmPartnerVana::~TfmPartnerVana() {
    if (PageControl1 && m_lastState)
        m_lastState->page = PageControl1->currentIndex();
    closeContactLists();
}

// Replaces the caller's grid pointer with the layout of the new page, so one variable can serve
// several pages in turn. The tab's index follows from the order of calls, and the remembered page
// is stored as such an index.
QWidget* TfmPartnerVana::newPage(const QString& caption, QGridLayout*& grid) {
    auto* page = new QWidget(PageControl1);
    grid = new QGridLayout(page);
    PageControl1->addTab(page, caption);
    return page;
}

void TfmPartnerVana::buildHeader(QGridLayout* grid) {
    addEdit(grid, 0, 0, QStringLiteral("Prefiks:"), QStringLiteral("PREFIKS"), Panel1);
    dbedNIMI = addEdit(grid, 1, 0, QStringLiteral("&Nimi:"), QStringLiteral("NIMI"), Panel1);
    // m_lastLabel holds the label of the latest field helper call. It has to be picked up before
    // the next field is added, or the name of the wrong label is kept.
    lblNIMI = m_lastLabel;
    addEdit(grid, 2, 0, QStringLiteral("Sufiks:"), QStringLiteral("OMVORM"), Panel1);
    addEdit(grid, 3, 0, QStringLiteral("Märge:"), QStringLiteral("MARGE"), Panel1);
    addEdit(grid, 0, 2, QStringLiteral("Kood:"), QStringLiteral("KOOD"), Panel1);
    dbedREGNR = addEdit(grid, 1, 2, QStringLiteral("Reg.nr:"), QStringLiteral("REGNR"), Panel1);
    dbedREGNR->setToolTip(QStringLiteral("Registrikood / Füüsilise isiku korral isikukood"));
    lblREGNR = m_lastLabel;
    dbedRIIGI_KOOD = addButtonEdit(grid, 2, 2, QStringLiteral("Riik:"), QStringLiteral("RIIGI_KOOD"), Panel1);
    auto* riigiNimi = new QLabel(Panel1);
    m_controls.bind(riigiNimi, MainDataSource, QStringLiteral("RIIGI_NIMI"));
    grid->addWidget(riigiNimi, 2, 4);
    // Needs the left-to-right order that C++17 guarantees for <<: addEdit must run before
    // m_lastLabel is read. Otherwise the list would get the label of the field before, here the
    // country, and the wrong label would be switched with the VAT field.
    m_companyControls << addEdit(grid, 3, 2, QStringLiteral("KM.reg.nr:"), QStringLiteral("KMREGNR"), Panel1)
                      << m_lastLabel;
    m_companyControls << addEdit(grid, 4, 2, QStringLiteral("KM.reg.kp:"), QStringLiteral("KMREG_KUUP"),
                                 Panel1)
                      << m_lastLabel;
    m_companyControls << addEdit(grid, 5, 2, QStringLiteral("KM.reg.kustut:"),
                                 QStringLiteral("KMREG_KUSTUT_KUUP"), Panel1)
                      << m_lastLabel;
    // The position in this list is the index applyTypeRules works with: 0 is "Juriidiline isik", 1
    // is "FIE" and 2 is "Füüsiline isik". A new or moved entry means changing the rules there too.
    buildTypeGroup(Panel1, {QStringLiteral("Juriidiline isik"), QStringLiteral("FIE"),
                            QStringLiteral("Füüsiline isik")});
    grid->addWidget(dbrgrPartnTyyp, 4, 0, 3, 2);

    auto* side = new QGroupBox(QStringLiteral("Sidevahendid"), Panel1);
    auto* sideGrid = new QGridLayout(side);
    addEdit(sideGrid, 0, 0, QStringLiteral("Tel 1:"), QStringLiteral("TEL"), side);
    addEdit(sideGrid, 1, 0, QStringLiteral("Tel 2:"), QStringLiteral("TEL2"), side);
    addEdit(sideGrid, 0, 2, QStringLiteral("e-mail:"), QStringLiteral("E_POST"), side);
    addEdit(sideGrid, 1, 2, QStringLiteral("Fax:"), QStringLiteral("FAX"), side);
    grid->addWidget(side, 7, 0, 1, 4);
    dbedAADR = addAddressEdit(grid, 8, 0, QStringLiteral("Aadress:"), QStringLiteral("AADR"), Panel1);
    dbedPOSTAADR =
        addAddressEdit(grid, 9, 0, QStringLiteral("Postiaadress:"), QStringLiteral("POSTAADR"), Panel1);

    auto* roles = new QGridLayout;
    addCheck(roles, 0, 0, QStringLiteral("Klient"), QStringLiteral("KLIENT"), Panel1);
    addCheck(roles, 1, 0, QStringLiteral("Tarnija"), QStringLiteral("HANKIJA"), Panel1);
    addCheck(roles, 2, 0, QStringLiteral("Jaeklient"), QStringLiteral("JAEKLIENT"), Panel1)
        ->setVisible(false);
    grid->addLayout(roles, 7, 4, 2, 2);

    auto* agent = new QLabel(QStringLiteral("Agent:"), Panel1);
    dblcbAGENT_ID = new QComboBox(Panel1);
    dblcbAGENT_ID->setObjectName(QStringLiteral("dblcbAGENT_ID"));
    dblcbAGENT_ID->setToolTip(QStringLiteral("ALt+O avab valikute nimekirja"));
    // Owned by the card because the lookup binding below receives only a raw pointer to it. The
    // card's row stores the agent's PART_ID and the combo shows NIMI. The agent dataset is opened
    // later, through OpenAgentList in FormCreate.
    m_agentSource = std::make_unique<zq::db::DataSource>(&partners().quAgentLU());
    m_controls.bindLookup(dblcbAGENT_ID, MainDataSource, QStringLiteral("AGENT_ID"), m_agentSource.get(),
                          QStringLiteral("PART_ID"), QStringLiteral("NIMI"));
    attachClearDBLookup(dblcbAGENT_ID);
    // The key opens the same lookup on AGENT_ID that other fields reach through their buttons,
    // since a plain combo has no button of its own.
    onLookupListKey(dblcbAGENT_ID, [this] { fieldLookupClick(QStringLiteral("AGENT_ID")); });
    grid->addWidget(agent, 10, 0);
    grid->addWidget(dblcbAGENT_ID, 10, 1);

    auto* keel = new QLabel(QStringLiteral("Keel:"), Panel1);
    auto* keeled = new QComboBox(Panel1);
    keeled->addItems({QStringLiteral("Põhikeel"), QStringLiteral("Keel 2"), QStringLiteral("Keel 3")});
    // Captions and stored values pair up by position and the values start from zero, so "Keel 2"
    // is stored as "1" and "Keel 3" as "2".
    m_controls.bind(keeled, MainDataSource, QStringLiteral("KASUTA_TEIST_KEELT"),
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    grid->addWidget(keel, 10, 2);
    grid->addWidget(keeled, 10, 3);
    zq::ui::connectGuarded(dbedRIIGI_KOOD, &zq::db::TDBEditBtn::btnClick, this,
                           [this] { fieldLookupClick(QStringLiteral("RIIGI_KOOD")); });
}

void TfmPartnerVana::buildPersonPage() {
    QGridLayout* grid = nullptr;
    tsIsikuAndmed = newPage(QStringLiteral("Isikute andmed"), grid);
    tsIsikuAndmed->setObjectName(QStringLiteral("tsIsikuAndmed"));
    // Has to come before the addWidget below, which places the gbIsikuAndmed box that this call
    // prepares.
    buildPersonGroup(tsIsikuAndmed);
    grid->addWidget(gbIsikuAndmed, 0, 0, 4, 2);
    // Makes one box with a first and a last name. The two arguments are the column names, so the
    // manager and the accountant differ only in the fields they are bound to.
    auto group = [this](const QString& caption, const char* first, const char* last) {
        auto* box = new QGroupBox(caption, tsIsikuAndmed);
        auto* g = new QGridLayout(box);
        addEdit(g, 0, 0, QStringLiteral("Eesnimi"), QString::fromLatin1(first), box);
        addEdit(g, 1, 0, QStringLiteral("Perenimi"), QString::fromLatin1(last), box);
        return box;
    };
    gbJuht = group(QStringLiteral("Juht"), "JUHT_NIMI", "JUHT_PERE");
    gbJuht->setObjectName(QStringLiteral("gbJuht"));
    gbRaamatupidaja = group(QStringLiteral("Raamatupidaja"), "RAAMV_NIMI", "RAAMV_PERE");
    grid->addWidget(gbJuht, 0, 2, 1, 2);
    grid->addWidget(gbRaamatupidaja, 1, 2, 1, 2);
    auto* kodakondsus = addButtonEdit(grid, 4, 0, QStringLiteral("Kodakondsus:"),
                                      QStringLiteral("KODAKONDSUS_RIIGI_KOOD"), tsIsikuAndmed);
    // Edit and label go into the list together, so both are greyed when applyTypeRules finds a
    // partner that is neither a sole trader nor a natural person.
    m_personOnly << kodakondsus << m_lastLabel;
    auto* synniriik = addButtonEdit(grid, 5, 0, QStringLiteral("Sünniriik:"),
                                    QStringLiteral("SYNNIRIIGI_KOOD"), tsIsikuAndmed);
    m_personOnly << synniriik << m_lastLabel;
    auto* dokRiik = addButtonEdit(grid, 6, 0, QStringLiteral("Dok.välj.r:"),
                                  QStringLiteral("DOK_VALJAST_RIIGI_KOOD"), tsIsikuAndmed);
    dokRiik->setToolTip(QStringLiteral("Dokumendi väljastanud riik"));
    for (zq::db::TDBEditBtn* edit : {kodakondsus, synniriik, dokRiik}) {
        // Drops the first four characters of the object name to get the column:
        // "dbedSYNNIRIIGI_KOOD" gives "SYNNIRIIGI_KOOD". This works only while the helper names
        // its edits with a four-letter prefix followed by the exact field name. The result is
        // captured by value, as it does not live past this turn of the loop.
        const QString field = edit->objectName().mid(4);
        zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this,
                               [this, field] { fieldLookupClick(field); });
    }
    auto* keel = new QLabel(QStringLiteral("Suhtluskeel:"), tsIsikuAndmed);
    auto* suhtluskeel = new QComboBox(tsIsikuAndmed);
    suhtluskeel->setObjectName(QStringLiteral("dbcbSUHTLUSKEEL"));
    // The four languages are only suggestions. The combo takes free text, so it is bound without a
    // list of codes, unlike the other fixed combos of the card.
    suhtluskeel->setEditable(true);
    suhtluskeel->addItems(
        {QStringLiteral("Eesti"), QStringLiteral("Inglise"), QStringLiteral("Vene"), QStringLiteral("Muu")});
    m_controls.bind(suhtluskeel, MainDataSource, QStringLiteral("SUHTLUSKEEL"));
    grid->addWidget(keel, 4, 2);
    grid->addWidget(suhtluskeel, 4, 3);
    m_personOnly << keel << suhtluskeel;
}

void TfmPartnerVana::buildTermsPage() {
    QGridLayout* grid = nullptr;
    tsOstMyyk = newPage(QStringLiteral("Ost-Müük"), grid);
    tsOstMyyk->setObjectName(QStringLiteral("tsOstMyyk"));
    const zq::maindata::TFirmaFlags& flags = partners().MainData().Flags();
    auto* kredLim =
        addEdit(grid, 0, 0, QStringLiteral("Krediidilimiit:"), QStringLiteral("KRED_LIM"), tsOstMyyk);
    // Two flags act separately on the credit limit. KasutaResk decides whether it can be edited
    // and HasLepingIse hides it altogether: with both off it is visible but greyed, and with
    // HasLepingIse on it is not seen whatever KasutaResk says. The label is treated alike, and
    // before the next addEdit replaces m_lastLabel.
    kredLim->setEnabled(flags.KasutaResk);
    m_lastLabel->setEnabled(flags.KasutaResk);
    kredLim->setVisible(!flags.HasLepingIse);
    m_lastLabel->setVisible(!flags.HasLepingIse);
    dbedVIITENUMBER =
        addEdit(grid, 1, 0, QStringLiteral("Viitenr:"), QStringLiteral("VIITENUMBER"), tsOstMyyk);
    // Set on the binding and not on the widget. On this page a reference number is entered through
    // the "Genereeri" button, whose handler writes the field directly.
    m_controls.binding(dbedVIITENUMBER)->setReadOnly(true);
    btGenereeriViiteNr = new QPushButton(QStringLiteral("Genereeri"), tsOstMyyk);
    btGenereeriViiteNr->setObjectName(QStringLiteral("btGenereeriViiteNr"));
    btGenereeriViiteNr->setToolTip(QStringLiteral("Genereeri viitenumber"));
    grid->addWidget(btGenereeriViiteNr, 1, 2);
    zq::ui::connectGuarded(btGenereeriViiteNr, &QPushButton::clicked, this,
                           &TfmPartnerVana::btGenereeriViiteNrClick);
    addEdit(grid, 2, 0, QStringLiteral("Ostuviide:"), QStringLiteral("OSTU_VIIDE"), tsOstMyyk);
}

void TfmPartnerVana::buildInvoicePage() {
    QGridLayout* grid = nullptr;
    tsArve = newPage(QStringLiteral("Arve"), grid);
    tsArve->setObjectName(QStringLiteral("tsArve"));
    auto* box =
        new QGroupBox(QStringLiteral("Arve saatmisviisid / sihtaadressid (kui erinevad üldisest)"), tsArve);
    auto* g = new QGridLayout(box);
    addCheck(g, 0, 0, QStringLiteral("Postiga"), QStringLiteral("ARVE_POSTIGA"), box);
    dbedARVE_POSTAADR = addAddressEdit(g, 0, 2, QString(), QStringLiteral("ARVE_POSTAADR"), box);
    addCheck(g, 1, 0, QStringLiteral("E-post"), QStringLiteral("ARVE_EPOSTIGA"), box);
    // The e-mail and fax targets are bare edits, made without the addEdit helper because the check
    // box in column 0 already serves as their caption.
    auto* epost = new QLineEdit(box);
    m_controls.bind(epost, MainDataSource, QStringLiteral("ARVE_EPOST"));
    g->addWidget(epost, 1, 2);
    addCheck(g, 2, 0, QStringLiteral("Faks"), QStringLiteral("ARVE_FAKSIGA"), box);
    auto* fax = new QLineEdit(box);
    m_controls.bind(fax, MainDataSource, QStringLiteral("ARVE_FAX"));
    g->addWidget(fax, 2, 2);
    addCheck(g, 3, 0, QStringLiteral("E-arve"), QStringLiteral("ARVE_EARVEGA"), box);
    grid->addWidget(box, 0, 0);
}

void TfmPartnerVana::buildCommentPage() {
    QGridLayout* grid = nullptr;
    tsKomment = newPage(QStringLiteral("Komment"), grid);
    tsKomment->setObjectName(QStringLiteral("tsKomment"));
    dbmKOMMENT = new QPlainTextEdit(tsKomment);
    dbmKOMMENT->setObjectName(QStringLiteral("dbmKOMMENT"));
    m_controls.bind(dbmKOMMENT, MainDataSource, QStringLiteral("KOMMENT"));
    grid->addWidget(dbmKOMMENT, 0, 0);
}

// Builds two pages with one grid variable, which the second newPage call points at the new page.
// Fields that depend on HasLepingIse are still created and bound when the flag is off; they are
// only hidden, so the rest of the code can use them without null checks.
void TfmPartnerVana::buildExtraPages() {
    const zq::maindata::TFirmaFlags& flags = partners().MainData().Flags();
    QGridLayout* grid = nullptr;
    tsLisainfo = newPage(QStringLiteral("Lisainfo"), grid);
    tsLisainfo->setObjectName(QStringLiteral("tsLisainfo"));
    addEdit(grid, 0, 0, QStringLiteral("www-aadress:"), QStringLiteral("WWW"), tsLisainfo);
    auto* resident = addButtonEdit(grid, 1, 0, QStringLiteral("Maksuresidentsus:"),
                                   QStringLiteral("MAKSURESIDENTSUS_RIIGI_KOOD"), tsLisainfo);
    zq::ui::connectGuarded(resident, &zq::db::TDBEditBtn::btnClick, this,
                           [this] { fieldLookupClick(QStringLiteral("MAKSURESIDENTSUS_RIIGI_KOOD")); });
    auto* risk = new QComboBox(tsLisainfo);
    risk->setObjectName(QStringLiteral("dbcbRAHAPESU_RISKIKLASS"));
    risk->addItems({QStringLiteral("Madal"), QStringLiteral("Mõõdukas"), QStringLiteral("Keskmine"),
                    QStringLiteral("Kõrge")});
    // The stored class is the list position plus one: "Madal" is "1" and "Kõrge" is "4".
    m_controls.bind(risk, MainDataSource, QStringLiteral("RAHAPESU_RISKIKLASS"),
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    auto* riskLabel = new QLabel(QStringLiteral("Rahapesu riskiklass:"), tsLisainfo);
    grid->addWidget(riskLabel, 2, 0);
    grid->addWidget(risk, 2, 1);
    auto* riskDate = addEdit(grid, 3, 0, QStringLiteral("Riskiklassi kuup:"),
                             QStringLiteral("RISKIKLASSI_KUUPAEV"), tsLisainfo);
    // Created ahead of the fields in rows 4 to 7, although it sits in row 8, so that the loop
    // below can hide it along with the risk fields.
    auto* sanctions =
        addCheck(grid, 8, 0, QStringLiteral("Sanktsioonid"), QStringLiteral("SANKTSIOONID"), tsLisainfo);
    // The casts give the list one element type. Without them the compiler could not deduce it from
    // the different widget pointers.
    for (QWidget* w :
         {static_cast<QWidget*>(risk), static_cast<QWidget*>(riskLabel), static_cast<QWidget*>(riskDate),
          static_cast<QWidget*>(m_lastLabel), static_cast<QWidget*>(sanctions)})
        w->setVisible(flags.HasLepingIse);
    auto* emtak =
        addButtonEdit(grid, 4, 0, QStringLiteral("EMTAK:"), QStringLiteral("EMTAK_KOOD"), tsLisainfo);
    m_companyControls << emtak << m_lastLabel;
    auto* emtakNimi = new QLabel(tsLisainfo);
    m_controls.bind(emtakNimi, MainDataSource, QStringLiteral("EMTAK_NIMI"));
    grid->addWidget(emtakNimi, 4, 2);
    m_companyControls << emtakNimi;
    zq::ui::connectGuarded(emtak, &zq::db::TDBEditBtn::btnClick, this,
                           [this] { fieldLookupClick(QStringLiteral("EMTAK_KOOD")); });
    auto* yhinguVorm = addButtonEdit(grid, 5, 0, QStringLiteral("Ühingu vorm:"),
                                     QStringLiteral("YHINGU_VORM_KOOD"), tsLisainfo);
    zq::ui::connectGuarded(yhinguVorm, &zq::db::TDBEditBtn::btnClick, this,
                           [this] { fieldLookupClick(QStringLiteral("YHINGU_VORM_KOOD")); });
    addCheck(grid, 6, 0, QStringLiteral("Seos avaliku võimu esindajaga"), QStringLiteral("ON_RIIKLIK_TAUST"),
             tsLisainfo);
    m_companyControls << addCheck(grid, 7, 0, QStringLiteral("Käibemaksuvabastustõend"),
                                  QStringLiteral("KM_VABASTUS_TOEND"), tsLisainfo);
    auto* haired = addCheck(grid, 9, 0, QStringLiteral("Maksehäirete avaldamine"),
                            QStringLiteral("MAKSEHAIRETE_AVALDAMINE"), tsLisainfo);
    // Display only: the card shows this setting but does not let the user change it.
    m_controls.binding(haired)->setReadOnly(true);

    tsLisainfo3 = newPage(QStringLiteral("Lisainfo 3"), grid);
    tsLisainfo3->setObjectName(QStringLiteral("tsLisainfo3"));
    addEdit(grid, 0, 0, QStringLiteral("Andmed kontrollitud:"), QStringLiteral("ANDMED_KONTROLLITUD"),
            tsLisainfo3);
    btMargiAndmedKontrollitud = new QPushButton(QStringLiteral("Märgi kontrollitud"), tsLisainfo3);
    grid->addWidget(btMargiAndmedKontrollitud, 0, 2);
    zq::ui::connectGuarded(btMargiAndmedKontrollitud, &QPushButton::clicked, this,
                           &TfmPartnerVana::btMargiAndmedKontrollitudClick);
    addEdit(grid, 1, 0, QStringLiteral("Järgmine kontroll:"), QStringLiteral("JARGMINE_KONTROLL"),
            tsLisainfo3);
    // The tab is hidden rather than left out, so the indexes of the pages after it are the same
    // with and without the flag. FormCreate therefore has to test visibility before it goes to a
    // remembered page.
    PageControl1->setTabVisible(PageControl1->indexOf(tsLisainfo3), flags.HasLepingIse);
}

// Creates the button row under the tabs and connects each button to its handler. The history
// button is left enabled here, and FormCreate decides on it by the lookup service.
void TfmPartnerVana::buildButtons(QGridLayout* grid) {
    auto* row = new QHBoxLayout;
    btTegevuskohad = new QPushButton(QStringLiteral("&Tegevuskohad"), Panel1);
    btTegevuskohad->setObjectName(QStringLiteral("btTegevuskohad"));
    BitBtn3 = new QPushButton(QStringLiteral("Kontaktisikud"), Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    btPangaKontod = new QPushButton(QStringLiteral("Pangakontod"), Panel1);
    btPangaKontod->setObjectName(QStringLiteral("btPangaKontod"));
    btMarkused = new QPushButton(QStringLiteral("Märkused"), Panel1);
    btMarkused->setObjectName(QStringLiteral("btMarkused"));
    btEriHinnad = new QPushButton(QStringLiteral("Erihinnad"), Panel1);
    btEriHinnad->setObjectName(QStringLiteral("btEriHinnad"));
    // Special prices are the warehouse program's; the finance program has
    // no warehouse module to keep them.
    btEriHinnad->setVisible(services().dmLaduMainData != nullptr && services().dmHinnakirjad != nullptr);
    btAjalugu = new QPushButton(QStringLiteral("A"), Panel1);
    btAjalugu->setObjectName(QStringLiteral("btAjalugu"));
    btAjalugu->setToolTip(QStringLiteral("Partneri andmete muudatuste ajalugu"));
    for (QPushButton* b : {btTegevuskohad, BitBtn3, btPangaKontod, btMarkused, btEriHinnad, btAjalugu})
        row->addWidget(b);
    // Must run before the next line, which puts the panWebUid panel it prepares into the row.
    buildWebPanel(Panel1);
    row->addWidget(panWebUid);
    btPartnerileTeated = new QPushButton(QStringLiteral("Teated"), Panel1);
    btPartnerileTeated->setObjectName(QStringLiteral("btPartnerileTeated"));
    btPartnerileTeated->setToolTip(QStringLiteral("Partnerile teated veebilehel"));
    btPartnerileTeated->setVisible(false);
    row->addWidget(btPartnerileTeated);
    zq::ui::connectGuarded(btPartnerileTeated, &QPushButton::clicked, this,
                           &TfmPartnerVana::btPartnerileTeatedClick);
    row->addStretch();
    grid->addLayout(row, 21, 0, 1, 6);
    zq::ui::connectGuarded(btTegevuskohad, &QPushButton::clicked, this, &TfmPartnerVana::btTegevuskohadClick);
    zq::ui::connectGuarded(BitBtn3, &QPushButton::clicked, this, &TfmPartnerVana::BitBtn3Click);
    zq::ui::connectGuarded(btPangaKontod, &QPushButton::clicked, this, &TfmPartnerVana::btPangaKontodClick);
    zq::ui::connectGuarded(btMarkused, &QPushButton::clicked, this, &TfmPartnerVana::btMarkusedClick);
    zq::ui::connectGuarded(btAjalugu, &QPushButton::clicked, this, &TfmPartnerVana::btAjaluguClick);
    zq::ui::connectGuarded(btEriHinnad, &QPushButton::clicked, this, &TfmPartnerVana::btEriHinnadClick);
}

// Runs after the constructor, so the pages exist and their visibility is already settled. The base
// step comes first. The window is then sized, the last page restored and the length of the comment
// noted, and the lists are opened at the end.
void TfmPartnerVana::FormCreate() {
    TfmPartnerBaas::FormCreate();
    // The history window belongs to the lookup service. If the service is absent or of another
    // class, the cast gives null and the button is greyed.
    btAjalugu->setEnabled(dynamic_cast<zq::lookup::TdmOtsija*>(services().dmOtsija) != nullptr);
    // Both leasing pages need the room of their wider fields.
    if (PageControl1->isTabVisible(PageControl1->indexOf(tsLisainfo2)) &&
        PageControl1->isTabVisible(PageControl1->indexOf(tsLisainfo3)))
        resize(width() + 70, height());
    // A remembered index is used only if it still fits this card. Without a state store it is -1
    // and the first test fails; an index past the last tab or one of a hidden page is also
    // ignored, and the card then stays on its present page.
    if (const int last = m_lastState ? m_lastState->page : -1;
        last >= 0 && last < PageControl1->count() && PageControl1->isTabVisible(last))
        PageControl1->setCurrentIndex(last);
    if (zq::db::DataSet* ds = partner(); ds && ds->isActive())
        if (zq::db::Field* f = ds->findField(QStringLiteral("KOMMENT")); f && f->size() > 0)
            dbmKOMMENT->setProperty("maxLength", f->size());
    // The agent list is opened for the card's own dataset when that is a query dataset, and
    // otherwise for the module's quPartner.
    auto* card = qobject_cast<zq::db::QueryDataSet*>(partner());
    partners().OpenAgentList(card ? *card : partners().quPartner());
    openContactLists();
}

void TfmPartnerVana::RegisterSaveControls() {
    TfmPartnerBaas::RegisterSaveControls();
    SaveList->AddComponent(this, QStringLiteral("FORMPOS"), QString());
    SaveList->AddComponent(PageControl1, QString(), QString());
}

// Applies the partner type to the groups of controls; index is the position in the type group made
// in buildHeader. For 0 the person fields are off, for 1 m_personOnly is on but m_naturalOnly is
// off, and for 2 both are on.
void TfmPartnerVana::applyTypeRules(int index) {
    const bool person = index == 2;
    // A natural person normally has no manager or accountant, so the boxes are greyed. A box that
    // already has input stays enabled, so that names entered before the type was changed can still
    // be seen and cleared.
    for (QGroupBox* box : {gbJuht, gbRaamatupidaja})
        zq::db::SetGroupBoxEnabled(box, !person || zq::db::GroupBoxHasInput(box));
    for (QWidget* w : m_personOnly)
        w->setEnabled(index == 1 || index == 2);
    for (QWidget* w : m_naturalOnly)
        w->setEnabled(person);
    // Called last, so that whatever the EDI rules set holds over the states given above.
    dbrgrEDI_TARNESKEEMClick();
}

// Opens a list window in the card's transaction, so that the list works with the same state of the
// data as the card. A card dataset that is not a query dataset has no transaction to offer, and
// null is passed instead.
void TfmPartnerVana::openSatellite(const zq::ui::TListTransFormClass& windowClass) {
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    zq::ui::ShowListTransForm(windowClass, ds ? ds->transaction() : nullptr, true, nullptr, true, true, 0);
}

void TfmPartnerVana::btTegevuskohadClick() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartneriKohadList>(services()));
}

void TfmPartnerVana::BitBtn3Click() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartneriKontaktidList>(services()));
}

void TfmPartnerVana::btPangaKontodClick() {
    // No partner id is given, so the account list stays tied to its master and shows the current
    // partner's accounts along with the payment settings.
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartneriPangaKontod>(services()));
}

void TfmPartnerVana::btMarkusedClick() {
    openSatellite(zq::ui::ListTransFormClassOf<TfmPartnerNotesList>(services()));
}

// Checks the service again although the button is greyed without it, since a null pointer would be
// used below. The history is read in the card's transaction, or in the module's trBaasAndmed when
// the card has none.
void TfmPartnerVana::btAjaluguClick() {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(services().dmOtsija);
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    if (!otsija || !ds)
        return;
    otsija->ShowPartnerAjalugu(ds->fieldByName(QStringLiteral("PART_ID")).asInteger(),
                               ds->transaction() ? *ds->transaction() : partners().trBaasAndmed());
}

// Gives the partner a new reference number after three checks: the partner must be a client, an
// existing number needs a Yes to be replaced, and the new number must differ from the present one.
// Leaving at any of them changes nothing in the row.
void TfmPartnerVana::btGenereeriViiteNrClick() {
    zq::db::DataSet* ds = partner();
    if (!ds)
        return;
    if (ds->fieldByName(QStringLiteral("KLIENT")).asInteger() <= 0) {
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     _("Viitenumbreid saab genereerida ainult klientidele !"), windowTitle());
        return;
    }
    zq::db::Field& viide = ds->fieldByName(QStringLiteral("VIITENUMBER"));
    // A number of blanks only counts as none, so no question is asked for it.
    if (!viide.asString().trimmed().isEmpty()) {
        DialogQuestion question;
        question.text = _("Partnerile on juba viitenumber määratud, kas soovite muuta ?");
        question.caption = windowTitle();
        if (getUserDialogs().Ask(question) != DialogAnswer::Yes)
            return;
    }
    // Asked for only after the user has agreed, so a No does not request a number that would go
    // unused.
    const QString uus = partners().MainData().NewViitenumber();
    // Tested before the row goes into edit mode. An empty or unchanged number therefore does not
    // leave the card with a pending edit.
    if (uus.isEmpty() || uus == viide.asString())
        return;
    if (!ds->isEditing())
        ds->edit();
    viide.setAsString(uus);
}

// Stamps the row with the present local date and time and leaves it in edit mode, so the mark is
// saved or dropped together with the card's other changes. The date of the next check is not
// touched and remains for the user to enter.
void TfmPartnerVana::btMargiAndmedKontrollitudClick() {
    zq::db::DataSet* ds = partner();
    if (!ds)
        return;
    if (!ds->isEditing())
        ds->edit();
    ds->fieldByName(QStringLiteral("ANDMED_KONTROLLITUD")).setAsDateTime(QDateTime::currentDateTime());
}

} // namespace zq::registers
