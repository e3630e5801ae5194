/*
 * Runs an item's movement history and shows it from an in-memory table instead of the live query.
 * RunReport lets the base run the report, then fillTable reads the rows and, when a start date is
 * set, the opening balance into the table, closes the queries and ends the reading. Grid, export
 * and popup commands work on that table afterwards. The popup commands change a copy of Params and
 * either run this window again through rerun or open another window with ShowArtikliAjalugu.
 * Params has to be set before the first run.
 */
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

namespace zq::warehouse {

using zq::util::_;

// hooks.services is dereferenced for the base class, so it must not be null; hooks.host may be,
// and is tested before use.
TfmArtikliAjaluguAru::TfmArtikliAjaluguAru(const TItemReportHooks& hooks, QWidget* owner)
    : TfmLihtAruBaas(*hooks.services, owner)
    , m_hooks(hooks)
    , m_table(std::make_unique<TArtAjaluguTable>(this))
    , m_algSaldo(std::make_unique<zq::db::QueryDataSet>(this))
    , m_partiiOtsija(std::make_unique<zq::db::QueryDataSet>(this)) {
    setObjectName(QStringLiteral("fmArtikliAjaluguAru"));
    // Kept apart from the window title, because SetReportParams overwrites the title on each run
    // and needs the plain text to build from.
    m_designedCaption = _("Artikli ajalugu");
    m_designedJaak = _("Partii jääk");
    setWindowTitle(m_designedCaption);
    m_algSaldo->setObjectName(QStringLiteral("quAlgSaldo"));
    m_partiiOtsija->setObjectName(QStringLiteral("quPartiiOtsija"));
    // The grid shows the result table; the report query is never shown.
    m_tableModel = new zq::db::DataSetModel(DBGrid1);
    m_tableModel->setReadOnly(true);
    m_tableModel->setDataSet(&m_table->tamAruanne());
    DBGrid1->setModel(m_tableModel);
    zq::db::DataSetModel* tm = m_tableModel;
    // Moves the table's current record along with the grid's row; the popup commands and the
    // double click read their values from that record. The connection has to follow setModel,
    // which gives the view a new selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, DBGrid1,
            [tm](const QModelIndex& current) {
                if (current.isValid())
                    tm->setCurrentRow(current.row());
            });
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this,
                           &TfmArtikliAjaluguAru::Avalaodokument1Click);

    popAruVaadePartiid = new QMenu(this);
    popAruVaadePartiid->setObjectName(QStringLiteral("popAruVaadePartiid"));
    const auto item = [this](QAction*& a, const char* name, const char* caption,
                             void (TfmArtikliAjaluguAru::*slot)()) {
        a = popAruVaadePartiid->addAction(_(caption));
        a->setObjectName(QLatin1String(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
    };
    item(Avalaodokument1, "Avalaodokument1", "Ava laodokument", &TfmArtikliAjaluguAru::Avalaodokument1Click);
    popAruVaadePartiid->addSeparator();
    item(mnuKoikPartiid, "mnuKoikPartiid", "Näita kõik partiid", &TfmArtikliAjaluguAru::mnuKoikPartiidClick);
    item(mnuKoikPartiidEraldi, "mnuKoikPartiidEraldi", "Näita kõik partiid eraldi aknas",
         &TfmArtikliAjaluguAru::mnuKoikPartiidEraldiClick);
    item(mnuValitudPartii, "mnuValitudPartii", "Näita valitud partii",
         &TfmArtikliAjaluguAru::mnuValitudPartiiClick);
    item(mnuValitudPartiiEraldi, "mnuValitudPartiiEraldi", "Näita valitud partii eraldi aknas",
         &TfmArtikliAjaluguAru::mnuValitudPartiiEraldiClick);
    popAruVaadePartiid->addSeparator();
    item(mnuKoikLaod, "mnuKoikLaod", "Näita kõik laod", &TfmArtikliAjaluguAru::mnuKoikLaodClick);
    item(mnuValitudLadu, "mnuValitudLadu", "Näita valitud ladu", &TfmArtikliAjaluguAru::mnuValitudLaduClick);
    attachRowPopup(DBGrid1, popAruVaadePartiid);
    // The enabled state is worked out each time the menu opens, since it depends on the current
    // row and on the Params of the last run.
    connect(popAruVaadePartiid, &QMenu::aboutToShow, this, [this] { popAruVaadePartiidPopup(); });
}

TfmArtikliAjaluguAru::~TfmArtikliAjaluguAru() {
    // The queries go before the base's transaction.
    m_partiiOtsija.reset();
    m_algSaldo.reset();
}

// Prepares three statements from the same Params: the report's goes to the base, the opening
// balance's is kept as text until fillFromQueries, and the batch finder gets its own at once,
// closed first because it may still hold an earlier statement.
void TfmArtikliAjaluguAru::BuildReportSQL(QStringList& statementLines) {
    statementLines = artAjaluguReportSql(Params).split(QLatin1Char('\n'));
    m_algSaldoSql = artAjaluguAlgSaldoSql(Params);
    m_partiiOtsija->close();
    m_partiiOtsija->setSql(artAjaluguPartiiOtsijaSql(Params));
}

void TfmArtikliAjaluguAru::SetReportParams() {
    // Refused before anything is shown when the warehouse is no whole number.
    const QVariantMap values = artAjaluguSqlParams(Params, QDate::currentDate());
    // Clears the names of the previous run first, so that a condition that has gone leaves no
    // value behind.
    quAruanne->clearParams();
    for (auto it = values.begin(); it != values.end(); ++it)
        quAruanne->setParam(it.key(), it.value());
    lbAruParams->clear();
    lbAruParams->addItems(artAjaluguParamLines(Params));
    ReportTitle = artAjaluguCaption(m_designedCaption, Params);
    setWindowTitle(ReportTitle);
}

// The base run has to come first: fillTable consumes the rows of quAruanne and closes it.
void TfmArtikliAjaluguAru::RunReport() {
    m_algSaldo->close();
    TfmLihtAruBaas::RunReport();
    fillTable();
}

// Statement and parameters of quAruanne are still set from the last build, so reopening is enough.
// BeginReading is needed again because the previous fillTable ended the reading.
void TfmArtikliAjaluguAru::RefreshData() {
    // The report query again with the statement of the last build.
    zq::util::TMyHourGlassSQL cursor;
    m_algSaldo->close();
    quAruanne->close();
    BeginReading();
    quAruanne->open();
    fillTable();
}

void TfmArtikliAjaluguAru::fillTable() {
    zq::util::TMyHourGlassSQL cursor;
    // The window shows its own rows from here on: the reading ends now, not
    // when the window closes; a failed fill ends it too (it only read).
    try {
        fillFromQueries();
    } catch (...) {
        EndReading();
        throw;
    }
    EndReading();
}

void TfmArtikliAjaluguAru::fillFromQueries() {
    // Closes both queries on return and on an exception alike. As this happens before control is
    // back in fillTable, they are closed by the time EndReading runs.
    struct CloseQueries {
        TfmArtikliAjaluguAru* w;
        ~CloseQueries() {
            w->m_algSaldo->close();
            w->quAruanne->close();
        }
    } closeQueries{this};
    // Stays null without a start date: the history then begins at its first row and there is no
    // earlier period to sum up.
    zq::db::DataSet* alg = nullptr;
    if (Params.KuupAlates.isValid()) {
        // Both queries read in the same transaction, the one the report query was opened in.
        m_algSaldo->setTransaction(quAruanne->transaction());
        m_algSaldo->setSql(m_algSaldoSql);
        const QVariantMap values = artAjaluguSqlParams(Params, QDate::currentDate());
        for (auto it = values.begin(); it != values.end(); ++it)
            m_algSaldo->setParam(it.key(), it.value());
        m_algSaldo->open();
        alg = m_algSaldo.get();
    }
    m_table->Build(*quAruanne, alg, Params);
}

// Exports the table and not quAruanne, which is closed once the table is filled.
bool TfmArtikliAjaluguAru::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddDataSet(&m_table->tamAruanne(), QString(), true, true, false);
    return true;
}

// Showing all batches makes sense just when a batch choice restricts the report, that is for
// PartiiValik 1 to 3. Choosing a batch needs a visible SN_NUM column or choice 3, where the report
// is already limited to rows without a batch. The items for a new window follow their
// counterparts.
void TfmArtikliAjaluguAru::popAruVaadePartiidPopup() {
    zq::db::MemDataSet& t = m_table->tamAruanne();
    const bool hasRow = t.isActive() && !t.isEmpty();
    Avalaodokument1->setEnabled(hasRow && t.value(QStringLiteral("L_DOK_HEAD_ID")).toInt() > 0);
    mnuKoikPartiid->setEnabled(Params.PartiiValik > 0);
    mnuKoikPartiidEraldi->setEnabled(mnuKoikPartiid->isEnabled());
    mnuValitudPartii->setEnabled(t.fieldByName(QStringLiteral("SN_NUM")).isVisible() ||
                                 Params.PartiiValik == 3);
    mnuValitudPartiiEraldi->setEnabled(mnuValitudPartii->isEnabled());
    mnuKoikLaod->setEnabled(true);
    mnuValitudLadu->setEnabled(true);
}

void TfmArtikliAjaluguAru::Avalaodokument1Click() {
    zq::db::MemDataSet& t = m_table->tamAruanne();
    if (!t.isActive() || t.isEmpty() || !m_hooks.host)
        return;
    // A NULL id converts to 0, so a row that belongs to no document ends here and opens nothing.
    const int head = t.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    if (head <= 0)
        return;
    zq::util::TMyHourGlass cursor;
    m_hooks.host->OpenLDokAtRow(head, t.value(QStringLiteral("L_DOK_READ_ID")).toInt());
}

// Makes next current before the run, because BuildReportSQL and SetReportParams read Params. On
// failure the old set returns, and SetReportParams writes its caption and parameter lines back
// before the exception goes on.
void TfmArtikliAjaluguAru::rerun(const TArtAjaluguParams& next) {
    const TArtAjaluguParams before = Params;
    Params = next;
    try {
        RunReport();
    } catch (...) {
        // The window keeps saying what it showed.
        Params = before;
        SetReportParams();
        throw;
    }
}

// Changes the choice alone; the batch text stays in the set, as it does in the separate window.
void TfmArtikliAjaluguAru::mnuKoikPartiidClick() {
    TArtAjaluguParams p = Params;
    p.PartiiValik = 0;
    rerun(p);
}

void TfmArtikliAjaluguAru::mnuKoikPartiidEraldiClick() {
    ShowArtikliAjalugu(m_hooks, Params.ArtId, Params.OmaLadu, 0, Params.EsitusValuuta, QDate(), Params.Partii,
                       Params.KuupKuni, Params.KuupAlates);
}

// Tells two empty outcomes apart: no value means cancelled or no transaction, while an empty
// string is a real choice, the rows without a batch. Callers must test the optional itself before
// the text.
std::optional<QString> TfmArtikliAjaluguAru::choosePartii() {
    zq::db::MemDataSet& t = m_table->tamAruanne();
    const QString current =
        t.isActive() && !t.isEmpty() ? t.value(QStringLiteral("SN_NUM")).toString().trimmed() : QString();
    zq::db::QueryDataSet& f = *m_partiiOtsija;
    f.close();
    zq::db::Transaction* tr = quAruanne->transaction();
    if (!tr)
        return std::nullopt;
    // The finder reads for the choice alone: what it started ends with it.
    zq::db::TransactionScope reading(*tr);
    f.setTransaction(tr);
    const QVariantMap values = artAjaluguSqlParams(Params, QDate::currentDate());
    for (auto it = values.begin(); it != values.end(); ++it)
        f.setParam(it.key(), it.value());
    const QDate rowDate =
        t.isActive() && !t.isEmpty() ? t.value(QStringLiteral("DOK_KUUP")).toDate() : QDate();
    // DOK_KUUP is set here because it depends on the current row: the finder takes that row's
    // date, or today when there is no row or no date.
    f.setParam(QStringLiteral("DOK_KUUP"), rowDate.isValid() ? rowDate : QDate::currentDate());
    // Declared after the transaction scope and so destroyed before it: the finder is closed first,
    // then its reading ends, on each way out.
    struct CloseFinder {
        zq::db::QueryDataSet& f;
        ~CloseFinder() { f.close(); }
    } closeFinder{f};
    f.open();
    const QDate end = Params.KuupKuni.isValid() ? Params.KuupKuni : QDate::currentDate();
    const struct {
        const char* name;
        QString label;
        const char* format;
    } labels[] = {
        {"ART_ID", _("Artikkel"), nullptr},
        {"SN_NUM", _("Seeria/partii number"), nullptr},
        {"PARTII_TOOTM_AEG", _("Toodetud"), nullptr},
        {"KOLBLIK_KUNI", _("Kõlblikusaeg"), nullptr},
        {"ESIMENE_OST", _("Esimene ost"), nullptr},
        {"JAAK", m_designedJaak + QLatin1Char(' ') + zq::util::DateText(end), "#,##0.0000"},
        {"JAAK_KUUP", m_designedJaak + QLatin1Char(' ') + zq::util::DateText(rowDate), "#,##0.0000"},
        {"PARTII_LISAINFO", _("PartiiLisainfo"), nullptr},
        {"PARTII_EAN", _("PartiiEAN"), nullptr}};
    // A field that the finder's statement does not return is skipped.
    for (const auto& l : labels)
        if (zq::db::Field* field = f.findField(QLatin1String(l.name))) {
            field->setDisplayLabel(l.label);
            if (l.format)
                field->setDisplayFormat(QLatin1String(l.format));
        }
    // The current row's batch exactly, else the first row.
    f.first();
    // Both sides are trimmed, so "A1 " finds "A1", and an empty current batch stops at the first
    // row without one.
    for (; !f.eof(); f.next())
        if (f.value(QStringLiteral("SN_NUM")).toString().trimmed() == current)
            break;
    if (f.eof())
        f.first();
    if (ChoosePartii)
        return ChoosePartii(f);
    // No key field: a row whose batch is empty is a choice too ("Ilma partiita").
    zq::ui::TfmLihtValikuList list(Services(), this, &f, _("Vali partii"), QString(), QString(), QString(),
                                   false, QStringLiteral("LDOK_PARTIIVALIK"));
    if (list.exec() != QDialog::Accepted)
        return std::nullopt;
    // The list works on the finder itself, so after acceptance the finder's current record is the
    // chosen row. The text is taken before closeFinder closes it.
    return f.value(QStringLiteral("SN_NUM")).toString().trimmed();
}

// An empty answer turns into choice 3 and a batch such as "A1" into choice 2. The expiry date is
// cleared, as it belonged to the batch asked for before.
void TfmArtikliAjaluguAru::mnuValitudPartiiClick() {
    const std::optional<QString> chosen = choosePartii();
    if (!chosen)
        return;
    TArtAjaluguParams p = Params;
    p.Partii = *chosen;
    p.PartiiValik = chosen->isEmpty() ? 3 : 2;
    p.PartiiKolblikKuni = QDate();
    rerun(p);
}

// The same mapping as in mnuValitudPartiiClick, but this window and its Params stay as they are.
void TfmArtikliAjaluguAru::mnuValitudPartiiEraldiClick() {
    const std::optional<QString> chosen = choosePartii();
    if (!chosen)
        return;
    ShowArtikliAjalugu(m_hooks, Params.ArtId, Params.OmaLadu, chosen->isEmpty() ? 3 : 2, Params.EsitusValuuta,
                       QDate(), *chosen, Params.KuupKuni, Params.KuupAlates);
}

void TfmArtikliAjaluguAru::mnuKoikLaodClick() {
    TArtAjaluguParams p = Params;
    p.OmaLadu.clear();
    rerun(p);
}

// Takes the warehouse of the current row. Without a row, or with a NULL warehouse, the text is
// empty, which stands for all warehouses.
void TfmArtikliAjaluguAru::mnuValitudLaduClick() {
    zq::db::MemDataSet& t = m_table->tamAruanne();
    const QVariant ladu = t.isActive() && !t.isEmpty() ? t.value(QStringLiteral("LADU_ID")) : QVariant();
    TArtAjaluguParams p = Params;
    p.OmaLadu = ladu.isNull() ? QString() : ladu.toString().trimmed();
    rerun(p);
}

// The period's end comes before its start in the argument list; both are QDate, so swapped
// arguments would compile unnoticed. The window is created without an owner and returned to the
// caller.
TfmArtikliAjaluguAru* ShowArtikliAjalugu(const TItemReportHooks& hooks, const QString& ArtId,
                                         const QString& OmaLadu, int PartiiValik,
                                         const QString& EsitusValuuta, const QDate& PartiiKolblikKuni,
                                         const QString& Partii, const QDate& KuupKuni,
                                         const QDate& KuupAlates) {
    auto* window = new TfmArtikliAjaluguAru(hooks);
    TArtAjaluguParams& p = window->Params;
    p.ArtId = ArtId;
    p.OmaLadu = OmaLadu;
    p.PartiiValik = PartiiValik;
    p.EsitusValuuta = EsitusValuuta;
    p.PartiiKolblikKuni = PartiiKolblikKuni;
    p.Partii = Partii;
    p.KuupKuni = KuupKuni;
    p.KuupAlates = KuupAlates;
    // A failed run leaves no half-filled window behind.
    try {
        // Runs before the window is shown, so a failure can delete it without it ever having
        // appeared.
        window->RunReport();
    } catch (...) {
        delete window;
        throw;
    }
    if (hooks.host)
        hooks.host->ShowWindow(window);
    else
        window->show();
    return window;
}

} // namespace zq::warehouse
