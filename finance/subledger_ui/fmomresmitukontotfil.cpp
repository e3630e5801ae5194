/*
 * Turns the grid that the base filter has already built into the multi-account form, then adjusts
 * what the base registered for saving. The constructor hides and moves existing controls, drops
 * one choice and adds two text edits. InitParamList lets the base register its controls first,
 * then changes three of those entries and adds the new edits. Unneeded edits are hidden, not
 * deleted, so the base's pointers to them stay valid.
 */
#include "finance/subledger_ui/fmomresmitukontotfil.h"

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using zq::util::_;

namespace zq::subledger {

TfmOMResMituKontotFil::TfmOMResMituKontotFil(zq::ui::TWindowServices& services, QWidget* owner,
                                             const QString& reportName,
                                             const zq::statements::TReportParamMemory* memory)
    : TfmOMResFil(services, owner, reportName, _("Reskontra"), memory) {
    setObjectName(QStringLiteral("fmOMResMituKontotFil"));
    QGridLayout* grid = rows();

    // The only date is the end date.
    const int dateRow = rowOf(ed_P_KUUP_LOPP);
    // Column 0 is skipped so that the label stays visible. A grid position can be empty or hold
    // something other than a widget, hence both tests before hiding.
    for (int c = 1; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(dateRow, c);
            item && item->widget() && item->widget() != ed_P_KUUP_LOPP)
            item->widget()->hide();
    grid->removeWidget(ed_P_KUUP_LOPP);
    grid->addWidget(ed_P_KUUP_LOPP, dateRow, 1);
    if (QLayoutItem* label = grid->itemAtPosition(dateRow, 0))
        if (auto* l = qobject_cast<QLabel*>(label->widget()))
            l->setBuddy(ed_P_KUUP_LOPP);

    for (QWidget* edit : {static_cast<QWidget*>(edP_KONTO_ALG), static_cast<QWidget*>(ed_P_AK_ALG),
                          static_cast<QWidget*>(ed_P_VAL_KOOD), static_cast<QWidget*>(ed_P_ARVE_ALG)})
        keepOnlyFirstEdit(edit);
    // The accounts take the whole row: a list or a setup parameter.
    const int kontoRow = rowOf(edP_KONTO_ALG);
    grid->removeWidget(edP_KONTO_ALG);
    grid->addWidget(edP_KONTO_ALG, kontoRow, 1, 1, 5);

    cbArvedEraldi->hide();
    cbLepingudEraldi->hide();
    cbValEraldi->hide();
    cbValEraldi->setChecked(false);

    // "Ületäht." is not one of this ledger's choices.
    const auto buttons = rgValik->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Only a group of exactly five buttons loses its middle one; with another count the group
    // stays whole. Deleting a button also takes it out of its parent, so the index set next is
    // applied to the remaining four.
    if (buttons.size() == 5)
        delete buttons[2];
    setItemIndex(*rgValik, 0);

    // The two new edits go above the choices.
    grid->removeWidget(rgValik);
    // Both groups leave the grid before the new edits are added and return afterwards, each on a
    // row asked from nextRow() at that moment. The order of these calls is therefore the order on
    // the screen.
    grid->removeWidget(rgSorteeri);
    const auto addEdit = [&](const QString& label, const char* name) {
        const int row = nextRow();
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(edit, row, 1, 1, 5);
        return edit;
    };
    edViivis = addEdit(_("Viivisemäär (%/päevas) :"), "edViivis");
    edMurdePaevad = addEdit(_("Analüüside murdepunktide päevad(15,39):"), "edMurdePaevad");
    grid->addWidget(rgValik, nextRow(), 0, 1, 7);
    grid->addWidget(rgSorteeri, nextRow(), 0, 1, 7);
}

int TfmOMResMituKontotFil::rowOf(QWidget* widget) const {
    const int index = rows()->indexOf(widget);
    // A widget outside the grid has index -1 and gives row -1, which keepOnlyFirstEdit takes as
    // nothing to do.
    if (index < 0)
        return -1;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    rows()->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return row;
}

void TfmOMResMituKontotFil::keepOnlyFirstEdit(QWidget* edit) {
    const int row = rowOf(edit);
    if (row < 0)
        return;
    // Column 0 holds the label and column 1 the edit that stays. An edit spanning several columns
    // is found again at the later positions, so it is compared by pointer and not hidden.
    for (int c = 2; c < rows()->columnCount(); ++c)
        if (QLayoutItem* item = rows()->itemAtPosition(row, c);
            item && item->widget() && item->widget() != edit)
            item->widget()->hide();
}

QString TfmOMResMituKontotFil::viivis() const {
    return edViivis->text();
}

QString TfmOMResMituKontotFil::murdePaevad() const {
    return edMurdePaevad->text();
}

void TfmOMResMituKontotFil::InitParamList() {
    // The base has to register first, since the lookups below search the list it fills. An entry
    // that is not found is left alone.
    TfmOMResFil::InitParamList();
    zq::ui::TSaveCompList& l = *SaveList();
    // The end date stands alone: the parameter sets offer their dates on it.
    if (zq::ui::TSaveCompInfo* end = l.FindCompInfo(ed_P_KUUP_LOPP)) {
        end->Tag2 = int(zq::ui::TParamEditRole::None);
        end->Tag3 = 0;
    }
    if (zq::ui::TSaveCompInfo* konto = l.FindCompInfo(edP_KONTO_ALG))
        konto->Tag1 = int(zq::ui::TParamEditKind::SetupParam);
    // The switch is hidden and the user cannot change it, so its default repeats the off state set
    // in the constructor.
    if (zq::ui::TSaveCompInfo* val = l.FindCompInfo(cbValEraldi))
        val->DefaultValue = QStringLiteral("false");
    l.AddComponent(edViivis, QStringLiteral("VIIVIS"), QString());
    l.AddComponent(edMurdePaevad, QStringLiteral("MURDEPAEVAD"), QString());
}

} // namespace zq::subledger
