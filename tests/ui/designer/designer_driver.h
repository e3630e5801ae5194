#pragma once

// Drives the designer window with real mouse and key events, the way a
// user works in it.

#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/designer/designerfieldlist.h"
#include "ui/designer/designerpropertygrid.h"
#include "ui/designer/designsurface.h"
#include "ui/designer/reportdesignerform_e_pas.h"
#include "ui/report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace zq::test {

class DesignerDriver {
public:
    explicit DesignerDriver(zq::designer::TReportDesignerForm_e_pas& window)
        : w(window) {
        w.resize(1200, 900);
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
    }

    // A part of the window by its object name.
    template <class W> W* part(const char* name) const { return child<W>(w, QString::fromLatin1(name)); }
    QAction* action(const char* name) const { return part<QAction>(name); }
    zq::designer::TDesignSurface* surface() const {
        return part<zq::designer::TDesignSurface>("KujundusPind");
    }
    zq::designer::TDesignerPropertyGrid* propertyGrid() const {
        return part<zq::designer::TDesignerPropertyGrid>("grOmadused");
    }
    zq::designer::TDesignerFieldList* fieldList() const {
        return part<zq::designer::TDesignerFieldList>("tvAndmevaljad");
    }

    // Clicks the button of the toolbar's action.
    void clickTool(const char* bar, const char* actionName) {
        QWidget* button = part<QToolBar>(bar)->widgetForAction(action(actionName));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Chooses a band type in the band tool by keys and presses "Lisa riba".
    zq::report::ReportBand* addBand(int choice) {
        QComboBox* box = part<QComboBox>("cbRibaTyyp");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < choice; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        clickTool("tbRibad", "actLisaRiba");
        return w.report().bands().empty() ? nullptr : w.report().bands().back().get();
    }

    // A point of a band in surface coordinates, given in millimetres from
    // the band's top left corner.
    QPoint at(const zq::report::ReportBand* band, double xMm, double yMm) const {
        const QRect body = surface()->bandBodyRect(band);
        return {body.left() + int(xMm * surface()->scale()), body.top() + int(yMm * surface()->scale())};
    }

    void click(const QPoint& p, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(surface(), Qt::LeftButton, mods, p);
    }

    void drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(surface(), Qt::LeftButton, {}, from);
        // Two steps, as a hand moves the mouse.
        QTest::mouseMove(surface(), (from + to) / 2);
        QTest::mouseMove(surface(), to);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, to);
    }

    void clickCaption(const zq::report::ReportBand* band) {
        const QRect body = surface()->bandBodyRect(band);
        click(QPoint(body.left() + 40, body.top() - zq::designer::TDesignSurface::kCaptionHeight / 2));
    }

    // Double-clicks a field of the field list (it is then placed by the
    // next click on a band).
    void chooseField(const QString& set, const QString& field) {
        QTreeWidgetItem* item = fieldList()->fieldItem(set, field);
        doubleClick(fieldList()->viewport(), fieldList()->visualItemRect(item).center());
    }

    // Types a value into the property grid's row of the property.
    void typeProperty(const QString& name, const QString& value) {
        zq::designer::TDesignerPropertyGrid* grid = propertyGrid();
        const int row = grid->rowOf(name);
        grid->setFocus();
        grid->setCurrentCell(row, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        // The editor just opened (an earlier one may still wait for its deletion).
        QWidget* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        if (!editor) {
            ADD_FAILURE() << "the grid opened no editor for " << name.toStdString();
            return;
        }
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the edit from the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Typed key by key, also the letters beyond ASCII.
    static void typeText(QWidget* target, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QString propertyShown(const QString& name) const {
        const int row = propertyGrid()->rowOf(name);
        return row < 0 ? QString() : propertyGrid()->item(row, 1)->text();
    }

    void key(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(surface(), Qt::Key(key), mods); }

    zq::designer::TReportDesignerForm_e_pas& w;
};

// Positions of the band tool's choices.
enum BandChoiceIndex {
    Title = 0,
    PageHeader = 1,
    ColumnHeader = 2,
    GroupHeader = 3,
    Detail = 4,
    Summary = 7
};

} // namespace zq::test
