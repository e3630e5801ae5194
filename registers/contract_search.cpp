#include "registers/contract_search.h"

#include "registers/register_search.h"

namespace zq::registers {

QStringList lepingudHead() {
    return {QStringLiteral("SELECT LEPING.*, PARTNER.FULL_NAME AS PART_NIMI FROM LEPING"),
            QStringLiteral("LEFT JOIN PARTNER ON PARTNER.PART_ID = LEPING.PART_ID")};
}

QStringList lepingudSelect(const std::optional<int>& id, const QString& nimi, const QString& partNimi,
                           const QString& viiteNr, int partFilter, const QString& collate) {
    QStringList lines = lepingudHead();
    bool hasWhere = false;
    if (id)
        appendCondition(lines, hasWhere, QStringLiteral("LEPING.LEPING_ID = :ID"));
    appendCondition(lines, hasWhere, nameContainingCondition({QStringLiteral("LEPING.NIMI")}, collate, nimi));
    appendCondition(lines, hasWhere,
                    nameContainingCondition({QStringLiteral("PARTNER.FULL_NAME")}, collate, partNimi));
    appendCondition(lines, hasWhere,
                    codeExactCondition(QStringLiteral("LEPING.VIITENUMBER"), viiteNr, CodeCase::AsTyped));
    if (partFilter > 0)
        appendCondition(lines, hasWhere,
                        QStringLiteral("(LEPING.PART_ID = :PART_FILTER OR LEPING.PART_ID IS NULL)"));
    lines << (partFilter > 0 ? QStringLiteral("ORDER BY LEPING.PART_ID DESC, LEPING.LEPING_ID")
                             : QStringLiteral("ORDER BY LEPING.LEPING_ID"));
    return lines;
}

QStringList projektidSelect(const std::optional<int>& id, const QString& nimi, const QString& collate) {
    QStringList lines{QStringLiteral("SELECT * FROM PROJEKT")};
    bool hasWhere = false;
    if (id)
        appendCondition(lines, hasWhere, QStringLiteral("PROJEKT_ID = :ID"));
    appendCondition(lines, hasWhere, nameContainingCondition({QStringLiteral("NIMI")}, collate, nimi));
    lines << QStringLiteral("ORDER BY PROJEKT_ID");
    return lines;
}

} // namespace zq::registers
