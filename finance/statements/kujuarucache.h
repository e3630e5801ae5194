#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zq::statements {

class KujuAruCacheHost;

inline const QString kKujuAru = QStringLiteral("KUJUARU");
inline const QString kOmaYld = QStringLiteral("OMA_YLD");
inline const QString kAruId = QStringLiteral("ARU_ID");
inline const QString kSkipParamsDialog = QStringLiteral("_SKIP_PARAMS_DIALOG");

// "name=value" lines of a run-parameter list.
QString paramValue(const QStringList& params, const QString& name);
void setParamValue(QStringList& params, const QString& name, const QString& value);

// A report module whose values the value cache hands out: a statement, or
// an annex of the annual report.
class TdmCachedAruBaas {
public:
    explicit TdmCachedAruBaas(KujuAruCacheHost& host, QString kind = kKujuAru);
    virtual ~TdmCachedAruBaas() = default;
    TdmCachedAruBaas(const TdmCachedAruBaas&) = delete;
    TdmCachedAruBaas& operator=(const TdmCachedAruBaas&) = delete;

    // The value of a variable of the report; found false when it has none.
    virtual double GetValue(const QString& variable, bool& found);
    // Stores the key numbers and registers with the host's cache.
    void Register(int first, int second);
    // Unregisters with the stored numbers. A non-owner that is not kept is
    // freed by the cache: the caller must not touch the module afterwards.
    void Unregister(bool keep);
    // Leaves the running cache without being freed by it (a failed run whose
    // caller frees the module, or a module a window takes over).
    void Detach();
    // Whether the running cache holds this module under its numbers.
    bool InCache() const;

    KujuAruCacheHost& host() const { return m_host; }
    QString kind;
    QStringList params;
    int keyFirst = 0;
    int keySecond = 0;
    // Set by a run that hands the module to the running cache: a later run of
    // the same report in the period replaces it there and the cache frees it.
    bool cacheOwned = false;
    // Set by a launcher that computed the module without a window: the
    // automation hub's release notice frees it.
    bool releaseWithHub = false;

private:
    KujuAruCacheHost& m_host;
};

QString KujuAruCacheKey(const QString& kind, int first, int second);
// True when the text is a reference Oma12:R5:Sum1 (kind, id, variable, own flag).
bool ParseKujuAruRef(const QString& text, QString& kind, int& aruId, QString& variable, int& omaYld);

class TExtKujuAruCacheBase {
public:
    virtual ~TExtKujuAruCacheBase() = default;
    virtual double GetValue(const QString& kind, int aruId, bool& found, const QString& variable, int omaYld);
};

// The reports of one cache period, each calculated once with the owner's
// parameters.
class TExtKujuAruCache : public TExtKujuAruCacheBase {
public:
    explicit TExtKujuAruCache(KujuAruCacheHost& host);
    ~TExtKujuAruCache() override;

    double GetValue(const QString& kind, int aruId, bool& found, const QString& variable,
                    int omaYld) override;
    void RunReport(const QString& kind, const QStringList& params);
    void Add(TdmCachedAruBaas* module, int first, int second);
    // True when the period ended (the owner unregistered).
    bool Remove(TdmCachedAruBaas* module, int first, int second, bool keep);
    // Forgets the module's entry without freeing it.
    void Detach(TdmCachedAruBaas* module, int first, int second);
    void Close();

    TdmCachedAruBaas* owner() const { return m_owner; }
    bool hasEntry(const QString& key) const { return find(key) >= 0; }
    TdmCachedAruBaas* module(const QString& key) const;

    // The currency check of the statement sums, once per cache period.
    bool currencyCheckDone = false;
    bool otherCurrencyRows = false;
    bool ratesDiffer = false;

private:
    int find(const QString& key) const;

    KujuAruCacheHost& m_host;
    bool m_hasList = false;
    std::vector<std::pair<QString, TdmCachedAruBaas*>> m_entries;
    TdmCachedAruBaas* m_owner = nullptr;
};

// The program's holder of the running value cache; the finance main window
// owns one and hands it to its statement modules. Only one cache runs at a
// time.
class KujuAruCacheHost {
public:
    KujuAruCacheHost();
    ~KujuAruCacheHost();
    KujuAruCacheHost(const KujuAruCacheHost&) = delete;
    KujuAruCacheHost& operator=(const KujuAruCacheHost&) = delete;

    // Runs a missing report of the kind with the parameter list, without a
    // dialog (the finance main window's launchers).
    using Launcher = std::function<void(const QString& kind, const QStringList& params)>;
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    const Launcher& launcher() const { return m_launcher; }
    // The launcher of one other report kind (an annex of the annual report);
    // it runs that kind in place of the general launcher.
    void setKindLauncher(const QString& kind, Launcher launcher);
    // The kind's own launcher, else the general one.
    const Launcher& launcherFor(const QString& kind) const;

    void AlustaKujuAruCache(const QStringList& params);
    double GetKujuAruCacheValue(const QString& reference, bool* found = nullptr);
    void LopetaKujuAruCache();
    void KujuAruCacheRegister(TdmCachedAruBaas* module, int first, int second);
    void KujuAruCacheUnregister(TdmCachedAruBaas* module, int first, int second, bool keep);

    TExtKujuAruCache* running() const { return m_running.get(); }
    // The anchor of the latest explicit period (kept until the host goes).
    TdmCachedAruBaas* anchor() const { return m_anchors.empty() ? nullptr : m_anchors.back().get(); }

private:
    friend class TExtKujuAruCache;
    std::unique_ptr<TExtKujuAruCache> m_running;
    std::vector<std::unique_ptr<TdmCachedAruBaas>> m_anchors;
    Launcher m_launcher;
    std::vector<std::pair<QString, Launcher>> m_kindLaunchers;
};

} // namespace zq::statements
