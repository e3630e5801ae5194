/*
 * Shows deals in a list searched by deal id and partner id, and adds a deal for a preset partner.
 * Both constructors make the query data set and then share build(), which creates the search edits
 * and attaches the data set. The statement and its parameters are both derived from the edits
 * through tehingudOtsing, and SetResult copies the current row's ids into the result for the
 * opener.
 */
#include "warehouse/deals_ui/fmtehingudlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"
#include "warehouse/deals/tehingudlist.h"

#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::deals {

namespace {

// The broker's kind of the deal terms' chooser.
constexpr int kTehingTKind = 116;

} // namespace

TfmTehingudList::TfmTehingudList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_tehing(makeTehingudDataSet(nullptr)) {
    build();
}

TfmTehingudList::TfmTehingudList(zq::ui::TWindowServices& services, QWidget* owner,
                                 zq::db::Transaction* trans, int mode)
    : TfmListTransBaas(services, owner, trans, false, mode)
    , m_tehing(makeTehingudDataSet(trans)) {
    build();
}

void TfmTehingudList::build() {
    setObjectName(QStringLiteral("fmTehingudList"));
    setWindowTitle(_("Tehingud"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Tehing ID:"), 90);
    edPartID = zq::registers::addSearchEdit(*this, QStringLiteral("edPartID"), _("Partner ID:"), 90);
    DataSource1->setDataSet(m_tehing.get());
    resize(560, 400);
}

TfmTehingudList::~TfmTehingudList() {
    // The data source is inherited and outlives m_tehing, so it is detached before the data set is
    // destroyed with this class's members.
    DataSource1->setDataSet(nullptr);
}

void TfmTehingudList::SetPartner(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    // "12" gives 12, while "0", "-3" and "abc" give 0, which makes AddRecord return at once. The
    // edit below still gets the text as typed.
    m_partId = ok && id > 0 ? id : 0;
    edPartID->setText(t);
}

void TfmTehingudList::SetTehingId(const QString& text) {
    edKood->setText(text.trimmed());
}

void TfmTehingudList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Without a current row ResultKey and ResultName keep the values they had.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("TEHING_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("PART_ID")).toString().trimmed();
}

void TfmTehingudList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("TEHING_ID"), QString());
    AddSaveControl(edPartID, QStringLiteral("PART_ID"), QString());
}

void TfmTehingudList::BuildSelectSQL(QStringList& lines) {
    lines = tehingudOtsing(edKood->text(), edPartID->text()).lines;
}

void TfmTehingudList::BindSearchParams(zq::db::QueryDataSet& query) {
    // Worked out again from the edits, so the parameter names fit the statement only while the
    // texts are those BuildSelectSQL read.
    const TTehingudOtsing s = tehingudOtsing(edKood->text(), edPartID->text());
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

void TfmTehingudList::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // The deals have no edit form here.
    if (btMuuda)
        btMuuda->setEnabled(false);
}

void TfmTehingudList::AddRecord() {
    if (m_partId <= 0 || !Services().dmOtsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kTehingTKind;
    request.transaction = GetTransaction();
    const QString terms = Services().dmOtsija->LookupByKind(request).trimmed();
    // The terms are asked for before the row is inserted, so an empty answer leaves no unfinished
    // row behind.
    if (terms.isEmpty())
        return;
    if (!InsertRow())
        return;
    zq::db::DataSet& ds = *m_tehing;
    ds.setValue(QStringLiteral("PART_ID"), m_partId);
    ds.setValue(QStringLiteral("SEISUND"), 1);
    ds.setValue(QStringLiteral("TEHING_T_ID"), terms.toInt());
    PostCurrent();
}

} // namespace zq::deals
