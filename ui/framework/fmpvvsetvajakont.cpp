/*
 * Asks two either-or questions in a modal dialog and writes the answers into the caller's
 * variables. The constructor preselects from those variables, btOkClick writes them back through
 * the stored references, and AskPvvSetVajaKont wraps construction and exec. Choices count from 1
 * outside and from 0 as button ids, so each crossing shifts by one.
 */
#include "ui/framework/fmpvvsetvajakont.h"

#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::ui {

namespace {

// A group of two items side by side; choice 1..2 preselects its item.
QButtonGroup* addChoices(QGroupBox* box, const QStringList& items, int choice) {
    // The group, the grid and the buttons all belong to the box and are deleted with it.
    auto* group = new QButtonGroup(box);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items.at(i), box);
        // The index serves as the id, which checkedId returns later: 0 for the first item, 1 for
        // the second.
        group->addButton(item, i);
        grid->addWidget(item, 0, i);
    }
    // Choice 2 checks the button with id 1. For 0 or 3 nothing is checked and checkedId stays -1
    // until the user picks; without the range test, group->button would return null.
    if (choice >= 1 && choice <= items.size())
        group->button(choice - 1)->setChecked(true);
    return group;
}

} // namespace

// The two int references are kept, not copied, so the caller's variables must outlive the dialog.
TfmPvvSetVajaKont::TfmPvvSetVajaKont(QWidget* owner, int& rowsChoice, int& needChoice, const QString& what)
    : QDialog(owner)
    , m_rowsChoice(rowsChoice)
    , m_needChoice(needChoice) {
    setObjectName(QStringLiteral("fmPvvSetVajaKont"));
    setWindowTitle(what.isEmpty() ? QStringLiteral("Märgi konteerimise vajadus")
                                  : QStringLiteral("Märgi ") + what + QStringLiteral(" vajadus"));
    auto* layout = new QVBoxLayout(this);
    rgrValik1 = new QGroupBox(QStringLiteral("&Kirjed"), this);
    rgrValik1->setObjectName(QStringLiteral("rgrValik1"));
    rgrValik1Items = addChoices(
        rgrValik1, {QStringLiteral("Aktiivne kirje"), QStringLiteral("Kõik nähtavad")}, rowsChoice);
    rgrValik1Items->setObjectName(QStringLiteral("rgrValik1Items"));
    layout->addWidget(rgrValik1);
    rgrValik2 = new QGroupBox(what.isEmpty() ? QStringLiteral("&Märgi konteerimise &vajadus")
                                             : QStringLiteral("Märgi ") + what + QStringLiteral(" &vajadus"),
                              this);
    rgrValik2->setObjectName(QStringLiteral("rgrValik2"));
    rgrValik2Items =
        addChoices(rgrValik2, {QStringLiteral("On vaja"), QStringLiteral("Ei ole vaja")}, needChoice);
    rgrValik2Items->setObjectName(QStringLiteral("rgrValik2Items"));
    layout->addWidget(rgrValik2);
    const zq::ui::OkCancelRow buttons =
        zq::ui::makeOkCancelRow(this, QStringLiteral("&Loobu"), QStringLiteral("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    layout->addLayout(buttons.layout);
    connectGuarded(btOk, &QPushButton::clicked, this, &TfmPvvSetVajaKont::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPvvSetVajaKont::btOkClick() {
    const int rows = rgrValik1Items->checkedId();
    // -1 means that no row choice was made: the dialog stays open and nothing is written.
    if (rows < 0)
        return;
    m_rowsChoice = rows + 1;
    const int need = rgrValik2Items->checkedId();
    // The rows choice is already with the caller at this point, even if the user now cancels.
    if (need < 0)
        return;
    m_needChoice = need + 1;
    accept();
}

// Use the two variables as an answer only when this returns true, since a cancelled dialog may
// have changed rowsChoice.
bool AskPvvSetVajaKont(QWidget* owner, int& rowsChoice, int& needChoice, const QString& what) {
    TfmPvvSetVajaKont dlg(owner, rowsChoice, needChoice, what);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace zq::ui
