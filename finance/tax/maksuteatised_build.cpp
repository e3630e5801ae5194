// Building the tax notice: the statement from the classifiers, the sums of
// its rows per group, tax kind and payee, and the notice's texts.
#include "finance/tax/maksuteatised.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <QSet>

namespace zq::tax {

using zq::db::MemDataSet;
using zq::util::_;

namespace {

// These names are both the column aliases of the built statement and the field names in the group,
// tax-kind and payee tables. A name changed here must also change in the SQL of BuildTaxNoticeSQL,
// or its amount reads as zero.
const QStringList kSummad{QStringLiteral("PER_SUMMA"), QStringLiteral("KOKKU_SUMMA"),
                          QStringLiteral("KOKKU_INTR"), QStringLiteral("PEALE_PER_SUMMA"),
                          QStringLiteral("PEALE_PER_INTR")};

// Gives sixteen names, KONTO_1 to KONTO_4 first and VIIVISE_IBAN_4 last. The classifier row and
// the group and payee tables share them, so values are copied by name, and buildPayees makes them
// part of the payee key.
QStringList accountNames() {
    QStringList out;
    for (const char* prefix : {"KONTO_", "VIIVISE_KONTO_", "IBAN_KONTO_", "VIIVISE_IBAN_"})
        for (int i = 1; i <= 4; ++i)
            out << QLatin1String(prefix) + QString::number(i);
    return out;
}

QStringList bankNames() {
    return {QStringLiteral("PANK_ID_K1"), QStringLiteral("PANK_ID_K2"), QStringLiteral("PANK_ID_K3"),
            QStringLiteral("PANK_ID_K4")};
}

// Null or a value that is no number counts as zero, so sums can be added up without a check at
// each call.
zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// Codes are compared through this on both sides, so padding blanks do not spoil a match. A column
// missing from the row gives an empty text.
QString trimmed(const QVariantMap& row, const QString& name) {
    return row.value(name).toString().trimmed();
}

// All rows of a statement as maps of their column names.
QList<QVariantMap> readRows(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params) {
    zq::db::Query q(tr, sql);
    // Only the parameters the statement names are bound. This lets several statements share one
    // map, and lets m_params carry SALDO_KUUP or INTR_KUUP when the statement was built without
    // them.
    for (auto it = params.begin(); it != params.end(); ++it)
        if (q.hasParam(it.key()))
            q.setParam(it.key(), it.value());
    q.open();
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.insert(q.fieldInfo(i).alias, q.value(i));
        rows.append(row);
    }
    q.close();
    return rows;
}

// The table must already be in edit or append state, and the caller posts the row. A null field
// counts as zero and the result is kept at four decimals.
void addTo(MemDataSet& t, const QString& field, const zq::Decimal& value) {
    t.setValue(field, (dec(t.value(field)) + value).rescaled(4).toVariant());
}

QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

// A sum brought to the currency's rounding step, half away from zero.
zq::Decimal roundToStep(const zq::Decimal& value, const zq::Decimal& step) {
    // Without a usable step the value goes back unrounded, which also avoids a division by zero.
    if (step.isZero() || step.isNegative())
        return value;
    // Counts whole steps and multiplies back: 12.34 with step 0.05 is 246.8 steps, rounded to 247,
    // which gives 12.35.
    return (value.divided(step, 0) * step).rescaled(4);
}

} // namespace

// Building is still on when this returns. OpenReport turns it off once the sums are in, and
// RunReport does so when nothing contributes, so a direct caller has to finish with one of these
// steps itself.
bool TdmMaksuTeatised::BuildTaxNoticeSQL(QStringList& sql) {
    Building = true;
    m_read->refilter();
    for (MemDataSet* t : {m_pais.get(), m_read.get(), m_kokku.get(), m_kontod.get()})
        t->emptyTable();
    sql.clear();
    m_params.clear();
    m_ettemSql.clear();
    m_ettemParams.clear();
    // One counter numbers the parameters of both statements. With two tax kinds the names are at
    // least G1, L1, G2 and L2, and the prepayment selects go on from there instead of starting
    // again.
    m_seq = 0;
    NaitaKokkuRead = false;
    EttemKontoJaakOn = false;
    m_hasSaldo = Params.MaksuSaldoKuup.isValid();
    // Interest after the period is summed only for the "as at the interest date" choice. With
    // PerioodiLopp the flag stays off and PEALE_PER_INTR is zero in every row.
    m_hasIntr = Params.IntressiValik == MtIntressiValik::IntressiKuup && Params.IntressiKuup.isValid();
    // For month 3 of 2021 the period runs from 1 to 31 March and the amounts after it start on 1
    // April, so no day falls into both. Kuu has to be 1 to 12 here, as month 0 gives invalid
    // dates.
    const QDate lopp = Params.PerLopp();
    m_params = {{QStringLiteral("PER_ALGUS"), Params.PerAlgus()},
                {QStringLiteral("PER_LOPP"), lopp},
                {QStringLiteral("PEALE_ALGUS"), lopp.addDays(1)},
                {QStringLiteral("SALDO_KUUP"), Params.MaksuSaldoKuup},
                {QStringLiteral("INTR_KUUP"), Params.IntressiKuup},
                {QStringLiteral("ESITUS_VAL"), Params.EsitusValuuta}};

    // The classifiers and the company's reference numbers as they are now.
    const QString riik = m_dm.GetFirmaRegulRiigiKood();
    const QString firKood = m_dm.GetFirKood().trimmed();
    const QString kplaan = m_dm.KPLAAN_ID().trimmed();
    QList<QVariantMap> groups, kinds, arvutused, ettem, refs, firma;
    {
        // All classifier rows are copied into lists within this scope, so the rest of the build
        // works on one reading of them and needs no open query.
        zq::db::TransactionScope scope(m_dm.trDefault());
        const QVariantMap p{{QStringLiteral("R"), riik}, {QStringLiteral("F"), firKood}};
        zq::db::Transaction& tr = m_dm.trDefault();
        QString banks, joins;
        // A group has four bank slots, each with its own join and its own _K1 to _K4 aliases. The
        // joins are LEFT joins so that a group with an empty slot is still read.
        for (int i = 1; i <= 4; ++i) {
            banks +=
                QStringLiteral(", P%1.PANGA_NIMI AS PANGA_NIMI_K%1, P%1.PANGA_JUR_NIMI AS "
                               "PANGA_JUR_NIMI_K%1, P%1.BIC AS BIC_K%1, P%1.PANGA_KOOD AS PANGA_KOOD_K%1")
                    .arg(i);
            joins += QStringLiteral(" LEFT JOIN PANGAD P%1 ON P%1.PANK_ID = G.PANK_ID_K%1").arg(i);
        }
        groups = readRows(tr,
                          QStringLiteral("SELECT G.*%1 FROM MAKSU_LIIGI_GR G%2 WHERE G.RIIGI_KOOD = :R "
                                         "ORDER BY G.RIIGI_KOOD, G.MK_TEATE_GR_KOOD, G.ML_GR_KOOD")
                              .arg(banks, joins),
                          p);
        kinds = readRows(tr,
                         QStringLiteral("SELECT * FROM MAKSU_LIIGID WHERE RIIGI_KOOD = :R "
                                        "ORDER BY RIIGI_KOOD, ML_GR_KOOD, ML_KOOD"),
                         p);
        arvutused = readRows(tr,
                             QStringLiteral("SELECT * FROM MAKSU_LIIGI_ARVUTUS WHERE RIIGI_KOOD = :R "
                                            "ORDER BY KEHTIV_ALATES, MAKSU_LIIGI_ARVUTUS_ID"),
                             p);
        ettem = readRows(
            tr, QStringLiteral("SELECT * FROM MAKSU_ETTEM_ARVUT ORDER BY MAKSUKOGUJA_KOOD, KPLAAN_ID"), p);
        refs = readRows(tr,
                        QStringLiteral("SELECT ML_GR_KOOD, MAKSU_VIITENUMBER, VIIVISE_VIITENUMBER FROM "
                                       "FIRMA_MAKSULIIGID WHERE FIR_KOOD = :F ORDER BY ML_GR_KOOD"),
                        p);
        firma =
            readRows(tr, QStringLiteral("SELECT MAKSU_VIITENR_YLDINE FROM FIRMAD WHERE FIR_KOOD = :F"), p);
        scope.commit();
    }
    // When the company has a general reference number, it replaces the group's own numbers for
    // both tax and interest further down.
    const QString yldine =
        firma.isEmpty() ? QString() : trimmed(firma.front(), QStringLiteral("MAKSU_VIITENR_YLDINE"));

    // A null "from" hands over an empty parameter name; the balances use it, as they have an end
    // date only. A D_K column that is null reads as 0, which is MtSummaLiik::DK.
    const auto sum = [&](const QVariantMap& a, const char* list, const char* kind, const char* from,
                         const char* to, const QString& mm) {
        return SumSubquerySQL(a.value(QLatin1String(list)).toString(), a.value(QLatin1String(kind)).toInt(),
                              from ? QLatin1String(from) : QString(), QLatin1String(to), mm, m_params);
    };
    for (const QVariantMap& g : groups) {
        const QString grKood = trimmed(g, QStringLiteral("ML_GR_KOOD"));
        if (!Params.KoikLiigid &&
            trimmed(g, QStringLiteral("MK_TEATE_GR_KOOD")) != Params.MkTeateGrKood.trimmed())
            continue;
        bool contributes = false;
        for (const QVariantMap& k : kinds) {
            if (trimmed(k, QStringLiteral("ML_GR_KOOD")) != grKood)
                continue;
            // Kept untrimmed on purpose of matching: the same text is stored in the tax-kind row
            // and bound as the L parameter, and OpenReport finds the row again by the value the
            // statement returns.
            const QString mlKood = k.value(QStringLiteral("ML_KOOD")).toString();
            const QString mm = trimmed(k, QStringLiteral("MM_KOOD"));
            // Points into arvutused, which is not changed after it was read, so the pointer stays
            // valid. It stays null when the tax kind has no row for the company's KPLAAN_ID, and
            // the kind is then left out.
            const QVariantMap* a = nullptr;
            for (const QVariantMap& r : arvutused)
                if (r.value(QStringLiteral("ML_KOOD")).toString() == mlKood &&
                    trimmed(r, QStringLiteral("KPLAAN_ID")) == kplaan) {
                    // The first match in the query's order counts, so the ORDER BY on
                    // KEHTIV_ALATES decides which row is used when there are several.
                    a = &r;
                    break;
                }
            if (!a)
                continue;
            // The lists ending in "_2" alone do not make a tax kind take part.
            if (trimmed(*a, QStringLiteral("KONTOD_PER")).isEmpty() &&
                trimmed(*a, QStringLiteral("KONTOD_KOKKU")).isEmpty() &&
                trimmed(*a, QStringLiteral("KONTOD_INTR_KOKKU")).isEmpty())
                continue;
            // The row is made here with its names only. The amounts come in OpenReport, which
            // skips a statement row whose code it cannot locate in the table.
            m_read->append();
            m_read->setValue(QStringLiteral("ML_GR_KOOD"), grKood);
            m_read->setValue(QStringLiteral("ML_KOOD"), mlKood);
            m_read->setValue(QStringLiteral("ML_NIMI"), k.value(QStringLiteral("ML_NIMI")));
            m_read->setValue(QStringLiteral("ML_NIMI_2"), k.value(QStringLiteral("ML_NIMI_2")));
            m_read->post();
            contributes = true;
            // The list was emptied at the start, so it is empty only for the first tax kind. Three
            // kinds give three selects with two UNION ALL lines between them.
            if (!sql.isEmpty())
                sql << QStringLiteral("UNION ALL");
            const QString n = QString::number(++m_seq);
            m_params[QStringLiteral("G") + n] = grKood;
            m_params[QStringLiteral("L") + n] = mlKood;
            // The codes travel through the statement as constants so that each result row says
            // where its amounts belong. The casts give the bare parameters a type, which Firebird
            // needs in a select list.
            sql << QStringLiteral("SELECT CAST(:G%1 AS VARCHAR(10)) AS ML_GR_KOOD,").arg(n)
                << QStringLiteral("CAST(:L%1 AS VARCHAR(10)) AS ML_KOOD").arg(n)
                << QStringLiteral(", ") + sum(*a, "KONTOD_PER", "D_K_PER", "PER_ALGUS", "PER_LOPP", mm) +
                       QStringLiteral(" AS PER_SUMMA")
                << QStringLiteral(", ") + sum(*a, "KONTOD_KOKKU", "D_K_KOKKU", nullptr, "PER_LOPP", mm) +
                       QStringLiteral(" AS KOKKU_SUMMA")
                << QStringLiteral(", ") +
                       sum(*a, "KONTOD_INTR_KOKKU", "D_K_INTR_KOKKU", nullptr, "PER_LOPP", mm) +
                       QStringLiteral(" AS KOKKU_INTR");
            // Without its date an amount after the period reads as zero.
            sql << QStringLiteral(", ") +
                       (m_hasSaldo ? sum(*a, "KONTOD_KOKKU_2", "D_K_KOKKU_2", "PEALE_ALGUS", "SALDO_KUUP", mm)
                                   : QStringLiteral("CAST(0.0 AS NUMERIC(18,4))")) +
                       QStringLiteral(" AS PEALE_PER_SUMMA");
            // The column is written even when it is zero, because the selects of a UNION must have
            // the same number of columns with matching types.
            sql << QStringLiteral(", ") +
                       (m_hasIntr ? sum(*a, "KONTOD_INTR_KOKKU_2", "D_K_INTR_KOKKU_2", "PEALE_ALGUS",
                                        "INTR_KUUP", mm)
                                  : QStringLiteral("CAST(0.0 AS NUMERIC(18,4))")) +
                       QStringLiteral(" AS PEALE_PER_INTR");
            // RDB$DATABASE is Firebird's system table with a single row, so each select yields
            // exactly one row per tax kind.
            sql << QStringLiteral("FROM RDB$DATABASE");
        }
        // A group gets its row only after its tax kinds were checked, so the notice has no group
        // without a tax kind under it.
        if (!contributes)
            continue;
        m_pais->append();
        for (const QString& f :
             QStringList{QStringLiteral("ML_GR_NIMI"), QStringLiteral("KOGUJA_NIMI"),
                         QStringLiteral("ML_GR_NIMI_2"), QStringLiteral("ML_GR_MK_SELGITUS")} +
                 accountNames() + bankNames())
            m_pais->setValue(f, g.value(f));
        m_pais->setValue(QStringLiteral("ML_GR_KOOD"), grKood);
        const QString maksuaeg = g.value(QStringLiteral("MAKSUAEG")).toString();
        m_pais->setValue(QStringLiteral("MAKSUAEG"), maksuaeg);
        // Two kinds of "no date" are kept apart: nullopt skips the assignment and leaves the field
        // alone, while an invalid date writes null.
        if (const std::optional<QDate> kuup = MaksuAegKuup(maksuaeg))
            m_pais->setValue(QStringLiteral("MAKSUAEG_KUUP"), kuup->isValid() ? QVariant(*kuup) : QVariant());
        QString maksuViide = yldine, viiviseViide = yldine;
        // The company's numbers per group are looked up only without a general one. If the group
        // has no row there either, both numbers stay empty.
        if (yldine.isEmpty())
            for (const QVariantMap& r : refs)
                if (trimmed(r, QStringLiteral("ML_GR_KOOD")) == grKood) {
                    maksuViide = r.value(QStringLiteral("MAKSU_VIITENUMBER")).toString();
                    viiviseViide = r.value(QStringLiteral("VIIVISE_VIITENUMBER")).toString();
                    break;
                }
        m_pais->setValue(QStringLiteral("MAKSU_VIITENUMBER"), maksuViide);
        m_pais->setValue(QStringLiteral("VIIVISE_VIITENUMBER"), viiviseViide);
        m_pais->post();
        addCollectorAccounts(g);
    }

    if (Params.EttemKontoJaak) {
        // The default is written into Params itself, so the statement, the printed parameter line
        // and later runs all use the same date.
        if (!Params.EttemKontoJaagiKuup.isValid())
            Params.EttemKontoJaagiKuup = Params.MaksuSaldoKuup;
        m_ettemParams = {{QStringLiteral("ETTEM_KUUP"), Params.EttemKontoJaagiKuup},
                         {QStringLiteral("ESITUS_VAL"), Params.EsitusValuuta}};
        // Only collectors that have a group in this notice get a prepayment sum. Names are
        // compared exactly, since OpenReport and buildPayees look the balance up by the same name.
        QSet<QString> kogujad;
        for (int i = 0; i < m_pais->recordCount(); ++i)
            kogujad.insert(
                m_pais->rowValue(i, m_pais->fieldByName(QStringLiteral("KOGUJA_NIMI"))).toString());
        for (const QVariantMap& e : ettem) {
            const QString nimi = e.value(QStringLiteral("MAKSUKOGUJA_NIMI")).toString();
            if (trimmed(e, QStringLiteral("KPLAAN_ID")) != kplaan || !kogujad.contains(nimi))
                continue;
            if (!m_ettemSql.isEmpty())
                m_ettemSql << QStringLiteral("UNION ALL");
            const QString n = QString::number(++m_seq);
            m_ettemParams[QStringLiteral("K") + n] = trimmed(e, QStringLiteral("MAKSUKOGUJA_KOOD"));
            m_ettemParams[QStringLiteral("N") + n] = nimi;
            m_ettemSql << QStringLiteral("SELECT CAST(:K%1 AS VARCHAR(20)) AS MAKSUKOGUJA_KOOD,").arg(n)
                       << QStringLiteral("CAST(:N%1 AS VARCHAR(150)) AS MAKSUKOGUJA_NIMI").arg(n)
                       << QStringLiteral(", ") + sum(e, "KONTOD", "D_K", nullptr, "ETTEM_KUUP", QString()) +
                              QStringLiteral(" AS SUMMA")
                       << QStringLiteral("FROM RDB$DATABASE");
        }
        // The country of the report binds in the prepayment sums as well.
        if (!Params.RiigiKood.isEmpty()) {
            m_ettemParams[QStringLiteral("FIR_RIIK")] = m_dm.GetFirRiigiKood();
            m_ettemParams[QStringLiteral("RIIK")] = Params.RiigiKood;
        }
        // Asking for the prepayment is not enough: the flag stays off when no collector of the
        // notice has a prepayment row for this KPLAAN_ID, and the second statement is then not
        // run.
        EttemKontoJaakOn = !m_ettemSql.isEmpty();
    }
    // Kept together with m_params so that a refresh can run the same statement again without
    // reading the classifiers.
    m_sql = sql;
    return !sql.isEmpty();
}

// Turns the four account slots of a group into rows of the account table. Groups often share a
// collector, so a slot is added only if no earlier row agrees in collector, bank and all four
// account texts.
void TdmMaksuTeatised::addCollectorAccounts(const QVariantMap& group) {
    MemDataSet& a = *m_kontod;
    const QString koguja = group.value(QStringLiteral("KOGUJA_NIMI")).toString();
    for (int i = 1; i <= 4; ++i) {
        const QString s = QString::number(i);
        const auto v = [&](const QString& name) { return group.value(name + s).toString(); };
        const QString konto = v(QStringLiteral("KONTO_"));
        const QString iban = v(QStringLiteral("IBAN_KONTO_"));
        const QString vKonto = v(QStringLiteral("VIIVISE_KONTO_"));
        const QString vIban = v(QStringLiteral("VIIVISE_IBAN_"));
        const int pank = group.value(QStringLiteral("PANK_ID_K") + s).toInt();
        // A slot that names a bank but no account gives no row.
        if (konto.isEmpty() && iban.isEmpty() && vKonto.isEmpty() && vIban.isEmpty())
            continue;
        bool known = false;
        for (int r = 0; r < a.recordCount() && !known; ++r) {
            const auto cell = [&](const char* f) { return a.rowValue(r, a.fieldByName(QLatin1String(f))); };
            // A row stored without a bank has a null PANK_ID, which reads as 0 here and so equals
            // the 0 of a new slot without a bank.
            known = cell("KOGUJA_NIMI").toString() == koguja && cell("PANK_ID").toInt() == pank &&
                    cell("KONTO").toString() == konto && cell("IBAN_KONTO").toString() == iban &&
                    cell("VIIVISE_KONTO").toString() == vKonto && cell("VIIVISE_IBAN").toString() == vIban;
        }
        if (known)
            continue;
        // Unique because rows are only appended between two builds and the table is emptied at the
        // start of each.
        const int id = a.recordCount() + 1;
        a.append();
        a.setValue(QStringLiteral("ID"), id);
        a.setValue(QStringLiteral("KOGUJA_NIMI"), koguja);
        if (pank > 0) {
            a.setValue(QStringLiteral("PANK_ID"), pank);
            a.setValue(QStringLiteral("PANGA_NIMI"), v(QStringLiteral("PANGA_NIMI_K")));
            a.setValue(QStringLiteral("PANGA_JUR_NIMI"), v(QStringLiteral("PANGA_JUR_NIMI_K")));
            a.setValue(QStringLiteral("BIC"), v(QStringLiteral("BIC_K")));
            a.setValue(QStringLiteral("PANGA_KOOD"), v(QStringLiteral("PANGA_KOOD_K")));
        }
        a.setValue(QStringLiteral("KONTO"), konto);
        a.setValue(QStringLiteral("IBAN_KONTO"), iban);
        a.setValue(QStringLiteral("VIIVISE_KONTO"), vKonto);
        a.setValue(QStringLiteral("VIIVISE_IBAN"), vIban);
        a.post();
    }
}

bool TdmMaksuTeatised::RunReport() {
    QStringList sql;
    if (!BuildTaxNoticeSQL(sql)) {
        // OpenReport, which otherwise ends the building state, is not reached on this path, so it
        // has to be ended here.
        Building = false;
        m_read->refilter();
        return false;
    }
    OpenReport();
    return true;
}

// Without this a refresh would add the new amounts to the old ones. The payee table is not
// touched, because buildPayees empties and refills it.
void TdmMaksuTeatised::zeroSums() {
    for (MemDataSet* t : {m_pais.get(), m_read.get()})
        for (t->first(); !t->eof(); t->next()) {
            t->edit();
            for (const QString& f : kSummad)
                t->setValue(f, zq::Decimal(0, 4).toVariant());
            // Null means that no prepayment balance is known, which differs from a balance of
            // zero. Only the group table is given this reset.
            if (t == m_pais.get())
                t->setValue(QStringLiteral("ETTEM_KONTO_JAAK"), QVariant());
            t->post();
        }
}

void TdmMaksuTeatised::OpenReport() {
    if (m_sql.isEmpty())
        return;
    // The first run arrives with Building already set by BuildTaxNoticeSQL; a refresh has to set
    // it here. The filter of the tax-kind table is applied again whenever the flag changes.
    if (!Building) {
        Building = true;
        m_read->refilter();
    }
    zeroSums();
    QList<QVariantMap> rows;
    QHash<QString, zq::Decimal> ettem;
    {
        zq::db::TransactionScope scope(*m_tr);
        rows = readRows(*m_tr, m_sql.join(u'\n'), m_params);
        if (EttemKontoJaakOn)
            for (const QVariantMap& e : readRows(*m_tr, m_ettemSql.join(u'\n'), m_ettemParams))
                // The collector's first prepayment account counts.
                if (!ettem.contains(e.value(QStringLiteral("MAKSUKOGUJA_NIMI")).toString()))
                    ettem.insert(e.value(QStringLiteral("MAKSUKOGUJA_NIMI")).toString(),
                                 dec(e.value(QStringLiteral("SUMMA"))));
        scope.commit();
    }
    for (const QVariantMap& r : rows) {
        // Each statement row is added twice, to its group and to its tax kind. Kinds of 100.00 and
        // 250.50 in one group leave 350.50 on the group row.
        for (const auto& [t, key] : {std::pair{m_pais.get(), QStringLiteral("ML_GR_KOOD")},
                                     std::pair{m_read.get(), QStringLiteral("ML_KOOD")}}) {
            if (!t->locate(key, r.value(key)))
                continue;
            t->edit();
            for (const QString& f : kSummad)
                addTo(*t, f, dec(r.value(f)));
            t->post();
        }
    }
    const zq::Decimal step = zq::maindata::TCurrency::GetValuutaYmardusSamm(Params.EsitusValuuta);
    // Groups are rounded once, after all their kinds were added. With step 0.01 two kinds of
    // 0.0040 make 0.0080 and show as 0.01, where rounding each first would give zero. The tax-kind
    // rows keep their four decimals.
    for (m_pais->first(); !m_pais->eof(); m_pais->next()) {
        m_pais->edit();
        for (const QString& f : kSummad)
            m_pais->setValue(f, roundToStep(dec(m_pais->value(f)), step).toVariant());
        const QString koguja = m_pais->value(QStringLiteral("KOGUJA_NIMI")).toString();
        const bool found = EttemKontoJaakOn && ettem.contains(koguja);
        m_pais->setValue(QStringLiteral("ETTEM_KONTO_JAAK"),
                         found ? ettem.value(koguja).rescaled(4).toVariant() : QVariant());
        // Tells a collector without a prepayment account (0) from one whose balance was computed
        // and may happen to be zero (1).
        m_pais->setValue(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), found ? 1 : 0);
        m_pais->post();
    }
    // Has to follow the rounding, so that payee sums equal the sum of the group rows shown, and
    // precede the column choices below, which depend on the NaitaKokkuRead it sets.
    buildPayees(ettem);

    // Where the prepayment and what is to pay are shown, and which columns
    // the notice needs.
    const bool intr = Params.IntressiValik != MtIntressiValik::EiNaita;
    for (MemDataSet* t : {m_pais.get(), m_read.get(), m_kokku.get()}) {
        t->fieldByName(QStringLiteral("KOKKU_INTR")).setVisible(intr);
        t->fieldByName(QStringLiteral("INTR_JAAK")).setVisible(intr);
    }
    for (MemDataSet* t : {m_pais.get(), m_kokku.get()}) {
        // True for just one of the two tables: the payee table when NaitaKokkuRead is on, else the
        // group table. The balance belongs to the collector, and group rows that share one would
        // each repeat it.
        const bool shown = EttemKontoJaakOn && (t == m_kokku.get()) == NaitaKokkuRead;
        t->fieldByName(QStringLiteral("ETTEM_KONTO_JAAK")).setVisible(shown);
        t->fieldByName(QStringLiteral("TASUDA")).setVisible(shown);
    }
    // A deadline column is hidden when no payee has a value in it, which also happens when the
    // groups of every payee disagree.
    if (NaitaKokkuRead) {
        bool aeg = false, kuup = false;
        for (m_kokku->first(); !m_kokku->eof(); m_kokku->next()) {
            aeg = aeg || !m_kokku->value(QStringLiteral("MAKSUAEG")).toString().trimmed().isEmpty();
            kuup = kuup || !m_kokku->value(QStringLiteral("MAKSUAEG_KUUP")).isNull();
        }
        m_kokku->fieldByName(QStringLiteral("MAKSUAEG")).setVisible(aeg);
        m_kokku->fieldByName(QStringLiteral("MAKSUAEG_KUUP")).setVisible(kuup);
        m_kokku->first();
    }
    m_pais->first();
    // The flag goes off before the filter is applied again, so the tax-kind rows are filtered for
    // display only after all sums are in place.
    Building = false;
    m_read->refilter();
    m_read->first();
}

// Merges group rows that agree in collector, all accounts, banks and reference numbers into one
// payee row. One differing field is enough to keep two groups apart. The pass leaves the group
// table at its end, and OpenReport moves it back to the first row.
void TdmMaksuTeatised::buildPayees(const QHash<QString, zq::Decimal>& ettem) {
    MemDataSet& k = *m_kokku;
    k.emptyTable();
    NaitaKokkuRead = false;
    const QStringList keyFields =
        QStringList{QStringLiteral("KOGUJA_NIMI")} + accountNames() + bankNames() +
        QStringList{QStringLiteral("MAKSU_VIITENUMBER"), QStringLiteral("VIIVISE_VIITENUMBER")};
    QHash<QString, int> index; // payee key -> row
    for (m_pais->first(); !m_pais->eof(); m_pais->next()) {
        QStringList parts;
        for (const QString& f : keyFields)
            parts << m_pais->value(f).toString();
        // The separator keeps neighbouring fields from running together: "12" and "3" would
        // otherwise give the same key as "1" and "23".
        const QString key = parts.join(QChar(0x1f));
        const auto it = index.constFind(key);
        if (it != index.constEnd()) {
            NaitaKokkuRead = true;
            k.setRecNo(*it);
            k.edit();
            // A deadline survives only if all groups of the payee share it. Once blanked it stays
            // blank, since a later group with a date differs from null and blanks it again.
            for (const char* f : {"MAKSUAEG", "MAKSUAEG_KUUP"})
                if (k.value(QLatin1String(f)) != m_pais->value(QLatin1String(f)))
                    k.setValue(QLatin1String(f), QVariant());
        } else {
            k.append();
            for (const QString& f : keyFields)
                k.setValue(f, m_pais->value(f));
            k.setValue(QStringLiteral("MAKSUAEG"), m_pais->value(QStringLiteral("MAKSUAEG")));
            k.setValue(QStringLiteral("MAKSUAEG_KUUP"), m_pais->value(QStringLiteral("MAKSUAEG_KUUP")));
            const QString koguja = m_pais->value(QStringLiteral("KOGUJA_NIMI")).toString();
            // The prepayment is set once, when the payee row is made, and not added for later
            // groups. Two groups with a collector balance of 500 still show 500, not 1000.
            const bool found = EttemKontoJaakOn && ettem.contains(koguja);
            if (found)
                k.setValue(QStringLiteral("ETTEM_KONTO_JAAK"), ettem.value(koguja).rescaled(4).toVariant());
            k.setValue(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), found ? 1 : 0);
        }
        for (const QString& f :
             kSummad + QStringList{QStringLiteral("MAKSU_JAAK"), QStringLiteral("INTR_JAAK")})
            addTo(k, f, dec(m_pais->value(f)));
        k.post();
        // The row number is noted only after the post. Later groups return to the row by this
        // number, which holds because rows are only appended during the pass.
        if (it == index.constEnd())
            index.insert(key, k.recNo());
    }
}

QStringList TdmMaksuTeatised::ParamLines() const {
    QStringList lines{_("Periood: ") + Params.PeriodText()};
    if (Params.MaksuSaldoKuup.isValid())
        lines << _("Maksusaldo kuup: ") + shortDate(Params.MaksuSaldoKuup);
    // Only the choice "as at the interest date" prints its own date. "End of the period" prints
    // the tax balance date under the same label, and EiNaita adds no line.
    if (Params.IntressiValik == MtIntressiValik::IntressiKuup && Params.IntressiKuup.isValid())
        lines << _("Intressikuupäev: ") + shortDate(Params.IntressiKuup);
    else if (Params.IntressiValik == MtIntressiValik::PerioodiLopp)
        lines << _("Intressikuupäev: ") + shortDate(Params.MaksuSaldoKuup);
    // Repeats the default date of BuildTaxNoticeSQL, so the line is also right before a build has
    // filled the date in.
    if (Params.EttemKontoJaak)
        lines << _("Ettemaksukonto seisu kuup: ") + shortDate(Params.EttemKontoJaagiKuup.isValid()
                                                                  ? Params.EttemKontoJaagiKuup
                                                                  : Params.MaksuSaldoKuup);
    if (!Params.RiigiKood.isEmpty())
        lines << _("Riik: ") + Params.RiigiKood;
    lines << _("Esitusvaluuta: ") + Params.EsitusValuuta;
    return lines;
}

QString TdmMaksuTeatised::Caption() const {
    return Params.TeateNimi + u' ' + Params.PeriodText();
}

// The extension is appended as given and must bring its own dot. Company A1, kind B2, month 3 of
// 2021, balance date 10 April 2021 and ".pdf" give "Mt-A1-B2-202103-20210410.pdf". With KoikLiigid
// the kind is left out, even if a code is set.
QString TdmMaksuTeatised::GetDefaultFileName(const QString& extension) const {
    QString name = QStringLiteral("Mt-") + m_dm.GetFirKood().trimmed() + u'-';
    if (!Params.KoikLiigid && !Params.MkTeateGrKood.trimmed().isEmpty())
        name += Params.MkTeateGrKood.trimmed() + u'-';
    name += QString::number(Params.Aasta);
    // The month is padded to two digits, so March gives 202103 and names of one year sort by
    // month.
    if (Params.Kuu > 0)
        name += QStringLiteral("%1").arg(Params.Kuu, 2, 10, QChar(u'0'));
    if (Params.MaksuSaldoKuup.isValid())
        name += u'-' + Params.MaksuSaldoKuup.toString(QStringLiteral("yyyyMMdd"));
    return name + extension;
}

} // namespace zq::tax
