/*
 * Runs a breakdown report chosen by its code. RunKMAruanne looks the code up in a fixed table and
 * hands LaunchReport a KMAruanneLaunch, which supplies the steps: makeDialog builds the filter,
 * prepare copies its values into a new data module, and makeWindow opens the data and wraps it in
 * a window. The steps depend on this order, since prepare reads the filter that makeDialog
 * remembered and makeWindow gives away the module that prepare made.
 */
#include "finance/statements_ui/kmaruannerun.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/fmkmaruanne.h"
#include "finance/statements_ui/fmkmarufil.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"

#include <memory>

using zq::util::_;

namespace zq::statements {

namespace {

// The country report's names: the main data module's country register.
class MainDataRiigiNimed final : public TRiigiNimed {
public:
    // Holds only a reference, so the main data module must outlive any report module that keeps
    // this lookup.
    explicit MainDataRiigiNimed(zq::ledger::TdmZQMainData& zq)
        : m_zq(zq) {}
    QString riigiNimi(const QString& riigiKood) override { return m_zq.GetRiigiNimi(riigiKood, 0); }

private:
    zq::ledger::TdmZQMainData& m_zq;
};

enum class FilterKind { KM, Leping, Projekt, PVKlass, Riik, Okkl, Obkl, Takl, EMTAK, Mmkl, RV };

// Captions are read as UTF-8 and may hold letters such as õ. Codes and box names are read as
// Latin-1, so they must stay plain ASCII.
struct ReportRow {
    const char* code;
    const char* caption;
    FilterKind filter;
    const char* saveBox;
    const char* apartBox;
};

// The launcher's table: the caption, the filter and the two preference
// boxes of every code. The sales-tax report keeps its values under the EMTAK
// report's boxes.
const ReportRow Reports[] = {
    {"KM_ARUANNE", "KM aruanne", FilterKind::KM, "cbSalvestaKMAruParam", "cbKMAruEraldi"},
    {"LEPINGU_ARUANNE", "Lepingute aruanne", FilterKind::Leping, "cbSalvestaLepAruParam", "cbLepAruEraldi"},
    {"PROJEKTI_ARUANNE", "Projektide aruanne", FilterKind::Projekt, "cbSalvestaProjAruParam",
     "cbProjAruEraldi"},
    {"PV_KLASS_ARUANNE", "Põhivara kasutuse aruanne", FilterKind::PVKlass, "cbSalvestaPVAruParam",
     "cbPVAruEraldi"},
    {"RIIKIDE_ARUANNE", "Riikide aruanne", FilterKind::Riik, "cbSalvestaRiikideAruParam",
     "cbRiikideAruEraldi"},
    {"OMAKAPIT_KL_ARUANNE", "Omakapitali aruanne", FilterKind::Okkl, "cbSalvestaOkklAruParam",
     "cbOkklAruEraldi"},
    {"OBJ_KL_ARUANNE", "Objektide aruanne", FilterKind::Obkl, "cbSalvestaObklAruParam", "cbObklAruEraldi"},
    {"TEG_ALA_KL_ARUANNE", "Tegevusalade aruanne", FilterKind::Takl, "cbSalvestaTaklAruParam",
     "cbTaklAruEraldi"},
    {"EMTAK_KL_ARUANNE", "EMTAK aruanne", FilterKind::EMTAK, "cbSalvestaEMTAKAruParam", "cbEMTAKAruEraldi"},
    {"MMKL_ARUANNE", "Mmkl aruanne", FilterKind::Mmkl, "cbSalvestaEMTAKAruParam", "cbEMTAKAruEraldi"},
    {"RAHAVOOG", "Rahavood", FilterKind::RV, "cbSalvestaRVParam", "cbRVEraldi"},
};

// A new FilterKind needs a case here, or the function returns null and makeDialog passes on an
// empty dialog. Some filters take no report code, and the RV one sets its own title instead of the
// table's caption.
std::unique_ptr<TfmKMAruFil> makeFilter(TReportRunContext& c, const ReportRow& row,
                                        const TReportParamMemory* memory) {
    const QString code = QString::fromLatin1(row.code);
    const QString caption = _(QString::fromUtf8(row.caption));
    switch (row.filter) {
    case FilterKind::KM:
        return std::make_unique<TfmKMAruFil>(c.services, c.owner, code, caption, memory);
    case FilterKind::Leping:
        return std::make_unique<TfmLepinguAruFil>(c.services, c.owner, caption, memory);
    case FilterKind::Projekt:
        return std::make_unique<TfmProjektiAruFil>(c.services, c.owner, caption, memory);
    case FilterKind::PVKlass:
        return std::make_unique<TfmPVKlassAruFil>(c.services, c.owner, caption, memory);
    case FilterKind::Riik:
        return std::make_unique<TfmRiikideAruFil>(c.services, c.owner, caption, memory);
    case FilterKind::Okkl:
        return std::make_unique<TfmOkklAruFil>(c.services, c.owner, code, caption, memory);
    case FilterKind::Obkl:
        return std::make_unique<TfmObklAruFil>(c.services, c.owner, code, caption, memory);
    case FilterKind::Takl:
        return std::make_unique<TfmTaklAruFil>(c.services, c.owner, code, caption, memory);
    case FilterKind::EMTAK:
        return std::make_unique<TfmEMTAKAruFil>(c.services, c.owner, code, caption, memory);
    case FilterKind::Mmkl:
        return std::make_unique<TfmMmklAruFil>(c.services, c.owner, code, caption, memory);
    case FilterKind::RV:
        return std::make_unique<TfmRVFil>(c.services, c.owner, _("Rahavoogude aruande tingimused"), memory);
    }
    return {};
}

// Blank text gives a null date, which the heading shows as an open end, and never reaches the
// parser.
QDate dateOf(const QString& text) {
    return text.trimmed().isEmpty() ? QDate() : zq::util::ParseDateText(text.trimmed());
}

// Blank text gives 0, which the heading treats as no limit, so an empty box and a typed 0 mean the
// same there.
int intOf(const QString& text) {
    return text.trimmed().isEmpty() ? 0 : zq::util::TextToInt(text.trimmed());
}

const QString Null = QStringLiteral("NULL");

// Both ends get the marker, never just one: codes 100 to 200 pass through unchanged, while
// onlyUnset gives NULL and NULL whatever the codes hold.
void setRange(const TCodeRange& r, QString& from, QString& to) {
    from = r.onlyUnset ? Null : r.from;
    to = r.onlyUnset ? Null : r.to;
}

} // namespace

namespace {

// A breakdown report of the table's row: its filter, the data module its
// values make, and the window over the module; an empty report opens none.
class KMAruanneLaunch final : public TReportLaunch {
public:
    // Members are initialised in the order of their declaration, so dm must stay declared before
    // stateAccounting, which is computed from it. Without a main data module stateAccounting is
    // false.
    KMAruanneLaunch(TReportRunContext& c, const QString& reportCode, const ReportRow& reportRow)
        : context(c)
        , code(reportCode)
        , row(reportRow)
        , dm(c.services.dmMainData)
        , stateAccounting(dm && dm->StateAccounting()) {
        entryName = code;
        saveBoxName = QString::fromLatin1(row.saveBox);
        apartBoxName = QString::fromLatin1(row.apartBox);
        show = TReportShow::RunThenArea;
    }
    TReportDialog makeDialog(const TReportParamMemory* memory) override {
        std::unique_ptr<TfmKMAruFil> made = makeFilter(context, row, memory);
        // Ownership moves to the dialog object on the next line. This plain pointer is kept for
        // prepare to read the filter, and is valid only while that dialog lives.
        filter = made.get();
        return TReportDialog::ofFilter(std::move(made));
    }
    void prepare(QDialog&) override {
        // Every attempt starts from a new module.
        std::unique_ptr<TRiigiNimed> nimed;
        // Country names come from the ledger's main data only; with another kind of main data
        // module the report gets a null name source.
        if (auto* zq = dynamic_cast<zq::ledger::TdmZQMainData*>(dm))
            nimed = std::make_unique<MainDataRiigiNimed>(*zq);
        data = std::make_unique<TdmKMAruanne>(context.company, _(QString::fromUtf8(row.caption)), code,
                                              std::move(nimed));
        // A value that does not convert throws here and leaves a half-filled module, which the
        // next prepare replaces.
        FillKMAruanneParams(*filter, *data, stateAccounting);
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        // The data is opened before any window exists, so an empty result leaves no window to take
        // down again. The module must already have been made by prepare.
        if (!data->Open(false)) {
            data.reset();
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, _("Tühi aruanne"),
                                                   _(QString::fromUtf8(row.caption)));
            return nullptr;
        }
        // With an MDI area the window is made without a parent; otherwise the caller's owner
        // becomes its parent.
        QWidget* parent = context.area ? nullptr : context.owner;
        auto* window = new TfmKMAruanne(context.services, parent, context.kanne);
        // Hands the module over and leaves data empty. The caption and totals are built only after
        // this, when the window has its module.
        window->SetData(data.release());
        window->BuildCaption();
        window->ShowTotals();
        return window;
    }

private:
    TReportRunContext& context;
    const QString code;
    const ReportRow& row;
    zq::maindata::TdmMainData* dm;
    const bool stateAccounting;
    TfmKMAruFil* filter = nullptr;
    std::unique_ptr<TdmKMAruanne> data;
};

} // namespace

// Writes straight into d, so an exception from dateOf or intOf leaves the fields before it already
// changed. A contract range typed as 12 and blank gives ContractFrom 12 and ContractTo 0.
void FillKMAruanneParams(const TfmKMAruFil& f, TdmKMAruanne& d, bool stateAccounting) {
    d.ShowAccounts = f.kontodEraldi();
    d.ShowCurrencies = f.valEraldi();
    d.DateFrom = dateOf(f.kuupAlg());
    d.DateTo = dateOf(f.kuupLopp());
    d.AccountFrom = f.kontoAlg();
    d.AccountTo = f.kontoLopp();
    d.SubAccountFrom = intOf(f.akAlg());
    d.SubAccountTo = intOf(f.akLopp());
    const TEntryDimensions dims = f.dimensions();
    d.ProjectFrom = intOf(dims.projektAlg);
    d.ProjectTo = intOf(dims.projektLopp);
    d.CurrencyCode = f.valKood();
    d.ContractFrom = intOf(dims.lepAlg);
    d.ContractTo = intOf(dims.lepLopp);
    d.OnlyNoContract = dims.lepNull ? 1 : 0;
    d.OnlyNoProject = dims.projNull ? 1 : 0;
    d.CashFlowFrom = f.rvAlg();
    d.CashFlowTo = f.rvLopp();
    // A single code uses the same marker as the ranges: the choice of rows without a code wins
    // over a code given beside it.
    d.VatCode = dims.kmKoodNull ? Null : dims.kmKood;
    d.CountryCode = dims.riigiKoodNull ? Null : dims.riigiKood;
    setRange(f.pvKlass(), d.AssetClassFrom, d.AssetClassTo);
    setRange(f.omakapitKlass(), d.EquityClassFrom, d.EquityClassTo);
    setRange(f.objektiKlass(), d.ObjectClassFrom, d.ObjectClassTo);
    setRange(f.tegevusalaKlass(), d.ActivityClassFrom, d.ActivityClassTo);
    setRange(f.emtakKlass(), d.EmtakFrom, d.EmtakTo);
    setRange(f.mmKlass(), d.SalesTaxClassFrom, d.SalesTaxClassTo);
    // The four codes are read only under state accounting. Otherwise they keep the values the
    // module had, and UsesRRmtp tells kmAruanneCaptions to leave them out.
    d.UsesRRmtp = stateAccounting;
    if (stateAccounting) {
        const TRRmtpCodes r = f.rrmtpCodes();
        d.RTehPartKood = r.tehPart;
        d.RTegevusalaKood = r.tegevusala;
        d.RAllikasKood = r.allikas;
        d.RRahavooKood = r.rahavoo;
    }
    d.PresentationCurrency = f.GetEsitusValuuta();
    d.HideZeroRows = f.peidaNullid();
}

TfmKMAruanne* RunKMAruanne(TReportRunContext& context, const QString& code, const QStringList* params) {
    const ReportRow* row = nullptr;
    // The comparison is case-sensitive. The codes in the table are unique, so going on after a
    // match changes nothing.
    for (const ReportRow& r : Reports)
        if (code == QLatin1String(r.code))
            row = &r;
    if (!row)
        throw zq::util::EZQError(_("Tundmatu aruandetüüp %s").replace(QStringLiteral("%s"), code));

    KMAruanneLaunch launch(context, code, *row);
    // The cast holds because makeWindow creates a TfmKMAruanne or returns null.
    return static_cast<TfmKMAruanne*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
