/*
 * Fills a list window with problem-credit memos and narrows it by date, partner and validity. The
 * constructor adds the filter controls to the inherited panel, attaches the query dataset of the
 * ledger data module, copies the stored conditions back into the controls and then filters. After
 * that ApplyFilter builds the conditions from the controls alone, so a condition must be in its
 * control before ApplyFilter runs. Opening a row passes its id to the callback given at
 * construction, which keeps this window independent of the memo window.
 */
#include "finance/creditcontrol_ui/fmproblmemodl.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::creditcontrol {

namespace {

// The constructor looks the stored conditions up by the same keys that ApplyFilter writes them
// under; a key changed on one side only would no longer be restored.
const QString kKuupaev = QStringLiteral("KUUPAEV");
const QString kPartId = QStringLiteral("PART_ID");
// Holds the opposite of the check box: "1" when deleted memos are shown too, "0" when only valid
// ones are.
const QString kNaitaKustutatuid = QStringLiteral("NAITA_KUSTUTATUID");

} // namespace

TfmProblMemodL::TfmProblMemodL(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu,
                               std::function<void(int memoId)> avaMemo, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_ladu(ladu)
    , m_avaMemo(std::move(avaMemo)) {
    setObjectName(QStringLiteral("fmProblMemodL"));
    setWindowTitle(_("Probleemkrediidi memod"));
    auto* lbKuupaev = new QLabel(_("Kuupäev:"), panFilter);
    edKuupaevFilt = new QLineEdit(panFilter);
    edKuupaevFilt->setObjectName(QStringLiteral("edKuupaevFilt"));
    auto* lbPartner = new QLabel(_("Partner:"), panFilter);
    edPartnFilt = new zq::db::TEditBtn(panFilter);
    edPartnFilt->setObjectName(QStringLiteral("edPartnFilt"));
    // The button opens the partner picker through the list base.
    edPartnFilt->setProperty("tag", 14);
    cbAinultKehtivad = new QCheckBox(_("Ainult kehtivad"), panFilter);
    cbAinultKehtivad->setObjectName(QStringLiteral("cbAinultKehtivad"));
    cbAinultKehtivad->setChecked(true);
    // Inserting at 0, 1, 2 and so on puts the controls ahead of what the row already holds, in the
    // order listed.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int i = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{lbKuupaev, edKuupaevFilt, lbPartner, edPartnFilt,
                                                          cbAinultKehtivad})
            row->insertWidget(i++, w);
    }
    for (QLineEdit* e : {edKuupaevFilt, static_cast<QLineEdit*>(edPartnFilt)})
        zq::ui::onKeyPress(e, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    connect(edPartnFilt, &zq::db::TEditBtn::btnClick, this,
            [this] { zq::ui::runGuarded([&] { DoFilterSelection(edPartnFilt); }); });
    // textEdited reports typing but not setText, so restoring the partner below does not clear the
    // description set with it.
    connect(edPartnFilt, &QLineEdit::textEdited, this, [this] { edPartnFiltChange(); });
    connect(cbAinultKehtivad, &QCheckBox::toggled, this,
            [this] { zq::ui::runGuarded([&] { ApplyFilter(); }); });

    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava dokument  F3"));
    auto* row = qobject_cast<QBoxLayout*>(panButtons->layout());
    btTrykiKoik = new QPushButton(_("Trüki kõik"), panButtons);
    btTrykiKoik->setObjectName(QStringLiteral("btTrykiKoik"));
    btTryki = new QPushButton(_("Trüki"), panButtons);
    btTryki->setObjectName(QStringLiteral("btTryki"));
    for (QPushButton* b : {btTrykiKoik, btTryki}) {
        if (row)
            row->addWidget(b);
        b->hide();
        b->setEnabled(false);
    }
    connect(btTrykiKoik, &QPushButton::clicked, this, [this] { btTrykiKoikClick(); });
    connect(btTryki, &QPushButton::clicked, this, [this] { btTrykiClick(); });
    // Hides the add and delete buttons from the start, before a dataset is attached.
    UpdateButtons(zq::db::DataSetState::Browse);

    zq::db::QueryDataSet& q = m_ladu.quOtsiProblMemoL();
    MasterDataSource->setDataSet(&q);
    // The conditions of an earlier list window come back.
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(q);
    QString text, description;
    if (filter.GetFilterAtom(kKuupaev, text, description))
        edKuupaevFilt->setText(text);
    if (filter.GetFilterAtom(kNaitaKustutatuid, text, description)) {
        // Without the blocker, toggling the box would run ApplyFilter while the partner field is
        // still empty, and the stored partner condition would be left out.
        const QSignalBlocker block(cbAinultKehtivad);
        // A stored "1" clears the box; a stored "0" leaves it ticked.
        cbAinultKehtivad->setChecked(text != QStringLiteral("1"));
    }
    if (filter.GetFilterAtom(kPartId, text, description)) {
        edPartnFilt->setText(text);
        edPartnFilt->setToolTip(description);
    }
    // "Ainult kehtivad" holds from the start, restored or not.
    ApplyFilter();
}

TfmProblMemodL::~TfmProblMemodL() = default;

// The base sets its buttons first and the hiding follows, so add and delete stay hidden in every
// state.
void TfmProblMemodL::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    for (QPushButton* b : {btLisa, btKustuta}) {
        b->hide();
        b->setEnabled(false);
    }
}

// Each condition is stored with the text as typed beside its SQL, so that the next window can put
// the text back into the field.
bool TfmProblMemodL::ApplyFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_ladu.quOtsiProblMemoL());
    filter.BeginFilter();
    // Dates and partner ids are checked by their kind: a typed text is
    // never written into the statement as it is.
    const QString kuup = edKuupaevFilt->text().trimmed();
    // A field with blanks only counts as empty and adds no condition. The parentheses keep a
    // criterion together as one term beside the others.
    if (!kuup.isEmpty())
        filter.AddFilterAtom(
            kKuupaev, kuup, QString(),
            u'(' + FilterExprToSql(kuup, QStringLiteral("LAEK_PROB_MEMO_HEAD.KUUPAEV"), true, fvkDate) + u')',
            0, 0);
    const QString partner = edPartnFilt->text().trimmed();
    if (!partner.isEmpty())
        filter.AddFilterAtom(
            kPartId, partner, edPartnFilt->toolTip(),
            u'(' +
                FilterExprToSql(partner, QStringLiteral("LAEK_PROB_MEMO_HEAD.PART_ID"), false, fvkInteger) +
                u')',
            0, 0);
    // Both branches store the choice. The unticked one adds no SQL and serves only to remember it:
    // without that entry the next window would start ticked again.
    if (cbAinultKehtivad->isChecked())
        filter.AddFilterAtom(kNaitaKustutatuid, QStringLiteral("0"), QString(),
                             QStringLiteral("LAEK_PROB_MEMO_HEAD.DELETED IS NULL"), 0, 0);
    else
        filter.AddFilterAtom(kNaitaKustutatuid, QStringLiteral("1"), QString(), QString(), 0, 0);
    return filter.ApplyFilter();
}

// Returns false when there is no current row to open, for example in an empty list; the argument
// plays no part.
bool TfmProblMemodL::OpenDocument(bool /*isNew*/) {
    zq::db::DataSet* ds = MasterDataSet();
    const int id = ds && ds->isActive() && !ds->isEmpty()
                       ? ds->fieldByName(QStringLiteral("LAEK_PROB_MEM_HEAD_ID")).asInteger()
                       : 0;
    if (id == 0)
        return false;
    // Calling an empty std::function throws, so a window made without a callback skips the call.
    if (m_avaMemo)
        m_avaMemo(id);
    return true;
}

// The tooltip describes the partner stored with the field. Once the text is edited it may name
// another partner, and ApplyFilter would save the old description with the new id.
void TfmProblMemodL::edPartnFiltChange() {
    edPartnFilt->setToolTip(QString());
}

} // namespace zq::creditcontrol
