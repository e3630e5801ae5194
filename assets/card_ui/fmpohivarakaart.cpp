/*
 * Builds and runs the window of one fixed asset: the asset's pages above, its components' pages
 * below, the act buttons in the bar. The data fields of both parts share the list m_fields;
 * showAsset and showKomponent fill them from the card's data, readEdits and readKomponent take the
 * typed text back. The component fields hold one component at a time, the one m_kompRow points to,
 * so a change of component goes through moveKomponent, which stores the typed values first. The
 * upper pages have to be built before the lower ones, and both before OpenDocument fills them.
 */
#include "assets/card_ui/fmpohivarakaart.h"

#include "assets/card_ui/pohivarakaartdok.h"
#include "assets/card_ui/pv_kaardi_manused.h"
#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpohivarakaart.h"
#include "assets/data/pv_sendid.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/attachments/attd_desktop.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zq::assets {

using zq::util::_;
using zq::util::EZQError;

namespace {

// valueText writes dates in this format and parseValue reads them back in it. The two have to
// agree, or a date nobody touched would be refused when readEdits takes the fields over.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
// The object classifiers' look-up kind.
constexpr int kObjKlLiik = 82;

// A figure's text; money with two decimals.
QString valueText(const QVariant& v, const QString& column = {}) {
    // A missing value shows as an empty field, never as 0; parseValue turns the empty text back
    // into a null value, so the two stay distinct through an edit.
    if (v.isNull() || !v.isValid())
        return {};
    // The column decides first: 1234.5 in a money column becomes grouped text with two decimals. A
    // money column whose value does not convert to a Decimal falls through to the tests by type
    // below.
    if (PvOnRaha(column))
        if (const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v))
            return zq::db::formatNumber(QStringLiteral("#,##0.00"), *d);
    // A Decimal of a column that is not money, such as a rate or a resource, keeps its own digits
    // and gets no forced decimals.
    if (v.canConvert<zq::Decimal>() && v.userType() == qMetaTypeId<zq::Decimal>())
        return zq::db::plainNumberText(v.value<zq::Decimal>());
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(kDateFormat);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    // Other types go by their string form. The trim drops the padding of stored codes, which would
    // otherwise land in the edit fields and in comparisons with empty text.
    return v.toString().trimmed();
}

// Starts with no rows; the callers set the column count by the titles they give. Rows are selected
// whole and one at a time, because the handlers work with the grid's current row as one record.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A component's figure as shown, and its text.
QVariant shownValue(const TPvKomponent& c, const QString& column) {
    // The figure is worked out through a getter by column name, so that the rule for one column
    // can look at the component's other sums. A column missing from sums answers an invalid value,
    // which valueText shows as empty.
    return PvNaidatavVaartus(column, [&c](const QString& name) { return c.sums.value(name); });
}
QString shown(const TPvKomponent& c, const QString& column) {
    return valueText(shownValue(c, column), column);
}

// The item has no editable flag, so its text cannot be changed in the grid. The item belongs to
// the caller until setItem hands it to the table.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

// The order of the steps matters: the widgets have to exist before OpenDocument, since
// LoadDocument writes into the fields and grids at once. The data module and the services are kept
// by reference or pointer and have to outlive the card.
TfmPohiVaraKaart::TfmPohiVaraKaart(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                   TPvKaardiTeenused* teenused, bool isNew, int pvId, QWidget* owner)
    : TfmMDIBaasL(services, owner, isNew)
    , m_pohiVarad(pohiVarad)
    , m_teenused(teenused)
    , m_pvId(pvId) {
    setObjectName(QStringLiteral("fmPohiVaraKaart"));
    btKustuta->show();
    buildActButtons();
    buildUpperPages();
    buildLowerPages();
    // Files dropped anywhere on the card (a mail client's too) are attached.
    auto* drop =
        new zq::ui::TAttdDropTarget(this, [this](const QStringList& files) { tdtDropManusDropFiles(files); });
    drop->Watch(this);
    OpenDocument();
}

// The document windows the card opened go with it, before its actions.
TfmPohiVaraKaart::~TfmPohiVaraKaart() {
    // Done here because the members of this class still exist; left to Qt, the children would be
    // deleted by the base destructor, after those members are gone. Only direct children are
    // listed: a window nested in another goes with its parent and must not be deleted twice.
    qDeleteAll(findChildren<zq::ui::TfmManusDok*>(QString(), Qt::FindDirectChildrenOnly));
}

TdmPohiVaraKaartDok& TfmPohiVaraKaart::dok() const {
    // The cast is unchecked and relies on CreateDataModule, which puts no other type into
    // FDataModule. It needs the module to exist, so code that may run earlier, like setCaption,
    // tests FDataModule first.
    return static_cast<TdmPohiVaraKaartDok&>(*FDataModule);
}

TdmPohiVaraKaart& TfmPohiVaraKaart::Kaart() const {
    return dok().Kaart();
}

// --- layout ----------------------------------------------------------------------

// The card's content goes above the button bar in place of the base's
// stretch, so that the pages take the window's height.
int TfmPohiVaraKaart::sisuKoht() {
    // Works by side effect: with a stretch at index 3 and the bar at 4, the stretch is deleted and
    // 3 is returned, the place where the content goes. Without a stretch before the bar nothing is
    // removed and the bar's own index is returned, which also puts the content just above the bar.
    const int i = layout()->indexOf(panButtons);
    if (i > 0 && layout()->itemAt(i - 1)->spacerItem()) {
        // takeAt gives the layout item to the caller, so it has to be deleted here.
        delete layout()->takeAt(i - 1);
        return i - 1;
    }
    return i;
}

void TfmPohiVaraKaart::buildActButtons() {
    auto* bar = static_cast<QHBoxLayout*>(panButtons->layout());
    auto make = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, panButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Keeps the Enter key in a field from pressing an act button, which would start a new act
        // unasked.
        b->setAutoDefault(false);
        return b;
    };
    btLisaKomponent =
        make("btLisaKomponent", _("Lisa komponent"), _("Uue põhivarakomponendi lisamine / arvelevõtt"));
    btYmberhindlus = make("btYmberhindlus", _("Ümberhindlus"), _("Põhivara (-komponendi) ümberhindlus"));
    btArveltMaha = make("btArveltMaha", _("Arvelt maha"), _("Põhivara (-komponendi) arvelt mahavõtmine"));
    btKoostaAmordiakt = make("btKoostaAmordiakt", _("Koosta amordiakt"),
                             _("Põhivara (-komponendi) amordiakti käsitsi koostamine"));
    int at = 0;
    // Inserted from index 0 on, so the four buttons and then the tick box at index 4 stand before
    // the buttons the base has already put on the bar.
    for (QPushButton* b : {btLisaKomponent, btYmberhindlus, btArveltMaha, btKoostaAmordiakt})
        bar->insertWidget(at++, b);
    cbLihtPohiVKaart = new QCheckBox(_("Lihtsustatud vaade"), panButtons);
    cbLihtPohiVKaart->setObjectName(QStringLiteral("cbLihtPohiVKaart"));
    bar->insertWidget(at, cbLihtPohiVKaart);

    mnuKoostaAkt = Dokument1->addMenu(_("Koosta akt"));
    mnuKoostaAkt->setObjectName(QStringLiteral("mnuKoostaAkt"));
    // Each act can be started from the menu and from its button. Both go to mnuKoostaAktClick with
    // the same kind number, so a new act needs a row here and a button, and nothing else in this
    // method's wiring.
    const struct {
        const char* name;
        const char* caption;
        int liik;
        QPushButton* button;
    } acts[] = {{"mnuKoostaPvKompArveleAkt", "Uue põhivarakomponendi arvelevõtt", 1, btLisaKomponent},
                {"mnuKoostaYmberHindlAkt", "Ümberhindlus", 2, btYmberhindlus},
                {"mnuKoostaArveltMahaAkt", "Arvelt maha", 3, btArveltMaha},
                {"mnuKoostaAmordiAkt", "Amort", 4, btKoostaAmordiakt}};
    for (const auto& a : acts) {
        QAction* item = mnuKoostaAkt->addAction(_(a.caption));
        item->setObjectName(QString::fromLatin1(a.name));
        // Copied to a local so that the lambdas hold the number itself; the table is gone when
        // this method returns.
        const int liik = a.liik;
        zq::ui::connectGuarded(item, &QAction::triggered, this, [this, liik] { mnuKoostaAktClick(liik); });
        zq::ui::connectGuarded(a.button, &QPushButton::clicked, this,
                               [this, liik] { mnuKoostaAktClick(liik); });
    }
    zq::ui::connectGuarded(cbLihtPohiVKaart, &QCheckBox::toggled, this, [this] { cbLihtPohiVKaartClick(); });
}

// The grid comes back through g, which the caller reuses for page after page. Fields added after
// the next call therefore land on the new page's grid.
QWidget* TfmPohiVaraKaart::fieldPage(QWidget* parent, const char* name, QGridLayout*& g) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    g = new QGridLayout(page);
    return page;
}

TfmPohiVaraKaart::Vali& TfmPohiVaraKaart::addField(QWidget* page, QGridLayout* g, int row, int col,
                                                   const QString& caption, const QString& column,
                                                   ValiLiik liik, bool muudetav, bool komponent,
                                                   const char* lookup) {
    // A field takes two grid columns, the label at col and the edit at col + 1, which is why
    // callers step col by 2; a flag's box spans both. All fields start locked and only setEditable
    // opens those marked muudetav.
    Vali v;
    v.column = column;
    v.liik = liik;
    v.muudetav = muudetav;
    v.komponent = komponent;
    // Columns such as LEPING_ID, PROJEKT_ID and ALLKONTO_NUMBER exist for the asset and for the
    // component. The prefix keeps the object names apart: dbedLEPING_ID and dbedKompLEPING_ID.
    const QString prefix = komponent ? QStringLiteral("Komp") : QString();
    // A flag has a box but no label and no edit, so code that walks m_fields has to test box
    // before it touches the other two.
    if (liik == ValiLiik::Lipp) {
        v.box = new QCheckBox(caption, page);
        v.box->setObjectName(QStringLiteral("cb") + prefix + column);
        v.box->setEnabled(false);
        g->addWidget(v.box, row, col, 1, 2);
    } else {
        v.label = new QLabel(caption, page);
        v.label->setObjectName(QStringLiteral("lb") + prefix + column);
        if (lookup) {
            auto* e = new zq::db::TEditBtn(page);
            const QString name = QString::fromLatin1(lookup);
            // The column name and the flag are captured by value, not the Vali, whose address
            // could change as m_fields grows. The lookup text only chooses the handler: "allkonto"
            // has its own, anything else goes by the column.
            zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, name, column, komponent] {
                if (name == QLatin1String("allkonto"))
                    dbedAllKontoBtnClick(komponent);
                else
                    dbedLookupBtnClick(column, komponent);
            });
            v.edit = e;
        } else {
            v.edit = new QLineEdit(page);
        }
        v.edit->setObjectName(QStringLiteral("dbed") + prefix + column);
        v.edit->setReadOnly(true);
        g->addWidget(v.label, row, col);
        g->addWidget(v.edit, row, col + 1);
    }
    m_fields.push_back(v);
    // The reference points into the vector, so it is good for immediate use only; a later addField
    // that makes the vector grow leaves it dangling.
    return m_fields.back();
}

void TfmPohiVaraKaart::buildUpperPages() {
    pgPvKomplekt = new QTabWidget(this);
    pgPvKomplekt->setObjectName(QStringLiteral("pgPvKomplekt"));
    // Room for the fields of both the upper and the lower pages, so that adding them does not move
    // the entries already made.
    m_fields.reserve(80);
    QGridLayout* g = nullptr;
    using L = ValiLiik;

    tsPohiVaraAndmed = fieldPage(pgPvKomplekt, "tsPohiVaraAndmed", g);
    addField(tsPohiVaraAndmed, g, 0, 0, _("PvID"), QStringLiteral("PV_ID"), L::Arv, false);
    addField(tsPohiVaraAndmed, g, 1, 0, _("Põhivara nimi"), QStringLiteral("PV_NIMI"), L::Tekst, true);
    addField(tsPohiVaraAndmed, g, 2, 0, _("Põhivara nimi teises keeles"), QStringLiteral("PV_NIMI_2"),
             L::Tekst, true);
    addField(tsPohiVaraAndmed, g, 3, 0, _("Kirjeldus"), QStringLiteral("PV_KIRJELDUS"), L::Tekst, true);
    addField(tsPohiVaraAndmed, g, 4, 0, _("Põhivara grupp"), QStringLiteral("PV_GR_KOOD"), L::Tekst, true,
             false, "field");
    addField(tsPohiVaraAndmed, g, 5, 0, _("Objekt:"), QStringLiteral("OBJKL_KOOD"), L::Tekst, true, false,
             "field");
    addField(tsPohiVaraAndmed, g, 6, 0, _("Leping"), QStringLiteral("LEPING_ID"), L::Arv, true, false,
             "field");
    addField(tsPohiVaraAndmed, g, 7, 0, _("Projekt"), QStringLiteral("PROJEKT_ID"), L::Arv, true, false,
             "field");
    addField(tsPohiVaraAndmed, g, 0, 2, _("Esmane arvelevõtt"), QStringLiteral("ESMANE_ARVEL_ALATES"),
             L::Kuup, true);
    addField(tsPohiVaraAndmed, g, 1, 2, _("ArvelAlates"), QStringLiteral("ARVEL_ALATES"), L::Kuup, false);
    addField(tsPohiVaraAndmed, g, 2, 2, _("ArvelKuni"), QStringLiteral("ARVEL_KUNI"), L::Kuup, false);
    addField(tsPohiVaraAndmed, g, 3, 2, _("Ressursiühik"), QStringLiteral("RESURSI_YHIK"), L::Tekst, false);
    addField(tsPohiVaraAndmed, g, 4, 2, _("Res.kulu sisest.nõutav"), QStringLiteral("RES_KULU_SISEST"),
             L::Lipp, false);
    addField(tsPohiVaraAndmed, g, 5, 2, _("Amordipõhimõte"), QStringLiteral("AP_KOOD"), L::Tekst, false);
    addField(tsPohiVaraAndmed, g, 6, 2, _("Hindamise meetod"), QStringLiteral("HINDAMISE_MEETOD"), L::Arv,
             false);
    // The figures are in the company's base currency.
    addField(tsPohiVaraAndmed, g, 7, 2, _("Esitusvaluuta:"), QStringLiteral("ESITUS_VAL"), L::Tekst, false);
    // The navigator of the components.
    auto* nav = new QHBoxLayout;
    const struct {
        const char* name;
        const char* text;
        const char* hint;
    } buttons[] = {{"btKompFirst", "|<", "Esimene komponent"},
                   {"btKompPrior", "<", "Eelmine komponent"},
                   {"btKompNext", ">", "Järgmine komponent"},
                   {"btKompLast", ">|", "Viimane komponent"},
                   {"btKompRefresh", "↻", "Värskenda komponendi andmeid"}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(tsPohiVaraAndmed);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setText(QString::fromUtf8(buttons[i].text));
        b->setToolTip(_(buttons[i].hint));
        nav->addWidget(b);
        // The lambda takes only the index, as the table of buttons does not outlive this method.
        zq::ui::connectGuarded(b, &QToolButton::clicked, this, [this, i] {
            const int n = int(Kaart().components().size());
            // Each of the two calls has its own state test: while editing, readKomponent takes
            // over the typed values and RefreshData does nothing; on a saved card readKomponent
            // does nothing and the figures are read again.
            if (i == 4) {
                readKomponent();
                RefreshData();
                return;
            }
            // The target may lie outside the list, -1 before the first or n after the last;
            // moveKomponent clamps it, and returns at once when there are no components.
            const int target = i == 0   ? 0
                               : i == 1 ? currentKomponent() - 1
                               : i == 2 ? currentKomponent() + 1
                                        : n - 1;
            moveKomponent(target);
        });
    }
    nav->addStretch(1);
    g->addLayout(nav, 8, 0, 1, 4);
    g->setRowStretch(9, 1);
    pgPvKomplekt->addTab(tsPohiVaraAndmed, _("Põhivara andmed"));

    tsKonteerimiseErisused = fieldPage(pgPvKomplekt, "tsKonteerimiseErisused", g);
    lbSelgitus =
        new QLabel(_("Kui on vaja erinevat põhivara grupi juures näidatust:"), tsKonteerimiseErisused);
    lbSelgitus->setObjectName(QStringLiteral("lbSelgitus"));
    QFont italic = lbSelgitus->font();
    italic.setItalic(true);
    lbSelgitus->setFont(italic);
    g->addWidget(lbSelgitus, 0, 0, 1, 2);
    const struct {
        const char* caption;
        const char* column;
    } overrides[] = {
        {"Amordi tehinguliik", "AMORT_TEH_LIIK"},        {"Amordi kulukonto", "AMORDI_KULUKONTO"},
        {"Ümberhindl.teh.liik", "YH_TEH_LIIK"},          {"Ümberhindl.kulukonto", "YH_KULUKONTO"},
        {"Ümberhindl.tulukonto", "YH_TULUKONTO"},        {"Pv.aktivakonto", "PV_AKTIVAKONTO"},
        {"Pv.kontraaktivakonto", "PV_KONTRAAKTIVAKONTO"}};
    // Row 0 holds the explanation. The seven overrides take rows 1 to 7, the sub-account row 8,
    // and the stretch goes below them.
    int row = 1;
    for (const auto& o : overrides)
        addField(tsKonteerimiseErisused, g, row++, 0, _(o.caption), QString::fromLatin1(o.column), L::Tekst,
                 true, false, "field");
    // The asset's own sub-account is kept as stored; the postings take the
    // components' sub-accounts, which the component page shows.
    Vali& allkonto = addField(tsKonteerimiseErisused, g, row++, 0, _("Allkonto nr"),
                              QStringLiteral("ALLKONTO_NUMBER"), L::Arv, true, false, "allkonto");
    // Hidden but still in m_fields and marked editable: showAsset fills it and readEdits writes
    // the same number back. Taking its editing mark away would only leave it out of the reading.
    allkonto.label->hide();
    allkonto.edit->hide();
    g->setRowStretch(row, 1);
    pgPvKomplekt->addTab(tsKonteerimiseErisused, _("Konteerimise erisused"));

    tsTaiendavad = fieldPage(pgPvKomplekt, "tsTaiendavad", g);
    const struct {
        const char* caption;
        const char* column;
        L liik;
        bool lookup;
    } more[] = {{"Mark", "MARK", L::Tekst, false},
                {"Mudel", "MUDEL", L::Tekst, false},
                {"Seerianumber", "SEERIANUMBER", L::Tekst, false},
                {"Joonkood", "JOON_KOOD", L::Tekst, false},
                {"Tootmiskuup", "TOOTMISKUUP", L::Kuup, false},
                {"Vara omanik", "OMANIK_PART_ID", L::Arv, true},
                {"Vara kasutaja", "KASUTAJA_PART_ID", L::Arv, true},
                {"Vara asukoht", "KASUTAJA_PART_KOHT_ID", L::Arv, true},
                {"Alguskuupäev", "KASUTAJA_ALGUSKUUP", L::Kuup, false},
                {"Lõppkuupäev", "KASUTAJA_LOPPKUUP", L::Kuup, false},
                {"Artikkel", "ART_ID", L::Tekst, true},
                {"Lisakood", "ADDITIONAL_CODE", L::Tekst, false},
                {"Hoiukoht", "STORAGE_ADDRESS_ID", L::Arv, true}};
    // The running index fills two blocks of seven rows, top to bottom: index 10, the article,
    // gives row 10 % 7 = 3 and column 10 / 7 * 2 = 2. An entry added before it moves it, and the
    // article's name and the warehouse, which are placed by fixed numbers, have to move along.
    row = 0;
    for (const auto& m : more)
        addField(tsTaiendavad, g, row % 7, row / 7 * 2, _(m.caption), QString::fromLatin1(m.column), m.liik,
                 true, false, m.lookup ? "field" : nullptr),
            ++row;
    // The article's name shows beside its code.
    addField(tsTaiendavad, g, 3, 4, QString(), QStringLiteral("ART_NIMI"), L::Tekst, false);
    // The storage warehouse: typed, or given with the storage place picked
    // from the stock locations. Read after the place, so that another
    // warehouse typed clears the place.
    addField(tsTaiendavad, g, 6, 2, _("Hoiuladu"), QStringLiteral("STORAGE_WAREHOUSE_ID"), L::Arv, true);
    addField(tsTaiendavad, g, 7, 0, _("Väline vara"), QStringLiteral("VALINE_VARA"), L::Lipp, true);
    addField(tsTaiendavad, g, 7, 2, _("Vajab täpsustust"), QStringLiteral("VAJAB_TAPSUSTUST"), L::Lipp, true);
    g->setRowStretch(8, 1);
    pgPvKomplekt->addTab(tsTaiendavad, _("Täiendavad andmed"));

    tsAjalugu = new QWidget(pgPvKomplekt);
    tsAjalugu->setObjectName(QStringLiteral("tsAjalugu"));
    auto* al = new QVBoxLayout(tsAjalugu);
    auto* ab = new QHBoxLayout;
    btAvaPvAkt = new QPushButton(_("Ava akt"), tsAjalugu);
    btAvaPvAkt->setObjectName(QStringLiteral("btAvaPvAkt"));
    cbPvAjaluguAmort = new QCheckBox(_("Näita amort"), tsAjalugu);
    cbPvAjaluguAmort->setObjectName(QStringLiteral("cbPvAjaluguAmort"));
    cbPvAjaluguAmort->setToolTip(_("Näita komplekti ajaloos ka amordiakte"));
    ab->addWidget(btAvaPvAkt);
    ab->addWidget(cbPvAjaluguAmort);
    ab->addStretch(1);
    al->addLayout(ab);
    DBGrid1 = grid(tsAjalugu, "DBGrid1",
                   {_("AktID"), _("Kuupäev"), _("Akti liik"), _("Selgitus"), _("Arvele/maha")});
    al->addWidget(DBGrid1);
    pgPvKomplekt->addTab(tsAjalugu, _("Ajalugu"));

    tsTegevused = new QWidget(pgPvKomplekt);
    tsTegevused->setObjectName(QStringLiteral("tsTegevused"));
    auto* tl = new QVBoxLayout(tsTegevused);
    dgTegevused = grid(tsTegevused, "dgTegevused", {_("Aeg"), _("Liik"), _("Kommentaar"), _("Tegija")});
    tl->addWidget(dgTegevused);
    pgPvKomplekt->addTab(tsTegevused, _("Tegevused"));

    tsManused = new QWidget(pgPvKomplekt);
    tsManused->setObjectName(QStringLiteral("tsManused"));
    auto* ml = new QVBoxLayout(tsManused);
    dgManused = grid(tsManused, "dgManused", {_("DokumentID"), _("Dokument")});
    ml->addWidget(dgManused);
    auto* mb = new QHBoxLayout;
    btAvaAttd = new QPushButton(_("Ava"), tsManused);
    btAvaAttd->setObjectName(QStringLiteral("btAvaAttd"));
    btKustutaAttdDok = new QPushButton(_("Eemalda"), tsManused);
    btKustutaAttdDok->setObjectName(QStringLiteral("btKustutaAttdDok"));
    btLisaAttd = new QPushButton(_("Lisa"), tsManused);
    btLisaAttd->setObjectName(QStringLiteral("btLisaAttd"));
    for (QPushButton* b : {btAvaAttd, btKustutaAttdDok, btLisaAttd})
        mb->addWidget(b);
    mb->addStretch(1);
    ml->addLayout(mb);
    pgPvKomplekt->addTab(tsManused, _("Manused"));

    // Connected only after all tabs are added. The tab widget reports a change of page as soon as
    // it gets its first tab, and the handler would then run on a card that has not been opened.
    zq::ui::connectGuarded(pgPvKomplekt, &QTabWidget::currentChanged, this,
                           [this](int) { pgPvKomplektChange(); });
    zq::ui::connectGuarded(cbPvAjaluguAmort, &QCheckBox::toggled, this, [this] { cbPvAjaluguAmortClick(); });
    zq::ui::connectGuarded(btAvaPvAkt, &QPushButton::clicked, this, &TfmPohiVaraKaart::btAvaPvAktClick);
    zq::ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this,
                           [this](int, int) { btAvaPvAktClick(); });
    zq::ui::connectGuarded(btAvaAttd, &QPushButton::clicked, this, &TfmPohiVaraKaart::btAvaAttdClick);
    zq::ui::connectGuarded(btKustutaAttdDok, &QPushButton::clicked, this,
                           &TfmPohiVaraKaart::btKustutaAttdDokClick);
    zq::ui::connectGuarded(btLisaAttd, &QPushButton::clicked, this, &TfmPohiVaraKaart::btLisaAttdClick);
    DBGrid1->installEventFilter(this);
}

void TfmPohiVaraKaart::buildLowerPages() {
    using L = ValiLiik;
    pgPohiVaraKomp = new QTabWidget(this);
    pgPohiVaraKomp->setObjectName(QStringLiteral("pgPohiVaraKomp"));

    tsKomponendid = new QWidget(pgPohiVaraKomp);
    tsKomponendid->setObjectName(QStringLiteral("tsKomponendid"));
    auto* kl = new QVBoxLayout(tsKomponendid);
    dgPohiVaraKomp = grid(tsKomponendid, "dgPohiVaraKomp",
                          {_("PvKompID"), _("Põhivarakomponendi nimi"), _("Soetusm kuup"), _("ArvelKuni"),
                           _("Soetusmaksumus"), _("JääkVäärtus"), _("TuruVäärtus")});
    kl->addWidget(dgPohiVaraKomp);
    panKokku = new QWidget(tsKomponendid);
    panKokku->setObjectName(QStringLiteral("panKokku"));
    auto* pk = new QGridLayout(panKokku);
    const struct {
        const char* caption;
        const char* column;
    } totals[] = {
        {"Kokku: Soetusm.", "SOETUSMAKSUMUS_K"}, {"JääkVäärtus", "JAAKVAARTUS_K"},
        {"TuruVäärtus", "TURUVAARTUS_K"},        {"AmortSoetuseks", "AMORT_SOETUSEKS_K"},
        {"ArvutAmortRahas", "ARV_AMORT_RAHA_K"}, {"EeldatavJääkVäärtus", "EELDATAV_JAAK_VAARTUS_K"}};
    // Each total takes a label and an edit column, so i runs 0, 2, 4 and so on in a single row.
    // The fields count as the asset's, not a component's: showAsset fills them from the card's
    // columns and a change of component leaves them alone.
    int i = 0;
    for (const auto& t : totals) {
        addField(panKokku, pk, 0, i, _(t.caption), QString::fromLatin1(t.column), L::Summa, false);
        i += 2;
    }
    kl->addWidget(panKokku);
    pgPohiVaraKomp->addTab(tsKomponendid, _("Komponendid"));

    QGridLayout* g = nullptr;
    tsKomponendiAndmed = fieldPage(pgPohiVaraKomp, "tsKomponendiAndmed", g);
    // The component fields have no flag among them. showKomponent and readKomponent use edit and
    // label without testing for a box, so a field of kind Lipp cannot simply be added here.
    const struct {
        const char* caption;
        const char* column;
        L liik;
        bool muudetav;
        const char* lookup;
    } fields[] = {{"PvKompID", "PV_KOMP_ID", L::Arv, false, nullptr},
                  {"Põhivarakomponendi nimi", "PVK_NIMI", L::Tekst, true, nullptr},
                  {"Põhivarakomponendi nimi teises keeles", "PVK_NIMI_2", L::Tekst, true, nullptr},
                  {"Allkonto nr", "ALLKONTO_NUMBER", L::Arv, true, "allkonto"},
                  {"Leping", "LEPING_ID", L::Arv, true, "field"},
                  {"Projekt", "PROJEKT_ID", L::Arv, true, "field"},
                  {"Objekt", "OBJKL_KOOD", L::Tekst, true, "field"},
                  {"Amort alates kuup", "AMORT_ALATES", L::Kuup, true, nullptr},
                  {"Jääkväärtus", "JAAKVAARTUS", L::Summa, false, nullptr},
                  {"Jääkväärtuse kuup", "JAAKVAARTUS_KUUP", L::Kuup, false, nullptr},
                  {"Jääkväärtus ressursis", "JAAKVAARTUS_RESURSIS", L::Summa, false, nullptr},
                  {"Soetusmaksumus", "SOETUSMAKSUMUS", L::Summa, false, nullptr},
                  {"Soetusm kuup", "SOETUSM_KUUP", L::Kuup, false, nullptr},
                  {"Amort soetuseks", "AMORT_SOETUSEKS", L::Summa, false, nullptr},
                  {"Amort soetuseks ressursis", "AMORT_SOETUS_RESURSS", L::Summa, false, nullptr},
                  {"Eeldatav jääkväärtus", "EELDATAV_JAAK_VAARTUS", L::Summa, false, nullptr},
                  {"ArvelKuni", "ARVEL_KUNI", L::Kuup, false, nullptr},
                  {"Likvideerim.aeg", "LIKVIDEERIMISE_AEG", L::Kuup, false, nullptr},
                  {"Koguressurss", "KOGURESURSS", L::Summa, false, nullptr},
                  {"Amordimäär %", "AMORDI_MAAR", L::Summa, false, nullptr},
                  {"Kasulik eluiga aastat", "KASULIK_ELUIGA", L::Summa, false, nullptr},
                  {"Turuväärtus", "TURUVAARTUS", L::Summa, false, nullptr},
                  {"Turuväärtuse kuup", "TURUVAARTUS_KUUP", L::Kuup, false, nullptr},
                  {"Arvut.amort rahas", "ARV_AMORT_RAHA", L::Summa, false, nullptr},
                  {"Arvut.amort ressursis", "ARV_AMORT_RESURSS", L::Summa, false, nullptr},
                  {"Arvut.amort ressursis tegelik", "ARV_AMORT_RESURSS_TEG", L::Summa, false, nullptr},
                  {"Viimati muudetud:", "VIIMATI_MUUDETUD", L::Kuup, false, nullptr},
                  {"Arvutatud kuni:", "ARVUTATUD_KUNI", L::Kuup, false, nullptr}};
    // Ten fields to a block, each block two columns wide: index 13 goes to row 3, column 2.
    i = 0;
    for (const auto& f : fields) {
        addField(tsKomponendiAndmed, g, i % 10, i / 10 * 2, _(f.caption), QString::fromLatin1(f.column),
                 f.liik, f.muudetav, true, f.lookup);
        ++i;
    }
    pgPohiVaraKomp->addTab(tsKomponendiAndmed, _("Komponendi andmed"));

    tsKomponendiAjalugu = new QWidget(pgPohiVaraKomp);
    tsKomponendiAjalugu->setObjectName(QStringLiteral("tsKomponendiAjalugu"));
    auto* hl = new QVBoxLayout(tsKomponendiAjalugu);
    auto* hb = new QHBoxLayout;
    lbKompNimi = new QLabel(tsKomponendiAjalugu);
    lbKompNimi->setObjectName(QStringLiteral("lbKompNimi"));
    btAvaPvKompAkt = new QPushButton(_("Ava akt"), tsKomponendiAjalugu);
    btAvaPvKompAkt->setObjectName(QStringLiteral("btAvaPvKompAkt"));
    hb->addWidget(lbKompNimi);
    hb->addStretch(1);
    hb->addWidget(btAvaPvKompAkt);
    hl->addLayout(hb);
    dgPvKompAjalugu = grid(tsKomponendiAjalugu, "dgPvKompAjalugu",
                           {_("AktID"), _("Kuupäev"), _("Akti liik"), _("Selgitus"), _("Arvele/maha")});
    hl->addWidget(dgPvKompAjalugu);
    pgPohiVaraKomp->addTab(tsKomponendiAjalugu, _("Komponendi ajalugu"));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splKaart"));
    split->addWidget(pgPvKomplekt);
    split->addWidget(pgPohiVaraKomp);
    // Inserted with stretch 1, so the splitter takes the height left over by the bar. sisuKoht has
    // removed the base's stretch by then; otherwise the two would share the space.
    static_cast<QVBoxLayout*>(layout())->insertWidget(sisuKoht(), split, 1);

    zq::ui::connectGuarded(pgPohiVaraKomp, &QTabWidget::currentChanged, this,
                           [this](int) { pgPohiVaraKompChange(); });
    zq::ui::connectGuarded(dgPohiVaraKomp, &QTableWidget::cellDoubleClicked, this,
                           [this](int, int) { dgPohiVaraKompDblClick(); });
    // A move within the same row changes no component, and row is -1 when the grid is emptied;
    // both are passed over. The move itself goes through moveKomponent, so the values typed for
    // the component being left are kept.
    zq::ui::connectGuarded(dgPohiVaraKomp, &QTableWidget::currentCellChanged, this,
                           [this](int row, int, int previous, int) {
                               if (row != previous && row >= 0)
                                   moveKomponent(row);
                           });
    zq::ui::connectGuarded(btAvaPvKompAkt, &QPushButton::clicked, this,
                           &TfmPohiVaraKaart::btAvaPvKompAktClick);
    zq::ui::connectGuarded(dgPvKompAjalugu, &QTableWidget::cellDoubleClicked, this,
                           [this](int, int) { btAvaPvKompAktClick(); });
    dgPvKompAjalugu->installEventFilter(this);
}

// --- the document base -------------------------------------------------------------

void TfmPohiVaraKaart::RegisterSaveControls() {
    // The base registers its own controls first; the tick box of the simplified view is then added
    // to the same list under its own key.
    TfmMDIBaasL::RegisterSaveControls();
    SaveList->AddComponent(cbLihtPohiVKaart, QStringLiteral("PV_LIHTSUSTATUD"), QStringLiteral("0"));
}

void TfmPohiVaraKaart::CreateDataModule() {
    // A repeated call keeps the module already made, and with it the card's data.
    if (FDataModule)
        return;
    // The card hands itself over as the listener, so changes of the asset come back through
    // pohiVaraMuutus. The data module holds a pointer to the card.
    TPohiVaraMuutusListener* muutus = this;
    auto kaart = std::make_unique<TdmPohiVaraKaart>(m_pohiVarad, muutus);
    FDataModule = std::make_unique<TdmPohiVaraKaartDok>(std::move(kaart));
}

void TfmPohiVaraKaart::pohiVaraMuutus(int pvId) {
    // The services are optional: without them a change is noted by nobody outside the card. The
    // second argument tells whether the card's data was closed at the time of the change.
    if (m_teenused)
        m_teenused->pohiVaraMuutus(pvId, Kaart().GetState() == TPvAktState::Closed);
}

bool TfmPohiVaraKaart::LoadDocument(bool isNew) {
    // The id has to be set before Open, which reads the document by it.
    dok().SetPvId(m_pvId);
    const bool ok = FDataModule->Open(isNew);
    // The history and activity pages count as not read, so they are read anew for this asset when
    // needed. The row goes back to -1, which makes showKomponendid choose the first component
    // instead of the row left over from an earlier load.
    m_ajaluguOpen = m_tegevusedOpen = m_kompAjaluguOpen = false;
    m_kompRow = -1;
    showAsset();
    showKomponendid();
    UpdateKomponentTabs();
    openManused();
    // Called directly because loading does not change the current tab, so the tab widget sends no
    // signal for it.
    pgPvKomplektChange();
    return ok;
}

bool TfmPohiVaraKaart::StartEdit() {
    // The fields are opened only once the base has agreed to the edit; after a refusal they stay
    // read-only.
    if (!TfmMDIBaasL::StartEdit())
        return false;
    setEditable(true);
    return true;
}

bool TfmPohiVaraKaart::SaveDocument() {
    // The typed text has to reach the card's data before the base saves it. A malformed number or
    // date throws here, before the base's saving has begun.
    readEdits();
    // The id is kept rather than the row, so the same component is found again even if the list
    // comes back in another order. With no components the id is 0, which SelectKomponent ignores.
    const int kompId = currentKomponent() >= 0 ? Kaart().components()[size_t(currentKomponent())].id : 0;
    if (!TfmMDIBaasL::SaveDocument())
        return false;
    setEditable(false);
    // Shown again from the data, since saving may have changed it; the typed text is replaced by
    // the stored values in their display form.
    showAsset();
    showKomponendid();
    SelectKomponent(kompId);
    return true;
}

bool TfmPohiVaraKaart::CancelEdit() {
    const bool ok = TfmMDIBaasL::CancelEdit();
    setEditable(false);
    // The typed text lives only in the widgets, so both parts are filled again from the card's
    // data to drop it.
    showAsset();
    showKomponendid();
    return ok;
}

bool TfmPohiVaraKaart::DeleteOrRestore(bool restore) {
    // If the base reports failure, the window stays open and the state is not touched here.
    if (!TfmMDIBaasL::DeleteOrRestore(restore))
        return false;
    FState = zq::ui::TLDokState::None;
    closeWindow();
    return true;
}

void TfmPohiVaraKaart::UpdateButtons() {
    // The base goes first, because the lines below replace what it has set for the delete button.
    TfmMDIBaasL::UpdateButtons();
    // Restoring a deleted asset does not exist: a deleted card closes.
    btKustuta->setEnabled(FState == zq::ui::TLDokState::Saved);
    mnuKustuta->setEnabled(btKustuta->isEnabled());
    // Acts are made only from a saved card: while a new or edited card is open, the menu and the
    // buttons are off, so an act is not started beside unsaved changes.
    const bool saved = FState == zq::ui::TLDokState::Saved;
    mnuKoostaAkt->setEnabled(saved);
    for (QPushButton* b : {btLisaKomponent, btYmberhindlus, btArveltMaha, btKoostaAmordiakt})
        b->setEnabled(saved);
    setCaption();
}

void TfmPohiVaraKaart::setCaption() {
    const QString nimi =
        FDataModule ? Kaart().value(QStringLiteral("PV_NIMI")).toString().trimmed() : QString();
    setWindowTitle(nimi.isEmpty() ? _("Põhivara kaart") : _("Põhivara kaart") + QStringLiteral(" - ") + nimi);
}

void TfmPohiVaraKaart::RefreshData() {
    // Runs on a saved card only, so that reading again cannot overwrite values being typed.
    if (FState != zq::ui::TLDokState::Saved)
        return;
    RefreshAfterAct(0, 0);
    showAsset();
}

// --- the fields ----------------------------------------------------------------------

TfmPohiVaraKaart::Vali* TfmPohiVaraKaart::field(const QString& column, bool komponent) {
    // The column alone is not enough, as several columns exist for both the asset and the
    // component. Answers null when no such field is on the card, and callers have to test for it.
    for (Vali& v : m_fields)
        if (v.column == column && v.komponent == komponent)
            return &v;
    return nullptr;
}

void TfmPohiVaraKaart::showAsset() {
    TdmPohiVaraKaart& k = Kaart();
    for (Vali& v : m_fields) {
        if (v.komponent)
            continue;
        QVariant value = k.value(v.column);
        // These columns do not come straight from the card's data: the id is the window's own, the
        // currency is the company's.
        if (v.column == QLatin1String("PV_ID"))
            value = m_pvId;
        else if (v.column == QLatin1String("ESITUS_VAL"))
            value = zq::maindata::TCurrency::GetBaasValuuta();
        else if (v.column == QLatin1String("AP_KOOD")) {
            // The principle reads by its name; a code the register does not
            // name shows as it is.
            if (value.toString().trimmed().isEmpty())
                value = k.value(QStringLiteral("AP_KOOD_GR"));
            if (!k.value(QStringLiteral("AP_NIMI")).toString().trimmed().isEmpty())
                value = k.value(QStringLiteral("AP_NIMI"));
        }
        if (v.box)
            v.box->setChecked(value.toInt() == 1);
        else
            v.edit->setText(
                valueText(PvNaidatavVaartus(
                              v.column, [&](const QString& c) { return c == v.column ? value : k.value(c); }),
                          v.column));
    }
    setCaption();
}

int TfmPohiVaraKaart::currentKomponent() const {
    const int n = int(Kaart().components().size());
    // Answers a row that is valid for the list, or -1 when it is empty. A stale or unset m_kompRow
    // falls back to 0: with three components, 5 and -1 both give 0. Callers may index the list
    // after testing for a negative result only.
    return m_kompRow >= 0 && m_kompRow < n ? m_kompRow : (n > 0 ? 0 : -1);
}

void TfmPohiVaraKaart::showKomponendid() {
    const std::vector<TPvKomponent>& list = Kaart().components();
    // Filling the grid moves its current cell. Unblocked, the signal would lead to moveKomponent
    // and from there to readKomponent, which would write the text still in the fields into a
    // component of the new list.
    const QSignalBlocker block(dgPohiVaraKomp);
    dgPohiVaraKomp->setRowCount(int(list.size()));
    const QDate today = QDate::currentDate();
    for (int r = 0; r < int(list.size()); ++r) {
        const TPvKomponent& c = list[size_t(r)];
        const QStringList texts = {QString::number(c.id),
                                   c.pvkNimi,
                                   valueText(c.sums.value(QStringLiteral("SOETUSM_KUUP"))),
                                   valueText(c.sums.value(QStringLiteral("ARVEL_KUNI"))),
                                   shown(c, QStringLiteral("SOETUSMAKSUMUS")),
                                   shown(c, QStringLiteral("JAAKVAARTUS")),
                                   shown(c, QStringLiteral("TURUVAARTUS"))};
        // A component off the books before today is drawn struck out.
        const QDate kuni = c.sums.value(QStringLiteral("ARVEL_KUNI")).toDate();
        // The last day itself still counts as on the books: with ARVEL_KUNI equal to today the row
        // is drawn normally, from tomorrow struck out. Without a date it is not struck out.
        const bool maas = kuni.isValid() && kuni < today;
        for (int col = 0; col < texts.size(); ++col) {
            QTableWidgetItem* item = cell(texts[col]);
            // Every cell of the row carries the component's id, so it can be had from any column.
            item->setData(Qt::UserRole, c.id);
            if (maas) {
                QFont f = item->font();
                f.setStrikeOut(true);
                item->setFont(f);
            }
            dgPohiVaraKomp->setItem(r, col, item);
        }
    }
    m_komponendidOpen = true;
    // If the list has shrunk, the last row is taken: row 2 of three components becomes 1 when two
    // are left. For an empty list it becomes -1 and showKomponent clears the fields.
    if (m_kompRow >= int(list.size()))
        m_kompRow = int(list.size()) - 1;
    if (m_kompRow < 0 && !list.empty())
        m_kompRow = 0;
    if (m_kompRow >= 0)
        dgPohiVaraKomp->setCurrentCell(m_kompRow, 0);
    // Called directly, since the grid's signals are blocked and the move of the current cell above
    // has told nobody.
    showKomponent();
}

void TfmPohiVaraKaart::showKomponent() {
    const int r = currentKomponent();
    // With no component the pointer is null and the loop below empties each field, so the figures
    // of an earlier component do not stay on the page.
    const TPvKomponent* c = r >= 0 ? &Kaart().components()[size_t(r)] : nullptr;
    for (Vali& v : m_fields) {
        if (!v.komponent)
            continue;
        QVariant value;
        if (c) {
            if (v.column == QLatin1String("PV_KOMP_ID"))
                value = c->id;
            else if (v.column == QLatin1String("PVK_NIMI"))
                value = c->pvkNimi;
            else if (v.column == QLatin1String("PVK_NIMI_2"))
                value = c->pvkNimi2;
            else if (c->fields.contains(v.column))
                value = c->fields.value(v.column);
            else
                value = c->sums.value(v.column);
        }
        // Only a figure that comes from sums goes through shownValue; one found in fields is shown
        // as it is stored, so that it can be edited and read back unchanged.
        v.edit->setText(valueText(c && !c->fields.contains(v.column) && c->sums.contains(v.column)
                                      ? shownValue(*c, v.column)
                                      : value,
                                  v.column));
    }
    lbKompNimi->setText(c ? QStringLiteral("%1  %2").arg(c->id).arg(c->pvkNimi) : QString());
}

namespace {

// The case numbers are the values of ValiLiik cast to int by the callers, so the order of that
// enumeration and the labels here have to be changed together. The caption serves only to name the
// field in the error message.
QVariant parseValue(const QString& text, int liik, const QString& caption) {
    const QString t = text.trimmed();
    // An emptied field answers a null value whatever its kind, which lets the user clear a number
    // or a date.
    if (t.isEmpty())
        return {};
    switch (liik) {
    case 1: { // a number
        bool ok = false;
        // Whole numbers only: "12.5", "1 000" and a number too large for an int are all refused
        // with an error instead of being stored as 0.
        const int n = t.toInt(&ok);
        if (!ok)
            throw EZQError(_("Vigane arv väljal \"%1\": %2").arg(caption, t));
        return n;
    }
    case 2: { // a date
        // The text has to fit the format and be a real day: 31.02.2024 is refused.
        const QDate d = QDate::fromString(t, kDateFormat);
        if (!d.isValid())
            throw EZQError(_("Vigane kuupäev väljal \"%1\": %2").arg(caption, t));
        return d;
    }
    default:
        return t;
    }
}

} // namespace

void TfmPohiVaraKaart::readEdits() {
    // Outside editing the fields hold display text, and writing it back would mark or alter data
    // nobody has changed.
    if (FState != zq::ui::TLDokState::Editing)
        return;
    TdmPohiVaraKaart& k = Kaart();
    for (const Vali& v : m_fields) {
        // Fields that cannot be edited are left out: their text is a formatted figure, such as
        // grouped money, and not the stored value.
        if (v.komponent || !v.muudetav)
            continue;
        if (v.box)
            k.setValue(v.column, v.box->isChecked() ? 1 : 0);
        else
            k.setValue(v.column, parseValue(v.edit->text(), int(v.liik), v.label->text()));
    }
    // Only the current component is left to read; the values typed for the others were stored by
    // moveKomponent as each was left.
    readKomponent();
}

void TfmPohiVaraKaart::readKomponent() {
    const int r = currentKomponent();
    // Having both tests here lets moveKomponent and the refresh button call this in any state and
    // with an empty list.
    if (FState != zq::ui::TLDokState::Editing || r < 0)
        return;
    TPvKomponent& c = Kaart().components()[size_t(r)];
    for (const Vali& v : m_fields) {
        if (!v.komponent || !v.muudetav)
            continue;
        const QVariant value = parseValue(v.edit->text(), int(v.liik), v.label->text());
        // The two names are members of the component and not entries of its fields; showKomponent
        // makes the same exception, and the two have to stay in step.
        if (v.column == QLatin1String("PVK_NIMI"))
            c.pvkNimi = value.toString();
        else if (v.column == QLatin1String("PVK_NIMI_2"))
            c.pvkNimi2 = value.toString();
        else
            c.fields.insert(v.column, value);
    }
}

void TfmPohiVaraKaart::setEditable(bool on) {
    for (Vali& v : m_fields) {
        // Fields not marked muudetav stay locked in every state. The edits are made read-only
        // rather than disabled, so their text can still be selected and copied.
        if (!v.muudetav)
            continue;
        if (v.box)
            v.box->setEnabled(on);
        else
            v.edit->setReadOnly(!on);
    }
}

void TfmPohiVaraKaart::moveKomponent(int row) {
    const int n = int(Kaart().components().size());
    if (n == 0)
        return;
    // Past either end the move stops there: with three components, "next" from row 2 asks for 3,
    // gets 2 again and ends in the test below.
    row = std::clamp(row, 0, n - 1);
    // The second test matters when no row has been set: currentKomponent then answers 0 for
    // m_kompRow -1, and a first move to row 0 would be taken for no move at all.
    if (row == currentKomponent() && m_kompRow >= 0) {
        if (dgPohiVaraKomp->currentRow() != row) {
            const QSignalBlocker block(dgPohiVaraKomp);
            dgPohiVaraKomp->setCurrentCell(row, 0);
        }
        return;
    }
    // Has to come before m_kompRow changes, as it stores the typed text into the component
    // m_kompRow points to. If it throws on a malformed value, m_kompRow still names the component
    // being edited and its text stays in the fields.
    readKomponent();
    m_kompRow = row;
    {
        // The grid may be behind, when the move came from the navigator. Its signal is blocked so
        // that setting the row does not call this method again.
        const QSignalBlocker block(dgPohiVaraKomp);
        dgPohiVaraKomp->setCurrentCell(row, 0);
    }
    // The history read belongs to the component just left. The page handler is then called by
    // hand, because the tab has not changed and sends no signal.
    m_kompAjaluguOpen = false;
    showKomponent();
    pgPohiVaraKompChange();
}

void TfmPohiVaraKaart::SelectKomponent(int pvKompId) {
    // An id of 0 stands for no component and changes nothing; SaveDocument passes it when the list
    // is empty.
    if (pvKompId == 0)
        return;
    const std::vector<TPvKomponent>& list = Kaart().components();
    for (int r = 0; r < int(list.size()); ++r)
        if (list[size_t(r)].id == pvKompId) {
            // Going through moveKomponent keeps the typed values of the component being left. An
            // id not in the list leaves both the row and the page as they were.
            moveKomponent(r);
            pgPohiVaraKomp->setCurrentWidget(tsKomponendiAndmed);
            return;
        }
}

// --- the lookups --------------------------------------------------------------------------

void TfmPohiVaraKaart::dbedLookupBtnClick(const QString& column, bool komponent) {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    Vali* v = field(column, komponent);
    // The button can be clicked while the card is not being edited, so the field's read-only state
    // decides whether a pick may change it.
    if (!otsija || !v || v->edit->isReadOnly())
        return;
    zq::ui::LookupRequest request;
    zq::lookup::TFieldLookup lookup;
    // A context the card holds (the storage place's warehouse) narrows the
    // list; the pick may answer another one.
    Vali* context = nullptr;
    // The field table gives the kind and a default context. A context typed on the card wins over
    // the default: with 3 in the context field the list is asked for context 3. Only the object
    // classifier is handled without the table; other unknown columns do nothing.
    if (otsija->GetFieldLookup(column, lookup)) {
        request.kind = lookup.kind;
        request.contextId = lookup.contextValue.toInt();
        context = lookup.contextField.isEmpty() ? nullptr : field(lookup.contextField, komponent);
        if (context && context->edit && !context->edit->text().trimmed().isEmpty())
            request.contextId = context->edit->text().trimmed().toInt();
    } else if (column == QLatin1String("OBJKL_KOOD")) {
        // The field table knows the object classifier only beside a person.
        request.kind = kObjKlLiik;
    } else {
        return;
    }
    request.transaction = &m_pohiVarad.trPohiVarad();
    // The request is read again after the pick: the look-up leaves the chosen context and name in
    // it. An empty key means nothing was chosen, and the fields keep their text.
    const QString key = otsija->LookupByKind(request);
    if (key.isEmpty())
        return;
    // Only the text of the fields changes here. It reaches the card's data like typed text,
    // through readEdits or readKomponent.
    v->edit->setText(key);
    if (context && context->edit && request.contextId > 0)
        context->edit->setText(QString::number(request.contextId));
    // A look-up with a name column shows the chosen record's name there.
    if (Vali* name = lookup.nameField.isEmpty() ? nullptr : field(lookup.nameField, komponent))
        name->edit->setText(request.name);
}

void TfmPohiVaraKaart::dbedAllKontoBtnClick(bool komponent) {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    Vali* v = field(QStringLiteral("ALLKONTO_NUMBER"), komponent);
    const int r = currentKomponent();
    // For a component there also has to be a current one, as its name is taken from the list by r
    // below.
    if (!otsija || !v || v->edit->isReadOnly() || (komponent && r < 0))
        return;
    // A new sub-account is offered the component's name, the asset's one
    // (as edited) for the asset's own.
    QString nimi;
    if (komponent)
        nimi = Kaart().components()[size_t(r)].pvkNimi;
    else if (Vali* pvNimi = field(QStringLiteral("PV_NIMI"), false))
        nimi = pvNimi->edit->text().trimmed();
    // An empty answer leaves the old number in place, so giving up the pick does not clear the
    // field.
    const QString nr = otsija->PickPvAllkonto(QString(), &m_pohiVarad.trPohiVarad(), nimi);
    if (!nr.isEmpty())
        v->edit->setText(nr);
}

} // namespace zq::assets
