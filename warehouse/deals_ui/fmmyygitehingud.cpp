/*
 * Shows deals in three stacked grids: the deals found, the documents of a deal and the lines of a
 * document. The filter fields become a TTehingCriteria, the data module runs the search, and its
 * datasets feed the grids through models. Selecting a grid row moves the dataset's cursor, and the
 * actions read their values from that cursor, not from the grid. New documents are made by the
 * data module as an engine and handed to the host, which shows them. WaitingForDok stays set from
 * that handover by NextDok until OnDokClosed, which also refreshes the lists.
 */
#include "warehouse/deals_ui/fmmyygitehingud.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmarthankevalik.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/deals/myygitehingud.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zq::deals {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// The wait cursor for the length of an action, also when it fails.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so nested instances are fine as long as each set is
    // matched by one restore. The destructor does that on early returns and exceptions too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Reads a whole number from a filter field. Blank text gives the caller's value for "not set",
// surrounding spaces are ignored, and anything else that is not an integer raises: with empty =
// -1, "" gives -1, " 12 " gives 12 and "12a" raises.
int toInt(const QString& text, int empty) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return empty;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ei ole täisarv").arg(t));
    return v;
}

// The lists' columns with their captions, now and at every open: the
// module's lists are open before the window comes.
void showColumns(zq::db::DataSet& ds, const zq::db::FieldCaptions& columns) {
    // Two steps are needed: the first covers later opens, the second a dataset that is already
    // active and would otherwise keep its old columns until it is opened again.
    zq::db::showGridColumnsOnOpen(ds, columns);
    if (ds.isActive())
        zq::db::showGridColumns(ds, columns);
}

// Whole-row selection matters beyond looks: chosenRows asks for selectedRows(), which reports only
// rows selected in full. The splitter passed as parent takes the grid in as its next pane, so the
// order of the calls is the order on screen.
QTableView* grid(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(mode);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

} // namespace

// The window keeps references to the data module, lookups and host and owns none of them, so they
// must outlive it.
TfmMyygiTehingud::TfmMyygiTehingud(zq::ui::TWindowServices& windows, TdmMyygiTehingud& dm,
                                   zq::lookup::TdmOtsija& otsija, zq::ledger::TdmLaduMainData& ladu,
                                   TTehingudHost& host, QWidget* owner)
    : TfmMDIBaas(windows, owner)
    , m_dm(dm)
    , m_otsija(otsija)
    , m_ladu(ladu)
    , m_host(host) {
    setObjectName(QStringLiteral("fmMyygiTehingud"));
    setWindowTitle(_("Tehingud"));
    // The controls and models have to exist before the document list is sorted and filtered and
    // before the base class finishes the construction.
    build();
    m_dm.SortDokumendid(QStringLiteral("DOK_NR"));
    m_dm.SetDokFilter(true, true);
    AfterConstruction();
}

TfmMyygiTehingud::~TfmMyygiTehingud() = default;

void TfmMyygiTehingud::build() {
    // The base window's layout holds its menu; the content goes below.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    if (!layout)
        layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    int col = 0, row = 0;
    // Lays out caption and control pairs, four to a row: col goes 0, 2, 4, 6, and on reaching 8 it
    // returns to 0 on the next row. The order of the calls therefore decides where a field stands.
    const auto place = [&](const QString& caption, QWidget* w) {
        head->addWidget(new QLabel(caption, this), row, col);
        head->addWidget(w, row, col + 1);
        col += 2;
        if (col >= 8) {
            col = 0;
            ++row;
        }
    };
    // Creates an edit with a lookup button. The pointer is passed by reference so the member is
    // filled in, while the lambdas copy the pointer itself and stay valid after this returns. The
    // picked key lives in the edit's "key" property, and typing clears it so that a stale key
    // cannot outlive changed text. The logistics ring is exempt; its search uses the text alone.
    const auto editBtn = [&](zq::db::TEditBtn*& e, const char* name, const QString& caption, int kind) {
        e = new zq::db::TEditBtn(this);
        e->setObjectName(QLatin1String(name));
        e->installEventFilter(this);
        place(caption, e);
        if (kind > 0)
            zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this,
                                   [this, e, kind] { lookup(e, kind); });
        // Typing drops the key held with the edit.
        if (e != edLOG_RING_KOOD)
            connect(e, &QLineEdit::textEdited, this, [e] { e->setProperty("key", QVariant()); });
    };
    editBtn(edOtsiPart, "edOtsiPart", _("Partner:"), 14);
    editBtn(edOtsiTeh, "edOtsiTeh", _("Tehing:"), 112);
    editBtn(edPartTegKoht, "edPartTegKoht", _("Partnerikoht:"), 18);
    editBtn(edTehSeisund, "edTehSeisund", _("Teh. seisund:"), 114);
    editBtn(edOtsisSisalduvDok, "edOtsisSisalduvDok", _("Sisaldab dok:"), 56);
    editBtn(edSisalduvDokSeisund, "edSisalduvDokSeisund", _("Sisalduv dok seisund:"), 114);
    edDokNr = new QLineEdit(this);
    edDokNr->setObjectName(QStringLiteral("edDokNr"));
    edDokNr->installEventFilter(this);
    place(_("Dok nr:"), edDokNr);
    edDokTegNr = new QLineEdit(this);
    edDokTegNr->setObjectName(QStringLiteral("edDokTegNr"));
    edDokTegNr->installEventFilter(this);
    place(_("Dok Teg nr:"), edDokTegNr);
    editBtn(edLOG_RING_KOOD, "edLOG_RING_KOOD", _("Logistikaring:"), 111);
    cbKoikVPoolik = new QComboBox(this);
    cbKoikVPoolik->setObjectName(QStringLiteral("cbKoikVPoolik"));
    // The order of the entries is part of the search: Otsi passes the index of this box and of the
    // next one straight into the criteria, so entries cannot be reordered or inserted without
    // changing how the search reads them.
    cbKoikVPoolik->addItems({_("(kõik)"), _("Pooleli")});
    place(_("Pooleli/Kõik:"), cbKoikVPoolik);
    cbOstMuuk = new QComboBox(this);
    cbOstMuuk->setObjectName(QStringLiteral("cbOstMuuk"));
    cbOstMuuk->addItems({_("(kõik)"), _("Ost"), _("Müük"), _("Tootmine")});
    place(_("Ost/Müük/Kõik:"), cbOstMuuk);
    // A date edit always holds some date, so the check box beside it says whether the bound
    // counts. The box's object name is "cb" plus the edit's name, for instance cbdtAlates.
    const auto dateBound = [&](QDateEdit*& d, QCheckBox*& c, const char* name, const QString& caption) {
        d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        c = new QCheckBox(this);
        c->setObjectName(QStringLiteral("cb") + QLatin1String(name));
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c);
        h->addWidget(d);
        place(caption, box);
    };
    dateBound(dtAlates, cbAlates, "dtAlates", _("Tarnekuup alates:"));
    dateBound(dtKuni, cbKuni, "dtKuni", _("Tarnekuup kuni:"));
    cbNaitaLopetatud = new QCheckBox(_("Näita lõpetatud tehingud"), this);
    cbNaitaLopetatud->setObjectName(QStringLiteral("cbNaitaLopetatud"));
    cbVarskendaPidevalt = new QCheckBox(_("Värskenda pidevalt"), this);
    cbVarskendaPidevalt->setObjectName(QStringLiteral("cbVarskendaPidevalt"));
    layout->addLayout(head);
    auto* actions = new QHBoxLayout;
    actions->addWidget(cbNaitaLopetatud);
    actions->addWidget(cbVarskendaPidevalt);
    const auto button = [&](QHBoxLayout* to, const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        to->addWidget(b);
        return b;
    };
    QPushButton* btOtsi = button(actions, _("O&tsi"), "btOtsi");
    QPushButton* btPuhasta = button(actions, _("&Puhasta"), "btPuhasta");
    QPushButton* btUusTehing = button(actions, _("&Uus tehing"), "btUusTehing");
    QPushButton* btVarskenda = button(actions, _("Värskenda andmeid"), "btVarskenda");
    QPushButton* btLopetatud = button(actions, _("Tehing lõpetatud"), "btTehingLopetatud");
    btLopetatud->setToolTip(_("Märgi tehing lõpetatuks"));
    actions->addStretch(1);
    layout->addLayout(actions);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    dbgTehingud = grid(splitter, "dbgTehingud", QAbstractItemView::SingleSelection);
    dbgDokumendid = grid(splitter, "dbgDokumendid", QAbstractItemView::SingleSelection);
    // Several lines can be picked here, unlike in the two grids above, because the next document
    // or a purchase may be made from a subset of the lines.
    dbgDokRead = grid(splitter, "dbgDokRead", QAbstractItemView::MultiSelection);
    showColumns(m_dm.qTehingud(), {{"TEHING_ID", "ID"},
                                   {"PART_NIMI", "Partner nimi"},
                                   {"TEHING_LOPETATUD", "Lõpetatud"},
                                   {"ALUS_TELL_TEG_NR", "Klienditellimuse nr."},
                                   {"TARNETAHTAEG", "TarneTähtaeg"},
                                   {"LOG_RING_KOOD", "LogistikaRing"},
                                   {"V_DOK_SEISUND", "Seisund"},
                                   {"PART_KOHT_NIMI", "Tarnekoht"}});
    showColumns(m_dm.qDokHead(), {{"DOK_NR", "Dok.Nr"},
                                  {"DOK_TEG_NR", "Teg.Nr"},
                                  {"DOK_KUUP", "Kuupäev"},
                                  {"TEL_SEIS_NIMI", "Olek"},
                                  {"MAKSETAHTAEG", "Maksetähtaeg"},
                                  {"TARNETAHTAEG", "Tarnetähtaeg"},
                                  {"SEISUND2", "Seisund"},
                                  {"KOIK_KOKKU", "Dok.summa"},
                                  {"MAKSE_T_NIMI", "MakseTingimus"},
                                  {"VAL_KOOD", "Val.Kood"},
                                  {"PART_ID", "Partneri ID"},
                                  {"VIITENUMBER", "Viitenumber"},
                                  {"TEH_LIIK_KOOD", "Teh.liik kood"},
                                  {"DOK_TEG_NIMI", "Nimi"},
                                  {"SELGITUS", "Selgitus"},
                                  {"KAETUD_SUMMA", "Kaetud summa"},
                                  {"KATMIST_VAJAV_SUMMA", "Summa"},
                                  {"LAST_SENT", "Viimane saatmine"}});
    showColumns(m_dm.qDokRead(), {{"ART_ID", "Artikli ID"},
                                  {"LISASTR", "Kirjeldus"},
                                  {"HIND_VAL", "Hind"},
                                  {"KOGUS", "Tegelik kogus"},
                                  {"KOGUS_2", "Tellitud kogus"},
                                  {"LAOJAAK", "LaoJääk"},
                                  {"YHIK", "Ühik"},
                                  {"SOETUSHIND", "SoetusHind"},
                                  {"PARITOLU_PIIRKOND", "PäritoluPiirkind"},
                                  {"LISASTR2", "Kommentar laost"}});
    m_tehingud = new zq::db::DataSetModel(&m_dm.qTehingud(), this);
    m_tehingud->setReadOnly(true);
    m_dokumendid = new zq::db::DataSetModel(&m_dm.qDokHead(), this);
    m_read = new zq::db::DataSetModel(&m_dm.qDokRead(), this);
    dbgTehingud->setModel(m_tehingud);
    dbgDokumendid->setModel(m_dokumendid);
    dbgDokRead->setModel(m_read);
    layout->addWidget(splitter, 1);

    auto* footer = new QHBoxLayout;
    QPushButton* btVaata = button(footer, _("Vaata dokumenti"), "btVaataDokumenti");
    QPushButton* btHangi = button(footer, _("Hangi artiklit"), "btHangiArtiklit");
    zq::ui::connectGuarded(btHangi, &QPushButton::clicked, this, &TfmMyygiTehingud::HangiArtiklit);
    btJargmineKoik = button(footer, _("Järgmine dokument kõik read"), "btJargmineKoik");
    btJargmineValitud = button(footer, _("Järgmine dokument valitud read"), "btJargmineValitud");
    footer->addStretch(1);
    layout->addLayout(footer);

    m_timer = new QTimer(this);
    // Every ten seconds, but only while the check box is on; the timer is not started here.
    m_timer->setInterval(10000);
    zq::ui::connectGuarded(m_timer, &QTimer::timeout, this, &TfmMyygiTehingud::Varskenda);
    connect(cbVarskendaPidevalt, &QCheckBox::toggled, m_timer, [this](bool on) {
        if (on)
            m_timer->start();
        else
            m_timer->stop();
    });
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmMyygiTehingud::Otsi);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmMyygiTehingud::Puhasta);
    zq::ui::connectGuarded(btUusTehing, &QPushButton::clicked, this, [this] { m_host.NewTehing(-1); });
    zq::ui::connectGuarded(btVarskenda, &QPushButton::clicked, this, &TfmMyygiTehingud::Varskenda);
    zq::ui::connectGuarded(btLopetatud, &QPushButton::clicked, this, &TfmMyygiTehingud::TehingLopetatud);
    zq::ui::connectGuarded(btVaata, &QPushButton::clicked, this, &TfmMyygiTehingud::VaataDokumenti);
    zq::ui::connectGuarded(dbgDokumendid, &QTableView::doubleClicked, this,
                           &TfmMyygiTehingud::VaataDokumenti);
    zq::ui::connectGuarded(btJargmineKoik, &QPushButton::clicked, this, [this] { NextDok(true); });
    zq::ui::connectGuarded(btJargmineValitud, &QPushButton::clicked, this, [this] { NextDok(false); });
    // A view gets its selection model when setModel is called, so these connections must come
    // after the models are set. Moving the dataset's cursor comes before tehingChanged, which
    // reads the deal at that cursor. An invalid index leaves the cursor alone but still updates
    // the buttons.
    connect(dbgTehingud->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    m_tehingud->setCurrentRow(i.row());
                tehingChanged();
            });
    connect(dbgDokumendid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    m_dokumendid->setCurrentRow(i.row());
            });
    connect(dbgDokRead->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    m_read->setCurrentRow(i.row());
            });
    // Nothing has been selected yet, so the buttons get their first state here.
    tehingChanged();
}

// Enter in a watched filter field starts the search and is consumed there. With Shift, Ctrl or Alt
// it goes on to the base class. The keypad modifier is not tested, so the keypad's Enter searches
// as well.
bool TfmMyygiTehingud::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            zq::ui::runGuarded([this] { Otsi(); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

// Runs the lookup of the given kind for one field, starting from the text already in it. An empty
// result leaves the field and its key as they were.
void TfmMyygiTehingud::lookup(zq::db::TEditBtn* edit, int kind) {
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text();
    request.transaction = &m_dm.transaction();
    // A partner location is looked up within the chosen partner when that field holds a positive
    // key; otherwise -1 is passed.
    if (kind == 18)
        request.contextId =
            edOtsiPart->property("key").toInt() > 0 ? edOtsiPart->property("key").toInt() : -1;
    else if (kind == 56)
        request.contextId = -2;
    const QString key = m_otsija.LookupByKind(request).trimmed();
    if (key.isEmpty())
        return;
    // Codes are shown as they are; the others by name.
    const bool showKey = edit == edOtsisSisalduvDok || edit == edLOG_RING_KOOD || kind == 114 || kind == 112;
    // Setting the text from code does not emit textEdited, so the key stored next is not cleared
    // by the handler that reacts to typing.
    edit->setText(showKey ? key : request.name);
    edit->setProperty("key", key);
    // The context was -1 if no partner had been chosen, so a positive value here was put in by the
    // lookup itself. The partner field is then filled to match the picked location.
    if (kind == 18 && request.contextId > 0 && edOtsiPart->property("key").toInt() <= 0) {
        QString nimi, kood;
        m_otsija.GetPartnerAndmed(request.contextId, nimi, kood, m_dm.transaction());
        edOtsiPart->setText(nimi);
        edOtsiPart->setProperty("key", request.contextId);
    }
}

// Collects the filters and runs the search. All checks happen before SearchTehingud, so a bad
// number or an unpicked location raises while the list still shows the previous result.
void TfmMyygiTehingud::Otsi() {
    WaitCursor wait;
    TTehingCriteria c;
    c.name = edOtsiPart->text();
    // The key from a lookup wins over the text; once the user types, the key is gone and the typed
    // number is used. Typing 57 searches for deal 57, and an empty field gives 0.
    c.tehingId = toInt(
        edOtsiTeh->property("key").isValid() ? edOtsiTeh->property("key").toString() : edOtsiTeh->text(), 0);
    c.filterOpt = cbKoikVPoolik->currentIndex();
    c.direction = cbOstMuuk->currentIndex();
    // This field shows a name, so typed text cannot stand in for the key. Any text without a
    // picked key is refused rather than ignored.
    if (!edPartTegKoht->text().trimmed().isEmpty()) {
        c.partKohtId = edPartTegKoht->property("key").toInt();
        if (c.partKohtId <= 0)
            throw zq::util::EZQError(_("Partnerikoht valimata"));
    }
    c.stateName = edTehSeisund->text();
    if (cbAlates->isChecked())
        c.deliveryFrom = dtAlates->date();
    if (cbKuni->isChecked())
        c.deliveryTo = dtKuni->date();
    c.containsType = edOtsisSisalduvDok->text();
    c.containsState = edSisalduvDokSeisund->text();
    // Empty gives -1 here, not 0 as for the deal's ID above.
    c.dokNr = toInt(edDokNr->text(), -1);
    c.dokTegNr = edDokTegNr->text();
    c.logRingKood = edLOG_RING_KOOD->text();
    c.showFinished = cbNaitaLopetatud->isChecked();
    m_dm.SearchTehingud(c);
    // Selecting the row updates the buttons only if the current row really changes, and an empty
    // result selects nothing; the direct call below covers both cases.
    if (m_tehingud->rowCount() > 0)
        dbgTehingud->selectRow(0);
    tehingChanged();
}

void TfmMyygiTehingud::Puhasta() {
    // Clearing an edit from code does not emit textEdited, so the keys have to be dropped by hand.
    // A leftover deal key would otherwise still be used by the search below, although its field
    // looks empty.
    for (zq::db::TEditBtn* e : {edOtsiPart, edOtsiTeh, edPartTegKoht, edTehSeisund, edOtsisSisalduvDok,
                                edSisalduvDokSeisund, edLOG_RING_KOOD}) {
        e->clear();
        e->setProperty("key", QVariant());
    }
    edDokNr->clear();
    edDokTegNr->clear();
    dtAlates->setDate(QDate::currentDate());
    dtKuni->setDate(QDate::currentDate());
    cbAlates->setChecked(false);
    cbKuni->setChecked(false);
    cbNaitaLopetatud->setChecked(false);
    Otsi();
}

// Next documents can be made only from a deal whose SEISUND is not "2". With no open list or no
// rows both buttons are off.
void TfmMyygiTehingud::tehingChanged() {
    zq::db::QueryDataSet& t = m_dm.qTehingud();
    const bool open = t.isActive() && !t.isEmpty() &&
                      t.value(QStringLiteral("SEISUND")).toString().trimmed() != QLatin1String("2");
    btJargmineKoik->setEnabled(open);
    btJargmineValitud->setEnabled(open);
}

void TfmMyygiTehingud::Varskenda() {
    WaitCursor wait;
    m_dm.RefreshTehingud(true);
}

// Works as a toggle: a finished deal is offered for reopening, any other for finishing, and the
// question's text follows the current state. Without OK nothing is written.
void TfmMyygiTehingud::TehingLopetatud() {
    zq::db::QueryDataSet& t = m_dm.qTehingud();
    if (!t.isActive() || t.isEmpty())
        return;
    const bool done = t.value(QStringLiteral("TEHING_LOPETATUD")).toInt() != 0;
    zq::util::DialogQuestion q;
    q.text = done ? _("Tehing on juba märgitud lõpetatuks. Kas soovite lõpetatuse märke maha võtta?")
                  : _("Märgime tehingu lõpetatuks?");
    q.caption = _("Kinnita");
    q.icon = zq::util::MessageKind::Question;
    q.buttons = zq::util::DialogButtons::OkCancel;
    if (getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
        return;
    t.edit();
    t.setValue(QStringLiteral("TEHING_LOPETATUD"), done ? 0 : 1);
    t.post();
}

void TfmMyygiTehingud::VaataDokumenti() {
    zq::db::QueryDataSet& d = m_dm.qDokHead();
    if (!d.isActive() || d.isEmpty())
        return;
    zq::db::QueryDataSet& r = m_dm.qDokRead();
    // The current line goes along so the host can open the document at it; 0 stands for a document
    // without lines.
    const int reaNum = r.isActive() && !r.isEmpty() ? r.value(QStringLiteral("L_DOK_REA_NUM")).toInt() : 0;
    m_host.OpenLDokAtRow(d.value(QStringLiteral("L_DOK_HEAD_ID")).toInt(), reaNum);
}

std::vector<zq::db::Bookmark> TfmMyygiTehingud::chosenRows() {
    std::vector<zq::db::Bookmark> out;
    zq::db::QueryDataSet& r = m_dm.qDokRead();
    if (!r.isActive() || r.isEmpty())
        return out;
    const zq::db::Bookmark current = r.bookmark();
    QModelIndexList rows = dbgDokRead->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    bool hasCurrent = false;
    for (const QModelIndex& i : rows) {
        // Model rows count from 0 and record numbers from 1. This moves the dataset's cursor,
        // which is put back after the loop because callers go on to read the current line.
        r.setRecNo(i.row() + 1);
        out.push_back(r.bookmark());
        hasCurrent = hasCurrent || out.back() == current;
    }
    r.gotoBookmark(current);
    // The current row counts as chosen.
    if (!hasCurrent)
        out.push_back(current);
    return out;
}

// Makes the follow-up document of the current one, from all lines or from the chosen ones, and
// hands it to the host.
void TfmMyygiTehingud::NextDok(bool allRows) {
    zq::db::QueryDataSet& d = m_dm.qDokHead();
    if (!d.isActive() || d.isEmpty())
        return;
    const zq::db::Field& kaetud = d.fieldByName(QStringLiteral("KAETUD_SUMMA"));
    // Asks only when a covered amount is recorded and differs from the amount to be covered: 100
    // against 120 asks, 120 against 120 does not, and neither does a null.
    if (!kaetud.isNull() &&
        kaetud.asDecimal() != d.fieldByName(QStringLiteral("KATMIST_VAJAV_SUMMA")).asDecimal()) {
        zq::util::DialogQuestion q;
        q.text = _("Käesoleva dokumendi summa on katmata. Kas soovite uut dokumenti teha?");
        q.caption = _("Kinnita");
        q.icon = zq::util::MessageKind::Question;
        q.buttons = zq::util::DialogButtons::YesNo;
        if (getUserDialogs().Ask(q) != zq::util::DialogAnswer::Yes)
            return;
    }
    // Selecting everything in the grid is how "all lines" reaches chosenRows below.
    if (allRows)
        dbgDokRead->selectAll();
    QString seis;
    const QString type = m_ladu.ChooseNextTehLiik(
        d.value(QStringLiteral("TEHING_T_ID")).toInt(),
        d.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(), nullptr, nullptr, &seis);
    if (type.isEmpty())
        return;
    // Declared outside the block so that it survives it: the wait cursor ends with the block,
    // before the new window is shown.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine;
    {
        WaitCursor wait;
        const std::vector<zq::db::Bookmark> rows = chosenRows();
        if (!allRows && !m_dm.CanUseSelectedRows(type, d.value(QStringLiteral("L_DOK_HEAD_ID")).toInt())) {
            getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                         _("Valitud ridadega dokumenti ei saa tuletad. Peab tuletama kõikide "
                                           "ridadega"),
                                         _("Tähelepanu"));
            return;
        }
        engine = m_dm.MakeNextDok(type, rows, seis, -1, -1, -1, -1, false, false);
    }
    if (engine) {
        // Set before the handover, so that a window closed during the call still leaves the flag
        // cleared by OnDokClosed. The engine belongs to the host afterwards.
        WaitingForDok = true;
        m_host.ShowTehingLDok(std::move(engine));
    }
    dbgDokumendid->viewport()->update();
}

// Orders the chosen lines from a supplier or sends one article to production. The dialog's answer
// decides where they go: Accepted makes a new document, mrYes adds to the existing one at the
// cursor of the deliveries list.
void TfmMyygiTehingud::HangiArtiklit() {
    zq::db::QueryDataSet& r = m_dm.qDokRead();
    if (!r.isActive() || r.isEmpty())
        return;
    const std::vector<zq::db::Bookmark> rows = chosenRows();
    m_dm.FindHankijad(rows);
    zq::db::QueryDataSet& liigid = m_dm.qGetHankeDokLiik();
    zq::db::QueryDataSet& tarned = m_dm.qGetPooleliTarned();
    zq::registers::TfmArtHankeValik dialog(
        Services(), this, _("Artikli tarnijad"), &tarned, QStringLiteral("ART_HANKE_VALIK"), false, QString(),
        QStringLiteral("TEH_LIIK_NIMI"), QStringLiteral("TEH_LIIK_KOOD"), _("Tehinguliigi valik"), &liigid);
    const int answer = dialog.exec();
    if (answer != QDialog::Accepted && answer != zq::registers::TfmArtHankeValik::mrYes)
        return;
    const QString type = dialog.ResultKey.trimmed();
    // Besides checking the type, locate moves the cursor to its row, from which TELL_OPT is read
    // next.
    if (type.isEmpty() || !liigid.locate(QStringLiteral("TEH_LIIK_KOOD"), type))
        return;
    const bool production = liigid.value(QStringLiteral("TELL_OPT")).toInt() == 21;
    // The current line counts as chosen, so one other selected line is enough to reach two and
    // raise.
    if (production && rows.size() >= 2)
        throw zq::util::EZQError(_("Tootmisse ei saa mitut artiklit korraga saata"));
    const int supplier =
        tarned.isActive() && !tarned.isEmpty() ? tarned.value(QStringLiteral("PART_ID")).toInt() : 0;
    const QString artId = r.value(QStringLiteral("ART_ID")).toString().trimmed();
    // The ordered quantity is used unless it is null: null with KOGUS 5 gives 5, while an ordered
    // 0 stays 0.
    const double kogus = r.fieldByName(QStringLiteral("KOGUS_2")).isNull()
                             ? r.value(QStringLiteral("KOGUS")).toDouble()
                             : r.value(QStringLiteral("KOGUS_2")).toDouble();
    WaitCursor wait;
    if (answer == zq::registers::TfmArtHankeValik::mrYes) {
        // The host returns a plain pointer and this code does not delete it. Null ends the action
        // without adding anything.
        zq::stockdocs::TdmLDokDesktop* engine =
            m_host.OpenLDokForAdding(tarned.value(QStringLiteral("L_DOK_HEAD_ID")).toInt());
        if (!engine)
            return;
        if (production)
            m_host.InsertRetsept(*engine, artId, kogus);
        else
            m_dm.CopyRowsToDok(*engine, rows, true, true);
        return;
    }
    // For production the document is made without lines, and its content comes from InsertRetsept.
    // That has to happen before the engine is moved to the host.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine = m_dm.MakeNextDok(
        type, production ? std::vector<zq::db::Bookmark>{} : rows, QString(), 0, supplier, 0, 0, true, false);
    if (production)
        m_host.InsertRetsept(*engine, artId, kogus);
    m_host.ShowTehingLDok(std::move(engine));
}

// Takes the closed document's ID. A positive one refreshes the lists and moves to that document
// first; zero or less skips this. The last refresh comes after StoreAlusTellNr so that the lists
// are reread once it has run.
void TfmMyygiTehingud::OnDokClosed(int headId) {
    if (headId > 0) {
        m_dm.RefreshTehingud(false);
        m_dm.qDokHead().locate(QStringLiteral("L_DOK_HEAD_ID"), headId);
    }
    WaitingForDok = false;
    m_dm.StoreAlusTellNr();
    m_dm.RefreshTehingud(true);
}

} // namespace zq::deals
