#pragma once

#include "ui/framework/fmlihtarubaas.h"

#include <QDate>

class QLabel;

namespace zq::statements {

// "Perioodil tehtud kandeid / kanderidu": per user, the valid entries and
// entry rows made in the period, the imported ones apart, with the totals.
class TfmTehtudKandeidRidu : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    explicit TfmTehtudKandeidRidu(zq::ui::TWindowServices& services, QWidget* owner = nullptr);

    QDate AlgusKuup;
    QDate LoppKuup;
    int KandeidKokku = 0;
    int KandeRiduKokku = 0;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void quAruanneAfterOpen(zq::db::DataSet& ds);

private:
    QLabel* lblKandeidKokku = nullptr;
    QLabel* lblKandeRiduKokku = nullptr;
    QVariantMap m_params;
};

} // namespace zq::statements
