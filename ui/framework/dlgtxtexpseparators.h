#pragma once

#include "ui/framework/export_list.h"

#include <QDialog>

class QComboBox;
class QPushButton;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::ui {

// "TXT-eksport: eraldajad": edits the export separator settings. OK writes
// the choices into the record it was given; Cancel leaves the record as it was.
class TdlgTxtExpSeparators : public QDialog {
    Q_OBJECT
public:
    TdlgTxtExpSeparators(QWidget* owner, TTxtExportSeparators* settings);
    ~TdlgTxtExpSeparators() override;

    void btOkClick();

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

private:
    QComboBox* _cbThousandSep = nullptr;
    QComboBox* _cbDecimalSep = nullptr;
    QComboBox* _cbDateSep = nullptr;
    QComboBox* _cbTimeSep = nullptr;
    QComboBox* _cbFieldSep = nullptr;
    QComboBox* _cbStringSep = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    void fill();

    TTxtExportSeparators* m_settings;
};

} // namespace zq::ui
