/*
 * Shows and removes the links between documents and payroll calculation cards, from a document
 * window and from a list. Both read the card id from the chosen link row, ignore the click when it
 * is not above 0, and then either open the card through TPalkAttdActions or have the store delete
 * the link. The list makes the document window and hands its own TPalkAttdActions on to it. That
 * pointer may be null, and then cards cannot be opened but links can still be removed.
 */
#include "ui/attachments/fmmanusdokpalk.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/user_dialogs.h"
#include "ui/attachments/attd_widgets.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace zq::util;

namespace zq::ui {

namespace {

// The key column of the card links, shared by the window and the list so that opening and removing
// act on the same id.
const QString kPalgaAkHeadId = QStringLiteral("PALGA_AK_HEAD_ID");

} // namespace

// --- the document window -------------------------------------------------------

TfmManusDokPalkAk::TfmManusDokPalkAk(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, int docId,
                                     TPalkAttdActions* program)
    : TfmManusDok(mainData, owner, mode, docId <= 0, docId, program)
    , m_palk(program) {
    setObjectName(QStringLiteral("fmManusDokPalkAk"));
    // The handlers below read their values from the link row, so the query bound here has to
    // supply PALGA_AK_HEAD_ID and VERSIOON.
    bindLinks(Store().quAttdPalgaAk);
    setWindowTitle(windowTitle().isEmpty() ? QStringLiteral("Manusega seotud palgaarves kaartid")
                                           : windowTitle());
    // Cards are linked from the card window.
    auto* seo = new QPushButton(QStringLiteral("Seo"), this);
    seo->setObjectName(QStringLiteral("btLisaLDok"));
    seo->setEnabled(false);
    seo->setVisible(false);
    addLinkButton(seo);
}

// The card is identified by its id together with VERSIOON from the same row. Both checks come
// before the document is marked read, so a click that can open nothing leaves the read mark alone.
void TfmManusDokPalkAk::btAvaManusDokDokClick() {
    const int kaart = currentLinkValue(kPalgaAkHeadId);
    if (!m_palk || kaart <= 0)
        return;
    Store().MarkManusTutvunud(Store().currentDocId());
    m_palk->openPalgaArvestKaart(kaart, currentLinkValue(QStringLiteral("VERSIOON")));
}

void TfmManusDokPalkAk::btKustutaLDokClick() {
    const int kaart = currentLinkValue(kPalgaAkHeadId);
    if (kaart <= 0)
        return;
    // Only the card id is passed; which document the link belongs to is left to the store.
    Store().DeletePalgaAkLink(kaart);
}

// --- the lists ---------------------------------------------------------------------

TfmManusDokListPalkAkList::TfmManusDokListPalkAkList(TWindowServices& services, QWidget* owner)
    : TfmManusDokListPalkAkList(services, owner, 0, nullptr) {}

// The program is kept a second time as m_palk because the base class knows it only as
// TAttdProgramActions, which has no call for opening a card.
TfmManusDokListPalkAkList::TfmManusDokListPalkAkList(TWindowServices& services, QWidget* owner, int mode,
                                                     zq::db::Transaction* transaction,
                                                     TPalkAttdActions* program)
    : TfmManusDokList(services, owner, false, mode, transaction, program)
    , m_palk(program) {
    setObjectName(QStringLiteral("fmManusDokListPalkAkList"));
    CbKannePuudub->setText(QStringLiteral("Palga arvestuskaart puudub"));
    // Cards are linked from the card window; nothing is started here.
    btLisaDok = attdButton(this, "btLisaDok", QStringLiteral("Seo"));
    btLisaDok->setEnabled(false);
    addLinkButton(btLisaDok);
    btKustutaLDok = attdButton(this, "btKustutaLDok", QStringLiteral("Eemalda"));
    addLinkButton(btKustutaLDok);
    connectGuarded(btKustutaLDok, &QPushButton::clicked, this,
                   &TfmManusDokListPalkAkList::btKustutaLDokClick);
    btUus->setVisible(false);
    btAlgataDokAvaFiled->setVisible(false);
}

void TfmManusDokListPalkAkList::InitList() {
    TfmManusDokList::InitList();
    // The base InitList has to run before this, since the query is a member of the store it makes.
    dsAttdDokDok->setDataSet(Store().quAttdPalgaAk);
    lbLingid->setText(QStringLiteral("Manusega seotud palga arvestuskaartid"));
}

void TfmManusDokListPalkAkList::btManusDokDetDokAvaClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!m_palk || !links || !links->isActive() || links->isEmpty())
        return;
    // currentLinkRow gives 0 when no row is chosen, so a row number alone does not prove that
    // there is a link. The isEmpty check above covers that case.
    const int row = currentLinkRow();
    const int kaart = links->rowValue(row, links->fieldByName(kPalgaAkHeadId)).toInt();
    if (kaart <= 0)
        return;
    Store().MarkManusTutvunud(Store().currentDocId());
    m_palk->openPalgaArvestKaart(
        kaart, links->rowValue(row, links->fieldByName(QStringLiteral("VERSIOON"))).toInt());
}

void TfmManusDokListPalkAkList::btKustutaLDokClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!links || !links->isActive() || links->isEmpty())
        return;
    const int kaart = links->rowValue(currentLinkRow(), links->fieldByName(kPalgaAkHeadId)).toInt();
    if (kaart <= 0)
        return;
    Store().MarkManusTutvunud(Store().currentDocId());
    Store().DeletePalgaAkLink(kaart);
}

// The document window has no newDok argument and takes any docId of 0 or less as a new document.
// With newDok true and docId 57 it gets 0 and starts a new one; with newDok false it gets 57 and
// opens that document.
TfmManusDok* TfmManusDokListPalkAkList::makeDocumentWindow(bool newDok, int docId) {
    return new TfmManusDokPalkAk(MainData(), nullptr, Mode, newDok ? 0 : docId, m_palk);
}

TfmManusDokListPalkAkListMDI::TfmManusDokListPalkAkListMDI(TWindowServices& services, QWidget* owner,
                                                           int mode, int value,
                                                           zq::db::Transaction* transaction,
                                                           TPalkAttdActions* program)
    : TfmManusDokListPalkAkList(services, owner, mode, transaction, program)
    , Value(value)
    , Transaction(transaction) {
    setObjectName(QStringLiteral("fmManusDokListPalkAkListMDI"));
    // Qt frees the window once it has closed, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    SetupDropTargets();
    Mode = mode;
    // Runs this class's override, since the base constructors have already finished.
    EnableEditMenus();
}

void TfmManusDokListPalkAkListMDI::EnableEditMenus() {
    mnuLisa->setEnabled(true);
    mnuMuuda->setEnabled(true);
}

} // namespace zq::ui
