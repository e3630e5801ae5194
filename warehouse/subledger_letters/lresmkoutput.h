#pragma once

#include "core/net/smtp.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::db {
class DataSet;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::report {
class Report;
}

namespace zq::warehouse {

// What a run of letters does with each: print, preview, a PDF file in a
// folder, or an e-mail with the PDF attached.
enum class TMkOutputMode { Print = 1, Preview = 2, Pdf = 3, EMail = 4 };

// The mail account of an e-mail run and the program's printer.
struct TMkOutputServices {
    QString smtpServer;
    bool needsLogin = false;
    QString password;
    QString fromName, fromAddress;
    zq::net::SmtpOptions smtpOptions;
    std::function<void(zq::report::Report&)> print, preview;
};

// What a run did: the letters done and, one line each, those it passed
// over with the reason.
struct TMkOutputResult {
    int done = 0;
    QStringList skipped;
    // The run's closing message.
    QString message() const;
};

// A letter's recipients: the invoice address when the partner takes
// invoices by e-mail and has one, else its e-mail address; addresses split
// at ";" and ",", trimmed, each once (case-insensitively), joined with "; ".
QString mkSaajad(const zq::db::DataSet& letter);

// Runs the letters of the list (its current row, or every row) through
// their types' forms; each letter done is logged on the company database.
// A letter without a form, without an address (e-mail), or refused by the
// mail server is passed over with its reason and the run goes on. PDF files
// of an e-mail run are made in a folder of the run and removed with it; a
// PDF run writes them into the given folder under the letters' own names.
TMkOutputResult OutputLetters(zq::maindata::TdmMainData& dm, zq::db::DataSet& list, bool allRows,
                              TMkOutputMode mode, const QString& folder, const TMkOutputServices& services);

} // namespace zq::warehouse
