// The information-system links of the document and report windows: showing
// the information piece linked to what the window shows, asking the
// information program for a new piece about it, and copying a link to it.
#include "ui/framework/fmmdibaas.h"

#include "core/ipc/infolinks.h"
#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/slot_guard.h"

#include <QMenu>

using namespace zq::util;
using namespace zq::maindata;
using namespace zq::ipc;

namespace zq::ui {

namespace {

// The enum is local to this file, so the member newTsPiece takes a plain int: each menu handler
// casts its value to int and newTsPiece casts it back. Nothing else here depends on the numeric
// order of the values.
enum class TsPiece { Kysimus, SelgituseNoue, Selgitus, Ylesanne, Instruktsioon };

} // namespace

// The program's answer wins whenever it gives one, even a negative one: if InfoSystemInUse() holds
// false while dmTsData would say true, the result is false. dmTsData decides only when there is no
// program or the optional is empty, and a null dmTsData counts as not in use.
bool TfmMDIBaas::tsInUse() const {
    if (m_services.program)
        if (const std::optional<bool> inUse = m_services.program->InfoSystemInUse())
            return *inUse;
    return m_services.dmTsData && m_services.dmTsData->IsInUse();
}

void TfmMDIBaas::buildTsMenu() {
    auto add = [this](QMenu* menu, const char* name, const QString& caption, void (TfmMDIBaas::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuNaitaTSInfot =
        add(mnuTeabeSysteem, "mnuNaitaTSInfot", _("Näita infot"), &TfmMDIBaas::mnuNaitaTSInfotClick);
    mnuUusInfoKild = mnuTeabeSysteem->addMenu(_("Uus infokild"));
    mnuUusInfoKild->setObjectName(QStringLiteral("mnuUusInfoKild"));
    mnuUusTSKysimus =
        add(mnuUusInfoKild, "mnuUusTSKysimus", _("Uus küsimus"), &TfmMDIBaas::mnuUusTSKysimusClick);
    // Hidden in the menu, but the handler stays reachable: btTSDokumendiLinkClick calls it
    // directly for document state 5.
    mnuUusTSKysimus->setVisible(false);
    mnuUusTSSelgituseNoue = add(mnuUusInfoKild, "mnuUusTSSelgituseNoue", _("Uus selgituse nõudmine"),
                                &TfmMDIBaas::mnuUusTSSelgituseNoueClick);
    mnuUusTSSelgitus =
        add(mnuUusInfoKild, "mnuUusTSSelgitus", _("Uus selgitus"), &TfmMDIBaas::mnuUusTSSelgitusClick);
    mnuUusTSYlesanne =
        add(mnuUusInfoKild, "mnuUusTSYlesanne", _("Uus ülesanne"), &TfmMDIBaas::mnuUusTSYlesanneClick);
    mnuUusTSInstruktsioon = add(mnuUusInfoKild, "mnuUusTSInstruktsioon", _("Uus instruktsioon"),
                                &TfmMDIBaas::mnuUusTSInstruktsioonClick);
    mnuUusTSInstruktsioon->setVisible(false);
    mnuKopeeriTSLink = add(mnuTeabeSysteem, "mnuKopeeriTSLink", _("Kopeeri link lõikepuhvrisse"),
                           &TfmMDIBaas::mnuKopeeriTSLinkClick);
}

// Every line made safe for a link: a "&" or a line break in a value would
// split it.
QString TfmMDIBaas::GetTSParamsText() {
    QStringList lines;
    for (const QString& line : *GetTSParams())
        lines << linkSafeValue(line);
    return ParamsToLinkText(lines);
}

// Gives a default-built result both when there is no dmTsData and when the lookup throws. The
// exception is reported here and goes no further, so a failed lookup does not stop the caller from
// going on to its fallback.
zq::ui::TTsLinkResult TfmMDIBaas::FindTSLink() {
    zq::ui::TTsLinkResult result;
    if (!m_services.dmTsData)
        return result;
    try {
        result = m_services.dmTsData->FindLink(TSActionId, GetTSParams(), TSPrimaryOnly);
    } catch (...) {
        zq::util::reportCurrentException();
        return {};
    }
    return result;
}

// True means the link was handed to OpenInfoKild; false covers both a link not found and a missing
// MessageSender. Its callers build on that: on false one shows a message and the other starts a
// new piece.
bool TfmMDIBaas::ShowTSInfo() {
    const zq::ui::TTsLinkResult link = FindTSLink();
    if (!link.found || !m_services.MessageSender)
        return false;
    OpenInfoKild(*m_services.MessageSender, link.infoId, link.foorumId);
    return true;
}

void TfmMDIBaas::mnuNaitaTSInfotClick() {
    if (ShowTSInfo())
        return;
    getUserDialogs().ShowMessage(
        MessageKind::Information,
        QString::fromUtf8("'%1' kohta teabesüsteemis info puudub !").arg(GetDokPealkiri()), QString());
}

void TfmMDIBaas::newTsPiece(int kind) {
    if (!m_services.MessageSender)
        return;
    TMessageSenderMrlTs& channel = *m_services.MessageSender;
    const QString params = GetTSParamsText();
    const QString title = GetDokPealkiri();
    switch (TsPiece(kind)) {
    case TsPiece::Kysimus:
        NewKysimus(channel, TSActionId, params, QString(), TSPrimaryOnly, title);
        break;
    case TsPiece::SelgituseNoue:
        // The one kind that passes GetDokKoostaja(). A question and a task pass an empty string in
        // the same place, and the remaining two kinds have no such argument.
        NewSelgita(channel, TSActionId, params, GetDokKoostaja(), TSPrimaryOnly, title);
        break;
    case TsPiece::Selgitus:
        NewSelgitus(channel, TSActionId, params, TSPrimaryOnly, title);
        break;
    case TsPiece::Ylesanne:
        NewYlesanne(channel, TSActionId, params, QString(), TSPrimaryOnly, title);
        break;
    case TsPiece::Instruktsioon:
        NewInstruktsioon(channel, TSActionId, params, TSPrimaryOnly, title);
        break;
    }
}

void TfmMDIBaas::mnuUusTSKysimusClick() {
    newTsPiece(int(TsPiece::Kysimus));
}
void TfmMDIBaas::mnuUusTSSelgituseNoueClick() {
    newTsPiece(int(TsPiece::SelgituseNoue));
}
void TfmMDIBaas::mnuUusTSSelgitusClick() {
    newTsPiece(int(TsPiece::Selgitus));
}
void TfmMDIBaas::mnuUusTSYlesanneClick() {
    newTsPiece(int(TsPiece::Ylesanne));
}
void TfmMDIBaas::mnuUusTSInstruktsioonClick() {
    newTsPiece(int(TsPiece::Instruktsioon));
}

void TfmMDIBaas::mnuKopeeriTSLinkClick() {
    if (!m_services.MessageSender)
        return;
    // Needs no existing information piece: the link is built from the window's own action id and
    // parameters, so it can be copied even when FindTSLink finds nothing. It carries
    // windowTitle(), not the GetDokPealkiri() that new pieces get.
    zq::ipc::CopyLinkToClipboard(
        m_services.MessageSender->BuildOwnLink(TSActionId, GetTSParamsText(), windowTitle()));
}

// A linked piece is shown in preference to making a new one; the document's state matters only
// after ShowTSInfo has returned false.
void TfmMDIBaas::btTSDokumendiLinkClick() {
    if (ShowTSInfo())
        return;
    switch (GetDokSeisund()) {
    case 0:
    case 2: {
        const QString userName =
            m_services.dmMainData ? m_services.dmMainData->Kasutaja().UserName : QString();
        // Someone else's document leads to a demand for an explanation, the user's own to an
        // explanation. Both names are trimmed, so "abc " equals "abc". Without dmMainData the user
        // name is empty: a document with an author then counts as someone else's, one without an
        // author as the user's own.
        if (GetDokKoostaja().trimmed() != userName.trimmed())
            mnuUusTSSelgituseNoueClick();
        else
            mnuUusTSSelgitusClick();
        break;
    }
    case 5:
        mnuUusTSKysimusClick();
        break;
    default:
        getUserDialogs().ShowMessage(MessageKind::Error, QStringLiteral("Sobimatu dokumendi seisund"),
                                     QString());
    }
}

} // namespace zq::ui
