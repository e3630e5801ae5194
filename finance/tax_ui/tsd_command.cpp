#include "finance/tax_ui/tsd_command.h"

#include "core/db/memdataset.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/tsdaru.h"
#include "finance/tax/tsdaru_tabelid.h"
#include "finance/tax_ui/fmtsdarupar.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dlgvalimitu.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"

#include <QFileDialog>

namespace zq::tax {

namespace {

// The dialogs of the declaration shown with the program's windows.
void installDialogs(TdmTsdAru& m, zq::ui::TWindowServices& services, QWidget* owner) {
    m.dialogs.reviewList = [&m, &services, owner](const TsdReviewRequest& r) {
        std::unique_ptr<zq::db::MemDataSet> rows = tsdTabel(m, r.table);
        const QString key =
            r.table == TsdTable::Lisa1 ? QStringLiteral("ALLKONTO_NR") : QStringLiteral("PART_ID");
        zq::ui::TfmLihtValikuList list(services, owner, rows.get(), r.caption, key, QStringLiteral("Nimi"),
                                       QString(), false, r.section);
        return list.exec() == QDialog::Accepted;
    };
    m.dialogs.chooseParts = [owner](const QString& caption, const QStringList& items,
                                    std::vector<bool>& ticks) {
        zq::ui::TdlgValiMitu dialog(owner);
        dialog.setWindowTitle(caption);
        dialog.AllowNone = true;
        for (int i = 0; i < items.size(); ++i)
            dialog.addItem(items[i], ticks[static_cast<size_t>(i)]);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        for (int i = 0; i < items.size(); ++i)
            ticks[static_cast<size_t>(i)] = dialog.isChecked(i);
        return true;
    };
    m.dialogs.saveFileName = [owner](const TsdSaveRequest& r) {
        QFileDialog dialog(owner, r.title, r.folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setDefaultSuffix(r.defaultExt);
        const QStringList parts = r.filter.split(u'|');
        QStringList filters;
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i + 1];
        dialog.setNameFilters(filters);
        dialog.selectFile(r.proposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
}

} // namespace

void RunTsdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner) {
    if (!dm.isFirmaOpen())
        return;
    auto* par =
        owner ? owner->findChild<TfmTsdAruPar*>(QStringLiteral("fmTsdAruPar"), Qt::FindDirectChildrenOnly)
              : nullptr;
    if (!par)
        par = new TfmTsdAruPar(dm, owner);
    if (par->exec() != QDialog::Accepted)
        return;
    TdmTsdAru m(dm, services.FirTeenuseReg ? &services.FirTeenuseReg->GetFirTeenuseReg() : nullptr);
    m.AruKuu = par->GetKuu();
    m.AruAasta = par->GetAasta();
    m.AruTyyp = par->GetAruTyyp().toInt();
    m.EsitusValuuta = par->GetEsitusValuuta();
    installDialogs(m, services, owner);
    bool ok = false;
    {
        zq::util::TMyHourGlassSQL wait;
        ok = m.Arvuta();
    }
    if (ok)
        m.SalvestaFaili(QString());
}

} // namespace zq::tax
