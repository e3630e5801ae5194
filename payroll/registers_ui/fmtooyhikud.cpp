#include "payroll/registers_ui/fmtooyhikud.h"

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
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

TfmTooYhikud::TfmTooYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooYhikud"));
    setWindowTitle(_("Tööühikud"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    cbAinultAktiivsed = new QCheckBox(_("Näita ainult &aktiivseid"), Panel1);
    cbAinultAktiivsed->setObjectName(QStringLiteral("cbAinultAktiivsed"));
    cbAinultAktiivsed->setChecked(true);
    if (auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout()))
        layout->insertWidget(std::max(0, layout->indexOf(static_cast<QWidget*>(btOtsi))), cbAinultAktiivsed);
    zq::ui::connectGuarded(cbAinultAktiivsed, &QCheckBox::clicked, this,
                           [this] { SetAinultAktiivsed(cbAinultAktiivsed->isChecked()); });
    tooYhikudAinultAktiivsed(m_palk.quTooYhikud(), true);
    DataSource1->setDataSet(&m_palk.quTooYhikud());
    resize(600, 380);
}

TfmTooYhikud::~TfmTooYhikud() {
    DataSource1->setDataSet(nullptr);
    // The module's dataset shows every unit again to its other users.
    tooYhikudAinultAktiivsed(m_palk.quTooYhikud(), false);
}

bool TfmTooYhikud::AinultAktiivsed() const {
    return m_palk.quTooYhikud().isFiltered();
}

void TfmTooYhikud::SetAinultAktiivsed(bool on) {
    if (AinultAktiivsed() != on) {
        tooYhikudAinultAktiivsed(m_palk.quTooYhikud(), on);
        positionOnTypedCode();
    }
    cbAinultAktiivsed->setChecked(on);
}

QString TfmTooYhikud::CurrentKood() {
    zq::db::DataSet& ds = m_palk.quTooYhikud();
    if (!ds.isActive() || ds.isEmpty())
        return {};
    return ds.value(QStringLiteral("TOO_YHIK_KOOD")).toString().trimmed();
}

void TfmTooYhikud::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_palk.quTooYhikud();
    const QString collate =
        Services().dmMainData && q.transaction() ? Services().dmMainData->GetDbCollate(q) : QString();
    statementLines << tooYhikudSelectLines(edKood->text(), edNimi->text(), collate);
    // The rows read again are filtered as the box shows.
    tooYhikudAinultAktiivsed(q, cbAinultAktiivsed->isChecked());
}

void TfmTooYhikud::positionOnTypedCode() {
    zq::db::DataSet& ds = m_palk.quTooYhikud();
    if (ds.isActive())
        zq::registers::positionOnExactCode(ds, QStringLiteral("TOO_YHIK_KOOD"), edKood->text());
}

void TfmTooYhikud::BindSearchParams(zq::db::QueryDataSet& query) {
    bindRegistriOtsing(query, edKood->text(), edNimi->text());
}

void TfmTooYhikud::AfterQueryOpen() {
    zq::db::DataSet& ds = m_palk.quTooYhikud();
    const std::pair<const char*, QString> labels[] = {
        {"TOO_YHIK_KOOD", _("Kood")},
        {"TOO_YHIK_NIMI", _("Nimi")},
        {"TOO_YHIK_LYHEND", _("Lühend")},
        {"TOO_YHIK_AKTIIVNE", _("Aktiivne")},
        {"TOO_YHIK_ARU_GR_ID", _("AruandeGrupp")},
        {"TOO_YHIK_KOOD_RP", _("RiigipühadeTööÜhik")},
        {"EXT_TOO_YHIK_KOOD", _("VälineKood")},
    };
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
    if (zq::db::Field* f = ds.findField(QStringLiteral("TOO_YHIK_YLD_COPY")))
        f->setVisible(false);
    positionOnTypedCode();
}

void TfmTooYhikud::AfterInsert() {
    tooYhikUusRida(m_palk.quTooYhikud());
}

void TfmTooYhikud::SetResult() {
    zq::db::DataSet& ds = m_palk.quTooYhikud();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("TOO_YHIK_KOOD")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("TOO_YHIK_NIMI")).toString().trimmed();
}

void TfmTooYhikud::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmTooYhikud::GetEditFormClass() {
    zq::db::DataSet* ds = &m_palk.quTooYhikud();
    return [ds](QWidget* owner) -> QDialog* { return new TfmTooYhik(*ds, owner); };
}

TfmTooYhik::TfmTooYhik(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false) {
    setObjectName(QStringLiteral("fmTooYhik"));
    setWindowTitle(_("Tööühik"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edKood = edit("edKood");
    edNimi = edit("edNimi");
    edLyhend = edit("edLyhend");
    edAruGrupid = edit("edAruGrupid");
    edAruGrupid->setToolTip(_("Aruandegrupp või gruppide loetelu (loetelueraldajaks semikoolon)"));
    edKoodRp = edit("edKoodRp");
    edValineKood = edit("edValineKood");
    cbAktiivne = new QCheckBox(_("Aktiivne"), Panel1);
    cbAktiivne->setObjectName(QStringLiteral("cbAktiivne"));
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Lühend:"), edLyhend);
    form->addRow(_("Aruandegrupid:"), edAruGrupid);
    form->addRow(_("Riigipüha korral asendav tööühik:"), edKoodRp);
    form->addRow(_("Väline kood (kasut. andmete impordil):"), edValineKood);
    form->addRow(QString(), cbAktiivne);
    m_controls.bind(edKood, MainDataSource, QStringLiteral("TOO_YHIK_KOOD"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("TOO_YHIK_NIMI"));
    m_controls.bind(edLyhend, MainDataSource, QStringLiteral("TOO_YHIK_LYHEND"));
    m_controls.bind(edAruGrupid, MainDataSource, QStringLiteral("TOO_YHIK_ARU_GR_ID"));
    m_controls.bind(edKoodRp, MainDataSource, QStringLiteral("TOO_YHIK_KOOD_RP"));
    m_controls.bind(edValineKood, MainDataSource, QStringLiteral("EXT_TOO_YHIK_KOOD"));
    m_controls.bind(cbAktiivne, MainDataSource, QStringLiteral("TOO_YHIK_AKTIIVNE"), QStringLiteral("1"),
                    QStringLiteral("0"));
}

void TfmTooYhik::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
