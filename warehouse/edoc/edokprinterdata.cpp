/*
 * Prepares the datasets from which a stock document is written as an e-document. The constructor
 * takes the queries its base class has set up and rewrites them: the rows gain the partner's item
 * codes, the VAT rows their kind, and the basis document a chain of five levels in one result row.
 * Two detail datasets hang on the row dataset, so they are opened after it and closed before it. A
 * caller runs OpenData, reads through andmed and ends with CloseData, after which the object can
 * be opened on the next document.
 */
#include "warehouse/edoc/edokprinterdata.h"

#include "core/db/datasource.h"
#include "core/util/error.h"

namespace zq::edoc {

namespace {

// The partner's own code and barcode of the row's item.
const char* const kRowPartnerCodes =
    "SELECT R.*, (SELECT FIRST 1 AH.PART_ART_ID FROM ART_HANKIJAD AH JOIN L_DOK_HEAD HH "
    "ON HH.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE AH.ART_ID = R.ART_ID AND AH.PART_ID = HH.PART_ID) "
    "AS PART_ART_ID, (SELECT FIRST 1 AH.PART_ART_EAN FROM ART_HANKIJAD AH JOIN L_DOK_HEAD HH "
    "ON HH.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE AH.ART_ID = R.ART_ID AND AH.PART_ID = HH.PART_ID) "
    "AS PART_ART_EAN, ";

// One level of the basis chain: the current version (state 0 before 4) of
// the stock document its predecessor names as basis, with the order option
// of its transaction type. Versions of a document share its type and number.
QString chainLevel(int level) {
    // At level 1 this joins R1, the document B0 names in ALUSDOK_ID when its ALUSDOK_KLASS is 2,
    // then B1, a version with R1's type and number, and TB1, the transaction type of B1. Level 0
    // has no predecessor and starts the FROM clause with R0. The left joins keep the row when the
    // chain ends early, and the columns of the deeper levels are then null.
    const QString b = QStringLiteral("B%1").arg(level);
    const QString join =
        level == 0
            ? QStringLiteral("FROM L_DOK_HEAD R0 ")
            : QStringLiteral("LEFT JOIN L_DOK_HEAD R%1 ON B%2.ALUSDOK_KLASS = 2 AND R%1.L_DOK_HEAD_ID = "
                             "B%2.ALUSDOK_ID ")
                  .arg(level)
                  .arg(level - 1);
    return join + QStringLiteral("LEFT JOIN L_DOK_HEAD %1 ON %1.DOK_TYYP_KOOD = R%2.DOK_TYYP_KOOD AND "
                                 "%1.DOK_NR = R%2.DOK_NR AND %1.STATE IN (0, 4) "
                                 "LEFT JOIN TEH_LIIK T%1 ON T%1.TEH_LIIK_KOOD = %1.TEH_LIIK_KOOD ")
                      .arg(b)
                      .arg(level);
}

// The column prefix tells the level: level 2 gives B2.DOK_NR AS A_A_DOK_NR and TB2.TELL_OPT AS
// A_A_TELL_OPT. The aliases B and TB used here must match those chainLevel joins.
QString chainSql() {
    const QStringList prefixes = {QString(), QStringLiteral("A_"), QStringLiteral("A_A_"),
                                  QStringLiteral("A_A_A_"), QStringLiteral("A_A_A_A_")};
    QStringList columns;
    QStringList order;
    QString joins;
    for (int i = 0; i < prefixes.size(); ++i) {
        const QString b = QStringLiteral("B%1").arg(i);
        for (const char* c : {"DOK_NR", "DOK_TEG_NR", "DOK_KUUP"})
            columns << QStringLiteral("%1.%2 AS %3%2").arg(b, QLatin1String(c), prefixes[i]);
        columns << QStringLiteral("T%1.TELL_OPT AS %2TELL_OPT").arg(b, prefixes[i]);
        // A document can match in both states, which multiplies the joined rows. Sorting by state
        // from the nearest level outwards lets FIRST 1 pick the preferred version.
        order << b + QStringLiteral(".STATE");
        joins += chainLevel(i);
    }
    return QStringLiteral("SELECT FIRST 1 ") + columns.join(QStringLiteral(", ")) + QLatin1Char(' ') + joins +
           QStringLiteral("WHERE R0.L_DOK_HEAD_ID = :ALUSDOK_ID AND B0.L_DOK_HEAD_ID IS NOT NULL ORDER BY ") +
           order.join(QStringLiteral(", "));
}

} // namespace

EDokPrinterData::EDokPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmLDokPrinterData(mainData, parent) {
    ExportMode = true;
    QString rows = DOKUMENDI_READ().sql();
    // The text tested is 12 characters long, exactly what mid(12) cuts off below, and
    // kRowPartnerCodes begins with the same columns. A base query of another shape must raise
    // here, or the splice would produce broken SQL.
    if (!rows.startsWith(QLatin1String("SELECT R.*, ")))
        throw zq::util::EZQError(QStringLiteral("Laodokumendi ridade päring on tundmatu kujuga"));
    DOKUMENDI_READ().setSql(QLatin1String(kRowPartnerCodes) + rows.mid(12));
    SetKmSql(QString(OrigKmSql())
                 .replace(QStringLiteral("KM_MAARAD.MAAR AS KM_MAAR"),
                          QStringLiteral("KM_MAARAD.MAAR AS KM_MAAR, KM_MAARAD.KM_LIIK")));
    dataSet(QStringLiteral("ALUSDOKUMENT_LADU")).setSql(chainSql());

    // The row dataset is the master of both details: TELL_REA_NUM and KOONDATAV_DOK are parameters
    // filled from its current row.
    auto* rowsSource = new zq::db::DataSource(&DOKUMENDI_READ(), this);
    addDataSet(QStringLiteral("TELL_DOKUMENT"), trFirma(),
               QStringLiteral("SELECT FIRST 1 H.DOK_NR, H.DOK_TEG_NR FROM L_DOK_READ O "
                              "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = O.L_DOK_HEAD_ID "
                              "WHERE O.L_DOK_REA_NUM = :TELL_REA_NUM AND H.STATE IN (0, 4) "
                              "ORDER BY H.STATE, H.L_DOK_HEAD_ID DESC"))
        .setMasterSource(rowsSource);
    addDataSet(QStringLiteral("KOONDATUD_DOKUMENT"), trFirma(),
               QStringLiteral("SELECT H.DOK_NR, H.DOK_TEG_NR FROM L_DOK_HEAD H "
                              "WHERE H.L_DOK_HEAD_ID = :KOONDATAV_DOK"))
        .setMasterSource(rowsSource);
}

EDokPrinterData::~EDokPrinterData() = default;

// The base class goes first because the details need an open row dataset. When it returns false
// they stay closed.
bool EDokPrinterData::OpenData(int id) {
    if (!TfmLDokPrinterData::OpenData(id))
        return false;
    dataSet(QStringLiteral("TELL_DOKUMENT")).open();
    dataSet(QStringLiteral("KOONDATUD_DOKUMENT")).open();
    return true;
}

void EDokPrinterData::CloseData() {
    dataSet(QStringLiteral("TELL_DOKUMENT")).close();
    dataSet(QStringLiteral("KOONDATUD_DOKUMENT")).close();
    TfmLDokPrinterData::CloseData();
}

// The initializer is positional, so its order must follow TLaoDokAndmed exactly; two datasets
// swapped here would still compile.
TLaoDokAndmed EDokPrinterData::andmed() {
    auto ds = [this](const char* name) -> zq::db::DataSet& { return dataSet(QLatin1String(name)); };
    return TLaoDokAndmed{DOKUMENDI_PAIS(),
                         DOKUMENDI_READ(),
                         KAIBEMAKSUD(),
                         ds("PARTNER"),
                         OMA_FIRMA(),
                         ds("PANGA_KONTOD"),
                         DOKUMENDI_KOOSTAJA(),
                         ds("LAHTE_LADU"),
                         ds("SIHT_LADU"),
                         ds("PARTNERI_KOHT"),
                         ds("PANGA_KONTOD_DOK_VAL"),
                         ds("KOONDATUD_DOKUMENT"),
                         ds("TELL_DOKUMENT"),
                         ds("ALUSDOKUMENT_LADU"),
                         ds("MAKSJA"),
                         ds("TRANSPORTIJA")};
}

} // namespace zq::edoc
