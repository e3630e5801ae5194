/*
 * Checks settings, filters and contract rows and hands them to stored procedures and SQL
 * functions, which do the calculating. The changeover methods all pass CheckEurChangeoverArgs
 * first; the two that convert entries then share runChangeoverProcedure and differ in procedure
 * name and trailing flags. The interest run reads two account lists, picks the contracts, settles
 * a run number and sends every pair through runInterestItems on one transaction. EsitusSumSql and
 * its neighbours only return SQL text, while the code and threshold lookups each read a single
 * value.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::ledger {

// The accounting services that work through the company's procedures: the
// kroon-to-euro changeover, the interest entries at an interim date, the
// presentation-currency SQL of the reports, the asset threshold and the
// default activity and EMTAK codes. What the procedures do is written in
// schema/company/0910_accounting_services.sql; every typed value reaches
// them as a bound parameter.

namespace {

const QDate kChangeoverDate(2011, 1, 1);

// Blank input becomes an SQL NULL and other text is bound trimmed: "  " gives NULL, " 10 " gives
// "10".
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

// --- default codes ----------------------------------------------------------

QString TdmZQMainData::GetDefTegevusalaKood() {
    // The work only reads, so the scope ends in a rollback. The code is copied out before the
    // query closes, and the query closes before its transaction ends. With no flagged row the
    // result is an empty string; with several, it is whichever row the database returns first, as
    // the statement has no ORDER BY.
    zq::db::TransactionScope scope(firmaLugemine());
    zq::db::Query& q =
        Statement(m_quDefTegevusala, firmaLugemine(),
                  QStringLiteral("SELECT TEGEVUSALA_KOOD FROM TEGEVUSALAD WHERE KASUTA_VAIKIMISI=1"));
    q.open();
    const QString code = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    scope.rollback();
    return code;
}

QString TdmZQMainData::GetDefEmtakKood() {
    zq::db::TransactionScope scope(firmaLugemine());
    zq::db::Query& q = Statement(m_quDefEmtak, firmaLugemine(),
                                 QStringLiteral("SELECT EMTAK_KOOD FROM EMTAKID WHERE KASUTA_VAIKIMISI=1"));
    q.open();
    const QString code = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    scope.rollback();
    return code;
}

// --- the changeover -----------------------------------------------------------

void TdmZQMainData::CheckEurChangeoverArgs(const QString& fromVal, const QString& toVal, const QDate& date) {
    // The comparison is exact, so "eek" or a padded code is refused, and so is a null date. None
    // of the three values is passed on to the conversion procedures, so this check is what ties a
    // call to the one supported changeover.
    if (fromVal != QStringLiteral("EEK") || toVal != QStringLiteral("EUR"))
        throw EZQError(_("Ainult EEK->EUR on toetatud"));
    if (date != kChangeoverDate)
        throw EZQError(_("EEK->EUR ülemineku kuupäev on 1.1.2011"));
}

void TdmZQMainData::readChangeoverAccounts(QString& tulu, QString& kulu, QString& sularaha) {
    const auto read = [this](const char* name) {
        return settings().GetYldParamStr(QString::fromLatin1(name), KPLAAN_ID()).trimmed();
    };
    // The two rounding accounts are mandatory, and the error names the parameter that lacks a
    // value. They leave here trimmed and non-empty, which is why the caller binds them without
    // textOrNull.
    tulu = read("KORR_YMARD_TULUKONTO");
    if (tulu.isEmpty())
        throw EZQError(_("Parameeter %1 väärtustamata").arg(QStringLiteral("KORR_YMARD_TULUKONTO")));
    kulu = read("KORR_YMARD_KULUKONTO");
    if (kulu.isEmpty())
        throw EZQError(_("Parameeter %1 väärtustamata").arg(QStringLiteral("KORR_YMARD_KULUKONTO")));
    // An empty cash account is no cash account: the procedures take NULL.
    sularaha = read("SULARAHA_KONTO");
}

// The eleven filters, the cash account and the two rounding accounts in the
// procedure's order, then the flags; one statement in a transaction of the
// statement runner, committed when it succeeds.
void TdmZQMainData::runChangeoverProcedure(const QString& procedure, const TChangeoverFilters& f,
                                           const QList<QPair<QString, QVariant>>& flags) {
    // The accounts are read first, so a missing setting throws before any statement is run.
    QString tulu, kulu, sularaha;
    readChangeoverAccounts(tulu, kulu, sularaha);
    QVariantMap params = {{QStringLiteral("F_KONTO"), textOrNull(f.Konto)},
                          {QStringLiteral("F_ALLKONTO"), textOrNull(f.Allkonto)},
                          {QStringLiteral("F_ARVE"), textOrNull(f.Arve)},
                          {QStringLiteral("F_KM"), textOrNull(f.KmKood)},
                          {QStringLiteral("F_RIIK"), textOrNull(f.Riik)},
                          {QStringLiteral("F_LEPING"), textOrNull(f.Leping)},
                          {QStringLiteral("F_PROJEKT"), textOrNull(f.Projekt)},
                          {QStringLiteral("F_TEH_PART"), textOrNull(f.TehPartner)},
                          {QStringLiteral("F_TEGEVUSALA"), textOrNull(f.Tegevusala)},
                          {QStringLiteral("F_ALLIKAS"), textOrNull(f.Allikas)},
                          {QStringLiteral("F_RAHAVOOG"), textOrNull(f.Rahavoog)},
                          {QStringLiteral("SULARAHA"), textOrNull(sularaha)},
                          {QStringLiteral("TULU"), tulu},
                          {QStringLiteral("KULU"), kulu}};
    QString sql =
        QStringLiteral("EXECUTE PROCEDURE ") + procedure +
        QStringLiteral("(:F_KONTO, :F_ALLKONTO, :F_ARVE, :F_KM, :F_RIIK, :F_LEPING, :F_PROJEKT, "
                       ":F_TEH_PART, :F_TEGEVUSALA, :F_ALLIKAS, :F_RAHAVOOG, :SULARAHA, :TULU, :KULU");
    // The arguments are matched by position, so the flags come as a list, which keeps the caller's
    // order; a map would sort them by name. The names go into the SQL text as they stand and must
    // be literals from the code, while the values are bound. Two flags make the call end in
    // ":KULU, :KUSTUTA_VAREM, :ARVUTA_UUED)".
    for (const auto& [name, value] : flags) {
        sql += QStringLiteral(", :") + name;
        params.insert(name, value);
    }
    sql += u')';
    ExecSqlStatement(sql, dbFirma, nullptr, nullptr, params);
}

void TdmZQMainData::MakeChangeoverBalanceEntries(const QString& fromVal, const QString& toVal,
                                                 bool computeNew, bool deleteEarlier,
                                                 const TChangeoverFilters& filters, const QDate& date) {
    CheckEurChangeoverArgs(fromVal, toVal, date);
    // The flags follow the procedure's order, deletion before computing, which is the reverse of
    // this method's two bool parameters.
    runChangeoverProcedure(QStringLiteral("TEE_SALDO_VAL_KORR_KANDED"), filters,
                           {{QStringLiteral("KUSTUTA_VAREM"), deleteEarlier ? 1 : 0},
                            {QStringLiteral("ARVUTA_UUED"), computeNew ? 1 : 0}});
}

void TdmZQMainData::ConvertFutureEntries(const QString& fromVal, const QString& toVal,
                                         const TChangeoverFilters& filters, const QDate& date) {
    CheckEurChangeoverArgs(fromVal, toVal, date);
    // This procedure takes no flags, so the call ends after the two rounding accounts.
    runChangeoverProcedure(QStringLiteral("TULEVIKU_KANDED_VAL_YLEMINEK"), filters, {});
}

void TdmZQMainData::MarkEurChangeoverDone(const QString& fromVal, const QString& toVal, const QDate& date) {
    // Neither conversion method calls this; setting the mark is a separate step for the caller.
    // The row lies in dbMainData, not in the company database where the procedures run, and
    // Firebird itself turns 'NOW' into the current time.
    CheckEurChangeoverArgs(fromVal, toVal, date);
    ExecSqlStatement(QStringLiteral("UPDATE FIRMAD SET EUR_KONV_TEHTUD = 'NOW' WHERE FIR_KOOD = :FIR_KOOD"),
                     dbMainData, nullptr, nullptr, {{QStringLiteral("FIR_KOOD"), GetFirKood().trimmed()}});
}

// --- interest entries ---------------------------------------------------------

// Items are separated by ";" and by blanks outside double quotes; ":" pairs
// the accounts. An empty last item (a trailing ";") is dropped; other empty
// items stay, for the check to refuse.
QStringList TdmZQMainData::SplitCalcAccountPairs(const QString& text) {
    QStringList items;
    QString current;
    // An item counts as pending once a quote or a character has been seen, so a quoted empty item
    // at the end of the text is still noticed.
    bool quoted = false, pending = false;
    // A semicolon forces an item out even when it is empty; a blank only closes an item that has
    // text. So "1:2 ; 3:4" gives "1=2", "" and "3=4", because the blank has already closed the
    // first item when the semicolon comes.
    const auto flush = [&](bool force) {
        if (force || !current.isEmpty())
            items << current;
        current.clear();
        pending = false;
    };
    for (const QChar c : text) {
        // Quotes are dropped from the item and only switch the separators off: 300:400:"Interest
        // due" becomes the single item "300=400=Interest due".
        if (c == u'"') {
            quoted = !quoted;
            pending = true;
        } else if (!quoted && c == u';') {
            flush(true);
        } else if (!quoted && c.isSpace()) {
            if (!current.isEmpty())
                flush(false);
        } else {
            // The colon is replaced inside quotes too, so a colon in a quoted description also
            // arrives as "=".
            current += c == u':' ? QChar(u'=') : c;
            pending = true;
        }
    }
    if (pending || !current.isEmpty())
        flush(true);
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}

// Returns nullopt when the parameter is blank, which callers treat as "not configured"; text that
// is present but malformed throws instead. A returned list therefore has at least one item, each
// with an "=" that has text on both sides.
std::optional<QStringList> TdmZQMainData::ReadCalcAccountPairs(const QString& paramName) {
    QString text;
    // The general parameter is consulted only when the setup parameter cannot be read; a setup
    // value that is read but blank does not fall back.
    if (!settings().GetSetupParamStr(paramName, text))
        text = settings().GetYldParamStr(paramName, KPLAAN_ID());
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QStringList items = SplitCalcAccountPairs(text);
    bool valid = !items.isEmpty();
    for (const QString& item : items) {
        const qsizetype eq = item.indexOf(u'=');
        // "=200" fails with the sign at 0, "100=" because nothing follows it, and "100" because
        // indexOf gives -1. A lone ";" leaves no items and is refused above.
        if (eq <= 0 || eq + 1 >= item.size())
            valid = false;
    }
    if (!valid)
        throw EZQError(_("Viga arvutuskontode kirjelduses '%1'").arg(paramName));
    return items;
}

// Expects items that ReadCalcAccountPairs has accepted, since the split relies on an "=" being
// there. Every call runs on the caller's transaction, so an error in one item undoes the earlier
// ones as well.
void TdmZQMainData::runInterestItems(zq::db::Transaction& tr, const QStringList& items, int kind,
                                     int lepingId, bool withoutRunRecord, int runNumber, const QDate& date) {
    for (const QString& item : items) {
        if (lepingId == 0)
            throw EZQError(_("Leping määramata"));
        const qsizetype eq = item.indexOf(u'=');
        const QString first = item.left(eq);
        QString second = item.mid(eq + 1), third;
        // Only the first two "=" divide the item: "300=400=a=b" gives accounts 300 and 400 and the
        // description "a=b".
        if (const qsizetype eq2 = second.indexOf(u'='); eq2 >= 0) {
            third = second.mid(eq2 + 1);
            second = second.left(eq2);
        }
        QString sql = QStringLiteral("EXECUTE PROCEDURE TEE_INTR_VP_KANNE(:KUUP, :KONTO1, :KONTO2, :LIIK, "
                                     ":LEPING_ID, :SESSIOONIGA, :ASENDA, :SESS_ID");
        // SESSIOONIGA and ASENDA are always opposites, both taken from withoutRunRecord. A run
        // number of 0 means none was assigned and is sent as NULL.
        QVariantMap params = {{QStringLiteral("KUUP"), date},
                              {QStringLiteral("KONTO1"), first},
                              {QStringLiteral("KONTO2"), second},
                              {QStringLiteral("LIIK"), kind},
                              {QStringLiteral("LEPING_ID"), lepingId},
                              {QStringLiteral("SESSIOONIGA"), withoutRunRecord ? 0 : 1},
                              {QStringLiteral("ASENDA"), withoutRunRecord ? 1 : 0},
                              {QStringLiteral("SESS_ID"), runNumber > 0 ? QVariant(runNumber) : QVariant()}};
        // Without a description the last argument is left out of the call altogether rather than
        // sent as NULL.
        if (!third.isEmpty()) {
            sql += QStringLiteral(", :SELGITUS");
            params.insert(QStringLiteral("SELGITUS"), third);
        }
        sql += u')';
        ExecSqlStatement(sql, dbFirma, nullptr, &tr, params);
    }
}

void TdmZQMainData::MakeInterestEntries(int lepingId, bool requireAccounts, bool withoutRunRecord,
                                        const QDate& date) {
    // The period check comes before the settings are read and before a transaction is opened, so a
    // closed period stops the run with nothing written.
    periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, date);
    const std::optional<QStringList> class1 = ReadCalcAccountPairs(QStringLiteral("VAHEPUNKTI_KONTOD_D"));
    const std::optional<QStringList> class2 = ReadCalcAccountPairs(QStringLiteral("VAHEPUNKTI_KONTOD_K"));
    // One configured list is enough to go on. With neither, requireAccounts decides between an
    // error and a quiet return.
    if (!class1 && !class2) {
        if (requireAccounts)
            throw EZQError(_("Arvutuskontod kirjeldamata"));
        return;
    }
    // All the run's entries or none.
    zq::db::Transaction tr(dbFirma);
    zq::db::TransactionScope run(tr);
    QList<QPair<int, int>> contracts; // id, class
    if (HasLepingIse()) {
        // A contract qualifies when the date lies between its start and its end, both included.
        // Without a cancellation date the end is the first schedule date plus one month less than
        // the number of points: 12 points from 15.01.2010 end on 15.12.2010. The rows are
        // collected before any entry is made.
        QString sql = QStringLiteral(
            "SELECT LEPING_ID, LEPINGU_KLASS FROM LEPING_ISE WHERE STATE=0 AND JOUST_KUUP<= :KUUP AND "
            "coalesce(TYHIST_KUUP, dateadd(month, LEPING_ISE.GRAAFIKU_PUNKTE-1, LEPING_ISE.ESIMENE))>= :KUUP "
            "AND LEPINGU_KLASS BETWEEN 1 AND 2");
        if (lepingId >= 1)
            sql += QStringLiteral(" AND LEPING_ID= :LEPING_ID");
        zq::db::Query q(tr, sql);
        q.setParam(QStringLiteral("KUUP"), date);
        if (lepingId >= 1)
            q.setParam(QStringLiteral("LEPING_ID"), lepingId);
        q.open();
        while (q.next())
            contracts.append({q.value(0).toInt(), q.value(1).toInt()});
        if (contracts.isEmpty())
            throw EZQError(_("Ei leidnud ühtegi kehtivat lepingut"));
    } else {
        if (lepingId == 0)
            throw EZQError(_("Leping määramata"));
        // Without LEPING_ISE the class is unknown; 0 stands for that and makes both account lists
        // apply below.
        contracts.append({lepingId, 0});
    }
    int runNumber = 0;
    if (!withoutRunRecord) {
        // A run record already stored for this date lends its number, also to a single contract's
        // run. The number stays 0 when the run is made without a record.
        const QVariant found = zq::db::selectValue(
            tr, QStringLiteral("SELECT INTR_VP_SESS_ID FROM INTR_VP_SESS WHERE INTR_VP_KUUP = :D"),
            {{QStringLiteral("D"), date}});
        if (!found.isNull()) {
            runNumber = found.toInt();
        } else if (lepingId >= 1) {
            // A single contract's run takes a number but writes no run record.
            runNumber = zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(GEN_INTR_VP_SESS_ID, 1) FROM "
                                                               "RDB$DATABASE"))
                            .toInt();
        } else {
            qint64 inserted = 0;
            ExecSqlStatement(QStringLiteral("INSERT INTO INTR_VP_SESS (INTR_VP_SESS_ID, INTR_VP_KUUP) VALUES "
                                            "(GEN_ID(GEN_INTR_VP_SESS_ID, 1), :D) RETURNING INTR_VP_SESS_ID"),
                             dbFirma, &inserted, &tr, {{QStringLiteral("D"), date}});
            runNumber = int(inserted);
        }
    }
    // Class 1 contracts use the first list and class 2 the second, and the list's number is also
    // passed on as the kind. A contract whose list is not configured gets no entries.
    for (const auto& [id, klass] : contracts) {
        if (class1 && (klass == 0 || klass == 1))
            runInterestItems(tr, *class1, 1, id, withoutRunRecord, runNumber, date);
        if (class2 && (klass == 0 || klass == 2))
            runInterestItems(tr, *class2, 2, id, withoutRunRecord, runNumber, date);
    }
    // Reached only when every item has gone through; an exception before this leaves the
    // transaction uncommitted.
    run.commit();
}

// --- presentation-currency SQL --------------------------------------------------

QString TdmZQMainData::EsitusSumSql(const QString& dateExpr, const QString& valColumn, const QString& target,
                                    const QString& amountColumn, bool round) {
    // The arguments are pasted in as SQL, so they must be column names, parameters or expressions
    // from the code, never user text. Rounding wraps the finished sum, not each row:
    // ROUNDCENT(SUM(ESITUS_SUMD(...))).
    const QString sum = QStringLiteral("SUM(ESITUS_SUMD(") + dateExpr + QStringLiteral(", ") + valColumn +
                        QStringLiteral(", ") + target + QStringLiteral(", ") + amountColumn +
                        QStringLiteral("))");
    return round ? RoundCentSql(sum) : sum;
}

QString TdmZQMainData::RoundCentSql(const QString& expression) {
    return QStringLiteral("ROUNDCENT(") + expression + u')';
}

QString TdmZQMainData::EsitusSaldoSql(const QString& dateExpr, const QString& valColumn,
                                      const QString& target, const QString& debitColumn,
                                      const QString& creditColumn) {
    // Both sums are taken unrounded and only the difference is rounded. To the cent, 10.004 less
    // 5.006 is 4.998 and gives 5.00, while rounding each side first would give 4.99. SUM over no
    // values is NULL, which would make the whole balance NULL without COALESCE.
    return QStringLiteral("ROUNDCENT(COALESCE(") +
           EsitusSumSql(dateExpr, valColumn, target, debitColumn, false) + QStringLiteral(", 0)-COALESCE(") +
           EsitusSumSql(dateExpr, valColumn, target, creditColumn, false) + QStringLiteral(", 0))");
}

zq::Decimal TdmZQMainData::GetAssetThresholdSum(const QString& valKood, const QDate& date) {
    zq::db::Transaction& tr = trDefault();
    zq::db::TransactionScope scope(tr);
    // The newest threshold already in force wins: with rows from 2009 and 2011, a date in 2010
    // finds the 2009 row. The same date is also handed to ESITUS_SUM. VAL_KOOD without a colon is
    // the row's own currency, and with one it is the requested currency.
    const QVariant v = zq::db::selectValue(
        tr,
        QStringLiteral("SELECT FIRST 1 ESITUS_SUM(:KUUP, VAL_KOOD, :VAL_KOOD, SUMMA) FROM PV_ARVELE_ALAMPIIR "
                       "WHERE FIR_KOOD = :FIR_KOOD AND KEHTIV_ALATES<= :KUUP ORDER BY KEHTIV_ALATES DESC"),
        {{QStringLiteral("KUUP"), date},
         {QStringLiteral("VAL_KOOD"), valKood.trimmed()},
         {QStringLiteral("FIR_KOOD"), GetFirKood().trimmed()}});
    scope.commit();
    // When there is no value to convert, the result is a default Decimal rather than an error.
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

void TdmZQMainData::quAvaKanneAfterOpen(zq::db::DataSet& ds) {
    zq::db::Field& state = ds.fieldByName(QStringLiteral("STATE"));
    // The handler captures this object, which must therefore outlive the field's use of it.
    state.onGetText = [this](zq::db::Field& f, QString& t, bool d) { OnDokStateFieldGetText(f, t, d); };
    state.setAlignment(Qt::AlignLeft);
    state.setDisplayWidth(14);
}

} // namespace zq::ledger
