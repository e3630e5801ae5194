/*
 * Lists the stored versions of one ledger entry and hands back the one the user picks.
 * installKandeAjalugu registers an adapter with the lookup broker; for each request the adapter
 * builds a new window on the caller's transaction, runs the query and shows the window modally.
 * BuildSelectSQL keeps its statement in m_select, from which BindSearchParams takes the
 * parameters, so the text has to be built before the binding. SetResult copies the chosen row into
 * the Result fields, which the adapter reads after exec returns.
 */
#include "finance/desktop_ui/fmkandeajalugu.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/konter_problems_sql.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::finance {

TfmKandeAjalugu::TfmKandeAjalugu(zq::ui::TWindowServices& services, QWidget* owner, int mode, int kandeNr,
                                 bool browse, zq::db::Transaction* transaction)
    : zq::ui::TfmListTransBaas(services, owner)
    , KandeNr(kandeNr) {
    setObjectName(QStringLiteral("fmKandeAjalugu"));
    setWindowTitle(_("Kande ajalugu"));
    if (auto* dm = dynamic_cast<zq::ledger::TdmZQMainData*>(services.dmMainData))
        DataSource1->setDataSet(&dm->quKandeAjalugu());
    BrowseMode = browse;
    SetTransaction(transaction);
    SetMode(mode);
    Panel1->hide();
    setOkCaption(_("&Näita"));
    btCancel->setText(_("&Lõpeta"));
    for (QPushButton* b : {btLias, btKustuta, btMuuda}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    resize(560, 300);
}

TfmKandeAjalugu::~TfmKandeAjalugu() = default;

void TfmKandeAjalugu::BuildSelectSQL(QStringList& lines) {
    m_select = posting::kandeAjaluguSql(KandeNr, Mode);
    lines << m_select.lines;
}

void TfmKandeAjalugu::BindSearchParams(zq::db::QueryDataSet& query) {
    zq::db::bindSearchParams(query, m_select);
}

void TfmKandeAjalugu::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    struct Column {
        const char* field;
        const char* title;
        int width;
    };
    static const Column columns[] = {{"VERSIOON", "Ver.", 30},     {"STATE_STR", "Seisund", 129},
                                     {"MADE", "Koostatud", 0},     {"MADE_BY", "Koostaja", 0},
                                     {"DELETED", "Kustutatud", 0}, {"DELETED_BY", "Kustutaja", 0}};
    // Everything is hidden first, so a field missing from the table above, such as HEAD_ID, stays
    // out of the grid while SetResult can still read it.
    for (zq::db::Field* f : ds->fieldList())
        f->setVisible(false);
    // Counts only the fields that were found: without STATE_STR, MADE would take index 1 instead
    // of 2, and later widths would still go to the right columns.
    int column = 0;
    for (const Column& c : columns) {
        zq::db::Field* f = ds->findField(QLatin1String(c.field));
        if (!f)
            continue;
        f->setDisplayLabel(_(c.title));
        f->setVisible(true);
        // A width of 0 in the table means the column's width is not set here.
        if (c.width > 0)
            zq::ui::setGridLayoutColumnWidth(DBGrid1, column, c.width);
        ++column;
    }
    if (zq::db::Field* f = ds->findField(QStringLiteral("VERSIOON")))
        f->setAlignment(Qt::AlignRight);
}

void TfmKandeAjalugu::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // With no row to take, the Result fields keep their initial -1, which KandeAjaluguWindow
    // treats as no choice.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultHeadId = ds->value(QStringLiteral("HEAD_ID")).toInt();
    ResultHeadIdText = QString::number(ResultHeadId);
    ResultVersioon = ds->value(QStringLiteral("VERSIOON")).toInt();
    ResultKey = ResultHeadIdText;
}

namespace {

// The history window over the program's window services.
class TKandeAjaluguDialog final : public zq::lookup::TKandeAjaluguAken {
public:
    TKandeAjaluguDialog(zq::ui::TWindowServices& services, std::function<bool()> isReader)
        : m_services(services)
        , m_isReader(std::move(isReader)) {}

    int KandeAjaluguWindow(int kandeNr, zq::db::Transaction& tr, int* versioon) override {
        // Mode is 1 for a reader and 0 otherwise; an empty isReader function also gives 0.
        TfmKandeAjalugu window(m_services, QApplication::activeWindow(), m_isReader && m_isReader() ? 1 : 0,
                               kandeNr, true, &tr);
        window.AfterConstruction();
        window.RunQuery(true);
        // Cancelling and accepting without a valid HEAD_ID both return -1 and leave *versioon
        // untouched.
        if (window.exec() != QDialog::Accepted || window.ResultHeadId <= 0)
            return -1;
        if (versioon)
            *versioon = window.ResultVersioon;
        return window.ResultHeadId;
    }

private:
    zq::ui::TWindowServices& m_services;
    std::function<bool()> m_isReader;
};

} // namespace

std::unique_ptr<zq::lookup::TKandeAjaluguAken> installKandeAjalugu(zq::lookup::TdmOtsija& broker,
                                                                   zq::ui::TWindowServices& services,
                                                                   std::function<bool()> isReader) {
    // The adapter keeps a reference to services, so services must outlive the returned object.
    auto window = std::make_unique<TKandeAjaluguDialog>(services, std::move(isReader));
    broker.setKandeAjaluguWindow(window.get());
    return window;
}

} // namespace zq::finance
