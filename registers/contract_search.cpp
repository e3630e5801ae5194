/*
 * Builds the select statements for the contract and project lists and for rereading one contract.
 * The contract head comes in two shapes, depending on whether partner, number and dates sit in
 * LEPING or in LEPING_ISE. The list search and the row refresh both start from that head, so a
 * refreshed row has the same columns as a listed one.
 */
#include "registers/contract_search.h"

#include "core/db/search_select.h"

namespace zq::registers {

namespace {

// The table that holds the partner and the reference number.
QString ownerOf(ContractTable table) {
    return table == ContractTable::LepingIse ? QStringLiteral("LEPING_ISE") : QStringLiteral("LEPING");
}

} // namespace

// The state test belongs to the join and not to a WHERE: a contract with no version in these
// states still appears, with its version columns null. A contract that has two such versions, say
// in states 0 and 2, gives two rows.
QStringList lepingudHead(ContractTable table) {
    if (table == ContractTable::Leping)
        return {QStringLiteral("SELECT LEPING.*, PARTNER.FULL_NAME AS PART_NIMI FROM LEPING"),
                QStringLiteral("LEFT JOIN PARTNER ON PARTNER.PART_ID = LEPING.PART_ID")};
    // Versions in the states 0 and 4 are the current ones, 2 a deleted one
    // (shown struck out).
    return {QStringLiteral(
                "SELECT LEPING.LEPING_ID, LEPING.MADE, LEPING.MADE_BY, LEPING.NIMI, LEPING.MAKSE_T_ID, "
                "LEPING.HK_ID, LEPING.TARNE_T_ID, LEPING.ARVE_YLEMPIIR, LEPING_ISE.PART_ID, "
                "LEPING_ISE.VIITE_NR"),
            QStringLiteral(", PARTNER.FULL_NAME AS PART_NIMI"),
            QStringLiteral(", LEPING_ISE.JOUST_KUUP AS SOLMITUD, LEPING_ISE.TYHIST_KUUP AS LOPETATUD, "
                           "LEPING_ISE.STATE"),
            QStringLiteral("FROM LEPING"),
            QStringLiteral("LEFT JOIN LEPING_ISE ON LEPING_ISE.LEPING_ID = LEPING.LEPING_ID AND "
                           "LEPING_ISE.STATE IN (0, 4, 2)"),
            QStringLiteral("LEFT JOIN PARTNER ON PARTNER.PART_ID = LEPING_ISE.PART_ID")};
}

QString lepingudRefresh(ContractTable table) {
    // The head carries no condition of its own, so a WHERE can follow it directly. Joining by line
    // breaks keeps the pieces from running together.
    return (lepingudHead(table) << QStringLiteral("WHERE LEPING.LEPING_ID = :LEPING_ID"))
        .join(QLatin1Char('\n'));
}

zq::db::SearchSelect lepingudSelect(const std::optional<int>& id, const QString& nimi,
                                    const QString& partNimi, const QString& viiteNr, int partFilter,
                                    const QString& collate, ContractTable table) {
    const QString owner = ownerOf(table);
    zq::db::SearchSelect select;
    select.lines = lepingudHead(table);
    if (id) {
        zq::db::appendCondition(select, QStringLiteral("LEPING.LEPING_ID = :ID"));
        select.params.insert(QStringLiteral("ID"), *id);
    }
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("LEPING.NIMI")}, collate, nimi));
    // A condition on the joined name also drops contracts without a partner, because their
    // FULL_NAME is null.
    zq::db::appendCondition(select, zq::db::nameContainingCondition(
                                        select, {QStringLiteral("PARTNER.FULL_NAME")}, collate, partNimi));
    zq::db::appendCondition(select, zq::db::codeExactCondition(select,
                                                               table == ContractTable::LepingIse
                                                                   ? QStringLiteral("LEPING_ISE.VIITE_NR")
                                                                   : QStringLiteral("LEPING.VIITENUMBER"),
                                                               viiteNr, zq::db::CodeCase::AsTyped));
    // Zero or a negative filter means no filter. With 7, contracts of partner 7 and those without
    // a partner remain. The parentheses keep the OR from overriding the other conditions.
    if (partFilter > 0) {
        select.params.insert(QStringLiteral("PART_FILTER"), partFilter);
        zq::db::appendCondition(
            select, QStringLiteral("(%1.PART_ID = :PART_FILTER OR %1.PART_ID IS NULL)").arg(owner));
    }
    // Under the filter PART_ID is either the given id or null, so this sort keeps the two groups
    // apart, each in id order.
    select.lines << (partFilter > 0 ? QStringLiteral("ORDER BY %1.PART_ID DESC, LEPING.LEPING_ID").arg(owner)
                                    : QStringLiteral("ORDER BY LEPING.LEPING_ID"));
    return select;
}

zq::db::SearchSelect projektidSelect(const std::optional<int>& id, const QString& nimi,
                                     const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("SELECT * FROM PROJEKT");
    // Only a missing id skips the condition; 0 is searched for.
    if (id) {
        zq::db::appendCondition(select, QStringLiteral("PROJEKT_ID = :ID"));
        select.params.insert(QStringLiteral("ID"), *id);
    }
    zq::db::appendCondition(select,
                            zq::db::nameContainingCondition(select, {QStringLiteral("NIMI")}, collate, nimi));
    select.lines << QStringLiteral("ORDER BY PROJEKT_ID");
    return select;
}

} // namespace zq::registers
