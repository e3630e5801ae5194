#pragma once

#include <QImage>
#include <QList>
#include <QMdiArea>
#include <QPoint>
#include <QRect>

#include <optional>

namespace zq::shell {

// Where the background picture goes in the client area (positions 0 Center,
// 1 Tile, 2 Stretch).
// Stretch: the picture covers the whole area in its own proportions; the
// excess is cut off at the right or at the bottom.
QRect backgroundStretchRect(const QRect& area, const QSize& picture);
// Tile: the top-left corners of the tiles, rows from the area's corner.
QList<QPoint> backgroundTilePositions(const QRect& area, const QSize& picture);
// Center: the picture's top-left corner (integer halves toward zero).
QPoint backgroundCenterPosition(const QRect& area, const QSize& picture);

// The MDI client area with the main window's background colour and picture.
class TMainClientArea : public QMdiArea {
    Q_OBJECT
public:
    explicit TMainClientArea(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture, int position);
    const QImage& Picture() const { return m_picture; }
    int Position() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    int m_position = 2;
};

// Paints the main window's background as the preferences in the program-wide
// ini file say: their colour, else the area's first own colour (kept in
// defaultColor), and their picture when the file can be read; a picture that
// cannot be read is reported. picture and position are the window's own copy.
void applyMainBackground(TMainClientArea& area, std::optional<QColor>& defaultColor,
                         const QString& iniFileName, QImage& picture, int& position);

} // namespace zq::shell
