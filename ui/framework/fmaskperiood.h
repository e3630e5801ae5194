#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

// "Määra periood": two dates, each of which may be required.
class TfmAskPeriood : public QDialog {
    Q_OBJECT
public:
    explicit TfmAskPeriood(QWidget* owner = nullptr);

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    // What OK accepted; null for an empty edit.
    QDate AlgusKuupaev;
    QDate LoppKuupaev;
    bool AlgusVajalik = false;
    bool LoppVajalik = false;
    // The date separators the user allows besides the system's (preferences).
    QString DateSeparators;

    // The captions of the two dates; an empty text keeps the default.
    void setLabels(const QString& startLabel, const QString& endLabel);
    // The dates shown at start; an invalid date leaves its edit empty.
    void setPeriod(const QDate& start, const QDate& end);

    void BitBtn1Click();
    void edKuupBtnClick(zq::db::TEditBtn* edit);

private:
    QLabel* lblKuup1Title = nullptr;
    QLabel* lblKuup2Title = nullptr;
    zq::db::TEditBtn* edKuup = nullptr;
    zq::db::TEditBtn* edKuup2 = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The date of a typed text, or false after telling the user.
    bool readDate(const QString& typed, bool required, const QString& badFormat, const QString& missing,
                  QDate& date);
};

// Asks for a period; non-empty texts replace the caption and the labels,
// valid dates are shown. On OK both dates are written back (null for an
// empty edit) and the answer is true.
bool AskPeriod(const QString& caption, const QString& startLabel, const QString& endLabel, QDate& start,
               QDate& end, bool startRequired, bool endRequired, QWidget* owner = nullptr,
               const QString& dateSeparators = {});

} // namespace zq::ui
