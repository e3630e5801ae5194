#pragma once

#include "core/net/smtp.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::db {
class Database;
class DataSet;
} // namespace zq::db
namespace zq::posting::print {
class TLDokFailiNimeSeaded;
class TLDokPrint;
class TVormiTrykk;
} // namespace zq::posting::print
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

// One stock document of a letter printed (action 1) or saved as a PDF file
// into the folder (action 2, its line "path=name to show" added to the
// files); true when it was output.
using TMkLDokOutput =
    std::function<bool(int action, int lDokHeadId, const QString& folder, QStringList& files)>;

// The program's output of stock documents for the letters, through its
// stock-document printing: the document's head read on the company
// database, printed in any state or saved under its own file name.
TMkLDokOutput mkLDokOutput(zq::db::Database& firma, std::shared_ptr<zq::posting::print::TLDokPrint> print,
                           std::shared_ptr<zq::posting::print::TLDokFailiNimeSeaded> fileNames);

// The statement of a stock document's head as its printing reads it.
QString mkLDokForPrintSql();

// The letter's stock documents: its fee invoice (L_DOK_HEAD_ID_MK of the
// head), then the stock document of every row of class 2 that is not the
// fee invoice, the rows from the first. Action 1 prints them, 2 saves them
// as PDF files into the folder (the list emptied first, a line
// "path=name" per file); another action or no output gives 0. The number
// of documents output.
int PrintLResMkSeotudDokud(int action, zq::db::DataSet& head, zq::db::DataSet& rows,
                           const TMkLDokOutput& output, const QString& folder, QStringList& list);

// One line "path=name to show" of the files above, split at its first "=".
struct TMkFailiRida {
    QString path, name;
};
TMkFailiRida mkFailiRida(const QString& line);

// The documents' tag expansion of the program over a letter's row (no
// recipient name, no alternative names, no file name), the same the letter
// window's mail uses.
class TMkTagExpansion {
public:
    virtual ~TMkTagExpansion() = default;
    virtual QString expand(const QString& text, const zq::db::DataSet& letter) const = 0;
};

// The mail account of an e-mail run and the program's printer.
struct TMkOutputServices {
    QString smtpServer;
    bool needsLogin = false;
    QString password;
    QString fromName, fromAddress;
    zq::net::SmtpOptions smtpOptions;
    // The program's printing and preview; none: only PDF files are made.
    zq::posting::print::TVormiTrykk* trykk = nullptr;
    // With the related documents: printed after each printed letter, or
    // attached to each letter's e-mail as PDF files.
    bool withRelated = false;
    TMkLDokOutput outputLDok;
    // The tag expansion of the letters' texts; none: the text goes as
    // written.
    const TMkTagExpansion* expandTags = nullptr;
};

// What a run did: the letters done and, one line each, those it passed
// over with the reason.
struct TMkOutputResult {
    int done = 0;
    QStringList skipped;
    // The run's closing message.
    QString message() const;
};

// The subject of a letter's e-mail: the type's name in the partner's
// language, " - ", the partner's name and " - " with the as-of date.
QString mkEMailSubject(const zq::db::DataSet& letter);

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
