/*
 * Produces the movement history of one item: the SQL for its movements, opening balance and
 * batches, the values for the named parameters, the texts that describe the selection, and the
 * table shown. The parameter struct steers all of them, so a condition added to the SQL needs its
 * value in artAjaluguSqlParams as well. The caller runs the statements and hands the open results
 * to Build, which copies them into a memory table and computes running balances row by row. Those
 * balances depend on the row order that the report SQL sets.
 */
#include "warehouse/itemhistory/artajalugu.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/date_text.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "warehouse/itemhistory/reportterms.h"

namespace zq::warehouse {

using zq::util::_;

namespace {

// A blank warehouse text means all warehouses. The SQL builders share this test, so they agree on
// whether :LADU appears in the text.
bool oneWarehouse(const TArtAjaluguParams& p) {
    return !p.OmaLadu.trimmed().isEmpty();
}

// One half of the movement union. The incoming half reads a line through its target warehouse, the
// outgoing half through its source warehouse with quantity and cost negated. A line that names
// both can therefore appear twice: a transfer of 5 shows as +5 in one warehouse and -5 in the
// other.
QString movementSelect(const TArtAjaluguParams& p, bool incoming) {
    // The incoming cost is a unit cost and is multiplied by the quantity, while the outgoing cost
    // is taken as the amount of the whole line and only negated. If presentationCost leaves the
    // values as they are, 4 pieces at 2.50 come in as 10.00, and an outgoing line holding 10.00
    // gives -10.00.
    const QString cost =
        incoming ? presentationCost(QStringLiteral("L_DOK_READ"), QStringLiteral("L_DOK_READ.SOETUS_SISSE")) +
                       QStringLiteral(" * L_DOK_READ.KOGUS")
                 : QStringLiteral("-") + presentationCost(QStringLiteral("L_DOK_READ"),
                                                          QStringLiteral("L_DOK_READ.SOETUS_VALJA"));
    const QString ladu =
        incoming ? QStringLiteral("L_DOK_READ.SIHT_LADU") : QStringLiteral("L_DOK_READ.LAHTE_LADU");
    // The order of these columns is fixed: artAjaluguReportSql sorts by position, and both halves
    // of the union must match. A column inserted before REA_NUM, the 14th, shifts the sort without
    // any error.
    QString s = QStringLiteral("SELECT ") + QString::number(incoming ? 1 : 2) +
                QStringLiteral(" AS SV_TYYP, L_DOK_HEAD.DOK_TYYP_KOOD AS DOK_TYYP, L_DOK_HEAD.DOK_NR, "
                               "L_DOK_HEAD.DOK_TEG_NR, L_DOK_HEAD.DOK_KUUP, ");
    s += incoming ? QStringLiteral("L_DOK_READ.KOGUS")
                  : QStringLiteral("CAST(L_DOK_READ.KOGUS * -1 AS NUMERIC(18,4))");
    // The partner is joined with LEFT JOIN so that a document without one keeps its movements.
    // Dropping such a row would make every later balance wrong.
    s += QStringLiteral(" AS KOGUS, CAST(") + cost + QStringLiteral(" AS NUMERIC(18,4)) AS SOETUS_SUMMA, ") +
         ladu +
         QStringLiteral(
             " AS LADU_ID, L_DOK_HEAD.PART_ID, PARTNER.NIMI AS PART_NIMI, L_DOK_HEAD.SELGITUS, "
             "L_DOK_HEAD.L_DOK_HEAD_ID, L_DOK_READ.L_DOK_READ_ID, COALESCE(L_DOK_READ.L_DOK_REA_NUM, 0) "
             "AS REA_NUM, L_DOK_READ.SN_NUM, L_DOK_READ.KOLBLIK_KUNI, L_DOK_READ.PARTII_TOOTM_AEG, "
             "L_DOK_READ.TEH_LIIK_KOOD\n"
             "FROM L_DOK_READ JOIN L_DOK_HEAD ON L_DOK_HEAD.L_DOK_HEAD_ID = L_DOK_READ.L_DOK_HEAD_ID\n"
             "LEFT JOIN PARTNER ON PARTNER.PART_ID = L_DOK_HEAD.PART_ID\n"
             "WHERE L_DOK_HEAD.MUUDAB_LADU = 1 AND L_DOK_READ.STATE IN (0, 5)");
    // One date is enough to set a limit; with neither, the whole history is read.
    if (p.KuupAlates.isValid() || p.KuupKuni.isValid())
        s += QStringLiteral(" AND ") +
             zq::util::DateRangeToSql(QStringLiteral("L_DOK_HEAD.DOK_KUUP"), false, p.KuupAlates, p.KuupKuni);
    s += QStringLiteral(" AND ") + warehouseTest(ladu, oneWarehouse(p)) +
         QStringLiteral(" AND L_DOK_READ.ART_ID = CAST(:ART_ID AS VARCHAR(200))") +
         batchCondition(p.PartiiValik, p.PartiiKolblikKuni);
    return s;
}

// One half of the opening balance: the sums per warehouse of everything dated strictly before the
// start date, which leaves the movements of the start day itself to the report rows. A warehouse
// with traffic both ways gets one row from each half, for example 10 and -4, and fill adds them up
// to 6. The date and the MUUDAB_LADU flag are read from the line here but from the document head
// in movementSelect, so the balance joins up with the rows only while the two agree.
QString balanceSelect(const TArtAjaluguParams& p, bool incoming) {
    const QString ladu = incoming ? QStringLiteral("SIHT_LADU") : QStringLiteral("LAHTE_LADU");
    const QString sign = incoming ? QString() : QStringLiteral(" * -1");
    const QString cost =
        incoming ? presentationCost(QStringLiteral("L_DOK_READ"), QStringLiteral("L_DOK_READ.SOETUS_SISSE")) +
                       QStringLiteral(" * L_DOK_READ.KOGUS")
                 : presentationCost(QStringLiteral("L_DOK_READ"), QStringLiteral("L_DOK_READ.SOETUS_VALJA"));
    return QStringLiteral("SELECT CAST(SUM(L_DOK_READ.KOGUS") + sign +
           QStringLiteral(") AS NUMERIC(18,4)) AS KOGUS, CAST(SUM(") + cost + QStringLiteral(")") + sign +
           QStringLiteral(" AS NUMERIC(18,4)) AS SOETUS_SUMMA, L_DOK_READ.") + ladu +
           QStringLiteral(" AS LADU_ID\nFROM L_DOK_READ\nWHERE L_DOK_READ.MUUDAB_LADU = 1 AND "
                          "L_DOK_READ.STATE IN (0, 5) "
                          "AND L_DOK_READ.DOK_KUUP < CAST(:KUUP_ALATES AS DATE) AND ") +
           warehouseTest(QStringLiteral("L_DOK_READ.") + ladu, oneWarehouse(p)) +
           QStringLiteral(" AND L_DOK_READ.ART_ID = CAST(:ART_ID AS VARCHAR(200))") +
           batchCondition(p.PartiiValik, p.PartiiKolblikKuni) + QStringLiteral("\nGROUP BY L_DOK_READ.") +
           ladu;
}

// An SQL expression for the quantity left at the end of the given day, for use inside a grouped
// query. Over all warehouses a transfer is both added and subtracted, so it cancels out: 10
// bought, 3 moved and 2 sold give 10 + 3 - 3 - 2 = 8.
QString batchBalance(const TArtAjaluguParams& p, const QString& end) {
    if (!oneWarehouse(p))
        return QStringLiteral("SUM(IIF(L_DOK_READ.SIHT_LADU IS NOT NULL AND L_DOK_READ.DOK_KUUP <= ") + end +
               QStringLiteral(", L_DOK_READ.KOGUS, 0)) - SUM(IIF(L_DOK_READ.LAHTE_LADU IS NOT NULL AND "
                              "L_DOK_READ.DOK_KUUP <= ") +
               end + QStringLiteral(", L_DOK_READ.KOGUS, 0))");
    // For one warehouse the direction has to be judged against :LADU, which PER_P_K_SV receives
    // together with both warehouses of the line. The start date lies so far back that in practice
    // only the end date limits the period.
    const auto per = [&end](int direction) -> QString {
        return QStringLiteral("PER_P_K_SV(L_DOK_READ.SIHT_LADU, L_DOK_READ.LAHTE_LADU, L_DOK_READ.KOGUS, "
                              "L_DOK_READ.DOK_KUUP, DATE '0100-01-01', ") +
               end + QStringLiteral(", ") + QString::number(direction) +
               QStringLiteral(", 3, CAST(:LADU AS INTEGER))");
    };
    return QStringLiteral("SUM(") + per(1) + QStringLiteral(" - ") + per(2) + QLatin1Char(')');
}

} // namespace

// The sort is by date, line number, document head id, then direction, type and number. On one day,
// lines of different documents thus interleave by line number, and for the same line the incoming
// side (1) comes before the outgoing side (2), so a transfer adds before it subtracts.
QString artAjaluguReportSql(const TArtAjaluguParams& p) {
    return movementSelect(p, true) + QStringLiteral("\nUNION ALL\n") + movementSelect(p, false) +
           QStringLiteral("\nORDER BY 5, 14, 12, 1, 2, 3");
}

// Without a start date there is nothing before the period, and the result is an empty text that
// must not be executed. Build then gets a null opening data set, and the balances start from zero.
QString artAjaluguAlgSaldoSql(const TArtAjaluguParams& p) {
    if (!p.KuupAlates.isValid())
        return {};
    return balanceSelect(p, true) + QStringLiteral("\nUNION ALL\n") + balanceSelect(p, false) +
           QStringLiteral("\nORDER BY 3");
}

// One row per combination of item, batch number, expiry date and production date; MAX picks a
// single value where the lines of a batch differ in their extra texts. The names cross over: the
// column JAAK is the balance on :JAAK_KUUP, while the column JAAK_KUUP is the balance on
// :DOK_KUUP. artAjaluguSqlParams does not supply DOK_KUUP, so it has to be bound separately.
QString artAjaluguPartiiOtsijaSql(const TArtAjaluguParams& p) {
    QString s =
        QStringLiteral("SELECT L_DOK_READ.ART_ID, L_DOK_READ.SN_NUM, L_DOK_READ.KOLBLIK_KUNI, "
                       "L_DOK_READ.PARTII_TOOTM_AEG, MAX(L_DOK_READ.PARTII_LISAINFO) AS PARTII_LISAINFO, "
                       "MAX(L_DOK_READ.PARTII_EAN) AS PARTII_EAN, MIN(L_DOK_READ.DOK_KUUP) AS ESIMENE_OST, "
                       "CAST(") +
        batchBalance(p, QStringLiteral("CAST(:JAAK_KUUP AS DATE)")) +
        QStringLiteral(" AS NUMERIC(18,4)) AS JAAK, CAST(") +
        batchBalance(p, QStringLiteral("CAST(:DOK_KUUP AS DATE)")) +
        QStringLiteral(
            " AS NUMERIC(18,4)) AS JAAK_KUUP\nFROM L_DOK_READ\n"
            "WHERE L_DOK_READ.ART_ID = CAST(:ART_ID AS VARCHAR(200)) AND L_DOK_READ.STATE IN (0, 5) "
            "AND L_DOK_READ.MUUDAB_LADU = 1");
    // Keeps out batches that never touched the chosen warehouse, which would otherwise be listed
    // with a zero balance.
    if (oneWarehouse(p))
        s += QStringLiteral(" AND (L_DOK_READ.SIHT_LADU = CAST(:LADU AS INTEGER) OR L_DOK_READ.LAHTE_LADU = "
                            "CAST(:LADU AS INTEGER))");
    // Positions 3 and 7 are the expiry date and the first document date, so batches are listed by
    // expiry and, within the same expiry, by age.
    return s + QStringLiteral("\nGROUP BY 1, 2, 3, 4 ORDER BY 3, 7");
}

// One map serves all the statements, so it can hold names that a given statement does not use.
// Optional names are present only when their selection is set, and the balance date falls back to
// today when the period has no end.
QVariantMap artAjaluguSqlParams(const TArtAjaluguParams& p, const QDate& today) {
    QVariantMap m{{QStringLiteral("ART_ID"), p.ArtId},
                  {QStringLiteral("ESITUS_VAL"), p.EsitusValuuta},
                  {QStringLiteral("JAAK_KUUP"), p.KuupKuni.isValid() ? p.KuupKuni : today}};
    if (const std::optional<int> ladu = wholeNumberId(p.OmaLadu))
        m.insert(QStringLiteral("LADU"), *ladu);
    if (p.PartiiValik == 2) {
        m.insert(QStringLiteral("PARTII"), p.Partii);
        if (p.PartiiKolblikKuni.isValid())
            m.insert(QStringLiteral("PARTII_KOLBLIK"), p.PartiiKolblikKuni);
    }
    if (p.KuupAlates.isValid())
        m.insert(QStringLiteral("KUUP_ALATES"), p.KuupAlates);
    return m;
}

// PartiiValik is 1 for lines with a batch, 2 for one given batch and 3 for lines without a batch;
// any other value adds no line, which means no batch restriction.
QStringList artAjaluguParamLines(const TArtAjaluguParams& p) {
    QStringList lines;
    if (p.KuupAlates.isValid())
        lines << _("Alates: ") + zq::util::DateText(p.KuupAlates);
    if (p.KuupKuni.isValid())
        lines << _("Kuni: ") + zq::util::DateText(p.KuupKuni);
    lines << _("Artikkel: ") + QLatin1Char('\'') + p.ArtId + QLatin1Char('\'');
    lines << (p.OmaLadu.trimmed().isEmpty() ? _("Kõik laod") : _("Ladu: ") + p.OmaLadu.trimmed());
    if (p.PartiiValik == 1)
        lines << _("Partiiga");
    else if (p.PartiiValik == 2) {
        lines << _("Partii: ") + QLatin1Char('\'') + p.Partii + QLatin1Char('\'');
        if (p.PartiiKolblikKuni.isValid())
            lines << _("Partii kõlblikkusaeg: ") + zq::util::DateText(p.PartiiKolblikKuni);
    } else if (p.PartiiValik == 3)
        lines << _("Ilma partiita");
    lines << _("Esitusvaluuta: ") + p.EsitusValuuta;
    return lines;
}

// Choice 1, any batch, is not mentioned here, although artAjaluguParamLines does print it. Item A1
// in warehouse 3 adds ": artikkel 'A1', ladu '3'" in the untranslated wording, and the period
// follows last.
QString artAjaluguCaption(const QString& designed, const TArtAjaluguParams& p) {
    QString c = designed + _(": artikkel ") + QLatin1Char('\'') + p.ArtId + QLatin1Char('\'');
    if (p.PartiiValik == 2)
        c += _(", partii ") + QLatin1Char('\'') + p.Partii + QLatin1Char('\'');
    else if (p.PartiiValik == 3)
        c += _(", ilma partiita");
    if (!p.OmaLadu.trimmed().isEmpty())
        c += _(", ladu ") + QLatin1Char('\'') + p.OmaLadu.trimmed() + QLatin1Char('\'');
    return c + periodCaption(p.KuupAlates, p.KuupKuni);
}

namespace {

// Describes one column of the table. The label may be empty but never null, because the
// constructor dereferences it; a null format leaves the field's default. Visibility is only the
// starting state, since Build resets it for the warehouse and batch columns.
struct TableField {
    const char* name;
    const char* label;
    zq::db::FieldType type;
    int size;
    const char* format;
    bool visible;
};

// The order here is the order in which the fields are created. KOGUS_SALDO, SUMMA_SALDO and
// SOETUS_HIND have no source column in the query; fill computes them.
const TableField kFields[] = {
    {"TEH_LIIK_KOOD", "DokTehLiik", zq::db::FieldType::VarChar, 10, nullptr, true},
    {"DOK_NR", "DokNr", zq::db::FieldType::Integer, 0, nullptr, false},
    {"DOK_TEG_NR", "DokTegNr", zq::db::FieldType::VarChar, 25, nullptr, true},
    {"DOK_KUUP", "DokKuup", zq::db::FieldType::Date, 0, nullptr, true},
    {"LADU_ID", "Ladu", zq::db::FieldType::Integer, 0, nullptr, true},
    {"SN_NUM", "Partii", zq::db::FieldType::VarChar, 100, nullptr, true},
    {"PARTII_TOOTM_AEG", "Toodetud", zq::db::FieldType::Date, 0, nullptr, true},
    {"KOLBLIK_KUNI", "KõlblikKuni", zq::db::FieldType::Date, 0, nullptr, true},
    {"KOGUS", "Kogus", zq::db::FieldType::Double, 0, "#0.####", true},
    {"KOGUS_SALDO", "KogusSaldo", zq::db::FieldType::Double, 0, "#0.####", true},
    {"SOETUS_HIND", "SoetusHind", zq::db::FieldType::Double, 0, "#0.00", true},
    {"SOETUS_SUMMA", "SoetusSumma", zq::db::FieldType::Double, 0, "#0.00", true},
    {"SUMMA_SALDO", "SoetusSummaSaldo", zq::db::FieldType::Double, 0, "#0.00", true},
    {"PART_ID", "", zq::db::FieldType::Integer, 0, nullptr, false},
    {"PART_NIMI", "Partner", zq::db::FieldType::VarChar, 100, nullptr, true},
    {"SELGITUS", "Selgitus", zq::db::FieldType::VarChar, 250, nullptr, true},
    {"DOK_TYYP", "DokT", zq::db::FieldType::VarChar, 10, nullptr, true},
    {"L_DOK_HEAD_ID", "", zq::db::FieldType::Integer, 0, nullptr, false},
    {"L_DOK_READ_ID", "", zq::db::FieldType::Integer, 0, nullptr, false},
};

// Null and unconvertible values count as zero, so the running sums can add any cell. Where null
// and zero must look different, fill tests the raw value first.
zq::Decimal exact(const QVariant& v) {
    return v.isNull() ? zq::Decimal() : zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

QString trimmedText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

TArtAjaluguTable::TArtAjaluguTable(QObject* owner)
    : QObject(owner)
    , m_table(std::make_unique<zq::db::MemDataSet>(this)) {
    m_table->setObjectName(QStringLiteral("tamAruanne"));
    for (const TableField& f : kFields) {
        zq::db::Field& field = m_table->addField(QLatin1String(f.name), f.type, f.size);
        if (*f.label)
            field.setDisplayLabel(_(f.label));
        if (f.format)
            field.setDisplayFormat(QLatin1String(f.format));
        field.setVisible(f.visible);
    }
}

TArtAjaluguTable::~TArtAjaluguTable() = default;

// Rebuilds the table from scratch and can be called repeatedly. The opening data set may be null.
// An exception from reading is passed on to the caller after the table has been emptied, so half a
// history with plausible balances is never shown.
void TArtAjaluguTable::Build(zq::db::DataSet& q, zq::db::DataSet* algSaldo, const TArtAjaluguParams& p) {
    zq::db::MemDataSet& t = *m_table;
    t.disableControls();
    // Enables the controls again on every way out, including the rethrow below; without it a
    // failed read would leave the grid frozen.
    struct Enable {
        zq::db::MemDataSet& t;
        ~Enable() { t.enableControls(); }
    } enable{t};
    t.close();
    t.open();
    HasPartii = HasTootmAeg = HasKolblik = false;
    // With one warehouse chosen the column would repeat the same value in each row, so it shows
    // only for all warehouses.
    t.fieldByName(QStringLiteral("LADU_ID")).setVisible(p.OmaLadu.trimmed().isEmpty());
    try {
        fill(q, algSaldo, p);
    } catch (...) {
        // A read that failed half-way leaves no rows behind.
        t.close();
        t.open();
        HasPartii = HasTootmAeg = HasKolblik = false;
        throw;
    }
    // These columns appear only if at least one row carried a value, so the flags can be read only
    // after fill has finished.
    t.fieldByName(QStringLiteral("SN_NUM")).setVisible(HasPartii);
    t.fieldByName(QStringLiteral("PARTII_TOOTM_AEG")).setVisible(HasTootmAeg);
    t.fieldByName(QStringLiteral("KOLBLIK_KUNI")).setVisible(HasKolblik);
    t.first();
}

// Copies the rows while carrying two running sums. An opening quantity of 6 followed by +10 and -4
// gives balances of 6, 16 and 12. The sums stay decimal and are converted to double only when
// stored, so binary rounding does not build up over a long history. The unit cost of an outgoing
// row comes out positive because both parts are negative: -10.00 / -4 = 2.50.
void TArtAjaluguTable::fill(zq::db::DataSet& q, zq::db::DataSet* algSaldo, const TArtAjaluguParams& p) {
    zq::db::MemDataSet& t = *m_table;
    zq::Decimal kogus, summa;
    if (p.KuupAlates.isValid() && algSaldo) {
        for (algSaldo->first(); !algSaldo->eof(); algSaldo->next()) {
            kogus += exact(algSaldo->value(QStringLiteral("KOGUS")));
            summa += exact(algSaldo->value(QStringLiteral("SOETUS_SUMMA")));
        }
        // The opening row is written even when the balance is zero. Its own quantity and cost stay
        // empty, since it is not a movement, and it carries only the balances.
        t.append();
        t.setValue(QStringLiteral("DOK_TYYP"), QStringLiteral("ALG"));
        t.setValue(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("ALG"));
        t.setValue(QStringLiteral("DOK_KUUP"), p.KuupAlates);
        t.setValue(QStringLiteral("KOGUS_SALDO"), kogus.toDouble());
        t.setValue(QStringLiteral("SUMMA_SALDO"), summa.toDouble());
        t.setValue(QStringLiteral("SELGITUS"), _("Algsaldo"));
        t.post();
    }
    for (q.first(); !q.eof(); q.next()) {
        t.append();
        const QVariant k = q.value(QStringLiteral("KOGUS"));
        const QVariant s = q.value(QStringLiteral("SOETUS_SUMMA"));
        kogus += exact(k);
        summa += exact(s);
        t.setValue(QStringLiteral("TEH_LIIK_KOOD"), trimmedText(q.value(QStringLiteral("TEH_LIIK_KOOD"))));
        t.setValue(QStringLiteral("DOK_TYYP"), trimmedText(q.value(QStringLiteral("DOK_TYYP"))));
        t.setValue(QStringLiteral("DOK_NR"), q.value(QStringLiteral("DOK_NR")));
        // The document's own number text, else its number.
        t.setValue(QStringLiteral("DOK_TEG_NR"), dokTegNrShown(q.value(QStringLiteral("DOK_TEG_NR")),
                                                               q.value(QStringLiteral("DOK_NR")), true));
        for (const char* name :
             {"DOK_KUUP", "LADU_ID", "PART_NIMI", "SELGITUS", "L_DOK_HEAD_ID", "L_DOK_READ_ID"})
            t.setValue(QLatin1String(name), q.value(QLatin1String(name)));
        // A null quantity leaves the cell empty, while the balance repeats that of the row before.
        if (!k.isNull())
            t.setValue(QStringLiteral("KOGUS"), exact(k).toDouble());
        if (!s.isNull())
            t.setValue(QStringLiteral("SOETUS_SUMMA"), exact(s).toDouble());
        // The unit cost: none without a quantity, 0 for a quantity of 0.
        if (!k.isNull())
            t.setValue(QStringLiteral("SOETUS_HIND"),
                       exact(k).isZero() ? 0.0 : exact(s).toDouble() / exact(k).toDouble());
        t.setValue(QStringLiteral("KOGUS_SALDO"), kogus.toDouble());
        t.setValue(QStringLiteral("SUMMA_SALDO"), summa.toDouble());
        // A partner id that is null or not positive is left unset, so a filled PART_ID is always
        // above zero.
        if (const QVariant part = q.value(QStringLiteral("PART_ID")); !part.isNull() && part.toInt() > 0)
            t.setValue(QStringLiteral("PART_ID"), part.toInt());
        // A number made only of spaces counts as no batch and does not make the batch column
        // appear.
        if (const QString sn = trimmedText(q.value(QStringLiteral("SN_NUM"))); !sn.isEmpty()) {
            t.setValue(QStringLiteral("SN_NUM"), sn);
            HasPartii = true;
        }
        if (const QVariant d = q.value(QStringLiteral("KOLBLIK_KUNI")); !d.isNull()) {
            t.setValue(QStringLiteral("KOLBLIK_KUNI"), d);
            HasKolblik = true;
        }
        if (const QVariant d = q.value(QStringLiteral("PARTII_TOOTM_AEG")); !d.isNull()) {
            t.setValue(QStringLiteral("PARTII_TOOTM_AEG"), d);
            HasTootmAeg = true;
        }
        t.post();
    }
}

} // namespace zq::warehouse
