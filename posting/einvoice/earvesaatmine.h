#pragma once

#include "posting/einvoice/earvekanalid.h"
#include "posting/einvoice/earvekoostaja.h"

#include <QDate>
#include <QString>

#include <functional>

namespace zq::db {
class DataSet;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::posting::print {
class TLDokPrint;
}

// Confirmed sales invoices sent as e-invoices: each document of a list is
// checked, made into an Invoice and, in the file mode, all of them written
// into one dated e-invoice file with a log row per document; in the
// operator modes each invoice goes on its own with its PDF and is logged
// as sent.
namespace zq::einvoice {

struct EInvoiceSendServices {
    zq::ledger::TdmZQMainData& mainData;
    zq::ledger::TdmLaduMainData& ladu;
    // The documents' descriptions (whether a type creates a receivable).
    zq::posting::print::TLDokPrint& print;
    // The user's pick among several own bank accounts (the dataset stands
    // on the offered accounts): the chosen PKONTO_ID, 0 when none.
    std::function<int(zq::db::DataSet& accounts)> chooseOwnAccount;
    QDate today = QDate::currentDate();
    // The operator modes: the registry of the operator channels, which also
    // gives the e-invoice centre's client (none: only the relay can deliver), the user's preference to send
    // through the relay ("UseEArveldajaOrvAPI") and the certificates trusted for it (empty: the system's).
    EInvoiceChannels* channels = nullptr;
    bool useRelay = false;
    QString relayCaFile;
};

// Runs over the current row of the dataset, or over all its rows, which
// name stock documents by L_DOK_HEAD_ID and DOK_NR (optional OK_PANK_BIC
// and OK_PART_PKONTO_NR). Gives the count of invoices written; 0 when none
// qualified (then no file is written and nothing logged); -1 when the user
// did not let the missing target folder be made. In the file mode the
// written file's name comes back in fileName (a name given without a
// folder goes into the e-invoice folder). Failures raise EZQError; a
// cancelled question ends the run silently (SilentAbort). Either way a
// stopped file run leaves no file and no log rows, and so does a stopped or
// refused e-invoice centre run (all its invoices go in one request at the
// end); in the operator modes 4 to 6 the invoices delivered before the stop
// stay delivered and logged.
int SaadaEArved(EInvoiceSendServices& services, zq::db::DataSet& ds, EInvoiceSendMode mode, QString& fileName,
                bool allRows);

// The same over one saved stock document, as its window sends it: the
// document's print row read by its L_DOK_HEAD_ID.
int SaadaEArveDokument(EInvoiceSendServices& services, int headId, EInvoiceSendMode mode, QString& fileName);

} // namespace zq::einvoice
