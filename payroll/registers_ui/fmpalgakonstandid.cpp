#include "payroll/registers_ui/fmpalgakonstandid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/palgakonstandid.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

TfmPalgaKonstandid::TfmPalgaKonstandid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmPalgaKonstandid"));
    setWindowTitle(_("Palgamäärad"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    btMuuda->setText(_("Pa&randa"));
    btKehtestaUus = new QPushButton(_("Kehtesta &uus"), btMuuda->parentWidget());
    btKehtestaUus->setObjectName(QStringLiteral("btKehtestaUus"));
    btKehtestaUus->setAutoDefault(false);
    if (auto* row = qobject_cast<QBoxLayout*>(btMuuda->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btMuuda) + 1, btKehtestaUus);
    zq::ui::connectGuarded(btKehtestaUus, &QPushButton::clicked, this,
                           &TfmPalgaKonstandid::btKehtestaUusClick);
    DataSource1->setDataSet(&m_palk.quPalgaKonst());
    SetupEditButtons();
    resize(640, 400);
}

TfmPalgaKonstandid::~TfmPalgaKonstandid() {
    DataSource1->setDataSet(nullptr);
}

void TfmPalgaKonstandid::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_palk.quPalgaKonst();
    const QString collate =
        Services().dmMainData && q.transaction() ? Services().dmMainData->GetDbCollate(q) : QString();
    statementLines << palgaKonstandidSelectLines(edKood->text(), edNimi->text(), collate);
}

void TfmPalgaKonstandid::BindSearchParams(zq::db::QueryDataSet& query) {
    bindRegistriOtsing(query, edKood->text(), edNimi->text());
}

void TfmPalgaKonstandid::AfterQueryOpen() {
    zq::db::DataSet& ds = m_palk.quPalgaKonst();
    const std::pair<const char*, QString> labels[] = {
        {"KONST_SYSNIMI", _("Kood")}, {"KEHTIV_ALATES", _("KehtivAlates")}, {"VAARTUS", _("Väärtus")},
        {"VAL_KOOD", _("Val")},       {"KIRJELDUS", _("Kirjeldus")},
    };
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
    if (zq::db::Field* f = ds.findField(QStringLiteral("PALGA_KONST_ID")))
        f->setVisible(false);
    // A code searched by its beginning can find several codes: the one
    // typed whole goes under the cursor.
    zq::registers::positionOnExactCode(ds, QStringLiteral("KONST_SYSNIMI"), edKood->text());
}

void TfmPalgaKonstandid::AfterInsert() {
    palgaKonstUusRida(m_palk, m_palk.quPalgaKonst());
}

void TfmPalgaKonstandid::SetResult() {
    zq::db::DataSet& ds = m_palk.quPalgaKonst();
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("KONST_SYSNIMI")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("KIRJELDUS")).toString().trimmed();
}

void TfmPalgaKonstandid::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

void TfmPalgaKonstandid::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    if (btKehtestaUus)
        SetButtonByMode(btKehtestaUus);
}

zq::ui::TFormClass TfmPalgaKonstandid::GetEditFormClass() {
    zq::db::DataSet* ds = &m_palk.quPalgaKonst();
    return [ds](QWidget* owner) -> QDialog* { return new TfmPalgaKonstant(*ds, owner); };
}

void TfmPalgaKonstandid::InitEditForm(QDialog* form) {
    if (auto* edit = qobject_cast<TfmPalgaKonstant*>(form))
        edit->setKoodLukus(UusVaartus);
}

void TfmPalgaKonstandid::btKehtestaUusClick() {
    if (Mode != 0 || !kehtestaUusPalgaKonst(m_palk, m_palk.quPalgaKonst()))
        return;
    UusVaartus = true;
    struct Off {
        bool& on;
        ~Off() { on = false; }
    } off{UusVaartus};
    try {
        if (ShowEditForm() == QDialog::Accepted)
            PostCurrent();
        else
            CancelCurrent();
    } catch (...) {
        FreeEditForm();
        throw;
    }
    FreeEditForm();
}

TfmPalgaKonstant::TfmPalgaKonstant(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false) {
    setObjectName(QStringLiteral("fmPalgaKonstant"));
    setWindowTitle(_("Palgamäär"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edKood = edit("edKood");
    edNimi = edit("edNimi");
    edKehtivAlates = edit("edKehtivAlates");
    edVaartus = edit("edVaartus");
    edValuuta = edit("edValuuta");
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Kehtiv alates:"), edKehtivAlates);
    form->addRow(_("Väärtus:"), edVaartus);
    form->addRow(_("Valuuta:"), edValuuta);
    m_controls.bind(edKood, MainDataSource, QStringLiteral("KONST_SYSNIMI"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("KIRJELDUS"));
    m_controls.bindDate(edKehtivAlates, MainDataSource, QStringLiteral("KEHTIV_ALATES"));
    m_controls.bind(edVaartus, MainDataSource, QStringLiteral("VAARTUS"));
    m_controls.bind(edValuuta, MainDataSource, QStringLiteral("VAL_KOOD"));
}

void TfmPalgaKonstant::setKoodLukus(bool lukus) {
    edKood->setReadOnly(lukus);
    edKood->setFocusPolicy(lukus ? Qt::NoFocus : Qt::StrongFocus);
    QPalette p = edKood->palette();
    p.setColor(QPalette::Base, palette().color(lukus ? QPalette::Button : QPalette::Base));
    edKood->setPalette(p);
}

void TfmPalgaKonstant::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
