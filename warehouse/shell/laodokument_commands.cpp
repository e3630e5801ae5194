// The stock documents of "Dokumendid" › "Laodokument": the "Uus" menu by the
// company's document types, new documents, and opening a document by its id
// (the window that shows it already, or a new one).
#include "warehouse/shell/laodokument_commands.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/main_client_area.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/doc_type_menu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokderive.h"
#include "warehouse/stockdocs_ui/ldoklists.h"

#include <QMdiSubWindow>
#include <QMenu>

using namespace zq::util;
using zq::posting::LDokFullDesc;
using zq::stockdocs::TdmLDokDesktop;

namespace zq::warehouse::shell {

// The submenu belongs to the menu it is added to, so m_newLDokMenu is a borrowed pointer that
// forgetMenu must clear when the bar goes. "Uus" stays empty until fillNewLDokMenu runs.
void TLaodokumentCommands::addLaodokumentCommands(QMenu* dokumendid) {
    QMenu* laodokument = dokumendid->addMenu(_("Laodokument"));
    laodokument->setObjectName(QStringLiteral("miLaodokument"));
    m_newLDokMenu = laodokument->addMenu(_("Uus"));
    m_newLDokMenu->setObjectName(QStringLiteral("NewLDokMenu"));
    addMenuCommand(laodokument, _("Ava"), "Ava3", m_main.dialogOwner(), *this,
                   &TLaodokumentCommands::Ava3Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
}

// An item stands for the type's place in stockSet, and NewLDokFrom reads the type back by that
// index, so the menu has to be refilled when another company's set replaces this one.
void TLaodokumentCommands::fillNewLDokMenu() {
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    if (!m_newLDokMenu || !types)
        return;
    fillDocTypeMenu(*m_newLDokMenu, types->stockSet(), m_main.dialogOwner(), [this](int i) { NewLDok(i); });
}

void TLaodokumentCommands::BuildDokTypeMenu(QMenu& menu, int dokKlass, const QString& baseKood, int baseKlass,
                                            int baseTellOpt, bool reverse,
                                            const std::function<void(int)>& make) {
    // Cleared before the check, so without a company the menu ends up empty instead of offering
    // the previous types.
    menu.clear();
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    if (!types)
        return;
    const TBaseDok base{baseKood, baseKlass, baseTellOpt, reverse};
    if (dokKlass == 1)
        fillDocTypeMenu(menu, types->cashSet(), &menu, make, base);
    else
        fillDocTypeMenu(menu, types->stockSet(), &menu, make, base);
}

void TLaodokumentCommands::ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) {
    if (TdmOtsijaLadu* otsija = m_main.otsija())
        otsija->ShowArtLaojaagid(artId, &tr, laduId);
}

void TLaodokumentCommands::NewLDokMenuClick(QAction* item) {
    if (item)
        NewLDok(item->data().toInt());
}

// Returns an engine with its type selected but no document in it; callers go on with CreateDok for
// a new head or OpenDok for a stored one. desc may be changed here, since a missing screen form is
// filled in on it.
std::unique_ptr<TdmLDokDesktop> TLaodokumentCommands::NewLDokEngine(LDokFullDesc& desc) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.dokTypes() || !m_main.otsija() || !dm)
        throw EZQError(_("Firma pole avatud: laodokumenti ei saa koostada"));
    // A type without a form of its own takes the built-in one before a
    // derivation asks it which fields take copied values.
    zq::stockdocs::TLDokLists lists(dm->trBaasAndmed());
    zq::stockdocs::EnsureLDokScreenForm(lists, desc);
    auto engine = std::make_unique<TdmLDokDesktop>(*dm, *m_main.otsija());
    // The posting functions read the items' account classes, terms and VAT
    // codes through it.
    engine->SetLaduMainData(m_main.ladu());
    // Documents the engine makes by transaction type find their type here.
    engine->SetDokDescSets(m_main.dokTypes());
    engine->SelectTehLiik(desc);
    return engine;
}

// Turns the base window into its engine and order option, then leaves the work to NewLDokFrom. If
// the window has no stock engine, base is null and counter, copy and processStep have no effect: a
// document without a base is made.
void TLaodokumentCommands::NewLDok(int typeIndex, QWidget* baseWindow, bool counter, bool copy,
                                   bool processStep, const QString& telSeisNimi, int partId, int partKohtId) {
    TLDokWindowOpener* opener = m_main.ldokOpener();
    TdmLDokDesktop* base = baseWindow && opener ? opener->DesktopOf(baseWindow) : nullptr;
    const int baseTellOpt = base ? opener->TellOptOf(baseWindow) : 0;
    NewLDokFrom(typeIndex, base, baseTellOpt, counter, copy, processStep, telSeisNimi, partId, partKohtId);
}

// Works in three stages: CreateDok makes the head, DeriveLDok copies from the base if there is
// one, and showLDokWindow hands the engine to a window. Once the head exists, a failure has to
// remove it again, which is the job of the catch block.
void TLaodokumentCommands::NewLDokFrom(int typeIndex, TdmLDokDesktop* base, int baseTellOpt, bool counter,
                                       bool copy, bool processStep, const QString& telSeisNimi, int partId,
                                       int partKohtId) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    if (!types || !m_main.otsija() || !dm)
        throw EZQError(_("Firma pole avatud: laodokumenti ei saa koostada"));
    TMyHourGlass cursor;
    LDokFullDesc& desc = types->stockSet().at(typeIndex);
    std::unique_ptr<TdmLDokDesktop> engine = NewLDokEngine(desc);
    // A derived document takes over the base's DOK_PEREKOND_ID; a copy, or a document without a
    // base, passes 0. With a base value of 12, a counter document passes 12 and a copy 0.
    const int perekond =
        base && !copy ? base->quLDokHead().value(QStringLiteral("DOK_PEREKOND_ID")).toInt() : 0;
    // A positive answer is the new head id; zero and below are result codes that GetResultText
    // turns into the message. The try block starts only after this check, because cancelling needs
    // a valid id.
    const int id = engine->CreateDok(perekond, QString());
    if (id <= 0)
        throw EZQError(engine->GetResultText(id));
    QWidget* window = nullptr;
    zq::stockdocs::TLDokDeriveResult derived;
    try {
        if (base)
            derived = zq::stockdocs::DeriveLDok(*engine, desc.tellOpt, *base, baseTellOpt,
                                                {counter, copy, processStep, telSeisNimi, partId, partKohtId},
                                                *m_main.otsija(), dm->MakseTEttemTehing());
        window = showLDokWindow(std::move(engine), desc);
        if (!window)
            throw EZQError(_("Laodokumendi akent ei saanud avada"));
    } catch (...) {
        // No half document: the new head goes, and with it the window.
        try {
            // If derivation failed, engine still holds the new document and can cancel it. Once
            // engine was moved into showLDokWindow it is null here, so the stored head is opened
            // again by its id in a second engine, and cancelled only when OpenDok answers 0.
            TdmLDokDesktop* shown = window ? m_main.ldokOpener()->DesktopOf(window) : engine.get();
            std::unique_ptr<TdmLDokDesktop> again;
            if (!shown) {
                again = NewLDokEngine(desc);
                if (again->OpenDok(id) == 0)
                    shown = again.get();
            }
            if (shown)
                shown->CancelEdit();
        } catch (const std::exception&) {
            // The first failure is the one the user is told.
        }
        if (window) {
            QWidget* frame = window->parentWidget();
            delete (qobject_cast<QMdiSubWindow*>(frame) ? frame : window);
        }
        throw;
    }
    // Derivation problems are not failures: the document and its window stay, and the user gets
    // one warning with a line per problem.
    if (!derived.problems.isEmpty())
        getUserDialogs().ShowMessage(MessageKind::Warning,
                                     _("Tekkisid vead:") + QStringLiteral("\r\n\r\n") +
                                         derived.problems.join(QStringLiteral("\r\n")) +
                                         QStringLiteral("\r\n"),
                                     window->windowTitle());
}

LDokFullDesc* TLaodokumentCommands::engineDesc(const TdmLDokDesktop& engine) const {
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    if (!types)
        return nullptr;
    // Both codes are trimmed, so padding in the head's columns does not hide the type.
    const zq::db::DataSet& head = engine.quLDokHead();
    return types->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
                            head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed());
}

// Ownership of the engine passes in with the call: after an exception or a null window the caller
// no longer has it. The null is not an error here; NewLDokFrom turns it into one, while
// CreateLDokWindowFor passes it on.
QWidget* TLaodokumentCommands::showLDokWindow(std::unique_ptr<TdmLDokDesktop> engine, LDokFullDesc& desc) {
    TLDokWindowOpener* opener = m_main.ldokOpener();
    if (!opener)
        throw EZQError(_("Laodokumendi akent selles programmis ei ole: dokumenti ei saa avada"));
    QWidget* window = opener->CreateLDokWindow(std::move(engine), desc);
    if (!window)
        return nullptr;
    m_main.showMDIChild(window);
    opener->UpdateControls(window);
    return window;
}

int TLaodokumentCommands::LDokHeadIdOf(QWidget* window) const {
    TLDokWindowOpener* opener = m_main.ldokOpener();
    zq::stockdocs::TdmLDokDesktop* engine = window && opener ? opener->DesktopOf(window) : nullptr;
    return engine ? engine->GetOpenHeadId() : 0;
}

QWidget* TLaodokumentCommands::FindLDokWindow(int headId, int versioon, bool bringToFront) {
    TLDokWindowOpener* opener = m_main.ldokOpener();
    if (!opener)
        return nullptr;
    zq::shell::TMainClientArea& area = m_main.clientArea();
    for (QMdiSubWindow* sub : area.subWindowList()) {
        TdmLDokDesktop* engine = opener->DesktopOf(sub->widget());
        // Windows of other kinds have no engine and are skipped. A versioon of 0 accepts any
        // version, so DeleteLDok finds the document whichever version is on screen.
        if (!engine || engine->GetOpenHeadId() != headId)
            continue;
        if (versioon != 0 && engine->GetOpenVersioon() != versioon)
            continue;
        if (bringToFront) {
            raiseSubWindow(*sub);
        }
        return sub->widget();
    }
    return nullptr;
}

QWidget* TLaodokumentCommands::CreateLDokWindowFor(int headId, int versioon, const QString& dokTyypKood,
                                                   const QString& tehLiikKood) {
    // Reader mode stops only the making of windows: OpenLDok looks for an open one before it comes
    // here.
    if (m_main.readerMode())
        return nullptr;
    TMyHourGlass cursor;
    // The search list calls this method directly, so the check for an open window is needed here
    // too, although OpenLDok has already made it.
    if (QWidget* open = FindLDokWindow(headId, versioon, true))
        return open;
    zq::posting::TDokDescSets* types = m_main.dokTypes();
    LDokFullDesc* desc = types ? types->findStock(dokTyypKood, tehLiikKood) : nullptr;
    if (!desc || !m_main.otsija())
        throw EZQError(QStringLiteral("Dokumendi tüübi %1 tehinguliik %2 pole firma laodokumentide hulgas: "
                                      "dokumenti ei saa avada")
                           .arg(dokTyypKood.trimmed(), tehLiikKood.trimmed()));
    std::unique_ptr<TdmLDokDesktop> engine = NewLDokEngine(*desc);
    const int rc = engine->OpenDok(headId);
    if (rc != 0)
        throw EZQError(engine->GetResultText(rc));
    return showLDokWindow(std::move(engine), *desc);
}

QWidget* TLaodokumentCommands::OpenLDok(int headId, int versioon) {
    TdmOtsijaLadu* otsija = m_main.otsija();
    if (!otsija)
        return nullptr;
    TMyHourGlassSQL cursor;
    QString dokTyyp, tehLiik;
    bool known = false;
    // Without a version, one lookup fills in the type codes and the version, and the open-window
    // check then asks for exactly that version: OpenLDok(7) may learn version 3 and then looks for
    // document 7, version 3. With a version given, the window is looked for first and the codes
    // are read only if none is found.
    if (versioon <= 0) {
        if (!otsija->GetLDokTyyp(headId, dokTyyp, tehLiik, &versioon))
            return nullptr;
        known = true;
    }
    if (QWidget* open = FindLDokWindow(headId, versioon, true))
        return open;
    if (!known && !otsija->GetLDokTyyp(headId, dokTyyp, tehLiik))
        return nullptr;
    return CreateLDokWindowFor(headId, versioon, dokTyyp, tehLiik);
}

QWidget* TLaodokumentCommands::OpenLDokAtRow(int headId, int rowKey, LDokRowKey keyKind) {
    QWidget* window = OpenLDok(headId);
    TLDokWindowOpener* opener = m_main.ldokOpener();
    if (!window || rowKey <= 0 || !opener)
        return window;
    zq::stockdocs::TdmLDokDesktop* engine = opener->DesktopOf(window);
    if (!engine)
        return window;
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    // The current row is moved only in Browse state, since leaving a row that is being edited
    // would disturb the edit.
    if (!rows.isActive() || rows.state() != zq::db::DataSetState::Browse)
        return window;
    QString keyField =
        keyKind == LDokRowKey::ReaNum ? QStringLiteral("L_DOK_REA_NUM") : QStringLiteral("L_DOK_READ_ID");
    int key = rowKey;
    // Rows that do not show their number are found by their id.
    if (!rows.findField(keyField)) {
        // rowKey is taken as a row number here and exchanged for the id of that row in the open
        // document, read in the engine's own transaction. otsija needs no check, because OpenLDok
        // returns no window without it.
        keyField = QStringLiteral("L_DOK_READ_ID");
        key = m_main.otsija()->GetLDokReadId(engine->GetOpenHeadId(), rowKey, engine->trKanne());
    }
    if (key > 0 && rows.locate(keyField, key))
        opener->ShowCurrentRow(window);
    return window;
}

} // namespace zq::warehouse::shell
