// The mapping rule of a received invoice and its row: of the rules whose
// conditions all hold, the most specific one.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/earveimpvasted.h"
#include "posting/einvoice/e_invoice_xml_binding_sums.h"
#include "posting/einvoice_imp/dmearveimp.h"

#include <libxml/tree.h>

namespace zq::einvoice_imp {

namespace {

using Opt = zq::ledger::TReaSelgitusOpt;

// A condition of the rule counts 4 when it is set; the row text counts by
// how narrowly it matches: contains 1, pattern 2, starts with 3, equals 4.
// The numbers are those the rules register stores.
QString scoreSql() {
    // The parts add up, to 20 at most. A rule with seller and contract scores 8 and goes before
    // one with seller and a "starts with" text, which scores 7.
    return QStringLiteral("(CASE WHEN PART_ID IS NULL THEN 0 ELSE 4 END + CASE WHEN LEPINGU_NR IS NULL THEN "
                          "0 ELSE 4 END + "
                          "CASE WHEN OSTU_VIIDE IS NULL THEN 0 ELSE 4 END + CASE WHEN PART_ART_ID IS NULL "
                          "THEN 0 ELSE 4 END + "
                          "CASE WHEN REA_SELGITUS_STR IS NULL THEN 0 ELSE CASE REA_SELGITUS_OPT WHEN %1 THEN "
                          "1 WHEN %2 THEN 2 "
                          "WHEN %3 THEN 3 WHEN %4 THEN 4 ELSE 0 END END)")
        .arg(int(Opt::Sisaldab))
        .arg(int(Opt::RegEkspr))
        .arg(int(Opt::Algab))
        .arg(int(Opt::Vordub));
}

QString rowTextSql() {
    // A rule without a row text passes. CONTAINING ignores case by itself and gets the text as it
    // is, while the other three compare in upper case. The casts give the bare parameters a type.
    return QStringLiteral(
               "(REA_SELGITUS_STR IS NULL OR (REA_SELGITUS_OPT = %1 AND CAST(:REA AS VARCHAR(1000)) "
               "CONTAINING REA_SELGITUS_STR) OR (REA_SELGITUS_OPT = %2 AND CAST(:REA_U AS VARCHAR(1000)) "
               "SIMILAR TO UPPER(REA_SELGITUS_STR)) OR (REA_SELGITUS_OPT = %3 AND CAST(:REA_U AS "
               "VARCHAR(1000)) STARTING WITH UPPER(REA_SELGITUS_STR)) OR (REA_SELGITUS_OPT = %4 AND "
               "CAST(:REA_U AS VARCHAR(1000)) = UPPER(REA_SELGITUS_STR)))")
        .arg(int(Opt::Sisaldab))
        .arg(int(Opt::RegEkspr))
        .arg(int(Opt::Algab))
        .arg(int(Opt::Vordub));
}

} // namespace

// The search runs once and its answer is kept, so whoever moves to another invoice or row must
// clear m_ruleMatched first. Without a current invoice the result is false and nothing is
// remembered.
bool TdmEArveImp::FindImportRule() {
    if (!CurrentInvoice)
        return false;
    if (m_ruleMatched)
        return m_ruleFound;
    // Cleared before the search, so that a row without a rule does not keep the accounts of the
    // row before it.
    m_ruleFound = false;
    VasteKulukonto.clear();
    VasteObjklKood.clear();
    VasteAllkontoNr = VasteLepingId = VasteProjektId = 0;

    const auto info = CurrentInvoice->InvoiceInformation();
    const QString contract = info->ContractNumber();
    const QString reference = info->PaymentReferenceNumber();
    QString itemCode, description;
    // Item code and description exist only for an ItemEntry node. For another node both stay
    // empty, and only rules without an item or row text condition can match.
    if (CurrentGroupItem &&
        xmlStrEqual(CurrentGroupItem->name, reinterpret_cast<const xmlChar*>("ItemEntry"))) {
        itemCode = FindXmlPath(CurrentGroupItem, QStringLiteral("SellerProductId")).rawText();
        description = FindXmlPath(CurrentGroupItem, QStringLiteral("Description")).rawText();
    }
    QString sql = QStringLiteral("SELECT KULUKONTO, ALLKONTO_NR, PROJEKT_ID, LEPING_ID, OBJKL_KOOD FROM "
                                 "E_ARVE_IMP_VASTED WHERE (PART_ID IS NULL OR PART_ID = :PART_ID)");
    if (!contract.isEmpty())
        sql += QStringLiteral(" AND (LEPINGU_NR IS NULL OR LEPINGU_NR = :LEPINGU_NR)");
    if (!reference.isEmpty())
        sql += QStringLiteral(" AND (OSTU_VIIDE IS NULL OR OSTU_VIIDE = :OSTU_VIIDE)");
    // Without an item code, a rule that asks for one cannot hold, so such rules are left out; the
    // row text below is treated the same way.
    sql += itemCode.isEmpty() ? QStringLiteral(" AND PART_ART_ID IS NULL")
                              : QStringLiteral(" AND (PART_ART_ID IS NULL OR PART_ART_ID = :PART_ART_ID)");
    sql += description.isEmpty() ? QStringLiteral(" AND REA_SELGITUS_STR IS NULL")
                                 : QStringLiteral(" AND ") + rowTextSql();
    // Of one score the oldest rule wins, so the answer never depends on the
    // order the database happens to return.
    sql += QStringLiteral(" ORDER BY ") + scoreSql() + QStringLiteral(" DESC, E_ARVE_IMP_VASTED_ID");

    // The rules are read on the main data transaction, not the import one, so the search takes no
    // part in the commits and rollbacks of the import.
    zq::db::Transaction& tr = m_mainData.trBaasAndmed();
    tr.ensureStarted();
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("PART_ID"), SellerPartId);
    // The text above varies with the invoice, so a parameter is set only when its condition was
    // added.
    if (q.hasParam(QStringLiteral("LEPINGU_NR")))
        q.setParam(QStringLiteral("LEPINGU_NR"), contract);
    if (q.hasParam(QStringLiteral("OSTU_VIIDE")))
        q.setParam(QStringLiteral("OSTU_VIIDE"), reference);
    if (q.hasParam(QStringLiteral("PART_ART_ID")))
        q.setParam(QStringLiteral("PART_ART_ID"), itemCode);
    // REA and REA_U come from the same piece of SQL, so testing for one is enough.
    if (q.hasParam(QStringLiteral("REA"))) {
        q.setParam(QStringLiteral("REA"), description);
        q.setParam(QStringLiteral("REA_U"), description.toUpper());
    }
    q.open();
    // The ordering has put the winner first, so one row is read. A NULL number becomes 0, the same
    // as when no rule was found; m_ruleFound tells the two apart.
    if (q.next()) {
        VasteKulukonto = q.value(0).toString();
        VasteAllkontoNr = q.isNull(1) ? 0 : q.value(1).toInt();
        VasteProjektId = q.isNull(2) ? 0 : q.value(2).toInt();
        VasteLepingId = q.isNull(3) ? 0 : q.value(3).toInt();
        VasteObjklKood = q.value(4).toString();
        m_ruleFound = true;
    }
    q.close();
    // Set last: if the query throws, the next call searches again instead of returning an
    // unfinished answer.
    m_ruleMatched = true;
    return m_ruleFound;
}

} // namespace zq::einvoice_imp
