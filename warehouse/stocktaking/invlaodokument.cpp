/*
 * Makes the stock documents that an act's differences are posted with. The caller first reads the
 * flagged transaction types with loeInvTehLiigid and binds the needed ones with seoInvTehLiik,
 * because the InvLaoDokument constructor dereferences the bound description. The constructor then
 * opens a document and fills its head, lisaRead adds the lines and postita confirms them. The flag
 * m_valmis tells the destructor whether there is still a document to cancel.
 */
#include "warehouse/stocktaking/invlaodokument.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/formdesc_items.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

using zq::util::_;
using zq::util::EZQError;

namespace zq::stocktaking {

// A kind whose flag no row carries keeps what the caller passed in, so an empty InvDokLiik stays
// empty and seoInvTehLiik can report it.
void loeInvTehLiigid(zq::db::Transaction& tr, const char* lipp1, const char* lipp2, InvDokLiik& liik1,
                     InvDokLiik& liik2) {
    const QString f1 = QLatin1String(lipp1);
    const QString f2 = QLatin1String(lipp2);
    zq::db::TransactionScope scope(tr);
    // Column names cannot be bound as parameters, so the flags are put into the text itself; they
    // must be fixed column names and not user input. Each is used twice, in the column list and in
    // the condition.
    zq::db::Query q(tr, QStringLiteral("SELECT TEH_LIIK_KOOD, DOK_TYYP_KOOD, %1, %2 FROM TEH_LIIK "
                                       "WHERE %1 = 1 OR %2 = 1")
                            .arg(f1, f2));
    for (q.open(); q.next();) {
        const InvDokLiik l{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), nullptr};
        // The two tests are independent: a type with both flags set serves both kinds.
        if (q.value(2).toInt() == 1)
            liik1 = l;
        if (q.value(3).toInt() == 1)
            liik2 = l;
    }
    q.close();
    scope.commit();
}

// A kind that is not needed returns before any check, so an installation without that type can
// still make the other document.
void seoInvTehLiik(zq::posting::TDokDescSets& sets, InvDokLiik& liik, bool vaja, const char* puudubLiik,
                   const char* puudubKirjeldus) {
    if (!vaja)
        return;
    if (liik.tehLiikKood.isEmpty())
        throw EZQError(_(puudubLiik));
    liik.desc = sets.findStock(liik.dokTyypKood, liik.tehLiikKood);
    if (!liik.desc)
        throw EZQError(_(puudubKirjeldus));
}

InvPartii InvPartii::of(const zq::db::DataSet& row) {
    return {row.value(QStringLiteral("SN_NUM")), row.value(QStringLiteral("KOLBLIK_KUNI")),
            row.value(QStringLiteral("PARTII_TOOTM_AEG")), row.value(QStringLiteral("PARTII_EAN")),
            row.value(QStringLiteral("PARTII_LISAINFO"))};
}

// Null values are added as well, so a line always carries all five columns.
void InvPartii::into(zq::stockdocs::LDokRowValues& line) const {
    line.values.emplace_back(QStringLiteral("SN_NUM"), snNum);
    line.values.emplace_back(QStringLiteral("KOLBLIK_KUNI"), kolblikKuni);
    line.values.emplace_back(QStringLiteral("PARTII_TOOTM_AEG"), partiiTootmAeg);
    line.values.emplace_back(QStringLiteral("PARTII_EAN"), partiiEan);
    line.values.emplace_back(QStringLiteral("PARTII_LISAINFO"), partiiLisainfo);
}

InvLaoDokument::InvLaoDokument(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                               const zq::db::DataSet& pais, InvDokLiik& liik, const QString& selgitus)
    : m_engine(std::make_unique<zq::stockdocs::TdmLDokDesktop>(dm, otsija)) {
    zq::stockdocs::TdmLDokDesktop& engine = *m_engine;
    engine.journal().InvPaisId = pais.value(QStringLiteral("INV_PAIS_ID")).toInt();
    // The type has to be selected before CreateDok, which is given no type of its own.
    engine.SelectTehLiik(*liik.desc);
    const zq::ui::TFormControlDesc* siht = liik.desc->screenForm().findControl(QStringLiteral("SIHT_LADU"));
    // Decides below which warehouse column gets the act's warehouse; a control that is missing,
    // hidden or disabled makes it the source warehouse.
    m_sihtLadu = siht && siht->visible && siht->enabled;
    // The head is committed with the confirm: a failure before it leaves
    // no document behind.
    if (engine.CreateDok(0, QString(), zq::stockdocs::LDokCreate::WithConfirm) <= 0)
        throw EZQError(_("Inventuuri laodokumenti ei saanud luua"));
    try {
        zq::db::QueryDataSet& head = engine.quLDokHead();
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), pais.value(QStringLiteral("ARV_KUUP")));
        head.setValue(QStringLiteral("VAL_KOOD"), pais.value(QStringLiteral("PVAL_KOOD")));
        head.setValue(QStringLiteral("PVAL_KOOD"), pais.value(QStringLiteral("PVAL_KOOD")));
        head.setValue(m_sihtLadu ? QStringLiteral("SIHT_LADU") : QStringLiteral("LAHTE_LADU"),
                      pais.value(QStringLiteral("OMA_LADU_ID")));
        head.setValue(QStringLiteral("SELGITUS"), selgitus);
        head.post();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the new document
        // has to be cancelled here before the error goes on.
        engine.CancelEdit();
        throw;
    }
}

InvLaoDokument::~InvLaoDokument() {
    if (!m_valmis) {
        // An exception leaving a destructor would end the program, so a failed cancel is only
        // reported.
        try {
            tyhista();
        } catch (...) {
            zq::util::reportCurrentException();
        }
    }
}

zq::db::QueryDataSet& InvLaoDokument::read() const {
    return m_engine->quLDokRead();
}

zq::db::Transaction& InvLaoDokument::tr() const {
    return m_engine->trKanne();
}

int InvLaoDokument::headId() const {
    return m_engine->GetOpenHeadId();
}

zq::stockdocs::LDokRowValues InvLaoDokument::rida(const QString& artId) {
    zq::stockdocs::LDokRowValues row;
    row.values.emplace_back(QStringLiteral("ART_ID"), artId.trimmed());
    return row;
}

std::vector<zq::stockdocs::LDokAddedRow>
InvLaoDokument::lisaRead(const std::vector<zq::stockdocs::LDokRowValues>& read) {
    return m_engine->AppendRows(read);
}

int InvLaoDokument::postita() {
    zq::stockdocs::TdmLDokDesktop& engine = *m_engine;
    // Read before posting, because the document is closed by a successful PostDok and its id is
    // still to be returned.
    const int id = engine.GetOpenHeadId();
    const int rc = engine.PostDok(zq::stockdocs::LDokAfterPost::Close);
    if (rc != 0) {
        const QString text = engine.ResultMessage(rc);
        // A commit that failed left no document to cancel.
        if (engine.GetOpenHeadId() == 0)
            m_valmis = true;
        // When the document is still open, m_valmis stays false and the destructor, or a call to
        // tyhista, cancels it.
        throw EZQError(text.isEmpty() ? _("Inventuuri laodokumenti ei saanud kinnitada") : text);
    }
    m_valmis = true;
    return id;
}

void InvLaoDokument::tyhista() {
    // Set before the cancel, so if CancelEdit throws the destructor does not try a second time.
    m_valmis = true;
    // A confirm whose commit failed has rolled the document back already.
    if (m_engine->GetOpenHeadId() != 0)
        m_engine->CancelEdit();
}

} // namespace zq::stocktaking
