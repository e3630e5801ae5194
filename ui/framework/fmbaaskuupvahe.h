#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

class TSaveCompList;

// "Kuupäevavahemik": the base of the date-range dialogs. The two dates are
// remembered in the program-wide ini file, but only in a section: the
// creator's check box chooses whether there is one (ticked: its section
// name), a descendant may give a section of its own.
class TfmBaasKuupVahe : public QDialog {
    Q_OBJECT
public:
    explicit TfmBaasKuupVahe(QWidget* owner = nullptr);
    TfmBaasKuupVahe(QWidget* owner, int tag, QCheckBox* rememberBox, const QString& sectionName,
                    const QString& defaultStart);
    ~TfmBaasKuupVahe() override;

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    int Tag = 0;
    // Whether the form uses the desktop font (the program-wide setting).
    bool UseDesktopFont = false;
    // The date separators the user allows besides the system's (preferences).
    QString DateSeparators;

    virtual void RegisterSaveControls();
    virtual QString GetSaveSection() const;
    virtual QString GetSaveFileName() const;
    // Appends the problems of the two edits; true when there are none.
    virtual bool CheckValues(QStringList& errors);

    QString GetAlgusKuupSql() const;
    QString GetLopuKuupSql() const;
    QDate GetAlgusKuupaev() const;
    QDate GetLopuKuupaev() const;
    void SetAlgusKuupaev(const QDate& date);
    void SetLopuKuupaev(const QDate& date);
    // The Cancel button is shown only where the caller offers to give up.
    void ShowCancel(bool show);

    void edAlgusKuupaevExit(zq::db::TEditBtn* edit);
    void BitBtn1Click();
    void edAlgusKuupaevBtnClick(zq::db::TEditBtn* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblAlgus = nullptr;
    QLabel* lblLopp = nullptr;
    zq::db::TEditBtn* edAlgusKuupaev = nullptr;
    zq::db::TEditBtn* edLopuKuupaev = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* btCancel = nullptr;

    void build();

    std::unique_ptr<TSaveCompList> m_saveList;
    QPointer<QCheckBox> m_rememberBox;
    QString m_sectionName;
    QString m_defaultStart;
};

} // namespace zq::ui
