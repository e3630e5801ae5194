#pragma once

#include "core/util/scripted_user_dialogs.h"

// The check of what a window's grids show a user: every column a grid over a
// dataset shows is captioned (its header is not the bare column name) and
// no internal column (keys, STATE, blobs) is shown unless the window chose
// or captioned it. Used by the tests that open every picker and list of a program.

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/fmlisttransbaas.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace zq::test {

// The problems of the window's grids, one text a column ("grid: NAME
// uncaptioned"); empty when every shown column is fine. A window with no grid
// over a dataset answers "no grid" so that a case cannot pass unseen.
inline QStringList gridHeaderProblems(QWidget* window) {
    static const QRegularExpression columnName(QStringLiteral("^[A-Z0-9_]*[A-Z][A-Z0-9_]*$"));
    QStringList problems;
    bool sawGrid = false;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
        if (!model || !model->dataSet())
            continue;
        sawGrid = true;
        const QString where = grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const zq::db::Field* f = model->fieldAt(c);
            const QString header = model->headerData(c, Qt::Horizontal).toString();
            if (!f->hasDisplayLabel() && header == f->fieldName() && columnName.match(header).hasMatch())
                problems << where + QStringLiteral(": ") + f->fieldName() + QStringLiteral(" uncaptioned");
            if (zq::db::isInternalColumn(*f) && !f->isVisibilityChosen() && !f->hasDisplayLabel())
                problems << where + QStringLiteral(": ") + f->fieldName() + QStringLiteral(" internal");
        }
    }
    if (!sawGrid)
        problems << QStringLiteral("no grid");
    return problems;
}

// A modal window that opened while a step ran, with its grids' problems.
struct OpenedGridWindow {
    QString window; // class name and title
    QStringList problems;
};

// Runs the step and closes every modal window it opens (as Escape would),
// after noting what its grids show.
inline std::vector<OpenedGridWindow> gridWindowsOpenedBy(const std::function<void()>& step) {
    std::vector<OpenedGridWindow> opened;
    ModalDriver driver([&opened](QWidget* w) {
        opened.push_back({QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") +
                              w->windowTitle() + u'"',
                          gridHeaderProblems(w)});
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    });
    step();
    return opened;
}

// Every lookup kind up to 200 asked for its list with nothing typed, through
// ask (which fills the request's kind and runs the broker): the problems of
// each list that opened, one text a list with any ("kind 12, class
// \"caption\": ..."), and the windows that opened.
struct KindListsSeen {
    QStringList problems;
    QStringList windows;
};
inline KindListsSeen listsOfEveryKind(const std::function<void(int kind)>& ask) {
    KindListsSeen seen;
    for (int kind = 1; kind <= 200; ++kind) {
        for (const OpenedGridWindow& w : gridWindowsOpenedBy([&] { ask(kind); })) {
            seen.windows << w.window;
            if (!w.problems.isEmpty())
                seen.problems << QStringLiteral("kind %1, %2: %3")
                                     .arg(kind)
                                     .arg(w.window, w.problems.join(QStringLiteral(", ")));
        }
    }
    return seen;
}

// Every command of a program's menu bar triggered in turn (those skip
// names by their path, "Menu/Submenu/Command", are passed over): each window
// it opens, modal or in the client area or on its own, is checked as a user
// would see it (a search list searched first, so that its columns are
// there) and closed. Windows without a grid over a dataset are no problem;
// their names are in windows all the same.
struct MenuListsSeen {
    QStringList problems; // "path: class \"title\": grid: NAME uncaptioned"
    QStringList windows;  // "path: class \"title\""
};
inline QStringList searchedGridProblems(QWidget* w) {
    if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w))
        list->RunQuery(false);
    QStringList problems = gridHeaderProblems(w);
    problems.removeAll(QStringLiteral("no grid"));
    return problems;
}
inline void menuCommands(QMenu* menu, const QString& path, std::vector<std::pair<QString, QAction*>>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isEnabled())
            continue;
        const QString here = path + u'/' + a->text().remove(u'&');
        if (a->menu())
            menuCommands(a->menu(), here, out);
        else
            out.emplace_back(here, a);
    }
}
// The drivers of the steps now running, the innermost last: a step run while
// an outer step's window is being looked at (a button of that window pressed)
// answers the windows it opens itself, and the outer driver waits.
inline QList<ModalDriver*>& openedByDrivers() {
    static QList<ModalDriver*> drivers;
    return drivers;
}

// What the walks answer when they close a window unchanged: a new record
// or document is dropped, whichever way the window asks ("... muudetud.
// Salvestada?" No; "Dokumendi seisund on Uus. Kas oled kindel, et soovid
// akent sulgeda?" Yes). Anything else is unscripted, as before.
class DropUnsavedDialogs : public zq::util::ScriptedUserDialogs {
public:
    zq::util::DialogAnswer Ask(const zq::util::DialogQuestion& question) override {
        if (question.text.contains(QStringLiteral("soovid akent sulgeda")))
            return zq::util::DialogAnswer::Yes;
        if (question.text.contains(QStringLiteral("muudetud")))
            return zq::util::DialogAnswer::No;
        return ScriptedUserDialogs::Ask(question);
    }
};

// Runs the step and hands every window it opens to seen, then closes it (as
// Escape would): modal ones as they show, then the new windows in any client
// area and the new top-level ones. seen may run steps of its own through
// this function (the buttons of the window it was handed).
inline void forEachWindowOpenedBy(const std::function<void()>& step,
                                  const std::function<void(QWidget*)>& seen) {
    QList<QPointer<QWidget>> before;
    QList<QMdiSubWindow*> subsBefore;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        before << top;
        for (QMdiArea* area : top->findChildren<QMdiArea*>())
            subsBefore << area->subWindowList();
    }
    {
        ModalDriver driver([&seen](QWidget* modal) {
            seen(modal);
            // A new record the dialog made asks before it is dropped: dropped.
            DropUnsavedDialogs dropUnsaved;
            zq::util::UserDialogsScope scope(dropUnsaved);
            // One that seen answered itself (a chooser's "Ava", a report's
            // "OK") keeps its answer.
            if (!modal->isVisible())
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        if (!openedByDrivers().isEmpty())
            openedByDrivers().last()->setPaused(true);
        openedByDrivers().append(&driver);
        step();
        openedByDrivers().removeAll(&driver);
        if (!openedByDrivers().isEmpty())
            openedByDrivers().last()->setPaused(false);
        for (const QString& w : driver.Stuck())
            ADD_FAILURE() << "stayed modal, hidden: " << w.toStdString();
    }
    QList<QWidget*> opened;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QMdiArea* area : top->findChildren<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList())
                if (!subsBefore.contains(sub) && sub->widget())
                    opened << sub->widget();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!before.contains(top) && top->isVisible())
            opened << top;
    for (QWidget* o : opened) {
        seen(o);
        const QPointer<QWidget> window = o;
        const QString name = QString::fromLatin1(o->metaObject()->className()) + QStringLiteral(" \"") +
                             o->windowTitle() + u'"';
        // Closed unchanged. A new document or record made by opening the
        // window asks before it is dropped, as it must: the walk drops it.
        // Any other question keeps the window open, and that fails: it would
        // keep the program from ending.
        bool closed = false;
        {
            DropUnsavedDialogs dropUnsaved;
            zq::util::UserDialogsScope scope(dropUnsaved);
            closed = o->close();
        }
        if (!closed && window && window->isVisible())
            ADD_FAILURE() << "refused to close: " << name.toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// inspect answers a window's problems (by default its grids' headers). The
// windows are looked for in every client area, the program's (area) among them.
inline MenuListsSeen
listsOfEveryMenuCommand(QMenuBar* bar, [[maybe_unused]] QMdiArea* area,
                        const std::function<bool(const QString& path)>& skip,
                        const std::function<QStringList(QWidget*)>& inspect = searchedGridProblems) {
    MenuListsSeen seen;
    const auto note = [&seen, &inspect](const QString& path, QWidget* w) {
        const QString name = path + QStringLiteral(": ") + QString::fromLatin1(w->metaObject()->className()) +
                             QStringLiteral(" \"") + w->windowTitle() + u'"';
        seen.windows << name;
        for (const QString& p : inspect(w))
            seen.problems << name + QStringLiteral(": ") + p;
    };
    std::vector<std::pair<QString, QAction*>> all;
    for (QAction* top : bar->actions())
        if (top->menu())
            menuCommands(top->menu(), top->text().remove(u'&'), all);
    for (const auto& [path, action] : all) {
        if (skip(path))
            continue;
        forEachWindowOpenedBy([action = action] { action->trigger(); },
                              [&note, &path = path](QWidget* w) { note(path, w); });
    }
    return seen;
}

} // namespace zq::test
