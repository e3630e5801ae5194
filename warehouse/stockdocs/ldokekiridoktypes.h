#pragma once

#include "ledger/doklog/ekiri_doktypes.h"

namespace zq::posting {
class TDokDescSets;
}

namespace zq::stockdocs {

// The e-mail forms' view of the open company's stock documents: the form id
// each stock-document description carries, and the partner of a document
// engine's head (its partner cache).
class TLDokEKiriDokTypes : public zq::ledger::doklog::TEKiriDokTypes {
public:
    explicit TLDokEKiriDokTypes(posting::TDokDescSets& sets)
        : m_sets(sets) {}

    std::optional<int> EKirjaVormId(const QString& dokTyypKood, const QString& tehLiikKood) const override;
    void SetEKirjaVormIds(const QHash<QString, int>& vormByTehLiik) override;
    std::optional<zq::ledger::doklog::TEKiriPartner> PartnerOf(const zq::db::DataSet& ds,
                                                               int partId) const override;

private:
    posting::TDokDescSets& m_sets;
};

} // namespace zq::stockdocs
