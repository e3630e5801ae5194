// Login, company choice, the idle step with the pending link request, and
// command mode of the payroll main window.

#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/program_login.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>

using namespace zq::util;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::finance;

namespace zq::payroll {

namespace {

// The document requests of the link channel and the key each carries.
struct TLinkObject {
    const char* object;
    const char* key;
};
constexpr TLinkObject kLinkObjects[] = {
    {"PALGA_AK", "PALGA_AK_NR"}, {"PALGAORDER", "PALGAORDERI_NR"}, {"ISIKU_KAART", "I_K_ID"}};

// The key's value; 0 when it is missing or no integer.
int linkKey(const QStringList& params, const char* key) {
    const QString prefix = QString::fromLatin1(key) + u'=';
    for (const QString& line : params)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            bool ok = false;
            const int v = line.mid(prefix.size()).trimmed().toInt(&ok);
            return ok ? v : 0;
        }
    return 0;
}

const char* keyOf(const QString& object) {
    for (const TLinkObject& o : kLinkObjects)
        if (object == QLatin1String(o.object))
            return o.key;
    return nullptr;
}

} // namespace

// --- login ---------------------------------------------------------------------

bool TfmMainPalk::Login(TCMDComandHandler* handler) {
    IsCommandMode = handler && handler->IsBackground;
    CmdHandler = handler;
    if (!m_services.mainData)
        return false;
    const bool ok = loginForProgram(handler, *m_services.mainData, m_services.loginDialog, OotelLink);
    if (ok) {
        const auto& kasutaja = m_services.mainData->Kasutaja();
        setPanelText(0, kasutaja.EESNIMI + u' ' + kasutaja.PERENIMI);
    }
    return ok;
}

// --- links ------------------------------------------------------------------------

bool TfmMainPalk::isKnownLink(const QString& link) const {
    const TParsedLink parsed = ParseLink(link);
    const char* key = keyOf(parsed.part3);
    if (!key || parsed.part2.isEmpty())
        return false;
    const bool installed = parsed.part3 == QLatin1String("PALGA_AK") ? bool(DokumendiAknad.palgaArvestKaart)
                           : parsed.part3 == QLatin1String("PALGAORDER")
                               ? bool(DokumendiAknad.palgaOrder)
                               : bool(DokumendiAknad.isikuKaart) && bool(DokumendiAknad.isikuKaardiVersioon);
    QStringList params;
    SplitLinkParams(parsed.params, params);
    return installed && linkKey(params, key) > 0;
}

void TfmMainPalk::LinkReceived(const QString& program, const QString& company, const QString& link) {
    // Only the last received request waits for the idle step.
    OotelLink = link;
    LingiSaatjaProgramm = program;
    LingiSaatjaFirma = company;
}

void TfmMainPalk::AppIdle() {
    // Modal dialogs run their own loops; the idle step waits for them.
    if (m_inIdle || QApplication::activeModalWidget())
        return;
    m_inIdle = true;
    zq::ui::runGuarded([this] { runIdleStep(); },
                       [this](const QString& shown) {
                           if (IsCommandMode && CmdHandler) {
                               const QString text = shownFailureText(shown);
                               CmdHandler->LogError(text);
                               CmdHandler->SetResult(-5, text);
                               endCommandRun();
                           }
                       });
    m_inIdle = false;
}

void TfmMainPalk::runIdleStep() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    const bool central = dm && dm->isLoggedIn();
    if (!OotelLink.isEmpty()) {
        FirmaValitud = true;
        if (central)
            runPendingLink();
        return;
    }
    if (!IsCommandMode && !FirmaValitud && central && dm->lubatudFirmasid() == 1 && !dm->isFirmaOpen()) {
        FirmaValitud = true;
        OpenFirma(QString(), true);
    }
}

void TfmMainPalk::runPendingLink() {
    const QString link = OotelLink;
    OotelLink.clear();
    const TParsedLink parsed = ParseLink(link);
    // A link names a program, a company and an object; anything less never
    // reaches the company choice, where an empty code would take the user's
    // single company.
    if (parsed.program.isEmpty() || parsed.part2.isEmpty() || parsed.part3.isEmpty()) {
        if (IsCommandMode) {
            CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
            endCommandRun();
        }
        return;
    }
    TMessageSenderMrlTs* channel = m_services.channel;
    bool open = true;
    if (!channel || channel->CompanyCode.isEmpty())
        open = OpenFirma(parsed.part2, true);
    const bool sameCompany = open && channel && channel->CompanyCode == parsed.part2;
    QStringList params;
    SplitLinkParams(parsed.params, params);
    if (IsCommandMode) {
        bool known = false;
        if (!sameCompany) {
            CmdHandler->SetResult(-3, QStringLiteral("Cannot open company database"));
        } else {
            try {
                known = RunCommand(parsed.part3, params);
                if (!known)
                    CmdHandler->SetResult(-6, QStringLiteral("Unknown command"));
            } catch (const EZQError& e) {
                CmdHandler->SetResult(-5, e.message());
            }
        }
        endCommandRun();
        return;
    }
    if (sameCompany)
        AvaLingiObjekt(parsed.part3, params);
}

void TfmMainPalk::AvaLingiObjekt(const QString& object, const QStringList& params) {
    const char* key = keyOf(object);
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!key || !otsija || !palk) {
        if (object.isEmpty())
            return;
        QString text;
        for (const QString& line : params)
            text += line + QStringLiteral("\r\n");
        getUserDialogs().Info(QStringLiteral("TS: Message: ") + object + u'?' + text);
        return;
    }
    const int nr = linkKey(params, key);
    if (nr <= 0)
        return;
    int versioon = 0;
    QWidget* window = nullptr;
    QString notFound;
    if (object == QLatin1String("PALGA_AK")) {
        const int id = otsija->FindPalgaAKHeadByNr(nr, palk->GetTransaction(), &versioon);
        if (id > 0 && DokumendiAknad.palgaArvestKaart)
            window = DokumendiAknad.palgaArvestKaart(id, versioon);
        else if (id <= 0)
            notFound = _("Ei leia palga arvestuskaarti nr %s");
    } else if (object == QLatin1String("PALGAORDER")) {
        const int id = otsija->FindPalgaOrderHeadByNr(nr, palk->GetTransaction(), &versioon);
        if (id > 0 && DokumendiAknad.palgaOrder)
            window = DokumendiAknad.palgaOrder(id, versioon);
        else if (id <= 0)
            notFound = _("Ei leia palgaorderit nr %s");
    } else if (DokumendiAknad.isikuKaardiVersioon) {
        versioon = DokumendiAknad.isikuKaardiVersioon(nr, palk->GetTransaction());
        if (versioon > 0 && DokumendiAknad.isikuKaart)
            window = DokumendiAknad.isikuKaart(nr, versioon);
        else if (versioon <= 0)
            notFound = _("Ei leia isikukaarti nr %s");
    }
    if (!notFound.isEmpty()) {
        getUserDialogs().Error(_("Viga:") + u' ' +
                               notFound.replace(QStringLiteral("%s"), QString::number(nr)));
        return;
    }
    if (window)
        BringToFront();
}

// Command mode knows the test command; the document requests open windows
// and are not run unattended.
bool TfmMainPalk::RunCommand(const QString& command, const QStringList& params) {
    if (command == QLatin1String("TEST_RETURN_VALUE") && IsCommandMode && CmdHandler) {
        runTestReturnValue(*CmdHandler, params);
        return true;
    }
    return false;
}

// --- company -----------------------------------------------------------------------

bool TfmMainPalk::OpenFirma(const QString& firKood, bool valiUksi) {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!dm || !dm->isLoggedIn())
        return false;
    {
        TfmValiFirma chooser(*dm, this);
        if (chooser.ChooseFirma(firKood, valiUksi, !IsCommandMode)) {
            TMyHourGlassSQL hourGlass;
            Lugeja = chooser.Lugeja;
            Kliendihaldur = chooser.KliendiHaldur;
            if (Kliendihaldur > 0 || chooser.PalgamooduliKasutus == 0)
                getUserDialogs().Error(_("JUURDEPÄÄS KEELATUD:") + u' ' + _("kasutajaõigused puuduvad"));
            else
                dm->OpenFirma(chooser.FirKood, dm->Kasutaja().UserName, dm->Kasutaja().Password,
                              chooser.RoleName, 0, 0);
        }
    }
    if (!dm->isFirmaOpen())
        return false;
    TMyHourGlassSQL hourGlass;
    if (OnFirmaAvatud)
        OnFirmaAvatud();
    showCompanyState();
    return true;
}

void TfmMainPalk::showCompanyState() {
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    setPanelText(1, dm.GetFirKoguNimi());
    setCaption(dm.GetFirKood().trimmed() + u'-' + dm.GetFirKoguNimi() + QStringLiteral(" :: ") + AlgneTiitel);
    showMenu(TPalkMenu::FirManu);
    for (const char* key : {"miIsikud", "miTooprotsess"})
        if (QAction* top = topMenuAction(QString::fromLatin1(key)))
            top->setEnabled(Lugeja == 0);
    if (m_services.channel)
        m_services.channel->SetFirma(dm.GetFirKood().trimmed());
    if (m_services.preferences)
        m_services.preferences->LoadFirmaSeaded();
    if (QAction* ts = topMenuAction(QStringLiteral("miTeabesysteem")))
        ts->setVisible(ts->isVisible() && m_services.tsData && m_services.tsData->IsInUse());
    PerioodiParams.SetDefaults();
    AruandeParams.SetDefaults();
    if (!dm.Flags().KasutaPalk)
        getUserDialogs().Warning(_("HOIATUS:") + u' ' +
                                 _("Firma '%s' palgamoodul ei ole sisse lülitatud!")
                                     .replace(QStringLiteral("%s"), dm.GetFirKood().trimmed()));
    ImpordiSkeem = dm.GetSetupParamInt(QStringLiteral("PALK_TOOYHIKUTE_IMP_SKEEM"), 0);
}

void TfmMainPalk::Valifirma1Click() {
    if (!CloseAllChildren())
        return;
    if (OnFirmaSulgemas)
        OnFirmaSulgemas();
    if (m_services.mainData)
        m_services.mainData->CloseFirma();
    if (m_services.channel)
        m_services.channel->SetFirma(QString());
    showNoCompanyState();
    OpenFirma(QString(), false);
}

} // namespace zq::payroll
