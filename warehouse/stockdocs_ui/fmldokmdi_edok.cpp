// The stock-document window's e-document command: offered for the types
// whose order option makes an outgoing e-document, it sends the open
// document through the EDI operator or saves a dispatch order as its file.
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/edoc/edoksaatmine.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>
#include <QMenu>

namespace zq::stockdocs {

// GetEDokSaatmisViis returns the mode and fills the caption, so it runs before the action is made.
// The mode is kept in the action's data, where mnuEDokClick reads it back. A mode of zero or less
// still creates the action, only hidden.
void TfmLDokMDI::buildEDokMenu() {
    QString caption;
    const int mode = zq::edoc::GetEDokSaatmisViis(m_formDesc.tellOpt, caption, m_services.telema);
    mnuEDok = Dokument1->addAction(caption);
    mnuEDok->setObjectName(QStringLiteral("mnuEDok"));
    mnuEDok->setData(mode);
    mnuEDok->setVisible(mode > 0);
    zq::ui::connectGuarded(mnuEDok, &QAction::triggered, this, [this] { mnuEDokClick(); });
}

void TfmLDokMDI::mnuEDokClick() {
    using zq::util::_;
    const int mode = mnuEDok->data().toInt();
    TdmLDokDesktop* engine = Desktop();
    // A hidden action carries a mode that sends nothing, and without an engine there is no
    // document head to pass on.
    if (mode <= 0 || !engine)
        return;
    zq::posting::print::TLDokFailiNimeSeaded fileNames(m_services.dmZQMainData);
    zq::posting::print::TLDokPrint print({m_services.dmZQMainData, m_services.dokDescSets, fileNames});
    zq::edoc::TEDokSaatmiseTeenused s{m_services.dmZQMainData, print, m_services.telema};
    int result = 0;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor puts the cursor back when the block ends, also when sending throws, and
        // before the messages below open.
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        result = zq::edoc::SaadaEDokumendid(s, engine->quLDokHead(), mode, false);
    }
    // Above zero is told as sent, zero as no suitable document; a negative result gets no message
    // here.
    if (result > 0)
        zq::util::getUserDialogs().Info(_("E-dokument saadetud"), windowTitle());
    else if (result == 0)
        zq::util::getUserDialogs().Info(_("Ei ole sobiv dokument"), windowTitle());
}

} // namespace zq::stockdocs
