/*
 * Adds two check boxes for cash and transfer documents to the shared description editor and moves
 * their values between the screen and a group. ShowKindGroup fills the boxes and StoreKindGroup
 * reads them back, so the two must cover the same fields.
 */
#include "warehouse/reports_ui/fmkassaarukir.h"

#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::reports {

using zq::ui::connectGuarded;

// The base constructor runs first and has to: gbYldTingimused, yldTingimused and the two move
// buttons used here are inherited and must already exist.
TfmKassaAruKir::TfmKassaAruKir(TLaruDescServices& services, QWidget* owner)
    : TAruKirBaas<KassaAruanne>(services, owner) {
    auto* row = new QHBoxLayout;
    // Neither box marks the description changed by itself; both are stored
    // with the group.
    cbSularahaDok = new QCheckBox(QStringLiteral("Sularaha dok."), gbYldTingimused);
    cbSularahaDok->setObjectName(QStringLiteral("cbSularahaDok"));
    cbYlekanderahaDok = new QCheckBox(QStringLiteral("Ülekanderaha dok."), gbYldTingimused);
    cbYlekanderahaDok->setObjectName(QStringLiteral("cbYlekanderahaDok"));
    row->addWidget(cbSularahaDok);
    row->addWidget(cbYlekanderahaDok);
    yldTingimused->addLayout(row);
    connectGuarded(btGruppEtte, &QPushButton::clicked, this, [this] { btGruppEtteClick(); });
    connectGuarded(btGruppTaha, &QPushButton::clicked, this, [this] { btGruppTahaClick(); });
}

void TfmKassaAruKir::ShowKindGroup(const AruKassaGrupp& group) {
    cbSularahaDok->setChecked(group.SularahaDok);
    cbYlekanderahaDok->setChecked(group.YlekanderahaDok);
}

// A flag shown above but not copied here would lose the user's edit when the group is stored.
void TfmKassaAruKir::StoreKindGroup(AruKassaGrupp& group) {
    group.SularahaDok = cbSularahaDok->isChecked();
    group.YlekanderahaDok = cbYlekanderahaDok->isChecked();
}

void TfmKassaAruKir::kindControlsEnabled(bool enabled) {
    cbSularahaDok->setEnabled(enabled);
    cbYlekanderahaDok->setEnabled(enabled);
}

} // namespace zq::reports
