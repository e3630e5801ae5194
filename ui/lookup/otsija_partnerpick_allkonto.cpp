/*
 * Ties partners to sub-account numbers: finds the number a partner already has, creates or extends
 * one where it is needed, and lets the user pick a partner and get its number. A stored link in
 * PART_AK_VAST is looked at first, and a search by name is the fallback. LisaAllkonto builds on
 * that lookup, and PickPartnerAllkonto hands a chosen partner on to LisaAllkonto. The steps share
 * the caller's transaction, so they see rows it has not committed yet. A search for a number
 * answers -1 for none, a search for a partner answers 0.
 */
#include "ui/lookup/otsija.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::lookup {

namespace {

// The stored name of a new sub-account: whitespace of any kind trimmed at
// both ends and made a plain blank inside, at most 100 characters.
QString allkontoName(const QString& nimi) {
    // Blanks are unified before trimming and cutting, so a tab between two words stays a
    // separator: "  Tamm\tOÜ " becomes "Tamm OÜ".
    QString name = nimi;
    for (QChar& c : name)
        if (c.isSpace() || c == QChar(0x00A0))
            c = QLatin1Char(' ');
    return name.trimmed().left(100);
}

// The name match statement: each comparison carries the database's
// collation clause.
QString partnerNameMatchSql(const QString& c) {
    const QString s =
        QStringLiteral("UPPER(allkontod.ALLKONTO_NIMI ") + c + QStringLiteral(") like   UPPER(");
    const QString n = QStringLiteral("partner.nimi ") + c;
    const QString f = QStringLiteral("partner.OMVORM ") + c;
    // In LIKE an underscore stands for exactly one character. With nimi "Tamm" and OMVORM "OÜ",
    // one underscore finds "Tamm OÜ" and "Tamm-OÜ", two find "Tamm, OÜ", and the empty middle
    // finds "TammOÜ". The outer percent signs allow further text on either side.
    auto contains = [&](const QString& a, const QString& mid, const QString& b) -> QString {
        return QStringLiteral(" or ") + s + QStringLiteral("'%' || ") + a + QStringLiteral(" || ") +
               (mid.isEmpty() ? QString() : QStringLiteral("'") + mid + QStringLiteral("' || ")) + b +
               QStringLiteral(" || '%')");
    };
    // The join condition compares names only, so the part_id condition at the end is what limits
    // the search to one partner. A null OMVORM turns every concatenated pattern into null, which
    // matches nothing, and only the plain equality with nimi can still hit.
    QString sql = QStringLiteral(
                      "select distinct allkonto_nimi from allkontod join kontoplaan on kontoplaan.konto_nr = "
                      "allkontod.konto_nr join partner on partner.TYYP_KOOD=1 and (UPPER(ALLKONTO_NIMI ") +
                  c + QStringLiteral(") = UPPER(") + n + QStringLiteral(")") +
                  contains(n, QStringLiteral("_"), f) + contains(f, QStringLiteral("_"), n) +
                  contains(n, QStringLiteral("__"), f) + contains(f, QStringLiteral("__"), n) +
                  contains(n, QString(), f) + contains(f, QString(), n) +
                  QStringLiteral(") where kontoplaan.akg_id = 1 and part_id =  :part_id");
    return sql;
}

// Gives an empty string both for an unknown partner and for one whose FULL_NAME is blank.
QString partnerName(int partId, zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("select FULL_NAME from PARTNER where PART_ID = :PART_ID"));
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

// Answers -1 when there is no link row or when its number is null.
int TdmOtsija::GetIsikuAllkonto(int ikId, zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query link(tr, QStringLiteral("select ALLKONTO_NR from ISIKU_AK_SEOS where I_K_ID = :I_K_ID"));
    link.setParam(QStringLiteral("I_K_ID"), ikId);
    link.open();
    if (link.next() && !link.isNull(0))
        return link.value(0).toInt();
    return -1;
}

// Looks for the number in two stages: the stored link in account groups 1 to 3, then, unless
// linkOnly is set, the sub-account names of group 1. The name stage answers only when the result
// is unambiguous; PickPartnerForAllkonto passes linkOnly because it asks about stored links alone.
int TdmOtsija::FindPartnerAllkonto(int partId, zq::db::Transaction& tr, bool linkOnly) {
    tr.ensureStarted();
    {
        zq::db::Query link(tr, QStringLiteral("select ALLKONTO_NR from PART_AK_VAST where PART_ID = :PART_ID "
                                              "and AKG_ID between 1 and 3"));
        link.setParam(QStringLiteral("PART_ID"), partId);
        link.open();
        if (link.next() && !link.isNull(0))
            return link.value(0).toInt();
    }
    if (linkOnly)
        return -1;
    // The statement is built at the first name search and kept in the member; later searches only
    // bind another partner id.
    if (m_partAKNimiSql.isEmpty())
        m_partAKNimiSql = partnerNameMatchSql(m_mainData.GetDbCollate(tr.database()));
    QStringList names;
    {
        zq::db::Query match(tr, m_partAKNimiSql);
        match.setParam(QStringLiteral("part_id"), partId);
        match.open();
        // Two names are enough to know that the match is ambiguous, so reading stops there.
        while (match.next() && names.size() < 2)
            names << match.value(0).toString().trimmed();
    }
    if (names.size() != 1)
        return -1;
    // One name may stand under several accounts. If it has number 120 in each of them, the
    // distinct query gives one row and 120 is the answer; if it has 120 in one and 305 in another,
    // neither is taken and the result is -1.
    zq::db::Query number(
        tr, QStringLiteral("select distinct allkonto_nr from allkontod join kontoplaan on "
                           "kontoplaan.konto_nr = allkontod.konto_nr where kontoplaan.akg_id = 1 "
                           "and allkonto_nimi = :allkonto_nimi "));
    number.setParam(QStringLiteral("allkonto_nimi"), names.front());
    number.open();
    QList<int> numbers;
    while (number.next() && numbers.size() < 2)
        numbers << number.value(0).toInt();
    return numbers.size() == 1 ? numbers.front() : -1;
}

// Reverse of the link lookup, limited to group 1. The join leaves out links whose partner row does
// not exist, and 0 means that no partner was found.
int TdmOtsija::FindPartnerByAllkonto(int allkontoNr, zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("select PARTNER.PART_ID from PART_AK_VAST join PARTNER on "
                                       "PARTNER.PART_ID=PART_AK_VAST.PART_ID where PART_AK_VAST.AKG_ID=1 and "
                                       "PART_AK_VAST.ALLKONTO_NR = :ALLKONTO_NR"));
    q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    q.open();
    return q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
}

// Both variants name their parameter KOOD, so one binding serves either. When several partners
// share the code, the ordering makes the lowest PART_ID win; 0 means none. The text is compared as
// given, without trimming.
int TdmOtsija::FindPartnerByKood(const QString& text, zq::db::Transaction& tr, bool byExtId) {
    tr.ensureStarted();
    zq::db::Query q(tr, byExtId
                            ? QStringLiteral("select first 1 PART_ID from PARTNER where EXT_PART_ID = :KOOD "
                                             "order by PART_ID")
                            : QStringLiteral("select first 1 PART_ID from PARTNER where KOOD = :KOOD "
                                             "order by PART_ID"));
    q.setParam(QStringLiteral("KOOD"), text);
    q.open();
    return q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
}

// The group stored with the link is derived from the account, so the two agree. Nothing is
// committed here: LisaAllkonto calls this inside its own scope and commits afterwards.
void TdmOtsija::AddPartnerAllkonto(int allkontoNr, int partId, zq::db::Transaction& tr,
                                   const QString& kontoNr) {
    const int akg = m_mainData.GetKontoAkg(kontoNr, tr);
    zq::db::Query q(tr, QStringLiteral("INSERT INTO PART_AK_VAST(AKG_ID, ALLKONTO_NR, PART_ID) "
                                       "VALUES (:AKG_ID, :ALLKONTO_NR, :PART_ID)"));
    q.setParam(QStringLiteral("AKG_ID"), akg);
    q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.execute();
}

// A partner keeps one sub-account number across the partner accounts: a
// number it has elsewhere is stored under this account too. The new rows are
// committed only when this call started the transaction: a posting that
// creates a sub-account on its way keeps its own transaction (and its
// savepoints) to end.
int TdmOtsija::LisaAllkonto(int partId, const QString& kontoNr, zq::db::Transaction& tr) {
    zq::db::TransactionScope scope(tr);
    // The full search is used, so a number found only through the partner's name is reused instead
    // of a second one being created.
    int nr = FindPartnerAllkonto(partId, tr, false);
    QString konto = kontoNr.trimmed();
    int akg = 1;
    // Without an account, the one for group 1 is looked up, which is why akg starts as 1; a given
    // account brings its own group.
    if (konto.isEmpty()) {
        m_mainData.GetKontoAllkontoGrupiJargi(1, tr, konto);
    } else {
        akg = m_mainData.GetKontoAkg(konto, tr);
    }
    // Only groups 1 to 3 take partner sub-accounts. For another group nothing is created, and the
    // caller gets the number found so far or -1.
    if (akg < 1 || akg > 3)
        return nr;
    const QString nimi = allkontoName(partnerName(partId, tr));
    if (nr == -1) {
        // nr goes in as -1 and is read after the call as the new number. Only on result 0 are the
        // partner link added and the scope committed, so the sub-account and its link are stored
        // together.
        const int tulemus = m_mainData.LisaAllkonto(nr, konto, tr, nimi);
        switch (tulemus) {
        case 0:
            AddPartnerAllkonto(nr, partId, tr, konto);
            scope.commit();
            break;
        case -1:
            getUserDialogs().Error(_("Tundmatu konto"), _("Viga"));
            break;
        case 2:
            getUserDialogs().Error(_("Korduv allkonto väärtus"), _("Viga"));
            break;
        default:
            getUserDialogs().Error(_("Tundmatu viga allkonto lisamisel"), _("Viga"));
            break;
        }
        return nr;
    }
    // The number exists, but perhaps only under another account. If the partner has 120 elsewhere
    // and not under konto, a row 120 is added under konto; if the row is already there, nothing is
    // written. Either way 120 is returned.
    zq::db::Query check(tr,
                        QStringLiteral("select ALLKONTO_NR from ALLKONTOD where ALLKONTO_NR = :ALLKONTO_NR "
                                       "and KONTO_NR = :KONTO_NR "));
    check.setParam(QStringLiteral("ALLKONTO_NR"), nr);
    check.setParam(QStringLiteral("KONTO_NR"), konto);
    check.open();
    const bool exists = check.next();
    check.close();
    if (!exists) {
        m_mainData.LisaAllkontoNr(nr, konto, tr, nimi);
        scope.commit();
    }
    return nr;
}

// With UseIsik the user picks a partner and its number is found or created afterwards; otherwise
// the pick is made directly among the sub-accounts of one account. The return value is the name,
// and an empty one from a cancelled pick leaves allkontoNr untouched.
QString TdmOtsija::PickPartnerAllkonto(const QString& text, zq::db::Transaction* tr, const QString& kontoNr,
                                       int& allkontoNr) {
    zq::db::Transaction& work = tr ? *tr : m_mainData.trBaasAndmed();
    QString konto = kontoNr.trimmed();
    if (m_mainData.Flags().UseIsik) {
        TPartnerPickArgs args;
        args.text = text;
        args.transaction = &work;
        const TPartnerPickResult picked = PickPartner(args);
        if (picked.partId.trimmed().isEmpty())
            return {};
        if (konto.isEmpty())
            m_mainData.GetKontoAllkontoGrupiJargi(1, work, konto);
        const int partId = picked.partId.trimmed().toInt();
        allkontoNr = LisaAllkonto(partId, konto, work);
        return partnerName(partId, work);
    }
    if (konto.isEmpty())
        m_mainData.GetKontoAllkontoGrupiJargi(1, work, konto);
    // The sub-account list belongs to one account, so without an account there is nothing to show.
    if (konto.isEmpty())
        return {};
    TPartnerPickArgs args;
    args.text = text;
    args.transaction = &work;
    args.kontoNr = konto;
    TPartnerPickResult picked;
    const QString nr = PickPartnerFinAllkonto(args, picked);
    if (nr.isEmpty())
        return {};
    allkontoNr = nr.toInt();
    return picked.nimi;
}

} // namespace zq::lookup
