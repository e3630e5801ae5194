/*
 * Adds the warehouse flags, the item choice and a button for new groups to the shared description
 * editor. The constructor builds the controls inside the inherited conditions box, ShowKindGroup
 * and StoreKindGroup carry a group's values to and from them, and btNewGruppClick appends a group.
 * Edits live in the controls until they are stored, so the current group must be stored before
 * another one is shown.
 */
#include "warehouse/reports_ui/fmlaoarukir.h"

#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::reports {

using zq::ui::connectGuarded;

TfmLaoAruKir::TfmLaoAruKir(TLaruDescServices& services, QWidget* owner)
    : TAruKirBaas<LaoAruanne>(services, owner) {
    resize(width(), 564);
    auto* flags = new QGridLayout;
    // Builds one flag box, puts it in the grid and hands it to watch(), a step the item choice
    // below does not get.
    const auto box = [&](const QString& text, const char* name, const QString& hint, int row, int column) {
        auto* b = new QCheckBox(text, gbYldTingimused);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        flags->addWidget(b, row, column);
        watch(b);
        return b;
    };
    cbMuudabLadu = box(QStringLiteral("Muudab ladu"), "cbMuudabLadu", QString(), 0, 0);
    bMuudabBronni = box(QStringLiteral("Muudab bronni"), "bMuudabBronni", QString(), 0, 1);
    cbTahabTasumist = box(QStringLiteral("Tahab tasumist"), "cbTahabTasumist",
                          QStringLiteral("Ostuarved tahavad tasumist"), 1, 0);
    cbTahabLaekumist = box(QStringLiteral("Tahab laekumist"), "cbTahabLaekumist",
                           QStringLiteral("Müügiarved tahavad laekumist"), 1, 1);
    yldTingimused->addLayout(flags);
    // The item choice marks nothing changed by itself; its value is stored
    // with the group.
    rgArtiklid = new QGroupBox(QStringLiteral("Artiklid"), gbYldTingimused);
    rgArtiklid->setObjectName(QStringLiteral("rgArtiklid"));
    auto* items = new QHBoxLayout(rgArtiklid);
    rgArtiklidItems = new QButtonGroup(rgArtiklid);
    const char* const captions[] = {"Kõik", "Mitte ladustatud", "Ladustatud"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(captions[i]), rgArtiklid);
        items->addWidget(r);
        // The button id is the loop index, and the same number is kept in ArtiklidMode: 0 is
        // "Kõik", 1 "Mitte ladustatud", 2 "Ladustatud". Reordering the captions would change what
        // existing groups mean.
        rgArtiklidItems->addButton(r, i);
    }
    yldTingimused->addWidget(rgArtiklid);
    btNewGrupp = new QPushButton(QStringLiteral("+"), this);
    btNewGrupp->setObjectName(QStringLiteral("btNewGrupp"));
    btNewGrupp->setToolTip(QStringLiteral("Lisa aruandegrupp"));
    groupButtons->addWidget(btNewGrupp);
    connectGuarded(btGruppEtte, &QPushButton::clicked, this, [this] { btGruppEtteClick(); });
    connectGuarded(btGruppTaha, &QPushButton::clicked, this, [this] { btGruppTahaClick(); });
    connectGuarded(btNewGrupp, &QPushButton::clicked, this, [this] { btNewGruppClick(); });
}

void TfmLaoAruKir::ShowKindGroup(const AruLaoGrupp& group) {
    cbMuudabLadu->setChecked(group.MuudabLadu);
    bMuudabBronni->setChecked(group.MuudabBronni);
    cbTahabTasumist->setChecked(group.TahabTasumist);
    cbTahabLaekumist->setChecked(group.TahabLaekumist);
    // button() returns null for a mode that has no radio button, hence the test.
    if (QAbstractButton* b = rgArtiklidItems->button(group.ArtiklidMode))
        b->setChecked(true);
}

void TfmLaoAruKir::StoreKindGroup(AruLaoGrupp& group) {
    group.MuudabLadu = cbMuudabLadu->isChecked();
    group.MuudabBronni = bMuudabBronni->isChecked();
    group.TahabTasumist = cbTahabTasumist->isChecked();
    group.TahabLaekumist = cbTahabLaekumist->isChecked();
    // checkedId() is -1 while no radio button is checked; the group then keeps the mode it had.
    if (rgArtiklidItems->checkedId() >= 0)
        group.ArtiklidMode = rgArtiklidItems->checkedId();
}

// Disabling the rgArtiklid box also disables the radio buttons inside it.
void TfmLaoAruKir::kindControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{cbMuudabLadu, bMuudabBronni, cbTahabTasumist,
                                                      cbTahabLaekumist, rgArtiklid})
        w->setEnabled(enabled);
}

void TfmLaoAruKir::btNewGruppClick() {
    // With nine groups a tenth is still added; with ten the click does nothing.
    if (!m_desc || m_desc->Groups.Count() >= kMaxGroups)
        return;
    // The group shown so far keeps its edits.
    if (CurGroupIndex != -1)
        StoreGroup(GetGroup(CurGroupIndex));
    auto* group = new AruLaoGrupp(4);
    // The count is taken before the group is added, so with three groups present the new one is
    // GRUPP3.
    group->Name = QStringLiteral("GRUPP%1").arg(m_desc->Groups.Count());
    const int row = m_desc->Groups.Add(group);
    // The previous group is already stored, so the index goes back to -1, meaning no group is
    // shown, before the list is refilled and the new row displayed.
    CurGroupIndex = -1;
    Changed = true;
    fillGroupList(row);
    lbAruGrupidClick();
    UpdateControls();
}

} // namespace zq::reports
