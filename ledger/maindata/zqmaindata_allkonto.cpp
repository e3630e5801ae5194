/*
 * Lets the ledger number, add, rename and remove sub-accounts, and fills or maps the partner data
 * behind them. The plain add and rename methods run one stored procedure inside the caller's
 * transaction and leave commit and errors to the caller. Work that must stand apart from the
 * caller runs in transactions held in member slots, which ownFirmaTransaction creates on first use
 * and hands out again later. ReplaceAllkonto differs from the rest: it catches its own failures,
 * shows them in a dialog and answers false. FindFirDataDb and SaveImpAkVaste share the
 * m_trNameLookup slot, so both must ask for it with the same wait setting.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <algorithm>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ledger {

// The sub-account services: numbering, adding, renaming and deleting
// sub-accounts through the company database's procedures, and the
// built-in partner data of a customer sub-account.

namespace {

// Names are cut to this many characters before they are bound, because Firebird rejects a string
// longer than its target instead of shortening it.
constexpr int kNimiPikkus = 100; // ALLKONTOD.ALLKONTO_NIMI

// A database null becomes an empty string, so callers test only isEmpty(); where null and empty
// must differ they ask isNull themselves.
QString Text(zq::db::Query& q, int column) {
    return q.isNull(column) ? QString() : q.value(column).toString();
}

// The space is added unconditionally: two empty parts give a single space, not an empty string,
// and a missing last name leaves a trailing space.
QString joinName(const QString& first, const QString& last) {
    return first + QLatin1Char(' ') + last;
}

// Writes a value into its slot, cut so that it ends inside the slot with a
// terminating zero.
void putSlot(char16_t* record, int slotLength, int slot, const QString& value) {
    // One place is kept back for the terminator. With slotLength 40, a value of 50 characters is
    // cut to 39 and the zero lands at index 39, the last one of the slot. slotLength must be at
    // least 1.
    const int n = std::min<int>(int(value.size()), slotLength - 1);
    // Slots lie back to back, counted in char16_t units: with slotLength 40, slot 2 starts at
    // offset 80. The record must therefore hold (highest slot + 1) * slotLength units.
    char16_t* at = record + slot * slotLength;
    for (int i = 0; i < n; ++i)
        at[i] = value.at(i).unicode();
    // Only the terminator is written after the text; whatever stood further on in the slot stays
    // there, so readers must stop at the zero.
    at[n] = u'\0';
}

// A procedure's own exception says its cause in its text, which Firebird
// gives on the line after the exception's name.
QString ErrorText(const EZQError& e) {
    constexpr std::intptr_t kIscExcept = 335544517;
    // Only a database error that carries this code has the line layout searched below; any other
    // error keeps its ordinary message.
    const auto* db = dynamic_cast<const zq::db::DbError*>(&e);
    if (!db || !db->hasCode(kIscExcept))
        return e.message();
    // The search starts at the second line and needs one more line after the match. For the lines
    // "head", "-E_ZQ_X", "-Konto on kasutusel" the result is "Konto on kasutusel", with one
    // leading dash removed. When no such pair is found, the full message is returned.
    const QStringList lines = db->firebirdText().split(QLatin1Char('\n'));
    for (int i = 1; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed().startsWith(QLatin1String("-E_ZQ_")))
            return lines[i + 1].trimmed().remove(0,
                                                 lines[i + 1].trimmed().startsWith(QLatin1Char('-')) ? 1 : 0);
    return e.message();
}

} // namespace

// Fills the slot on the first call and returns the same transaction object afterwards, not yet
// started. Since the options are built only while the slot is empty, wait has an effect on that
// first call alone. The slot keeps ownership, so callers hold the reference only as long as the
// slot is left in place.
zq::db::Transaction& TdmZQMainData::ownFirmaTransaction(std::unique_ptr<zq::db::Transaction>& slot,
                                                        bool wait) {
    if (!slot) {
        if (!isFirmaOpen() || !dbFirma.isAttached())
            throw EZQError(_("Andmebaasiühendus puudub"));
        // Read committed lets each statement of a long-lived slot see what others have committed
        // meanwhile.
        zq::db::TransactionOptions options;
        options.isolation = zq::db::Isolation::ReadCommitted;
        options.wait = wait;
        slot = std::make_unique<zq::db::Transaction>(dbFirma, options);
    }
    return *slot;
}

// Takes the next number in a transaction of its own and then adds the sub-account in the caller's.
// The number is committed first, so a later rollback of tr does not undo what GET_NEXT_AK did.
// allkontoNr is set before the add, so the caller receives the number whatever result the add
// returns.
int TdmZQMainData::LisaAllkonto(int& allkontoNr, const QString& kontoNr, zq::db::Transaction& tr,
                                const QString& nimi) {
    // Outer blanks go and inner runs shrink to one space: "  Uus   klient " becomes "Uus klient".
    // LisaAllkontoNr does not do this for callers that come to it directly.
    const QString name = nimi.simplified();
    zq::db::Transaction& own = ownFirmaTransaction(m_trAKNumber, true);
    {
        // The inner block ends the query and the scope before the add begins, so the numbering
        // transaction is not held open during work in tr.
        zq::db::TransactionScope scope(own);
        zq::db::Query q(own, QStringLiteral("SELECT ALLKONTO_NR FROM GET_NEXT_AK(:KONTO_NR)"));
        q.setParam(QStringLiteral("KONTO_NR"), kontoNr);
        q.open();
        allkontoNr = q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
        q.close();
        scope.commit();
    }
    return LisaAllkontoNr(allkontoNr, kontoNr, tr, name);
}

// Adds a sub-account under a number the caller has chosen and returns the procedure's own result
// code, or 0 if it gives no row or a null. Nothing is committed here: the new row lasts only if
// the caller commits tr.
int TdmZQMainData::LisaAllkontoNr(int allkontoNr, const QString& kontoNr, zq::db::Transaction& tr,
                                  const QString& nimi) {
    tr.ensureStarted();
    // The procedure is read with SELECT because its result comes back as a row; the fetch by
    // next() is what makes it run.
    zq::db::Query q(
        tr, QStringLiteral("SELECT TULEMUS FROM LISA_ALLKONTO(:KONTO_NR, :ALLKONTO_NR, :ALLKONTO_NIMI)"));
    q.setParam(QStringLiteral("KONTO_NR"), kontoNr);
    q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
    q.setParam(QStringLiteral("ALLKONTO_NIMI"), nimi.left(kNimiPikkus));
    q.open();
    const int tulemus = q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
    q.close();
    return tulemus;
}

// Three kinds of answer: -1 when the account is not in the chart, 0 when it belongs to no group,
// otherwise the group's id. COALESCE turns a missing group into 0, which keeps it apart from a
// missing account.
int TdmZQMainData::GetKontoAkg(const QString& kontoNr, zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT COALESCE(AKG_ID, 0) FROM KONTOPLAAN WHERE KONTO_NR = :KONTO_NR"));
    q.setParam(QStringLiteral("KONTO_NR"), kontoNr);
    q.open();
    const int akg = q.next() ? q.value(0).toInt() : -1;
    q.close();
    return akg;
}

// Returns no result: a refusal by the procedure reaches the caller as an exception, and the change
// is kept only when the caller commits tr.
void TdmZQMainData::MuudaAllkonto(const QString& kontoNr, int allkontoNr, zq::db::Transaction& tr,
                                  const QString& nimi) {
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("EXECUTE PROCEDURE MUUDA_ALLKONTO(:IN_KONTO_NR, :IN_ALLKONTO_NR, "
                                       ":IN_ALLKONTO_NIMI)"));
    q.setParam(QStringLiteral("IN_KONTO_NR"), kontoNr);
    q.setParam(QStringLiteral("IN_ALLKONTO_NR"), allkontoNr);
    q.setParam(QStringLiteral("IN_ALLKONTO_NIMI"), nimi.left(kNimiPikkus));
    q.execute();
}

// Whether anything is written is decided inside the procedure, and the caller is not told which
// way it went; only an exception signals failure.
void TdmZQMainData::KontrolliSalvestaAllkonto(const QString& kontoNr, int allkontoNr, const QString& nimi,
                                              zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query q(
        tr, QStringLiteral("EXECUTE PROCEDURE SALVESTA_PUUDUV_ALLKONTO(:IN_KONTO_NR, :IN_ALLKONTO_NR, "
                           ":IN_ALLKONTO_NIMI)"));
    q.setParam(QStringLiteral("IN_KONTO_NR"), kontoNr);
    q.setParam(QStringLiteral("IN_ALLKONTO_NR"), allkontoNr);
    q.setParam(QStringLiteral("IN_ALLKONTO_NIMI"), nimi.left(kNimiPikkus));
    q.execute();
}

// The contract goes onto the rows first, so that the moved rows keep the
// contract they were booked for; the no-wait transaction makes a lock held
// by another user's posting fail at once with the message below.
bool TdmZQMainData::ReplaceAllkonto(const QString& kontoNr, int allkontoNr, zq::db::Transaction* tr,
                                    int lepingId, int asendavNr, const QString& asendavNimi) {
    // -1 means that no replacement is given. The contract is written only when rows are to move to
    // another sub-account: lepingId 12 with asendavNr 40 does so, while lepingId 12 with asendavNr
    // -1 goes straight to the deletion.
    const bool withLeping = lepingId > 0 && asendavNr != -1;
    // Declared outside the try so that the handler can end the scope itself, before the dialog
    // opens.
    std::optional<zq::db::TransactionScope> scope;
    try {
        // Opening the own transaction lies inside the try as well, so a missing database
        // connection is also reported by the dialog instead of reaching the caller.
        zq::db::Transaction& work = tr ? *tr : ownFirmaTransaction(m_trKustutaAllkonto, false);
        scope.emplace(work);
        if (withLeping) {
            // An account in a group has its sub-account number matched across all accounts of that
            // group; one without a group is matched by its own number alone. Rows that already
            // have a contract are left out by the LEPING_ID IS NULL condition in both forms.
            const int akg = GetKontoAkg(kontoNr, work);
            zq::db::Query upd(
                work, akg != 0 ? QStringLiteral(
                                     "UPDATE KANDE_READ SET LEPING_ID = :LEPING_ID WHERE LEPING_ID IS NULL "
                                     "AND ALLKONTO_NR = :ALLKONTO_NR AND KONTO_NR IN "
                                     "(SELECT KONTO_NR FROM KONTOPLAAN WHERE AKG_ID = :AKG_ID)")
                               : QStringLiteral("UPDATE KANDE_READ SET LEPING_ID = :LEPING_ID "
                                                "WHERE LEPING_ID IS NULL AND ALLKONTO_NR = "
                                                ":ALLKONTO_NR AND KONTO_NR = :KONTO_NR"));
            upd.setParam(QStringLiteral("LEPING_ID"), lepingId);
            upd.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
            // The two statement texts have different parameters, so this choice must follow the
            // same akg test as the text above.
            if (akg != 0)
                upd.setParam(QStringLiteral("AKG_ID"), akg);
            else
                upd.setParam(QStringLiteral("KONTO_NR"), kontoNr);
            upd.execute();
        }
        zq::db::Query sp(work,
                         QStringLiteral("EXECUTE PROCEDURE KUSTUTA_ALLKONTO(:IN_KONTO_NR, :IN_ALLKONTO_NR, "
                                        ":IN_ASENDA_ALLKONTGA, :ASENDAVA_ALLKONTO_NIMI)"));
        sp.setParam(QStringLiteral("IN_KONTO_NR"), kontoNr);
        sp.setParam(QStringLiteral("IN_ALLKONTO_NR"), allkontoNr);
        // The procedure receives null, not -1, when there is no replacement.
        sp.setParam(QStringLiteral("IN_ASENDA_ALLKONTGA"),
                    asendavNr == -1 ? QVariant() : QVariant(asendavNr));
        sp.setParam(QStringLiteral("ASENDAVA_ALLKONTO_NIMI"), asendavNimi.left(kNimiPikkus));
        sp.execute();
        scope->commit();
        return true;
    } catch (...) {
        QString message;
        try {
            // Rethrowing inside the handler lets one catch (...) sort the error by type while the
            // clean-up and the dialog below stay common to all of them.
            throw;
        } catch (const EZQError& e) {
            message = ErrorText(e);
        } catch (...) {
            message = _("Tundmatu viga");
        }
        // Must come before the dialog: otherwise the locks of a transaction started here would be
        // held until the user closes it.
        scope.reset(); // rolls back what this operation started
        const QString cause =
            withLeping
                ? _("Tekkis viga, kas keegi teine ei tee antud konto või allkontoga või lepinguga kandeid?")
                : _("Tekkis viga, kas keegi teine ei tee antud konto või allkontoga kandeid?");
        getUserDialogs().Error(cause + QLatin1Char('\n') + _("Veateade:") + QLatin1Char(' ') + message,
                               _("Viga"));
        return false;
    }
}

// Slot 10 (the contact persons) only where the company keeps them: with
// the warehouse module or the contract-properties table.
bool TdmZQMainData::FindFirDataDb(int allkontoNr, bool interactive, int slotLength, char16_t* record,
                                  const QString& nimi) {
    // Number 0 means no sub-account, so neither a transaction nor the picker is started for it.
    if (allkontoNr == 0)
        return false;
    zq::db::Transaction& tr = ownFirmaTransaction(m_trNameLookup, false);
    zq::db::TransactionScope scope(tr);
    bool picked = false;
    // Runs at most twice: a first search, then, if the user picks a partner, one more to read the
    // link just made. The picker works in the same transaction, so the second search sees its link
    // before any commit.
    for (;;) {
        zq::db::Query q(
            tr, QStringLiteral("SELECT P.PART_ID, P.KOOD, P.FULL_NAME, P.AADR, P.POSTAADR, P.JUHT_NIMI, "
                               "P.JUHT_PERE, P.TEL, P.FAX, P.E_POST, P.RAAMV_NIMI, P.RAAMV_PERE "
                               "FROM PARTNER P JOIN PART_AK_VAST V ON V.PART_ID = P.PART_ID "
                               "WHERE V.ALLKONTO_NR = :ALLKONTO_NR AND V.AKG_ID = 1"));
        q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
        q.open();
        if (q.next()) {
            const int partId = q.value(0).toInt();
            const QString postaadr = Text(q, 4);
            // Values are copied out before the query is closed. The array order is the slot order:
            // 0 code, 1 name, 2 address with the postal one preferred, 3 and 4 left empty, 5 the
            // leader, 6 to 8 phone, fax and mail, 9 the authorised person. The record is touched
            // only once a partner is found.
            const QString slots[] = {Text(q, 1),
                                     Text(q, 2),
                                     postaadr.isEmpty() ? Text(q, 3) : postaadr,
                                     QString(),
                                     QString(),
                                     joinName(Text(q, 5), Text(q, 6)),
                                     Text(q, 7),
                                     Text(q, 8),
                                     Text(q, 9),
                                     joinName(Text(q, 10), Text(q, 11))};
            q.close();
            for (int i = 0; i < 10; ++i)
                putSlot(record, slotLength, i, slots[i]);
            // Without either condition slot 10 is not written at all and keeps what the caller put
            // there; with it the record needs room for eleven slots.
            if (Flags().KasutaLadu || HasLepingIse()) {
                zq::db::Query k(tr,
                                QStringLiteral("SELECT I.KOGUNIMI, I.TEL, I.TEL2 FROM PART_KONT K "
                                               "JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
                                               "WHERE K.PART_ID = :PART_ID ORDER BY K.JRK, K.PART_KONT_ID"));
                k.setParam(QStringLiteral("PART_ID"), partId);
                k.open();
                QStringList persons;
                while (k.next()) {
                    QString person = Text(k, 0);
                    // TEL2 serves only where TEL is null. Persons with the numbers 111 and 222
                    // give "A 111, B 222", in JRK order, and putSlot cuts a list that is too long.
                    if (!k.isNull(1))
                        person += QLatin1Char(' ') + Text(k, 1);
                    else if (!k.isNull(2))
                        person += QLatin1Char(' ') + Text(k, 2);
                    persons << person;
                }
                putSlot(record, slotLength, 10, persons.join(QStringLiteral(", ")));
            }
            scope.commit();
            return true;
        }
        q.close();
        // One pick per search: a picker that links nothing readable ends it.
        if (!interactive || picked || !m_partnerPicker)
            break;
        picked = true;
        if (m_partnerPicker->PickPartnerForAllkonto(allkontoNr, nimi, tr) <= 0)
            break;
    }
    // Committed although nothing was found, since the picker may have written through this
    // transaction.
    scope.commit();
    return false;
}

// The outside code and the name are those of the sub-account in the
// customers' group (the last mapped row wins); a plug-in that answers with
// another code replaces the stored one.
bool TdmZQMainData::SaveImpAkVaste(int allkontoNr, bool ask, const QString& nimi, int aruTyyp) {
    FirLink* link = getFirLink();
    if (!link || !link->CanFind())
        return false;
    // The start is tried once; after a failed attempt startAttempted() keeps later calls from
    // repeating it.
    if (!link->Started() && !link->startAttempted())
        link->Startup();
    bool mapCodes = false;
    bool accepted = false;
    // The link counts report kinds from 1 and aruTyyp from 0, so 0 is asked as 1. Codes are mapped
    // only if the call succeeds and also sets accepted; otherwise the search below uses the
    // caller's name and an empty code.
    if (link->KontrolliAruTyyp(aruTyyp + 1, accepted)) {
        link->LastKind = aruTyyp + 1;
        mapCodes = accepted;
    }
    zq::db::Transaction& tr = ownFirmaTransaction(m_trNameLookup, false);
    zq::db::TransactionScope scope(tr);
    QString importCode;
    QString name = nimi;
    if (mapCodes) {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT DISTINCT I.IMP_AK, A.ALLKONTO_NIMI FROM ALLKONTOD A "
                                       "LEFT JOIN IMP_AK_VAST I ON I.ALLKONTO_NR = A.ALLKONTO_NR AND "
                                       "I.KONTO_NR = A.KONTO_NR JOIN KONTOPLAAN K ON K.KONTO_NR = A.KONTO_NR "
                                       "AND K.AKG_ID = 1 WHERE A.ALLKONTO_NR = :ALLKONTO_NR "
                                       "ORDER BY A.ALLKONTO_NIMI"));
        q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
        q.open();
        // The left join also returns sub-accounts without a mapping, so they can still supply a
        // name. Blank values do not overwrite earlier ones: the rows (A1, Alfa) and (null, Beta)
        // leave code A1 and name Beta.
        while (q.next()) {
            if (!Text(q, 0).trimmed().isEmpty())
                importCode = Text(q, 0).trimmed();
            if (!Text(q, 1).trimmed().isEmpty())
                name = Text(q, 1).trimmed();
        }
    }
    const bool found = link->FindFirData(importCode, allkontoNr, name, ask);
    if (mapCodes && found) {
        const QString code = link->GetKood().trimmed();
        QString konto;
        GetAkgKonto(1, tr, konto);
        // No earlier code means a new row, a different code changes the row found by the old code
        // and this sub-account, and an equal code writes nothing.
        if (importCode.isEmpty()) {
            zq::db::Query ins(tr, QStringLiteral("INSERT INTO IMP_AK_VAST (ALLKONTO_NR, IMP_AK, KONTO_NR) "
                                                 "VALUES (:ALLKONTO_NR, :IMP_AK, :KONTO_NR)"));
            ins.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
            ins.setParam(QStringLiteral("IMP_AK"), code);
            ins.setParam(QStringLiteral("KONTO_NR"), konto);
            ins.execute();
        } else if (importCode != code) {
            zq::db::Query upd(tr,
                              QStringLiteral("UPDATE IMP_AK_VAST SET IMP_AK = :IMP_AK, ALLKONTO_NR = "
                                             ":ALLKONTO_NR, KONTO_NR = :KONTO_NR WHERE IMP_AK = :VANA_IMP_AK "
                                             "AND ALLKONTO_NR = :ALLKONTO_NR"));
            upd.setParam(QStringLiteral("IMP_AK"), code);
            upd.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
            upd.setParam(QStringLiteral("KONTO_NR"), konto);
            upd.setParam(QStringLiteral("VANA_IMP_AK"), importCode);
            upd.execute();
        }
    }
    // If the transaction was already running, commitRetaining makes the mapping permanent yet
    // leaves the transaction active for whoever started it. It also commits everything else done
    // in that transaction so far.
    if (scope.ownsTransaction())
        scope.commit();
    else
        tr.commitRetaining();
    return found;
}

} // namespace zq::ledger
