#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace zq::ui {
class TfmBaasQReport;
struct TWindowServices;
} // namespace zq::ui

namespace zq::stocktaking {

class TdmInvAktData;
class TfmInvLugemisLehtQRep;

// Where a stocktaking printout goes.
enum class InvTrykiSiht { Printer, Eelvaade, Pdf };

// The count sheet of the act, bound to its head and rows: the landscape
// sheet when any row of the act (removed ones included) has a batch or
// serial number, else the portrait one.
std::unique_ptr<TfmInvLugemisLehtQRep> teeLugemisleht(zq::ui::TWindowServices& services, TdmInvAktData& akt);

// Prints, previews or saves the report as PDF (pdfFail names the file).
void trykiInvLeht(zq::ui::TfmBaasQReport& report, InvTrykiSiht siht, QWidget* parent = nullptr,
                  const QString& pdfFail = {});

// The scanner setup sheet, made, sent and freed; refused with a message for
// anyone but the administrator role.
void trykiInvApiSeadistusleht(zq::ui::TWindowServices& services, InvTrykiSiht siht, QWidget* parent = nullptr,
                              const QString& pdfFail = {});

} // namespace zq::stocktaking
