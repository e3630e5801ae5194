#include "payroll/registers_ui/fmtooteyhikud.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc/tooyhikud.h"
#include "registers/register_list.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

TfmTooteYhikud::TfmTooteYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ds(palk.dataSet("quTooteYhikud")) {
    setObjectName(QStringLiteral("fmTooteYhikud"));
    setWindowTitle(_("Tooteühikud"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&m_ds);
    resize(600, 380);
}

TfmTooteYhikud::~TfmTooteYhikud() {
    DataSource1->setDataSet(nullptr);
}

void TfmTooteYhikud::BuildSelectSQL(QStringList& statementLines) {
    const QString collate =
        Services().dmMainData && m_ds.transaction() ? Services().dmMainData->GetDbCollate(m_ds) : QString();
    statementLines << tooteYhikudSelectLines(edKood->text(), edNimi->text(), collate);
}

void TfmTooteYhikud::BindSearchParams(zq::db::QueryDataSet& query) {
    bindRegistriOtsing(query, edKood->text(), edNimi->text());
}

void TfmTooteYhikud::AfterQueryOpen() {
    const std::pair<const char*, QString> labels[] = {
        {"TOOTE_YHIK_KOOD", _("Kood")},
        {"TOOTE_YHIK_NIMI", _("Nimi")},
        {"TOOTE_YHIK_LYHEND", _("Lühend")},
        {"TOO_YHIK_KOOD", _("TööÜhikKood")},
        {"TOO_YHIKU_KOGUS", _("TööÜhikuteKogus")},
    };
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = m_ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
    tooteYhikudNouded(m_ds);
    zq::registers::positionOnExactCode(m_ds, QStringLiteral("TOOTE_YHIK_KOOD"), edKood->text());
}

void TfmTooteYhikud::SetResult() {
    if (!m_ds.isActive() || m_ds.isEmpty())
        return;
    ResultKey = m_ds.value(QStringLiteral("TOOTE_YHIK_KOOD")).toString().trimmed();
    ResultName = m_ds.value(QStringLiteral("TOOTE_YHIK_NIMI")).toString().trimmed();
}

void TfmTooteYhikud::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmTooteYhikud::GetEditFormClass() {
    zq::db::DataSet* ds = &m_ds;
    return [ds](QWidget* owner) -> QDialog* { return new TfmTooteYhik(*ds, owner); };
}

TfmTooteYhik::TfmTooteYhik(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false) {
    setObjectName(QStringLiteral("fmTooteYhik"));
    setWindowTitle(_("Tooteühik"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edKood = edit("edKood");
    edNimi = edit("edNimi");
    edLyhend = edit("edLyhend");
    edTooYhik = edit("edTooYhik");
    edKogus = edit("edKogus");
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Lühend:"), edLyhend);
    form->addRow(_("Tööühik:"), edTooYhik);
    form->addRow(_("Kogus:"), edKogus);
    m_controls.bind(edKood, MainDataSource, QStringLiteral("TOOTE_YHIK_KOOD"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("TOOTE_YHIK_NIMI"));
    m_controls.bind(edLyhend, MainDataSource, QStringLiteral("TOOTE_YHIK_LYHEND"));
    m_controls.bind(edTooYhik, MainDataSource, QStringLiteral("TOO_YHIK_KOOD"));
    m_controls.bind(edKogus, MainDataSource, QStringLiteral("TOO_YHIKU_KOGUS"));
}

void TfmTooteYhik::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
