/*
 * Turns the transactions a plug-in finds for one mapping row into saved entries, one after
 * another. postMappingRow loads the transaction type, walks the plug-in's transactions and has the
 * header variables filled for each; postTransaction then chooses between a new entry, a replaced
 * one and none, and runs Konteeri, which draws its values through RowVars. The run object carries
 * what these steps share: the library handle, the session id and the posted count. Refused
 * transactions let the loop go on, while an EZQError escaping postTransaction ends it.
 */
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanneimport_run.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <QCoreApplication>

// Imported transactions posted at once: each becomes an entry built by the
// posting description of its mapping row's transaction type, with the
// plug-in filling the description's variables group by group. An entry that
// does not post completely is cancelled, so a failure never leaves half an
// entry; the plug-in is told only of entries that were posted.

using namespace zq::util;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::journal::ContInpVarList;

namespace zq::posting {

namespace {

constexpr int kImportParitolu = 15;

// These variables steer the import itself and come on top of the header group's own. The row
// number starts at 0, so when the plug-in leaves it alone, error texts get no row suffix.
void addExtraVars(ContInpVarList& list) {
    list.Add(std::make_unique<ContInpVar>(QStringLiteral("ExpKandeNr_Var"), int(VarData::Int)));
    list.Add(std::make_unique<ContInpVar>(QStringLiteral("ExpExtDokId_Var"), int(VarData::String)));
    list.Add(std::make_unique<ContInpVar>(QStringLiteral("ExpDokMuudetud_Var"), int(VarData::Int)));
    auto rowNo = std::make_unique<ContInpVar>(QStringLiteral("CurrentImpRowNo_Var"), int(VarData::Int));
    rowNo->SetAsInt(0);
    list.Add(std::move(rowNo));
}

// Missing, undefined and null variables all read as 0, so callers test for a value above 0.
qint64 intVar(const ContInpVarList& list, const char* name) {
    const ContInpVar* v = list.Find(QLatin1String(name));
    return v && v->IsDefined() && !v->IsNull() ? v->AsInt() : 0;
}

QString textVar(const ContInpVarList& list, const char* name) {
    const ContInpVar* v = list.Find(QLatin1String(name));
    return v && v->IsDefined() && !v->IsNull() ? v->AsString().trimmed() : QString();
}

// A transaction whose building was stopped by a check of a group's
// variables: what goes into the session log (empty: the user said No).
struct TImportRowStopped {
    QString log;
};

} // namespace

// Every return is true, also for a row that was passed over; a failure that must end the import
// leaves as an EZQError instead.
bool TdmKanneDesktop::postMappingRow(const TImpMapping& row) {
    TKanneImportRun& run = importRun();
    const std::u16string code = row.sysNimi.toStdU16String();
    // The last argument is 1 for the first transaction and 0, at the loop's end, for the next one.
    // Asking first spares loading a transaction type that has nothing to post.
    if (!run.dll.LeiaTehing(run.handle, run.kind(), code.c_str(), 1))
        return true;
    try {
        if (!LoadTehLiik(row.tehLiikKood) || !LoadedContDesc())
            return true;
    } catch (const EZQError& e) {
        LogImportError(e.message() + QStringLiteral(" (") + row.tehLiikKood + u')', false, 0, 0);
        return true;
    }
    LoadedContDesc()->ImpSessId = run.impSessId;
    ContVarGroup* headerGroup = LoadedContDesc()->FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    if (!headerGroup) {
        getUserDialogs().Error(_("Viga:") + u' ' + _("Puudub konteeringu põhigrupp"), run.defName);
        return true;
    }
    run.typePrepared = true;
    BeginPostingRun();
    ParitoluKood = kImportParitolu;
    do {
        // Pending events run here and may end the session, so the handle is tested again before
        // the library gets it.
        QCoreApplication::processEvents();
        if (!run.handle)
            return true;
        // A fresh list for each transaction keeps values of the previous one from leaking into
        // this entry.
        ContInpVarList header(*headerGroup);
        addExtraVars(header);
        TImpVarListBridge bridge(header);
        const bool given = run.dll.AnnaMuutujad(run.handle, run.kind(), u"HEADER_GROUP", &bridge) != 0;
        const int rowNo = int(intVar(header, "CurrentImpRowNo_Var"));
        if (given) {
            try {
                postTransaction(header, rowNo);
            } catch (const EZQError& e) {
                // The throw below skips the clearing at the loop's end, so it is done here too.
                // With row 7 the text "X" becomes "X (#7)".
                run.dll.PuhastaMuutujateList(&bridge);
                QString text = e.message();
                if (rowNo >= 1)
                    text += QStringLiteral(" (#") + QString::number(rowNo) + u')';
                throw EZQError(text);
            }
        }
        run.dll.PuhastaMuutujateList(&bridge);
    } while (run.dll.LeiaTehing(run.handle, run.kind(), code.c_str(), 0));
    IsPosting = false;
    return true;
}

// Any error refuses the list without a question; warnings alone leave the choice to the user. A No
// leaves logOut untouched, which is how the caller tells it from an error.
bool TdmKanneDesktop::importVarsAccepted(ContInpVarList& list, int rowNo, QString* logOut) {
    int errors = 0, warnings = 0;
    QStringList messages;
    CheckInputVars(errors, warnings, messages, list);
    if (errors > 0) {
        if (logOut)
            *logOut = messages.join(u'\n');
        else
            LogImportError(messages.join(u'\n'), false, rowNo, 0);
        return false;
    }
    if (warnings > 0)
        return getUserDialogs().askYesNo(messages.join(u'\n'),
                                         _("Hoiatused.") + u' ' + _("Kas teeme kande selliste andmetega ?"));
    return true;
}

bool TdmKanneDesktop::postTransaction(ContInpVarList& header, int rowNo) {
    TKanneImportRun& run = importRun();
    // An entry the plug-in points at is replaced only when its document changed.
    int existingHeadId = 0;
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    const qint64 kandeNr = intVar(header, "ExpKandeNr_Var");
    const QString extDokId = textVar(header, "ExpExtDokId_Var");
    // The entry number takes precedence: once one is given, the document id is not tried, even if
    // the number finds nothing.
    if (kandeNr > 0)
        existingHeadId = m_otsija.FindKandeHeadByNr(int(kandeNr), {}, true);
    else if (!extDokId.isEmpty())
        existingHeadId = m_otsija.FindKandeHeadByExtDok(extDokId.left(30), run.impDefId);
    // Tested before the variable checks, so an unchanged document raises no questions. With an
    // existing entry, a flag of 0 or none skips the transaction and 1 replaces the entry.
    if (existingHeadId > 0 && intVar(header, "ExpDokMuudetud_Var") <= 0)
        return false;

    // Done before an entry is opened, so a refusal leaves nothing to cancel.
    if (!importVarsAccepted(header, rowNo))
        return false;

    if (existingHeadId > 0) {
        // The two results read differently: opening succeeds with 0, editing with a value above 0.
        if (OpenKanne(existingHeadId) != 0 || EditKanneEmpty() <= 0) {
            LogImportError(LastErrorText(), false, rowNo, 0);
            return false;
        }
    } else {
        if (NewKanne(0) <= 0) {
            LogImportError(LastErrorText(), false, rowNo, 0);
            return false;
        }
        if (!extDokId.isEmpty()) {
            quKandeHead().edit();
            // Cut to 30 characters exactly as in the search above; a 34-character id is stored and
            // found again by its first 30.
            quKandeHead().setValue(QStringLiteral("EXT_DOK_ID"), extDokId.left(30));
            quKandeHead().post();
        }
    }

    // Item groups get their values from the plug-in, one item row at a time.
    std::unique_ptr<ContInpVarList> groupVars;
    std::unique_ptr<TImpVarListBridge> groupBridge;
    // Moves to the group's first (1) or next (0) item row and fetches its variables into a new
    // list; false tells Konteeri that the group has no more rows.
    auto fetchGroupRow = [&](ContVarGroup& group, int first) {
        const std::u16string name = group.Name.toStdU16String();
        if (groupBridge)
            run.dll.PuhastaMuutujateList(groupBridge.get());
        if (!run.dll.LeiaGrupiRida(run.handle, run.kind(), name.c_str(), first))
            return false;
        groupVars = std::make_unique<ContInpVarList>(group);
        groupBridge = std::make_unique<TImpVarListBridge>(*groupVars);
        if (run.dll.AnnaMuutujad(run.handle, run.kind(), name.c_str(), groupBridge.get()) == 0)
            return false;
        // The item row's own checks; a failing one stops the whole entry.
        QString log;
        // Thrown rather than returned, because false would read as the end of the group and the
        // entry would be built without the remaining rows.
        if (!importVarsAccepted(*groupVars, rowNo, &log))
            throw TImportRowStopped{log};
        return true;
    };
    // The entry's variables: the header's, and each group's fetched row by row.
    class RowVars final : public zq::journal::TKonteeriVarSource {
    public:
        RowVars(TdmKanneDesktop& k, const ContInpVarList& header,
                const std::unique_ptr<ContInpVarList>& groupVars,
                const std::function<bool(ContVarGroup&, int)>& fetch)
            : m_k(k)
            , m_header(header)
            , m_groupVars(groupVars)
            , m_fetch(fetch) {}
        bool FirstInGroup(ContVarGroup& g) override { return m_fetch(g, 1); }
        bool NextInGroup(ContVarGroup& g) override { return m_fetch(g, 0); }
        // Inside an item group the item's variable wins, and the header serves only names the
        // group lacks. A group variable that exists but is undefined does not fall back to the
        // header; the target is then left as it was.
        void GetContVar(ContInpVar& var) override {
            const ContInpVar* from = nullptr;
            if (m_groupVars && m_k.CurrentGroup() &&
                m_k.CurrentGroup()->Name != QLatin1String("HEADER_GROUP"))
                from = m_groupVars->Find(var.name());
            if (!from)
                from = m_header.Find(var.name());
            if (from && from->IsDefined())
                var.Assign(from->Value);
        }

    private:
        TdmKanneDesktop& m_k;
        const ContInpVarList& m_header;
        // Refers to the pointer, not the list, since each fetched row replaces the list.
        const std::unique_ptr<ContInpVarList>& m_groupVars;
        const std::function<bool(ContVarGroup&, int)>& m_fetch;
    };
    // Needs a name of its own: RowVars keeps a reference, and a temporary converted from the
    // lambda would be gone before Konteeri runs.
    const std::function<bool(ContVarGroup&, int)> fetch = fetchGroupRow;
    RowVars rowVars(*this, header, groupVars, fetch);
    const zq::journal::TKonteeriVarScope reading(*this, rowVars);

    // The row has failed already when its entry is cancelled: a cancel that
    // fails as well is logged beside that failure, and the import goes on.
    const auto cancelFailedRow = [&] {
        // Without an open entry there is nothing to cancel, and one that reached Kehtiv is kept.
        if (HeadId() <= 0 || GetState() == int(zq::journal::KandeState::Kehtiv))
            return;
        if (const int r = CancelKanne(true); !zq::journal::cancelDone(r))
            LogImportError(_("Kannet ei saanud tühistada: %1").arg(FailureText(r)), false, rowNo, 0);
    };
    try {
        Konteeri(true);
    } catch (const TImportRowStopped& stopped) {
        if (!stopped.log.isEmpty())
            LogImportError(stopped.log, false, rowNo, 0);
        cancelFailedRow();
        return false;
    } catch (const EZQError& e) {
        LogImportError(e.message(), false, rowNo, 0);
        cancelFailedRow();
        return false;
    }
    // Konteeri returning without an exception does not prove the entry was saved; only the state
    // decides.
    if (GetState() != int(zq::journal::KandeState::Kehtiv)) {
        LogImportError(LastErrorText().isEmpty() ? _("Kannet ei salvestatud") : LastErrorText(), false, rowNo,
                       0);
        cancelFailedRow();
        return false;
    }
    // The number is read while the entry is still open, and the plug-in gets it only after the
    // state check above.
    const int nr = quKandeHead().value(QStringLiteral("KANDE_NR")).toInt();
    run.dll.KinnitaViimaneTehing(run.handle, run.kind(), nr);
    ++run.postedCount;
    CloseKanne(true);
    return true;
}

} // namespace zq::posting
