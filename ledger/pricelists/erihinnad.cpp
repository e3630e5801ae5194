// A partner's special item prices, the delivery terms they are tied to and
// their history: the detail datasets of the partner and the rules that keep
// a row either a priced one or a discount one.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"

using namespace zq::util;

namespace zq::ledger::pricelists {

namespace {

// The item's rate in the company's country today prices the row with VAT.
const char* const kEriHinnadSelect =
    "SELECT E.PA_AR_ER_ID, E.PART_ID, E.PART_NIMI, E.ART_ID, A.NIMI AS ART_NIMI, A.YHIK, A.ON_AKTIIVNE, "
    "E.VAL_KOOD, E.HIND, CAST(E.HIND * (1 + COALESCE(AKM.MAAR, 0) / 100.0000) AS NUMERIC(18,4)) AS HIND_KM, "
    "E.SOODUSTUS, E.FIX_HIND, E.KEHTIV_ALATES, E.KEHTIV_KUNI, E.MAX_MAKSE_PAEVI, E.MIN_KOGUS, "
    "AKM.KM_ID, E.MADE, E.MADE_BY "
    "FROM PART_ART_ERIHIND E LEFT JOIN ARTIKKEL A ON A.ART_ID = E.ART_ID "
    "LEFT JOIN GET_ART_KM_MAAR(E.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) AKM ON 1 = 1";

// The columns written back. HIND is the price without VAT; HIND_KM is worked out by the query, so
// it can't be listed. MADE is here because the before-post rule writes it as null.
const char* const kEriHinnadColumns =
    "PA_AR_ER_ID;PART_ID;ART_ID;VAL_KOOD;HIND;SOODUSTUS;FIX_HIND;KEHTIV_ALATES;"
    "KEHTIV_KUNI;MAX_MAKSE_PAEVI;MIN_KOGUS;MADE";

const char* const kTarneTSelect =
    "SELECT T.PA_AR_ER_ID, T.TARNE_T_ID, TT.NIMI AS TARNE_T_NIMI, T.MADE, T.MADE_BY "
    "FROM PART_ART_ERIH_TARNE_T T LEFT JOIN TARNE_T TT ON TT.TARNE_T_ID = T.TARNE_T_ID";

// The history rows and the current ones side by side; LAST_CHANGE is when a
// row stopped holding, or was made when it still holds. A change ends the
// old version at the time the new one is stamped with: the ended one first.
const char* const kAjaluguSelect =
    "SELECT X.* FROM ("
    "SELECT H.PA_AR_ER_ID, H.PART_ID, H.PART_NIMI, H.ART_ID, A.NIMI AS ART_NIMI, A.YHIK, A.ON_AKTIIVNE, "
    "H.VAL_KOOD, H.HIND, "
    "CAST(H.HIND * (1 + COALESCE(AKM.MAAR, 0) / 100.0000) AS NUMERIC(18,4)) AS HIND_KM, H.SOODUSTUS, "
    "H.FIX_HIND, H.KEHTIV_ALATES, H.KEHTIV_KUNI, H.MAX_MAKSE_PAEVI, H.MIN_KOGUS, H.MADE, H.MADE_BY, "
    "0 AS KEHTIV, H.DELETED, H.DELETED_BY, COALESCE(H.DELETED, H.MADE) AS LAST_CHANGE "
    "FROM PART_ART_ERIHIND_HIST H LEFT JOIN ARTIKKEL A ON A.ART_ID = H.ART_ID "
    "LEFT JOIN GET_ART_KM_MAAR(H.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) AKM ON 1 = 1 "
    "WHERE H.PART_ID = :PART_ID "
    "UNION ALL "
    "SELECT E.PA_AR_ER_ID, E.PART_ID, E.PART_NIMI, E.ART_ID, A.NIMI, A.YHIK, A.ON_AKTIIVNE, E.VAL_KOOD, "
    "E.HIND, "
    "CAST(E.HIND * (1 + COALESCE(AKM.MAAR, 0) / 100.0000) AS NUMERIC(18,4)), E.SOODUSTUS, E.FIX_HIND, "
    "E.KEHTIV_ALATES, E.KEHTIV_KUNI, E.MAX_MAKSE_PAEVI, E.MIN_KOGUS, E.MADE, E.MADE_BY, "
    "1, CAST(NULL AS TIMESTAMP), CAST(NULL AS VARCHAR(31)), E.MADE "
    "FROM PART_ART_ERIHIND E LEFT JOIN ARTIKKEL A ON A.ART_ID = E.ART_ID "
    "LEFT JOIN GET_ART_KM_MAAR(E.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) AKM ON 1 = 1 "
    "WHERE E.PART_ID = :PART_ID) X ORDER BY X.ART_ID, X.LAST_CHANGE, X.KEHTIV";

// The ended delivery terms of a price and the current ones in one list, told apart by KEHTIV: 0
// ended, 1 current. The current half has no end, so typed nulls stand in for DELETED and
// DELETED_BY. Both halves must keep the same columns in the same order, as UNION ALL matches them
// by position.
const char* const kTarneTAjalSelect =
    "SELECT X.* FROM ("
    "SELECT H.PA_AR_ER_ID, H.TARNE_T_ID, TT.NIMI AS TARNE_T_NIMI, H.MADE, H.MADE_BY, 0 AS KEHTIV, H.DELETED, "
    "H.DELETED_BY FROM PART_ART_ERIH_TARNE_T_HIST H LEFT JOIN TARNE_T TT ON TT.TARNE_T_ID = H.TARNE_T_ID "
    "WHERE H.PA_AR_ER_ID = :PA_AR_ER_ID "
    "UNION ALL "
    "SELECT T.PA_AR_ER_ID, T.TARNE_T_ID, TT.NIMI, T.MADE, T.MADE_BY, 1, CAST(NULL AS TIMESTAMP), "
    "CAST(NULL AS VARCHAR(31)) FROM PART_ART_ERIH_TARNE_T T LEFT JOIN TARNE_T TT ON TT.TARNE_T_ID = "
    "T.TARNE_T_ID "
    "WHERE T.PA_AR_ER_ID = :PA_AR_ER_ID) X ORDER BY X.MADE, X.PA_AR_ER_ID";

// For columns that come from a join or a formula. They can be set in the row, by code or by
// typing, but aren't written to the table: KM_ID has to be settable for the VAT price to follow
// the item.
void setComputed(zq::db::DataSet& ds, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
        f.setReadOnly(false);
        f.setUpdatable(false);
    }
}

} // namespace

// Builds two master-detail pairs, both under the current partner: the prices with their delivery
// terms, and the history with the terms of its rows. Each upper dataset opens and closes its lower
// one. The data source of an upper dataset has to be made before the lower one is tied to it,
// while the open and close handlers may name a dataset made further down, since they run only
// later.
void TdmHinnakirjad::createEriHinnadDatasets() {
    using zq::db::DataSet;
    using zq::db::Field;

    zq::db::QueryDataSet& hinnad =
        newDataSet(m_quPartnEriHinnad, QString::fromLatin1(kEriHinnadSelect) +
                                           QStringLiteral(" WHERE E.PART_ID = :PART_ID ORDER BY E.ART_ID"));
    hinnad.setObjectName(QStringLiteral("quPartnEriHinnad"));
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("PART_ART_ERIHIND"), QString::fromLatin1(kEriHinnadColumns),
                               QStringLiteral("PA_AR_ER_ID"), zq::db::RefreshStatement::None);
    upd.refreshSql =
        QString::fromLatin1(kEriHinnadSelect) + QStringLiteral(" WHERE E.PA_AR_ER_ID = :PA_AR_ER_ID");
    hinnad.setUpdateSql(upd);
    hinnad.setGeneratorField({QStringLiteral("PA_AR_ER_ID"), QStringLiteral("GEN_PART_ART_ERIHIND_ID"), 1,
                              zq::db::GeneratorApply::OnPost});
    hinnad.setMasterSource(&m_partners.dsPartner());
    // The country of the rate is the company's; the window that opens the
    // rows has no other to give.
    hinnad.beforeOpen = [this](DataSet& d) {
        // Set at each opening, before the query runs: the join that finds the VAT rate takes the
        // country as a parameter.
        static_cast<zq::db::QueryDataSet&>(d).setParam(QStringLiteral("VAIKIMISI_RIIK"),
                                                       m_dm.GetFirRiigiKood().trimmed());
    };
    hinnad.onNewRecord = [this](DataSet& d) { quPartnEriHinnadNewRecord(d); };
    hinnad.beforeInsert = [this](DataSet& d) { detailBeforeChange(d); };
    hinnad.beforeEdit = [this](DataSet& d) { detailBeforeChange(d); };
    hinnad.beforeDelete = [this](DataSet& d) { detailBeforeChange(d); };
    hinnad.beforePost = [this](DataSet& d) { quPartnEriHinnadBeforePost(d); };
    hinnad.afterOpen = [this](DataSet& d) {
        setComputed(d, {"ART_NIMI", "YHIK", "ON_AKTIIVNE", "HIND_KM", "KM_ID", "PART_NIMI"});
        // setComputed has just lifted the read-only mark from every name in its list; the
        // partner's name gets it back, so this line has to come after that call.
        d.fieldByName(QStringLiteral("PART_NIMI")).setReadOnly(true);
        for (const char* name : {"PA_AR_ER_ID", "PART_ID", "KM_ID", "MADE", "MADE_BY"})
            d.fieldByName(QString::fromLatin1(name)).setVisible(false);
        for (const char* name : {"HIND", "SOODUSTUS", "MIN_KOGUS", "MAX_MAKSE_PAEVI"})
            d.fieldByName(QString::fromLatin1(name)).onSetText = [this](Field& f, const QString& text) {
                OnNumericFieldSetText(f, text);
            };
        for (const char* name : {"KEHTIV_ALATES", "KEHTIV_KUNI"})
            d.fieldByName(QString::fromLatin1(name)).onSetText = [this](Field& f, const QString& text) {
                OnDateFieldSetText(f, text);
            };
        for (const char* name : {"ART_ID", "ART_NIMI", "VAL_KOOD"})
            d.fieldByName(QString::fromLatin1(name)).onSetText = [this](Field& f, const QString& text) {
                OnSetInputTextCheck(f, text);
            };
        // A typed price with VAT isn't put into HIND_KM directly: the handler works out HIND, and
        // HIND's rule fills HIND_KM.
        d.fieldByName(QStringLiteral("HIND_KM")).onSetText = [this](Field& f, const QString& text) {
            quPartnEriHinnadHIND_KMSetText(f, text);
        };
        // A new item sets off a chain: ART_ID's rule writes KM_ID, and KM_ID's rule, the same as
        // HIND's, works out the price with VAT.
        d.fieldByName(QStringLiteral("ART_ID")).onChange = [this](Field& f) {
            quPartnEriHinnadART_IDChange(f);
        };
        for (const char* name : {"HIND", "KM_ID"})
            d.fieldByName(QString::fromLatin1(name)).onChange = [this](Field& f) {
                quPartnEriHinnadHINDChange(f);
            };
        d.fieldByName(QStringLiteral("SOODUSTUS")).onChange = [this](Field& f) {
            quPartnEriHinnadSOODUSTUSChange(f);
        };
        if (!m_quPartnEriHTarneTing->isActive())
            m_quPartnEriHTarneTing->open();
    };
    hinnad.afterClose = [this](DataSet&) {
        if (m_quPartnEriHTarneTing->isActive())
            m_quPartnEriHTarneTing->close();
    };
    newDataSource(m_dsPartnEriHinnad, hinnad);

    zq::db::QueryDataSet& tarne = newDataSet(
        m_quPartnEriHTarneTing, QString::fromLatin1(kTarneTSelect) +
                                    QStringLiteral(" WHERE T.PA_AR_ER_ID = :PA_AR_ER_ID ORDER BY TT.NIMI"));
    tarne.setObjectName(QStringLiteral("quPartnEriHTarneTing"));
    zq::db::UpdateSql tupd = zq::db::tableUpdateSql(
        QStringLiteral("PART_ART_ERIH_TARNE_T"), QStringLiteral("PA_AR_ER_ID;TARNE_T_ID;MADE"),
        QStringLiteral("PA_AR_ER_ID;TARNE_T_ID"), zq::db::RefreshStatement::None);
    tupd.refreshSql = QString::fromLatin1(kTarneTSelect) +
                      QStringLiteral(" WHERE T.PA_AR_ER_ID = :PA_AR_ER_ID AND T.TARNE_T_ID = :TARNE_T_ID");
    tarne.setUpdateSql(tupd);
    tarne.setMasterSource(m_dsPartnEriHinnad);
    // The price row gets its id only when posted, so a term can take over the link only from a
    // price row that is already saved.
    tarne.onNewRecord = [](DataSet& d) {
        if (DataSet* master = d.masterDataSet(); master && master->isActive())
            d.setValue(QStringLiteral("PA_AR_ER_ID"), master->value(QStringLiteral("PA_AR_ER_ID")));
    };
    tarne.beforeInsert = [this](DataSet& d) { detailBeforeChange(d); };
    tarne.beforeEdit = [this](DataSet& d) { detailBeforeChange(d); };
    tarne.beforeDelete = [this](DataSet& d) { detailBeforeChange(d); };
    // The database stamps the row.
    tarne.beforePost = [](DataSet& d) {
        if (d.value(QStringLiteral("TARNE_T_ID")).isNull())
            throw EZQError(_("Tarnetingimus on määramata!"));
        d.setValue(QStringLiteral("MADE"), QVariant());
    };
    tarne.afterOpen = [this](DataSet& d) {
        setComputed(d, {"TARNE_T_NIMI"});
        for (const char* name : {"PA_AR_ER_ID", "MADE", "MADE_BY"})
            d.fieldByName(QString::fromLatin1(name)).setVisible(false);
        for (const char* name : {"TARNE_T_ID", "TARNE_T_NIMI"})
            d.fieldByName(QString::fromLatin1(name)).onSetText = [this](Field& f, const QString& text) {
                OnSetInputTextCheck(f, text);
            };
    };

    zq::db::QueryDataSet& ajalugu =
        newDataSet(m_quPartnEriHinnadAjalugu, QString::fromLatin1(kAjaluguSelect));
    ajalugu.setObjectName(QStringLiteral("quPartnEriHinnadAjalugu"));
    ajalugu.setReadOnly(true);
    ajalugu.setMasterSource(&m_partners.dsPartner());
    ajalugu.beforeOpen = [this](DataSet& d) {
        static_cast<zq::db::QueryDataSet&>(d).setParam(QStringLiteral("VAIKIMISI_RIIK"),
                                                       m_dm.GetFirRiigiKood().trimmed());
    };
    ajalugu.afterOpen = [this](DataSet&) {
        if (!m_quPartnEriHTarneTingAjal->isActive())
            m_quPartnEriHTarneTingAjal->open();
    };
    ajalugu.beforeClose = [this](DataSet&) {
        if (m_quPartnEriHTarneTingAjal->isActive())
            m_quPartnEriHTarneTingAjal->close();
    };
    newDataSource(m_dsPartnEriHinnadAjalugu, ajalugu);

    zq::db::QueryDataSet& tarneAjal =
        newDataSet(m_quPartnEriHTarneTingAjal, QString::fromLatin1(kTarneTAjalSelect));
    tarneAjal.setObjectName(QStringLiteral("quPartnEriHTarneTingAjal"));
    tarneAjal.setReadOnly(true);
    // The terms follow the history row by PA_AR_ER_ID alone, so versions of a price with the same
    // id show the same list.
    tarneAjal.setMasterSource(m_dsPartnEriHinnadAjalugu);
}

// The one source of the default for FIX_HIND, used for a new row, for a price entered in a row
// without the mark and before a post.
int TdmHinnakirjad::EriHindFixDefault() {
    return m_dm.Flags().HasLdrTeenus ? 1 : 0;
}

// A missing KM_ID reads as 0 and counts as a rate of zero, without asking GetKMMaar; the price
// with VAT then equals the price.
zq::Decimal TdmHinnakirjad::eriHindKMMaar(zq::db::DataSet& ds) {
    const int kmId = ds.value(QStringLiteral("KM_ID")).toInt();
    return kmId < 1 ? zq::Decimal() : GetKMMaar(kmId);
}

// The mark is set before it is known whether the row will hold a price or a discount; the
// discount's rule or the before-post rule clears it when there is no price.
void TdmHinnakirjad::quPartnEriHinnadNewRecord(zq::db::DataSet& ds) {
    if (zq::db::DataSet* master = ds.masterDataSet(); master && master->isActive())
        ds.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
    ds.setValue(QStringLiteral("FIX_HIND"), EriHindFixDefault());
}

// Looks up today's VAT rate of the item in the company's country. No item, or no rate found, gives
// 0. That 0 is also written over a null, which toInt() alone would take for equal.
void TdmHinnakirjad::quPartnEriHinnadART_IDChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString artId = field.value().toString().trimmed();
    int kmId = 0;
    if (!artId.isEmpty()) {
        const QVariant v = zq::db::selectValue(
            trBaasAndmed(), QStringLiteral("SELECT KM_ID FROM GET_ART_KM_MAAR(:A, :R, CURRENT_DATE)"),
            {{QStringLiteral("A"), artId}, {QStringLiteral("R"), m_dm.GetFirRiigiKood().trimmed()}});
        kmId = v.isValid() ? v.toInt() : 0;
    }
    // Written only when it differs: the rate's own rule then prices the row
    // with VAT again.
    if (ds.value(QStringLiteral("KM_ID")).toInt() != kmId || ds.value(QStringLiteral("KM_ID")).isNull())
        ds.setValue(QStringLiteral("KM_ID"), kmId);
}

// Runs for a change of HIND and of KM_ID, which is why the price is read from the row and not from
// the field passed in. A null price clears HIND_KM and leaves currency and discount alone, so a
// new item doesn't cost a discount row its discount.
void TdmHinnakirjad::quPartnEriHinnadHINDChange(zq::db::Field& field) {
    if (m_eriHindRules)
        return;
    zq::db::DataSet& ds = *field.dataSet();
    const QVariant hind = ds.value(QStringLiteral("HIND"));
    // While the flag is set, the rules of HIND and SOODUSTUS return at once, so the values written
    // here don't set them off again. It has to be reset on an exception too, or both rules would
    // stay silent from then on.
    m_eriHindRules = true;
    try {
        if (hind.isNull()) {
            ds.setValue(QStringLiteral("HIND_KM"), QVariant());
        } else {
            const std::optional<zq::Decimal> h = zq::Decimal::fromVariant(hind);
            const zq::Decimal p = eriHindKMMaar(ds);
            // With a rate of 22 the factor is 1 + 0.220000, so a price of 10 gives 12.20 with VAT.
            // The division keeps six places.
            const zq::Decimal kordaja = zq::Decimal::fromInt(1) + p.divided(zq::Decimal::fromInt(100), 6);
            ds.setValue(QStringLiteral("HIND_KM"), ((h ? *h : zq::Decimal()) * kordaja).toVariant());
            // A currency already in the row is kept. A blank one becomes the base currency of the
            // day the price starts, or of today when no start is set.
            if (ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed().isEmpty()) {
                const QDate alates = ds.value(QStringLiteral("KEHTIV_ALATES")).toDate();
                ds.setValue(QStringLiteral("VAL_KOOD"),
                            zq::maindata::TCurrency::GetBaasValuuta(alates.isValid() ? alates
                                                                                     : QDate::currentDate()));
            }
            // A row has a price or a discount, not both.
            if (!ds.value(QStringLiteral("SOODUSTUS")).isNull())
                ds.setValue(QStringLiteral("SOODUSTUS"), QVariant());
            if (ds.value(QStringLiteral("FIX_HIND")).isNull())
                ds.setValue(QStringLiteral("FIX_HIND"), EriHindFixDefault());
        }
    } catch (...) {
        m_eriHindRules = false;
        throw;
    }
    m_eriHindRules = false;
}

// Works back from a typed price with VAT to HIND. At a rate of 22, 12.20 / 1.22 gives 10.0000, and
// HIND's rule returns 12.20. Rounding to four places can show: 10.00 gives 8.1967, which comes
// back as 9.999974 before any rounding by the field. Blank text clears the price.
void TdmHinnakirjad::quPartnEriHinnadHIND_KMSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    if (text.trimmed().isEmpty()) {
        ds.setValue(QStringLiteral("HIND"), QVariant());
        return;
    }
    const double value = EvalNumberText(text);
    const double rate = eriHindKMMaar(ds).toDouble();
    // HIND keeps four places; its own rule works the price with VAT out
    // again from it.
    ds.setValue(QStringLiteral("HIND"), zq::Decimal::fromDouble(value / (1.0 + rate / 100.0), 4).toVariant());
}

void TdmHinnakirjad::quPartnEriHinnadSOODUSTUSChange(zq::db::Field& field) {
    // A cleared discount must not touch the price, so a null ends here.
    if (m_eriHindRules || field.value().isNull())
        return;
    zq::db::DataSet& ds = *field.dataSet();
    m_eriHindRules = true;
    try {
        // HIND's rule is held off by the flag, so it can't clear HIND_KM; that is why both are
        // cleared here. The currency stays in the row.
        ds.setValue(QStringLiteral("HIND"), QVariant());
        ds.setValue(QStringLiteral("HIND_KM"), QVariant());
        if (!ds.value(QStringLiteral("FIX_HIND")).isNull())
            ds.setValue(QStringLiteral("FIX_HIND"), QVariant());
    } catch (...) {
        m_eriHindRules = false;
        throw;
    }
    m_eriHindRules = false;
}

void TdmHinnakirjad::quPartnEriHinnadBeforePost(zq::db::DataSet& ds) {
    if (ds.value(QStringLiteral("ART_ID")).toString().trimmed().isEmpty())
        throw EZQError(_("Artikkel on määramata!"));
    // Only null means no price: 0 is a price too, and needs a currency.
    const bool hasHind = !ds.value(QStringLiteral("HIND")).isNull();
    if (hasHind && ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed().isEmpty())
        throw EZQError(_("Konkreetse erihinna korral tuleb määrata ka valuuta!"));
    const QDate alates = ds.value(QStringLiteral("KEHTIV_ALATES")).toDate();
    const QDate kuni = ds.value(QStringLiteral("KEHTIV_KUNI")).toDate();
    // Equal dates pass, as a price for one day. With either end open there is nothing to compare.
    if (alates.isValid() && kuni.isValid() && kuni < alates)
        throw EZQError(_("Erihind ei saa lõppeda enne, kui see hakkab kehtima!"));
    m_eriHindRules = true;
    try {
        // Clearing a price by hand doesn't clear its mark, as HIND's rule leaves FIX_HIND alone
        // for a null; a row saved without a price loses the mark here.
        if (!hasHind)
            ds.setValue(QStringLiteral("FIX_HIND"), QVariant());
        else if (ds.value(QStringLiteral("FIX_HIND")).isNull())
            ds.setValue(QStringLiteral("FIX_HIND"), EriHindFixDefault());
        // The database stamps the row.
        ds.setValue(QStringLiteral("MADE"), QVariant());
    } catch (...) {
        m_eriHindRules = false;
        throw;
    }
    m_eriHindRules = false;
}

} // namespace zq::ledger::pricelists
