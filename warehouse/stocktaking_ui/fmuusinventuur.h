#pragma once

#include "warehouse/stocktaking/invvalik.h"
#include "warehouse/stocktaking_ui/invaknad.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zq::stocktaking {

// "Uus inventuur": the warehouse, the accounting date, the act's name and
// the conditions that choose the items to count. "Näita valikut" checks
// them and shows the chosen items, from where the act is made.
class TfmUusInventuur : public QDialog {
    Q_OBJECT
public:
    TfmUusInventuur(TInvAknadServices& services, QWidget* owner = nullptr);
    ~TfmUusInventuur() override;

    // The values as "Näita valikut" last accepted them.
    const InvValikuTingimused& Tingimused() const { return m_tingimused; }

    void btNaitaArtikliValikClick();
    // The edit's selected text is the search text of the look-up of its
    // kind; the chosen key replaces it.
    void edArtGrupidBtnClick(QLineEdit* edit);

private:
    QComboBox* dblcOmaLadu = nullptr;
    QLineEdit *edKuupaev = nullptr, *edNimi = nullptr, *edArtGrupid = nullptr, *edArtiklid = nullptr,
              *edArtHankijad = nullptr, *edArtKontKlassid = nullptr;
    QGroupBox* rgrArtikliTing2 = nullptr;
    QPushButton *btNaitaArtikliValik = nullptr, *btCancel = nullptr;

    void buildLayout();
    QLineEdit* addEdit(QGridLayout* grid, int row, const char* name, const QString& caption, int kind);

    TInvAknadServices& m_services;
    InvValikuTingimused m_tingimused;
    QButtonGroup* m_yld = nullptr;
};

} // namespace zq::stocktaking
