#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::ledger {

class TdmLaduMainData;

// The rows of a partner file as the import reads them: the program's text
// reader, laid out by its setup dialog, stands behind it.
class TPartnerImportSource {
public:
    virtual ~TPartnerImportSource() = default;
    // The column names of the header row, in order.
    virtual QStringList header() const = 0;
    virtual QString text(int column) const = 0;
    virtual QString rowText() const = 0;
    // The first data row (leading rows and the header passed over), then
    // the next; false after the last.
    virtual bool firstRow() = 0;
    virtual bool nextRow() = 0;
    // The file's line number of the first data row.
    virtual int firstRowLine() const = 0;
    // How much of the file was read, 0 ... 100.
    virtual int percentRead() const = 0;
};

// What a partner import did: partners added and rows whose partner was
// there already.
struct TPartnerImportResult {
    int lisatud = 0;
    int olemas = 0;
    // "Parterite import: lisatud N partnerit" and, when rows were present,
    // ", juba olemas M partnerit".
    QString message() const;
};

// One row's values as the partner fields name them; the flags -1 when the
// row leaves them unset.
struct TPartnerImportRow {
    QString nimi, regNr, riigiKood, kmRegNr, extPartId, aadr, ePost;
    int isikuTyyp = 0, klient = -1, hankija = -1;
};

// The import's columns in the source's header (names compared without
// case). Raises "Field '…' not found" when NIMI or RIIGI_KOOD is missing,
// and refuses a header that names one of the import's columns twice.
class TPartnerImportColumns {
public:
    explicit TPartnerImportColumns(const TPartnerImportSource& source);
    // The current row holds blanks only.
    bool blankRow() const;
    // The current row's values, trimmed; raises the row's refusal. A
    // country is known when knownCountry says so.
    TPartnerImportRow read(const std::function<bool(const QString& riigiKood)>& knownCountry) const;

private:
    int required(const char* name) const;
    int optional(const char* name) const;
    QString text(int index) const;

    const TPartnerImportSource& r;
    QStringList m_header;
    int m_nimi, m_riik, m_regNr, m_isikuTyyp, m_kmRegNr, m_extPartId, m_aadr, m_ePost, m_klient, m_tarnija;
};

// Every data row of the source (the columns found by the partner fields'
// names: NIMI and RIIGI_KOOD required; REGNR, ISIKU_TYYP, KMREGNR,
// EXT_PART_ID, AADR, E_POST, KLIENT, TARNIJA when present) becomes a partner
// that is found or created, all in the module's import transaction:
// committed after the last row, rolled back on the first refusal, so a file
// is stored whole or not at all. Rows of blanks only are passed over. A
// refusal names the file's line ("Rida 4: ..."); an Estonian registry code,
// personal code or VAT number must pass its check digits. The user can
// cancel the progress, which stores nothing.
TPartnerImportResult ImportPartnerRows(TdmLaduMainData& ladu, TPartnerImportSource& source);

} // namespace zq::ledger
