// The resource-use list of the fixed-assets main window: one at a time,
// brought forward when it is open.

#include "assets/data/dmpohivarad.h"
#include "assets/registers_ui/fmpvresursikasutused.h"
#include "assets/shell_ui/fmmainpv.h"

#include <QLineEdit>

namespace zq::assets {

TfmPvResursiKasutused* TfmMainPV::ResursiKasutused() const {
    return m_fmResursiKasutused.data();
}

void TfmMainPV::PvResursiKasutus1Click() {
    if (!m_services.pohiVarad || !m_services.windows)
        return;
    if (!m_fmResursiKasutused) {
        auto* list = new TfmPvResursiKasutused(*m_services.windows, *m_services.pohiVarad,
                                               [this](QLineEdit& edit) { return PickDate(edit); });
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
        m_fmResursiKasutused = list;
    }
    ShowChild(m_fmResursiKasutused);
}

} // namespace zq::assets
