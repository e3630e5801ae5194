// Scroll bars copied from the looks the application's style kept: always the
// pixels the style itself draws, in every state, after every change, at every
// pixel ratio, on a real grid, and never for a style or a bar that was not
// checked for it.

#include "ui/framework/cached_scrollbar_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using zq::ui::TCachedScrollBarStyle;

namespace {

// A background no style paints, so that a pixel left unpainted, or painted
// over instead of copied, shows.
const QColor kUnder(200, 30, 90);

// Pixel for pixel, with the first difference named.
testing::AssertionResult samePixels(const QImage& got, const QImage& expected) {
    // Checked before the conversion below, which would hide a difference of format. Equal sizes
    // also let one pair of bounds serve both images in the loop.
    if (got.size() != expected.size() || got.format() != expected.format())
        return testing::AssertionFailure() << "size or format differs";
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    QPoint first;
    // The count goes up only where the pixels differ, and only the first such pixel finds it at 0
    // and stores its place. Rows run outside, so that is the leftmost difference of the topmost
    // differing row.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
                first = {x, y};
    if (differing == 0)
        return testing::AssertionSuccess();
    // The hex switch comes after the count and the coordinates, so these stay decimal and only the
    // two colours print as hex alpha, red, green, blue.
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at " << first.x() << "," << first.y() << ": "
           << std::hex << a.pixel(first) << " against " << b.pixel(first);
}

// Leaves a margin around the moved bar, so that painting outside it shows against the background.
// A 14 by 304 bar has right 13 and bottom 303, giving an image of 27 by 319; moved by 5 and 7 it
// leaves 8 free on the right and 8 below. At ratio 2 the image has 54 by 638 pixels.
QImage paintBar(const QStyle& style, const QStyleOptionSlider& bar, int ratio, bool clipped = true) {
    QImage image(QSize(bar.rect.right() + 14, bar.rect.bottom() + 16) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the painter works in the bar's own units at every
    // ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(kUnder);
    QPainter p(&image);
    // As a child widget is painted into its window: moved, and clipped to
    // itself. A copy must land where the drawing would.
    p.translate(5, 7);
    // Set after the move, so the clip is in the bar's coordinates and moves with it. Without it
    // the painter has no clip at all, which one of the cases below needs.
    if (clipped)
        p.setClipRect(bar.rect);
    // No widget is passed, so everything that decides the look has to come from the option and the
    // painter.
    style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, nullptr);
    return image;
}

// Fills the option by hand, as no real scroll bar is behind it: enabled, active, at rest and with
// all its parts. Callers change single fields from there.
QStyleOptionSlider bar(Qt::Orientation orientation, QSize size, int maximum, int position, int pageStep) {
    QStyleOptionSlider o;
    o.rect = QRect(QPoint(0, 0), size); // a scroll bar's own rect
    o.orientation = orientation;
    o.state = QStyle::State_Enabled | QStyle::State_Active;
    // The orientation is told twice in a style option, by its field and by this flag, and the two
    // have to agree.
    if (orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.subControls = QStyle::SC_All;
    o.activeSubControls = QStyle::SC_None;
    o.minimum = 0;
    o.maximum = maximum;
    // Both are set alike, as for a bar that is not being dragged; the cases that move the slider
    // also change the two together.
    o.sliderPosition = o.sliderValue = position;
    o.pageStep = pageStep;
    o.singleStep = 1;
    o.palette = QApplication::palette();
    o.direction = Qt::LeftToRight;
    return o;
}

std::unique_ptr<QStyle> fusion() {
    // A new instance on each call, owned by the caller, so the reference drawing shares no style
    // object with the caching one.
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("fusion")));
}

struct BarCase {
    const char* name;
    QStyleOptionSlider option;
};

// Each look differs from the one before it in one thing, so that a look
// kept under too narrow a key would be copied for the next and show.
std::vector<BarCase> barCases() {
    std::vector<BarCase> cases;
    // This one option is carried on from case to case, so the order matters: a change stays in
    // force until a later line undoes it or builds a new option.
    QStyleOptionSlider o = bar(Qt::Vertical, {14, 304}, 5186, 2000, 14);
    cases.push_back({"a grid's vertical bar", o});
    o.sliderPosition = o.sliderValue = 5186;
    cases.push_back({"the slider moved to the end", o});
    // Only the range changes: the position stays at 5186, now above the maximum of 100.
    o.maximum = 100;
    cases.push_back({"the range shrunk", o});
    o.pageStep = 60;
    cases.push_back({"a longer page", o});
    o.upsideDown = true;
    cases.push_back({"upside down", o});
    // Taken back, so that the hover is compared with the upright bar.
    o.upsideDown = false;
    // A hover is told by two fields, the state flag and the part under the mouse.
    o.state |= QStyle::State_MouseOver;
    o.activeSubControls = QStyle::SC_ScrollBarSlider;
    cases.push_back({"the slider hovered", o});
    o.state |= QStyle::State_Sunken;
    cases.push_back({"the slider pressed", o});
    // The pressed flag stays on and only the active part moves from the slider to the arrow.
    o.activeSubControls = QStyle::SC_ScrollBarAddLine;
    cases.push_back({"the arrow pressed", o});
    // Assigned, not masked: this drops the enabled, hover and pressed flags in one go.
    o.state = QStyle::State_Active;
    o.activeSubControls = QStyle::SC_None;
    o.palette.setCurrentColorGroup(QPalette::Disabled);
    cases.push_back({"disabled", o});
    o.state = QStyle::State_Enabled | QStyle::State_Active;
    o.palette.setCurrentColorGroup(QPalette::Active);
    // Set without a colour group, so the colours hold for all of them. Bars that are alike but for
    // the palette must not share a look.
    o.palette.setColor(QPalette::Button, QColor(40, 44, 52));
    o.palette.setColor(QPalette::Window, QColor(30, 32, 36));
    cases.push_back({"a dark palette", o});
    o.subControls = QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarSlider;
    cases.push_back({"without its arrows", o});
    // A new option, which also drops the dark palette and brings the arrows back. A page of 20
    // over a range of 4 makes the slider about 20/24 of its groove.
    o = bar(Qt::Horizontal, {1176, 14}, 4, 0, 20);
    cases.push_back({"a grid's horizontal bar, nearly all slider", o});
    o.direction = Qt::RightToLeft;
    cases.push_back({"right to left", o});
    o = bar(Qt::Vertical, {16, 40}, 10, 3, 2);
    cases.push_back({"a small bar", o});
    return cases;
}

TEST(CachedScrollBarStyle, EveryLookIsThePixelsTheStyleDraws) {
    // The same style without the cache gives the expected pixels; both get the same option and
    // ratio.
    const std::unique_ptr<QStyle> plain = fusion();
    TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_TRUE(cached.keepsScrollBars());
    // One caching style serves both ratios, so a look kept at ratio 1 and wrongly used at ratio 2
    // would show.
    for (const int ratio : {1, 2}) {
        for (const BarCase& c : barCases()) {
            SCOPED_TRACE(testing::Message() << c.name << ", pixel ratio " << ratio);
            const QImage expected = paintBar(*plain, c.option, ratio);
            EXPECT_TRUE(samePixels(paintBar(cached, c.option, ratio), expected)) << "first paint";
            // The first paint may be drawn by the style and then kept; the second is where a kept
            // look would be copied, so both are compared.
            EXPECT_TRUE(samePixels(paintBar(cached, c.option, ratio), expected)) << "painted again";
        }
    }
    // The 14 cases at two ratios offer at most 28 different looks, so this holds only while the
    // bound is no greater than that.
    EXPECT_EQ(cached.keptLooks(), TCachedScrollBarStyle::kKeptLooks);
}

TEST(CachedScrollBarStyle, KeepsALookOnceAndAtMostItsBound) {
    TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("fusion")));
    QStyleOptionSlider o = bar(Qt::Vertical, {14, 304}, 1000, 0, 14);
    // The same option twice must count as one look.
    paintBar(cached, o, 1);
    paintBar(cached, o, 1);
    EXPECT_EQ(cached.keptLooks(), 1);
    const std::unique_ptr<QStyle> plain = fusion();
    // A bar scrolled through every position: the first looks go, the last
    // ones stay, and the first is drawn right when it comes back.
    for (int position = 1; position <= 40; ++position) {
        // Positions 20 to 800, all within the range of 1000: with position 0 above that makes 41
        // looks, which must be more than the bound for the first to be dropped.
        o.sliderPosition = o.sliderValue = position * 20;
        paintBar(cached, o, 1);
    }
    EXPECT_EQ(cached.keptLooks(), TCachedScrollBarStyle::kKeptLooks);
    // Back at the very first position, whose look has made way by now; it has to be drawn anew and
    // not taken from another position's look.
    o.sliderPosition = o.sliderValue = 0;
    EXPECT_TRUE(samePixels(paintBar(cached, o, 1), paintBar(*plain, o, 1)));
}

// A proxy over Fusion whose scroll bars fade (as on some desktops).
class TransientBars : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Only this hint is answered here; all others go on to the style beneath.
        return hint == SH_ScrollBar_Transient ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Gives the same answer as the class above, but on top of the caching style, so that the two
// differ in nothing but the cache.
class CachedTransientBars : public TCachedScrollBarStyle {
public:
    using TCachedScrollBarStyle::TCachedScrollBarStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_ScrollBar_Transient ? 1
                                              : TCachedScrollBarStyle::styleHint(hint, option, widget, data);
    }
};

// Each block checks two things: the pixels match, and no look was kept. The second matters because
// a wrongly kept look could still happen to match on its first paint.
TEST(CachedScrollBarStyle, BarsNotCheckedForItAreDrawnByTheStyle) {
    const QStyleOptionSlider o = bar(Qt::Vertical, {14, 304}, 1000, 300, 14);
    {
        SCOPED_TRACE("another style");
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("windows")));
        TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("windows")));
        EXPECT_FALSE(cached.keepsScrollBars());
        EXPECT_TRUE(samePixels(paintBar(cached, o, 1), paintBar(*plain, o, 1)));
        EXPECT_EQ(cached.keptLooks(), 0);
    }
    {
        SCOPED_TRACE("fading bars, drawn over what is under them");
        TransientBars plain(QStyleFactory::create(QStringLiteral("fusion")));
        CachedTransientBars cached(QStyleFactory::create(QStringLiteral("fusion")));
        QStyleOptionSlider active = o;
        active.activeSubControls = QStyle::SC_ScrollBarSlider;
        EXPECT_TRUE(samePixels(paintBar(cached, active, 1), paintBar(plain, active, 1)));
        EXPECT_EQ(cached.keptLooks(), 0);
    }
    {
        SCOPED_TRACE("a bar drawn away from the origin of its option");
        const std::unique_ptr<QStyle> plain = fusion();
        TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("fusion")));
        QStyleOptionSlider moved = o;
        // The image and the clip in paintBar follow the option's rect, so the moved bar still fits
        // and is clipped to its new place.
        moved.rect.translate(3, 4);
        EXPECT_TRUE(samePixels(paintBar(cached, moved, 1), paintBar(*plain, moved, 1)));
        EXPECT_EQ(cached.keptLooks(), 0);
    }
    {
        SCOPED_TRACE("a painter that does not clip to the bar");
        const std::unique_ptr<QStyle> plain = fusion();
        TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("fusion")));
        // The false leaves out the clip for both paintings, so that anything the style draws
        // beyond the bar counts as well.
        EXPECT_TRUE(samePixels(paintBar(cached, o, 1, false), paintBar(*plain, o, 1, false)));
        EXPECT_EQ(cached.keptLooks(), 0);
    }
    {
        SCOPED_TRACE("the slider alone, drawn over what is under it");
        const std::unique_ptr<QStyle> plain = fusion();
        TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("fusion")));
        QStyleOptionSlider clear = o;
        // With no groove asked for, the background may show around the slider. A copy kept from
        // one place would carry that background to another.
        clear.subControls = QStyle::SC_ScrollBarSlider;
        const QImage expected = paintBar(*plain, clear, 1);
        EXPECT_TRUE(samePixels(paintBar(cached, clear, 1), expected));
        // Painted again, as a look kept by mistake would be used only from the second time on.
        EXPECT_TRUE(samePixels(paintBar(cached, clear, 1), expected));
        EXPECT_EQ(cached.keptLooks(), 0);
    }
    {
        SCOPED_TRACE("a painter that scales by a fraction");
        const std::unique_ptr<QStyle> plain = fusion();
        TCachedScrollBarStyle cached(QStyleFactory::create(QStringLiteral("fusion")));
        // Paints by itself because paintBar takes whole ratios only. Scaled by 1.5, the 14 by 304
        // bar covers 21 by 456 pixels and fits the image; the clip is set after the scaling and
        // grows with it.
        auto scaled = [&](const QStyle& style) {
            QImage image(200, 600, QImage::Format_ARGB32_Premultiplied);
            image.fill(kUnder);
            QPainter p(&image);
            p.scale(1.5, 1.5);
            p.setClipRect(o.rect);
            style.drawComplexControl(QStyle::CC_ScrollBar, &o, &p, nullptr);
            return image;
        };
        EXPECT_TRUE(samePixels(scaled(cached), scaled(*plain)));
        EXPECT_EQ(cached.keptLooks(), 0);
    }
}

// A grid of more rows and columns than it shows, painted as the window does.
QImage grabGrid(QStandardItemModel& model) {
    // A new view for each call, so both grabs go through the same steps from the same start.
    QTableView view;
    view.setModel(&model);
    view.resize(420, 260);
    view.show();
    // The vertical bar is placed before the first grab and then left alone, so the second grab can
    // copy its look. The horizontal bar moves in between and needs a new one: one picture tests
    // both ways.
    view.verticalScrollBar()->setValue(37);
    view.grab(); // the first paint keeps the looks
    view.horizontalScrollBar()->setValue(2);
    return view.grab().toImage();
}

TEST(CachedScrollBarStyle, AGridLooksTheSameUnderTheProgramsStyle) {
    QStandardItemModel model(500, 12);
    // Scatters text over the grid, in every seventh row and a changing column: row 7 in column 7,
    // row 14 in column 2.
    for (int r = 0; r < 500; r += 7)
        model.setData(model.index(r, r % 12), QStringLiteral("rida %1").arg(r));
    // The name is kept and not the pointer, since QApplication deletes the style it replaces.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    // Taken before the scope begins, while plain Fusion still draws the whole window.
    const QImage expected = grabGrid(model);
    {
        const zq::ui::TCachedScrollBarStyleScope scope;
        auto* installed = qobject_cast<TCachedScrollBarStyle*>(QApplication::style());
        ASSERT_NE(installed, nullptr);
        EXPECT_TRUE(installed->keepsScrollBars());
        {
            // A second scope (a program run within a test) keeps the one style.
            const zq::ui::TCachedScrollBarStyleScope nested;
            EXPECT_EQ(QApplication::style(), installed);
        }
        // Asked again after the inner scope has ended: its end must not take down the style that
        // the outer one installed.
        EXPECT_EQ(QApplication::style(), installed);
        EXPECT_TRUE(samePixels(grabGrid(model), expected));
        // Without a kept look the equal pixels above would say nothing about copying.
        EXPECT_GT(installed->keptLooks(), 0);
    }
    // The end of the outer scope takes the caching style away and leaves the Fusion set before it,
    // so the installed pointer is not used past the block.
    EXPECT_EQ(qobject_cast<TCachedScrollBarStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    // The style belongs to the whole application, so the one found at the start is made again by
    // name for the tests that follow.
    QApplication::setStyle(QStyleFactory::create(before));
}

} // namespace
