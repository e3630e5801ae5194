/*
 * Supplies the warehouse side of a group: its leading stream items, the fields a formula can name,
 * and the SQL conditions and join that its flags call for. AddConditions and AddJoins belong
 * together, because the conditions on ARTIKKEL need the join that AddJoins makes or finds already
 * recorded.
 */
#include "warehouse/reports/arulaogrupp.h"

#include "core/db/dataset.h"
#include "core/util/stream_str.h"
#include "core/util/stream_values.h"

using namespace zq::util;

namespace zq::reports {

AruLaoGrupp::AruLaoGrupp() {
    clearLao();
}

AruLaoGrupp::AruLaoGrupp(int sumCount)
    : AruGrupp(sumCount) {
    clearLao();
}

void AruLaoGrupp::clearLao() {
    MuudabLadu = true;
    MuudabBronni = false;
    TahabTasumist = false;
    TahabLaekumist = false;
    ArtiklidMode = 2;
}

void AruLaoGrupp::Clear() {
    clearLao();
    AruGrupp::Clear();
}

// Four flags and an int32 with no version in front of them, so ReadLeading must take exactly the
// same items in the same order.
void AruLaoGrupp::WriteLeading(QIODevice& stream) const {
    writeFlag(stream, MuudabLadu);
    writeFlag(stream, MuudabBronni);
    writeFlag(stream, TahabTasumist);
    writeFlag(stream, TahabLaekumist);
    writeInt32ToStream(stream, ArtiklidMode);
}

void AruLaoGrupp::ReadLeading(QIODevice& stream) {
    MuudabLadu = readFlag(stream);
    MuudabBronni = readFlag(stream);
    TahabTasumist = readFlag(stream);
    TahabLaekumist = readFlag(stream);
    ArtiklidMode = readInt32FromStream(stream);
}

void AruLaoGrupp::GetFieldNames(QStringList& names) const {
    names << QStringLiteral("KOGUS") << QStringLiteral("HIND") << QStringLiteral("KOKKU")
          << QStringLiteral("SOODUSTUS") << QStringLiteral("KOKKU_SOOD") << QStringLiteral("KM_MAKSUST")
          << QStringLiteral("HIND_VAL") << QStringLiteral("KOKKU_VAL") << QStringLiteral("KOKKU_SOOD_VAL")
          << QStringLiteral("KM_MAKSUST_VAL") << QStringLiteral("SOETUS_SISSE")
          << QStringLiteral("SOETUS_VALJA") << QStringLiteral("SM_SISSE") << QStringLiteral("SM_VALJA")
          << QStringLiteral("NETOKAAL") << QStringLiteral("BRUTOKAAL") << QStringLiteral("KOKKU_HK_HINNAS_R")
          << QStringLiteral("KN_KOGUS");
}

// The match is exact and case-sensitive. Of the names in GetFieldNames, those ending in _VAL,
// SOODUSTUS and the quantities are among the ones that give false.
bool AruLaoGrupp::IsAmountField(const QString& name) const {
    static const QStringList amounts = {QStringLiteral("HIND"),         QStringLiteral("KOKKU"),
                                        QStringLiteral("KOKKU_SOOD"),   QStringLiteral("KM_MAKSUST"),
                                        QStringLiteral("SOETUS_SISSE"), QStringLiteral("SOETUS_VALJA"),
                                        QStringLiteral("SM_SISSE"),     QStringLiteral("SM_VALJA")};
    return amounts.contains(name);
}

namespace {
// "AND (a)", "AND (b)" or "AND (a OR b)" for the two flags.
void addFlagPair(QStringList& sql, bool first, const char* firstCond, bool second, const char* secondCond) {
    // With both flags off the pair sets no limit, instead of excluding every row.
    if (!first && !second)
        return;
    QString line = QStringLiteral("AND (");
    if (first)
        line += QLatin1String(firstCond);
    if (first && second)
        line += QStringLiteral(" OR ");
    if (second)
        line += QLatin1String(secondCond);
    sql << line + QStringLiteral(")");
}
} // namespace

void AruLaoGrupp::AddConditions(QStringList& sql) const {
    // The two pairs are separate lines joined by AND, so a row has to meet both. The brackets keep
    // the OR inside its own pair.
    addFlagPair(sql, MuudabLadu, "L_DOK_READ.MUUDAB_LADU = 1", MuudabBronni, "L_DOK_READ.MUUDAB_BRONNI = 1");
    addFlagPair(sql, TahabTasumist, "L_DOK_READ.TAHAB_TASUMIST = 1", TahabLaekumist,
                "L_DOK_READ.TAHAB_LAEKUMIST = 1");
    // Mode 0 adds no line. The IS NULL part also keeps rows for which the outer join finds no
    // article.
    if (ArtiklidMode == 1)
        sql << QStringLiteral("AND (ARTIKKEL.LADUSTATUD = 0 OR ARTIKKEL.LADUSTATUD IS NULL)");
    else if (ArtiklidMode == 2)
        sql << QStringLiteral("AND ARTIKKEL.LADUSTATUD = 1");
    // These lines name OMA_LADU and ART_HANKIJAD, which AddJoins of this class does not add, so
    // the statement needs them joined under these names.
    if (GroupKind == kLaoKindRealisLadu)
        sql << QStringLiteral("AND OMA_LADU.REALIS_PART_ID IS NOT NULL");
    else if (GroupKind == kLaoKindArtTarnija)
        sql << QStringLiteral("AND ART_HANKIJAD.POHIHANKIJA=1");
}

void AruLaoGrupp::AddJoins(QStringList& sql, JoinedTableList& joined) const {
    // Mode 0 sets no condition on ARTIKKEL and needs no join from here. The look-up in the list
    // avoids joining the table twice when the grouping has already done so.
    if (ArtiklidMode == 0 || joined.Has(QStringLiteral("ARTIKKEL")))
        return;
    sql << QStringLiteral("LEFT OUTER JOIN ARTIKKEL ON ARTIKKEL.ART_ID = L_DOK_READ.ART_ID");
    // Recorded so that later joins can see the name is taken.
    joined.Record(QStringLiteral("ARTIKKEL"), QStringLiteral("ARTIKKEL"));
}

void AruLaoGrupp::AddExtraGridColumns(QList<AruGridColumn>& columns, zq::db::DataSet* data) const {
    // SetupGridColumns calls this only with ShowName set; the test here keeps the same rule for a
    // direct call.
    if (GroupKind == kLaoKindArtikkel && ShowName)
        AddGridColumn(columns, data, QStringLiteral("Ühik"), QStringLiteral("YHIK"), 50, Qt::AlignLeft, true);
}

bool AruLaoGrupp::KeyWithoutNullSubstitute(int kind) const {
    // -1 stands for the group's own kind, as in GetGroupKindDef.
    const int k = kind == -1 ? GroupKind : kind;
    return k == kLaoKindArtikkel || k == kLaoKindRealisLadu || k == kLaoKindArtKlass;
}

} // namespace zq::reports
