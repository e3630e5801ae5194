#pragma once

// The modules the payroll documents' lists, windows and their mail and print
// steps are handed, declared for the headers that only pass them on.

namespace zq::payroll {

class TdmTooPalkFirma;
class TfmPalkBaasPrinterData;
namespace dokseaded {
class TPalgaDokSeaded;
}
namespace epost {
class TPalgaEpost;
}

} // namespace zq::payroll
