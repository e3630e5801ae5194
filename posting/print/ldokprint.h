#pragma once

#include "posting/print/ldokfailinimi.h"
#include "ui/printforms/printform.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace zq::posting {
class TDokDescSets;
template <class TForm> class FullDocDesc;
} // namespace zq::posting

namespace zq::db {
class DataSet;
}
namespace zq::report {
class Report;
}
namespace zq::ui {
class LDokForm;
}

namespace zq::posting::print {

class TfmLDokPrinterData;

// The select of the rows the output reads, over L_DOK_HEAD with the
// partner's columns; where: the rest of the statement ("WHERE ...").
QString ldokPrintSelect(const QString& where);

// Reads a stored print form (its stream); throws EZQError naming the cause
// when the stream is not a form this program reads. The program's own
// reader is readStoredPrintForm.
using PrintFormReader = std::function<zq::printforms::PrintForm(const QByteArray& stream)>;
zq::printforms::PrintForm readStoredPrintForm(const QByteArray& stream);

// The type's own VAT-summary select (its VAT grid's query text, the head
// id as the parameter :L_DOK_HEAD_ID); empty when the grid has none.
QString ldokKmSql(zq::ui::LDokForm& form);

// A stored form read and bound to the print data (its master dataset set),
// ready to print, preview or export.
std::unique_ptr<zq::report::Report> loadLDokForm(const QByteArray& stream, TfmLDokPrinterData& data,
                                                 const PrintFormReader& reader = &readStoredPrintForm);

// The step before a print, filled by the program's start-up with its
// print-or-preview check: true when the print may go ahead; without a
// printer it offers the preview (running preview when the user takes it)
// and answers false. Empty: every print goes ahead.
using ReadyToPrintHook =
    std::function<bool(const zq::report::Report& report, const std::function<void()>& preview)>;

// What the stock-document output works with.
struct LDokPrintServices {
    zq::maindata::TdmMainData& mainData;
    zq::posting::TDokDescSets& descSets;
    TLDokFailiNimeSeaded& fileNames;
    PrintFormReader readForm = &readStoredPrintForm;
    // Where prints go; nullptr: the form's own printer (the default one).
    QPrinter* printer = nullptr;
    // Sends one copy of a filled form to the printer: in the programs the
    // report engine's printing (zq::report::PrintReport), which needs Qt
    // Widgets and so is handed in by the window side. Printing fails
    // without it.
    std::function<void(zq::report::Report& report, QPrinter* printer)> printCopy;
    // Asked before the first copy of each document goes to the form's own
    // printer (not when a printer is given).
    ReadyToPrintHook readyToPrint;
    // The invoice-files folder of the user's preferences.
    QString arveteKataloog;
    // The folder browser: start folder in, chosen folder out; false when
    // cancelled. Without one no folder can be chosen.
    std::function<bool(const QString& caption, const QString& start, QString& chosen)> chooseFolder;
    // Shows a rendered form (the preview window); without one preview does nothing.
    std::function<void(std::shared_ptr<zq::report::Report> report, std::shared_ptr<TfmLDokPrinterData> data)>
        showPreview;
};

// The actions of a run (a bit set).
enum class LDokActions : int { Print = 1, Pdf = 2, PrintAndPdf = 3 };

// Prints stock documents and saves them as PDF files through the print
// form of each document's transaction type in the partner's language,
// without opening the document window. Every print, and every PDF saved by
// a run over all rows, is written to the document's action log. The rows
// read: L_DOK_HEAD_ID, DOK_TYYP_KOOD, TEH_LIIK_KOOD, DOK_NR, DOK_TEG_NR,
// DOK_TEG_NIMI, PART_KOOD, PART_NIMI, STATE, ARVE_POSTIGA, ARVE_FAKSIGA and,
// when there, KASUTA_TEIST_KEELT.
class TLDokPrint {
public:
    explicit TLDokPrint(LDokPrintServices services);
    ~TLDokPrint();

    // The description of the row's type; the print data get its VAT
    // summary select. None: "Ei leia dokumendikirjeldust" shown.
    zq::posting::FullDocDesc<zq::ui::LDokForm>*
    LeiaLDokKirjeldus(const zq::db::DataSet& ds, TfmLDokPrinterData* printData, bool* volaDokument = nullptr);
    // The print form for the row's language (0, 1, 2, with fallbacks to
    // the second and the main form); none when the type has none.
    std::optional<QByteArray> GetLDokTrykiVorm(const zq::db::DataSet& ds,
                                               zq::posting::FullDocDesc<zq::ui::LDokForm>& desc,
                                               int* language = nullptr);

    int PrintLDokud(zq::db::DataSet& ds, bool allRows, LDokActions actions, bool anyState, bool onlyFax,
                    bool onlyPostal, const QString& fileName, int copies);
    int TrykiLDok(zq::db::DataSet& ds, int copies);
    int TrykiLDokudKoik(zq::db::DataSet& ds, int copies, bool onlyPostal, bool onlyFax);
    int SalvestaLDokPdf(zq::db::DataSet& ds, const QString& fileName);
    // The current row's form over its print data, shown by showPreview;
    // false when there is no description or form.
    bool EelvaadeLDok(zq::db::DataSet& ds);
    // The target folder of PDF files (temporary: the system's temporary
    // folder), with its trailing separator.
    bool ValiArveteKataloog(QString& folder, bool temporary);

    // The action log of a stock document (3 printed, 5 saved to a file).
    void AddDokLog(int lDokHeadId, int toiming, const QString& selgitus);

    // The stored form read and bound to the print data (its master dataset
    // set), ready to print or export.
    std::unique_ptr<zq::report::Report> loadForm(const QByteArray& stream, TfmLDokPrinterData& data);

private:
    int printLanguage(const zq::db::DataSet& ds);

    LDokPrintServices m_s;
    // Kept between runs: the print data (closed after each run, their
    // statements stay prepared) and the last form read over them.
    std::shared_ptr<TfmLDokPrinterData> m_data;
    QByteArray m_formStream;
    std::unique_ptr<zq::report::Report> m_form;
};

} // namespace zq::posting::print
