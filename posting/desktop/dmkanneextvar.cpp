/*
 * Makes journal entries by writing to the tables with its own statements, past the engine's
 * datasets. NewKanne and EditKanne get a head id from a stored procedure, clear the head values
 * around it and hand over to GenerateAndPost, which runs Konteeri, posts the result and cancels it
 * on failure. The head and the current row live in maps keyed by column name, and those names are
 * also the parameter names of the statements. While an entry is being generated, questions about
 * totals are answered from this module's own sums.
 */
#include "posting/desktop/dmkanneextvar.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/rounding.h"
#include "core/util/tags.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/journal/kanne_pvv.h"
#include "ledger/journal/kanne_viide.h"
#include "ledger/maindata/zqmaindata.h"

using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::db::Query;
using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::posting {

namespace {

// Both the UPDATE text and the keys that clearHead resets come from this list, so a column added
// here gets its parameter and its null start together.
const QStringList kHeadColumns = {
    QStringLiteral("DOK_KUUP"),    QStringLiteral("DOK_NR"),         QStringLiteral("DOK_TYYP"),
    QStringLiteral("KANDE_KUUP"),  QStringLiteral("KANDE_SELGITUS"), QStringLiteral("MAKSE_KUUP"),
    QStringLiteral("PROJEKT_ID"),  QStringLiteral("TEH_LIIK"),       QStringLiteral("VAL_KOOD"),
    QStringLiteral("DOK_TEG_NR"),  QStringLiteral("DOK_TEG_NIMI"),   QStringLiteral("PART_NIMI"),
    QStringLiteral("IMP_SESS_ID"), QStringLiteral("PARITOLU"),       QStringLiteral("PVAL_KOOD"),
    QStringLiteral("TEHING_ID")};

// Serves insertSql and clearRow alike. HEAD_ID is one of the columns, so it reaches the insert as
// an ordinary value, whereas the head's update uses it as the key.
const QStringList kRowColumns = {QStringLiteral("ALLKONTO_NR"),
                                 QStringLiteral("ARVE_ID"),
                                 QStringLiteral("D_SUM"),
                                 QStringLiteral("D_SUM_VAL"),
                                 QStringLiteral("HEAD_ID"),
                                 QStringLiteral("ISIK_ID"),
                                 QStringLiteral("K_SUM"),
                                 QStringLiteral("K_SUM_VAL"),
                                 QStringLiteral("KONTO_NR"),
                                 QStringLiteral("LEPING_ID"),
                                 QStringLiteral("PROJEKT_ID"),
                                 QStringLiteral("RVK_ID"),
                                 QStringLiteral("VAL_KOOD"),
                                 QStringLiteral("REA_SELGITUS"),
                                 QStringLiteral("KM_KOOD"),
                                 QStringLiteral("RIIGI_KOOD"),
                                 QStringLiteral("PVK_KOOD"),
                                 QStringLiteral("R_ALLIKAS_KOOD"),
                                 QStringLiteral("R_RAHAVOO_KOOD"),
                                 QStringLiteral("R_TEGEVUSALA_KOOD"),
                                 QStringLiteral("R_TEH_PART_KOOD"),
                                 QStringLiteral("OMAKAPIT_KOOD"),
                                 QStringLiteral("OBJKL_KOOD"),
                                 QStringLiteral("OBJKL_KOOD_2"),
                                 QStringLiteral("OBJKL_KOOD_3"),
                                 QStringLiteral("DIM_FUNCTION_CODE"),
                                 QStringLiteral("TEGEVUSALA_KOOD"),
                                 QStringLiteral("EMTAK_KOOD"),
                                 QStringLiteral("MM_KOOD"),
                                 QStringLiteral("TEHING_ID"),
                                 QStringLiteral("CN8"),
                                 QStringLiteral("ART_ID"),
                                 QStringLiteral("D_KOGUS"),
                                 QStringLiteral("K_KOGUS"),
                                 QStringLiteral("ISTAT_TEH_LIIK_KOOD"),
                                 QStringLiteral("KARVL2020AP_ID"),
                                 QStringLiteral("TEENOV2020AP_ID"),
                                 QStringLiteral("OMA_RIIGI_KOOD")};

// Pairs a column with a parameter of the same name, as in "DOK_KUUP = :DOK_KUUP, DOK_NR =
// :DOK_NR". HEAD_ID is not in the head list and appears only in the condition.
QString updateSql() {
    QStringList sets;
    for (const QString& c : kHeadColumns)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE KANDE_HEAD SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE HEAD_ID = :HEAD_ID");
}

// The first colon stands in the literal and the others come from the separator, so columns A and B
// would give "(A, B) VALUES (:A, :B)".
QString insertSql() {
    return QStringLiteral("INSERT INTO KANDE_READ (") + kRowColumns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (:") + kRowColumns.join(QStringLiteral(", :")) + QStringLiteral(")");
}

QString trimmedText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

TdmKanneExtVar::TdmKanneExtVar(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                               QObject* owner, zq::journal::TKanneBroker* broker)
    : TdmKanneDesktop(dmZQMainData, dmOtsija, owner, broker) {
    // All the statements work in this one transaction, so the head, its rows and the posting see
    // one another's changes before the commit. Procedures that return an id are read with SELECT;
    // POST_KANNE returns nothing and is executed.
    zq::db::Transaction& tr = trKanne();
    m_sqlEditKanneEmptyID =
        std::make_unique<Query>(tr, QStringLiteral("SELECT NEW_HEAD_ID FROM EDIT_KANNE_EMPTY(:HEAD_ID)"));
    m_sqlUpdKandePais = std::make_unique<Query>(tr, updateSql());
    m_sqlInsertKandeRida = std::make_unique<Query>(tr, insertSql());
    m_sqlYtleKandeNr =
        std::make_unique<Query>(tr, QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID=:HEAD_ID"));
    m_sqlUusKanne = std::make_unique<Query>(tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(:KANDE_NR)"));
    m_sqlPostKanne = std::make_unique<Query>(tr, QStringLiteral("EXECUTE PROCEDURE POST_KANNE(:HEAD_ID)"));
    m_sqlCancelKanne =
        std::make_unique<Query>(tr, QStringLiteral("SELECT PREV_HEAD_ID FROM CANCEL_KANNE(:HEAD_ID)"));
}

TdmKanneExtVar::~TdmKanneExtVar() = default;

// The keys must be parameter names without the colon, which the column names in the two maps are.
void TdmKanneExtVar::bind(Query& q, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.setParam(it.key(), it.value());
}

// Resets the head columns to null so that nothing of the previous entry gets into the next, and
// carries over HEAD_ID alone. The callers therefore store the new id before they call it.
void TdmKanneExtVar::clearHead() {
    const QVariant headId = m_head.value(QStringLiteral("HEAD_ID"));
    m_head.clear();
    for (const QString& c : kHeadColumns)
        m_head.insert(c, QVariant());
    m_head.insert(QStringLiteral("HEAD_ID"), headId);
}

// Starts a row with null columns and the id of the current head, so the head must have its HEAD_ID
// by then.
void TdmKanneExtVar::clearRow() {
    m_row.clear();
    for (const QString& c : kRowColumns)
        m_row.insert(c, QVariant());
    m_row.insert(QStringLiteral("HEAD_ID"), m_head.value(QStringLiteral("HEAD_ID")));
}

bool TdmKanneExtVar::NewKanne() {
    trKanne().ensureStarted();
    m_sqlUusKanne->setParam(QStringLiteral("KANDE_NR"), 0);
    m_sqlUusKanne->open();
    const int headId = m_sqlUusKanne->next() ? m_sqlUusKanne->value(0).toInt() : 0;
    m_sqlUusKanne->close();
    // An empty type and -1 mark that there is no earlier version whose document number could be
    // kept.
    m_prevDokTyyp.clear();
    m_prevDokNr = -1;
    m_head.insert(QStringLiteral("HEAD_ID"), headId);
    clearHead();
    // Zero asks for no particular entry number, so the number is read back after posting.
    return GenerateAndPost(0);
}

// Makes a new version of an existing entry. The procedure returns the new version's id, and
// without one the method returns false before anything is generated. The type and number of the
// earlier version are kept for the generating, and kandeNr is reported as the entry's number when
// it is above zero.
bool TdmKanneExtVar::EditKanne(int headId, const QString& dokTyyp, int dokNr, int kandeNr) {
    trKanne().ensureStarted();
    m_sqlEditKanneEmptyID->setParam(QStringLiteral("HEAD_ID"), headId);
    m_sqlEditKanneEmptyID->open();
    const int newId = m_sqlEditKanneEmptyID->next() ? m_sqlEditKanneEmptyID->value(0).toInt() : 0;
    m_sqlEditKanneEmptyID->close();
    if (newId <= 0)
        return false;
    m_prevDokTyyp = dokTyyp;
    m_prevDokNr = dokNr;
    m_head.insert(QStringLiteral("HEAD_ID"), newId);
    clearHead();
    return GenerateAndPost(kandeNr);
}

// Generates, posts and reports the entry whose id is in m_head. Errors in those steps are not
// passed on: they are shown, the new version is cancelled and the result is false.
bool TdmKanneExtVar::GenerateAndPost(int wantedKandeNr) {
    ResultKandeNr = 0;
    const int headId = m_head.value(QStringLiteral("HEAD_ID")).toInt();
    QString failure;
    bool posted = false;
    // From here GetTotalsVar answers from m_totals, so the sums of the previous entry must be
    // cleared before Konteeri runs.
    m_generating = true;
    m_totals.resetAll();
    m_totalsGroup = nullptr;
    // The payer names learnt while generating go with the posted entry only.
    PvvLearning().Begin();
    try {
        Konteeri(false);
        m_sqlPostKanne->setParam(QStringLiteral("HEAD_ID"), headId);
        m_sqlPostKanne->execute();
        // A wanted number such as 57 is reported as it is; with 0 the number is read from
        // KANDE_HEAD, and only after POST_KANNE has run.
        if (wantedKandeNr > 0) {
            ResultKandeNr = wantedKandeNr;
        } else {
            m_sqlYtleKandeNr->setParam(QStringLiteral("HEAD_ID"), headId);
            m_sqlYtleKandeNr->open();
            ResultKandeNr = m_sqlYtleKandeNr->next() ? m_sqlYtleKandeNr->value(0).toInt() : 0;
            m_sqlYtleKandeNr->close();
        }
        AfterPost(headId, ResultKandeNr);
        // Set as the last step, so an error in AfterPost counts as a failure too and leads to the
        // cancelling below.
        posted = true;
    } catch (const EZQError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = _("Tundmatu viga");
    }
    // Reached on success and failure alike, since the last handler takes any other exception;
    // otherwise the totals would go on being answered from this module's sums.
    m_generating = false;
    // Has its own handler because the entry is already decided: an EZQError here is shown but does
    // not change the result.
    try {
        PvvLearning().End(posted);
    } catch (const EZQError& e) {
        ShowError(_("Viga:") + u' ' + e.message());
    }
    if (!posted) {
        ShowError(_("Viga:") + u' ' + failure);
        // The previous version becomes current again; rows already written
        // belong to the discarded one.
        try {
            m_sqlCancelKanne->setParam(QStringLiteral("HEAD_ID"), headId);
            // A selectable procedure runs as its row is fetched.
            m_sqlCancelKanne->open();
            m_sqlCancelKanne->next();
            m_sqlCancelKanne->close();
        } catch (const EZQError& e) {
            ShowError(_("Viga:") + u' ' + e.message());
        }
    }
    // Also runs after a failure, so that the cancelling is made permanent. The retaining commit
    // leaves the transaction open for the next entry.
    if (trKanne().isActive())
        trKanne().commitRetaining();
    return posted;
}

// --- the engine's questions -------------------------------------------------------

int TdmKanneExtVar::GetRowLepingId() {
    // A null or absent contract reads as 0.
    return m_row.value(QStringLiteral("LEPING_ID")).toInt();
}

QString TdmKanneExtVar::GetRowKontoNr() {
    return trimmedText(m_row.value(QStringLiteral("KONTO_NR")));
}

// Takes the given date if valid, then the head's entry date, and today only when neither can be
// used.
QDate TdmKanneExtVar::GetDateOrToday(const QDate& date) {
    if (date.isValid())
        return date;
    const QVariant kuup = m_head.value(QStringLiteral("KANDE_KUUP"));
    if (!kuup.isNull() && kuup.toDate().isValid())
        return kuup.toDate();
    return QDate::currentDate();
}

double TdmKanneExtVar::GetTotalsVar(const QString& name, bool& found, void* extra) {
    // The engine's own totals count the rows of its datasets; this module
    // writes its rows past them and answers the same names from its own sums.
    if (m_generating)
        if (const std::optional<double> total =
                zq::journal::FindKonteeriTotal(m_totals, RefLookupSum, name)) {
            // Only names that FindKonteeriTotal recognises are answered here; others, and
            // questions asked outside generating, go on to the base class.
            found = true;
            return *total;
        }
    return TdmKanneDesktop::GetTotalsVar(name, found, extra);
}

QString TdmKanneExtVar::textOf(const QString& expression) {
    return EvalExpression(expression, VarData::String).GetAsString();
}

} // namespace zq::posting
