/*
 * Shows the sub-ledger of a single partner, with a line of partner data above the common frame.
 * ShowReskontraKanneYhele loads the partner's names, then reuses the window already attached to
 * the module or makes and binds a new one. Either way the partner line and the lists are
 * refreshed, but only a new window is finished and passed to the caller's show function.
 */
#include "warehouse/subledger_ui/fmreskontrakanneyhele.h"

#include "core/util/translation.h"
#include "warehouse/subledger/reskpartnerinfo.h"
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include <QLabel>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::subledger {

TfmReskontraKanneYhele::TfmReskontraKanneYhele(zq::ui::TWindowServices& services, QWidget* owner,
                                               TReskontraDokOpener* opener)
    : TfmReskontraKanne(services, owner, opener) {
    setObjectName(QStringLiteral("fmReskontraKanneYhele"));
    auto* layout = new QVBoxLayout(topPanel());
    layout->setContentsMargins(4, 2, 4, 2);
    lbFirmaAndmed = new QLabel(_("Partner määramata"), topPanel());
    lbFirmaAndmed->setObjectName(QStringLiteral("lbFirmaAndmed"));
    layout->addWidget(lbFirmaAndmed);
}

void TfmReskontraKanneYhele::ShowPartnerInfo() {
    const TdmReskontraKanne* dm = GetReskontraKanne();
    // Partner id 0 means that none is set.
    if (dm && dm->PartnerId() != 0)
        lbFirmaAndmed->setText(_("Partneri andmed: ID: ") + QString::number(dm->PartnerId()) +
                               QStringLiteral("   KOOD: ") + dm->PartnerKood() +
                               QStringLiteral("    NIMI: ") + dm->PartnerNimi());
    else
        lbFirmaAndmed->setText(_("Partner määramata"));
    // The title is taken from the frame again because it may change with the partner.
    setWindowTitle(GetPealkiri());
}

void ShowReskontraKanneYhele(zq::ui::TWindowServices& services, TdmReskontraKanne& dm,
                             const std::function<void(QWidget*)>& show, TReskontraDokOpener* opener) {
    // Must come before ShowPartnerInfo, which puts the module's partner code and name into the
    // label.
    LoadPartnerNames(dm);
    // Null when the module has no window or one of another type; both cases lead to a new window.
    auto* window = dynamic_cast<TfmReskontraKanne*>(dm.Window());
    const bool created = !window;
    if (created) {
        auto* yhele = new TfmReskontraKanneYhele(services, nullptr, opener);
        // Binding also registers the window with the module, so a later call for the same module
        // finds it and does not open a second one.
        yhele->SetReskontraKanne(&dm);
        window = yhele;
    }
    window->ShowPartnerInfo();
    // The partner is fixed here, so only debts, payments and splits are asked for, not the full
    // set the many-partner window loads.
    window->OpenLists(ResDebts | ResPayments | ResSplits);
    if (created) {
        window->AfterConstruction();
        show(window);
    }
    window->RefreshFrame();
}

} // namespace zq::subledger
