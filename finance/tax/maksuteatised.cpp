/*
 * Holds the memory tables behind the tax notice report and the rules that give their amounts,
 * payment deadlines and SQL sums. Group rows lead: the tax-kind rows are filtered to the current
 * group, while payee rows carry totals and the account rows follow a chosen collector. One
 * calculation routine serves the group, tax-kind and payee tables and tells them apart by table
 * and flag. The SQL and deadline methods read the period, country and currency from Params, so it
 * must be filled before they are called.
 */
#include "finance/tax/maksuteatised.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <QHash>
#include <QLocale>

namespace zq::tax {

using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::util::_;

namespace {

// The order is tied to the column labels in createTables, which are matched by index; a name added
// here needs a label at the same place there.
const QStringList kSummad{QStringLiteral("PER_SUMMA"), QStringLiteral("KOKKU_SUMMA"),
                          QStringLiteral("KOKKU_INTR"), QStringLiteral("PEALE_PER_SUMMA"),
                          QStringLiteral("PEALE_PER_INTR")};

// The sixteen account fields of a group, with their sizes.
QList<std::pair<QString, int>> accountFields() {
    QList<std::pair<QString, int>> out;
    // Yields KONTO_1 to KONTO_4, then VIIVISE_KONTO_1 to VIIVISE_KONTO_4; the second loop does the
    // same for the IBAN fields.
    for (const char* prefix : {"KONTO_", "VIIVISE_KONTO_"})
        for (int i = 1; i <= 4; ++i)
            out.append({QLatin1String(prefix) + QString::number(i), 30});
    // 34 characters is the longest an IBAN can be.
    for (const char* prefix : {"IBAN_KONTO_", "VIIVISE_IBAN_"})
        for (int i = 1; i <= 4; ++i)
            out.append({QLatin1String(prefix) + QString::number(i), 34});
    return out;
}

QStringList bankFields() {
    return {QStringLiteral("PANK_ID_K1"), QStringLiteral("PANK_ID_K2"), QStringLiteral("PANK_ID_K3"),
            QStringLiteral("PANK_ID_K4")};
}

// Null counts as zero here, so where a null has its own meaning it must be tested before the
// conversion, as calcAmounts does for the prepayment.
zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

zq::Decimal fieldDec(zq::db::DataSet& t, const QString& name) {
    return dec(t.value(name));
}

// Four decimals are kept and two are shown, so a displayed total can differ by a cent from the sum
// of the displayed rows.
void amountField(MemDataSet& t, const QString& name, const QString& label = {},
                 FieldKind kind = FieldKind::Data) {
    zq::db::Field& f = t.addField(name, FieldType::Numeric, 18, kind);
    f.setScale(4);
    f.setDisplayFormat(QStringLiteral("#,##0.00"));
    if (!label.isEmpty())
        f.setDisplayLabel(label);
}

void textField(MemDataSet& t, const QString& name, int size, const QString& label = {}, bool visible = true) {
    zq::db::Field& f = t.addField(name, FieldType::VarChar, size);
    if (!label.isEmpty())
        f.setDisplayLabel(label);
    f.setVisible(visible);
}

// Chooses the entry columns and sign for one amount: a debit of 100 counts as 100 under D and as
// -100 under MinusD. An unlisted kind gives an empty text, which SumSubquerySQL turns into a
// constant zero.
QString amountSql(int kind) {
    switch (static_cast<MtSummaLiik>(kind)) {
    case MtSummaLiik::DK:
        return QStringLiteral("KANDEREA_SALDO(D_SUM, K_SUM)");
    case MtSummaLiik::D:
        return QStringLiteral("D_SUM");
    case MtSummaLiik::K:
        return QStringLiteral("K_SUM");
    case MtSummaLiik::KD:
        return QStringLiteral("KANDEREA_SALDO(K_SUM, D_SUM)");
    case MtSummaLiik::MinusD:
        return QStringLiteral("D_SUM*(-1)");
    case MtSummaLiik::MinusK:
        return QStringLiteral("K_SUM*(-1)");
    }
    return {};
}

} // namespace

QString TMaksuTeatisParams::PeriodText() const {
    QString out;
    // Month 3 of 2024 gives "03/2024"; without a month only "2024" remains.
    if (Kuu > 0)
        out = QStringLiteral("%1/").arg(Kuu, 2, 10, QChar(u'0'));
    return out + QString::number(Aasta);
}

// An invalid date means there is none to print. With the period's end chosen, the balance date is
// returned, which is itself invalid when the user left it empty.
QDate TMaksuTeatisParams::PrintedIntressiKuup() const {
    if (IntressiValik == MtIntressiValik::IntressiKuup && IntressiKuup.isValid())
        return IntressiKuup;
    if (IntressiValik == MtIntressiValik::PerioodiLopp)
        return MaksuSaldoKuup;
    return {};
}

// The transaction is read-only, as the report changes nothing in the database. The four tables
// must exist before createTables fills them with fields and handlers.
TdmMaksuTeatised::TdmMaksuTeatised(zq::ledger::TdmZQMainData& mainData)
    : m_dm(mainData)
    , m_tr(std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedReadOnly()))
    , m_pais(std::make_unique<MemDataSet>())
    , m_read(std::make_unique<MemDataSet>())
    , m_kokku(std::make_unique<MemDataSet>())
    , m_kontod(std::make_unique<MemDataSet>()) {
    createTables();
}

TdmMaksuTeatised::~TdmMaksuTeatised() {
    // Nothing is lost by the rollback, since the transaction cannot write.
    if (m_tr && m_tr->isActive())
        m_tr->rollback();
}

// Adds the fields and handlers of each table first and opens the tables last. The handlers capture
// this object, so the tables must not be used after it is gone.
void TdmMaksuTeatised::createTables() {
    MemDataSet& p = *m_pais;
    textField(p, QStringLiteral("ML_GR_KOOD"), 10, {}, false);
    textField(p, QStringLiteral("KOGUJA_NIMI"), 150, _("Koguja_nimi"));
    textField(p, QStringLiteral("ML_GR_NIMI"), 150, _("Maksulik"));
    // Matched by index with kSummad; the last label is empty because that column is hidden in each
    // table.
    const QStringList labels{
        _("Perioodil"), _("Per.lõpuks"), _("Intr.per.lõpuks"), _("Tasut.per.lõpust"), {}};
    for (int i = 0; i < kSummad.size(); ++i)
        amountField(p, kSummad[i], labels[i]);
    // Hidden, yet still part of the sum that calcAmounts puts into INTR_JAAK.
    p.fieldByName(QStringLiteral("PEALE_PER_INTR")).setVisible(false);
    amountField(p, QStringLiteral("MAKSU_JAAK"), _("Maksujääk"), FieldKind::Calculated);
    amountField(p, QStringLiteral("INTR_JAAK"), _("Intr.jääk"), FieldKind::Calculated);
    amountField(p, QStringLiteral("ETTEM_KONTO_JAAK"), _("EttemKontoJääk"));
    p.fieldByName(QStringLiteral("ETTEM_KONTO_JAAK")).setVisible(false);
    p.addField(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), FieldType::SmallInt).setVisible(false);
    amountField(p, QStringLiteral("TASUDA"), _("Tasuda"), FieldKind::Calculated);
    // More than a display setting: MakseEttepanek takes its amount from TASUDA only while the
    // column is visible.
    p.fieldByName(QStringLiteral("TASUDA")).setVisible(false);
    textField(p, QStringLiteral("MAKSUAEG"), 50, _("Maksuaeg"));
    p.addField(QStringLiteral("MAKSUAEG_KUUP"), FieldType::Date).setDisplayLabel(_("Maksuaeg_kp"));
    for (const auto& [name, size] : accountFields())
        textField(p, name, size);
    textField(p, QStringLiteral("MAKSU_VIITENUMBER"), 20);
    textField(p, QStringLiteral("VIIVISE_VIITENUMBER"), 20);
    textField(p, QStringLiteral("ML_GR_NIMI_2"), 150);
    textField(p, QStringLiteral("ML_GR_MK_SELGITUS"), 100);
    for (const QString& f : bankFields())
        p.addField(f, FieldType::Integer).setVisible(false);
    // The flag is true for group rows alone, which get both the remainders and the amount to pay.
    p.onCalcFields = [this](zq::db::DataSet& d) { calcAmounts(static_cast<MemDataSet&>(d), true); };

    MemDataSet& r = *m_read;
    textField(r, QStringLiteral("ML_GR_KOOD"), 10, {}, false);
    textField(r, QStringLiteral("ML_KOOD"), 10, {}, false);
    textField(r, QStringLiteral("ML_NIMI"), 150, _("Maksuliik"));
    for (int i = 0; i < kSummad.size(); ++i)
        amountField(r, kSummad[i], labels[i]);
    r.fieldByName(QStringLiteral("PEALE_PER_INTR")).setVisible(false);
    amountField(r, QStringLiteral("MAKSU_JAAK"), _("Maksujääk"), FieldKind::Calculated);
    amountField(r, QStringLiteral("INTR_JAAK"), _("Intr.jääk"), FieldKind::Calculated);
    textField(r, QStringLiteral("ML_NIMI_2"), 150, {}, false);
    // Must pass false: this table has no TASUDA or prepayment field for the second half of
    // calcAmounts to use.
    r.onCalcFields = [this](zq::db::DataSet& d) { calcAmounts(static_cast<MemDataSet&>(d), false); };
    // Only the tax kinds of the current group, except while the rows are
    // built or copied.
    r.onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
        // Compares with the group row that is current when the filter runs, so the tax kinds have
        // to be filtered again after the group changes.
        accept = Building || d.value(QStringLiteral("ML_GR_KOOD")).toString() ==
                                 m_pais->value(QStringLiteral("ML_GR_KOOD")).toString();
    };

    MemDataSet& k = *m_kokku;
    textField(k, QStringLiteral("KOGUJA_NIMI"), 150, _("Koguja_nimi"));
    for (int i = 0; i < kSummad.size(); ++i)
        amountField(k, kSummad[i], labels[i]);
    k.fieldByName(QStringLiteral("PEALE_PER_INTR")).setVisible(false);
    // Stored fields here, unlike the calculated ones in the two tables above, because calcAmounts
    // does not compute remainders for payee rows.
    amountField(k, QStringLiteral("MAKSU_JAAK"), _("Maksujääk"));
    amountField(k, QStringLiteral("INTR_JAAK"), _("Intr.jääk"));
    amountField(k, QStringLiteral("ETTEM_KONTO_JAAK"), _("EttemKontoJääk"));
    k.fieldByName(QStringLiteral("ETTEM_KONTO_JAAK")).setVisible(false);
    k.addField(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), FieldType::SmallInt).setVisible(false);
    amountField(k, QStringLiteral("TASUDA"), _("Tasuda"), FieldKind::Calculated);
    k.fieldByName(QStringLiteral("TASUDA")).setVisible(false);
    textField(k, QStringLiteral("MAKSUAEG"), 50, _("Maksuaeg"));
    k.addField(QStringLiteral("MAKSUAEG_KUUP"), FieldType::Date).setDisplayLabel(_("Maksuaeg_kp"));
    for (const auto& [name, size] : accountFields())
        textField(k, name, size);
    textField(k, QStringLiteral("MAKSU_VIITENUMBER"), 20);
    textField(k, QStringLiteral("VIIVISE_VIITENUMBER"), 20);
    for (const QString& f : bankFields())
        k.addField(f, FieldType::Integer).setVisible(false);
    // The flag has no effect for this table; calcAmounts recognises it by its address and goes on
    // to the amount to pay.
    k.onCalcFields = [this](zq::db::DataSet& d) { calcAmounts(static_cast<MemDataSet&>(d), false); };

    MemDataSet& a = *m_kontod;
    a.addField(QStringLiteral("ID"), FieldType::Integer);
    textField(a, QStringLiteral("KOGUJA_NIMI"), 150);
    a.addField(QStringLiteral("PANK_ID"), FieldType::Integer);
    textField(a, QStringLiteral("PANGA_NIMI"), 150);
    textField(a, QStringLiteral("PANGA_JUR_NIMI"), 150);
    textField(a, QStringLiteral("BIC"), 15);
    textField(a, QStringLiteral("PANGA_KOOD"), 10);
    textField(a, QStringLiteral("KONTO"), 30);
    textField(a, QStringLiteral("IBAN_KONTO"), 34);
    textField(a, QStringLiteral("VIIVISE_KONTO"), 30);
    textField(a, QStringLiteral("VIIVISE_IBAN"), 34);
    a.addField(QStringLiteral("PKONTO_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated);
    a.onCalcFields = [](zq::db::DataSet& d) {
        QString konto = d.value(QStringLiteral("KONTO")).toString();
        // The IBAN stands in when the collector has no separate account number.
        if (konto.isEmpty())
            konto = d.value(QStringLiteral("IBAN_KONTO")).toString();
        d.setValue(QStringLiteral("PKONTO_NIMI"),
                   QString(konto + QStringLiteral(", ") + d.value(QStringLiteral("PANGA_NIMI")).toString()));
    };
    a.onFilterRecord = [this](zq::db::DataSet& d, bool& accept) {
        // An empty filter shows the accounts of every collector.
        accept = KogujaFilter.isEmpty() || d.value(QStringLiteral("KOGUJA_NIMI")).toString() == KogujaFilter;
    };
    a.setFiltered(true);
    for (MemDataSet* t : {m_pais.get(), m_read.get(), m_kokku.get(), m_kontod.get()})
        t->open();
    // Switched on only after the loop has opened the tables, as this filter reads the current row
    // of the group table.
    m_read->setFiltered(true);
}

void TdmMaksuTeatised::calcAmounts(MemDataSet& t, bool withRemainders) {
    // Payee rows keep the sums of their groups' remainders; group and
    // tax-kind rows compute them.
    if (&t != m_kokku.get()) {
        // Debts are negative and later payments positive: -200 at the period's end and 150 paid
        // since leave -50. These values must be set before the amount to pay is worked out, which
        // reads them back.
        t.setValue(QStringLiteral("MAKSU_JAAK"), (fieldDec(t, QStringLiteral("KOKKU_SUMMA")) +
                                                  fieldDec(t, QStringLiteral("PEALE_PER_SUMMA")))
                                                     .toVariant());
        t.setValue(QStringLiteral("INTR_JAAK"),
                   (fieldDec(t, QStringLiteral("KOKKU_INTR")) + fieldDec(t, QStringLiteral("PEALE_PER_INTR")))
                       .toVariant());
    }
    // Tax-kind rows end here; group and payee rows go on.
    if (!withRemainders && &t != m_kokku.get())
        return;
    // What is left to pay after a positive prepayment balance; nothing when
    // the balance was not computed for the row's collector.
    const QVariant ettem = t.value(QStringLiteral("ETTEM_KONTO_JAAK"));
    // Null and zero differ: a null balance leaves TASUDA empty, while a zero balance gives the
    // full debt.
    if (ettem.isNull()) {
        t.setValue(QStringLiteral("TASUDA"), QVariant());
        return;
    }
    const zq::Decimal e = dec(ettem);
    // With remainders of -100 and -5, a prepayment of 30 leaves 75 to pay and one of 200 leaves 0.
    // A negative prepayment balance is ignored, so -30 still gives 105.
    const zq::Decimal s = fieldDec(t, QStringLiteral("MAKSU_JAAK")) + (e.isNegative() ? zq::Decimal() : e) +
                          fieldDec(t, QStringLiteral("INTR_JAAK"));
    t.setValue(QStringLiteral("TASUDA"), (s > zq::Decimal() ? zq::Decimal(0, 4) : -s).toVariant());
}

// The filter reads the stored name, so it must be set before the rows are filtered again.
void TdmMaksuTeatised::setKogujaFilter(const QString& nimi) {
    KogujaFilter = nimi;
    m_kontod->refilter();
}

// Builds a scalar subquery to be placed in a larger SELECT and adds its country, currency and
// MM_KOOD values to params. The dates are only named here; the caller must bind fromParam and
// toParam.
QString TdmMaksuTeatised::SumSubquerySQL(const QString& kontod, int summaLiik, const QString& fromParam,
                                         const QString& toParam, const QString& mmKood, QVariantMap& params) {
    const QString amount = amountSql(summaLiik);
    // With no accounts or no usable amount kind, a typed zero keeps the column in the surrounding
    // statement.
    if (kontod.trimmed().isEmpty() || amount.isEmpty())
        return QStringLiteral("CAST(0.0 AS NUMERIC(18,4))");
    // The stored list becomes quoted values only: a classifier's text never
    // changes the statement around it.
    const QString k = zq::util::FilterExprToSql(kontod, QStringLiteral("KONTO_NR"), true);
    // A list that yields no condition must not reach the statement, where the empty brackets would
    // be a syntax error.
    if (k.isEmpty())
        return QStringLiteral("CAST(0.0 AS NUMERIC(18,4))");
    const QString d = QStringLiteral("CAST(:%1 AS DATE)").arg(toParam);
    QString sql = QStringLiteral("(SELECT ROUNDCENT(SUM(ESITUS_SUMD(") + d +
                  QStringLiteral(", PVAL_KOOD, CAST(:ESITUS_VAL AS VARCHAR(3)), ") + amount +
                  QStringLiteral("))) FROM KANDE_READ WHERE STATE=0 AND (") + k +
                  QStringLiteral(") AND KANDE_KUUP");
    // Without a start date the sum is a balance of all entries up to the end date; with one it
    // covers the period, both days included.
    if (fromParam.isEmpty())
        sql += QStringLiteral(" <= ") + d;
    else
        sql += QStringLiteral(" BETWEEN CAST(:%1 AS DATE) AND ").arg(fromParam) + d;
    // If the company's country is EE, a report for EE includes rows without a country and a report
    // for FI leaves them out. Without a chosen country the condition is omitted and all rows
    // count.
    if (!Params.RiigiKood.isEmpty()) {
        // Rows without a country count as rows of the company's country.
        sql += QStringLiteral(" AND COALESCE(RIIGI_KOOD, CAST(:FIR_RIIK AS VARCHAR(10)))=CAST(:RIIK AS "
                              "VARCHAR(10))");
        params[QStringLiteral("FIR_RIIK")] = m_dm.GetFirRiigiKood();
        params[QStringLiteral("RIIK")] = Params.RiigiKood;
    }
    if (!mmKood.isEmpty()) {
        // The counter gives each subquery its own parameter, MM1, MM2 and so on, because the codes
        // differ between them. Country and currency can share a name, being the same throughout a
        // report.
        const QString name = QStringLiteral("MM%1").arg(++m_seq);
        sql += QStringLiteral(" AND MM_KOOD=CAST(:%1 AS VARCHAR(20))").arg(name);
        params[name] = mmKood;
    }
    params[QStringLiteral("ESITUS_VAL")] = Params.EsitusValuuta;
    return sql + u')';
}

// Has three outcomes: an empty text gives a null date for no deadline, a text that is no positive
// whole number gives nullopt, and otherwise the due date is returned.
std::optional<QDate> TdmMaksuTeatised::MaksuAegKuup(const QString& maksuaeg) {
    if (maksuaeg.isEmpty())
        return QDate();
    bool ok = false;
    const int day = maksuaeg.trimmed().toInt(&ok);
    if (!ok || day <= 0)
        return std::nullopt;
    // The deadline falls in the month after the period: March 2024 gives April 2024 and December
    // 2024 gives January 2025. A period without a month is a whole year and also falls due in the
    // next January.
    const int month = Params.Kuu >= 1 && Params.Kuu <= 11 ? Params.Kuu + 1 : 1;
    const int year = Params.Kuu >= 1 && Params.Kuu <= 11 ? Params.Aasta : Params.Aasta + 1;
    const QDate first(year, month, 1);
    // A day the month lacks (31 in April) is the month's last day.
    QDate date = first.addDays(std::min(day, first.daysInMonth()) - 1);
    // Moves forward only, one day at a time, until a working day is reached: Saturday 20 April
    // 2024 becomes Monday the 22nd if that is no holiday. A deadline at a month's end can thus
    // pass into the next month.
    while (zq::maindata::TCalendar::IsNadalavahetus(date) || m_dm.IsPyha(nullptr, date))
        date = date.addDays(1);
    return date;
}

} // namespace zq::tax
