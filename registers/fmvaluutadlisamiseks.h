#pragma once

#include "registers/fmvaluutadlist.h"

namespace zq::registers {

// "Vali valuuta": the central currencies, read-only, to choose the one the
// company's currency list copies. The central query gets its own statement
// back when the chooser goes.
class TfmValuutadLisamiseksList : public TfmValuutadList {
    Q_OBJECT
public:
    TfmValuutadLisamiseksList(zq::ui::TWindowServices& services, QWidget* owner);
    ~TfmValuutadLisamiseksList() override;

    void SetupEditButtons() override;
    void AddRecord() override {}

private:
    QString m_ownSql;
};

} // namespace zq::registers
