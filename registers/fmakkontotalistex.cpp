/*
 * Adds a sort order set by the user to the sub-account search. The table kColumns feeds both the
 * sort list and the column widths; the buttons move the list's items, and BuildSelectSQL turns
 * them from top to bottom into the ORDER BY. Each item carries its field name beside the
 * translated title, so the order does not depend on the language. The dataset is the one the base
 * window shows.
 */
#include "registers/fmakkontotalistex.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/register_context.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::registers {

namespace {

// The shown columns in grid order: field, title, width and the statement's
// sort key of each (the name sorts by the sixth column, its upper case).
struct SortColumn {
    const char* field;
    const char* title;
    // In pixels; 0 leaves the column's width as it is.
    int width;
    // Goes into the statement as it stands, so it must be a column or a position that the
    // statement has.
    const char* sortKey;
};

// The order of the rows is the starting sort order and also gives the grid positions for the
// widths, so it must match the column list in AfterQueryOpen. The group sorts by its key, not by
// its shown name.
constexpr SortColumn kColumns[] = {
    {"KONTO_NR", "Konto nr", 0, "ALLKONTOD.KONTO_NR"},
    {"ALLKONTO_NR", "Allkonto nr", 66, "ALLKONTO_NR"},
    {"ALLKONTO_NIMI", "Allkonto nimi", 290, "6"},
    {"AKG_NIMI", "Allkonto grupp", 150, "KONTOPLAAN.AKG_ID"},
};

// Null for a field outside the table; BuildSelectSQL then leaves that item out of the order.
const SortColumn* columnOfField(const QString& field) {
    for (const SortColumn& c : kColumns)
        if (field == QLatin1String(c.field))
            return &c;
    return nullptr;
}

} // namespace

TfmAKKontotaListEx::TfmAKKontotaListEx(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmAKKontotaList(services, owner) {
    build();
}

TfmAKKontotaListEx::TfmAKKontotaListEx(zq::ui::TWindowServices& services, QWidget* owner,
                                       zq::db::Transaction* trans, bool browse, int mode)
    : TfmAKKontotaList(services, owner, trans, browse, mode) {
    build();
}

// Runs after the base constructor, because it adds to the base's Panel1 and replaces the object
// name and title set there.
void TfmAKKontotaListEx::build() {
    setObjectName(QStringLiteral("fmAKKontotaListEx"));
    setWindowTitle(_("Allkontode koondotsing"));
    auto* box = new QWidget(Panel1);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(_("Sorteeri:"), box);
    lbSorteeri = new QListWidget(box);
    lbSorteeri->setObjectName(QStringLiteral("lbSorteeri"));
    lbSorteeri->setMaximumHeight(80);
    label->setBuddy(lbSorteeri);
    auto* arrows = new QVBoxLayout;
    btSorteeriUp = new QPushButton(QStringLiteral("▲"), box);
    btSorteeriUp->setObjectName(QStringLiteral("btSorteeriUp"));
    btSorteeriDown = new QPushButton(QStringLiteral("▼"), box);
    btSorteeriDown->setObjectName(QStringLiteral("btSorteeriDown"));
    arrows->addWidget(btSorteeriUp);
    arrows->addWidget(btSorteeriDown);
    row->addWidget(label);
    row->addWidget(lbSorteeri);
    row->addLayout(arrows);
    Panel1->layout()->addWidget(box);
    zq::ui::connectGuarded(btSorteeriUp, &QPushButton::clicked, this, &TfmAKKontotaListEx::btSorteeriUpClick);
    zq::ui::connectGuarded(btSorteeriDown, &QPushButton::clicked, this,
                           &TfmAKKontotaListEx::btSorteeriDownClick);
    fillSortList();
}

// Puts the list back to the starting order and drops the user's. It is called more than once for a
// window, so without the clearing the titles would pile up.
void TfmAKKontotaListEx::fillSortList() {
    lbSorteeri->clear();
    for (const SortColumn& c : kColumns) {
        auto* item = new QListWidgetItem(_(QString::fromUtf8(c.title)), lbSorteeri);
        item->setData(Qt::UserRole, QString::fromLatin1(c.field));
    }
    // A selected row lets the arrow buttons work at once.
    lbSorteeri->setCurrentRow(0);
}

void TfmAKKontotaListEx::RegisterSaveControls() {
    TfmAKKontotaList::RegisterSaveControls();
    AddSaveControl(edNr, QStringLiteral("ALLKONTO_NR"), QString());
    AddSaveControl(edNimi, QStringLiteral("ALLKONTO_NIMI"), QString());
    fillSortList();
}

// The same two tests decide which parameters are bound and which conditions the statement gets, so
// the two agree. Old parameters are cleared first because the dataset is shared and keeps them
// from an earlier search.
void TfmAKKontotaListEx::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = zqMainData(Services()).quAllkontoKontota();
    const std::optional<int> nr = typedWholeNumber(edNr->text(), _("Nr:"));
    const QString nimi = edNimi->text().trimmed();
    q.clearParams();
    if (nr)
        q.setParam(QStringLiteral("ALLKONTO_NR"), *nr);
    if (!nimi.isEmpty())
        q.setParam(QStringLiteral("ALLKONTO_NIMI"), nimi);
    const QString collate = Services().dmMainData ? Services().dmMainData->GetDbCollate(q) : QString();
    statementLines << allkontoKoondotsingSelect(collate, nr.has_value(), !nimi.isEmpty());
    // Every shown column is in the list, so the order names all four.
    QStringList keys;
    // With the group moved to the top the order becomes KONTOPLAAN.AKG_ID, ALLKONTOD.KONTO_NR,
    // ALLKONTO_NR, 6.
    for (int i = 0; i < lbSorteeri->count(); ++i)
        if (const SortColumn* c = columnOfField(lbSorteeri->item(i)->data(Qt::UserRole).toString()))
            keys << QString::fromLatin1(c->sortKey);
    if (!keys.isEmpty())
        statementLines << QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

void TfmAKKontotaListEx::AfterQueryOpen() {
    zq::db::DataSet& ds = zqMainData(Services()).quAllkontoKontota();
    zq::db::showGridColumns(ds, {{"KONTO_NR", "Konto nr"},
                                 {"ALLKONTO_NR", "Allkonto nr"},
                                 {"ALLKONTO_NIMI", "Allkonto nimi"},
                                 {"AKG_NIMI", "Allkonto grupp"}});
    // Counts the columns without a width too, so that 66, 290 and 150 land on the columns 1, 2 and
    // 3.
    int column = 0;
    for (const SortColumn& c : kColumns) {
        if (c.width > 0)
            DBGrid1->setColumnWidth(column, c.width);
        ++column;
    }
}

// Taking the item out shifts the later ones up, so the target row is right in both directions:
// moving row 1 down takes it out and inserts it at 2, behind its former neighbour. The selection
// follows the item, so repeated clicks carry it on.
void TfmAKKontotaListEx::moveSelected(int step) {
    const int from = lbSorteeri->currentRow();
    const int to = from + step;
    // The starting row is tested by itself, since no selection (-1) with a step of 1 would give
    // the valid target 0.
    if (from < 0 || to < 0 || to >= lbSorteeri->count())
        return;
    QListWidgetItem* item = lbSorteeri->takeItem(from);
    lbSorteeri->insertItem(to, item);
    lbSorteeri->setCurrentRow(to);
}

// Changes the list alone; the rows keep their order until the statement is next built and run.
void TfmAKKontotaListEx::btSorteeriUpClick() {
    moveSelected(-1);
}

void TfmAKKontotaListEx::btSorteeriDownClick() {
    moveSelected(1);
}

} // namespace zq::registers
