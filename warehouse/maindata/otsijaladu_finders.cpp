// The broker's single-answer finders: the price-list picker and the
// replacement of a list, the cash-desk name, a row's document and row
// number, the last sendings of a document, a partner's order flags, the
// order a document was made from, and the problem-document list. Each reads
// in the given transaction (the base-data one without), starting it when it
// is not active; a missing row answers 0, -1, false or empty, never an error.
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/maindata/otsijaladu.h"

namespace zq::warehouse {

using zq::ui::LookupRequest;

// Runs one select and hands back its first row as plain values in select-list order, so callers
// read them by position and a change of the column order must be followed there. An empty list
// means no row; a row holding NULLs still has an entry per column, and toInt() turns such a NULL
// into 0.
QVariantList TdmOtsijaLadu::firstRow(const QString& sql, const QVariantMap& params, zq::db::Transaction* tr) {
    zq::db::Transaction& t = readTransaction(tr);
    zq::db::TransactionScope scope(t);
    zq::db::Query q(t, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QVariantList row;
    if (q.next())
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.value(i);
    // The values are already copied into the list, so the answer outlives the query; the query is
    // closed before the scope commits.
    q.close();
    scope.commit();
    return row;
}

QString TdmOtsijaLadu::ChooseHinnakiri(const QString& text, zq::db::Transaction* tr, int currentId,
                                       QString* nimi) {
    LookupRequest request;
    request.kind = 16;
    request.transaction = tr;
    // A zero or negative id counts as no current list, and then the text does the searching.
    request.contextId = currentId > 0 ? currentId : 0;
    // With a current id the list locates it; only without one does the text
    // narrow the names.
    request.searchText = currentId > 0 ? QString() : text.trimmed();
    const QString key =
        Pick(QStringLiteral("ChooseHinnakiri"), request, QStringLiteral("ReadOnly")).trimmed();
    // When nothing was picked, the caller's name keeps its earlier value.
    if (nimi && !key.isEmpty())
        *nimi = request.name.trimmed();
    return key;
}

// The replacement holds from its start date on: with a start of 1 March, 28 February answers 0 and
// 1 March answers the new list. A list without a start date fails the comparison and also answers
// 0, as does a NULL replacement. Only one step is taken; a replacement of the replacement is not
// followed.
int TdmOtsijaLadu::GetAsendusHinnakiri(int hkId, zq::db::Transaction* tr, const QDate& date) {
    if (hkId <= 0 || !date.isValid())
        return 0;
    const QVariantList row = firstRow(QStringLiteral("SELECT ASENDUS_HK_ID FROM HK_PAIS WHERE HK_ID = :HK_ID "
                                                     "AND ASENDUS_HK_ALATES <= :KUUP"),
                                      {{QStringLiteral("HK_ID"), hkId}, {QStringLiteral("KUUP"), date}}, tr);
    return row.isEmpty() ? 0 : row.at(0).toInt();
}

// The name is cleared first, so false always comes with an empty one. True says only that the cash
// desk exists; its name may still be blank.
bool TdmOtsijaLadu::GetKassaNimi(int kassaId, zq::db::Transaction* tr, QString& nimi) {
    nimi.clear();
    const QVariantList row =
        firstRow(QStringLiteral("SELECT KASSA_NIMI FROM OMA_KASSAD WHERE KASSA_ID = :ID"),
                 {{QStringLiteral("ID"), kassaId}}, tr);
    if (row.isEmpty())
        return false;
    nimi = row.at(0).toString().trimmed();
    return true;
}

void TdmOtsijaLadu::FillKassaNimi(const zq::db::Field& idField, zq::db::Field& nameField) {
    if (idField.isNull()) {
        nameField.clear();
        return;
    }
    // The look-up runs in the transaction of the data set that owns the field, so both read the
    // same view of the data. For another kind of data set a null goes on, and readTransaction
    // chooses.
    const auto* query = dynamic_cast<const zq::db::QueryDataSet*>(idField.dataSet());
    QString nimi;
    if (GetKassaNimi(idField.asInteger(), query ? query->transaction() : nullptr, nimi))
        nameField.setValue(nimi);
    else
        nameField.clear();
}

// Finds the row by its number across documents, so the STATE condition matters here, and answers
// the document number. The two ids are written only when a row is found. A document whose DOK_NR
// is NULL also answers 0 although the ids are then filled, so a caller who must tell the cases
// apart should look at the ids.
int TdmOtsijaLadu::GetLDokReaNumInfo(int reaNum, zq::db::Transaction* tr, int* readId, int* headId) {
    if (reaNum == 0)
        return 0;
    const QVariantList row =
        firstRow(QStringLiteral("SELECT H.DOK_NR, H.L_DOK_HEAD_ID, R.L_DOK_READ_ID FROM L_DOK_READ R "
                                "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
                                "WHERE R.L_DOK_REA_NUM = :NUM AND R.STATE IN (0, 4)"),
                 {{QStringLiteral("NUM"), reaNum}}, tr);
    if (row.isEmpty())
        return 0;
    if (headId)
        *headId = row.at(1).toInt();
    if (readId)
        *readId = row.at(2).toInt();
    return row.at(0).toInt();
}

// Goes by the row's own id and, unlike GetLDokReaNumInfo, accepts a row in any STATE. When nothing
// is found, info is left untouched, so the caller should not read it after a 0 without having set
// it beforehand.
int TdmOtsijaLadu::GetLDokReaPaiseInfo(int readId, zq::db::Transaction* tr, TLDokReaPaiseInfo* info) {
    if (readId == 0)
        return 0;
    const QVariantList row = firstRow(
        QStringLiteral("SELECT H.DOK_NR, H.L_DOK_HEAD_ID, H.DOK_TEG_NR, H.DOK_TEG_NIMI FROM L_DOK_READ R "
                       "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
                       "WHERE R.L_DOK_READ_ID = :ID"),
        {{QStringLiteral("ID"), readId}}, tr);
    if (row.isEmpty())
        return 0;
    if (info) {
        info->DokNr = row.at(0).toInt();
        info->LDokHeadId = row.at(1).toInt();
        info->DokTegNr = row.at(2).toString().trimmed();
        info->DokTegNimi = row.at(3).toString().trimmed();
    }
    return row.at(0).toInt();
}

// An unknown row and a row without a number both answer 0.
int TdmOtsijaLadu::GetLDokReaNum(int readId, zq::db::Transaction* tr) {
    const QVariantList row =
        firstRow(QStringLiteral("SELECT L_DOK_REA_NUM FROM L_DOK_READ WHERE L_DOK_READ_ID = :ID"),
                 {{QStringLiteral("ID"), readId}}, tr);
    return row.isEmpty() ? 0 : row.at(0).toInt();
}

// Both parts of the statement are this file's own fixed texts.
QVariantList TdmOtsijaLadu::lastLogRow(const QString& columns, const QString& toimingCondition, int headId,
                                       zq::db::Transaction* tr) {
    // The newest entry comes first; rows without a time go last, and equal times are settled by
    // the higher id, so of entries 8 and 9 made at the same moment 9 wins. The brackets round the
    // STAATUS test keep its OR from undoing the conditions before it, and a toimingCondition with
    // an OR of its own would need brackets too.
    return firstRow(QStringLiteral("SELECT FIRST 1 ") + columns +
                        QStringLiteral(" FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID AND ") + toimingCondition +
                        QStringLiteral(" AND (STAATUS = 1 OR STAATUS IS NULL) "
                                       "ORDER BY MADE DESC NULLS LAST, L_DOK_LOG_ID DESC"),
                    {{QStringLiteral("ID"), headId}}, tr);
}

// True means that a matching log entry exists. If its MADE is NULL, aeg receives an invalid time,
// so check that before showing it.
bool TdmOtsijaLadu::GetViimaneEArveSaatmine(int headId, zq::db::Transaction* tr, QDateTime* aeg) {
    const QVariantList row =
        lastLogRow(QStringLiteral("MADE"), QStringLiteral("TOIMING IN (7, 10, 11, 12)"), headId, tr);
    if (row.isEmpty())
        return false;
    if (aeg)
        *aeg = row.at(0).toDateTime();
    return true;
}

// The column order given to lastLogRow fixes the positions read below: the time is 0 and the
// explanation 1.
bool TdmOtsijaLadu::GetViimaneEmail(int headId, zq::db::Transaction* tr, QString* selgitus, QDateTime* aeg) {
    const QVariantList row =
        lastLogRow(QStringLiteral("MADE, SELGITUS"), QStringLiteral("TOIMING = 1"), headId, tr);
    if (row.isEmpty())
        return false;
    if (aeg)
        *aeg = row.at(0).toDateTime();
    if (selgitus)
        *selgitus = row.at(1).toString();
    return true;
}

bool TdmOtsijaLadu::GetTellTarnetahtaegTapne(int partId, zq::db::Transaction* tr) {
    if (partId == 0)
        return false;
    const QVariantList row =
        firstRow(QStringLiteral("SELECT TELL_TARNETAHTAEG_TAPNE FROM PARTNER WHERE PART_ID = :ID"),
                 {{QStringLiteral("ID"), partId}}, tr);
    // A missing partner, a NULL flag and a zero all count as no.
    return !row.isEmpty() && row.at(0).toInt() > 0;
}

int TdmOtsijaLadu::GetEdiArvekuupVvkStl(int partId, zq::db::Transaction* tr) {
    if (partId == 0)
        return 0;
    const QVariantList row =
        firstRow(QStringLiteral("SELECT EDI_ARVEKUUP_VVK_STL FROM PARTNER WHERE PART_ID = :ID"),
                 {{QStringLiteral("ID"), partId}}, tr);
    return row.isEmpty() ? 0 : row.at(0).toInt();
}

// Goes from the document to its base document through ALUSDOK_ID and answers that one's id,
// provided ALUSDOK_KLASS is 2. The LEFT JOIN keeps an order whose movement type has no TEH_LIIK
// row; tellOpt then becomes 0. With no such base document both outputs stay as they were.
int TdmOtsijaLadu::GetAlusTellimus(int headId, zq::db::Transaction* tr, int* tellOpt, QDate* dokKuup) {
    const QVariantList row =
        firstRow(QStringLiteral("SELECT A.L_DOK_HEAD_ID, A.DOK_KUUP, T.TELL_OPT FROM L_DOK_HEAD H "
                                "JOIN L_DOK_HEAD A ON A.L_DOK_HEAD_ID = H.ALUSDOK_ID "
                                "LEFT JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = A.TEH_LIIK_KOOD "
                                "WHERE H.L_DOK_HEAD_ID = :ID AND H.ALUSDOK_KLASS = 2"),
                 {{QStringLiteral("ID"), headId}}, tr);
    if (row.isEmpty())
        return 0;
    if (dokKuup)
        *dokKuup = row.at(1).toDate();
    if (tellOpt)
        *tellOpt = row.at(2).toInt();
    return row.at(0).toInt();
}

int TdmOtsijaLadu::ChooseProbleemneDok(int probleem, QString* dokKey) {
    LookupRequest request;
    request.contextId = probleem;
    // This finder takes no transaction from its caller and reads in the base-data one.
    request.transaction = &MainData().trBaasAndmed();
    const QString key =
        Pick(QStringLiteral("ChooseProbleemneDok"), request, QString::number(probleem)).trimmed();
    if (key.isEmpty())
        return -1;
    // The name is handed over before the key is checked as a number, so dokKey can be filled even
    // when the answer is -1.
    if (dokKey)
        *dokKey = request.name;
    bool ok = false;
    const int id = key.toInt(&ok);
    return ok ? id : -1;
}

// The outputs also serve as inputs: the item and the two texts keep the caller's values where the
// row has blanks, while the movement code is replaced in any case.
bool TdmOtsijaLadu::GetResMkLiik(const QString& resMkLiikId, zq::db::Transaction* tr, QString& tehLiikKood,
                                 QString& artId, QString& tekstArvel, QString& tekstArvel2) {
    if (resMkLiikId.trimmed().isEmpty())
        return false;
    const QVariantList row =
        firstRow(QStringLiteral("SELECT TEH_LIIK_KOOD, ART_ID, TEKST_ARVEL, TEKST_ARVEL_2 "
                                "FROM RES_MK_LIIGID WHERE RES_MK_LIIGID_ID = :ID"),
                 {{QStringLiteral("ID"), resMkLiikId.trimmed()}}, tr);
    if (row.isEmpty())
        return false;
    tehLiikKood = row.at(0).toString().trimmed();
    if (!row.at(1).toString().trimmed().isEmpty())
        artId = row.at(1).toString().trimmed();
    // Blankness is judged on the trimmed text, but the text itself is passed on with its spaces
    // and line breaks as stored.
    if (!row.at(2).toString().trimmed().isEmpty())
        tekstArvel = row.at(2).toString();
    if (!row.at(3).toString().trimmed().isEmpty())
        tekstArvel2 = row.at(3).toString();
    // The answer depends on the caller's item too: with artId "A1" coming in and no ART_ID in the
    // row, a row with a movement code still answers true. False can therefore come after some
    // outputs were already changed.
    return !tehLiikKood.isEmpty() && !artId.isEmpty();
}

} // namespace zq::warehouse
