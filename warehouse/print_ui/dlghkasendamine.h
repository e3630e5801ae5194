#pragma once

#include "core/db/ui/datacontrols.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zq::db {
class DataSource;
}
namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}

namespace zq::warehouse::print {

// "Asendushinnakirja määramine": the replacing list and its start date of
// the current head. OK does nothing until both are given.
class TfdlgHkAsendamine : public QDialog {
    Q_OBJECT
public:
    // asendaPartnerid: shown only when given, then set from it and, on OK,
    // given back.
    TfdlgHkAsendamine(QWidget* owner, zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad,
                      bool* asendaPartnerid);
    ~TfdlgHkAsendamine() override;

    void btOkClick();

private:
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
    bool* m_asendaPartnerid;
    std::unique_ptr<zq::db::DataSource> m_pais, m_list;
    zq::db::DataControls m_controls;
    QLineEdit* edAsendatav = nullptr;
    QComboBox* dblcbAsendav = nullptr;
    QLineEdit* edAlates = nullptr;
    QCheckBox* cbAsendaPartnerid = nullptr;
};

} // namespace zq::warehouse::print
