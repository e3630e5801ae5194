// The posting-language functions' questions about stock values, stock
// quantities and item batches, and the module's batch look-ups: the batch
// record, the batch finder and the batch pick. Everything runs in the
// module's transaction with every value a bound parameter.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"

using zq::db::Query;
using zq::db::TransactionScope;
using zq::util::_;
using zq::util::EZQError;

namespace zq::journal {

namespace {

// SQL NULL comes back as nullopt, so a caller can tell "no value" from zero. A value that is not
// NULL but cannot be read as a decimal falls back to a default Decimal instead.
std::optional<double> decimalValue(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble();
}

// The kinds of incoming rows the last purchase price reads.
QString ostuLiigiTingimus(int kind) {
    // Each case returns a fixed piece of SQL that ViimaneOstuHind splices into its statement. The
    // number itself never enters the SQL, and any value outside 0 to 3 throws.
    switch (kind) {
    case 0:
        return QStringLiteral("LR.MUUDAB_LADU = 1");
    case 1:
        return QStringLiteral("LR.TAHAB_TASUMIST = 1");
    case 2:
        return QStringLiteral("LR.MUUDAB_LADU = 1 AND LR.TAHAB_TASUMIST = 1");
    case 3:
        return QStringLiteral("(LR.MUUDAB_LADU = 1 OR LR.TAHAB_TASUMIST = 1)");
    default:
        throw EZQError(_("Viimase ostuhinna liik peab olema 0 kuni 3"), QString::number(kind));
    }
}

// The stock sum of rows that come into (SIHT_LADU) or leave (LAHTE_LADU) a
// warehouse; without a warehouse only those that count in the general stock.
QString laoJaakSql(const QString& column, bool oneWarehouse) {
    // The column name has to be pasted into the text because a bound parameter cannot stand for a
    // column. ArtLaoJaak passes only its two literal names, so at most four different texts come
    // out of here.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(LR3.KOGUS), 0) FROM L_DOK_READ LR3 ");
    if (!oneWarehouse)
        sql += QStringLiteral("LEFT JOIN OMA_LADU SL ON SL.LADU_ID = LR3.SIHT_LADU "
                              "LEFT JOIN OMA_LADU LL ON LL.LADU_ID = LR3.LAHTE_LADU ");
    sql += QStringLiteral("WHERE LR3.ART_ID = :ART_ID AND LR3.STATE IN (0, 3, 5) AND LR3.MUUDAB_LADU = 1 "
                          "AND LR3.DOK_KUUP <= :KUUP AND ");
    // For the general stock both ends of a row are tested: a row that touches a warehouse with
    // flag 0 is left out whichever column is summed. COALESCE to 1 counts a row when an end has no
    // warehouse or the flag is NULL.
    if (oneWarehouse)
        sql += QStringLiteral("LR3.%1 = :LADU_ID").arg(column);
    else
        sql += QStringLiteral("LR3.%1 IS NOT NULL AND COALESCE(SL.KAJASTA_YLDISES_LAOSEISUS, 1) = 1 "
                              "AND COALESCE(LL.KAJASTA_YLDISES_LAOSEISUS, 1) = 1")
                   .arg(column);
    return sql;
}

// The expression is evaluated by the module's engine and read as text. Text that is not a whole
// number gives 0, because toInt reports failure that way.
int expressionInt(TdmKanne& kanne, const QString& text) {
    return kanne.EvalExpression(text, zq::util::VarData::String).GetAsString().trimmed().toInt();
}

// The document's tag as a number; 0 where the engine has no such tag.
int tagInt(TdmKanne& kanne, const QString& name) {
    bool found = false;
    const QString value = kanne.GetSpecialVar(name, found, &kanne);
    return found ? value.trimmed().toInt() : 0;
}

} // namespace

// --- the function host ---------------------------------------------------------------

zq::db::Query& TKanneFunctionHost::stockQuery(const QString& sql) {
    // Queries are kept by their full SQL text, so the same text always gets the same Query object
    // back. Values must therefore be bound and never written into the text, or the map would grow
    // with every call. The reference into the map's empty slot lets the new query be stored
    // directly.
    std::shared_ptr<zq::db::Query>& q = m_stockQueries[sql];
    if (!q)
        q = std::make_shared<Query>(m_kanne.trKanne(), sql);
    // A query kept from an earlier call may still be open, for example if reading it threw. It is
    // closed before the caller binds new values. Two readers of the same text cannot overlap,
    // since they share one cursor.
    q->close();
    return *q;
}

// The result is empty both when the procedure returns no row and when its sum is NULL; a real zero
// comes back as 0.0.
std::optional<double> TKanneFunctionHost::ArtSoetusSumma(const SoetusArgs& a) {
    TransactionScope scope(m_kanne.trKanne());
    const QString args =
        QStringLiteral(":ART_ID, :LADU_ID, :KUUP, :KOGUS, :L_DOK_READ_ID, :INV_PAIS_ID, :SN_NUM, "
                       ":VAL_KOOD");
    // A return adds two more arguments, the literal 1 and PART_ID. This makes two statement texts,
    // each with its own kept query, and PART_ID may be bound only for the longer one.
    Query& q = stockQuery(QStringLiteral("SELECT KOKKU_SUMMA FROM ART_SOETUS_SUMMA_INT(") + args +
                          (a.tagastus ? QStringLiteral(", 1, :PART_ID)") : QStringLiteral(")")));
    q.setParam(QStringLiteral("ART_ID"), a.artId);
    q.setParam(QStringLiteral("LADU_ID"), a.laduId);
    q.setParam(QStringLiteral("KUUP"), a.date);
    q.setParam(QStringLiteral("KOGUS"), a.kogus);
    q.setParam(QStringLiteral("L_DOK_READ_ID"), a.lDokReadId);
    q.setParam(QStringLiteral("INV_PAIS_ID"), m_kanne.InvPaisId);
    q.setParam(QStringLiteral("SN_NUM"), a.snNum);
    q.setParam(QStringLiteral("VAL_KOOD"), a.valKood);
    if (a.tagastus)
        q.setParam(QStringLiteral("PART_ID"), a.partId);
    q.open();
    std::optional<double> summa;
    if (q.next())
        summa = decimalValue(q.value(0));
    q.close();
    scope.commit();
    return summa;
}

std::optional<zq::autopost::PostingFunctionHost::TagastusSumma>
TKanneFunctionHost::TagastatudSoetusSumma(const TagastusArgs& a) {
    TransactionScope scope(m_kanne.trKanne());
    Query& q = stockQuery(QStringLiteral("SELECT KOKKU_SUMMA, YHE_HIND FROM TAGASTATUD_ART_SOETUS_SUMMA("
                                         ":ART_ID, :KUUP, :KOGUS, :PART_ID, :SN_NUM, :VAL_KOOD)"));
    q.setParam(QStringLiteral("ART_ID"), a.artId);
    q.setParam(QStringLiteral("KUUP"), a.date);
    q.setParam(QStringLiteral("KOGUS"), a.kogus);
    q.setParam(QStringLiteral("PART_ID"), a.partId);
    // Without a batch number a typed NULL string is bound, which the database keeps apart from an
    // empty string.
    q.setParam(QStringLiteral("SN_NUM"),
               a.snNum ? QVariant(*a.snNum) : QVariant(QMetaType(QMetaType::QString)));
    q.setParam(QStringLiteral("VAL_KOOD"), a.valKood);
    q.open();
    std::optional<TagastusSumma> summa;
    // Unlike ArtSoetusSumma, a row with NULL amounts counts as an answer here and gives 0.0 for
    // them. Only a missing row gives nullopt.
    if (q.next())
        summa = TagastusSumma{decimalValue(q.value(0)).value_or(0.0), decimalValue(q.value(1)).value_or(0.0)};
    q.close();
    scope.commit();
    return summa;
}

std::optional<double> TKanneFunctionHost::ViimaneOstuHind(const QString& artId, qint64 partId, int kind,
                                                          const QDate& date, const QString& valKood) {
    // The kind is checked first, so a bad one throws before a transaction scope is opened.
    const QString liik = ostuLiigiTingimus(kind);
    TransactionScope scope(m_kanne.trKanne());
    // The unit price is the row's total divided by its quantity, so 120 for 8 pieces gives 15,
    // which ESITUS_SUM4 receives with the document's currency and the wanted one. KOGUS > 0 keeps
    // zero out of the divisor. Requiring an empty LAHTE_LADU leaves out moves between warehouses.
    // The latest date wins, and on the same date the highest document id.
    Query& q = stockQuery(
        QStringLiteral("SELECT FIRST 1 ESITUS_SUM4(LR.DOK_KUUP, LH.VAL_KOOD, :VAL_KOOD, "
                       "LR.KOKKU_SOOD_VAL / LR.KOGUS) AS TULEMUS FROM L_DOK_READ LR "
                       "LEFT JOIN L_DOK_HEAD LH ON LH.L_DOK_HEAD_ID = LR.L_DOK_HEAD_ID "
                       "WHERE LR.ART_ID = :ART_ID AND LR.DOK_KUUP <= :KUUP AND LR.SIHT_LADU IS NOT NULL "
                       "AND LR.LAHTE_LADU IS NULL AND ") +
        (partId > 0 ? QStringLiteral("LR.PART_ID = :PART_ID") : QStringLiteral("LR.PART_ID IS NOT NULL")) +
        QStringLiteral(" AND LR.STATE = 0 AND ") + liik +
        QStringLiteral(" AND LR.KOGUS > 0 AND LR.KOKKU_SOOD_VAL > 0 "
                       "ORDER BY LR.DOK_KUUP DESC, LR.L_DOK_HEAD_ID DESC"));
    q.setParam(QStringLiteral("VAL_KOOD"), valKood);
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.setParam(QStringLiteral("KUUP"), date);
    // The parameter exists in the text only for a positive partner id. With zero or less, any row
    // that has some partner qualifies, so there is nothing to bind.
    if (partId > 0)
        q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    std::optional<double> hind;
    if (q.next())
        hind = decimalValue(q.value(0));
    q.close();
    scope.commit();
    return hind;
}

// A laduId of zero or less asks for the general stock over all warehouses that count in it; a
// positive one asks for that warehouse alone.
double TKanneFunctionHost::ArtLaoJaak(const QString& artId, qint64 laduId, const QDate& date) {
    const bool one = laduId > 0;
    TransactionScope scope(m_kanne.trKanne());
    // Each column gives its own SQL text and so its own kept query. LADU_ID is bound under the
    // same condition that put it into the text.
    const auto sum = [&](const QString& column) {
        Query& q = stockQuery(laoJaakSql(column, one));
        q.setParam(QStringLiteral("ART_ID"), artId);
        q.setParam(QStringLiteral("KUUP"), date);
        if (one)
            q.setParam(QStringLiteral("LADU_ID"), laduId);
        q.open();
        const double value = q.next() ? decimalValue(q.value(0)).value_or(0.0) : 0.0;
        q.close();
        return value;
    };
    // Stock is what came in minus what went out: 50 received and 20 issued give 30. In the general
    // stock a move between two counted warehouses is in both sums and cancels out.
    const double jaak = sum(QStringLiteral("SIHT_LADU")) - sum(QStringLiteral("LAHTE_LADU"));
    scope.commit();
    return jaak;
}

// There are three outcomes to keep apart: nullopt when no receipt matches, an invalid QDate when
// the latest receipt has no best-before date, and otherwise that date.
std::optional<QDate> TKanneFunctionHost::ViimaneSissetulekKolblikKuni(const QString& artId, qint64 laduId,
                                                                      const QDate& date) {
    TransactionScope scope(m_kanne.trKanne());
    // IS DISTINCT FROM keeps rows whose document type is NULL; a plain <> would drop them.
    Query& q = stockQuery(QStringLiteral(
        "SELECT FIRST 1 KOLBLIK_KUNI FROM L_DOK_READ WHERE ART_ID = :ART_ID "
        "AND DOK_KUUP <= :KUUP AND DOK_TYYP_KOOD IS DISTINCT FROM 'MYA' AND SIHT_LADU = :LADU_ID "
        "AND STATE = 0 AND MUUDAB_LADU = 1 AND KOGUS > 0 "
        "ORDER BY DOK_KUUP DESC, L_DOK_HEAD_ID DESC"));
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.setParam(QStringLiteral("KUUP"), date);
    q.setParam(QStringLiteral("LADU_ID"), laduId);
    q.open();
    std::optional<QDate> kolblik;
    if (q.next())
        kolblik = q.value(0).isNull() ? QDate() : q.value(0).toDate();
    q.close();
    scope.commit();
    return kolblik;
}

std::optional<zq::autopost::PostingFunctionHost::ArtLaoAndmed>
TKanneFunctionHost::GetArtLaoAndmed(const QString& artId) {
    // The cache keeps the item record; the caller gets a separate struct filled from it. An
    // unknown item gives nullopt.
    const ArtData* art = m_kanne.Caches().GetArtData(artId);
    if (!art)
        return std::nullopt;
    return ArtLaoAndmed{art->BAASHIND.toDouble(), art->VAL_KOOD, art->JOON_KOOD, art->LADUSTATUD,
                        art->ART_SAILIVUSAEG};
}

std::optional<zq::autopost::PostingFunctionHost::PartiiAndmed>
TKanneFunctionHost::GetArtPartiiData(const QString& artId, const QString& snNum) {
    const ArtPartiiData* p = m_kanne.GetArtPartiiData(artId, snNum);
    if (!p)
        return std::nullopt;
    // The values are matched to the struct by position, so their order must follow the order of
    // its fields.
    return PartiiAndmed{p->SN_NUM,          p->PARTII_LISAINFO,  p->PARTII_EAN,  p->SERIAL_NUMBER,
                        p->ADDITIONAL_CODE, p->PARTII_TOOTM_AEG, p->KOLBLIK_KUNI};
}

QString TKanneFunctionHost::PickBatch(const QString& artId, qint64 laduId, double minKogus,
                                      const QDate& date) {
    // Only these four fields are set. The rest of the request keeps its defaults, so no serial
    // number or additional code is passed in or written back from here.
    TdmKanne::TBatchPick pick;
    pick.artId = artId;
    pick.laduId = int(laduId);
    pick.date = date;
    pick.minKogus = minKogus;
    return m_kanne.PickBatch(pick);
}

int TKanneFunctionHost::InvPaisId() {
    return m_kanne.InvPaisId;
}

// Asked for every row whose item is in a stocktaking: a posting run reads
// the preference from the ini file once, outside a run it is read each time.
bool TKanneFunctionHost::InventuurisArtikkelAnnabVea() {
    // The kept answer is used only while a run is on. A value left from an earlier run would still
    // be found here, which is why BeginPostingRun has to be called first.
    if (m_kanne.IsPosting && m_inventuurisVea)
        return *m_inventuurisVea;
    const QString text = zq::util::TUTF8IniFile(zq::maindata::GetMainIniFileName())
                             .ReadString(QStringLiteral("PREFERENCES"),
                                         QStringLiteral("cbInventuurisArtikkelAnnabVea"), QString())
                             .trimmed();
    // "true" in any letter case or any non-zero whole number switches the error on. "1" and "TRUE"
    // do, while "0", "yes" and a missing entry do not.
    const bool vea = text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text.toInt() != 0;
    if (m_kanne.IsPosting)
        m_inventuurisVea = vea;
    return vea;
}

void TKanneFunctionHost::BeginPostingRun() {
    // Forgetting the kept answer makes the new run read the preference afresh, so a change made
    // between runs takes effect.
    m_inventuurisVea.reset();
}

void TKanneFunctionHost::ShowWarning(const QString& text) {
    m_kanne.ShowWarning(text);
}

// The notice names the item and the warehouse whose stocktaking holds it.
void TKanneFunctionHost::ShowInventuurisTeade(const QString& artId, qint64 laduId) {
    m_kanne.ShowInventuurisTeade(artId, laduId);
}

// --- the module's batch look-ups ------------------------------------------------------

const ArtPartiiData* TdmKanne::GetArtPartiiData(const QString& artId, const QString& snNum) {
    // The item code is trimmed, but the batch number is looked up exactly as given. The returned
    // pointer belongs to the item's batch list and must not be deleted by the caller.
    const QString kood = artId.trimmed();
    if (kood.isEmpty() || snNum.isEmpty())
        return nullptr;
    ArtData* art = Caches().GetArtData(kood);
    if (!art)
        return nullptr;
    // A batch record carries the date on which it was read and is served without a query only
    // while that date is unchanged. After that the database is asked again.
    const QDate date = GetDateOrToday(QDate());
    ArtPartiiData* cached = art->Partiid->FindData(snNum);
    if (cached && cached->LoetudKuup == date)
        return cached;
    TransactionScope scope(trKanne());
    Query& q = preparedQuery(
        QStringLiteral("SELECT FIRST 1 KOLBLIK_KUNI, PARTII_TOOTM_AEG, PARTII_LISAINFO, PARTII_EAN, "
                       "SERIAL_NUMBER, ADDITIONAL_CODE FROM L_DOK_READ WHERE ART_ID = :ART_ID "
                       "AND SN_NUM = :SN_NUM AND STATE IN (0, 5) AND MUUDAB_LADU = 1 "
                       // The receipt that brought the batch in carries its data.
                       "ORDER BY IIF(SIHT_LADU IS NOT NULL AND KOGUS > 0, 0, 1), DOK_KUUP"));
    // The prepared query may be left over from an earlier call, so it is closed before new values
    // are bound.
    q.close();
    q.setParam(QStringLiteral("ART_ID"), kood);
    q.setParam(QStringLiteral("SN_NUM"), snNum);
    q.open();
    // If no row is found, the function returns what it had: an older record unchanged, or null if
    // there was none. The old date stays on that record, so the next call asks the database again.
    if (q.next()) {
        // An existing record is refilled in place, so pointers handed out earlier stay valid. For
        // a new one the raw pointer is taken before release passes the object to the list.
        if (!cached) {
            auto made = std::make_unique<ArtPartiiData>();
            made->SN_NUM = snNum;
            cached = made.get();
            art->Partiid->Add(made.release());
        }
        const auto dateOf = [](const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); };
        cached->KOLBLIK_KUNI = dateOf(q.value(0));
        cached->PARTII_TOOTM_AEG = dateOf(q.value(1));
        cached->PARTII_LISAINFO = q.value(2).toString().trimmed();
        cached->PARTII_EAN = q.value(3).toString().trimmed();
        cached->SERIAL_NUMBER = q.value(4).toString().trimmed();
        cached->ADDITIONAL_CODE = q.value(5).toString().trimmed();
        cached->LoetudKuup = date;
    }
    q.close();
    scope.commit();
    return cached;
}

// Opens the list of batches of one item in one warehouse and tells whether it has rows. The
// dataset stays open, because ChooseBatch and PickBatch go on working with its current row.
bool TdmKanne::OpenBatchFinder(const QString& artId, int laduId, const QDate& date, double minKogus,
                               bool withSerial, bool withAdditional, const QString& snNum) {
    if (!m_quPartiiOtsija)
        m_quPartiiOtsija = std::make_unique<zq::db::QueryDataSet>(trKanne(), QString());
    zq::db::QueryDataSet& f = *m_quPartiiOtsija;
    f.close();
    // The same column list goes into SELECT and GROUP BY, so the two cannot drift apart. Serial
    // number and additional code are present only when asked for, and later code must check the
    // flags before reading them.
    QString group = QStringLiteral("ART_ID, SN_NUM, KOLBLIK_KUNI, PARTII_TOOTM_AEG");
    if (withSerial)
        group += QStringLiteral(", SERIAL_NUMBER");
    if (withAdditional)
        group += QStringLiteral(", ADDITIONAL_CODE");
    // One text serves both the JAAK column and the HAVING test, so the stock shown and the stock
    // tested are always the same sum.
    const QString jaak = QStringLiteral(
        "SUM(PER_P_K_SV(SIHT_LADU, LAHTE_LADU, KOGUS, DOK_KUUP, DATE '1900-01-01', :KUUP, 1, 3, :LADU_ID)) - "
        "SUM(PER_P_K_SV(SIHT_LADU, LAHTE_LADU, KOGUS, DOK_KUUP, DATE '1900-01-01', :KUUP, 2, 3, :LADU_ID))");
    // Rows of the current document count whatever their state, so quantities already entered on it
    // are included. The row being worked on is left out, so that its own quantity does not affect
    // the stock it chooses from.
    QString sql =
        QStringLiteral("SELECT ") + group +
        QStringLiteral(", MAX(PARTII_LISAINFO) AS PARTII_LISAINFO, MAX(PARTII_EAN) AS PARTII_EAN, "
                       "MIN(DOK_KUUP) AS ESIMENE_OST, ") +
        jaak +
        QStringLiteral(" AS JAAK FROM L_DOK_READ WHERE ART_ID = :ART_ID "
                       "AND (STATE IN (0, 5) OR L_DOK_HEAD_ID = :HEAD_ID) "
                       "AND (MUUDAB_LADU = 1 OR L_DOK_HEAD_ID = :HEAD_ID) "
                       "AND (SIHT_LADU = :LADU_ID OR LAHTE_LADU = :LADU_ID OR L_DOK_HEAD_ID = :HEAD_ID) "
                       "AND L_DOK_READ_ID IS DISTINCT FROM :READ_ID");
    if (!snNum.isEmpty())
        sql += QStringLiteral(" AND SN_NUM = :SN_NUM");
    sql += QStringLiteral(" GROUP BY ") + group;
    // A negative minKogus lists batches without regard to stock. From 0 up to below 1 any positive
    // stock is enough, and from 1 up the batch must hold at least that much: 5 demands 5 or more.
    if (minKogus >= 0)
        sql += QStringLiteral(" HAVING ") + jaak +
               (minKogus < 1 ? QStringLiteral(" > 0") : QStringLiteral(" >= :MIN_KOGUS"));
    // The second sort key is the position of ESIMENE_OST: four grouping columns and two MAX
    // columns come before it, so it is 7, or 9 with both optional columns. A column added before
    // it in the SELECT must be counted here too.
    sql +=
        QStringLiteral(" ORDER BY KOLBLIK_KUNI, %1").arg(7 + (withSerial ? 1 : 0) + (withAdditional ? 1 : 0));
    f.setSql(sql);
    f.setParam(QStringLiteral("ART_ID"), artId.trimmed());
    f.setParam(QStringLiteral("LADU_ID"), laduId);
    f.setParam(QStringLiteral("KUUP"), date);
    f.setParam(QStringLiteral("HEAD_ID"), tagInt(*this, QStringLiteral("L_DOK_HEAD_ID")));
    f.setParam(QStringLiteral("READ_ID"), expressionInt(*this, QStringLiteral("L_DOK_READ_ID")));
    if (!snNum.isEmpty())
        f.setParam(QStringLiteral("SN_NUM"), snNum);
    // This condition must agree with the HAVING branch above, as MIN_KOGUS is in the text only
    // from 1 upwards.
    if (minKogus >= 1)
        f.setParam(QStringLiteral("MIN_KOGUS"), minKogus);
    // This only installs the test for positive stock. It matters for a list opened with a negative
    // minKogus, where PickBatch may switch it on and off without running the query again.
    f.onFilterRecord = [](zq::db::DataSet& d, bool& accept) {
        accept =
            zq::Decimal::fromVariant(d.value(QStringLiteral("JAAK"))).value_or(zq::Decimal()).toDouble() > 0;
    };
    f.open();
    const std::pair<const char*, const char*> labels[] = {{"ART_ID", "Artikkel"},
                                                          {"SN_NUM", "Seeria/partii number"},
                                                          {"SERIAL_NUMBER", "SeeriaNumber"},
                                                          {"ADDITIONAL_CODE", "ArtLisaKood"},
                                                          {"PARTII_TOOTM_AEG", "Toodetud"},
                                                          {"KOLBLIK_KUNI", "Kõlblikusaeg"},
                                                          {"ESIMENE_OST", "Esimene ost"},
                                                          {"JAAK", "Partii jääk"},
                                                          {"PARTII_LISAINFO", "PartiiLisainfo"},
                                                          {"PARTII_EAN", "PartiiEAN"}};
    // Optional columns may be missing from the list, so every field is looked up and skipped if
    // absent.
    for (const auto& [name, label] : labels)
        if (zq::db::Field* field = f.findField(QString::fromLatin1(name)))
            field->setDisplayLabel(_(label));
    f.fieldByName(QStringLiteral("JAAK")).setDisplayFormat(QStringLiteral("#,##0.0000"));
    m_partiiOtsijaSerial = withSerial;
    m_partiiOtsijaAdditional = withAdditional;
    return !f.isEmpty();
}

// Returns 1 when a batch was taken, and 2 when the user gave up or there is no picker or list to
// choose from.
int TdmKanne::ChooseBatch(bool confirmGiveUp, bool stockBox) {
    if (!m_batchPicker || !m_quPartiiOtsija)
        return 2;
    TBatchChoice choice;
    choice.caption = _("Vali partii");
    choice.formKey = QStringLiteral("LDOK_PARTIIVALIK");
    choice.additionalCodeLabel = m_partiiOtsijaAdditionalLabel;
    choice.stockBox = stockBox;
    choice.confirmGiveUp = confirmGiveUp;
    // Giving up a choice the engine needs is asked again: No shows the list
    // once more.
    for (;;) {
        // The picker gets the dataset itself, and the row it leaves current is the choice:
        // PickBatch reads the batch from there.
        if (m_batchPicker->ChooseBatch(*m_quPartiiOtsija, choice))
            return 1;
        if (!confirmGiveUp ||
            zq::util::getUserDialogs().askYesNo(_("Kas soovid loobuda partii valikust"), _("Kinnita")))
            return 2;
    }
}

QString TdmKanne::PickBatch(const TBatchPick& p) {
    // The results differ only in blanks, so callers must not trim before comparing. Two spaces
    // mean no batch, one space means a batch row whose number is empty, and an empty string means
    // the user gave up where no choice was required.
    static const QString kNone = QStringLiteral("  ");
    ArtData* art = Caches().GetArtData(p.artId.trimmed());
    if (!art)
        throw EZQError(_("Tundmatu artikkel"), p.artId);
    // An item that does not require batches ends here only when the engine asks for a choice. With
    // choose off the list is still shown.
    if (!art->PARTII_KOHUSTUSLIK && p.choose)
        return kNone;
    const bool passedSerial = p.serialNumber && !p.serialNumber->trimmed().isEmpty();
    const bool passedCode = p.additionalCode && !p.additionalCode->trimmed().isEmpty();
    // The column is listed when the item demands it, or when the caller searches with a non-blank
    // value. A value passed without search does not add the column.
    const bool withSerial = art->SERIAL_NUMBER_MANDATORY || (passedSerial && p.search);
    const bool withAdditional = art->ADDITIONAL_CODE_MANDATORY || (passedCode && p.search);
    const QString only =
        p.search && (p.serialNumber || p.additionalCode) ? p.givenBatch.trimmed() : QString();
    // The dataset outlives the call, so a stock filter left on by an earlier pick is switched off
    // before the new list opens.
    if (m_quPartiiOtsija)
        m_quPartiiOtsija->setFiltered(false);
    bool relaxed = false;
    // If no batch holds the wanted quantity, any batch with stock will do. With 10 wanted and
    // batches of 4 and 6, the first list is empty and the second shows both; relaxed then makes
    // the user decide.
    if (!OpenBatchFinder(p.artId, p.laduId, p.date, p.minKogus, withSerial, withAdditional, only)) {
        relaxed = true;
        if (!OpenBatchFinder(p.artId, p.laduId, p.date, 0, withSerial, withAdditional, only)) {
            zq::util::getUserDialogs().Error(_("Ei suuda leida selles laos ühtegi jäägiga partiid"),
                                             _("Viga"));
            m_quPartiiOtsija->close();
            return kNone;
        }
    }
    zq::db::QueryDataSet& f = *m_quPartiiOtsija;
    QString result;
    // When none of these holds, the first row is taken without asking. By the list's order that is
    // the earliest best-before date, then the earliest purchase.
    if (art->VALI_ALATI_PARTII || relaxed || !p.choose) {
        // For other values of minKogus the HAVING clause has already removed batches without
        // stock, so the filter is needed only here.
        if (p.minKogus < 0 && p.onlyWithStock)
            f.setFiltered(true);
        QString batch = p.givenBatch.trimmed();
        if (p.choose && batch.isEmpty())
            batch = GetSnNum().trimmed();
        // The wanted batch may be hidden because it has no stock. The filter is then dropped and
        // the search repeated, and it stays off, so the user sees the full list.
        const auto locate = [&](const QString& field, const QString& value) {
            if (f.locate(field, value, zq::db::LocateOption::CaseInsensitive))
                return true;
            if (!f.isFiltered())
                return false;
            f.setFiltered(false);
            return f.locate(field, value, zq::db::LocateOption::CaseInsensitive);
        };
        // The search only places the cursor before the list is shown, so a miss is no error. A
        // serial number goes before an additional code, and that before the batch number.
        if (withSerial && passedSerial)
            locate(QStringLiteral("SERIAL_NUMBER"), p.serialNumber->trimmed());
        else if (withAdditional && passedCode)
            locate(QStringLiteral("ADDITIONAL_CODE"), p.additionalCode->trimmed());
        else if (!batch.isEmpty())
            locate(QStringLiteral("SN_NUM"), batch);
        // The label must be set before ChooseBatch, which copies it into the picker's request. An
        // item without its own name for the code gets the general one.
        m_partiiOtsijaAdditionalLabel = art->ADDITIONAL_CODE_NAME.trimmed().isEmpty()
                                            ? _("ArtLisaKood")
                                            : art->ADDITIONAL_CODE_NAME.trimmed();
        if (withAdditional)
            f.fieldByName(QStringLiteral("ADDITIONAL_CODE")).setDisplayLabel(m_partiiOtsijaAdditionalLabel);
        if (ChooseBatch(p.choose, p.minKogus < 0) != 1) {
            f.close();
            return p.choose ? kNone : QString();
        }
    }
    result = f.value(QStringLiteral("SN_NUM")).toString().trimmed();
    if (result.isEmpty())
        result = QStringLiteral(" ");
    // The caller's variables are written only when the list has the column; otherwise they keep
    // what was passed in.
    if (p.serialNumber && withSerial)
        *p.serialNumber = f.value(QStringLiteral("SERIAL_NUMBER")).toString().trimmed();
    if (p.additionalCode && withAdditional)
        *p.additionalCode = f.value(QStringLiteral("ADDITIONAL_CODE")).toString().trimmed();
    // The batch record of the number taken follows the finder's row.
    const QString key = f.value(QStringLiteral("SN_NUM")).toString();
    // The record is found by the untrimmed number, not by the returned result. An existing one is
    // overwritten in place, so pointers to it stay valid.
    ArtPartiiData* cached = art->Partiid->FindData(key);
    if (!cached) {
        auto made = std::make_unique<ArtPartiiData>();
        made->SN_NUM = key;
        cached = made.get();
        art->Partiid->Add(made.release());
    }
    const auto dateOf = [&](const char* name) {
        const QVariant v = f.value(QString::fromLatin1(name));
        return v.isNull() ? QDate() : v.toDate();
    };
    cached->PARTII_TOOTM_AEG = dateOf("PARTII_TOOTM_AEG");
    cached->KOLBLIK_KUNI = dateOf("KOLBLIK_KUNI");
    cached->PARTII_LISAINFO = f.value(QStringLiteral("PARTII_LISAINFO")).toString().trimmed();
    cached->PARTII_EAN = f.value(QStringLiteral("PARTII_EAN")).toString().trimmed();
    // Without this column in the list, the serial number already in the record is left as it was.
    if (withSerial)
        cached->SERIAL_NUMBER = f.value(QStringLiteral("SERIAL_NUMBER")).toString().trimmed();
    if (withAdditional)
        cached->ADDITIONAL_CODE = f.value(QStringLiteral("ADDITIONAL_CODE")).toString().trimmed();
    // With this stamp GetArtPartiiData returns the record without a query for as long as the date
    // stays the same.
    cached->LoetudKuup = GetDateOrToday(QDate());
    // The list may be closed only now, as everything above was read from its current row.
    f.close();
    return result;
}

// Installs a picker for the lifetime of the scope and remembers the one before it, which is read
// before the body replaces it. Only the picker's address is kept, so the picker must outlive the
// scope.
TKanneBatchPickerScope::TKanneBatchPickerScope(TdmKanne& kanne, TKanneBatchPicker& picker)
    : m_kanne(kanne)
    , m_previous(kanne.m_batchPicker) {
    kanne.m_batchPicker = &picker;
}

TKanneBatchPickerScope::~TKanneBatchPickerScope() {
    // Putting back the former picker, which may be null, lets scopes be nested as long as they end
    // in reverse order. It also runs when an exception leaves the block.
    m_kanne.m_batchPicker = m_previous;
}

} // namespace zq::journal
