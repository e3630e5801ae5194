#pragma once

#include "ui/framework/fmbaasprintsetup.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace zq::ui {
class TSaveCompList;
}

namespace zq::stocktaking {

class TfmInvLugemisLehtQRep;

// "Lugemisakti trükk": what the count sheet shows, asked before every print
// or preview of it. The choices are remembered in the ini file when the
// preference "Salvesta inv.akti trükiseaded" is on.
class TfmInvLehtPrintSetup : public zq::ui::TfmBaasPrintSetup {
    Q_OBJECT
public:
    explicit TfmInvLehtPrintSetup(QWidget* owner = nullptr, zq::ui::TWindowServices* services = nullptr);
    ~TfmInvLehtPrintSetup() override;

    // The company's own ini file when search values are kept per company,
    // else the program-wide one.
    QString GetIniFileName() const;
    // "INV_LEHT_PRINT_SETUP" with the preference on, else empty (nothing
    // saved or loaded).
    QString GetSaveSection() const;
    void RegisterSaveControls();
    void FormShow();
    void BitBtn1Click();

    // The choices into the sheet; tingimused is the conditions line.
    void TaidaLeht(TfmInvLugemisLehtQRep& leht, const QString& tingimused) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* cbArvKogus = nullptr;
    QCheckBox* cbLoetKogus = nullptr;
    QCheckBox* cbVahe = nullptr;
    QCheckBox* cbEan = nullptr;
    QLineEdit* edTyhjeRidu = nullptr;
    QSpinBox* udTyhjeRidu = nullptr;
    QPushButton* okButton = nullptr;

    zq::ui::TWindowServices* m_services;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    bool m_registered = false;
};

// The empty-rows text as a count: text that is not a number gives 0.
int tyhjeRiduTekstist(const QString& text);

} // namespace zq::stocktaking
