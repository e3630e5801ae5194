/*
 * Holds two commands, the tax notices report and the OSS return. The first prepares the
 * notice-kind list, finds or creates a parameter dialog kept under the owner, and lets
 * LaunchReport drive a launch object that turns the dialog's values into window parameters. The
 * second asks for year and quarter, opens the return, shows its rows for confirmation and then
 * saves the file. Both work on the shared main data, and the report's window setup looks names up
 * in the list opened beforehand.
 */
#include "finance/tax_ui/taxnotice_command.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "finance/tax/dmoss_ioss_aru.h"
#include "finance/tax/maksuteatised.h"
#include "finance/tax_ui/aruande_failidialoog.h"
#include "finance/tax_ui/fmmaksuteataru_par.h"
#include "finance/tax_ui/fmmaksuteatisedaru.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmlihtvalikulist.h"

using zq::util::_;

namespace zq::tax {

namespace {

// Surrounding spaces are ignored, so " 3 " gives 3, while an empty text or "3a" raises an error
// that quotes the trimmed input.
int intAnswer(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(_("'%1' ei ole korrektne täisarv").arg(text.trimmed()));
    return v;
}

// The dialog of the program run, kept by the owner.
TfmMaksuTeatAruPar& keptDialog(zq::statements::TReportRunContext& context, zq::ledger::TdmZQMainData& dm) {
    QWidget* owner = context.owner;
    auto* par = owner ? owner->findChild<TfmMaksuTeatAruPar*>(QStringLiteral("fmMaksuTeatAruPar"),
                                                              Qt::FindDirectChildrenOnly)
                      : nullptr;
    // Only direct children of the owner are searched. Without an owner there is nothing to search,
    // so a new dialog is created.
    if (!par) {
        const zq::ledger::TZQPreferences* prefs = context.preferences;
        // The choice between the company's file and the main one is made at each call, so a
        // changed preference takes effect in a dialog that already exists. Without preferences the
        // company's file is used. The lambda keeps a reference to dm and the preferences pointer,
        // so both must outlive the dialog.
        auto ini = [&dm, prefs]() -> QString {
            const bool perCompany =
                prefs ? prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi")) : true;
            return perCompany ? dm.GetFirmaIniFileName() : dm.GetMainIniFileName();
        };
        par = new TfmMaksuTeatAruPar(dm, owner, ini, context.services.dmOtsija);
    }
    return *par;
}

} // namespace

namespace {

// The tax notices' kept dialog and the report window over its choices.
class MaksuteatisedLaunch final : public zq::statements::TReportLaunch,
                                  private zq::statements::TReportDialogValues {
public:
    MaksuteatisedLaunch(zq::statements::TReportRunContext& c, zq::ledger::TdmZQMainData& mainData,
                        TfmMaksuTeatAruPar& dialog)
        : context(c)
        , dm(mainData)
        , par(dialog) {
        entryName = QStringLiteral("MAKSUTEATIS");
        show = zq::statements::TReportShow::RunThenShow;
    }
    zq::statements::TReportDialog makeDialog(const zq::statements::TReportParamMemory*) override {
        return zq::statements::TReportDialog::kept(par, *this);
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        auto* window = new TfmMaksuTeatisedAru(context.services, dm, context.area ? nullptr : context.owner);
        TMaksuTeatisParams p = par.Params();
        // All kinds together get a fixed collective title and no group lookup; a single group
        // brings its own code and names.
        if (p.KoikLiigid) {
            p.TeateNimi = _("Koondmaksuteatis");
        } else {
            p.MkTeateGrKood = par.GetMaksuTeatGr();
            p.TeateNimi = par.GetMaksuTeatGrNimi();
            zq::db::QueryDataSet& gr = dm.taxLists().quMaksuTeateGr();
            const QString kood = p.MkTeateGrKood.trimmed();
            // The current row is tried first, so the cursor moves only when it stands on another
            // group. If the code is not found, the second name and the article fields keep what
            // Params() gave them.
            if (gr.value(QStringLiteral("MK_TEATE_GR_KOOD")).toString().trimmed() == kood ||
                gr.locate(QStringLiteral("MK_TEATE_GR_KOOD"), kood)) {
                p.TeateNimi2 = gr.value(QStringLiteral("MK_TEATE_GR_NIMI_2")).toString();
                p.TeenusArtId = gr.value(QStringLiteral("TEATE_ART_ID")).toString().trimmed();
                p.TeenusArtNimi = gr.value(QStringLiteral("ART_NIMI")).toString().trimmed();
            }
        }
        p.EsitusValuuta = par.GetEsitusValuuta();
        window->SetParams(p);
        return window;
    }
    void run(zq::ui::TfmMDIBaas& w) override { static_cast<TfmMaksuTeatisedAru&>(w).RunReport(); }

private:
    void load(const QStringList* list) override { par.LoadParams(list); }
    void save(QStringList& lines) override { par.SaveParams(&lines); }

    zq::statements::TReportRunContext& context;
    zq::ledger::TdmZQMainData& dm;
    TfmMaksuTeatAruPar& par;
};

} // namespace

TfmMaksuTeatisedAru* RunMaksuteatised(zq::statements::TReportRunContext& context,
                                      zq::ledger::TdmZQMainData& dm, const QStringList* params) {
    // The country filter is set before the list is first opened. The list must be open before the
    // launch, because makeWindow reads and searches it.
    dm.taxLists().SetMaksuRiigiFilter(dm.GetFirmaRegulRiigiKood());
    if (!dm.taxLists().quMaksuTeateGr().isActive())
        dm.taxLists().quMaksuTeateGr().open();
    TfmMaksuTeatAruPar& par = keptDialog(context, dm);
    par.SectionName = QStringLiteral("MAKSUTEATIS");
    MaksuteatisedLaunch launch(context, dm, par);
    return static_cast<TfmMaksuTeatisedAru*>(zq::statements::LaunchReport(context, launch, params));
}

void OssDefaultPeriod(const QDate& today, int& aasta, int& kvartal) {
    // Integer division finds the first month of today's quarter, and one day earlier is the last
    // day of the quarter before. For 15 May, (5 - 1) / 3 * 3 + 1 = 4, so 1 April becomes 31 March
    // and the quarter is 3 / 3 = 1. In February the result is 31 December, giving quarter 4 of the
    // previous year.
    const QDate previous = QDate(today.year(), (today.month() - 1) / 3 * 3 + 1, 1).addDays(-1);
    aasta = previous.year();
    kvartal = previous.month() / 3;
}

int RunOssCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                  const QDate& today) {
    if (!dm.isFirmaOpen())
        return 0;
    int aasta = 0, kvartal = 0;
    OssDefaultPeriod(today, aasta, kvartal);
    QString text = QString::number(aasta);
    if (!zq::util::MyInputQuery(_("OSS"), _("Sisestage aruandeaasta"), text))
        return 0;
    aasta = intAnswer(text);
    text = QString::number(kvartal);
    if (!zq::util::MyInputQuery(_("OSS"), _("Sisestage aruandeaasta kvartal"), text))
        return 0;
    kvartal = intAnswer(text);
    TdmOSS_iOSS_Aru aruanne(dm, 1, aasta, kvartal, 0);
    // The file is asked with the program's save dialog ("OSS" folder and the
    // proposed name filled in).
    TAruandeFailiDialoog dialoog(owner, {QStringLiteral("*.xml"), QStringLiteral("*.*")});
    // Declared after the return and the dialog it refers to, so it is destroyed before either of
    // them.
    TAruandeFailiValikScope laen(aruanne, dialoog);
    {
        // The inner block ends the wait state before the list is shown.
        zq::util::TMyHourGlassSQL wait;
        aruanne.Open();
    }
    zq::ui::TfmLihtValikuList list(services, owner, &aruanne.quAruanne(),
                                   QString(_("OSS") + QStringLiteral(" %1/%2").arg(aasta).arg(kvartal)),
                                   QString(), QString(), QString(), false, QString());
    if (list.exec() != QDialog::Accepted)
        return 0;
    return aruanne.SalvestaFaili(QString());
}

} // namespace zq::tax
