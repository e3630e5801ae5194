// The panel of the transaction-types window: the controls of every setting
// of the selected transaction type, bound to its row.

#include "registers/autopost_ui/fmfirmatehingud.h"

#include "core/db/ui/datacontrols.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zq::registers {

using zq::ui::connectGuarded;
using zq::util::_;

namespace {

// One check box: its object name, the column it is bound to and its caption. The caption is kept
// as UTF-8 source text so that the tables can be constexpr; it is translated when the box is
// built.
struct Flag {
    const char* name;
    const char* field;
    const char* caption;
};

// The flags of the panel, as the user reads them from the top.
constexpr Flag kFlags[] = {
    {"cbAktiivne", "AKTIIVNE", "On aktiivne vastava(te)s lisamooduli(te)s"},
    {"cbKonteeriKohe", "KONTEERI_KOHE", "Konteeri kohe lisamooduli vastava dokumendi kinnitamisel"},
    {"cbOnIntrastat", "ON_INTRASTAT_TEHING", "On Intrastat tehing"},
    {"cbKasitsiKoostatav", "KASITSI_KOOSTATAV", "On lubatud käsitsi koostada"},
    {"cbKasitsiMuudetav", "KASITSI_MUUDETAV", "On lubatud käsitsi muuta"},
    {"cbKasitsiTuletatav", "KASITSI_TULETATAV", "Võib olla käsitsi toimetatava tuletamisprotsessi produkt"},
    {"cbAutYlearvKeelatud", "AUT_YLEARV_KEELATUD", "Automaatne ülearvutus keelatud (inv. aktile)"},
};

// One entry of a radio group or drop-down list: the text shown and the number stored. Controls are
// filled in table order and valuesOf lists the numbers in the same order, so the position is what
// ties a text to its value.
struct Choice {
    const char* text;
    int value;
};

// Here position and stored value coincide, from 0 to 6. The two tables below do not have this
// property, so code must not rely on it.
constexpr Choice kReskontra[] = {
    {"Ei kuulu reskontrasse", 0}, {"Meie võlg", 1},       {"Võlg meile", 2},
    {"Meie tasumine", 3},         {"Laekumine meile", 4}, {"Ostu ettemaksu ootus", 5},
    {"Müügi ettemaksu ootus", 6}};

// Position and value part after the fifth entry: "Palgaarvestuskaart" is at index 5 but stores 10.
constexpr Choice kKasutus[] = {{"(määramata)", 0},           {"Põhivara soetus", 1},
                               {"Põhivara ümberhindlus", 2}, {"Põhivara likvideerimine", 3},
                               {"Põhivara amort", 4},        {"Palgaarvestuskaart", 10},
                               {"Palgaorder", 11},           {"Puhkusetasueraldis", 12}};

// The order is that of the list on screen, not of the values: "Ostutellimus" stands at index 11
// and stores 3. Each value from 0 to 25 occurs once, so a stored number leads to a single item.
// Entries may be moved freely, but giving one another number changes the meaning of rows already
// stored.
constexpr Choice kTellOpt[] = {{"Ei", 0},
                               {"Müügitellimus", 1},
                               {"Müügitell.tarne (arve-stl)", 2},
                               {"M.kreedit.arve-stl", 15},
                               {"Müügitell.tarne (stl)", 5},
                               {"M.stl.arve", 19},
                               {"M.stl.vastuv.kinnitus", 7},
                               {"M.stl.vv.kinnit.arve", 8},
                               {"M.tell.tagastus", 9},
                               {"M.tagastus.teade", 17},
                               {"M.tell.tagast.kred.arve", 10},
                               {"Ostutellimus", 3},
                               {"Ostutell.tarne (arve-stl)", 4},
                               {"O.kreedit.arve-stl", 16},
                               {"Ostutell.tarne (stl)", 6},
                               {"O.stl.arve", 20},
                               {"O.stl.vastuv.kinnitus", 11},
                               {"O.stl.vv.kinnit.arve", 12},
                               {"O.tell.tagastus", 13},
                               {"O.tell.tagast.kred.arve", 14},
                               {"O.tagastus.teade", 18},
                               {"Tootmine", 21},
                               {"Pakkeleht", 23},
                               {"Tarnekorraldus", 22},
                               {"Müügipakkumine", 24},
                               {"M.ettem.arve.laek.summale", 25}};

// N is deduced from the array, so the list follows the table's length by itself. For kKasutus it
// gives "0", "1", "2", "3", "4", "10", "11", "12", in the string form the binding calls take.
template <std::size_t N> QStringList valuesOf(const Choice (&choices)[N]) {
    QStringList values;
    for (const Choice& c : choices)
        values << QString::number(c.value);
    return values;
}

// A radio group of the choices, its buttons in a column.
template <std::size_t N>
QGroupBox* radioGroup(QWidget* parent, const QString& title, const char* name, const Choice (&choices)[N]) {
    // The buttons have the box as their common parent, which in Qt makes them exclude one another.
    // They are added in table order, because the later bindRadioGroup call is given just the box
    // and the list of values.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(box);
    for (const Choice& c : choices)
        column->addWidget(new QRadioButton(_(QString::fromUtf8(c.text)), box));
    return box;
}

} // namespace

const QList<int>& TfmFirmaTehingud::tellOptValues() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. It reads the same table that fills the drop-down list, so the two cannot drift apart.
    static const QList<int> values = [] {
        QList<int> v;
        for (const Choice& c : kTellOpt)
            v << c.value;
        return v;
    }();
    return values;
}

// Builds the panel from top to bottom in a grid of seven columns: captions in column 0, fields
// from column 1, and the buttons of a description in columns 3 to 6. The returned scroll area is
// placed by buildLayout.
QWidget* TfmFirmaTehingud::buildPanel() {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* panel = new QWidget(scroll);
    panel->setObjectName(QStringLiteral("pnTehLiik"));
    auto* grid = new QGridLayout(panel);
    // Must exist before the first bind below; the builders called later use it too.
    m_controls = new zq::db::DataControls(this);
    // The next free grid row. The builders take it by reference and leave it just past what they
    // added, so calling them in another order rearranges the panel without overlaps.
    int row = 0;
    grid->addWidget(new QLabel(_("Kood:"), panel), row, 0);
    edKood = new QLineEdit(panel);
    edKood->setObjectName(QStringLiteral("edKood"));
    m_controls->bind(edKood, &m_data.dsFirTeh, QStringLiteral("TEH_LIIK_KOOD"));
    // The caption above uses row unchanged and the last widget of the line advances it. The same
    // pattern is used throughout the panel.
    grid->addWidget(edKood, row++, 1, 1, 2);
    grid->addWidget(new QLabel(_("Nimi:"), panel), row, 0);
    auto* edNimi = new QLineEdit(panel);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    m_controls->bind(edNimi, &m_data.dsFirTeh, QStringLiteral("TEH_LIIK_NIMI"));
    grid->addWidget(edNimi, row++, 1, 1, 6);
    buildDescRows(grid, row);
    buildFlags(grid, row);
    buildChoices(grid, row);
    // row is now past the last widget, so this empty row takes up spare height and the controls
    // stay together at the top.
    grid->setRowStretch(row, 1);
    scroll->setWidget(panel);
    return scroll;
}

void TfmFirmaTehingud::buildDescRows(QGridLayout* grid, int& row) {
    // The grid was created on the panel, so this is the panel; widgets made here get it as their
    // parent.
    QWidget* panel = grid->parentWidget();
    // at is the place in m_desc, columns the dataset columns of the link, and suffix the part from
    // which object names are made. For the print forms the suffix also carries the language
    // number.
    struct RowDef {
        DescRow at;
        DescColumns columns;
        const char* caption;
        const char* suffix;
    };
    const RowDef rows[] = {
        {RowEkraanivorm, zq::ledger::ekraanivormColumns(), "Ekraanivorm:", "Ekraanivorm"},
        {RowTrykivorm1, zq::ledger::trykivormColumns(TrykivormKeel::Esimene), "Trükivorm:", "Trykivorm1"},
        {RowTrykivorm2, zq::ledger::trykivormColumns(TrykivormKeel::Teine),
         "Trükivorm keeles 2:", "Trykivorm2"},
        {RowTrykivorm3, zq::ledger::trykivormColumns(TrykivormKeel::Kolmas),
         "Trükivorm keeles 3:", "Trykivorm3"},
        {RowKonteering, zq::ledger::konteeringColumns(), "Konteering:", "Konteering"},
    };
    for (const RowDef& def : rows) {
        // Stored under its DescRow, not in order of creation, since UpdateControlStates finds the
        // first two print forms by that index. The columns are set here for good and are what
        // showTypeValues later reads the name from.
        DescControls& c = desc(def.at);
        c.columns = def.columns;
        const QString suffix = QLatin1String(def.suffix);
        grid->addWidget(new QLabel(_(QString::fromUtf8(def.caption)), panel), row, 0);
        c.id = new QLineEdit(panel);
        c.id->setObjectName(QStringLiteral("edId") + suffix);
        // Read-only because a link is more than its id: the source column belongs to it, and the
        // two are changed together through the "..." and "X" buttons.
        c.id->setReadOnly(true);
        c.id->setMaximumWidth(70);
        // Only the id is bound to the row. The name field below is not, and showTypeValues fills
        // it.
        m_controls->bind(c.id, &m_data.dsFirTeh, c.columns.id);
        grid->addWidget(c.id, row, 1);
        c.name = new QLineEdit(panel);
        c.name->setObjectName(QStringLiteral("ed") + suffix);
        c.name->setReadOnly(true);
        grid->addWidget(c.name, row, 2);
        // Captures by reference, so it puts the button on the current value of row; it is used
        // only within this pass of the loop.
        const auto button = [&](const QString& text, const QString& name, int column) {
            auto* b = new QPushButton(text, panel);
            b->setObjectName(name);
            grid->addWidget(b, row, column);
            return b;
        };
        // The print forms keep the names their buttons had: the number of
        // the language at the end.
        const bool print = c.columns.kind == TehLiikDescKind::Trykivorm;
        // For "Trykivorm2" n is "2", which gives the name "btValiTrykivorm2". For the other
        // descriptions it is empty and not used.
        const QString n = print ? suffix.right(1) : QString();
        if (print) {
            c.name->setObjectName(QStringLiteral("edTrykivorm") + n);
            c.vali = button(QStringLiteral("..."), QStringLiteral("btValiTrykivorm") + n, 3);
            c.korvalda = button(QStringLiteral("X"), QStringLiteral("btKorvaldaTrykivorm") + n, 4);
            c.edit = button(_("Redigeeri"), QStringLiteral("btEditTrVorm") + n, 5);
            c.kasutus = button(_("Kasutuskohad"), QStringLiteral("btTrVormKasutus") + n, 6);
            // The digit is cast to the enum, so each suffix must end in the number of the same
            // language that def.columns was made for. Otherwise the buttons would work on another
            // language's columns than the fields beside them show.
            const TrykivormKeel keel = TrykivormKeel(n.toInt());
            // keel is captured by value, since the local is gone by the time of a click. The row
            // is named here because the handler also accepts other datasets.
            connectGuarded(c.vali, &QPushButton::clicked, this,
                           [this, keel] { btValiTrykivormClick(m_data.quFirTeh, keel); });
            connectGuarded(c.korvalda, &QPushButton::clicked, this,
                           [this, keel] { btKorvaldaTrykivormClick(keel); });
            connectGuarded(c.edit, &QPushButton::clicked, this,
                           [this, keel] { btEditTrVorm1Click(m_data.quFirTeh, keel); });
        } else {
            // What remains is the posting description or the screen form; kont tells them apart
            // for names and handlers.
            const bool kont = c.columns.kind == TehLiikDescKind::Konteering;
            c.vali = button(QStringLiteral("..."), QStringLiteral("btVali") + suffix, 3);
            c.korvalda = button(QStringLiteral("X"), QStringLiteral("btKorvalda") + suffix, 4);
            c.edit = button(_("Redigeeri"),
                            kont ? QStringLiteral("btEditKonteering") : QStringLiteral("btEditEkrVorm"), 5);
            c.kasutus =
                button(_("Kasutuskohad"),
                       kont ? QStringLiteral("btKontKasutus") : QStringLiteral("btEkrVormKasutus"), 6);
            if (kont) {
                connectGuarded(c.vali, &QPushButton::clicked, this, &TfmFirmaTehingud::btValiKonteeringClick);
                connectGuarded(c.korvalda, &QPushButton::clicked, this,
                               &TfmFirmaTehingud::btKorvaldaKonteeringClick);
                // The method is empty in this class. The virtual call is resolved at the click, so
                // the MDI variant's editor opens although the connection is made while the base
                // class is under construction.
                connectGuarded(c.edit, &QPushButton::clicked, this, [this] { btEditKonteeringClick(); });
            } else {
                connectGuarded(c.vali, &QPushButton::clicked, this,
                               &TfmFirmaTehingud::btValiEkraanivormClick);
                connectGuarded(c.korvalda, &QPushButton::clicked, this,
                               &TfmFirmaTehingud::btKorvaldaEkraanivormClick);
                connectGuarded(c.edit, &QPushButton::clicked, this, [this] { btEditEkrVormClick(); });
            }
        }
        // Copied for the lambda, which then needs neither the loop's reference nor the local
        // table.
        const DescColumns columns = c.columns;
        connectGuarded(c.kasutus, &QPushButton::clicked, this,
                       [this, columns] { btEkrVormKasutusClick(columns); });
        ++row;
    }
    btFirTehTrykiVormid = new QPushButton(_("Täiendavad trükivormid"), panel);
    btFirTehTrykiVormid->setObjectName(QStringLiteral("btFirTehTrykiVormid"));
    connectGuarded(btFirTehTrykiVormid, &QPushButton::clicked, this,
                   &TfmFirmaTehingud::btFirTehTrykiVormidClick);
    // Stands under the name fields in column 2, on a line of its own. UpdateControlStates enables
    // it for classes 1 and 2.
    grid->addWidget(btFirTehTrykiVormid, row++, 2);
}

void TfmFirmaTehingud::buildFlags(QGridLayout* grid, int& row) {
    QWidget* panel = grid->parentWidget();
    // Kept in a member, unlike the boxes below, because UpdateControlStates enables it only for a
    // row that has a posting description linked.
    cbManTyyplausend = new QCheckBox(_("On kasutuses tüüplausendi kirjeldusena zivozevmoodulis"), panel);
    cbManTyyplausend->setObjectName(QStringLiteral("cbManTyyplausend"));
    // The last two arguments are the column's values for a checked and an unchecked box; all flags
    // of the panel use "1" and "0".
    m_controls->bind(cbManTyyplausend, &m_data.dsFirTeh, QStringLiteral("MAN_TYYPLAUSEND"),
                     QStringLiteral("1"), QStringLiteral("0"));
    grid->addWidget(cbManTyyplausend, row++, 0, 1, 7);
    // A further flag needs just an entry in kFlags: the box, its binding and its line in the grid
    // follow from the table.
    for (const Flag& f : kFlags) {
        auto* box = new QCheckBox(_(QString::fromUtf8(f.caption)), panel);
        box->setObjectName(QLatin1String(f.name));
        m_controls->bind(box, &m_data.dsFirTeh, QLatin1String(f.field), QStringLiteral("1"),
                         QStringLiteral("0"));
        grid->addWidget(box, row++, 0, 1, 7);
    }
    // The stocktaking acts of both versions.
    auto* inv1 = new QGroupBox(_("Inventuur ver.1"), panel);
    inv1->setObjectName(QStringLiteral("gbInventuur1"));
    auto* inv2 = new QGroupBox(_("Inventuur ver.2"), panel);
    inv2->setObjectName(QStringLiteral("gbInventuur2"));
    // The order matters: the loop below puts the first two entries into the box of version 1 and
    // the rest into that of version 2. INV_YLE at index 1 goes left, INV_PEALE at index 2 goes
    // right. An entry added to the first group would need the limit raised in both tests.
    const Flag inv[] = {{"cbInvPuudu", "INV_PUUDU", "Puudujäägi akt"},
                        {"cbInvYle", "INV_YLE", "Ülejäägi akt"},
                        {"cbInvPeale", "INV_PEALE", "Pealekandmise akt"},
                        {"cbInvMaha", "INV_MAHA", "Mahakandmise akt"}};
    auto* l1 = new QVBoxLayout(inv1);
    auto* l2 = new QVBoxLayout(inv2);
    for (std::size_t i = 0; i < std::size(inv); ++i) {
        QGroupBox* owner = i < 2 ? inv1 : inv2;
        auto* box = new QCheckBox(_(QString::fromUtf8(inv[i].caption)), owner);
        box->setObjectName(QLatin1String(inv[i].name));
        m_controls->bind(box, &m_data.dsFirTeh, QLatin1String(inv[i].field), QStringLiteral("1"),
                         QStringLiteral("0"));
        (i < 2 ? l1 : l2)->addWidget(box);
    }
    // The two boxes share a line, in columns 0 to 2 and 3 to 6, so row advances only with the
    // second.
    grid->addWidget(inv1, row, 0, 1, 3);
    grid->addWidget(inv2, row++, 3, 1, 4);
}

// Makes a captioned drop-down list whose choice is written to field of the current transaction
// type; list supplies the rows, key the value taken from them and listFields the columns shown,
// separated by semicolons. row is passed by value here, so the caller advances it and may add more
// widgets to the same line.
QComboBox* TfmFirmaTehingud::addLookup(QGridLayout* grid, int row, const QString& caption, const char* name,
                                       const QString& field, zq::db::DataSource* list, const QString& key,
                                       const QString& listFields) {
    QWidget* panel = grid->parentWidget();
    grid->addWidget(new QLabel(caption, panel), row, 0);
    auto* combo = new QComboBox(panel);
    combo->setObjectName(QLatin1String(name));
    m_controls->bindLookup(combo, &m_data.dsFirTeh, field, list, key, listFields);
    zq::db::FetchLookupDropDownRows(combo);
    // Lets eventFilter see the keys pressed in the list. The caller has to store the returned
    // pointer in one of the members that eventFilter compares with; otherwise the delete keys have
    // no special effect there.
    combo->installEventFilter(this);
    grid->addWidget(combo, row, 1, 1, 2);
    return combo;
}

void TfmFirmaTehingud::buildChoices(QGridLayout* grid, int& row) {
    QWidget* panel = grid->parentWidget();
    QGroupBox* reskontra = radioGroup(panel, _("Reskontra"), "rgReskontra", kReskontra);
    // The values must come from the same table as the buttons, as they are matched by position.
    m_controls->bindRadioGroup(reskontra, &m_data.dsFirTeh, QStringLiteral("RES_OPT"), valuesOf(kReskontra));
    QGroupBox* kasutus = radioGroup(panel, _("Kasutus lisamoodulis"), "rgKasutus", kKasutus);
    m_controls->bindRadioGroup(kasutus, &m_data.dsFirTeh, QStringLiteral("TEH_LIIK_KASUTUS"),
                               valuesOf(kKasutus));
    grid->addWidget(reskontra, row, 0, 1, 3);
    grid->addWidget(kasutus, row++, 3, 1, 4);

    grid->addWidget(new QLabel(_("Koondav tehinguliik:"), panel), row, 0);
    auto* edKoondab = new QLineEdit(panel);
    edKoondab->setObjectName(QStringLiteral("edKoondabTehLiik"));
    m_controls->bind(edKoondab, &m_data.dsFirTeh, QStringLiteral("KOONDAB_TEH_LIIK"));
    grid->addWidget(edKoondab, row++, 1, 1, 2);

    // row is not advanced here, because the buttons "Muuda" and "Uus" belong on the same line, in
    // columns 3 and 4; the second of them advances it. The same column name serves as the field of
    // the transaction type and as the key of the menu-group list.
    dblcMenyygrupp = addLookup(grid, row, _("Menüügrupp:"), "DBLookupComboBox1",
                               QStringLiteral("DOK_MENYYGRUPP_ID"), &m_data.dsMenyyGrupid,
                               QStringLiteral("DOK_MENYYGRUPP_ID"), QStringLiteral("DOK_MENYYGRUPP_TIITEL"));
    auto* muuda = new QPushButton(_("Muuda"), panel);
    muuda->setObjectName(QStringLiteral("bMuudaMenyygrupp"));
    auto* uus = new QPushButton(_("Uus"), panel);
    uus->setObjectName(QStringLiteral("btUusMenyygrupp"));
    connectGuarded(muuda, &QPushButton::clicked, this, &TfmFirmaTehingud::bMuudaMenyygruppClick);
    connectGuarded(uus, &QPushButton::clicked, this, &TfmFirmaTehingud::btUusMenyygruppClick);
    grid->addWidget(muuda, row, 3);
    grid->addWidget(uus, row++, 4);

    // row++ hands the present line to addLookup and moves on at once, as nothing else shares it.
    // The list shows both code and name, while the code alone is stored.
    dblcIntraStatTehLiik = addLookup(grid, row++, _("Vaikimisi Intrastat tehinguliik:"),
                                     "dblcIntraStatTehLiik", QStringLiteral("ISTAT_TEH_LIIK_KOOD"),
                                     &m_data.dsIntraStatTehLiik, QStringLiteral("ISTAT_TEH_LIIK_KOOD"),
                                     QStringLiteral("ISTAT_TEH_LIIK_KOOD;ISTAT_TEH_LIIK_NIMI"));

    grid->addWidget(new QLabel(_("Vaikimisi põhivara klassif:"), panel), row, 0);
    // Its button is not connected here: the MDI variant does that in setUp, which is why the field
    // is a protected member.
    edPvkKood = new zq::db::TDBEditBtn(panel);
    edPvkKood->setObjectName(QStringLiteral("DBEditBtn1"));
    edPvkKood->setDataField(&m_data.dsFirTeh, QStringLiteral("PVK_KOOD"));
    grid->addWidget(edPvkKood, row++, 1, 1, 2);

    grid->addWidget(new QLabel(_("Tellimused:"), panel), row, 0);
    auto* tellimused = new QComboBox(panel);
    tellimused->setObjectName(QStringLiteral("cbTellOpt"));
    tellimused->setToolTip(_("Kasutus tellimuste ja tarnete süsteemis"));
    // The items are added before the binding and in table order, so index 3, "M.kreedit.arve-stl",
    // stands for the stored value 15.
    for (const Choice& c : kTellOpt)
        tellimused->addItem(_(QString::fromUtf8(c.text)));
    m_controls->bind(tellimused, &m_data.dsFirTeh, QStringLiteral("TELL_OPT"), valuesOf(kTellOpt));
    grid->addWidget(tellimused, row++, 1, 1, 2);

    // Filled for any document class, but UpdateControlStates enables it only for class 2.
    dblcEKirjaVorm = addLookup(grid, row++, _("E-kirja vorm:"), "dblcEKirjaVorm",
                               QStringLiteral("E_KIRJA_VORM_ID"), &m_data.dsEKirjaVormid,
                               QStringLiteral("E_KIRJA_VORM_ID"), QStringLiteral("E_KIRJA_VORM_NIMI"));
}

bool TfmFirmaTehingud::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first, which is what makes the cast to QKeyEvent below valid. The list of
    // order options is left out: it is a fixed table, not a look-up.
    if (event->type() == QEvent::KeyPress &&
        (watched == dblcMenyygrupp || watched == dblcIntraStatTehLiik || watched == dblcEKirjaVorm)) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool cleared = false;
        // If clearing raises, cleared stays false and the key goes on to the list as an ordinary
        // one.
        zq::ui::runGuarded(
            [&] { cleared = zq::db::ClearLookupComboOnDelete(watched, key->key(), key->modifiers()); });
        // Returning true ends the event here, so the list does not handle the same key press once
        // more after being cleared.
        if (cleared)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zq::registers
