/*
 * Builds and runs the window in which one version of a person card is viewed and edited. The
 * layout is made first with data sources that have no dataset; loading then creates the card
 * module, opens it by id and version and points the sources at its datasets. Widgets bound to the
 * master source follow the record by themselves, while the caption, the state line, the
 * sub-account number and the enabled states are recomputed by handlers. Changes go through the
 * module, and after a save or delete the window registry, if there is one, is told. Most commands
 * hand their work to the module, the lookup broker or a dialog.
 */
#include "registers/persons_ui/fmisikukaartedit.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/attd_files.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardiajalugu.h"
#include "registers/persons_ui/fmisikukaardimuutmpohjus.h"
#include "registers/persons_ui/fmisikukaartreport.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zq::persons {

using zq::ui::TLDokState;
using zq::util::_;

namespace {

// The one test for whether the card accepts changes: a new card counts as much as a stored one
// being edited.
bool muutmisel(TLDokState s) {
    return s == TLDokState::Editing || s == TLDokState::New;
}

// One bound column of the head. The label is the untranslated text, translated when the widget is
// made; date selects the date binding instead of the plain one.
struct TVali {
    const char* field;
    const char* label;
    bool date = false;
};

// The head's columns in their order on the card.
const TVali kIsikuKaardiValjad[] = {
    {"I_K_ID", "ID"},
    {"EESNIMI", "Eesnimi"},
    {"PERENIMI", "Perenimi"},
    {"TEL", "Telefon"},
    {"TEL2", "Telefon2"},
    {"E_POST", "E_post"},
    {"FAX", "Faks"},
    {"AADRESS", "Elukoht"},
    {"POSTIINDEX", "PostiIndeks"},
    {"RIIGI_KOOD", "Riik"},
    {"ISIKUKOOD", "Isikukood"},
    {"SYNNIAEG", "Sünniaeg", true},
    {"ISIK_DOK_NR", "DokNr"},
    {"ISIK_DOK_VALJASTAJA", "DokVäljastaja"},
    {"ISIK_DOK_VALJAST_RIIK", "DokVäljastRiik"},
    {"ISIK_DOK_VALJASTATUD", "DokVäljastAeg", true},
    {"ISIK_DOK_KEHTIV_KUNI", "DokKehtivKuni", true},
    {"TOOLUBA_KUNI", "Tööluba_kuni", true},
    {"ELAMISLUBA_KUNI", "Elamisluba_kuni", true},
    {"TOOSUHE_ALATES", "Töötab_alates", true},
    {"TOOSUHTE_LOPP", "Töösuhe_lõpetatud / lõpetamise_alus", true},
    {"MUUDAT_JOUST_ALATES", "Muudatuste jõust. kuup. ja alusdokumendid:", true},
    {"KOG_PENS_ALATES", "Kogum.pens.alates / -kuni", true},
    {"KOG_PENS_KUNI", "", true},
    {"PENSIONAR_ALATES", "Pensionär alates", true},
    {"OBJKL_KOOD", "Obkl"},
    {"PROJEKT_ID", "Projekt"},
    {"LEPING_ID", "Leping"},
    {"OSALUS_PROTS", "Osaluse %"},
};

} // namespace

// A new card gets -1 for id and version whatever the caller passed; SaveDocument replaces them
// with the real ones. build() must run before OpenDocument(), because bindDetails sets datasets on
// sources that build() creates. showTabs() must follow it, because it asks the card module.
TfmIsikuKaartEdit::TfmIsikuKaartEdit(zq::ui::TWindowServices& services,
                                     const TIsikuKaartAknaTeenused& teenused, QWidget* owner,
                                     const QString& eesnimi, bool isNew, int versioon, int iKId)
    : TfmMDIBaasL(services, owner, isNew)
    , m_teenused(teenused)
    , m_iKId(isNew ? -1 : iKId)
    , m_versioon(isNew ? -1 : versioon) {
    build();
    OpenDocument();
    zq::db::DataSet& card = Kaart().quIsikuKaart();
    if (State() == TLDokState::New && !eesnimi.trimmed().isEmpty()) {
        // A value can be set only while the record is being edited, so edit mode is entered first
        // unless opening a new card has already done so.
        if (!card.isEditing())
            card.edit();
        card.setValue(QStringLiteral("EESNIMI"), eesnimi);
    }
    showTabs();
    setObjectName(QStringLiteral("ISIKU_KAART"));
    UuendaPealkiri();
}

TfmIsikuKaartEdit::~TfmIsikuKaartEdit() {
    // The grids and edits let go of the datasets before the module goes.
    for (zq::db::DataSource* source : findChildren<zq::db::DataSource*>())
        source->setDataSet(nullptr);
}

// Id and version together identify a window, so two versions of one card are two different
// windows. A card not yet saved holds -1 and -1.
bool TfmIsikuKaartEdit::KasSamaKaart(int iKId, int versioon) const {
    return m_iKId == iKId && m_versioon == versioon;
}

// --- layout ---------------------------------------------------------------------

void TfmIsikuKaartEdit::build() {
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("panHead"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The binder and the sub-account source have to exist before the head and the tabs are built,
    // since those bind their widgets while creating them.
    m_controls = new zq::db::DataControls(this);
    dsIsikuAllkVast = new zq::db::DataSource(this);
    dsIsikuAllkVast->setObjectName(QStringLiteral("dsIsikuAllkVast"));
    buildHead(body);
    pcIsikuKaart = new QTabWidget(body);
    pcIsikuKaart->setObjectName(QStringLiteral("pcIsikuKaart"));
    bodyLayout->addWidget(pcIsikuKaart, 1);
    buildTabs();
    // The casts rely on the base having given the window a vertical layout and the button panel a
    // horizontal one. The body goes to index 0 with stretch 1, above what the base placed there,
    // and takes up the spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);

    // The state panel of the buttons.
    auto* row = static_cast<QHBoxLayout*>(panButtons->layout());
    lblSeisund = new QLabel(panButtons);
    lblSeisund->setObjectName(QStringLiteral("lblSeisund"));
    row->insertWidget(0, lblSeisund);
    btAjalugu = new QPushButton(_("&Ajalugu"), panButtons);
    btAjalugu->setObjectName(QStringLiteral("btAjalugu"));
    // Without auto-default, Enter pressed in a field does not fall to this button.
    btAjalugu->setAutoDefault(false);
    row->insertWidget(1, btAjalugu);
    zq::ui::connectGuarded(btAjalugu, &QPushButton::clicked, this, &TfmIsikuKaartEdit::btAjaluguClick);

    Dokument1->addSeparator();
    mnuTorRegExp = Dokument1->addAction(_("Koosta töötamise registri kanne"));
    mnuTorRegExp->setObjectName(QStringLiteral("mnuTorRegExp"));
    zq::ui::connectGuarded(mnuTorRegExp, &QAction::triggered, this, &TfmIsikuKaartEdit::mnuTorRegExpClick);

    // One menu serves both file rows. It does not know which row opened it; that is kept in
    // m_menuFail, set just before the popup. The numbers passed on are those of the switch in
    // FailiToiming: 0 opens, 2 adds, 3 removes.
    pmFail = new QMenu(this);
    pmFail->setObjectName(QStringLiteral("pmFail"));
    mnuLisaFail = pmFail->addAction(_("Lisa fail"));
    mnuLisaFail->setObjectName(QStringLiteral("mnuLisaFail"));
    mnuAvaFail = pmFail->addAction(_("Ava fail"));
    mnuAvaFail->setObjectName(QStringLiteral("mnuAvaFail"));
    mnuEemaldaFail = pmFail->addAction(_("Eemalda fail"));
    mnuEemaldaFail->setObjectName(QStringLiteral("mnuEemaldaFail"));
    zq::ui::connectGuarded(mnuLisaFail, &QAction::triggered, this, [this] { FailiToiming(m_menuFail, 2); });
    zq::ui::connectGuarded(mnuAvaFail, &QAction::triggered, this, [this] { FailiToiming(m_menuFail, 0); });
    zq::ui::connectGuarded(mnuEemaldaFail, &QAction::triggered, this,
                           [this] { FailiToiming(m_menuFail, 3); });

    // Three signals lead to one handler: a change of a single field passes that field, while
    // reloaded data or a move to another record passes null, meaning that everything must be
    // worked out again.
    connect(MasterDataSource, &zq::db::DataSource::recordChanged, this,
            [this](zq::db::Field* f) { zq::ui::runGuarded([&] { MasterDataSourceDataChange(f); }); });
    connect(MasterDataSource, &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([&] { MasterDataSourceDataChange(nullptr); }); });
    connect(MasterDataSource, &zq::db::DataSource::scrolled, this,
            [this] { zq::ui::runGuarded([&] { MasterDataSourceDataChange(nullptr); }); });
    resize(900, 680);
}

void TfmIsikuKaartEdit::buildHead(QWidget* parent) {
    auto* head = new QWidget(parent);
    head->setObjectName(QStringLiteral("panIsik"));
    auto* grid = new QGridLayout(head);
    // The row number is handed along: the first step returns the next free grid row, and the later
    // steps advance it by reference. Their order is therefore the order on the screen.
    int row = buildHeadFields(head, grid);
    buildHeadFiles(head, grid, row);
    buildHeadKinds(head, grid, row);
    static_cast<QVBoxLayout*>(parent->layout())->addWidget(head);
}

// The card's columns three to a row; the row after them.
int TfmIsikuKaartEdit::buildHeadFields(QWidget* head, QGridLayout* grid) {
    // Columns picked through the broker: their edits carry a lookup button.
    static const QStringList otsitavad = {QStringLiteral("RIIGI_KOOD"), QStringLiteral("OBJKL_KOOD"),
                                          QStringLiteral("PROJEKT_ID"), QStringLiteral("LEPING_ID")};
    int i = 0;
    for (const TVali& v : kIsikuKaardiValjad) {
        const QString field = QString::fromLatin1(v.field);
        QLineEdit* edit = nullptr;
        if (otsitavad.contains(field)) {
            auto* btn = new zq::db::TEditBtn(head);
            // The field name is captured by value, because the loop's variable is gone when the
            // button is clicked. The dataset is looked up at click time, as no module exists yet
            // while the head is built.
            connect(btn, &zq::db::TEditBtn::btnClick, this, [this, field] {
                zq::ui::runGuarded([&] { DBEditBtn1BtnClick(Kaart().quIsikuKaart(), field); });
            });
            edit = btn;
        } else {
            edit = new QLineEdit(head);
        }
        edit->setObjectName(QStringLiteral("ed") + QString::fromLatin1(v.field));
        if (v.date)
            m_controls->bindDate(edit, MasterDataSource, QString::fromLatin1(v.field));
        else
            m_controls->bind(edit, MasterDataSource, QString::fromLatin1(v.field));
        // Each entry takes a label column and an edit column. Entry 4 lands in row 1 with its
        // label in column 2 and its edit in column 3.
        const int row = i / 3, col = (i % 3) * 2;
        grid->addWidget(new QLabel(v.label[0] ? _(v.label) : QString(), head), row, col);
        grid->addWidget(edit, row, col + 1);
        ++i;
    }
    // These lookups go by the object name given in the loop and are not checked for null. Whoever
    // removes or renames one of these columns in the table must change the matching line here. The
    // id is read-only because the module supplies it.
    findChild<QLineEdit*>(QStringLiteral("edI_K_ID"))->setReadOnly(true);
    findChild<QLineEdit*>(QStringLiteral("edMUUDAT_JOUST_ALATES"))
        ->setToolTip(_("Muudatuste jõustumise kuupäev"));
    findChild<QLineEdit*>(QStringLiteral("edKOG_PENS_ALATES"))
        ->setToolTip(_("Kogumispensioni arvestamine alates"));
    edKogPensKuni = findChild<QLineEdit*>(QStringLiteral("edKOG_PENS_KUNI"));
    edKogPensKuni->setToolTip(_(
        "Kogumispensioni maksete kinnipidamise lõpukuupäev (alates sellest kuupäevast k.a makseid enam kinni "
        "ei peeta)"));
    findChild<QLineEdit*>(QStringLiteral("edPENSIONAR_ALATES"))
        ->setToolTip(_("Isik on pensionär alates kuupäevast"));
    findChild<QLineEdit*>(QStringLiteral("edOSALUS_PROTS"))
        ->setToolTip(_("Ettevõtte omaniku/osaniku korral osaluse %"));
    // Rounds up to whole rows: 29 entries fill rows 0 to 9, so the next free row is 10.
    return (i + 2) / 3;
}

// The change description, the two files and the sub-account link.
void TfmIsikuKaartEdit::buildHeadFiles(QWidget* head, QGridLayout* grid, int& row) {
    auto* memo = new QPlainTextEdit(head);
    memo->setObjectName(QStringLiteral("edMUUDAT_KIRJELDUS"));
    memo->setToolTip(_("Muudatuste alusdokumendid"));
    memo->setMaximumHeight(48);
    m_controls->bind(memo, MasterDataSource, QStringLiteral("MUUDAT_KIRJELDUS"));
    grid->addWidget(memo, row, 1, 1, 3);
    _lblTegevus = new QLabel(head);
    _lblTegevus->setObjectName(QStringLiteral("_lblTegevus"));
    grid->addWidget(_lblTegevus, row++, 4, 1, 2);

    // The two files of the card, each with its own open button and the file menu.
    const auto failiRida = [&](const char* name, const QString& label, const QString& hint,
                               TKaardiFail fail) {
        // Builds one file row and returns its edit. The name is read-only, as it changes together
        // with the stored file through the module and not by typing.
        auto* edit = new QLineEdit(head);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        // The custom policy replaces the edit's own copy and paste menu with pmFail.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        m_controls->bind(edit, MasterDataSource,
                         fail == TKaardiFail::Pilt ? QStringLiteral("ISIK_PILT_FAILINIMI")
                                                   : QStringLiteral("ISIK_DOK_FAILINIMI"));
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit, fail](const QPoint& p) {
            // Must be set before the menu opens, since the menu actions read it when they are
            // triggered.
            m_menuFail = fail;
            pmFail->popup(edit->mapToGlobal(p));
        });
        auto* lisa = new QPushButton(QStringLiteral("..."), head);
        lisa->setObjectName(QString::fromLatin1(name) + QStringLiteral("Lisa"));
        zq::ui::connectGuarded(lisa, &QPushButton::clicked, this, [this, fail] { FailiToiming(fail, 2); });
        auto* ava = new QPushButton(_("Ava"), head);
        ava->setObjectName(QString::fromLatin1(name) + QStringLiteral("Ava"));
        ava->setToolTip(hint);
        zq::ui::connectGuarded(ava, &QPushButton::clicked, this, [this, fail] { FailiToiming(fail, 0); });
        grid->addWidget(new QLabel(label, head), row, 0);
        auto* box = new QHBoxLayout;
        box->addWidget(edit, 1);
        box->addWidget(lisa);
        box->addWidget(ava);
        grid->addLayout(box, row++, 1, 1, 3);
        return edit;
    };
    edDokFail =
        failiRida("edDokFail", _("Skaneeritud dokumendifail"), _("Ava dokumendifail"), TKaardiFail::Dokument);
    edPiltFail = failiRida("edPiltFail", _("Pildifail"), _("Ava pildifail"), TKaardiFail::Pilt);

    // The sub-account link.
    edAllkontoNr = new QLineEdit(head);
    edAllkontoNr->setObjectName(QStringLiteral("edALLKONTO_NR"));
    edAllkontoNr->setReadOnly(true);
    btSeostaAllkontoga = new QPushButton(QStringLiteral("..."), head);
    btSeostaAllkontoga->setObjectName(QStringLiteral("btSeostaAllkontoga"));
    btSeostaAllkontoga->setToolTip(_("Allkonto valik"));
    btDelAllkontoSeos = new QPushButton(QStringLiteral("X"), head);
    btDelAllkontoSeos->setObjectName(QStringLiteral("btDelAllkontoSeos"));
    btDelAllkontoSeos->setToolTip(_("Eemalda allkontoga seos"));
    zq::ui::connectGuarded(btSeostaAllkontoga, &QPushButton::clicked, this,
                           &TfmIsikuKaartEdit::btSeostaAllkontogaClick);
    zq::ui::connectGuarded(btDelAllkontoSeos, &QPushButton::clicked, this,
                           &TfmIsikuKaartEdit::btDelAllkontoSeosClick);
    grid->addWidget(new QLabel(_("Allkonto nr"), head), row, 0);
    auto* ak = new QHBoxLayout;
    ak->addWidget(edAllkontoNr, 1);
    ak->addWidget(btSeostaAllkontoga);
    ak->addWidget(btDelAllkontoSeos);
    // The row is not advanced here. The link takes columns 0 and 1, and buildHeadKinds puts the
    // pension boxes into the same row from column 2 on.
    grid->addLayout(ak, row, 1);
}

// The funded-pension applications, the person's kind and flags and the
// classifiers.
void TfmIsikuKaartEdit::buildHeadKinds(QWidget* head, QGridLayout* grid, int& row) {
    // The funded-pension applications and the register check.
    static const char* const kpNames[] = {"KOG_PENS_ERI_1", "KOG_PENS_ERI_2", "KOG_PENS_ERI_3"};
    const QString kpCaptions[] = {_("Kp avaldus §67.1 (4)"), _("Kp avaldus §67.2 (1)"),
                                  _("Kp avaldus §67.3 (1)")};
    const QString kpHints[] = {
        _("Avaldus kogum.pens.maksete jätkamiseks 2010 aastal"),
        _("Avaldus kogum.pens.maksete suurendamiseks 2014...2017 aastatel"),
        _("Avaldus kogum.pens maksete ajutiseks peatamiseks 01.12.2020 ... 31.08.2021")};
    auto* kp = new QHBoxLayout;
    // Names, captions and hints are parallel arrays sharing the index k; a new box needs an entry
    // in each of them and room in cbKpEri. A ticked box stands for "1" in the column, an unticked
    // one for "0".
    for (int k = 0; k < 3; ++k) {
        cbKpEri[k] = new QCheckBox(kpCaptions[k], head);
        cbKpEri[k]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(kpNames[k]));
        cbKpEri[k]->setToolTip(kpHints[k]);
        m_controls->bind(cbKpEri[k], MasterDataSource, QString::fromLatin1(kpNames[k]), QStringLiteral("1"),
                         QStringLiteral("0"));
        kp->addWidget(cbKpEri[k]);
    }
    btKogPensKontroll = new QPushButton(QStringLiteral("?"), head);
    btKogPensKontroll->setObjectName(QStringLiteral("btKogPensKontroll"));
    btKogPensKontroll->setToolTip(_("Kontrolli isiku kogumispensioniga liitumist"));
    zq::ui::connectGuarded(btKogPensKontroll, &QPushButton::clicked, this,
                           &TfmIsikuKaartEdit::btKogPensKontrollClick);
    kp->addWidget(btKogPensKontroll);
    grid->addLayout(kp, row++, 2, 1, 4);

    // The person's kind and flags.
    auto* liik = new QWidget(head);
    liik->setObjectName(QStringLiteral("rgISIKU_SEOS_LIIK"));
    auto* liikLayout = new QHBoxLayout(liik);
    liikLayout->addWidget(new QLabel(_("Liik"), liik));
    liikLayout->addWidget(new QRadioButton(_("Töötaja"), liik));
    liikLayout->addWidget(new QRadioButton(_("Muu"), liik));
    // The values are listed in the order in which the buttons were made: "Töötaja" stores 0 and
    // "Muu" stores 1. Swapping the buttons without swapping the values would turn the meaning of
    // stored cards around.
    m_controls->bindRadioGroup(liik, MasterDataSource, QStringLiteral("ISIKU_SEOS_LIIK"),
                               {QStringLiteral("0"), QStringLiteral("1")});
    grid->addWidget(liik, row, 0, 1, 2);
    auto* flags = new QHBoxLayout;
    const std::pair<const char*, const char*> lipud[] = {{"ON_RESIDENT", "Resident"},
                                                         {"TOOKOHT_RIIGIS", "Töökoht riigis"},
                                                         {"JUHATUSE_LIIGE", "Juhatuse liige"},
                                                         {"NOUKOGU_LIIGE", "Nõukogu liige"}};
    for (const auto& [field, caption] : lipud) {
        auto* box = new QCheckBox(_(caption), head);
        box->setObjectName(QStringLiteral("cb") + QString::fromLatin1(field));
        m_controls->bind(box, MasterDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                         QStringLiteral("0"));
        flags->addWidget(box);
    }
    grid->addLayout(flags, row++, 2, 1, 4);
    // The three classifiers of the card, chosen by name; Backspace or Delete
    // clears the choice.
    auto* combos = new QHBoxLayout;
    // The register module has to be given for this window: it is used here for the classifier
    // lists and again in CreateDataModule.
    TdmIsikuKaardid& kaardid = *m_teenused.isikuKaardid;
    combos->addWidget(new QLabel(_("Dokument"), head));
    addLookupCombo(head, combos, "dblcIsikDok", QStringLiteral("ISIK_DOK_KOOD"), kaardid.quIsikuDokLiigidL(),
                   QStringLiteral("ISIK_DOK_KOOD"), QStringLiteral("ISIK_DOK_NIMI"));
    combos->addWidget(new QLabel(_("Lõpetamise alus"), head));
    addLookupCombo(head, combos, "dblcTLLopetLiik", QStringLiteral("TL_LOPET_LIIK_KOOD"),
                   kaardid.quTLLopetamLiigidL(), QStringLiteral("TL_LOPET_LIIK_KOOD"),
                   QStringLiteral("TL_LOPET_LIIK_NIMI"));
    combos->addWidget(new QLabel(_("Haridustase:"), head));
    addLookupCombo(head, combos, "dblcHaridTase", QStringLiteral("HARID_TASE_KOOD"),
                   kaardid.quHaridusTasemedL(), QStringLiteral("HARID_TASE_KOOD"),
                   QStringLiteral("HARID_TASE_NIMI"));
    grid->addLayout(combos, row, 0, 1, 6);
}

// Ties a combo to two sources: the card column that receives the key, and a source of its own for
// the list that shows the names. The list dataset belongs to the register module and must outlive
// the window's use of it.
void TfmIsikuKaartEdit::addLookupCombo(QWidget* parent, QLayout* layout, const char* name,
                                       const QString& field, zq::db::DataSet& list, const QString& keyField,
                                       const QString& nameField) {
    auto* source = new zq::db::DataSource(this);
    source->setObjectName(QStringLiteral("ds") + QString::fromLatin1(name));
    source->setDataSet(&list);
    // A read-only list: the base's save and cancel find nothing to do in it.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    zq::db::LookupComboBinding& binding =
        m_controls->bindLookup(combo, MasterDataSource, field, source, keyField, nameField);
    // The key handler keeps the address of the binding and not a copy, so the binding has to live
    // as long as the combo can receive keys.
    zq::db::LookupComboBinding* b = &binding;
    zq::ui::onKeyPress(
        combo, [this, b](QKeyEvent* key) { return ClearDBLookupOnKeyDown(b, key->key(), key->modifiers()); });
    layout->addWidget(combo);
}

void TfmIsikuKaartEdit::showTabs() {
    // Pages are found by object name, and a name without a page is passed over.
    const auto naita = [this](const char* name, bool visible) {
        if (auto* page = pcIsikuKaart->findChild<QWidget*>(QString::fromLatin1(name)))
            pcIsikuKaart->setTabVisible(pcIsikuKaart->indexOf(page), visible);
    };
    // The payroll program shows pay packages, opening balances and classes; the other one shows
    // employment suspensions and paid fees in their place. bindDetails uses the same flag, so the
    // three payroll tabs are hidden exactly when their sources stay unbound.
    const bool palk = m_teenused.palgaProgramm;
    naita("tsPalgaPaketid", palk);
    naita("tsAlgSaldod", palk);
    naita("tsKlass", palk);
    naita("tsTLPeatamised", !palk);
    naita("tsMakstudTasud", !palk);
    // Only a company under a foreign jurisdiction keeps the persons' own rates.
    naita("tsTmMaarad", Kaart().KasutabTmMaarasid());
}

// --- the base's operations ------------------------------------------------------

void TfmIsikuKaartEdit::CreateDataModule() {
    // An existing module is kept, because the data sources point at its datasets and replacing it
    // would leave them dangling.
    if (FDataModule)
        return;
    // The window itself answers the module's question about the reason for a change, through this
    // interface. The module keeps no knowledge of the dialog.
    TMuutmisePohjuseKysija* kysija = this;
    FDataModule =
        std::make_unique<TdmIsikuKaart>(*m_teenused.isikuKaardid, nullptr, m_teenused.palgaProgramm, kysija);
}

bool TfmIsikuKaartEdit::KysiMuutmisePohjus(TMuudatusePohjus& reason) {
    return TfmIsikuKaardiMuutmPohjus::Kysi(this, reason);
}

// Id and version must be in the module before Open, which is told by isNew whether to start a new
// card. The sources are connected after that, detail tables included, on each load.
bool TfmIsikuKaartEdit::LoadDocument(bool isNew) {
    TdmIsikuKaart& kaart = Kaart();
    kaart.IKId = m_iKId;
    kaart.Versioon = m_versioon;
    kaart.Open(isNew);
    MasterDataSource->setDataSet(&kaart.quIsikuKaart());
    bindDetails();
    return true;
}

// Points every detail source at its dataset in the module. A new detail table needs its pair here,
// or its grid stays empty.
void TfmIsikuKaartEdit::bindDetails() {
    TdmIsikuKaart& k = Kaart();
    const std::pair<zq::db::DataSource*, zq::db::DataSet*> pairs[] = {
        {dsAmetid, &k.quAmetid()},
        {dsHaridusTee, &k.quHaridusTee()},
        {dsYlalPeetavad, &k.quYlalPeetavad()},
        {dsTLPeatamised, &k.quTLPeatamised()},
        {dsMakstudTasud, &k.quMakstudTasud()},
        {dsLepingud, &k.quLepingud()},
        {dsVarad, &k.quVarad()},
        {dsIsikuAllkVast, &k.quIsikuAllkVast()},
        {dsMvTuluArvest, &k.quMvTuluArvest()},
        {dsTooVoimetPens, &k.quTooVoimetPens()},
        {dsIsikuPohiPuhkus, &k.quIsikuPohiPuhkus()},
        {dsIsikuTmMaarad, &k.quIsikuTmMaarad()},
        {dsPangaKontod, &k.quIsikuPangaKonto()},
    };
    for (const auto& [source, ds] : pairs)
        source->setDataSet(ds);
    // The payroll parts stay unbound where the module does not read them.
    const bool palk = m_teenused.palgaProgramm;
    dsPalgaPaketid->setDataSet(palk ? &k.quIPalgaPaketid() : nullptr);
    dsIsikuAlgSaldod->setDataSet(palk ? &k.quIsikuAlgSaldod() : nullptr);
    dsIsikuKlass->setDataSet(palk ? &k.quIsikuKlass() : nullptr);
}

// After a successful save the id and version are read back from the module, as a new card has just
// received its first ones and a changed card may have moved to another version. This comes before
// the registry is told, so that it gets the current id. The window passes itself along as the
// source of the change.
bool TfmIsikuKaartEdit::SaveDocument() {
    const bool ok = TfmMDIBaasL::SaveDocument();
    if (ok) {
        m_iKId = Kaart().IKId;
        m_versioon = Kaart().Versioon;
        if (m_teenused.aknad)
            m_teenused.aknad->uuendaKaardid(m_iKId, this);
    }
    return ok;
}

// The id stays the same here, so unlike after a save nothing is read back before the registry is
// told.
bool TfmIsikuKaartEdit::DeleteOrRestore(bool restore) {
    const bool ok = TfmMDIBaasL::DeleteOrRestore(restore);
    if (ok && m_teenused.aknad)
        m_teenused.aknad->uuendaKaardid(m_iKId, this);
    return ok;
}

// Brings everything that is not bound to a source in line with the state. It may run while the
// window has no module yet, and then does just the base's part.
void TfmIsikuKaartEdit::UpdateButtons() {
    TfmMDIBaasL::UpdateButtons();
    if (!FDataModule)
        return;
    TdmIsikuKaart& kaart = Kaart();
    zq::db::QueryDataSet& card = kaart.quIsikuKaart();
    QString tegevus;
    // 0 stands for no record. Below, a version above 0 means that a stored card is being changed;
    // a card without one has no reason for change to show.
    const int versioon =
        card.isActive() && !card.isEmpty() ? card.value(QStringLiteral("VERSIOON")).toInt() : 0;
    if (muutmisel(State()) && versioon > 0) {
        if (kaart.MuudatPohjus == TMuudatusePohjus::Taiendused)
            tegevus = _("Tegevus:") + u' ' + _("Andmete täiendamine");
        else if (kaart.MuudatPohjus == TMuudatusePohjus::Vigane)
            tegevus = _("Tegevus:") + u' ' + _("Veaparandus");
    }
    _lblTegevus->setText(tegevus);
    // Opening a file is left out of this list because it is allowed in every state. FailiToiming
    // checks the same condition again for the buttons, which are not switched here.
    const bool muuda = muutmisel(State());
    mnuLisaFail->setEnabled(muuda);
    mnuEemaldaFail->setEnabled(muuda);
    btSeostaAllkontoga->setEnabled(muuda);
    btDelAllkontoSeos->setEnabled(muuda);
    if (card.isActive() && !card.isEmpty()) {
        lblSeisund->setText(_("Seisund:") + u' ' + card.fieldByName(QStringLiteral("STATE")).displayText() +
                            u' ' + _("Versioon:") + u' ' + QString::number(versioon) + u' ' +
                            _("Koostatud:") + u' ' +
                            card.value(QStringLiteral("MADE_BY")).toString().trimmed() + u' ' +
                            card.fieldByName(QStringLiteral("MADE")).displayText());
    }
    // The number comes from the link record; without one the edit is emptied, which is how a
    // removed link disappears from the screen.
    zq::db::QueryDataSet& link = kaart.quIsikuAllkVast();
    edAllkontoNr->setText(link.isActive() && !link.isEmpty()
                              ? link.fieldByName(QStringLiteral("ALLKONTO_NR")).displayText()
                              : QString());
    UuendaPealkiri();
}

void TfmIsikuKaartEdit::RefreshData() {
    zq::db::QueryDataSet& card = Kaart().quIsikuKaart();
    // A record still being inserted has no stored row that could be read again, so it is left
    // alone.
    if (card.isActive() && card.state() != zq::db::DataSetState::Insert) {
        zq::util::TMyHourGlass cursor;
        card.refresh();
    }
}

void TfmIsikuKaartEdit::RegisterSaveControls() {
    TfmMDIBaasL::RegisterSaveControls();
    // The tab last looked at opens again.
    SaveList->AddComponent(pcIsikuKaart, QStringLiteral("pcIsikuKaart"), QString());
}

// The list is replaced and not extended. For card 125 it becomes the single entry "I_K_ID=125".
void TfmIsikuKaartEdit::FillTSParams(QStringList& list) {
    list.clear();
    list << QStringLiteral("I_K_ID=") + QString::number(m_iKId);
}

zq::ui::TfmBaasQReport* TfmIsikuKaartEdit::CreateReport() {
    return TfmIsikuKaartReport::KysiJaLoo(Services(), Kaart(), this);
}

// --- the head ------------------------------------------------------------------------

void TfmIsikuKaartEdit::UuendaPealkiri() {
    // Blank names are left out before joining, so no double space appears. First name A and last
    // name B give "Isikukaart - A B"; a new card without a name gives "Isikukaart - UUS", and with
    // names the mark follows them.
    QString caption = _("Isikukaart");
    zq::db::QueryDataSet* card = FDataModule ? &Kaart().quIsikuKaart() : nullptr;
    if (card && card->isActive() && !card->isEmpty()) {
        QStringList nimed;
        for (const char* f : {"EESNIMI", "PERENIMI"}) {
            const QString n = card->value(QString::fromLatin1(f)).toString().trimmed();
            if (!n.isEmpty())
                nimed << n;
        }
        if (!nimed.isEmpty())
            caption += QStringLiteral(" -") + u' ' + nimed.join(u' ');
    }
    if (State() == TLDokState::New)
        caption += QStringLiteral(" - ") + _("UUS");
    setWindowTitle(caption);
}

// Receives the changes of the master record. The signals are connected in build(), before the
// module exists, so both a missing module and a closed dataset are normal here and simply end the
// call.
void TfmIsikuKaartEdit::MasterDataSourceDataChange(zq::db::Field* field) {
    if (!FDataModule)
        return;
    zq::db::QueryDataSet& card = Kaart().quIsikuKaart();
    if (!card.isActive())
        return;
    const QString name = field ? field->fieldName() : QString();
    if (!field || name == u"KOG_PENS_ALATES") {
        // The pension end date and the three application boxes can be used only when a start date
        // is present. An empty dataset is tested first and counts as having none. The values
        // themselves are not cleared when the start date goes.
        const bool alates = !card.isEmpty() && !card.fieldByName(QStringLiteral("KOG_PENS_ALATES")).isNull();
        for (QCheckBox* box : cbKpEri)
            box->setEnabled(alates);
        edKogPensKuni->setEnabled(alates);
    }
    if (!field || name == u"EESNIMI" || name == u"PERENIMI")
        UuendaPealkiri();
}

// Lets the broker choose a value for one column, working on the card's own transaction. Both the
// head's lookup buttons and the job grid come here. An unknown column or a missing broker ends the
// call quietly.
void TfmIsikuKaartEdit::DBEditBtn1BtnClick(zq::db::DataSet& ds, const QString& field) {
    zq::db::Field* f = ds.findField(field);
    if (!f || !m_teenused.otsija)
        return;
    m_teenused.otsija->LookupForField(f, QString(), false, &Kaart().trIsikuKaart());
}

void TfmIsikuKaartEdit::DBGrid1EditButtonClick() {
    DBEditBtn1BtnClick(Kaart().quAmetid(), QStringLiteral("AMET_KOOD"));
}

// --- files ----------------------------------------------------------------------------

void TfmIsikuKaartEdit::FailiToiming(TKaardiFail fail, int operation) {
    // Opening, operation 0, works in every state; adding and removing need a card being changed.
    // This check matters for the "..." buttons, which stay enabled in a card that is only viewed.
    if (operation != 0 && !muutmisel(State()))
        return;
    switch (operation) {
    case 0:
        avaFail(fail);
        break;
    case 2:
        lisaFail(fail);
        break;
    case 3:
        Kaart().EemaldaFail(fail);
        break;
    default:
        break;
    }
}

void TfmIsikuKaartEdit::lisaFail(TKaardiFail fail) {
    QFileDialog dialog(this, _("Faili lisamine andmebaasi"));
    dialog.setObjectName(QStringLiteral("odLisaFail"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile mode allows a single file, so the first entry is the whole choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Kaart().LisaFail(fail, dialog.selectedFiles().constFirst());
}

// Opening works on a copy: the stored file is first written to a place the user chooses and is
// then opened from there. Without a stored file nothing happens.
void TfmIsikuKaartEdit::avaFail(TKaardiFail fail) {
    TdmIsikuKaart& kaart = Kaart();
    if (!kaart.OnFail(fail))
        return;
    // The stored name is only a proposal: its folder parts never count.
    const QString nimi = zq::maindata::SafeAttachmentFileName(kaart.FailiNimi(fail));
    QFileDialog dialog(this, _("Faili salvestamine andmebaasist kettale"));
    dialog.setObjectName(QStringLiteral("sdSalvestaFail"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet, which is the usual case when
    // saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(nimi);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The copy is written before the opener is looked at. Without an opener the command therefore
    // still saves the file and stops there; a failed write opens nothing.
    if (!kaart.SalvestaFail(fail, path) || !m_teenused.avaja)
        return;
    // The kind is judged by the path the user chose, since that name is the one to be opened. For
    // an unknown kind the question is preset to No, and refusing leaves the saved copy on the
    // disk.
    if (!zq::maindata::isKnownDocumentKind(path) &&
        !zq::util::getUserDialogs().askYesNo(_("Fail '%s' ei ole tuntud dokumendiliiki. Avame selle ikkagi?")
                                                 .replace(QStringLiteral("%s"), QFileInfo(path).fileName()),
                                             windowTitle(), zq::util::DialogAnswer::No))
        return;
    m_teenused.avaja->OpenFile(path);
}

// --- commands ---------------------------------------------------------------------------

void TfmIsikuKaartEdit::btAjaluguClick() {
    // A card not yet saved has the id -1 and so no versions to list.
    if (m_iKId <= 0 || !m_teenused.isikuKaardid)
        return;
    TdmIsikuKaardid& kaardid = *m_teenused.isikuKaardid;
    TfmIsikuKaardiAjalugu list(Services(), this, kaardid, m_iKId, true, 0, &kaardid.trIsikuKaardid());
    // The query has to run before exec, so that the versions are there when the list appears.
    list.AfterConstruction();
    list.RunQuery(true);
    if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
        return;
    // Choosing the version already shown here opens nothing. Another one goes to the window
    // registry and this window stays as it is; without a registry the choice has no effect.
    if (list.ResultVersioon != m_versioon && m_teenused.aknad)
        m_teenused.aknad->avaKaart(list.ResultKey.toInt(), list.ResultVersioon);
}

void TfmIsikuKaartEdit::btSeostaAllkontogaClick() {
    if (!m_teenused.otsija)
        return;
    // The pointer is copied to a local so that the callback holds the registry and not this
    // window. Without a registry the module receives an empty function, which it must test before
    // calling.
    TIsikuKaartAknad* aknad = m_teenused.aknad;
    Kaart().SeostaAllkontoga(*m_teenused.otsija,
                             aknad ? std::function<void(int, int)>(
                                         [aknad](int iKId, int versioon) { aknad->avaKaart(iKId, versioon); })
                                   : std::function<void(int, int)>());
    // Needed because the sub-account edit is filled by hand and would otherwise show the old
    // number.
    UpdateButtons();
}

void TfmIsikuKaartEdit::btDelAllkontoSeosClick() {
    zq::db::QueryDataSet& link = Kaart().quIsikuAllkVast();
    // With no link there is nothing to confirm, so the question is not asked. A link record
    // without a number counts as none.
    if (!link.isActive() || link.isEmpty() || link.fieldByName(QStringLiteral("ALLKONTO_NR")).isNull())
        return;
    if (!zq::util::getUserDialogs().askOkCancel(_("Eemaldame isiku-allkonto seose?"), _("Kinnita")))
        return;
    link.deleteRecord();
    UpdateButtons();
}

void TfmIsikuKaartEdit::btKogPensKontrollClick() {
    if (!m_teenused.isikuKaardid)
        return;
    zq::util::TMyHourGlass cursor;
    // The module is told whether the card is currently open for changes, along with the record
    // itself and the caption for its messages.
    m_teenused.isikuKaardid->KontrolliKogumPensInfo(Kaart().quIsikuKaart(), muutmisel(State()), nullptr,
                                                    windowTitle(), true);
}

void TfmIsikuKaartEdit::mnuTorRegExpClick() {
    if (!m_teenused.isikuKaardid)
        return;
    zq::util::TMyHourGlass cursor;
    zq::db::QueryDataSet& ametid = Kaart().quAmetid();
    QString kood;
    if (ametid.isActive() && !ametid.isEmpty()) {
        // The entry is made with the code of the first job in the dataset's order, and going there
        // also moves the job grid's cursor. A card without jobs passes an empty code.
        ametid.first();
        kood = ametid.value(QStringLiteral("AMET_KOOD")).toString().trimmed();
    }
    m_teenused.isikuKaardid->KoostaTorKanne(Kaart().quIsikuKaart(), windowTitle(), kood);
}

} // namespace zq::persons
