// Making a deal's next document from its current one: the head from the deal
// and the document, the chosen rows, extra costs and attachments; the
// procurement choice of suppliers.

#include "warehouse/deals/myygitehingud.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokderive.h"

#include <algorithm>

namespace zq::deals {

using zq::stockdocs::TdmLDokDesktop;

namespace {

// Table names as the form description expects them; kHead is the one passed for fields of the
// document head.
const QString kHead;
const QString kRows = QStringLiteral("L_DOK_READ");
const QString kLisa = QStringLiteral("L_LISA_KULUD");

// Tells whether the new document's type lets the field be entered. Without a form description the
// answer is no, so optional fields are then left alone.
bool accepts(const TdmLDokDesktop& engine, const QString& field, const QString& table = kHead) {
    return engine.FormDesc() && engine.FormDesc()->IsFieldInput(field, table);
}

// A closed or empty list and a NULL field all give 0, which the callers treat as "none".
int intOf(zq::db::DataSet& ds, const char* name) {
    return ds.isActive() && !ds.isEmpty() ? ds.value(QLatin1String(name)).toInt() : 0;
}

QVariant valueOf(zq::db::DataSet& ds, const char* name) {
    return ds.isActive() && !ds.isEmpty() ? ds.value(QLatin1String(name)) : QVariant();
}

// A failure after the document was made cancels it before it goes on: the
// caller never gets a half-filled engine.
void cancelNew(TdmLDokDesktop& engine) {
    // CancelEdit is called just for an engine that has a head open and is still editing; otherwise
    // there is nothing to undo.
    if (engine.GetOpenHeadId() > 0 && engine.Editing())
        engine.CancelEdit();
}

} // namespace

// Finds the side of a document type in the current deal's terms. If several steps have the type,
// the lowest TEHING_T_REA_NUM decides, as in the document list. A type that is no step gives 0,
// the same as a step on the deal partner's side.
int TdmMyygiTehingud::vastuDok(const QString& typeCode) {
    zq::db::Query q(*m_tr,
                    QStringLiteral("SELECT FIRST 1 VASTU_DOK FROM TEHING_T_READ WHERE TEHING_T_ID = :T "
                                   "AND LUBATUD_TEH_LIIK = :K ORDER BY TEHING_T_REA_NUM"));
    q.setParam(QStringLiteral("T"), intOf(*m_qTehingud, "TEHING_T_ID"));
    q.setParam(QStringLiteral("K"), typeCode.trimmed());
    q.open();
    const int v = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return v;
}

// The order by DOK_NR makes front() the newest document of the side, which CanUseSelectedRows and
// MakeNextDok build on. If type A is a step with side 1 and type B is no step, side 1 gives the
// documents of A and side 0 those of B.
std::vector<TdmMyygiTehingud::SideDoc> TdmMyygiTehingud::sameSide(int vastu) {
    // Side 0 also takes documents whose type is no step or whose step has
    // no side.
    zq::db::Query q(*m_tr,
                    QStringLiteral("SELECT H.L_DOK_HEAD_ID, H.PART_ID, H.PART_KOHT_ID FROM L_DOK_HEAD H "
                                   "WHERE H.TEHING_ID = :TEHING_ID AND H.STATE IN (0, 3, 5) AND "
                                   "COALESCE((SELECT FIRST 1 S.VASTU_DOK FROM TEHING_T_READ S WHERE "
                                   "S.TEHING_T_ID = :TEHING_T_ID AND S.LUBATUD_TEH_LIIK = H.TEH_LIIK_KOOD "
                                   "ORDER BY S.TEHING_T_REA_NUM), 0) = :VASTU_DOK ORDER BY H.DOK_NR DESC"));
    q.setParam(QStringLiteral("TEHING_ID"), intOf(*m_qTehingud, "TEHING_ID"));
    q.setParam(QStringLiteral("TEHING_T_ID"), intOf(*m_qTehingud, "TEHING_T_ID"));
    q.setParam(QStringLiteral("VASTU_DOK"), vastu);
    q.open();
    std::vector<SideDoc> out;
    // An empty partner or place turns into 0 here.
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    q.close();
    return out;
}

// A type without a description counts as 0.
int TdmMyygiTehingud::tellOptOf(const QString& dokTyyp, const QString& tehLiik) const {
    const zq::posting::LDokFullDesc* d = m_sets.findStock(dokTyyp.trimmed(), tehLiik.trimmed());
    return d ? d->tellOpt : 0;
}

// Tells in advance whether MakeNextDok would keep the chosen rows. If the newest document of the
// side is head 120 and the rows were picked in head 90, the answer is no, because all rows of 120
// would be taken instead. With no document on that side, or no source given, there is nothing to
// clash with.
bool TdmMyygiTehingud::CanUseSelectedRows(const QString& typeCode, int sourceHeadId) {
    const std::vector<SideDoc> docs = sameSide(vastuDok(typeCode));
    return docs.empty() || sourceHeadId == 0 || docs.front().headId == sourceHeadId;
}

// Settles which document is the source and what each -1 stands for, then has CreateLDok make the
// head and CopyRowsToDok fill in the rows. Outside procurement the source is the newest document
// on the same side as the new type, and the document list is moved to it. The order counts: values
// read from the list before that move would belong to another document.
std::unique_ptr<TdmLDokDesktop> TdmMyygiTehingud::MakeNextDok(const QString& typeCode,
                                                              const std::vector<zq::db::Bookmark>& rows,
                                                              const QString& telSeisNimi, int tehingId,
                                                              int partId, int partKohtId, int makseTId,
                                                              bool procure, bool noCopy) {
    zq::db::QueryDataSet& dok = *m_qDokHead;
    // A copy, because the caller's choice may have to be replaced by the rows of another document.
    std::vector<zq::db::Bookmark> chosen = rows;
    if (!procure) {
        const int vastu = vastuDok(typeCode);
        const std::vector<SideDoc> docs = sameSide(vastu);
        if (docs.empty()) {
            // The first document of a side takes its partner from the deal, whatever the caller
            // passed. Side 1 deals with another party, so there the ids become 0 and CreateLDok
            // leaves the partner for the user to choose.
            partId = vastu != 1 ? intOf(*m_qTehingud, "PART_ID") : 0;
            partKohtId = vastu != 1 ? intOf(*m_qTehingud, "PART_KOHT_ID") : 0;
        } else {
            // Kept from before the locate below, which changes the current document even when no
            // rows were chosen. Chosen rows are replaced just when the document really changed; an
            // empty choice stays empty and copies no rows.
            const int before = intOf(dok, "L_DOK_HEAD_ID");
            if (dok.isActive() && dok.locate(QStringLiteral("L_DOK_HEAD_ID"), docs.front().headId) &&
                before != docs.front().headId && !chosen.empty()) {
                // The bookmarks belong to the rows of the document they were
                // taken in: the newer document of the side gives all its rows.
                chosen.clear();
                m_qDokRead->first();
                while (!m_qDokRead->eof()) {
                    chosen.push_back(m_qDokRead->bookmark());
                    m_qDokRead->next();
                }
            }
            // Read after the move, so -1 means the partner of the side's newest document. A
            // caller's 0 is kept and leaves the field unset.
            if (partId == -1)
                partId = intOf(dok, "PART_ID");
            if (partKohtId == -1)
                partKohtId = intOf(dok, "PART_KOHT_ID");
        }
    } else {
        // For procurement the list is not moved, and -1 takes the partner of the document the user
        // stands on.
        if (partId == -1)
            partId = intOf(dok, "PART_ID");
        if (partKohtId == -1)
            partKohtId = intOf(dok, "PART_KOHT_ID");
    }
    if (tehingId == -1)
        tehingId = intOf(*m_qTehingud, "TEHING_ID");
    if (makseTId == -1)
        makseTId = intOf(dok, "MAKSE_T_ID");
    // STARTED is the earliest date among the deal's documents, so it is empty for a deal that has
    // none. StoreAlusTellNr acts on this flag afterwards.
    m_firstDoc = valueOf(*m_qTehingud, "STARTED").isNull();
    QString seis = telSeisNimi;
    // The state is a text, so its sign for "take it from the current document" is the text "-1".
    if (seis == QLatin1String("-1"))
        seis = valueOf(dok, "TEL_SEIS_NIMI").toString().trimmed();
    QString valKood, logRing, viide;
    int isikId = 0;
    // These values belong to the same chain of documents. For procurement or with noCopy they stay
    // empty, and CreateLDok skips empty ones.
    if (!noCopy && !procure) {
        valKood = valueOf(dok, "VAL_KOOD").toString().trimmed();
        logRing = valueOf(dok, "LOG_RING_KOOD").toString().trimmed();
        viide = valueOf(dok, "VIITENUMBER").toString().trimmed();
        isikId = intOf(dok, "ISIK_ID");
    }
    std::unique_ptr<TdmLDokDesktop> engine =
        CreateLDok(typeCode, valKood, QDateTime::currentDateTime(), partId, partKohtId, makseTId, logRing,
                   viide, isikId, tehingId, procure, seis, noCopy);
    try {
        // noCopy does not hold back the chosen rows, nor the head fields CopyRowsToDok sets along
        // with them. It stops the fields copied in CreateLDok, the extra costs and the
        // attachments.
        if (!chosen.empty())
            CopyRowsToDok(*engine, chosen, procure, false);
        if (!procure && !noCopy && dok.isActive() && !dok.isEmpty()) {
            copyExtraCosts(*engine);
            engine->CopyManusedToLDok(intOf(dok, "L_DOK_HEAD_ID"), engine->GetOpenHeadId());
        }
    } catch (...) {
        // CreateLDok cancels its own failures, so this covers the steps after it: rows, costs and
        // attachments.
        cancelNew(*engine);
        throw;
    }
    return engine;
}

// Starts a new document in an engine of its own and fills the head from the arguments and the
// current document of the list. Arguments that are 0, negative or empty leave the field as NewDok
// set it. Fields copied from the source document mostly pass through the new type's form
// description, so a field the form does not take is not filled behind the user's back.
std::unique_ptr<TdmLDokDesktop>
TdmMyygiTehingud::CreateLDok(const QString& typeCode, const QString& valKood, const QDateTime& dokKuup,
                             int partId, int partKohtId, int makseTId, const QString& logRingKood,
                             const QString& viitenumber, int isikId, int tehingId, bool procure,
                             const QString& telSeisNimi, bool noCopy) {
    auto engine = std::make_unique<TdmLDokDesktop>(m_dm, m_otsija);
    engine->SetLaduMainData(m_ladu);
    engine->SetDokDescSets(&m_sets);
    engine->NewDok(typeCode.trimmed(), QString());
    try {
        zq::db::QueryDataSet& dok = *m_qDokHead;
        const bool haveDok = dok.isActive() && !dok.isEmpty();
        zq::db::QueryDataSet& head = engine->quLDokHead();
        // Calling edit on a head NewDok left in edit is avoided; it is opened for change only if
        // needed.
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), dokKuup.date());
        if (partId > 0)
            head.setValue(QStringLiteral("PART_ID"), partId);
        if (partKohtId > 0)
            head.setValue(QStringLiteral("PART_KOHT_ID"), partKohtId);
        if (!valKood.isEmpty())
            head.setValue(QStringLiteral("VAL_KOOD"), valKood);
        if (tehingId > 0)
            head.setValue(QStringLiteral("TEHING_ID"), tehingId);
        // The ring code belongs to the sale's own chain, so a purchase made for it does not get
        // the code even when one is passed in.
        if (!procure && !logRingKood.isEmpty())
            head.setValue(QStringLiteral("LOG_RING_KOOD"), logRingKood);
        // A procurement document gets no ALUSDOK_ID in CopyRowsToDok, so this text is what names
        // its source. A document named Tellimus with number 15 gives "Alus: Tellimus nr 15 "
        // followed by its date.
        if (procure && !noCopy && haveDok)
            head.setValue(
                QStringLiteral("SELGITUS"),
                QString(
                    QStringLiteral("Alus: ") +
                    dok.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed() + QStringLiteral(" nr ") +
                    dok.value(QStringLiteral("DOK_TEG_NR")).toString().trimmed() + QStringLiteral(" ") +
                    dok.value(QStringLiteral("DOK_KUUP")).toDate().toString(QStringLiteral("dd.MM.yyyy"))));
        if (!noCopy && !procure && haveDok) {
            for (const char* name : {"SELGITUS", "L_DOK_KIRJELDUS1", "L_DOK_KIRJELDUS2", "L_DOK_KIRJELDUS3",
                                     "AGENT_ID", "PV_ID", "STORAGE_WAREHOUSE_ID", "STORAGE_ADDRESS_ID"})
                zq::stockdocs::CopyDokFieldValue(dok.fieldByName(QLatin1String(name)),
                                                 head.fieldByName(QLatin1String(name)), engine->FormDesc(),
                                                 kHead, false);
            // STORAGE_ADDRESS is the readable code that goes with the id just copied, so it is set
            // under the same conditions. Not every head dataset need have the column, hence
            // findField.
            if (!dok.fieldByName(QStringLiteral("STORAGE_ADDRESS_ID")).isNull() &&
                accepts(*engine, QStringLiteral("STORAGE_ADDRESS_ID")) &&
                head.findField(QStringLiteral("STORAGE_ADDRESS")))
                head.setValue(QStringLiteral("STORAGE_ADDRESS"),
                              dok.value(QStringLiteral("STORAGE_ADDRESS")));
        }
        if (!viitenumber.isEmpty())
            head.setValue(QStringLiteral("VIITENUMBER"), viitenumber);
        if (isikId > 0)
            head.setValue(QStringLiteral("ISIK_ID"), isikId);
        if (!noCopy && haveDok) {
            // A purchase for a sale brings the goods into the warehouse the
            // sale takes them from.
            const QVariant first =
                dok.value(procure ? QStringLiteral("SIHT_LADU") : QStringLiteral("LAHTE_LADU"));
            // With procure the two warehouses change places. A sale with LAHTE_LADU 3 and no
            // SIHT_LADU gives an empty first and 3 as second, so the purchase gets SIHT_LADU 3.
            const QVariant second =
                dok.value(procure ? QStringLiteral("LAHTE_LADU") : QStringLiteral("SIHT_LADU"));
            // An empty or 0 warehouse is not carried over, and a side the new type does not take
            // is left as it is.
            if (!first.isNull() && first.toInt() != 0 && accepts(*engine, QStringLiteral("LAHTE_LADU")))
                head.setValue(QStringLiteral("LAHTE_LADU"), first);
            if (!second.isNull() && second.toInt() != 0 && accepts(*engine, QStringLiteral("SIHT_LADU")))
                head.setValue(QStringLiteral("SIHT_LADU"), second);
            // The source names one warehouse and the new document has none on that side, so the
            // warehouse moves to the other side. With LAHTE_LADU 3 alone in the source and
            // LAHTE_LADU still empty in the new head, SIHT_LADU becomes 3. The test reads the new
            // head, so it must come after the direct copies above.
            if (!procure) {
                if (!first.isNull() && second.isNull() &&
                    head.fieldByName(QStringLiteral("LAHTE_LADU")).isNull())
                    head.setValue(QStringLiteral("SIHT_LADU"), first);
                else if (!second.isNull() && first.isNull() &&
                         head.fieldByName(QStringLiteral("SIHT_LADU")).isNull())
                    head.setValue(QStringLiteral("LAHTE_LADU"), second);
            }
        }
        if (makseTId > 0)
            head.setValue(QStringLiteral("MAKSE_T_ID"), makseTId);
        // A new document always gets a state; "UUS" is the one used when none was given.
        head.setValue(QStringLiteral("TEL_SEIS_NIMI"),
                      telSeisNimi.isEmpty() ? QStringLiteral("UUS") : telSeisNimi);
        // CopyRowsToDok opens the head for edit again if it has more to set.
        head.post();
    } catch (...) {
        cancelNew(*engine);
        throw;
    }
    return engine;
}

// Copies the rows behind the bookmarks from the list's current document. The bookmarks must have
// been taken in m_qDokRead as it stands now, so the caller must not have moved to another document
// since. appendOnly leaves the head untouched, for adding rows to a document already begun. With
// procure a row brings just the item, LISASTR, unit, PARITOLU_PIIRKOND and quantity.
void TdmMyygiTehingud::CopyRowsToDok(TdmLDokDesktop& engine, const std::vector<zq::db::Bookmark>& rows,
                                     bool procure, bool appendOnly) {
    zq::db::QueryDataSet& dok = *m_qDokHead;
    zq::db::QueryDataSet& src = *m_qDokRead;
    zq::db::QueryDataSet& head = engine.quLDokHead();
    const int srcOpt = dok.value(QStringLiteral("TELL_OPT")).toInt();
    // The three flags say how the source stands to the new document: it is an order, the new one
    // delivers it, or the new one follows it. With a TELL_OPT below 1 they stay false.
    bool isOrder = false, delivers = false, follows = false;
    if (srcOpt >= 1) {
        const int newOpt = tellOptOf(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
                                     head.value(QStringLiteral("TEH_LIIK_KOOD")).toString());
        isOrder = srcOpt == 1 || srcOpt == 3;
        delivers = zq::util::IsTellOptDelivery(srcOpt, newOpt);
        follows = zq::util::IsTellOptFollower(srcOpt, newOpt);
    }
    if (!appendOnly) {
        if (!head.isEditing())
            head.edit();
        // Keeps one order number along the chain. An order numbered A7 hands A7 to the document
        // that delivers it; a follower of that document takes over its ALUS_TELL_TEG_NR, again A7.
        // In other cases outside procurement an order without a reference gives its own number,
        // and anything else passes on the reference it has.
        if (accepts(engine, QStringLiteral("ALUS_TELL_TEG_NR"))) {
            QVariant v;
            if (delivers)
                v = dok.value(QStringLiteral("DOK_TEG_NR"));
            else if (follows)
                v = dok.value(QStringLiteral("ALUS_TELL_TEG_NR"));
            else if (!procure)
                v = dok.fieldByName(QStringLiteral("ALUS_TELL_TEG_NR")).isNull() && isOrder
                        ? dok.value(QStringLiteral("DOK_TEG_NR"))
                        : dok.value(QStringLiteral("ALUS_TELL_TEG_NR"));
            // In procurement with neither relation v was never set, and writing it would empty the
            // field.
            if (delivers || follows || !procure)
                head.setValue(QStringLiteral("ALUS_TELL_TEG_NR"), v);
        }
        // Links the new document to its source. A purchase belongs to another chain and gets no
        // such link.
        if (!procure) {
            head.setValue(QStringLiteral("ALUSDOK_ID"), dok.value(QStringLiteral("L_DOK_HEAD_ID")));
            head.setValue(QStringLiteral("ALUSDOK_KLASS"), 2);
        }
        // The delivery date also goes to a purchase when that purchase delivers on the source.
        if (delivers || !procure)
            zq::stockdocs::CopyDokFieldValue(dok.fieldByName(QStringLiteral("TARNETAHTAEG")),
                                             head.fieldByName(QStringLiteral("TARNETAHTAEG")),
                                             engine.FormDesc(), kHead, false);
        if (!procure)
            for (const char* name : {"KAUBA_ALUSED", "KAUBA_KASTID", "KAUBA_KASTID_2"})
                zq::stockdocs::CopyDokFieldValue(dok.fieldByName(QLatin1String(name)),
                                                 head.fieldByName(QLatin1String(name)), engine.FormDesc(),
                                                 kHead, false);
        head.post();
    }
    zq::db::QueryDataSet& out = engine.quLDokRead();
    const bool kogus2 = accepts(engine, QStringLiteral("KOGUS_2"), kRows);
    // Whether each of the two documents changes the stock decides further down which batch fields
    // are copied.
    const bool srcMoves = dok.value(QStringLiteral("MUUDAB_LADU")).toInt() == 1;
    const bool newMoves = head.value(QStringLiteral("MUUDAB_LADU")).toInt() == 1;
    // Copies one field from the current source row to the row being filled, subject to the form
    // description of the new document.
    const auto copyIf = [&](const char* name, bool clear) {
        zq::stockdocs::CopyDokFieldValue(src.fieldByName(QLatin1String(name)),
                                         out.fieldByName(QLatin1String(name)), engine.FormDesc(), kRows,
                                         clear);
    };
    for (const zq::db::Bookmark& b : rows) {
        // A bookmark that no longer leads to a row is passed over and the others are still copied.
        if (!src.gotoBookmark(b))
            continue;
        out.append();
        out.setValue(QStringLiteral("ART_ID"), src.value(QStringLiteral("ART_ID")));
        out.setValue(QStringLiteral("LISASTR"), src.value(QStringLiteral("LISASTR")));
        out.setValue(QStringLiteral("YHIK"), src.value(QStringLiteral("YHIK")));
        copyIf("PARITOLU_PIIRKOND", false);
        // The quantity is KOGUS, or KOGUS_2 where KOGUS is empty, and it goes into the column the
        // new type uses. A source row with just KOGUS_2 = 10 gives KOGUS = 10 in a document that
        // does not take KOGUS_2. If both are empty, none is set.
        const QVariant q = src.fieldByName(QStringLiteral("KOGUS")).isNull()
                               ? src.value(QStringLiteral("KOGUS_2"))
                               : src.value(QStringLiteral("KOGUS"));
        if (!q.isNull())
            out.setValue(kogus2 ? QStringLiteral("KOGUS_2") : QStringLiteral("KOGUS"), q);
        if (!procure) {
            const zq::db::Field& hind = src.fieldByName(QStringLiteral("HIND_VAL"));
            // An empty or zero price is not written, so a price the new row may already have is
            // kept.
            if (accepts(engine, QStringLiteral("HIND_VAL"), kRows)) {
                if (!hind.isNull() && !hind.asDecimal().isZero())
                    out.fieldByName(QStringLiteral("HIND_VAL"))
                        .setAsDecimal(hind.asDecimal().divided(zq::Decimal::fromInt(1), 4));
                if (accepts(engine, QStringLiteral("SOODUSTUS"), kRows))
                    copyIf("SOODUSTUS", true);
            } else {
                // Where the unit price cannot be entered, the row's discounted total is carried
                // instead, if the type takes it and it is not zero.
                if (accepts(engine, QStringLiteral("SOODUSTUS"), kRows))
                    copyIf("SOODUSTUS", true);
                const zq::db::Field& kokku = src.fieldByName(QStringLiteral("KOKKU_SOOD_VAL"));
                if (accepts(engine, QStringLiteral("KOKKU_SOOD_VAL"), kRows) && !kokku.isNull() &&
                    !kokku.asDecimal().isZero())
                    out.fieldByName(QStringLiteral("KOKKU_SOOD_VAL")).setAsDecimal(kokku.asDecimal());
            }
            // The number of the order row goes along the chain: row 4 of an order gives
            // TELL_REA_NUM 4, and a document made from that one passes the 4 on.
            if (isOrder)
                out.setValue(QStringLiteral("TELL_REA_NUM"), src.value(QStringLiteral("L_DOK_REA_NUM")));
            else if (!src.fieldByName(QStringLiteral("TELL_REA_NUM")).isNull())
                out.setValue(QStringLiteral("TELL_REA_NUM"), src.value(QStringLiteral("TELL_REA_NUM")));
            // Batch data must fit the SN_NUM of the new row. If only the source has one, it is
            // copied with the four batch fields. If neither has one and the goods go from a
            // stock-moving document to one that moves none, the batch fields go alone. Nothing
            // above writes SN_NUM, so a value already in the new row was set by the engine, and
            // its batch data is not overwritten from the source.
            const QString srcSn = src.value(QStringLiteral("SN_NUM")).toString();
            const QString newSn = out.value(QStringLiteral("SN_NUM")).toString();
            if (!srcSn.trimmed().isEmpty() && newSn.trimmed().isEmpty()) {
                copyIf("SN_NUM", true);
                for (const char* name : {"KOLBLIK_KUNI", "PARTII_TOOTM_AEG", "PARTII_EAN", "PARTII_LISAINFO"})
                    copyIf(name, true);
            } else if (srcMoves && !newMoves && newSn.trimmed().isEmpty()) {
                for (const char* name : {"KOLBLIK_KUNI", "PARTII_TOOTM_AEG", "PARTII_EAN", "PARTII_LISAINFO"})
                    copyIf(name, false);
            } else if (newSn.isEmpty() || newSn == QLatin1String("  ")) {
                // With no batch number on either side and no such change in stock movement, the
                // expiry field alone is offered.
                copyIf("KOLBLIK_KUNI", false);
            }
            copyIf("SERIAL_NUMBER", false);
            copyIf("ADDITIONAL_CODE", false);
            copyIf("LISASTR2", false);
            copyIf("NOTE", false);
        }
        out.post();
    }
}

// Carries the extra costs over at the step from a document that moves no stock to one that does,
// provided the new type takes them. Between two stock-moving documents the same cost would be
// entered on both.
void TdmMyygiTehingud::copyExtraCosts(TdmLDokDesktop& engine) {
    zq::db::QueryDataSet& dok = *m_qDokHead;
    const bool srcMoves = dok.value(QStringLiteral("MUUDAB_LADU")).toInt() == 1;
    const bool newMoves = engine.quLDokHead().value(QStringLiteral("MUUDAB_LADU")).toInt() == 1;
    if (srcMoves || !newMoves || !accepts(engine, QStringLiteral("LISA_SOETUSE_LISAKULUD"), kLisa))
        return;
    zq::db::Query q(*m_tr,
                    QStringLiteral("SELECT L.LISA_SOETUSE_LISAKULUD, L.LISA_DOK_TEG_NIMI, L.PART_ID, "
                                   "P.FULL_NAME AS PART_NIMI FROM L_LISA_KULUD L LEFT JOIN PARTNER P ON "
                                   "P.PART_ID = L.PART_ID WHERE L.OMANIK_ID = :ID ORDER BY L.LISAK_ID"));
    q.setParam(QStringLiteral("ID"), dok.value(QStringLiteral("L_DOK_HEAD_ID")));
    q.open();
    zq::db::QueryDataSet& lisa = engine.quLDokLisa();
    if (!lisa.isActive())
        lisa.open();
    while (q.next()) {
        // An empty or unreadable amount becomes zero, and amounts not above zero are skipped:
        // 12.50, NULL and -3 give one cost row.
        const zq::Decimal summa = zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal());
        if (!(summa > zq::Decimal()))
            continue;
        lisa.append();
        lisa.fieldByName(QStringLiteral("LISA_SOETUSE_LISAKULUD")).setAsDecimal(summa);
        // The amount is what makes a cost row; its document name and partner are added where the
        // form has a place for them.
        if (accepts(engine, QStringLiteral("LISA_DOK_TEG_NIMI"), kLisa))
            lisa.setValue(QStringLiteral("LISA_DOK_TEG_NIMI"), q.value(1));
        if (accepts(engine, QStringLiteral("PART_ID"), kLisa))
            lisa.setValue(QStringLiteral("PART_ID"), q.value(2));
        if (accepts(engine, QStringLiteral("PART_NIMI"), kLisa) &&
            lisa.findField(QStringLiteral("PART_NIMI")))
            lisa.setValue(QStringLiteral("PART_NIMI"), q.value(3));
        lisa.post();
    }
    q.close();
}

// Looks for suppliers of the chosen items in two ways joined by UNION: open documents of the
// current type with at least one of the items, and partners listed in ART_HANKIJAD for all of
// them, with their open documents if any. Rows with a document rank 2 and sort first; a supplier
// without one ranks by its POHIHANKIJA. For items 5 and 7, a supplier listed for 5 alone is
// missing from the second part but may still come in by the first.
void TdmMyygiTehingud::FindHankijad(const std::vector<zq::db::Bookmark>& rows) {
    // Opened first, because the supplier query takes :TEH_LIIK_KOOD from the current row of this
    // list.
    if (!m_qGetHankeDokLiik->isActive())
        m_qGetHankeDokLiik->open();
    // The item codes are bound, one parameter each.
    QStringList params;
    std::vector<QVariant> arts;
    for (const zq::db::Bookmark& b : rows) {
        if (!m_qDokRead->gotoBookmark(b))
            continue;
        const QVariant art = m_qDokRead->value(QStringLiteral("ART_ID"));
        // COUNT(*) in the query is compared with the number of different items, so repeats must
        // not count. Rows with items 5, 5 and 7 give 2; with 3, a supplier listed once for each
        // item would be left out.
        if (std::find(arts.begin(), arts.end(), art) != arts.end())
            continue;
        arts.push_back(art);
        // The size is taken after the item is added, so the names start at :ART_1, matching i + 1
        // where the values are set.
        params << QStringLiteral(":ART_%1").arg(arts.size());
    }
    // An empty IN () is not valid SQL; IN (NULL) matches no row, so without items the list comes
    // out empty.
    if (arts.empty())
        params << QStringLiteral("NULL");
    const QString in = params.join(QStringLiteral(", "));
    // The same list of names stands in both halves of the union, and one value is set for each
    // name. The final arg works on the last piece of text alone and puts the item count into
    // HAVING.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT 2 AS JRK, H.PART_ID, P.FULL_NAME AS PART_NIMI, H.DOK_TEG_NIMI, H.DOK_NR, "
            "H.SELGITUS, "
            "H.TARNETAHTAEG, H.L_DOK_HEAD_ID FROM L_DOK_HEAD H LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
            "WHERE H.TEH_LIIK_KOOD = :TEH_LIIK_KOOD AND H.STATE IN (3, 5) AND EXISTS (SELECT 1 FROM "
            "L_DOK_READ R "
            "WHERE R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID AND R.ART_ID IN (") +
        in +
        QStringLiteral("))\nUNION\n"
                       "SELECT IIF(H.L_DOK_HEAD_ID IS NULL, S.POHI, 2), S.PART_ID, P.FULL_NAME, "
                       "H.DOK_TEG_NIMI, H.DOK_NR, "
                       "H.SELGITUS, H.TARNETAHTAEG, H.L_DOK_HEAD_ID FROM (SELECT AH.PART_ID, "
                       "MAX(COALESCE(AH.POHIHANKIJA, 0)) "
                       "AS POHI FROM ART_HANKIJAD AH WHERE AH.ART_ID IN (") +
        in +
        QStringLiteral(
            ") GROUP BY AH.PART_ID HAVING COUNT(*) = %1) S JOIN PARTNER P ON P.PART_ID = S.PART_ID "
            "LEFT JOIN L_DOK_HEAD H ON H.PART_ID = S.PART_ID AND H.TEH_LIIK_KOOD = :TEH_LIIK_KOOD "
            "AND H.STATE IN (3, 5)\nORDER BY 1 DESC")
            .arg(arts.size());
    // Closed before the text changes, since the last search may still be open with a different
    // number of parameters.
    m_qGetPooleliTarned->close();
    m_qGetPooleliTarned->setSql(sql);
    m_qGetPooleliTarned->setMasterSource(m_dsHankeDokLiik.get());
    for (size_t i = 0; i < arts.size(); ++i)
        m_qGetPooleliTarned->setParam(QStringLiteral("ART_%1").arg(i + 1), arts[i]);
    m_qGetPooleliTarned->open();
}

} // namespace zq::deals
