#pragma once

#include "posting/desktop/dmkannedesktop.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zq::test {

// The program's windows of a journal desktop in the tests: a mass posting's
// entry windows are the closing calls it keeps (a test closes a window by
// calling it), the text import's file is the one the test names and its
// progress is recorded.
class TestKanneAknad final : public zq::posting::TKanneDesktopAknad {
public:
    void OpenMassKanneWindow(zq::posting::TdmKanneDesktop& desktop, std::function<void()> onClosed) override {
        if (openWindow)
            openWindow(desktop);
        windows.push_back(std::move(onClosed));
    }
    QString AskImportFileName() override { return importFile; }
    void ShowImportProgress(const QString& text) override { progress << text; }

    // What the window does when it opens (attach itself, remember the desktop).
    std::function<void(zq::posting::TdmKanneDesktop&)> openWindow;
    std::vector<std::function<void()>> windows;
    QString importFile;
    QStringList progress;
};

// Who hears a desktop in the tests: it counts and records what the desktop
// tells.
class TestKanneKuulaja final : public zq::posting::TKanneDesktopKuulaja {
public:
    void KanneFormAttached(zq::posting::TdmKanneDesktop&) override { ++attached; }
    void KannePosted(int headId, int kandeNr) override {
        if (onPosted)
            onPosted(headId, kandeNr);
        posted.append({headId, kandeNr});
    }
    void MassKannePosted(int headId, int kandeNr) override { massPosted.append({headId, kandeNr}); }
    void MassKonteeriEnded(zq::posting::TdmKanneDesktop&) override { ++ended; }

    // What a posted entry does besides being recorded (a step that fails).
    std::function<void(int headId, int kandeNr)> onPosted;
    int attached = 0;
    int ended = 0;
    QList<QPair<int, int>> posted, massPosted;
};

} // namespace zq::test
