/*
 * Sums one month's journal rows into a table keyed by country, VAT number, partner name and
 * problem code, with three amount columns, and saves it as an XML file. Calculate sets the month's
 * bounds and runs one statement for each account setting that is filled in; addResultRow merges
 * the results into the table through m_rowIndex, and roundAndTotal finishes the amounts. Rows
 * whose partner or country cannot be determined stay in the table with a problem code and entry
 * numbers. SalvestaFaili writes what the last Calculate left, so the calculation has to come
 * first.
 */
#include "finance/tax/dmvdaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

#include <QTime>

namespace zq::tax {

using zq::db::FieldType;
using zq::util::_;
using zq::util::EZQError;

namespace {

// This is the order of the amount columns in the table. The enum values must run 0, 1, 2 in the
// same order, because roundAndTotal uses them as indexes into its totals.
constexpr VdVeerg kVeerud[] = {VdVeerg::Kaup, VdVeerg::Kolmnurktehing, VdVeerg::Teenus};
constexpr VdSummaLiik kLiigid[] = {VdSummaLiik::DK, VdSummaLiik::D, VdSummaLiik::K, VdSummaLiik::KD};

// The result columns of the sums statement, by position: two columns are
// named RIIGI_KOOD in the partner and in the row.
enum SaldodColumn {
    // The positions follow the outer select list in SaldodSql; a column added or moved there has
    // to be added or moved here too.
    cPartId,
    cPartNimi,
    cKmRegNr,
    cPartRiigiKood,
    cRiigiKood,
    cKmKood,
    cPartKohtKmRegNr,
    cSumma,
    cKandeid,
    cEsimeneKandeNr,
    cKandeNrList,
};

QString trimmedText(zq::db::Query& q, int column) {
    return q.isNull(column) ? QString() : q.value(column).toString().trimmed();
}

// The separator 0x1F keeps neighbouring parts apart: without it the number "AB" with the name "C"
// would give the same key as "A" with "BC". The problem code is part of the key, so a row with a
// problem never merges into one without.
QString rowKey(const QString& riik, const QString& kmNr, const QString& nimi, int veakood) {
    return riik + QChar(0x1f) + kmNr + QChar(0x1f) + nimi + QChar(0x1f) + QString::number(veakood);
}

} // namespace

TdmVDAru::TdmVDAru(zq::ledger::TdmZQMainData& mainData)
    : ParamPrefix(QStringLiteral("VD_ARU"))
    , m_dm(mainData)
    , m_trAruanne(std::make_unique<zq::db::Transaction>(
          mainData.GetFirmaBaas(),
          zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .readOnly = true}))
    , m_tamAruanne(std::make_unique<zq::db::MemDataSet>()) {
    createTable();
}

TdmVDAru::~TdmVDAru() {
    // The table goes first, then a transaction still open is rolled back; it is read-only, so
    // nothing is lost.
    m_tamAruanne.reset();
    if (m_trAruanne && m_trAruanne->isActive())
        m_trAruanne->rollback();
}

void TdmVDAru::createTable() {
    zq::db::MemDataSet& t = *m_tamAruanne;
    t.addField(QStringLiteral("RIIGI_KOOD"), FieldType::VarChar, 10);
    t.addField(QStringLiteral("PART_NIMI"), FieldType::VarChar, 100).setDisplayWidth(24);
    t.addField(QStringLiteral("KMREGNR"), FieldType::VarChar, 20);
    for (VdVeerg veerg : kVeerud) {
        zq::db::Field& f = t.addField(VeergField(veerg), FieldType::Numeric, 18);
        f.setScale(2);
    }
    // The amount columns are titled as their totals under the grid.
    zq::db::setDisplayLabels(t, {{"RIIGI_KOOD", "Riik"},
                                 {"PART_NIMI", "Partner"},
                                 {"KMREGNR", "KMKR nr"},
                                 {"KAUP", "Kaup"},
                                 {"KOLMNURKTEHING", "Kolmnurktehing"},
                                 {"TEENUS", "Teenus"}});
    t.addField(QStringLiteral("VEAKOOD"), FieldType::Integer).setVisible(false);
    // The entry numbers of a problem row: as long as the month needs.
    zq::db::Field& jutt = t.addField(QStringLiteral("VEAJUTT"), FieldType::VarChar, 0);
    jutt.setVisible(false);
    jutt.setDisplayLabel(QStringLiteral("PROBLEEMID"));
    jutt.setDisplayWidth(30);
    // Shown text gets the explanation for the row's problem code around the entry numbers, while a
    // request for the plain value gets the bare list. A null field leaves the text as it was
    // passed in.
    jutt.onGetText = [](zq::db::Field& field, QString& text, bool displayText) {
        if (field.isNull())
            return;
        if (!displayText) {
            text = field.value().toString();
            return;
        }
        const int veakood = field.dataSet()->value(QStringLiteral("VEAKOOD")).toInt();
        text = VeaJuttText(veakood, field.value().toString());
    };
    t.open();
}

QString TdmVDAru::VeaJuttText(int veakood, const QString& list) {
    switch (static_cast<VdVeakood>(veakood)) {
    case VdVeakood::RiikMaaramata:
        return _("Riik määramata (kanded %1)").arg(list);
    case VdVeakood::PartnerVasteta:
        return _("Ei leia partneri vastet (kanded %1)").arg(list);
    default:
        return list;
    }
}

// The names serve both as table fields and as the middle part of the setting names built by
// ParamName, so renaming one would also change which settings are read.
QString TdmVDAru::VeergField(VdVeerg veerg) {
    switch (veerg) {
    case VdVeerg::Kaup:
        return QStringLiteral("KAUP");
    case VdVeerg::Kolmnurktehing:
        return QStringLiteral("KOLMNURKTEHING");
    case VdVeerg::Teenus:
        return QStringLiteral("TEENUS");
    }
    return {};
}

QString TdmVDAru::LiikText(VdSummaLiik liik) {
    switch (liik) {
    case VdSummaLiik::DK:
        return QStringLiteral("DK");
    case VdSummaLiik::D:
        return QStringLiteral("D");
    case VdSummaLiik::K:
        return QStringLiteral("K");
    case VdSummaLiik::KD:
        return QStringLiteral("KD");
    }
    return {};
}

// With the prefix from the constructor, goods summed as debit minus credit are read from
// VD_ARU_KAUP_DK.
QString TdmVDAru::ParamName(VdVeerg veerg, VdSummaLiik liik) const {
    return ParamPrefix + u'_' + VeergField(veerg) + u'_' + LiikText(liik);
}

// A blank setting counts as unset. Calculate asks with required false, so a combination without
// accounts is passed over instead of ending the run.
QString TdmVDAru::GetParam(const QString& name, bool required) {
    const QString value = m_dm.settings().GetYldParamStr(name, m_dm.KPLAAN_ID()).trimmed();
    if (value.isEmpty() && required)
        throw EZQError(_("Parameeter %1 väärtustamata").arg(name));
    return value;
}

// Modes 1 and 2 leave whole numbers after round, so decimals would show only zeros.
QString TdmVDAru::GetDisplayFormat() const {
    return YmardamisViis == 1 || YmardamisViis == 2 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
}

namespace {

// DK and KD give the difference of the two sides with opposite operand order; D and K take one
// side as it stands. The alias KR1 must be the one SaldodSql gives to the journal row.
QString amountSql(VdSummaLiik liik) {
    switch (liik) {
    case VdSummaLiik::DK:
        return QStringLiteral("KANDEREA_SALDO(KR1.D_SUM, KR1.K_SUM)");
    case VdSummaLiik::D:
        return QStringLiteral("KR1.D_SUM");
    case VdSummaLiik::K:
        return QStringLiteral("KR1.K_SUM");
    case VdSummaLiik::KD:
        return QStringLiteral("KANDEREA_SALDO(KR1.K_SUM, KR1.D_SUM)");
    }
    return {};
}

} // namespace

QString TdmVDAru::SaldodSql(const QString& kontod, VdSummaLiik liik) const {
    // Blanks removed, every account a quoted text: a stored setting can
    // never change the statement around it.
    const QString kontoCond = zq::util::FilterExprToSql(kontod, QStringLiteral("KR1.KONTO_NR"), true);
    // No condition means no statement: addAccountSums takes the empty text as a sign to skip this
    // setting.
    if (kontoCond.isEmpty())
        return {};
    const QString collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
    // The collation is put on both sides of each name comparison; without one the operand stays
    // unchanged.
    const auto c = [&collate](const QString& operand) {
        return collate.isEmpty() ? operand : operand + u' ' + collate;
    };
    // Each row's amount in the presentation currency at the month's end,
    // summed per group and rounded to cents once, over the whole group.
    const QString summa = zq::ledger::TdmZQMainData::EsitusSumSql(
        QStringLiteral("CAST(:LOPP_KUUP AS DATE)"), QStringLiteral("Y.PVAL_KOOD"),
        QStringLiteral("CAST(:ESITUS_VAL AS VARCHAR(3))"), QStringLiteral("Y.SUMMA"), false);
    // The partner is the one of the entry's one mapped sub-account, else the
    // first partner whose name or full name is the entry's partner name. The
    // rows are summed first per entry partner name, sub-account partner,
    // country and VAT code, so that the name is looked up once per such
    // group instead of once per row. An entry has one name and one
    // sub-account partner, so a row with no partner falls in exactly one of
    // these groups and its group's entry list is the list of the result row.
    const QString nimeVaste =
        QStringLiteral("(SELECT FIRST 1 P2.PART_ID FROM PARTNER P2 WHERE P2.TYYP_KOOD = 1 AND (") +
        c(QStringLiteral("UPPER(P2.NIMI)")) + QStringLiteral(" = ") +
        c(QStringLiteral("UPPER(X.PART_NIMI)")) + QStringLiteral(" OR ") +
        c(QStringLiteral("UPPER(P2.FULL_NAME)")) + QStringLiteral(" = ") +
        c(QStringLiteral("UPPER(X.PART_NIMI)")) + QStringLiteral("))");
    // Works in three layers: Y has one line per journal row, X sums them per name, sub-account
    // partner, country and VAT code, and the outer query joins the partner and sums again.
    // AK_PART_ID is null when an entry has no mapped sub-account or several different ones, since
    // HAVING then leaves no row, and COALESCE turns to the name lookup. The LEFT JOIN keeps sums
    // without a partner; their null PART_ID is what addResultRow reports, and only they get the
    // full entry list.
    return QStringLiteral(
               "SELECT P1.PART_ID, COALESCE(P1.FULL_NAME, X.PART_NIMI) AS PART_NIMI, P1.KMREGNR, "
               "P1.RIIGI_KOOD AS PART_RIIGI_KOOD, X.RIIGI_KOOD, X.KM_KOOD, "
               "(SELECT FIRST 1 PARTNER_KOHT.KMREGNR FROM PARTNER_KOHT WHERE PARTNER_KOHT.PART_ID = "
               "P1.PART_ID AND PARTNER_KOHT.RIIGI_KOOD = X.RIIGI_KOOD) AS PART_KOHT_KMREGNR, "
               "ROUNDCENT(SUM(X.SUMMA)) AS SUMMA, SUM(X.KANDEID) AS KANDEID, "
               "MIN(X.ESIMENE_KANDE_NR) AS ESIMENE_KANDE_NR, "
               "CASE WHEN P1.PART_ID IS NULL THEN LIST(X.KANDE_NR_LIST, ';') END AS KANDE_NR_LIST "
               "FROM (SELECT Y.PART_NIMI, Y.AK_PART_ID, Y.RIIGI_KOOD, Y.KM_KOOD, ") +
           summa +
           QStringLiteral(
               " AS SUMMA, COUNT(Y.KANDE_NR) AS KANDEID, MIN(Y.KANDE_NR) AS ESIMENE_KANDE_NR, "
               "LIST(DISTINCT Y.KANDE_NR, ';') AS KANDE_NR_LIST "
               "FROM (SELECT KANDE_HEAD.PART_NIMI, KANDE_HEAD.KANDE_NR, KR1.RIIGI_KOOD, KR1.KM_KOOD, "
               "KR1.PVAL_KOOD, ") +
           amountSql(liik) +
           QStringLiteral(
               " AS SUMMA, "
               "(SELECT MIN(PART_AK_VAST.PART_ID) FROM KANDE_READ KR2, KONTOPLAAN, PART_AK_VAST "
               "WHERE KR2.HEAD_ID = KANDE_HEAD.HEAD_ID AND KONTOPLAAN.KONTO_NR = KR2.KONTO_NR "
               "AND KONTOPLAAN.AKG_ID = 1 AND PART_AK_VAST.ALLKONTO_NR = KR2.ALLKONTO_NR "
               "AND PART_AK_VAST.AKG_ID = 1 HAVING COUNT(DISTINCT KR2.ALLKONTO_NR) = 1) AS AK_PART_ID "
               "FROM KANDE_READ KR1 JOIN KANDE_HEAD ON KANDE_HEAD.HEAD_ID = KR1.HEAD_ID "
               "JOIN KM_MAARAD ON KM_MAARAD.KOOD = KR1.KM_KOOD AND KM_MAARAD.RIIGI_KOOD = "
               "CAST(:REGUL_RIIK AS VARCHAR(10)) "
               "WHERE KR1.KANDE_KUUP BETWEEN CAST(:ALGUS_KUUP AS DATE) AND CAST(:LOPP_KUUP AS DATE) "
               "AND KR1.STATE = 0 AND (") +
           kontoCond +
           QStringLiteral(") ) Y GROUP BY Y.PART_NIMI, Y.AK_PART_ID, Y.RIIGI_KOOD, Y.KM_KOOD) X "
                          "LEFT JOIN PARTNER P1 ON P1.PART_ID = COALESCE(X.AK_PART_ID, ") +
           nimeVaste +
           QStringLiteral(") GROUP BY P1.PART_ID, COALESCE(P1.FULL_NAME, X.PART_NIMI), P1.KMREGNR, "
                          "P1.RIIGI_KOOD, X.RIIGI_KOOD, X.KM_KOOD");
}

// The statement compares whole days, so the time parts of the two bounds are dropped here.
void TdmVDAru::bindSaldod(zq::db::Query& query) const {
    query.setParam(QStringLiteral("ALGUS_KUUP"), AlgusKuup.date());
    query.setParam(QStringLiteral("LOPP_KUUP"), LoppKuup.date());
    query.setParam(QStringLiteral("ESITUS_VAL"), EsitusValuuta.trimmed());
    query.setParam(QStringLiteral("REGUL_RIIK"), m_dm.GetFirmaRegulRiigiKood());
}

void TdmVDAru::Calculate() {
    Arvutamisel = true;
    // The destructor clears the flag on every way out, including an exception from a statement or
    // a bad period.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{Arvutamisel};
    // A month such as 13 gives an invalid date and is refused before the table is emptied, so the
    // earlier result stays in place.
    const QDate algus(Aasta, Kuu, 1);
    if (!algus.isValid())
        throw EZQError(_("Vigane periood: %1/%2").arg(Kuu).arg(Aasta));
    AlgusKuup = QDateTime(algus, QTime(0, 0));
    // The day before the first of the next month is the month's last day, whatever its length: for
    // February 2024 that is 1 March less one day, 29 February.
    LoppKuup = QDateTime(algus.addMonths(1).addDays(-1), QTime(23, 59, 59, 999));

    m_tamAruanne->close();
    m_tamAruanne->emptyTable();
    m_rowIndex.clear();
    // Hidden until addResultRow meets a row with a problem, so a month without problems does not
    // show the column.
    m_tamAruanne->fieldByName(QStringLiteral("VEAJUTT")).setVisible(false);
    // All statements of a run read one state of the journal; a transaction
    // the caller holds open stays the caller's.
    zq::db::TransactionScope scope(*m_trAruanne);
    // Four amount types times three columns make twelve settings to look up. Several may feed the
    // same column; their sums are added together.
    for (VdSummaLiik liik : kLiigid)
        for (VdVeerg veerg : kVeerud) {
            const QString kontod = GetParam(ParamName(veerg, liik), false);
            if (!kontod.isEmpty())
                addAccountSums(kontod, liik, veerg);
        }
    scope.commit();
    // The index holds record numbers, which the sort below makes invalid.
    m_rowIndex.clear();
    m_tamAruanne->sortBy(QStringLiteral("RIIGI_KOOD"));
    for (VdVeerg veerg : kVeerud)
        m_tamAruanne->fieldByName(VeergField(veerg)).setDisplayFormat(GetDisplayFormat());
    // Rounding comes after all merging: a row made of 600.60 and 600.60 is rounded once as
    // 1201.20, not in two halves.
    roundAndTotal();
    m_tamAruanne->first();
}

void TdmVDAru::addAccountSums(const QString& kontod, VdSummaLiik liik, VdVeerg veerg) {
    const QString sql = SaldodSql(kontod, liik);
    if (sql.isEmpty())
        return;
    zq::db::Query quSaldod(*m_trAruanne, sql);
    bindSaldod(quSaldod);
    quSaldod.open();
    while (quSaldod.next())
        addResultRow(quSaldod, veerg);
    quSaldod.close();
}

// Works out the VAT number, country and problem code of one result row, then adds its sum to the
// matching table row. The VAT code is not part of the key, so groups that differ only in it come
// together: 100.10 and 50.05 give 150.15.
void TdmVDAru::addResultRow(zq::db::Query& q, VdVeerg veerg) {
    int veakood = q.isNull(cPartId) ? int(VdVeakood::PartnerVasteta) : int(VdVeakood::Puudub);
    // The number registered for the partner in the row's own country goes before the partner's
    // general one.
    QString kmNr = trimmedText(q, cPartKohtKmRegNr);
    const bool kohaNr = !kmNr.isEmpty();
    if (!kohaNr)
        kmNr = trimmedText(q, cKmRegNr);
    QString riik = kmNr.size() >= 2 ? m_dm.GetKmRegNrRiik(kmNr) : QString();
    // Without a country from the number itself, the fallback depends on where the number came
    // from. A number for the row's country takes that country; otherwise the partner's country
    // goes first and the row's second. With partner country FI and row country SE, a partner
    // without any number is listed under FI.
    if (riik.isEmpty()) {
        const QString reaRiik = trimmedText(q, cRiigiKood);
        if (kohaNr && !reaRiik.isEmpty())
            riik = reaRiik;
        else {
            riik = trimmedText(q, cPartRiigiKood);
            if (riik.isEmpty())
                riik = reaRiik;
        }
    }
    // A missing partner is the stronger finding and is not replaced by a missing country.
    if (riik.isEmpty() && veakood == int(VdVeakood::Puudub))
        veakood = int(VdVeakood::RiikMaaramata);
    // Rows in order are kept only if the country passes the check at the month's end. Rows with a
    // problem skip this test, so that they remain visible to the user.
    if (veakood == int(VdVeakood::Puudub) && !m_dm.IsRiikEL(riik, LoppKuup))
        return;

    const QString nimi = trimmedText(q, cPartNimi);
    zq::db::MemDataSet& t = *m_tamAruanne;
    const QString key = rowKey(riik, kmNr, nimi, veakood);
    const auto found = m_rowIndex.constFind(key);
    if (found != m_rowIndex.constEnd()) {
        // The index counts from 0 and record numbers from 1, hence the plus one here and the minus
        // one on insert. Numbers stay valid during the run because new rows are appended and
        // sorting waits until the end.
        t.setRecNo(found.value() + 1);
        t.edit();
    } else {
        t.append();
        t.setValue(QStringLiteral("RIIGI_KOOD"), riik);
        t.setValue(QStringLiteral("KMREGNR"), kmNr);
        t.setValue(QStringLiteral("PART_NIMI"), nimi);
        t.setValue(QStringLiteral("VEAKOOD"), veakood);
    }
    const QString field = VeergField(veerg);
    const zq::Decimal summa = zq::Decimal::fromVariant(q.value(cSumma)).value_or(zq::Decimal());
    // A field not yet filled counts as zero, so new and existing rows take the same path.
    const zq::Decimal senini = zq::Decimal::fromVariant(t.value(field)).value_or(zq::Decimal());
    t.setValue(field, (senini + summa).toVariant());
    if (veakood > 0) {
        // The statement gives the full list only for rows without a partner. A row with a partner
        // but no country falls back to the lowest entry number of its group.
        QString list = trimmedText(q, cKandeNrList);
        if (list.isEmpty())
            list = trimmedText(q, cEsimeneKandeNr);
        list += u';';
        const QString jutt = t.value(QStringLiteral("VEAJUTT")).toString();
        if (!jutt.contains(list))
            t.setValue(QStringLiteral("VEAJUTT"), QString(jutt + list));
        t.fieldByName(QStringLiteral("VEAJUTT")).setVisible(true);
    }
    t.post();
    if (found == m_rowIndex.constEnd())
        m_rowIndex.insert(key, t.recNo() - 1);
}

// Mode 0 keeps cents, mode 2 goes to whole thousands and other values to whole units. In mode 2,
// 12345.67 is divided to 12 and multiplied back to 12000.
zq::Decimal TdmVDAru::round(const zq::Decimal& value) const {
    switch (YmardamisViis) {
    case 0:
        return value.rescaled(2);
    case 2:
        return value.divided(zq::Decimal::fromInt(1000), 0) * zq::Decimal::fromInt(1000);
    default:
        return value.rescaled(0);
    }
}

// The totals add the rounded amounts, so they equal the sum of the rows on display. Rows with a
// problem are included in them and also counted in VigaseidRidu.
void TdmVDAru::roundAndTotal() {
    KaupKokku = KolmnurktehingKokku = TeenusKokku = zq::Decimal();
    VigaseidRidu = 0;
    zq::db::MemDataSet& t = *m_tamAruanne;
    // Same order as the enum values, which index this array below.
    zq::Decimal* totals[] = {&KaupKokku, &KolmnurktehingKokku, &TeenusKokku};
    for (t.first(); !t.eof(); t.next()) {
        if (t.value(QStringLiteral("VEAKOOD")).toInt() > 0)
            ++VigaseidRidu;
        t.edit();
        for (VdVeerg veerg : kVeerud) {
            const QString field = VeergField(veerg);
            const zq::Decimal v = round(zq::Decimal::fromVariant(t.value(field)).value_or(zq::Decimal()));
            t.setValue(field, v.toVariant());
            *totals[int(veerg)] += v;
        }
        t.post();
    }
}

// The month is padded to two digits: code ABC, year 2024 and month 3 give VD-ABC-2024-03.xml.
QString TdmVDAru::FailiNimi(const QString& firKood, int aasta, int kuu) {
    return QStringLiteral("VD-%1-%2-%3.xml")
        .arg(firKood.trimmed())
        .arg(aasta)
        .arg(kuu, 2, 10, QLatin1Char('0'));
}

QString TdmVDAru::FailiNimi() const {
    return FailiNimi(m_dm.GetFirKood(), Aasta, Kuu);
}

// The earlier chooser is kept in m_before before the slot is pointed at the new one. The report
// stores just a pointer, so valik has to outlive its use there.
TAruandeFailiValikScope::TAruandeFailiValikScope(TdmVDAru& aruanne, TAruandeFailiValik& valik)
    : m_slot(aruanne.m_failiValik)
    , m_before(aruanne.m_failiValik) {
    m_slot = &valik;
}

// Returns true only after BuildXml has come back. An empty table, no chooser when no name was
// given, or an empty answer from the chooser all give false and write nothing. A name passed in
// skips the chooser.
bool TdmVDAru::SalvestaFaili(const QString& fileName) {
    if (m_tamAruanne->recordCount() == 0) {
        zq::util::getUserDialogs().Info(_("Tühi aruanne"));
        return false;
    }
    QString name = fileName;
    if (name.isEmpty()) {
        if (!m_failiValik)
            return false;
        QString folder;
        // Without a configured folder the chooser still opens, with an empty starting folder.
        if (!m_dm.GetFirmaDokPath(QStringLiteral("VD"), 0, folder))
            folder.clear();
        name = m_failiValik->FileChooser(folder, FailiNimi());
        if (name.isEmpty())
            return false;
    }
    BuildXml(name);
    return true;
}

} // namespace zq::tax
