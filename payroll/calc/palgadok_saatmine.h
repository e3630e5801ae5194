#pragma once

// What the payroll lists (calculation cards, payroll orders) share when they
// act on their current row or every listed one: the walk over the rows and
// the mailing of each row's document as a PDF to its person.

#include "payroll/calc/palgadok_fwd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

// The rows to walk: the current one or all (until f answers false); the
// dataset is back at its row afterwards, also after an exception.
void IgaPalgaDokRida(zq::db::DataSet& ds, bool koik, const std::function<bool(zq::db::DataSet&)>& f);

// How a list names the file of a row's document.
class TPalgaDokFailiNimi {
public:
    virtual ~TPalgaDokFailiNimi() = default;
    // The PDF file name of the row's document, with ".pdf".
    virtual QString FailiNimi(const zq::db::DataSet& ds) = 0;
};

// Each row's document (the current one or every row) as a PDF file named
// by the list in the folder; the number written. The print data is done
// with afterwards.
int SalvestaPalgaDokPdf(zq::db::DataSet& ds, bool koik, const QString& kataloog, TfmPalkBaasPrinterData& data,
                        const QString& idVali, TPalgaDokFailiNimi& nimed);

// A list column's caption.
struct TVeeruPealkiri {
    const char* field;
    const char* label; // UTF-8
};
// The captions of a payroll document list's columns: its own and those of
// every such list (the version's state, author, confirmation and deletion,
// the person's e-mail); then the fields peidetud hidden.
void PalgaDokListiVeerud(zq::db::DataSet& ds, std::initializer_list<TVeeruPealkiri> omad,
                         std::initializer_list<const char*> peidetud);

// The outcome of a mailing run.
struct TPalgaDokSaatmine {
    QStringList saadetud;      // the persons whose document went
    QStringList aadressita;    // the persons without an e-mail address
    QStringList tagasiLykatud; // "person: the server's answer"
    bool katkestatud = false;  // stopped (a cancelled password, no connection)
    QString saadetudTekst;     // "Saadetud %1 ..." of the list's documents
    // The summary the user sees after a run over every row.
    QString kokkuvote() const;
};

// How a list exports its documents for the mail (their names are the
// list's TPalgaDokFailiNimi).
struct TPalgaDokSaatmiseViis {
    QString edenemine;     // the progress caption of a run over every row
    QString saadetudTekst; // "Saadetud %1 ..." for the summary
    QString idVali;        // the row's document id field
    const char* mis;       // the document in the log ("card", "order")
    // The person's address field as a list ("a; b" gives "a, b", repeats
    // dropped) rather than one address taken as typed.
    bool aadressideLoend = false;
};

// Each row's document exported by the print data as a PDF and mailed to the
// row's person (ISIK_KOGUNIMI, E_POST) with the company's signature as the
// text; a person without an address is listed (and told of for one row), a
// refused mail is shown and the run goes on unless the connection failed.
TPalgaDokSaatmine SaadaPalgaDokEpostiga(TdmTooPalkFirma& palk, epost::TPalgaEpost& epost, zq::db::DataSet& ds,
                                        bool koik, TfmPalkBaasPrinterData& data,
                                        const TPalgaDokSaatmiseViis& viis, TPalgaDokFailiNimi& nimed);

// The text of the payroll mails: the company's name, address and phone.
QString PalgaKirjaSisu(TdmTooPalkFirma& palk);

} // namespace zq::payroll
