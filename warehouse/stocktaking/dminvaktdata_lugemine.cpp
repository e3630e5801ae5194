// Counting an act: the primary count and the recounts, recount marks, and
// the scanner counts moved from the exchange table into the rows.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "warehouse/stocktaking/dminvaktdata.h"

using zq::util::_;
using zq::util::getUserDialogs;

namespace zq::stocktaking {

namespace {

// Moves an act through its counting rounds and brings the scanners' quantities from INV_RESULT
// into INV_READ. AlustaLugemist raises the round in the head, empties the exchange table and
// clears the recount marks, so each round starts without the last one's leftovers. In a recount
// KannaSkanneriKogused touches only rows marked by DO_REPEAT, and a confirmed row is not
// overwritten in any round. Most writes go straight to the database by SQL, after which the shown
// rows are read again if something changed. The closing queries tell whether counted, acted or
// unacted rows exist.
const QString kPaisId = QStringLiteral("INV_PAIS_ID");
// As the checks below use it, 1 is the primary count, 2 and above are recounts, and zero or less
// means that no count is running.
const QString kState = QStringLiteral("INV_STATE");

// A scanner row S and an act row I are the same item and batch: the item
// equal and each batch column equal or empty on both sides.
const QString kMatch = QStringLiteral("S.INV_PAIS_ID = I.INV_PAIS_ID AND S.ART_ID = I.ART_ID "
                                      "AND S.PARTII_TOOTM_AEG IS NOT DISTINCT FROM I.PARTII_TOOTM_AEG "
                                      "AND S.KOLBLIK_KUNI IS NOT DISTINCT FROM I.KOLBLIK_KUNI "
                                      "AND NULLIF(TRIM(S.SN_NUM), '') IS NOT DISTINCT FROM I.SN_NUM");
// A confirmation that was later annulled counts as none. The outer brackets are needed because the
// text is joined to other conditions with AND, and the table must have the alias I.
const QString kUnconfirmed = QStringLiteral("(I.KOGUS_KINNITATUD IS NULL OR I.KOGUS_TYHISTATUD IS NOT NULL)");

// Whether every scanner row of the act comes from one scanner (or there is
// none): a single pass over the act's rows that stops at the first other one.
bool oneScanner(zq::db::Transaction& tr, int invPaisId) {
    // IS DISTINCT FROM treats a missing scanner id as a value of its own, so one row without an id
    // among others with one gives false. An empty table yields no row and gives true.
    return !zq::db::selectValue(
                tr,
                QStringLiteral("SELECT FIRST 1 1 FROM INV_RESULT S WHERE S.INV_PAIS_ID = "
                               ":INV_PAIS_ID AND S.SCANNER_ID IS DISTINCT FROM (SELECT FIRST 1 "
                               "T.SCANNER_ID FROM INV_RESULT T WHERE T.INV_PAIS_ID = :INV_PAIS_ID)"),
                {{kPaisId, invPaisId}})
                .isValid();
}

} // namespace

// Starts the primary count or, with kordus, the next recount. A recount needs a count already
// running, and the primary count can't be started again over one.
void TdmInvAktData::AlustaLugemist(bool kordus) {
    const int state = LugemisSeis();
    if (kordus && state <= 0) {
        getUserDialogs().Warning(_("Esmalt tuleb algatada põhilugemine!"));
        return;
    }
    if (!kordus && state == 1) {
        getUserDialogs().Warning(_("Põhilugemine on juba algatatud!"));
        return;
    }
    if (!kordus && state >= 2) {
        getUserDialogs().Warning(_("Põhilugemine on juba tehtud!"));
        return;
    }
    // Starting a recount empties the exchange table, so quantities not yet moved to the act would
    // be lost.
    if (kordus && InvApiKasutusel()) {
        const QString text = _("Kas ") + (state == 1 ? _("esmase") : _("eelmise")) +
                             _(" lugemise skännerite kogused on ikka aktile kantud?");
        if (!getUserDialogs().askYesNo(text, _("Korduslugemise alustamine")))
            return;
    }
    zq::db::QueryDataSet& head = quInvPais();
    if (!head.isEditing())
        head.edit();
    // A primary count in state 1 goes to 2 for the first recount, then to 3 and so on.
    head.setValue(kState, state + 1);
    head.post();
    // Old scanner rows left here would be added into the sums of the new round.
    TyhjendaVahetabel();
    // Marks from the earlier round go as well, so only rows marked from now on are open to the
    // recount.
    EemaldaKorduslugemine(true);
}

// With kysi false it ends the count without asking, as TyhistaAkt needs. Nothing happens when no
// count is running.
void TdmInvAktData::LopetaLugemine(bool kysi) {
    if (LugemisSeis() <= 0)
        return;
    if (kysi && InvApiKasutusel() &&
        !getUserDialogs().askYesNo(_("Kas skännerite kogused on ikka aktile kantud?"),
                                   _("Lugemise lõpetamine")))
        return;
    zq::db::QueryDataSet& head = quInvPais();
    if (!head.isEditing())
        head.edit();
    head.setValue(kState, int(InvLugemisSeis::Lopetatud));
    head.post();
}

// Marks either the current row or, with koikRead, each unconfirmed row that has a difference. Both
// need a recount to have been started.
void TdmInvAktData::MaaraKorduslugemine(bool koikRead) {
    if (LugemisSeis() <= 1) {
        getUserDialogs().Warning(_("Esmalt tuleb algatada korduslugemine!"));
        return;
    }
    if (koikRead) {
        // Rows with a NULL difference are left out by VAHE <> 0. The last condition lets through a
        // mark of NULL or 0 but not 1, so the number returned counts real changes.
        const int changed =
            kirjuta(QStringLiteral("UPDATE INV_READ I SET I.DO_REPEAT = 1 WHERE I.INV_PAIS_ID = "
                                   ":INV_PAIS_ID AND ") +
                        kUnconfirmed +
                        QStringLiteral(" AND I.DELETED IS NULL AND I.VAHE <> 0 "
                                       "AND I.DO_REPEAT IS DISTINCT FROM 1"),
                    {{kPaisId, InvPaisId()}});
        if (changed > 0)
            loeReadUuesti();
        return;
    }
    zq::db::QueryDataSet& rows = quInvRead();
    if (!rows.isActive() || rows.isEmpty())
        return;
    const zq::db::Field& mark = rows.fieldByName(QStringLiteral("DO_REPEAT"));
    // Already marked, so the row is not posted again.
    if (!mark.isNull() && mark.asInteger() != 0)
        return;
    rows.edit();
    rows.setValue(QStringLiteral("DO_REPEAT"), 1);
    rows.post();
}

void TdmInvAktData::EemaldaKorduslugemine(bool koikRead) {
    if (koikRead) {
        // Only rows carrying a mark are written, which keeps the reload below for when something
        // really changed.
        const int changed = kirjuta(QStringLiteral("UPDATE INV_READ SET DO_REPEAT = 0 WHERE INV_PAIS_ID = "
                                                   ":INV_PAIS_ID AND DO_REPEAT > 0"),
                                    {{kPaisId, InvPaisId()}});
        if (changed > 0)
            loeReadUuesti();
        return;
    }
    zq::db::QueryDataSet& rows = quInvRead();
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (rows.fieldByName(QStringLiteral("DO_REPEAT")).asInteger() <= 0)
        return;
    rows.edit();
    rows.setValue(QStringLiteral("DO_REPEAT"), 0);
    rows.post();
}

// Works in two steps: first rows are added for what was scanned but is missing from the act, then
// LOET_KOGUS is set from the scanner rows. The order matters, as the second step also fills the
// rows just added.
void TdmInvAktData::KannaSkanneriKogused(bool summeeriSkannerid) {
    const int state = LugemisSeis();
    if (state <= 0) {
        getUserDialogs().Warning(_("Inventuur ei ole lugemise seisundis!"));
        return;
    }
    const bool kordus = state >= 2;
    // KORDUS becomes DO_REPEAT of the added rows. In a recount they need that mark to pass the
    // DO_REPEAT = 1 condition of the update.
    const QVariantMap params{{kPaisId, InvPaisId()}, {QStringLiteral("KORDUS"), kordus ? 1 : 0}};
    const bool saveKinnita = KinnitaKohe;
    // Held false while both statements run and put back before kinnitaKuiVaja is called.
    KinnitaKohe = false;
    int changed = 0;
    {
        // Restores the flag also when a statement throws. Being declared before the transaction
        // scope it is destroyed after it, so the flag is still false while the scope closes.
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{KinnitaKohe, saveKinnita};
        zq::db::TransactionScope scope(trInvAkt());
        // Items and batches counted that the act does not have, removed
        // rows included, become rows of their own.
        changed +=
            kirjuta(QStringLiteral(
                        "INSERT INTO INV_READ (INV_PAIS_ID, ART_ID, PARTII_TOOTM_AEG, KOLBLIK_KUNI, SN_NUM, "
                        "ADDED_BY_INV_RESULT, DO_REPEAT) "
                        "SELECT DISTINCT S.INV_PAIS_ID, S.ART_ID, S.PARTII_TOOTM_AEG, S.KOLBLIK_KUNI, "
                        "NULLIF(TRIM(S.SN_NUM), ''), 1, CAST(:KORDUS AS INTEGER) FROM INV_RESULT S "
                        "WHERE S.INV_PAIS_ID = :INV_PAIS_ID AND S.QUANTITY > 0 "
                        "AND NOT EXISTS (SELECT 1 FROM INV_READ I WHERE ") +
                        kMatch + QStringLiteral(")"),
                    params);
        // Without summing, only the scanner with the newest matching count
        // counts. When every count of the act comes from one scanner that
        // scanner is the newest of every row, so the sum of all is the same
        // and the per-row choice is left out.
        const QString scanner =
            summeeriSkannerid || oneScanner(trInvAkt(), InvPaisId())
                ? QString()
                : QStringLiteral(" AND S.SCANNER_ID IS NOT DISTINCT FROM (SELECT FIRST 1 S.SCANNER_ID "
                                 "FROM INV_RESULT S WHERE ") +
                      kMatch + QStringLiteral(" ORDER BY S.MADE_TIME DESC)");
        // The quantity is replaced, not added to, so running this twice gives the same result.
        // Scanner A with 4 and a newer scanner B with 6 give 10 when summed and 6 otherwise. A row
        // without a matching scan is set to 0, which makes it counted as none.
        changed += kirjuta(
            QStringLiteral("UPDATE INV_READ I SET I.LOET_KOGUS = COALESCE((SELECT SUM(S.QUANTITY) "
                           "FROM INV_RESULT S WHERE ") +
                kMatch + scanner +
                QStringLiteral("), 0) WHERE I.INV_PAIS_ID = :INV_PAIS_ID AND I.DELETED IS NULL AND ") +
                kUnconfirmed + (kordus ? QStringLiteral(" AND I.DO_REPEAT = 1") : QString()),
            params);
        // A transaction that was already open belongs to the caller and is not committed here.
        if (scope.ownsTransaction())
            scope.commit();
    }
    kinnitaKuiVaja();
    if (changed > 0)
        loeReadUuesti();
}

// Does nothing when InvApiKasutusel() is false.
void TdmInvAktData::TyhjendaVahetabel() {
    if (!InvApiKasutusel())
        return;
    kirjuta(QStringLiteral("DELETE FROM INV_RESULT WHERE INV_PAIS_ID = :INV_PAIS_ID"),
            {{kPaisId, InvPaisId()}});
}

// Returns the number of different scanner ids, and with naita also lists them in a dialog. Scanner
// rows without an id form one entry of their own, shown as an empty name.
int TdmInvAktData::LoetleSkannerid(bool naita) {
    QStringList scanners;
    {
        // The names are collected and the transaction is committed before the dialog opens.
        zq::db::TransactionScope scope(trInvAkt());
        zq::db::Query q(trInvAkt(),
                        QStringLiteral("SELECT DISTINCT SCANNER_ID FROM INV_RESULT WHERE INV_PAIS_ID = "
                                       ":INV_PAIS_ID ORDER BY 1"));
        q.setParam(kPaisId, InvPaisId());
        q.open();
        while (q.next())
            scanners << q.value(0).toString().trimmed();
        q.close();
        scope.commit();
    }
    if (naita) {
        if (scanners.isEmpty()) {
            getUserDialogs().Info(_("ei leidnud andmeid!"));
        } else {
            QString text = _("Skännerid:");
            for (const QString& s : scanners)
                text += QStringLiteral("\n* ") + s;
            getUserDialogs().Info(text);
        }
    }
    return int(scanners.size());
}

// Counts items, not batches or rows: an item scanned by two devices in three batches adds 1.
// COUNT(DISTINCT) passes over missing scanner ids, so an item with one known id and one missing is
// not included.
int TdmInvAktData::MitmeSkanneriArtiklid() {
    const QString kordus = LugemisSeis() >= 2 ? QStringLiteral(" AND S.DO_REPEAT = 1") : QString();
    return vaartus(
               QStringLiteral("SELECT COUNT(*) FROM (SELECT S.ART_ID FROM INV_RESULT S WHERE S.INV_PAIS_ID = "
                              ":INV_PAIS_ID") +
                   kordus + QStringLiteral(" GROUP BY S.ART_ID HAVING COUNT(DISTINCT S.SCANNER_ID) > 1)"),
               {{kPaisId, InvPaisId()}})
        .toInt();
}

// Rows where computed cost, computed quantity and counted quantity are all 0 are ignored, as there
// is nothing in them to confirm. A row with 0, 0 and a count of 3 still qualifies.
bool TdmInvAktData::OnKinnitamataLoetudRidu() {
    return vaartus(
               QStringLiteral("SELECT FIRST 1 1 FROM INV_READ I WHERE I.INV_PAIS_ID = :INV_PAIS_ID AND ") +
                   kUnconfirmed +
                   QStringLiteral(
                       " AND I.LOET_KOGUS IS NOT NULL AND I.DELETED IS NULL "
                       "AND NOT (I.ARVUTATUD_SOETUS = 0 AND I.ARV_KOGUS = 0 AND I.LOET_KOGUS = 0)"),
               {{kPaisId, InvPaisId()}})
        .isValid();
}

// Only an act neither confirmed nor already cancelled can be cancelled; false means that nothing
// was changed.
bool TdmInvAktData::TyhistaAkt() {
    const int seis = quInvPais().value(QStringLiteral("KINNITATUD")).toInt();
    if (seis == int(InvAktSeis::Kinnitatud)) {
        getUserDialogs().Warning(_("Inventuuriakt on kinnitatud !"));
        return false;
    }
    if (seis == int(InvAktSeis::Tyhistatud)) {
        getUserDialogs().Warning(_("Inventuuriakt on juba tühistatud !"));
        return false;
    }
    zq::db::QueryDataSet& head = quInvPais();
    if (!head.isEditing())
        head.edit();
    head.setValue(QStringLiteral("KINNITATUD"), int(InvAktSeis::Tyhistatud));
    head.post();
    // Runs after the cancelled state is posted and opens the head for editing once more if a count
    // was running.
    LopetaLugemine(false);
    return true;
}

// A link alone is not enough: the document line must still exist and have STATE 0 or 5. Either of
// the two links will do.
bool TdmInvAktData::OnAkteeritudRidu() {
    return vaartus(QStringLiteral(
                       "SELECT FIRST 1 1 FROM INV_READ I JOIN L_DOK_READ R ON R.L_DOK_READ_ID IN "
                       "(I.PEALEKANDMISE_REA_ID, I.MAHAKANDMISE_REA_ID) WHERE I.INV_PAIS_ID = :INV_PAIS_ID "
                       "AND R.STATE IN (0, 5)"),
                   {{kPaisId, InvPaisId()}})
        .isValid();
}

// Looks only at the links of the act row, both of which must be empty, and not at the document
// lines. Rows with nothing to act, all three values 0, are left out so that they don't hold the
// act open.
bool TdmInvAktData::OnAkteerimataKinnitatudRidu() {
    return vaartus(
               QStringLiteral("SELECT FIRST 1 1 FROM INV_READ I WHERE I.INV_PAIS_ID = :INV_PAIS_ID "
                              "AND I.KOGUS_KINNITATUD IS NOT NULL AND I.KOGUS_TYHISTATUD IS NULL "
                              "AND I.DELETED IS NULL AND I.PEALEKANDMISE_REA_ID IS NULL "
                              "AND I.MAHAKANDMISE_REA_ID IS NULL "
                              "AND NOT (I.ARVUTATUD_SOETUS = 0 AND I.ARV_KOGUS = 0 AND I.LOET_KOGUS = 0)"),
               {{kPaisId, InvPaisId()}})
        .isValid();
}

} // namespace zq::stocktaking
