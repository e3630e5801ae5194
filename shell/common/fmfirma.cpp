/*
 * Shows one company's record on several tabs whose controls and grids are bound directly to the
 * datasets of the shared main data module, so edits go into those datasets and not into a copy. OK
 * posts what is still being edited and commits; Cancel drops it and rolls back. Esc and the
 * window's close button go through FormCloseQuery, which asks about changes, and the window
 * finally closes through finish, which marks the closing so that the question does not come again.
 * TfmAktiivneFirma is the same card with fewer rights, and ShowOmaFirmaAndmed runs it for the open
 * company, lending it the company dataset with a narrower SQL and putting the full one back
 * afterwards.
 */
#include "shell/common/fmfirma.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::shell {

using zq::util::_;

namespace {

void makeBold(QWidget* w) {
    QFont bold = w->font();
    bold.setBold(true);
    w->setFont(bold);
}

// The caption is placed inside rich text, so it is escaped first; an ampersand or angle bracket in
// a translation would otherwise be read as markup. The link target is only a placeholder: the
// label does not open it but sends linkActivated, which the caller connects.
QLabel* linkLabel(const QString& caption, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(_("Välise firmainfo päringu avamine"));
    return l;
}

} // namespace

TfmFirma::TfmFirma(zq::maindata::TdmMainData& mainData, QWidget* owner, TFirmaCardKind kind)
    : QDialog(owner)
    , m_mainData(mainData)
    , m_kind(kind) {
    setObjectName(QStringLiteral("fmFirma"));
    setWindowTitle(_("Firma andmed"));
    resize(720, 560);
    // The binder and the data sources must exist before the tabs are built, because the build
    // methods use them. They belong to the window and go with it, while the datasets behind them
    // belong to the main data module and stay.
    m_controls = new zq::db::DataControls(this);
    m_dsKontIsik = new zq::db::DataSource(&m_mainData.firmad().quFirKontIsik(), this);
    m_dsMajAastad = new zq::db::DataSource(&m_mainData.firmad().quFirMajAastad(), this);
    m_dsMaksuLiigid = new zq::db::DataSource(&m_mainData.firmad().quFirMaksuLiigid(), this);
    m_dsPvArveleAlamp = new zq::db::DataSource(&m_mainData.firmad().quFirPvArveleAlamp(), this);
    auto* outer = new QVBoxLayout(this);
    pcFirmaAndmed = new QTabWidget(this);
    pcFirmaAndmed->setObjectName(QStringLiteral("pcFirmaAndmed"));
    pcFirmaAndmed->addTab(buildPohiandmed(), _("Põhiandmed"));
    pcFirmaAndmed->addTab(buildKontIsikud(), _("Kontakisikud"));
    pcFirmaAndmed->addTab(buildMajAastad(), _("Maj.aastad"));
    pcFirmaAndmed->addTab(buildMaksustamine(), _("Maksustamine"));
    pcFirmaAndmed->addTab(buildKapital(), _("Kapital"));
    pcFirmaAndmed->addTab(buildPohivara(), _("Põhivara"));
    pcFirmaAndmed->addTab(buildLisainfo(), _("Lisainfo"));
    outer->addWidget(pcFirmaAndmed, 1);
    auto* row = new QHBoxLayout;
    auto* btOk = new QPushButton(_("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    auto* btCancel = new QPushButton(_("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btPangaKontod = new QPushButton(_("Pangakontod"), this);
    btPangaKontod->setObjectName(QStringLiteral("btPangaKontod"));
    // Buttons in a QDialog are auto-default from the start, so Enter in an edit field would press
    // one of them. Switched off, Enter neither saves nor closes the card.
    for (QPushButton* b : {btOk, btCancel, btPangaKontod})
        b->setAutoDefault(false);
    row->addWidget(btPangaKontod);
    row->addStretch(1);
    row->addWidget(btOk);
    row->addWidget(btCancel);
    outer->addLayout(row);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmFirma::btOkClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmFirma::btCancelClick);
    zq::ui::connectGuarded(btPangaKontod, &QPushButton::clicked, this, [this] {
        // The action is optional; without one the button does nothing.
        if (m_pangaKontod)
            m_pangaKontod();
    });
}

TfmFirma::~TfmFirma() {
    // The grids read the main data module's datasets through their models.
    for (QTableView* g : findChildren<QTableView*>())
        g->setModel(nullptr);
}

// Makes an edit bound to a field of the company row and adds it to the form. The caption comes in
// untranslated and is translated here, so callers pass the source text. The object name follows
// from the field: KMREGNR gives "dbeKMREGNR". A form not yet placed in a page has no parent
// widget; the edit then gets its parent when the form's layout is added to the page.
QLineEdit* TfmFirma::addEdit(QFormLayout* form, const char* caption, const char* field, bool readOnly) {
    auto* e = new QLineEdit(form->parentWidget());
    e->setObjectName(QStringLiteral("dbe") + QString::fromLatin1(field));
    m_controls->bind(e, &m_mainData.firmad().dsFirmad(), QString::fromLatin1(field)).setReadOnly(readOnly);
    form->addRow(_(caption), e);
    return e;
}

QLineEdit* TfmFirma::addDate(QFormLayout* form, const char* caption, const char* field) {
    auto* e = new QLineEdit(form->parentWidget());
    e->setObjectName(QStringLiteral("dbe") + QString::fromLatin1(field));
    // The one difference from addEdit: the field is bound as a date.
    m_controls->bindDate(e, &m_mainData.firmad().dsFirmad(), QString::fromLatin1(field));
    form->addRow(_(caption), e);
    return e;
}

// The company's code and name above a tab's own parts.
void TfmFirma::addHeader(QVBoxLayout* layout, QWidget* page) {
    auto* header = new QHBoxLayout;
    auto* kood = new QLineEdit(page);
    // The number keeps the object names apart, as the same field appears on several tabs. It is
    // the count of headers so far plus one, so the contacts tab gets "dbeFIR_KOOD1" and the last
    // tab "dbeFIR_KOOD4"; building the tabs in another order would change these names.
    kood->setObjectName(QStringLiteral("dbeFIR_KOOD%1").arg(m_systemFields.size() + 1));
    m_controls->bind(kood, &m_mainData.firmad().dsFirmad(), QStringLiteral("FIR_KOOD")).setReadOnly(true);
    kood->setMaximumWidth(80);
    auto* nimi = new QLineEdit(page);
    m_controls->bind(nimi, &m_mainData.firmad().dsFirmad(), QStringLiteral("NIMI")).setReadOnly(true);
    header->addWidget(kood);
    header->addWidget(nimi, 1);
    layout->addLayout(header);
    // Collected so that TfmAktiivneFirma can disable them all after the tabs are built.
    m_systemFields.append(kood);
}

// Binds a field of the company row to a choice from a separate list: the company row keeps the
// institution's AM_ASUT_ID, and the user sees its name and address. The list's dataset may still
// be closed at this point; showEvent opens it.
QComboBox* TfmFirma::addAsutus(QFormLayout* form, const char* caption, const char* field,
                               zq::db::DataSource& list) {
    auto* combo = new QComboBox(form->parentWidget());
    combo->setObjectName(QStringLiteral("dblc") + QString::fromLatin1(field));
    m_controls->bindLookup(combo, &m_mainData.firmad().dsFirmad(), QString::fromLatin1(field), &list,
                           QStringLiteral("AM_ASUT_ID"), QStringLiteral("ASUTUSE_NIMI;ASUTUSE_AADRESS"));
    // Widens only the drop-down list, since name and address together can be longer than the box
    // itself.
    combo->view()->setMinimumWidth(300);
    form->addRow(_(caption), combo);
    return combo;
}

// Makes a table over a dataset of the main data module, with the given fields as its columns. The
// model and the delegate are children of the grid and are deleted with it; the grid belongs to the
// window until a page layout takes it over.
QTableView* TfmFirma::makeGrid(zq::db::DataSource* source, const QStringList& fields, const char* name,
                               bool readOnly) {
    auto* grid = new QTableView(this);
    grid->setObjectName(QString::fromLatin1(name));
    auto* model = new zq::db::DataSetModel(grid);
    model->setRequestedFields(fields);
    model->setReadOnly(readOnly);
    model->setDataSet(source->dataSet());
    grid->setModel(model);
    grid->setItemDelegate(new zq::db::FieldItemDelegate(grid));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (readOnly)
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must follow setModel, which creates the selection model connected here. Moving to another
    // row in the grid moves the dataset as well, so a navigator on the same source acts on the row
    // the user sees selected. There is no valid row when the grid becomes empty, and the dataset
    // is then left alone.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
            [model](const QModelIndex& current) {
                if (current.isValid())
                    zq::ui::runGuarded([&] { model->setCurrentRow(current.row()); });
            });
    return grid;
}

QWidget* TfmFirma::buildPohiandmed() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* juht = new QGroupBox(_("Juht"), page);
    auto* juhtForm = new QFormLayout(juht);
    addEdit(juhtForm, "Eesnimi:", "JUHT_NIMI");
    addEdit(juhtForm, "Perenimi:", "JUHT_PERE");
    layout->addWidget(juht);
    auto* yld = new QGroupBox(_("Üldandmed"), page);
    auto* form = new QFormLayout(yld);
    addEdit(form, "Sufiks:", "OMVORM");
    // The name and the registry number are built by hand and not with addEdit, because their
    // labels are links and lblNIMIClick reads both edits through the members.
    dbeNIMI = new QLineEdit(yld);
    dbeNIMI->setObjectName(QStringLiteral("dbeNIMI"));
    m_controls->bind(dbeNIMI, &m_mainData.firmad().dsFirmad(), QStringLiteral("NIMI"));
    QLabel* lblNIMI = linkLabel(_("Nimi:"), yld);
    lblNIMI->setObjectName(QStringLiteral("lblNIMI"));
    form->addRow(lblNIMI, dbeNIMI);
    dbeREGNR = new QLineEdit(yld);
    dbeREGNR->setObjectName(QStringLiteral("dbeREGNR"));
    m_controls->bind(dbeREGNR, &m_mainData.firmad().dsFirmad(), QStringLiteral("REGNR"));
    QLabel* lblREGNR = linkLabel(_("Reg.nr:"), yld);
    lblREGNR->setObjectName(QStringLiteral("lblREGNR"));
    form->addRow(lblREGNR, dbeREGNR);
    // Both labels lead to the same method; the argument tells it whether the registry number
    // should be tried first.
    connect(lblNIMI, &QLabel::linkActivated, this,
            [this] { zq::ui::runGuarded([&] { lblNIMIClick(false); }); });
    connect(lblREGNR, &QLabel::linkActivated, this,
            [this] { zq::ui::runGuarded([&] { lblNIMIClick(true); }); });
    addEdit(form, "KM reg.nr:", "KMREGNR");
    addEdit(form, "Reg.aadress:", "AADR");
    addEdit(form, "Postiaadress:", "POSTAADR");
    addEdit(form, "Telefon:", "TELEFON");
    addEdit(form, "Fax:", "FAX");
    addEdit(form, "e-post:", "EPOST");
    addEdit(form, "Kontoriaadress:", "KONTORIAADR");
    addEdit(form, "www-aadress:", "WWW");
    addEdit(form, "Prefiks:", "PREFIKS");
    addEdit(form, "Märge:", "MARGE");
    addEdit(form, "Riik:", "RIIGI_KOOD", true);
    addDate(form, "KM reg.kp:", "KMREG_KUUP");
    addDate(form, "KM reg.kustut:", "KMREG_KUSTUT_KUUP");
    layout->addWidget(yld, 1);
    return page;
}

QWidget* TfmFirma::buildKontIsikud() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    addHeader(layout, page);
    // Made editable here; TfmAktiivneFirma takes the editing away again through this member.
    grKontIsik = makeGrid(m_dsKontIsik,
                          {QStringLiteral("ISIK_NIMI"), QStringLiteral("AMET"), QStringLiteral("TEL"),
                           QStringLiteral("TEL2"), QStringLiteral("E_POST"), QStringLiteral("FAX")},
                          "grKontIsik", false);
    layout->addWidget(grKontIsik, 1);
    navKontIsik = new zq::db::THDBNavigator(page);
    navKontIsik->setObjectName(QStringLiteral("navKontIsik"));
    navKontIsik->setDataSource(m_dsKontIsik);
    // New contact persons come from the person register, not from here.
    navKontIsik->BeforeClickAction = [](zq::db::THDBNavigator&, zq::db::TNavigateBtn b, bool& doAction) {
        // Clearing doAction stops only the insert; the navigator's other buttons go on as usual.
        if (b == zq::db::TNavigateBtn::nbInsert)
            doAction = false;
    };
    layout->addWidget(navKontIsik);
    rgFIR_OMANIK_ASUKOHT_RPTS =
        new QGroupBox(_("Omaniku või esindaja või juhi või teg.kasusaaja riik (RPTS):"), page);
    rgFIR_OMANIK_ASUKOHT_RPTS->setObjectName(QStringLiteral("rgFIR_OMANIK_ASUKOHT_RPTS"));
    auto* rpts = new QVBoxLayout(rgFIR_OMANIK_ASUKOHT_RPTS);
    for (const char* item :
         {"EE ainult", "LT,LV,FI,SE,DE", "Muu EU (va LI, CY, MT)", "EU väline või LI, CY, MT"})
        rpts->addWidget(new QRadioButton(_(item), rgFIR_OMANIK_ASUKOHT_RPTS));
    // The values follow the order in which the buttons were added above: the first choice is
    // stored as "0" and the fourth as "3". Moving a caption without its value would change the
    // meaning of records already saved.
    m_controls->bindRadioGroup(
        rgFIR_OMANIK_ASUKOHT_RPTS, &m_mainData.firmad().dsFirmad(), QStringLiteral("FIR_OMANIK_ASUKOHT_RPTS"),
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    layout->addWidget(rgFIR_OMANIK_ASUKOHT_RPTS);
    return page;
}

QWidget* TfmFirma::buildMajAastad() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    addHeader(layout, page);
    auto* nav = new zq::db::THDBNavigator(page);
    nav->setObjectName(QStringLiteral("navMajAastad"));
    nav->setDataSource(m_dsMajAastad);
    layout->addWidget(nav);
    // The year grid can be edited in place, and the navigator above it works on the same data
    // source.
    layout->addWidget(makeGrid(m_dsMajAastad, {QStringLiteral("MA_ALGUS"), QStringLiteral("MA_LOPP")},
                               "grMajAastad", false),
                      1);
    return page;
}

QWidget* TfmFirma::buildMaksustamine() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    addHeader(layout, page);
    auto* asutused = new QLabel(_("Asutused:"), page);
    makeBold(asutused);
    layout->addWidget(asutused);
    auto* asutForm = new QFormLayout;
    // The numbers of the lists do not follow the rows: the tax office reads list 2, the business
    // register list 1 and the health insurance list 3.
    addAsutus(asutForm, "Maksuamet", "MAKSUAMETI_ASUTUS", m_mainData.classifiers().dsAmetiAsut2LU());
    addAsutus(asutForm, "Äriregister", "ARIREGISTRI_ASUTUS", m_mainData.classifiers().dsAmetiAsut1LU());
    addAsutus(asutForm, "Haigekassa", "HAIGEKASSA_ASUTUS", m_mainData.classifiers().dsAmetiAsut3LU());
    layout->addLayout(asutForm);
    auto* form = new QFormLayout;
    QLineEdit* viitenr = addEdit(form, "Üldine viitenumber:", "MAKSU_VIITENR_YLDINE");
    // addRow made the label itself, so it has to be asked back from the form before it can be set
    // in bold.
    if (QWidget* l = form->labelForField(viitenr))
        makeBold(l);
    addEdit(form, "Regulatsiooniriik:", "REGUL_RIIGI_KOOD", true);
    // In the fixed-assets kind these fields are not made at all. That is possible because no
    // member points to them; controls that are used later through a member are hidden instead.
    if (m_kind != TFirmaCardKind::FixedAssets) {
        addDate(form, "OSS erikord alates: kp", "OSS_ERIKORD_ALATES");
        addDate(form, "kuni:", "OSS_ERIKORD_KUNI");
        addDate(form, "IOSS erikord alates kp:", "IOSS_ERIKORD_ALATES");
        addDate(form, "kuni:", "IOSS_ERIKORD_KUNI");
        addEdit(form, "VOES erikorra number:", "VOES_NR");
        addEdit(form, "IOSS erikorra number:", "IOSS_NR");
    }
    // Adding the finished form to the page also gives the page its edits, which were made without
    // a parent.
    layout->addLayout(form);
    auto* caption = new QLabel(_("Maksuliigid:"), page);
    makeBold(caption);
    layout->addWidget(caption);
    // Read-only in both forms of the card: the grid opens no editor and the model is set to refuse
    // changes.
    grMaksuLiigid = makeGrid(m_dsMaksuLiigid,
                             {QStringLiteral("ML_GR_KOOD"), QStringLiteral("ML_GR_NIMI"),
                              QStringLiteral("MAKSU_VIITENUMBER"), QStringLiteral("VIIVISE_VIITENUMBER")},
                             "grMaksuLiigid", true);
    layout->addWidget(grMaksuLiigid, 1);
    return page;
}

QWidget* TfmFirma::buildKapital() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    addEdit(form, "Kapitali liik:", "KAPITALI_LIIK_NIMI", true);
    layout->addLayout(form);
    // What one box of the tab needs: its title, the field with the number of units, the field with
    // their value and the label of that second field.
    struct Group {
        const char* caption;
        const char* count;
        const char* values;
        const char* valuesCaption;
    };
    // The texts stay untranslated in the table, since the loop and addEdit translate them. The two
    // share groups have a label in the singular and the two others one in the plural, so the label
    // is part of each row.
    const Group groups[] = {
        {"Aktsiad", "AKTSIAD_ARV", "AKTSIAD_VAARTUS", "Nimiväärtus:"},
        {"Registreerimata aktsiad", "AKTSIAD_ARV_REGTA", "AKTSIAD_VAARTUS_REGTA", "Nimiväärtus:"},
        {"Osad", "OSAKUD_ARV", "OSAKUD_NIMIVAARTUSED", "Nimiväärtused:"},
        {"Registreerimata osad", "OSAKUD_ARV_REGTA", "OSAKUD_NIMIVAARTUSED_REGTA", "Nimiväärtused:"},
    };
    for (const Group& g : groups) {
        auto* box = new QGroupBox(_(g.caption), page);
        auto* boxForm = new QFormLayout(box);
        addEdit(boxForm, "Arv:", g.count);
        addEdit(boxForm, g.valuesCaption, g.values);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

QWidget* TfmFirma::buildPohivara() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* per = new QGroupBox(_("Põhivara amordi arvestamise periood:"), page);
    per->setObjectName(QStringLiteral("rgPV_AMORDI_PER"));
    auto* perLayout = new QHBoxLayout(per);
    perLayout->addWidget(new QRadioButton(_("Kuu"), per));
    perLayout->addWidget(new QRadioButton(_("Päev"), per));
    // The month button comes first and is stored as "0", the day button as "1"; the order of the
    // buttons above has to match.
    m_controls->bindRadioGroup(per, &m_mainData.firmad().dsFirmad(), QStringLiteral("PV_AMORDI_PER"),
                               {QStringLiteral("0"), QStringLiteral("1")});
    layout->addWidget(per);
    auto* caption = new QLabel(_("Põhivara arvelevõtu alampiir:"), page);
    makeBold(caption);
    layout->addWidget(caption);
    auto* nav = new zq::db::THDBNavigator(page);
    nav->setObjectName(QStringLiteral("navPvArveleAlamp"));
    nav->setDataSource(m_dsPvArveleAlamp);
    layout->addWidget(nav);
    layout->addWidget(
        makeGrid(m_dsPvArveleAlamp,
                 {QStringLiteral("KEHTIV_ALATES"), QStringLiteral("SUMMA"), QStringLiteral("VAL_KOOD")},
                 "grPvArveleAlamp", false),
        1);
    return page;
}

QWidget* TfmFirma::buildLisainfo() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    addHeader(layout, page);
    auto* edi = new QGroupBox(_("EDI"), page);
    auto* ediForm = new QFormLayout(edi);
    addEdit(ediForm, "GLN:", "FIR_GLN");
    addEdit(ediForm, "Telema ID:", "FIR_TELEMA_ID");
    layout->addWidget(edi);
    auto* form = new QFormLayout;
    addEdit(form, "Vaikimisi KTTY2020ap (CN8):", "CN8", true);
    // Built without addEdit because the label is needed as a member too: TfmAktiivneFirma hides
    // the edit and its label together.
    dbeINV_APIKEY = new QLineEdit(page);
    dbeINV_APIKEY->setObjectName(QStringLiteral("dbeINV_APIKEY"));
    m_controls->bind(dbeINV_APIKEY, &m_mainData.firmad().dsFirmad(), QStringLiteral("INV_APIKEY"));
    lblINV_APIKEY = new QLabel(_("Inventuuri API võti:"), page);
    form->addRow(lblINV_APIKEY, dbeINV_APIKEY);
    layout->addLayout(form);
    cbMAKSE_T_ETTEM_TEHING = new QCheckBox(_("Keeruline maksetingimus (ettemaksud ja tehingud)"), page);
    cbMAKSE_T_ETTEM_TEHING->setObjectName(QStringLiteral("cbMAKSE_T_ETTEM_TEHING"));
    // The last two arguments are the stored values for checked and unchecked, "1" and "0".
    m_controls->bind(cbMAKSE_T_ETTEM_TEHING, &m_mainData.firmad().dsFirmad(),
                     QStringLiteral("MAKSE_T_ETTEM_TEHING"), QStringLiteral("1"), QStringLiteral("0"));
    layout->addWidget(cbMAKSE_T_ETTEM_TEHING);
    cbFIR_CHECK_ID_CARD = new QCheckBox(_("Kontrolli id-kaardilt kasutaja  isikukoodi"), page);
    cbFIR_CHECK_ID_CARD->setObjectName(QStringLiteral("cbFIR_CHECK_ID_CARD"));
    m_controls->bind(cbFIR_CHECK_ID_CARD, &m_mainData.firmad().dsFirmad(),
                     QStringLiteral("FIR_CHECK_ID_CARD"), QStringLiteral("1"), QStringLiteral("0"));
    // Hidden and not left out, because TfmAktiivneFirma uses the pointer whatever the kind of
    // card.
    cbFIR_CHECK_ID_CARD->setVisible(m_kind != TFirmaCardKind::FixedAssets);
    layout->addWidget(cbFIR_CHECK_ID_CARD);
    layout->addStretch(1);
    return page;
}

// Opens the three institution lists the first time they are needed and leaves them alone if they
// are already open. The opening is guarded and the base method is called outside the guard, so the
// window still appears when a list cannot be opened.
void TfmFirma::showEvent(QShowEvent* event) {
    zq::ui::runGuarded([&] {
        for (zq::db::DataSource* list :
             {&m_mainData.classifiers().dsAmetiAsut1LU(), &m_mainData.classifiers().dsAmetiAsut2LU(),
              &m_mainData.classifiers().dsAmetiAsut3LU()})
            if (list->dataSet() && !list->dataSet()->isActive())
                list->dataSet()->open();
    });
    QDialog::showEvent(event);
}

// A change can be in three places: typed into a control but not yet in the dataset, in a dataset
// that is still editing, or in a company row already posted but not committed. The last case needs
// firmadPosted, because after a post the dataset no longer counts as editing.
bool TfmFirma::IsModified() const {
    if (m_controls->isModified())
        return true;
    // The casts give the list one common element type; the datasets are only asked for their state
    // here.
    for (zq::db::DataSet* ds : {static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirKontIsik()),
                                static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirMaksuLiigid()),
                                static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirPvArveleAlamp()),
                                static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirmad())})
        if (ds->isEditing())
            return true;
    return m_mainData.firmad().firmadPosted();
}

void TfmFirma::btOkClick() {
    // Comes first because the control being edited may still hold text the dataset has not
    // received; posting before it would lose the last entry.
    m_controls->updateRecord();
    // The company row is posted ahead of its detail rows, and datasets that are not editing are
    // skipped. If a post throws, neither the commit nor finish is reached, so the window stays
    // open with the user's data.
    for (zq::db::DataSet* ds : {static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirmad()),
                                static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirKontIsik()),
                                static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirMaksuLiigid()),
                                static_cast<zq::db::DataSet*>(&m_mainData.firmad().quFirPvArveleAlamp())})
        if (ds->isEditing())
            ds->post();
    // Taken before the commit, because afterwards the flag can no longer be relied on to tell of
    // this change.
    const bool posted = m_mainData.firmad().firmadPosted();
    m_mainData.firmad().CommitFirmad(true);
    // Names, addresses and codes used elsewhere follow the change at once.
    zq::db::QueryDataSet& firmad = m_mainData.firmad().quFirmad();
    // The program's own copy of the company data is renewed only if the card shows the company
    // that is open. The codes are compared trimmed, so one padded with blanks still matches: "AB
    // " equals "AB". The tests for an active, non-empty dataset stand before the field is read, as
    // there may be no row after the commit.
    if (posted && m_mainData.isFirmaOpen() && firmad.isActive() && !firmad.isEmpty() &&
        firmad.value(QStringLiteral("FIR_KOOD")).toString().trimmed() == m_mainData.GetFirKood().trimmed())
        m_mainData.LoadFirmaAndmed(firmad);
    finish(QDialog::Accepted);
}

void TfmFirma::btCancelClick() {
    // The controls are reset before the dataset is cancelled, so that text still pending in them
    // is not taken for a change later. The rollback then undoes what has already been posted.
    m_controls->reset();
    zq::db::QueryDataSet& firmad = m_mainData.firmad().quFirmad();
    if (firmad.isEditing())
        firmad.cancel();
    m_mainData.firmad().RollbackFirmad(true);
    finish(QDialog::Rejected);
}

// Closes the window with the given result. A close event that arrives while done is running finds
// m_closing set and passes FormCloseQuery without a question; the flag is cleared afterwards so
// that the next showing asks again.
void TfmFirma::finish(int result) {
    m_closing = true;
    done(result);
    m_closing = false;
}

// Serves both links. With regNr set it searches by the registry number, but falls back to the name
// when that field is blank: an empty number and the name "Kask" give a search for "Kask" with
// byRegNr false. The texts come from the edits, so entries not yet saved are used as well. With
// nothing to search for, nothing is opened.
void TfmFirma::lblNIMIClick(bool regNr) {
    QString text;
    bool byRegNr = false;
    if (regNr) {
        text = dbeREGNR->text().trimmed();
        byRegNr = !text.isEmpty();
    }
    if (text.isEmpty())
        text = dbeNIMI->text().trimmed();
    if (!text.isEmpty())
        m_mainData.OpenFirmaInfoOtsing(nullptr, text, byRegNr);
}

// Tells whether the window may close, after saving or dropping changes as the user chose. On Yes
// and No the button handlers have already closed the window through finish, so callers must not
// finish it a second time. If saving throws, true is never returned and the window stays.
bool TfmFirma::FormCloseQuery() {
    if (m_closing || !IsModified())
        return true;
    zq::util::DialogQuestion q;
    q.text = _("Firma andmeid on muudetud, kas salvestame ?");
    q.caption = windowTitle();
    q.buttons = zq::util::DialogButtons::YesNoCancel;
    switch (zq::util::getUserDialogs().Ask(q)) {
    case zq::util::DialogAnswer::Yes:
        btOkClick();
        return true;
    case zq::util::DialogAnswer::No:
        btCancelClick();
        return true;
    // Cancel, or any other answer, keeps the window open and the edits untouched.
    default:
        return false;
    }
}

void TfmFirma::closeEvent(QCloseEvent* event) {
    bool close = false;
    // The window closes only if the query ran to its end and agreed; an error while saving leaves
    // close false and the event is ignored.
    if (zq::ui::runGuarded([&] { close = FormCloseQuery(); }) && close) {
        // After Yes or No the window is already hidden with its result set. Calling finish again
        // would turn the Accepted of a saved card into Rejected.
        if (isVisible())
            finish(QDialog::Rejected);
        event->accept();
    } else {
        event->ignore();
    }
}

// Esc asks the same question as closing the window.
void TfmFirma::reject() {
    bool close = false;
    // finish calls done and not reject, so this does not call itself. The visibility test protects
    // the result of btOkClick here as well.
    if (zq::ui::runGuarded([&] { close = FormCloseQuery(); }) && close && isVisible())
        finish(QDialog::Rejected);
}

// The base constructor has already built the complete card; this one only takes away what a user
// of the company may not change. It relies on the member pointers, so the base must create each of
// these controls for every kind of card.
TfmAktiivneFirma::TfmAktiivneFirma(zq::maindata::TdmMainData& mainData, QWidget* owner, TFirmaCardKind kind)
    : TfmFirma(mainData, owner, kind) {
    setObjectName(QStringLiteral("fmAktiivneFirma"));
    // Two separate locks: the grid no longer opens an editor, and the model itself is set to
    // read-only.
    grKontIsik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (auto* m = qobject_cast<zq::db::DataSetModel*>(grKontIsik->model()))
        m->setReadOnly(true);
    if (auto* m = qobject_cast<zq::db::DataSetModel*>(grMaksuLiigid->model()))
        m->setReadOnly(true);
    navKontIsik->hide();
    rgFIR_OMANIK_ASUKOHT_RPTS->hide();
    // The company's code and the other system fields are the administration's.
    for (QWidget* w : m_systemFields)
        w->setEnabled(false);
    // The value stays bound to the company row and is merely not shown; the same holds for the two
    // check boxes below.
    dbeINV_APIKEY->hide();
    lblINV_APIKEY->hide();
    cbMAKSE_T_ETTEM_TEHING->hide();
    cbFIR_CHECK_ID_CARD->hide();
}

// Shows the card of the open company and waits until it is closed. The company dataset is shared
// with the rest of the program, so its SQL is only borrowed and is put back on every way out.
bool ShowOmaFirmaAndmed(zq::maindata::TdmMainData& mainData, QWidget* owner,
                        std::function<void()> pangaKontod, TFirmaCardKind kind) {
    zq::db::QueryDataSet& firmad = mainData.firmad().quFirmad();
    // Kept before anything is changed, as this is the text that Restore writes back.
    const QString fullSql = firmad.sql();
    // Stale rows of an earlier showing go; the open company's code is bound.
    for (zq::db::QueryDataSet* ds :
         {&mainData.firmad().quFirKontIsik(), &mainData.firmad().quFirMajAastad(),
          &mainData.firmad().quFirPvArveleAlamp(), &mainData.firmad().quFirMaksuLiigid()})
        ds->close();
    firmad.close();
    // The SQL is borrowed from the dataset of the active company, which selects by FIR_KOOD. The
    // dataset is closed before the change and stays closed until the data is opened again below.
    firmad.setSql(mainData.firmad().quAktiivneFirma().sql());
    firmad.setParam(QStringLiteral("FIR_KOOD"), mainData.GetFirKood());
    // Puts the dataset back in its destructor, so this also happens when opening the data or the
    // dialog throws. It is declared before the form and is therefore destroyed after it: the
    // form's grids let go of their datasets first, and only then is this one closed. The parameter
    // is cleared along with the SQL it belonged to.
    struct Restore {
        zq::db::QueryDataSet& ds;
        QString sql;
        ~Restore() {
            ds.close();
            ds.clearParams();
            ds.setSql(sql);
        }
    } restore{firmad, fullSql};
    // Has to run after the SQL was exchanged and before the form is made, so that the form finds
    // the open company's data.
    mainData.OpenKeskbaasAndmed();
    TfmAktiivneFirma form(mainData, owner, kind);
    form.setPangaKontodAction(std::move(pangaKontod));
    // True only when the card was saved, either with OK or by answering Yes to the question on
    // closing.
    return form.exec() == QDialog::Accepted;
}

} // namespace zq::shell
