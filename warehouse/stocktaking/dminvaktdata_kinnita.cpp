// Confirming a first-kind act into its surplus and shortage documents.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/formdesc_items.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"
#include "warehouse/stocktaking/dminvaktdata.h"

using zq::util::_;
using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace zq::stocktaking {

namespace {

const QString kPaisId = QStringLiteral("INV_PAIS_ID");

struct InvTehLiik {
    QString tehLiikKood;
    QString dokTyypKood;
    zq::stockdocs::LDokFullDesc* desc = nullptr;
};

// One line of a difference: the row's item, batch, unit cost and
// difference.
struct InvVaheRida {
    QString artId;
    QVariant snNum, kolblikKuni, partiiTootmAeg, partiiEan, partiiLisainfo;
    zq::Decimal yhikuHind;
    zq::Decimal vahe;
};

enum class VaheValik { Ule, Puudu, Koik };

} // namespace

namespace {

std::vector<InvVaheRida> vaheRead(zq::db::Transaction& tr, int invPaisId, VaheValik valik) {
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
        r.snNum = q.value(1);
        r.kolblikKuni = q.value(2);
        r.partiiTootmAeg = q.value(3);
        r.partiiEan = q.value(4);
        r.partiiLisainfo = q.value(5);
        r.yhikuHind = zq::Decimal::fromVariant(q.value(6)).value_or(zq::Decimal());
        r.vahe = zq::Decimal::fromVariant(q.value(7)).value_or(zq::Decimal());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Makes and posts one stock document of the rows; its head id. A failure
// cancels the document and raises the engine's text.
int teeDokument(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, zq::db::DataSet& pais,
                const InvTehLiik& liik, const std::vector<InvVaheRida>& rows, const QString& selgitus) {
    zq::stockdocs::TdmLDokDesktop engine(dm, otsija);
    engine.InvPaisId = pais.value(kPaisId).toInt();
    engine.SelectTehLiik(*liik.desc);
    const zq::ui::TFormControlDesc* siht = liik.desc->screenForm().findControl(QStringLiteral("SIHT_LADU"));
    const bool sihtLadu = siht && siht->visible && siht->enabled;
    if (engine.CreateDok(0, QString()) <= 0)
        throw EZQError(_("Inventuuri laodokumenti ei saanud luua"));
    try {
        zq::db::QueryDataSet& head = engine.quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), pais.value(QStringLiteral("ARV_KUUP")));
        head.setValue(QStringLiteral("VAL_KOOD"), pais.value(QStringLiteral("PVAL_KOOD")));
        head.setValue(QStringLiteral("PVAL_KOOD"), pais.value(QStringLiteral("PVAL_KOOD")));
        head.setValue(sihtLadu ? QStringLiteral("SIHT_LADU") : QStringLiteral("LAHTE_LADU"),
                      pais.value(QStringLiteral("OMA_LADU_ID")));
        head.setValue(QStringLiteral("SELGITUS"), selgitus);
        head.post();
        zq::db::QueryDataSet& lines = engine.quLDokRead();
        for (const InvVaheRida& r : rows) {
            lines.append();
            lines.setValue(QStringLiteral("ART_ID"), r.artId);
            lines.setValue(QStringLiteral("HIND_VAL"), r.yhikuHind.toVariant());
            lines.setValue(QStringLiteral("SN_NUM"), r.snNum);
            lines.setValue(QStringLiteral("KOLBLIK_KUNI"), r.kolblikKuni);
            lines.setValue(QStringLiteral("PARTII_TOOTM_AEG"), r.partiiTootmAeg);
            lines.setValue(QStringLiteral("PARTII_EAN"), r.partiiEan);
            lines.setValue(QStringLiteral("PARTII_LISAINFO"), r.partiiLisainfo);
            lines.setValue(QStringLiteral("KOGUS"), (sihtLadu ? r.vahe : -r.vahe).toVariant());
            lines.post();
        }
        const int rc = engine.PostDok();
        if (rc != 0) {
            const QString text =
                engine.LastPostError().isEmpty() ? engine.GetResultText(rc) : engine.LastPostError();
            throw EZQError(text.isEmpty() ? _("Inventuuri laodokumenti ei saanud kinnitada") : text);
        }
        const int id = engine.GetOpenHeadId();
        engine.CloseDok();
        return id;
    } catch (...) {
        engine.CancelEdit();
        throw;
    }
}

} // namespace

bool TdmInvAktData::KinnitaAkt(zq::stockdocs::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija) {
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
    const int loendamata =
        vaartus(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :INV_PAIS_ID AND "
                               "DELETED IS NULL AND VAHE IS NULL"),
                idParam)
            .toInt();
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

    int yleId = pais.value(QStringLiteral("YLE_L_DOK_ID")).toInt();
    int puuduId = pais.value(QStringLiteral("PUUDU_L_DOK_ID")).toInt();
    if (ule || puudu) {
        InvTehLiik yle, puu;
        {
            zq::db::TransactionScope scope(trInvAkt());
            zq::db::Query q(trInvAkt(),
                            QStringLiteral("SELECT TEH_LIIK_KOOD, DOK_TYYP_KOOD, INV_YLE, INV_PUUDU FROM "
                                           "TEH_LIIK WHERE INV_YLE = 1 OR INV_PUUDU = 1"));
            for (q.open(); q.next();) {
                const InvTehLiik l{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), nullptr};
                if (q.value(2).toInt() == 1)
                    yle = l;
                if (q.value(3).toInt() == 1)
                    puu = l;
            }
            q.close();
            scope.commit();
        }
        const auto bind = [&dokDescSets](InvTehLiik& l, bool needed, const char* noType, const char* noDesc) {
            if (!needed)
                return;
            if (l.tehLiikKood.isEmpty())
                throw EZQError(_(noType));
            l.desc = dokDescSets.findStock(l.dokTyypKood, l.tehLiikKood);
            if (!l.desc)
                throw EZQError(_(noDesc));
        };
        bind(yle, ule, "Inventuuri ülejäägi tehinguliik määramata",
             "Puudub inventuuri ülejäägi tehinguliigi kirjeldus");
        bind(puu, puudu, "Inventuuri puudujäägi tehinguliik määramata",
             "Puudub inventuuri puudujäägi tehinguliigi kirjeldus");
        InvReaFilter vale;
        vale.kogusVale = true;
        RakendaReaFilter(vale);
        const QString nimi =
            QStringLiteral("Inventuur '") + pais.value(QStringLiteral("INV_NIMI")).toString() + u'\'';
        const auto linkAtOnce = [this, &pais](const char* field, int docId) {
            if (!pais.isEditing())
                pais.edit();
            pais.setValue(QLatin1String(field), docId);
            pais.post();
            kinnitaKuiVaja();
        };
        if (ule && puudu && yle.tehLiikKood == puu.tehLiikKood && yle.dokTyypKood == puu.dokTyypKood) {
            if (puuduId <= 0) {
                puuduId =
                    teeDokument(m_dm, dmOtsija, pais, puu, vaheRead(trInvAkt(), id, VaheValik::Koik), nimi);
                linkAtOnce("PUUDU_L_DOK_ID", puuduId);
            }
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
    if (!pais.isEditing())
        pais.edit();
    pais.setValue(QStringLiteral("KINNITATUD"), int(InvAktSeis::Kinnitatud));
    if (puuduId > 0)
        pais.setValue(QStringLiteral("PUUDU_L_DOK_ID"), puuduId);
    if (yleId > 0 && ule)
        pais.setValue(QStringLiteral("YLE_L_DOK_ID"), yleId);
    pais.post();
    return true;
}

} // namespace zq::stocktaking
