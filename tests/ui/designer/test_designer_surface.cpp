#include "core/util/scripted_user_dialogs.h"
#include "tests/ui/designer/designer_driver.h"

#include <gtest/gtest.h>

using namespace zq::designer;
using namespace zq::report;
using zq::test::DesignerDriver;

namespace {

class DesignSurface : public ::testing::Test {
protected:
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    TReportDesignerForm_e_pas window;
    DesignerDriver d{window};
};

// A text placed from the palette, moved by the mouse and the keys, sized
// from its corner square and by Shift with the arrows.
TEST_F(DesignSurface, ElementsAreMovedAndSizedByMouseAndKeys) {
    ReportBand* band = d.addBand(zq::test::Detail);
    ASSERT_NE(band, nullptr);
    d.clickTool("tbElemendid", "actTekst");
    d.click(d.at(band, 10.3, 2.2));
    ASSERT_EQ(band->elements().size(), 1u);
    ReportElement* e = band->elements().front().get();
    EXPECT_EQ(e->type(), ElementType::Label);
    EXPECT_EQ(e->geometry(), QRectF(10, 2, 30, 5)) << "snapped to whole millimetres";
    EXPECT_EQ(d.surface()->selection(), std::vector<ReportElement*>{e});

    const QRect r = d.surface()->elementRect(e);
    d.drag(r.center(), r.center() + QPoint(int(15 * d.surface()->scale()), int(1 * d.surface()->scale())));
    EXPECT_EQ(e->geometry().topLeft(), QPointF(25, 3));

    d.key(Qt::Key_Right);
    d.key(Qt::Key_Right);
    d.key(Qt::Key_Up);
    EXPECT_EQ(e->geometry().topLeft(), QPointF(27, 2));
    d.key(Qt::Key_Right, Qt::ShiftModifier);
    d.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(e->geometry().size(), QSizeF(31, 6));

    const QRect sized = d.surface()->elementRect(e);
    const QPoint corner(sized.right() - 2, sized.bottom() - 2);
    d.drag(corner, corner + QPoint(int(-10 * d.surface()->scale()), 0));
    EXPECT_EQ(e->geometry().size(), QSizeF(21, 6));

    // Moving left beyond the band's edge stops at it.
    for (int i = 0; i < 40; ++i)
        d.key(Qt::Key_Left);
    EXPECT_EQ(e->left(), 0);
    EXPECT_TRUE(window.isModified());
}

// The band's lower edge drags its height; a click on empty band space
// chooses the band and clears the element selection.
TEST_F(DesignSurface, BandHeightFollowsItsLowerEdge) {
    ReportBand* band = d.addBand(zq::test::Detail);
    const double before = band->height();
    const QRect body = d.surface()->bandBodyRect(band);
    const QPoint edge(body.left() + 50, body.bottom());
    d.drag(edge, edge + QPoint(0, int(std::ceil(8 * d.surface()->scale()))));
    EXPECT_EQ(band->height(), before + 8);

    d.clickTool("tbElemendid", "actKast");
    d.click(d.at(band, 5, 1));
    ASSERT_EQ(d.surface()->selection().size(), 1u);
    EXPECT_EQ(static_cast<ReportShape*>(band->elements().front().get())->shape(), ShapeKind::Rectangle);
    d.click(d.at(band, 100, 15));
    EXPECT_TRUE(d.surface()->selection().empty());
    EXPECT_EQ(d.surface()->currentBand(), band);
    EXPECT_EQ(d.propertyGrid()->title(), band->name()) << "the grid shows the band";

    // Delete removes the selected element only.
    d.click(d.surface()->elementRect(band->elements().front().get()).center());
    d.key(Qt::Key_Delete);
    EXPECT_TRUE(band->elements().empty());
    EXPECT_EQ(window.report().bands().size(), 1u);
}

// "Vali kõik alamelemendid" with nothing selected takes every band of the
// report; with one element of a band selected, every element of that band
// (and nothing of the other bands).
TEST_F(DesignSurface, SelectAllChildrenTakesTheContainersChildren) {
    ReportBand* head = d.addBand(zq::test::PageHeader);
    ReportBand* detail = d.addBand(zq::test::Detail);
    for (double x : {5.0, 40.0, 80.0}) {
        d.clickTool("tbElemendid", "actTekst");
        d.click(d.at(detail, x, 1));
    }
    d.clickTool("tbElemendid", "actTekst");
    d.click(d.at(head, 5, 1));
    ASSERT_EQ(detail->elements().size(), 3u);

    d.click(QPoint(2, 2)); // outside every band: nothing selected
    ASSERT_TRUE(d.surface()->selection().empty());
    d.clickTool("tbElemendid", "SelectAllSpeedButton");
    EXPECT_EQ(d.surface()->selectedBands(), (std::vector<ReportBand*>{head, detail}));
    EXPECT_TRUE(d.surface()->selection().empty());

    d.click(d.surface()->elementRect(detail->elements()[1].get()).center());
    d.clickTool("tbElemendid", "SelectAllSpeedButton");
    std::vector<ReportElement*> all;
    for (const auto& e : detail->elements())
        all.push_back(e.get());
    EXPECT_EQ(d.surface()->selection(), all);

    // Ctrl+click takes one out again; the arrows then move the rest.
    d.click(d.surface()->elementRect(all[0]).center(), Qt::ControlModifier);
    EXPECT_EQ(d.surface()->selection().size(), 2u);
    d.key(Qt::Key_Down);
    EXPECT_EQ(all[0]->top(), 1);
    EXPECT_EQ(all[1]->top(), 2);
    EXPECT_EQ(all[2]->top(), 2);
}

// Undo goes back three steps and no further.
TEST_F(DesignSurface, UndoKeepsThreeSteps) {
    ReportBand* band = d.addBand(zq::test::Detail);
    d.clickTool("tbElemendid", "actTekst");
    d.click(d.at(band, 10, 1));
    for (int i = 0; i < 5; ++i)
        d.key(Qt::Key_Right);
    ASSERT_EQ(window.report().bands().front()->elements().front()->left(), 15);
    d.action("actUndo")->trigger();
    d.action("actUndo")->trigger();
    d.action("actUndo")->trigger();
    ASSERT_EQ(window.report().bands().size(), 1u);
    EXPECT_EQ(window.report().bands().front()->elements().front()->left(), 12);
    EXPECT_FALSE(window.canUndo());
    EXPECT_FALSE(d.action("actUndo")->isEnabled());
}

} // namespace
