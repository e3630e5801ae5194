#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db

namespace zq::ui {
class KindLookup;
}

namespace zq::payroll {

class TdmTooPalkFirma;
namespace dokseaded {
class TPalgaDokSeaded;
}

// "Palgamooduli seadistused": the company's payroll settings. Read-only for
// everybody but the administrator role: OK and the box are then disabled
// and the edits only show the values.
class TdlgPalkSetupParams : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPeatumiseLiigid = 26;
    static constexpr int kTehinguLiigid = 56;

    TdlgPalkSetupParams(QWidget* owner, bool readOnly, TdmTooPalkFirma& palk,
                        dokseaded::TPalgaDokSeaded& dokSeaded, zq::ui::KindLookup& otsija,
                        zq::db::Transaction& transaction);

    // The look-up of a code edit by its kind, the typed text as search.
    void DoOpenSelection(zq::db::TEditBtn* edit);
    void btOkClick();

private:
    zq::db::TEditBtn* edPeatLiik = nullptr;
    zq::db::TEditBtn* edAkTehLiik = nullptr;
    zq::db::TEditBtn* edOrdTehLiik = nullptr;
    zq::db::TEditBtn* edEraldTehLiik = nullptr;
    QLineEdit* edMakseaeg = nullptr;
    QLineEdit* edYldSelgitus = nullptr;
    QCheckBox* cbKasutaYldSelgitus = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    TdmTooPalkFirma& m_palk;
    dokseaded::TPalgaDokSeaded& m_dokSeaded;
    zq::ui::KindLookup& m_otsija;
    zq::db::Transaction& m_transaction;
};

} // namespace zq::payroll
