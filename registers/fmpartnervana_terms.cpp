/*
 * Builds the partner card's pickers for payment and delivery terms, price list and second agent,
 * adds the read-only discount field, and opens the discount and special price windows. The lists
 * belong to the terms module and to partner data; the card owns just the DataSource objects that
 * connect them to its boxes. openTermLists comes first, so that the term lists are open, in the
 * card's transaction where it has one, before a box is bound to them. The two windows opened from
 * here receive that same transaction.
 */
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/textbindings.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/terms/tingimused.h"
#include "registers/fmpartlepsoodustlist.h"
#include "registers/fmpartnerierihinnad.h"
#include "registers/fmpartnervana.h"
#include "registers/lookup_list_key.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace zq::registers {

namespace {

const QString lookupHint = QStringLiteral("ALt+O avab valikute nimekirja");

// The pick lists of the payment, delivery and price-list terms are the terms
// module's, which the warehouse main data reopens.
zq::ledger::TdmLaduMainData& warehouseData(zq::ui::TWindowServices& services) {
    // Checked here so that a card opened without the warehouse module ends in a readable message,
    // not in a null dereference.
    if (!services.dmLaduMainData)
        throw zq::util::EZQError(
            QStringLiteral("Partnerikaart vajab laoandmete moodulit, seda ei ole loodud"));
    return *services.dmLaduMainData;
}

zq::ledger::terms::TdmTingimused& termsData(zq::ui::TWindowServices& services) {
    return zq::registers::tingimusedOf(services, zq::util::_("partnerikaarti ei saa avada"));
}

} // namespace

// Puts the caption in column 0 and the box in column 1 of the given row, and binds the box to the
// card's field with keyField as the stored key and NIMI as the text shown. The caption stays in
// m_lastLabel until the next box is added, so a caller that wants to hide it must do so at once.
// The object name is derived from the field: DEF_HK_ID gives dblcbDEF_HK_ID.
QComboBox* TfmPartnerVana::addLookupBox(QGridLayout* grid, int row, const QString& caption,
                                        const QString& field, zq::db::DataSource* list,
                                        const QString& keyField, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("dblcb") + field);
    box->setToolTip(lookupHint);
    m_controls.bindLookup(box, MainDataSource, field, list, keyField, QStringLiteral("NIMI"));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    m_lastLabel = label;
    attachClearDBLookup(box);
    return box;
}

void TfmPartnerVana::buildTermBoxes() {
    openTermLists();
    // The sources are members because the boxes are bound to raw pointers to them; a local source
    // would be gone when this function returns.
    m_makseSource = std::make_unique<zq::db::DataSource>(&termsData(services()).quluMakseTingimus());
    m_tarneSource = std::make_unique<zq::db::DataSource>(&termsData(services()).quluTarneTingimus());
    auto* grid = qobject_cast<QGridLayout*>(tsOstMyyk->layout());
    const int row = grid->rowCount();
    // Four boxes share two lists. The sales and the purchase payment terms both pick a MAKSE_T_ID
    // from the same source, but store it in DEF_MAKSE_T_ID and DEF_O_MAKSE_T_ID. The last column
    // is the address of the member that receives the box.
    const struct {
        const char* caption;
        const char* field;
        zq::db::DataSource* list;
        const char* key;
        QComboBox** box;
    } terms[] = {
        {"Maksetingimus:", "DEF_MAKSE_T_ID", m_makseSource.get(), "MAKSE_T_ID", &dblcbMAKSE_T},
        {"Tarnetingimus:", "DEF_TARNE_T_ID", m_tarneSource.get(), "TARNE_T_ID", &dblcbTARNE_T},
        {"Ostu maksetingimus:", "DEF_O_MAKSE_T_ID", m_makseSource.get(), "MAKSE_T_ID", &dblcbO_MAKSE_T},
        {"Ostu tarnetingimus:", "DEF_O_TARNE_T_ID", m_tarneSource.get(), "TARNE_T_ID", &dblcbO_TARNE_T},
    };
    // With 6 rows already in the grid, the terms take rows 6 to 9, the price list row 10 and the
    // discount row 11. A hidden price list keeps its row.
    int at = row;
    for (const auto& t : terms) {
        const QString field = QString::fromLatin1(t.field);
        *t.box = addLookupBox(grid, at++, QString::fromUtf8(t.caption), field, t.list,
                              QString::fromLatin1(t.key), tsOstMyyk);
        // The name is copied into the handler, as the loop's own variable ends with each pass.
        onLookupListKey(*t.box, [this, field] { fieldLookupClick(field); });
    }

    // The price list of the partner's sales; companies with their own
    // contracts price by contract instead.
    m_hinnakiriSource = std::make_unique<zq::db::DataSource>(&termsData(services()).quluHinnakiri());
    dblcbHinnakiri = addLookupBox(grid, at++, QStringLiteral("Hinnakiri:"), QStringLiteral("DEF_HK_ID"),
                                  m_hinnakiriSource.get(), QStringLiteral("HK_ID"), tsOstMyyk);
    // Replaces the name addLookupBox made from the field.
    dblcbHinnakiri->setObjectName(QStringLiteral("dblcbHinnakiri"));
    const bool hinnakiri = !partners().MainData().Flags().HasLepingIse;
    dblcbHinnakiri->setVisible(hinnakiri);
    m_lastLabel->setVisible(hinnakiri);

    dbedSoodustus = addButtonEdit(grid, at, 0, QStringLiteral("Soodustus %:"),
                                  QStringLiteral("DEF_SOODUSTUS"), tsOstMyyk);
    dbedSoodustus->setToolTip(
        QStringLiteral("Partneri üldine hetkel kehtiv soodustuse %. Muutmiseks kliki nupule"));
    // Typing is blocked, but the button stays connected: the discount is changed in the list it
    // opens.
    dbedSoodustus->binding()->setReadOnly(true);
    zq::ui::connectGuarded(dbedSoodustus, &zq::db::TDBEditBtn::btnClick, this,
                           &TfmPartnerVana::dbedSoodustusBtnClick);

    // The second agent is the customer's manager on the web site; its box
    // only clears, it opens no list.
    auto* more = qobject_cast<QGridLayout*>(tsLisainfo3->layout());
    m_agent2Source = std::make_unique<zq::db::DataSource>(&partners().quAgentLU());
    dblcbAGENT_ID_2 = addLookupBox(more, more->rowCount(), QStringLiteral("Kliendihaldur veebilehel:"),
                                   QStringLiteral("AGENT_ID_2"), m_agent2Source.get(),
                                   QStringLiteral("PART_ID"), tsLisainfo3);
    // Enough list rows for the drop-downs are read before they open.
    for (QComboBox* box :
         {dblcbMAKSE_T, dblcbTARNE_T, dblcbO_MAKSE_T, dblcbO_TARNE_T, dblcbHinnakiri, dblcbAGENT_ID_2})
        zq::db::FetchLookupDropDownRows(box);
}

// Brings the three term lists into the transaction of the card's dataset, so that the boxes read
// the same state of the data as the card, its uncommitted changes included. A list that is already
// there, or a card without a transaction, needs no loan: the list is then just opened if it is
// closed.
void TfmPartnerVana::openTermLists() {
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    for (zq::db::QueryDataSet* list :
         {&termsData(services()).quluMakseTingimus(), &termsData(services()).quluTarneTingimus(),
          &termsData(services()).quluHinnakiri()}) {
        if (ds && ds->transaction() && list->transaction() != ds->transaction()) {
            // The loan must be made before the reopen, which then reads in the card's transaction.
            // It is kept in m_lentLists because the list is lent for as long as the loan object
            // lives; AsItWas has it handed back in its earlier state.
            m_lentLists.emplace_back(*list, ds->transaction(), zq::db::TransactionLoan::ReturnAs::AsItWas);
            warehouseData(services()).ReopenDataSet(*list);
        } else if (!list->isActive()) {
            list->open();
        }
    }
}

// The cast gives null when there is no partner dataset or it is not a QueryDataSet; the window is
// then opened with a null transaction.
void TfmPartnerVana::dbedSoodustusBtnClick() {
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    showPartLepSoodustList(services(), this, ds ? ds->transaction() : nullptr);
}

// The partner's special prices, editable, in the card's transaction.
void TfmPartnerVana::btEriHinnadClick() {
    // As with the discounts, a null transaction is passed on when the card has no QueryDataSet.
    auto* ds = qobject_cast<zq::db::QueryDataSet*>(partner());
    showPartneriEriHinnad(services(), this, ds ? ds->transaction() : nullptr, kModeEditable);
}

} // namespace zq::registers
