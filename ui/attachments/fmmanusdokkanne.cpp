/*
 * Turns the document window into one that works with entries, by showing quAttdDokKontiva in the
 * links grid and adding three buttons to that section's row. The base constructor has to finish
 * first, since both the grid and the row come from it. UpdateButtons lets the base apply its rules
 * and then sets the added buttons. Starting an entry and choosing one are left to the program's
 * actions, while the link itself is written by the store.
 */
#include "ui/attachments/fmmanusdokkanne.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "ui/framework/slot_guard.h"

#include <QPushButton>

namespace zq::ui {

TfmManusDokKanne::TfmManusDokKanne(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok,
                                   int docId, TAttdProgramActions* program)
    : TfmManusDok(mainData, owner, mode, newDok, docId, program) {
    setObjectName(QStringLiteral("fmManusDokKanne"));
    Store().quAttdDokKontiva->open();
    // Replaces the default links dataset in both the source and the grid. It also calls
    // UpdateButtons, at a moment when the three buttons below are still null.
    bindLinks(Store().quAttdDokKontiva);
    btLisaLDok = new QPushButton(QStringLiteral("Seo kanne"), this);
    btUus = new QPushButton(QStringLiteral("Algata kanne"), this);
    btAlgataDokAvaFiled = new QPushButton(QStringLiteral("Algata kanne + ava failid"), this);
    for (auto [button, name] : {std::pair{btLisaLDok, "btLisaLDok"}, std::pair{btUus, "btUus"},
                                std::pair{btAlgataDokAvaFiled, "btAlgataDokAvaFiled"}}) {
        button->setObjectName(QLatin1String(name));
        // Keeps Enter from pressing one of these as a dialog's automatic default button.
        button->setAutoDefault(false);
        addLinkButton(button);
    }
    connectGuarded(btLisaLDok, &QPushButton::clicked, this, &TfmManusDokKanne::btLisaLDokClick);
    connectGuarded(btUus, &QPushButton::clicked, this, &TfmManusDokKanne::btUusClick);
    connectGuarded(btAlgataDokAvaFiled, &QPushButton::clicked, this,
                   &TfmManusDokKanne::btAlgataDokAvaFiledClick);
    // The call made through bindLinks returned before it reached the new buttons, so their state
    // is set here.
    UpdateButtons();
}

void TfmManusDokKanne::UpdateButtons() {
    TfmManusDok::UpdateButtons();
    // The override is already in force when this class's constructor calls bindLinks, before the
    // buttons are created. Without this return the loop below would use null pointers.
    if (!btUus)
        return; // the base's constructor: the buttons come next
    const bool offered = Program() != nullptr;
    const int doc = Store().currentDocId();
    for (QPushButton* b : {btLisaLDok, btUus, btAlgataDokAvaFiled}) {
        b->setVisible(offered);
        b->setEnabled(doc > 0);
    }
    // Overrides the loop's setting for this one button: linking changes the document and so needs
    // Mode 0, while starting an entry is offered in other modes too.
    btLisaLDok->setEnabled(doc > 0 && Mode == 0);
}

void TfmManusDokKanne::startKanne(bool openFiles) {
    const int doc = Store().currentDocId();
    if (!Program() || doc <= 0)
        return;
    // The test is for null and not for zero. A value of 17 leads to processEArve(17, openFiles),
    // and a null leads to startDocument with the document's own id.
    const QVariant eArve = Store().quAttdDok->value(QStringLiteral("E_ARVE_IMP_ID"));
    if (!eArve.isNull())
        Program()->processEArve(eArve.toInt(), openFiles);
    else
        Program()->startDocument(doc, openFiles);
}

void TfmManusDokKanne::btLisaLDokClick() {
    const int doc = Store().currentDocId();
    if (!Program() || doc <= 0)
        return;
    // A result of 0 or less means that nothing was chosen, and no link is made.
    const int headId = Program()->chooseLinkObject();
    if (headId <= 0)
        return;
    // The store commits the link and shows it in the links grid.
    Store().AddKanneLink(headId, doc);
}

} // namespace zq::ui
