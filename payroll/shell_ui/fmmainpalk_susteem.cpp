// The main window's system commands: banks and the company's own bank
// accounts, the own company's data, the approval round types, the about
// box and the information system's new pieces.

#include "payroll/shell_ui/fmmainpalk_susteem.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/ipc/infolinks.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/persons/riigipyhad.h"
#include "payroll/persons_ui/fmisikuregistrid.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmpangad.h"
#include "shell/common/aboutbox.h"
#include "shell/common/fmfirma.h"
#include "shell/common/role_settings.h"
#include "ui/attachments/fmmenetlusringid.h"
#include "ui/framework/fmlisttransbaas.h"

namespace zq::payroll {

// Works on a copy and drops one mark at most: "Baasa&ndmed" gives "Baasandmed", "A&&B" gives
// "A&B", and text without a mark comes back unchanged.
QString EemaldaKiirklahv(const QString& text) {
    QString t = text;
    const qsizetype at = t.indexOf(u'&');
    if (at >= 0)
        t.remove(at, 1);
    return t;
}

// The rule alone, without window or database. With lugeja 3, the administrator role gives editable
// settings and mode 3, the company's own employee gets locked settings and mode 3, and anyone else
// locked settings and mode 1.
TPalkSusteemiOigused PalkSusteemiOigused(const QString& roll, const QString& adminRoll, bool omaTootaja,
                                         int lugeja) {
    TPalkSusteemiOigused o;
    const bool admin = roll == adminRoll;
    o.seadedMuudetavad = admin;
    // The condition groups as (admin || omaTootaja) ? lugeja : 1, because || binds tighter than
    // ?:.
    o.pangaKontodeRezhiim = admin || omaTootaja ? lugeja : 1;
    return o;
}

TPalkSusteemiOigused PalkSusteemiOigused(TfmMainPalk& main) {
    zq::ledger::TdmZQMainData* dm = main.services().mainData;
    // Tested before the role and the user are read. With no open company the struct's defaults
    // come back: settings locked, bank accounts in mode 1.
    if (!dm || !dm->isFirmaOpen())
        return {};
    return PalkSusteemiOigused(dm->RoleName(),
                               zq::shell::readRoleSettings(zq::maindata::GetMainIniFileName()).adminRole,
                               dm->Kasutaja().OMA_TOOTAJA, main.Lugeja);
}

void Pangad1Click(TfmMainPalk& main) {
    zq::ledger::TdmZQMainData* dm = main.services().mainData;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!dm || !windows || !dm->isFirmaOpen())
        return;
    // The bank list runs in the main data's own transaction and takes the window's reader mode
    // directly, without the rights rule that the own bank accounts go through.
    zq::ui::ShowListTransForm(zq::ui::ListTransFormClassOf<zq::registers::TfmPangad>(*windows),
                              &dm->trBaasAndmed(), true, nullptr, true, true, main.Lugeja);
}

void Pangakontod1Click(TfmMainPalk& main) {
    zq::ledger::TdmZQMainData* dm = main.services().mainData;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!dm || !windows || !dm->isFirmaOpen())
        return;
    // The rights are worked out anew at each opening, so they follow the role of the company open
    // now and not that of an earlier one.
    zq::registers::showFirPangaKontod(*windows, *dm, PalkSusteemiOigused(main).pangaKontodeRezhiim);
}

void Firmaandmed1Click(TfmMainPalk& main) {
    zq::ledger::TdmZQMainData* dm = main.services().mainData;
    if (!dm || !dm->isFirmaOpen())
        return;
    zq::util::TMyHourGlassSQL cursor;
    // The company data window gets the bank accounts command as a callback, so accounts opened
    // from there pass the same checks and rights as from the menu. The callback holds main by
    // reference and must not be called after main is gone.
    zq::shell::ShowOmaFirmaAndmed(*dm, &main, [&main] { Pangakontod1Click(main); });
}

void mnuInfoAbout1Click(TfmMainPalk& main) {
    zq::shell::TAboutBox box(&main, zq::shell::TAboutInfo::fromIni(zq::maindata::GetMainIniFileName()));
    box.exec();
}

// One window of the approval round types for the program's run, shown
// modally each time.
void mnuTyypMenetlusRingidClick(TfmMainPalk& main) {
    zq::ledger::TdmZQMainData* dm = main.services().mainData;
    if (!dm || !dm->isFirmaOpen())
        return;
    // The empty name matches any child, so the type alone decides. The search covers direct
    // children only, so the window must keep main as its parent, or a second one would be made at
    // the next call.
    auto* ringid = main.findChild<zq::ui::TfmMenetlusRingid*>(QString(), Qt::FindDirectChildrenOnly);
    if (!ringid)
        ringid = new zq::ui::TfmMenetlusRingid(*dm, &main, main.Lugeja, true);
    ringid->exec();
}

void Isikukaartideklassifikaatorid1Click(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    // This list needs the payroll data object besides the window services, so a factory of its own
    // builds it. The two pointers are captured by value and main by reference.
    zq::ui::ShowListTransForm(
        [windows, palk, &main](QWidget* owner) -> zq::ui::TfmListTransBaas* {
            return new TfmIsikuKaardiKlassid(*windows, owner, *palk, main.Lugeja);
        },
        &palk->GetTransaction(), true, nullptr, true, true, main.Lugeja);
}

// Only looked at: the pick list answers nothing.
void Riigiphad1Click(TfmMainPalk& main) {
    zq::ledger::TdmZQMainData* dm = main.services().mainData;
    TdmOtsijaPalk* otsija = main.services().otsijaPalk;
    // SimplePickList is a callable that may be unset, so it is tested here before the call further
    // down.
    if (!dm || !dm->isFirmaOpen() || !otsija || !otsija->SimplePickList)
        return;
    // Declared before the dataset that reads through it, so it is destroyed after the dataset.
    // Read-only is enough, as the command writes nothing.
    zq::db::Transaction tr(dm->GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    std::unique_ptr<zq::db::QueryDataSet> pyhad = LooRiigiPyhad(*dm, tr);
    pyhad->open();
    zq::lookup::TSimplePickRequest request;
    request.dataSet = pyhad.get();
    request.caption = zq::util::_("Riigipühad");
    request.saveSection = QStringLiteral("RIIGIPYHAD_ARU");
    QString key, name;
    // The request holds only a raw pointer to the dataset, so the dataset has to stay open and
    // alive until this call returns. The key and name it fills in are dropped.
    otsija->SimplePickList(request, key, name);
    pyhad->close();
}

// Without a message channel the command ends silently.
void Uusldineksimus1Click(TfmMainPalk& main) {
    if (zq::ipc::TMessageSenderMrlTs* channel = main.services().channel)
        zq::ipc::NewKysimus(*channel, QString(), QString(), QString(), false, QString());
}

void Uusinstruktsioon1Click(TfmMainPalk& main) {
    if (zq::ipc::TMessageSenderMrlTs* channel = main.services().channel)
        zq::ipc::NewInstruktsioon(*channel, QString(), QString(), false, QString());
}

} // namespace zq::payroll
