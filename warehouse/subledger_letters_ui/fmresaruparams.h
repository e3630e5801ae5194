#pragma once

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace zq::ui {
class TSaveCompList;
}

namespace zq::warehouse {

class TDateNormalizer;

// The parameters of the unpaid-invoices report: one date (or none), the
// manager summary and the two partner filters; the period dialog adds the
// start of the period.
class TfmResAruParams : public QDialog {
    Q_OBJECT
public:
    // With an ini file the values last accepted come back under the
    // section's keys and OK saves them there.
    // dates: the program's date completion (null: dates as typed).
    TfmResAruParams(QWidget* owner, bool showDate, const QString& sectionName,
                    std::function<QString()> iniFileName = {}, const TDateNormalizer* dates = nullptr);
    ~TfmResAruParams() override;

    // Reads the dates; false (after the message) keeps the dialog open.
    virtual bool CheckParams();
    void btOkClick();

    QDate ResKuupL() const { return m_kuupL; }
    bool HalduriteKaupa() const;
    QString PartIdFilter() const;
    QString PartKoodFilter() const;
    const QString& SectionName() const { return m_section; }

protected:
    QDate readDate(QLineEdit* edit);
    QLineEdit* edResKuupL = nullptr;
    QLineEdit* edResKuupA = nullptr;
    QCheckBox* cbHalduriteKaupa = nullptr;
    QLineEdit* edPART_ID = nullptr;
    QLineEdit* edPART_KOOD = nullptr;
    // Registers the period start too (the period dialog), then loads.
    void loadSaved(bool withStart);
    QDate m_kuupL;
    QString m_section;
    std::function<QString()> m_iniFileName;
    const TDateNormalizer* m_dates;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    bool m_showDate = false;
};

class TfmResPerAruParams : public TfmResAruParams {
    Q_OBJECT
public:
    TfmResPerAruParams(QWidget* owner, const QString& sectionName, std::function<QString()> iniFileName = {},
                       const TDateNormalizer* dates = nullptr);
    bool CheckParams() override;
    QDate ResKuupA() const { return m_kuupA; }

private:
    QDate m_kuupA;
};

} // namespace zq::warehouse
