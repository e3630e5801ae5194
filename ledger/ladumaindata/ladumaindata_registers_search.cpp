// The search lists of stock documents, cash documents, document properties
// and stocktaking acts, and the fixed-asset list as the warehouse program
// sees it. The search windows build the conditions; the lists' texts of
// states and document references, the detail of a found stock document and
// the rules of the asset list are kept here.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

using namespace zq::util;

namespace zq::ledger {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

namespace {

// "type number", and " (kustutatud)" after a deleted document; nothing
// without a type or number.
Field::GetTextHandler dokRefText(const char* prefix) {
    // The prefix picks one set of aliases from OtsiInvAktSelect(): PUUDU_ gives PUUDU_DOK_TYYP and
    // PUUDU_DOK_STATE. Renaming an alias there without changing this breaks the text.
    const QString tyyp = QString::fromLatin1(prefix) + QStringLiteral("DOK_TYYP");
    const QString state = QString::fromLatin1(prefix) + QStringLiteral("DOK_STATE");
    // The handler keeps its own copies of the two column names and reads them from the current row
    // of the field's dataset, so one handler serves all rows.
    return [tyyp, state](Field& f, QString& text, bool) {
        const QVariant type = f.dataSet()->value(tyyp);
        // An act without such a document has nulls here from the LEFT JOIN, and its text must be
        // empty and not a lone space or half a reference.
        if (f.isNull() || type.isNull()) {
            text.clear();
            return;
        }
        // The type is trimmed so that padding in the code does not widen the gap: type "AB  " and
        // number 15 give "AB 15", and with state 2 "AB 15 (kustutatud)".
        text = type.toString().trimmed() + u' ' + f.asString();
        // A null state converts to 0 and so adds nothing.
        if (f.dataSet()->value(state).toInt() == 2)
            text += QStringLiteral(" (") + _("kustutatud") + u')';
    };
}

// Makes a handler that shows an integer code as names[code - first]. With displayOnly the name
// appears only in display, and the text for editing stays the number. With first 1 and two names,
// code 2 gives index 1 and the second name, while code 3 gives index 2 and is shown as "3".
Field::GetTextHandler codeTexts(QStringList names, bool displayOnly, int first) {
    // The list is moved into the handler, which owns it from then on, as it runs long after this
    // call has returned.
    return [names = std::move(names), displayOnly, first](Field& f, QString& text, bool display) {
        if (f.isNull()) {
            text.clear();
            return;
        }
        // Both bounds are checked before the lookup because at() needs a valid index: with first
        // 1, code 0 gives -1 and falls through to the plain number.
        const int i = f.asInteger() - first;
        text = (display || !displayOnly) && i >= 0 && i < names.size() ? names.at(i)
                                                                       : QString::number(f.asInteger());
    };
}

} // namespace

// Ends after its joins, without WHERE or ORDER BY, so a caller can add its own, using the aliases
// H, P, K, PR, M and A. PARTNER is joined twice, as P for the document's partner and as A for its
// agent. The LEFT JOINs keep documents that lack any of these. PEREKONNA_ESIMENE_DOK is the type
// and number of the document whose key is in DOK_PEREKOND_ID, and null if there is none.
QString TdmLaduMainData::OtsiLDokSelect() {
    return QStringLiteral(
        "SELECT H.*, P.NIMI AS PART_NIMI, P.FULL_NAME AS PART_FULL_NAME, P.KOOD AS PART_KOOD, "
        "P.ARVE_EPOSTIGA, P.ARVE_POSTIGA, P.ARVE_FAKSIGA, P.ARVE_EARVEGA, P.KASUTA_TEIST_KEELT, "
        "P.ISIKU_TYYP, "
        "K.NIMI AS PART_KOHT_NIMI, PR.NIMI AS PROJEKT_NIMI, M.NIMI AS MAKSE_T_NIMI, "
        "(SELECT TRIM(F.DOK_TYYP_KOOD) || ' ' || F.DOK_NR FROM L_DOK_HEAD F "
        "WHERE F.L_DOK_HEAD_ID = H.DOK_PEREKOND_ID) AS PEREKONNA_ESIMENE_DOK, "
        "A.FULL_NAME AS AGENT_NIMI FROM L_DOK_HEAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
        "LEFT JOIN PARTNER_KOHT K ON K.PART_KOHT_ID = H.PART_KOHT_ID "
        "LEFT JOIN PROJEKT PR ON PR.PROJEKT_ID = H.PROJEKT_ID LEFT JOIN MAKSE_T M ON M.MAKSE_T_ID = "
        "H.MAKSE_T_ID "
        "LEFT JOIN PARTNER A ON A.PART_ID = H.AGENT_ID");
}

// Open-ended like OtsiLDokSelect(): the ORDER BY in createSearchDatasets() is appended to it and
// depends on the alias R.
QString TdmLaduMainData::OtsiRDokSelect() {
    return QStringLiteral("SELECT R.*, P.FULL_NAME AS PART_NIMI FROM R_DOK R "
                          "LEFT JOIN PARTNER P ON P.PART_ID = R.PART_ID");
}

// L_DOK_HEAD is joined twice, since an act can refer to two documents, PUUDU_L_DOK_ID and
// YLE_L_DOK_ID. Each gets its type, number and state under its own prefix, which dokRefText() puts
// together into one text.
QString TdmLaduMainData::OtsiInvAktSelect() {
    return QStringLiteral(
        "SELECT I.*, L.LADU_NIMI AS OMA_LADU_NIMI, PD.DOK_TYYP_KOOD AS PUUDU_DOK_TYYP, "
        "PD.DOK_NR AS PUUDU_DOK_NR, PD.STATE AS PUUDU_DOK_STATE, YD.DOK_TYYP_KOOD AS YLE_DOK_TYYP, "
        "YD.DOK_NR AS YLE_DOK_NR, YD.STATE AS YLE_DOK_STATE FROM INV_PAIS I "
        "LEFT JOIN OMA_LADU L ON L.LADU_ID = I.OMA_LADU_ID "
        "LEFT JOIN L_DOK_HEAD PD ON PD.L_DOK_HEAD_ID = I.PUUDU_L_DOK_ID "
        "LEFT JOIN L_DOK_HEAD YD ON YD.L_DOK_HEAD_ID = I.YLE_L_DOK_ID");
}

// Swaps the statement and its parameters but leaves the dataset closed, so the caller has to open
// it. The keys of params are the parameter names in sql.
void TdmLaduMainData::SetSearchStatement(QueryDataSet& ds, const QString& sql, const QVariantMap& params) {
    // Closing comes first, while the old statement is still in place, and runs the beforeClose
    // rule: for the stock document list this closes its detail as well.
    if (ds.isActive())
        ds.close();
    // Values left from the previous search are dropped, so a name that the new statement does not
    // use cannot linger.
    ds.clearParams();
    ds.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
}

// The order matters for the stock documents: the list first, then the data source on it, then the
// detail that is tied to that source. Each search list names a transaction of its own, and only
// the detail shares its master's.
void TdmLaduMainData::createSearchDatasets() {
    // Copied into the handlers of both document lists, so that stock and cash documents word their
    // states alike.
    const auto stateText = [this](Field& f, QString& t, bool display) {
        m_dm.OnDokStateFieldGetText(f, t, display);
    };

    QueryDataSet& ldok =
        newOwnDataSet(m_quOtsiLDok, "quOtsiLDok",
                      OtsiLDokSelect() + QStringLiteral(" ORDER BY H.DOK_KUUP, H.L_DOK_HEAD_ID"),
                      [this]() -> zq::db::Transaction& { return trOtsiLDok(); });
    // The text rule is set after each open. A statement put in by SetSearchStatement() must still
    // deliver a STATE column, because this rule looks it up without allowing for its absence.
    ldok.afterOpen = [stateText](DataSet& d) {
        d.fieldByName(QStringLiteral("STATE")).onGetText = stateText;
    };
    // The detail is closed before its master. Its dataset is created only further down, which
    // works because the member is read when the list closes and not now.
    ldok.beforeClose = [this](DataSet&) {
        if (m_quOtsiLDokDetTags->isActive())
            m_quOtsiLDokDetTags->close();
    };
    newDataSource(m_dsOtsiLDokDetTagsMaster, ldok);
    // One row about the document the master stands on, found by a parameter named like the
    // master's key column. MAKSETAHTAEG falls back on the document date plus the payment term's
    // days: with AEG 14 it is two weeks after DOK_KUUP, and without a term it is DOK_KUUP itself.
    // The sum is null when the document has no rows in L_DOK_SALDOD.
    QueryDataSet& tags = newOwnDataSet(
        m_quOtsiLDokDetTags, "quOtsiLDokDetTags",
        QStringLiteral(
            "SELECT H.L_DOK_HEAD_ID, H.L_DOK_KIRJELDUS1, COALESCE(H.MAKSETAHTAEG, "
            "DATEADD(COALESCE(M.AEG, 0) DAY TO H.DOK_KUUP)) AS MAKSETAHTAEG, "
            "(SELECT SUM(S.SALDO_SUM_VAL) FROM L_DOK_SALDOD S WHERE S.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID) "
            "AS SUM_DOK_RMTP_SALDOD, LE.NIMI AS LEPING_NIMI, LE.LOPP AS LEPINGU_LOPU_KUUP FROM L_DOK_HEAD H "
            "LEFT JOIN MAKSE_T M ON M.MAKSE_T_ID = H.MAKSE_T_ID LEFT JOIN LEPING LE ON LE.LEPING_ID = "
            "H.LEPING_ID "
            "WHERE H.L_DOK_HEAD_ID = :L_DOK_HEAD_ID"),
        [this]() -> zq::db::Transaction& { return trOtsiLDok(); });
    // The detail reads in the transaction its master list was opened in.
    tags.beforeOpen = [this, &tags](DataSet&) {
        // Decided at each open, since the master may have been given another transaction in
        // between. Only when the master has none does the list's usual transaction apply.
        tags.setTransaction(m_quOtsiLDok->transaction() ? m_quOtsiLDok->transaction() : &trOtsiLDok());
    };
    tags.setMasterSource(m_dsOtsiLDokDetTagsMaster.get());

    QueryDataSet& rdok =
        newOwnDataSet(m_quOtsiRDok, "quOtsiRDok",
                      OtsiRDokSelect() + QStringLiteral(" ORDER BY R.DOK_KUUP, R.R_DOK_HEAD_ID"),
                      [this]() -> zq::db::Transaction& { return trOtsiRDok(); });
    rdok.afterOpen = [stateText](DataSet& d) {
        d.fieldByName(QStringLiteral("STATE")).onGetText = stateText;
    };

    // A valid statement that yields one column and no rows, so the dataset can be opened before a
    // search has given it a real one.
    newOwnDataSet(m_quOtsiDokProp, "quOtsiDokProp",
                  QStringLiteral("SELECT 1 AS EMPTY FROM RDB$DATABASE WHERE 1 = 0"),
                  [this]() -> zq::db::Transaction& { return trOtsiDokProp(); });

    // The agent is found through the partner's AGENT_ID, so a memo whose partner is missing has no
    // agent name either. Both joins keep such memos in the list.
    QueryDataSet& memod = newOwnDataSet(
        m_quOtsiProblMemoL, "quOtsiProblMemoL",
        QStringLiteral(
            "SELECT LAEK_PROB_MEMO_HEAD.LAEK_PROB_MEM_HEAD_ID, LAEK_PROB_MEMO_HEAD.KUUPAEV, "
            "LAEK_PROB_MEMO_HEAD.PART_ID, CAST(PARTNER.FULL_NAME AS VARCHAR(163)) AS PART_NIMI, "
            "PARTNER.KOOD AS PART_KOOD, CAST(PARTN_AGENDID.FULL_NAME AS VARCHAR(163)) AS AGENT_NIMI, "
            "LAEK_PROB_MEMO_HEAD.MADE, LAEK_PROB_MEMO_HEAD.MADE_BY, LAEK_PROB_MEMO_HEAD.DELETED, "
            "LAEK_PROB_MEMO_HEAD.DELETED_BY FROM LAEK_PROB_MEMO_HEAD "
            "LEFT JOIN PARTNER ON PARTNER.PART_ID = LAEK_PROB_MEMO_HEAD.PART_ID "
            "LEFT JOIN PARTN_AGENDID ON PARTN_AGENDID.PART_ID = PARTNER.AGENT_ID "
            "ORDER BY LAEK_PROB_MEMO_HEAD.KUUPAEV, LAEK_PROB_MEMO_HEAD.PART_ID, "
            "LAEK_PROB_MEMO_HEAD.MADE"),
        [this]() -> zq::db::Transaction& { return trOtsiProblMemoL(); });
    memod.afterOpen = [](DataSet& d) {
        // The labels contain letters outside ASCII and are therefore read with fromUtf8 below,
        // while the column names are plain ASCII. A column that is not found is passed over.
        const std::pair<const char*, const char*> labels[] = {
            {"LAEK_PROB_MEM_HEAD_ID", "ID"}, {"KUUPAEV", "Kuupäev"},          {"PART_ID", "PartnID"},
            {"PART_NIMI", "PartneriNimi"},   {"AGENT_NIMI", "Kliendihaldur"}, {"MADE", "Koostatud"},
            {"MADE_BY", "Koostaja"},         {"DELETED", "Kustutatud"},       {"DELETED_BY", "Kustutaja"}};
        for (const auto& [field, label] : labels)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(field)))
                f->setDisplayLabel(QString::fromUtf8(label));
        // Hidden from view, but its value can still be read from the row.
        if (zq::db::Field* f = d.findField(QStringLiteral("PART_KOOD")))
            f->setVisible(false);
    };

    QueryDataSet& inv =
        newOwnDataSet(m_quOtsiInvAkt, "quOtsiInvAkt",
                      OtsiInvAktSelect() + QStringLiteral(" ORDER BY I.ARV_KUUP, I.INV_PAIS_ID"),
                      [this]() -> zq::db::Transaction& { return trOtsiInvAkt(); });
    inv.setGeneratorField({QStringLiteral("INV_PAIS_ID"), QStringLiteral("GEN_INV_PAIS_ID"), 1,
                           zq::db::GeneratorApply::OnPost});
    // Assigning beforeOpen replaces the handler already there, so that one is kept and called
    // first.
    zq::db::DataSet::Handler invOpen = inv.beforeOpen;
    inv.beforeOpen = [this, invOpen](DataSet& d) {
        invOpen(d);
        // The warehouse list is opened along with the acts if it is not open yet, and an open one
        // is left as it stands.
        if (!m_quOmaLaod->isActive())
            m_quOmaLaod->open();
    };
    inv.afterOpen = [](DataSet& d) {
        // The reference is shown in the number's field, and the handler takes type and state from
        // the neighbouring columns.
        d.fieldByName(QStringLiteral("PUUDU_DOK_NR")).onGetText = dokRefText("PUUDU_");
        d.fieldByName(QStringLiteral("YLE_DOK_NR")).onGetText = dokRefText("YLE_");
        // Codes 0, 1 and 2 in this order, shown as words in editing too. Inserting a name in the
        // middle would shift the meaning of those after it.
        d.fieldByName(QStringLiteral("KINNITATUD")).onGetText =
            codeTexts({_("Pooleli"), _("Kinnitatud"), _("Tühistatud")}, false, 0);
        // These codes start from 1, and the text for editing stays the number.
        d.fieldByName(QStringLiteral("INV_TYYP")).onGetText = codeTexts({_("Esimene"), _("Teine")}, true, 1);
    };
}

// --- the fixed-asset list ---------------------------------------------------------

namespace {

// Columns of POHIVARA itself, shared by the SELECT and the update statements. A column from a
// joined table belongs in pohiVaraSelect() instead, or the program would try to write it to
// POHIVARA.
const char* const kPohiVaraColumns =
    "PV_ID;PV_NIMI;PV_NIMI_2;PV_KIRJELDUS;PV_GR_KOOD;ESMANE_ARVEL_ALATES;VALINE_VARA;JOON_KOOD;MARK;MUDEL;"
    "SEERIANUMBER;ADDITIONAL_CODE;TOOTMISKUUP;OMANIK_PART_ID;KASUTAJA_PART_ID;KASUTAJA_PART_KOHT_ID;"
    "KASUTAJA_ALGUSKUUP;KASUTAJA_LOPPKUUP;VAJAB_TAPSUSTUST;ART_ID;STORAGE_WAREHOUSE_ID;STORAGE_ADDRESS_ID";

// Used for the list and for the refresh of a single row, so both deliver the same columns. The V.
// prefix is needed because joined tables have columns of the same name, such as PV_GR_KOOD.
QString pohiVaraSelect() {
    QStringList cols;
    for (const QString& c : QString::fromLatin1(kPohiVaraColumns).split(u';'))
        cols << QStringLiteral("V.") + c;
    // PV_SUMMAD is a procedure called for each asset with its PV_ID, so it has to stand after V.
    // The arguments already do the matching, hence ON 1 = 1, and the LEFT JOIN keeps an asset for
    // which it returns nothing. AP_KOOD_GR stands in where AP_KOOD is null.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(
               ", G.PV_GR_NIMI, COALESCE(S.AP_KOOD, S.AP_KOOD_GR) AS AP_KOOD, S.ARVEL_ALATES, S.ARVEL_KUNI, "
               "S.RESURSI_YHIK, O.FULL_NAME AS OMANIK_PART_NIMI, K.FULL_NAME AS KASUTAJA_PART_NIMI, "
               "KK.NIMI AS KASUTAJA_PART_KOHT_NIMI, A.NIMI AS ART_NIMI, LK.LAOKOHT_KOOD AS STORAGE_ADDRESS "
               "FROM POHIVARA V LEFT JOIN POHIVARA_GRUPP G ON G.PV_GR_KOOD = V.PV_GR_KOOD "
               "LEFT JOIN PV_SUMMAD(V.PV_ID, CURRENT_DATE, NULL, 0, NULL) S ON 1 = 1 "
               "LEFT JOIN PARTNER O ON O.PART_ID = V.OMANIK_PART_ID "
               "LEFT JOIN PARTNER K ON K.PART_ID = V.KASUTAJA_PART_ID "
               "LEFT JOIN PARTNER_KOHT KK ON KK.PART_KOHT_ID = V.KASUTAJA_PART_KOHT_ID "
               "LEFT JOIN ARTIKKEL A ON A.ART_ID = V.ART_ID "
               "LEFT JOIN LAOKOHAD LK ON LK.LAOKOHT_ID = V.STORAGE_ADDRESS_ID");
}

} // namespace

void TdmLaduMainData::createPohiVaraDataset() {
    QueryDataSet& ds =
        newDataSet(m_quOtsiPohiVaraMod, pohiVaraSelect() + QStringLiteral(" ORDER BY V.PV_ID"));
    // newDataSet() is not given a name here, so it is set by hand.
    ds.setObjectName(QStringLiteral("quOtsiPohiVaraMod"));
    // No refresh statement is asked for, because the one set next has to bring the joined names
    // and sums as well as the table's own columns.
    zq::db::UpdateSql sql =
        zq::db::tableUpdateSql(QStringLiteral("POHIVARA"), QString::fromLatin1(kPohiVaraColumns),
                               QStringLiteral("PV_ID"), zq::db::RefreshStatement::None);
    sql.refreshSql = pohiVaraSelect() + QStringLiteral(" WHERE V.PV_ID = :PV_ID");
    ds.setUpdateSql(sql);
    ds.setGeneratorField(
        {QStringLiteral("PV_ID"), QStringLiteral("POHIVARA_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    ds.afterOpen = [this](DataSet& d) {
        d.fieldByName(QStringLiteral("STORAGE_WAREHOUSE_ID")).setDisplayLabel(_("HoiuLaduID"));
        // Both the ids and the names go through the same check, so the user may type either. The
        // handler gets the field as an argument and does not depend on the loop variable.
        for (const char* looked : {"PV_GR_KOOD", "OMANIK_PART_ID", "OMANIK_PART_NIMI", "KASUTAJA_PART_ID",
                                   "KASUTAJA_PART_NIMI", "KASUTAJA_PART_KOHT_ID", "KASUTAJA_PART_KOHT_NIMI",
                                   "ART_ID", "ART_NIMI", "STORAGE_WAREHOUSE_ID", "STORAGE_ADDRESS"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                OnSetInputTextCheck(f, t);
            };
        for (const char* date :
             {"ESMANE_ARVEL_ALATES", "TOOTMISKUUP", "KASUTAJA_ALGUSKUUP", "KASUTAJA_LOPPKUUP"})
            d.fieldByName(QString::fromLatin1(date)).onSetText = [this](Field& f, const QString& t) {
                OnDateFieldSetText(f, t);
            };
        // The typed code is cleaned and stored as it then is, also empty.
        for (const char* code : {"SEERIANUMBER", "ADDITIONAL_CODE"})
            d.fieldByName(QString::fromLatin1(code)).onSetText = [this](Field& f, const QString& t) {
                m_partners.OnAsjaNimiSetText(f, t);
                if (f.isNull())
                    f.setValue(QString());
            };
        d.fieldByName(QStringLiteral("ESMANE_ARVEL_ALATES")).onGetText = [](Field& f, QString& text,
                                                                            bool display) {
            // The asset's own date is shown in ISO form. If it is null, the display borrows
            // ARVEL_ALATES, but the text for editing stays empty, so that the borrowed date is not
            // mistaken for an entered one.
            text = f.isNull() ? QString() : f.asDate().toString(Qt::ISODate);
            const QVariant arvel = f.dataSet()->value(QStringLiteral("ARVEL_ALATES"));
            if (f.isNull() && display && !arvel.isNull())
                text = arvel.toDate().toString(Qt::ISODate);
        };
        // A storage address belongs to one warehouse, so a change of warehouse clears both its id
        // and its shown code. Code that sets both must set the warehouse first, or the address is
        // lost again.
        d.fieldByName(QStringLiteral("STORAGE_WAREHOUSE_ID")).onChange = [](Field& f) {
            f.dataSet()->setValue(QStringLiteral("STORAGE_ADDRESS_ID"), QVariant());
            f.dataSet()->setValue(QStringLiteral("STORAGE_ADDRESS"), QVariant());
        };
    };
    ds.onNewRecord = [](DataSet& d) { d.setValue(QStringLiteral("VALINE_VARA"), 1); };
    // Editing and deleting pass through the same handler, so a rule added there holds for both.
    // Inserting has its own.
    ds.beforeEdit = [this](DataSet& d) { quOtsiPohiVaraModBeforeEdit(d); };
    ds.beforeDelete = [this](DataSet& d) { quOtsiPohiVaraModBeforeEdit(d); };
    ds.beforeInsert = [this](DataSet& d) { quOtsiPohiVaraModBeforeInsert(d); };
    newDataSource(m_dsOtsiPohiVaraMod, ds);
}

} // namespace zq::ledger
