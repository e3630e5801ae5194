#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <QString>

#include <vector>

class QStyleOptionSlider;

namespace zq::ui {

// The application's style, with each scroll bar's last few looks kept as
// pixels and copied when the same look is painted again. Qt's raster engine
// hands every gradient or blended fill of some size to its thread pool and
// waits for it, and the Fusion scroll bar is such fills throughout: every
// grid's scroll bars cost round trips to the pool's threads on every paint
// (about a millisecond on each new window). A new window's bars and a bar
// repainted without being moved look as they did, so their pixels are kept
// under everything the drawing reads (size, orientation, state, the slider's
// range and position, palette, direction, pixel ratio) and copied.
//
// Only the style this was checked against (Fusion) is kept, and only a bar
// that comes out opaque (not the transient, fading kind), so that the copy
// is the pixels the style itself draws; every other style and drawing passes
// through unchanged. Painting is on the GUI thread only.
class TCachedScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of the base style, as QProxyStyle does.
    explicit TCachedScrollBarStyle(QStyle* base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Whether this base style's scroll bars are kept at all.
    bool keepsScrollBars() const { return m_keeps; }
    // How many looks are kept as pixels now (at most kKeptLooks).
    int keptLooks() const;

    static constexpr int kKeptLooks = 16;

private:
    struct Look {
        QSize size;
        int ratio = 1;
        int orientation = 0;
        uint state = 0;
        uint subControls = 0;
        uint activeSubControls = 0;
        int direction = 0;
        qint64 palette = 0;
        int colorGroup = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int value = 0;
        int pageStep = 0;
        int singleStep = 0;
        bool upsideDown = false;
        bool operator==(const Look&) const = default;
    };
    struct Kept {
        Look look;
        QPixmap pixels; // null: the look did not come out opaque, so it is drawn each time
    };

    bool drawKept(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const;

    bool m_keeps = false;
    mutable std::vector<Kept> m_kept; // the most recently painted first
};

// Sets the application's style to the current one wrapped in
// TCachedScrollBarStyle for as long as it lives (a program's run) and gives
// back a fresh copy of the style before it after. Needs a QApplication.
class TCachedScrollBarStyleScope {
public:
    TCachedScrollBarStyleScope();
    ~TCachedScrollBarStyleScope();
    TCachedScrollBarStyleScope(const TCachedScrollBarStyleScope&) = delete;
    TCachedScrollBarStyleScope& operator=(const TCachedScrollBarStyleScope&) = delete;

private:
    QString m_previous;
    bool m_installed = false;
};

} // namespace zq::ui
