// The runs of the cash-document search over its found documents: printing
// them all, and posting or recalculating the current or every found one
// with the problems listed at the end.

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "registers/autopost_ui/fmkysikonteeringarvutus.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/fprogressinfo.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/sales_ui/fmrdokmdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>

using namespace zq::util;

namespace zq::sales {

namespace {

// A window inside an MDI frame is deleted through its frame, which owns it; deleting only the
// inner window would leave an empty frame behind. The deletion is immediate, so a long print run
// does not pile up open windows.
void freeWindow(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        delete sub;
    else
        delete window;
}

} // namespace

void TfmOtsiRDokList::btTrykiKoikClick() {
    // All rows are fetched first, so the number in the question covers the whole result and not
    // just the part loaded so far.
    m_query->fetchAll();
    const int count = m_query->recordCount();
    if (count < 1)
        return;
    const int copies =
        zq::ui::AskPrintCount(m_services.window, _("Kinnita"),
                              _("Kas soovid trükkida ") + QString::number(count) + _(" dokumenti"));
    // Zero or fewer copies means that nothing is printed.
    if (copies > 0)
        PrintFound(copies);
}

// Opens, prints and frees one document at a time, moving the list's own query from first to last.
// Without a host no window can be opened, so nothing happens.
void TfmOtsiRDokList::PrintFound(int copies) {
    if (!m_services.host)
        return;
    TMyHourGlass cursor;
    for (m_query->first(); !m_query->eof(); m_query->next()) {
        const int id = m_query->value(QStringLiteral("R_DOK_HEAD_ID")).toInt();
        // A guarded pointer: it turns null if the window is deleted meanwhile, so the check at the
        // end of the loop does not delete it twice.
        QPointer<QWidget> window;
        try {
            window = m_services.host->OpenRDokWindow(
                id, m_query->value(QStringLiteral("VERSIOON")).toInt(),
                m_query->value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(),
                m_query->value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed());
            // The host may return null or another kind of window; that one is not printed, but it
            // is still freed below.
            if (auto* rdok = qobject_cast<TfmRDokMDI*>(window.data()))
                rdok->PrintOrPreview(1, copies);
        } catch (const EZQError& e) {
            // One document that cannot be printed does not stop the others.
            getUserDialogs().ShowMessage(MessageKind::Error, e.message(), windowTitle());
        }
        if (window)
            freeWindow(window);
    }
}

// The date radio button does not count, since it sorts the newest first; only DOK_KUUP as a column
// with an empty direction does.
bool TfmOtsiRDokList::sortedByDateAscending() const {
    return sort() == RDokSort::ByColumn && OrderBy == QStringLiteral("DOK_KUUP") && OrderDesc.isEmpty();
}

// Recalculation must run from the oldest document on; false stops the run.
bool TfmOtsiRDokList::prepareRecalculationOrder(bool fromFirst) {
    if (sortedByDateAscending())
        return true;
    const QString text =
        _("Dokumentide ülearvutusel on vajalik sorteerimine dokumendikuupäeva järgi, vanemad eespool !");
    // Sorting again would change which documents follow the current row, so a run starting further
    // down is refused with a warning. On row 1, or when starting from the first, sorting is
    // offered instead.
    if (!fromFirst && m_query->recNo() != 1) {
        getUserDialogs().ShowMessage(MessageKind::Warning, text, windowTitle());
        return false;
    }
    if (!getUserDialogs().askOkCancel(text + _("\r\n\r\nSorteerime vastavalt ?"), windowTitle()))
        return false;
    // The order must be set before DoSearch, which rebuilds the statement from it.
    setSort(RDokSort::ByColumn);
    OrderBy = QStringLiteral("DOK_KUUP");
    OrderDesc.clear();
    DoSearch();
    return true;
}

void TfmOtsiRDokList::showProblems(const QStringList& problems, bool allRows) {
    if (problems.isEmpty())
        return;
    // Five problems of a full run still fit a message box, six open the viewer. For a single
    // document the message box is used whatever their number.
    if (allRows && problems.size() > 5)
        zq::ui::ShowListInViewer(problems, _("Vead ja hoiatused"), false, true);
    else
        getUserDialogs().ShowMessage(MessageKind::Warning, problems.join(u'\n'), _("Vead ja hoiatused"));
}

// Asks for the options, checks the order, runs the posting and then shows the problems. The order
// check may repeat the search, so it must come before the rows are fetched and counted.
void TfmOtsiRDokList::KonteeriClick(int tag) {
    const bool all = tag == 1;
    zq::autopost::TfmKysiKonteeringArvutus dialog(m_services.window, this,
                                                  all ? _("Kõik otsingutingimusele vastavad dokumendid")
                                                      : _("Valitud dokument"),
                                                  m_needsPosting ? QString() : GetSaveSection());
    // A single document has no first row to start from, so that choice is locked.
    if (!all)
        dialog.lockAlustaEsimesest();
    // With the needs-posting filter on, posting the unposted is preset and the dialog gets an
    // empty save section. The option is set before SyncOptions, so that the dependent ones follow
    // it.
    if (m_needsPosting)
        dialog.setKonteeriKonteerimata(true);
    dialog.SyncOptions();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool fromFirst = dialog.alustaEsimesest();
    const bool postUnposted = dialog.konteeriKonteerimata();
    const bool recalculate = dialog.arvutaYle();
    const bool repost = dialog.varasemKonteering();
    if (all && recalculate && !prepareRecalculationOrder(fromFirst))
        return;
    QPointer<zq::ui::TfProgressInfo> progress;
    // Closes the progress window on every way out, exceptions included. It holds a reference to
    // the pointer, so it also sees the window created further down.
    struct ProgressScope {
        QPointer<zq::ui::TfProgressInfo>& window;
        ~ProgressScope() {
            if (window)
                window->close();
        }
    } progressScope{progress};
    if (all) {
        m_query->fetchAll();
        if (m_query->recordCount() > 1) {
            // Posting with recalculation gives "Konteerimine / Ülearvutus", recalculation alone
            // just "Ülearvutus". Reposting adds the first word only when nothing is recalculated.
            QString caption = (repost && !recalculate) || postUnposted ? _("Konteerimine") : QString();
            if (recalculate)
                caption += (caption.isEmpty() ? QString() : QStringLiteral(" / ")) + _("Ülearvutus");
            progress = new zq::ui::TfProgressInfo(this, caption, m_query->recordCount(), true, true);
            progress->show();
        }
    }
    QStringList problems;
    // Lent to massStep, which PostSelected calls, also in a subclass; it is cleared again on
    // success and on failure.
    m_progress = progress;
    try {
        PostSelected(fromFirst, !all, problems, postUnposted, recalculate, repost);
    } catch (...) {
        m_progress = nullptr;
        throw;
    }
    m_progress = nullptr;
    showProblems(problems, all);
    // Posting can change which documents match the criteria, so the list is read again.
    DoSearch();
}

void TfmOtsiRDokList::PostSelected(bool fromFirst, bool onlyCurrent, QStringList& problems, bool postUnposted,
                                   bool recalculate, bool repostPosted) {
    TMyHourGlass cursor;
    TdmRDokDesktop engine(m_services.dmZQMainData, m_services.dmOtsija);
    // Filled by position: reposting comes before recalculation here, the reverse of the parameter
    // order.
    engine.MassOptions = {postUnposted, repostPosted, recalculate};
    // The engine writes into the caller's list, which must live until the run ends.
    engine.ProblemList = &problems;
    engine.MassKonteeri(*m_query, m_services.descSets.cashSet(), fromFirst, onlyCurrent, massStep());
}

// Returns a step that counts finished documents: for three rows the first call counts nothing and
// the next two advance the window. Without a progress window it only handles events and never
// stops the run.
std::function<bool()> TfmOtsiRDokList::massStep() {
    QPointer<zq::ui::TfProgressInfo> progress = m_progress;
    // Shared, because a std::function may be copied and every copy must know that the first row
    // has passed.
    auto first = std::make_shared<bool>(true);
    return [progress, first]() -> bool {
        // The first row has not been done yet: nothing to count.
        if (*first) {
            *first = false;
            QApplication::processEvents();
            return true;
        }
        if (progress)
            return progress->Step() != 0;
        QApplication::processEvents();
        return true;
    };
}

} // namespace zq::sales
