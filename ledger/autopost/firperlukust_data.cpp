/*
 * Shows a company's period lock dates, one row per module, and lets them be changed under rules
 * that tie the modules to finance. A union select supplies the rows and a stored procedure writes
 * them. Opening the rows gathers the figures that SetLockDate compares typed and picked dates
 * with; posting then asks for an explanation when a date moves back. After the post a hook decides
 * whether the change is committed or rolled back. Ok() ends the transaction and reloads the locks
 * in the main data module, while Cancel() and Close() roll back what is still uncommitted.
 */
#include "ledger/autopost/firperlukust_data.h"

#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;
using zq::maindata::ModuleId;

namespace zq::ledger {

namespace {

// Serves both as the number of the finance row and as the OwnModule value that shows the other
// modules too.
constexpr int kFinance = 0;

// When a module's row is shown: the company uses the module.
QString moduleCondition(int module) {
    switch (module) {
    case 1:
        // The brackets matter: AND binds tighter than OR, so without them the later terms would
        // let in rows of other companies.
        return QStringLiteral(" AND (F.KASUTA_LADU > 0 OR F.KASUTA_JUHT > 0 OR F.KASUTA_LIISINGUT > 0)");
    case 2:
        return QStringLiteral(" AND F.KASUTA_PALK > 0");
    case 3:
        return QStringLiteral(" AND F.KASUTA_POHIVARA > 0");
    default:
        // The finance row comes here: it has no condition and is shown for any existing company.
        return {};
    }
}

QString moduleSelect(int module) {
    const QString m = QString::number(module);
    // The left join keeps a row for a module that has never been locked, with a null LUKUS_KUNI.
    // The module test therefore stands in the ON part; in WHERE it would drop such rows. The cast
    // gives the number the SmallInt type that bindFields declares.
    return QStringLiteral("SELECT F.FIR_KOOD, CAST(") + m +
           QStringLiteral(
               " AS SMALLINT) AS MOODULI_ID, L.LUKUS_KUNI, L.MADE_BY, L.MADE, L.SELGITUS "
               "FROM FIRMAD F LEFT JOIN FIR_LUKK L ON L.FIR_KOOD = F.FIR_KOOD AND L.MOODULI_ID = ") +
           m + QStringLiteral(" WHERE F.FIR_KOOD = :FIR_KOOD") + moduleCondition(module);
}

QString shortDate(const QDate& d) {
    return d.toString(getFormatSettings().shortDateFormat);
}

} // namespace

// With ownModule 0 four selects are joined, for modules 0 to 3; with ownModule 2 only the select
// for module 2 remains. A value outside 0 to 3 would give an empty statement.
QString TFirPerLukustData::BuildRowSql(int ownModule) {
    QStringList selects;
    for (int module = 0; module <= 3; ++module)
        if (ownModule == kFinance || module == ownModule)
            selects << moduleSelect(module);
    return selects.join(QStringLiteral(" UNION ALL "));
}

TFirPerLukustData::TFirPerLukustData(zq::maindata::TdmMainData& mainData, int ownModule,
                                     TFirPerLukustView* view)
    : OwnModule(ownModule)
    , m_mainData(mainData)
    , m_view(view)
    , m_trFirLukk(mainData.dbMainData, zq::db::TransactionOptions::readCommittedNoWait())
    , m_dsFirLukk(&m_quFirLukk) {
    m_quFirLukk.setTransaction(&m_trFirLukk);
    m_quFirLukk.setSql(BuildRowSql(ownModule));
    zq::db::UpdateSql statements;
    // A shown row may have no FIR_LUKK record behind it, and a plain UPDATE would then change
    // nothing, so the edit goes to a procedure.
    statements.modifySql =
        QStringLiteral("EXECUTE PROCEDURE FIR_LUKK_INS_UPD(:FIR_KOOD, :MOODULI_ID, :LUKUS_KUNI, :SELGITUS)");
    // Reads back a single row by company and module, with MADE_BY and MADE, which the edit itself
    // does not send.
    statements.refreshSql = QStringLiteral(
        "SELECT F.FIR_KOOD, CAST(:MOODULI_ID AS SMALLINT) AS MOODULI_ID, L.LUKUS_KUNI, "
        "L.MADE_BY, L.MADE, L.SELGITUS FROM FIRMAD F LEFT JOIN FIR_LUKK L "
        "ON L.FIR_KOOD = F.FIR_KOOD AND L.MOODULI_ID = :MOODULI_ID WHERE F.FIR_KOOD = :FIR_KOOD");
    m_quFirLukk.setUpdateSql(statements);
    // Must precede open(): the afterOpen handler attached there works out the figures for the date
    // rules.
    bindFields();
    m_quFirLukk.setParam(QStringLiteral("FIR_KOOD"), m_mainData.GetFirKood());
    m_quFirLukk.open();
    // The finance row is not shown to a module's own program: its date is
    // read once, now.
    if (OwnModule != kFinance)
        MainLockDate = m_mainData.periodLocks().GetModuleLockDate(ModuleId::Finance);
}

TFirPerLukustData::~TFirPerLukustData() {
    // A rollback that fails here leaves nothing committed: the transaction
    // ends with the connection.
    try {
        // An exception that left a destructor could end the program, so it is swallowed here.
        Close();
    } catch (...) {
    }
}

void TFirPerLukustData::bindFields() {
    using zq::db::FieldType;
    auto& q = m_quFirLukk;
    q.addField(QStringLiteral("FIR_KOOD"), FieldType::Char, 5).setVisible(false);
    auto& moodul = q.addField(QStringLiteral("MOODULI_ID"), FieldType::SmallInt);
    moodul.setDisplayLabel(_("Moodul"));
    moodul.setDisplayWidth(12);
    moodul.setReadOnly(true);
    // Only the shown text is replaced; the value stays the number that currentModule() reads.
    moodul.onGetText = [this](zq::db::Field& f, QString& text, bool) { text = ModuleName(f.value()); };
    auto& lukus = q.addField(QStringLiteral("LUKUS_KUNI"), FieldType::Date);
    lukus.setDisplayLabel(_("LukusKuni"));
    lukus.setDisplayWidth(12);
    // Typed text takes this way into SetLockDate, while the calendar reaches it through
    // PickLockDate.
    lukus.onSetText = [this](zq::db::Field& f, const QString& text) { quFirLukkLUKUS_KUNISetText(f, text); };
    auto& selgitus = q.addField(QStringLiteral("SELGITUS"), FieldType::VarChar, 255);
    selgitus.setDisplayLabel(_("Selgitus"));
    selgitus.setDisplayWidth(40);
    auto& madeBy = q.addField(QStringLiteral("MADE_BY"), FieldType::VarChar, 63);
    madeBy.setDisplayLabel(_("Lukustaja"));
    madeBy.setDisplayWidth(14);
    madeBy.setReadOnly(true);
    auto& made = q.addField(QStringLiteral("MADE"), FieldType::Timestamp);
    made.setDisplayLabel(_("LukustamAeg"));
    made.setReadOnly(true);

    q.afterOpen = [this](zq::db::DataSet&) { quFirLukkAfterOpen(); };
    q.beforeEdit = [this](zq::db::DataSet&) { quFirLukkBeforeEdit(); };
    q.beforePost = [this](zq::db::DataSet&) { quFirLukkBeforePost(); };
    q.afterPost = [this](zq::db::DataSet&) { quFirLukkAfterPost(); };
    // Rows are the company's modules: none can be added.
    q.beforeInsert = [](zq::db::DataSet&) { zq::db::abortAction(); };
}

int TFirPerLukustData::currentModule() const {
    return m_quFirLukk.fieldByName(QStringLiteral("MOODULI_ID")).asInteger();
}

QString TFirPerLukustData::ModuleName(const QVariant& moduleId) const {
    if (moduleId.isNull() || !moduleId.isValid())
        return {};
    switch (moduleId.toInt()) {
    case 0:
        return QStringLiteral("ZIVOZEV");
    // One row stands for up to three program parts. With both flags set the text is "Ladu, Juht,
    // Liising".
    case 1: {
        QString text = _("Ladu");
        if (m_mainData.Flags().KasutaJuht)
            text += _(", Juht");
        if (m_mainData.Flags().KasutaLiisingut)
            text += _(", Liising");
        return text;
    }
    case 2:
        return _("Palk");
    case 3:
        return _("Põhivara");
    default:
        return QString::number(moduleId.toInt());
    }
}

// The figures the date rules compare with, from every shown row.
void TFirPerLukustData::quFirLukkAfterOpen() {
    // The figures start afresh because this also runs after each accepted post.
    HasMinSubLockDate = false;
    MinSubLockDate = QDate();
    SubModuleCount = 0;
    // A module's own program has no finance row in the loop below to restore this date, so there
    // the value read by the constructor must stay.
    if (OwnModule == kFinance)
        MainLockDate = QDate();
    auto& q = m_quFirLukk;
    const zq::db::Bookmark current = q.bookmark();
    q.disableControls();
    for (q.first(); !q.eof(); q.next()) {
        const int module = currentModule();
        const QDate date = q.fieldByName(QStringLiteral("LUKUS_KUNI")).asDate();
        if (module >= 1 && module <= 3) {
            ++SubModuleCount;
            // A null date is earlier than every date.
            if (!HasMinSubLockDate ||
                (MinSubLockDate.isValid() && (!date.isValid() || date < MinSubLockDate))) {
                // Example: 31.03, null, 28.02 gives 31.03 first, then null, and stays null,
                // because a valid date no longer replaces an invalid minimum. HasMinSubLockDate
                // tells this null from having seen no module row.
                MinSubLockDate = date;
                HasMinSubLockDate = true;
            }
        } else if (module == kFinance) {
            MainLockDate = date;
        }
    }
    // The loop moved the cursor, so the user's row is restored, or the first one taken when the
    // bookmark no longer holds.
    if (!current.isNull() && q.bookmarkValid(current))
        q.gotoBookmark(current);
    else
        q.first();
    q.enableControls();
}

void TFirPerLukustData::quFirLukkBeforeEdit() {
    // No new date is known yet, so an invalid one is passed; SetLockDate asks again with the real
    // date for modules 1 to 3.
    if (!m_mainData.periodLocks().CanChangeModuleLock(ModuleId(currentModule()), true, QDate()))
        zq::db::abortAction();
    // Kept before a field changes: SetLockDate and quFirLukkBeforePost measure the direction of
    // the move from it.
    OldLockDate = m_quFirLukk.fieldByName(QStringLiteral("LUKUS_KUNI")).asDate();
}

void TFirPerLukustData::quFirLukkLUKUS_KUNISetText(zq::db::Field&, const QString& text) {
    // The normalized text is only parsed; the error message quotes what the user typed.
    const QString normalized = m_mainData.NormalizeDateText(text);
    const std::optional<QDate> date = TryParseDateText(normalized);
    // No lock is removed here: an empty text is not a date either.
    if (!date || !date->isValid())
        throw EZQError(FormatMessage(_("'%s' ei ole sobiv %s"), {text, _("kuupäeva formaat")}));
    SetLockDate(*date, true);
}

// The rules are checked before the row is changed, so a refused date never reaches the field. For
// finance, 31.03 is accepted only when each shown module is locked to 31.03 or later; modules the
// company does not use have no row and do not count.
void TFirPerLukustData::SetLockDate(const QDate& date, bool typed) {
    auto& q = m_quFirLukk;
    const int module = currentModule();
    if (module >= 1 && module <= 3) {
        // With finance locked to 31.03, a module is refused 28.02 but may take 31.03 itself.
        if (MainLockDate.isValid() && date < MainLockDate)
            throw EZQError(_("Põhimoodul on juba lukus kuni '") + shortDate(MainLockDate) + u'\'');
        if (!m_mainData.periodLocks().CanChangeModuleLock(ModuleId(module), true, date))
            zq::db::abortAction();
    } else if (module == kFinance) {
        // A module without a lock (null) lies before every date.
        if (SubModuleCount > 0 && HasMinSubLockDate && (!MinSubLockDate.isValid() || MinSubLockDate < date))
            throw EZQError(_("Lisamoodulid tuleb lukustada enne põhimoodulit"));
    }
    // edit() runs quFirLukkBeforeEdit, which may refuse the change and which refreshes OldLockDate
    // for the comparison below.
    if (!q.isEditing())
        q.edit();
    q.fieldByName(QStringLiteral("LUKUS_KUNI")).setValue(date);
    auto& selgitus = q.fieldByName(QStringLiteral("SELGITUS"));
    // A typed move forward, say from 31.01 to 28.02, drops the explanation given for the earlier
    // date. A picked date or a move back keeps it.
    if (typed && OldLockDate.isValid() && date > OldLockDate && !selgitus.isNull() &&
        !selgitus.asString().isEmpty())
        selgitus.clear();
}

QDate TFirPerLukustData::CalendarStartDate() const {
    const QDate date = m_quFirLukk.fieldByName(QStringLiteral("LUKUS_KUNI")).asDate();
    if (date.isValid())
        return date;
    const QDate today = QDate::currentDate();
    // The last day of the previous month: 15 May gives 30 April, and in January the result is 31
    // December of the year before.
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

bool TFirPerLukustData::PickLockDate() {
    QDate date = CalendarStartDate();
    // The calendar changes date in place; when it returns false the row has not been touched.
    if (!m_mainData.ShowCalendar(date))
        return false;
    SetLockDate(date, false);
    return true;
}

void TFirPerLukustData::quFirLukkBeforePost() {
    auto& q = m_quFirLukk;
    const QDate date = q.fieldByName(QStringLiteral("LUKUS_KUNI")).asDate();
    // Removing a date counts as moving back, as does 31.03 to 28.02. A row that had no lock before
    // never needs an explanation, and one of blanks only is not accepted.
    const bool movedBack = OldLockDate.isValid() && (!date.isValid() || date < OldLockDate);
    if (movedBack && q.fieldByName(QStringLiteral("SELGITUS")).asString().trimmed().isEmpty()) {
        // The focus is moved first because the exception leaves the method; the view may be null.
        if (m_view)
            m_view->FocusSelgitus();
        throw EZQError(_("Lukukuupäeva tagasisuunas nihutamisel on vajalik selgitus"));
    }
}

// The lock is in the database now: the hook (the warehouse's stock-balance
// recalculation) runs for it; when that fails the lock change is undone, so
// no lock stands without what depends on it.
void TFirPerLukustData::quFirLukkAfterPost() {
    TMyHourGlassSQL hourGlass;
    auto& q = m_quFirLukk;
    const int module = currentModule();
    const QDate date = q.fieldByName(QStringLiteral("LUKUS_KUNI")).asDate();
    bool ok = false;
    try {
        ok = m_mainData.periodLocks().AfterModuleLockChanged(ModuleId(module), date);
    } catch (...) {
        // The rollback comes before the requery, so the rows show the former date again; the error
        // then goes on to the caller.
        m_trFirLukk.rollbackRetaining();
        q.requery();
        throw;
    }
    if (ok) {
        // Retaining keeps the transaction active for the open dataset. The figures are then
        // gathered anew, since the new date may have changed the earliest module date or the
        // finance date.
        m_trFirLukk.commitRetaining();
        quFirLukkAfterOpen();
    } else {
        m_trFirLukk.rollbackRetaining();
        q.requery();
    }
}

void TFirPerLukustData::Ok() {
    // The post runs the checks and the hook, so a missing explanation throws here and the steps
    // below are not reached.
    if (m_quFirLukk.isEditing())
        m_quFirLukk.post();
    if (m_trFirLukk.isActive())
        m_trFirLukk.commit();
    // Reloaded only after the commit, so the new dates can be read. When this fails the lock
    // change is already committed; the error concerns the reload alone.
    if (!m_mainData.periodLocks().LoadModuleLocks())
        throw EZQError(_("Perioodide lukustuse kuupäevi ei õnnestunud uuesti lugeda; kuni nende lugemiseni "
                         "on kõik perioodid suletud."));
}

// Drops the open edit and ends the transaction. Rows posted earlier were committed by
// quFirLukkAfterPost and are not taken back.
void TFirPerLukustData::Cancel() {
    if (m_quFirLukk.isEditing())
        m_quFirLukk.cancel();
    if (m_trFirLukk.isActive())
        m_trFirLukk.rollback();
}

void TFirPerLukustData::Close() {
    // Does nothing once Ok() or Cancel() has ended the transaction, so the destructor can call it
    // after either.
    if (m_trFirLukk.isActive())
        m_trFirLukk.rollback();
}

} // namespace zq::ledger
