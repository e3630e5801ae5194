// The item card's layout: the main panel with the item row's fields, the
// bottom bar, and the pages; the pages of other registers are named tabs
// that their classes fill.
#include "registers/fmartikkel.h"

#include "registers/artikkel_page_dokumendid.h"
#include "registers/artikkel_page_laokohad.h"
#include "registers/artikkel_page_myygimaks.h"
#include "registers/artikkel_page_myygipakendid.h"
#include "registers/artikkel_page_retsept.h"
#include "registers/artikkel_page_seotus.h"
#include "registers/artikkel_page_tarnijad.h"
#include "registers/artikkel_page_vasted.h"
#include "registers/artikkel_propspage.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

using zq::db::TNavigateBtn;

// Takes two neighbouring columns, the label at col and the field at col + 1; span widens the field
// only. The object name is built from the column, so "YHIK" gives "dbedYHIK". The label stays in
// m_lastLabel for a caller that needs it, until the next helper that makes a label replaces it.
QLineEdit* TfmArtikkel::addEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                const char* field, QWidget* parent, int span) {
    m_lastLabel = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("dbed") + QString::fromLatin1(field));
    m_lastLabel->setBuddy(edit);
    grid->addWidget(m_lastLabel, row, col);
    grid->addWidget(edit, row, col + 1, 1, span);
    m_controls.bind(edit, MainDataSource, QString::fromLatin1(field));
    return edit;
}

// Like addEdit, but the field carries a button and binds itself through setDataField instead of
// m_controls. With a nameField it takes a third column, col + 2, for a label bound to that column
// of the item row; without one that cell is left free for the caller.
zq::db::TDBEditBtn* TfmArtikkel::addLookupEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                               const char* field, QWidget* parent, const char* nameField) {
    m_lastLabel = new QLabel(caption, parent);
    auto* edit = new zq::db::TDBEditBtn(parent);
    const QString f = QString::fromLatin1(field);
    edit->setObjectName(QStringLiteral("dbed") + f);
    edit->setDataField(MainDataSource, f);
    m_lastLabel->setBuddy(edit);
    grid->addWidget(m_lastLabel, row, col);
    grid->addWidget(edit, row, col + 1);
    if (nameField) {
        auto* name = new QLabel(parent);
        name->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nameField));
        m_controls.bind(name, MainDataSource, QString::fromLatin1(nameField));
        grid->addWidget(name, row, col + 2);
    }
    // All lookup fields share one click handler, which tells them apart by the column name. The
    // name is captured by copy because the local is gone by the time the user clicks.
    zq::ui::connectGuarded(edit, &zq::db::TDBEditBtn::btnClick, this, [this, f] { DBEditBtn1BtnClick(f); });
    return edit;
}

// The box carries its own caption across two columns, so m_lastLabel is not touched. The item
// column holds "1" for checked and "0" for unchecked.
QCheckBox* TfmArtikkel::addCheck(QGridLayout* grid, int row, int col, const QString& caption,
                                 const char* field, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("dbcb") + QString::fromLatin1(field));
    grid->addWidget(box, row, col, 1, 2);
    m_controls.bind(box, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                    QStringLiteral("0"));
    return box;
}

// The texts and values are paired by position, so both lists must have the same length and order;
// a text added to one alone would shift the codes stored for the entries after it.
QComboBox* TfmArtikkel::addCodeCombo(QGridLayout* grid, int row, int col, const QString& caption,
                                     const char* field, const QStringList& texts, const QStringList& values,
                                     QWidget* parent) {
    m_lastLabel = new QLabel(caption, parent);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("dbcmb") + QString::fromLatin1(field));
    combo->addItems(texts);
    combo->setMaxVisibleItems(12);
    m_controls.bind(combo, MainDataSource, QString::fromLatin1(field), values);
    grid->addWidget(m_lastLabel, row, col);
    grid->addWidget(combo, row, col + 1);
    return combo;
}

// Lays out rows 0 to 15 of the panel as two label-and-field pairs, in columns 0/1 and 2/3;
// buildMainPanelMore goes on from row 16 of the same numbering. A row inserted here means
// renumbering both methods.
void TfmArtikkel::buildMainPanel(QGridLayout* grid) {
    // A span of 3 stretches the name over columns 1 to 3, the full width beside its label.
    dbedNIMI = addEdit(grid, 0, 0, _("Nimi:"), "NIMI", Panel1, 3);
    dbedART_ID = addEdit(grid, 1, 0, _("Kood:"), "ART_ID", Panel1);
    // The barcode is built by hand because its field and button share the single cell at row 1,
    // column 3, whereas addEdit puts a bare field into the grid.
    auto* joon = new QHBoxLayout;
    auto* lblJoon = new QLabel(_("Joonkood:"), Panel1);
    dbedJOON_KOOD = new QLineEdit(Panel1);
    dbedJOON_KOOD->setObjectName(QStringLiteral("dbedJOON_KOOD"));
    m_controls.bind(dbedJOON_KOOD, MainDataSource, QStringLiteral("JOON_KOOD"));
    btGenArtJoonKood = new QToolButton(Panel1);
    btGenArtJoonKood->setObjectName(QStringLiteral("btGenArtJoonKood"));
    btGenArtJoonKood->setText(QStringLiteral("..."));
    btGenArtJoonKood->setToolTip(_("Genereeri artiklile EAN-kood"));
    zq::ui::connectGuarded(btGenArtJoonKood, &QToolButton::clicked, this,
                           &TfmArtikkel::btGenArtJoonKoodClick);
    // The stretch of 1 gives the spare width to the field and leaves the button at its natural
    // size.
    joon->addWidget(dbedJOON_KOOD, 1);
    joon->addWidget(btGenArtJoonKood);
    grid->addWidget(lblJoon, 1, 2);
    grid->addLayout(joon, 1, 3);
    addEdit(grid, 2, 0, _("Ühik:"), "YHIK", Panel1);
    addEdit(grid, 3, 0, _("Baashind:"), "BAASHIND", Panel1);
    addLookupEdit(grid, 3, 2, _("Val:"), "VAL_KOOD", Panel1)->setToolTip(_("Baashinna valuuta"));
    addEdit(grid, 4, 0, _("Baashind KMga:"), "BAASHIND_KM", Panel1);
    auto* lblKM = new QLabel(_("Käibemaks:"), Panel1);
    dblcART_KM_ID = new QComboBox(Panel1);
    dblcART_KM_ID->setObjectName(QStringLiteral("dblcART_KM_ID"));
    // The member owns this source, as the binding is handed only a bare pointer; a local one would
    // be destroyed at the end of this method.
    m_kmLookupSource = std::make_unique<zq::db::DataSource>(&m_ladu.quKMLookup());
    // The first KM_ID is the column of the item row, the second the key it is matched with in the
    // lookup rows; LIST_FIELD supplies the text of the entries.
    m_controls.bindLookup(dblcART_KM_ID, MainDataSource, QStringLiteral("KM_ID"), m_kmLookupSource.get(),
                          QStringLiteral("KM_ID"), QStringLiteral("LIST_FIELD"));
    attachClearDBLookup(dblcART_KM_ID);
    grid->addWidget(lblKM, 4, 2);
    grid->addWidget(dblcART_KM_ID, 4, 3);
    addCheck(grid, 5, 0, _("Ladustatud"), "LADUSTATUD", Panel1);
    addCheck(grid, 5, 2, _("Aktiivne"), "ON_AKTIIVNE", Panel1)->setToolTip(_("Artikkel on aktiivne"));
    addCheck(grid, 6, 0, _("Aktsiisikaup"), "ON_AKTSIISIKAUP", Panel1);
    // Disabled, so the flag can be seen here but not switched by the user.
    addCheck(grid, 6, 2, _("Süsteemi artikkel"), "SYS_ART", Panel1)->setEnabled(false);
    edART_G_ID = addLookupEdit(grid, 7, 0, _("Artikligrupp"), "ART_G_ID", Panel1, "ART_G_NIMI");
    // Replaces the name "dbedART_G_ID" that the helper gave. The click handler is unaffected,
    // since it captured the column name and not the object name.
    edART_G_ID->setObjectName(QStringLiteral("edART_G_ID"));
    edART_SUB_ID = addLookupEdit(grid, 8, 0, _("Alamgrupp"), "ART_SUB_ID", Panel1, "ART_SUB_NIMI");
    edART_SUB_ID->setObjectName(QStringLiteral("edART_SUB_ID"));
    btOtsiAlamgrupp = new QToolButton(Panel1);
    btOtsiAlamgrupp->setObjectName(QStringLiteral("btOtsiAlamgrupp"));
    btOtsiAlamgrupp->setText(QStringLiteral("..."));
    zq::ui::connectGuarded(btOtsiAlamgrupp, &QToolButton::clicked, this, &TfmArtikkel::btOtsiAlamgruppClick);
    // Column 3, because the helper has already used columns 0 to 2 of this row for the caption,
    // the field and the bound subgroup name.
    grid->addWidget(btOtsiAlamgrupp, 8, 3);
    addLookupEdit(grid, 9, 0, _("KN kood (CN8)"), "CN8", Panel1);
    // No nameField was passed for CN8, so columns 2 and 3 are free for this label. It has no
    // binding and does not follow the item row by itself; its text has to be set whenever the code
    // changes. The labels for the unit and the country of origin below work the same way.
    lblCN8_NIMI = new QLabel(Panel1);
    lblCN8_NIMI->setObjectName(QStringLiteral("lblCN8_NIMI"));
    grid->addWidget(lblCN8_NIMI, 9, 2, 1, 2);
    addLookupEdit(grid, 10, 0, _("KN ühik:"), "KN_YHIK_KOOD", Panel1);
    lblKN_MOOTYHIK = new QLabel(Panel1);
    lblKN_MOOTYHIK->setObjectName(QStringLiteral("lblKN_MOOTYHIK"));
    grid->addWidget(lblKN_MOOTYHIK, 10, 2);
    addEdit(grid, 11, 0, _("KN ühikute kogus:"), "KN_YHIK_KOEF", Panel1);
    addEdit(grid, 12, 0, _("Netokaal (kg):"), "YHIKU_NETOKAAL", Panel1);
    addEdit(grid, 12, 2, _("Brutokaal (kg):"), "YHIKU_BRUTOKAAL", Panel1);
    addLookupEdit(grid, 13, 0, _("Vaikimisi päritoluriik"), "RIIGI_KOOD_P", Panel1);
    lblRIIGI_NIMI_P = new QLabel(Panel1);
    lblRIIGI_NIMI_P->setObjectName(QStringLiteral("lblRIIGI_NIMI_P"));
    grid->addWidget(lblRIIGI_NIMI_P, 13, 2, 1, 2);
    addEdit(grid, 14, 0, _("Säilivus pv:"), "ART_SAILIVUSAEG", Panel1);
    // Built without addLookupEdit, which would connect the button to the shared lookup handler;
    // this button opens the quantities per warehouse through a handler of its own.
    auto* lblMin = new QLabel(_("Min.laojääk:"), Panel1);
    dbedMIN_KOGUS = new zq::db::TDBEditBtn(Panel1);
    dbedMIN_KOGUS->setObjectName(QStringLiteral("dbedMIN_KOGUS"));
    dbedMIN_KOGUS->setDataField(MainDataSource, QStringLiteral("MIN_KOGUS"));
    dbedMIN_KOGUS->setToolTip(_("Täidetakse artikkel-ladu koguste tabeli kaudu. Vastava vormi avamiseks "
                                "klõpsa nupule."));
    zq::ui::connectGuarded(dbedMIN_KOGUS, &zq::db::TDBEditBtn::btnClick, this,
                           &TfmArtikkel::dbedMIN_KOGUSBtnClick);
    grid->addWidget(lblMin, 14, 2);
    grid->addWidget(dbedMIN_KOGUS, 14, 3);
    addLookupEdit(grid, 15, 0, _("Agent:"), "AGENT_ID", Panel1, "AGENT_NIMI");
}

// Continues the grid of buildMainPanel from row 16 and closes it with group boxes, each of which
// has an inner grid whose rows start again at 0.
void TfmArtikkel::buildMainPanelMore(QGridLayout* grid) {
    // The stored code is not the position in the list: the fifth text, at index 4, stores "31",
    // and the last, at index 8, stores "36". The numbering jumps from 3 to 31 and leaves out 35,
    // so a code cannot be worked out from the index and both lists must be edited together.
    addCodeCombo(grid, 16, 0, _("KMS mõistes erijuhtum:"), "ART_KMS_ERI",
                 {_("ei ole"), _("Uus transpordivahend"), _("Erikorra alusel kasutatud kaup"),
                  _("Täpsusta! Erikorra järgi maksustatav kaup"), _("Erikord: kinnisasi"),
                  _("Erikord: investeeringukuld"), _("Erikord: metallijäätmed"), _("Erikord: väärismetall"),
                  _("Erikord: metalltooted")},
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                  QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34"),
                  QStringLiteral("36")},
                 Panel1);
    addCheck(grid, 17, 0, _("Avalik"), "ART_AVALIK", Panel1)->setToolTip(_("Artikkel on avalik"));
    addCodeCombo(grid, 17, 2, _("Kasutus"), "ART_KASUTUS", {_("(vaba)"), _("Ainult müük"), _("Ainult ost")},
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, Panel1);
    addCheck(grid, 18, 0, _("Tellitav"), "ON_TELLITAV", Panel1)
        ->setToolTip(_("Artiklit on lubatud tellida ka nullise laoseisu korral"));
    addCheck(grid, 18, 2, _("Mahub pakiautomaati"), "MAHUB_PAKIAUTOMAATI", Panel1);
    addCheck(grid, 19, 0, _("Vajab eritransporti"), "VAJAB_ERITRANSPORTI", Panel1);
    cbBAASARTIKKEL = addCheck(grid, 20, 0, _("Baasartikkel"), "BAASARTIKKEL", Panel1);
    // Overrides the helper's "dbcbBAASARTIKKEL"; the binding to the column is already made and
    // does not depend on the object name.
    cbBAASARTIKKEL->setObjectName(QStringLiteral("cbBAASARTIKKEL"));
    cbBAASARTIKKEL->setToolTip(_("Artikkel on baasartikliks: müüa saab selle artikli alamvariante"));
    edBAAS_ART_ID = addLookupEdit(grid, 20, 2, _("Baasartikkel:"), "BAAS_ART_ID", Panel1);
    edBAAS_ART_ID->setObjectName(QStringLiteral("edBAAS_ART_ID"));
    edBAAS_ART_ID->setToolTip(_("Alamartikli korral seos baasartikliga"));
    // Must be taken before the next helper call: the addEdit below puts the label of the base
    // quantity into m_lastLabel, and this member would then point to the wrong caption.
    lblBAAS_ART_ID = m_lastLabel;
    // Created before the field to its left. Qt's default tab order follows creation, so the focus
    // goes from the base item to its quantity first, and only then to the manufacturer.
    addEdit(grid, 21, 2, _("Baasart.kogus:"), "BAAS_ART_KOGUS", Panel1);
    addEdit(grid, 21, 0, _("Tootja / bränd:"), "ART_TOOTJA_BRAND", Panel1);

    auto* partii = new QGroupBox(_("Partiiarvestus"), Panel1);
    // Constructing the layout on the group box installs it there, so the positions given to pg
    // count inside the box and do not collide with rows 0 and 1 of the panel.
    auto* pg = new QGridLayout(partii);
    addCheck(pg, 0, 0, _("Kasutame partiiarvestust"), "PARTII_KOHUSTUSLIK", partii);
    addCheck(pg, 1, 0, _("Vali müügil partii alati käsitsi"), "VALI_ALATI_PARTII", partii);
    grid->addWidget(partii, 22, 0, 1, 2);

    // Builds a box with a name and a unit for one language and leaves the placing to the caller.
    // The two columns are passed in, so "NIMI_2" and "YHIK_2" land in one box and "NIMI_3" and
    // "YHIK_3" in the other.
    const auto language = [this](const QString& caption, const char* nimi, const char* yhik) {
        auto* box = new QGroupBox(caption, Panel1);
        auto* g = new QGridLayout(box);
        addEdit(g, 0, 0, _("Nimi:"), nimi, box);
        addEdit(g, 1, 0, _("Ühik:"), yhik, box);
        return box;
    };
    grid->addWidget(language(_("Teises keeles"), "NIMI_2", "YHIK_2"), 23, 0, 1, 2);
    // Only this language box is kept in a member and given a name, so the card can still reach it
    // as a whole after the panel is built.
    gbKolmasKeel = language(_("Kolmandas keeles"), "NIMI_3", "YHIK_3");
    gbKolmasKeel->setObjectName(QStringLiteral("gbKolmasKeel"));
    grid->addWidget(gbKolmasKeel, 23, 2, 1, 2);

    auto* lisakulu = new QGroupBox(_("Lisakulu artikkel"), Panel1);
    auto* lg = new QGridLayout(lisakulu);
    addCodeCombo(lg, 0, 0, _("Lisakulu artikkel"), "LISAKULU_OPT",
                 {_("Ei ole"), _("Lisandub soetusele"), _("Ei lisandu soetusele")},
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, lisakulu);
    addEdit(lg, 1, 0, _("Lisakulu konto:"), "LISAKULU_KONTO", lisakulu);
    // The letters are display only: D is stored as "0" and K as "1".
    addCodeCombo(lg, 2, 0, _("Kulu pool"), "LISAKULU_POOL", {QStringLiteral("D"), QStringLiteral("K")},
                 {QStringLiteral("0"), QStringLiteral("1")}, lisakulu);
    // Created last but placed in row 22, to the right of the batch box and above the language
    // boxes.
    grid->addWidget(lisakulu, 22, 2, 1, 2);
}

// Adds the copy button, the item navigator and the keep-open box to the button panel that the form
// already has.
void TfmArtikkel::buildBottomBar() {
    // The cast gives null when the panel has no layout or one of another kind. The controls are
    // still created and connected then, since other methods use the members, but they are not
    // placed in a row.
    auto* row = qobject_cast<QHBoxLayout*>(panButtons->layout());
    btUusKoopia = new QPushButton(_("Uus koopia"), panButtons);
    btUusKoopia->setObjectName(QStringLiteral("btUusKoopia"));
    // In a QDialog, a push button is auto-default and could be pressed by Enter in a field;
    // switching that off keeps Enter from starting a copy.
    btUusKoopia->setAutoDefault(false);
    btUusKoopia->setEnabled(false);
    zq::ui::connectGuarded(btUusKoopia, &QPushButton::clicked, this, &TfmArtikkel::btUusKoopiaClick);
    MainDBNavigator = new zq::db::THDBNavigator(panButtons);
    MainDBNavigator->setObjectName(QStringLiteral("MainDBNavigator"));
    MainDBNavigator->setDataSource(MainDataSource);
    // Takes away the buttons that edit, store or reload the row. Moving between items remains with
    // the navigator, and its click first passes through the handler below.
    for (TNavigateBtn b : {TNavigateBtn::nbInsert, TNavigateBtn::nbDelete, TNavigateBtn::nbEdit,
                           TNavigateBtn::nbPost, TNavigateBtn::nbCancel, TNavigateBtn::nbRefresh})
        MainDBNavigator->setButtonVisible(b, false);
    // The handler receives doAction by reference and can refuse the move. A guarded run that
    // reports failure refuses it too, so the card does not leave the row after an error.
    MainDBNavigator->BeforeClickAction = [this](zq::db::THDBNavigator&, TNavigateBtn button, bool& doAction) {
        if (!zq::ui::runGuarded([&] { MainDBNavigatorBeforeAction(button, doAction); }))
            doAction = false;
    };
    cbSalvestamiselEiSulge = new QCheckBox(_("Hoia avatud"), panButtons);
    cbSalvestamiselEiSulge->setObjectName(QStringLiteral("cbSalvestamiselEiSulge"));
    cbSalvestamiselEiSulge->setToolTip(_("Ära sulge akent peale salvestamist"));
    zq::ui::connectGuarded(cbSalvestamiselEiSulge, &QCheckBox::clicked, this,
                           &TfmArtikkel::cbSalvestamiselEiSulgeClick);
    if (row) {
        // Inserting at 0, 1 and 2 puts these three at the left end in this order and pushes what
        // the row already holds to the right.
        row->insertWidget(0, btUusKoopia);
        row->insertWidget(1, MainDBNavigator);
        row->insertWidget(2, cbSalvestamiselEiSulge);
    }
}

// --- pages ------------------------------------------------------------------------

QWidget* TfmArtikkel::newPage(const char* name, const QString& caption, QGridLayout*& grid) {
    // Creates an empty tab of the card's own and hands its grid back through the reference
    // argument. Tabs appear in the order of these calls, and PageControl1 has to exist before the
    // first of them.
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(page);
    PageControl1->addTab(page, caption);
    return page;
}

void TfmArtikkel::addDetailPage(TArtikkelCardPage* page, const char* name) {
    // The card's own names for its tabs, whatever the page calls itself.
    page->setObjectName(QString::fromLatin1(name));
    // The caption comes from the page while the object name comes from the card, so a page can
    // change its title without affecting code that finds the tab by name.
    PageControl1->addTab(page, page->pageCaption());
    // Being in this list is what makes a tab a detail page: detailPageShown passes over tabs that
    // are not in it.
    m_detailPages << page;
}

void TfmArtikkel::detailPageShown(QWidget* tab) {
    // Each page opens its own rows the first time it shows.
    for (TArtikkelCardPage* page : m_detailPages)
        if (page == tab)
            page->pageShown();
}

// The index is looked up on each call because QTabWidget hides tabs by position. A page that is
// null or was not added gives -1 and is ignored, so callers need not check first. A hidden tab
// keeps its widget and its position.
void TfmArtikkel::setPageVisible(QWidget* page, bool visible) {
    const int i = PageControl1->indexOf(page);
    if (i >= 0)
        PageControl1->setTabVisible(i, visible);
}

bool TfmArtikkel::isPageVisible(QWidget* page) const {
    const int i = PageControl1->indexOf(page);
    // A page that is not in the tab widget counts as not visible; testing the index first keeps -1
    // from being passed on.
    return i >= 0 && PageControl1->isTabVisible(i);
}

// The order of the calls is the order of the tabs, with the card's own pages mixed in among those
// of other registers; moving a line moves its tab. Each plugged-in page is kept twice: a typed
// member for calling its methods, and a plain widget member for comparing, showing and hiding
// tabs.
void TfmArtikkel::buildPages() {
    const TArtikkelPageModules sv = artikkelPageModulesOf(m_services);
    zq::ledger::TdmLaduMainData& md = m_ladu;
    QWidget* tabs = PageControl1;
    // The assignment inside the argument sets the typed member before addDetailPage runs, and the
    // tab widget is already the parent, so Qt deletes the page with it.
    addDetailPage(m_myygiPakendid = new TArtikkelMyygiPakendidPage(sv, md, tabs), "tsMyygiPakendid");
    tsMyygiPakendid = m_myygiPakendid;
    buildKMPage();
    buildDescriptionPage();
    // The hooks may be null, as the constructor allows, and are passed on unchanged.
    addDetailPage(m_laokohad = new TArtikkelLaokohadPage(sv, md, m_hooks, tabs), "tsLaokohad");
    tsLaokohad = m_laokohad;
    addDetailPage(m_tarnijad = new TArtikkelTarnijadPage(sv, md, tabs), "tsTarnijad");
    tsTarnijad = m_tarnijad;
    // The opener is dereferenced here, so it must have been created before buildPages is called.
    // The page gets a reference while the card keeps the ownership.
    addDetailPage(m_dokumendid = new TArtikkelDokumendidPage(sv, md, *m_fileOpener, m_hooks, nullptr, tabs),
                  "tsDokumendid");
    tsDokumendid = m_dokumendid;
    addDetailPage(m_retsept = new TArtikkelRetseptPage(sv, md, tabs), "tsRetsept");
    tsRetsept = m_retsept;
    buildGroupsPage();
    buildClassifiersPage();
    addDetailPage(m_lisaomadused = new TArtikkelLisaomadusedPage(sv, md, tabs), "tsLisaomadused");
    tsLisaomadused = m_lisaomadused;
    // Mind the names: this page is tsArtLisaomadused, while tsLisaomadused is the separate page
    // added just before it.
    addDetailPage(m_varOmadused = new TArtikkelVarOmadusedPage(sv, md, tabs), "tsArtLisaomadused");
    tsArtLisaomadused = m_varOmadused;
    buildNotePage();
    addDetailPage(m_myygimaks = new TArtikkelMyygiMaksPage(sv, md, tabs), "tsMyygimaks");
    tsMyygimaks = m_myygimaks;
    addDetailPage(m_kokkusobivad = new TArtikkelKokkusobivadPage(sv, md, tabs), "tsKokkusobivad");
    tsKokkusobivad = m_kokkusobivad;
    addDetailPage(m_asendused = new TArtikkelAsendusedPage(sv, md, tabs), "tsAsendused");
    tsAsendused = m_asendused;
    buildOtherPage();
    addDetailPage(m_vasted = new TArtikkelVastedPage(sv, md, tabs), "tsVasted");
    tsVasted = m_vasted;
}

void TfmArtikkel::PageControl1Change() {
    QWidget* page = PageControl1->currentWidget();
    // QTabWidget has no current widget while it holds no tabs, so a change signalled at that point
    // is ignored.
    if (!page)
        return;
    // The VAT page is built by the card and is not in m_detailPages, so its rows are opened here
    // on demand. That needs an open item dataset; without one the history stays closed and is
    // tried again at the next change to this tab. Rows already open are left as they are, which
    // keeps the current row.
    if (page == tsKMMaarad) {
        if (item() && item()->isActive() && !m_ladu.quArtKMMaarad().isActive())
            m_ladu.quArtKMMaarad().open();
        return;
    }
    // For the card's own plain pages, such as the notes, this finds no match and does nothing;
    // their fields belong to the item row and need no opening.
    detailPageShown(page);
}

void TfmArtikkel::buildDescriptionPage() {
    QGridLayout* grid = nullptr;
    tsKirjeldus = newPage("tsKirjeldus", _("K&irjeldus"), grid);
    // The grid pointer is captured by value, so the lambda has to stand after newPage, which fills
    // it in; created earlier, it would carry a null pointer.
    const auto memo = [this, grid](int row, int col, const QString& caption, const char* field) {
        auto* box = new QGroupBox(caption, tsKirjeldus);
        auto* layout = new QHBoxLayout(box);
        auto* edit = new QPlainTextEdit(box);
        edit->setObjectName(QStringLiteral("dbm") + QString::fromLatin1(field));
        m_controls.bind(edit, MainDataSource, QString::fromLatin1(field));
        layout->addWidget(edit);
        grid->addWidget(box, row, col);
    };
    // The columns are the languages and the rows the length of the text: the full descriptions
    // above, the short ones below, so each short text stands under the long one of its language.
    memo(0, 0, _("Põhikeeles"), "KIRJELDUS");
    memo(0, 1, _("Teises keeles"), "KIRJELDUS_2");
    memo(0, 2, _("Kolmandas keeles"), "KIRJELDUS_3");
    memo(1, 0, _("Lühikirjeldus põhikeeles"), "LYHIKIRJELDUS");
    memo(1, 1, _("Lühikirjeldus teises keeles"), "LYHIKIRJELDUS_2");
    memo(1, 2, _("Lühikirjeldus kolmandas keeles"), "LYHIKIRJELDUS_3");
    addCheck(grid, 2, 0, _("Trüki kirjeldus dokumentidel"), "TRYKI_KIRJELDUS", tsKirjeldus);
}

void TfmArtikkel::buildGroupsPage() {
    QGridLayout* grid = nullptr;
    tsGrupid = newPage("tsGrupid", _("&Grupid"), grid);
    // Called without a nameField, so column 2 is left for the unbound name label that follows;
    // group 3 is laid out the same way.
    addLookupEdit(grid, 0, 0, _("Lisagrupp 2:"), "ART_G_ID_2", tsGrupid);
    lblART_G_NIMI_2 = new QLabel(tsGrupid);
    lblART_G_NIMI_2->setObjectName(QStringLiteral("lblART_G_NIMI_2"));
    grid->addWidget(lblART_G_NIMI_2, 0, 2);
    addLookupEdit(grid, 1, 0, _("Lisagrupp 3:"), "ART_G_ID_3", tsGrupid);
    lblART_G_NIMI_3 = new QLabel(tsGrupid);
    lblART_G_NIMI_3->setObjectName(QStringLiteral("lblART_G_NIMI_3"));
    grid->addWidget(lblART_G_NIMI_3, 1, 2);
    dbedART_KONT_KLASS_ID = addLookupEdit(grid, 2, 0, _("Artikliklass:"), "ART_KONT_KLASS_ID", tsGrupid);
    // Saved before addCodeCombo puts its own caption into m_lastLabel, so that the label can be
    // handled together with its field.
    lblART_KONT_KLASS_ID = m_lastLabel;
    addCodeCombo(grid, 3, 0, _("Arvestusmeetod"), "ARVESTUS_MEETOD", {_("Läbi lao"), _("Otse kuluks")},
                 {QStringLiteral("0"), QStringLiteral("1")}, tsGrupid);
    // Row 4 holds nothing and takes all the spare height, which keeps rows 0 to 3 together at the
    // top when the card is enlarged.
    grid->setRowStretch(4, 1);
}

void TfmArtikkel::buildClassifiersPage() {
    QGridLayout* grid = nullptr;
    tsKlassifikaatorid = newPage("tsKlassifikaatorid", _("&Klassifikaatorid"), grid);
    addLookupEdit(grid, 0, 0, _("Projekt:"), "PROJEKT_ID", tsKlassifikaatorid);
    addLookupEdit(grid, 1, 0, _("Leping:"), "LEPING_ID", tsKlassifikaatorid);
    addLookupEdit(grid, 2, 0, _("Objekt:"), "OBJKL_KOOD", tsKlassifikaatorid);
    addLookupEdit(grid, 3, 0, _("Objekt2:"), "OBJKL_KOOD_2", tsKlassifikaatorid);
    addLookupEdit(grid, 4, 0, _("Objekt3:"), "OBJKL_KOOD_3", tsKlassifikaatorid);
    // This field and the next name a second column, so their names appear beside the codes
    // straight from the item row; the five above show the code or id alone.
    addLookupEdit(grid, 5, 0, _("Tegevusala"), "TEGEVUSALA_KOOD", tsKlassifikaatorid, "TEGEVUSALA_NIMI");
    addLookupEdit(grid, 6, 0, _("EMTAK"), "EMTAK_KOOD", tsKlassifikaatorid, "EMTAK_NIMI");
    // The stretch row must stay below the last field; another classifier placed in row 7 would
    // need it moved down.
    grid->setRowStretch(7, 1);
}

void TfmArtikkel::buildNotePage() {
    QGridLayout* grid = nullptr;
    tsSelgitus = newPage("tsSelgitus", _("Selgit&us omale"), grid);
    auto* memo = new QPlainTextEdit(tsSelgitus);
    memo->setObjectName(QStringLiteral("dbmSELGITUS_OMALE"));
    m_controls.bind(memo, MainDataSource, QStringLiteral("SELGITUS_OMALE"));
    // The memo is the only widget in the grid and so fills the whole page, with the tab's caption
    // serving as its label.
    grid->addWidget(memo, 0, 0);
}

void TfmArtikkel::buildOtherPage() {
    QGridLayout* grid = nullptr;
    tsMuu = newPage("tsMuu", _("&Muu"), grid);
    addEdit(grid, 0, 0, _("Päritolu piirkond:"), "PARITOLU_PIIRKOND", tsMuu);
    dbedSCAN_QTY = addEdit(grid, 1, 0, _("Skaneerimise kogus:"), "SCAN_QTY", tsMuu);
    // Taken right after its addEdit, since the lookup field in the next row replaces m_lastLabel.
    lblSCAN_QTY = m_lastLabel;
    addLookupEdit(grid, 2, 0, _("Hulgipakend:"), "HULGI_PAK_KOOD", tsMuu);
    // Shares row 2 with the package code, using columns 2 and 3; giving that lookup a nameField
    // would put a label into the same cell as this caption.
    addEdit(grid, 2, 2, _("-kogus:"), "HULGI_PAK_ART_KOGUS", tsMuu);
    addEdit(grid, 3, 0, _("Joonkood 2:"), "JOON_KOOD_2", tsMuu);
    for (int i = 1; i <= 5; ++i) {
        // The loop makes "ART_LISAVEERG1" in row 4 up to "ART_LISAVEERG5" in row 8, and the dates
        // below start at the fixed row 9. A sixth column would need rows 9 to 13 shifted. The byte
        // array lives for the whole pass, so the pointer handed to addEdit stays valid during the
        // call.
        const QByteArray field = "ART_LISAVEERG" + QByteArray::number(i);
        // The number is put in after the translation, so a single translated text with %1 serves
        // all five captions.
        addEdit(grid, 3 + i, 0, _("Lisainfo %1:").arg(i), field.constData(), tsMuu);
    }
    lblVIIMANE_KOLBLIK_KUNI = new QLabel(_("Kõlblik kuni:"), tsMuu);
    dbedVIIMANE_KOLBLIK_KUNI = new QLineEdit(tsMuu);
    dbedVIIMANE_KOLBLIK_KUNI->setObjectName(QStringLiteral("dbedVIIMANE_KOLBLIK_KUNI"));
    // A date needs bindDate, while addEdit would bind the field as plain text; that is why this
    // pair is put together by hand.
    m_controls.bindDate(dbedVIIMANE_KOLBLIK_KUNI, MainDataSource, QStringLiteral("VIIMANE_KOLBLIK_KUNI"));
    grid->addWidget(lblVIIMANE_KOLBLIK_KUNI, 9, 0);
    grid->addWidget(dbedVIIMANE_KOLBLIK_KUNI, 9, 1);
    lblVIIMANE_OST_KOLBLIK_KUNI = new QLabel(_("Viimane ost kõlblik kuni:"), tsMuu);
    dbedVIIMANE_OST_KOLBLIK_KUNI = new QLineEdit(tsMuu);
    dbedVIIMANE_OST_KOLBLIK_KUNI->setObjectName(QStringLiteral("dbedVIIMANE_OST_KOLBLIK_KUNI"));
    // For reading only: it is given no binding here, so unlike the date to its left it takes no
    // part in editing the item row.
    dbedVIIMANE_OST_KOLBLIK_KUNI->setReadOnly(true);
    dbedVIIMANE_OST_KOLBLIK_KUNI->setToolTip(_("Kõlblik kuni viimase laosissetuleku juurest"));
    grid->addWidget(lblVIIMANE_OST_KOLBLIK_KUNI, 9, 2);
    grid->addWidget(dbedVIIMANE_OST_KOLBLIK_KUNI, 9, 3);
    addLookupEdit(grid, 10, 0, _("Säilitustemp:"), "SAILITUS_TEMP_ID", tsMuu, "SAILITUS_TEMP_NIMI");
    addCheck(grid, 11, 0, _("Seeria nr kohustuslik"), "SERIAL_NUMBER_MANDATORY", tsMuu);
    addCheck(grid, 12, 0, _("Lisakood kohustuslik"), "ADDITIONAL_CODE_MANDATORY", tsMuu);
    addEdit(grid, 13, 0, _("Art.lisakoodi nimi:"), "ADDITIONAL_CODE_NAME", tsMuu);
}

} // namespace zq::registers
