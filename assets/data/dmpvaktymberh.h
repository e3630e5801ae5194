#pragma once

#include "assets/data/dmpvakt.h"

#include <QStringList>

namespace zq::assets {

// A revaluation act: each row shows its component's current value beside
// the new one with a change mark, and stores only the values the act
// really changes (an empty stored value means unchanged).
class TdmPvAktYmberH : public TdmPvAkt {
public:
    using TdmPvAkt::TdmPvAkt;

    // The seven values a revaluation can change.
    static const QStringList& revaluedColumns();

    // A row for the component with its values as at the act's date in both
    // the new and the current values; refused when a live row already has
    // the component.
    TPvAktRida& AddKomponent(int pvKompId);

    // The value's text: the new value, or the current one while unchanged.
    static QString DisplayText(const TPvAktRida& row, const QString& column);
    // "!" when the row sets the value to something other than the current.
    static QString Mark(const TPvAktRida& row, const QString& column);
    // Clears the values typed equal to the current ones.
    static void ClearUnchanged(TPvAktRida& row);

protected:
    void afterLoad() override;
    void beforeSave() override;

private:
    // The component's figures without this act (as at the date when given).
    QVariantMap currentValues(int pvKompId, const QDate& asAt) const;
};

} // namespace zq::assets
