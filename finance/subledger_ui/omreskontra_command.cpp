/*
 * Takes one sub-ledger from its menu command to a filled window. The filter dialog gives the
 * selection, a module is made for the ledger and layout chosen, the selection is copied into it
 * and its SQL is built, and only then is a window created, placed and told to read. The module
 * belongs to a local pointer until the window takes it over. An exception after the filter is
 * accepted is reported here and turned into a null result.
 */
#include "finance/subledger_ui/omreskontra_command.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/subledger/myyres.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/fmomresfil.h"
#include "finance/subledger_ui/fmomreskontra.h"
#include "finance/subledger_ui/fmomresref.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::subledger {

namespace {

// A typed date as the selection keeps it: completed the way the finance
// program reads dates, then dd.mm.yyyy; empty stays empty.
QString selectionDate(const QString& typed) {
    // A text of blanks counts as empty and leaves before the conversion, which raises on text it
    // cannot read as a date.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return zq::util::StrDateToSqlText(
        zq::ledger::normalizeDateTextWithSeparators(text, QStringLiteral(".-/,")));
}

// The ledger shows its transfer entries through the program's entry
// opening; the module owns it, as it outlives this command in its window.
class ContextKandeNaitaja final : public TResKandeNaitaja {
public:
    explicit ContextKandeNaitaja(zq::statements::TKanneOpener* kanne)
        : m_kanne(kanne) {}
    // Does nothing when no entry opener was given. The second argument is the version to open,
    // here 0.
    void naitaKanne(int headId) override {
        if (m_kanne)
            m_kanne->ShowKanne(headId, 0);
    }

private:
    zq::statements::TKanneOpener* m_kanne;
};

// Picks one of four modules from the ledger and the layout. The explicit base pointer in one
// branch of each choice is needed because the two derived pointers have no common type. The move
// of naitaja is written twice per choice, but only the chosen branch runs.
std::unique_ptr<TdmOMResBaas> makeModule(TReskontraContext& context, ReskontraLiik liik, bool byReference) {
    zq::ledger::TdmZQMainData& dm = context.dm;
    auto naitaja = std::make_unique<ContextKandeNaitaja>(context.kanne);
    if (liik == ReskontraLiik::Ostu)
        return byReference
                   ? std::unique_ptr<TdmOMResBaas>(std::make_unique<TdmOResRef>(dm, std::move(naitaja)))
                   : std::make_unique<TdmOMResBaas>(dm, std::move(naitaja));
    return byReference ? std::unique_ptr<TdmOMResBaas>(std::make_unique<TdmMyResRef>(dm, std::move(naitaja)))
                       : std::make_unique<TdmMyyRes>(dm, std::move(naitaja));
}

// Both the window and its frame delete themselves on close. With an area the frame becomes the
// window's parent, which the error path in RunReskontra relies on; without one the window stands
// alone.
void placeWindow(TReskontraContext& context, TfmOMReskontra& window) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    if (context.area) {
        QMdiSubWindow* frame = context.area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
}

} // namespace

void FillReskontraSelection(const TfmOMResFil& f, TdmOMResBaas& m) {
    m.KuupAlg = selectionDate(f.kuupAlg());
    m.KuupLopp = selectionDate(f.kuupLopp());
    m.KontoAlg = f.kontoAlg().trimmed();
    m.KontoLopp = f.kontoLopp().trimmed();
    m.AkAlg = f.akAlg().trimmed();
    m.AkLopp = f.akLopp().trimmed();
    m.ValAlg = f.valKood().trimmed();
    m.ValLopp = f.valKuni().trimmed();
    m.ArveAlg = f.arveAlg().trimmed();
    m.ArveLopp = f.arveLopp().trimmed();
    m.Valik = f.Valik();
    m.Sorteeri = f.Sorteeri();
    m.RefEraldi = f.arvedEraldi();
    // Contracts can be kept apart only together with invoices: with contracts ticked and invoices
    // not, this is false.
    m.LepingEraldi = f.lepingudEraldi() && f.arvedEraldi();
    // Currencies are kept apart whatever the filter says.
    m.ValEraldi = true;
    // Must follow the two date assignments above, as it passes on the converted texts and not what
    // was typed.
    m.SetReadKuupParams(m.KuupAlg, m.KuupLopp);
}

TfmOMReskontra* RunReskontra(TReskontraContext& context, ReskontraLiik liik) {
    if (!context.dm.isFirmaOpen())
        return nullptr;
    const bool ostu = liik == ReskontraLiik::Ostu;
    const QString title = ostu ? _("Ostureskontra") : _("Müügireskontra");
    const QString reportName = ostu ? QStringLiteral("OSTURESKONTRA") : QStringLiteral("MYYGIRESKONTRA");
    // The ledger's two switches of the report memory.
    const QString prefix = ostu ? QStringLiteral("cbOstureskontra") : QStringLiteral("cbMyygireskontra");
    // The filter keeps the address of this object, so it is declared first and destroyed after the
    // filter.
    const zq::statements::TPreferenceParamMemory memory(context.preferences, prefix,
                                                        prefix + QStringLiteral("Eraldi"));
    TfmOMResFil filter(context.services, context.owner, reportName,
                       ostu ? _("Ostureskontra tingimused") : _("Müügireskontra tingimused"), &memory);
    filter.LoadParams(nullptr);
    if (filter.exec() != QDialog::Accepted)
        return nullptr;

    // Turns null by itself once the window is destroyed, so both the error path and the final test
    // can look at it after the window may have closed. A closed window can still exist for a while
    // until its delayed deletion runs, hence the extra isVisible test at the end.
    QPointer<TfmOMReskontra> window;
    std::unique_ptr<TdmOMResBaas> data;
    try {
        const bool byReference = filter.arvedEraldi();
        data = makeModule(context, liik, byReference);
        FillReskontraSelection(filter, *data);
        // Needs the finished selection. A failure here or in the date conversion leaves no window
        // to clean up.
        data->BuildSql();
        // release() ends the local pointer's hold on the module, which from here on belongs to the
        // window.
        if (byReference)
            window = new TfmOMResRef(context.services, nullptr, data.release(), context.kanne);
        else
            window = new TfmOMReskontra(context.services, nullptr, data.release(), context.kanne);
        window->SeaPealkiri(title);
        window->TSActionId = reportName;
        if (!window->TSParams)
            window->TSParams = std::make_unique<QStringList>();
        // The list is emptied first so that it holds just the values of this filter.
        window->TSParams->clear();
        filter.SaveParams(window->TSParams.get());
        placeWindow(context, *window);
        // Comes after placing, as the read may close the window again when it finds nothing.
        window->RefreshData();
    } catch (...) {
        // Deleting the frame deletes the window inside it. A window that failed before it was
        // placed, or that has no area, has no frame and is deleted directly.
        if (window) {
            auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            if (frame)
                delete frame;
            else
                delete window.data();
        }
        zq::util::reportCurrentException();
        return nullptr;
    }
    // An empty result closed the window.
    return window && window->isVisible() ? window.data() : nullptr;
}

} // namespace zq::subledger
