// The main window's opener of the posting-description editor on a stored
// description, for the transaction-types window's "Redigeeri".

#include "finance/shell/fmmain.h"

#include "ledger/maindata/zqmaindata.h"
#include "registers/autopost_ui/fmcontdescmdi.h"

#include <QMdiSubWindow>

#include <memory>

namespace zq::finance {

void TfmMain::EditKonteering(int source, int kontId) {
    if (!m_services.mainData)
        return;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    zq::registers::TContDescServices services;
    services.dmMainData = &dm;
    services.windows = m_services.windows;
    // After a save into a database the template entries made from the
    // transaction types are rebuilt (TehingudMuutunud).
    services.mainWindow = this;
    auto editor = std::make_unique<zq::registers::TfmContDescMDI_TP>(services);
    const bool central = source == 1;
    if (!central)
        editor->SetKplaanId(dm.KPLAAN_ID());
    if (!editor->LoadFromDb(central ? dm.descriptions().quYldKonteering()
                                    : dm.descriptions().quFirmaKonteering(),
                            kontId, 0, central ? QString() : dm.GetFirKood().trimmed()))
        return;
    QMdiSubWindow* frame = m_clientArea->addSubWindow(editor.release());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
}

} // namespace zq::finance
