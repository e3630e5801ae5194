#pragma once

#include <QString>

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::stockdocs {

// What the user typed to find a stock document: a document type code, a
// document number and a part of the partner's name or code, in any order
// and each optional ("SL 12", "Kontor 7", "MYA").
struct TLDokValikTingimus {
    QString dokTyyp;
    int dokNr = 0;
    QString partner;
    bool isEmpty() const { return dokTyyp.isEmpty() && dokNr <= 0 && partner.isEmpty(); }
};

// The valid versions of the stock documents that match a typed text, newest
// first, for the main window's stock-document picker: L_DOK_HEAD_ID,
// DOK_TYYP_KOOD, TEH_LIIK_KOOD, DOK_NR, DOK_KUUP, PART_NIMI. Typed text only
// reaches the statement as bound parameters.
class TLDokValik {
public:
    explicit TLDokValik(zq::db::Transaction& transaction);
    ~TLDokValik();
    TLDokValik(const TLDokValik&) = delete;
    TLDokValik& operator=(const TLDokValik&) = delete;

    // Splits the text: a whole number is the document number, a word that is
    // a document type code of the company is the type, the rest (its words
    // in their order) is the partner part.
    TLDokValikTingimus Parse(const QString& text);
    // Opens the matches (the dataset stays open until the next search).
    zq::db::QueryDataSet& Search(const TLDokValikTingimus& condition);
    zq::db::QueryDataSet& Search(const QString& text) { return Search(Parse(text)); }

private:
    zq::db::Transaction& m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_result;
};

} // namespace zq::stockdocs
