/*
 * Turns the rows of a debts report into payment orders with their documents and account breakdown.
 * LisaMaksedAruandest gathers rows in memory until a key that keeps payments apart changes, then
 * hands the gathered payment to LisaMakseAndmed, which extends a matching payment or appends a new
 * one. The write goes payment, document, breakdown, because each level needs the id of the one
 * above. The search queries and the inserts share m_trMakseKorr. The option members ArvedEraldi,
 * VaartusPaevadEraldi, TuletaVaartusPaev and YhineVaartusPaev steer both the grouping and
 * OtsiLisatavMakse, so their values at the moment of the call matter.
 */
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/iban.h"
#include "core/util/translation.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"

#include <QStringList>

#include <optional>

namespace zq::payments {

using zq::Decimal;
using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// Put before each message line, not after it, so a non-empty teated begins with a line break.
const QString kCrLf = QStringLiteral("\r\n");

// A column the report does not have reads as a null value instead of an error, so reports with
// different columns go through the same code. The typed readers below build on this.
QVariant fieldValue(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

// A missing column and a null both give 0, which the code here treats as "no id".
int intValue(const DataSet& ds, const char* name) {
    const QVariant v = fieldValue(ds, name);
    return v.isNull() ? 0 : v.toInt();
}

QString textValue(const DataSet& ds, const char* name) {
    return fieldValue(ds, name).toString();
}

// Missing, null or unconvertible values become 0.00, and everything is brought to two decimals, so
// later comparisons and isZero() work in whole cents.
Decimal decValue(const DataSet& ds, const char* name) {
    return Decimal::fromVariant(fieldValue(ds, name)).value_or(Decimal(0, 2)).rescaled(2);
}

// Null gives an invalid QDate, which dateOrNull later turns back into NULL.
QDate dateValue(const DataSet& ds, const char* name) {
    const QVariant v = fieldValue(ds, name);
    return v.isNull() ? QDate() : v.toDate();
}

// Tells a missing column from a null one where that matters: loeRida falls back to the debt only
// when DOK_SUMMA is absent, not when it is empty.
bool has(const DataSet& ds, const char* name) {
    return ds.findField(QString::fromLatin1(name)) != nullptr;
}

// Zero and negative ids are stored and searched as NULL. The writing and the searching must agree
// on this, since the searches compare with IS NOT DISTINCT FROM, where NULL equals NULL but not 0.
QVariant idOrNull(int id) {
    return id > 0 ? QVariant(id) : QVariant();
}

// Blank text becomes NULL. Other text is passed on as it is: the trimming serves only the test.
QVariant textOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// The fixed options of one run over the report's rows.
struct TLisamiseValikud {
    bool arvedEraldi = false;
    bool viiteNrEraldi = false;
    bool lepingudEraldi = false;
    bool tuleta = false;
    // True only when value dates are derived and kept apart and invoices do not already get a
    // payment each.
    bool kuupaevadEraldi = false;
};

// One row of the report as it is read for a document.
struct TAruandeRida {
    int arveId = 0;
    int partId = 0;
    QString valKood;
    int lepingId = 0;
    QString viitenumber, dokTyyp, dokTegNr, selgitus, kontoNr;
    QDate dokKuup, resKuup;
    Decimal volg{0, 2}, summa{0, 2};
    int kandeHeadId = 0;
    // The due date when value dates are derived and the row has one, otherwise null. It is the key
    // by which payments are kept apart by date.
    QDate kuupaevaVoti;
};

// The debt and the explanation are passed in because the caller has already read them for its
// checks. Codes and numbers are trimmed, so that padding does not make two equal keys look
// different.
TAruandeRida loeRida(const DataSet& read, const Decimal& volg, const QString& selgitus, bool tuleta) {
    TAruandeRida r;
    r.volg = volg;
    r.selgitus = selgitus;
    r.arveId = intValue(read, "ARVE_ID");
    r.partId = intValue(read, "PART_ID");
    r.valKood = textValue(read, "VAL_KOOD").trimmed();
    r.lepingId = intValue(read, "LEPING_ID");
    r.viitenumber = textValue(read, "VIITENUMBER").trimmed();
    r.dokTyyp = textValue(read, "DOK_TYYP").trimmed();
    r.dokTegNr = textValue(read, "DOK_TEG_NR").trimmed();
    r.dokKuup = dateValue(read, "DOK_KUUP");
    r.resKuup = dateValue(read, "RES_KUUP");
    // Without a document total in the report, the debt stands in for it.
    r.summa = has(read, "DOK_SUMMA") ? decValue(read, "DOK_SUMMA") : volg;
    r.kandeHeadId = intValue(read, "KANDE_HEAD_ID");
    if (has(read, "KONTO_NR"))
        r.kontoNr = textValue(read, "KONTO_NR").trimmed();
    r.kuupaevaVoti = tuleta && r.resKuup.isValid() ? r.resKuup : QDate();
    return r;
}

// The document's accounts: the row's own, or those of the breakdown rows
// with a debt, each once.
void lisaKontod(TMakseFailMakseDetAndmed& dok, const QString& reaKonto, DataSet* kontoRead) {
    QStringList kontod;
    if (!reaKonto.isEmpty())
        kontod << reaKonto;
    if (kontoRead && kontoRead->isActive()) {
        // An active breakdown replaces the row's own account altogether, even when none of its
        // rows names an account.
        kontod.clear();
        // Walks the breakdown from its first row and leaves it at the end, so the caller must not
        // rely on its position afterwards.
        for (kontoRead->first(); !kontoRead->eof(); kontoRead->next()) {
            const Decimal volg = decValue(*kontoRead, "DOK_VOLG");
            if (volg.isZero())
                continue;
            TMakseFailMakseRmtpDetAndmed osa;
            osa.KONTO_NR = textValue(*kontoRead, "KONTO_NR").trimmed();
            // Only the list of accounts is freed of duplicates. Two breakdown rows of one account
            // still become two parts, since they can differ in VAT code, object, contract or
            // project.
            if (!osa.KONTO_NR.isEmpty() && !kontod.contains(osa.KONTO_NR))
                kontod << osa.KONTO_NR;
            osa.KM_KOOD = textValue(*kontoRead, "KM_KOOD").trimmed();
            osa.RIIGI_KOOD = textValue(*kontoRead, "RIIGI_KOOD").trimmed();
            osa.OBJKL_KOOD = textValue(*kontoRead, "OBJKL_KOOD").trimmed();
            osa.OBJKL_KOOD_2 = textValue(*kontoRead, "OBJKL_KOOD_2").trimmed();
            osa.OBJKL_KOOD_3 = textValue(*kontoRead, "OBJKL_KOOD_3").trimmed();
            osa.DIM_FUNCTION_CODE = textValue(*kontoRead, "DIM_FUNCTION_CODE").trimmed();
            osa.LEPING_ID = intValue(*kontoRead, "LEPING_ID");
            osa.PROJEKT_ID = intValue(*kontoRead, "PROJEKT_ID");
            // The report gives just the debt per part, so the part's total, debt and amount to pay
            // start out equal. ainultPuuduolev may later lower the last one.
            osa.DOK_SUMMA = osa.DOK_VOLG = osa.DOK_TASUDA = volg;
            dok.RmtpDetailid.append(osa);
        }
    }
    const QString list = kontod.join(QLatin1Char(';'));
    // One account goes to KONTO_NR, several to KONTO_NR_LIST: "A" fills the first, "A;B" the
    // second. The test is on the joined text, so a row's own account that already holds a
    // semicolon also counts as a list.
    if (list.contains(QLatin1Char(';')))
        dok.KONTO_NR_LIST = list;
    else
        dok.KONTO_NR = list;
}

// Only the missing amount of a document is paid: the breakdown shares it in
// cents in proportion to what each part was to pay.
void ainultPuuduolev(TMakseFailMakseDetAndmed& dok, const Decimal& puudu) {
    // DOK_SUMMA and DOK_VOLG keep the full amounts; only the amount to pay shrinks.
    dok.DOK_TASUDA = puudu;
    if (dok.RmtpDetailid.isEmpty())
        return;
    QList<Decimal> osad;
    for (const auto& osa : dok.RmtpDetailid)
        osad << osa.DOK_TASUDA;
    // With 60.00 missing and parts of 75.00 and 25.00, the parts become 45.00 and 15.00. The
    // result is read by index, so it has to hold one amount per part in the same order.
    const QList<Decimal> uued = jaotaOsad(puudu, osad);
    for (int i = 0; i < dok.RmtpDetailid.size(); ++i)
        dok.RmtpDetailid[i].DOK_TASUDA = uued.at(i);
}

// The report's name as an insert for a message, with apostrophes doubled: A'B gives " aruandes
// 'A''B'". An empty name gives nothing, so the sentence still reads well without it.
QString aruandeViide(const QString& nimi) {
    if (nimi.isEmpty())
        return {};
    return QStringLiteral(" aruandes '") + QString(nimi).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

void TdmMakseFail::makseMuutus(int partId, const QString& valKood) {
    if (m_kuulaja)
        m_kuulaja->MakseMuutus(*this, partId, valKood);
}

bool TdmMakseFail::KysiEttemaksuLisamine(const QString& selgitus) {
    return m_kysimused ? m_kysimused->LisaEttemaks(selgitus) : false;
}

// With no questions lent the answer is 7, skip, and ainultPuuduv stays as the caller set it.
int TdmMakseFail::KysiOlemasMakseOtsus(bool& ainultPuuduv, const Decimal& puudu, const Decimal& olemas,
                                       const Decimal& volg) {
    return m_kysimused ? m_kysimused->OlemasMakse(ainultPuuduv, puudu, olemas, volg) : 7;
}

// Goes over the rows once, holding at most one unfinished payment in makse. A row either joins it
// or first causes it to be written. With koik off, just the current row is handled and the loop
// ends after one turn.
bool TdmMakseFail::LisaMaksedAruandest(DataSet* pais, DataSet& read, const QString& aruandeNimi,
                                       QString& teated, bool koik, DataSet* kontoRead) {
    if (!has(read, "PART_NIMI") && !(pais && has(*pais, "PART_NIMI")))
        throw EZQError(_("Aruandes puudub väli PART_NIMI"));
    TLisamiseValikud v;
    v.arvedEraldi = ArvedEraldi;
    v.viiteNrEraldi = ViiteNrEraldi;
    v.lepingudEraldi = LepingudEraldi;
    v.tuleta = TuletaVaartusPaev;
    // Separate invoices already get a payment each, so the value date is not needed as a further
    // key then.
    v.kuupaevadEraldi = v.tuleta && VaartusPaevadEraldi && !ArvedEraldi;
    // The date OtsiLisatavMakse may fall back to when it finds no payment of the wanted date. It
    // is null unless dates are kept apart.
    YhineVaartusPaev = v.kuupaevadEraldi ? MakseKuupaev : QDate();

    bool tulemus = false;
    std::optional<TMakseFailMakseAndmed> makse;
    // Writes the gathered payment and lets go of it. A payment whose documents were all skipped
    // has an empty list and is dropped without a trace in the database.
    auto salvesta = [&] {
        if (makse && !makse->Detailid.isEmpty())
            if (LisaMakseAndmed(true, *makse) > 0)
                tulemus = true;
        makse.reset();
    };

    if (koik)
        read.first();
    else if (read.isEmpty())
        return false;
    // A payment takes the keys of the row it is kept apart by.
    const auto takeKeys = [&](auto& m, const TAruandeRida& r) {
        if (v.lepingudEraldi)
            m.LEPING_ID = r.lepingId;
        if (v.viiteNrEraldi)
            m.VIITENUMBER = r.viitenumber;
        // This and the date test below read the members, not v: a credit row switches them off, so
        // a payment it opens gets neither document keys nor a value date.
        if (ArvedEraldi) {
            m.ARVE_ID = r.arveId;
            m.DOK_TEG_NR = r.dokTegNr;
        }
        if (VaartusPaevadEraldi)
            m.VAARTUSPAEV = r.kuupaevaVoti;
    };
    while (!koik || !read.eof()) {
        // A credit row changes these members further down, so each row starts again from the
        // options fixed before the loop.
        ArvedEraldi = v.arvedEraldi;
        VaartusPaevadEraldi = v.kuupaevadEraldi;
        TuletaVaartusPaev = v.tuleta;
        const Decimal volg = decValue(read, "DOK_VOLG");
        const QString selgitus = textValue(read, "SELGITUS");
        bool votta = !volg.isZero();
        bool lopp = false;
        if (votta) {
            // Without a partner the run stops at this row. The payment gathered from earlier rows
            // is still written after the loop, as it is after the other break below.
            if (intValue(read, "PART_ID") == 0) {
                teated += kCrLf + _("Partner on kohustuslik!");
                break;
            }
            // The row stands for several debt documents under one reference, so its amounts cannot
            // be told apart by document. If the report says nothing more is to be paid
            // (VEEL_MAKSTA of 0.00 or less) the row is just passed over; otherwise the run stops
            // with a message.
            if (intValue(read, "VOLAKANNETE_ARV") > 1) {
                if (has(read, "VEEL_MAKSTA") && decValue(read, "VEEL_MAKSTA") <= Decimal(0, 2)) {
                    votta = false;
                } else {
                    teated += kCrLf + _("Sama arveviide mitmel võladokumendil ei ole") +
                              aruandeViide(aruandeNimi) +
                              _(" toetatud!\r\nKasutage aruannet 'Tarnijatele võlad ja ettemaksed'.");
                    break;
                }
            }
        }
        if (votta && volg.isNegative()) {
            // A negative debt is a credit note or prepayment and is taken only on a yes; with
            // nobody to ask it is left out.
            votta = KysiEttemaksuLisamine(selgitus);
            if (votta) {
                // A credit should reduce another payment rather than form one by document or date,
                // so these two keys do not split it off. Contract and reference still do.
                ArvedEraldi = false;
                VaartusPaevadEraldi = false;
            }
        }
        if (votta) {
            const TAruandeRida r = loeRida(read, volg, selgitus, TuletaVaartusPaev);
            if (makse) {
                // After a credit, a different value date does not start a new payment: the credit
                // carries no date of its own and has to stay with the document it is set off
                // against.
                const bool viimaneKreedit =
                    !makse->Detailid.isEmpty() && makse->Detailid.last().DOK_TASUDA.isNegative();
                const bool uus =
                    (v.lepingudEraldi && makse->LEPING_ID != r.lepingId) ||
                    (v.viiteNrEraldi && makse->VIITENUMBER != r.viitenumber) ||
                    (ArvedEraldi && (makse->ARVE_ID != r.arveId || makse->DOK_TEG_NR != r.dokTegNr)) ||
                    (!viimaneKreedit && VaartusPaevadEraldi && makse->VAARTUSPAEV != r.kuupaevaVoti);
                if (uus) {
                    salvesta();
                } else if (viimaneKreedit && !volg.isNegative()) {
                    // The credit note waited for this invoice: the payment
                    // takes the invoice's keys.
                    takeKeys(*makse, r);
                }
            }
            // Reached for the first row taken and again after salvesta() has emptied makse because
            // a key changed.
            if (!makse) {
                makse.emplace();
                makse->PART_ID = r.partId;
                makse->VAL_KOOD = r.valKood;
                takeKeys(*makse, r);
            }
            TMakseFailMakseDetAndmed dok;
            dok.ARVE_ID = r.arveId;
            dok.DOK_SUMMA = r.summa;
            // The whole debt is to be paid unless ainultPuuduolev below cuts it down to what is
            // missing.
            dok.DOK_VOLG = dok.DOK_TASUDA = r.volg;
            dok.DOK_KUUP = r.dokKuup;
            dok.RES_KUUP = r.resKuup;
            dok.DOK_TYYP_KOOD = r.dokTyyp;
            dok.DOK_TEG_NR = r.dokTegNr;
            dok.DOK_SELGITUS = r.selgitus;
            dok.VIITENUMBER = r.viitenumber;
            dok.LEPING_ID = r.lepingId;
            dok.KANDE_HEAD_ID = r.kandeHeadId;
            lisaKontod(dok, r.kontoNr, kontoRead);

            bool makstud = false;
            Decimal olemas(0, 2);
            // 6 adds the document, 7 skips it, 2 ends the run. A document found in no order keeps
            // the 6.
            int otsus = 6;
            bool puuduv = false;
            if (const int olemasId = OtsiArveMaksed(r.partId, r.valKood, makstud, olemas, dok);
                olemasId > 0) {
                const Decimal puudu = r.volg - olemas;
                // Partly covered already: the rest is added without asking. With a debt of 100.00
                // and 40.00 in orders, puudu is 60.00 and only that is added.
                if (!olemas.isZero() && !puudu.isZero() && puudu > Decimal(0, 2) && olemas > Decimal(0, 2)) {
                    // The remaining differences need a decision: 120.00 in orders against a debt
                    // of 100.00 gives puudu -20.00, and credits have negative sums on both sides.
                    puuduv = true;
                } else if (!olemas.isZero() && !puudu.isZero()) {
                    // Moves to the order in question before asking, so that the payment being
                    // asked about is the current one.
                    LeiaMakse(olemasId);
                    otsus = KysiOlemasMakseOtsus(puuduv, puudu, olemas, r.volg);
                } else if (!olemas.isZero()) {
                    // The orders hold exactly the debt, so nothing is left to add. The document is
                    // skipped without a question, and a warning is added if one of its orders is
                    // already marked as paid.
                    LeiaMakse(olemasId);
                    if (makstud)
                        teated += kCrLf + _("Makse on märgitud teostatuks, kontrollige pangaväljavõtet ja "
                                            "selle konteeritust.");
                    otsus = 7;
                }
                // The flag counts only together with a 6; it was set either by the branch above or
                // by the answer.
                if (otsus == 6 && puuduv)
                    ainultPuuduolev(dok, puudu);
            }
            if (otsus == 6)
                makse->Detailid.append(dok);
            else if (otsus == 2)
                lopp = true;
        } else if (!koik && volg.isZero()) {
            // Said only for a single chosen row. In a run over all rows, those without debt are
            // passed over silently.
            teated += kCrLf + _("Dokument '") + selgitus + _("' on juba kaetud");
            return false;
        }
        if (lopp || !koik)
            break;
        read.next();
    }
    // The last payment has no following row to push it out, so it is written here.
    salvesta();
    return tulemus;
}

// Makes the group of this state and own account current, as the payments dataset shows only the
// current group's payments. Without an own account the state alone decides. Finding no group is no
// error here, since a new payment may be the first of its group.
void TdmMakseFail::leiaGrupp(int seisund, int omaPKontoId) {
    QueryDataSet& g = *m_quMaksedPais;
    if (!g.isActive())
        g.open();
    if (g.isEmpty())
        return;
    const int praegu = g.value(QStringLiteral("MAKSE_SEISUND")).toInt();
    const int oma = g.value(QStringLiteral("OMA_PKONTO_ID")).toInt();
    if (praegu == seisund && (omaPKontoId <= 0 || oma == omaPKontoId))
        return;
    // Both keys together, because groups of one state differ by own account.
    if (omaPKontoId > 0)
        g.locate(QStringLiteral("MAKSE_SEISUND;OMA_PKONTO_ID"), QVariantList{seisund, omaPKontoId});
    else
        g.locate(QStringLiteral("MAKSE_SEISUND"), seisund);
}

// andmed is taken by value because missing accounts are filled in before the search and the write.
// Both must see the same accounts, or the search would miss payments the write would match.
int TdmMakseFail::LisaMakseAndmed(bool maksame, TMakseFailMakseAndmed andmed) {
    const int seisund = maksame ? int(TMakseSeisund::Maksmata) : int(TMakseSeisund::OtsusTegemata);
    // A negative total cannot be paid out, so nothing is searched or written.
    if (andmed.SUMMA.isNegative())
        return 0;
    if (andmed.OMA_PKONTO_ID == 0)
        andmed.OMA_PKONTO_ID = GetOmaPohiPangaKonto();
    int olemasId = 0;
    // Only payments to a partner can be extended; those to an employee or another recipient are
    // always appended.
    if (andmed.PART_ID > 0) {
        if (andmed.PART_PKONTO_ID == 0)
            andmed.PART_PKONTO_ID = GetPartnPohiPangaKonto(andmed.PART_ID);
        olemasId = OtsiLisatavMakse(andmed.PART_ID, andmed.VAL_KOOD, maksame, andmed.VAARTUSPAEV,
                                    andmed.LEPING_ID, andmed.VIITENUMBER, andmed.DOK_TEG_NR, andmed.ARVE_ID,
                                    andmed.OMA_PKONTO_ID, andmed.PART_PKONTO_ID);
    }
    if (!m_quMaksedPais->isActive())
        m_quMaksedPais->open();
    leiaGrupp(seisund, andmed.OMA_PKONTO_ID);
    // The edit below works on the current row, so going on without having found the payment would
    // change a different one.
    if (olemasId > 0 && !LeiaMakse(olemasId))
        throw EZQError(_("TODO: olemasoleva makse leidmine ei õnnestunud"));

    const bool dokumentidega = !andmed.Detailid.isEmpty();
    QList<TMakseDokument> loend;
    for (const auto& d : andmed.Detailid) {
        TMakseDokument m;
        m.tasuda = d.DOK_TASUDA;
        m.number = d.DOK_TEG_NR;
        m.tahtaeg = d.RES_KUUP;
        m.viitenumber = d.VIITENUMBER;
        m.vahele = d.Jata;
        loend << m;
    }
    // A reference given with the payment is marked as given, an absent one as derived from the
    // documents. The mark is stored with the payment in seaMakseValjad.
    const QString viide = andmed.VIITENUMBER.trimmed();
    const int viiteAllikas = viide.isEmpty() ? int(TViiteAllikas::Tuletatud) : int(TViiteAllikas::Antud);
    TSummeeriTulemus kokku;
    // When extending, the stored documents are summed along with the new ones, so amount and
    // explanation cover both. If no document was read at all, the payment's own amount,
    // explanation and dates are used.
    if (SummeeriDetailid(kokku, olemasId > 0, &loend, viide, viiteAllikas) == 0) {
        kokku.summa = andmed.SUMMA;
        kokku.selgitus = andmed.MAKSE_SELGITUS;
        kokku.tahtaeg = andmed.MAKSETAHTAEG;
        kokku.vaartusPaev = andmed.VAARTUSPAEV;
    }

    // Everything this payment writes stands or falls together: a failure
    // leaves neither the payment nor a part of its documents behind.
    QueryDataSet& m = *m_quMaksed;
    // Without documents the payment's own after-post rules commit at the
    // post, so there is nothing more to take back.
    std::optional<zq::db::SavepointScope> savepoint;
    if (dokumentidega)
        savepoint.emplace(*m_trMakseKorr);
    int makseId = 0;
    // Keeps the dataset events from doing their own work at the post, such as committing before
    // the documents are in.
    HulgiLisamisel = true;
    try {
        if (olemasId > 0)
            m.edit();
        else
            m.append();
        seaMakseValjad(andmed, kokku, seisund, viiteAllikas, olemasId == 0);
        // With no documents to follow, the after-post event must do its usual work, so the guard
        // is lifted before the post.
        if (!dokumentidega)
            HulgiLisamisel = false;
        m.post();
        // Read after the post, when a new payment has its id as well; the document rows refer to
        // it.
        makseId = m.value(QStringLiteral("MAKSED_EXP_ID")).toInt();
        kirjutaDokumendid(makseId, andmed.Detailid);
        if (savepoint)
            savepoint->release();
    } catch (...) {
        // The guard is lifted first, so that the events of the cancel and the reopening run as
        // usual.
        HulgiLisamisel = false;
        if (m.isEditing())
            m.cancel();
        // Trouble while cleaning up is swallowed, so that the caller gets the first error: the
        // throw below rethrows the exception of the outer catch.
        try {
            if (savepoint)
                savepoint->rollback();
            // Reads the datasets again, as they may still show rows the rollback has removed.
            AvaUuesti(true, kHoiaAsukohta, {}, {});
        } catch (...) {
        }
        throw;
    }
    HulgiLisamisel = false;
    if (dokumentidega) {
        // Commit comes before the listener is told and the datasets are reopened, so both work
        // with the finished payment. LeiaMakse goes last because reopening can move the current
        // row.
        commit();
        makseMuutus(andmed.PART_ID, andmed.VAL_KOOD);
        AvaUuesti(true, seisund, m.value(QStringLiteral("PART_PANK_ID")), idOrNull(andmed.OMA_PKONTO_ID));
        LeiaMakse(makseId);
    }
    return makseId;
}

// Fills the current row, which the caller has put into edit or append. Empty input mostly leaves a
// field alone, so extending a payment does not wipe what it already holds.
void TdmMakseFail::seaMakseValjad(const TMakseFailMakseAndmed& a, const TSummeeriTulemus& kokku, int seisund,
                                  int viiteAllikas, bool uus) {
    QueryDataSet& m = *m_quMaksed;
    // A new payment belongs to no batch yet.
    if (uus)
        m.setValue(QStringLiteral("MAKSED_EXP_SESS_ID"), QVariant());
    if (kokku.vaartusPaev.isValid())
        m.setValue(QStringLiteral("VAARTUSPAEV"), kokku.vaartusPaev);
    if (kokku.tahtaeg.isValid())
        m.setValue(QStringLiteral("MAKSETAHTAEG"), kokku.tahtaeg);
    if (a.PART_ID > 0) {
        m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), int(TSaajaTyyp::Partner));
        m.setValue(QStringLiteral("PART_ID"), a.PART_ID);
        if (a.PART_PKONTO_ID > 0)
            m.setValue(QStringLiteral("PART_PKONTO_ID"), a.PART_PKONTO_ID);
        if (a.ARVE_ID != 0)
            m.setValue(QStringLiteral("ARVE_ID"), a.ARVE_ID);
        if (!a.DOK_TEG_NR.trimmed().isEmpty())
            m.setValue(QStringLiteral("DOK_TEG_NR"), a.DOK_TEG_NR);
    } else if (a.I_K_ID > 0) {
        m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), int(TSaajaTyyp::Tootaja));
        m.setValue(QStringLiteral("I_K_ID"), a.I_K_ID);
    } else {
        m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), int(TSaajaTyyp::Muu));
        if (a.PART_PANK_ID > 0)
            m.setValue(QStringLiteral("PART_PANK_ID"), a.PART_PANK_ID);
        if (!a.PART_NIMI.isEmpty())
            m.setValue(QStringLiteral("PART_NIMI"), a.PART_NIMI);
        if (!a.PART_PKONTO_NR.isEmpty()) {
            // An account number typed for a free recipient must be a valid IBAN, because the row
            // is flagged as holding one. The exception is caught in LisaMakseAndmed, which cancels
            // the edit and passes it on.
            if (!zq::util::IsValidIban(a.PART_PKONTO_NR))
                throw EZQError(_("'%1' ei ole sobiv IBAN").arg(a.PART_PKONTO_NR));
            m.setValue(QStringLiteral("PART_PKONTO_NR"), a.PART_PKONTO_NR);
            m.setValue(QStringLiteral("PKONTO_NR_ON_IBAN"), 1);
        }
    }
    // When credits outweigh or equal the invoices the sum is not positive, and the amount field is
    // left untouched.
    if (kokku.summa > Decimal(0, 2))
        m.setValue(QStringLiteral("SUMMA"), kokku.summa.toVariant());
    if (!a.VAL_KOOD.trimmed().isEmpty())
        m.setValue(QStringLiteral("VAL_KOOD"), a.VAL_KOOD);
    if (!kokku.selgitus.trimmed().isEmpty())
        m.setValue(QStringLiteral("MAKSE_SELGITUS"), kokku.selgitus);
    // The reference comes from the summary, not straight from the input, and its source is stored
    // only together with it.
    if (!kokku.viitenumber.isEmpty()) {
        m.setValue(QStringLiteral("VIITENUMBER"), kokku.viitenumber);
        m.setValue(QStringLiteral("VIITENUMBER_KASITSI"), viiteAllikas);
    }
    // An existing payment keeps its own account when none is known, while a new one is explicitly
    // left without.
    if (a.OMA_PKONTO_ID > 0)
        m.setValue(QStringLiteral("OMA_PKONTO_ID"), a.OMA_PKONTO_ID);
    else if (uus)
        m.setValue(QStringLiteral("OMA_PKONTO_ID"), QVariant());
    if (a.LEPING_ID > 0)
        m.setValue(QStringLiteral("LEPING_ID"), a.LEPING_ID);
    m.setValue(QStringLiteral("MAKSE_SEISUND"), seisund);
}

// Adds the documents to whatever the payment already has; nothing is replaced. It does not commit,
// so the caller's savepoint can take back all of it.
void TdmMakseFail::kirjutaDokumendid(int makseId, const QList<TMakseFailMakseDetAndmed>& dokumendid) {
    // Each statement is prepared on first use and kept in the module for later payments.
    auto prepared = [this](std::unique_ptr<zq::db::Query>& q, const QString& sql) -> zq::db::Query& {
        if (!q)
            q = std::make_unique<zq::db::Query>(*m_trMakseKorr, sql);
        return *q;
    };
    // The id is fetched ahead of the insert because the breakdown rows need it too. Sequence
    // values are not given back by a rollback, so gaps in the ids are normal.
    zq::db::Query& uusId =
        prepared(m_quUusId, QStringLiteral("SELECT NEXT VALUE FOR GEN_MAKSED_EXP_DET_ID FROM RDB$DATABASE"));
    zq::db::Query& det =
        prepared(m_quLisaDet,
                 QStringLiteral(
                     "INSERT INTO MAKSED_EXP_DET (MAKSED_EXP_DET_ID, MAKSED_EXP_ID, ARVE_ID, DOK_SUMMA, "
                     "DOK_VOLG, DOK_TASUDA, DOK_KUUP, RES_KUUP, DOK_TYYP_KOOD, DOK_TEG_NR, DOK_SELGITUS, "
                     "VIITENUMBER, KONTO_NR, KONTO_NR_LIST, KANDE_HEAD_ID, LEPING_ID, L_DOK_HEAD_ID) "
                     "VALUES (:MAKSED_EXP_DET_ID, :MAKSED_EXP_ID, :ARVE_ID, :DOK_SUMMA, :DOK_VOLG, "
                     ":DOK_TASUDA, :DOK_KUUP, :RES_KUUP, :DOK_TYYP_KOOD, :DOK_TEG_NR, :DOK_SELGITUS, "
                     ":VIITENUMBER, :KONTO_NR, :KONTO_NR_LIST, :KANDE_HEAD_ID, :LEPING_ID, :L_DOK_HEAD_ID)"));
    zq::db::Query& osa = prepared(
        m_quLisaDetDet,
        QStringLiteral("INSERT INTO MAKSED_EXP_DET_DET (MAKSED_EXP_DET_DET_ID, MAKSED_EXP_DET_ID, KONTO_NR, "
                       "KM_KOOD, RIIGI_KOOD, DOK_SUMMA, DOK_VOLG, DOK_TASUDA, LEPING_ID, PROJEKT_ID, "
                       "OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, DIM_FUNCTION_CODE) "
                       "VALUES (NEXT VALUE FOR GEN_MAKSED_EXP_DET_DET_ID, :MAKSED_EXP_DET_ID, :KONTO_NR, "
                       ":KM_KOOD, :RIIGI_KOOD, :DOK_SUMMA, :DOK_VOLG, :DOK_TASUDA, :LEPING_ID, :PROJEKT_ID, "
                       ":OBJKL_KOOD, :OBJKL_KOOD_2, :OBJKL_KOOD_3, :DIM_FUNCTION_CODE)"));
    for (const auto& d : dokumendid) {
        // Documents marked to be left out are carried in the list but not stored, and neither is
        // their breakdown.
        if (d.Jata)
            continue;
        uusId.open();
        uusId.next();
        const int detId = uusId.value(0).toInt();
        // Closed at once so that the next document can open it again and draw a new id.
        uusId.close();
        det.setParam(QStringLiteral("MAKSED_EXP_DET_ID"), detId);
        det.setParam(QStringLiteral("MAKSED_EXP_ID"), makseId);
        det.setParam(QStringLiteral("ARVE_ID"), idOrNull(d.ARVE_ID));
        det.setParam(QStringLiteral("DOK_SUMMA"), d.DOK_SUMMA.toVariant());
        det.setParam(QStringLiteral("DOK_VOLG"), d.DOK_VOLG.toVariant());
        det.setParam(QStringLiteral("DOK_TASUDA"), d.DOK_TASUDA.toVariant());
        det.setParam(QStringLiteral("DOK_KUUP"), dateOrNull(d.DOK_KUUP));
        det.setParam(QStringLiteral("RES_KUUP"), dateOrNull(d.RES_KUUP));
        det.setParam(QStringLiteral("DOK_TYYP_KOOD"), textOrNull(d.DOK_TYYP_KOOD));
        det.setParam(QStringLiteral("DOK_TEG_NR"), textOrNull(d.DOK_TEG_NR));
        det.setParam(QStringLiteral("DOK_SELGITUS"), textOrNull(d.DOK_SELGITUS));
        det.setParam(QStringLiteral("VIITENUMBER"), textOrNull(d.VIITENUMBER));
        det.setParam(QStringLiteral("KONTO_NR"), textOrNull(d.KONTO_NR));
        det.setParam(QStringLiteral("KONTO_NR_LIST"), textOrNull(d.KONTO_NR_LIST));
        det.setParam(QStringLiteral("KANDE_HEAD_ID"), idOrNull(d.KANDE_HEAD_ID));
        det.setParam(QStringLiteral("LEPING_ID"), idOrNull(d.LEPING_ID));
        det.setParam(QStringLiteral("L_DOK_HEAD_ID"), idOrNull(d.L_DOK_HEAD_ID));
        det.execute();
        for (const auto& o : d.RmtpDetailid) {
            osa.setParam(QStringLiteral("MAKSED_EXP_DET_ID"), detId);
            osa.setParam(QStringLiteral("KONTO_NR"), textOrNull(o.KONTO_NR));
            osa.setParam(QStringLiteral("KM_KOOD"), textOrNull(o.KM_KOOD));
            osa.setParam(QStringLiteral("RIIGI_KOOD"), textOrNull(o.RIIGI_KOOD));
            osa.setParam(QStringLiteral("DOK_SUMMA"), o.DOK_SUMMA.toVariant());
            osa.setParam(QStringLiteral("DOK_VOLG"), o.DOK_VOLG.toVariant());
            osa.setParam(QStringLiteral("DOK_TASUDA"), o.DOK_TASUDA.toVariant());
            osa.setParam(QStringLiteral("LEPING_ID"), idOrNull(o.LEPING_ID));
            osa.setParam(QStringLiteral("PROJEKT_ID"), idOrNull(o.PROJEKT_ID));
            osa.setParam(QStringLiteral("OBJKL_KOOD"), textOrNull(o.OBJKL_KOOD));
            osa.setParam(QStringLiteral("OBJKL_KOOD_2"), textOrNull(o.OBJKL_KOOD_2));
            osa.setParam(QStringLiteral("OBJKL_KOOD_3"), textOrNull(o.OBJKL_KOOD_3));
            osa.setParam(QStringLiteral("DIM_FUNCTION_CODE"), textOrNull(o.DIM_FUNCTION_CODE));
            osa.execute();
        }
    }
}

// Looks for a payment in the state the new one would get, with the same partner, currency,
// document, contract and reference. NULL matches only NULL there, so a payment without a contract
// is never extended with one that has it. Accounts are looser: a stored payment with no account
// matches as well. The value date is compared afterwards in code. Returns 0 when a new payment is
// needed.
int TdmMakseFail::OtsiLisatavMakse(int partId, const QString& valKood, bool maksame, const QDate& vaartusPaev,
                                   int lepingId, const QString& viitenumber, const QString& dokTegNr,
                                   int arveId, int omaPKontoId, int partPKontoId) {
    if (!m_quOtsiPartMakseSaabLisada)
        m_quOtsiPartMakseSaabLisada = std::make_unique<zq::db::Query>(
            *m_trMakseKorr,
            QStringLiteral(
                "SELECT MAKSED_EXP_ID, VAARTUSPAEV FROM MAKSED_EXP "
                "WHERE PART_ID = :PART_ID AND VAL_KOOD = :VAL_KOOD AND MAKSE_SEISUND = :MAKSE_SEISUND "
                "AND (PART_PKONTO_ID IS NULL OR PART_PKONTO_ID = :PART_PKONTO_ID) "
                "AND (OMA_PKONTO_ID IS NULL OR OMA_PKONTO_ID = :OMA_PKONTO_ID "
                "OR CAST(:OMA_PKONTO_ID AS INTEGER) IS NULL) "
                "AND ARVE_ID IS NOT DISTINCT FROM CAST(:ARVE_ID AS INTEGER) "
                "AND DOK_TEG_NR IS NOT DISTINCT FROM CAST(:DOK_TEG_NR AS VARCHAR(25)) "
                "AND LEPING_ID IS NOT DISTINCT FROM CAST(:LEPING_ID AS INTEGER) "
                "AND VIITENUMBER IS NOT DISTINCT FROM CAST(:VIITENUMBER AS VARCHAR(30)) "
                "ORDER BY IIF(PART_PKONTO_ID IS NOT NULL, 0, 2) + IIF(OMA_PKONTO_ID IS NOT NULL, 0, 1), "
                "MAKSED_EXP_ID"));
    // The order weighs the accounts: both set gives 0, own account missing 1, recipient's missing
    // 2, both missing 3. The closest match comes first, and among equals the lowest id.
    zq::db::Query& q = *m_quOtsiPartMakseSaabLisada;
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.setParam(QStringLiteral("VAL_KOOD"), valKood);
    q.setParam(QStringLiteral("MAKSE_SEISUND"),
               maksame ? int(TMakseSeisund::Maksmata) : int(TMakseSeisund::OtsusTegemata));
    q.setParam(QStringLiteral("PART_PKONTO_ID"), idOrNull(partPKontoId));
    q.setParam(QStringLiteral("OMA_PKONTO_ID"), idOrNull(omaPKontoId));
    q.setParam(QStringLiteral("ARVE_ID"), idOrNull(arveId));
    q.setParam(QStringLiteral("DOK_TEG_NR"), textOrNull(dokTegNr));
    q.setParam(QStringLiteral("LEPING_ID"), idOrNull(lepingId));
    q.setParam(QStringLiteral("VIITENUMBER"), textOrNull(viitenumber));
    QList<std::pair<int, QDate>> read;
    q.open();
    while (q.next())
        read.append({q.value(0).toInt(), q.value(1).isNull() ? QDate() : q.value(1).toDate()});
    q.close();
    // The first payment of exactly this date in the order of the query. Two null dates compare
    // equal, so QDate() finds a payment without a value date.
    auto esimene = [&](const QDate& paev) {
        for (const auto& [id, vp] : read)
            if (vp == paev)
                return id;
        return 0;
    };
    // When dates are not derived, only a payment without a value date may be extended.
    if (!TuletaVaartusPaev)
        return esimene(QDate());
    if (vaartusPaev.isValid())
        if (const int id = esimene(vaartusPaev); id > 0)
            return id;
    // Dates are kept apart, so a payment of another date must not be used.
    if (VaartusPaevadEraldi)
        return 0;
    if (YhineVaartusPaev.isValid())
        if (const int id = esimene(YhineVaartusPaev); id > 0)
            return id;
    if (const int id = esimene(QDate()); id > 0)
        return id;
    // As a last resort any date will do. With id 5 of another date and id 8 without one, 8 is
    // chosen above; with 5 alone, 5 is returned here.
    return read.isEmpty() ? 0 : read.first().first;
}

// Both the document's id and its number must match, NULL counting as equal to NULL. State -2,
// marked not to pay, is left out of the sum. The two output values are reset at each call, whether
// or not something is found.
int TdmMakseFail::OtsiArveMaksed(int partId, const QString& valKood, bool& makstud, Decimal& olemas,
                                 const TMakseFailMakseDetAndmed& dok) {
    if (!m_quGetMakseOlemasDet)
        m_quGetMakseOlemasDet = std::make_unique<zq::db::Query>(
            *m_trMakseKorr,
            QStringLiteral("SELECT SUM(D.DOK_TASUDA), MAX(M.MAKSED_EXP_ID), MAX(M.MAKSE_SEISUND) "
                           "FROM MAKSED_EXP_DET D JOIN MAKSED_EXP M ON M.MAKSED_EXP_ID = D.MAKSED_EXP_ID "
                           "WHERE D.ARVE_ID IS NOT DISTINCT FROM CAST(:ARVE_ID AS INTEGER) "
                           "AND D.DOK_TEG_NR IS NOT DISTINCT FROM CAST(:DOK_TEG_NR AS VARCHAR(25)) "
                           "AND M.PART_ID = :PART_ID AND M.VAL_KOOD = :VAL_KOOD AND M.MAKSE_SEISUND >= -1"));
    zq::db::Query& q = *m_quGetMakseOlemasDet;
    q.setParam(QStringLiteral("ARVE_ID"), idOrNull(dok.ARVE_ID));
    q.setParam(QStringLiteral("DOK_TEG_NR"), textOrNull(dok.DOK_TEG_NR));
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.setParam(QStringLiteral("VAL_KOOD"), valKood);
    q.open();
    int id = 0;
    olemas = Decimal(0, 2);
    makstud = false;
    // An aggregate without grouping gives one row even when nothing matched, so the null id, not
    // the missing row, tells that there is no order.
    if (q.next() && !q.isNull(1)) {
        olemas = Decimal::fromVariant(q.value(0)).value_or(Decimal(0, 2)).rescaled(2);
        id = q.value(1).toInt();
        // Judged by the highest state among the orders, so one paid order is enough even if the
        // newest one, whose id is returned, is still unpaid.
        makstud = q.value(2).toInt() == int(TMakseSeisund::MakseTeostatud);
    }
    q.close();
    return id;
}

} // namespace zq::payments
