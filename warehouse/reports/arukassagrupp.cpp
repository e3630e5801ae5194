/*
 * Adds the two document flags of a cash group to the group record and turns them into one SQL
 * condition. The flags lead the stream, ahead of the shared group part, and are read back in the
 * same order.
 */
#include "warehouse/reports/arukassagrupp.h"

#include "core/util/stream_values.h"

using namespace zq::util;

namespace zq::reports {

AruKassaGrupp::AruKassaGrupp() = default;

AruKassaGrupp::AruKassaGrupp(int sumCount)
    : AruGrupp(sumCount) {}

void AruKassaGrupp::Clear() {
    SularahaDok = true;
    YlekanderahaDok = true;
    AruGrupp::Clear();
}

void AruKassaGrupp::WriteLeading(QIODevice& stream) const {
    writeFlag(stream, SularahaDok);
    writeFlag(stream, YlekanderahaDok);
}

void AruKassaGrupp::ReadLeading(QIODevice& stream) {
    SularahaDok = readFlag(stream);
    YlekanderahaDok = readFlag(stream);
}

void AruKassaGrupp::AddConditions(QStringList& sql) const {
    // Equal flags add no condition, whether both are set or both are off. With only SularahaDok
    // set the line is "AND R_DOK.SULARAHA = 1".
    if (SularahaDok == YlekanderahaDok)
        return;
    sql << QStringLiteral("AND ") + GetDetailTable() +
               (SularahaDok ? QStringLiteral(".SULARAHA = 1") : QStringLiteral(".SULARAHA = 0"));
}

} // namespace zq::reports
