#include "registers/register_pickers_finance.h"

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmakkontotalist.h"
#include "registers/fmallkontolist.h"
#include "registers/fmarvedlist.h"
#include "registers/fmdoktypeslist.h"
#include "registers/fmkontoplaanlist.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmprojektidlist.h"
#include "registers/fmvaluutadlist.h"
#include "registers/register_list.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

using zq::ledger::TdmZQMainData;
using zq::ui::LookupRequest;
using zq::ui::TWindowServices;
using zq::util::_;

namespace zq::registers {

namespace {

// Every character a decimal digit; the empty text counts as digits too.
bool isAllDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

zq::db::Transaction& pickTransaction(LookupRequest& request, TdmZQMainData& dm) {
    return request.transaction ? *request.transaction : dm.trBaasAndmed();
}

// The typed text goes into the number edit when it is all digits, else into
// the name edit; the other edit is cleared. An empty text keeps what the list
// restored and runs no search.
void routeText(zq::ui::TfmListTransBaas& list, QLineEdit* number, QLineEdit* name, const QString& typed) {
    if (typed.isEmpty())
        return;
    QLineEdit* target = isAllDigits(typed) ? number : name;
    QLineEdit* other = target == number ? name : number;
    other->clear();
    target->setText(typed);
    target->setFocus();
    list.RunQuery(false);
}

// A visible list of the class is open already: the message, and no second one.
template <class List> bool listAlreadyOpen(const QString& message) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<List*>(w) && w->isVisible()) {
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, _(message), QString());
            return true;
        }
    return false;
}

// Runs the list modally; on OK the key (and name) are taken, otherwise
// nothing is written. The shared dataset is closed afterwards in every case.
template <class List> QString runList(List& list, LookupRequest& request, zq::db::DataSet& shared) {
    struct CloseShared {
        zq::db::DataSet& ds;
        ~CloseShared() {
            if (ds.isActive())
                ds.close();
        }
    } closer{shared};
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName.trimmed();
    return list.ResultKey.trimmed();
}

QString pickKonto(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request) {
    TfmKontoplaanList list(services, nullptr, &pickTransaction(request, dm), false, readOnlyRightMode(dm));
    list.AfterConstruction();
    // The chart is shown at once, also without a text: by the search the
    // list restored.
    if (const QString typed = request.searchText.trimmed(); typed.isEmpty())
        list.RunQuery(false);
    else
        routeText(list, list.searchNrEdit(), list.searchNameEdit(), typed);
    return runList(list, request, dm.quFKontoplaan());
}

QString pickAllkonto(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request,
                     const QString& kontoNr) {
    zq::db::Transaction& tr = pickTransaction(request, dm);
    TfmAllkontoList list(services, nullptr, readOnlyRightMode(dm), dm.GetKontoNimi(kontoNr, tr), kontoNr,
                         false, &tr);
    list.AfterConstruction();
    list.SetGroup(dm.GetKontoAkg(kontoNr, tr));
    // The account's sub-accounts are shown at once, also without a text.
    if (const QString typed = request.searchText.trimmed(); typed.isEmpty())
        list.RunQuery(false);
    else
        routeText(list, list.searchNrEdit(), list.searchNameEdit(), typed);
    return runList(list, request, dm.quAllkonto());
}

QString pickAllkontoOtsing(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request) {
    // Only chosen here, whatever the user may change elsewhere.
    TfmAKKontotaList list(services, nullptr, &pickTransaction(request, dm), false, kModeReadOnly);
    list.AfterConstruction();
    routeText(list, list.searchNrEdit(), list.searchNameEdit(), request.searchText.trimmed());
    return runList(list, request, dm.quAllkontoKontota());
}

QString pickValuuta(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request) {
    TfmValuutadList list(services, nullptr, &pickTransaction(request, dm), false, readOnlyRightMode(dm));
    list.AfterConstruction();
    if (const QString typed = request.searchText.trimmed(); !typed.isEmpty()) {
        list.setSearchCode(typed);
        list.RunQuery(false);
    }
    return runList(list, request, dm.quValuuta());
}

QString pickViide(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request,
                  const QString& proposedName) {
    TfmArvedList list(services, nullptr, &pickTransaction(request, dm), false, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.ShowDebtButtons(false);
    QString typed = request.searchText.trimmed();
    if (!proposedName.isEmpty()) {
        list.ProposedName = proposedName;
        if (typed.isEmpty())
            typed = proposedName;
    }
    routeText(list, list.searchIdEdit(), list.searchNameEdit(), typed);
    return runList(list, request, dm.quArve());
}

// The context id is the partner: only its contracts and those of no partner
// are offered, and the chosen contract's partner is handed back.
QString pickLeping(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request) {
    if (listAlreadyOpen<TfmLepingudList>(QStringLiteral("Lepingute nimekiri on juba avatud!")))
        return {};
    TfmLepingudList list(services, nullptr, &pickTransaction(request, dm), false, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.PartnerFilter = request.contextId > 0 ? request.contextId : 0;
    routeText(list, list.searchIdEdit(), list.searchNameEdit(), request.searchText.trimmed());
    const QString key = runList(list, request, dm.quLeping());
    if (!key.isEmpty() && list.PartnerFilter > 0)
        request.contextId = list.PartnerFilter;
    return key;
}

QString pickProjekt(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request) {
    if (listAlreadyOpen<TfmProjektidList>(QStringLiteral("Projektide nimekiri on juba avatud!")))
        return {};
    TfmProjektidList list(services, nullptr, &pickTransaction(request, dm), false, readOnlyRightMode(dm));
    list.AfterConstruction();
    routeText(list, list.searchIdEdit(), list.searchNameEdit(), request.searchText.trimmed());
    return runList(list, request, dm.quProjekt());
}

// The finance program's short form: the typed text is not used; every
// document type of the company is offered.
// The argument, when given, is the one document class offered.
QString pickDokTyyp(TWindowServices& services, TdmZQMainData& dm, LookupRequest& request, int dokKlass) {
    TfmDokTypesList list(services, dm, nullptr, dokKlass, nullptr, false, readOnlyRightMode(dm), false,
                         &pickTransaction(request, dm));
    list.AfterConstruction();
    list.RunQuery(false);
    return runList(list, request, dm.quDokTypes());
}

// Finds the one currency whose code or name is exactly the trimmed text. The
// statement is prepared once and the text is bound; the caller's transaction
// is only read in (one started here for the read is ended here).
class TValuutaResolver {
public:
    QString find(TdmZQMainData& dm, LookupRequest& request) {
        const QString typed = request.searchText.trimmed();
        // Longer than any code or name: names nothing.
        if (typed.isEmpty() || typed.size() > kLongestText)
            return {};
        zq::db::Transaction& tr = pickTransaction(request, dm);
        // A company opened again comes with a connection of its own.
        if (m_query && m_attachment != tr.database().handle())
            m_query.reset();
        m_attachment = tr.database().handle();
        if (!m_query)
            m_query = std::make_unique<zq::db::Query>(
                tr,
                QStringLiteral(
                    "SELECT VAL_KOOD, NIMI FROM VALUUTAD WHERE VAL_KOOD = CAST(:TEXT AS VARCHAR(200)) UNION "
                    "SELECT VAL_KOOD, NIMI FROM VALUUTAD WHERE NIMI = CAST(:TEXT AS VARCHAR(200))"));
        m_query->setTransaction(tr);
        zq::db::TransactionScope scope(tr);
        m_query->setParam(QStringLiteral("TEXT"), typed);
        m_query->open();
        QString candidate, name;
        while (m_query->next()) {
            const QString code = m_query->value(0).toString().trimmed();
            if (!candidate.isEmpty() && code != candidate) {
                candidate.clear(); // two currencies: the user chooses
                break;
            }
            candidate = code;
            name = m_query->value(1).toString().trimmed();
        }
        m_query->close();
        scope.commit();
        if (!candidate.isEmpty())
            request.name = name;
        return candidate;
    }

private:
    static constexpr qsizetype kLongestText = 200; // the statement's cast
    std::unique_ptr<zq::db::Query> m_query;
    const void* m_attachment = nullptr;
};

// The references list of the reference pick of journal-entry rows: made
// once per pick, so a search the user ran stays while the pick goes on.
class TArvedListPick : public zq::lookup::TViitedListWindow {
public:
    TArvedListPick(TWindowServices& services, TdmZQMainData& dm, zq::db::Transaction& tr)
        : m_dm(dm)
        , m_list(services, nullptr, &tr, false, readOnlyRightMode(dm)) {
        m_list.AfterConstruction();
    }
    ~TArvedListPick() override {
        if (m_dm.quArve().isActive())
            m_dm.quArve().close();
    }
    int Show(const zq::lookup::TViitedListArgs& args, QString& key) override {
        if (!args.proposedName.isEmpty()) {
            m_list.ProposedName = args.proposedName;
            m_list.ProposedKliendiViide = args.proposedViitenumber;
            m_list.ProposedAllkontoNr = args.allkontoNr;
        }
        m_list.ShowDebtButtons(args.debtButtons);
        routeText(m_list, m_list.searchIdEdit(), m_list.searchNameEdit(), args.typed);
        const int closed = m_list.exec();
        if (closed == QDialog::Accepted)
            key = m_list.ResultKey.trimmed();
        return closed;
    }

private:
    TdmZQMainData& m_dm;
    TfmArvedList m_list;
};

} // namespace

void installFinanceRegisterPickers(zq::lookup::TdmOtsija& broker, TWindowServices& services) {
    TdmZQMainData* dm = &broker.MainData();
    auto* s = &services;
    broker.setPicker(QStringLiteral("PickKonto"),
                     [dm, s](LookupRequest& r, const QString&) { return pickKonto(*s, *dm, r); });
    broker.setPicker(QStringLiteral("PickAllkonto"), [dm, s](LookupRequest& r, const QString& kontoNr) {
        return pickAllkonto(*s, *dm, r, kontoNr);
    });
    broker.setPicker(QStringLiteral("PickAllkontoOtsing"),
                     [dm, s](LookupRequest& r, const QString&) { return pickAllkontoOtsing(*s, *dm, r); });
    broker.setPicker(QStringLiteral("PickValuuta"),
                     [dm, s](LookupRequest& r, const QString&) { return pickValuuta(*s, *dm, r); });
    auto resolver = std::make_shared<TValuutaResolver>();
    broker.setPicker(QStringLiteral("FindValuuta"), [dm, s, resolver](LookupRequest& r, const QString&) {
        const QString found = resolver->find(*dm, r);
        return found.isEmpty() ? pickValuuta(*s, *dm, r) : found;
    });
    broker.setPicker(QStringLiteral("PickViide"), [dm, s](LookupRequest& r, const QString& proposedName) {
        return pickViide(*s, *dm, r, proposedName);
    });
    broker.ViitedList = [dm, s](zq::db::Transaction& tr) -> std::unique_ptr<zq::lookup::TViitedListWindow> {
        return std::make_unique<TArvedListPick>(*s, *dm, tr);
    };
    broker.setPicker(QStringLiteral("PickLeping"),
                     [dm, s](LookupRequest& r, const QString&) { return pickLeping(*s, *dm, r); });
    broker.setPicker(QStringLiteral("PickDokTyyp"), [dm, s](LookupRequest& r, const QString& dokKlass) {
        return pickDokTyyp(*s, *dm, r, dokKlass.toInt());
    });
    broker.setPicker(QStringLiteral("PickProjekt"),
                     [dm, s](LookupRequest& r, const QString&) { return pickProjekt(*s, *dm, r); });
}

} // namespace zq::registers
