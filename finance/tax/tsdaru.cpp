/*
 * Computes a month's tax declaration by turning stored row formulas into SELECTs over the journal
 * and collecting their sums. Arvuta drives the run: it sets the period, finds the report type,
 * loads the row descriptions into a map, then runs either the text variant or the annexes in turn.
 * An annex lists its codes, ReaSql and ValemiSql build the statements, and runUnion executes them
 * together on one shared query. The period dates, cached rates and row map are shared state, so
 * they must be set before any annex is computed.
 */
#include "finance/tax/tsdaru.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/list_select.h"

#include <algorithm>

namespace zq::tax {

using zq::util::_;

namespace {

// The switch leaves DebitMinusCredit to the return after it, so a value outside the enumeration
// also gets debit minus credit.
QString sumExpression(TsdSumKind kind) {
    switch (kind) {
    case TsdSumKind::Debit:
        return QStringLiteral("D_SUM");
    case TsdSumKind::Credit:
        return QStringLiteral("K_SUM");
    case TsdSumKind::CreditMinusDebit:
        return QStringLiteral("KANDEREA_SALDO(K_SUM, D_SUM)");
    case TsdSumKind::DebitMinusCredit:
        break;
    }
    return QStringLiteral("KANDEREA_SALDO(D_SUM, K_SUM)");
}

// Stored D_K values 0 to 3 map straight to the enumeration and others fall back: 2 gives Credit, 7
// or -1 gives DebitMinusCredit.
TsdSumKind sumKindOf(int dk) {
    return dk >= 0 && dk <= 3 ? static_cast<TsdSumKind>(dk) : TsdSumKind::DebitMinusCredit;
}

void appendList(QString& list, const QString& part) {
    if (!list.isEmpty())
        list += u',';
    list += part;
}

// Pads with a leading zero, so month 3 gives "03" and 12 stays "12".
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The row store gets one slot for each of rows 102 to 231, which makes 130.
TdmTsdAru::TdmTsdAru(zq::ledger::TdmZQMainData& mainData, zq::ui::TdmFirTeenuseReg* teenuseReg,
                     TsdDialogs* dialogs)
    : m_dm(mainData)
    , m_teenuseReg(teenuseReg)
    , m_dialogs(dialogs)
    , m_read(231 - 102 + 1) {}

// Members are destroyed in reverse order of declaration, so the two queries go before the
// transaction they were created on. Keep that order in the class.
TdmTsdAru::~TdmTsdAru() = default;

// Creates the read-only transaction on first use and starts it again when needed, so callers may
// ask for it after Arvuta has committed it. The object itself is kept, because the stored queries
// are bound to it.
zq::db::Transaction& TdmTsdAru::trAru() {
    if (!m_trAru) {
        zq::db::TransactionOptions options = zq::db::TransactionOptions::readCommittedReadOnly();
        options.wait = false;
        m_trAru = std::make_unique<zq::db::Transaction>(m_dm.dbFirma, options);
    }
    m_trAru->ensureStarted();
    return *m_trAru;
}

// The step decides the scale: no decimals when it is 1, two decimals when it is 0.01.
zq::Decimal TdmTsdAru::ymarda(const zq::Decimal& value) const {
    return value.rescaled(m_samm == zq::Decimal(1, 0) ? 0 : 2);
}

// --- computation ------------------------------------------------------------

void TdmTsdAru::alustaPerioodi() {
    // Setting both flags makes the rate getters look up their rates again for the new period; the
    // zeroed values stand until then.
    m_otsiTulumaks = true;
    m_otsiSotsmaks = true;
    m_tulumaksuKordaja = {};
    m_sotsmaksuMaar = {};
    // Amounts in EEK are rounded to whole units, those in other currencies to the cent. The number
    // format below must follow the same choice.
    m_samm = EsitusValuuta.trimmed() == QStringLiteral("EEK") ? zq::Decimal(1, 0) : zq::Decimal(1, 2);
    m_numbriVorming = m_samm == zq::Decimal(1, 0) ? QStringLiteral("0") : QStringLiteral("0.00");
    m_kuuAlgus = QDate(AruAasta, AruKuu, 1);
    // One month forward and one day back gives the last day whatever the month's length: 1
    // February 2024 becomes 1 March, then 29 February.
    m_kuuLopp = m_kuuAlgus.addMonths(1).addDays(-1);
    m_aastaAlgus = QDate(AruAasta, 1, 1);
    m_al2009 = AruAasta >= 2009;
    m_al2011 = AruAasta >= 2011;
    m_al2012 = AruAasta >= 2012;
    tekstiRead.clear();
    m_vead.clear();
}

// Leaves the report type dataset on the row of AruTyyp and copies its format, service article and
// title from there. Returns false when no such row exists, before the format or title is changed.
bool TdmTsdAru::leiaAruTyyp() {
    zq::db::QueryDataSet& tyyp = m_dm.taxLists().quTsdAruTyyp();
    if (tyyp.isActive())
        tyyp.refresh();
    else
        tyyp.open();
    // A current row that already matches is kept, and locate is called only when it does not.
    const bool here =
        !tyyp.isEmpty() && tyyp.fieldByName(QStringLiteral("TSD_ARU_TYYP_ID")).asInteger() == AruTyyp;
    if (!here && !tyyp.locate(QStringLiteral("TSD_ARU_TYYP_ID"), AruTyyp))
        return false;
    m_vorming = tyyp.fieldByName(QStringLiteral("TSD_ARU_KLASS")).asInteger();
    m_teenusArtId = tyyp.fieldByName(QStringLiteral("TEENUS_ART_ID")).asString().trimmed();
    m_teenusArtNimi = tyyp.fieldByName(QStringLiteral("ART_NIMI")).asString();
    m_pealkiri = tyyp.fieldByName(QStringLiteral("TSD_ARU_NIMI")).asString() + QStringLiteral(": ") +
                 twoDigits(AruKuu) + u'/' + QString::number(AruAasta);
    return true;
}

// Loads the declaration rows and their details into a map by code, so ReaSql can build statements
// without touching the datasets again. Arvuta must call it before an annex is computed.
void TdmTsdAru::loeRead() {
    m_reaKirjeldused.clear();
    zq::db::QueryDataSet& read = m_dm.taxLists().quTsdMain();
    zq::db::QueryDataSet& det = m_dm.taxLists().quTsdMainDet();
    read.close();
    read.open();
    // A null D_K has to stay apart from 0: 0 means debit minus credit and would override the
    // caller's default, while null lets that default through.
    const auto dkOf = [](zq::db::Field& f) {
        return f.isNull() ? std::optional<int>() : std::optional<int>(f.asInteger());
    };
    for (read.first(); !read.eof(); read.next()) {
        const QString symbol = read.fieldByName(QStringLiteral("ROW_SYMBOL")).asString().trimmed();
        bool ok = false;
        const int kood = symbol.mid(1).toInt(&ok);
        // Only symbols of the form "R" plus a number are taken, so "R4010" is stored as 4010. When
        // a code occurs twice, the first row wins.
        if (!symbol.startsWith(u'R') || !ok || m_reaKirjeldused.contains(kood))
            continue;
        ReaKirjeldus rida;
        rida.formula = read.fieldByName(QStringLiteral("FORMULA_STRING")).asString().trimmed();
        rida.dk = dkOf(read.fieldByName(QStringLiteral("D_K")));
        if (!det.isActive())
            det.open();
        // The details are read while their declaration row is current, and whatever the detail
        // dataset holds at that moment is stored with the row.
        for (det.first(); !det.eof(); det.next())
            rida.det.push_back({det.fieldByName(QStringLiteral("FORMULA_STRING")).asString().trimmed(),
                                dkOf(det.fieldByName(QStringLiteral("D_K"))),
                                det.fieldByName(QStringLiteral("TULULIIK_KOOD")).asString().trimmed(),
                                det.fieldByName(QStringLiteral("OMAKAPIT_KOOD_FILT")).asString().trimmed()});
        m_reaKirjeldused.emplace(kood, std::move(rida));
    }
}

// Runs the whole computation and returns false when a step failed or stopped. Errors gathered in
// m_vead are shown together at the end, but a missing report type is reported at once, before any
// results are cleared.
bool TdmTsdAru::Arvuta() {
    alustaPerioodi();
    if (!leiaAruTyyp()) {
        zq::util::getUserDialogs().Error(_("VIGA: ei leia aruande kirjeldust"));
        return false;
    }
    std::fill(m_read.begin(), m_read.end(), zq::Decimal());
    lisaVaartused.clear();
    loeRead();
    zq::db::QueryDataSet& lisa1 = m_dm.taxLists().quTsdLisa1();
    lisa1.close();
    lisa1.open();

    bool result = true;
    if (m_vorming <= 0) {
        result = arvutaTekst();
    } else {
        // The chain stops at the first annex that returns false, so later ones are not computed
        // and their values stay absent. The annex 7 table II.B step is passed over for years
        // before 2019.
        result = ArvutaLisa1() && ArvutaLisa4() && ArvutaLisa5() && ArvutaLisa6() && ArvutaLisa7() &&
                 ArvutaLisa7T2() && (AruAasta < 2019 || ArvutaLisa7T2B()) && ArvutaINF1();
    }
    // Checked after the computation, so this error appears in the same message as those found by
    // the annexes.
    if (m_dm.GetFirRegNr().trimmed().isEmpty()) {
        m_vead << _("* Firma reg.nr. väärtustamata");
        result = false;
    }
    // The text is put together only for format 0 and only after every check has passed, the
    // registration number included.
    if (m_vorming == 0 && result)
        koostaTekst();

    m_dm.taxLists().quTsdMain().close();
    lisa1.close();
    if (m_IBSQL1)
        m_IBSQL1->close();
    // Reached on failure as well as success, so the read transaction does not stay open after the
    // run.
    if (m_trAru && m_trAru->isActive())
        m_trAru->commit();
    // A false result with no collected errors shows no message here.
    if (!result && !m_vead.isEmpty())
        zq::util::getUserDialogs().Error(_("TEKKISID VEAD:") + u'\n' + m_vead.join(u'\n'));
    return result;
}

// --- query builder ----------------------------------------------------------

QString TdmTsdAru::ReaSql(int kood, const TsdQuerySwitches& sw, TsdSumKind defaultKind,
                          const QString& defaultLiik, TsdSubAccountTest akTest, const QDate& start,
                          const QDate& end) {
    // A code without a stored row gives an empty statement, which callers drop. This lets the
    // annexes list more codes than a report type defines.
    const auto found = m_reaKirjeldused.find(kood);
    if (found == m_reaKirjeldused.end())
        return {};
    const ReaKirjeldus& rida = found->second;
    const TsdSumKind reaKind = rida.dk ? sumKindOf(*rida.dk) : defaultKind;
    // Each detail row becomes a SELECT of its own. A row without details still needs one pass, so
    // an empty detail is added and everything falls back to the row and the caller's defaults.
    std::vector<ReaDet> passes = rida.det;
    if (passes.empty())
        passes.push_back({});
    QStringList parts;
    for (const ReaDet& d : passes) {
        // The most specific setting wins: the detail's formula or D_K, then the row's. The sum
        // kind ends at the caller's default; with a detail D_K of 1 and a row D_K of 2, the debit
        // is summed.
        const QString formula = d.formula.isEmpty() ? rida.formula : d.formula;
        const TsdSumKind kind = d.dk ? sumKindOf(*d.dk) : reaKind;
        const QString liik = d.tululiik.isEmpty() ? defaultLiik : d.tululiik;
        const TsdBasicExemption mv = sw.basicExemption ? TsdBasicExemption::With : TsdBasicExemption::None;
        QString sql = ValemiSql(formula, kind, kood, d.omakapitFilter, sw, mv, liik, akTest, start, end);
        // The second SELECT takes the entries the first leaves out, so the pair covers them all,
        // split by whether an application was in force. Without the person switch ValemiSql adds
        // no such condition, and a second SELECT would repeat the first.
        if (!sql.isEmpty() && sw.person && sw.basicExemption)
            sql += QStringLiteral(" UNION ALL ") + ValemiSql(formula, kind, kood, d.omakapitFilter, sw,
                                                             TsdBasicExemption::Without, liik, akTest, start,
                                                             end);
        if (!sql.isEmpty())
            parts << sql;
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Builds the statement from four growing pieces: columns, groups, joins and conditions. The order
// of the blocks fixes the order of the columns, which must be equal in all SELECTs of a union.
// Each added condition starts with " AND" because it follows the date range. An empty formula
// gives an empty string.
QString TdmTsdAru::ValemiSql(const QString& formula, TsdSumKind kind, int kood, const QString& omakapitFilter,
                             const TsdQuerySwitches& sw, TsdBasicExemption mv, const QString& liik,
                             TsdSubAccountTest akTest, const QDate& start, const QDate& end) const {
    if (formula.trimmed().isEmpty())
        return {};
    QString columns, groups, joins, wheres;
    // Amounts are converted at the period end and rounded to the cent: the
    // presentation-rounding setting of this program is always on.
    const QString amount = zq::ledger::TdmZQMainData::EsitusSumSql(
        zq::util::DateToSqlLiteral(end), QStringLiteral("KR.PVAL_KOOD"), QStringLiteral(":ESITUS_VAL"),
        sumExpression(kind), true);
    joins += QStringLiteral(" left JOIN KANDE_HEAD KH ON KH.HEAD_ID=KR.HEAD_ID");
    // Entries of origin 6 and 7 (currency balance and rounding corrections)
    // are left out; an entry without an origin counts.
    wheres += QStringLiteral(" AND COALESCE(KH.PARITOLU, 0) NOT IN (6,7)");
    if (sw.person) {
        appendList(columns, QStringLiteral("KR.ALLKONTO_NR"));
        appendList(groups, QStringLiteral("KR.ALLKONTO_NR"));
    }
    if (sw.partner) {
        appendList(columns, QStringLiteral("P1.PART_ID"));
        appendList(groups, QStringLiteral("P1.PART_ID"));
        joins += QStringLiteral(
            " left join KONTOPLAAN on KONTOPLAAN.KONTO_NR=KR.KONTO_NR AND KONTOPLAAN.AKG_ID=1 left join "
            "PART_AK_VAST on PART_AK_VAST.ALLKONTO_NR=KR.ALLKONTO_NR AND PART_AK_VAST.AKG_ID=1 left join "
            "PARTNER P1 on P1.PART_ID = PART_AK_VAST.PART_ID");
        // The joins to the partner are left joins, so this condition drops the entries whose
        // sub-account leads to no partner.
        wheres += QStringLiteral(" AND P1.PART_ID IS NOT NULL");
    }
    // The code travels as a constant column, so the reader can tell which row of the union belongs
    // to which declaration code. A constant needs no place in GROUP BY.
    if (sw.rowNumber)
        appendList(columns, QString::number(kood) + QStringLiteral(" AS SUMMA_ID"));
    // Every SELECT carries the income-type column, null where neither the
    // detail row nor the caller gives a type: a detail row with a type on a
    // code whose other passes have none must not change the columns of the
    // union the SELECTs are run in.
    appendList(columns,
               (liik.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(15))") : zq::ui::quotedSqlText(liik)) +
                   QStringLiteral(" AS LIIK"));
    appendList(columns, amount + QStringLiteral(" AS SUMMA"));
    if (akTest == TsdSubAccountTest::Empty)
        wheres += QStringLiteral(" AND KR.ALLKONTO_NR IS NULL");
    else if (akTest == TsdSubAccountTest::Present)
        wheres += QStringLiteral(" AND KR.ALLKONTO_NR IS NOT NULL");
    if (mv != TsdBasicExemption::None && sw.person) {
        // The enumeration value itself is written into the MV column, 1 for With and 0 for
        // Without, so its numbers are part of the result.
        appendList(columns, QString::number(static_cast<int>(mv)) + QStringLiteral(" AS MV, IAK.I_K_ID"));
        appendList(groups, QStringLiteral("IAK.I_K_ID"));
        joins += QStringLiteral(" left outer join ISIKU_AK_SEOS IAK on IAK.ALLKONTO_NR=KR.ALLKONTO_NR");
        // An application counts when the entry date lies within its period, both ends included,
        // and a null end date leaves it open. ColumnOnly gets the columns and the join but no
        // condition.
        if (mv == TsdBasicExemption::With || mv == TsdBasicExemption::Without)
            wheres +=
                QStringLiteral(" AND") +
                (mv == TsdBasicExemption::Without ? QStringLiteral(" NOT") : QString()) +
                QStringLiteral(" EXISTS (SELECT * FROM ISIKU_MV_TULU IMV WHERE IMV.I_K_ID = IAK.I_K_ID and "
                               "KR.KANDE_KUUP >= IMV.ALATES_KUUP AND (KR.KANDE_KUUP <= IMV.KUNI_KUUP OR "
                               "IMV.KUNI_KUUP IS NULL))");
    }
    if (sw.partner) {
        appendList(columns,
                   QStringLiteral("P1.FULL_NAME AS NIMI, P1.REGNR, P1.RIIGI_KOOD, P1.AADR AS AADRESS"));
        appendList(groups, QStringLiteral("P1.FULL_NAME, P1.REGNR, P1.RIIGI_KOOD, P1.AADR"));
    }
    if (sw.entryDate) {
        appendList(columns, QStringLiteral("KR.KANDE_KUUP"));
        appendList(groups, QStringLiteral("KR.KANDE_KUUP"));
    }
    // The holding is matched on the entry date, with null limits taken as open. The join refers to
    // P1, so this switch works only together with the partner switch.
    if (sw.holdingRate) {
        appendList(columns, QStringLiteral("PART_SEOTUS.OSALUSE_MAAR"));
        appendList(groups, QStringLiteral("PART_SEOTUS.OSALUSE_MAAR"));
        joins += QStringLiteral(
            " left JOIN PART_SEOTUS on PART_SEOTUS.PART_ID = P1.PART_ID AND (PART_SEOTUS.SEOTUD_ALATES IS "
            "NULL "
            "OR PART_SEOTUS.SEOTUD_ALATES<=KR.KANDE_KUUP) AND (PART_SEOTUS.SEOTUD_KUNI IS NULL OR "
            "PART_SEOTUS.SEOTUD_KUNI>=KR.KANDE_KUUP)");
    }
    QString compact = formula;
    compact.remove(u' ');
    // The brackets around the account filter keep alternatives inside it from escaping the state
    // and date conditions joined by AND.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM KANDE_READ KR") + joins +
                  QStringLiteral(" WHERE KR.STATE=0 AND (") +
                  zq::util::FilterExprToSql(compact, QStringLiteral("KR.KONTO_NR"), true) +
                  QStringLiteral(") AND ") +
                  zq::util::DateRangeToSql(QStringLiteral("KR.KANDE_KUUP"), start, end) + wheres;
    if (!omakapitFilter.isEmpty()) {
        QString eq = omakapitFilter;
        eq.remove(u' ');
        sql += QStringLiteral(" AND (") +
               zq::util::FilterExprToSql(eq, QStringLiteral("KR.OMAKAPIT_KOOD"), true) + u')';
    }
    // With no grouping switch set the SELECT is a plain aggregate: it returns one row even when no
    // entry matches, and the amount may then be null.
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groups;
    return sql;
}

// Reuses one query object for all unions, so a call closes the previous result. Callers must
// finish reading the returned query before they start another. The list must not be empty.
zq::db::Query& TdmTsdAru::runUnion(const QStringList& selects, const QString& order) {
    zq::db::Transaction& tr = trAru();
    if (!m_IBSQL1)
        m_IBSQL1 = std::make_unique<zq::db::Query>(tr);
    m_IBSQL1->close();
    QString sql = selects.join(QStringLiteral("\nUNION ALL\n"));
    if (!order.isEmpty())
        sql += u'\n' + order;
    m_IBSQL1->setSql(sql);
    // The presentation currency is a named parameter shared by the joined SELECTs, so it is set
    // once for the whole statement.
    if (m_IBSQL1->hasParam(QStringLiteral("ESITUS_VAL")))
        m_IBSQL1->setParam(QStringLiteral("ESITUS_VAL"), EsitusValuuta.trimmed());
    m_IBSQL1->open();
    return *m_IBSQL1;
}

// --- tax rates --------------------------------------------------------------

double TdmTsdAru::leiaMaksumaar(const QString& kood, int aasta) {
    bool found = false;
    const double value = m_dm.GetMaksuKonst(kood, &found, QString(), QDate(aasta, 1, 1));
    if (!found) {
        zq::util::getUserDialogs().Error(_("VIGA: ei leia aasta ") + QString::number(aasta) +
                                         _(" maksumäära ") + kood);
        return 0;
    }
    return value;
}

// Turns the tax rate into the factor that gives the tax on a net amount, r / (1 - r): a rate of
// 0.20 gives 0.20 / 0.80 = 0.25. It is kept to eight decimals and computed once per run.
zq::Decimal TdmTsdAru::GetTulumaksuKordaja() {
    if (m_otsiTulumaks) {
        const zq::Decimal r =
            zq::Decimal::fromDouble(leiaMaksumaar(QStringLiteral("TULUMAKSU_MAAR"), AruAasta), 6);
        // A rate of 1 would divide by zero. For that rate and for 0 the factor keeps the zero set
        // by alustaPerioodi.
        if (!r.isZero() && r != zq::Decimal(1, 0))
            m_tulumaksuKordaja = r.divided(zq::Decimal(1, 0) - r, 8);
        // Cleared even when the rate was not found, so the error message is shown once and not for
        // each caller.
        m_otsiTulumaks = false;
    }
    return m_tulumaksuKordaja;
}

zq::Decimal TdmTsdAru::GetSotsmaksuMaar(int aasta) {
    if (m_otsiSotsmaks) {
        m_sotsmaksuMaar = zq::Decimal::fromDouble(leiaMaksumaar(QStringLiteral("SOTSMAKSU_MAAR"), aasta), 6);
        m_otsiSotsmaks = false;
    }
    return m_sotsmaksuMaar;
}

// --- person look-up ---------------------------------------------------------

bool TdmTsdAru::LeiaIsik(int allkontoNr, int ikId, const QDate& perLopp, IsikuAndmed& isik, QString& viga) {
    isik = {};
    if (ikId <= 0) {
        viga = _("Allkonto nr '") + QString::number(allkontoNr) + _("' ei ole isikukaardiga seotud");
        return false;
    }
    zq::db::Transaction& tr = trAru();
    // Built once and then run with new parameters for each person. The columns are read by
    // position below, so the first five must keep their places.
    if (!m_sqlOtsiIsik)
        m_sqlOtsiIsik = std::make_unique<zq::db::Query>(
            tr, QStringLiteral(
                    "SELECT EESNIMI, PERENIMI, ISIKUKOOD, OSALISE_TOOAJA_MAAR, A1_E101_TOEND_RIIGI_KOOD, "
                    "RIIGI_KOOD, ISIKUKOOD_FIR_RIIK, ON_RESIDENT FROM ISIKU_KAARDID WHERE I_K_ID = :I_K_ID "
                    "AND MUUDAT_JOUST_ALATES <= :PER_LOPP ORDER BY VERSIOON DESC"));
    zq::db::Query& q = *m_sqlOtsiIsik;
    q.close();
    q.setParam(QStringLiteral("I_K_ID"), ikId);
    q.setParam(QStringLiteral("PER_LOPP"), perLopp);
    q.open();
    if (!q.next()) {
        q.close();
        viga = _("Ei leia kehtivat isikukaardi versiooni (isiku id=") + QString::number(ikId) +
               _(", allkonto nr=") + QString::number(allkontoNr) + u')';
        return false;
    }
    isik.nimi = q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed();
    isik.isikukood = q.value(2).toString().trimmed();
    isik.osaliseTooajaMaar = zq::Decimal::fromVariant(q.value(3));
    isik.a1RiikKood = q.value(4).toString();
    q.close();
    // The person's data is filled in before this check, so a caller still has the name and the
    // other fields when only the personal code is missing.
    if (isik.isikukood.isEmpty()) {
        viga = _("Isikul '") + isik.nimi + _("' puudub isikukood (isiku id=") + QString::number(ikId) +
               _(", allkonto nr=") + QString::number(allkontoNr) + u')';
        return false;
    }
    return true;
}

// --- annexes 4 to 7 table I -------------------------------------------------

void TdmTsdAru::arvutaKoodid(const std::vector<std::pair<int, TsdSumKind>>& koodid, const QDate& start,
                             const QDate& end, const std::map<int, std::pair<QDate, QDate>>& erandid) {
    TsdQuerySwitches sw;
    sw.rowNumber = true;
    QStringList selects;
    for (const auto& [kood, kind] : koodid) {
        const auto e = erandid.find(kood);
        const QString sql = e == erandid.end()
                                ? ReaSql(kood, sw, kind, QString(), TsdSubAccountTest::None, start, end)
                                : ReaSql(kood, sw, kind, QString(), TsdSubAccountTest::None, e->second.first,
                                         e->second.second);
        if (!sql.isEmpty())
            selects << sql;
    }
    // A report type may define none of the codes, and there is then no statement to run.
    if (selects.isEmpty())
        return;
    zq::db::Query& q = runUnion(selects, QString());
    while (q.next())
        lisaVaartused[q.value(QStringLiteral("SUMMA_ID")).toInt()] =
            zq::Decimal::fromVariant(q.value(QStringLiteral("SUMMA")));
    q.close();
}

bool TdmTsdAru::ArvutaLisa4() {
    std::vector<std::pair<int, TsdSumKind>> koodid;
    static const int valja[] = {4060, 4070, 4080, 4090, 4140, 4170, 4180, 4181};
    // Offers the codes 4000 to 4181 except the eight listed, which makes 174. Those the report
    // type has no row for drop out in ReaSql.
    for (int k = 4000; k <= 4181; ++k)
        if (std::find(std::begin(valja), std::end(valja), k) == std::end(valja))
            koodid.emplace_back(k, TsdSumKind::DebitMinusCredit);
    arvutaKoodid(koodid, m_kuuAlgus, m_kuuLopp);
    return true;
}

bool TdmTsdAru::ArvutaLisa5() {
    std::vector<std::pair<int, TsdSumKind>> koodid;
    for (int k : {5000, 5010, 5040, 5100, 5180})
        koodid.emplace_back(k, TsdSumKind::DebitMinusCredit);
    arvutaKoodid(koodid, m_kuuAlgus, m_kuuLopp);
    return true;
}

bool TdmTsdAru::ArvutaLisa6() {
    std::vector<std::pair<int, TsdSumKind>> koodid;
    // Steps through 6000, 6010 and so on to 6170. For 6010 and 6020 the default is the debit side
    // alone, but a stored D_K still takes precedence.
    for (int k = 6000; k <= 6170; k += 10)
        koodid.emplace_back(k, k == 6010 || k == 6020 ? TsdSumKind::Debit : TsdSumKind::DebitMinusCredit);
    arvutaKoodid(koodid, m_kuuAlgus, m_kuuLopp);
    return true;
}

bool TdmTsdAru::ArvutaLisa7() {
    std::vector<int> list;
    for (int k = 7010; k <= 7090; k += 10)
        list.push_back(k);
    list.insert(list.end(), {7310, 7320, 7330});
    // These codes are added from 2019 on; earlier years are computed without them.
    if (AruAasta >= 2019)
        list.insert(list.end(), {7008, 7009, 7012, 7014, 7016, 7180, 7301, 7302, 7311, 7331});
    std::map<int, std::pair<QDate, QDate>> erandid;
    std::vector<std::pair<int, TsdSumKind>> koodid;
    for (int k : list) {
        // Equity paid out before 2015 is declared once, in January 2015,
        // over everything booked up to the end of 2014.
        if (k == 7020 && !(AruAasta == 2015 && AruKuu == 1))
            continue;
        koodid.emplace_back(k, TsdSumKind::Debit);
    }
    // The null start date stands for no lower limit. The entry can be set for each period, because
    // it is looked up only for codes in the list and 7020 is there in January 2015 alone.
    erandid[7020] = {QDate(), QDate(2014, 12, 31)};
    arvutaKoodid(koodid, m_kuuAlgus, m_kuuLopp, erandid);
    return true;
}

} // namespace zq::tax
