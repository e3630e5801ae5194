/*
 * Shows an already computed vacation status as text lines and runs a report query for the card
 * rows behind it. NaitaSeis drives everything: it stores the status, fills the lines and calls
 * RunReport, for which BuildReportSQL gives the statement and SetReportParams the values from the
 * stored status. The status must therefore be stored before the report runs.
 */
#include "payroll/calc_ui/fmpuhkuseseis.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"

#include <QListWidget>

namespace zq::payroll {

using zq::util::_;

TfmPuhkuseSeis::TfmPuhkuseSeis(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_palk(&palk) {
    setObjectName(QStringLiteral("fmPuhkuseSeis"));
    setWindowTitle(_("Isiku puhkuse seis"));
    // The report reads on the payroll module's transaction, which sees what
    // the module itself has just written.
    quAruanne->setTransaction(&palk.GetTransaction());
}

TfmPuhkuseSeis::~TfmPuhkuseSeis() = default;

void TfmPuhkuseSeis::NaitaSeis(const TPuhkuseSeis& seis) {
    m_seis = seis;
    setWindowTitle(_("Isiku puhkuse seis") + QStringLiteral(": ") + seis.nimi);
    ReportTitle = windowTitle();
    lbAruParams->clear();
    const QString tekst = TdmTooPalkFirma::PuhkuseSeisuTekst(seis);
    // The status text separates its lines with CR LF, and each becomes one list item. The list is
    // cleared above, so the window can show another status later.
    for (const QString& rida : tekst.split(QStringLiteral("\r\n")))
        lbAruParams->addItem(rida);
    RunReport();
    // Labels are set after RunReport, when the result's fields can be looked up; a field not found
    // is skipped.
    const auto label = [this](const char* name, const QString& text) {
        if (zq::db::Field* f = quAruanne->findField(QString::fromLatin1(name)))
            f->setDisplayLabel(text);
    };
    label("PALGA_AK_NR", _("Kaardi nr"));
    label("P_PER_ALGUS_USE", _("Alates"));
    label("P_PER_LOPP_USE", _("Kuni"));
    label("TOOTASU_LIIGID_KOOD", _("Tasuliik"));
    label("TOOTASU_LIIGID_NIMI", _("Nimetus"));
    label("VAL_KOOD", _("Val"));
    label("ARVESTATUD_VAL", _("Summa"));
    if (zq::db::Field* f = quAruanne->findField(QStringLiteral("ARVESTATUD_VAL")))
        f->setDisplayFormat(QStringLiteral("#,##0.00"));
}

void TfmPuhkuseSeis::BuildReportSQL(QStringList& statementLines) {
    statementLines = TdmTooPalkFirma::PuhkuseAluseKaardidSql().split(u'\n');
}

void TfmPuhkuseSeis::SetReportParams() {
    // The person and both ends of the average-pay window come from the same stored status, so the
    // rows match the lines above them.
    quAruanne->setParam(QStringLiteral("I_K_ID"), m_seis.iKId);
    quAruanne->setParam(QStringLiteral("ALGUS"), m_seis.keskmine.aknaAlgus);
    quAruanne->setParam(QStringLiteral("LOPP"), m_seis.keskmine.aknaLopp);
}

bool TfmPuhkuseSeis::CanSortBy(QTableView* /*grid*/, zq::db::Field* /*field*/) {
    return true;
}

} // namespace zq::payroll
