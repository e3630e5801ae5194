/*
 * Runs an annex report from its parameter dialog to its result. LaunchAnnex fills a set of values
 * from the dialog, has a TAnnexLaunch make and compute the module, and then passes the module on
 * to a window, to the value cache that asked for it, or to a holder object under the main window
 * that serves the automation hub. A skip flag in the parameter list accepts the dialog in code and
 * leaves out the window. Links and the value cache reach the same launchers through the
 * registrations, each with its own copy of the list.
 */
#include "finance/shell/main_menu_annexes.h"

#include "core/db/memdataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/esindajawrap.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_annexes_related.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements/kujuarucache.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/myygituluaru.h"
#include "finance/tax_ui/fmmyygituluaru.h"
#include "finance/tax_ui/fmtytarsidusaruparams.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmmdibaas.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <vector>

namespace zq::finance {

using zq::statements::TdmCachedAruBaas;
using zq::util::_;

namespace {

struct TCacheLauncher {
    QString kind;
    std::function<void(TfmMain&, QStringList*)> launch;
};

// The list lives inside the function so that registrations run by static initialisers in other
// files find it ready, whichever file is initialised first.
QList<TCacheLauncher>& cacheLaunchers() {
    static QList<TCacheLauncher> launchers;
    return launchers;
}

// The modules computed for the automation hub without a window, each with
// its representative and datasets at the hub; the main window keeps them
// until the hub lets one go.
class TAnnexHubModules : public QObject {
public:
    explicit TAnnexHubModules(QObject* owner)
        : QObject(owner) {
        // leaveToHub finds the holder by this name.
        setObjectName(QStringLiteral("AnnexHubModules"));
    }
    ~TAnnexHubModules() override {
        // The wrappers refer to their modules' datasets: they go first.
        for (Entry& e : m_entries) {
            e.datasets.clear();
            e.wrap.reset();
        }
    }

    // Takes over the module and builds what the hub needs in order of dependence: the answers
    // point to the module, the representative to the answers, the dataset wrappers to the
    // representative.
    void add(TfmMain& main, std::shared_ptr<const TAnnexLaunch> launch,
             std::unique_ptr<TdmCachedAruBaas> module) {
        Entry e;
        e.module = std::move(module);
        e.answers = std::make_unique<TAnswers>(*this, *e.module, std::move(launch));
        e.wrap = std::make_unique<zq::banking::TDMEsindajaWrap>(main.hub(), e.answers.get());
        // Without the hub nobody can ask for the module.
        if (e.wrap->Object().IsEmpty())
            return;
        // From here on the answers respond; before this the value requests return without doing
        // anything.
        e.answers->wrap = e.wrap.get();
        // launch was moved into the answers above, so it has to be read from there.
        for (const auto& [name, ds] : e.answers->launch->hubDataSets(*e.module))
            e.datasets.push_back(std::make_unique<zq::banking::TDSEsindajaWrap>(e.wrap.get(), ds, name));
        // The parts hold plain pointers to one another. They stay good when the entry moves,
        // because each part lives on the heap behind its own unique_ptr.
        m_entries.push_back(std::move(e));
    }

    int count() const { return int(m_entries.size()); }

private:
    // One module's answers to the hub: its values by name through the
    // launch, and its release.
    class TAnswers final : public zq::banking::TDMEsindajaAllikas {
    public:
        TAnswers(TAnnexHubModules& owner, TdmCachedAruBaas& module,
                 std::shared_ptr<const TAnnexLaunch> launch)
            : self(&owner)
            , m(&module)
            , launch(std::move(launch)) {}

        void GetFieldAsDouble(const QString& name) override {
            if (!wrap)
                return;
            // Starts as true, so a launch that leaves the flag alone counts as not having the
            // name.
            bool notFound = true;
            const double value = launch->hubFieldAsDouble(*m, name, notFound);
            answer(*wrap, notFound, [&] { wrap->SetResultAsDouble(value); });
        }
        void GetFieldAsString(const QString& name) override {
            // An annex that serves no texts gives no reply at all, not even NotFound.
            if (!wrap || !launch->hubServesTexts())
                return;
            bool notFound = true;
            const QString value = launch->hubFieldAsString(*m, name, notFound);
            answer(*wrap, notFound, [&] { wrap->SetResultAsString(value); });
        }
        void Vabasta() override {
            // The notice comes from inside the wrapper: it goes afterwards.
            if (self && m->releaseWithHub)
                QMetaObject::invokeMethod(
                    self,
                    [self = self, m = m] {
                        // The lambda works with its own copies, since the answers object is itself
                        // part of the entry being removed. The QPointer is null if the holder went
                        // away before the queued call ran.
                        if (self)
                            self->remove(m);
                    },
                    Qt::QueuedConnection);
        }

        QPointer<TAnnexHubModules> self;
        // Not owned; the module belongs to the same entry.
        TdmCachedAruBaas* m;
        std::shared_ptr<const TAnnexLaunch> launch;
        // The representative asking; until it is known nothing is answered.
        zq::banking::TDMEsindajaWrap* wrap = nullptr;
    };

    // Members are destroyed from the last to the first, so each part goes before the ones it
    // points to. Keep the order when adding a member.
    struct Entry {
        std::unique_ptr<TdmCachedAruBaas> module;
        std::unique_ptr<TAnswers> answers;
        std::unique_ptr<zq::banking::TDMEsindajaWrap> wrap;
        std::vector<std::unique_ptr<zq::banking::TDSEsindajaWrap>> datasets;
    };

    // The value goes in before the code Done; for an unknown name only the code is set.
    static void answer(zq::banking::TDMEsindajaWrap& wrap, bool notFound,
                       const std::function<void()>& value) {
        if (notFound) {
            wrap.SetResultCode(int(zq::banking::DsResult::NotFound));
            return;
        }
        value();
        wrap.SetResultCode(int(zq::banking::DsResult::Done));
    }

    // m serves as a key and is only compared; when no entry holds it, nothing happens.
    void remove(TdmCachedAruBaas* m) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->module.get() == m) {
                // Erasing may move the later entries down over this one, member by member with the
                // module first. That would free the module while its dataset wrappers and
                // representative still exist, so these go beforehand.
                it->datasets.clear();
                it->wrap.reset();
                m_entries.erase(it);
                return;
            }
    }

    std::vector<Entry> m_entries;
};

// Takes the skip flag out of the list: true when its value, as an integer,
// is not 0.
bool takeSkipFlag(QStringList& params) {
    const QString head = zq::statements::kSkipParamsDialog + u'=';
    for (qsizetype i = 0; i < params.size(); ++i)
        if (params[i].startsWith(head, Qt::CaseInsensitive)) {
            const QString value = params[i].mid(head.size());
            if (value.isEmpty())
                return false;
            // The line is taken out whatever its number, so the dialog does not get it among its
            // values.
            params.removeAt(i);
            // "1" gives true; "0" gives false, and so does a text such as "true", which converts
            // to 0.
            return value.trimmed().toInt() != 0;
        }
    return false;
}

void leaveToHub(TfmMain& main, std::shared_ptr<const TAnnexLaunch> launch,
                std::unique_ptr<TdmCachedAruBaas> module) {
    auto* holder =
        main.findChild<TAnnexHubModules*>(QStringLiteral("AnnexHubModules"), Qt::FindDirectChildrenOnly);
    // Made at the first module left to the hub and then shared by the later ones; the main window
    // frees it.
    if (!holder)
        holder = new TAnnexHubModules(&main);
    holder->add(main, std::move(launch), std::move(module));
}

void showWindow(TfmMain& main, QWidget* window, const QStringList& params) {
    auto* mdi = qobject_cast<zq::ui::TfmMDIBaas*>(window);
    // The parameters must be in place before AfterConstruction runs below.
    if (mdi)
        mdi->TSParams = std::make_unique<QStringList>(params);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // With a client area the window gets a frame that is deleted on closing too; without one it is
    // shown on its own.
    if (TMainClientArea* area = main.ClientArea()) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    if (mdi)
        mdi->AfterConstruction();
    window->show();
}

} // namespace

bool RegisterAnnexCacheLauncher(const QString& kind,
                                std::function<void(TfmMain&, QStringList* params)> launch) {
    // A kind has one launcher: registering it again replaces the function.
    for (TCacheLauncher& l : cacheLaunchers())
        if (l.kind == kind) {
            l.launch = std::move(launch);
            return true;
        }
    cacheLaunchers().append({kind, std::move(launch)});
    return true;
}

void InstallAnnexCacheLaunchers(TfmMain& main, zq::statements::KujuAruCacheHost& host) {
    // Each handler holds a copy of the launcher, so a later registration does not reach a host
    // already set up. The main window is held by reference and must outlive the handlers.
    for (const TCacheLauncher& l : cacheLaunchers())
        host.setKindLauncher(l.kind, [&main, launch = l.launch](const QString&, const QStringList& params) {
            QStringList list = params;
            launch(main, &list);
        });
}

double TAnnexLaunch::hubFieldAsDouble(TdmCachedAruBaas& module, const QString& name, bool& notFound) const {
    // The module reports found and the hub's side wants notFound, so the flag is turned round. The
    // value is returned either way and means something only when the name was found.
    bool found = false;
    const double value = module.GetValue(name, found);
    notFound = !found;
    return value;
}

// An annex with texts has to override this together with hubServesTexts, which keeps the hub's
// request from getting here.
QString TAnnexLaunch::hubFieldAsString(TdmCachedAruBaas&, const QString&, bool& notFound) const {
    notFound = true;
    return {};
}

QList<QPair<QString, zq::db::DataSet*>> TAnnexLaunch::hubDataSets(TdmCachedAruBaas&) const {
    return {};
}

void LaunchAnnex(TfmMain& main, std::shared_ptr<const TAnnexLaunch> launch, QStringList* params) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    // The flag is taken out before the dialog loads the list.
    const bool skip = params && takeSkipFlag(*params);
    // Without a list the comparison period is shown; with one, only when the list says "true".
    const bool vordlus = !params || zq::statements::paramValue(*params, QStringLiteral("cbVordlusPeriood")) ==
                                        QLatin1String("true");

    TAnnexValues values;
    {
        zq::tax::TfmTytarSidusAruParams dialog(*services, &dm->Preferences(), &main, launch->caption(),
                                               launch->code(), vordlus);
        dialog.LoadParams(params);
        // Accepts the dialog only if its values pass. In a run without the flag the result is not
        // Accepted yet, so the test below goes on to exec().
        if (skip)
            dialog.btOkClick();
        // A skipped dialog whose values do not pass is shown after all.
        if (dialog.result() != QDialog::Accepted && dialog.exec() != QDialog::Accepted)
            return;
        values.perAlgus = dialog.PerAlgus;
        values.perLopp = dialog.PerLopp;
        values.vordlusPeriood = dialog.VordlusPeriood;
        if (dialog.VordlusPeriood) {
            values.vpAlgus = dialog.VPAlgus;
            values.vpLopp = dialog.VPLopp;
        } else if (launch->comparisonBeforePeriodStart()) {
            // A period starting on 1 January gets 31 December of the year before as both
            // comparison dates, while vordlusPeriood stays false.
            values.vpAlgus = values.vpLopp = values.perAlgus.addDays(-1);
        }
        values.ymardTapsus = dialog.YmardTapsus;
        values.esitusValuuta = dialog.GetEsitusValuuta();
        // Collects the dialog's values as the list that serves as the module's parameters and the
        // window's link parameters.
        dialog.SaveParams(&values.params, false);
    }

    // Begins after the dialog's block has ended, so the user never fills in the dialog under a
    // wait cursor.
    zq::util::TMyHourGlassSQL wait;
    TAnnexContext context{main, *dm, *services, KujuAruSessionOf(main)};
    std::unique_ptr<TdmCachedAruBaas> module = launch->makeModule(context, values);
    module->params = values.params;
    // An exception from here reaches the caller, and the unique_ptr frees the module on the way.
    launch->compute(*module);
    if (skip) {
        // A module computed without a window frees itself when the
        // automation hub releases its representative.
        module->releaseWithHub = true;
        // The value cache that asked for the annex frees it with its period.
        if (module->InCache()) {
            // The cache is told that it owns the module before the pointer is let go here; without
            // release() the module would be freed twice.
            module->cacheOwned = true;
            module.release();
            return;
        }
        leaveToHub(main, std::move(launch), std::move(module));
        return;
    }
    // A window's module is its own, not the value cache's.
    module->Detach();
    // The window stays owned here until it is shown, so an exception in showWindow does not leak
    // it. After release() it is deleted when it closes.
    std::unique_ptr<QWidget> window(launch->makeWindow(context, std::move(module)));
    showWindow(main, window.get(), values.params);
    window.release();
}

// --- the sales-revenue annex ---------------------------------------------------

namespace {

// The launch for kind kXbrlLisa32. It keeps no state of its own between calls; what a run needs
// comes in through the context and the values.
class TMyygiTuluLaunch final : public TAnnexLaunch {
public:
    TMyygiTuluLaunch()
        : TAnnexLaunch(zq::tax::kXbrlLisa32, _("Müügitulu")) {}

    std::unique_ptr<TdmCachedAruBaas> makeModule(TAnnexContext& c, const TAnnexValues& v) const override {
        auto m = std::make_unique<zq::tax::TdmMyygiTuluAru>(c.session->host(), c.dm);
        m->PerAlgus = v.perAlgus;
        m->PerLopp = v.perLopp;
        m->VordlusPeriood = v.vordlusPeriood;
        // Without a comparison period the module's own dates are left as they are.
        if (v.vordlusPeriood) {
            m->VPAlgus = v.vpAlgus;
            m->VPLopp = v.vpLopp;
        }
        m->YmardTapsus = v.ymardTapsus;
        m->EsitusValuuta = v.esitusValuuta;
        return m;
    }
    // The cast holds because LaunchAnnex passes a launch only modules from its own makeModule.
    void compute(TdmCachedAruBaas& m) const override { static_cast<zq::tax::TdmMyygiTuluAru&>(m).Compute(); }
    QWidget* makeWindow(TAnnexContext& c, std::unique_ptr<TdmCachedAruBaas> m) const override {
        auto* window = new zq::tax::TfmMyygiTuluAru(c.services, code(), caption());
        // The module reads through the session, so the window keeps the session before it takes
        // over the module.
        window->keepSession(c.session);
        window->SetAruanne(static_cast<zq::tax::TdmMyygiTuluAru*>(m.release()));
        return window;
    }
    QList<QPair<QString, zq::db::DataSet*>> hubDataSets(TdmCachedAruBaas& base) const override {
        auto& m = static_cast<zq::tax::TdmMyygiTuluAru&>(base);
        QList<QPair<QString, zq::db::DataSet*>> sets;
        // These point into the module, so the wrappers made from them must be gone before the
        // module is.
        sets.append({QStringLiteral("Myyk_EL_Sise"), &m.Myyk_EL_Sise()});
        sets.append({QStringLiteral("Myyk_EL_Valja"), &m.Myyk_EL_Valja()});
        sets.append({QStringLiteral("Myyk_Takl"), &m.Myyk_Takl()});
        return sets;
    }
};

} // namespace

void ShowMyygiTulu(TfmMain& main, QStringList* params) {
    // Shared because the hub's holder may go on using the launch long after this call has
    // returned.
    LaunchAnnex(main, std::make_shared<TMyygiTuluLaunch>(), params);
}

namespace {

// A link's list is the launcher's own copy: the launcher takes the skip flag
// out of it.
void launchFromLink(const QStringList* params, const std::function<void(QStringList*)>& launch) {
    QStringList list = params ? *params : QStringList();
    // A null list stays null: LaunchAnnex shows the comparison period for it, which it would not
    // do for an empty list.
    launch(params ? &list : nullptr);
}

[[maybe_unused]] const bool lisa8Link =
    RegisterReportLinkCommand(QStringLiteral("XBRL_LISA_8"), [](TfmMain& main, const QStringList* params) {
        launchFromLink(params,
                       [&](QStringList* l) { ShowTytarSidusAru(main, QStringLiteral("XBRL_LISA_8"), l); });
    });
[[maybe_unused]] const bool lisa9Link =
    RegisterReportLinkCommand(QStringLiteral("XBRL_LISA_9"), [](TfmMain& main, const QStringList* params) {
        launchFromLink(params,
                       [&](QStringList* l) { ShowTytarSidusAru(main, QStringLiteral("XBRL_LISA_9"), l); });
    });
[[maybe_unused]] const bool lisa43Link =
    RegisterReportLinkCommand(QStringLiteral("XBRL_LISA_43"), [](TfmMain& main, const QStringList* params) {
        launchFromLink(params, [&](QStringList* l) { ShowSeotudOsapooled(main, l); });
    });
[[maybe_unused]] const bool lisa32Link =
    RegisterReportLinkCommand(QStringLiteral("XBRL_LISA_32"), [](TfmMain& main, const QStringList* params) {
        launchFromLink(params, [&](QStringList* l) { ShowMyygiTulu(main, l); });
    });
// Needs no launchFromLink, as InstallAnnexCacheLaunchers already gives the launcher a copy of the
// list.
[[maybe_unused]] const bool lisa32Cache =
    RegisterAnnexCacheLauncher(QStringLiteral("XBRL_LISA_32"), &ShowMyygiTulu);

} // namespace

} // namespace zq::finance
