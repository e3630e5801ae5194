// The links of a stock document to other documents: the order rows its rows
// fulfil, the documents consolidated into it, the documents derived from
// it, the extra cost still to be carried, its display name, and the order
// and numbering of its rows.
#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/doklog/ldoklog.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QFileInfo>
#include <QStringList>

namespace zq::stockdocs {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;

namespace {

// REA_NR holds the visible position that NummerdaRead rewrites, while L_DOK_REA_NUM is the number
// by which a row is referred to and which the order search returns. Don't swap them: renumbering
// changes the first and leaves the second alone.
const QString kReaNr = QStringLiteral("REA_NR");
const QString kReaNum = QStringLiteral("L_DOK_REA_NUM");

// A missing column and a null value both come back as an empty string, so callers can pass
// datasets that don't select every column and need only test for emptiness.
QString trimmedText(const DataSet& ds, const char* field) {
    const Field* f = ds.findField(QLatin1String(field));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// The documents the engine's choices list; the key column first.
const QString kTuletatudSql =
    QStringLiteral("SELECT H.L_DOK_HEAD_ID, H.DOK_NR, H.DOK_TYYP_KOOD, H.TEH_LIIK_KOOD, H.DOK_KUUP, "
                   "P.FULL_NAME AS PART_NIMI, H.SELGITUS, H.DOK_TEG_NR FROM L_DOK_HEAD H "
                   "LEFT JOIN PARTNER P ON P.PART_ID = H.PART_ID "
                   "WHERE H.STATE IN (0, 3, 5) AND ((H.ALUSDOK_ID = :ID AND H.ALUSDOK_KLASS = 2) "
                   "OR H.L_DOK_HEAD_ID = :KOONDAV) ORDER BY H.DOK_KUUP, H.L_DOK_HEAD_ID");

// The order's rows for the partner and item: the order found by its number
// (bound, never spliced) and by its transaction type's order option.
const QString kAlusTellReaNumSql = QStringLiteral(
    "SELECT R.L_DOK_REA_NUM, R.KOGUS, R.HIND_VAL FROM L_DOK_READ R "
    "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
    "JOIN TEH_LIIK T ON T.DOK_TYYP_KOOD = H.DOK_TYYP_KOOD AND T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD "
    "WHERE H.DOK_NR = :DOK_NR AND T.TELL_OPT = :TELL_OPT AND H.STATE IN (0, 4) AND R.STATE IN (0, 4) "
    "AND H.PART_ID = :PART_ID AND R.ART_ID = :ART_ID ORDER BY R.REA_NR, R.L_DOK_READ_ID");

// The extra cost carried from any version of the cost document (its number
// and type) to owners that are not cancelled, deleted or superseded, in the
// cost document's base currency at its date; negative where goods go out of
// a warehouse while the cost document brings them in. Summed over every
// owner: a cost shared among several goods documents is carried once in
// all, so what is left is the cost less all of them.
const QString kEdasikantudSql = QStringLiteral(
    "SELECT ROUND(SUM(ESITUS_SUMD(C.DOK_KUUP, O.PVAL_KOOD, C.PVAL_KOOD, L.LISA_SOETUSE_LISAKULUD) * "
    "CASE WHEN O.SIHT_LADU > 0 AND C.LAHTE_LADU > 0 AND COALESCE(C.SIHT_LADU, 0) = 0 THEN -1 ELSE 1 END), 4) "
    "FROM L_DOK_HEAD C JOIN L_DOK_HEAD CV ON CV.DOK_NR = C.DOK_NR AND CV.DOK_TYYP_KOOD = C.DOK_TYYP_KOOD "
    "JOIN L_LISA_KULUD L ON L.KULUDOK_ID = CV.L_DOK_HEAD_ID "
    "JOIN L_DOK_HEAD O ON O.L_DOK_HEAD_ID = L.OMANIK_ID "
    "WHERE C.L_DOK_HEAD_ID = :ID AND O.STATE NOT IN (1, 2, 4) AND O.L_DOK_HEAD_ID <> :ASKING");

} // namespace

// The cast is done on the pointer, so a lookup module of another type gives null and then a
// readable EZQError, instead of the std::bad_cast that a reference cast would throw.
zq::warehouse::TdmOtsijaLadu& TdmLDokDesktop::otsijaLadu() const {
    auto* ladu = dynamic_cast<zq::warehouse::TdmOtsijaLadu*>(&dmOtsija());
    if (!ladu)
        throw zq::util::EZQError(_("Laodokumentide otsija puudub: dokumendi seoseid ei saa lugeda"));
    return *ladu;
}

// Resolves an order row's number to its document, asking the database only when the cache has no
// answer. Zero means that no order is linked. Only found rows are cached, so a number that finds
// nothing is looked up again on the next call.
std::optional<TdmLDokDesktop::TellDokData> TdmLDokDesktop::GetTellDokData(int tellReaNum) {
    if (tellReaNum == 0)
        return std::nullopt;
    if (!m_tellDokCache)
        m_tellDokCache = std::make_unique<zq::util::TSpeedDynMas<TellDokData*, int>>(
            100, 100, true, [](TellDokData* d) { return d->TellReaNum; });
    if (const TellDokData* hit = m_tellDokCache->FindData(tellReaNum))
        return *hit;
    TellDokData data;
    data.TellReaNum = tellReaNum;
    data.DokNr = otsijaLadu().GetLDokReaNumInfo(tellReaNum, &trKanne(), &data.LDokReadId, &data.LDokHeadId);
    // The lookup counts as failed only when both the document number and the head id are zero; one
    // of them is enough for the answer to be kept and returned.
    if (data.DokNr == 0 && data.LDokHeadId == 0)
        return std::nullopt;
    m_tellDokCache->Add(new TellDokData(data));
    return data;
}

// Works like GetTellDokData, but for the source row that was consolidated into this document. The
// cache is keyed by KoondatavDok, which holds the readId passed in, and here a zero head id alone
// means not found.
std::optional<TdmLDokDesktop::KoondatudDokData> TdmLDokDesktop::GetKoondatudDokData(int readId) {
    if (readId == 0)
        return std::nullopt;
    if (!m_koondatudCache)
        m_koondatudCache = std::make_unique<zq::util::TSpeedDynMas<KoondatudDokData*, int>>(
            100, 100, true, [](KoondatudDokData* d) { return d->KoondatavDok; });
    if (const KoondatudDokData* hit = m_koondatudCache->FindData(readId))
        return *hit;
    zq::warehouse::TdmOtsijaLadu::TLDokReaPaiseInfo info;
    otsijaLadu().GetLDokReaPaiseInfo(readId, &trKanne(), &info);
    if (info.LDokHeadId == 0)
        return std::nullopt;
    KoondatudDokData data{readId, info.DokNr, info.LDokHeadId, info.DokTegNimi.trimmed(),
                          info.DokTegNr.trimmed()};
    m_koondatudCache->Add(new KoondatudDokData(data));
    return data;
}

// What the rows' link columns show: the order's or the source document's
// number in place of the row reference.
void TdmLDokDesktop::bindLinkTexts(DataSet& rows) {
    // Only the displayed text is replaced; the field's value stays the row reference. Display text
    // is asked for again and again, which is why the lookups behind it are cached. When the lookup
    // finds nothing the cell stays empty and doesn't show the raw reference.
    if (Field* tell = rows.findField(QStringLiteral("TELL_REA_NUM")))
        tell->onGetText = [this](Field& f, QString& text, bool) {
            text.clear();
            if (f.isNull())
                return;
            if (const auto d = GetTellDokData(f.asInteger()))
                text = QString::number(d->DokNr);
        };
    if (Field* koond = rows.findField(QStringLiteral("KOONDATAV_DOK")))
        koond->onGetText = [this](Field& f, QString& text, bool) {
            text.clear();
            if (f.isNull())
                return;
            if (const auto d = GetKoondatudDokData(f.asInteger()))
                text = QString::number(d->DokNr);
        };
}

// Turns an open list into one key. The result is -1 when the list is empty, 0 when there were
// several rows and none was chosen (no picker installed, or the user cancelled), and otherwise the
// key. A single row is taken without asking. Callers pass these codes on, so keep -1 and 0
// distinct.
int TdmLDokDesktop::pickFrom(QueryDataSet& list, const QString& caption, const QString& keyField) {
    const int count = list.recordCount();
    if (count == 0)
        return -1;
    list.first();
    if (count == 1)
        return list.fieldByName(keyField).asInteger();
    if (!dmOtsija().SimplePickList)
        return 0;
    zq::lookup::TSimplePickRequest request;
    request.dataSet = &list;
    request.caption = caption;
    request.keyField = keyField;
    QString key, name;
    if (!dmOtsija().SimplePickList(request, key, name))
        return 0;
    return key.trimmed().toInt();
}

// Finds the order row for the current row's item and the document's partner, and returns its
// L_DOK_REA_NUM; the current row itself is not changed here. The result is 0 when there is nothing
// to search with (no item or no order option) or no choice was made, and -1 when no order row
// matches.
int TdmLDokDesktop::SeostaTellimuseReaga(const QString& tellNr, int tellOpt) {
    const QString artId = m_quLDokRead->isActive() ? trimmedText(*m_quLDokRead, "ART_ID") : QString();
    if (tellOpt == 0 || artId.isEmpty())
        return 0;
    bool numeric = false;
    // Parsed as 64 bits so that a number too large for the int parameter is still recognised:
    // "3000000000" parses, fails the range check below and gives -1, where a direct cast to int
    // would have changed its value. "12a" fails the parse and gives -1 as well.
    const qlonglong dokNr = tellNr.trimmed().toLongLong(&numeric);
    // DOK_NR is a number: any other text names no order.
    if (!numeric || dokNr <= 0 || dokNr > 2147483647)
        return -1;
    QueryDataSet list(trKanne(), kAlusTellReaNumSql);
    list.setParam(QStringLiteral("DOK_NR"), int(dokNr));
    list.setParam(QStringLiteral("TELL_OPT"), tellOpt);
    list.setParam(QStringLiteral("PART_ID"), m_quLDokHead->value(QStringLiteral("PART_ID")));
    list.setParam(QStringLiteral("ART_ID"), m_quLDokRead->value(QStringLiteral("ART_ID")));
    // Closes the list on every way out, also when open or the picker throws. It is declared after
    // the list and so destroyed before it, and the return value is computed first, so pickFrom
    // still reads an open dataset.
    struct Closer {
        QueryDataSet& ds;
        ~Closer() { ds.close(); }
    } closer{list};
    list.open();
    return pickFrom(list, _("Alustellimuse rida"), kReaNum);
}

// Offers the documents based on this one together with the one it was consolidated into. When
// KOONDAV_DOK is null, that comparison matches nothing and only the derived documents remain. The
// result follows pickFrom: -1 for none, 0 for no choice, otherwise the head id.
int TdmLDokDesktop::ValiTuletatudDok() {
    QueryDataSet list(trKanne(), kTuletatudSql);
    list.setParam(QStringLiteral("ID"), m_openId);
    list.setParam(QStringLiteral("KOONDAV"), m_quLDokHead->value(QStringLiteral("KOONDAV_DOK")));
    struct Closer {
        QueryDataSet& ds;
        ~Closer() { ds.close(); }
    } closer{list};
    list.open();
    return pickFrom(list, _("Tuletatud dokumendid"), QStringLiteral("L_DOK_HEAD_ID"));
}

// A closed head answers false, and a null count reads as 0, so only a positive count makes this a
// consolidating document.
bool TdmLDokDesktop::OnKoondav() {
    return m_quLDokHead->isActive() && m_quLDokHead->value(QStringLiteral("KOONDATUD_DOK_ARV")).toInt() > 0;
}

// The work is done inside the database by the stored procedure, with the open document as
// destination. The rows dataset is not reopened here, so a caller that shows the rows has to see
// to that itself.
void TdmLDokDesktop::KoondaRead(int srcHeadId, const zq::Decimal& valKurss, const zq::Decimal& pvalKurss) {
    zq::db::Query& proc = prepared(QStringLiteral(
        "EXECUTE PROCEDURE KOONDA_LDOK_READ(:SRC_HEAD_ID, :DEST_HEAD_ID, :VALKURSS, :PVALKURSS)"));
    proc.setParam(QStringLiteral("SRC_HEAD_ID"), srcHeadId);
    proc.setParam(QStringLiteral("DEST_HEAD_ID"), m_openId);
    proc.setParam(QStringLiteral("VALKURSS"), valKurss.toVariant());
    proc.setParam(QStringLiteral("PVALKURSS"), pvalKurss.toVariant());
    proc.execute();
}

// What is left is the document's own extra cost less what other documents already carry. The
// asking document is excluded so that its present share doesn't count against itself: with a cost
// of 100, 30 carried by A and 50 by B, B is told 70. When nobody else carries anything, SUM gives
// null, which is read as 0, and the whole cost is left.
zq::Decimal TdmLDokDesktop::GetEdasikandmataLisakulu(int askingHeadId) {
    const zq::Decimal own = zq::Decimal::fromVariant(m_quLDokHead->value(QStringLiteral("SOETUSE_LISAKULUD")))
                                .value_or(zq::Decimal());
    const QVariant carried = preparedValue(
        kEdasikantudSql, {{QStringLiteral("ID"), m_openId}, {QStringLiteral("ASKING"), askingHeadId}});
    return own - zq::Decimal::fromVariant(carried).value_or(zq::Decimal());
}

// Without a dataset the open document's head is used. The name falls back to the type code, and
// the number to DOK_NR: "Arve" with DOK_TEG_NR "15" gives "Arve 15", and without a DOK_TEG_NR but
// with DOK_NR 7 it gives "Arve 7". A name that already holds the number after a space is returned
// as it is.
QString TdmLDokDesktop::GetDokNimetus(const DataSet* ds) const {
    const DataSet& src = ds ? *ds : *m_quLDokHead;
    QString name = trimmedText(src, "DOK_TEG_NIMI");
    if (name.isEmpty())
        name = trimmedText(src, "DOK_TYYP_KOOD");
    const QString tegNr = trimmedText(src, "DOK_TEG_NR");
    if (tegNr.isEmpty())
        return name + u' ' + trimmedText(src, "DOK_NR");
    if (name.contains(u' ' + tegNr))
        return name;
    return name + u' ' + tegNr;
}

// Numbers the rows from 1 in the order the dataset gives them now, so after SorteeriRead the
// numbers record that sort. Only rows whose number differs are posted: 1, 3, 4 becomes 1, 2, 3
// with two posts.
void TdmLDokDesktop::NummerdaRead() {
    QueryDataSet& rows = *m_quLDokRead;
    if (!rows.isActive())
        return;
    // The user's pending edit is posted while afterPost is still in place, so that row gets its
    // usual handling before the handler is taken away.
    if (rows.isEditing())
        rows.post();
    // Renumbering is no row change of the user's: no recalculation per row.
    struct Restore {
        // Puts everything back even if a post in the loop throws. The cursor returns to the
        // remembered row before the controls are enabled, so the screen doesn't show the walk
        // through the rows.
        QueryDataSet& rows;
        std::function<void(DataSet&)> afterPost;
        zq::db::Bookmark mark;
        ~Restore() {
            rows.afterPost = afterPost;
            if (rows.isActive())
                rows.gotoBookmark(mark);
            rows.enableControls();
        }
    } restore{rows, rows.afterPost, rows.bookmark()};
    // Must come after Restore has copied the handler; cleared earlier, the copy would be empty and
    // the rows would lose their afterPost for good.
    rows.afterPost = nullptr;
    rows.disableControls();
    int position = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        ++position;
        if (rows.value(kReaNr).toInt() != position || rows.fieldByName(kReaNr).isNull()) {
            rows.edit();
            rows.setValue(kReaNr, position);
            rows.post();
        }
    }
}

// Searches from the end, so that an ORDER BY on an earlier line, such as one in a subselect, is
// left alone. The whole line is replaced, so the statement must keep its final ORDER BY on a line
// of its own. Without any such line the text comes back unchanged.
QStringList AsendaOrderByRida(const QStringList& lines, const QString& newLine) {
    QStringList result = lines;
    for (qsizetype i = result.size() - 1; i >= 0; --i)
        if (result[i].contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive)) {
            result[i] = newLine;
            break;
        }
    return result;
}

// Does nothing unless the document is being edited. Choosing the same column again turns the
// direction: ASC, then DESC, then ASC. A different column starts at ASC.
void TdmLDokDesktop::SorteeriRead(const QString& column) {
    if (!m_editing)
        return;
    // Only a column of the rows goes into the statement.
    if (!m_quLDokRead->findField(column))
        throw zq::util::EZQError(_("Ridu ei saa sorteerida veeru \"%1\" järgi").arg(column));
    if (column == m_reaJarjestusVeerg)
        m_reaJarjestusSuund =
            m_reaJarjestusSuund == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    else {
        m_reaJarjestusVeerg = column;
        m_reaJarjestusSuund = QStringLiteral("ASC");
    }
    RakendaReaJarjestus();
}

// Goes through the same toggle as any other column, so two calls in a row end in descending order.
void TdmLDokDesktop::SorteeriLisamiseJarjestuses() {
    SorteeriRead(kReaNum);
}

// Rewrites the ORDER BY line of the rows' statement from the stored column and direction. A column
// name can't be a bound parameter and is joined in as text, so the column must have passed the
// check in SorteeriRead. L_DOK_READ_ID at the end keeps rows with equal values in a fixed order.
void TdmLDokDesktop::RakendaReaJarjestus() {
    QueryDataSet& rows = *m_quLDokRead;
    // Posted before the close, which would otherwise drop the unfinished edit.
    if (rows.isEditing())
        rows.post();
    // Read before closing, so that a dataset which was not open only gets its new statement and
    // stays closed.
    const bool wasActive = rows.isActive();
    rows.close();
    rows.setSql(AsendaOrderByRida(rows.sql().split(u'\n'), QStringLiteral("ORDER BY ") + m_reaJarjestusVeerg +
                                                               u' ' + m_reaJarjestusSuund +
                                                               QStringLiteral(" , L_DOK_READ_ID"))
                    .join(u'\n'));
    if (wasActive)
        rows.open();
}

// Copies the links, not the attachments: both documents then point to the same ATTD_DOCUMENT rows.
// Links the destination already has are skipped, so with 5 and 6 at the source and 6 at the
// destination only 5 is added, and a repeated call adds nothing.
void TdmLDokDesktop::CopyManusedToLDok(int srcHeadId, int dstHeadId) {
    zq::db::Query& q = prepared(
        QStringLiteral("INSERT INTO ATTD_L_DOK (ATTD_L_DOK_ID, ATTD_DOCUMENT_ID, L_DOK_HEAD_ID) "
                       "SELECT GEN_ID(GEN_ATTD_L_DOK_ID, 1), A.ATTD_DOCUMENT_ID, :DST FROM ATTD_L_DOK A "
                       "WHERE A.L_DOK_HEAD_ID = :SRC AND NOT EXISTS (SELECT 1 FROM ATTD_L_DOK B "
                       "WHERE B.L_DOK_HEAD_ID = :DST AND B.ATTD_DOCUMENT_ID = A.ATTD_DOCUMENT_ID)"));
    q.setParam(QStringLiteral("SRC"), srcHeadId);
    q.setParam(QStringLiteral("DST"), dstHeadId);
    q.execute();
}

QueryDataSet& TdmLDokDesktop::quAttdDok() {
    // Built on first use and handed out without being opened; AttachFiles, for one, opens it when
    // needed.
    if (!m_quAttdDok) {
        m_quAttdDok = std::make_unique<QueryDataSet>(
            trKanne(),
            QStringLiteral("SELECT A.ATTD_L_DOK_ID, A.ATTD_DOCUMENT_ID, A.L_DOK_HEAD_ID, D.DOCUMENT_NAME "
                           "FROM ATTD_L_DOK A LEFT JOIN ATTD_DOCUMENT D "
                           "ON D.ATTD_DOCUMENT_ID = A.ATTD_DOCUMENT_ID "
                           "WHERE A.L_DOK_HEAD_ID = :L_DOK_HEAD_ID ORDER BY A.ATTD_L_DOK_ID"));
        // The head dataset supplies :L_DOK_HEAD_ID, so the list follows the current document.
        m_quAttdDok->setMasterSource(&dsLDokHead());
        m_quAttdDok->setGeneratorField(
            {QStringLiteral("ATTD_L_DOK_ID"), QStringLiteral("GEN_ATTD_L_DOK_ID")});
        // Only the link row is inserted or deleted. DOCUMENT_NAME comes from the join and is not
        // written, and removing a link here leaves the ATTD_DOCUMENT row in place.
        m_quAttdDok->setUpdateSql(zq::db::UpdateSql{
            QString(),
            QStringLiteral("INSERT INTO ATTD_L_DOK (ATTD_L_DOK_ID, ATTD_DOCUMENT_ID, L_DOK_HEAD_ID) "
                           "VALUES (:ATTD_L_DOK_ID, :ATTD_DOCUMENT_ID, :L_DOK_HEAD_ID)"),
            QString(), QStringLiteral("DELETE FROM ATTD_L_DOK WHERE ATTD_L_DOK_ID = :OLD_ATTD_L_DOK_ID")});
        m_quAttdDok->onNewRecord = [this](DataSet& ds) {
            ds.setValue(QStringLiteral("L_DOK_HEAD_ID"), m_openId);
        };
        m_quAttdDok->afterOpen = [](DataSet& ds) {
            ds.fieldByName(QStringLiteral("ATTD_DOCUMENT_ID")).setDisplayLabel(_("Manus.ID"));
            ds.fieldByName(QStringLiteral("DOCUMENT_NAME")).setDisplayLabel(_("Manus nimi"));
            // The key comes from the generator, so an empty one in a new row must not be refused
            // as a missing value.
            ds.fieldByName(QStringLiteral("ATTD_L_DOK_ID")).setRequired(false);
        };
    }
    return *m_quAttdDok;
}

// Stores each file as an attachment and links it to the open document, returning the ids made.
// Files that are not allowed or could not be stored are skipped without an error, so the list can
// be shorter than the input: three files with one refused give two ids. A document without a
// positive id gets nothing.
QList<int> TdmLDokDesktop::AttachFiles(const QStringList& files) {
    QList<int> made;
    if (m_openId <= 0)
        return made;
    QueryDataSet& links = quAttdDok();
    if (!links.isActive()) {
        trKanne().ensureStarted();
        links.open();
    }
    // The store is given the same transaction that the links dataset uses, so a link refers to an
    // attachment made in its own transaction.
    zq::maindata::TdmAttdDok store(dmZQMainData(), nullptr, false, false, 0, &trKanne());
    for (const QString& file : files) {
        if (!zq::maindata::IsAllowedAttachmentFile(file))
            continue;
        const int docId = store.AddNewAttdDocumentWithFile(file);
        if (docId <= 0)
            continue;
        // If marking or linking fails, the half-made link row is cancelled and the stored
        // attachment deleted, so none is left without a document. The error then ends the whole
        // call: files handled earlier are not undone here, but their ids don't reach the caller.
        try {
            store.MarkManusTutvunud(docId);
            links.append();
            links.setValue(QStringLiteral("ATTD_DOCUMENT_ID"), docId);
            links.setValue(QStringLiteral("DOCUMENT_NAME"), QFileInfo(file).fileName());
            links.post();
        } catch (...) {
            if (links.isEditing())
                links.cancel();
            store.deleteDocument(docId);
            throw;
        }
        made << docId;
    }
    return made;
}

// The log joins on document number and type, not on the head id alone, so it shows entries made
// under every version of the document. The newest come first, and entries without a time go last.
QueryDataSet& TdmLDokDesktop::quLDokLog() {
    if (!m_quLDokLog) {
        m_quLDokLog = std::make_unique<QueryDataSet>(
            trKanne(),
            QStringLiteral(
                "SELECT G.MADE AS AEG, G.MADE_BY AS KASUTAJA, G.TOIMING, G.SELGITUS, "
                "G.ALT_SAAJA_ROLL_ID AS ALT_SAAJA_ROLL, P.FULL_NAME AS ALT_SAAJA_NIMI FROM L_DOK_LOG G "
                "JOIN L_DOK_HEAD V ON V.L_DOK_HEAD_ID = G.L_DOK_HEAD_ID "
                "JOIN L_DOK_HEAD H ON H.DOK_NR = V.DOK_NR AND H.DOK_TYYP_KOOD = V.DOK_TYYP_KOOD "
                "LEFT JOIN PARTNER P ON P.PART_ID = G.ALT_SAAJA_PART_ID "
                "WHERE H.L_DOK_HEAD_ID = :ID ORDER BY G.MADE DESC NULLS LAST, G.L_DOK_LOG_ID DESC"));
        m_quLDokLog->afterOpen = [](DataSet& ds) {
            const std::pair<const char*, QString> labels[] = {{"AEG", _("Aeg")},
                                                              {"KASUTAJA", _("Kasutaja")},
                                                              {"TOIMING", _("Toiming")},
                                                              {"SELGITUS", _("Selgitus")},
                                                              {"ALT_SAAJA_ROLL", _("AltSaajaRoll")},
                                                              {"ALT_SAAJA_NIMI", _("AltSaajaNimi")}};
            for (const auto& [name, label] : labels)
                ds.fieldByName(QLatin1String(name)).setDisplayLabel(label);
            ds.fieldByName(QStringLiteral("TOIMING")).onGetText = [](Field& f, QString& text, bool) {
                text = f.isNull() ? QString() : LDokLogToimingText(f.asInteger());
            };
            // A row sent to the customer itself keeps no role.
            ds.fieldByName(QStringLiteral("ALT_SAAJA_ROLL")).onGetText = [](Field& f, QString& text, bool) {
                text = f.isNull() ? QString() : zq::ledger::doklog::LDokSaajaRollText(f.asInteger());
            };
        };
    }
    // The query is kept between calls while the open document may change, so the old result is
    // closed and the id set anew each time. The caller receives it closed and has to open it.
    m_quLDokLog->close();
    m_quLDokLog->setParam(QStringLiteral("ID"), m_openId);
    return *m_quLDokLog;
}

// Several codes share one text, so the text can't be turned back into a code. An unknown code is
// shown as its number: 5 gives "5".
QString LDokLogToimingText(int toiming) {
    switch (toiming) {
    case 1:
        return _("E-kiri");
    case 2:
        return _("Trükk");
    case 3:
        return _("PDF");
    case 7:
    case 10:
    case 11:
    case 12:
        return _("E-arve");
    default:
        return QString::number(toiming);
    }
}

// Lists the documents that carry this document's extra cost, through any version of it. The state
// filter is the same as in kEdasikantudSql, but each amount is shown in the owner's own currency
// at the owner's date, so the column doesn't simply add up to the carried sum. It is returned
// closed, like the log.
QueryDataSet& TdmLDokDesktop::quMasterID() {
    if (!m_quMasterID) {
        m_quMasterID = std::make_unique<QueryDataSet>(
            trKanne(),
            QStringLiteral(
                "SELECT L.OMANIK_ID, O.DOK_NR, O.DOK_TYYP_KOOD, O.DOK_TEG_NIMI, O.DOK_TEG_NR, O.DOK_KUUP, "
                "ESITUS_SUMD(O.DOK_KUUP, O.PVAL_KOOD, O.VAL_KOOD, L.LISA_SOETUSE_LISAKULUD) AS SUMMA_VAL, "
                "O.VAL_KOOD FROM L_LISA_KULUD L JOIN L_DOK_HEAD O ON O.L_DOK_HEAD_ID = L.OMANIK_ID "
                "JOIN L_DOK_HEAD C ON C.L_DOK_HEAD_ID = L.KULUDOK_ID "
                "JOIN L_DOK_HEAD H ON H.DOK_NR = C.DOK_NR AND H.DOK_TYYP_KOOD = C.DOK_TYYP_KOOD "
                "WHERE H.L_DOK_HEAD_ID = :ID AND O.STATE NOT IN (1, 2, 4) "
                "ORDER BY O.DOK_KUUP, O.DOK_NR"));
        m_quMasterID->afterOpen = [this](DataSet& ds) {
            // The column shows the full name built from the current row, which is why the query
            // also selects the type code and both numbers that GetDokNimetus falls back on.
            ds.fieldByName(QStringLiteral("DOK_TEG_NIMI")).onGetText =
                [this, &ds](Field&, QString& text, bool) { text = GetDokNimetus(&ds); };
        };
    }
    m_quMasterID->close();
    m_quMasterID->setParam(QStringLiteral("ID"), m_openId);
    return *m_quMasterID;
}

} // namespace zq::stockdocs
