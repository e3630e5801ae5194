/*
 * Fits the attachment list to the finance program and to use as a child of the main window by
 * changing captions, the links query, the document window and the menu items that are on. The base
 * constructor builds the widgets, so a constructor here can rename them at once. The links grid
 * has to wait for InitList, because its query belongs to the store. Constructors run from base to
 * derived, so the most derived caption wins.
 */
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "ui/attachments/fmmanusdokkanne.h"
#include "ui/attachments/fmmanusdoklist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

TfmManusDokListKanne::TfmManusDokListKanne(TWindowServices& services, QWidget* owner, int mode,
                                           zq::db::Transaction* transaction, TAttdProgramActions* program)
    : TfmManusDokList(services, owner, false, mode, transaction, program) {
    setObjectName(QStringLiteral("fmManusDokListKanne"));
    CbKannePuudub->setText(QStringLiteral("Kanne puudub"));
    btUus->setText(QStringLiteral("Algata kanne"));
    btAlgataDokAvaFiled->setText(QStringLiteral("Algata kanne + ava failid"));
}

void TfmManusDokListKanne::InitList() {
    // Must come first: it makes the store that Store() returns on the next line.
    TfmManusDokList::InitList();
    // The links of the finance program: contracts, projects and entries.
    dsAttdDokDok->setDataSet(Store().quAttdDokKontiva);
    lbLingid->setText(QStringLiteral("Seotud kanded, lepingud ja projektid"));
}

TfmManusDok* TfmManusDokListKanne::makeDocumentWindow(bool newDok, int docId) {
    // The null owner means this call does not tie the window's lifetime to the list.
    return new TfmManusDokKanne(MainData(), nullptr, Mode, newDok, docId, Program());
}

TfmManusDokListKanneMDI::TfmManusDokListKanneMDI(TWindowServices& services, QWidget* owner, int mode,
                                                 int extra, zq::db::Transaction* transaction,
                                                 TAttdProgramActions* program)
    : TfmManusDokListKanne(services, owner, mode, transaction, program)
    , Extra(extra)
    , Transaction(transaction) {
    setObjectName(QStringLiteral("fmManusDokListKanneMDI"));
    SetupDropTargets();
    // Called here because a virtual call made inside a base constructor would not reach this
    // class's override.
    EnableEditMenus();
}

void TfmManusDokListKanneMDI::EnableEditMenus() {
    mnuLisa->setEnabled(true);
    mnuMuuda->setEnabled(true);
}

TfmLaenuLepingManusList::TfmLaenuLepingManusList(TWindowServices& services, QWidget* owner, int mode,
                                                 zq::db::Transaction* transaction)
    : TfmManusDokListKanne(services, owner, mode, transaction) {
    setObjectName(QStringLiteral("fmLaenuLepingManusList"));
    // Replaces "Kanne puudub" from the parent constructor. The caption has to agree with
    // UnlinkedKind, here Leping, which chooses the filter.
    CbKannePuudub->setText(QStringLiteral("Leping puudub"));
}

TfmManusDokListProjekt::TfmManusDokListProjekt(TWindowServices& services, QWidget* owner, int mode,
                                               zq::db::Transaction* transaction)
    : TfmManusDokListKanne(services, owner, mode, transaction) {
    setObjectName(QStringLiteral("fmManusDokListProjekt"));
    CbKannePuudub->setText(QStringLiteral("Projekt puudub"));
}

// Here extra comes before mode, while TfmManusDokListKanneMDI takes mode first. Both are int, so a
// swapped call still compiles.
TfmManusDokListMDI::TfmManusDokListMDI(TWindowServices& services, QWidget* owner, int extra, int mode,
                                       zq::db::Transaction* transaction, TAttdProgramActions* program)
    : TfmManusDokList(services, owner, true, mode, transaction, program)
    , Extra(extra) {
    setObjectName(QStringLiteral("fmManusDokListMDI"));
    SetupDropTargets();
}

void TfmManusDokListMDI::EnableEditMenus() {
    mnuLisa->setEnabled(true);
    mnuMuuda->setEnabled(true);
}

} // namespace zq::ui
