#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::assets {

// The act date and the components of a new revaluation, write-off or
// depreciation act. The dialog only collects the choice: its caller sets
// the caption, fills the components and reads the answer after OK.
class TdlgPvUusAkt : public QDialog {
    Q_OBJECT
public:
    // pickDate opens the calendar for the date (none: no calendar).
    TdlgPvUusAkt(QWidget* owner, zq::maindata::TdmMainData& mainData,
                 std::function<bool(QLineEdit&)> pickDate);

    // A component's line: its name, acquisition date and the date it left the
    // books (empty while on them).
    static QString KomponendiRida(const QString& pvkNimi, const QDate& soetusKuup, const QDate& arvelKuni);
    // Whether the line starts checked: the component is on the books today
    // or leaves them today or later.
    static bool AlgseltValitud(const QDate& arvelKuni, const QDate& tana);

    void LisaKomponent(const QString& rida, bool valitud);
    // The date the dialog proposes.
    void SetKuupaev(const QDate& kuup);
    void SetArvutaAmortVisible(bool visible);
    void SetArvutaAmort(bool checked);
    bool ArvutaAmort() const;
    // The accepted date; null until OK succeeded.
    QDate Kuupaev() const { return m_kuupaev; }
    // The checked lines, by the order they were added.
    QList<int> ValitudRead() const;

    void btOkClick();
    void Valikik1Click();
    void Eemaldakik1Click();
    void Valikvastupidiseks1Click();
    void edKuupBtnClick();

private:
    void setAll(const std::function<bool(bool)>& state);

    zq::db::TEditBtn* edKuup = nullptr;
    QCheckBox* cbArvutaAmort = nullptr;
    QListWidget* clbKomponendid = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    zq::maindata::TdmMainData& m_mainData;
    std::function<bool(QLineEdit&)> m_pickDate;
    QDate m_kuupaev;
};

} // namespace zq::assets
