/*
 * Links documents to fixed assets and to fixed-asset acts, with one document window and one list
 * for each of the two views. The mixed view reads SEOSE_TYYP from the link row to decide whether
 * an asset card or an act is opened; the act view needs no such choice and can also remove links.
 * Clicks pass from the link row to TPvAttdActions for opening and to the store for read marks and
 * deletions. Each list creates its matching document window and passes on its TPvAttdActions
 * pointer, which may be null, in which case nothing opens.
 */
#include "ui/attachments/fmmanusdokpv.h"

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

// These are compared exactly with the SEOSE_TYYP text of the link rows. If the query's wording
// changes, these must follow, or the rows match neither kind and nothing opens.
const QString kPohivara = QStringLiteral("Põhivara");
const QString kPvAkt = QStringLiteral("Põhivara akt");

QPushButton* seoButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Seo"), parent);
    button->setObjectName(QStringLiteral("btLisaLDok"));
    // Keeps the Enter key in a dialog from pressing this button by way of Qt's auto-default
    // handling.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Handles asset rows only. An act is ignored here: openPvAkt also needs the act's PV_AKTI_LIIK,
// which this call does not carry.
void TPvAttdActions::openLinkedObject(const QString& seoseTyyp, int headId) {
    if (seoseTyyp == kPohivara && headId > 0)
        openPohivaraKaart(headId);
}

// --- the document windows ------------------------------------------------------

TfmManusDokPv::TfmManusDokPv(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok,
                             int docId, TPvAttdActions* program)
    : TfmManusDok(mainData, owner, mode, newDok, docId, program)
    , m_pv(program) {
    setObjectName(QStringLiteral("fmManusDokPv"));
    bindLinks(Store().quAttdDokPV);
    QPushButton* seo = seoButton(this);
    // Linking starts from the asset card or the act, as the tooltip tells the user, so the button
    // gets no click handler in this window.
    seo->setEnabled(false);
    seo->setToolTip(QStringLiteral("Dokumendi seob põhivara kaart või akt"));
    addLinkButton(seo);
}

// Opens an act by HEAD_ID and PV_AKTI_LIIK, but an asset by PV_ID. A "Põhivara akt" row with
// HEAD_ID 7 and PV_AKTI_LIIK 2 calls openPvAkt(7, 2); a "Põhivara" row with HEAD_ID 12 and PV_ID
// 40 opens card 40.
void TfmManusDokPv::btAvaManusDokDokClick() {
    const int doc = Store().currentDocId();
    if (!m_pv || doc <= 0)
        return;
    const QString kind = currentLinkText(QStringLiteral("SEOSE_TYYP"));
    const int head = currentLinkValue(QStringLiteral("HEAD_ID"));
    // HEAD_ID must be above 0 for both kinds, even though the asset branch then opens by PV_ID.
    if (head <= 0)
        return;
    Store().MarkManusTutvunud(doc);
    if (kind == kPvAkt)
        m_pv->openPvAkt(head, currentLinkValue(QStringLiteral("PV_AKTI_LIIK")));
    else if (kind == kPohivara)
        m_pv->openPohivaraKaart(currentLinkValue(QStringLiteral("PV_ID")));
}

TfmManusDokPvAk::TfmManusDokPvAk(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok,
                                 int docId, TPvAttdActions* program)
    : TfmManusDok(mainData, owner, mode, newDok, docId, program)
    , m_pv(program) {
    setObjectName(QStringLiteral("fmManusDokPvAk"));
    bindLinks(Store().quAttdPvAkt);
    QPushButton* seo = seoButton(this);
    // Unlike in TfmManusDokPv, linking can be started from this window, so the button stays
    // enabled and is connected.
    connectGuarded(seo, &QPushButton::clicked, this, &TfmManusDokPvAk::btLisaLDokClick);
    addLinkButton(seo);
}

void TfmManusDokPvAk::btAvaManusDokDokClick() {
    const int akt = currentLinkValue(QStringLiteral("PV_AKT_HEAD_ID"));
    if (m_pv && akt > 0)
        m_pv->openPvAkt(akt, currentLinkValue(QStringLiteral("PV_AKTI_LIIK")));
}

// The conditions are tested from left to right, so the question appears only when Mode is 0 and
// the row holds an act. No is the preselected answer, and any answer but yes keeps the link.
void TfmManusDokPvAk::btKustutaLDokClick() {
    const int akt = currentLinkValue(QStringLiteral("PV_AKT_HEAD_ID"));
    if (Mode != 0 || akt <= 0 ||
        !getUserDialogs().askYesNo(QStringLiteral("Kas eemaldada seos?"), windowTitle(), DialogAnswer::No))
        return;
    Store().DeletePvAktLink(akt);
}

// --- the lists -------------------------------------------------------------------

TfmManusDokListPv::TfmManusDokListPv(TWindowServices& services, QWidget* owner)
    : TfmManusDokListPv(services, owner, 0, nullptr) {}

// Keeps the program as m_pv as well, because the base class's TAttdProgramActions offers neither
// openPvAkt nor openPohivaraKaart.
TfmManusDokListPv::TfmManusDokListPv(TWindowServices& services, QWidget* owner, int mode,
                                     zq::db::Transaction* transaction, TPvAttdActions* program)
    : TfmManusDokList(services, owner, false, mode, transaction, program)
    , m_pv(program) {
    setObjectName(QStringLiteral("fmManusDokListPv"));
    CbKannePuudub->setText(QStringLiteral("Põhivara puudub"));
}

void TfmManusDokListPv::InitList() {
    TfmManusDokList::InitList();
    // Replaces the links query with the mixed one, whose rows carry SEOSE_TYYP; the store exists
    // only after the base InitList.
    dsAttdDokDok->setDataSet(Store().quAttdDokPV);
    lbLingid->setText(QStringLiteral("Seotud põhivarad ja aktid"));
}

void TfmManusDokListPv::btManusDokDetDokAvaClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!m_pv || !links || !links->isActive() || links->isEmpty())
        return;
    const int row = currentLinkRow();
    // Looks a column up by name and gives an empty QVariant when the query lacks it. That turns
    // into 0 or an empty text, so a missing SEOSE_TYYP matches neither kind and no window opens.
    auto value = [&](const char* name) {
        zq::db::Field* f = links->findField(QLatin1String(name));
        return f ? links->rowValue(row, *f) : QVariant();
    };
    // Runs before the kind is looked at, so the document is marked read even when the row's kind
    // opens nothing.
    Store().MarkManusTutvunud(Store().currentDocId());
    const QString kind = value("SEOSE_TYYP").toString();
    if (kind == kPvAkt)
        m_pv->openPvAkt(value("HEAD_ID").toInt(), value("PV_AKTI_LIIK").toInt());
    else if (kind == kPohivara)
        m_pv->openPohivaraKaart(value("PV_ID").toInt());
}

TfmManusDok* TfmManusDokListPv::makeDocumentWindow(bool newDok, int docId) {
    return new TfmManusDokPv(MainData(), nullptr, Mode, newDok, docId, m_pv);
}

TfmManusDokListPvMDI::TfmManusDokListPvMDI(TWindowServices& services, QWidget* owner, int mode,
                                           zq::db::Transaction* transaction, TPvAttdActions* program)
    : TfmManusDokListPv(services, owner, mode, transaction, program) {
    setObjectName(QStringLiteral("fmManusDokListPvMDI"));
    SetupDropTargets();
}

TfmManusDokListPvAkt::TfmManusDokListPvAkt(TWindowServices& services, QWidget* owner)
    : TfmManusDokListPvAkt(services, owner, 0, nullptr) {}

// The texts and the added button rely on widgets the base constructor has already made. The
// shorter constructor delegates here with mode 0 and no program, which leaves the open command
// without effect.
TfmManusDokListPvAkt::TfmManusDokListPvAkt(TWindowServices& services, QWidget* owner, int mode,
                                           zq::db::Transaction* transaction, TPvAttdActions* program)
    : TfmManusDokList(services, owner, false, mode, transaction, program)
    , m_pv(program) {
    setObjectName(QStringLiteral("fmManusDokListPvAkt"));
    CbKannePuudub->setText(QStringLiteral("Akt puudub"));
    btKustutaLDok = attdButton(this, "btKustutaLDok", QStringLiteral("Eemalda"));
    addLinkButton(btKustutaLDok);
    connectGuarded(btKustutaLDok, &QPushButton::clicked, this, &TfmManusDokListPvAkt::btKustutaLDokClick);
    btUus->setEnabled(false);
    btAlgataDokAvaFiled->setEnabled(false);
}

void TfmManusDokListPvAkt::InitList() {
    TfmManusDokList::InitList();
    dsAttdDokDok->setDataSet(Store().quAttdPvAkt);
    lbLingid->setText(QStringLiteral("Manusega seotud põhivara aktid"));
}

// Every row in this query is an act, so no kind is checked. The links must be active and not empty
// before a row is read, because currentLinkRow also gives 0 when nothing is chosen.
void TfmManusDokListPvAkt::btManusDokDetDokAvaClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!m_pv || !links || !links->isActive() || links->isEmpty())
        return;
    const int row = currentLinkRow();
    Store().MarkManusTutvunud(Store().currentDocId());
    m_pv->openPvAkt(links->rowValue(row, links->fieldByName(QStringLiteral("PV_AKT_HEAD_ID"))).toInt(),
                    links->rowValue(row, links->fieldByName(QStringLiteral("PV_AKTI_LIIK"))).toInt());
}

// Removes the link without asking, unlike the document window's handler, and does not need m_pv.
// The act id is read before the store is called, so the deletion uses the row that was current at
// the click.
void TfmManusDokListPvAkt::btKustutaLDokClick() {
    zq::db::DataSet* links = dsAttdDokDok->dataSet();
    if (!links || !links->isActive() || links->isEmpty())
        return;
    const int akt =
        links->rowValue(currentLinkRow(), links->fieldByName(QStringLiteral("PV_AKT_HEAD_ID"))).toInt();
    if (akt <= 0)
        return;
    Store().MarkManusTutvunud(Store().currentDocId());
    Store().DeletePvAktLink(akt);
}

// Passes newDok and docId on unchanged, since this document window takes both. The null owner
// means the list is not made its parent here.
TfmManusDok* TfmManusDokListPvAkt::makeDocumentWindow(bool newDok, int docId) {
    return new TfmManusDokPvAk(MainData(), nullptr, Mode, newDok, docId, m_pv);
}

TfmManusDokListPvAktMDI::TfmManusDokListPvAktMDI(TWindowServices& services, QWidget* owner, int mode, int key,
                                                 zq::db::Transaction* transaction, TPvAttdActions* program)
    : TfmManusDokListPvAkt(services, owner, mode, transaction, program)
    , Key(key) {
    setObjectName(QStringLiteral("fmManusDokListPvAktMDI"));
    SetupDropTargets();
    Mode = mode;
    // Has to be called at this level: while the base constructors run, the override below is not
    // yet in effect.
    EnableEditMenus();
}

void TfmManusDokListPvAktMDI::EnableEditMenus() {
    mnuLisa->setEnabled(true);
    mnuMuuda->setEnabled(true);
}

} // namespace zq::ui
