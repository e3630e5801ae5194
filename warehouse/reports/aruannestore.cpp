/*
 * Turns stored report descriptions into objects and back, and builds the select for one stored
 * row. loadAruanne fetches the type and the bytes from L_ARU, checks the type and hands both to
 * readAruanne, which creates the matching class and lets it read itself. aruanneBytes is the way
 * back.
 */
#include "warehouse/reports/aruannestore.h"

#include "core/db/query.h"
#include "core/util/error.h"

#include <QBuffer>

namespace zq::reports {

std::unique_ptr<AruanneCore> readAruanne(const QByteArray& bytes, AruTyyp type) {
    std::unique_ptr<AruanneCore> aru;
    // Every type but Lao becomes a KassaAruanne here, so a number from the database has to be
    // checked before the cast, as loadAruanne does.
    if (type == AruTyyp::Lao)
        aru = std::make_unique<LaoAruanne>();
    else
        aru = std::make_unique<KassaAruanne>();
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    aru->ReadFromStream(in);
    return aru;
}

QByteArray aruanneBytes(AruanneCore& aru, const QDate& today) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    aru.WriteToStream(out, today);
    return bytes;
}

void buildLAruRowSelectSql(QStringList& lines, int lAruId, int historyId) {
    lines << QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID");
    // With historyId 0 or below lAruId picks the row; from 1 up lAruId is not used.
    if (historyId < 1)
        lines << QStringLiteral("from L_ARU WHERE L_ARU_ID=%1").arg(lAruId);
    else
        lines << QStringLiteral("from L_ARU_AJALUGU WHERE L_ARU_AJALUGU_ID=%1").arg(historyId);
}

std::unique_ptr<AruanneCore> loadAruanne(zq::db::Transaction& tr, int lAruId) {
    zq::db::Query q(tr, QStringLiteral("SELECT ARU_TYYP, ARU_BIN FROM L_ARU WHERE L_ARU_ID = :ID"));
    q.setParam(QStringLiteral("ID"), lAruId);
    q.open();
    if (!q.next())
        throw zq::util::EZQError(QStringLiteral("Aruandekirjeldust ei leitud (L_ARU_ID %1)").arg(lAruId));
    const int type = q.value(0).toInt();
    if (type != int(AruTyyp::Lao) && type != int(AruTyyp::Kassa))
        throw zq::util::EZQError(
            QStringLiteral("Aruandekirjelduse tüüp %1 ei ole lao- ega kassaaruanne").arg(type));
    return readAruanne(q.value(1).toByteArray(), AruTyyp(type));
}

} // namespace zq::reports
