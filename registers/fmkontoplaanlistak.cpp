/*
 * Adds one button to the chart-of-accounts list, next to the list's own btLias button, and opens
 * the sub-accounts of the current account from it. Both constructors end in build(), since btLias
 * exists only once the base class is constructed. A click takes the account number from the list's
 * dataset and hands it to the look-up broker within the list's transaction.
 */
#include "registers/fmkontoplaanlistak.h"

#include "core/db/dataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QLayout>
#include <QPushButton>

using zq::util::_;

namespace zq::registers {

TfmKontoplaanListAK::TfmKontoplaanListAK(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmKontoplaanList(services, owner) {
    build();
}

TfmKontoplaanListAK::TfmKontoplaanListAK(zq::ui::TWindowServices& services, QWidget* owner,
                                         zq::db::Transaction* trans, bool browse, int mode)
    : TfmKontoplaanList(services, owner, trans, browse, mode) {
    build();
}

void TfmKontoplaanListAK::build() {
    setObjectName(QStringLiteral("fmKontoplaanListAK"));
    BitBtn1 = new QPushButton(_("&Allkontod"), btLias->parentWidget());
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    if (QLayout* buttons = btLias->parentWidget()->layout())
        buttons->addWidget(BitBtn1);
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmKontoplaanListAK::BitBtn1Click);
}

// The choice is not used: the sub-account list is opened to be looked at
// and kept.
void TfmKontoplaanListAK::BitBtn1Click() {
    zq::db::DataSet* ds = GetDataSet();
    // No dataset, a closed one and an empty one end alike: a message asks for an account and
    // nothing is opened.
    if (!ds || !ds->isActive() || ds->isEmpty()) {
        zq::util::getUserDialogs().Error(_("Vali konto"), _("Viga"));
        return;
    }
    // The cast gives null both when no broker is set and when it is of another type, so one check
    // covers the two.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!broker)
        throw zq::util::EZQError(_("Otsija puudub"));
    const QString kontoNr = ds->value(QStringLiteral("KONTO_NR")).toString().trimmed();
    broker->PickAllkonto(QString(), *GetTransaction(), kontoNr, true);
}

} // namespace zq::registers
