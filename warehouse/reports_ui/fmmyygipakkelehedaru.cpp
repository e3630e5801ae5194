/*
 * Shows the sales documents that match four filters with the rows of the current document below
 * them, and prints both as packing lists. Search turns the filters into two statements and opens
 * the document query; scrolling in it reopens the rows query for the new document, and closing it
 * closes the rows. Both queries read in the transaction of m_reading, which is begun before the
 * documents open and ended after they close. CreateReport prints from these same queries, with the
 * filter of the last search as heading.
 */
#include "warehouse/reports_ui/fmmyygipakkelehedaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/dmlihtaruanne.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/reports_ui/fmlaruprintsetup.h"
#include "warehouse/reports_ui/laofixaru_columns.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::warehouse {

using laofixaru::todayText;
using zq::util::_;

namespace {

// Makes a read-only grid that selects whole rows and returns its model through the reference
// parameter. The model is a child of the view and is deleted with it.
QTableView* grid(QWidget* owner, const char* name, zq::db::DataSetModel*& model, zq::db::DataSet* ds) {
    auto* g = new QTableView(owner);
    g->setObjectName(QLatin1String(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    model = new zq::db::DataSetModel(g);
    model->setReadOnly(true);
    model->setDataSet(ds);
    g->setModel(model);
    zq::db::DataSetModel* m = model;
    // setModel gives the view a new selection model, so this connection has to come after it. It
    // carries the grid's current row over to the dataset, which is what makes the rows query
    // follow the document list.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                     [m](const QModelIndex& current) {
                         // The index is invalid when the view loses its current row, for example
                         // on a model reset; the dataset then stays where it is.
                         if (current.isValid())
                             m->setCurrentRow(current.row());
                     });
    return g;
}

// The document number reads from the left, as a code does.
void describe(zq::db::DataSet& ds, std::initializer_list<laofixaru::Column> columns) {
    laofixaru::describeColumns(ds, columns);
    // Both queries are described through here, but the rows query names no DOK_NR column, so a
    // missing field is expected.
    if (zq::db::Field* f = ds.findField(QStringLiteral("DOK_NR")))
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// A null host is allowed: the look-ups and the opening of a document then do nothing, while
// searching and printing do not depend on it.
TfmMyygiPakkeLehedAru::TfmMyygiPakkeLehedAru(zq::ui::TWindowServices& services, TPakkeLehedHost* host,
                                             QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_host(host) {
    setObjectName(QStringLiteral("fmMyygiPakkeLehedAru"));
    setWindowTitle(_("Müükidele pakkelehed"));
    m_dok = new zq::db::QueryDataSet(this);
    m_dok->setObjectName(QStringLiteral("quDokumendid"));
    m_read = new zq::db::QueryDataSet(this);
    m_read->setObjectName(QStringLiteral("quDokRead"));
    // Without an attached company database m_reading stays null and the queries get no
    // transaction, so each later use of m_reading checks it.
    if (zq::maindata::TdmMainData* dm = services.dmMainData; dm && dm->dbFirma.isAttached()) {
        m_reading = std::make_unique<zq::ui::TdmLihtAruanne>(dm->dbFirma);
        m_dok->setTransaction(&m_reading->transaction());
        m_read->setTransaction(&m_reading->transaction());
    }
    // The handlers tie the two queries together: opening describes the columns, scrolling reloads
    // the rows, and closing the documents closes the rows first, so no rows are left over from a
    // document that is no longer listed.
    m_dok->afterOpen = [this](zq::db::DataSet&) { quDokumendidAfterOpen(); };
    m_dok->afterScroll = [this](zq::db::DataSet&) { openRows(); };
    m_dok->beforeClose = [this](zq::db::DataSet&) { m_read->close(); };
    m_read->afterOpen = [](zq::db::DataSet& ds) {
        describe(ds, {{"ART_ID", "ArtKood", 16, nullptr},
                      {"ART_NIMI", "ArtikliNimi", 40, nullptr},
                      {"SN_NUM", "Partii/Seeria", 16, nullptr},
                      {"YHIK", "Ühik", 8, nullptr},
                      {"KOGUS", "Kogus", 14, "#,##0.000#"},
                      {"LAOKOHT_KOOD", "Laoaadress", 0, nullptr}});
    };

    auto* filters = new QWidget(this);
    auto* fl = new QGridLayout(filters);
    const auto label = [filters](const QString& text) { return new QLabel(text, filters); };
    edKuupFilt = new zq::db::TEditBtn(filters);
    edKuupFilt->setObjectName(QStringLiteral("edKuupFilt"));
    edDokNrFilt = new QLineEdit(filters);
    edDokNrFilt->setObjectName(QStringLiteral("edDokNrFilt"));
    edLahteLaduFilt = new zq::db::TEditBtn(filters);
    edLahteLaduFilt->setObjectName(QStringLiteral("edLahteLaduFilt"));
    edPartnerFilt = new zq::db::TEditBtn(filters);
    edPartnerFilt->setObjectName(QStringLiteral("edPartnerFilt"));
    fl->addWidget(label(_("Kuupäev:")), 0, 0);
    fl->addWidget(edKuupFilt, 0, 1);
    fl->addWidget(label(_("Dok.nr:")), 0, 2);
    fl->addWidget(edDokNrFilt, 0, 3);
    fl->addWidget(label(_("Ladu:")), 1, 0);
    fl->addWidget(edLahteLaduFilt, 1, 1);
    fl->addWidget(label(_("Klient:")), 1, 2);
    fl->addWidget(edPartnerFilt, 1, 3);
    const auto button = [filters](const QString& text, const char* name) {
        auto* b = new QPushButton(text, filters);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btOtsi = button(_("O&tsi"), "btOtsi");
    btPuhasta = button(_("&Puhasta"), "btPuhasta");
    btTrykiKoik = button(_("Trüki kõik"), "btTrykiKoik");
    btTrykiAktiivne = button(_("Trüki aktiivne"), "btTrykiAktiivne");
    btAvaDokument = button(_("Ava dokument"), "btAvaDokument");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btOtsi, btPuhasta, btTrykiKoik, btTrykiAktiivne, btAvaDokument})
        buttons->addWidget(b);
    buttons->addStretch(1);
    fl->addLayout(buttons, 2, 0, 1, 4);

    gridSplitter = new QSplitter(Qt::Vertical, this);
    gridSplitter->setObjectName(QStringLiteral("Splitter1"));
    DBGrid1 = grid(gridSplitter, "DBGrid1", m_dokModel, m_dok);
    DBGrid2 = grid(gridSplitter, "DBGrid2", m_readModel, m_read);
    gridSplitter->addWidget(DBGrid1);
    gridSplitter->addWidget(DBGrid2);
    // Below the base window's menu, in its layout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(filters);
    layout->addWidget(gridSplitter, 1);

    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmMyygiPakkeLehedAru::btOtsiClick);
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmMyygiPakkeLehedAru::btPuhastaClick);
    zq::ui::connectGuarded(btTrykiKoik, &QPushButton::clicked, this,
                           &TfmMyygiPakkeLehedAru::btTrykiKoikClick);
    zq::ui::connectGuarded(btTrykiAktiivne, &QPushButton::clicked, this,
                           &TfmMyygiPakkeLehedAru::btTrykiAktiivneClick);
    zq::ui::connectGuarded(btAvaDokument, &QPushButton::clicked, this,
                           &TfmMyygiPakkeLehedAru::DBGrid2DblClick);
    zq::ui::connectGuarded(DBGrid2, &QTableView::doubleClicked, this,
                           &TfmMyygiPakkeLehedAru::DBGrid2DblClick);
    zq::ui::connectGuarded(edKuupFilt, &zq::db::TEditBtn::btnClick, this, [this] {
        // A text that is no date opens the calendar on today. Leaving the calendar without a
        // choice keeps the text as it was.
        const QDate start = zq::util::TryParseDateText(edKuupFilt->text()).value_or(QDate::currentDate());
        if (const std::optional<QDate> d = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay()))
            edKuupFilt->setText(d->toString(zq::util::getFormatSettings().shortDateFormat));
    });
    zq::ui::connectGuarded(edLahteLaduFilt, &zq::db::TEditBtn::btnClick, this,
                           [this] { pick(edLahteLaduFilt, 8); });
    zq::ui::connectGuarded(edPartnerFilt, &zq::db::TEditBtn::btnClick, this,
                           [this] { pick(edPartnerFilt, 14); });
    // textEdited fires for typing but not for setText, so the tooltip that pick sets survives the
    // pick and goes as soon as the user changes the key by hand.
    connect(edPartnerFilt, &QLineEdit::textEdited, this, [this] { edPartnerFilt->setToolTip(QString()); });
    // The window watches the four filters itself so that eventFilter sees Enter in them. The casts
    // give the braced list one element type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edKuupFilt), edDokNrFilt,
                         static_cast<QLineEdit*>(edLahteLaduFilt), static_cast<QLineEdit*>(edPartnerFilt)})
        e->installEventFilter(this);
    edKuupFilt->setText(todayText());
    updateButtons();
}

// Both queries are children of the window, and without these deletes they would go only in the
// QObject destructor, after the member m_reading and its transaction are already gone.
TfmMyygiPakkeLehedAru::~TfmMyygiPakkeLehedAru() {
    // The queries go before their transaction.
    delete m_read;
    delete m_dok;
}

void TfmMyygiPakkeLehedAru::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    // The default date is taken once, at registration. In a window left open past midnight it is
    // still the day before, and btPuhastaClick writes the current date itself.
    SaveList->AddComponent(edKuupFilt, QStringLiteral("KUUPAEV"), todayText());
    SaveList->AddComponent(edDokNrFilt, QStringLiteral("DOK_NR"), QString());
    SaveList->AddComponent(edLahteLaduFilt, QStringLiteral("LAHTE_LADU"), QString());
    SaveList->AddComponent(edPartnerFilt, QStringLiteral("PARTNER"), QString());
    SaveList->AddComponent(gridSplitter, QStringLiteral("Splitter1"), QString());
}

// The keypad's Enter arrives with KeypadModifier set, so that bit is masked out before the test:
// both Enter keys search, while Shift+Enter goes on to the base. Returning true consumes the key,
// so neither the edit nor the window handles it again.
bool TfmMyygiPakkeLehedAru::eventFilter(QObject* watched, QEvent* event) {
    // Enter without modifier keys in a filter searches.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            zq::ui::runGuarded([this] { Search(); });
            return true;
        }
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

// Offers the host's look-up of the given kind, starting from the typed text. A choice puts its
// first part into the edit and its second into the tooltip; without a choice both stay unchanged.
void TfmMyygiPakkeLehedAru::pick(zq::db::TEditBtn* edit, int kind) {
    if (!m_host)
        return;
    if (const auto chosen = m_host->Pick(kind, edit->text().trimmed())) {
        edit->setText(chosen->first);
        edit->setToolTip(chosen->second);
    }
}

void TfmMyygiPakkeLehedAru::Search() {
    zq::util::TMyHourGlassSQL cursor;
    // The old list is closed and the buttons are switched off before the filter is checked, so
    // after a refused filter nothing of the previous search can be printed or opened.
    m_dok->close();
    updateButtons();
    // Trimming makes a filter of blanks the same as an empty one.
    const TPakkeLehedFilter f{edKuupFilt->text().trimmed(), edDokNrFilt->text().trimmed(),
                              edLahteLaduFilt->text().trimmed(), edPartnerFilt->text().trimmed()};
    // A refused filter stops here with its message; the lists stay closed.
    m_sql = pakkeLehedSql(f);
    // Stored only once the filter has been accepted, so m_last describes the statements in m_sql
    // and CreateReport can use it as the heading.
    m_last = f;
    m_dok->setSql(m_sql.dokumendid.sql);
    for (auto it = m_sql.dokumendid.params.begin(); it != m_sql.dokumendid.params.end(); ++it)
        m_dok->setParam(it.key(), it.value());
    // Only the text is set here; the values, with the document's key among them, are bound in
    // openRows for each document.
    m_read->setSql(m_sql.read.sql);
    // Reading has to begin before the query opens, since the query runs in that transaction.
    if (m_reading)
        m_reading->beginReading(*m_dok);
    m_dok->open();
    // The scroll handler may already have loaded the rows. openRows closes the query before it
    // opens it, so a second call merely reads the same rows again.
    openRows();
    updateButtons();
}

// L_DOK_HEAD_ID gets no caption but must stay in the statement: openRows and DBGrid2DblClick read
// the current document's key from it.
void TfmMyygiPakkeLehedAru::quDokumendidAfterOpen() {
    describe(*m_dok, {{"L_DOK_HEAD_ID", nullptr, 0, nullptr},
                      {"DOK_NIMI", "Dokument", 14, nullptr},
                      {"DOK_NR", "-nr", 0, nullptr},
                      {"DOK_KUUP", "Kuupäev", 0, nullptr},
                      {"PART_ID", "PartID", 7, nullptr},
                      {"PART_NIMI", "KliendiNimi", 36, nullptr},
                      {"PART_KOHT_ID", nullptr, 0, nullptr},
                      {"PART_KOHT_NIMI", "Tarnekoht", 36, nullptr}});
}

// Reloads the rows for the current document. Moving from document 7 to document 9 closes the rows
// of 7, binds 9 as L_DOK_HEAD_ID and opens again. With an empty list, or before the first search,
// the rows just stay closed.
void TfmMyygiPakkeLehedAru::openRows() {
    m_read->close();
    if (!m_dok->isActive() || m_dok->isEmpty() || m_read->sql().isEmpty())
        return;
    for (auto it = m_sql.read.params.begin(); it != m_sql.read.params.end(); ++it)
        m_read->setParam(it.key(), it.value());
    // Set after the filter's own parameters, so that the current document's key is the value in
    // force.
    m_read->setParam(QStringLiteral("L_DOK_HEAD_ID"),
                     m_dok->fieldByName(QStringLiteral("L_DOK_HEAD_ID")).value());
    m_read->open();
}

// Does not follow the query by itself: Search and RefreshData call it after opening, and Search
// also right after closing.
void TfmMyygiPakkeLehedAru::updateButtons() {
    const bool any = m_dok->isActive() && !m_dok->isEmpty();
    for (QPushButton* b : {btTrykiKoik, btTrykiAktiivne, btAvaDokument})
        b->setEnabled(any);
}

// Resets the filters only. The lists keep the result of the last search, and a printout made now
// still carries that search's filter from m_last.
void TfmMyygiPakkeLehedAru::btPuhastaClick() {
    SaveList->SetDefaults();
    edDokNrFilt->clear();
    edLahteLaduFilt->clear();
    edPartnerFilt->clear();
    // clear() does not fire textEdited, so the tooltip has to be emptied here as well.
    edPartnerFilt->setToolTip(QString());
    edKuupFilt->setText(todayText());
}

// Serves the button and a double click in the rows grid alike. It opens the current document of
// the upper list, whichever of its rows was clicked.
void TfmMyygiPakkeLehedAru::DBGrid2DblClick() {
    if (!m_dok->isActive() || m_dok->isEmpty())
        return;
    const QVariant id = m_dok->fieldByName(QStringLiteral("L_DOK_HEAD_ID")).value();
    if (!id.isNull() && m_host)
        m_host->OpenLDok(id.toInt());
}

// The flag holds for this one Print call: the destructor of reset clears it on return and on an
// exception.
void TfmMyygiPakkeLehedAru::btTrykiKoikClick() {
    m_oneCopy = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_oneCopy};
    Print(1);
}

void TfmMyygiPakkeLehedAru::btTrykiAktiivneClick() {
    m_oneCopy = true;
    // CreateReport reads this flag, so it has to be set before Print and stay set until Print is
    // done.
    m_currentOnly = true;
    // Cleared on every way out, also when printing fails.
    struct Reset {
        bool& a;
        bool& b;
        ~Reset() { a = b = false; }
    } reset{m_oneCopy, m_currentOnly};
    Print(1);
}

// Returns a report that the caller owns, or nullptr when the print set-up is cancelled; the
// unfinished report is then deleted by its unique_ptr. The dialog is declared after the report and
// so is destroyed before it on that path.
zq::ui::TfmBaasQReport* TfmMyygiPakkeLehedAru::CreateReport() {
    auto report = std::make_unique<zq::ui::TfmSimpleDynQReport>(Services());
    zq::reports::TfmLAruPrintSetup setup(this);
    setup.PrintReport = report.get();
    // ExecPrintSetup, when set, replaces the modal dialog and decides by its result whether
    // printing goes on.
    const bool ok = ExecPrintSetup ? ExecPrintSetup(setup) : setup.exec() == QDialog::Accepted;
    if (!ok)
        return nullptr;
    report->QuickRep1.setTitle(_("Müükide pakkelehed"));
    QStringList parts;
    const std::pair<QString, QString> heading[] = {{_("Kuupäev:"), m_last.kuupaev},
                                                   {_("Dok.nr:"), m_last.dokNr},
                                                   {_("Klient:"), m_last.partner},
                                                   {_("Ladu:"), m_last.lahteLadu}};
    // Empty filters are left out of the heading. With the date 01.02.2024, the warehouse 5 and
    // nothing else it reads "Kuupäev: 01.02.2024 & Ladu: 5", apart from translation.
    for (const auto& [caption, text] : heading)
        if (!text.isEmpty())
            parts << caption + u' ' + text;
    report->qrlAruParams->setCaption(parts.join(QStringLiteral(" & ")));
    // The current document alone: the master band is not bound to the list.
    report->SetMasterDetail(m_dok, m_read, !m_currentOnly, false, true, true);
    return report.release();
}

// Repeats the last search with the statement and parameters already set, so filter texts changed
// since then have no effect. Before a first successful search there is nothing to repeat.
void TfmMyygiPakkeLehedAru::RefreshData() {
    if (!m_dok->isActive())
        return;
    zq::util::TMyHourGlassSQL cursor;
    m_dok->close();
    if (m_reading)
        m_reading->beginReading(*m_dok);
    m_dok->open();
    openRows();
    updateButtons();
}

void TfmMyygiPakkeLehedAru::FormCreate() {
    // The packing lists are no documents of the information system.
    mnuTeabeSysteem->menuAction()->setVisible(false);
    mnuSepTsLingidBefore->setVisible(false);
}

// Closing the documents also closes the rows through beforeClose, so both queries are shut before
// endReading ends their transaction.
void TfmMyygiPakkeLehedAru::FormClose() {
    TfmMDIBaas::FormClose();
    m_dok->close();
    if (m_reading)
        m_reading->endReading();
    setAttribute(Qt::WA_DeleteOnClose);
    // Inside an MDI area the window sits in a QMdiSubWindow, which has to be deleted on closing
    // too, or its empty frame could stay behind. Elsewhere the cast gives null.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace zq::warehouse
