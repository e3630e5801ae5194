#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class QWidget;

namespace zq::db {
class DataSet;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::statements {
class KujuAruCacheHost;
class TdmCachedAruBaas;
class TKujuAruSession;
} // namespace zq::statements
namespace zq::ui {
struct TWindowServices;
}

namespace zq::finance {

class TfmMain;

// What an annex run works with: the open company's main data, the windows'
// services and the statement session whose value cache and company
// transaction the annex module reads through (a window keeps the session
// as long as it shows the module).
struct TAnnexContext {
    TfmMain& main;
    zq::ledger::TdmZQMainData& dm;
    zq::ui::TWindowServices& services;
    std::shared_ptr<zq::statements::TKujuAruSession> session;
};

// The annex parameter dialog's answer after OK. The comparison dates are
// null when the comparison period is off (annexes 8 and 9 get the day
// before the period start instead, see TAnnexLaunch).
struct TAnnexValues {
    QDate perAlgus;
    QDate perLopp;
    bool vordlusPeriood = false;
    QDate vpAlgus;
    QDate vpLopp;
    int ymardTapsus = 0;
    QString esitusValuuta;
    // The dialog's saved values as name=value lines: the module's parameter
    // list and the window's link parameters.
    QStringList params;
};

// One annex for the shared launch routine: its module, how it is computed
// and shown, and what the automation hub may ask of a module left to it.
class TAnnexLaunch {
public:
    // code: the report kind, e.g. "XBRL_LISA_32"; caption: translated.
    // comparisonBeforePeriodStart (annexes 8 and 9): without a comparison
    // period both comparison dates are the day before the period start.
    TAnnexLaunch(QString code, QString caption, bool comparisonBeforePeriodStart = false)
        : m_code(std::move(code))
        , m_caption(std::move(caption))
        , m_comparisonBeforePeriodStart(comparisonBeforePeriodStart) {}
    virtual ~TAnnexLaunch() = default;

    const QString& code() const { return m_code; }
    const QString& caption() const { return m_caption; }
    bool comparisonBeforePeriodStart() const { return m_comparisonBeforePeriodStart; }

    // Makes the module with the values set, not yet computed.
    virtual std::unique_ptr<zq::statements::TdmCachedAruBaas>
    makeModule(TAnnexContext& context, const TAnnexValues& values) const = 0;
    // Computes the module (registers it in the running value cache and
    // keeps it there on success). A failure propagates.
    virtual void compute(zq::statements::TdmCachedAruBaas& module) const = 0;
    // Makes the window that takes over the module (it frees the module when
    // it closes); not yet shown.
    virtual QWidget* makeWindow(TAnnexContext& context,
                                std::unique_ptr<zq::statements::TdmCachedAruBaas> module) const = 0;

    // A value by name for the hub, notFound set for a name the annex does
    // not serve; here the module's own value of the name.
    virtual double hubFieldAsDouble(zq::statements::TdmCachedAruBaas& module, const QString& name,
                                    bool& notFound) const;
    // Whether the annex answers the hub's texts, and a text by name.
    virtual bool hubServesTexts() const { return false; }
    virtual QString hubFieldAsString(zq::statements::TdmCachedAruBaas& module, const QString& name,
                                     bool& notFound) const;
    // The datasets the hub may walk, by name; here none.
    virtual QList<QPair<QString, zq::db::DataSet*>>
    hubDataSets(zq::statements::TdmCachedAruBaas& module) const;

private:
    QString m_code;
    QString m_caption;
    bool m_comparisonBeforePeriodStart;
};

// The annex launch: "_SKIP_PARAMS_DIALOG" in the list (removed from it)
// accepts the dialog in code, "cbVordlusPeriood" "true" shows the comparison
// period (always shown without a list); after OK the module is computed and
// shown in its window, or, when the dialog was skipped, left to the value
// cache that asked for it or to the automation hub. Nothing without an open
// company; a cancelled dialog does nothing.
// The launch is shared with the automation hub's holder of a module left to
// it, which asks the launch for the module's values.
void LaunchAnnex(TfmMain& main, std::shared_ptr<const TAnnexLaunch> launch, QStringList* params);

// "Müügitulu (lisa 32)".
void ShowMyygiTulu(TfmMain& main, QStringList* params = nullptr);

// An annex the statements' value cache runs without a dialog when a formula
// refers to one of its values: the launcher is called with the statement's
// parameter list (holding "_SKIP_PARAMS_DIALOG"). Answers true, so that an
// annex's file registers its launcher where it stands:
//     [[maybe_unused]] const bool lisa43 = RegisterAnnexCacheLauncher("XBRL_LISA_43", &ShowSeotudOsapooled);
bool RegisterAnnexCacheLauncher(const QString& kind,
                                std::function<void(TfmMain&, QStringList* params)> launch);
// Gives the value cache of a statement session the registered annex
// launchers (the session holder calls it for each new session).
void InstallAnnexCacheLaunchers(TfmMain& main, zq::statements::KujuAruCacheHost& host);

} // namespace zq::finance
