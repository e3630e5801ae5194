// The fixed warehouse reports of the menu "Aruanded": items at or below
// their minimum stock, packaging kilograms, the sales summary by agent and
// the day's packing lists; the tills' missing items, whose item the
// "Kaupluste kassad" menu takes; the open-order lists "Võlas
// müügitellimused" and "Võlas ostutellimused", the purchase need proposal
// "Vajalikud ostutellimused" and the summary "Partnerite erihindade koond".

#include "warehouse/shell/aruanded_commands.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmerihinnadkoond.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders_ui/fmvajaostutell.h"
#include "warehouse/orders_ui/fmvolastellimused.h"
#include "warehouse/reports/laofixaru.h"
#include "warehouse/reports_ui/fmartminkogusaru.h"
#include "warehouse/reports_ui/fmlaofixaru.h"
#include "warehouse/reports_ui/fmlaofixaruparams.h"
#include "warehouse/reports_ui/fmmyygipakkelehedaru.h"
#include "warehouse/shell/arve_valjund.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse::shell {

using zq::util::_;

namespace {

// The ini file of the report parameters: the company's own when the
// preferences keep them per company.
std::function<QString()> reportIniFile(zq::ledger::TdmZQMainData* dm, zq::ui::TWindowServices* services) {
    // The choice between the two files is made once, here, while the file name is asked from dm at
    // each call of the returned function. Without services the main ini file is used. dm is held
    // as a plain pointer and has to outlive the function.
    const bool perCompany = services && services->isPerCompanySearchValues();
    return [dm, perCompany] { return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName(); };
}

// What an open-orders window asks of the main window; the window's child,
// so that it lives as long as the window. A password typed at the mail
// prompt serves the window's later runs.
class VolasTellimusedHost : public QObject, public zq::orders::TVolasTellimusedHost {
public:
    // Made without a QObject parent, since the window's constructor needs the host first; the
    // caller then sets the window as parent. As a child it is deleted in the widget base
    // destructor, after the window class's own destructor has run.
    explicit VolasTellimusedHost(TMainLaduWindow& main)
        : m_main(main) {}

    zq::posting::TDokDescSets* DokTypes() override { return m_main.dokTypes(); }

    // The engine is passed on as an lvalue, so showLDok can take it over or leave it; if it is
    // left, it is destroyed when this method returns.
    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        return m_main.showLDok(engine);
    }

    void OpenLDok(int headId, int reaNum) override { m_main.openLDokAtRowNumber(headId, reaNum); }

    QString DefaultLadu() override {
        zq::shell::TfmEelistused* prefs = m_main.preferences();
        // Without preferences the answer is a null string, which isEmpty() reports just like a
        // blank setting.
        return prefs ? prefs->Seaded().Value(QStringLiteral("edLadu")).trimmed() : QString();
    }

    // otsija() is used without a test because volasServices() refuses to open the window when
    // there is none. The transaction stays the caller's and is only lent by address.
    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) override {
        m_main.otsija()->ShowArtLaojaagid(artId, &tr, laduId);
    }

    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
        return makeArveValjund(m_main, m_login);
    }

private:
    TMainLaduWindow& m_main;
    zq::net::SmtpLogin m_login;
};

// One menu row. The caption is kept as source text and translated only when addTellimusedCommands
// builds the menu, because the table itself is filled once for the whole program.
struct OrdersItem {
    const char* caption;
    const char* name;
    void (TAruandedCommands::*command)();
};

// The open orders and the special-price summary in "Aruanded", in the menu's order.
const OrdersItem kTellimusedItems[] = {
    {"Võlas müügitellimused", "mnuVolasMyygiTellimused1", &TAruandedCommands::mnuVolasMyygiTellimused1Click},
    {"Võlas ostutellimused", "mnuVolasOstuTellimused1", &TAruandedCommands::mnuVolasOstuTellimused1Click},
    {"Vajalikud ostutellimused", "mnuVajaOstuTellimused1", &TAruandedCommands::mnuVajaOstuTellimused1Click},
};

} // namespace

std::function<std::optional<std::pair<QString, QString>>(int, const QString&, int)>
TAruandedCommands::laoAruPick() {
    // The function captures this, so a dialog holding it must not outlive the commands object. It
    // returns the key and name of the chosen row; nullopt covers a missing otsija(), an unlisted
    // kind and a choice that gave no key.
    return [this](int kind, const QString& text, int) -> std::optional<std::pair<QString, QString>> {
        if (!m_main.otsija())
            return std::nullopt;
        QString key, nimi;
        switch (kind) {
        case 8:
            key = m_main.otsija()->ChooseOmaLadu(text, nullptr, &nimi);
            break;
        case 10:
            key = m_main.otsija()->ChooseArtGrupp(text, nullptr, &nimi);
            break;
        // The braces are required: args and r are initialised inside this case, and the jump to
        // default may not cross them.
        case 14: {
            zq::lookup::TdmOtsija::TPartnerPickArgs args;
            args.text = text;
            const auto r = m_main.otsija()->PickPartner(args);
            key = r.partId;
            nimi = r.nimi;
            break;
        }
        default:
            // No list of that kind in this program yet: the text stays typed.
            return std::nullopt;
        }
        if (key.isEmpty())
            return std::nullopt;
        return std::make_pair(key, nimi);
    };
}

void TAruandedCommands::OpenLDok(int headId) {
    m_main.openLDok(headId, 0);
}

// Goes through the same function the parameter dialogs get, so a kind added to laoAruPick works in
// both places.
std::optional<std::pair<QString, QString>> TAruandedCommands::Pick(int kind, const QString& text) {
    return laoAruPick()(kind, text, 0);
}

QString TAruandedCommands::NormalizeDate(const QString& text) const {
    // Without ladu() the text comes back exactly as typed.
    return m_main.ladu() ? m_main.ladu()->NormalizeDateFilter(text) : text;
}

// Called before a report command dereferences windowServices() or mainData(). The pointers are
// tested first and isFirmaOpen() last, so the condition itself never goes through a null pointer.
void TAruandedCommands::requireCompanyForReport() const {
    if (!m_main.windowServices() || !m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
}

QWidget* TAruandedCommands::RunArtMinKogusAru() {
    requireCompanyForReport();
    // On the heap, unlike the other parameter dialogs, because the report window keeps it after
    // this method ends. On cancel the unique_ptr deletes it and no window is made.
    auto dialog = std::make_unique<TfmArtMinKogAruParams>(
        m_main.dialogOwner(), reportIniFile(m_main.mainData(), m_main.windowServices()), this);
    dialog->Pick = laoAruPick();
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    // The window takes the dialog over.
    auto* window = new TfmArtMinKogusAru(*m_main.windowServices(), std::move(dialog));
    m_main.showMDIChild(window);
    window->OpenReport();
    return window;
}

QWidget* TAruandedCommands::RunPakKogusAru() {
    requireCompanyForReport();
    TfmPakKogusAruParams dialog(m_main.dialogOwner(),
                                reportIniFile(m_main.mainData(), m_main.windowServices()), this);
    // Has to be set before exec(), as the user picks from the lists while the dialog is running.
    dialog.Pick = laoAruPick();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmPakKogusAru(*m_main.windowServices());
    // The dialog lives on the stack and goes when this method returns, so the window gets its own
    // copy of the parameters, and gets it before RunReport, which takes no arguments.
    window->Params = dialog.Params;
    m_main.showMDIChild(window);
    window->RunReport();
    return window;
}

QWidget* TAruandedCommands::RunYldKuludAru() {
    requireCompanyForReport();
    // Stays empty when there is no dmMainData or its currency list is not active; the dialog is
    // opened all the same, with today's base currency passed separately.
    QList<std::pair<QString, QString>> currencies;
    if (zq::maindata::TdmMainData* dm = m_main.windowServices()->dmMainData) {
        zq::db::MemDataSet& list = dm->currency().tamEsitusValuutaLU();
        if (list.isActive())
            for (int row = 0; row < list.fetchedCount(); ++row) {
                // The name column is optional: without NIMI the code is offered with an empty
                // name. VAL_KOOD is fetched with fieldByName, as a row is of no use without its
                // code.
                zq::db::Field* nimi = list.findField(QStringLiteral("NIMI"));
                currencies.append({list.rowText(row, list.fieldByName(QStringLiteral("VAL_KOOD"))).trimmed(),
                                   nimi ? list.rowText(row, *nimi) : QString()});
            }
    }
    TfmYldKuludAruParams dialog(m_main.dialogOwner(),
                                reportIniFile(m_main.mainData(), m_main.windowServices()), currencies,
                                zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()), this);
    dialog.Pick = laoAruPick();
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmYldKuludAru(*m_main.windowServices());
    window->Params = dialog.Params;
    m_main.showMDIChild(window);
    window->RunReport();
    return window;
}

QWidget* TAruandedCommands::RunArtKassastPuudu() {
    requireCompanyForReport();
    // The tills' list reads in its own transaction, rolled back on every
    // way out of the command.
    QList<std::pair<QString, QString>> tills;
    {
        // The inner block ends the transaction before the dialog opens, so none is held while the
        // user is choosing. The rows are copied into tills as strings and do not depend on the
        // query afterwards. quLUKassa is declared after the transaction and therefore destroyed
        // before it.
        zq::db::Transaction trLUKassa(m_main.mainData()->dbFirma,
                                      zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::QueryDataSet quLUKassa(trLUKassa, kassaListSql());
        quLUKassa.open();
        for (quLUKassa.first(); !quLUKassa.eof(); quLUKassa.next())
            tills.append({quLUKassa.fieldByName(QStringLiteral("KASSA_AP_KOOD")).asString(),
                          quLUKassa.fieldByName(QStringLiteral("TAISNIMI")).asString()});
        quLUKassa.close();
    }
    TfmArtKassastPuuduParam dialog(m_main.dialogOwner(), tills);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Made only after the dialog is accepted, so a cancel leaves no window behind.
    auto* window = new TfmArtKassastPuuduAru(*m_main.windowServices());
    window->KassaApKood = dialog.KassaApKood;
    m_main.showMDIChild(window);
    window->RunReport();
    return window;
}

QWidget* TAruandedCommands::ShowMyygiPakkeLehed() {
    // At most one such window is kept: an open one is brought forward and returned. The company
    // check comes after this, since it concerns only the making of a new window.
    if (m_main.bringMDIChildForward(m_myygiPakkeLehed))
        return m_myygiPakkeLehed;
    requireCompanyForReport();
    auto* window = new TfmMyygiPakkeLehedAru(*m_main.windowServices(), this);
    // The pointer clears itself when the window goes.
    m_myygiPakkeLehed = window;
    window->AfterConstruction();
    m_main.showMDIChild(window);
    return window;
}

// The menu handlers drop the returned window; a direct caller of the Run methods gets it, or
// nullptr when the parameters were cancelled.
void TAruandedCommands::mnuArtMinKogusAruClick() {
    RunArtMinKogusAru();
}

void TAruandedCommands::mnuPakKogusAruClick() {
    RunPakKogusAru();
}

void TAruandedCommands::mnuYldKuludeAruanneClick() {
    RunYldKuludAru();
}

void TAruandedCommands::mnuArtKassastPuuduClick() {
    RunArtKassastPuudu();
}

void TAruandedCommands::mnuMyygiPakkeLehedClick() {
    ShowMyygiPakkeLehed();
}

// --- open orders and special prices --------------------------------------------

void TAruandedCommands::addTellimusedCommands(QMenu* aruanded) {
    // Each entry is bound to this object through a member pointer, so the commands object must
    // live as long as the menu entries can be triggered.
    for (const OrdersItem& item : kTellimusedItems)
        addMenuCommand(aruanded, _(item.caption), item.name, m_main.dialogOwner(), *this, item.command);
}

// Not a row of kTellimusedItems but a call of its own, so the caller decides where in the menu the
// entry stands.
void TAruandedCommands::addEriHinnadKoondCommand(QMenu* aruanded) {
    addMenuCommand(aruanded, _("Partnerite erihindade koond"), "mnuPartneriteEriHindadeKoond1",
                   m_main.dialogOwner(), *this, &TAruandedCommands::mnuPartneriteEriHindadeKoond1Click);
}

// Gathers what the open-orders windows and the purchase need window work with, or throws when no
// company is open. Callers run it before allocating anything, so a refusal leaves no host or
// half-made window.
zq::orders::TVolasTellimusedServices TAruandedCommands::volasServices() const {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !m_main.otsija() || !dm->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: tellimuste nimekirja ei saa avada"));
    zq::orders::TVolasTellimusedServices s;
    s.dm = dm;
    s.otsija = m_main.otsija();
    s.ladu = m_main.ladu();
    return s;
}

void TAruandedCommands::mnuVolasMyygiTellimused1Click() {
    showVolasTellimused(true);
}

void TAruandedCommands::mnuVolasOstuTellimused1Click() {
    showVolasTellimused(false);
}

void TAruandedCommands::mnuVajaOstuTellimused1Click() {
    if (m_main.bringMDIChildForward(m_vajaOstuTell))
        return;
    zq::orders::TVolasTellimusedServices s = volasServices();
    // The open-orders host serves the proposal's orders as well: the
    // document types, the shown orders' windows and the output.
    auto* host = new VolasTellimusedHost(m_main);
    auto* window = new zq::orders::TfmVajaOstuTell(*m_main.windowServices(), std::move(s), *host, nullptr);
    // Only now can the host get its parent: the window had to be given the host in its
    // constructor. From here on the window deletes it.
    host->setParent(window);
    m_vajaOstuTell = window;
    window->AfterConstruction();
    m_main.showMDIChild(window);
}

void TAruandedCommands::showVolasTellimused(bool sales) {
    // A reference to the member, not a copy, so the assignment below is remembered for the right
    // direction. Sales and purchase orders each have their own pointer, and one window of each can
    // be open at the same time.
    QPointer<QWidget>& kept = sales ? m_volasMyyk : m_volasOst;
    if (m_main.bringMDIChildForward(kept))
        return;
    zq::orders::TVolasTellimusedServices s = volasServices();
    // The host is the window's child, so it lives as long as the window.
    auto* host = new VolasTellimusedHost(m_main);
    // Both directions share one window class; sales picks Myyk or Ost, and it must match the
    // pointer chosen above, or the wrong list would be brought forward next time.
    auto* window =
        new zq::orders::TfmVolasTellimused(*m_main.windowServices(), std::move(s), *host, nullptr,
                                           sales ? zq::orders::TellSuund::Myyk : zq::orders::TellSuund::Ost);
    host->setParent(window);
    kept = window;
    window->AfterConstruction();
    m_main.showMDIChild(window);
}

void TAruandedCommands::mnuPartneriteEriHindadeKoond1Click() {
    if (m_main.bringMDIChildForward(m_eriHinnadKoond))
        return;
    // The same condition as in requireCompanyForReport, repeated because the message here speaks
    // of the special prices and not of a report.
    if (!m_main.windowServices() || !m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: erihindade koondit ei saa avada"));
    auto* window = new zq::registers::TfmEriHinnadKoond(*m_main.windowServices(), nullptr);
    // Remembered so that the next click brings this window forward instead of making a second one.
    m_eriHinnadKoond = window;
    window->AfterConstruction();
    m_main.showMDIChild(window);
}

} // namespace zq::warehouse::shell
