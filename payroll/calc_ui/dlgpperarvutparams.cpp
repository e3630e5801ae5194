/*
 * Adds a payroll period choice to the person dialog, placed in the empty panel that the base class
 * provides. The period edit has two modes, set by PerFiltrina: a typed filter kept as text, or a
 * read-only name backed by PPerId. The pick button calls the function supplied by the caller and
 * passes its answer to ValiPeriood, which updates the record at once. On OK, SalvestaValikud
 * handles the period first and then lets the base class check and store the person choice.
 */
#include "payroll/calc_ui/dlgpperarvutparams.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

TdlgPPerArvutParams::TdlgPPerArvutParams(QWidget* owner, TPalgaPerArvutParams& params,
                                         zq::ui::KindLookup& otsija, zq::db::Transaction& transaction,
                                         TPalgaPerioodiValik valiPeriood)
    : TdlgPArvutParams(owner, params, otsija, transaction)
    , m_valiPeriood(std::move(valiPeriood)) {
    setObjectName(QStringLiteral("dlgPPerArvutParams"));
    // The base constructor has already created this panel and put it in the dialog's layout, so it
    // only needs content.
    QWidget* pan = PeriodPanel();
    auto* row = new QHBoxLayout(pan);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(_("Palgaperiood:"), pan));
    edPalgaPerFilt = new zq::db::TEditBtn(pan);
    edPalgaPerFilt->setObjectName(QStringLiteral("edPalgaPerFilt"));
    row->addWidget(edPalgaPerFilt, 1);
    btKoikPerioodid = new QPushButton(_("Kõik perioodid"), pan);
    btKoikPerioodid->setObjectName(QStringLiteral("btKoikPerioodid"));
    row->addWidget(btKoikPerioodid);
    zq::ui::connectGuarded(edPalgaPerFilt, &zq::db::TEditBtn::btnClick, this,
                           &TdlgPPerArvutParams::edPalgaPerFiltBtnClick);
    zq::ui::connectGuarded(btKoikPerioodid, &QPushButton::clicked, this,
                           &TdlgPPerArvutParams::btKoikPerioodidClick);

    TPalgaPerArvutParams& p = m_params;
    if (p.PerFiltrina) {
        // A stored filter text wins over the id: filter "3-5" is shown as it stands, an empty
        // filter with PPerId 7 shows "7", and neither leaves the edit empty.
        edPalgaPerFilt->setReadOnly(false);
        edPalgaPerFilt->setText(!p.PerFilter.isEmpty() ? p.PerFilter
                                : p.PPerId != 0        ? QString::number(p.PPerId)
                                                       : QString());
    } else {
        edPalgaPerFilt->setReadOnly(true);
        // A period kept from an earlier command that this one may not use
        // is not offered again.
        if (p.PPerId != 0 &&
            ((!p.PerKinnitatud && !p.NaitaKinnitamata) || (p.PerKinnitatud && !p.NaitaKinnitatud))) {
            // For example, PPerId 12 with PerKinnitatud false is dropped when NaitaKinnitamata is
            // false. The id is cleared in the record too, so the mandatory check sees an empty
            // edit and the old period cannot slip through.
            p.PPerId = 0;
            p.PerNimi.clear();
        }
        edPalgaPerFilt->setText(p.PPerId != 0 ? p.PerNimi : QString());
    }
    btKoikPerioodid->setVisible(!p.PerioodKohustuslik);
}

void TdlgPPerArvutParams::edPalgaPerFiltBtnClick() {
    if (!m_valiPeriood)
        return;
    TPalgaPerArvutParams& p = m_params;
    // The search starts from what the user sees: the typed filter in filter mode, otherwise the id
    // of the chosen period, since the edit then shows a name.
    const QString otsing = p.PerFiltrina ? edPalgaPerFilt->text().trimmed()
                                         : (p.PPerId != 0 ? QString::number(p.PPerId) : QString());
    const std::optional<TValitudPalgaPeriood> per =
        m_valiPeriood(otsing, p.NaitaKinnitamata, p.NaitaKinnitatud);
    // No answer and a period with id 0 both leave the present choice as it was.
    if (!per || per->id == 0)
        return;
    ValiPeriood(*per);
}

void TdlgPPerArvutParams::ValiPeriood(const TValitudPalgaPeriood& per) {
    TPalgaPerArvutParams& p = m_params;
    p.PerKinnitatud = per.kinnitatud;
    p.PerAlgus = per.algus;
    p.PerLopp = per.lopp;
    p.PerNimi = per.nimi;
    // In filter mode the id is written as filter text and PPerId is left for SalvestaValikud to
    // derive; otherwise PPerId is set here and the edit shows the name.
    if (p.PerFiltrina) {
        edPalgaPerFilt->setText(QString::number(per.id));
        p.PerFilter = edPalgaPerFilt->text();
    } else {
        edPalgaPerFilt->setText(p.PerNimi);
        p.PPerId = per.id;
    }
}

// Clears the id and the filter together, so neither mode keeps a restriction.
void TdlgPPerArvutParams::btKoikPerioodidClick() {
    edPalgaPerFilt->clear();
    m_params.PPerId = 0;
    m_params.PerFilter.clear();
}

bool TdlgPPerArvutParams::SalvestaValikud() {
    TPalgaPerArvutParams& p = m_params;
    if (edPalgaPerFilt->text().trimmed().isEmpty() && p.PerioodKohustuslik) {
        zq::util::getUserDialogs().Warning(_("Valige palgaperiood!"));
        return false;
    }
    if (p.PerFiltrina) {
        p.PerFilter = edPalgaPerFilt->text().trimmed();
        bool ok = false;
        // A plain number doubles as a period id: "7" gives PPerId 7. Text such as "3-5" fails to
        // convert, so PPerId becomes 0, the name is cleared and the restriction is in PerFilter
        // alone.
        const int id = p.PerFilter.toInt(&ok);
        p.PPerId = ok ? id : 0;
        if (!ok)
            p.PerNimi.clear();
    }
    // Runs last, so a missing period is reported before a missing person, and the dialog closes
    // only when both parts pass.
    return TdlgPArvutParams::SalvestaValikud();
}

} // namespace zq::payroll
