/*
 * Looks up, links or creates ARVE rows and hands out new payment numbers. FindAddViide and
 * FindAddOstuViide differ only in the flag they pass to findAddArve, which searches by reference,
 * then by name, and at last fills in or inserts a row. FindArveViide runs both, purchase side
 * first, and settles on one id. These searches work in the caller's transaction under a
 * TransactionScope and answer 0 when nothing was found or something failed.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/ee_codes.h"
#include "core/util/exception_report.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

// Invoice references (ARVE) found by reference number, name or document
// number, and new payment reference numbers.

namespace {

// Without a row the answer is an invalid QVariant, whose isNull() is true, so foundId turns a
// missing row into 0.
QVariant FirstValue(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params) {
    zq::db::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.next() ? q.value(0) : QVariant();
}

// Callers test id == 0 for none and id > 0 for found, so null and negative values must not get
// through: -5 gives 0, 12 gives 12.
int foundId(const QVariant& id) {
    return id.isNull() ? 0 : std::max(0, id.toInt());
}

// An id below 1 becomes a null parameter: the COALESCE in attachArve then keeps the partner the
// row already has, while addArve stores NULL.
QVariant partnerParam(int partId) {
    return partId >= 1 ? QVariant(partId) : QVariant();
}

// A reference of that name still without a reference number: of the
// sub-account, and for customer references also one without sub-account.
int findArveByName(zq::db::Transaction& tr, bool ostu, const QString& refColumn, const QString& name,
                   int ak) {
    // A column name cannot be a query parameter, so it is put into the text; it comes from the two
    // literals in findAddArve. NULL and blanks both count as having no reference.
    const QString noRef = QStringLiteral("(%1 IS NULL OR TRIM(%1) = '')").arg(refColumn);
    int id = 0;
    if (ak > 0)
        id = foundId(FirstValue(tr,
                                QStringLiteral("SELECT FIRST 1 ARVE_ID FROM ARVE WHERE NIMI = :NIMI AND %1 "
                                               "AND AKG_ID = 1 AND ALLKONTO_NR = :ALLKONTO_NR")
                                    .arg(noRef),
                                {{QStringLiteral("NIMI"), name}, {QStringLiteral("ALLKONTO_NR"), ak}}));
    // Runs only when the first search gave nothing, so a row of the sub-account wins over one that
    // has none.
    if (!ostu && id == 0)
        id = foundId(FirstValue(tr,
                                QStringLiteral("SELECT FIRST 1 ARVE_ID FROM ARVE WHERE NIMI = :NIMI AND "
                                               "(ALLKONTO_NR IS NULL OR ALLKONTO_NR = 0) AND %1")
                                    .arg(noRef),
                                {{QStringLiteral("NIMI"), name}}));
    return id;
}

// Overwrites the row's reference and sub-account without checking them. The caller passes only
// rows from findArveByName, whose reference column was still blank.
void attachArve(zq::db::Transaction& tr, const QString& refColumn, int id, int ak, const QString& viide,
                int partId) {
    zq::db::Query upd(tr,
                      QStringLiteral("UPDATE ARVE SET AKG_ID = 1, ALLKONTO_NR = :ALLKONTO_NR, %1 = :VIIDE, "
                                     "PART_ID = COALESCE(:PART_ID, PART_ID) WHERE ARVE_ID = :ARVE_ID")
                          .arg(refColumn));
    upd.setParam(QStringLiteral("ALLKONTO_NR"), ak);
    upd.setParam(QStringLiteral("VIIDE"), viide);
    upd.setParam(QStringLiteral("PART_ID"), partnerParam(partId));
    upd.setParam(QStringLiteral("ARVE_ID"), id);
    upd.execute();
}

int addArve(zq::db::Transaction& tr, const QString& refColumn, const QString& name, int ak,
            const QString& viide, int partId) {
    // The id is drawn before the insert, so it can be returned without reading the row back.
    const int id = int(zq::db::generatorValue(tr, QStringLiteral("ARVE_ID_GEN")));
    zq::db::Query ins(tr, QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, AKG_ID, ALLKONTO_NR, %1, PART_ID) "
                                         "VALUES (:ARVE_ID, :NIMI, 1, :ALLKONTO_NR, :VIIDE, :PART_ID)")
                              .arg(refColumn));
    ins.setParam(QStringLiteral("ARVE_ID"), id);
    ins.setParam(QStringLiteral("NIMI"), name);
    ins.setParam(QStringLiteral("ALLKONTO_NR"), ak);
    ins.setParam(QStringLiteral("VIIDE"), viide);
    ins.setParam(QStringLiteral("PART_ID"), partnerParam(partId));
    ins.execute();
    return id;
}

} // namespace

// Joins a power of ten, a generator value and a check number, and repeats until the result is not
// in use. An empty string means that the configured length does not fit and the user has been
// told.
QString TdmZQMainData::NewViitenumber() {
    const int length = Firma().VIITE_NR_PIKKUS;
    if (length < 4 || length > 20) {
        getUserDialogs().Error(_("Viga:") + QLatin1Char(' ') +
                               (length == 0 ? _("Viitenumbri pikkus määramata !")
                                            : _("Viitenumbri pikkus peab olema 4...20 !")));
        return {};
    }
    // Base is 10^(length-2), which has length-1 digits and leaves room for one check digit. With
    // length 4 the base is 100, and generator value 7 gives 107 before the check digit. Length 20
    // gives 10^18, which still fits in qint64.
    qint64 base = 1;
    for (int i = 0; i < length - 2; ++i)
        base *= 10;
    zq::db::Transaction& tr = ownFirmaTransaction(m_trAKNumber, true);
    // The query is made on the first call and kept for later ones, so each read in the loop closes
    // it again before the next open.
    if (!m_sqlGenViiteNr)
        m_sqlGenViiteNr = std::make_unique<zq::db::Query>(
            tr, QStringLiteral("SELECT GEN_ID(GEN_VIITENUMBER, 1) FROM RDB$DATABASE"));
    zq::db::TransactionScope scope(tr);
    QString number;
    // A number already taken is dropped and the next generator value tried. Without a lookup
    // broker isViitenumberInUse answers false, so the first number is accepted.
    do {
        m_sqlGenViiteNr->open();
        m_sqlGenViiteNr->next();
        const qint64 g = m_sqlGenViiteNr->value(0).toLongLong();
        m_sqlGenViiteNr->close();
        number = AppendViiteKontrollnumber(QString::number(base + g), false);
    } while (isViitenumberInUse(number));
    scope.commit();
    return number;
}

bool TdmZQMainData::isViitenumberInUse(const QString& viitenumber) {
    return m_lookupBroker && m_lookupBroker->FindByViitenumber(viitenumber);
}

int TdmZQMainData::partnerAllkonto(int partId, zq::db::Transaction& tr) {
    return m_lookupBroker ? m_lookupBroker->FindPartnerAllkonto(partId, tr) : FindPartnerAllkonto(partId, tr);
}

int TdmZQMainData::FindAddViide(const QString& viide, int allkontoNr, bool add, const QString& nimi,
                                zq::db::Transaction& tr, const QString& dokNr, int partId) {
    return findAddArve(false, viide, allkontoNr, add, nimi, tr, dokNr, partId);
}

int TdmZQMainData::FindAddOstuViide(const QString& viide, int allkontoNr, bool add, const QString& nimi,
                                    zq::db::Transaction& tr, const QString& dokNr, int partId) {
    return findAddArve(true, viide, allkontoNr, add, nimi, tr, dokNr, partId);
}

// The customer reference is one per company (AKG_ID 1); the purchase
// reference is the supplier's own numbering and so only unique within the
// sub-account, which it therefore needs.
int TdmZQMainData::findAddArve(bool ostu, const QString& viide, int allkontoNr, bool add, const QString& nimi,
                               zq::db::Transaction& tr, const QString& dokNr, int partId) {
    const QString ref = viide.trimmed();
    // A purchase search needs a sub-account or a partner even when a reference is given. A
    // customer search stops only if reference, sub-account and partner are all missing, so a name
    // or document number alone finds nothing.
    if (ostu ? (allkontoNr == 0 && partId == 0) : (ref.isEmpty() && allkontoNr == 0 && partId == 0))
        return 0;
    const QString refColumn = ostu ? QStringLiteral("OSTU_VIIDE") : QStringLiteral("KLIENDI_VIIDE");
    try {
        // Each normal way out commits this scope, the early returns included. An exception skips
        // the commit, is reported below and reaches the caller as 0, just like nothing found.
        zq::db::TransactionScope scope(tr);
        int ak = allkontoNr;
        // The purchase query filters by sub-account, so it has to be known before the search. The
        // customer query does not, and there the partner's sub-account is looked up only after the
        // reference was not found.
        if (ostu && ak == 0) {
            ak = partnerAllkonto(partId, tr);
            if (ak <= 0) {
                scope.commit();
                return 0;
            }
        }
        int id = 0;
        if (!ref.isEmpty()) {
            QString sql = QStringLiteral("SELECT FIRST 1 ARVE_ID FROM ARVE WHERE %1 = :VIIDE AND AKG_ID = 1")
                              .arg(refColumn);
            QVariantMap params{{QStringLiteral("VIIDE"), viide}};
            if (ostu) {
                sql += QStringLiteral(" AND ALLKONTO_NR = :ALLKONTO_NR");
                params.insert(QStringLiteral("ALLKONTO_NR"), ak);
            }
            id = foundId(FirstValue(tr, sql, params));
        }
        if (id == 0) {
            if (ak == 0)
                ak = partnerAllkonto(partId, tr);
            QString name = nimi.trimmed();
            bool searchByName = true;
            // The name falls back to sub-account and document number, then to sub-account and
            // reference: sub-account 1203 with document 55 gives "1203-55".
            if (name.isEmpty()) {
                if (!dokNr.isEmpty()) {
                    name = QString::number(ak) + QLatin1Char('-') + dokNr;
                } else if (!viide.isEmpty()) {
                    name = QString::number(ak) + QLatin1Char('-') + viide;
                    // The reference itself has just been searched without result, so this name
                    // serves only for a row to be inserted.
                    searchByName = false;
                } else {
                    scope.commit();
                    return 0;
                }
            }
            if (searchByName)
                id = findArveByName(tr, ostu, refColumn, name, ak);
            // The add flag governs inserting only: a row found by name gets the reference even
            // when add is false. With no reference or no sub-account nothing is written, and the
            // id found by name is returned as it is.
            if (id > 0 && ak > 0 && !ref.isEmpty())
                attachArve(tr, refColumn, id, ak, viide, partId);
            else if (id == 0 && ak > 0 && !ref.isEmpty() && add)
                id = addArve(tr, refColumn, name, ak, viide, partId);
        }
        scope.commit();
        return id;
    } catch (...) {
        zq::util::reportCurrentException();
        return 0;
    }
}

int TdmZQMainData::FindArveViide(const QString& ostuViide, const QString& kliendiViide, bool add,
                                 const QString& nimi, zq::db::Transaction& tr, const QString& dokNr,
                                 int partId, int allkontoNr) {
    // With add set this call may insert a row whose customer reference is blank. The customer
    // search below can then find it by the same name and fill that column, so both give one id.
    const int p = FindAddOstuViide(ostuViide, allkontoNr, add, nimi, tr, dokNr, partId);
    // Without a customer reference this search is only a fallback by name or document number, for
    // when the purchase side found nothing.
    const int c = kliendiViide.trimmed().isEmpty() && p != 0
                      ? 0
                      : FindAddViide(kliendiViide, allkontoNr, add, nimi, tr, dokNr, partId);
    // Purchase 12 with customer 0 or 12 gives 12, and purchase 0 with customer 7 gives 7. Purchase
    // 12 with customer 9 warns the user and still gives 12.
    if (p > 0 && (c == 0 || c == p))
        return p;
    if (p == 0)
        return c > 0 ? c : 0;
    getUserDialogs().Warning(FormatMessage(_("Hoiatus: arveviite otsing ei lahendu üheselt (ostuviide '%s', "
                                             "kliendiviide '%s', partner '%s', dok.nr '%s')"),
                                           {ostuViide, kliendiViide, QString::number(partId), dokNr}));
    return p;
}

// A sub-account of 0 counts as missing, like NULL. Such a row passes only if both references are
// blank; otherwise EZQError is thrown, for the customer reference first.
void TdmZQMainData::quArveBeforePost(zq::db::DataSet& ds) {
    const zq::db::Field& ak = ds.fieldByName(QStringLiteral("ALLKONTO_NR"));
    if (!ak.isNull() && ak.asInteger() != 0)
        return;
    if (!ds.fieldByName(QStringLiteral("KLIENDI_VIIDE")).asString().trimmed().isEmpty())
        throw EZQError(_("Kliendi viide nõuab ka allkonto veeru täidetust!"));
    if (!ds.fieldByName(QStringLiteral("OSTU_VIIDE")).asString().trimmed().isEmpty())
        throw EZQError(_("Ostuviide nõuab ka allkonto veeru täidetust!"));
}

} // namespace zq::ledger
