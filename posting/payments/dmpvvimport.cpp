/*
 * Stages bank statements in PVV_PAIS and PVV_READ, recognises rows already staged under another
 * header, marks rows for posting and looks up the payer of a row. An import calls insertPais
 * first, because insertRida and isDuplicate need the PVV_ID it returns. Row values travel as an
 * array indexed by PvvCol, and kColumns turns that index into a column name and text length.
 * Insert and duplicate statements are built from bit masks and kept in maps, so rows of the same
 * shape reuse one. All of them share m_tr, so a commit in one method also commits what others left
 * pending.
 */
#include "posting/payments/dmpvvimport.h"

#include "core/db/database.h"
#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QStringList>

namespace zq::posting {

namespace {

struct ColumnDef {
    const char* name;
    int length; // 0: not text
};

// The table is indexed by the number of a PvvCol, so a new column must take the same place in both
// lists. The assertion below compares only the sizes: two swapped entries would still compile and
// store values under the wrong names.
constexpr ColumnDef kColumns[] = {
    {"TEHINGU_KUUP", 0},
    {"MAKSE_KUUP", 0},
    {"SUMMA", 0},
    {"VALUUTA", 3},
    {"TT_SUMMA", 0},
    {"TT_VALUUTA", 3},
    {"INSTR_SUMMA", 0},
    {"INSTR_VALUUTA", 3},
    {"OPERATSIOON", 10},
    {"OPER_NIMI", 50},
    {"OMA_PANGAKONTO", 34},
    {"PANGA_VIIDE", 35},
    {"PARTNER_PANK", 100},
    {"PARTNER", 100},
    {"PARTNER_AADR", 150},
    {"PARTNER_RIIGI_KOOD", 10},
    {"PARTNER_PANK_BIC", 15},
    {"PARTNER_PANGA_KOOD", 3},
    {"PARTNER_REGNR_IKOOD", 20},
    {"DOK_NR", 35},
    {"SELGITUS", 1000},
    {"DEB_KRE", 2},
    {"KLIENDI_VIIDE", 30},
    {"BTC_DOMAIN", 4},
    {"BTC_FAMILY", 4},
    {"BTC_SUBFAMILY", 4},
    {"END_TO_END_ID", 35},
    {"TEH_LIIK_KOOD", 10},
    {"RES_OPT", 0},
    {"VAJA_RESKONTRASSE_KANDA", 0},
};
static_assert(std::size(kColumns) == size_t(PvvCol::Count));

// The optional columns of the duplicate rule, each a bit of the query's key:
// set when the new row's value is empty, so that the stored one must be null.
constexpr PvvCol kNullable[] = {PvvCol::PARTNER, PvvCol::PARTNER_PANK, PvvCol::DOK_NR, PvvCol::SELGITUS,
                                PvvCol::KLIENDI_VIIDE};
// kNullable takes bits 0 to 4, so this flag is 32 and kNoDate is 64. A row that lacks only DOK_NR
// and KLIENDI_VIIDE and has an end-to-end id gets 4 + 16 + 32 = 52.
constexpr unsigned kWithEndToEnd = 1u << std::size(kNullable);
constexpr unsigned kNoDate = kWithEndToEnd << 1;

// Values that are null, not text or short enough come back with their type unchanged, so dates and
// amounts do not become strings.
QVariant cut(const QVariant& v, int length) {
    if (length <= 0 || v.isNull())
        return v;
    const QString s = v.toString();
    return s.size() > length ? QVariant(s.left(length)) : v;
}

bool isEmpty(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

// Ends without a WHERE so that a condition can be appended, as the constructor does for the
// refresh. The left join keeps lines whose statement has no IMP_SESS record. The subquery yields a
// single KANDE_HEAD row, so an entry with several versions does not multiply its line.
QString TdmPvvImport::pvvKoguSelect() {
    return QStringLiteral(
        "SELECT PVV_PAIS.OMA_PANGA_NIMI, PVV_PAIS.PVV_KUUP, PVV_PAIS.OMA_PANGA_BIC, PVV_PAIS.PVV_KELL, "
        "PVV_PAIS.IMP_SESS_ID, IMP_SESS.STARTED, IMP_SESS.MADE_BY, IMP_SESS.COMMENTS, PVV_READ.*, "
        "(SELECT FIRST 1 KH.STATE FROM KANDE_HEAD KH WHERE KH.KANDE_NR = PVV_READ.KANDE_NR "
        "ORDER BY KH.VERSIOON DESC, KH.HEAD_ID DESC) AS KANDE_STATE "
        "FROM PVV_READ JOIN PVV_PAIS ON PVV_PAIS.PVV_ID = PVV_READ.PVV_ID "
        "LEFT JOIN IMP_SESS ON IMP_SESS.IMP_SESS_ID = PVV_PAIS.IMP_SESS_ID");
}

int TdmPvvImport::markNeed(bool subLedger, bool allShown, bool needed) {
    zq::db::QueryDataSet& q = *m_quPvvKogu;
    if (!q.isActive() || q.isEmpty())
        return 0;
    const QString column =
        subLedger ? QStringLiteral("VAJA_RESKONTRASSE_KANDA") : QStringLiteral("VAJA_KONTEERIDA");
    const int value = needed ? 1 : 0;
    int changed = 0;
    bool told = false;
    const auto markCurrent = [&]() {
        // This holds for clearing the mark as well as for setting it.
        if (subLedger && q.fieldByName(QStringLiteral("RES_OPT")).asInteger() <= 0) {
            if (!allShown)
                zq::util::getUserDialogs().Warning(zq::util::_("Ei ole reskontra tehing !"));
            else if (!told)
                zq::util::getUserDialogs().Warning(
                    zq::util::_("Osadel ridadel ei ole reskontra tehing, jäetakse vahele !"));
            told = true;
            return;
        }
        const zq::db::Field& f = q.fieldByName(column);
        // Null is not taken as 0: an unmarked row gets an explicit 0 when needed is false, and
        // counts as changed.
        if (!f.isNull() && f.asInteger() == value)
            return;
        q.edit();
        q.setValue(column, value);
        q.post();
        ++changed;
    };
    if (allShown) {
        for (q.first(); !q.eof(); q.next())
            markCurrent();
    } else {
        markCurrent();
    }
    // Runs even when nothing changed, and commits everything pending in the module's transaction,
    // not just the marks. Retaining keeps the transaction context, so the list can stay open.
    if (m_tr.isActive())
        m_tr.commitRetaining();
    return changed;
}

QString TdmPvvImport::columnName(PvvCol c) {
    return QString::fromLatin1(kColumns[size_t(c)].name);
}

int TdmPvvImport::columnLength(PvvCol c) {
    return kColumns[size_t(c)].length;
}

TdmPvvImport::TdmPvvImport(zq::db::Database& dbFirma, const zq::ledger::TZQPreferences* preferences)
    : m_preferences(preferences)
    , m_tr(dbFirma, zq::db::TransactionOptions{}) {
    m_quPvvPais = std::make_unique<zq::db::QueryDataSet>(
        m_tr, QStringLiteral("SELECT * FROM PVV_PAIS ORDER BY PER_ALGUS, PER_LOPP"));
    m_quPvvPais->setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("PVV_PAIS"),
        QStringLiteral(
            "PVV_ID;IMP_SESS_ID;OMA_PANGA_KOOD;OMA_PANGA_NIMI;OMA_PANGAKONTO;OMA_PANGA_BIC;PER_ALGUS;"
            "PER_LOPP;PVV_KUUP;PVV_KELL;PKONTO_ID;PVV_TUNNUS"),
        QStringLiteral("PVV_ID")));
    m_dsPvvPais = std::make_unique<zq::db::DataSource>(m_quPvvPais.get());
    m_quPvvRead = std::make_unique<zq::db::QueryDataSet>(
        m_tr, QStringLiteral("SELECT * FROM PVV_READ WHERE PVV_ID = :PVV_ID ORDER BY TEHINGU_KUUP"));
    m_quPvvRead->setMasterSource(m_dsPvvPais.get());
    m_quPvvRead->setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("PVV_READ"),
        QStringLiteral(
            "PVV_REA_ID;PVV_ID;PVV_REA_NR;TEHINGU_KUUP;MAKSE_KUUP;SUMMA;VALUUTA;TT_SUMMA;TT_VALUUTA;"
            "INSTR_SUMMA;INSTR_VALUUTA;OPERATSIOON;OPER_NIMI;OMA_PANGAKONTO;PANGA_VIIDE;PARTNER_PANK;"
            "PARTNER;PARTNER_AADR;PARTNER_RIIGI_KOOD;PARTNER_PANK_BIC;PARTNER_PANGA_KOOD;"
            "PARTNER_REGNR_IKOOD;DOK_NR;SELGITUS;DEB_KRE;KLIENDI_VIIDE;BTC_DOMAIN;BTC_FAMILY;"
            "BTC_SUBFAMILY;END_TO_END_ID;TEH_LIIK_KOOD;RES_OPT;VAJA_RESKONTRASSE_KANDA;"
            "VAJA_KONTEERIDA;KONTEERITUD;KANDE_NR;KANDE_HEAD_ID;KANTUD_RESKONTRASSE;RES_LAEK_ID;"
            "RES_V_ID;PKONTO_ID"),
        QStringLiteral("PVV_REA_ID")));

    m_quPvvKogu = std::make_unique<zq::db::QueryDataSet>(m_tr, pvvKoguSelect());
    {
        zq::db::UpdateSql u = zq::db::tableUpdateSql(
            QStringLiteral("PVV_READ"),
            QStringLiteral(
                "KANDE_NR;KONTEERITUD;TEH_LIIK_KOOD;VAJA_KONTEERIDA;RES_OPT;VAJA_RESKONTRASSE_KANDA;"
                "KANTUD_RESKONTRASSE;RES_LAEK_ID;RES_V_ID;KANDE_HEAD_ID"),
            QStringLiteral("PVV_REA_ID"));
        u.insertSql.clear();
        u.deleteSql.clear();
        // Repeats the full select so that a refreshed row also carries the joined columns and
        // KANDE_STATE.
        u.refreshSql = pvvKoguSelect() + QStringLiteral(" WHERE PVV_READ.PVV_REA_ID = :PVV_REA_ID");
        m_quPvvKogu->setUpdateSql(u);
    }
    m_quCalcQuery = std::make_unique<zq::db::Query>(m_tr, QString());

    m_insPais = std::make_unique<zq::db::Query>(
        m_tr,
        QStringLiteral("INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID, OMA_PANGA_KOOD, OMA_PANGA_BIC, PVV_KUUP, "
                       "PVV_KELL) VALUES (:PVV_ID, :IMP_SESS_ID, :OMA_PANGA_KOOD, :OMA_PANGA_BIC, "
                       ":PVV_KUUP, :PVV_KELL)"));
}

// Defined here because deleting the DataSource needs its complete type, which the header only
// forward-declares.
TdmPvvImport::~TdmPvvImport() = default;

int TdmPvvImport::insertPais(int impSessId, const TPvvPais& pais) {
    m_tr.ensureStarted();
    // Drawn before the insert, so the id can be returned without reading the row back. Generators
    // stand outside transactions, so a rolled back import leaves a gap in PVV_ID.
    const int id = int(zq::db::generatorValue(m_tr, QStringLiteral("GEN_PVV_PAIS_ID")));
    auto orNull = [](const QString& s, int length) {
        return s.isEmpty() ? QVariant() : QVariant(s.left(length));
    };
    m_insPais->setParam(QStringLiteral("PVV_ID"), id);
    m_insPais->setParam(QStringLiteral("IMP_SESS_ID"), impSessId);
    m_insPais->setParam(QStringLiteral("OMA_PANGA_KOOD"), orNull(pais.omaPangaKood, 3));
    m_insPais->setParam(QStringLiteral("OMA_PANGA_BIC"), orNull(pais.omaPangaBic, 15));
    m_insPais->setParam(QStringLiteral("PVV_KUUP"),
                        pais.pvvKuup.isValid() ? QVariant(pais.pvvKuup) : QVariant());
    m_insPais->setParam(QStringLiteral("PVV_KELL"),
                        pais.pvvKell.isValid() ? QVariant(pais.pvvKell) : QVariant());
    m_insPais->execute();
    return id;
}

// Bit i of the mask stands for kColumns[i]. With only TEHINGU_KUUP and SUMMA filled the mask is 1
// + 4 = 5, and the statement lists PVV_ID, TEHINGU_KUUP, SUMMA. PVV_ID comes first and the others
// follow in table order, which insertRida counts on when it binds by position.
zq::db::Query& TdmPvvImport::insertQuery(std::uint32_t columns) {
    auto& slot = m_insRida[columns];
    if (slot)
        return *slot;
    QStringList names, params;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (columns & (std::uint32_t(1) << i)) {
            names << QString::fromLatin1(kColumns[i].name);
            params << u':' + QString::fromLatin1(kColumns[i].name);
        }
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO PVV_READ (PVV_ID) VALUES (:PVV_ID)")
                            : QStringLiteral("INSERT INTO PVV_READ (PVV_ID, %1) VALUES (:PVV_ID, %2)")
                                  .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    slot = std::make_unique<zq::db::Query>(m_tr, sql);
    return *slot;
}

void TdmPvvImport::insertRida(int pvvId, const TPvvRida& rida) {
    // Each column needs its own bit, so a 33rd would call for a wider key here, in insertQuery and
    // in m_insRida.
    static_assert(std::size(kColumns) <= 32);
    m_tr.ensureStarted();
    std::uint32_t columns = 0;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (!rida.values[i].isNull())
            columns |= std::uint32_t(1) << i;
    zq::db::Query& q = insertQuery(columns);
    q.setParam(0, pvvId);
    // Position 0 is PVV_ID. The loop must visit the columns in the order insertQuery wrote them:
    // for mask 5 the date goes to 1 and the amount to 2.
    int position = 1;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (columns & (std::uint32_t(1) << i))
            q.setParam(position++, cut(rida.values[i], kColumns[i].length));
    q.execute();
}

namespace {
// Parameters of a duplicate query that are not a column of the row.
constexpr int kDupPvvId = -1;
constexpr int kDupSelgitusE2e = -2;
} // namespace

// The statement for one set of empty optional columns; its parameters are
// bound by position in the order recorded beside it.
TdmPvvImport::TDuplicateQuery& TdmPvvImport::duplicateQuery(unsigned mask) {
    TDuplicateQuery& slot = m_duplicateQueries[mask];
    if (slot.query)
        return slot;
    std::vector<int> binds;
    // Records the column while returning its placeholder, so call it just when that text is
    // appended; out of turn, values would be bound to the wrong parameters.
    auto param = [&binds](PvvCol c) -> QString {
        binds.push_back(int(c));
        return u':' + columnName(c);
    };
    // One parameter per statement: the binds follow the text's order.
    QString sql = QStringLiteral("SELECT FIRST 1 PVV_REA_ID FROM PVV_READ WHERE PANGA_VIIDE = ");
    sql += param(PvvCol::PANGA_VIIDE);
    sql += QStringLiteral(" AND OMA_PANGAKONTO = ");
    sql += param(PvvCol::OMA_PANGAKONTO);
    sql += QStringLiteral(" AND SUMMA = ") + param(PvvCol::SUMMA);
    sql += QStringLiteral(" AND DEB_KRE = ") + param(PvvCol::DEB_KRE);
    // Leaves out the header being imported, so two equal lines of one statement are not duplicates
    // of each other.
    sql += QStringLiteral(" AND PVV_ID <> :PVV_ID");
    binds.push_back(kDupPvvId);
    // Equality with null is never true in SQL, so a missing date needs IS NULL, as do the optional
    // columns below.
    if (mask & kNoDate)
        sql += QStringLiteral(" AND TEHINGU_KUUP IS NULL");
    else
        sql += QStringLiteral(" AND TEHINGU_KUUP = ") + param(PvvCol::TEHINGU_KUUP);
    for (size_t i = 0; i < std::size(kNullable); ++i) {
        const QString col = columnName(kNullable[i]);
        if (mask & (1u << i)) {
            sql += QStringLiteral(" AND %1 IS NULL").arg(col);
        } else if (kNullable[i] == PvvCol::SELGITUS && (mask & kWithEndToEnd)) {
            // A stored description may stand alone or be followed by the end-to-end id, and either
            // one matches. The brackets keep the OR from undoing the other conditions.
            sql += QStringLiteral(" AND (SELGITUS = ");
            sql += param(PvvCol::SELGITUS);
            sql += QStringLiteral(" OR SELGITUS = :SELGITUS_E2E)");
            binds.push_back(kDupSelgitusE2e);
        } else {
            sql += QStringLiteral(" AND %1 = ").arg(col);
            sql += param(kNullable[i]);
        }
    }
    slot.query = std::make_unique<zq::db::Query>(m_tr, sql);
    slot.binds = std::move(binds);
    return slot;
}

// Only the date and the kNullable columns have an IS NULL form. A row whose amount, own account or
// debit-credit mark is null is therefore never reported as a duplicate.
bool TdmPvvImport::isDuplicate(int pvvId, const TPvvRida& rida) {
    if (isEmpty(rida[PvvCol::PANGA_VIIDE]))
        return false;
    unsigned mask = 0;
    for (size_t i = 0; i < std::size(kNullable); ++i)
        if (isEmpty(rida[kNullable[i]]))
            mask |= 1u << i;
    // Requires a description too, so this flag never occurs together with the IS NULL bit of
    // SELGITUS.
    const bool e2e = !isEmpty(rida[PvvCol::SELGITUS]) && !isEmpty(rida[PvvCol::END_TO_END_ID]);
    if (e2e)
        mask |= kWithEndToEnd;
    if (rida[PvvCol::TEHINGU_KUUP].isNull())
        mask |= kNoDate;
    m_tr.ensureStarted();
    TDuplicateQuery& dup = duplicateQuery(mask);
    zq::db::Query& q = *dup.query;
    int position = 0;
    // Values are cut to the same lengths as in insertRida, since the stored text was shortened too
    // and an uncut one would not match. The joined description is cut as a whole: 990 characters,
    // a blank and an id of 20 make 1011, of which 1000 remain.
    for (const int bind : dup.binds) {
        if (bind == kDupPvvId)
            q.setParam(position++, pvvId);
        else if (bind == kDupSelgitusE2e)
            q.setParam(position++,
                       cut(QVariant(rida.text(PvvCol::SELGITUS) + u' ' + rida.text(PvvCol::END_TO_END_ID)),
                           columnLength(PvvCol::SELGITUS)));
        else
            q.setParam(position++, cut(rida[PvvCol(bind)], kColumns[size_t(bind)].length));
    }
    q.open();
    const bool found = q.next();
    q.close();
    return found;
}

void TdmPvvImport::deleteSessionStatements(int impSessId, zq::db::Transaction* tr) {
    zq::db::Transaction& use = tr ? *tr : m_tr;
    zq::db::TransactionScope scope(use);
    zq::db::Query q(use, QStringLiteral("DELETE FROM PVV_PAIS WHERE IMP_SESS_ID = :IMP_SESS_ID"));
    q.setParam(QStringLiteral("IMP_SESS_ID"), impSessId);
    q.execute();
    // Commits the module's whole transaction, including staged rows still pending there.
    if (!tr)
        use.commit();
    else
        scope.commit();
}

// Without a payer name the answer is 0 even when a reference number is given. An invoice that is
// not found, or has no positive ALLKONTO_NR, falls through to the name match.
int TdmPvvImport::FindPayerAllkonto(const QString& maksja, const QString& kliendiViide) {
    if (maksja.trimmed().isEmpty())
        return 0;
    m_tr.ensureStarted();
    if (!kliendiViide.trimmed().isEmpty()) {
        // The reference number names the invoice: no question is asked, even
        // when a learnt match of the name says otherwise.
        zq::db::Query& q = quCalcQuery();
        // This query object is shared with FindPayerPartner and with users of quCalcQuery, so it
        // is closed before its text is replaced and again once the number is copied out.
        q.close();
        q.setSql(QStringLiteral("SELECT FIRST 1 ALLKONTO_NR FROM ARVE WHERE KLIENDI_VIIDE = :VIIDE AND "
                                "AKG_ID = :AKG_ID ORDER BY ARVE_ID"));
        q.setParam(QStringLiteral("VIIDE"), kliendiViide.trimmed());
        q.setParam(QStringLiteral("AKG_ID"), zq::ledger::kPvvAkgId);
        q.open();
        const int nr = q.next() ? q.value(0).toInt() : 0;
        q.close();
        if (nr > 0)
            return nr;
    }
    const int threshold = m_preferences ? m_preferences->PvvPartnNimiKordus() : 3;
    return PayerMatch.Match(m_tr, maksja, QString(), threshold);
}

// Runs the whole sub-account search first, including any question to the user. By then its result
// is a plain number, so the shared query is free for reuse here.
int TdmPvvImport::FindPayerPartner(const QString& maksja, const QString& kliendiViide) {
    const int allkontoNr = FindPayerAllkonto(maksja, kliendiViide);
    if (allkontoNr <= 0)
        return 0;
    zq::db::Query& q = quCalcQuery();
    q.close();
    q.setSql(QStringLiteral("SELECT FIRST 1 PART_ID FROM PART_AK_VAST WHERE ALLKONTO_NR = :NR AND AKG_ID = "
                            ":AKG_ID ORDER BY PART_ID"));
    q.setParam(QStringLiteral("NR"), allkontoNr);
    q.setParam(QStringLiteral("AKG_ID"), zq::ledger::kPvvAkgId);
    q.open();
    const int partId = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return partId;
}

} // namespace zq::posting
