// Acting a second-kind act row by row: its confirmed rows written off at
// their computed quantity and cost and written on at their counted
// quantity and assessed cost, each act row linked to its document lines;
// finding and deleting those documents again. Both changes of stock are
// stopped while the warehouse period of the act date is locked, and when
// the lock cannot be read.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invlaodokument.h"

using zq::util::_;
using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace zq::stocktaking {

namespace {

// Builds write-off and write-on documents from copies of the shown act rows, and can find and
// delete them later. TeeLaoAktid decides by maha() and peale() which passes are needed, and each
// pass adds its lines through lisaRead, which stores the new line ids in INV_READ. Those links are
// what LeiaAktiDokumendid searches by and what KustutaLaoAktid clears. The period check comes
// before any change of stock, and the links are cleared before a failed document is cancelled.
// Which rows are on show goes through naitaStaatusega, by way of a view set with
// TInvStaatuseVaadeScope or by a plain row filter.
const QString kPaisId = QStringLiteral("INV_PAIS_ID");

// An act row as the document passes read it.
struct InvAktiRida {
    // Key of the act row, kept so that lisaRead can link the document line back to it.
    int invReaId = 0;
    QString artId;
    InvPartii partii;
    // The arv values are the computed side, used for the write-off; the loet and maar values are
    // the counted and assessed side, used for the write-on. A NULL column is held as zero.
    zq::Decimal arvKogus, arvSoetus, arvYhikuSoetus, loetKogus, maarYhikuSoetus, maarSoetus;
    // Cost alone is enough: a row with quantity 0 and computed cost 4.20 still needs a line to
    // take that cost off.
    bool maha() const { return !arvKogus.isZero() || !arvSoetus.isZero(); }
    // Tests the unit cost, where maha() tests the total cost.
    bool peale() const { return !loetKogus.isZero() || !maarYhikuSoetus.isZero(); }
};

zq::Decimal arv(const zq::db::DataSet& ds, const char* field) {
    return zq::Decimal::fromVariant(ds.value(QLatin1String(field))).value_or(zq::Decimal());
}

// The shown rows that are not removed, in their order.
std::vector<InvAktiRida> naidatudRead(zq::db::QueryDataSet& rows) {
    // The rows are copied out because the same dataset is filtered anew when the result is shown,
    // while the document passes still need the original set.
    std::vector<InvAktiRida> out;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!rows.fieldByName(QStringLiteral("DELETED")).isNull())
            continue;
        InvAktiRida r;
        r.invReaId = rows.value(QStringLiteral("INV_REA_ID")).toInt();
        r.artId = rows.value(QStringLiteral("ART_ID")).toString();
        r.partii = InvPartii::of(rows);
        r.arvKogus = arv(rows, "ARV_KOGUS");
        r.arvSoetus = arv(rows, "ARVUTATUD_SOETUS");
        r.arvYhikuSoetus = arv(rows, "ARVUTATUD_YHIKU_SOETUS");
        r.loetKogus = arv(rows, "LOET_KOGUS");
        r.maarYhikuSoetus = arv(rows, "MAARATUD_YHIKU_SOETUS");
        r.maarSoetus = arv(rows, "MAARATUD_SOETUS");
        out.push_back(std::move(r));
    }
    return out;
}

// The pass decides the row test, the values and signs of the line, and the pair of link columns.
enum class InvPass { Maha, Peale };

// The link of an act row to its document line, written in the engine's
// transaction so that it is committed with the document.
QString seoSql(InvPass pass) {
    // The prefix fills both places of %1, giving for example MAHAKANDMISE_REA_ID and
    // MAHAKANDMISE_REA_NUM.
    const QString prefix =
        pass == InvPass::Maha ? QStringLiteral("MAHAKANDMISE") : QStringLiteral("PEALEKANDMISE");
    return QStringLiteral("UPDATE INV_READ SET %1_REA_ID = :L_DOK_READ_ID, %1_REA_NUM = :REA_NUM "
                          "WHERE INV_REA_ID = :INV_REA_ID")
        .arg(prefix);
}

// Either pass can go into either direction of document, which is what lets one document hold both;
// the multiplier m turns the sign where pass and direction disagree.
zq::stockdocs::LDokRowValues dokumendiRida(const InvLaoDokument& dok, InvPass pass, const InvAktiRida& r) {
    zq::stockdocs::LDokRowValues line = InvLaoDokument::rida(r.artId);
    r.partii.into(line);
    auto set = [&line](const char* field, const zq::Decimal& value) {
        line.values.emplace_back(QLatin1String(field), value.toVariant());
    };
    if (pass == InvPass::Maha) {
        // With computed quantity 10, unit cost 2.50 and total 25, a document without a target
        // warehouse gets KOGUS 10 and KOKKU_VAL 25, and one with it gets -10 and -25. HIND_VAL is
        // 2.50 in both.
        const zq::Decimal m = dok.sihtLadu() ? zq::Decimal::fromInt(-1) : zq::Decimal::fromInt(1);
        set("KOGUS", r.arvKogus * m);
        set("HIND_VAL", r.arvYhikuSoetus);
        set("KOKKU_VAL", r.arvSoetus * m);
        // SOETUS_SISSE is filled from the unit cost and SOETUS_VALJA from the total, so the two
        // are not interchangeable.
        if (dok.sihtLadu())
            set("SOETUS_SISSE", -r.arvYhikuSoetus);
        else
            set("SOETUS_VALJA", r.arvSoetus);
    } else {
        // The mirror of the write-off: a counted quantity of 8 gives 8 with a target warehouse and
        // -8 without one.
        const zq::Decimal m = dok.sihtLadu() ? zq::Decimal::fromInt(1) : zq::Decimal::fromInt(-1);
        set("KOGUS", r.loetKogus * m);
        set("HIND_VAL", r.maarYhikuSoetus);
        set("KOKKU_VAL", r.maarSoetus * m);
        if (dok.sihtLadu())
            set("SOETUS_SISSE", r.maarYhikuSoetus);
        else
            set("SOETUS_VALJA", -r.maarSoetus);
    }
    return line;
}

// One pass of lines into the document at once, each act row linked to its
// line.
void lisaRead(InvLaoDokument& dok, InvPass pass, const std::vector<InvAktiRida>& rows) {
    // The two vectors grow together, so index i names a line and the act row it came from.
    std::vector<zq::stockdocs::LDokRowValues> lines;
    std::vector<int> invReaIds;
    for (const InvAktiRida& r : rows) {
        // Skipped rows must be left out of both vectors, or the links would shift to the wrong act
        // rows.
        if (pass == InvPass::Maha ? !r.maha() : !r.peale())
            continue;
        lines.push_back(dokumendiRida(dok, pass, r));
        invReaIds.push_back(r.invReaId);
    }
    // The result is paired with invReaIds by index, so it has to come back in the order the lines
    // were given.
    const std::vector<zq::stockdocs::LDokAddedRow> added = dok.lisaRead(lines);
    zq::db::Query seo(dok.tr(), seoSql(pass));
    // Prepared once and executed for each line with new parameters.
    seo.prepare();
    for (size_t i = 0; i < added.size(); ++i) {
        seo.setParam(QStringLiteral("L_DOK_READ_ID"), added[i].readId);
        seo.setParam(QStringLiteral("REA_NUM"), added[i].reaNum);
        seo.setParam(QStringLiteral("INV_REA_ID"), invReaIds[i]);
        seo.execute();
    }
    seo.close();
}

// The links to the document's lines, dropped in the engine's transaction
// before a document that failed is cancelled, so that no act row points
// at a line that is gone.
void eemaldaLingid(InvLaoDokument& dok) {
    // Both column pairs are cleared, since a joint document has lines linked through each of them.
    for (const char* prefix : {"MAHAKANDMISE", "PEALEKANDMISE"}) {
        zq::db::Query q(
            dok.tr(),
            QStringLiteral("UPDATE INV_READ SET %1_REA_ID = NULL, %1_REA_NUM = NULL WHERE %1_REA_ID "
                           "IN (SELECT R.L_DOK_READ_ID FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = "
                           ":L_DOK_HEAD_ID)")
                .arg(QLatin1String(prefix)));
        q.setParam(QStringLiteral("L_DOK_HEAD_ID"), dok.headId());
        q.execute();
        q.close();
    }
}

} // namespace

// Returns nothing, so a locked period can stop the callers only by an exception. It therefore has
// to run before they change anything.
void TdmInvAktData::KontrolliLaoPerioodi() {
    m_dm.periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Warehouse,
                                       quInvPais().fieldByName(QStringLiteral("ARV_KUUP")).asDate());
}

// Keeps the earlier view so that scopes can be nested. The act and the view are held by reference
// or pointer and must outlive the scope.
TInvStaatuseVaadeScope::TInvStaatuseVaadeScope(TdmInvAktData& akt, TInvStaatuseVaade& vaade)
    : m_akt(akt)
    , m_previous(akt.m_staatuseVaade) {
    akt.m_staatuseVaade = &vaade;
}

// Puts back the earlier view, which may be null; nested scopes have to end in reverse order for
// this to come out right.
TInvStaatuseVaadeScope::~TInvStaatuseVaadeScope() {
    m_akt.m_staatuseVaade = m_previous;
}

// A view that has been set takes over the showing completely; the filter is applied only without
// one.
void TdmInvAktData::naitaStaatusega(InvReaStaatus staatus) {
    if (m_staatuseVaade) {
        m_staatuseVaade->NaitaStaatus(staatus);
        return;
    }
    InvReaFilter f;
    f.staatus = staatus;
    RakendaReaFilter(f);
}

// The two ids are written only after a document is posted, and the closing step tests them for
// being above zero, so the caller should pass them in as 0. A joint document sets pealeDokId
// alone. False means nothing was acted; a failure comes as an exception.
bool TdmInvAktData::TeeLaoAktid(zq::posting::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija,
                                int& pealeDokId, int& mahaDokId) {
    zq::db::QueryDataSet& pais = quInvPais();
    const int seis = pais.value(QStringLiteral("KINNITATUD")).toInt();
    if (seis == int(InvAktSeis::Kinnitatud)) {
        getUserDialogs().Warning(_("Inventuuri lugemisakt on juba kinnitatud!"));
        return false;
    }
    if (seis == int(InvAktSeis::Tyhistatud)) {
        getUserDialogs().Warning(_("Inventuuri lugemisakt on tühistatud!"));
        return false;
    }
    KontrolliLaoPerioodi();
    PostitaPais();
    // The rows acted are the ones shown: the window shows the confirmed
    // rows not yet acted before it calls.
    if (!AktiAken || !quInvRead().isActive())
        naitaStaatusega(InvReaStaatus::KinnitatudAkteerimata);
    // Taken once, so the tests below and both passes work on the same rows.
    const std::vector<InvAktiRida> rows = naidatudRead(quInvRead());
    const bool maha = std::any_of(rows.begin(), rows.end(), [](const InvAktiRida& r) { return r.maha(); });
    const bool peale = std::any_of(rows.begin(), rows.end(), [](const InvAktiRida& r) { return r.peale(); });
    // Leaves rows whose quantities and costs are zero unacted, with no empty document made.
    if (!maha && !peale) {
        getUserDialogs().Warning(_("Ühtegi akteerimist vajavat rida ei leitud!"));
        return false;
    }
    InvDokLiik pealeLiik, mahaLiik;
    // The write-on kind comes first in both the names and the outputs.
    loeInvTehLiigid(trInvAkt(), "INV_PEALE", "INV_MAHA", pealeLiik, mahaLiik);
    seoInvTehLiik(dokDescSets, pealeLiik, peale, "Pealekandmise akti tehinguliik määramata",
                  "Puudub pealekandmise akti tehinguliigi kirjeldus");
    seoInvTehLiik(dokDescSets, mahaLiik, maha, "Mahakandmise akti tehinguliik määramata",
                  "Puudub mahakandmise akti tehinguliigi kirjeldus");

    const QString nimi =
        QStringLiteral("Inventuur '") + pais.value(QStringLiteral("INV_NIMI")).toString() + u'\'';
    // One document is possible only when both passes have rows and the two codes of the kinds
    // agree.
    const bool yks = maha && peale && pealeLiik.tehLiikKood == mahaLiik.tehLiikKood &&
                     pealeLiik.dokTyypKood == mahaLiik.dokTyypKood;
    // Each document is made and posted whole; the one posted before a later
    // one fails stays, and its rows count as acted.
    const auto tee = [&](InvDokLiik& liik, const QString& selgitus, std::initializer_list<InvPass> passes) {
        // Constructed outside the try block: if this throws there is no document object yet to
        // unlink or cancel.
        InvLaoDokument dok(m_dm, dmOtsija, pais, liik, selgitus);
        try {
            for (InvPass p : passes)
                lisaRead(dok, p, rows);
            const int id = dok.postita();
            (*(passes.end() - 1) == InvPass::Peale ? pealeDokId : mahaDokId) = id;
        } catch (...) {
            // An error while unlinking is swallowed so that the cancel still runs and the first
            // error is the one passed on.
            try {
                eemaldaLingid(dok);
            } catch (...) {
                // The cancel below still removes the document.
            }
            dok.tyhista();
            // Passes on the error that stopped the document, not one from the unlinking, which has
            // been handled by now.
            throw;
        }
    };
    // Works from its destructor so that the acted rows are shown also when the second document
    // throws after the first was posted.
    struct NaitaTehtud {
        TdmInvAktData& akt;
        // References, because the ids are still unset when the object is made and are read when it
        // is destroyed.
        int& peale;
        int& maha;
        ~NaitaTehtud() {
            if (peale > 0 || maha > 0) {
                // An exception leaving the destructor would end the program, so it is reported
                // here instead.
                try {
                    akt.naitaStaatusega(InvReaStaatus::Akteeritud);
                } catch (...) {
                    zq::util::reportCurrentException();
                }
            }
        }
    } naita{*this, pealeDokId, mahaDokId};
    if (yks) {
        // The write-off lines come first, and the last pass in the list decides which id is set,
        // here pealeDokId.
        tee(mahaLiik, nimi, {InvPass::Maha, InvPass::Peale});
    } else {
        // Separate documents are posted in this order, so a failing write-on leaves the write-off
        // posted and linked.
        if (maha)
            tee(mahaLiik, nimi + _(" : kogused maha"), {InvPass::Maha});
        if (peale)
            tee(pealeLiik, nimi + _(" : kogused peale"), {InvPass::Peale});
    }
    return true;
}

// Starts from one known document id and fills in both ids and numbers. pealeDokId is used when it
// is above zero, otherwise mahaDokId. The inner joins match only an act row linked on both sides,
// and when none is found the arguments are left as they were.
bool TdmInvAktData::LeiaAktiDokumendid(int& pealeDokId, int& pealeDokNr, int& mahaDokId, int& mahaDokNr) {
    // Fixed before the query, as it picks both the condition and the parameter, and the ids
    // themselves are overwritten later.
    const bool pealeJargi = pealeDokId > 0;
    zq::db::TransactionScope scope(trInvAkt());
    zq::db::Query q(trInvAkt(),
                    QStringLiteral("SELECT FIRST 1 PR.L_DOK_HEAD_ID, PH.DOK_NR, MR.L_DOK_HEAD_ID, MH.DOK_NR "
                                   "FROM INV_READ I "
                                   "JOIN L_DOK_READ PR ON PR.L_DOK_READ_ID = I.PEALEKANDMISE_REA_ID "
                                   "JOIN L_DOK_HEAD PH ON PH.L_DOK_HEAD_ID = PR.L_DOK_HEAD_ID "
                                   "JOIN L_DOK_READ MR ON MR.L_DOK_READ_ID = I.MAHAKANDMISE_REA_ID "
                                   "JOIN L_DOK_HEAD MH ON MH.L_DOK_HEAD_ID = MR.L_DOK_HEAD_ID "
                                   "WHERE I.INV_PAIS_ID = :INV_PAIS_ID AND PR.STATE IN (0, 5) "
                                   "AND MR.STATE IN (0, 5) AND ") +
                        (pealeJargi ? QStringLiteral("PR.L_DOK_HEAD_ID = :DOK_ID")
                                    : QStringLiteral("MR.L_DOK_HEAD_ID = :DOK_ID")) +
                        QStringLiteral(" ORDER BY I.INV_REA_ID"));
    q.setParam(kPaisId, InvPaisId());
    q.setParam(QStringLiteral("DOK_ID"), pealeJargi ? pealeDokId : mahaDokId);
    q.open();
    const bool found = q.next();
    if (found) {
        pealeDokId = q.value(0).toInt();
        pealeDokNr = q.value(1).toInt();
        mahaDokId = q.value(2).toInt();
        mahaDokNr = q.value(3).toInt();
    }
    q.close();
    scope.commit();
    return found;
}

// Returns the number of documents deleted. An id of zero or less is skipped, and a failure is
// raised as an exception.
int TdmInvAktData::KustutaLaoAktid(zq::posting::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija,
                                   int pealeDokId, int mahaDokId) {
    KontrolliLaoPerioodi();
    int kustutatud = 0;
    // A joint document is deleted once: ids 7 and 7 become 7 and 0, and the 0 is skipped.
    for (const int id : {pealeDokId, mahaDokId == pealeDokId ? 0 : mahaDokId}) {
        if (id <= 0)
            continue;
        zq::posting::LDokFullDesc* desc = nullptr;
        {
            // The lookup has its own scope, so it is committed before the engine opens the
            // document.
            zq::db::TransactionScope scope(trInvAkt());
            zq::db::Query q(trInvAkt(), QStringLiteral("SELECT DOK_TYYP_KOOD, TEH_LIIK_KOOD FROM L_DOK_HEAD "
                                                       "WHERE L_DOK_HEAD_ID = :H"));
            q.setParam(QStringLiteral("H"), id);
            q.open();
            if (q.next())
                desc =
                    dokDescSets.findStock(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
            q.close();
            scope.commit();
        }
        // Covers both a head that does not exist and one whose two codes have no description.
        if (!desc)
            throw EZQError(_("Ei leia inventuuri laodokumenti %1").arg(id));
        // Each document gets a fresh engine, given its descriptions and kind before it is opened.
        zq::stockdocs::TdmLDokDesktop engine(m_dm, dmOtsija);
        engine.SetDokDescSets(&dokDescSets);
        engine.SelectTehLiik(*desc);
        const int avatud = engine.OpenDok(id);
        // OpenDok and DeleteDok report failure by a non-zero code, and each has its own function
        // for turning the code into text.
        if (avatud != 0)
            throw EZQError(engine.GetResultText(avatud));
        const int rc = engine.DeleteDok();
        if (rc != 0)
            throw EZQError(engine.ResultMessage(rc));
        ++kustutatud;
        // The rows of a deleted document are free to be acted again.
        for (const char* prefix : {"MAHAKANDMISE", "PEALEKANDMISE"})
            kirjuta(QStringLiteral("UPDATE INV_READ SET %1_REA_ID = NULL, %1_REA_NUM = NULL "
                                   "WHERE INV_PAIS_ID = :INV_PAIS_ID AND %1_REA_ID IN "
                                   "(SELECT R.L_DOK_READ_ID FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :H)")
                        .arg(QLatin1String(prefix)),
                    {{kPaisId, InvPaisId()}, {QStringLiteral("H"), id}});
    }
    // The links were cleared by SQL behind the dataset, so the shown rows have to be read again.
    if (kustutatud > 0)
        loeReadUuesti();
    return kustutatud;
}

} // namespace zq::stocktaking
