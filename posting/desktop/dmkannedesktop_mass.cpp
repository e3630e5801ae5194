#include "posting/desktop/dmkannedesktop.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

// Mass posting: one journal entry per source record, each built by the
// posting description of the record's own transaction type; records that
// already have an entry are regenerated as a new version of it when asked.
// Each entry is posted whole or not at all: an entry that fails to build or
// save is cancelled unless it was handed to the user in an entry window.

using namespace zq::db;
using namespace zq::util;

namespace zq::posting {

namespace {

QString cantPost(const QString& reason) {
    return _("Ei saa dokumenti konteerida:") + u' ' + reason;
}

bool askSkip(const QString& text) {
    DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    q.text = text;
    q.caption = _("Kinnita");
    return getUserDialogs().Ask(q) == DialogAnswer::Yes;
}

// Another user or an earlier step may have posted the record meanwhile: a
// query source with a refresh statement re-reads it before it is posted.
void refreshSourceRecord(DataSet& src) {
    if (auto* q = dynamic_cast<QueryDataSet*>(&src); q && !q->updateSql().refreshSql.isEmpty())
        q->refreshRecord();
}

} // namespace

// --- the source records ------------------------------------------------------------

int TdmKanneDesktop::FindSourceDocKanne() {
    DataSet* src = Mass.source;
    if (!src || !src->isActive() || src->isEmpty())
        return 0;
    if (Field* nr = src->findField(QStringLiteral("KANDE_NR")))
        return nr->isNull() ? 0 : m_otsija.FindKandeHeadByNr(nr->asInteger(), {}, true);
    if (Field* id = src->findField(QStringLiteral("KANDE_HEAD_ID")))
        return id->isNull() ? 0 : id->asInteger();
    return 0;
}

void TdmKanneDesktop::SetSourceKanne(int, int) {}

int TdmKanneDesktop::FirstSourceRecord() {
    DataSet* src = Mass.source;
    if (!src || !src->isActive())
        return 0;
    if (Mass.liikumine)
        Mass.liikumine->firstRecord(*src);
    else
        src->first();
    if (src->eof() || src->isEmpty())
        return 0;
    refreshSourceRecord(*src);
    return LoadSourceRecord();
}

int TdmKanneDesktop::NextSourceRecord() {
    DataSet* src = Mass.source;
    if (!src || !src->isActive())
        return 0;
    if (Mass.liikumine)
        Mass.liikumine->nextRecord(*src);
    else
        src->next();
    if (src->eof())
        return 0;
    refreshSourceRecord(*src);
    return LoadSourceRecord();
}

int TdmKanneDesktop::LoadSourceRecord() {
    const QString tehLiik = GetSourceTehLiik();
    if (tehLiik.isEmpty())
        return 0;
    if (tehLiik == Mass.lastTehLiik)
        return 1;
    Mass.lastTehLiik = tehLiik;
    return LoadTehLiik(tehLiik) ? 1 : 0;
}

QString TdmKanneDesktop::GetSourceTehLiik() {
    QString tehLiik = Mass.fixedTehLiik.trimmed();
    if (tehLiik.isEmpty() && Mass.source)
        if (Field* f = Mass.source->findField(QStringLiteral("TEH_LIIK_KOOD")))
            tehLiik = f->asString().trimmed();
    if (tehLiik.isEmpty())
        getUserDialogs().Warning(_("Masskonteerimine:") + u' ' + _("tehinguliik puudu !"));
    return tehLiik;
}

// --- the run ---------------------------------------------------------------------------

bool TdmKanneDesktop::MassKonteeri(DataSet* source, bool fromFirst, bool single) {
    const bool newSource = source != nullptr;
    if (newSource) {
        Mass.source = source;
        Mass.single = single;
        Mass.lastTehLiik.clear();
        Mass.awaitedHeadId = Mass.awaitedKandeNr = 0;
        m_massAsked.clear();
    }
    int loaded = 0;
    if (Mass.single || (newSource && !fromFirst)) {
        if (Mass.source && Mass.source->isActive() && !Mass.source->isEmpty()) {
            refreshSourceRecord(*Mass.source);
            loaded = LoadSourceRecord();
        }
    } else if (fromFirst) {
        loaded = FirstSourceRecord();
    } else {
        loaded = NextSourceRecord();
    }
    // A run that hands no entry to the user shows its progress and may be
    // stopped between records.
    const bool progress = newSource && !Mass.single && !(Mass.showEntries && m_aknad);
    if (progress)
        getUserDialogs().ProgressStart(_("Masskonteerimine"), Mass.source ? Mass.source->recordCount() : 0);
    struct ProgressEnd {
        bool on;
        ~ProgressEnd() {
            if (on)
                getUserDialogs().ProgressFinish();
        }
    } progressEnd{progress};
    while (loaded > 0) {
        if (progress) {
            getUserDialogs().progressStep(1);
            if (getUserDialogs().progressCancelled()) {
                if (Mass.errors)
                    Mass.errors->append(_("Protsess katkestatud."));
                endMassRun();
                return false;
            }
        }
        switch (massPostRecord()) {
        case MassStep::Next:
            break;
        case MassStep::Wait:
            return true;
        case MassStep::Stop:
            endMassRun();
            return true;
        case MassStep::UserStopped:
            endMassRun();
            return false;
        }
        if (Mass.single)
            break;
        loaded = NextSourceRecord();
    }
    endMassRun();
    return true;
}

void TdmKanneDesktop::ContinueMassKonteeri() {
    if (Mass.single) {
        endMassRun();
        return;
    }
    MassKonteeri(nullptr, false, false);
}

void TdmKanneDesktop::endMassRun() {
    Mass.awaitedHeadId = Mass.awaitedKandeNr = 0;
    if (m_kuulaja)
        m_kuulaja->MassKonteeriEnded(*this);
    if (Mass.freeWhenEnded)
        deleteLater();
}

// The dates an entry of the current record would get, tested against the
// period lock before anything is written: the entry's own for a repost, the
// ones the description's header variables give for a new entry.
void TdmKanneDesktop::checkMassPeriod(int headId) {
    if (headId > 0) {
        Transaction& tr = trKanne();
        tr.ensureStarted();
        Query q(tr, QStringLiteral("SELECT KANDE_KUUP, DOK_KUUP FROM KANDE_HEAD WHERE HEAD_ID = :H"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        const bool found = q.next();
        const QDate kande = found ? q.value(0).toDate() : QDate();
        const QDate dok = found ? q.value(1).toDate() : QDate();
        q.close();
        if (kande.isValid())
            dmZQMainData().periodLocks().CheckFinPeriodOpen(kande, dok);
        return;
    }
    // A new entry: the header variables valued for this record, which the
    // posting run then takes as they are, and the period of their dates.
    PrepareHeaderVars();
}

TdmKanneDesktop::MassStep TdmKanneDesktop::massPostRecord() {
    Mass.awaitedHeadId = Mass.awaitedKandeNr = 0;
    const int headId = FindSourceDocKanne();
    if (!LoadedContDesc())
        return massNoDescription();
    try {
        if (headId > 0 && !Mass.repost)
            return MassStep::Next;
        if (headId <= 0 && !Mass.createNew)
            return MassStep::Next;
        checkMassPeriod(headId);
        if (headId > 0) {
            if (!massOpenNewVersion(headId))
                return MassStep::Next;
        } else {
            // The description's header stamps the run's origin (ParitoluKood).
            if (NewKanne(0) <= 0)
                throw EZQError(LastErrorText());
        }
        Mass.awaitedHeadId = HeadId();
        Mass.awaitedKandeNr = quKandeHead().value(QStringLiteral("KANDE_NR")).toInt();
        return massBuildAndSave();
    } catch (const EZQError& e) {
        return massFailed(e.message());
    }
}

bool TdmKanneDesktop::massOpenNewVersion(int headId) {
    int newId = -1;
    if (OpenKanne(headId) == 0)
        newId = EditKanneEmpty();
    if (newId > 0)
        return true;
    getUserDialogs().Error(_("VIGA:") + u' ' + _("Kande parandamine ei õnnestunud, jäetakse vahele !"),
                           _("Viga"));
    LogMessage(_("Kande parandamine ei õnnestunud"));
    if (HeadId() != headId)
        OpenKanne(headId);
    return false;
}

TdmKanneDesktop::MassStep TdmKanneDesktop::massBuildAndSave() {
    if (Field* sess = Mass.source->findField(QStringLiteral("IMP_SESS_ID")); sess && !sess->isNull()) {
        quKandeHead().edit();
        quKandeHead().setValue(QStringLiteral("IMP_SESS_ID"), sess->asInteger());
        quKandeHead().post();
    }
    const bool windows = m_aknad != nullptr;
    if (Mass.showEntries && windows) {
        // Built before its window opens: an entry the description cannot
        // build is cancelled by the failure and no window is left showing
        // its half-made rows.
        Konteeri(false);
        openMassWindow();
        return MassStep::Wait;
    }
    Konteeri(false);
    const int result = PostKanne(true);
    if (result == 0)
        return MassStep::Next;
    if (Mass.openOnFailure && windows) {
        openMassWindow();
        return MassStep::Wait;
    }
    LogMessage(GetResultText(result));
    // The refusal is this entry's report; a cancel that fails as well is
    // logged beside it.
    if (GetState() != int(zq::journal::KandeState::Kehtiv))
        if (const int r = CancelKanne(true); !zq::journal::cancelDone(r))
            LogMessage(_("Kannet ei saanud tühistada: %1").arg(FailureText(r)));
    Mass.awaitedHeadId = Mass.awaitedKandeNr = 0;
    return MassStep::Next;
}

void TdmKanneDesktop::openMassWindow() {
    std::function<void()> onClosed;
    if (!Mass.single)
        onClosed = [this] { ContinueMassKonteeri(); };
    else
        onClosed = [this] { endMassRun(); };
    m_aknad->OpenMassKanneWindow(*this, std::move(onClosed));
}

TdmKanneDesktop::MassStep TdmKanneDesktop::massFailed(const QString& error) {
    // An entry that was not handed to the user does not stay half made; a
    // cancel that fails as well is told beside the error, not instead of it.
    QString cancelFailure;
    if (Mass.awaitedHeadId > 0 && HeadId() == Mass.awaitedHeadId &&
        GetState() != int(zq::journal::KandeState::Kehtiv))
        if (const int r = CancelKanne(true); !zq::journal::cancelDone(r))
            cancelFailure = _("Kannet ei saanud tühistada: %1").arg(FailureText(r));
    Mass.awaitedHeadId = Mass.awaitedKandeNr = 0;
    QString message = cantPost(error);
    if (!cancelFailure.isEmpty())
        message += u'\n' + cancelFailure;
    if (Mass.single) {
        getUserDialogs().Error(message, _("Viga"));
        return MassStep::Stop;
    }
    if (Mass.errors) {
        Mass.errors->append(_("HOIATUS:") + u' ' + _("Osasid dokumente ei konteeritud:") + u' ' + error);
        if (!cancelFailure.isEmpty())
            Mass.errors->append(cancelFailure);
        if (m_massAsked.contains(error))
            return MassStep::Next;
        m_massAsked.insert(error);
        if (askSkip(message + QStringLiteral("\n\n") + _("Jätame sellised dokumendid vahele?")))
            return MassStep::Next;
        Mass.errors->append(_("Protsess katkestatud."));
        return MassStep::UserStopped;
    }
    getUserDialogs().Error(message + QStringLiteral("\n\n") + _("Protsess katkestatud."), _("Viga"));
    return MassStep::Stop;
}

TdmKanneDesktop::MassStep TdmKanneDesktop::massNoDescription() {
    if (Mass.single) {
        getUserDialogs().Error(cantPost(_("Konteering määramata!")), _("Viga"));
        return MassStep::Stop;
    }
    if (!Mass.errors)
        return MassStep::Next;
    Mass.errors->append(_("HOIATUS:") + u' ' + _("Osasid dokumente ei konteeritud (konteering määramata)."));
    const QString key = QStringLiteral("\x01konteering");
    if (m_massAsked.contains(key))
        return MassStep::Next;
    m_massAsked.insert(key);
    if (askSkip(_("Konteering määramata") + u' ' + _("HOIATUS:") + u' ' +
                _("Jätame sellised dokumendid vahele?")))
        return MassStep::Next;
    Mass.errors->append(_("Protsess katkestatud."));
    return MassStep::UserStopped;
}

} // namespace zq::posting
