/*
 * Draws the colour and picture behind the MDI child windows. applyMainBackground reads the
 * preferences, updates the caller's picture and position and hands both to SetPicture, which asks
 * for a repaint. paintEvent then takes the picture's place from one of the three geometry
 * functions, which depend on nothing but their arguments.
 */
#include "shell/common/main_client_area.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "shell/common/main_background.h"
#include "ui/framework/mdi_menu_merge.h"
#include "ui/framework/window_placement.h"

#include <QFileInfo>
#include <QPainter>

namespace zq::shell {

QRect backgroundStretchRect(const QRect& area, const QSize& picture) {
    QRect r = area;
    const int w = area.width(), h = area.height();
    const int pw = picture.width(), ph = picture.height();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return r;
    // The side that overshoots is widened: an 800x600 area and a 1000x500 picture (ratio 2 against
    // 1.33) give a width of 600 * 1000 / 500 = 1200, of which 400 pixels fall outside.
    const double pictureRatio = double(pw) / double(ph);
    const double areaRatio = double(w) / double(h);
    if (pictureRatio > areaRatio)
        r.setWidth(int(qint64(h) * pw / ph));
    else if (pictureRatio < areaRatio)
        r.setHeight(int(qint64(w) * ph / pw));
    return r;
}

QList<QPoint> backgroundTilePositions(const QRect& area, const QSize& picture) {
    // An empty picture must return early, since a step of 0 would keep the loops from ending. A
    // 100x50 picture in a 250x80 area gives six tiles: x 0, 100, 200 and y 0, 50.
    QList<QPoint> out;
    if (picture.width() <= 0 || picture.height() <= 0)
        return out;
    for (int y = area.top(); y <= area.bottom(); y += picture.height())
        for (int x = area.left(); x <= area.right(); x += picture.width())
            out << QPoint(x, y);
    return out;
}

QPoint backgroundCenterPosition(const QRect& area, const QSize& picture) {
    return {area.left() + (area.width() - picture.width()) / 2,
            area.top() + (area.height() - picture.height()) / 2};
}

TMainClientArea::TMainClientArea(QWidget* parent)
    : QMdiArea(parent) {
    setObjectName(QStringLiteral("ClientArea"));
    // Whoever opens a child window, its first size and place are decided in one place.
    zq::ui::WatchMdiChildren(*this);
    // The active child window's menu takes the main window's placeholder.
    zq::ui::MergeChildMenus(*this);
}

void TMainClientArea::SetPicture(const QImage& picture, int position) {
    m_picture = picture;
    m_position = position;
    viewport()->update();
}

void TMainClientArea::paintEvent(QPaintEvent* event) {
    if (m_picture.isNull()) {
        QMdiArea::paintEvent(event);
        return;
    }
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    // The colour goes first, because a centred or partly transparent picture leaves some of it
    // visible.
    p.fillRect(area, background());
    switch (m_position) {
    case 0:
        p.drawImage(backgroundCenterPosition(area, m_picture.size()), m_picture);
        break;
    case 1:
        for (const QPoint& at : backgroundTilePositions(area, m_picture.size()))
            p.drawImage(at, m_picture);
        break;
    default:
        p.drawImage(backgroundStretchRect(area, m_picture.size()), m_picture);
        break;
    }
}

void applyMainBackground(TMainClientArea& area, std::optional<QColor>& defaultColor,
                         const QString& iniFileName, QImage& picture, int& position) {
    // Taken once, before the first setBackground; later the area's brush may already hold a
    // preference colour.
    if (!defaultColor)
        defaultColor = area.background().color();
    const TMainBackgroundPrefs prefs = readMainBackground(iniFileName, programFileBaseName(), position);
    area.setBackground(prefs.color.value_or(*defaultColor));
    if (!prefs.imageFile.isEmpty() && QFileInfo::exists(prefs.imageFile)) {
        // Loading into a local image keeps the earlier picture when the load fails, though the new
        // position is still taken.
        QImage loaded;
        if (loaded.load(prefs.imageFile))
            picture = loaded;
        else
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                                   zq::util::_("Pilti ei saa lugeda: ") + prefs.imageFile,
                                                   zq::util::_("Viga"));
        position = prefs.position;
    } else {
        picture = QImage();
    }
    area.SetPicture(picture, position);
}

} // namespace zq::shell
