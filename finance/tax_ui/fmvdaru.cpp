/*
 * Shows a monthly VD report held by a TdmVDAru module as a grid with three totals below it, and
 * offers saving it as XML. SetAruanne takes ownership of the module, points the data source at its
 * rows and has SetReportParams fill the captions; RunReport recomputes the module and fills them
 * again. The data source and the file dialog loan both refer to the module, so they are released
 * before it wherever it is replaced or closed.
 */
#include "finance/tax_ui/fmvdaru.h"

#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/dmvdaru.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::tax {

TfmVDAru::TfmVDAru(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmVDAru"));
    setWindowTitle(_("VD aruanne"));
    TSActionId = QStringLiteral("VD_ARU");

    Panel4 = new QWidget(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* totals = new QHBoxLayout(Panel4);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(new QLabel(_("  Kokku:"), Panel4));
    totals->addStretch(1);
    // Each pair carries the address of a label member, so the assignment through the pointer sets
    // the member itself. The labels read 0.00 until SetReportParams writes the totals of a module.
    for (auto [label, name] :
         {std::pair{&lbKaupKokku, "lbKaupKokku"}, std::pair{&lbKolmnurktehingKokku, "lbKolmnurktehingKokku"},
          std::pair{&lbTeenusKokku, "lbTeenusKokku"}}) {
        *label = new QLabel(QStringLiteral("0.00"), Panel4);
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(*label);
    }
    if (auto* panel = qobject_cast<QVBoxLayout*>(Panel1->layout()))
        panel->addWidget(Panel4);

    SalvestaXML1 = new QAction(_("Salvesta XML"), this);
    SalvestaXML1->setObjectName(QStringLiteral("SalvestaXML1"));
    Dokument1->addAction(SalvestaXML1);
    zq::ui::connectGuarded(SalvestaXML1, &QAction::triggered, this, &TfmVDAru::SalvestaXML1Click);
}

// The body runs before the members are destroyed, so the data source has left the module's rows by
// the time m_aruanne frees them.
TfmVDAru::~TfmVDAru() {
    dsAruanne->setDataSet(quAruanne);
}

zq::db::DataSet* TfmVDAru::GetReportQuery() {
    if (m_aruanne)
        return &m_aruanne->tamAruanne();
    return TfmLihtAruBaas::GetReportQuery();
}

// Passing the module already held must skip the swap: reset with the same pointer would delete the
// object and keep its address. Null detaches and frees the current module and leaves the base
// query in the data source.
void TfmVDAru::SetAruanne(TdmVDAru* aruanne) {
    if (m_aruanne.get() != aruanne) {
        dsAruanne->setDataSet(quAruanne);
        m_failiLaen.reset();
        m_aruanne.reset(aruanne);
        if (aruanne)
            m_failiLaen.emplace(*aruanne, m_failiDialoog);
    }
    if (!aruanne)
        return;
    dsAruanne->setDataSet(&aruanne->tamAruanne());
    SetReportParams();
}

void TfmVDAru::SetReportParams() {
    if (!m_aruanne)
        return;
    const TdmVDAru& m = *m_aruanne;
    setWindowTitle(QStringLiteral("VD %1/%2").arg(m.Kuu).arg(m.Aasta));
    // Inside an MDI area the parent is the subwindow frame, which gets the same title, such as "VD
    // 3/2024". The test by class name avoids needing the QMdiSubWindow header.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->setWindowTitle(windowTitle());
    lbAruParams->clear();
    lbAruParams->addItem(_("Esitusvaluuta: ") + m.EsitusValuuta);
    lbAruParams->addItem(_("Periood: ") + zq::util::DateText(m.AlgusKuup.date()) + QStringLiteral(" ... ") +
                         zq::util::DateText(m.LoppKuup.date()));
    const QString format = m.GetDisplayFormat();
    lbKaupKokku->setText(_("Kaup: ") + zq::db::formatNumber(format, m.KaupKokku));
    lbKolmnurktehingKokku->setText(_("Kolmnurktehing: ") +
                                   zq::db::formatNumber(format, m.KolmnurktehingKokku));
    lbTeenusKokku->setText(_("Teenus: ") + zq::db::formatNumber(format, m.TeenusKokku));
}

void TfmVDAru::RunReport() {
    if (!m_aruanne)
        return;
    // The totals are read from the module's fields, so the computation has to come before
    // SetReportParams.
    zq::util::TMyHourGlassSQL wait;
    m_aruanne->Arvuta();
    SetReportParams();
}

void TfmVDAru::RefreshData() {
    zq::util::TMyHourGlassSQL wait;
    RunReport();
}

void TfmVDAru::SalvestaXML1Click() {
    if (m_aruanne)
        m_aruanne->SalvestaFaili(QString());
}

// After this the window holds no module, so RunReport, SetReportParams and the XML action do
// nothing and GetReportQuery falls back to the base query.
void TfmVDAru::FormClose() {
    TfmLihtAruBaas::FormClose();
    dsAruanne->setDataSet(quAruanne);
    m_failiLaen.reset();
    m_aruanne.reset();
}

} // namespace zq::tax
