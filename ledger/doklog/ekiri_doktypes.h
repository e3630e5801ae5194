#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace zq::db {
class DataSet;
}

namespace zq::ledger::doklog {

// A partner as the e-mail texts see it: its print language (0 own, 1
// second, 2 third) and person type (1 a private person).
struct TEKiriPartner {
    int keel = 0;
    int isikuTyyp = -2;
};

// What the e-mail forms need from the stock documents, which live in a
// layer above this module: the warehouse program hands one in over its
// document-type descriptions and document engines; the other programs have
// none.
class TEKiriDokTypes {
public:
    virtual ~TEKiriDokTypes() = default;
    // The e-mail form of the stock-document description of the type pair
    // (trimmed codes; 0 for none); nothing when there is no description.
    virtual std::optional<int> EKirjaVormId(const QString& dokTyypKood, const QString& tehLiikKood) const = 0;
    // Every stock-document description takes the form bound to its
    // transaction type (key: the trimmed code), 0 when the type has none.
    virtual void SetEKirjaVormIds(const QHash<QString, int>& vormByTehLiik) = 0;
    // The partner (the dataset's PART_ID when partId is 0 or less) when the
    // dataset is a stock-document engine's, from that engine's partner
    // cache; nothing for other datasets.
    virtual std::optional<TEKiriPartner> PartnerOf(const zq::db::DataSet& ds, int partId) const = 0;
};

// The choice list "E-kirja vormi valik" over the offered forms, which the
// warehouse program shows.
class TEKirjaVormiValija {
public:
    virtual ~TEKirjaVormiValija() = default;
    // Opened on the current row; true when the user took a row (the dataset
    // then stands on it).
    virtual bool ValiVorm(zq::db::DataSet& forms, const QString& caption, const QString& keyField) = 0;
};

} // namespace zq::ledger::doklog
