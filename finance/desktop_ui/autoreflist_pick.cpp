/*
 * Puts the open-items list window behind the lookup broker's interface. The broker gets a factory;
 * each window it makes takes the search arguments, runs the query, shows the list modally and
 * hands back the chosen item. All windows from one installation share one run state, which carries
 * over from pick to pick.
 */
#include "finance/desktop_ui/autoreflist_pick.h"
#include "finance/desktop_ui/fmautoreflist.h"

#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"
#include "ui/lookup/otsija_viide.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

#include <memory>

namespace zq::finance {

namespace {

class TAutoRefListPick : public zq::lookup::TAutoRefListWindow {
public:
    TAutoRefListPick(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     zq::db::Transaction& tr, TAutoRefListRunState& runState)
        : m_dm(dm)
        , m_list(services, dm, nullptr, &tr, false, 0) {
        // Only the address is passed on, so the run state must outlive the list.
        m_list.RunState = &runState;
        m_list.AfterConstruction();
    }
    // The query belongs to the data module and would stay open after the window. It is closed here
    // and not at the end of Show, which may be called again on the same window.
    ~TAutoRefListPick() override {
        if (m_dm.quAutoRef().isActive())
            m_dm.quAutoRef().close();
    }

    // The arguments must be set before RunQuery, and LocateTyped needs the rows that it loads. The
    // choice is filled only on acceptance; with any other result it stays as the caller gave it.
    int Show(const zq::lookup::TAutoRefListArgs& args, zq::lookup::TAutoRefChoice& choice) override {
        m_list.KontoNr = args.kontoNr;
        m_list.AllkontoNr = args.allkontoNr;
        m_list.ValKood = args.reaVal;
        m_list.OtsitavSumma = args.summa;
        m_list.OtsitavVal = args.kandeVal;
        m_list.SetKind(args.mode);
        m_list.HeadId = args.headId;
        m_list.ReaId = args.reaId;
        m_list.Valikud = args.valitud;
        if (args.showKoguVolaSaldo)
            m_list.ShowAsetaKoguVolaSaldo(args.koguVolaSaldo);
        m_list.KursiKuupaev = args.kuupaev;
        m_list.RunQuery(true);
        // The explanation selects items, which only a list of several takes.
        const bool filter = !args.makseSelgitus.isEmpty() && args.valitud;
        m_list.SetMakseSelgitusFilter(filter, args.makseSelgitus);
        m_list.LocateTyped(args.typed);
        const int closed = m_list.exec();
        if (closed == QDialog::Accepted) {
            choice.arveId = m_list.ResultKey.trimmed();
            choice.kontoNr = m_list.KontoNrOut;
            choice.valKood = m_list.ValKood;
            choice.volg = m_list.Volg;
            choice.dims = m_list.Dims;
            choice.tegevusalaKood = m_list.TegevusalaKood;
            choice.emtakKood = m_list.EmtakKood;
            choice.koguVolaSaldo = m_list.IsAsetaKoguVolaSaldo();
        }
        return closed;
    }

private:
    zq::ledger::TdmZQMainData& m_dm;
    TfmAutoRefList m_list;
};

} // namespace

void installAutoRefList(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    // The factory holds a share of the run state, which thus lives as long as the broker keeps the
    // factory. The data module and the services are held as plain pointers and must outlive it.
    auto runState = std::make_shared<TAutoRefListRunState>();
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    zq::ui::TWindowServices* s = &services;
    broker.AutoRefList =
        [dm, s, runState](zq::db::Transaction& tr) -> std::unique_ptr<zq::lookup::TAutoRefListWindow> {
        return std::make_unique<TAutoRefListPick>(*s, *dm, tr, *runState);
    };
}

} // namespace zq::finance
