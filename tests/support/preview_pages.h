#pragma once

// The pages a print's report preview shows, for the steps that answer the
// modal dialogs of a test.

#include "core/util/scripted_user_dialogs.h"
#include "tests/support/modal_dialogs.h"
#include "ui/report/preview.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace zq::test {

// A step for whenModal: the pages of the report preview it meets go into
// pages (rendered first), and the dialog, preview or not, is closed.
inline std::function<void(QWidget*)> countPreviewPages(int& pages) {
    return [&pages](QWidget* shown) {
        if (auto* preview = qobject_cast<zq::report::ReportPreview*>(shown)) {
            preview->renderAll();
            pages = preview->pageCount();
        }
        if (auto* dialog = qobject_cast<QDialog*>(shown))
            dialog->reject();
        else
            shown->close();
    };
}

// A print run twice where no printer is, its only dialog the preview: the
// pages shown when the offer of the preview is taken, and when it is
// declined.
inline std::pair<int, int> previewPagesWithoutPrinter(zq::util::ScriptedUserDialogs& dialogs,
                                                      const std::function<void()>& print) {
    int pages[2] = {0, 0};
    const zq::util::DialogAnswer answers[2] = {zq::util::DialogAnswer::Yes, zq::util::DialogAnswer::No};
    for (int i = 0; i < 2; ++i) {
        dialogs.Answer(answers[i], QStringLiteral("Printerit ei leitud"));
        QPointer<QTimer> look = whenModal(countPreviewPages(pages[i]));
        print();
        delete look.data();
    }
    return {pages[0], pages[1]};
}

} // namespace zq::test
