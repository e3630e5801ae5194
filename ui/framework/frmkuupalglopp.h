#pragma once

#include <QDate>
#include <QFrame>

#include <functional>

class QKeyEvent;
class QLabel;
class QMenu;

namespace zq::db {
class TEditBtn;
}

namespace zq::ui {

// The start/end date frame of the payroll lists and report dialogs: a
// caption, the two date edits and a pop-up menu of relative dates. A menu
// tag is a relative-date keyword number (2 today, 3 yesterday, 5/6 this
// week's start and end, 7/8 the previous week's, 11/12 this month's, 13/14
// the previous month's, 17/18 this year's, 19/20 the previous year's); 0
// picks from the calendar.
class TfrmKuupAlgLopp : public QFrame {
    Q_OBJECT
public:
    explicit TfrmKuupAlgLopp(QWidget* owner = nullptr);

    // The two edits' texts as typed (a date or a relative-date keyword).
    QString algusText() const;
    QString loppText() const;
    void setTexts(const QString& algus, const QString& lopp);
    // Runs handler for every key press in either edit (onKeyPress).
    void onEditKeyPress(const std::function<bool(QKeyEvent*)>& handler);

    // The button of either edit: the menu for that edit.
    void edKuupABtnClick(zq::db::TEditBtn* edit);
    // The tag's date into the edit the menu was opened for (the start edit
    // when none); tag 0 asks the calendar.
    void OnMenuKuupValik(int tag);
    // The tag's span into both edits: its start keyword and the matching
    // end (today and yesterday are one day).
    void OnMenuPerioodiValik(int tag);
    void AdjustFrameSize();
    // The date the keyword gives relative to the day (today when null).
    static QDate kuupaevSildist(int tag, const QDate& today = {});
    void setToday(const QDate& today) { m_today = today; }

private:
    QLabel* lblNimi = nullptr;
    zq::db::TEditBtn* edKuupA = nullptr;
    zq::db::TEditBtn* edKuupL = nullptr;
    QMenu* popKuupValik = nullptr;

    void buildMenu();
    QString dateText(const QDate& date) const;
    zq::db::TEditBtn* m_menuEdit = nullptr;
    QDate m_today;
};

} // namespace zq::ui
