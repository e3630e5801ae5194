// The stock-document window's controls: the head panels with their fields,
// the rows area, the tabs and totals below it, the control panel and the
// menu items. Which of them show is the layout's (fmldokmdi_layout.cpp).
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/flowlayout.h"
#include "warehouse/stockdocs_ui/ldokbottomarea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::stockdocs {

namespace {

// The parent owns the label through Qt's object tree, so nobody deletes it by hand. Callers that
// do not know the final name yet pass an empty one and set it later, as addHeadField and
// buildTotals do.
QLabel* newLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The width is fixed in pixels, so a layout can move the edit but never stretch or squeeze it; a
// field that needs more room has to ask for it here.
QLineEdit* newEdit(QWidget* parent, const char* name, int width = 90) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

// Combos share one fixed width, whatever their items are; long item texts do not widen the head.
QComboBox* newCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFixedWidth(140);
    return c;
}

// A push button inside a QDialog is auto-default unless told otherwise, and Enter in a field could
// then press it. Turning that off keeps Enter for the fields wherever this window is hosted.
QPushButton* newButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A row of buttons of its own, named, without margins; its layout.
QHBoxLayout* newButtonStrip(QWidget* parent, const char* name, QWidget*& strip) {
    // Two results come back: the layout to fill as the return value, and the widget that carries
    // it through the reference. The buttons must be created with that widget as parent, so the
    // call has to come before them, and the caller still has to place the strip in a layout of its
    // own.
    strip = new QWidget(parent);
    strip->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

// --- building --------------------------------------------------------------------------------

// A head panel lays its fields out in rows of the edits' height: a field
// that does not fit the window's width goes to the next row, never beyond
// the right edge.
QWidget* TfmLDokMDI::newPanel(const char* name) {
    // addHeadField casts a panel's layout back to TFlowLayout without a check, so the panels
    // handed to it must be made here or carry the same kind of layout.
    auto* panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(name));
    auto* fields = new TFlowLayout(panel, 6, 1);
    fields->setContentsMargins(6, 0, 6, 0);
    return panel;
}

// Builds one field of the head and records it in m_headFields, where connectHeadFields later finds
// its control and button. The entry is the field's key, handed to HeadLookup when the button is an
// ordinary lookup. Label, button and companion are optional and are skipped when their name is
// null. The returned reference points into m_headFields, so it holds only while that container
// does not reallocate.
TfmLDokMDI::THeadField& TfmLDokMDI::addHeadField(QWidget* panel, const char* entry, const char* label,
                                                 const char* control, QWidget* widget, const char* button,
                                                 const char* companion) {
    // The record is filled completely before it is stored, because push_back takes a copy: a
    // pointer set on f after that would not reach m_headFields.
    THeadField f;
    f.entry = QString::fromLatin1(entry);
    f.panel = panel;
    // A field's label, control, button and name stay together in one row.
    auto* group = new QHBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(2);
    // A null name leaves the control without a caption, as for TEL_SEIS_NIMI; the group then
    // starts with the control itself.
    if (label) {
        f.label = newLabel(panel, label);
        group->addWidget(f.label);
    }
    // The control arrives as a child of the window with a provisional name. It is moved under the
    // panel before it enters the group, so that it is hidden, shown and destroyed together with
    // the panel, and it gets its real object name here.
    widget->setParent(panel);
    widget->setObjectName(QString::fromLatin1(control));
    f.control = widget;
    group->addWidget(widget);
    if (button) {
        // The button's name matters beyond looking it up: connectHeadFields chooses the click's
        // action by it.
        f.button = newButton(panel, button, QStringLiteral("..."));
        f.button->setFixedWidth(24);
        group->addWidget(f.button);
    }
    if (companion) {
        f.companion = newLabel(panel, companion);
        // The least width keeps room for the looked-up name while the label is empty, so the
        // fields after it shift less when a name appears; a longer name may still widen it.
        f.companion->setMinimumWidth(120);
        group->addWidget(f.companion);
    }
    // The group enters the flow as one item, so a line break can fall between two fields but not
    // between a field's label and its control. The cast is unchecked and relies on newPanel having
    // made the layout.
    static_cast<TFlowLayout*>(panel->layout())->addLayout(group);
    m_headFields.push_back(f);
    return m_headFields.back();
}

// Order matters: m_headLayout must exist before the panels are made, since they add themselves to
// it, and connectHeadFields walks the finished list, so a field added after it would get neither
// key handling nor a working button. The window's own layout must already be set, as it is used
// without a check.
void TfmLDokMDI::buildHead() {
    // The two panel builders add 62 fields, so 80 leaves room and the references addHeadField
    // returns stay valid while the head is built. Raise it when the fields approach that number.
    m_headFields.reserve(80);
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("pnHead"));
    // Panels that fit side by side share a row, so a wide window gives the
    // rows grid the rows the head no longer takes.
    m_headLayout = new TFlowLayout(head, 0, 0, TFlowLayout::Hint::WidestItem);
    // The fixed panels are built first because the flow layout takes its items in the order they
    // are added, and that is also the order on screen.
    buildFixedPanels();
    buildFlowPanels();
    connectHeadFields();
    // buildBottom adds Splitter1 to this same layout, so the order in which the two builders run
    // decides the order of head and rows in it.
    layout()->addWidget(head);
}

// The four panels whose controls keep their places, top to bottom.
void TfmLDokMDI::buildFixedPanels() {
    // The edits are made nameless; addHeadField gives each its object name and its final parent.
    auto edit = [this](int width = 90) { return newEdit(this, "", width); };
    // Making a panel also puts it into the head, so the order of the panel calls below is the
    // order of the panels on screen. The caller keeps the pointer in a member.
    auto panel = [this](const char* name) {
        QWidget* p = newPanel(name);
        m_headLayout->addWidget(p);
        return p;
    };
    // Top to bottom.
    pnPohiandmed = panel("pnPohiandmed");
    // The document number is shown in a label, not an edit, so it cannot be typed over in this
    // field. addHeadField accepts any widget as the control.
    addHeadField(pnPohiandmed, "DOK_NR", "lbDokNr", "dblbDokNr", newLabel(this, ""));
    addHeadField(pnPohiandmed, "DOK_KUUP", "lbDokKuup", "dbedDokKuup", edit());
    addHeadField(pnPohiandmed, "MAKSUSTAMIS_KUUP", "lbMaksustKuup", "dbedMaksusKuupaev", edit());
    addHeadField(pnPohiandmed, "MAKSETAHTAEG", "lblMAKSETAHTAEG", "dbedMAKSETAHTAEG", edit());
    addHeadField(pnPohiandmed, "DOK_KUUP_2", "lbDokKuup_2", "dbedDokKuup_2", edit());
    addHeadField(pnPohiandmed, "DOK_KUUP_3", "lbDokKuup_3", "dbedDokKuup_3", edit());
    addHeadField(pnPohiandmed, "TARNETAHTAEG", "lblTARNETAHTAEG", "dbedTARNETAHTAEG", edit());
    addHeadField(pnPohiandmed, "TEHING_ID", "lblTehing", "dbedTehing", edit(60));
    // This field has no caption of its own, hence the null label name.
    addHeadField(pnPohiandmed, "TEL_SEIS_NIMI", nullptr, "dbedTEL_SEIS_NIMI", edit());
    addHeadField(pnPohiandmed, "KEHTIV_KUNI", "lblKEHTIV_KUNI", "dbedKEHTIV_KUNI", edit());

    pnPartner = panel("pnPartner");
    // A full lookup field: the edit holds the id, the button opens the lookup and the companion
    // label stands ready for the name. Its click ends in HeadLookup("PART_ID"), because the
    // button's name matches no special case in connectHeadFields.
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
}

// The panels whose shown fields flow from the left, top to bottom.
void TfmLDokMDI::buildFlowPanels() {
    // The same two helpers as in buildFixedPanels: nameless edits, and panels that join the head
    // in the order they are asked for.
    auto edit = [this](int width = 90) { return newEdit(this, "", width); };
    auto panel = [this](const char* name) {
        QWidget* p = newPanel(name);
        m_headLayout->addWidget(p);
        return p;
    };
    pnTarneMakse = panel("pnTarneMakse");
    addHeadField(pnTarneMakse, "TARNE_T_ID", "lbTarneTingimus", "dbluTarneTingimus", newCombo(this, ""));
    // This button is not a lookup: connectHeadFields recognises its name and calls
    // btKaardiMakseInfoClick, so renaming it here alone would turn it into a lookup of MAKSE_T_ID.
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
    // A companion label without a button: the null in the button's place skips it, and the name
    // label follows the edit directly.
    addHeadField(pnSelgitus, "OBJKL_KOOD", "lbObkl", "dbedOBKL_KOOD", edit(70), nullptr, "dblbObklNimi");
    addHeadField(pnSelgitus, "PV_ID", "lblPohiVara", "dbedPV_ID", edit(70), nullptr, "dblbPV_NIMI");
    addHeadField(pnSelgitus, "OBJKL_KOOD_2", "lbObkl2", "dbedOBKL_KOOD_2", edit(70));
    addHeadField(pnSelgitus, "OBJKL_KOOD_3", "lbObkl3", "dbedOBKL_KOOD_3", edit(70));

    pnKirjeldused = panel("pnKirjeldused");
    // The last digit of these three button names is data: connectHeadFields reads it as the number
    // of the description to edit. Keep the digit in step with the field, as in btEditKirjeldus1
    // for L_DOK_KIRJELDUS1.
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
    // Shown in a label, like the document number, so the field offers nothing to type into.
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
    // The button goes through the ordinary lookup, which receives the entry TRANSPORT_PART_ID and
    // not the control's or the button's name.
    addHeadField(panLogistikaRing, "TRANSPORT_PART_ID", "lblTransportija", "dbedTransportijaPartID", edit(70),
                 "btOtsiTransportija", "dbtTransportijaPartNimi");
}

// The keys of the head controls and the "..." buttons.
void TfmLDokMDI::connectHeadFields() {
    // The window itself filters the controls' events, so what a key does in a head field is
    // decided in its eventFilter.
    for (THeadField& f : m_headFields) {
        if (f.control)
            f.control->installEventFilter(this);
        if (f.button) {
            // The button's object name selects one of three actions: the description editor, the
            // payment information, or a lookup of the field. A new button with any other name
            // becomes a lookup without further code.
            const QString name = f.button->objectName();
            if (name.startsWith(QStringLiteral("btEditKirjeldus"))) {
                // Only the last character is read, so btEditKirjeldus2 gives 2 and calls
                // EditDescriptionMemo(2). A number of two digits would lose its first one, and a
                // name that does not end in a digit gives 0.
                const int n = name.right(1).toInt();
                zq::ui::connectGuarded(f.button, &QPushButton::clicked, this,
                                       [this, n] { EditDescriptionMemo(n); });
            } else if (name == QStringLiteral("btKaardiMakseInfo")) {
                zq::ui::connectGuarded(f.button, &QPushButton::clicked, this,
                                       [this] { btKaardiMakseInfoClick(); });
            } else {
                // The key is copied into the lambda, so a later click does not depend on the
                // record in m_headFields still being at the same address.
                const QString field = f.entry;
                zq::ui::connectGuarded(f.button, &QPushButton::clicked, this,
                                       [this, field] { HeadLookup(field); });
            }
        }
    }
}

// Builds the rows grid and the information line under it in Panel1, but places the panel nowhere:
// buildBottom puts it into Splitter1 as the upper pane. So this has to run before buildBottom.
void TfmLDokMDI::buildRows() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* v = new QVBoxLayout(Panel1);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    grRead = new QTableView(Panel1);
    grRead->setObjectName(QStringLiteral("grRead"));
    // Editing starts on typing, a double click or the platform's edit key. A single click or
    // moving to another cell only selects, so walking through the rows opens no editor.
    grRead->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    grRead->setSelectionBehavior(QAbstractItemView::SelectItems);
    grRead->setSelectionMode(QAbstractItemView::SingleSelection);
    grRead->verticalHeader()->setDefaultSectionSize(20);
    // Dragging a title changes only its place on screen. The column's logical number stays the
    // same, which is why the click handler below can hand it to fieldAt after the user has
    // rearranged the columns.
    grRead->horizontalHeader()->setSectionsMovable(true);
    // A view does not own its model, so the window is made the model's parent and frees it.
    m_readModel = new zq::db::DataSetModel(this);
    m_readModel->setObjectName(QStringLiteral("readModel"));
    grRead->setModel(m_readModel);
    // setItemDelegate takes no ownership either; with the grid as parent the delegate lives
    // exactly as long as the view that uses it.
    grRead->setItemDelegate(new zq::db::FieldItemDelegate(grRead));
    // With stretch 1 against 0 for the information line, the grid takes the panel's spare height.
    v->addWidget(grRead, 1);
    pnInfo = new QWidget(Panel1);
    pnInfo->setObjectName(QStringLiteral("pnInfo"));
    auto* info = new QHBoxLayout(pnInfo);
    info->setContentsMargins(4, 0, 4, 0);
    lbInfo1 = newLabel(pnInfo, "lbInfo1");
    lbInfo2 = newLabel(pnInfo, "lbInfo2");
    dblbTehVal = newLabel(pnInfo, "dblbTehVal");
    dblbPohiVal = newLabel(pnInfo, "dblbPohiVal");
    // The two information texts share the spare width equally, while the two labels after them
    // take just the room their texts need, at the right end.
    info->addWidget(lbInfo1, 1);
    info->addWidget(lbInfo2, 1);
    info->addWidget(dblbTehVal);
    info->addWidget(dblbPohiVal);
    v->addWidget(pnInfo);
    // Both are needed: keys go to the view itself, but mouse events of a scroll area are delivered
    // to its viewport.
    grRead->installEventFilter(this);
    grRead->viewport()->installEventFilter(this);
    // A title click sorts by its column, except the click that ends dragging
    // a column to another place.
    QHeaderView* header = grRead->horizontalHeader();
    header->setSectionsClickable(true);
    // As with the grid, mouse events on the titles arrive at the header's viewport and would not
    // pass a filter set on the header alone.
    header->viewport()->installEventFilter(this);
    // sectionMoved is also emitted when code moves a column, for instance to restore an order. The
    // pressed left button tells the user's drag from that, so a move made by code does not swallow
    // the next click.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (QApplication::mouseButtons() & Qt::LeftButton)
            m_columnMoved = true;
    });
    // A drag that moves a column sets m_columnMoved; the click signal that ends it finds the flag,
    // clears it and sorts nothing, and the next plain click sorts as usual. Without the clearing
    // no later click would ever sort.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        zq::ui::runGuarded([&] {
            if (m_columnMoved) {
                m_columnMoved = false;
                return;
            }
            // A column without a field behind it gives null, and the click on its title is
            // ignored.
            if (zq::db::Field* field = m_readModel->fieldAt(column))
                SortRowsBy(field->fieldName());
        });
    });
}

// Assembles the lower part and then joins it with the rows. Panel3 holds Splitter2, with the tabs
// beside the totals, above the control panel; Splitter1 stacks Panel1 over Panel3. Panel1 must
// therefore exist already, and the splitters, being parents of what buildTotals and
// buildControlPanel make or stand beside, come before those calls.
void TfmLDokMDI::buildBottom() {
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* v = new QVBoxLayout(Panel3);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Splitter2 = new QSplitter(Qt::Horizontal, Panel3);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    // A widget created with a QSplitter as its parent becomes its next pane. The tabs are thus
    // pane 0 and the totals panel, created in buildTotals, pane 1; the pane numbers used further
    // down depend on that order.
    pgVaheLehed = new QTabWidget(Splitter2);
    pgVaheLehed->setObjectName(QStringLiteral("pgVaheLehed"));

    // Gives the small grids the look and delegate of the rows grid. The window filters only the
    // view here and not its viewport, so it sees the grid's keys but not the mouse over its cells.
    auto grid = [this](QWidget* parent, const char* name) {
        auto* g = new QTableView(parent);
        g->setObjectName(QString::fromLatin1(name));
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->setItemDelegate(new zq::db::FieldItemDelegate(g));
        g->installEventFilter(this);
        return g;
    };
    tabKaibemaks = new QWidget(pgVaheLehed);
    tabKaibemaks->setObjectName(QStringLiteral("tabKaibemaks"));
    auto* kmLayout = new QVBoxLayout(tabKaibemaks);
    kmLayout->setContentsMargins(2, 2, 2, 2);
    kmLayout->setSpacing(2);
    grKaibemaksud = grid(tabKaibemaks, "grKaibemaksud");
    // Owned by the window for the same reason as the rows' model: the view would not free it.
    m_kmModel = new zq::db::DataSetModel(this);
    grKaibemaksud->setModel(m_kmModel);
    kmLayout->addWidget(grKaibemaksud, 1);
    // The call fills the member pnKaibemaksuNupud, which the next lines use as the buttons'
    // parent, so it cannot be moved below them.
    auto* kmButtons = newButtonStrip(tabKaibemaks, "pnKaibemaksuNupud", pnKaibemaksuNupud);
    btLisaKaibemaks = newButton(pnKaibemaksuNupud, "btLisaKaibemaks", _("Lisa"));
    btKustutaKaibemaks = newButton(pnKaibemaksuNupud, "btKustutaKaibemaks", _("Kustuta"));
    kmButtons->addWidget(btLisaKaibemaks);
    kmButtons->addWidget(btKustutaKaibemaks);
    // The stretch at the end keeps the buttons together at the left instead of spreading them over
    // the tab's width.
    kmButtons->addStretch(1);
    kmLayout->addWidget(pnKaibemaksuNupud);
    pgVaheLehed->addTab(tabKaibemaks, _("Käibemaksud"));

    tabLisakulu = new QWidget(pgVaheLehed);
    tabLisakulu->setObjectName(QStringLiteral("tabLisakulu"));
    auto* lkLayout = new QVBoxLayout(tabLisakulu);
    lkLayout->setContentsMargins(2, 2, 2, 2);
    lkLayout->setSpacing(2);
    grLisaKulud = grid(tabLisakulu, "grLisaKulud");
    m_lisaKuludModel = new zq::db::DataSetModel(this);
    grLisaKulud->setModel(m_lisaKuludModel);
    lkLayout->addWidget(grLisaKulud, 1);
    // As on the tax tab, the strip's widget comes back in the last argument and has to be there
    // before its buttons.
    auto* lkButtons = newButtonStrip(tabLisakulu, "pnLisakuluNupud", pnLisakuluNupud);
    btLisaLisakulu = newButton(pnLisakuluNupud, "btLisaLisakulu", _("Lisa"));
    btKustutaLisakulu = newButton(pnLisakuluNupud, "btKustutaLisakulu", _("Kustuta"));
    btMuudaLIsakulu = newButton(pnLisakuluNupud, "btMuudaLIsakulu", _("Muuda"));
    for (QPushButton* b : {btLisaLisakulu, btKustutaLisakulu, btMuudaLIsakulu})
        lkButtons->addWidget(b);
    lkButtons->addStretch(1);
    lkLayout->addWidget(pnLisakuluNupud);
    pgVaheLehed->addTab(tabLisakulu, _("Lisakulud"));

    // The page is added empty and is in place before buildAttdDrop is called.
    tabManusDok = new QWidget(pgVaheLehed);
    tabManusDok->setObjectName(QStringLiteral("tabManusDok"));
    pgVaheLehed->addTab(tabManusDok, _("Manused"));
    buildAttdDrop();

    // Creates pane 1 of Splitter2. The stretch and collapse settings that follow address that pane
    // by number and would have no effect if it did not exist yet.
    buildTotals();
    // The totals keep the width their labels and figures need; the pages
    // take what the window has beyond it, and no drag or saved position
    // folds the totals away.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    Splitter2->setCollapsible(1, false);
    v->addWidget(Splitter2, 1);
    // pnControl is created in this call, so adding it to the layout must come after it.
    buildControlPanel();
    v->addWidget(pnControl);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // The order of these two calls makes the rows pane 0 and the bottom area pane 1. Adding a
    // panel to the splitter also makes the splitter its parent in place of the window.
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel3);
    // Added window height goes to the rows, not to the bottom area.
    Splitter1->setStretchFactor(0, 1);
    // The bottom area never folds away, and keeps the least height it needs.
    Splitter1->setCollapsible(1, false);
    // Made only now because it takes references to the panel, both splitters and the control
    // panel, all of which must be complete objects by this point.
    m_bottomArea = new TLDokBottomArea(*Panel3, *Splitter1, *Splitter2, *pnControl);
    layout()->addWidget(Splitter1);

    // The buttons exist from here on. The handlers are connected through connectGuarded like the
    // other buttons of the window; a plain connect would leave out its guard.
    zq::ui::connectGuarded(btLisaKaibemaks, &QPushButton::clicked, this, &TfmLDokMDI::btLisaKaibemaksClick);
    zq::ui::connectGuarded(btKustutaKaibemaks, &QPushButton::clicked, this,
                           &TfmLDokMDI::btKustutaKaibemaksClick);
    zq::ui::connectGuarded(btLisaLisakulu, &QPushButton::clicked, this, &TfmLDokMDI::btLisaLisakuluClick);
    zq::ui::connectGuarded(btKustutaLisakulu, &QPushButton::clicked, this,
                           &TfmLDokMDI::btKustutaLisakuluClick);
    zq::ui::connectGuarded(btMuudaLIsakulu, &QPushButton::clicked, this, &TfmLDokMDI::btMuudaLIsakuluClick);
    // A double click on a link opens its cost document, as "Muuda" does.
    zq::ui::connectGuarded(grLisaKulud, &QTableView::doubleClicked, this,
                           [this](const QModelIndex&) { btMuudaLIsakuluClick(); });
}

// Turns the table below into rows of labels and records each in m_totals. The figures are not
// filled in here: a line keeps its two field names, and the labels start empty. The panel becomes
// the second pane of Splitter2 through its parent.
void TfmLDokMDI::buildTotals() {
    pnInvoiceTotals = new QWidget(Splitter2);
    pnInvoiceTotals->setObjectName(QStringLiteral("pnInvoiceTotals"));
    auto* g = new QGridLayout(pnInvoiceTotals);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(0);
    // Each line names the base field, the field of the "_VAL" figure, the caption label and, where
    // the amount can be typed, the edit. The order here is the order on screen. The last line uses
    // one field for both figures.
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
    // Starts from the window's own font and changes only the weight, so family and size follow the
    // window.
    QFont bold = font();
    bold.setBold(true);
    int row = 0;
    // The grid's columns are caption, "_VAL" figure, edit and base figure. For YMARDUS, the tenth
    // line, that gives row 9 with dblbYMARDUS_VAL in column 1, dbedYmardusVal in column 2 and
    // dblbYMARDUS in column 3. Column 2 stays free on lines without an edit, so the base figures
    // line up.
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
        // Tests the first character of the name, so an edit is made only on a line that names one.
        if (*l[3]) {
            t.edit = newEdit(pnInvoiceTotals, l[3], 80);
            t.edit->setAlignment(Qt::AlignRight);
            g->addWidget(t.edit, row, 2);
            // The rest of the window reaches the two editable lines through members. Every edit
            // other than the one of YMARDUS is taken for YLD_KULUD, so a further editable line
            // needs a case of its own here, or it would replace dbedYldKuludVal.
            if (t.baseField == QStringLiteral("YMARDUS")) {
                dbedYmardusVal = t.edit;
                dblbYmardus = t.baseText;
            } else {
                dbedYldKuludVal = t.edit;
                dblbYldKulud = t.baseText;
            }
        }
        // Stored last, when the edit is set as well, since the container receives a copy of t.
        m_totals.push_back(t);
        ++row;
    }
    // Taken by position: KAUBAD_KOKKU has to remain the first line of the table for this member to
    // name the right label.
    lbKaubadKokku = m_totals.front().label;
    // After the loop row is 13, one past the last line. Giving that empty row the stretch pushes
    // the totals together at the top of the pane.
    g->setRowStretch(row, 1);
}

// The buttons first, then the author, deletion, state and version texts
// and the weights, each text with its label: as many in a row as the
// window's width holds.
void TfmLDokMDI::buildControlPanel() {
    // Parented to Panel3 but not yet in its layout; buildBottom adds it below Splitter2 after this
    // call.
    pnControl = new QWidget(Panel3);
    pnControl->setObjectName(QStringLiteral("pnControl"));
    auto* flow = new TFlowLayout(pnControl, 10, 1, TFlowLayout::Hint::WidestItem);
    flow->setContentsMargins(4, 1, 4, 1);
    // The buttons' own row: the card terminal puts its buttons beside "Sobib".
    QWidget* buttonRow = nullptr;
    // The whole strip is added to the flow as one item, so the buttons never break into two rows
    // and only the texts after them wrap.
    auto* buttons = newButtonStrip(pnControl, "pnControlButtons", buttonRow);
    btSobib = newButton(buttonRow, "btSobib", _("&Sobib"));
    btCancel = newButton(buttonRow, "btCancel", _("&Tühista"));
    btMuuda = newButton(buttonRow, "btMuuda", _("&Muuda"));
    btTehingTNextDok = newButton(buttonRow, "btTehingTNextDok", _("Tu&leta"));
    btEelmine = newButton(buttonRow, "btEelmine", QStringLiteral("<"));
    btJargmine = newButton(buttonRow, "btJargmine", QStringLiteral(">"));
    // A style usually gives push buttons a least width far beyond one character. Measuring the
    // text and adding 20 pixels keeps "<" and ">" narrow and still follows the font.
    for (QPushButton* b : {btEelmine, btJargmine})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    // The list sets the order of the buttons from left to right.
    for (QPushButton* b : {btSobib, btCancel, btMuuda, btTehingTNextDok, btEelmine, btJargmine})
        buttons->addWidget(b);
    flow->addWidget(buttonRow);
    // Writes both labels into the members passed by reference and puts them into one small layout,
    // so a caption and its value wrap together: "Koostaja:" cannot stay at the end of a row while
    // dblbKoostaja starts the next.
    auto pair = [&](QLabel*& label, const char* labelName, const QString& caption, QLabel*& value,
                    const char* valueName) {
        label = newLabel(pnControl, labelName, caption);
        value = newLabel(pnControl, valueName);
        auto* both = new QHBoxLayout;
        both->setContentsMargins(0, 0, 0, 0);
        both->setSpacing(3);
        both->addWidget(label);
        both->addWidget(value);
        flow->addLayout(both);
    };
    pair(lbKoostaja, "lbKoostaja", _("Koostaja:"), dblbKoostaja, "dblbKoostaja");
    pair(lbKoostatud, "lbKoostatud", _("Koostatud:"), dblbKoostatud, "dblbKoostatud");
    pair(lbKustutaja, "lbKustutaja", _("Kustutaja:"), dblbKustutaja, "dblbKustutaja");
    pair(lbKustutatud, "lbKustutatud", _("Kustutatud:"), dblbKustutatud, "dblbKustutatud");
    pair(lbSeisund, "lbSeisund", _("Seisund:"), dblbSeisund, "dblbSeisund");
    pair(lbVersioon, "lbVersioon", _("Versioon:"), dblbVersioon, "dblbVersioon");
    // The weights have a single label each and start without text, so whoever fills them has to
    // write the caption along with the figure.
    lbNetto = newLabel(pnControl, "lbNetto");
    lbBrutto = newLabel(pnControl, "lbBrutto");
    flow->addWidget(lbNetto);
    flow->addWidget(lbBrutto);
    zq::ui::connectGuarded(btSobib, &QPushButton::clicked, this, &TfmLDokMDI::btSobibClick);
    // btCancelClick takes an argument, hence the lambda; the menu item Thista1 passes the same
    // value, so both act alike.
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(true); });
    zq::ui::connectGuarded(btMuuda, &QPushButton::clicked, this, &TfmLDokMDI::btMuudaClick);
    // Both start disabled, so they cannot be pressed until other code enables them.
    btEelmine->setEnabled(false);
    btJargmine->setEnabled(false);
}

// Extends the menu the window already has: Dokument1, Trki1, Vaata1 and mnuPDF are used without a
// check and must exist. The document's commands go in front of the present items, while the
// printing and label additions go beside or after them.
void TfmLDokMDI::buildMenu() {
    // Remembered once, before anything is added. Inserting each new item before this same action
    // keeps them in the order of the calls. If the menu is empty it is null, and insertion then
    // means appending.
    QAction* before = Dokument1->actions().isEmpty() ? nullptr : Dokument1->actions().first();
    auto item = [&](const char* name, const QString& caption, const QKeySequence& key, auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        // The shortcut works only while the focus is in this window or its children, so several
        // open documents can each have Ctrl+S without a clash. That context looks at the widgets
        // the action belongs to, which is why the action is added to the window as well as to the
        // menu.
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        Dokument1->insertAction(before, a);
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    // The menu items call the same handlers as the buttons of the control panel, so a change to
    // saving or editing is made in one place.
    Sobib1 = item("Sobib1", _("&Sobib"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { btSobibClick(); });
    Muuda1 = item("Muuda1", _("&Muuda"), QKeySequence(Qt::CTRL | Qt::Key_M), [this] { btMuudaClick(); });
    // The empty braces give an empty key sequence, and the item gets no shortcut.
    Thista1 = item("Thista1", _("Tü&hista"), {}, [this] { btCancelClick(true); });
    Kustuta1 = item("Kustuta1", _("K&ustuta"), {}, [this] { Kustuta1Click(); });
    // Files a confirmed document's debt or receipt into the sub-ledger again
    // and shows it there; hidden where there is nothing to file.
    KANNARESKONTRASSE1 = item("KANNARESKONTRASSE1", QStringLiteral("KANNA RESKONTRASSE"), {},
                              [this] { KANNARESKONTRASSE1Click(); });
    Dokument1->insertSeparator(before);
    Lisarida1 = item("Lisarida1", _("Lisa rida"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                     [this] { Lisarida1Click(); });
    Salvestarida1 = item("Salvestarida1", _("S&alvesta rida"), {}, [this] { Salvestarida1Click(); });
    Kustutarida1 = item("Kustutarida1", _("Kustuta &rida"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [this] { Kustutarida1Click(); });
    // Inserting a submenu does not hand over ownership, so the window is its parent.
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
    // These two actions are already in the menu; only their captions change, and their place
    // stays.
    Trki1->setText(_("Trük&i"));
    Vaata1->setText(_("Ee&lvaade"));
    // The window's own print and preview: the copies asked, the ordinary
    // forms in force.
    for (QAction* a : {Trki1, Vaata1})
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    // Must come after the disconnect, which removes every receiver of the signal and would take
    // these new ones too. Without the disconnect one click would run both the earlier handler and
    // this one.
    zq::ui::connectGuarded(Trki1, &QAction::triggered, this, [this] { Trki1Click(); });
    zq::ui::connectGuarded(Vaata1, &QAction::triggered, this, [this] { Vaata1Click(); });
    // Finds its place by looking for Vaata1 among the menu's actions, so that action has to be in
    // Dokument1 by now.
    buildAltPrintMenus();
    buildEArveMenu();
    buildEDokMenu();
    buildRetseptMenu();
    buildRowsIoMenu();
    // Marking labels of the document's items: a new label print job of its
    // rows in the main window (the program's host decides whether it has them).
    mnuArtPrnJob = new QAction(_("Algata artiklite markeerimislabelite trükkimine"), this);
    mnuArtPrnJob->setObjectName(QStringLiteral("mnuArtPrnJob"));
    // Decided once while the menu is built, so the host has to be set in the services before that;
    // one set later does not bring the item up.
    mnuArtPrnJob->setVisible(m_services.host != nullptr);
    // Appended at the very end, unlike the items above, which went in before the first original
    // action.
    Dokument1->addSeparator();
    Dokument1->addAction(mnuArtPrnJob);
    zq::ui::connectGuarded(mnuArtPrnJob, &QAction::triggered, this, [this] { mnuArtPrnJobClick(); });
    buildTuletaMenu();
}

// The submenus stay empty until BuildAltPrintMenus fills them from the
// description.
void TfmLDokMDI::buildAltPrintMenus() {
    // A null action to insert before means the submenu is appended. The parent menu only refers to
    // the new menu; the window owns it.
    auto submenu = [this](QMenu* parent, QAction* before, const char* name, const QString& caption) {
        auto* menu = new QMenu(caption, this);
        menu->setObjectName(QString::fromLatin1(name));
        parent->insertMenu(before, menu);
        return menu;
    };
    // Finds the action that follows the preview. With Vaata1 at index 4 of 10 actions,
    // afterPreview is 5 and items[5] is taken. If it is not found, indexOf gives -1 and
    // afterPreview 0; if it is the last, afterPreview equals the size. Both cases yield null, and
    // the submenus go to the end.
    const QList<QAction*> items = Dokument1->actions();
    const qsizetype afterPreview = items.indexOf(Vaata1) + 1;
    QAction* beforePrint = afterPreview > 0 && afterPreview < items.size() ? items[afterPreview] : nullptr;
    // Both are inserted before the same action, so they follow the preview in this order: printing
    // first, then its preview.
    mnuAltPrint = submenu(Dokument1, beforePrint, "mnuAltPrint", _("Trüki: alternatiivid"));
    mnuAltPrintPreview = submenu(Dokument1, beforePrint, "mnuAltPrintPreview", _("Eelvaade: alternatiivid"));
    mnuAltSalvestaPDF = submenu(mnuPDF, nullptr, "mnuAltSalvestaPDF", _("Salvesta PDF: alternatiivid"));
    mnuAltSaadaemailiga =
        submenu(mnuPDF, nullptr, "mnuAltSaadaemailiga", _("Saada e-postiga: alternatiivid"));
    mnuAltSalvestajasaadaemailiga = submenu(mnuPDF, nullptr, "mnuAltSalvestajasaadaemailiga",
                                            _("Salvesta ja saada e-postiga: alternatiivid"));
}

} // namespace zq::stockdocs
