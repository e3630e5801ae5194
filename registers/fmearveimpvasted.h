#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <QHash>

#include <functional>

class QLabel;

namespace zq::db {
class Field;
class TEditBtn;
} // namespace zq::db
namespace zq::ledger {
class TdmEArveImpVasted;
}

namespace zq::registers {

// What the mapping window asks its caller: the field picker, the broker's
// look-up for the column (LookupForField with an empty text); true when a
// record was written back.
class TEArveImpVastedLookup {
public:
    virtual ~TEArveImpVastedLookup() = default;
    virtual bool LookupField(zq::db::Field& field) = 0;
};

// "E-arvete konteerimise  kulukontode vasted": the editable list of the
// rules that give received e-invoices their expense accounts. Rows are
// added and changed in the grid itself; the key, partner, account and
// dimension columns have a look-up button; the row-text matching mode is
// chosen from its four words. A partner filter narrows the list and is
// remembered for the next opening.
class TfmEArveImpVasted : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    // Without a field picker the look-up buttons choose nothing.
    TfmEArveImpVasted(zq::ui::TWindowServices& services, zq::ledger::TdmEArveImpVasted& dm,
                      TEArveImpVastedLookup* lookup, QWidget* owner = nullptr);

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;

    void DBGrid1EditButtonClick();
    void edPartnerFiltChange();
    // The column set-up: look-up buttons, the read-only key, the pick list.
    enum class ColumnKind { Plain, Lookup, Key, PickList };
    void setupColumns();
    ColumnKind columnKind(int column) const { return m_columnKinds.value(column, ColumnKind::Plain); }

private:
    QHash<int, ColumnKind> m_columnKinds;
    zq::ledger::TdmEArveImpVasted& m_dm;
    TEArveImpVastedLookup* m_lookup = nullptr;
    QLabel* lblFilter = nullptr;
    QLabel* lblPartner = nullptr;
    zq::db::TEditBtn* edPartnerFilt = nullptr;
};

// Opens the one mapping window, or brings the open one forward.
TfmEArveImpVasted* showEArveImpVasted(QPointer<TfmEArveImpVasted>& single,
                                      const std::function<TfmEArveImpVasted*()>& create);

} // namespace zq::registers
