/*
 * Runs the TSD declaration from its parameter dialog to the saved file. RunTsdCommand copies the
 * dialog's values into a TdmTsdAru, computes it and saves only if the computation succeeded. The
 * calculation module opens no windows of its own for review, choice of parts or file name; it is
 * given a TsdWindowDialogs object that answers through the TsdDialogs interface. That object keeps
 * only a reference and a pointer, so the services and the owner must outlive it.
 */
#include "finance/tax_ui/tsd_command.h"

#include "core/db/memdataset.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/tsdaru.h"
#include "finance/tax/tsdaru_tabelid.h"
#include "finance/tax_ui/fmtsdarupar.h"
#include "finance/tax_ui/parts_choice.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"

#include <QFileDialog>

#include <memory>

namespace zq::tax {

namespace {

// The dialogs of the declaration shown with the program's windows.
class TsdWindowDialogs final : public TsdDialogs {
public:
    TsdWindowDialogs(zq::ui::TWindowServices& services, QWidget* owner)
        : m_services(services)
        , m_owner(owner) {}

    bool reviewList(const TdmTsdAru& m, const TsdReviewRequest& r) override {
        // The table is created for this review and owned here; it is declared before the list that
        // shows it, so it outlives the list.
        std::unique_ptr<zq::db::MemDataSet> rows = tsdTabel(m, r.table);
        // The list is a review, not a pick: an empty table (a month without
        // payouts) is confirmed with OK too, so no key is asked of a row
        // that is not there.
        const QString key = rows->isEmpty()              ? QString()
                            : r.table == TsdTable::Lisa1 ? QStringLiteral("ALLKONTO_NR")
                                                         : QStringLiteral("PART_ID");
        zq::ui::TfmLihtValikuList list(m_services, m_owner, rows.get(), r.caption, key,
                                       QStringLiteral("Nimi"), QString(), false, r.section);
        return list.exec() == QDialog::Accepted;
    }

    bool chooseParts(const QString& caption, const QStringList& items, std::vector<bool>& ticks) override {
        return chooseTickedParts(m_owner, caption, items, ticks);
    }

    QString saveFileName(const TsdSaveRequest& r) override {
        QFileDialog dialog(m_owner, r.title, r.folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setDefaultSuffix(r.defaultExt);
        // The filter text alternates description and pattern, and only the patterns are kept:
        // "XML|*.xml|All|*.*" gives "*.xml" and "*.*". The loop bound drops a last description
        // that has no pattern.
        const QStringList parts = r.filter.split(u'|');
        QStringList filters;
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i + 1];
        dialog.setNameFilters(filters);
        dialog.selectFile(r.proposedName);
        // An empty name tells the caller that no file was chosen.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    }

private:
    zq::ui::TWindowServices& m_services;
    QWidget* m_owner;
};

} // namespace

void RunTsdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner) {
    if (!dm.isFirmaOpen())
        return;
    auto* par =
        owner ? owner->findChild<TfmTsdAruPar*>(QStringLiteral("fmTsdAruPar"), Qt::FindDirectChildrenOnly)
              : nullptr;
    // The parameters dialog stays with its owner for the next declaration;
    // without an owner it lives for this one only.
    std::unique_ptr<TfmTsdAruPar> ownerless;
    if (!par) {
        par = new TfmTsdAruPar(dm, owner);
        // Ownership is taken only without a parent; with one, Qt deletes the dialog as the owner's
        // child, and a second owner would delete it twice.
        if (!owner)
            ownerless.reset(par);
    }
    if (par->exec() != QDialog::Accepted)
        return;
    // Declared before the module, which holds its address, so it is destroyed after the module.
    TsdWindowDialogs dialogs(services, owner);
    TdmTsdAru m(dm, services.FirTeenuseReg ? &services.FirTeenuseReg->GetFirTeenuseReg() : nullptr, &dialogs);
    m.AruKuu = par->GetKuu();
    m.AruAasta = par->GetAasta();
    // toInt gives 0 when the type's text is not a number.
    m.AruTyyp = par->GetAruTyyp().toInt();
    m.EsitusValuuta = par->GetEsitusValuuta();
    bool ok = false;
    {
        // The wait state covers only the computation and ends before saving can open dialogs.
        zq::util::TMyHourGlassSQL wait;
        ok = m.Arvuta();
    }
    if (ok)
        m.SalvestaFaili(QString());
}

} // namespace zq::tax
