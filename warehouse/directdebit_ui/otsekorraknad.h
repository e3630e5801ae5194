#pragma once

#include "warehouse/directdebit/dmotsekorraldused.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zq::ui {
struct TWindowServices;
}

namespace zq::directdebit {

// The direct-debit module's windows in the program: its two dialogs, the
// simple list and Qt's folder dialog, over the main window.
class TOtseKorrAknadQt : public TOtseKorrAknad {
public:
    struct Setup {
        zq::ui::TWindowServices& services;
        QWidget* owner = nullptr;
        // The export dialog's form-state file (asked at each run: the
        // preference may change).
        std::function<QString()> iniFileName;
        std::function<QString(const QString&)> normalizeDate;
    };
    explicit TOtseKorrAknadQt(Setup setup);

    std::optional<TOkLepImpValik> LepinguteImport(TdmOtseKorraldused& module,
                                                  const QString& kataloog) override;
    std::optional<TOkExpValik> EkspordiParameetrid(const QString& saatmiseNimi, int saatmisViis,
                                                   const QString& kataloog) override;
    bool NaitaNimekirja(zq::db::DataSet& ds, const QString& caption, const QString& saveSection,
                        bool okLubatud) override;
    QString ValiKataloog(const QString& caption) override;

private:
    zq::ui::TWindowServices& m_services;
    QPointer<QWidget> m_owner;
    std::function<QString()> m_iniFileName;
    std::function<QString(const QString&)> m_normalizeDate;
};

} // namespace zq::directdebit
