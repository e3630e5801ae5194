#pragma once

#include <QList>
#include <QObject>

class QSplitter;
class QWidget;

namespace zq::stockdocs {

// Keeps the stock-document window's bottom area (the pages and totals over
// the control panel) at the least height it needs: the control panel's rows
// at the area's width, which grow as the window narrows, over the larger of
// the totals' and the pages' need. Until the user moves the splitter above
// it (or the window's saved position puts it back), the area keeps that
// least height and the window's height beyond it goes to the rows grid.
class TLDokBottomArea : public QObject {
public:
    TLDokBottomArea(QWidget& area, QSplitter& rowsSplitter, QSplitter& pagesSplitter, QWidget& controlPanel);

    // The height the totals or the pages need, whichever is more.
    void SetPagesNeed(int height);
    // The splitter position before the window's saved values are read, and
    // whether they gave one of their own.
    void BeforeRestore();
    void AfterRestore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keep();

    QWidget& m_area;
    QSplitter& m_rowsSplitter;
    QSplitter& m_pagesSplitter;
    QWidget& m_controlPanel;
    int m_pagesNeed = 0;
    bool m_usersHeight = false;
    QList<int> m_beforeRestore;
};

} // namespace zq::stockdocs
