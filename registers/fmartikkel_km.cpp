// The item card's VAT history: the page "KM-määra&d" with its grid and
// navigators, and the adding or changing of a row from a picked rate with
// the question of a new period.
#include "registers/fmartikkel.h"
#include "registers/fmkmmaaradlist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

using zq::db::TNavigateBtn;

namespace {

// The country, with " / " and the sub-region when the rate has one.
QString regionText(const QString& riik, const QString& subregion) {
    // A blank sub-region leaves the country alone: "ES" with "  " gives "ES", while "ES" with " X
    // " gives "ES / X", because the sub-region is trimmed before it is joined.
    return subregion.trimmed().isEmpty() ? riik : riik + QStringLiteral(" / ") + subregion.trimmed();
}

// The start date of a new period, asked until the text reads as a date;
// an invalid date when the user cancelled.
QDate askStartDate(zq::ledger::TdmLaduMainData& ladu, const QString& region) {
    InputRequest request;
    request.caption = _("Artikli käibemaksumäär ") + region;
    request.prompt = _("Sisestage uue km-määra kehtivuse alguskuupäev");
    // Declared outside the loop, so a text that did not read as a date goes into the next prompt
    // for correction instead of starting from blank.
    QString value;
    for (;;) {
        if (!getUserDialogs().inputQuery(request, value))
            return {};
        // There are two ways to fail and both lead to another round: an EZQError is swallowed, and
        // a date that parses as invalid falls through to the end of the loop.
        try {
            const QDate d = ParseDateText(ladu.NormalizeDateFilter(value.trimmed()));
            if (d.isValid())
                return d;
        } catch (const EZQError&) {
            // Asked again.
        }
    }
}

} // namespace

// The grid only displays the history. Rows are added or changed through AddKMMaar, reached from
// the insert button of DBNavigator2 and from the "..." button, so the region and period questions
// cannot be skipped by typing into a cell.
void TfmArtikkel::buildKMPage() {
    QGridLayout* grid = nullptr;
    tsKMMaarad = newPage("tsKMMaarad", _("KM-mää&rad"), grid);
    zq::db::QueryDataSet& rows = m_ladu.quArtKMMaarad();
    // A child source of the card: its row is saved and cancelled with the card's.
    dsKMMaarad = new zq::db::DataSource(&rows, this);
    dsKMMaarad->setObjectName(QStringLiteral("dsKMMaarad"));
    auto* model = new zq::db::DataSetModel(&rows, tsKMMaarad);
    model->setReadOnly(true);
    KMMaaradGrid = new QTableView(tsKMMaarad);
    KMMaaradGrid->setObjectName(QStringLiteral("KMMaaradGrid"));
    KMMaaradGrid->setModel(model);
    KMMaaradGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KMMaaradGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* kood = new QToolButton(tsKMMaarad);
    kood->setObjectName(QStringLiteral("btKMMaaradKood"));
    kood->setText(QStringLiteral("..."));
    kood->setToolTip(_("KOOD"));
    zq::ui::connectGuarded(kood, &QToolButton::clicked, this, &TfmArtikkel::KMMaaradGridEditButtonClick);
    DBNavigator2 = new zq::db::THDBNavigator(tsKMMaarad);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataSource(dsKMMaarad);
    DBNavigator3 = new zq::db::THDBNavigator(tsKMMaarad);
    DBNavigator3->setObjectName(QStringLiteral("DBNavigator3"));
    DBNavigator3->setDataSource(dsKMMaarad);
    // Each button is set explicitly on both navigators, so the two share one source but split the
    // work: insert and delete on the left, post and cancel on the right.
    for (int b = 0; b < zq::db::NavigateBtnCount; ++b) {
        const auto button = TNavigateBtn(b);
        DBNavigator2->setButtonVisible(button,
                                       button == TNavigateBtn::nbInsert || button == TNavigateBtn::nbDelete);
        DBNavigator3->setButtonVisible(button,
                                       button == TNavigateBtn::nbPost || button == TNavigateBtn::nbCancel);
    }
    DBNavigator2->BeforeClickAction = [this](zq::db::THDBNavigator&, TNavigateBtn button, bool& doAction) {
        // When the guarded run reports failure, the navigator's own action is vetoed as well;
        // otherwise it could carry on with a step whose handler did not finish.
        if (!zq::ui::runGuarded([&] { DBNavigator2BeforeAction(button, doAction); }))
            doAction = false;
    };
    grid->addWidget(KMMaaradGrid, 0, 0, 1, 3);
    grid->addWidget(DBNavigator2, 1, 0);
    grid->addWidget(kood, 1, 1);
    grid->addWidget(DBNavigator3, 1, 2);
}

// Delete passes through with doAction untouched, so the navigator performs it itself.
void TfmArtikkel::DBNavigator2BeforeAction(TNavigateBtn button, bool& doAction) {
    if (button != TNavigateBtn::nbInsert)
        return;
    // "Lisa" asks for the rate: a row is never typed in here.
    doAction = false;
    AddKMMaar(true);
}

void TfmArtikkel::KMMaaradGridEditButtonClick() {
    zq::db::QueryDataSet& rows = m_ladu.quArtKMMaarad();
    if (!rows.isActive())
        rows.open();
    // An empty history being browsed turns the button into an add; otherwise it changes the
    // current row. An empty history in another state goes in as a change and stops at AddKMMaar's
    // own empty check.
    AddKMMaar(rows.isEmpty() && rows.state() == zq::db::DataSetState::Browse);
}

// The steps run in a fixed order: open the rows, store the pending item edits, pick a rate, settle
// a clash of regions, post. The adding flag is a local copy and may turn false on the way, when
// the user chooses to overwrite.
bool TfmArtikkel::AddKMMaar(bool adding) {
    zq::db::QueryDataSet& rows = m_ladu.quArtKMMaarad();
    if (!rows.isActive())
        rows.open();
    if (!adding && rows.isEmpty())
        return false;
    // Moves what is still only typed in the bound controls into the item row, so that the master
    // post that follows does not miss the last edit.
    m_controls.updateRecord();
    // Detail rows belong to a stored item.
    m_ladu.PostMasterBeforeDetailChange(rows);
    const QString current = adding ? QString() : rows.value(QStringLiteral("KM_KOOD")).toString().trimmed();
    // Passed to the picker and read back after it: a change goes in with the row's country, and
    // the chosen rate comes out in the same structure.
    TKMMaarChoice choice;
    if (!adding)
        choice.riigiKood = rows.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
    const QString id = PickKMMaar(m_services, m_ladu.MainData(), current, rows.transaction(), true, choice);
    // The id only tells whether something was picked. For a change, picking the code the row
    // already has counts as nothing to do, so no row is posted.
    if (id.isEmpty() || (!adding && choice.kood.trimmed() == current))
        return false;
    zq::ledger::TdmLaduMainData::TKMMaarPick pick;
    pick.kood = choice.kood.trimmed();
    pick.nimi = choice.nimi;
    pick.riigiKood = choice.riigiKood.trimmed();
    // A blank sub-region becomes a null value, not 0, which toInt would give for an empty text;
    // "12" becomes 12.
    pick.subregionId =
        choice.subregionId.trimmed().isEmpty() ? QVariant() : QVariant(choice.subregionId.toInt());
    pick.subregionName = choice.subregionName;
    QDate alates;
    // A match leaves the history standing on the found row, which the next lines read and which an
    // overwrite then changes. Changes of an existing row skip this search.
    if (adding && m_ladu.LocateArtKMMaarRegion(pick.riigiKood, pick.subregionId)) {
        if (rows.value(QStringLiteral("KM_KOOD")).toString().trimmed() == pick.kood)
            return false;
        const QString region = regionText(pick.riigiKood, pick.subregionName);
        DialogQuestion q;
        q.buttons = DialogButtons::YesNoCancel;
        q.caption = _("Kinnita");
        q.text = _("Artiklil on käibemaksumäär riigis ") + region +
                 _(" juba määratud!\r\nKas soovite kehtestada uue, valides alguskuupäeva?\r\n(vastasel "
                   "korral kirjutatakse olemasolev määr üle).");
        const DialogAnswer answer = getUserDialogs().Ask(q);
        if (answer == DialogAnswer::Cancel)
            return false;
        // No turns the add into a change of the located row; Yes keeps it an add and needs a start
        // date, without which nothing is posted.
        if (answer == DialogAnswer::No) {
            adding = false;
        } else {
            alates = askStartDate(m_ladu, region);
            if (!alates.isValid())
                return false;
        }
    }
    // The date is still invalid here unless the user asked for a new period: the first rate of a
    // region and an overwrite both post without one.
    m_ladu.PostArtKMMaar(adding, pick, alates);
    return true;
}

} // namespace zq::registers
