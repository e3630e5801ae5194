/*
 * Lists the professions by code and name text and, as a chooser, hands back the selected row. The
 * two search edits are read twice for a search: BuildSelectSQL takes the statement from AmetidSQL
 * and BindSearchParams takes the values for it, so both must pass the same texts. SetResult copies
 * the current row into the result fields for the caller.
 */
#include "payroll/persons_ui/fmametidlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "registers/persons/isikukaardid.h"
#include "registers/register_list.h"

#include <QLineEdit>

namespace zq::payroll {

using zq::util::_;

TfmAmetidList::TfmAmetidList(zq::ui::TWindowServices& services, QWidget* owner,
                             persons::TdmIsikuKaardid& kaardid, int mode, zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans ? trans : &kaardid.trKesk(), mode)
    , m_kaardid(kaardid) {
    setObjectName(QStringLiteral("fmAmetidList"));
    setWindowTitle(_("Ametid"));
    m_ametid = std::make_unique<zq::db::QueryDataSet>(trans ? *trans : kaardid.trKesk(),
                                                      QStringLiteral("select * from AMETID"));
    m_ametid->setObjectName(QStringLiteral("quAmetid"));
    m_ametid->setReadOnly(true);
    m_ametid->afterOpen = [](zq::db::DataSet& d) {
        const std::pair<const char*, const char*> labels[] = {{"AMET_ID", "ID"},
                                                              {"AMET_KOOD", "TüüpKood"},
                                                              {"AMET_TYYP_NIMETUS", "TüüpNimetus"},
                                                              {"AMET_NIMI", "AmetiNimetus"}};
        // A column the result does not have is skipped instead of failing the open.
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setDisplayLabel(_(label));
    };
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 180);
    DataSource1->setDataSet(m_ametid.get());
    resize(640, 420);
}

TfmAmetidList::~TfmAmetidList() {
    // The data source belongs to the base class and outlives m_ametid, which is destroyed first,
    // so it has to let go of the dataset here.
    DataSource1->setDataSet(nullptr);
}

void TfmAmetidList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // With no current row the result fields stay as they were; ResultAmetId is then still its
    // initial 0 if nothing was taken before.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("AMET_KOOD")).toString().trimmed();
    ResultAmetId = ds->value(QStringLiteral("AMET_ID")).toInt();
    ResultName = ds->value(QStringLiteral("AMET_NIMI")).toString().trimmed();
}

void TfmAmetidList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

void TfmAmetidList::BuildSelectSQL(QStringList& lines) {
    QVariantMap params;
    lines = QStringList{m_kaardid.AmetidSQL(edKood->text(), edNimi->text(), params)};
}

void TfmAmetidList::BindSearchParams(zq::db::QueryDataSet& query) {
    QVariantMap params;
    // Called only for the values it puts into params; the returned statement is dropped.
    m_kaardid.AmetidSQL(edKood->text(), edNimi->text(), params);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

} // namespace zq::payroll
