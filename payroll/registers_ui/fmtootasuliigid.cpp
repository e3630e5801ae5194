#include "payroll/registers_ui/fmtootasuliigid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/toopalkfirma.h"
#include "registers/register_list.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

TfmTooTasuLiigid::TfmTooTasuLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooTasuLiigid"));
    setWindowTitle(_("Töötasude liigid"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&m_palk.quTTLSise());
    resize(640, 400);
}

TfmTooTasuLiigid::~TfmTooTasuLiigid() {
    DataSource1->setDataSet(nullptr);
}

void TfmTooTasuLiigid::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_palk.quTTLSise();
    const QString collate =
        Services().dmMainData && q.transaction() ? Services().dmMainData->GetDbCollate(q) : QString();
    statementLines << tooTasuLiigidSelectLines(edKood->text(), edNimi->text(), collate, LisaTingimus);
}

void TfmTooTasuLiigid::BindSearchParams(zq::db::QueryDataSet& query) {
    bindTooTasuLiigid(query, edKood->text(), edNimi->text(), LisaTingimus);
}

void TfmTooTasuLiigid::AfterQueryOpen() {
    zq::db::DataSet& ds = m_palk.quTTLSise();
    const std::pair<const char*, QString> labels[] = {
        {"TOOTASU_LIIGID_KOOD", _("Kood")},
        {"TOOTASU_LIIGID_NIMI", _("Nimi")},
        {"TOOTASU_LIIGID_PSEAD_KOOD", _("Üldliik palgaseadusest")},
        {"TOOTASU_LIIGID_TSD_KOOD", _("Üldliik TSD järgi")},
        {"PUHKUSE_TASULIIK", _("Puhkusetasu liik")},
        {"PUHKUSEKOMP_TASULIIK", _("Puhkusekomp. liik")},
        {"HAIGUSHYV_TASULIIK", _("Haigushüvitise liik")},
        {"POTENTSIAALNE", _("Potentsiaalne")},
    };
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
    if (zq::db::Field* f = ds.findField(QStringLiteral("TTLS_YLD_COPY")))
        f->setVisible(false);
    if (ds.isActive())
        zq::registers::positionOnExactCode(ds, QStringLiteral("TOOTASU_LIIGID_KOOD"), edKood->text());
}

void TfmTooTasuLiigid::SetResult() {
    zq::db::DataSet& ds = m_palk.quTTLSise();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("TOOTASU_LIIGID_KOOD")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("TOOTASU_LIIGID_NIMI")).toString().trimmed();
    ResultSisaldubPuhkuses = ds.value(QStringLiteral("SISALDUB_PUHKUSES")).toInt();
    ResultPSeadKood = ds.value(QStringLiteral("TOOTASU_LIIGID_PSEAD_KOOD")).toString().trimmed();
}

void TfmTooTasuLiigid::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmTooTasuLiigid::GetEditFormClass() {
    zq::db::DataSet* ds = &m_palk.quTTLSise();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTooTasuLiik(*ds, owner); };
}

TfmTooTasuLiik::TfmTooTasuLiik(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false) {
    setObjectName(QStringLiteral("fmTooTasuLiik"));
    setWindowTitle(_("Töötasu liik"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this, form](const char* name, const QString& label, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    edKood = edit("edKood", _("Kood:"), "TOOTASU_LIIGID_KOOD");
    edNimi = edit("edNimi", _("Nimi:"), "TOOTASU_LIIGID_NIMI");
    edPSeadKood = edit("edPSeadKood", _("Üldliik palgaseadusest:"), "TOOTASU_LIIGID_PSEAD_KOOD");
    edTsdKood = edit("edTsdKood", _("Üldliik TSD järgi:"), "TOOTASU_LIIGID_TSD_KOOD");
    edPuhkuseTasuliik = edit("edPuhkuseTasuliik", _("Puhkusetasu liik:"), "PUHKUSE_TASULIIK");
    edPuhkusekompTasuliik =
        edit("edPuhkusekompTasuliik", _("Puhkusekompensatsiooni liik:"), "PUHKUSEKOMP_TASULIIK");
    edHaigushyvTasuliik = edit("edHaigushyvTasuliik", _("Haigushüvitise liik:"), "HAIGUSHYV_TASULIIK");
    cbPotentsiaalne = new QCheckBox(_("Potentsiaalne (ei maksta välja)"), Panel1);
    cbPotentsiaalne->setObjectName(QStringLiteral("cbPotentsiaalne"));
    form->addRow(QString(), cbPotentsiaalne);
    m_controls.bind(cbPotentsiaalne, MainDataSource, QStringLiteral("POTENTSIAALNE"), QStringLiteral("1"),
                    QStringLiteral("0"));
}

void TfmTooTasuLiik::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
