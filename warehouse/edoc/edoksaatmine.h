#pragma once

#include <QString>

#include <functional>

namespace zq::db {
class DataSet;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::posting::print {
class TLDokPrint;
}

// Stock documents sent to trading partners as XML e-documents: through the
// EDI operator's client, or, for dispatch orders, saved as files in the
// company's e-invoice folder. Every sent or saved document is logged at once.
namespace zq::edoc {

class TTelemaClientBinding;

// The e-document command's modes, kept as the command's tag.
enum class EDokSaatmisViis { Puudub = 0, TelemaKaudu = 10, XmlFailina = 20 };

// The mode the stock-document window offers for its transaction type's
// order option, with its caption: a dispatch order is saved as a file (no
// EDI account needed), another outgoing type is sent when the company has
// an EDI client; otherwise 0 and the caption is left as it was.
int GetEDokSaatmisViis(int tellOpt, QString& caption, TTelemaClientBinding* telema);

struct TEDokSaatmiseTeenused {
    zq::maindata::TdmMainData& mainData;
    // The document descriptions, whose order option gives the e-document type.
    zq::posting::print::TLDokPrint& print;
    // The company's EDI client; null: none (sending fails as "No Telema account").
    TTelemaClientBinding* telema = nullptr;
    // The folder the files are saved in; empty: the company's e-invoice
    // folder, asked only when files are saved.
    QString eArveteKataloog;
};

// Sends or saves the documents of the dataset (its stock-document rows:
// L_DOK_HEAD_ID, DOK_NR, STATE, PART_ID, TEH_LIIK_KOOD, DOK_TYYP_KOOD):
// every row from the first with allRows, else the current one. A document
// qualifies when confirmed (STATE 0) with a partner. The count of documents
// sent or saved; 0 when none qualified or the mode is neither 10 nor 20;
// -1 when the user declined to create the missing folder or, for the
// current row only, when the writer or the operator refused it. A refusal
// ends the run; the rows logged before it stay.
int SaadaEDokumendid(const TEDokSaatmiseTeenused& s, zq::db::DataSet& ds, int mode, bool allRows,
                     bool progress = false);

// The failure text of a refused send as it is shown and logged.
QString EDokSaatmiseViga(int status, int errorCode, bool rejected, const QString& message);

} // namespace zq::edoc
