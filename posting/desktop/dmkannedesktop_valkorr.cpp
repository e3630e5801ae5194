// The main window's currency revaluation through the journal desktop.

#include "posting/desktop/dmkannedesktop.h"

#include "ledger/journal/kanne_valkorr.h"

namespace zq::posting {

int TdmKanneDesktop::MakeValKorrFromParams(const TValKorrParams& params, QStringList& messages) {
    return ValKorr().MakeValKorrKanne(params.KursiKuup, params.LopuKuup, messages, params.Valuuta,
                                      params.AllKonto, params.Konto);
}

} // namespace zq::posting
