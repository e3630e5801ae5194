/*
 * Holds the list of web orders as a master dataset with items, payments and VAT as details, on a
 * transaction of its own. Search builds the SQL from the filter and opens the master; its open and
 * close handlers open and close the details with it. The state and button methods read the current
 * row, so their answers change as the cursor moves. SetOrderDocument is the one place that writes:
 * it posts the link, state and reference number and commits at once. Columns joined from the
 * linked documents are renewed by Reopen, not by that write.
 */
#include "warehouse/webshop/veebipoetellimused.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"

namespace zq::webshop {

using zq::db::DataSet;
using zq::db::QueryDataSet;
using zq::util::_;

namespace {

// An order's type is the one it names, else the default type (with two
// default types such an order is listed once for each). The current version
// of a linked document is the one of the same number and type whose state is
// 0, 2 or 5.
const char* const kOrdersSelect =
    "SELECT WOH.W_ORDER_HEAD_ID, WOH.DOK_NR, WOH.DOK_SEERIA, WOH.DOK_KUUP, WOH.ORDER_STATE, "
    "WOH.ORDER_SOURCE, WOH.ORDER_TYPE, WOH.PART_ID, P.FULL_NAME, WOH.PART_KOHT_ID, PK.NIMI AS "
    "PART_KOHT_NIMI, "
    "WOH.ISIK_ID, I.KOGUNIMI AS ISIK_NIMI, WOH.MAKSE_T_ID, MT.NIMI AS MAKSE_T_NIMI, MT.ETTEMAKSU_PROTSENT, "
    "ROUNDCENT(WOH.KOIK_KOKKU * MT.ETTEMAKSU_PROTSENT / 100) AS ETTEMAKSU_SUMMA, WOH.TARNE_T_ID, "
    "TT.NIMI AS TARNE_T_NIMI, WOH.HK_ID, HK.NIMI AS HK_NIMI, WOH.VAL_KOOD, WOH.KAUBAD_KOKKU, "
    "WOH.KOKKU_KM_TA, "
    "WOH.KAIBEMAKS, WOH.YMARDUS, WOH.KOIK_KOKKU, WOH.MAKSTUD, WOH.SELGITUS, WOH.INVOICE_REQUIRED, "
    "WOH.W_TRANSPORT_METHODS_ID, WTM.NAME AS W_TRANSPORT_METHOD_NAME, WOH.TRANSPORT_NOTES, "
    "WOH.ADDITIONAL_ID, "
    "WOH.TARNETAHTAEG, WOH.LAHTE_LADU, WOH.SIHT_LADU, WOH.REA_HINNAD_KMGA, WOH.LAST_MODIFIED, "
    "WOH.L_DOK_HEAD_ID, LD.DOK_NR AS L_DOK_NR, LD.STATE AS L_DOK_STATE, WOH.ETTEM_L_DOK_HEAD_ID, "
    "ED.DOK_NR AS ETTEM_L_DOK_NR, ED.STATE AS ETTEM_L_DOK_STATE, WOT.TEH_LIIK_KOOD, T1.TEH_LIIK_NIMI, "
    "WOT.ETTEM_TEH_LIIK_KOOD, T2.TEH_LIIK_NIMI AS ETTEM_TEH_LIIK_NIMI, WOT.TEH_LIIK_KOOD_KM, "
    "T3.TEH_LIIK_NIMI AS TEH_LIIK_NIMI_KM, WOT.ETTEM_TEH_LIIK_KOOD_KM, T4.TEH_LIIK_NIMI AS "
    "ETTEM_TEH_LIIK_NIMI_KM, "
    "WOT.TELL_NR_TO_DOK_NR, WOT.TELL_NR_TO_ETTEM_DOK_NR, WOT.DOK_NR_PREFIKS, "
    "WOT.ORDER_SOURCE_TO_DOK_NR_PREFIX "
    "FROM W_ORDER_HEAD WOH "
    "LEFT JOIN PARTNER P ON P.PART_ID = WOH.PART_ID "
    "LEFT JOIN PARTNER_KOHT PK ON PK.PART_KOHT_ID = WOH.PART_KOHT_ID "
    "LEFT JOIN ISIKUD_VIEW I ON I.ISIK_ID = WOH.ISIK_ID "
    "LEFT JOIN MAKSE_T MT ON MT.MAKSE_T_ID = WOH.MAKSE_T_ID "
    "LEFT JOIN TARNE_T TT ON TT.TARNE_T_ID = WOH.TARNE_T_ID "
    "LEFT JOIN HK_PAIS HK ON HK.HK_ID = WOH.HK_ID "
    "LEFT JOIN W_TRANSPORT_METHODS WTM ON WTM.W_TRANSPORT_METHODS_ID = WOH.W_TRANSPORT_METHODS_ID "
    "LEFT JOIN L_DOK_HEAD LDH ON LDH.L_DOK_HEAD_ID = WOH.L_DOK_HEAD_ID "
    "LEFT JOIN L_DOK_HEAD LD ON LD.DOK_NR = LDH.DOK_NR AND LD.DOK_TYYP_KOOD = LDH.DOK_TYYP_KOOD "
    "AND LD.STATE IN (0, 2, 5) "
    "LEFT JOIN L_DOK_HEAD EDH ON EDH.L_DOK_HEAD_ID = WOH.ETTEM_L_DOK_HEAD_ID "
    "LEFT JOIN L_DOK_HEAD ED ON ED.DOK_NR = EDH.DOK_NR AND ED.DOK_TYYP_KOOD = EDH.DOK_TYYP_KOOD "
    "AND ED.STATE IN (0, 2, 5) "
    "LEFT JOIN W_ORDER_TYPES WOT ON (WOT.ORDER_TYPE = WOH.ORDER_TYPE) "
    "OR (WOH.ORDER_TYPE IS NULL AND WOT.KASUTA_VAIKIMISI = 1) "
    "LEFT JOIN TEH_LIIK T1 ON T1.TEH_LIIK_KOOD = WOT.TEH_LIIK_KOOD "
    "LEFT JOIN TEH_LIIK T2 ON T2.TEH_LIIK_KOOD = WOT.ETTEM_TEH_LIIK_KOOD "
    "LEFT JOIN TEH_LIIK T3 ON T3.TEH_LIIK_KOOD = WOT.TEH_LIIK_KOOD_KM "
    "LEFT JOIN TEH_LIIK T4 ON T4.TEH_LIIK_KOOD = WOT.ETTEM_TEH_LIIK_KOOD_KM";

// The row's contract, project and classifiers fall back to the item's own.
const char* const kItemsSelect =
    "SELECT WOI.W_ORDER_ITEM_ID, WOI.W_ORDER_HEAD_ID, WOI.REA_NR, WOI.ART_ID, WOI.LISASTR, A.YHIK, "
    "WOI.KOGUS, "
    "WOI.HIND, WOI.KOKKU, WOI.SOODUSTUS, WOI.KOKKU_SOOD, WOI.KM_MAKSUST, WOI.KM_ID, WOI.HIND_KM, "
    "WOI.KOKKU_KM, "
    "WOI.KOKKU_SOOD_KM, WOI.LAHTE_LADU, WOI.SIHT_LADU, COALESCE(WOI.LEPING_ID, A.LEPING_ID) AS LEPING_ID, "
    "COALESCE(WOI.PROJEKT_ID, A.PROJEKT_ID) AS PROJEKT_ID, COALESCE(WOI.OBJKL_KOOD, A.OBJKL_KOOD) AS "
    "OBJKL_KOOD, "
    "COALESCE(WOI.OBJKL_KOOD_2, A.OBJKL_KOOD_2) AS OBJKL_KOOD_2, "
    "COALESCE(WOI.OBJKL_KOOD_3, A.OBJKL_KOOD_3) AS OBJKL_KOOD_3 "
    "FROM W_ORDER_ITEMS WOI LEFT JOIN ARTIKKEL A ON A.ART_ID = WOI.ART_ID "
    "WHERE WOI.W_ORDER_HEAD_ID = :W_ORDER_HEAD_ID ORDER BY WOI.REA_NR, WOI.W_ORDER_ITEM_ID";

// The bank is the account's, else the one of the method's payment term.
const char* const kPaymentsSelect =
    "SELECT WOP.W_ORDER_PAYMENTS_ID, WOP.W_ORDER_HEAD_ID, WOP.PAYMENT_TIME, WOP.AMOUNT, WOP.VAL_KOOD, "
    "WOP.PAYMENT_METHODS_ID, WPM.NAME, WOP.BANK_REF, WOP.END_TO_END_ID, WOP.PAYMENT_DESCR, "
    "WPM.PAYMENT_DESCR_TEMPLATE, COALESCE(NULLIF(TRIM(K.IBAN), ''), K.PKONTO_NR) AS PKONTO_NR, "
    "COALESCE(K.PANK_ID, MT.PANK_ID) AS PANK_ID, COALESCE(PA.PANGA_NIMI, PM.PANGA_NIMI) AS PANGA_NIMI "
    "FROM W_ORDER_PAYMENTS WOP LEFT JOIN W_PAYMENT_METHODS WPM ON WPM.PAYMENT_METHODS_ID = "
    "WOP.PAYMENT_METHODS_ID "
    "LEFT JOIN PANGAKONTOD K ON K.PKONTO_ID = WPM.PKONTO_ID LEFT JOIN PANGAD PA ON PA.PANK_ID = K.PANK_ID "
    "LEFT JOIN MAKSE_T MT ON MT.MAKSE_T_ID = WPM.MAKSE_T_ID LEFT JOIN PANGAD PM ON PM.PANK_ID = MT.PANK_ID "
    "WHERE WOP.W_ORDER_HEAD_ID = :W_ORDER_HEAD_ID ORDER BY WOP.PAYMENT_TIME, WOP.W_ORDER_PAYMENTS_ID";

// The parameter has the name of the orders' key column. No value is set for it by hand; the
// constructor ties the dataset to the current order through setMasterSource, as it does for items
// and payments.
const char* const kVatSelect =
    "SELECT W_ORDER_VAT_ID, W_ORDER_HEAD_ID, KM_ID, ALUNE_SUMMA, MAKSU_SUMMA FROM W_ORDER_VAT "
    "WHERE W_ORDER_HEAD_ID = :W_ORDER_HEAD_ID";

// A link alone is not enough. The join finds versions in state 0, 2 or 5, so a linked document
// without one has a null number, which reads as 0 and counts as missing. Id 17 with number 240
// exists in state 0 or 5, but not in state 2, which lets a new document be made.
bool docExists(DataSet& ds, const char* id, const char* nr, const char* state) {
    if (!ds.isActive() || ds.isEmpty())
        return false;
    return ds.value(QString::fromLatin1(id)).toInt() > 0 && ds.value(QString::fromLatin1(nr)).toInt() > 0 &&
           ds.value(QString::fromLatin1(state)).toInt() != 2;
}

// The type's name, the one with VAT when the plain one is missing, else the caption.
QString typeName(DataSet& ds, const char* plain, const char* km, const QString& caption) {
    if (!ds.isActive() || ds.isEmpty())
        return caption;
    const QString p = ds.value(QString::fromLatin1(plain)).toString().trimmed();
    if (!p.isEmpty())
        return p;
    // Reached when the plain name is null or blank. An order whose type was not found has neither
    // name and gets the caption.
    const QString k = ds.value(QString::fromLatin1(km)).toString().trimmed();
    return k.isEmpty() ? caption : k;
}

} // namespace

// The numbers are those stored in ORDER_STATE, which the search conditions and Buttons() also
// test. An unknown state shows as its number, 7 as "7", rather than as an empty text.
QString OrderStateText(int state) {
    switch (state) {
    case 0:
        return _("Uus");
    case 1:
        return _("Ettemaksu ootel");
    case 2:
        return _("Täidetud");
    case 3:
        return _("Ära jäänud");
    default:
        return QString::number(state);
    }
}

// ladu may be null: it is used just to show VAT codes, and the raw id is shown without it.
TdmVeebiPoeTellimused::TdmVeebiPoeTellimused(zq::db::Database& firma, zq::ledger::TdmLaduMainData* ladu)
    : m_ladu(ladu)
    , m_tr(std::make_unique<zq::db::Transaction>(firma, zq::db::TransactionOptions::readCommittedNoWait())) {
    m_orders = std::make_unique<QueryDataSet>(*m_tr, QString::fromLatin1(kOrdersSelect));
    m_orders->setObjectName(QStringLiteral("qOrders"));
    // Only the link, state and reference number are written, by key.
    zq::db::UpdateSql sql;
    // An update writes all four columns, so the ones SetOrderDocument has not changed go back with
    // the values the row already holds. A further column made editable must be added here or its
    // change is not stored.
    sql.modifySql =
        QStringLiteral("UPDATE W_ORDER_HEAD SET L_DOK_HEAD_ID = :L_DOK_HEAD_ID, ORDER_STATE = :ORDER_STATE, "
                       "ETTEM_L_DOK_HEAD_ID = :ETTEM_L_DOK_HEAD_ID, ADDITIONAL_ID = :ADDITIONAL_ID "
                       "WHERE W_ORDER_HEAD_ID = :OLD_W_ORDER_HEAD_ID");
    m_orders->setUpdateSql(sql);
    m_ordersSource = std::make_unique<zq::db::DataSource>(m_orders.get());
    m_items = std::make_unique<QueryDataSet>(*m_tr, QString::fromLatin1(kItemsSelect));
    m_items->setObjectName(QStringLiteral("qItems"));
    m_payments = std::make_unique<QueryDataSet>(*m_tr, QString::fromLatin1(kPaymentsSelect));
    m_payments->setObjectName(QStringLiteral("qPayments"));
    m_vat = std::make_unique<QueryDataSet>(*m_tr, QString::fromLatin1(kVatSelect));
    m_vat->setObjectName(QStringLiteral("qVat"));
    // Ties the details to the current order. They are not opened here but in the orders'
    // afterOpen, when there is a result to follow.
    for (QueryDataSet* detail : {m_items.get(), m_payments.get(), m_vat.get()})
        detail->setMasterSource(m_ordersSource.get());
    // Runs at each open, so the labels, formats and text handlers are set again after Search and
    // Reopen alike.
    m_orders->afterOpen = [this](DataSet& d) {
        const auto label = [&d](const char* name, const QString& text) {
            // A name that the result lacks is skipped here.
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setDisplayLabel(text);
        };
        label("W_ORDER_HEAD_ID", QStringLiteral("ID"));
        label("VAL_KOOD", QStringLiteral("VAL"));
        label("ETTEMAKSU_PROTSENT", QStringLiteral("ETTEMAKSU_%"));
        label("W_TRANSPORT_METHOD_NAME", QStringLiteral("TRANSPORT_METHOD"));
        label("ADDITIONAL_ID", QStringLiteral("ViiteNumber"));
        label("TARNETAHTAEG", QStringLiteral("TarneTähtaeg"));
        // Hidden from display but still needed: TVeebiPoeRun reads the numbering flags, the prefix
        // and the ids from these fields when it fills a document's head.
        for (const char* hidden :
             {"MAKSE_T_ID", "W_TRANSPORT_METHODS_ID", "TARNE_T_ID", "PART_KOHT_ID", "ISIK_ID", "HK_ID",
              "TELL_NR_TO_DOK_NR", "TELL_NR_TO_ETTEM_DOK_NR", "DOK_NR_PREFIKS"})
            d.fieldByName(QString::fromLatin1(hidden)).setVisible(false);
        for (const char* amount : {"KAUBAD_KOKKU", "KOKKU_KM_TA", "KAIBEMAKS", "YMARDUS", "KOIK_KOKKU",
                                   "MAKSTUD", "ETTEMAKSU_SUMMA"})
            d.fieldByName(QString::fromLatin1(amount)).setDisplayFormat(QStringLiteral("#,##0.00"));
        // The name is given just for display; otherwise the text is the stored number. State 1
        // shows as "Ettemaksu ootel" but reads as "1", and a null is empty in both cases.
        d.fieldByName(QStringLiteral("ORDER_STATE")).onGetText = [](zq::db::Field& f, QString& t,
                                                                    bool display) {
            t = f.isNull() ? QString() : display ? OrderStateText(f.asInteger()) : f.asString();
        };
        d.fieldByName(QStringLiteral("REA_HINNAD_KMGA")).onGetText = [](zq::db::Field& f, QString& t,
                                                                        bool display) {
            t = f.isNull() ? QString() : display ? (f.asInteger() > 0 ? _("Jah") : _("Ei")) : f.asString();
        };
        // The last step of opening: from here the details follow the order at the cursor.
        for (QueryDataSet* detail : {m_items.get(), m_payments.get(), m_vat.get()})
            detail->open();
    };
    // The details go first, while the master they depend on is still open. This covers closing
    // from Search, Reopen and the destructor, so none of them has to close the details itself.
    m_orders->beforeClose = [this](DataSet&) {
        for (QueryDataSet* detail : {m_items.get(), m_payments.get(), m_vat.get()})
            detail->close();
    };
    m_items->afterOpen = [this](DataSet& d) {
        d.fieldByName(QStringLiteral("W_ORDER_HEAD_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("KM_ID")).onGetText = [this](zq::db::Field& f, QString& t,
                                                                  bool display) {
            // The condition is display && m_ladu: the VAT code is looked up for display when the
            // warehouse data is there, and in other cases the id itself is the text.
            t = f.isNull() ? QString() : display && m_ladu ? m_ladu->GetKMKood(f.asInteger()) : f.asString();
        };
        const auto label = [&d](const char* name, const QString& text) {
            d.fieldByName(QString::fromLatin1(name)).setDisplayLabel(text);
        };
        label("YHIK", QStringLiteral("Ühik"));
        label("HIND_KM", QStringLiteral("HIND_KMga"));
        label("KOKKU_KM", QStringLiteral("KOKKU_KMga"));
        label("KOKKU_SOOD_KM", QStringLiteral("KOKKU_SOOD_KMga"));
        label("W_ORDER_ITEM_ID", QStringLiteral("ITEM_ID"));
        for (const char* amount : {"HIND", "KOKKU", "SOODUSTUS", "KOKKU_SOOD", "KM_MAKSUST", "HIND_KM",
                                   "KOKKU_KM", "KOKKU_SOOD_KM"})
            d.fieldByName(QString::fromLatin1(amount)).setDisplayFormat(QStringLiteral("#,##0.00"));
        // Quantities get three decimals, unlike the amounts above with two.
        d.fieldByName(QStringLiteral("KOGUS")).setDisplayFormat(QStringLiteral("#,##0.000"));
    };
    m_payments->afterOpen = [](DataSet& d) {
        d.fieldByName(QStringLiteral("NAME")).setDisplayLabel(QStringLiteral("PAYMENT_METHOD"));
        // PANK_ID and the description template are hidden but stay in the query, because fillHead
        // of the run takes the bank and the payment text from them.
        for (const char* hidden :
             {"W_ORDER_PAYMENTS_ID", "W_ORDER_HEAD_ID", "PANK_ID", "PAYMENT_DESCR_TEMPLATE"})
            d.fieldByName(QString::fromLatin1(hidden)).setVisible(false);
        d.fieldByName(QStringLiteral("AMOUNT")).setDisplayFormat(QStringLiteral("#,##0.00"));
    };
}

// Closing the orders also closes the details through beforeClose, so the datasets are shut before
// their transaction ends. SetOrderDocument commits with the transaction kept open, so it can still
// be active here and needs this last commit.
TdmVeebiPoeTellimused::~TdmVeebiPoeTellimused() {
    if (m_orders->isActive())
        m_orders->close();
    if (m_tr->isActive())
        m_tr->commit();
}

// Builds the whole statement from the filter without touching the datasets. Conditions are
// collected first and joined at the end, so that the first gets "where" and the later ones "and"
// whichever of them are present.
QString TdmVeebiPoeTellimused::BuildSearchSql(const TVeebiTellimusFilter& f) {
    using zq::util::FilterExprToSql;
    QStringList conditions;
    // Indexed by seisund: 0 sets no condition, 1 takes both open states, and 2 to 5 take the state
    // two lower, so 4 finds state 2. A value outside 1 to 5 adds nothing, which also keeps the
    // null entry from being read.
    static const char* const states[] = {nullptr,
                                         "WOH.ORDER_STATE BETWEEN 0 AND 1",
                                         "WOH.ORDER_STATE = 0",
                                         "WOH.ORDER_STATE = 1",
                                         "WOH.ORDER_STATE = 2",
                                         "WOH.ORDER_STATE = 3"};
    if (f.seisund > 0 && f.seisund < 6)
        conditions << QString::fromLatin1(states[f.seisund]);
    // 1 finds orders whose prepayment is not yet covered, 2 those where it is. A total of 200 at
    // 30 % needs 60: with 50 paid the order is found by 1, with 60 paid by 2. Without a percentage
    // the comparison is null in SQL, so such an order is found by neither.
    if (f.ettemaksTaidetud == 1)
        conditions << QStringLiteral("ROUNDCENT(WOH.KOIK_KOKKU * MT.ETTEMAKSU_PROTSENT / 100) > WOH.MAKSTUD");
    else if (f.ettemaksTaidetud == 2)
        conditions << QStringLiteral(
            "ROUNDCENT(WOH.KOIK_KOKKU * MT.ETTEMAKSU_PROTSENT / 100) <= WOH.MAKSTUD");
    // Adds a named parameter, not the value. Search must set it under the same partId > 0 test.
    if (f.partId > 0)
        conditions << QStringLiteral("WOH.PART_ID = :PART_ID");
    // A blank criterion gives no condition. The parentheses keep an "or" inside one criterion from
    // reaching over the "and" that joins it to the others.
    const auto criteria = [&conditions](const QString& text, const char* column, int kind) {
        const QString c = FilterExprToSql(text.trimmed(), QString::fromLatin1(column), true, kind);
        if (!c.isEmpty())
            conditions << QStringLiteral("(") + c + QStringLiteral(")");
    };
    criteria(f.kuupaev, "WOH.DOK_KUUP", zq::util::fvkDate);
    criteria(f.viitenr, "WOH.ADDITIONAL_ID", zq::util::fvkText);
    criteria(f.dokNr, "WOH.DOK_NR", zq::util::fvkText);
    QStringList lines{QString::fromLatin1(kOrdersSelect)};
    for (int i = 0; i < conditions.size(); ++i)
        lines << (i == 0 ? QStringLiteral("where ") : QStringLiteral("and ")) + conditions[i];
    // The id as second key gives orders of one day a fixed sequence and puts the two rows of an
    // order listed for two default types next to each other.
    lines << QStringLiteral("order by WOH.DOK_KUUP, WOH.W_ORDER_HEAD_ID");
    return lines.join(QLatin1Char('\n'));
}

void TdmVeebiPoeTellimused::Search(const TVeebiTellimusFilter& filter) {
    if (m_orders->isActive())
        m_orders->close();
    // A bad criterion leaves the list closed.
    const QString sql = BuildSearchSql(filter);
    m_orders->setSql(sql);
    // The same test as in BuildSearchSql, so the parameter is set exactly when the statement has
    // it.
    if (filter.partId > 0)
        m_orders->setParam(QStringLiteral("PART_ID"), filter.partId);
    m_orders->open();
}

// Runs the current statement again, which before any Search is the plain select of all orders. The
// order's id is taken before closing, as the row is gone afterwards. An order that no longer meets
// the filter is not in the new list, so callers can't count on standing on the same order.
void TdmVeebiPoeTellimused::Reopen() {
    const QVariant at = HasOrder() ? m_orders->value(QStringLiteral("W_ORDER_HEAD_ID")) : QVariant();
    if (m_orders->isActive())
        m_orders->close();
    m_orders->open();
    if (at.isValid())
        m_orders->locate(QStringLiteral("W_ORDER_HEAD_ID"), at);
}

void TdmVeebiPoeTellimused::RefreshCurrent() {
    // The joined document numbers and states come with the whole row, so
    // the list is read again and the current order found.
    Reopen();
}

// A closed dataset is tested first, so this can be asked before any Search and after one that
// failed.
bool TdmVeebiPoeTellimused::HasOrder() const {
    return m_orders->isActive() && !m_orders->isEmpty();
}

// -1 stands for no current order and is none of the stored states. A null state reads as 0 and so
// counts as a new order.
int TdmVeebiPoeTellimused::State() const {
    return HasOrder() ? m_orders->value(QStringLiteral("ORDER_STATE")).toInt() : -1;
}

bool TdmVeebiPoeTellimused::LDokExists() const {
    return docExists(*m_orders, "L_DOK_HEAD_ID", "L_DOK_NR", "L_DOK_STATE");
}

bool TdmVeebiPoeTellimused::EttemLDokExists() const {
    return docExists(*m_orders, "ETTEM_L_DOK_HEAD_ID", "ETTEM_L_DOK_NR", "ETTEM_L_DOK_STATE");
}

// Zero without an order, so the test for a positive sum in Buttons() fails then.
zq::Decimal TdmVeebiPoeTellimused::EttemaksuSumma() const {
    return HasOrder() ? m_orders->fieldByName(QStringLiteral("ETTEMAKSU_SUMMA")).asDecimal() : zq::Decimal();
}

// Works out what can be done with the current order from its state and its two documents. An
// existing document keeps its button on, since the same button then opens it.
TOrderButtons TdmVeebiPoeTellimused::Buttons() const {
    TOrderButtons b;
    const int state = State();
    const bool ldok = LDokExists(), ettem = EttemLDokExists();
    b.ettemLaekunud = state == 0 || state == 1;
    // The caption names what ToggleEttemaks would do next: from state 0 the order goes to waiting,
    // from state 1 back. In other states the button is off and the second caption stays.
    if (state == 0) {
        b.ettemLaekunudCaption = _("Ettemaksu ootele");
        b.ettemLaekunudHint = _("Pane tellimus ettemaksu ootele");
    } else {
        b.ettemLaekunudCaption = _("Ettem. laekunud");
        b.ettemLaekunudHint = _("Märgi ettemaks laekunud");
    }
    // On for an existing notice, for a prepayment sum above zero unless the order is in state 3,
    // and in state 1 whatever the sum.
    b.ettemaksuteade = ettem || (EttemaksuSumma() > zq::Decimal() && state != 3) || state == 1;
    // Without a document, states 1 and 3 block the issue. With no current order the state is -1
    // and this comes out true, so a caller must ask HasOrder() as well, as canIssue() of the run
    // does.
    b.kaubaValjastus = ldok || (state != 3 && state != 1);
    // Off without an order, and for a fulfilled order whose goods issue exists. In state 3 it
    // stays on, because AraJaanudNewState then gives the way back.
    b.araJaanud = state >= 0 && !(state == 2 && ldok);
    const QString ettemName =
        typeName(*m_orders, "ETTEM_TEH_LIIK_NIMI", "ETTEM_TEH_LIIK_NIMI_KM", _("Ettemaksuteade"));
    const QString valjName = typeName(*m_orders, "TEH_LIIK_NIMI", "TEH_LIIK_NIMI_KM", _("Kauba väljastus"));
    b.ettemaksuteadeHint = _("Koosta / ava '") + ettemName + QStringLiteral("'");
    b.kaubaValjastusHint = _("Koosta / ava '") + valjName + QStringLiteral("'");
    b.valjastaKoikHint = _("Koosta '") + valjName + _("' kõigile tellimustele");
    return b;
}

// Writes to the order at the cursor, so the caller must not have moved it since the document was
// made. kind picks the link column and is also stored as the new ORDER_STATE, so its values have
// to be order states. With dokId 0 the links are left alone and the call just changes the state,
// which is how ToggleEttemaks uses it.
void TdmVeebiPoeTellimused::SetOrderDocument(int kind, int dokId, const QString& viitenr) {
    QueryDataSet& o = *m_orders;
    if (!HasOrder())
        return;
    o.edit();
    try {
        if (dokId > 0)
            o.setValue(kind == int(TOrderDocKind::KaubaValjastus) ? QStringLiteral("L_DOK_HEAD_ID")
                                                                  : QStringLiteral("ETTEM_L_DOK_HEAD_ID"),
                       dokId);
        // A reference number is filled in just when the order has none; one that came with the
        // order is not replaced.
        if (!viitenr.trimmed().isEmpty() &&
            o.value(QStringLiteral("ADDITIONAL_ID")).toString().trimmed().isEmpty())
            o.setValue(QStringLiteral("ADDITIONAL_ID"), viitenr.trimmed());
        o.setValue(QStringLiteral("ORDER_STATE"), kind);
        o.post();
    } catch (...) {
        // The order stays as it was before the failed post.
        if (o.isEditing())
            o.cancel();
        throw;
    }
    // Makes the change permanent at once but keeps the transaction going, so the open list and its
    // details stay usable. It is reached after a successful post only; a failed one has been
    // rethrown above.
    m_tr->commitRetaining();
}

// Swaps states 0 and 1. In state 2 or 3, or with no order, it does nothing.
void TdmVeebiPoeTellimused::ToggleEttemaks() {
    const int state = State();
    if (state == 0 || state == 1)
        SetOrderDocument(state == 0 ? 1 : 0, 0, QString());
}

// Gives the state to change to and writes nothing. An order not in state 3 goes to 3. One in state
// 3 comes back as 1 if its prepayment notice exists, otherwise as 0. With no order the answer is
// also 3, so it means something just for a current order.
int TdmVeebiPoeTellimused::AraJaanudNewState() const {
    if (State() != 3)
        return 3;
    return EttemLDokExists() ? 1 : 0;
}

} // namespace zq::webshop
