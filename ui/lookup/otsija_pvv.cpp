/*
 * Finds the partner mapping stored for a payer name on a bank statement, and lets the user choose
 * the import definition for a file. The mapping search is one query whose rows are weighed in a
 * loop. The choice runs on a dataset that is created once, kept by the broker and reopened for
 * each pick with its parameter set anew. Both answer 0 when there is no result.
 */
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

using zq::util::_;

namespace zq::lookup {

// What the bank-statement import learnt about a payer name, and the choice
// of the import definition a file is read with.

int TdmOtsija::FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr,
                              QString& allkontoNimi, int& kasutatud, int akgId) {
    // The payer name is a bound value: a name with an apostrophe is
    // compared, never run. A mapping whose sub-account left the group
    // reads with a null ALLKONTO_NR_KONTROLL.
    zq::db::Query q(
        tr,
        QStringLiteral(
            "SELECT DISTINCT V.PVV_PART_V_ID, V.ALLKONTO_NR, V.KASUTATUD, A.ALLKONTO_NIMI, A.ALLKONTO_NR AS "
            "ALLKONTO_NR_KONTROLL, V.PVV_PARTNER FROM ALLKONTOD A JOIN KONTOPLAAN K ON K.KONTO_NR = "
            "A.KONTO_NR "
            "AND K.AKG_ID = :AKG_ID RIGHT JOIN PVV_PART_VAST V ON V.ALLKONTO_NR = A.ALLKONTO_NR WHERE "
            "FIRNIMICOMPARE_OMV(V.PVV_PARTNER, :MAKSJA, 2) = 1 AND V.AKG_ID = :AKG_ID ORDER BY 1, 4"));
    const QString payer = maksja.trimmed();
    // AKG_ID is bound once but used twice in the statement: it limits the accounts that are joined
    // and the mappings that are read.
    q.setParam(QStringLiteral("AKG_ID"), akgId);
    q.setParam(QStringLiteral("MAKSJA"), payer);
    tr.ensureStarted();
    q.open();
    const QString upperPayer = payer.toUpper();
    // Rows come in order of mapping id. If mappings 3, 8 and 12 match and the stored name of 8
    // equals the payer name, the walk stops at 8; without such a hit it ends at 12. With no row at
    // all the result stays 0 and the output arguments keep the caller's values.
    int result = 0;
    // The last row read decides, unless one whose sub-account name or
    // stored payer name is the payer name itself stops the walk first.
    while (q.next()) {
        result = q.value(QStringLiteral("PVV_PART_V_ID")).toInt();
        allkontoNr = q.value(QStringLiteral("ALLKONTO_NR")).toInt();
        // The right join keeps a mapping even when its sub-account is not in the group. The
        // control column is then null and reads as 0, so for mapping 7 with number 120 the check
        // fails: 7 is still the result, but allkontoNr becomes 0.
        if (q.value(QStringLiteral("ALLKONTO_NR_KONTROLL")).toInt() == allkontoNr) {
            allkontoNimi = q.value(QStringLiteral("ALLKONTO_NIMI")).toString();
            kasutatud = q.value(QStringLiteral("KASUTATUD")).toInt();
            if (upperPayer == allkontoNimi.toUpper() ||
                upperPayer == q.value(QStringLiteral("PVV_PARTNER")).toString().trimmed().toUpper())
                break;
        } else {
            allkontoNr = 0;
        }
    }
    q.close();
    return result;
}

// Builds the dataset on first use and returns it closed; the transaction and the parameter are set
// by PickImportDef before each opening. COALESCE makes a definition with a null PVV_VAHETABEL
// count as 0.
zq::db::QueryDataSet& TdmOtsija::quValiImport() {
    if (!m_quValiImport) {
        m_quValiImport = std::make_unique<zq::db::QueryDataSet>();
        m_quValiImport->setObjectName(QStringLiteral("quValiImport"));
        m_quValiImport->setSql(
            QStringLiteral("SELECT IMP_DEF_NIMI, IMP_DEF_ID, DLL_ID, DLL_NAME, PVV_VAHETABEL, "
                           "ARVESTA_TEHINGUID FROM IMP_DEFS "
                           "WHERE COALESCE(PVV_VAHETABEL, 0) = :PVV_VAHETABEL ORDER BY IMP_DEF_NIMI"));
        m_quValiImport->setReadOnly(true);
        // No fields are declared for this dataset, so labels, widths and visibility are applied
        // after each opening, when the fields can be found by name.
        m_quValiImport->afterOpen = [](zq::db::DataSet& ds) {
            zq::db::Field& nimi = ds.fieldByName(QStringLiteral("IMP_DEF_NIMI"));
            nimi.setDisplayLabel(_("Impordikirjelduse nimi"));
            nimi.setDisplayWidth(56);
            zq::db::Field& id = ds.fieldByName(QStringLiteral("IMP_DEF_ID"));
            id.setDisplayLabel(_("ID"));
            id.setDisplayWidth(6);
            for (const char* hidden : {"DLL_ID", "DLL_NAME", "PVV_VAHETABEL", "ARVESTA_TEHINGUID"})
                ds.fieldByName(QString::fromLatin1(hidden)).setVisible(false);
        };
    }
    return *m_quValiImport;
}

int TdmOtsija::PickImportDef(bool pangavaljavote, const QString& currentId) {
    zq::db::QueryDataSet& ds = quValiImport();
    // The dataset may be left from an earlier pick, so it is closed before its transaction and
    // parameter change.
    ds.close();
    ds.setTransaction(&m_mainData.trBaasAndmed());
    ds.setParam(QStringLiteral("PVV_VAHETABEL"), pangavaljavote ? 1 : 0);
    // Closes the dataset on every way out, including the early returns. It has to stay open until
    // then, because the request carries a pointer to it and the list reads its rows.
    struct CloseOnExit {
        zq::db::QueryDataSet& ds;
        ~CloseOnExit() { ds.close(); }
    } closing{ds};
    m_mainData.trBaasAndmed().ensureStarted();
    ds.open();
    // SimplePickList is a replaceable callback; when none is set, the answer is 0, as for a
    // cancelled choice.
    if (!SimplePickList)
        return 0;
    TSimplePickRequest request;
    request.dataSet = &ds;
    request.caption = pangavaljavote ? _("Pangaväljavõtte impordi valik") : _("Impordikirjelduse valik");
    request.keyField = QStringLiteral("IMP_DEF_ID");
    request.nameField = QStringLiteral("IMP_DEF_NIMI");
    request.locateValue = currentId.trimmed();
    // The list is positioned on the current definition only when an id was given.
    request.doLocate = !request.locateValue.isEmpty();
    QString key, name;
    if (!SimplePickList(request, key, name))
        return 0;
    return key.toInt();
}

} // namespace zq::lookup
