// The two mass jobs over overdue debts and the count of document rows.
#include "finance/shell/main_menu_debtjobs.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/maindata/module_id.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/shell/fmmain.h"
#include "finance/subledger/oresref.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmkakslabelit.h"

#include <QApplication>
#include <QLabel>

#include <memory>

using zq::util::_;
using zq::util::CursorShape;
using zq::util::getUserDialogs;
using zq::util::MessageKind;
using zq::util::TCursorScope;

namespace zq::finance {

namespace {

// The progress window of a debt job: its caption and the two titles; the
// job writes the account and the partner it is at into the content lines.
struct TDebtJobProgress {
    // Owned here although the main window is its Qt parent, so the progress window disappears when
    // the struct leaves scope, on an early return or an exception as well.
    std::unique_ptr<zq::ui::TfmKaksLabelit> window;
    // Both callbacks hold bare pointers to labels inside the window, so they must not be called
    // after this struct is gone.
    zq::subledger::ProgressLabel konto, partner;

    TDebtJobProgress(TfmMain& main, const QString& caption)
        : window(std::make_unique<zq::ui::TfmKaksLabelit>(&main)) {
        window->setWindowTitle(caption);
        label("lbTitle1")->setText(_("Konto:"));
        label("lbTitle2")->setText(_("Partner:"));
        konto = line("lbContent1");
        partner = line("lbContent2");
        window->show();
    }
    // findChild gives null for an unknown name and the callers use the result directly, so the
    // names must match the labels of TfmKaksLabelit.
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
    zq::subledger::ProgressLabel line(const char* name) const {
        QLabel* l = label(name);
        return [l](const QString& text) {
            l->setText(text);
            // The job runs in the GUI thread, so the new text would not be painted until it ended
            // if events were not processed here. User input is left out so that a click cannot
            // start another command in the middle of the job.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }
};

bool confirmed(const QString& question) {
    return getUserDialogs().askOkCancel(question, _("Kinnita"), zq::util::DialogAnswer::Ok,
                                        MessageKind::Question);
}

// Asks until the date is one the job may run to; nullopt on Cancel.
std::optional<QDate> askProblemDate(zq::ledger::TdmZQMainData& dm, const QString& caption) {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const QString format = zq::util::getFormatSettings().shortDateFormat;
    QString value = yesterday.toString(format);
    for (;;) {
        if (!zq::util::MyInputQuery(caption, _("Sisestage kuupäev milleni arvutada"), value))
            return std::nullopt;
        // A blank answer skips the normalising and becomes "no date", which leads to the question
        // being asked again.
        const QString text = value.trimmed().isEmpty() ? QString() : dm.NormalizeDateText(value.trimmed());
        const std::optional<QDate> read = text.isEmpty() ? std::nullopt : zq::util::TryParseDateText(text);
        // An unreadable date is asked again without a message, and the prompt keeps what value
        // holds, so the user can correct the typing.
        if (!read || !read->isValid())
            continue;
        const QDate date = *read;
        // Today is refused too: on 10 May the latest accepted date is 9 May. The prompt then
        // starts again from yesterday.
        if (date > yesterday) {
            getUserDialogs().ShowMessage(MessageKind::Warning, _("Ei saa tulevikku arvutada!"), caption);
            value = yesterday.toString(format);
            continue;
        }
        // A date in a closed finance period goes back into the prompt in the short date format, so
        // it can be changed instead of typed anew.
        if (!dm.periodLocks().IsPeriodOpen(zq::maindata::ModuleId::Finance, true, date)) {
            value = date.toString(format);
            continue;
        }
        return date;
    }
}

} // namespace

void RunVolgadeProbleemseksKandmine(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    // The question is asked only when there is a main data module, since the test stops at the
    // first failure.
    if (!dm || !confirmed(_("Kanname võlad probleemseteks?")))
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    const QString caption = _("Võlgade probleemseks kandmine");
    // The progress window is already up while the date is asked. Cancelling returns from the
    // function, which removes the window and restores the cursor before a debt module is made.
    TDebtJobProgress progress(main, caption);
    const std::optional<QDate> date = askProblemDate(*dm, caption);
    if (!date)
        return;
    zq::subledger::TdmMyResRef module(*dm);
    module.ProbleemseksKandmine(progress.konto, progress.partner, QString(), *date);
}

// Unlike the job above, this one asks for no date: after the confirmation it starts at once.
void RunViivisteArvutus(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !confirmed(_("Arvutame ületähtaegsetele võlgadele viivised?")))
        return;
    TCursorScope cursor(CursorShape::HourGlass);
    TDebtJobProgress progress(main, _("Viiviste arvutus"));
    zq::subledger::TdmMyResRef module(*dm);
    module.ArvutaViivisedProbleemikontodele(progress.konto, progress.partner);
}

// Builds the text without touching the database. Counts of 3, 5 and 120 give a heading line
// followed by lines ending in 3, 5 and 120, separated by CR LF, with no line break after the last.
QString DokumendiReadText(int seeKuu, int eelmKuu, int varem) {
    const QString crlf = QStringLiteral("\r\n");
    return _("Lisandunud dokumendiridu:") + crlf + _("See kuu:") + u' ' + QString::number(seeKuu) + crlf +
           _("Eelmine kuu:") + u' ' + QString::number(eelmKuu) + crlf + _("Varem kokku:") + u' ' +
           QString::number(varem);
}

void RunLoendaDokumendiread(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm)
        return;
    int seeKuu = 0, eelmKuu = 0, varem = 0;
    {
        // The block ends the hourglass before the message box opens, so the user does not answer
        // it under a busy cursor.
        TCursorScope cursor(CursorShape::HourGlass);
        dm->CountDokRead(seeKuu, eelmKuu, varem);
    }
    getUserDialogs().ShowMessage(MessageKind::Information, DokumendiReadText(seeKuu, eelmKuu, varem),
                                 QApplication::applicationDisplayName());
}

} // namespace zq::finance
