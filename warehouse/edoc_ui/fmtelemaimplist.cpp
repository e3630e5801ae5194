// The received e-documents window: its filter kept with the list, the
// making of stock documents through the EDI import's batch, the marking of
// the rows and the row commands.
#include "warehouse/edoc_ui/fmtelemaimplist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmpvvsetvajakont.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace zq::edoc {

using zq::util::_;

namespace {

// These keys name the kept filter conditions. The edits carry them in their filterKey property,
// the constructor reads the conditions back by them and ApplyFilter stores under them, so all
// three must use the same text. The SQL columns are given separately in ApplyFilter.
const QString kDokKuup = QStringLiteral("DOCUMENT_DATE");
const QString kTahtaeg = QStringLiteral("TAHTAEG");
const QString kDokTyyp = QStringLiteral("DOC_TYPE");
// The grid's columns in their order.
const TEDocListColumn kColumns[] = {
    {"EDI_IMP_ID", "#", 5, false},
    {"DOC_TYPE", "DokTüüp", 8, true},
    {"DOCUMENT_DATE", "DokKuup", 0, true},
    {"TAHTAEG", "Tähtaeg", 0, true},
    {"PARTNER_NAME", "Partner", 22, true},
    {"DOCUMENT_NAME", "DokNimi", 12, true},
    {"DOCUMENT_NUMBER", "DokNr", 16, true},
    {"TOTAL_SUM", "DokSumma", 12, false},
    {"VAL_KOOD", "Val", 4, false},
    {"TEE_DOK_KANNE", "Aktiivne", 7, true},
    {"L_DOK_NR", "LaoDokNr", 0, true},
    {"L_DOK_STATE", "", 0, false},
    {"L_DOK_HEAD_ID", "", 0, false},
    {"ERR_TEXT", "Viga", 30, true},
    {"REJECTED", "TagasiLükatud", 0, true},
    {"IMP_SESS_ID", "ImpSessId", 7, true},
    {"IMPORTED", "Imporditud", 0, true},
    {"DOCUMENT_TID", "DocTID", 10, true},
    {"PARTNER_REGNUMBER", "PartRegNr", 12, true},
    {"MARKED_RECEIVED", "SaaduksMärgitud", 0, true},
    {"DOCUMENT_XML", "XML", 0, true},
};

} // namespace

// The order of the steps counts: handlers are hung on the list, the controls are built, the
// dataset is attached, the kept conditions are put back, and only then is the filter applied. The
// import module and the hooks are held by reference and must outlive the window.
TfmTelemaImpList::TfmTelemaImpList(zq::ui::TWindowServices& services, TdmTelemaImp& imp, Hooks& hooks,
                                   QWidget* owner)
    : TfmEDocImpListBaas(services, owner)
    , m_imp(imp)
    , m_hooks(hooks) {
    setObjectName(QStringLiteral("fmTelemaImpList"));
    setWindowTitle(_("Telema import"));
    zq::db::QueryDataSet& list = m_imp.quTelemaImpList();
    // The columns take their captions each time the list opens.
    auto opened = list.afterOpen;
    // The handler already on the list is copied and called first, so its work on opening goes on.
    // The new one captures this window, which is why the destructor takes it off again.
    list.afterOpen = [this, opened](zq::db::DataSet& ds) {
        if (opened)
            opened(ds);
        labelColumns();
    };
    auto scrolled = list.afterScroll;
    // Chained the same way; each move to another row sets the commands anew.
    list.afterScroll = [this, scrolled](zq::db::DataSet& ds) {
        if (scrolled)
            scrolled(ds);
        rowChanged();
    };
    buildFilter();
    buildButtons();
    buildMenu();
    // A double-click on "Viga" shows the warnings, on "XML" the document,
    // elsewhere the stock document; a right click the "Dokument" menu.
    QObject::disconnect(DBGrid1, &QTableView::doubleClicked, this, nullptr);
    // The disconnect before this drops the earlier double-click connections to this window;
    // otherwise one double-click could act twice.
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this,
                           [this](const QModelIndex& index) { gridDoubleClicked(index.column()); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt gives the position of a scroll area's menu request in viewport coordinates, hence the
    // mapping through viewport(). With a modifier key held no menu opens.
    zq::ui::connectGuarded(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            Dokument1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    MasterDataSource->setDataSet(&list);
    // The conditions last applied to this list come back.
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(list);
    QString text, description;
    for (QLineEdit* e : {edDokKuup, edTahtaeg, edDokTyyp})
        if (filter.GetFilterAtom(e->property("filterKey").toString(), text, description))
            e->setText(text);
    // ApplyFilter stores 0 for a box that is off, so it comes back off. Without a kept condition
    // the box stays as it was built.
    if (filter.GetFilterAtom(kAktiivne, text, description))
        cbAinultAktiivsed->setChecked(text == QLatin1String("1"));
    if (filter.GetFilterAtom(kTegemata, text, description))
        cbVajaKonteerida->setChecked(text == QLatin1String("1"));
    ApplyFilter();
    rowChanged();
}

// The list belongs to the import module and lives on. Its handlers capture this window, so they go
// before the dataset is detached and closed, or closing could call into a half-destroyed window.
// The override cursor is application-wide and would otherwise stay after a batch cut short.
TfmTelemaImpList::~TfmTelemaImpList() {
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    zq::db::QueryDataSet& list = m_imp.quTelemaImpList();
    list.afterOpen = nullptr;
    list.afterScroll = nullptr;
    MasterDataSource->setDataSet(nullptr);
    list.close();
}

// Fills the front of the base's filter panel. If the panel's layout isn't a box layout, the
// controls are still made but not placed.
void TfmTelemaImpList::buildFilter() {
    auto* row = qobject_cast<QBoxLayout*>(panFilter->layout());
    int at = 0;
    // The counter moves with each widget, so they stand in the order of the calls, before whatever
    // the row already held.
    auto put = [&](QWidget* w) {
        if (row)
            row->insertWidget(at++, w);
    };
    put(new QLabel(_("&Filter:"), panFilter));
    auto edit = [&](const char* name, const QString& label, const QString& hint, const QString& key) {
        put(new QLabel(label, panFilter));
        auto* e = new QLineEdit(panFilter);
        e->setObjectName(QLatin1String(name));
        e->setToolTip(hint);
        // Ties the edit to its kept condition, so the constructor and ApplyFilter can treat the
        // edits in a loop.
        e->setProperty("filterKey", key);
        zq::ui::onKeyPress(e, [this](QKeyEvent* k) { return UpdateFilterOnKeyDown(k); });
        put(e);
        return e;
    };
    edDokKuup = edit("edDokKuup", _("Dok.kuup:"), _("Dokumendikuupäeva tingimus"), kDokKuup);
    edTahtaeg = edit("edTahtaeg", _("Tähtaeg:"), _("Tähtaja tingimus"), kTahtaeg);
    edDokTyyp = edit("edDokTyyp", _("Dok.tüüp:"), _("Dokumenditüübi tingimus"), kDokTyyp);
    // The boxes get the same put and so take the next places after the edits.
    addActiveBoxes(panFilter, put);
    makeInfoPanel([this] { infoPanelClicked(); });
}

void TfmTelemaImpList::buildButtons() {
    auto button = [this](const char* name, const QString& caption, const QString& hint, auto slot) {
        return addRowButton(name, caption, hint, slot);
    };
    // The wait object covers both the import and the refresh that brings the new rows into the
    // list.
    btImpordi = button("btImpordi", _("Impordi"), QString(), [this] {
        zq::util::TMyHourGlassSQL wait;
        m_imp.TelemaImport();
        Refresh();
    });
    // The two buttons differ only in the flag: the current row, or all rows.
    btKonteeri = button("btKonteeri", _("Tee"), _("Koosta laodokument"), [this] { startBatch(false); });
    btKonteeriKoik = button("btKonteeriKoik", _("Tee kõik"), QString(), [this] { startBatch(true); });
    btMargiVajaTeha = button("btMargiVajaTeha", _("&Märgi..."),
                             _("Märgi laodokumendiks tegemise vajadus (aktiivsus)"), [this] { markNeed(); });
}

// Puts this window's commands into the inherited menu before mnuAvaDokument. The same actions
// serve the info panel's menu later, so their enabled and visible states are shared.
void TfmTelemaImpList::buildMenu() {
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->menuAction()->setVisible(false);
    QMenu* imports = new QMenu(_("E-dokumentide import"), this);
    imports->setObjectName(QStringLiteral("mnuEArveteImport"));
    Dokument1->insertMenu(mnuAvaDokument, imports);
    QAction* viaTelema = imports->addAction(_("Import Telema liidese kaudu"));
    // Goes through the button, so the command does nothing while the button is disabled.
    zq::ui::connectGuarded(viaTelema, &QAction::triggered, this, [this] { btImpordi->click(); });
    // Each action is inserted before mnuAvaDokument, so the order of the calls is the order in the
    // menu.
    auto item = [&](const char* name, const QString& caption, auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        Dokument1->insertAction(mnuAvaDokument, a);
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuNaitaEArveXmlSisu = item("mnuNaitaEArveXmlSisu", _("Näita dokumendi XML sisu"), [this] { showXml(); });
    mnuNaitaDokHoiatusteLogi =
        item("mnuNaitaDokHoiatusteLogi", _("Näita hoiatusteateid"), [this] { showWarnings(); });
    // The cursor stays on the row and no scroll follows, so the commands are set by hand
    // afterwards. A row now marked as received no longer offers this one.
    mnuMarkEDocReceived = item("mnuMarkEDocReceived", _("Märgi vastuvõetuks"), [this] {
        zq::util::TMyHourGlass wait;
        m_imp.MargiVastuvoetuks(m_imp.quTelemaImpList());
        rowChanged();
    });
    mnuErpDocRejectConfirmation = item("mnuErpDocRejectConfirmation", _("Lükka tagasi"), [this] {
        zq::util::TMyHourGlass wait;
        m_imp.LykkaTagasi(m_imp.quTelemaImpList());
        rowChanged();
    });
    Dokument1->insertSeparator(mnuAvaDokument);
    mnuAvaDokument->setText(_("Ava laodokument"));
}

// Runs from the list's afterOpen, so the settings are made again on each opening.
void TfmTelemaImpList::labelColumns() {
    zq::db::DataSet& ds = m_imp.quTelemaImpList();
    placeColumns(ds, kColumns);
    // findField gives null for an absent column, so a list without it still opens.
    if (zq::db::Field* f = ds.findField(QStringLiteral("DOCUMENT_TID")))
        f->setRequired(true);
}

void TfmTelemaImpList::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    // Done after the base call, which may have set these buttons by the dataset's state. Rows come
    // from the import, so adding, deleting and editing aren't offered; disabling also makes a
    // click() from code do nothing.
    for (QPushButton* b : {btLisa, btKustuta, btMuuda}) {
        b->hide();
        b->setEnabled(false);
    }
}

// Sets which commands fit the current row. It has to be called after anything that changes the row
// without moving the cursor, since otherwise only a scroll brings it here.
void TfmTelemaImpList::rowChanged() {
    // The list's handlers are set before the buttons exist, so an early call has nothing to work
    // on.
    if (!btKonteeri)
        return;
    zq::db::DataSet& ds = m_imp.quTelemaImpList();
    const bool rows = ds.isActive() && !ds.isEmpty();
    // Without a row this gives an invalid QVariant, which reads as 0, so the tests for a value
    // above 0 disable their commands.
    auto value = [&](const char* f) { return rows ? ds.value(QLatin1String(f)) : QVariant(); };
    mnuNaitaEArveXmlSisu->setEnabled(rows);
    btMargiVajaTeha->setEnabled(rows);
    btKonteeri->setEnabled(value("TEE_DOK_KANNE").toInt() > 0);
    btKonteeriKoik->setEnabled(rows && CanKonteeriKoik());
    mnuAvaDokument->setEnabled(value("L_DOK_HEAD_ID").toInt() > 0);
    mnuNaitaDokHoiatusteLogi->setEnabled(rows && m_imp.OnHoiatusi(ds));
    // The test for rows is needed here: on an empty list the value is null too, and the command
    // would be enabled.
    mnuMarkEDocReceived->setEnabled(rows && value("MARKED_RECEIVED").isNull());
}

// Builds all conditions anew between BeginFilter and the filter's own ApplyFilter. Each condition
// keeps the typed text, for the constructor to put back, beside the SQL made from it.
bool TfmTelemaImpList::ApplyFilter() {
    zq::db::QueryDataSet& list = m_imp.quTelemaImpList();
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(list);
    filter.BeginFilter();
    // A row without TAHTAEG is filtered by its document date: dated 5 March with no TAHTAEG, it
    // matches a condition of 5 March on TAHTAEG.
    const struct {
        QLineEdit* edit;
        const char* column;
    } parts[] = {{edDokKuup, "EDI_IMP.DOCUMENT_DATE"},
                 {edTahtaeg, "coalesce(EDI_IMP.TAHTAEG, EDI_IMP.DOCUMENT_DATE)"},
                 {edDokTyyp, "EDI_IMP.DOC_TYPE"}};
    for (const auto& p : parts) {
        const QString text = p.edit->text().trimmed();
        if (text.isEmpty())
            continue;
        // The list's own alias stands for the table.
        QString column = QLatin1String(p.column);
        // Replaces each occurrence, so the coalesce becomes coalesce(E.TAHTAEG, E.DOCUMENT_DATE).
        column.replace(QStringLiteral("EDI_IMP."), QStringLiteral("E."));
        // The parentheses hold a condition with OR inside it together when it is joined to the
        // others.
        filter.AddFilterAtom(p.edit->property("filterKey").toString(), text, QString(),
                             u'(' + zq::util::FilterExprToSql(text, column, true) + u')', 0, 0);
    }
    const bool aktiivsed = cbAinultAktiivsed->isChecked();
    // Stored even when the box is off, with an empty SQL part, so the choice is remembered without
    // limiting the list.
    filter.AddFilterAtom(kAktiivne, aktiivsed ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                         aktiivsed ? QStringLiteral("(E.TEE_DOK_KANNE>0)") : QString(), 0, 0);
    const bool tegemata = cbVajaKonteerida->isChecked();
    // A row counts as still to be made when it has no stock document, when the document's state
    // isn't 0, or when the document is older than the import. A document made at 10:00 from a row
    // imported again at 11:00 shows up once more. The -1 stands in for a missing state and so also
    // counts as not done.
    filter.AddFilterAtom(kTegemata, tegemata ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                         tegemata
                             ? QStringLiteral("((E.L_DOK_HEAD_ID IS NULL OR COALESCE(LH2.STATE, -1)<>0 OR "
                                              "LH2.MADE<E.IMPORTED))")
                             : QString(),
                         0, 0);
    const bool applied = filter.ApplyFilter();
    // The filter may leave another current row, or none, so the commands are set again.
    rowChanged();
    return applied;
}

void TfmTelemaImpList::ClearFilters(bool apply) {
    edDokKuup->clear();
    // With apply false the list keeps its rows until the next ApplyFilter.
    if (apply)
        ApplyFilter();
}

// A row without a stock document reads as 0 and opens nothing; the result is true all the same.
bool TfmTelemaImpList::OpenDocument(bool) {
    const int headId = m_imp.quTelemaImpList().value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    if (headId > 0)
        m_hooks.openLDok(headId);
    return true;
}

void TfmTelemaImpList::gridDoubleClicked(int column) {
    SkipTitleClick = true;
    // The field is asked from the model by column, so the choice doesn't depend on the order of
    // kColumns. Without a model or field the name is empty and the stock document is opened.
    const zq::db::Field* f = GridModel() ? GridModel()->fieldAt(column) : nullptr;
    const QString name = f ? f->fieldName() : QString();
    if (name == QLatin1String("ERR_TEXT"))
        showWarnings();
    else if (name == QLatin1String("DOCUMENT_XML"))
        showXml();
    else
        OpenDocument(false);
}

// The window hands itself to the import module along with the list.
void TfmTelemaImpList::startBatch(bool allRows) {
    zq::util::TMyHourGlassSQL wait;
    m_koikRead = allRows;
    m_imp.AlustaKoostamist(allRows, m_imp.quTelemaImpList(), this);
    rowChanged();
}

void TfmTelemaImpList::markNeed() {
    // An empty result ends the command with nothing to update.
    const std::optional<bool> changed = TfmEDocImpListBaas::markNeed(m_imp.quTelemaImpList());
    if (!changed)
        return;
    // A refresh is needed only when a change may have taken rows out of a list showing active ones
    // alone.
    if (*changed && cbAinultAktiivsed->isChecked()) {
        zq::util::TMyHourGlass wait;
        Refresh();
    }
    rowChanged();
}

void TfmTelemaImpList::showWarnings() {
    const QString text = m_imp.HoiatusteTekst(m_imp.quTelemaImpList());
    m_hooks.showText(text, windowTitle());
}

void TfmTelemaImpList::showXml() {
    const QString xml = m_imp.quTelemaImpList().value(QStringLiteral("DOCUMENT_XML")).toString();
    m_hooks.showText(xml, windowTitle());
}

void TfmTelemaImpList::Hooks::showText(const QString& text, const QString& caption) {
    zq::ui::ShowTextInViewer(text, caption, false, true);
}

// Opens the window for a document being made and gives it the engine. The list stays linked to
// that window and learns through LinkedFormChanged when it saves or closes.
void TfmTelemaImpList::AvaDokumendiAken(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                        const QStringList& missing) {
    // The engine's ownership passes on here, so it can't be used after this line, not even when no
    // window comes back.
    zq::ui::TfmMDIBaas* window = m_hooks.newLDokWindow(std::move(engine));
    if (!window)
        throw zq::util::EZQError(_("Ei leia dokumendikirjeldust"));
    // Linked before it is shown, so no event of the window is missed.
    window->LinkForm(this);
    m_docWindow = window;
    // Starts anew for each document; otherwise a save of the previous one would count for this
    // one.
    m_docSaved = false;
    // Qt hides a widget when its parent changes, hence the show(). In the document's window the
    // panel also stays clickable while the list is disabled. LinkedFormChanged must take it back,
    // or it would be destroyed with that window.
    panEArveInfo->setParent(window);
    panEArveInfo->show();
    window->show();
    // Keeps the user from starting anything else in the list meanwhile; KoostamineKaib enables it
    // again when the work is no longer busy.
    setEnabled(false);
    if (!missing.isEmpty())
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("KOHUSTUSLIK TÄITA:") + u'\n' + missing.join(u'\n'),
                                               window->windowTitle());
}

// Override cursors stack in Qt, so m_waitCursor sees to it that one set is matched by one restore:
// a second busy call adds no cursor, and a batch that never set one restores none.
void TfmTelemaImpList::KoostamineKaib(bool busy, bool saveDirectly) {
    if (busy && saveDirectly && !m_waitCursor) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_waitCursor = true;
    } else if (!busy && m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    setEnabled(!busy);
    if (!busy)
        show();
}

// The text is shown as rich text, so it is escaped first: a name such as A & B <C> appears as
// written.
void TfmTelemaImpList::NaitaAlusdokumenti(const QString& text) {
    // A link, so that a click offers the row's commands.
    panEArveInfo->setText(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"));
}

void TfmTelemaImpList::infoPanelClicked() {
    // Made on the first click and used again afterwards.
    if (!m_infoMenu) {
        m_infoMenu = new QMenu(this);
        m_infoMenu->setObjectName(QStringLiteral("popEArveInfo"));
        for (QAction* a : {mnuNaitaEArveXmlSisu, mnuMarkEDocReceived, mnuErpDocRejectConfirmation,
                           mnuNaitaDokHoiatusteLogi})
            m_infoMenu->addAction(a);
    }
    // The visibility below is taken from the enabled state, which must therefore be fresh.
    rowChanged();
    // The commands work on the row whose document is being made; receipt
    // and warnings are offered only when they apply.
    mnuMarkEDocReceived->setVisible(mnuMarkEDocReceived->isEnabled());
    // Asked from the module directly, while the receipt command goes by its enabled state.
    mnuNaitaDokHoiatusteLogi->setVisible(m_imp.OnHoiatusi(m_imp.quTelemaImpList()));
    m_infoMenu->exec(QCursor::pos());
    // exec returns when the menu has closed. The actions also stand in the Dokument menu, where
    // they must be visible again.
    mnuMarkEDocReceived->setVisible(true);
    mnuNaitaDokHoiatusteLogi->setVisible(true);
}

// Follows the window of the document being made; events of other linked windows go to the base
// alone.
void TfmTelemaImpList::LinkedFormChanged(QObject* sender, int event) {
    TfmMDIListBaas::LinkedFormChanged(sender, event);
    if (sender != m_docWindow.data())
        return;
    // A save matters to the batch only while it waits for a document. It is told the saved head
    // id, and on a true answer the window is brought to the front.
    if (event == EvSaved && m_imp.OotabHeadId() != 0) {
        m_docSaved = true;
        const int headId = m_hooks.headIdOf(sender);
        if (m_imp.LaoDokAknaSundmus(true, headId))
            if (auto* w = qobject_cast<QWidget*>(sender))
                w->raise();
    }
    // The panel comes home before the window can destroy its children. Once it is back the parents
    // differ, so later events skip this.
    if (panEArveInfo->parent() == sender) {
        panEArveInfo->hide();
        panEArveInfo->setParent(this);
    }
    if (event == EvDestroyed) {
        // The batch goes on from the event loop, after the window is gone.
        const bool saved = m_docSaved;
        // The saved flag is copied first, because a next document would reset the member before
        // the timer fires. Clearing the pointer makes later events of the old window ignored. The
        // timer is bound to this list, so it doesn't fire if the list is destroyed first.
        m_docWindow = nullptr;
        QTimer::singleShot(0, this, [this, saved] { zq::ui::runGuarded([&] { DokAkenSuletud(saved); }); });
    }
}

// Runs from the event loop, by which time the batch may have ended; then there is nobody to tell.
// Otherwise the batch learns whether the closed window had saved its document.
void TfmTelemaImpList::DokAkenSuletud(bool saved) {
    if (!m_imp.IsImportBusy())
        return;
    m_imp.DokAkenSuletud(saved);
    rowChanged();
}

} // namespace zq::edoc
