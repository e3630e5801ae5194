#pragma once

#include "core/db/dataset.h"
#include "posting/docdesc/docdescset.h"
#include "warehouse/stockdocs/ldokrowvalues.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting

namespace zq::stocktaking {

using InvLDokDesc = zq::posting::LDokFullDesc;

// The transaction type a stocktaking document of one kind is made with.
struct InvDokLiik {
    QString tehLiikKood;
    QString dokTyypKood;
    InvLDokDesc* desc = nullptr;
};

// The types flagged with the two TEH_LIIK columns (INV_YLE and INV_PUUDU,
// or INV_PEALE and INV_MAHA): for each flag the last row read that carries
// it, both codes trimmed.
void loeInvTehLiigid(zq::db::Transaction& tr, const char* lipp1, const char* lipp2, InvDokLiik& liik1,
                     InvDokLiik& liik2);
// Binds the type's description when the kind is needed; an empty type
// raises puudubLiik, a type without a description puudubKirjeldus.
void seoInvTehLiik(zq::posting::TDokDescSets& sets, InvDokLiik& liik, bool vaja, const char* puudubLiik,
                   const char* puudubKirjeldus);

// The batch columns an act row hands on to its document line, in the
// order they are copied.
struct InvPartii {
    QVariant snNum, kolblikKuni, partiiTootmAeg, partiiEan, partiiLisainfo;
    static InvPartii of(const zq::db::DataSet& row);
    void into(zq::stockdocs::LDokRowValues& line) const;
};

// One stock document of an act, made by its own stock-document engine:
// the head is written at once (the act's date, currency and warehouse, the
// description), the lines are added by the caller in one go, and postita
// confirms and closes it in one commit: a document is committed whole or
// not at all. A document not confirmed is cancelled when the object goes.
class InvLaoDokument {
public:
    InvLaoDokument(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, const zq::db::DataSet& pais,
                   InvDokLiik& liik, const QString& selgitus);
    ~InvLaoDokument();
    InvLaoDokument(const InvLaoDokument&) = delete;
    InvLaoDokument& operator=(const InvLaoDokument&) = delete;

    // The type receives stock into its target warehouse (its screen form's
    // SIHT_LADU is visible and editable); otherwise it gives stock out of
    // its source warehouse.
    bool sihtLadu() const { return m_sihtLadu; }
    zq::db::QueryDataSet& read() const;
    zq::db::Transaction& tr() const;
    int headId() const;
    // A line of the item (code trimmed) with the caller's values to come.
    static zq::stockdocs::LDokRowValues rida(const QString& artId);
    // Appends the lines at once (all or none); their ids and line numbers
    // in order.
    std::vector<zq::stockdocs::LDokAddedRow> lisaRead(const std::vector<zq::stockdocs::LDokRowValues>& read);
    // Confirms and closes the document; its head id. A refusal raises the
    // engine's text and leaves the document to be cancelled.
    int postita();
    // Cancels the document's edit (a new document is removed).
    void tyhista();

private:
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> m_engine;
    bool m_sihtLadu = false;
    bool m_valmis = false;
};

} // namespace zq::stocktaking
