// The stock documents of the main window: the "Uus" menu by the company's
// document types, new documents, opening a document by its id (the window
// that shows it already, or a new one) and the LDOK command.
#include "warehouse/shell/fmmainladu.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "registers/ldok_register_search.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/shell/doc_type_menu.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/inventuurid_commands.h"
#include "warehouse/shell/kassad_commands.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokderive.h"
#include "warehouse/stockdocs/ldokekiridoktypes.h"
#include "warehouse/stockdocs_ui/ldoklists.h"

#include <QMdiSubWindow>
#include <QMenu>

using namespace zq::util;
using zq::stockdocs::LDokFullDesc;
using zq::stockdocs::TdmLDokDesktop;

namespace zq::warehouse {

namespace {

// "E-kirja vormi valik": the offered forms in the program's pick list, opened
// on the form the list stands on. Without a pick list the user cannot be
// asked, and the mail is not made.
class EKirjaVormiValija final : public doklog::TEKirjaVormiValija {
public:
    explicit EKirjaVormiValija(zq::lookup::TdmOtsija& otsija)
        : m_otsija(otsija) {}
    bool ValiVorm(zq::db::DataSet& forms, const QString& caption, const QString& keyField) override {
        if (!m_otsija.SimplePickList)
            return false;
        zq::lookup::TSimplePickRequest request;
        request.dataSet = &forms;
        request.caption = caption;
        request.keyField = keyField;
        request.nameField = QStringLiteral("E_KIRJA_VORM_NIMI");
        request.locateValue = forms.value(keyField).toString();
        request.doLocate = true;
        QString key, name;
        if (!m_otsija.SimplePickList(request, key, name))
            return false;
        return forms.locate(keyField, key.toInt());
    }

private:
    zq::lookup::TdmOtsija& m_otsija;
};

// A transaction type's description in the set of its class, the code
// compared exactly.
template <class TSet>
std::optional<TdmLaduMainData::TTehLiikDesc> findTehLiikDesc(const TSet& set, const QString& tehLiikKood) {
    for (int i = 0; i < set.Count(); ++i) {
        const auto& desc = set.at(i);
        if (desc.tehLiikKood == tehLiikKood)
            return TdmLaduMainData::TTehLiikDesc{desc.dokTyypKood, desc.intrastat, desc.istatTehLiikKood};
    }
    return std::nullopt;
}

TdmLaduMainData::TTehLiikDescLookup tehLiikDescLookup(zq::stockdocs::TDokDescSets& sets) {
    return [&sets](const QString& tehLiikKood, int dokKlass) -> std::optional<TdmLaduMainData::TTehLiikDesc> {
        if (dokKlass == 2)
            return findTehLiikDesc(sets.stockSet(), tehLiikKood);
        if (dokKlass == 1)
            return findTehLiikDesc(sets.cashSet(), tehLiikKood);
        return std::nullopt;
    };
}

} // namespace

void TfmMainLadu::ReleaseCompany() {
    for (QMdiSubWindow* sub : m_clientArea->subWindowList())
        delete sub;
    m_dokumendid->releaseEArveImp();
    releaseRDok();
    releaseLDokSearch();
    m_inventuurid->releaseInventuurid();
    // The to-do list goes before its module.
    m_kassad->releaseTodoList();
    m_todoData.reset();
    if (m_ladu)
        m_ladu->TehLiikDescLookup = nullptr;
    if (m_dokKirjad)
        m_dokKirjad->SetEKiriDokTypes(nullptr);
    m_eKiriDokTypes.reset();
    m_dokTypes.reset();
}

void TfmMainLadu::RebuildDokTypes(bool keepLoaded) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isFirmaOpen())
        return;
    if (!m_dokTypes)
        m_dokTypes = std::make_unique<zq::stockdocs::TDokDescSets>(dm->GetKeskbaas(), dm->GetFirmaBaas());
    m_dokTypes->LoadDokTypes(keepLoaded);
    if (m_ladu) {
        m_ladu->TehLiikDescLookup = tehLiikDescLookup(*m_dokTypes);
        m_inventuurid->installInventuurisTeade();
    }
    if (m_dokKirjad) {
        if (!m_eKiriDokTypes)
            m_eKiriDokTypes = std::make_unique<zq::stockdocs::TLDokEKiriDokTypes>(*m_dokTypes);
        m_dokKirjad->SetEKiriDokTypes(m_eKiriDokTypes.get());
        if (!m_eKirjaVormiValija && m_otsija)
            m_eKirjaVormiValija = std::make_unique<EKirjaVormiValija>(*m_otsija);
        m_dokKirjad->SetEKirjaVormiValija(m_eKirjaVormiValija.get());
    }
    buildDokTypeMenu();
    buildRDokTypeMenu();
    m_aruanded->updateIntrastatMenu(menuBar());
}

void TfmMainLadu::buildDokTypeMenu() {
    if (!m_newLDokMenu || !m_dokTypes)
        return;
    fillDocTypeMenu(*m_newLDokMenu, m_dokTypes->stockSet(), this, [this](int i) { NewLDok(i); });
}

void TfmMainLadu::BuildDokTypeMenu(QMenu& menu, int dokKlass, const QString& baseKood, int baseKlass,
                                   int baseTellOpt, bool reverse, const std::function<void(int)>& make) {
    menu.clear();
    if (!m_dokTypes)
        return;
    const TBaseDok base{baseKood, baseKlass, baseTellOpt, reverse};
    if (dokKlass == 1)
        fillDocTypeMenu(menu, m_dokTypes->cashSet(), &menu, make, base);
    else
        fillDocTypeMenu(menu, m_dokTypes->stockSet(), &menu, make, base);
}

void TfmMainLadu::ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) {
    if (m_otsija)
        m_otsija->ShowArtLaojaagid(artId, &tr, laduId);
}

void TfmMainLadu::NewLDokMenuClick(QAction* item) {
    if (item)
        NewLDok(item->data().toInt());
}

std::unique_ptr<TdmLDokDesktop> TfmMainLadu::NewLDokEngine(LDokFullDesc& desc) {
    if (!m_dokTypes || !m_otsija || !m_services.mainData)
        throw EZQError(_("Firma pole avatud: laodokumenti ei saa koostada"));
    // A type without a form of its own takes the built-in one before a
    // derivation asks it which fields take copied values.
    zq::stockdocs::TLDokLists lists(m_services.mainData->trBaasAndmed());
    zq::stockdocs::EnsureLDokScreenForm(lists, desc);
    auto engine = std::make_unique<TdmLDokDesktop>(*m_services.mainData, *m_otsija);
    // The posting functions read the items' account classes, terms and VAT
    // codes through it.
    engine->SetLaduMainData(m_ladu);
    // Documents the engine makes by transaction type find their type here.
    engine->SetDokDescSets(m_dokTypes.get());
    engine->SelectTehLiik(desc);
    return engine;
}

void TfmMainLadu::NewLDok(int typeIndex, QWidget* baseWindow, bool counter, bool copy, bool processStep,
                          const QString& telSeisNimi, int partId, int partKohtId) {
    TdmLDokDesktop* base = baseWindow && m_ldokOpener ? m_ldokOpener->DesktopOf(baseWindow) : nullptr;
    const int baseTellOpt = base ? m_ldokOpener->TellOptOf(baseWindow) : 0;
    NewLDokFrom(typeIndex, base, baseTellOpt, counter, copy, processStep, telSeisNimi, partId, partKohtId);
}

void TfmMainLadu::NewLDokFrom(int typeIndex, TdmLDokDesktop* base, int baseTellOpt, bool counter, bool copy,
                              bool processStep, const QString& telSeisNimi, int partId, int partKohtId) {
    if (!m_dokTypes || !m_otsija || !m_services.mainData)
        throw EZQError(_("Firma pole avatud: laodokumenti ei saa koostada"));
    TMyHourGlass cursor;
    LDokFullDesc& desc = m_dokTypes->stockSet().at(typeIndex);
    std::unique_ptr<TdmLDokDesktop> engine = NewLDokEngine(desc);
    const int perekond =
        base && !copy ? base->quLDokHead().value(QStringLiteral("DOK_PEREKOND_ID")).toInt() : 0;
    const int id = engine->CreateDok(perekond, QString());
    if (id <= 0)
        throw EZQError(engine->GetResultText(id));
    QWidget* window = nullptr;
    zq::stockdocs::TLDokDeriveResult derived;
    try {
        if (base)
            derived = zq::stockdocs::DeriveLDok(*engine, desc.tellOpt, *base, baseTellOpt,
                                                {counter, copy, processStep, telSeisNimi, partId, partKohtId},
                                                *m_otsija, m_services.mainData->MakseTEttemTehing());
        window = showLDokWindow(std::move(engine), desc);
        if (!window)
            throw EZQError(_("Laodokumendi akent ei saanud avada"));
    } catch (...) {
        // No half document: the new head goes, and with it the window.
        try {
            TdmLDokDesktop* shown = window ? m_ldokOpener->DesktopOf(window) : engine.get();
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
    if (!derived.problems.isEmpty())
        getUserDialogs().ShowMessage(MessageKind::Warning,
                                     _("Tekkisid vead:") + QStringLiteral("\r\n\r\n") +
                                         derived.problems.join(QStringLiteral("\r\n")) +
                                         QStringLiteral("\r\n"),
                                     window->windowTitle());
}

LDokFullDesc* TfmMainLadu::engineDesc(const TdmLDokDesktop& engine) const {
    if (!m_dokTypes)
        return nullptr;
    const zq::db::DataSet& head = engine.quLDokHead();
    return m_dokTypes->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
                                 head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed());
}

QWidget* TfmMainLadu::showLDokWindow(std::unique_ptr<TdmLDokDesktop> engine, LDokFullDesc& desc) {
    if (!m_ldokOpener)
        throw EZQError(_("Laodokumendi akent selles programmis ei ole: dokumenti ei saa avada"));
    QWidget* window = m_ldokOpener->CreateLDokWindow(std::move(engine), desc);
    if (!window)
        return nullptr;
    ShowMDIChild(window);
    m_ldokOpener->UpdateControls(window);
    return window;
}

int TfmMainLadu::LDokHeadIdOf(QWidget* window) const {
    zq::stockdocs::TdmLDokDesktop* engine =
        window && m_ldokOpener ? m_ldokOpener->DesktopOf(window) : nullptr;
    return engine ? engine->GetOpenHeadId() : 0;
}

QWidget* TfmMainLadu::FindLDokWindow(int headId, int versioon, bool bringToFront) {
    if (!m_ldokOpener)
        return nullptr;
    for (QMdiSubWindow* sub : m_clientArea->subWindowList()) {
        TdmLDokDesktop* engine = m_ldokOpener->DesktopOf(sub->widget());
        if (!engine || engine->GetOpenHeadId() != headId)
            continue;
        if (versioon != 0 && engine->GetOpenVersioon() != versioon)
            continue;
        if (bringToFront) {
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_clientArea->setActiveSubWindow(sub);
        }
        return sub->widget();
    }
    return nullptr;
}

QWidget* TfmMainLadu::CreateLDokWindowFor(int headId, int versioon, const QString& dokTyypKood,
                                          const QString& tehLiikKood) {
    if (ReaderMode)
        return nullptr;
    TMyHourGlass cursor;
    if (QWidget* open = FindLDokWindow(headId, versioon, true))
        return open;
    LDokFullDesc* desc = m_dokTypes ? m_dokTypes->findStock(dokTyypKood, tehLiikKood) : nullptr;
    if (!desc || !m_otsija)
        throw EZQError(QStringLiteral("Dokumendi tüübi %1 tehinguliik %2 pole firma laodokumentide hulgas: "
                                      "dokumenti ei saa avada")
                           .arg(dokTyypKood.trimmed(), tehLiikKood.trimmed()));
    std::unique_ptr<TdmLDokDesktop> engine = NewLDokEngine(*desc);
    const int rc = engine->OpenDok(headId);
    if (rc != 0)
        throw EZQError(engine->GetResultText(rc));
    return showLDokWindow(std::move(engine), *desc);
}

QWidget* TfmMainLadu::OpenLDok(int headId, int versioon) {
    if (!m_otsija)
        return nullptr;
    TMyHourGlassSQL cursor;
    QString dokTyyp, tehLiik;
    bool known = false;
    if (versioon <= 0) {
        if (!m_otsija->GetLDokTyyp(headId, dokTyyp, tehLiik, &versioon))
            return nullptr;
        known = true;
    }
    if (QWidget* open = FindLDokWindow(headId, versioon, true))
        return open;
    if (!known && !m_otsija->GetLDokTyyp(headId, dokTyyp, tehLiik))
        return nullptr;
    return CreateLDokWindowFor(headId, versioon, dokTyyp, tehLiik);
}

QWidget* TfmMainLadu::OpenLDokAtRow(int headId, int rowKey, LDokRowKey keyKind) {
    QWidget* window = OpenLDok(headId);
    if (!window || rowKey <= 0 || !m_ldokOpener)
        return window;
    zq::stockdocs::TdmLDokDesktop* engine = m_ldokOpener->DesktopOf(window);
    if (!engine)
        return window;
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    if (!rows.isActive() || rows.state() != zq::db::DataSetState::Browse)
        return window;
    QString keyField =
        keyKind == LDokRowKey::ReaNum ? QStringLiteral("L_DOK_REA_NUM") : QStringLiteral("L_DOK_READ_ID");
    int key = rowKey;
    // Rows that do not show their number are found by their id.
    if (!rows.findField(keyField)) {
        keyField = QStringLiteral("L_DOK_READ_ID");
        key = m_otsija->GetLDokReadId(engine->GetOpenHeadId(), rowKey, engine->trKanne());
    }
    if (key > 0 && rows.locate(keyField, key))
        m_ldokOpener->ShowCurrentRow(window);
    return window;
}

// LDOK?DOK_NR=n&DOK_TYYP=code: the newest version of the document in its
// window. A missing or zero number or an empty type does nothing in a
// window; in command mode (no one to answer a dialog) it is the result -5
// with its reason, as a document that is not there is, so that a scheduled
// caller never takes a refused command for one that was done.
void TfmMainLadu::runLDok(const QStringList& params) {
    QString nrText, tyyp;
    for (const QString& line : params) {
        if (line.startsWith(QLatin1String("DOK_NR=")))
            nrText = line.mid(7);
        else if (line.startsWith(QLatin1String("DOK_TYYP=")))
            tyyp = line.mid(9);
    }
    const auto refuse = [this](const QString& text) {
        if (IsCommandMode && CmdHandler)
            CmdHandler->SetResult(-5, text);
        else
            getUserDialogs().ShowMessage(MessageKind::Information, text, QString());
    };
    bool ok = false;
    const int dokNr = nrText.trimmed().toInt(&ok);
    tyyp = tyyp.trimmed();
    if (!ok || dokNr <= 0 || tyyp.isEmpty()) {
        if (IsCommandMode && CmdHandler)
            refuse(tyyp.isEmpty() ? _("Dokumendi tüüp puudub")
                                  : _("Vigane dokumendi number: '%1'").arg(nrText.left(20)));
        return;
    }
    if (!m_otsija)
        return;
    // A type code is at most ten characters: a longer one names no document
    // (and would not fit the statement's parameter).
    constexpr int kTypeCodeLength = 10;
    const int headId = tyyp.size() > kTypeCodeLength ? 0 : m_otsija->FindLDokByNr(dokNr, tyyp);
    if (headId <= 0) {
        refuse(QStringLiteral("Ei leia dokumenti ") + tyyp.left(kTypeCodeLength) + QStringLiteral(" nr.") +
               QString::number(dokNr));
        return;
    }
    if (!IsCommandMode)
        BringToFront();
    OpenLDok(headId);
}

} // namespace zq::warehouse
