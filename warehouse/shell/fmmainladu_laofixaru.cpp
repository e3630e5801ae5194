// The main window's fixed warehouse reports under "Aruanded": items at or
// below their minimum stock, packaging kilograms, the sales summary by agent
// and the day's packing lists; and the tills' missing items, whose item the
// "Kaupluste kassad" menu takes.

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/reports/laofixaru.h"
#include "warehouse/reports_ui/fmartminkogusaru.h"
#include "warehouse/reports_ui/fmlaofixaru.h"
#include "warehouse/reports_ui/fmlaofixaruparams.h"
#include "warehouse/reports_ui/fmmyygipakkelehedaru.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

void TfmMainLadu::addLaoFixAruCommands(QMenu* aruanded) {
    addCommand(aruanded, _("Artiklite laojääk alla min.koguse"), "mnuArtMinKogusAru",
               &TfmMainLadu::mnuArtMinKogusAruClick);
    addCommand(aruanded, _("Pakendiliikide kogused perioodil"), "mnuPakKogusAru",
               &TfmMainLadu::mnuPakKogusAruClick);
    addCommand(aruanded, _("Müügiarvete koond (üldkulud)"), "mnuYldKuludeAruanne",
               &TfmMainLadu::mnuYldKuludeAruanneClick);
    addCommand(aruanded, _("Tänaste müükide pakkeleht"), "mnuMyygiPakkeLehed",
               &TfmMainLadu::mnuMyygiPakkeLehedClick);
}

// Kept apart from addLaoFixAruCommands because this item goes into another menu:
// addKauplusteKassadCommands calls it while building "Kaupluste kassad".
void TfmMainLadu::addKassastPuuduCommand(QMenu* menu) {
    addCommand(menu, _("Hinnakirjadest puuduvad artiklid"), "mnuArtKassastPuudu",
               &TfmMainLadu::mnuArtKassastPuuduClick);
}

namespace {

// The ini file of the report parameters: the company's own when the
// preferences keep them per company.
std::function<QString()> reportIniFile(zq::ledger::TdmZQMainData* dm, zq::ui::TWindowServices* services) {
    // The per-company setting is read once, when the dialog is being made, but the file name is
    // asked for at each call of the returned function. Without window services the main ini file
    // is used. The main data pointer is used unchecked, so requireCompanyForReport has to run
    // first.
    const bool perCompany = services && services->isPerCompanySearchValues();
    return [dm, perCompany] { return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName(); };
}

} // namespace

// One chooser shared by the report dialogs and the packing list window: the kind selects the list,
// and the result is a key with its name. An empty result means that nothing was picked. The third
// argument is ignored.
std::function<std::optional<std::pair<QString, QString>>(int, const QString&, int)>
TfmMainLadu::laoAruPick() {
    return [this](int kind, const QString& text, int) -> std::optional<std::pair<QString, QString>> {
        // Checked when the user picks, not when the function is made, because the function is
        // stored in dialogs and windows and called later.
        if (!m_otsija)
            return std::nullopt;
        QString key, nimi;
        switch (kind) {
        case 8:
            key = m_otsija->ChooseOmaLadu(text, nullptr, &nimi);
            break;
        case 10:
            key = m_otsija->ChooseArtGrupp(text, nullptr, &nimi);
            break;
        // The partner search takes its arguments in a structure and returns id and name together,
        // where the two cases above fill the name through a pointer.
        case 14: {
            zq::lookup::TdmOtsija::TPartnerPickArgs args;
            args.text = text;
            const auto r = m_otsija->PickPartner(args);
            key = r.partId;
            nimi = r.nimi;
            break;
        }
        default:
            // No list of that kind in this program yet: the text stays typed.
            return std::nullopt;
        }
        // An empty key counts as no choice, so a caller that receives a pair can rely on a key
        // being in it.
        if (key.isEmpty())
            return std::nullopt;
        return std::make_pair(key, nimi);
    };
}

// Throws instead of returning a flag, so the code after the call may use m_windowServices and the
// main data without checking them again.
void TfmMainLadu::requireCompanyForReport() const {
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
}

QWidget* TfmMainLadu::RunArtMinKogusAru() {
    requireCompanyForReport();
    // On the heap because the report window takes ownership of it. The reports below keep their
    // dialogs on the stack and copy out only the chosen values.
    auto dialog =
        std::make_unique<TfmArtMinKogAruParams>(this, reportIniFile(m_services.mainData, m_windowServices));
    // m_ladu is looked at each time a date is normalized; while there is none, the text stays as
    // typed.
    dialog->NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    dialog->Pick = laoAruPick();
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    // The window takes the dialog over.
    auto* window = new TfmArtMinKogusAru(*m_windowServices, std::move(dialog));
    // The window is shown first and the report opened in it afterwards. The dialog pointer is
    // empty after the move above and must not be used from here on.
    ShowMDIChild(window);
    window->OpenReport();
    return window;
}

QWidget* TfmMainLadu::RunPakKogusAru() {
    requireCompanyForReport();
    TfmPakKogusAruParams dialog(this, reportIniFile(m_services.mainData, m_windowServices));
    dialog.NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    dialog.Pick = laoAruPick();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmPakKogusAru(*m_windowServices);
    // Copied before RunReport, and by value, since the dialog ends with this function while the
    // window stays open.
    window->Params = dialog.Params;
    ShowMDIChild(window);
    window->RunReport();
    return window;
}

QWidget* TfmMainLadu::RunYldKuludAru() {
    requireCompanyForReport();
    // Pairs of currency code and name for the dialog. The list stays empty when there is no main
    // data or when the currency data set is not open; it is not opened here.
    QList<std::pair<QString, QString>> currencies;
    if (zq::maindata::TdmMainData* dm = m_windowServices->dmMainData) {
        zq::db::MemDataSet& list = dm->tamEsitusValuutaLU();
        if (list.isActive())
            for (int row = 0; row < list.fetchedCount(); ++row) {
                // The name column may be missing, and the name is then empty, while VAL_KOOD is
                // taken as given. The code is trimmed, so "EUR " is offered as "EUR".
                zq::db::Field* nimi = list.findField(QStringLiteral("NIMI"));
                currencies.append({list.rowText(row, list.fieldByName(QStringLiteral("VAL_KOOD"))).trimmed(),
                                   nimi ? list.rowText(row, *nimi) : QString()});
            }
    }
    // The base currency handed to the dialog is the one valid today, whatever period the user then
    // chooses.
    TfmYldKuludAruParams dialog(this, reportIniFile(m_services.mainData, m_windowServices), currencies,
                                zq::maindata::TdmMainData::GetBaasValuuta(QDate::currentDate()));
    dialog.NormalizeDate = [this](const QString& t) { return m_ladu ? m_ladu->NormalizeDateFilter(t) : t; };
    dialog.Pick = laoAruPick();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmYldKuludAru(*m_windowServices);
    window->Params = dialog.Params;
    ShowMDIChild(window);
    window->RunReport();
    return window;
}

QWidget* TfmMainLadu::RunArtKassastPuudu() {
    requireCompanyForReport();
    // The tills' list reads in its own transaction, rolled back on every
    // way out of the command.
    QList<std::pair<QString, QString>> tills;
    {
        // The block closes before the dialog opens, so no transaction is held while the user is
        // choosing a till. The query is declared after the transaction and is therefore destroyed
        // before it.
        zq::db::Transaction trLUKassa(m_services.mainData->dbFirma,
                                      zq::db::TransactionOptions::readCommittedReadOnly());
        trLUKassa.start();
        zq::db::QueryDataSet quLUKassa(trLUKassa, kassaListSql());
        quLUKassa.open();
        for (quLUKassa.first(); !quLUKassa.eof(); quLUKassa.next())
            tills.append({quLUKassa.fieldByName(QStringLiteral("KASSA_AP_KOOD")).asString(),
                          quLUKassa.fieldByName(QStringLiteral("TAISNIMI")).asString()});
        quLUKassa.close();
    }
    TfmArtKassastPuuduParam dialog(this, tills);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmArtKassastPuuduAru(*m_windowServices);
    // Only the till's code is passed on; it has to be set before RunReport below.
    window->KassaApKood = dialog.KassaApKood;
    ShowMDIChild(window);
    window->RunReport();
    return window;
}

QWidget* TfmMainLadu::ShowMyygiPakkeLehed() {
    // There is one packing list window at a time. If it is already open, it comes forward and the
    // company check below is not reached.
    if (BringMDIChildForward(m_myygiPakkeLehed))
        return m_myygiPakkeLehed;
    requireCompanyForReport();
    auto* window = new TfmMyygiPakkeLehedAru(*m_windowServices);
    window->OpenLDok = [this](int headId) { OpenLDok(headId); };
    // The window's Pick has two arguments and the shared chooser three, so this wrapper adds a 0
    // for the one that is ignored. The chooser is stored inside the wrapper and lives as long as
    // the window keeps it.
    window->Pick = [pick = laoAruPick()](int kind, const QString& text) { return pick(kind, text, 0); };
    // The pointer clears itself when the window goes.
    m_myygiPakkeLehed = window;
    window->AfterConstruction();
    ShowMDIChild(window);
    return window;
}

// This and the handlers below drop the returned window. The methods they call return it for
// callers that want it, and the ones with a parameter dialog return null when the user cancels.
void TfmMainLadu::mnuArtMinKogusAruClick() {
    RunArtMinKogusAru();
}
void TfmMainLadu::mnuPakKogusAruClick() {
    RunPakKogusAru();
}
void TfmMainLadu::mnuYldKuludeAruanneClick() {
    RunYldKuludAru();
}
void TfmMainLadu::mnuArtKassastPuuduClick() {
    RunArtKassastPuudu();
}
void TfmMainLadu::mnuMyygiPakkeLehedClick() {
    ShowMyygiPakkeLehed();
}

} // namespace zq::warehouse
