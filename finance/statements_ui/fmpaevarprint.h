#pragma once

#include "ui/framework/fmbaasprintsetup.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zq::statements {

// The day book's print options: the shared print setup with all entries or
// only the selected one.
class TfmPaevarPrint : public zq::ui::TfmBaasPrintSetup {
    Q_OBJECT
public:
    // services: see TfmBaasPrintSetup (the printer without a caller's form).
    explicit TfmPaevarPrint(QWidget* owner = nullptr, zq::ui::TWindowServices* services = nullptr);

    // 0 every entry, 1 the selected one.
    int trykiIndex() const;
    // The archive print is asked for.
    bool arhiiviTrykk() const;
    // For reports that print designed forms: the choice of all or the
    // selected row, shown or not, and the text-print boxes out of sight.
    void setTrykiIndex(int index);
    void setTrykiVisible(bool visible);
    void hideTextPrintBoxes();

protected:
    QGroupBox* m_extra = nullptr;
    QCheckBox* cbInteractive = nullptr;

private:
    // The shared archive-print box under the day book's own name.
    QCheckBox* cbArhiiv = nullptr;
    QGroupBox* rgTryki = nullptr;
    QRadioButton* rbKoik = nullptr;
    QRadioButton* rbValitud = nullptr;
};

// The detail print options of the day book's relatives and the trial
// balance: details with or without forced page breaks, the amounts' currency
// and whether empty rows print.
class TfmDetPrint : public TfmPaevarPrint {
    Q_OBJECT
public:
    explicit TfmDetPrint(QWidget* owner = nullptr, zq::ui::TWindowServices* services = nullptr);

    void cbDetailidClick();

    // The options a report shows beside the shared ones.
    void showSummadeValik();
    void showNaitaNullised();
    bool trykiDetailid() const;
    bool sunnitudLehevahetus() const;
    // 0 the amounts in the base currency, 1 in the rows' own currency.
    int summadeValik() const;
    bool naitaNullised() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* cbDetailid = nullptr;
    QCheckBox* cbLeheVahetus = nullptr;
    QGroupBox* rgSummadeValik = nullptr;
    QRadioButton* rbPohivaluutas = nullptr;
    QRadioButton* rbValuutas = nullptr;
    QCheckBox* cbNaitaNullised = nullptr;
};

} // namespace zq::statements
