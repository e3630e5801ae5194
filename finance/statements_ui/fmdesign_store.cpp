// Opening and saving in the statement designer, its caption and close query,
// and the save menu of TfmDesignTP.

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/aruanne_store.h"
#include "finance/statements_ui/fmdesign.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using zq::util::_;
using zq::util::getUserDialogs;

namespace zq::statements {

namespace {

QString centralRefused() {
    return _("Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut");
}

// The description list of the store, shown modally; the chosen (or newly
// added) row, 0 when none was chosen.
int chooseRow(zq::ui::TWindowServices& services, QWidget* owner, TAruStore& store) {
    zq::ui::TfmValiAru chooser(services, owner, &store.source(), &store.transaction(), false);
    chooser.AfterConstruction();
    if (chooser.exec() != QDialog::Accepted)
        return 0;
    return chooser.ChosenId;
}

} // namespace

// A file name takes precedence over a row, and a company code decides between the company's and
// the central database. With no file and aruId -1 nothing is read and the result is false.
// m_keeper changes only after a successful read, because Salvesta later writes to whatever it
// names.
bool TfmDesign::LaeAruanne(const QString& fileName, int aruId, int historyId, const QString& companyCode) {
    bool loaded = false;
    if (!fileName.isEmpty()) {
        loaded = m_aru.LoadFromFile(fileName);
        if (loaded) {
            m_keeper.FileName = fileName;
            // The three fields together name one source: a file has DbId -1 and no company code, a
            // company row has both, and a central row has a DbId without a code.
            m_keeper.DbId = -1;
            m_keeper.FirKood.clear();
        }
    } else if (aruId != -1 && !companyCode.trimmed().isEmpty()) {
        loaded = companyStore()->load(m_aru, aruId, historyId);
        if (loaded) {
            // A company's description follows the chart kind of the open company, whatever the
            // stored row says.
            m_aru.KplaanId = m_mainData.KPLAAN_ID();
            m_keeper.FileName.clear();
            m_keeper.DbId = aruId;
            m_keeper.FirKood = companyCode.trimmed();
        }
    } else if (aruId != -1) {
        loaded = centralStore()->load(m_aru, aruId, historyId);
        if (loaded) {
            m_keeper.FileName.clear();
            m_keeper.DbId = aruId;
            m_keeper.FirKood.clear();
        }
    }
    if (!loaded)
        return false;
    // The line in edit belonged to the former content, so it is dropped and its typed text is not
    // taken.
    m_edited = nullptr;
    PaisKontrollidesse();
    fillList();
    TyhjendaReaEdit();
    // Cleared after the header, list and editor are filled, so a freshly read description counts
    // as unmodified.
    m_modified = false;
    UpdateCaption();
    UuendaNupud();
    return true;
}

void TfmDesign::SalvestaAruanne(const QString& fileName, int aruId, const QString& companyCode) {
    // Text still in the editor belongs to the save, so the line is taken and then reopened for the
    // user. A number that does not convert throws here, before anything is written.
    if (TAruMasterRida* line = m_edited) {
        ReaKontrollidest();
        ReaKontrollidesse(line);
    }
    PaisKontrollidest();
    m_aru.KplaanId = edKplaan->text().trimmed();
    bool saved = false;
    if (!fileName.isEmpty()) {
        saved = m_aru.SaveToFile(fileName);
        if (saved) {
            m_keeper.FileName = fileName;
            m_keeper.DbId = -1;
            m_keeper.FirKood.clear();
        }
    } else if (aruId != -1 && !companyCode.trimmed().isEmpty()) {
        // Only the open company's database is at hand: a description of
        // another company is not written into it.
        if (companyCode.trimmed().compare(openCompanyCode(), Qt::CaseInsensitive) != 0)
            return;
        // Reached only when the given code equals the open company's, ignoring case.
        saved = companyStore()->save(m_aru, aruId);
        if (saved) {
            m_aru.KplaanId = m_mainData.KPLAAN_ID();
            showChartKind(m_aru.KplaanId);
            m_keeper.FileName.clear();
            m_keeper.DbId = aruId;
            m_keeper.FirKood = companyCode.trimmed();
        }
    } else if (aruId != -1) {
        // Tested here as well as in SalvestaYldBaasi, because plain Salvesta gets here directly
        // when the description was opened from the central database.
        if (!isAdmin()) {
            getUserDialogs().Error(centralRefused(), _("Viga"));
            return;
        }
        if (!getUserDialogs().askOkCancel(_("Kirjutame keskbaasi aruandekirjelduse üle?"), _("Kinnita")))
            return;
        saved = centralStore()->save(m_aru, aruId);
        if (saved) {
            m_keeper.FileName.clear();
            m_keeper.DbId = aruId;
            m_keeper.FirKood.clear();
        }
    }
    // A failed write, or a call with neither file nor row, ends here with m_keeper and the
    // modified mark untouched.
    if (!saved)
        return;
    m_modified = false;
    UpdateCaption();
    UuendaNupud();
}

// SalvestaAruanne returns no result, so the modified mark is read instead: only a successful save
// clears it.
void TfmDesign::Salvesta() {
    SalvestaAruanne(m_keeper.FileName, m_keeper.DbId, m_keeper.FirKood);
    if (m_modified)
        getUserDialogs().Error(_("Ei ole teada, kuhu salvestada.\nKasuta salvesta nimega menüüvalikut"),
                               _("Viga"));
}

// Untranslated examples for a description named Bilanss: "ABC:12:Bilanss" for row 12 of company
// ABC, "Üldine aruanne :12:Bilanss" for central row 12, and ":Bilanss:" followed by the file name
// for a file.
void TfmDesign::UpdateCaption() {
    QString caption;
    if (IsCompanyDescription())
        caption += m_keeper.FirKood.trimmed() + u':';
    else if (m_keeper.DbId != -1)
        caption += _("Üldine aruanne :");
    if (m_keeper.DbId != -1 && m_keeper.DbId != 0)
        caption += QString::number(m_keeper.DbId);
    caption += u':' + m_aru.AruNimi;
    if (!m_keeper.FileName.isEmpty())
        caption += u':' + m_keeper.FileName;
    setWindowTitle(caption);
}

// Typed text not yet taken into its line counts as a change too. Saving takes that line first,
// which marks the description, so a failed save still shows in m_modified and the window stays
// open.
bool TfmDesign::CloseQuery() {
    if (!m_modified && !m_lineModified)
        return true;
    switch (getUserDialogs().askYesNoCancel(_("Andmeid on muudetud\nkas salvestame"), _("Kinnita"))) {
    case zq::util::DialogAnswer::Yes:
        Salvesta();
        return !m_modified;
    case zq::util::DialogAnswer::No:
        return true;
    default:
        return false;
    }
}

void TfmDesign::closeEvent(QCloseEvent* event) {
    // Stays false unless CloseQuery returns true, so a save that ends in an exception keeps the
    // window and its data.
    bool mayClose = false;
    if (zq::ui::runGuarded([&] { mayClose = CloseQuery(); }) && mayClose)
        event->accept();
    else
        event->ignore();
}

// --- the save menu ------------------------------------------------------------------

TfmDesignTP::TfmDesignTP(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                         QWidget* owner)
    : TfmDesign(services, mainData, owner) {
    setObjectName(QStringLiteral("fmDesignTP"));
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* dokument = m_menuBar->addMenu(_("&Dokument"));
    QAction* save = dokument->addAction(_("Salvesta"));
    QMenu* saveAs = dokument->addMenu(_("Salvesta nimega"));
    QAction* toCompany = saveAs->addAction(_("Firma  andmebaasi"));
    QAction* toCentral = saveAs->addAction(_("Üldisesse andmebaasi"));
    QAction* toFile = saveAs->addAction(_("Faili"));
    if (QLayout* l = layout())
        l->setMenuBar(m_menuBar);
    zq::ui::connectGuarded(save, &QAction::triggered, this, [this] { Salvesta(); });
    zq::ui::connectGuarded(toCompany, &QAction::triggered, this, [this] { SalvestaFirmaBaasi(); });
    zq::ui::connectGuarded(toCentral, &QAction::triggered, this, [this] { SalvestaYldBaasi(); });
    zq::ui::connectGuarded(toFile, &QAction::triggered, this, [this] { SalvestaFaili(); });
    // A new description is for the open company's chart.
    showChartKind(mainData.KPLAAN_ID());
    Aruanne().KplaanId = mainData.KPLAAN_ID();
    // Filling in the chart kind is not the user's change; an untouched new description closes
    // without a question.
    clearModified();
}

void TfmDesignTP::SalvestaFirmaBaasi() {
    int chosen = 0;
    {
        // This store serves only the list and is released at the end of the block, before
        // SalvestaAruanne makes its own for the write.
        auto store = companyStore();
        chosen = chooseRow(m_services, this, *store);
    }
    if (chosen != 0)
        SalvestaAruanne(QString(), chosen, openCompanyCode());
}

void TfmDesignTP::SalvestaYldBaasi() {
    // Refused before the list opens, so that nobody picks a row in vain.
    if (!isAdmin()) {
        getUserDialogs().Error(centralRefused(), _("Viga"));
        return;
    }
    int chosen = 0;
    {
        auto store = centralStore();
        chosen = chooseRow(m_services, this, *store);
    }
    if (chosen != 0)
        SalvestaAruanne(QString(), chosen, QString());
}

void TfmDesignTP::SalvestaFaili() {
    // The file dialog works on a copy. Cancelling it, or a failed write, leaves m_keeper on the
    // former source; SalvestaAruanne changes it after success.
    zq::ui::TStorageKeeper ask = m_keeper;
    if (ask.AskSaveFileName(this))
        SalvestaAruanne(ask.FileName, -1, QString());
}

} // namespace zq::statements
