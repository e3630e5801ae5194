/*
 * Lists special prices by one statement put together from a fixed head, a condition for each
 * filter value given, and a fixed order. readEriHinnadKoondFilter turns the typed texts into that
 * filter, and Open builds the statement, binds the values and sets up the grid columns. Conditions
 * and bindings are made in two separate passes over the same filter, so a new filter value needs a
 * change in both. The query reads in the module's own transaction, which stays in use from one
 * Open to the next.
 */
#include "registers/dmerihinnadkoond.h"

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::registers {

namespace {

// The conditions follow the placeholder; the delivery terms' names are
// joined with ";" and cut to the hundred characters of the column.
const char* const kKoondHead =
    "SELECT E.PA_AR_ER_ID, E.ART_ID, E.VAL_KOOD, E.PART_ID, E.HIND, E.FIX_HIND, E.SOODUSTUS, "
    "E.KEHTIV_ALATES, E.KEHTIV_KUNI, E.MAX_MAKSE_PAEVI, E.MIN_KOGUS, "
    "CAST(SUBSTRING((SELECT LIST(TT.NIMI, ';') FROM PART_ART_ERIH_TARNE_T T "
    "LEFT JOIN TARNE_T TT ON TT.TARNE_T_ID = T.TARNE_T_ID WHERE T.PA_AR_ER_ID = E.PA_AR_ER_ID) "
    "FROM 1 FOR 100) AS VARCHAR(100)) AS TARNETINGIMUSED, "
    "E.MADE, E.MADE_BY, A.NIMI AS ART_NIMI, A.YHIK, AKM.MAAR AS KM_MAAR, A.ON_AKTIIVNE, "
    "P.FULL_NAME AS PART_NIMI, "
    "CAST(E.HIND * (1 + COALESCE(AKM.MAAR, 0) / 100.0000) AS NUMERIC(18,4)) AS HIND_KM, "
    "P.DEF_SOODUSTUS, HK.NIMI AS DEF_HK_NIMI "
    "FROM PART_ART_ERIHIND E "
    "LEFT JOIN ARTIKKEL A ON A.ART_ID = E.ART_ID "
    "LEFT JOIN PARTNER P ON P.PART_ID = E.PART_ID "
    "LEFT JOIN HK_PAIS HK ON HK.HK_ID = P.DEF_HK_ID "
    "LEFT JOIN GET_ART_KM_MAAR(E.ART_ID, :VAIKIMISI_RIIK, CURRENT_DATE) AKM ON 1 = 1 "
    "WHERE 1 = 1";

// Starts with a blank because it is appended directly to the last condition.
const char* const kKoondOrder = " ORDER BY E.PART_ID, E.ART_ID, E.MADE";

} // namespace

// Each text is trimmed first, so one of blanks alone counts as empty. The date is checked before
// the partner and the first bad text throws, so the caller gets no half-filled filter.
TEriHinnadKoondFilter readEriHinnadKoondFilter(zq::maindata::TdmMainData& dm, const QString& kuupaev,
                                               const QString& partner, const QString& artikkel) {
    TEriHinnadKoondFilter f;
    const QString kuup = kuupaev.trimmed();
    if (!kuup.isEmpty()) {
        // An unreadable text and a value that is no real date are refused alike, and the message
        // repeats what was typed, not the normalised form.
        const std::optional<QDate> d = zq::util::TryParseDateText(dm.NormalizeDateText(kuup));
        if (!d || !d->isValid())
            throw zq::util::EZQError(_("Seisuga kuupäev ei ole korrektne: ") + kuup);
        f.seisuga = *d;
    }
    const QString part = partner.trimmed();
    if (!part.isEmpty()) {
        bool ok = false;
        // Accepts 12 but not 12a, 1.5 or a number too large for an int; zero and negative numbers
        // pass.
        const int id = part.toInt(&ok);
        if (!ok)
            throw zq::util::EZQError(_("Partneri kood peab olema täisarv: ") + part);
        f.partId = id;
    }
    // The item code is taken as text, without a check; an unknown one finds no rows.
    f.artId = artikkel.trimmed();
    return f;
}

// The query is built on the transaction, so m_trKoond must stay declared before m_quKoond. The
// statement is empty until Open sets it.
TdmEriHinnadKoond::TdmEriHinnadKoond(zq::maindata::TdmMainData& dm)
    : m_dm(dm)
    , m_trKoond(std::make_unique<zq::db::Transaction>(dm.GetFirmaBaas(),
                                                      zq::db::TransactionOptions::readCommittedNoWait()))
    , m_quKoond(std::make_unique<zq::db::QueryDataSet>(*m_trKoond, QString())) {
    m_quKoond->setObjectName(QStringLiteral("quEriHinnadKoond"));
    m_quKoond->setReadOnly(true);
}

// The dataset reads through the transaction, so it is closed before the commit.
TdmEriHinnadKoond::~TdmEriHinnadKoond() {
    m_quKoond->close();
    if (m_trKoond->isActive())
        m_trKoond->commit();
}

// Can be called again and again on the same dataset. With partner 7 as the sole filter value the
// statement ends in WHERE 1 = 1 AND E.PART_ID = :PART_ID and the order, with VAIKIMISI_RIIK and
// PART_ID bound.
void TdmEriHinnadKoond::Open(const TEriHinnadKoondFilter& f) {
    // The head ends in a condition that is true for every row, so each condition below can begin
    // with AND. Its HIND_KM adds the tax rate: a price of 10 at 20 percent gives 12.0000, and a
    // missing rate counts as 0.
    QString sql = QString::fromLatin1(kKoondHead);
    // Both ends belong to the period and a missing end is open: a price valid until 31 January is
    // found for that day but not for 1 February.
    if (f.seisuga)
        sql += QStringLiteral(" AND (E.KEHTIV_ALATES IS NULL OR E.KEHTIV_ALATES <= :SEISUGA)"
                              " AND (E.KEHTIV_KUNI IS NULL OR E.KEHTIV_KUNI >= :SEISUGA)");
    if (f.partId)
        sql += QStringLiteral(" AND E.PART_ID = :PART_ID");
    if (!f.artId.isEmpty())
        sql += QStringLiteral(" AND E.ART_ID = :ART_ID");
    sql += QString::fromLatin1(kKoondOrder);
    m_quKoond->close();
    m_quKoond->setSql(sql);
    // Removes the values of the previous filter, whose names may be absent from the new statement.
    m_quKoond->clearParams();
    // Bound for every filter, since the head itself uses it for the tax rate.
    m_quKoond->setParam(QStringLiteral("VAIKIMISI_RIIK"), m_dm.GetFirRiigiKood().trimmed());
    if (f.seisuga)
        m_quKoond->setParam(QStringLiteral("SEISUGA"), *f.seisuga);
    if (f.partId)
        m_quKoond->setParam(QStringLiteral("PART_ID"), *f.partId);
    if (!f.artId.isEmpty())
        m_quKoond->setParam(QStringLiteral("ART_ID"), f.artId);
    m_quKoond->open();
    // The partner by its name: its key stays hidden.
    zq::db::showGridColumns(*m_quKoond, {{"PART_NIMI", "PartneriNimi"},
                                         {"ART_ID", "ArtKood"},
                                         {"ART_NIMI", "ArtikliNimi"},
                                         {"VAL_KOOD", "Val"},
                                         {"HIND", "Hind"},
                                         {"HIND_KM", "Hind KM-ga"},
                                         {"FIX_HIND", "FiksHind"},
                                         {"SOODUSTUS", "Soodust %"},
                                         {"KEHTIV_ALATES", "KehtivAlates"},
                                         {"KEHTIV_KUNI", "KehtivKuni"},
                                         {"MAX_MAKSE_PAEVI", "MaxMaksePäevi"},
                                         {"TARNETINGIMUSED", "TarneTingimus"},
                                         {"MIN_KOGUS", "MinKogus"},
                                         {"YHIK", "Ühik"},
                                         {"DEF_SOODUSTUS", "PartnSoodust %"},
                                         {"DEF_HK_NIMI", "PartnHinnakiri"},
                                         {"MADE", "ErihindLisatud"},
                                         {"MADE_BY", "Kasutaja"},
                                         {"ON_AKTIIVNE", "ArtikkelAktiivne"}});
    // The fixed flag reads as yes or no; an empty one (a discount) as no.
    m_quKoond->fieldByName(QStringLiteral("FIX_HIND")).onGetText =
        [](zq::db::Field& fixHind, QString& t, bool) { t = fixHind.asInteger() == 1 ? _("Jah") : _("Ei"); };
}

} // namespace zq::registers
