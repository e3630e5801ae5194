#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace zq::maindata {
class TdmMainData;
}
namespace zq::ledger::doklog {
class TdmDokKirjad;
}
namespace zq::net {
struct SmtpLogin;
struct SmtpOptions;
} // namespace zq::net
namespace zq::posting::print {
struct LDokPrintServices;
class TLDokEpost;
class TLDokFailiNimeSeaded;
class TLDokPrint;
} // namespace zq::posting::print
namespace zq::posting {
class TDokDescSets;
}

namespace zq::orders {

// What is done with a confirmed document of a batch run ("Lisaks").
enum class TLisaTegevus { Midagi = 0, Tryki = 1, SalvestaPdf = 2, PdfJaEpost = 3, Epost = 4 };

struct TArveValjundSeaded {
    TLisaTegevus tegevus = TLisaTegevus::Midagi;
    int eksemplare = 1;
    // The target folder of the PDF files, with its trailing separator (the
    // temporary folder when the PDF is only mailed).
    QString kataloog;
};

// The output of one confirmed stock document: printed, saved as a PDF file,
// mailed to the partner's invoice addresses, each written to the document's
// action log (3 printed, 5 saved with the path, 1 mailed with the
// recipients, the subject and text from the document's e-mail form). A
// mailing error is handed back and does not undo the document; a cancelled
// password prompt ends the run quietly.
class TArveValjund {
public:
    // adjust: sets the printer, the copy printing or the folder choice of
    // the print services (the program's windows, a test's capture).
    TArveValjund(zq::ledger::doklog::TdmDokKirjad& dokKirjad, zq::posting::TDokDescSets& descSets,
                 zq::net::SmtpLogin& login, const zq::net::SmtpOptions& options,
                 const std::function<void(zq::posting::print::LDokPrintServices&)>& adjust = {});
    ~TArveValjund();

    zq::posting::print::TLDokPrint& Print() { return *m_print; }
    zq::posting::print::TLDokEpost& Epost() { return *m_epost; }

    // The partner's invoice addresses (its invoice address, else its
    // general one) as a distinct comma-separated list; empty: the partner
    // takes no e-mail.
    QString GetArveEpost(int partId);

    struct Tulemus {
        bool trykitud = false, pdf = false, saadetud = false;
        // The user cancelled the password prompt: the run stops.
        bool katkestatud = false;
        // A mailing error's text, for the run to tell; the run goes on.
        // Empty when none.
        QString mailError;
    };
    // partNimi: the recipient's name as the list shows it.
    Tulemus Valjasta(int headId, int partId, const QString& partNimi, const TArveValjundSeaded& seaded);

private:
    zq::maindata::TdmMainData& m_main;
    std::unique_ptr<zq::posting::print::TLDokFailiNimeSeaded> m_fileNames;
    std::unique_ptr<zq::posting::print::TLDokPrint> m_print;
    std::unique_ptr<zq::posting::print::TLDokEpost> m_epost;
};

// What the output of a batch run's documents did, counted over the run.
struct TValjundKokku {
    int printed = 0, savedPdf = 0, mailed = 0;

    // Counts one document's output; true when the user stopped the run.
    bool add(const TArveValjund::Tulemus& t);
    // The summary's lines of the counts that are not zero, each starting
    // with its line break.
    QString summaryLines() const;
};

} // namespace zq::orders
