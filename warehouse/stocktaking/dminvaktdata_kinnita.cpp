// Confirming a first-kind act into its surplus and shortage documents.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invlaodokument.h"

using zq::util::_;
using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace zq::stocktaking {

namespace {

// Turns the VAHE differences of an act's INV_READ rows into posted stock documents and then marks
// the head confirmed. KinnitaAkt refuses an act already confirmed or cancelled, asks about
// uncounted and unpriced rows, and binds the document kinds before a document is made. vaheRead
// then fetches the rows by the sign of their difference and teeDokument makes one document of
// them. A new document's id goes into the head at once and KINNITATUD is written last, so a run
// that stops midway can be repeated from the ids already stored.
const QString kPaisId = QStringLiteral("INV_PAIS_ID");

// One line of a difference: the row's item, batch, unit cost and
// difference.
struct InvVaheRida {
    QString artId;
    InvPartii partii;
    // Zero when the row has no unit cost; KinnitaAkt asks the user about such rows beforehand.
    zq::Decimal yhikuHind;
    // Signed: above zero is a surplus, below zero a shortage.
    zq::Decimal vahe;
};

enum class VaheValik { Ule, Puudu, Koik };

std::vector<InvVaheRida> vaheRead(zq::db::Transaction& tr, int invPaisId, VaheValik valik) {
    // A comparison with NULL is not true in SQL, so a row whose VAHE is still NULL drops out under
    // each of the three conditions.
    QString cond = QStringLiteral("VAHE <> 0");
    if (valik == VaheValik::Ule)
        cond = QStringLiteral("VAHE > 0");
    else if (valik == VaheValik::Puudu)
        cond = QStringLiteral("VAHE < 0");
    zq::db::Query q(tr,
                    QStringLiteral("SELECT TRIM(ART_ID), SN_NUM, KOLBLIK_KUNI, PARTII_TOOTM_AEG, PARTII_EAN, "
                                   "PARTII_LISAINFO, COALESCE(YHIKU_HIND, 0), VAHE FROM INV_READ "
                                   "WHERE INV_PAIS_ID = :INV_PAIS_ID AND DELETED IS NULL AND ") +
                        cond + QStringLiteral(" ORDER BY INV_REA_ID"));
    q.setParam(kPaisId, invPaisId);
    std::vector<InvVaheRida> rows;
    for (q.open(); q.next();) {
        InvVaheRida r;
        r.artId = q.value(0).toString();
        // Filled by position: the batch columns of the SELECT must stay in the order of
        // InvPartii's fields.
        r.partii = {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
        r.yhikuHind = zq::Decimal::fromVariant(q.value(6)).value_or(zq::Decimal());
        r.vahe = zq::Decimal::fromVariant(q.value(7)).value_or(zq::Decimal());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Makes and posts one stock document of the rows; its head id. A failure
// cancels the document and raises the engine's text.
int teeDokument(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, zq::db::DataSet& pais,
                InvDokLiik& liik, const std::vector<InvVaheRida>& rows, const QString& selgitus) {
    InvLaoDokument dok(dm, otsija, pais, liik, selgitus);
    std::vector<zq::stockdocs::LDokRowValues> lines;
    lines.reserve(rows.size());
    for (const InvVaheRida& r : rows) {
        zq::stockdocs::LDokRowValues line = InvLaoDokument::rida(r.artId);
        line.values.emplace_back(QStringLiteral("HIND_VAL"), r.yhikuHind.toVariant());
        r.partii.into(line);
        // The sign follows the direction of the document. A shortage of -3 becomes 3 in a document
        // without a target warehouse, and a surplus of 5 stays 5 in one that has it. In a joint
        // document without a target warehouse the same surplus becomes -5, which is how one
        // document can carry both.
        line.values.emplace_back(QStringLiteral("KOGUS"), (dok.sihtLadu() ? r.vahe : -r.vahe).toVariant());
        lines.push_back(std::move(line));
    }
    dok.lisaRead(lines);
    return dok.postita();
}

} // namespace

bool TdmInvAktData::KinnitaAkt(zq::posting::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija) {
    zq::db::QueryDataSet& pais = quInvPais();
    const int seis = pais.value(QStringLiteral("KINNITATUD")).toInt();
    if (seis == int(InvAktSeis::Kinnitatud)) {
        getUserDialogs().Warning(_("Inventuuri lugemisakt on juba kinnitatud !"));
        return false;
    }
    if (seis == int(InvAktSeis::Tyhistatud)) {
        getUserDialogs().Warning(_("Inventuuri lugemisakt on tühistatud !"));
        return false;
    }
    PostitaPais();
    const int id = InvPaisId();
    const QVariantMap idParam{{kPaisId, id}};
    // Only existence matters here: the query returns a row, and so a valid value, as soon as one
    // surplus row is found.
    const bool ule =
        vaartus(QStringLiteral("SELECT FIRST 1 1 FROM INV_READ WHERE INV_PAIS_ID = :INV_PAIS_ID AND "
                               "DELETED IS NULL AND VAHE > 0"),
                idParam)
            .isValid();
    const bool puudu =
        vaartus(QStringLiteral("SELECT FIRST 1 1 FROM INV_READ WHERE INV_PAIS_ID = :INV_PAIS_ID AND "
                               "DELETED IS NULL AND VAHE < 0"),
                idParam)
            .isValid();
    // Rows with a NULL difference belong to neither side, so they get no document line if the user
    // goes on.
    const int loendamata =
        vaartus(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :INV_PAIS_ID AND "
                               "DELETED IS NULL AND VAHE IS NULL"),
                idParam)
            .toInt();
    // A row counted here goes into its document at unit cost 0, because vaheRead replaces a
    // missing YHIKU_HIND with zero.
    const int hinnata =
        vaartus(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :INV_PAIS_ID AND "
                               "DELETED IS NULL AND VAHE <> 0 AND YHIKU_HIND IS NULL"),
                idParam)
            .toInt();
    if (loendamata > 0 &&
        !getUserDialogs().askYesNo(_("Osad artiklid on loendamata, kas ikka soovite inventuuri kinnitada?"),
                                   _("Inventuuri lugemisakt")))
        return false;
    if (hinnata > 0 && !getUserDialogs().askYesNo(
                           _("Osadel artiklitel puudub soetushind, kas ikka soovite inventuuri kinnitada?"),
                           _("Inventuuri lugemisakt")))
        return false;

    // A NULL link reads as 0, which below means that no document has been made yet.
    int yleId = pais.value(QStringLiteral("YLE_L_DOK_ID")).toInt();
    int puuduId = pais.value(QStringLiteral("PUUDU_L_DOK_ID")).toInt();
    if (ule || puudu) {
        InvDokLiik yle, puu;
        loeInvTehLiigid(trInvAkt(), "INV_YLE", "INV_PUUDU", yle, puu);
        // Both kinds are bound before the first document is made, and the ule and puudu flags tell
        // which side has rows.
        seoInvTehLiik(dokDescSets, yle, ule, "Inventuuri ülejäägi tehinguliik määramata",
                      "Puudub inventuuri ülejäägi tehinguliigi kirjeldus");
        seoInvTehLiik(dokDescSets, puu, puudu, "Inventuuri puudujäägi tehinguliik määramata",
                      "Puudub inventuuri puudujäägi tehinguliigi kirjeldus");
        // The filter concerns the rows on show; the documents take theirs from the database
        // through vaheRead.
        InvReaFilter vale;
        vale.kogusVale = true;
        RakendaReaFilter(vale);
        const QString nimi =
            QStringLiteral("Inventuur '") + pais.value(QStringLiteral("INV_NIMI")).toString() + u'\'';
        // Stores the id before the next document is begun. If that one fails, the next run finds
        // this id in the head and does not post the same differences twice.
        const auto linkAtOnce = [this, &pais](const char* field, int docId) {
            if (!pais.isEditing())
                pais.edit();
            pais.setValue(QLatin1String(field), docId);
            pais.post();
            kinnitaKuiVaja();
        };
        // When both kinds share the same two codes, one document takes surpluses and shortages
        // together, made with the shortage kind.
        if (ule && puudu && yle.tehLiikKood == puu.tehLiikKood && yle.dokTyypKood == puu.dokTyypKood) {
            if (puuduId <= 0) {
                puuduId =
                    teeDokument(m_dm, dmOtsija, pais, puu, vaheRead(trInvAkt(), id, VaheValik::Koik), nimi);
                linkAtOnce("PUUDU_L_DOK_ID", puuduId);
            }
            // Both links of the head then name the same document; YLE_L_DOK_ID is written with the
            // final state below.
            yleId = puuduId;
        } else {
            // A document already linked by an earlier run that stopped is not
            // made again.
            if (ule && yleId <= 0) {
                yleId = teeDokument(m_dm, dmOtsija, pais, yle, vaheRead(trInvAkt(), id, VaheValik::Ule),
                                    nimi + _(" : kogused üle"));
                linkAtOnce("YLE_L_DOK_ID", yleId);
            }
            if (puudu && puuduId <= 0) {
                puuduId = teeDokument(m_dm, dmOtsija, pais, puu, vaheRead(trInvAkt(), id, VaheValik::Puudu),
                                      nimi + _(" : kogused puudu"));
                linkAtOnce("PUUDU_L_DOK_ID", puuduId);
            }
        }
    }
    // linkAtOnce has posted the head, so it has to be opened for editing again.
    if (!pais.isEditing())
        pais.edit();
    // Reached only when no document call has thrown, so a failed run leaves the act unconfirmed
    // and open to another try.
    pais.setValue(QStringLiteral("KINNITATUD"), int(InvAktSeis::Kinnitatud));
    if (puuduId > 0)
        pais.setValue(QStringLiteral("PUUDU_L_DOK_ID"), puuduId);
    if (yleId > 0 && ule)
        pais.setValue(QStringLiteral("YLE_L_DOK_ID"), yleId);
    pais.post();
    return true;
}

} // namespace zq::stocktaking
