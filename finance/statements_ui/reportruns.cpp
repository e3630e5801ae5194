/*
 * Turns the conditions dialogs of the ledger reports into named query parameters and takes each
 * report from its dialog to a computed window. A Run function gives the entry and box names and
 * three callables; runLedgerReport wraps them in a LedgerReportLaunch on the stack and passes it
 * to LaunchReport, which calls back makeDialog, prepare, makeWindow and run. The filter pointer
 * and the data module stay in that launch object between the calls, so prepare relies on
 * makeDialog, and makeWindow on a prepare that went through. The Fill functions write through a
 * TReportParamSetter, and the order of their set calls decides which unreadable value the user
 * hears of first.
 */
#include "finance/statements_ui/reportruns.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements/dmpearaamat.h"
#include "finance/statements/dmreskontra.h"
#include "finance/statements/reportparams.h"
#include "finance/statements_ui/fmkaibmikval.h"
#include "finance/statements_ui/fmpaevaraamat.h"
#include "finance/statements_ui/fmpeafil.h"
#include "finance/statements_ui/fmpearaamat.h"
#include "finance/statements_ui/fmreskontraval.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/statements_ui/reportlaunch.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::statements {

namespace {

using K = TParamKind;

// A range whose only-unset box asks for rows without the code: both bounds 'NULL'.
void setUnsetRange(TReportParamSetter& set, const char* from, const char* to, const TCodeRange& range,
                   const QString& title) {
    // The box wins over typed bounds: with "10" and "20" typed and the box on, both parameters get
    // the text NULL and the typed codes are ignored.
    if (range.onlyUnset) {
        set.setValue(QString::fromLatin1(from), QStringLiteral("NULL"));
        set.setValue(QString::fromLatin1(to), QStringLiteral("NULL"));
        return;
    }
    set.setText(QString::fromLatin1(from), range.from, K::Text, title);
    set.setText(QString::fromLatin1(to), range.to, K::Text, title);
}

// The single-code counterpart of setUnsetRange: one parameter gets either the text NULL or the
// typed code, and a code typed while the box is on is ignored.
void setCodeOrUnset(TReportParamSetter& set, const char* name, const QString& code, bool onlyUnset,
                    const QString& title) {
    if (onlyUnset)
        set.setValue(QString::fromLatin1(name), QStringLiteral("NULL"));
    else
        set.setText(QString::fromLatin1(name), code, K::Text, title);
}

void setStateAccounting(TReportParamSetter& set, const TfmBaasFil& f, bool stateAccounting) {
    // With state accounting off the four parameters are not set at all, not even to null, so the
    // module's own initial state holds for them.
    if (!stateAccounting)
        return;
    const TRRmtpCodes codes = f.rrmtpCodes();
    set.setText(QStringLiteral("P_R_TEH_PART_KOOD"), codes.tehPart, K::Text, _("TP"));
    set.setText(QStringLiteral("P_R_TEGEVUSALA_KOOD"), codes.tegevusala, K::Text, _("TT"));
    set.setText(QStringLiteral("P_R_ALLIKAS_KOOD"), codes.allikas, K::Text, _("A"));
    set.setText(QStringLiteral("P_R_RAHAVOO_KOOD"), codes.rahavoo, K::Text, _("R"));
}

// The journal's and the general ledger's conditions after their own ones:
// the contract range and the empty-contract and empty-project choices, the
// VAT and country codes, the fixed-asset class and the state accounting
// codes, in this order (the first value that does not read is the message).
void setContractAndCodeParams(TReportParamSetter& set, const TfmBaasFil& f, const TEntryDimensions& dims,
                              bool stateAccountingOn) {
    set.setText(QStringLiteral("P_LEP_ALG"), dims.lepAlg, K::Integer, _("lepingu number"));
    set.setText(QStringLiteral("P_LEP_LOPP"), dims.lepLopp, K::Integer, _("lepingu number"));
    // The choices go in through setValue as ready numbers 1 and 0; there is no typed text to
    // convert and so no title for a message.
    set.setValue(QStringLiteral("P_LEP_NULL"), dims.lepNull ? 1 : 0);
    set.setValue(QStringLiteral("P_PROJ_NULL"), dims.projNull ? 1 : 0);
    setCodeOrUnset(set, "P_KM_KOOD", dims.kmKood, dims.kmKoodNull, _("KM kood"));
    setCodeOrUnset(set, "P_RIIGI_KOOD", dims.riigiKood, dims.riigiKoodNull, _("Riik"));
    // The fixed-asset class is a range of the filter itself, not one of the entry dimensions,
    // which is why the filter is passed along beside dims.
    setUnsetRange(set, "P_PVK_ALG", "P_PVK_LOPP", f.pvKlass(), _("põhivara kl"));
    setStateAccounting(set, f, stateAccountingOn);
}

// A program without a main data module counts as one without state accounting, so the pointer is
// tested before the question is asked.
bool stateAccounting(TReportRunContext& context) {
    return context.services.dmMainData && context.services.dmMainData->StateAccounting();
}

// The entry a ledger report's values are stored under, which its window
// carries as its link object, and its two preference boxes ("cbX" and
// "cbXEraldi") with the boxes that take their place.
struct TLedgerRunNames {
    // A plain pointer to a literal of the Run functions. The launch copies it into its own string,
    // but runBalanceReport reads it again when it makes the dialog, so the names must last until
    // the run returns.
    const char* entryName;
    const char* boxName;
    QCheckBox* saveBox = nullptr;
    QCheckBox* apartBox = nullptr;
};

// The takeModule overloads let the one makeWindow below serve window classes whose setters differ
// in name and in argument type. A new report needs an overload for its window and module here.
void takeModule(TfmPaevaraamat& window, std::unique_ptr<TdmPaevaraamat> data) {
    window.SetDataModule(std::move(data));
}
void takeModule(TfmPearaamat& window, std::unique_ptr<TdmPearaamat> data) {
    window.SetData(std::move(data));
}
// SetData takes a plain pointer, so release() gives the module up before the call; the launch must
// not free it afterwards.
void takeModule(TfmKaibmik& window, std::unique_ptr<TdmKaibmik> data) {
    window.SetData(data.release());
}
void takeModule(TfmReskontra& window, std::unique_ptr<TdmReskontra> data) {
    window.SetData(data.release());
}

// A ledger report's run: makeFilter(memory) makes its conditions dialog,
// prepare(filter, data) puts the dialog's values into the data module,
// which it makes or keeps, and makeWindow(parent, kanne) makes the window,
// which then takes the module and computes the report.
template <class Filter, class Module, class Window, class MakeFilter, class Prepare, class MakeWindow>
class LedgerReportLaunch final : public TReportLaunch {
public:
    // The context and the three callables are kept by reference, so they must outlive the launch
    // object. runLedgerReport sees to that by holding the callables as its own parameters.
    LedgerReportLaunch(TReportRunContext& c, const TLedgerRunNames& names, MakeFilter& filterMaker,
                       Prepare& preparer, MakeWindow& windowMaker)
        : context(c)
        , makeFilter(filterMaker)
        , prepareData(preparer)
        , makeReportWindow(windowMaker) {
        // The second box name is derived from the first: "cbPearaamat" gives "cbPearaamatEraldi".
        // A box name that does not follow this pattern would need a field of its own.
        entryName = QString::fromLatin1(names.entryName);
        saveBoxName = QString::fromLatin1(names.boxName);
        apartBoxName = saveBoxName + QStringLiteral("Eraldi");
        saveBox = names.saveBox;
        apartBox = names.apartBox;
    }
    TReportDialog makeDialog(const TReportParamMemory* memory) override {
        std::unique_ptr<Filter> made = makeFilter(memory);
        // The plain pointer is taken before the move, since made is null after it. The dialog
        // belongs to the returned TReportDialog from then on.
        filter = made.get();
        return TReportDialog::ofFilter(std::move(made));
    }
    // May run several times in one launch, once for each OK. The data member survives a refused
    // attempt, so the callable decides whether to go on with the old module or to replace it.
    void prepare(QDialog&) override { prepareData(*filter, data); }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        // With a client area the window is made without a parent, because it is placed in the area
        // later; without one the owner becomes its parent.
        QWidget* parent = context.area ? nullptr : context.owner;
        Window* window = makeReportWindow(parent, context.kanne);
        // The window must have its module before run calls RefreshData. After the move the launch
        // holds no module, so makeWindow can serve one window per successful prepare.
        takeModule(*window, std::move(data));
        return window;
    }
    // The cast relies on getting back the very window that makeWindow returned, which is a Window
    // by its type.
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<Window&>(window).RefreshData(); }

private:
    TReportRunContext& context;
    MakeFilter& makeFilter;
    Prepare& prepareData;
    MakeWindow& makeReportWindow;
    // Borrowed from the dialog that makeDialog handed over, and valid no longer than that dialog.
    // It is null before makeDialog, and prepare dereferences it without a test.
    Filter* filter = nullptr;
    // Empty until the first prepare. When the user cancels after a refused attempt, the module
    // made for that attempt is freed with the launch.
    std::unique_ptr<Module> data;
};

// Runs one launch from start to end. The callables are taken by value and the launch is a local,
// so everything the launch refers to lives until LaunchReport returns, and nothing may keep the
// launch beyond that.
template <class Filter, class Module, class Window, class MakeFilter, class Prepare, class MakeWindow>
Window* runLedgerReport(TReportRunContext& context, const QStringList* params, const TLedgerRunNames& names,
                        MakeFilter makeFilter, Prepare prepare, MakeWindow makeWindow) {
    LedgerReportLaunch<Filter, Module, Window, MakeFilter, Prepare, MakeWindow> launch(
        context, names, makeFilter, prepare, makeWindow);
    // The downcast holds because the window came from makeWindow; a null answer stays null.
    return static_cast<Window*>(LaunchReport(context, launch, params));
}

// The turnover reports (the trial balance, the sub-ledger balances):
// "Eralda valuutad" splits each line by the rows' currency, with the
// currency forms of the module and the window.
template <class Module, class ModuleVal, class Window, class WindowVal>
Window* runBalanceReport(TReportRunContext& context, const QStringList* params, const TLedgerRunNames& names,
                         const QString& title, void (*fill)(const TfmPeaFilVal&, Module&, bool)) {
    // Carries the choice from the prepare callable to the window callable, both of which capture
    // it by reference. A refused attempt with the box on, followed by an accepted one with it off,
    // leaves false here and so gives the plain module and the plain window.
    bool byCurrency = false;
    return runLedgerReport<TfmPeaFilVal, Module, Window>(
        context, params, names,
        [&](const TReportParamMemory* memory) {
            return std::make_unique<TfmPeaFilVal>(context.services, context.owner,
                                                  QString::fromLatin1(names.entryName), title, memory);
        },
        [&](TfmPeaFilVal& filter, std::unique_ptr<Module>& data) {
            // Every attempt starts from a new module of the kind now asked for.
            byCurrency = filter.valEraldi();
            // The assignment frees the module of an earlier refused attempt. Keeping that one
            // would pair a module of one kind with a window of the other once the user changes the
            // box between attempts.
            if (byCurrency)
                data = std::make_unique<ModuleVal>(context.company);
            else
                data = std::make_unique<Module>(context.company);
            // The fill function sees the module as its base type Module, so both kinds are filled
            // by the same code; what differs between them is decided by the filter's valEraldi.
            fill(filter, *data, stateAccounting(context));
        },
        [&](QWidget* parent, TKanneOpener* kanne) -> Window* {
            // The window kind must follow the module kind chosen in the last prepare, hence the
            // stored flag and not a new question to the dialog.
            if (byCurrency)
                return new WindowVal(context.services, parent, kanne);
            return new Window(context.services, parent, kanne);
        });
}

} // namespace

void FillPaevaraamatParams(const TfmPaeFil& f, TdmPaevaraamat& data, bool stateAccountingOn) {
    // The lambda ties the setter to this module; it holds a reference, so the setter must not
    // outlive the call.
    TReportParamSetter set(
        [&data](const QString& name, const QVariant& value) { data.setParam(name, value); });
    const TEntryDimensions dims = f.entryDimensions();
    set.setText(QStringLiteral("P_KUUP_ALG"), f.kuupAlg(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KUUP_LOPP"), f.kuupLopp(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KNR_ALG"), f.kandeNrAlg(), K::Integer, _("kandenumber"));
    set.setText(QStringLiteral("P_KNR_LOPP"), f.kandeNrLopp(), K::Integer, _("kandenumber"));
    set.setText(QStringLiteral("P_DOK_TYYP"), f.dokTyyp(), K::Text, _("dokumenditüüp"));
    set.setText(QStringLiteral("P_DOK_NR_ALG"), f.dokNrAlg(), K::Integer, _("dokumendinumber"));
    set.setText(QStringLiteral("P_DOK_NR_LOPP"), f.dokNrLopp(), K::Integer, _("dokumendinumber"));
    set.setText(QStringLiteral("P_PROJ_ALG"), dims.projektAlg, K::Integer, _("projekti number"));
    set.setText(QStringLiteral("P_PROJ_LOPP"), dims.projektLopp, K::Integer, _("projekti number"));
    set.setValue(QStringLiteral("P_ORDER_CODE"), f.orderIndex());
    set.setText(QStringLiteral("P_MADE_ALG"), f.koostAlgus(), K::Date, _("Koostamise vahemiku algus"));
    set.setText(QStringLiteral("P_MADE_LOPP"), f.koostLopp(), K::Date, _("Koostamise vahemiku lõpp"));
    set.setText(QStringLiteral("P_MADE_BY"), f.koostaja(), K::Text, _("Koostaja"));
    // The shared block stands between the maker and the account range, and its place counts: with
    // both a date and a contract number unreadable, the message is about the date.
    setContractAndCodeParams(set, f, dims, stateAccountingOn);
    set.setText(QStringLiteral("P_KONTO_ALG"), f.kontoAlg(), K::Text, _("kontonumber"));
    set.setText(QStringLiteral("P_KONTO_LOPP"), f.kontoLopp(), K::Text, _("kontonumber"));
}

namespace {

// The trial balance's and the sub-ledger balances' conditions: the same
// parameters in the same order.
void fillBalanceParams(const TfmPeaFilVal& f, TReportParamSetter& set, bool stateAccountingOn) {
    const TEntryDimensions dims = f.entryDimensions();
    set.setText(QStringLiteral("P_KUUP_ALG"), f.kuupAlg(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KUUP_LOPP"), f.kuupLopp(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KONTO_ALG"), f.kontoAlg(), K::Text, _("kontonumber"));
    set.setText(QStringLiteral("P_KONTO_LOPP"), f.kontoLopp(), K::Text, _("kontonumber"));
    // Sent as a number, so that the query can decide on rows with zero amounts.
    set.setValue(QStringLiteral("P_PEIDA_NULLID"), f.peidaNullid() ? 1 : 0);
    set.setText(QStringLiteral("P_AK_ALG"), f.akAlg(), K::Integer, _("allkonto number"));
    set.setText(QStringLiteral("P_AK_LOPP"), f.akLopp(), K::Integer, _("allkonto number"));
    set.setText(QStringLiteral("P_PROJ_ALG"), dims.projektAlg, K::Integer, _("projekti number"));
    set.setText(QStringLiteral("P_PROJ_LOPP"), dims.projektLopp, K::Integer, _("projekti number"));
    set.setValue(QStringLiteral("P_PROJ_NULL"), dims.projNull ? 1 : 0);
    set.setText(QStringLiteral("P_LEP_ALG"), dims.lepAlg, K::Integer, _("lepingu number"));
    set.setText(QStringLiteral("P_LEP_LOPP"), dims.lepLopp, K::Integer, _("lepingu number"));
    set.setValue(QStringLiteral("P_LEP_NULL"), dims.lepNull ? 1 : 0);
    // With the split by currency on, a typed code is left out and P_VAL_KOOD is not touched.
    // Otherwise the code goes in upper case, so "eur" is sent as "EUR".
    if (!f.valEraldi())
        set.setText(QStringLiteral("P_VAL_KOOD"), f.valKood().toUpper(), K::Text, _("valuuta"));
    setCodeOrUnset(set, "P_KM_KOOD", dims.kmKood, dims.kmKoodNull, _("KM kood"));
    setCodeOrUnset(set, "P_RIIGI_KOOD", dims.riigiKood, dims.riigiKoodNull, _("Riik"));
    setUnsetRange(set, "P_PVK_ALG", "P_PVK_LOPP", f.pvKlass(), _("põhivara kl"));
    // Each class has its own box for rows without a class, so one range can ask for unset rows
    // while the next one carries typed bounds.
    setUnsetRange(set, "P_OBJKL_ALG", "P_OBJKL_LOPP", f.objektiKlass(), _("objekti kl"));
    setUnsetRange(set, "P_OMAKAPIT_ALG", "P_OMAKAPIT_LOPP", f.omakapitKlass(), _("omakapitali kl"));
    setUnsetRange(set, "P_TEGEVUSALA_ALG", "P_TEGEVUSALA_LOPP", f.tegevusalaKlass(), _("tegevusala kl"));
    setUnsetRange(set, "P_EMTAK_ALG", "P_EMTAK_LOPP", f.emtakKlass(), _("EMTAK kl"));
    setStateAccounting(set, f, stateAccountingOn);
    set.setText(QStringLiteral("P_ESITUS_VAL"), f.GetEsitusValuuta(), K::Text, _("esitusvaluuta"));
}

} // namespace

void FillPearaamatParams(const TfmPeaFil& f, TdmPearaamat& data, bool stateAccountingOn) {
    TReportParamSetter set(
        [&data](const QString& name, const QVariant& value) { data.setParam(name, value); });
    const TEntryDimensions dims = f.entryDimensions();
    set.setText(QStringLiteral("P_KUUP_ALG"), f.kuupAlg(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KUUP_LOPP"), f.kuupLopp(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KONTO_ALG"), f.kontoAlg(), K::Text, _("kontonumber"));
    set.setText(QStringLiteral("P_KONTO_LOPP"), f.kontoLopp(), K::Text, _("kontonumber"));
    set.setText(QStringLiteral("P_AK_ALG"), f.akAlg(), K::Integer, _("allkonto number"));
    set.setText(QStringLiteral("P_AK_LOPP"), f.akLopp(), K::Integer, _("allkonto number"));
    set.setText(QStringLiteral("P_PROJ_ALG"), dims.projektAlg, K::Integer, _("projekti number"));
    set.setText(QStringLiteral("P_PROJ_LOPP"), dims.projektLopp, K::Integer, _("projekti number"));
    // Set without a condition, unlike in fillBalanceParams, since this filter has no split by
    // currency here.
    set.setText(QStringLiteral("P_VAL_KOOD"), f.valKood().toUpper(), K::Text, _("valuuta"));
    setContractAndCodeParams(set, f, dims, stateAccountingOn);
    set.setText(QStringLiteral("P_ESITUS_VAL"), f.GetEsitusValuuta(), K::Text, _("esitusvaluuta"));
}

// Differs from FillReskontraParams in the module type alone. The setter hides that type, which
// lets fillBalanceParams serve both.
void FillKaibmikParams(const TfmPeaFilVal& f, TdmKaibmik& data, bool stateAccountingOn) {
    TReportParamSetter set(
        [&data](const QString& name, const QVariant& value) { data.setParam(name, value); });
    fillBalanceParams(f, set, stateAccountingOn);
}

void FillReskontraParams(const TfmPeaFilVal& f, TdmReskontra& data, bool stateAccountingOn) {
    TReportParamSetter set(
        [&data](const QString& name, const QVariant& value) { data.setParam(name, value); });
    fillBalanceParams(f, set, stateAccountingOn);
}

TfmPaevaraamat* RunPaevaraamat(TReportRunContext& context, const QStringList* params) {
    // The braced names become a temporary that lasts until the whole return expression is done, so
    // passing them on by reference holds for the complete run.
    return runLedgerReport<TfmPaeFil, TdmPaevaraamat, TfmPaevaraamat>(
        context, params, {"PAEVARAAMAT", "cbPaevaraamat", context.cbPaevaraamat, context.cbPaevaraamatEraldi},
        [&](const TReportParamMemory* memory) {
            return std::make_unique<TfmPaeFil>(context.services, context.owner, _("Päevaraamatu tingimused"),
                                               memory);
        },
        [&](TfmPaeFil& filter, std::unique_ptr<TdmPaevaraamat>& data) {
            // One module serves all attempts of the launch, unlike in runBalanceReport, as there
            // is one kind of it; the next attempt writes the parameters over the earlier ones.
            if (!data)
                data = std::make_unique<TdmPaevaraamat>(context.company);
            // The presentation currency reaches this module through its own setter, not as the
            // P_ESITUS_VAL parameter that the other reports use.
            data->SetEsitusValuuta(filter.GetEsitusValuuta());
            FillPaevaraamatParams(filter, *data, stateAccounting(context));
        },
        [&](QWidget* parent, TKanneOpener* kanne) {
            return new TfmPaevaraamat(context.services, parent, nullptr, kanne);
        });
}

TfmPearaamat* RunPearaamat(TReportRunContext& context, const QStringList* params) {
    return runLedgerReport<TfmPeaFil, TdmPearaamat, TfmPearaamat>(
        context, params, {"PEARAAMAT", "cbPearaamat", context.cbPearaamat, context.cbPearaamatEraldi},
        [&](const TReportParamMemory* memory) {
            return std::make_unique<TfmPeaFil>(context.services, context.owner, QStringLiteral("PEARAAMAT"),
                                               _("Pearaamatu tingimused"), memory);
        },
        [&](TfmPeaFil& filter, std::unique_ptr<TdmPearaamat>& data) {
            if (!data)
                data = std::make_unique<TdmPearaamat>(context.company);
            // The presentation currency is among the parameters filled here, so no separate call
            // on the module is needed.
            FillPearaamatParams(filter, *data, stateAccounting(context));
        },
        [&](QWidget* parent, TKanneOpener* kanne) {
            return new TfmPearaamat(context.services, parent, kanne);
        });
}

TfmKaibmik* RunKaibmik(TReportRunContext& context, const QStringList* params) {
    // The template arguments pair the plain module and window with their currency forms. The fill
    // function is written for the plain module, so the currency module has to derive from it.
    return runBalanceReport<TdmKaibmik, TdmKaibmikVal, TfmKaibmik, TfmKaibmikVal>(
        context, params, {"KAIBEANDMIK", "cbKaibeandmik", context.cbKaibeandmik, context.cbKaibeandmikEraldi},
        _("Käibeandmiku tingimused"), &FillKaibmikParams);
}

TfmReskontra* RunReskontra(TReportRunContext& context, const QStringList* params) {
    return runBalanceReport<TdmReskontra, TdmReskontraVal, TfmReskontra, TfmReskontraVal>(
        context, params, {"RESKONTRA", "cbReskontra", context.cbReskontra, context.cbReskontraEraldi},
        _("Reskontro tingimused"), &FillReskontraParams);
}

} // namespace zq::statements
