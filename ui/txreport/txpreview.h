#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace zq::txreport {

class TTXMaster;
class TTXReport;

// "TXT Preview": the prepared lines of a text report, which it prints, saves
// to a text file, replaces by a loaded text file, and whose printer it sets
// up. Captions from section "Preview" of the caption file.
class TTXTPrevForm : public QDialog {
public:
    explicit TTXTPrevForm(QWidget* parent = nullptr, const QString& captionFile = {});

    // The report's lines, or nullptr for a window of lines alone.
    void showReport(TTXReport* report);
    // False after a file was opened.
    bool ReportStrings() const { return m_reportStrings; }
    QStringList lines() const;

    // The file actions without their file dialogs.
    void saveTo(const QString& fileName) const;
    void openFrom(const QString& fileName);

private:
    void SetScrollW();
    void PrintButtonClick();
    void SaveButtonClick();
    void OpenButtonClick();
    void SetupButtonClick();
    void setLines(const QStringList& lines);

    QString m_captionFile;
    QListWidget* ListBox1;
    QPushButton* PrintButton;
    QPushButton* SaveButton;
    QPushButton* OpenButton;
    QPushButton* CloseButton;
    QPushButton* SetupButton;
    TTXReport* m_report = nullptr;
    bool m_reportStrings = false;
};

// The report's lines in the preview, shown modally; a report that was not
// prepared is prepared for it and unprepared again.
void Preview(TTXReport& report, QWidget* parent = nullptr);

} // namespace zq::txreport
