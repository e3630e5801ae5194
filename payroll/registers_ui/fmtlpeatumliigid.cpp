#include "payroll/registers_ui/fmtlpeatumliigid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"
#include "registers/register_list.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

namespace {

void setLabels(zq::db::DataSet& ds, std::initializer_list<std::pair<const char*, QString>> labels) {
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
}

} // namespace

TfmTLPeatumLiigid::TfmTLPeatumLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTLPeatumLiigid"));
    setWindowTitle(_("Töölepingu peatumise liigid"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&m_palk.quTLPeatumLiigid());
    resize(600, 380);
}

TfmTLPeatumLiigid::~TfmTLPeatumLiigid() {
    DataSource1->setDataSet(nullptr);
}

void TfmTLPeatumLiigid::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_palk.quTLPeatumLiigid();
    const QString collate =
        Services().dmMainData && q.transaction() ? Services().dmMainData->GetDbCollate(q) : QString();
    statementLines << tlPeatumLiigidSelectLines(edKood->text(), edNimi->text(), collate);
}

void TfmTLPeatumLiigid::BindSearchParams(zq::db::QueryDataSet& query) {
    bindRegistriOtsing(query, edKood->text(), edNimi->text());
}

void TfmTLPeatumLiigid::AfterQueryOpen() {
    zq::db::DataSet& ds = m_palk.quTLPeatumLiigid();
    setLabels(ds, {{"TL_PEAT_LIIK_KOOD", _("Kood")},
                   {"TL_PEAT_LIIK_NIMI", _("Nimi")},
                   {"LAHEB_PUHKUSEARVESTUSSE", _("Puhkusearvestusse")},
                   {"LAHEB_KESKMISE_ARVESTUSSE", _("Keskmise arvestusse")},
                   {"PEATAB_PUHKUSE", _("Peatab puhkuse")},
                   {"KOGUB_PUHKUST", _("Kogub puhkust")},
                   {"TOR_TL_PEAT_KOOD", _("TÖR kood")}});
    if (zq::db::Field* f = ds.findField(QStringLiteral("TL_PEAT_YLD_COPY")))
        f->setVisible(false);
    if (ds.isActive())
        zq::registers::positionOnExactCode(ds, QStringLiteral("TL_PEAT_LIIK_KOOD"), edKood->text());
}

void TfmTLPeatumLiigid::SetResult() {
    zq::db::DataSet& ds = m_palk.quTLPeatumLiigid();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("TL_PEAT_LIIK_KOOD")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("TL_PEAT_LIIK_NIMI")).toString().trimmed();
}

void TfmTLPeatumLiigid::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmTLPeatumLiigid::GetEditFormClass() {
    zq::db::DataSet* ds = &m_palk.quTLPeatumLiigid();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTLPeatumLiik(*ds, owner); };
}

TfmTLPeatumLiik::TfmTLPeatumLiik(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false) {
    setObjectName(QStringLiteral("fmTLPeatumLiik"));
    setWindowTitle(_("Töölepingu peatumise liik"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this, form](const char* name, const QString& label, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    const auto box = [this, form](const char* name, const QString& label, const char* field) {
        auto* b = new QCheckBox(label, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        form->addRow(QString(), b);
        m_controls.bind(b, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                        QStringLiteral("0"));
        return b;
    };
    edKood = edit("edKood", _("Kood:"), "TL_PEAT_LIIK_KOOD");
    edNimi = edit("edNimi", _("Nimi:"), "TL_PEAT_LIIK_NIMI");
    edTorKood = edit("edTorKood", _("Kood töötamise registris:"), "TOR_TL_PEAT_KOOD");
    cbPuhkusearvestusse =
        box("cbPuhkusearvestusse", _("Läheb puhkuse päevatasu arvestusse"), "LAHEB_PUHKUSEARVESTUSSE");
    cbKeskmiseArvestusse =
        box("cbKeskmiseArvestusse", _("Läheb keskmise päevatasu arvestusse"), "LAHEB_KESKMISE_ARVESTUSSE");
    cbPeatabPuhkuse = box("cbPeatabPuhkuse", _("Kaasneb puhkuse peatumine"), "PEATAB_PUHKUSE");
    cbKogubPuhkust = box("cbKogubPuhkust", _("Kogub puhkust"), "KOGUB_PUHKUST");
}

void TfmTLPeatumLiik::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

TfmTLLopetamLiigid::TfmTLLopetamLiigid(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmTLLopetamLiigid"));
    setWindowTitle(_("Töölepingu lõpetamise liigid"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&m_dm.quTLLopetamLiigid());
    resize(600, 380);
}

TfmTLLopetamLiigid::~TfmTLLopetamLiigid() {
    DataSource1->setDataSet(nullptr);
}

void TfmTLLopetamLiigid::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_dm.quTLLopetamLiigid();
    const QString collate = q.transaction() ? m_dm.GetDbCollate(q) : QString();
    statementLines << tlLopetamLiigidSelectLines(edKood->text(), edNimi->text(), collate);
}

void TfmTLLopetamLiigid::BindSearchParams(zq::db::QueryDataSet& query) {
    bindTLLopetamLiigid(query, edKood->text(), edNimi->text(), m_dm.GetFirmaRegulRiigiKood());
}

void TfmTLLopetamLiigid::AfterQueryOpen() {
    zq::db::DataSet& ds = m_dm.quTLLopetamLiigid();
    setLabels(ds, {{"TL_LOPET_LIIK_KOOD", _("Kood")},
                   {"TL_LOPET_LIIK_NIMI", _("Nimi")},
                   {"TOR_TL_LOPET_KOOD", _("TÖR kood")},
                   {"RIIGI_KOOD", _("Riik")}});
    if (ds.isActive())
        zq::registers::positionOnExactCode(ds, QStringLiteral("TL_LOPET_LIIK_KOOD"), edKood->text());
}

void TfmTLLopetamLiigid::SetResult() {
    zq::db::DataSet& ds = m_dm.quTLLopetamLiigid();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("TL_LOPET_LIIK_KOOD")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("TL_LOPET_LIIK_NIMI")).toString().trimmed();
}

void TfmTLLopetamLiigid::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

} // namespace zq::payroll
