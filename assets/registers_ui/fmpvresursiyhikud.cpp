#include "assets/registers_ui/fmpvresursiyhikud.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pv_registri_otsing.h"
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/register_list.h"

#include <QFormLayout>
#include <QLineEdit>

using zq::util::_;

namespace zq::assets {

TfmPvResursiYhikud::TfmPvResursiYhikud(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_pohiVarad(pohiVarad) {
    setObjectName(QStringLiteral("fmPvResursiYhikud"));
    setWindowTitle(_("Põhivara ressursi ühikud"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&pohiVarad.quPvResursiYhikud());
    resize(520, 380);
}

TfmPvResursiYhikud::~TfmPvResursiYhikud() {
    DataSource1->setDataSet(nullptr);
}

void TfmPvResursiYhikud::BuildSelectSQL(QStringList& lines) {
    zq::maindata::TdmMainData& dm = m_pohiVarad.mainData();
    lines << pvResursiYhikudOtsing(dm.GetDbCollate(dm.GetFirmaBaas())).lines(edKood->text(), edNimi->text());
}

void TfmPvResursiYhikud::BindSearchParams(zq::db::QueryDataSet& query) {
    TPvRegistriOtsing::bind(query, edKood->text(), edNimi->text());
}

void TfmPvResursiYhikud::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("RESURSI_YHIK")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("RESURSI_YHIK_NIMI")).toString().trimmed();
}

void TfmPvResursiYhikud::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmPvResursiYhikud::GetEditFormClass() {
    zq::db::DataSet* ds = &m_pohiVarad.quPvResursiYhikud();
    return [ds](QWidget* owner) -> QDialog* { return new TfmPvResursiYhikEdit(*ds, owner); };
}

TfmPvResursiYhikEdit::TfmPvResursiYhikEdit(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false) {
    setObjectName(QStringLiteral("fmPvResursiYhikEdit"));
    setWindowTitle(_("Põhivara ressursi ühik"));
    auto* form = new QFormLayout(Panel1);
    edKood = new QLineEdit(Panel1);
    edKood->setObjectName(QStringLiteral("edKood"));
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    m_controls.bind(edKood, MainDataSource, QStringLiteral("RESURSI_YHIK"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("RESURSI_YHIK_NIMI"));
}

void TfmPvResursiYhikEdit::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::assets
