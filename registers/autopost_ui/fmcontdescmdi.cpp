/*
 * Turns the description editor into a window with its own menu and decides where its description
 * is saved. A menu action ends in Save, which goes back to the place Keeper remembers, or in
 * SaveAs, which lets the user choose a new one. Both database paths run SaveToDb on the company's
 * or the central query, then commitSavedRow, and announce the change only if the row was saved.
 * Queries, data sources and transactions all come through mainData(), which throws when the
 * program supplied no data module.
 */
#include "registers/autopost_ui/fmcontdescmdi.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/central_overwrite.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/formdesceditorservices.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace zq::registers {

using zq::ui::connectGuarded;
using zq::util::getUserDialogs;

namespace {

// The broker's list of chart-of-accounts kinds, standing on the kind typed;
// none when the program's broker has no such list.
TfmContDesc::ChartKindPicker chartKindPickerOf(const TContDescServices& services) {
    // A picker supplied by the caller wins over the broker's.
    if (services.chartKindPicker)
        return services.chartKindPicker;
    auto* broker =
        services.windows ? dynamic_cast<zq::lookup::TdmOtsija*>(services.windows->dmOtsija) : nullptr;
    // An empty function is returned here, so whoever calls the picker must test it first.
    if (!broker || !broker->hasPicker(QStringLiteral("PickKontoplaaniLiik")))
        return {};
    // The lambda keeps a bare pointer to the broker, which must therefore outlive the window.
    return [broker](QWidget*, const QString& current) {
        zq::ui::LookupRequest request;
        request.searchText = current;
        return broker->Pick(QStringLiteral("PickKontoplaaniLiik"), request);
    };
}

} // namespace

TfmContDescMDI::TfmContDescMDI(QWidget* owner, ChartKindPicker chartKindPicker)
    : TfmContDesc(owner, std::move(chartKindPicker)) {
    // Qt deletes the window when it closes, so it must be created with new, and a pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    addViiteOtsingMakeNew();
}

// The base class is built before m_services, so the picker is made from the parameter and not from
// the member.
TfmContDescMDI_TP::TfmContDescMDI_TP(const TContDescServices& services, QWidget* owner)
    : TfmContDescMDI(owner, chartKindPickerOf(services))
    , m_services(services) {
    buildMenu();
}

void TfmContDescMDI_TP::buildMenu() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    mnuDokument = menuBar->addMenu(QStringLiteral("&Dokument"));
    QAction* save = mnuDokument->addAction(QStringLiteral("Salvesta"));
    save->setObjectName(QStringLiteral("Salvesta1"));
    mnuSalvestaNimega = mnuDokument->addMenu(QStringLiteral("Salvesta nimega"));
    QAction* toCompany = mnuSalvestaNimega->addAction(QStringLiteral("Firma  andmebaasi"));
    toCompany->setObjectName(QStringLiteral("Firmaamdmebaasi1"));
    QAction* toCentral = mnuSalvestaNimega->addAction(QStringLiteral("Üldisesse andmebaasi"));
    toCentral->setObjectName(QStringLiteral("ldisesseandmebaasi1"));
    QAction* toFile = mnuSalvestaNimega->addAction(QStringLiteral("Faili"));
    toFile->setObjectName(QStringLiteral("Faili1"));
    // The layout reserves room for the menu bar above the fields; without a layout the bar is just
    // a child widget.
    if (QLayout* l = layout())
        l->setMenuBar(menuBar);
    // Admin rights are asked for at each click, not once when the menu is built.
    connectGuarded(save, &QAction::triggered, this, [this] { Save(isAdmin()); });
    connectGuarded(toCompany, &QAction::triggered, this, [this] {
        // The company's description follows the company's chart, saved or not.
        try {
            SaveAs(isAdmin(), int(TContDescTarget::Company));
        } catch (...) {
            // The chart is set on the failing path too, and the exception then goes on to the
            // caller. Cancelling the choice returns normally and reaches the same call below.
            SetKplaanId(mainData().KPLAAN_ID());
            throw;
        }
        SetKplaanId(mainData().KPLAAN_ID());
    });
    connectGuarded(toCentral, &QAction::triggered, this,
                   [this] { SaveAs(isAdmin(), int(TContDescTarget::Central)); });
    connectGuarded(toFile, &QAction::triggered, this,
                   [this] { SaveAs(isAdmin(), int(TContDescTarget::File)); });
}

zq::maindata::TdmMainData& TfmContDescMDI_TP::mainData() const {
    if (!m_services.dmMainData)
        throw zq::util::EZQError(QStringLiteral("Andmemoodul puudub"));
    return *m_services.dmMainData;
}

// Without a data module the answer is false, not an exception, so the rights can be asked for in
// any program.
bool TfmContDescMDI_TP::isAdmin() const {
    return m_services.dmMainData && m_services.dmMainData->IsAdmin();
}

void TfmContDescMDI_TP::documentTypesChanged() {
    if (m_services.mainWindow)
        m_services.mainWindow->screenFormsChanged();
}

zq::db::QueryDataSet& TfmContDescMDI_TP::GetCompanyQuery() {
    return mainData().descriptions().quFirmaKonteering();
}

zq::db::QueryDataSet& TfmContDescMDI_TP::GetCentralQuery() {
    return mainData().descriptions().quYldKonteering();
}

zq::db::DataSource& TfmContDescMDI_TP::GetCompanyDataSource() {
    return mainData().descriptions().dsFirmaKonteering();
}

zq::db::DataSource& TfmContDescMDI_TP::GetCentralDataSource() {
    return mainData().descriptions().dsYldKonteering();
}

// The query must already have its transaction attached. SaveAs uses this one for choosing the row,
// saving and relinking.
zq::db::Transaction& TfmContDescMDI_TP::GetCompanyTransaction() {
    return *GetCompanyQuery().transaction();
}

zq::db::Transaction& TfmContDescMDI_TP::GetCentralTransaction() {
    return *GetCentralQuery().transaction();
}

// Tries the targets in order: a known file, then the database row in Keeper. A filled FirKood
// means the company's database, an empty one the central database.
void TfmContDescMDI_TP::Save(bool admin) {
    if (SaveToKnownFile())
        return;
    if (!Keeper.HasTarget()) {
        getUserDialogs().Error(
            QStringLiteral("Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut"),
            QStringLiteral("Viga"));
        return;
    }
    if (!Keeper.FirKood.isEmpty()) {
        // A description of another company than the open one is not
        // written into the open one.
        if (Keeper.FirKood.trimmed() != mainData().GetFirKood().trimmed())
            return;
        zq::db::QueryDataSet& query = GetCompanyQuery();
        const bool saved = SaveToDb(query, Keeper.DbId, Keeper.FirKood);
        // Called whether or not the row was saved; only the announcement depends on the result.
        zq::ui::commitSavedRow(query);
        if (saved)
            documentTypesChanged();
        return;
    }
    if (!zq::ui::confirmCentralOverwrite(admin))
        return;
    zq::db::QueryDataSet& query = GetCentralQuery();
    // The empty company code marks the row as central, matching the test on Keeper.FirKood above.
    const bool saved = SaveToDb(query, Keeper.DbId, QString());
    zq::ui::commitSavedRow(query);
    if (saved)
        documentTypesChanged();
}

void TfmContDescMDI_TP::SaveAs(bool admin, int kind) {
    if (kind == int(TContDescTarget::File)) {
        SaveToFileAs();
        return;
    }
    if (kind != int(TContDescTarget::Company) && kind != int(TContDescTarget::Central))
        throw zq::util::EZQError(QStringLiteral("Ootamatu iKuhu väärtus"));
    const bool toCompany = kind == int(TContDescTarget::Company);
    // Rights are checked before the choice dialog, so a user who may not write centrally is never
    // asked to pick a row.
    if (!toCompany && !admin) {
        zq::ui::refuseCentralSave();
        return;
    }
    if (!m_services.windows)
        throw zq::util::EZQError(QStringLiteral("Konteeringu valikut ei ole selles programmis"));
    zq::db::DataSource& source = toCompany ? GetCompanyDataSource() : GetCentralDataSource();
    zq::db::Transaction& tr = toCompany ? GetCompanyTransaction() : GetCentralTransaction();
    // No value means that nothing was chosen; the method then ends with nothing written.
    const std::optional<int> chosen = zq::ui::choosePostingDescription(*m_services.windows, this, source, tr);
    if (!chosen)
        return;
    // A central description or a file taken into the company: the company's
    // transaction types that used the old one may move to the new row.
    const bool relink = toCompany && Keeper.HasTarget() && Keeper.FirKood.isEmpty();
    // The id and title are read before SaveToDb, so the relink question names the old description
    // even if saving changes Keeper or the window title. Central row 12 saved as company row 40
    // asks about moving from 12 to 40.
    const int oldId = Keeper.DbId;
    const QString oldTitle = windowTitle();
    zq::db::QueryDataSet& query = toCompany ? GetCompanyQuery() : GetCentralQuery();
    const QString code = toCompany ? mainData().GetFirKood().trimmed() : QString();
    const bool saved = SaveToDb(query, *chosen, code);
    bool relinked = false;
    // Runs before commitSavedRow, while the saved row and the relinked types share the company's
    // transaction.
    if (saved && relink)
        relinked = zq::maindata::AskRelinkTehLiigid(1, oldId, GetCompanyTransaction(), *chosen, oldTitle);
    zq::ui::commitSavedRow(query);
    if (!saved)
        return;
    documentTypesChanged();
    // Also shown where relinking was never offered, as after a central save or a copy from one
    // company row to another.
    if (!relinked)
        getUserDialogs().Warning(
            QStringLiteral("Uude kohta salvestatud vormide kasutuselevõtt ei toimu "
                           "automaatselt. \nVali vajalike tehinguliikide juures uus vorm "
                           "käsitsi!"),
            QStringLiteral("Hoiatus"));
}

} // namespace zq::registers
