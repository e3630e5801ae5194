/*
 * Answers the e-mail forms' questions about stock documents. The form ids live in the descriptions
 * that m_sets holds and no copy is kept here, while partner data comes from the cache of the
 * engine that is the dataset's parent.
 */
#include "warehouse/stockdocs/ldokekiridoktypes.h"

#include "core/db/dataset.h"
#include "ledger/journal/kanne_caches.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

namespace zq::stockdocs {

std::optional<int> TLDokEKiriDokTypes::EKirjaVormId(const QString& dokTyypKood,
                                                    const QString& tehLiikKood) const {
    const posting::LDokFullDesc* desc = m_sets.findStock(dokTyypKood.trimmed(), tehLiikKood.trimmed());
    if (!desc)
        return std::nullopt;
    return desc->eKirjaVormId;
}

void TLDokEKiriDokTypes::SetEKirjaVormIds(const QHash<QString, int>& vormByTehLiik) {
    posting::LDokDescSet& set = m_sets.stockSet();
    for (int i = 0; i < set.Count(); ++i) {
        // A kind missing from the hash is set to 0, so the caller has to pass the whole mapping
        // and not just the changes.
        posting::LDokFullDesc& desc = set.at(i);
        desc.eKirjaVormId = vormByTehLiik.value(desc.tehLiikKood.trimmed(), 0);
    }
}

std::optional<zq::ledger::doklog::TEKiriPartner> TLDokEKiriDokTypes::PartnerOf(const zq::db::DataSet& ds,
                                                                               int partId) const {
    auto* engine = qobject_cast<TdmLDokDesktop*>(ds.parent());
    if (!engine)
        return std::nullopt;
    // A partId above 0 wins over the head's PART_ID. An unknown partner gives a default
    // TEKiriPartner; nullopt is only for a dataset whose parent is not the engine.
    const int id = partId > 0 ? partId : ds.value(QStringLiteral("PART_ID")).toInt();
    zq::ledger::doklog::TEKiriPartner answer;
    if (const zq::journal::PartnerData* p = id > 0 ? engine->Caches().GetPartnerData(id) : nullptr) {
        answer.keel = p->KASUTA_TEIST_KEELT;
        answer.isikuTyyp = p->ISIKU_TYYP;
    }
    return answer;
}

} // namespace zq::stockdocs
