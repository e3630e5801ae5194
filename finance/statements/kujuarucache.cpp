/*
 * Hands out figures of calculated reports by textual reference and runs a report that is not there
 * yet. The host parses the reference and the running cache looks the module up by its key; on a
 * miss a launcher runs the report with the owner's parameters, and the new module must register
 * through the host for the second lookup to find it. The first module registered becomes the
 * owner. The period lasts until the owner unregisters: the host then destroys the cache, which
 * frees the other modules.
 */
#include "finance/statements/kujuarucache.h"

namespace zq::statements {

namespace {

struct RefPrefix {
    const char* prefix;
    const char* kind;
    int omaYld;
};

// Tested in this order; a prefix matches only at the first character.
constexpr RefPrefix kPrefixes[] = {
    {"Yld", "KUJUARU", 0},
    {"Oma", "KUJUARU", 1},
    {"XBRL_LISA_32", "XBRL_LISA_32", 0},
    {"XBRL_LISA_8", "XBRL_LISA_8", 0},
    {"XBRL_LISA_9", "XBRL_LISA_9", 0},
    {"XBRL_LISA_43", "XBRL_LISA_43", 0},
};

} // namespace

QString paramValue(const QStringList& params, const QString& name) {
    const QString head = name + u'=';
    for (const QString& line : params)
        if (line.startsWith(head, Qt::CaseInsensitive))
            return line.mid(head.size());
    return {};
}

// Overwrites the first line whose name matches in any case, using the caller's spelling of the
// name, or appends a line. Setting OMA_YLD to 1 turns "oma_yld=0" into "OMA_YLD=1".
void setParamValue(QStringList& params, const QString& name, const QString& value) {
    const QString head = name + u'=';
    for (QString& line : params)
        if (line.startsWith(head, Qt::CaseInsensitive)) {
            line = head + value;
            return;
        }
    params << head + value;
}

QString KujuAruCacheKey(const QString& kind, int first, int second) {
    return kind + u':' + QString::number(first) + u':' + QString::number(second);
}

// Oma12:R5:Sum1 matches Oma, so the id is the text from position 3 to the first colon, 12, and the
// variable is all that follows it, R5:Sum1. A missing or non-numeric id becomes 0 and still counts
// as a reference; on false the outputs keep their old values.
bool ParseKujuAruRef(const QString& text, QString& kind, int& aruId, QString& variable, int& omaYld) {
    const RefPrefix* match = nullptr;
    for (const RefPrefix& p : kPrefixes)
        if (text.startsWith(QLatin1String(p.prefix))) {
            match = &p;
            break;
        }
    if (!match)
        return false;
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return false;
    const qsizetype start = qstrlen(match->prefix);
    bool ok = false;
    const int id = colon > start ? text.mid(start, colon - start).toInt(&ok) : 0;
    kind = QLatin1String(match->kind);
    aruId = ok ? id : 0;
    variable = text.mid(colon + 1);
    omaYld = match->omaYld;
    return true;
}

// --- modules --------------------------------------------------------------

TdmCachedAruBaas::TdmCachedAruBaas(KujuAruCacheHost& host, QString kind_)
    : kind(std::move(kind_))
    , m_host(host) {}

double TdmCachedAruBaas::GetValue(const QString&, bool& found) {
    found = false;
    return 0.0;
}

void TdmCachedAruBaas::Register(int first, int second) {
    keyFirst = first;
    keySecond = second;
    m_host.KujuAruCacheRegister(this, first, second);
}

void TdmCachedAruBaas::Unregister(bool keep) {
    m_host.KujuAruCacheUnregister(this, keyFirst, keySecond, keep);
}

void TdmCachedAruBaas::Detach() {
    if (TExtKujuAruCache* cache = m_host.running())
        cache->Detach(this, keyFirst, keySecond);
}

bool TdmCachedAruBaas::InCache() const {
    const TExtKujuAruCache* cache = m_host.running();
    return cache && cache->module(KujuAruCacheKey(kind, keyFirst, keySecond)) == this;
}

double TExtKujuAruCacheBase::GetValue(const QString&, int, bool& found, const QString&, int) {
    found = false;
    return 0.0;
}

// --- the cache ------------------------------------------------------------

TExtKujuAruCache::TExtKujuAruCache(KujuAruCacheHost& host)
    : m_host(host) {}

// Slots emptied by Remove are null and the owner belongs to its holder; every other module still
// listed is freed here, whether or not cacheOwned is set.
TExtKujuAruCache::~TExtKujuAruCache() {
    for (auto& [key, module] : m_entries)
        if (module && module != m_owner)
            delete module;
}

int TExtKujuAruCache::find(const QString& key) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

TdmCachedAruBaas* TExtKujuAruCache::module(const QString& key) const {
    const int i = find(key);
    return i >= 0 ? m_entries[static_cast<size_t>(i)].second : nullptr;
}

double TExtKujuAruCache::GetValue(const QString& kind, int aruId, bool& found, const QString& variable,
                                  int omaYld) {
    found = false;
    if (!m_hasList)
        return 0.0;
    // The key, not an index, survives the adds of a nested run.
    const QString key = KujuAruCacheKey(kind, aruId, omaYld);
    // Asks whether the key exists, not whether it holds a module: a slot that Remove emptied keeps
    // its key, so that report is not run again in this period. The run gets a copy of the
    // parameters, so the owner's list stays the same for the next miss.
    if (find(key) < 0 && m_owner && m_owner->kind == kKujuAru) {
        QStringList params = m_owner->params;
        setParamValue(params, kOmaYld, QString::number(omaYld));
        setParamValue(params, kAruId, QString::number(aruId));
        setParamValue(params, kSkipParamsDialog, QStringLiteral("1"));
        RunReport(kind, params);
    }
    TdmCachedAruBaas* m = module(key);
    if (!m)
        return 0.0;
    return m->GetValue(variable, found);
}

void TExtKujuAruCache::RunReport(const QString& kind, const QStringList& params) {
    // Annexes 8 and 9 are never run on a miss: their values exist only when
    // their modules registered earlier in the period.
    if (kind != kKujuAru && kind != QStringLiteral("XBRL_LISA_32") && kind != QStringLiteral("XBRL_LISA_43"))
        return;
    if (const KujuAruCacheHost::Launcher& launch = m_host.launcherFor(kind))
        launch(kind, params);
}

void TExtKujuAruCache::Add(TdmCachedAruBaas* module, int first, int second) {
    const QString key = KujuAruCacheKey(module->kind, first, second);
    if (!m_hasList) {
        m_hasList = true;
        m_owner = module;
    }
    const int i = find(key);
    if (i < 0) {
        m_entries.emplace_back(key, module);
        return;
    }
    TdmCachedAruBaas*& slot = m_entries[static_cast<size_t>(i)].second;
    // Frees a replaced module only when a run gave it to the cache; any other is left to whoever
    // holds it. Registering the same module again must not free it.
    if (slot && slot != module && slot != m_owner && slot->cacheOwned)
        delete slot;
    slot = module;
}

bool TExtKujuAruCache::Remove(TdmCachedAruBaas* module, int first, int second, bool keep) {
    if (m_entries.empty())
        return false;
    if (module == m_owner)
        return true; // the destructor frees every module but the owner
    if (keep)
        return false;
    const int i = find(KujuAruCacheKey(module->kind, first, second));
    if (i >= 0 && m_entries[static_cast<size_t>(i)].second == module) {
        // Cleared before the delete so that no lookup can reach the dying module. The key stays
        // behind, whereas Detach erases the entry and so lets a later miss run the report again.
        m_entries[static_cast<size_t>(i)].second = nullptr;
        delete module;
    }
    return false;
}

void TExtKujuAruCache::Detach(TdmCachedAruBaas* module, int first, int second) {
    if (module == m_owner)
        return;
    const int i = find(KujuAruCacheKey(module->kind, first, second));
    if (i >= 0 && m_entries[static_cast<size_t>(i)].second == module)
        m_entries.erase(m_entries.begin() + i);
}

// Ends up destroying this object: Unregister reaches Remove, which answers true for the owner, and
// the host resets the cache. No member may be touched after the call.
void TExtKujuAruCache::Close() {
    if (m_owner)
        m_owner->Unregister(true);
}

// --- the host -------------------------------------------------------------

KujuAruCacheHost::KujuAruCacheHost() = default;

// Members are destroyed in reverse order of declaration, which would take the launchers and
// anchors before the cache; the reset lets the cache free its modules while these still exist.
KujuAruCacheHost::~KujuAruCacheHost() {
    m_running.reset();
}

void KujuAruCacheHost::setKindLauncher(const QString& kind, Launcher launcher) {
    for (auto& [k, l] : m_kindLaunchers)
        if (k == kind) {
            l = std::move(launcher);
            return;
        }
    m_kindLaunchers.emplace_back(kind, std::move(launcher));
}

const KujuAruCacheHost::Launcher& KujuAruCacheHost::launcherFor(const QString& kind) const {
    for (const auto& [k, l] : m_kindLaunchers)
        if (k == kind && l)
            return l;
    return m_launcher;
}

// Does nothing while a cache runs, so the new parameters are then ignored. Otherwise the anchor,
// keyed KUJUARU:-1:-1, registers first and becomes the owner; the cache holds only a raw pointer
// to it, so m_anchors keeps it alive.
void KujuAruCacheHost::AlustaKujuAruCache(const QStringList& params) {
    if (m_running)
        return;
    auto anchor = std::make_unique<TdmCachedAruBaas>(*this, kKujuAru);
    anchor->params = params;
    TdmCachedAruBaas* raw = anchor.get();
    m_anchors.push_back(std::move(anchor));
    raw->Register(-1, -1);
}

double KujuAruCacheHost::GetKujuAruCacheValue(const QString& reference, bool* found) {
    bool f = false;
    double result = 0.0;
    QString kind, variable;
    int id = 0, oma = 0;
    if (m_running && ParseKujuAruRef(reference, kind, id, variable, oma))
        result = m_running->GetValue(kind, id, f, variable, oma);
    if (found)
        *found = f;
    return result;
}

void KujuAruCacheHost::LopetaKujuAruCache() {
    if (m_running)
        m_running->Close();
}

// Only a KUJUARU module can start a cache, and as the first one added it becomes the owner. A
// module of another kind is ignored when no cache runs.
void KujuAruCacheHost::KujuAruCacheRegister(TdmCachedAruBaas* module, int first, int second) {
    if (!m_running && module->kind == kKujuAru)
        m_running = std::make_unique<TExtKujuAruCache>(*this);
    if (m_running)
        m_running->Add(module, first, second);
}

void KujuAruCacheHost::KujuAruCacheUnregister(TdmCachedAruBaas* module, int first, int second, bool keep) {
    if (m_running && m_running->Remove(module, first, second, keep))
        m_running.reset();
}

} // namespace zq::statements
