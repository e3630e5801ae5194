/*
 * Puts the save menu on a form-description editor and carries out its commands. The menu actions
 * end in Save or SaveAs, with the administrator right looked up at the click. Both write through
 * the editor's SaveToDB, where an empty company code stands for the central database, then call
 * commitSavedRow and, if the row was saved, notify the main window.
 */
#include "ui/framework/dokformdesctpcommands.h"
#include "ui/framework/central_overwrite.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmdokformdesc.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace zq::ui {

using zq::util::getUserDialogs;

TScreenFormsListener::~TScreenFormsListener() = default;

TScreenFormChooser::~TScreenFormChooser() = default;

// The editor is the QObject parent, so this object is deleted with it. The services are held by
// reference and must outlive it.
TDokFormDescTPCommands::TDokFormDescTPCommands(TfmDokFormDesc& editor, TFormDescEditorServices& services)
    : QObject(&editor)
    , m_editor(editor)
    , m_services(services) {
    buildMenu();
}

void TDokFormDescTPCommands::buildMenu() {
    menuBar = new QMenuBar(&m_editor);
    mnuDokument = menuBar->addMenu(QStringLiteral("&Dokument"));
    QAction* save = mnuDokument->addAction(QStringLiteral("Salvesta"));
    mnuSalvestaNimega = mnuDokument->addMenu(QStringLiteral("Salvesta nimega"));
    QAction* toCompany = mnuSalvestaNimega->addAction(QStringLiteral("Firma  andmebaasi"));
    QAction* toCentral = mnuSalvestaNimega->addAction(QStringLiteral("Üldisesse andmebaasi"));
    QAction* toFile = mnuSalvestaNimega->addAction(QStringLiteral("Faili"));
    if (QLayout* layout = m_editor.layout())
        layout->setMenuBar(menuBar);
    // isAdmin() runs inside each lambda, at the click, so a change of user after the menu was
    // built still counts. The numbers given to SaveAs are TFormDescTarget codes.
    connectGuarded(save, &QAction::triggered, this, [this] { Save(isAdmin()); });
    connectGuarded(toCompany, &QAction::triggered, this, [this] { SaveAs(2, isAdmin()); });
    connectGuarded(toCentral, &QAction::triggered, this, [this] { SaveAs(3, isAdmin()); });
    connectGuarded(toFile, &QAction::triggered, this, [this] { SaveAs(1, isAdmin()); });
}

// Without main data nobody counts as administrator, which keeps central saves closed.
bool TDokFormDescTPCommands::isAdmin() const {
    return m_services.dmMainData && m_services.dmMainData->IsAdmin();
}

void TDokFormDescTPCommands::tellMainWindow() {
    if (m_services.mainWindow)
        m_services.mainWindow->screenFormsChanged();
}

// SaveToTarget gets the first try and ends the command when it returns true. Otherwise the keeper
// decides: no target gives an error, a filled FirKood means a company row, and an empty one a
// central row.
void TDokFormDescTPCommands::Save(bool admin) {
    if (m_editor.SaveToTarget())
        return;
    TStorageKeeper& keeper = m_editor.StorageKeeper();
    if (!keeper.HasTarget()) {
        getUserDialogs().Error(
            QStringLiteral("Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut"),
            QStringLiteral("Viga"));
        return;
    }
    if (!keeper.FirKood.isEmpty()) {
        // A row of another company than the open one is not written here.
        if (keeper.FirKood.trimmed() != m_services.dmMainData->GetFirKood().trimmed())
            return;
        zq::db::QueryDataSet& query = m_editor.GetCompanyQuery();
        const bool saved = m_editor.SaveToDB(query, keeper.DbId, keeper.FirKood);
        // Runs whatever SaveToDB returned; the main window is told only after it, and only for a
        // saved row.
        zq::ui::commitSavedRow(query);
        if (saved)
            tellMainWindow();
        return;
    }
    // Only the central branch asks for this confirmation; company rows have returned above.
    if (!zq::ui::confirmCentralOverwrite(admin))
        return;
    zq::db::QueryDataSet& query = m_editor.GetCentralQuery();
    const bool saved = m_editor.SaveToDB(query, keeper.DbId, QString());
    zq::ui::commitSavedRow(query);
    if (saved)
        tellMainWindow();
}

void TDokFormDescTPCommands::SaveAs(int target, bool admin) {
    if (target == int(TFormDescTarget::File)) {
        m_editor.SaveAsFile();
        return;
    }
    // Must come before toCompany is formed, because from there on anything that is not Company is
    // handled as Central.
    if (target != int(TFormDescTarget::Company) && target != int(TFormDescTarget::Central))
        throw zq::util::EZQError(QStringLiteral("Ootamatu iKuhu väärtus"));
    const bool toCompany = target == int(TFormDescTarget::Company);
    // Refused before the chooser opens, so a user without the right never picks a central row.
    if (!toCompany && !admin) {
        zq::ui::refuseCentralSave();
        return;
    }
    if (!m_services.screenFormChooser)
        throw zq::util::EZQError(QStringLiteral("Ekraanivormi valikut ei ole selles programmis"));
    // Data source, transaction and, further down, query are all picked by toCompany, so they
    // belong to the same database.
    zq::db::DataSource& source =
        toCompany ? m_editor.GetCompanyDataSource() : m_editor.GetCentralDataSource();
    zq::db::Transaction& tr = toCompany ? m_editor.GetCompanyTransaction() : m_editor.GetCentralTransaction();
    const std::optional<int> chosen =
        m_services.screenFormChooser->ChooseScreenForm(&m_editor, source, tr, m_editor.GetDocClass());
    if (!chosen)
        return;
    TStorageKeeper& keeper = m_editor.StorageKeeper();
    // A central description taken into the company: the transaction types
    // that used the central one may move to the company's copy.
    const bool relink = toCompany && keeper.HasTarget() && keeper.FirKood.isEmpty();
    // keeper is a reference into the editor, so the old id and caption are copied before SaveToDB
    // runs.
    const int oldId = keeper.DbId;
    const QString oldCaption = m_editor.windowTitle();
    zq::db::QueryDataSet& query = toCompany ? m_editor.GetCompanyQuery() : m_editor.GetCentralQuery();
    const QString code = toCompany ? m_services.dmMainData->GetFirKood().trimmed() : QString();
    const bool saved = m_editor.SaveToDB(query, *chosen, code);
    bool relinked = false;
    // For example, central row 7 saved as company row 12 asks whether users of 7 should move to
    // 12. This happens on the company transaction, before commitSavedRow.
    if (saved && relink && oldId != 0)
        relinked =
            zq::maindata::AskRelinkTehLiigid(2, oldId, m_editor.GetCompanyTransaction(), *chosen, oldCaption);
    zq::ui::commitSavedRow(query);
    if (!saved)
        return;
    tellMainWindow();
    // Also shown for central saves and copies between company rows, where relinking is not
    // offered.
    if (!relinked)
        getUserDialogs().Warning(
            QStringLiteral("Uude kohta salvestatud vormide kasutuselevõtt ei toimu "
                           "automaatselt. \nVali vajalike tehinguliikide juures uus vorm "
                           "käsitsi!"),
            QStringLiteral("Hoiatus"));
}

} // namespace zq::ui
