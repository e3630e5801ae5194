// What a stock document answers to the journal engine that posts it: the
// type and new documents, the head's ids, amounts, dates and texts, the
// sub-ledger ids written back, the period lock and the recalculation stamp.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/formdesc_ldok.h"

using zq::db::Field;
using zq::util::EZQError;

namespace zq::stockdocs {

namespace {

// An active query without a row counts as not open, so after a true answer the caller can read
// fields of a current row.
bool headOpen(zq::db::QueryDataSet& head) {
    return head.isActive() && !head.isEmpty();
}

// The amount goes through a double for RoundBank and comes back as a decimal with two places.
zq::Decimal bankCents(const zq::Decimal& v) {
    return zq::Decimal::fromDouble(zq::util::RoundBank(v.toDouble()), 2);
}

} // namespace

// --- the type and new documents ---------------------------------------------------

void TdmLDokDesktop::SetDokTyyp(const QString& tehLiikKood) {
    const QString kood = tehLiikKood.trimmed();
    posting::LDokFullDesc* found = nullptr;
    if (m_descSets) {
        // Codes are compared trimmed on both sides. The loop ends at the first description that
        // Find also returns for its document type and the Stock class; when Find gives null, the
        // search goes on to the next one with the same code.
        posting::LDokDescSet& set = m_descSets->stockSet();
        for (int i = 0; i < set.Count() && !found; ++i) {
            posting::LDokFullDesc& desc = set.at(i);
            if (desc.tehLiikKood.trimmed() == kood)
                found = set.Find({desc.dokTyypKood.trimmed(), kood, int(posting::DokKlass::Stock)});
        }
    }
    // This also catches the case where m_descSets is null, since the search is then skipped and
    // found stays null.
    if (!found)
        throw EZQError(QStringLiteral("Puudub tehinguliigi '%1' kirjeldus").arg(kood));
    SelectTehLiik(*found);
}

int TdmLDokDesktop::NewDok(const QString& tehLiikKood, const QString& viitenumber) {
    // The type is selected again only when the trimmed code differs from the current one, so a run
    // of documents of one type searches the descriptions once.
    if (tehLiikKood.trimmed() != m_tehLiikKood.trimmed())
        SetDokTyyp(tehLiikKood);
    const int id = CreateDok(0, viitenumber);
    // Zero and negative results both count as failure, and the number goes into the message so the
    // cause can be told from it.
    if (id <= 0)
        throw EZQError(QStringLiteral("Viga laodokumendi moodustamisel (%1)").arg(id));
    return id;
}

// --- the head's values ------------------------------------------------------------------

QDate TdmLDokDesktop::GetMakseKuup() {
    zq::autopost::ContInpVar var(QStringLiteral("MAKSE_KUUP"));
    GetContVar(var);
    // A variable that is null or was never defined gives an invalid QDate, which callers must test
    // for; otherwise the time of day is dropped.
    return var.IsNull() || !var.IsDefined() ? QDate() : var.AsDateTime().date();
}

QString TdmLDokDesktop::GetDokTegNr() {
    zq::autopost::ContInpVar var(QStringLiteral("DOK_TEG_NR"));
    GetContVar(var);
    return var.AsString();
}

QString TdmLDokDesktop::GetDokTegNimi() {
    zq::autopost::ContInpVar var(QStringLiteral("DOK_TEG_NIMI"));
    GetContVar(var);
    return var.AsString();
}

// What is left to pay: the amount the form shows when it has one, else the
// total less what the client paid net of the change, less the prepayment.
zq::Decimal TdmLDokDesktop::GetTasumiseleKuuluv() {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!headOpen(head))
        return {};
    const Field& shown = head.fieldByName(QStringLiteral("DOK_TASUMISELE_KUULUB_VAL"));
    // The form's amount is taken only when a form is attached, it has this control and the field
    // is filled. A null field falls through to the calculation below.
    if (m_form && m_form->findControl(QStringLiteral("DOK_TASUMISELE_KUULUB_VAL")) && !shown.isNull())
        return bankCents(shown.asDecimal());
    auto d = [&](const char* name) { return head.fieldByName(QLatin1String(name)).asDecimal(); };
    // With a total of 100.00, 50.00 paid, 10.00 given back and a 20.00 prepayment, this gives 100
    // - (50 - 10) - 20 = 40.00. The result is not cut off at zero, so an overpaid document gives a
    // negative amount.
    return bankCents(d("KOIK_KOKKU_VAL") - (d("KLIENT_MAKSIS_VAL") - d("KLIENDILE_TAGASI_VAL")) -
                     d("ETTEMAKS_LAEKUNUD_VAL"));
}

namespace {

zq::Decimal headDecimal(zq::db::QueryDataSet& head, const char* name) {
    return headOpen(head) ? head.fieldByName(QLatin1String(name)).asDecimal() : zq::Decimal();
}

// Zero stands for no open head, a null column and a stored zero alike; callers cannot tell these
// apart.
int headInt(zq::db::QueryDataSet& head, const char* name) {
    if (!headOpen(head))
        return 0;
    const Field& f = head.fieldByName(QLatin1String(name));
    return f.isNull() ? 0 : f.asInteger();
}

} // namespace

zq::Decimal TdmLDokDesktop::GetKoikKokkuVal() {
    return headDecimal(*m_quLDokHead, "KOIK_KOKKU_VAL");
}

zq::Decimal TdmLDokDesktop::GetEttemaksVal() {
    return headDecimal(*m_quLDokHead, "ETTEMAKS_VAL");
}

int TdmLDokDesktop::GetDokId() {
    return headInt(*m_quLDokHead, "L_DOK_HEAD_ID");
}

int TdmLDokDesktop::GetEditDokId() {
    return headInt(*m_quLDokHead, "L_DOK_HEAD_ID");
}

int TdmLDokDesktop::GetMaksjaPartId() {
    return headInt(*m_quLDokHead, "MAKSJA_PART_ID");
}

int TdmLDokDesktop::GetHeadLepingId() {
    return headInt(*m_quLDokHead, "LEPING_ID");
}

int TdmLDokDesktop::GetMakseTId() {
    return headInt(*m_quLDokHead, "MAKSE_T_ID");
}

int TdmLDokDesktop::GetTehingId() {
    return headInt(*m_quLDokHead, "TEHING_ID");
}

// An id of 0 means no document and is stored as NULL, so calling this with zeros clears the links.
void TdmLDokDesktop::SetResIds(int volgId, int laekId) {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!headOpen(head))
        return;
    // Remembered before anything changes, because only an edit started here may be posted here.
    const bool browsing = !head.isEditing();
    const QVariant volg = volgId != 0 ? QVariant(volgId) : QVariant();
    const QVariant laek = laekId != 0 ? QVariant(laekId) : QVariant();
    if (browsing && m_closingAfterPost) {
        // The same two columns the head's own write would send (the head has
        // no triggers that read them), without its post and refresh.
        zq::db::Query& q = prepared(QStringLiteral("UPDATE L_DOK_HEAD SET RES_V_ID = :V, RES_LAEK_ID = :L "
                                                   "WHERE L_DOK_HEAD_ID = :ID"));
        q.setParam(QStringLiteral("V"), volg);
        q.setParam(QStringLiteral("L"), laek);
        // This path writes past the dataset, so the head row in memory keeps its former ids until
        // it is read again.
        q.setParam(QStringLiteral("ID"), m_openId);
        q.execute();
        return;
    }
    if (browsing)
        head.edit();
    head.setValue(QStringLiteral("RES_V_ID"), volg);
    head.setValue(QStringLiteral("RES_LAEK_ID"), laek);
    // If the caller was already editing, the two ids stay in its unsaved edit and are written with
    // its own post.
    if (browsing)
        head.post();
}

// --- checks and notices ---------------------------------------------------------------

void TdmLDokDesktop::CheckDocPeriodLock() {
    if (!headOpen(*m_quLDokHead))
        return;
    // The document's own date decides the period, not today's date.
    dmZQMainData().periodLocks().CheckPeriodOpen(
        zq::maindata::ModuleId::Warehouse, m_quLDokHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate());
}

void TdmLDokDesktop::ShowInventuurisTeade(const QString& artId, qint64 laduId) {
    const QString kood = artId.trimmed();
    // A blank code skips the cache lookup, and an item that is not found leaves the name empty, so
    // the notice is still shown.
    const zq::journal::ArtData* art = kood.isEmpty() ? nullptr : Caches().GetArtData(kood);
    if (m_ladu && m_ladu->InventuurisTeade()) {
        m_ladu->InventuurisTeade()->ShowInventuurisTeade(kood, art ? art->Nimi : QString(), int(laduId));
        return;
    }
    // Both texts go into one arg call, so a percent sign with a digit inside the item code is not
    // taken for the second placeholder.
    QString text = QStringLiteral("Artikkel %1: '%2' on inventuuris!").arg(kood, art ? art->Nimi : QString());
    if (!InventuurisDetails.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + InventuurisDetails.trimmed();
    zq::util::getUserDialogs().Warning(text);
}

// --- the recalculation stamp -------------------------------------------------------------

// The version's author and time as they were when it was opened for
// editing: a recalculation keeps them.
void TdmLDokDesktop::rememberAuthor() {
    if (!headOpen(*m_quLDokHead))
        return;
    // StampRecalculated writes these two values back, so this must run before the head's author
    // and time are changed.
    m_savedMadeBy = m_quLDokHead->value(QStringLiteral("MADE_BY")).toString();
    m_savedMade = m_quLDokHead->value(QStringLiteral("MADE")).toDateTime();
}

void TdmLDokDesktop::StampRecalculated() {
    if (!RecalcMode || !headOpen(*m_quLDokHead))
        return;
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    // The query is created on first use and kept, bound to this transaction, for later
    // recalculations.
    if (!m_sqlArvutaja)
        m_sqlArvutaja = std::make_unique<zq::db::Query>(tr, QString());
    // The author and time are the remembered ones, while 'NOW' and USER are resolved by the
    // database server, so the stamp carries its clock and the connected user.
    const QString sql =
        QStringLiteral("UPDATE L_DOK_HEAD SET MADE_BY = :MADE_BY, MADE = :MADE, RECALCULATED = 'NOW', "
                       "RECALCULATED_BY = USER WHERE L_DOK_HEAD_ID = :L_DOK_HEAD_ID");
    zq::db::Query& q = *m_sqlArvutaja;
    q.close();
    // The text is set only when it differs, which spares setting the same statement again on
    // repeated calls.
    if (q.sql() != sql)
        q.setSql(sql);
    // An empty author or an invalid time is written as NULL, not as an empty value.
    q.setParam(QStringLiteral("MADE_BY"), m_savedMadeBy.isEmpty() ? QVariant() : QVariant(m_savedMadeBy));
    q.setParam(QStringLiteral("MADE"), m_savedMade.isValid() ? QVariant(m_savedMade) : QVariant());
    q.setParam(QStringLiteral("L_DOK_HEAD_ID"), m_quLDokHead->value(QStringLiteral("L_DOK_HEAD_ID")));
    q.execute();
    q.close();
}

} // namespace zq::stockdocs
